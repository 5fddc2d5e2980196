// The three analytics services the game reports to, as local stand-ins: every event is recorded in
// order, in memory for tests and play scripts, and appended as one JSON line to analytics.jsonl in
// the data folder for the player to inspect. Nothing leaves the machine.
//   app     the app-analytics service, with predefined level events "level_start" and "level_up"
//           (parameter "level");
//   engine  the engine's analytics service: custom events and the standard level events
//           "level_complete", "level_skip", "level_quit" (data "level_name");
//   social  the social SDK's app-event log, with its initialisation and activation.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

struct AnalyticsEvent {
    std::string service;  // "app", "engine" or "social"
    std::string name;
    nlohmann::ordered_json params;  // an object; empty when the event has no data
};

// The shared record of all three services.
class EventRecorder {
public:
    // Free bytes for the folder's file system, or nothing when it cannot be told.
    using FreeSpaceProbe = std::function<std::optional<uint64_t>(const std::string& folder)>;

    EventRecorder();
    void Record(AnalyticsEvent event);
    const std::vector<AnalyticsEvent>& Events() const { return events_; }
    void Clear() { events_.clear(); }
    // Appends every later event to `folder`/analytics.jsonl (making the folder); an empty folder
    // appends nowhere. A failed append is logged once per folder; recording in memory goes on.
    // The file is capped at 1 MiB (the previous one kept as analytics.jsonl.1), and nothing is
    // appended while the folder has less than 4 MiB free: progress saves come first.
    void SetFolder(std::string folder);
    // For tests: how free space is measured (an empty probe restores the real one).
    void SetFreeSpaceProbe(FreeSpaceProbe probe);

private:
    std::vector<AnalyticsEvent> events_;
    std::string folder_;
    std::string file_;
    FreeSpaceProbe freeSpace_;
    bool appendWarned_ = false;
    bool lowSpaceWarned_ = false;
};

// The outcome of the app-analytics service's dependency check; only Available (0) lets it run.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);  // "Available", "UnavailableMissing"...

class AppAnalytics {
public:
    explicit AppAnalytics(EventRecorder& r) : recorder_(r) {}
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Enabled() const { return enabled_; }
    void LogEvent(const std::string& name,
                  nlohmann::ordered_json params = nlohmann::ordered_json::object());
    void LevelStart(const std::string& level);  // "level_start" {"level": level}
    void LevelUp(const std::string& level);     // "level_up" {"level": level}
    // The service's dependency check: `continuation` hears the status when the check completes.
    // Every dependency is local here, so it completes at once, with the status set for it.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);
    // For tests: what the next checks complete with (Available unless set).
    void SetDependencyStatus(DependencyStatus status) { dependencyStatus_ = status; }

private:
    EventRecorder& recorder_;
    bool enabled_ = true;
    DependencyStatus dependencyStatus_ = DependencyStatus::Available;
};

class EngineAnalytics {
public:
    explicit EngineAnalytics(EventRecorder& r) : recorder_(r) {}
    void CustomEvent(const std::string& name,
                     nlohmann::ordered_json data = nlohmann::ordered_json::object());
    void LevelComplete(const std::string& levelName);  // "level_complete" {"level_name": ...}
    void LevelSkip(const std::string& levelName);      // "level_skip" {"level_name": ...}
    void LevelQuit(const std::string& levelName);      // "level_quit" {"level_name": ...}

private:
    EventRecorder& recorder_;
};

class SocialEvents {
public:
    explicit SocialEvents(EventRecorder& r) : recorder_(r) {}
    void Init();      // records "sdk_init" once
    void Activate();  // records "app_activate"
    bool Initialized() const { return initialized_; }
    void Reset() { initialized_ = false; }  // a fresh run: "sdk_init" is recorded again
    // An app event with a value to sum and parameters; the value travels as "_valueToSum".
    void LogAppEvent(const std::string& name, double valueToSum, nlohmann::ordered_json params);

private:
    EventRecorder& recorder_;
    bool initialized_ = false;
};

// The process's services.
struct Analytics {
    EventRecorder recorder;
    AppAnalytics app{recorder};
    EngineAnalytics engine{recorder};
    SocialEvents social{recorder};
};
Analytics& GetAnalytics();

}  // namespace platform
