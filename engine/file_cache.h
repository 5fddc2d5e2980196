// What the process makes once from a file and shares with every world: parsed scene files,
// synthesised sounds. A relaunch, a scene change back and each of a hundred solution replays take
// the same copy. Entries are keyed by the file, its size and its modification time, so an edited
// file is made again; they are never freed (a sound may still be playing as the process ends).
#pragma once

#include <sys/stat.h>

#include <cstdint>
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

// None when `file` is not a regular file that can be looked at. One status call: a level's load
// asks it for every scene, template and sound it reads.
inline std::optional<FileVersion> VersionOf(const std::string& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return FileVersion{file, static_cast<uintmax_t>(st.st_size),
                       static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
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
