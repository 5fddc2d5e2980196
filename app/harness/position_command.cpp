// `expect position`: where an object stands in its parent, for looks that are told by a place (a
// panel slid up or down) rather than by being shown.
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "app/harness/runner.h"
#include "engine/object.h"

namespace harness {

bool ScriptRunner::ExpectPosition(const ScriptLine& line, std::string& failure) {
    const std::string& path = line.args[2];
    engine::Object* o = session_->world().FindPath(path);
    if (!o) {
        failure = "no object at " + path;
        return false;
    }
    engine::Vec3 p = o->LocalPosition();
    double x = std::strtod(line.args[3].c_str(), nullptr);
    double y = std::strtod(line.args[4].c_str(), nullptr);
    if (std::fabs(p.x - x) <= 0.5 && std::fabs(p.y - y) <= 0.5) return true;
    std::ostringstream seen;
    seen << path << " is at " << p.x << " " << p.y;
    failure = seen.str();
    return false;
}

}  // namespace harness
