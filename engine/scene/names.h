// Names that become file names under the assets folder: scenes, templates, clips and pictures.
#pragma once

#include <string_view>

namespace engine {

// One plain file name: not empty, no folder steps, no leading dot, no control characters, so a name
// from a scene file can never reach outside its folder.
inline bool IsSafeAssetName(std::string_view name) {
    if (name.empty() || name.size() > 200 || name[0] == '.') return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

// A resource path under the assets folder ("UI/icon_play"): folder steps allowed, each one a safe
// name, so ".." and absolute paths are refused.
inline bool IsSafeResourcePath(std::string_view path) {
    if (path.empty() || path.size() > 400) return false;
    for (size_t start = 0;;) {
        size_t slash = path.find('/', start);
        if (!IsSafeAssetName(path.substr(start, slash - start))) return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

}  // namespace engine
