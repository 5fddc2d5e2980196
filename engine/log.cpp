#include "engine/log.h"

namespace engine {

void Log::Write(LogLevel level, std::string_view text) {
    if (lines_.size() >= capacity_) lines_.erase(lines_.begin(), lines_.begin() + capacity_ / 2);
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
