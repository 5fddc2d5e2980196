// Diagnostic log: lines with a level, kept whole so tests and play scripts can read them back.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, std::string_view text);

    const std::vector<LogLine>& Lines() const { return lines_; }
    // Lines let go by the capacity or a Clear(), so a reader can keep its place across them.
    size_t Dropped() const { return dropped_; }
    void Clear() {
        dropped_ += lines_.size();
        lines_.clear();
    }
    // Echo every line as it is written (the front end prints to stderr).
    void SetEcho(std::function<void(const LogLine&)> echo) { echo_ = std::move(echo); }
    // Kept lines are capped so a long session cannot grow without bound; the oldest go first.
    void SetCapacity(size_t lines) { capacity_ = lines; }

private:
    std::vector<LogLine> lines_;
    std::function<void(const LogLine&)> echo_;
    size_t capacity_ = 200000;
    size_t dropped_ = 0;
};

// The process-wide log; the engine and the game write here.
Log& GetLog();

const char* LevelName(LogLevel level);

}  // namespace engine
