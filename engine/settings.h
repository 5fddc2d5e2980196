// The settings store: integers by key, kept in a JSON file in the player's data folder.
//
// A write is durable when it returns: the whole map goes to a temporary file in the same folder,
// which is flushed and synced, renamed over the file, and the folder is synced. Writing a value
// equal to the stored one touches no file. A failed write leaves the last good file in place, is
// logged, and play goes on from memory; the save is tried again at the next change, on a timer
// (RetryIfDue) and when the store closes, and State() says that progress is not being kept.
//
// One writer per data folder: the store holds a lock on "settings.lock" while it is open, and a
// second store on the same folder (a second window) reads the file but saves nothing.
//
// A damaged file (unreadable, empty, not JSON, a value that is not a 32-bit integer, a link or
// anything but a plain file) is moved aside with a warning and play goes on from an empty store;
// damaged copies are kept side by side as "settings.json.damaged", ".damaged.1" ... ".damaged.4"
// (newest first). A file the player may not read (permission denied) is not damage: it is left
// where it is, and nothing is saved over it.
//
// The file is the folder's own: a link in its place is never read or written through (it could
// name any file of the player's); it is set aside like damage, the link itself kept as the copy.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace engine {

// Why a file operation failed, as far as the player can act on it.
enum class FileFault {
    Other,    // anything else (an I/O error, a file of the wrong kind)
    Missing,  // no such file
    Denied,   // permission denied, a read-only file system, storage switched off in the browser
    Full,     // no space left, a quota or a file-size limit reached
};

// The file operations the store makes, so tests can make each one fail, and the browser can keep
// the file in its own storage.
class FileOps {
public:
    virtual ~FileOps() = default;
    // Whole-file read; false when the file cannot be opened or read (a missing file sets
    // `missing`).
    virtual bool ReadFile(const std::string& path, std::string& out, bool& missing) = 0;
    // Creates `path` and writes `data`, flushed and synced; false on any failure.
    virtual bool WriteSynced(const std::string& path, const std::string& data) = 0;
    // Renames `from` to `to`, replacing a file at `to`.
    virtual bool Rename(const std::string& from, const std::string& to) = 0;
    virtual bool SyncDirectory(const std::string& dir) = 0;
    virtual bool Remove(const std::string& path) = 0;
    virtual bool MakeDirectories(const std::string& dir) = 0;
    // Whether anything (a file, a folder, a link) stands at `path`; by default, whether a read
    // finds something there.
    virtual bool Exists(const std::string& path) {
        std::string ignored;
        bool missing = false;
        return ReadFile(path, ignored, missing) || !missing;
    }
    // Takes the one-writer lock at `path` for as long as these operations live; false when
    // another process (or another store in this one) holds it. A system without locks (the
    // browser's storage) always succeeds.
    virtual bool Lock(const std::string& /*path*/) { return true; }
    // Why the last failed operation failed, for the log line ("No space left on device").
    virtual std::string LastError() const { return {}; }
    // The kind of the last failure, for the store's State() and so for the notice the player
    // reads: a backend that can tell "full" from "blocked" says so here. The browser's storage:
    // a quota error is Full, storage switched off or refused (private mode, a blocked origin) is
    // Denied, a missing item is Missing. Left as Other, a failed save shows as Retrying.
    virtual FileFault LastFault() const { return FileFault::Other; }
};

// The real file system (POSIX).
std::unique_ptr<FileOps> MakePosixFileOps();

// Whether the player's progress is being kept, for the notice the game shows. Every state but Ok
// means that what the player does now may be lost when the game closes. The numbers are fixed:
// the browser page reads them (seasons_store_state).
enum class StoreState {
    Ok = 0,           // every change is saved (or the store is in memory by design: tests, tools)
    Retrying = 1,     // the last save failed for a passing reason; it is tried again
    Full = 2,         // the last save failed for want of space (disk, quota, size limit); retried
    Blocked = 3,      // the folder or file may not be read or written (permissions, storage off)
    OtherWriter = 4,  // another window holds this data folder: this one plays without saving
};

class SettingsStore {
public:
    // Seconds between tries of a failed save while play goes on (RetryIfDue).
    static constexpr double kRetrySeconds = 5;

    // A store in memory only (no folder): tests and tools.
    SettingsStore();
    // A store backed by `folder`/settings.json, loaded at once; an empty folder keeps it in memory.
    SettingsStore(std::string folder, std::unique_ptr<FileOps> ops = MakePosixFileOps());
    // A change not yet saved gets a last try.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    int GetInt(const std::string& key, int defaultValue = 0) const;
    bool HasKey(const std::string& key) const;
    void SetInt(const std::string& key, int value);
    void DeleteAll();
    const std::map<std::string, int32_t>& Values() const { return values_; }
    // Number of successful file replacements (for tests: an unchanged value writes nothing).
    int FileWrites() const { return fileWrites_; }
    const std::string& FilePath() const { return path_; }

    StoreState State() const { return state_; }
    // Whether memory holds changes that no file has (a save failed, or saving is off).
    bool Unsaved() const { return dirty_; }
    // Called every frame with a clock in seconds: a failed save is tried again every
    // kRetrySeconds. Cheap when there is nothing to save.
    void RetryIfDue(double nowSeconds);
    // Tries a failed save now; true when nothing is left unsaved.
    bool Flush();

private:
    void Open();
    void Load();
    bool Save();
    // Memory stays the truth when a save fails, so play goes on; the next write retries.
    void Persist();
    void SetAside(const std::string& why);
    // Moves the damaged file `from` into the row of kept copies; `at` names where it went.
    bool KeepDamaged(const std::string& from, std::string& at);
    // Stops saving for this session, in `state`: the file on disk must not be replaced.
    void StopSaving(StoreState state);
    // A save failed: the state says why (full, blocked, or a passing fault that is retried).
    void Failed(FileFault fault);

    std::string folder_;
    std::string path_;
    std::unique_ptr<FileOps> ops_;
    std::map<std::string, int32_t> values_;
    int fileWrites_ = 0;
    bool folderReady_ = false;
    // Memory differs from the file: the last save failed, so even an unchanged value saves again.
    bool dirty_ = false;
    // Off when saving would destroy what the file holds (a damaged file that could not be moved
    // aside, a file that may not be read) or another window owns the folder.
    bool persist_ = false;
    StoreState state_ = StoreState::Ok;
    double nextRetry_ = -1;  // RetryIfDue's clock; negative: no try planned
};

// The player's data folder: $XDG_DATA_HOME/seasons, else $HOME/.local/share/seasons (a relative
// XDG_DATA_HOME is ignored; with no home at all it is empty, and a store on it stays in memory).
std::string DefaultDataFolder();

}  // namespace engine
