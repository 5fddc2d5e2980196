/*
 * Binds a script camera's draw and save callbacks to the off-screen renderer and the PNG writer,
 * converting between the harness's frame and Picture.
 */
#include "app/frontend/shot_camera.h"

#include <utility>

#include "app/frontend/capture.h"

namespace frontend {

harness::ShotCamera ScriptCamera(int width, int height, std::string folder) {
    harness::ShotCamera camera;
    camera.width = width;
    camera.height = height;
    camera.folder = std::move(folder);
    camera.draw = [](engine::World& world, int w, int h, harness::Frame& out, std::string& error) {
        Picture picture;
        if (!RenderFrame(world, w, h, picture, error)) return false;
        // Reached only after a successful render, so a failure leaves `out` untouched; the pixels
        // are moved, not copied.
        out = {picture.width, picture.height, std::move(picture.rgba)};
        return true;
    };
    camera.save = [](const harness::Frame& frame, const std::string& path, std::string& error) {
        // SavePng refuses a frame whose buffer is not width * height * 4 bytes.
        return SavePng({frame.width, frame.height, frame.rgba}, path, error);
    };
    return camera;
}

}  // namespace frontend
