// Names that become file names under the assets folder: scenes, templates and clips.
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

}  // namespace engine
