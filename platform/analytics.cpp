#include "platform/analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/log.h"

namespace platform {
namespace {

// One write per line with O_APPEND, so a line lands whole or (on a full disk) not at all.
bool AppendLine(const std::string& path, const std::string& line, std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    ssize_t n;
    do {
        n = ::write(fd, line.data(), line.size());
    } while (n < 0 && errno == EINTR);
    bool ok = n == static_cast<ssize_t>(line.size());
    if (!ok) error = n < 0 ? std::strerror(errno) : "short write";
    if (::close(fd) != 0 && ok) {
        error = std::strerror(errno);
        ok = false;
    }
    return ok;
}

// No data is an empty object; a lone value is kept under "value" rather than dropped.
nlohmann::ordered_json AsObject(nlohmann::ordered_json params) {
    if (params.is_object()) return params;
    if (params.is_null()) return nlohmann::ordered_json::object();
    return {{"value", std::move(params)}};
}

}  // namespace

void EventRecorder::Record(AnalyticsEvent event) {
    if (!event.params.is_object()) event.params = AsObject(std::move(event.params));
    events_.push_back(std::move(event));
    if (file_.empty()) return;
    const AnalyticsEvent& e = events_.back();
    nlohmann::ordered_json line = {{"service", e.service}, {"event", e.name}, {"params", e.params}};
    // Text that is not UTF-8 is written with replacement characters rather than throwing.
    std::string text =
        line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    std::string error;
    if (!AppendLine(file_, text, error) && !appendWarned_) {
        appendWarned_ = true;
        engine::GetLog().Warning("Analytics: cannot append to " + file_ + " (" + error +
                                 "); events are kept in memory only");
    }
}

void EventRecorder::SetFolder(std::string folder) {
    appendWarned_ = false;
    if (folder.empty()) {
        file_.clear();
        return;
    }
    std::error_code ignored;  // an unmakeable folder shows up as the first failed append
    std::filesystem::create_directories(folder, ignored);
    file_ = folder + (folder.back() == '/' ? "" : "/") + "analytics.jsonl";
}

void AppAnalytics::LogEvent(const std::string& name, nlohmann::ordered_json params) {
    if (enabled_) recorder_.Record({"app", name, AsObject(std::move(params))});
}

void AppAnalytics::LevelStart(const std::string& level) {
    LogEvent("level_start", {{"level", level}});
}

void AppAnalytics::LevelUp(const std::string& level) { LogEvent("level_up", {{"level", level}}); }

void EngineAnalytics::CustomEvent(const std::string& name, nlohmann::ordered_json data) {
    recorder_.Record({"engine", name, AsObject(std::move(data))});
}

void EngineAnalytics::LevelComplete(const std::string& levelName) {
    CustomEvent("level_complete", {{"level_name", levelName}});
}

void EngineAnalytics::LevelSkip(const std::string& levelName) {
    CustomEvent("level_skip", {{"level_name", levelName}});
}

void EngineAnalytics::LevelQuit(const std::string& levelName) {
    CustomEvent("level_quit", {{"level_name", levelName}});
}

void SocialEvents::Init() {
    if (initialized_) return;
    initialized_ = true;
    recorder_.Record({"social", "sdk_init", nlohmann::ordered_json::object()});
}

void SocialEvents::Activate() {
    recorder_.Record({"social", "app_activate", nlohmann::ordered_json::object()});
}

void SocialEvents::LogAppEvent(const std::string& name, double valueToSum,
                               nlohmann::ordered_json params) {
    nlohmann::ordered_json data = AsObject(std::move(params));
    data["_valueToSum"] = valueToSum;
    recorder_.Record({"social", name, std::move(data)});
}

Analytics& GetAnalytics() {
    static Analytics analytics;
    return analytics;
}

}  // namespace platform
