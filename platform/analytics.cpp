/*
 * Funnels events from three service classes into one EventRecorder, which keeps them in memory
 * and, when a folder is set, also appends them to a file as lines of JSON. The services name the
 * event and shape its parameters; the recorder checks free space, opens the file afresh for the
 * line, rotates it at the cap and closes it. A failure to append ends in a log warning, not in an
 * error for the caller. Events recorded before SetFolder() are not written later.
 */
#include "platform/analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/log.h"

namespace platform {
namespace {

// The file is for the player to read, never the reason progress cannot be saved: it is capped
// (the older half kept as analytics.jsonl.1) and written only while the folder keeps a reserve.
constexpr off_t kMaxFileBytes = 1024 * 1024;
constexpr uint64_t kFreeSpaceReserve = 4 * 1024 * 1024;

std::optional<uint64_t> StatFreeSpace(const std::string& folder) {
    struct statvfs fs {};
    if (::statvfs(folder.c_str(), &fs) != 0) return std::nullopt;
    // f_bavail counts blocks open to unprivileged processes, in units of f_frsize: 1024 blocks of
    // 4096 bytes give 4194304, exactly the reserve, which still allows an append.
    return static_cast<uint64_t>(fs.f_bavail) * fs.f_frsize;
}

// Non-blocking and only for a regular file, so a pipe in its place cannot hang the game.
int OpenForAppend(const std::string& path, off_t& size, std::string& error) {
    int fd = ::open(path.c_str(),
                    O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY,
                    0644);
    if (fd < 0) {
        // ENXIO: a pipe that nobody reads; ELOOP: a link, which is not followed.
        error = errno == ENXIO || errno == ELOOP ? "not a regular file" : std::strerror(errno);
        return -1;
    }
    // A pipe that has a reader, or a device, can still open with these flags, so the type is
    // checked on the descriptor itself, which stays the same file even if the path changes.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = S_ISREG(st.st_mode) ? std::strerror(errno) : "not a regular file";
        ::close(fd);
        return -1;
    }
    size = st.st_size;
    return fd;
}

// One write per line with O_APPEND, so a line lands whole or (on a full disk) not at all.
bool AppendLine(const std::string& path, const std::string& line, std::string& error) {
    off_t size = 0;
    int fd = OpenForAppend(path, size, error);
    if (fd < 0) return false;
    // The new line counts towards the cap: 1048500 bytes plus a 76-byte line still fits, 77 bytes
    // rotates. The path is opened again because the old descriptor would follow the renamed file.
    // An earlier .1 is replaced.
    if (size + static_cast<off_t>(line.size()) > kMaxFileBytes) {
        ::close(fd);
        if (::rename(path.c_str(), (path + ".1").c_str()) != 0) {
            error = std::strerror(errno);
            return false;
        }
        fd = OpenForAppend(path, size, error);
        if (fd < 0) return false;
    }
    ssize_t n;
    do {
        n = ::write(fd, line.data(), line.size());
    } while (n < 0 && errno == EINTR);
    bool ok = n == static_cast<ssize_t>(line.size());
    if (!ok) error = n < 0 ? std::strerror(errno) : "short write";
    // close() can report a delayed write error; the text of an earlier failure is kept.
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
    // An array counts as a lone value too: [1, 2] becomes {"value": [1, 2]}.
    return {{"value", std::move(params)}};
}

}  // namespace

void EventRecorder::Record(AnalyticsEvent event) {
    if (!event.params.is_object()) event.params = AsObject(std::move(event.params));
    // Memory comes first, so the event is in Events() whatever happens to the file below.
    events_.push_back(std::move(event));
    if (file_.empty()) return;
    const AnalyticsEvent& e = events_.back();
    nlohmann::ordered_json line = {{"service", e.service}, {"event", e.name}, {"params", e.params}};
    // Text that is not UTF-8 is written with replacement characters rather than throwing.
    std::string text =
        line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    std::string error;
    std::optional<uint64_t> free = freeSpace_(folder_);
    // Only a measured shortage stops the append; when free space cannot be told, the write is
    // tried.
    if (free && *free < kFreeSpaceReserve) {
        if (!lowSpaceWarned_) {
            lowSpaceWarned_ = true;
            engine::GetLog().Warning("Analytics: " + folder_ +
                                     " is nearly full; events are kept in memory only, so that "
                                     "progress can still be saved");
        }
        return;
    }
    // A later shortage warns again, whereas appendWarned_ stays set until SetFolder().
    lowSpaceWarned_ = false;
    if (!AppendLine(file_, text, error) && !appendWarned_) {
        appendWarned_ = true;
        engine::GetLog().Warning("Analytics: cannot append to " + file_ + " (" + error +
                                 "); events are kept in memory only");
    }
}

void EventRecorder::SetFolder(std::string folder) {
    appendWarned_ = false;
    lowSpaceWarned_ = false;
    folder_ = folder;
    // An empty file_ is what switches appending off in Record(); returning here also keeps
    // folder.back() from being called on an empty string.
    if (folder.empty()) {
        file_.clear();
        return;
    }
    std::error_code ignored;  // an unmakeable folder shows up as the first failed append
    std::filesystem::create_directories(folder, ignored);
    // Both "/data" and "/data/" give "/data/analytics.jsonl".
    file_ = folder + (folder.back() == '/' ? "" : "/") + "analytics.jsonl";
}

void AppAnalytics::LogEvent(const std::string& name, nlohmann::ordered_json params) {
    // While disabled, events are dropped from memory as well as from the file; the other two
    // services do not consult this switch.
    if (enabled_) recorder_.Record({"app", name, AsObject(std::move(params))});
}

void AppAnalytics::LevelStart(const std::string& level) {
    LogEvent("level_start", {{"level", level}});
}

void AppAnalytics::LevelUp(const std::string& level) { LogEvent("level_up", {{"level", level}}); }

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

void AppAnalytics::CheckAndFixDependenciesAsync(
    std::function<void(DependencyStatus)> continuation) {
    // The continuation runs before this call returns, so the caller must be ready for it. The
    // status is only reported: it does not change enabled_.
    if (continuation) continuation(dependencyStatus_);
}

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
    // Set after the caller's parameters, so it replaces a "_valueToSum" among them. A lone 5 with
    // a valueToSum of 2 gives {"value": 5, "_valueToSum": 2.0}.
    data["_valueToSum"] = valueToSum;
    recorder_.Record({"social", name, std::move(data)});
}

void EventRecorder::SetFreeSpaceProbe(FreeSpaceProbe probe) {
    // freeSpace_ is never left empty, which lets Record() call it without a check.
    freeSpace_ = probe ? std::move(probe) : FreeSpaceProbe(StatFreeSpace);
}

EventRecorder::EventRecorder() : freeSpace_(StatFreeSpace) {}

// Built on the first call. The services refer to the recorder in the same object, so clearing it
// or changing its folder affects all three.
Analytics& GetAnalytics() {
    static Analytics analytics;
    return analytics;
}

}  // namespace platform
