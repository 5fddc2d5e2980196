// The settings store: integers by key, kept in a JSON file in the player's data folder.
//
// A write is durable when it returns: the whole map goes to a temporary file in the same folder,
// which is flushed and synced, renamed over the file, and the folder is synced. Writing a value
// equal to the stored one touches no file. A failed write leaves the last good file in place, is
// logged, and play goes on from memory. A damaged file (unreadable, empty, not JSON, a value that
// is not a 32-bit integer) is moved aside as "settings.json.damaged" with a warning, and play goes
// on from an empty store.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace engine {

// The file operations the store makes, so tests can make each one fail.
class FileOps {
public:
    virtual ~FileOps() = default;
    // Whole-file read; false when the file cannot be opened or read (a missing file sets
    // `missing`).
    virtual bool ReadFile(const std::string& path, std::string& out, bool& missing) = 0;
    // Creates `path` and writes `data`, flushed and synced; false on any failure.
    virtual bool WriteSynced(const std::string& path, const std::string& data) = 0;
    virtual bool Rename(const std::string& from, const std::string& to) = 0;
    virtual bool SyncDirectory(const std::string& dir) = 0;
    virtual bool Remove(const std::string& path) = 0;
    virtual bool MakeDirectories(const std::string& dir) = 0;
    // Why the last failed operation failed, for the log line ("No space left on device").
    virtual std::string LastError() const { return {}; }
};

// The real file system (POSIX).
std::unique_ptr<FileOps> MakePosixFileOps();

class SettingsStore {
public:
    // A store in memory only (no folder): tests and tools.
    SettingsStore();
    // A store backed by `folder`/settings.json, loaded at once; an empty folder keeps it in memory.
    SettingsStore(std::string folder, std::unique_ptr<FileOps> ops = MakePosixFileOps());

    int GetInt(const std::string& key, int defaultValue = 0) const;
    bool HasKey(const std::string& key) const;
    void SetInt(const std::string& key, int value);
    void DeleteAll();
    const std::map<std::string, int32_t>& Values() const { return values_; }
    // Number of successful file replacements (for tests: an unchanged value writes nothing).
    int FileWrites() const { return fileWrites_; }
    const std::string& FilePath() const { return path_; }

private:
    void Load();
    bool Save();
    // Memory stays the truth when a save fails, so play goes on; the next write retries.
    void Persist();
    void SetAside(const std::string& why);

    std::string folder_;
    std::string path_;
    std::unique_ptr<FileOps> ops_;
    std::map<std::string, int32_t> values_;
    int fileWrites_ = 0;
    bool folderReady_ = false;
    // Memory differs from the file: the last save failed, so even an unchanged value saves again.
    bool dirty_ = false;
    // Off when a damaged file could not be moved aside: saving would destroy the player's only
    // copy.
    bool persist_ = false;
};

// The player's data folder: $XDG_DATA_HOME/seasons, else $HOME/.local/share/seasons (a relative
// XDG_DATA_HOME is ignored; with no home at all it is empty, and a store on it stays in memory).
std::string DefaultDataFolder();

}  // namespace engine
