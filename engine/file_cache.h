// What the process makes once from a file and shares with every world: parsed scene files,
// synthesised sounds. A relaunch, a scene change back and each of a hundred solution replays take
// the same copy. Entries are keyed by the file, its size and its modification time, so an edited
// file is made again; they are never freed (a sound may still be playing as the process ends).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>

namespace engine {

struct FileVersion {
    std::string file;
    uintmax_t size = 0;
    int64_t modified = 0;
    bool operator<(const FileVersion& o) const {
        return std::tie(file, size, modified) < std::tie(o.file, o.size, o.modified);
    }
};

// None when `file` is not a regular file that can be looked at.
inline std::optional<FileVersion> VersionOf(const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    uintmax_t size = fs::file_size(file, ec);
    if (ec) return std::nullopt;
    auto time = fs::last_write_time(file, ec);
    if (ec) return std::nullopt;
    return FileVersion{file, size, static_cast<int64_t>(time.time_since_epoch().count())};
}

template <class T>
class FileCache {
public:
    static FileCache& Process() {
        static auto* cache = new FileCache();
        return *cache;
    }
    std::shared_ptr<const T> Find(const FileVersion& version) {
        std::lock_guard lock(mutex_);
        auto it = entries_.find(version);
        return it == entries_.end() ? nullptr : it->second;
    }
    void Put(const FileVersion& version, std::shared_ptr<const T> made) {
        std::lock_guard lock(mutex_);
        entries_[version] = std::move(made);
    }

private:
    std::mutex mutex_;
    std::map<FileVersion, std::shared_ptr<const T>> entries_;
};

}  // namespace engine
