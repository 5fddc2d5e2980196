/*
 * Appends each line to a capped in-memory list, then echoes it.
 */
#include "engine/log.h"

#include <algorithm>

namespace engine {

void Log::Write(LogLevel level, std::string_view text) {
    if (!lines_.empty() && lines_.size() >= capacity_) {
        // Half goes at once so the shift of the vector is rare: a full 200000 drops 100000. The
        // minimum of 1 covers capacities 0 and 1.
        size_t drop = std::max<size_t>(capacity_ / 2, 1);
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(drop));
        dropped_ += drop;
    }
    lines_.push_back({level, std::string(text)});
    if (echo_) echo_(lines_.back());
}

Log& GetLog() {
    static Log log;
    return log;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace engine
