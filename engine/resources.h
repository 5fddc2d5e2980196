// Resources under the assets folder: pictures by resource path and sound clips by name.
// Pictures: "UI/icon_locked" is assets/art/UI/icon_locked.svg (or .png). Headless runs know a
// picture's pixel size without decoding it, for "take the picture's own size".
// Clips: "Dot" is assets/sounds/Dot.json (a sound recipe) or assets/sounds/Dot.wav.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/math.h"

namespace engine {

struct AudioClip;

class Resources {
public:
    explicit Resources(std::string assetRoot = "assets");
    ~Resources();
    const std::string& Root() const { return root_; }
    void SetRoot(std::string root) {
        root_ = std::move(root);
        sizes_.clear();
    }

    // The file of a picture (svg preferred, then png); empty when there is none.
    std::string PictureFile(const std::string& resourcePath) const;
    // Pixel size of a picture; none when the picture does not exist or its size cannot be read.
    std::optional<Vec2> PictureSize(const std::string& resourcePath) const;

    // A clip by name, synthesised or read once per process and shared by every world; nullptr (and
    // an error line) when absent.
    // Names that would leave the assets folder ("..", absolute, backslashes) are refused likewise.
    const AudioClip* Clip(const std::string& name);

private:
    std::string root_;
    mutable std::map<std::string, std::optional<Vec2>> sizes_;  // by resource path, under root_
    std::map<std::string, std::shared_ptr<const AudioClip>>
        clips_;  // null: failed, see clipErrors_
    std::map<std::string, std::string> clipErrors_;
};

}  // namespace engine
