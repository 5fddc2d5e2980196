#include "engine/settings.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace engine {
namespace {

constexpr const char* kFileName = "settings.json";
constexpr const char* kLockName = "settings.lock";
// A settings file is a few kilobytes; anything this large is not ours and is not read into memory.
constexpr off_t kMaxFileBytes = 16 * 1024 * 1024;
// Damaged settings files kept side by side: ".damaged" (newest) to ".damaged.4" (oldest).
constexpr int kDamagedCopies = 5;
// Where copies go when something that is not a copy of ours (a folder) holds the oldest place:
// ".damaged.5" and up, so that no copy is lost to it.
constexpr int kDamagedOverflow = 64;

FileFault FaultOf(int error) {
    switch (error) {
        case ENOENT:
            return FileFault::Missing;
        case EACCES:
        case EPERM:
        case EROFS:
            return FileFault::Denied;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return FileFault::Full;
        default:
            return FileFault::Other;
    }
}

class PosixFileOps final : public FileOps {
public:
    bool ReadFile(const std::string& path, std::string& out, bool& missing) override {
        missing = false;
        out.clear();
        // Non-blocking, so a pipe or device put in the file's place is refused instead of
        // hanging the start; only a regular file is read, and never through a link.
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW);
        if (fd < 0) {
            missing = errno == ENOENT;
            if (errno == ELOOP) return Fail(-1, "a link, not a file");
            return Fail();
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0) return Fail(fd);
        if (!S_ISREG(st.st_mode)) return Fail(fd, "not a regular file");
        if (st.st_size > kMaxFileBytes) {
            errno = EFBIG;
            return Fail(fd);
        }
        char buffer[8192];
        for (;;) {
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return Fail(fd);
            if (n == 0) break;
            out.append(buffer, static_cast<size_t>(n));
            if (out.size() > static_cast<size_t>(kMaxFileBytes)) {
                errno = EFBIG;
                return Fail(fd);
            }
        }
        ::close(fd);
        return true;
    }

    bool WriteSynced(const std::string& path, const std::string& data) override {
        // O_NONBLOCK: a pipe with no reader in the way fails at once instead of hanging.
        int fd = ::open(
            path.c_str(),
            O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY, 0644);
        if (fd < 0) return Fail();
        struct stat st {};
        if (::fstat(fd, &st) != 0) return Fail(fd);
        if (!S_ISREG(st.st_mode)) return Fail(fd, "not a regular file");
        size_t done = 0;
        while (done < data.size()) {
            ssize_t n = ::write(fd, data.data() + done, data.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return Fail(fd);
            if (n == 0) {  // no progress and no error: the device takes no more
                errno = ENOSPC;
                return Fail(fd);
            }
            done += static_cast<size_t>(n);
        }
        if (::fsync(fd) != 0) return Fail(fd);
        // Some file systems report a failed write-back only at close.
        if (::close(fd) != 0) return Fail();
        return true;
    }

    bool Rename(const std::string& from, const std::string& to) override {
        return ::rename(from.c_str(), to.c_str()) == 0 || Fail();
    }

    bool SyncDirectory(const std::string& dir) override {
        int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return Fail();
        // EINVAL: the file system cannot sync a directory; the rename is as durable as it gets.
        if (::fsync(fd) != 0 && errno != EINVAL) return Fail(fd);
        ::close(fd);
        return true;
    }

    // A file, link or pipe; an empty folder too (a stale temporary may be one).
    bool Remove(const std::string& path) override {
        if (::unlink(path.c_str()) == 0) return true;
        if ((errno == EISDIR || errno == EPERM) && ::rmdir(path.c_str()) == 0) return true;
        return Fail();
    }

    bool Exists(const std::string& path) override {
        struct stat st {};
        return ::lstat(path.c_str(), &st) == 0;
    }

    bool Lock(const std::string& path) override {
        if (lockFd_ >= 0) return true;
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
        // A folder where no lock can be made (read-only, no room) cannot be saved to either: the
        // saves fail and say so, so the lock is not what stops them.
        if (fd < 0) return true;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            lockFd_ = fd;
            return true;
        }
        bool held = errno == EWOULDBLOCK;
        ::close(fd);
        if (!held) return true;  // a file system without locks
        error_ = "another process holds " + path;
        fault_ = FileFault::Other;
        return false;
    }

    ~PosixFileOps() override {
        if (lockFd_ >= 0) ::close(lockFd_);
    }

    bool MakeDirectories(const std::string& dir) override {
        if (dir.empty()) return true;
        // Each prefix ending before a '/', then the whole path.
        for (size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
            std::string prefix = dir.substr(0, slash);
            // An existing prefix may still fail with EACCES or EROFS; only what is there counts.
            if (::mkdir(prefix.c_str(), 0755) != 0) {
                int saved = errno;
                if (!IsDirectory(prefix)) {
                    errno = saved == EEXIST ? ENOTDIR : saved;
                    return Fail();
                }
            }
            if (slash == std::string::npos) break;
        }
        return true;
    }

    std::string LastError() const override { return error_; }
    FileFault LastFault() const override { return fault_; }

private:
    static bool IsDirectory(const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }

    // Keeps errno's text (or `why`) for the log line, closing `fd` first when one is open.
    bool Fail(int fd = -1, const char* why = nullptr) {
        int saved = errno;
        if (fd >= 0) ::close(fd);
        error_ = why ? why : std::strerror(saved);
        fault_ = why ? FileFault::Other : FaultOf(saved);
        return false;
    }

    std::string error_;
    FileFault fault_ = FileFault::Other;
    int lockFd_ = -1;
};

// Accepts exactly one flat object whose values are 32-bit integers; anything else stops the parse.
// A SAX pass never builds a document, so no file content, however deep or odd, can exhaust memory.
class FlatIntObject final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit FlatIntObject(std::map<std::string, int32_t>& out) : out_(out) {}

    bool null() override { return false; }
    bool boolean(bool) override { return false; }
    bool number_integer(number_integer_t v) override {
        if (depth_ != 1 || v < std::numeric_limits<int32_t>::min() ||
            v > std::numeric_limits<int32_t>::max())
            return false;
        out_[key_] = static_cast<int32_t>(v);
        return true;
    }
    bool number_unsigned(number_unsigned_t v) override {
        if (depth_ != 1 || v > static_cast<number_unsigned_t>(std::numeric_limits<int32_t>::max()))
            return false;
        out_[key_] = static_cast<int32_t>(v);
        return true;
    }
    bool number_float(number_float_t, const string_t&) override { return false; }
    bool string(string_t&) override { return false; }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return depth_++ == 0; }
    bool key(string_t& k) override {
        key_ = k;
        return true;
    }
    bool end_object() override {
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override { return false; }
    bool end_array() override { return false; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    std::map<std::string, int32_t>& out_;
    std::string key_;
    int depth_ = 0;
};

bool ParseSettings(const std::string& text, std::map<std::string, int32_t>& out) {
    out.clear();
    try {
        FlatIntObject handler(out);
        if (nlohmann::json::sax_parse(text, &handler)) return true;
    } catch (const std::exception&) {
        // Only allocation can throw here; the file counts as unreadable either way.
    }
    out.clear();
    return false;
}

std::string Serialize(const std::map<std::string, int32_t>& values) {
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) doc[key] = value;
    // A key that is not valid UTF-8 is written with replacement characters rather than throwing.
    return doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

std::string Reason(const FileOps& ops, const char* step) {
    std::string why = ops.LastError();
    return why.empty() ? std::string(step) : std::string(step) + ": " + why;
}

StoreState StateOf(FileFault fault) {
    switch (fault) {
        case FileFault::Full:
            return StoreState::Full;
        case FileFault::Denied:
            return StoreState::Blocked;
        default:
            return StoreState::Retrying;
    }
}

}  // namespace

std::unique_ptr<FileOps> MakePosixFileOps() { return std::make_unique<PosixFileOps>(); }

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(std::string folder, std::unique_ptr<FileOps> ops)
    : folder_(std::move(folder)), ops_(std::move(ops)) {
    if (folder_.empty() || !ops_) return;
    path_ = folder_ + (folder_.back() == '/' ? "" : "/") + kFileName;
    persist_ = true;
    folderReady_ = ops_->MakeDirectories(folder_);
    if (folderReady_) {
        Open();
        return;
    }
    // No folder, so no file to read or set aside.
    GetLog().Error("Settings: cannot create the folder " + folder_ + " (" + Reason(*ops_, "mkdir") +
                   "); changes stay in memory until it can be made");
    state_ = StateOf(ops_->LastFault());
}

SettingsStore::~SettingsStore() {
    // The close is the last chance for a change that a full disk held back.
    if (dirty_ && persist_) Save();
}

void SettingsStore::Open() {
    const std::string lock = folder_ + (folder_.back() == '/' ? "" : "/") + kLockName;
    if (!ops_->Lock(lock)) {
        // The other window's saves are the player's progress: read them, never replace them.
        std::string text;
        bool missing = false;
        if (ops_->ReadFile(path_, text, missing) && !ParseSettings(text, values_)) values_.clear();
        GetLog().Warning("Settings: " + folder_ +
                         " is in use by another window of the game; this one plays on without "
                         "saving");
        StopSaving(StoreState::OtherWriter);
        return;
    }
    Load();
}

void SettingsStore::StopSaving(StoreState state) {
    persist_ = false;
    state_ = state;
}

void SettingsStore::Load() {
    // A copy that a kill left half-way through an older way of setting files aside.
    const std::string leftover = path_ + ".damaged.new";
    std::string text;
    bool missing = false;
    if (ops_->Exists(leftover) && ops_->ReadFile(leftover, text, missing)) {
        std::string at;
        if (!KeepDamaged(leftover, at)) at = leftover;
        GetLog().Warning("Settings: a damaged copy left at " + leftover + " is kept as " + at);
    }
    if (!ops_->ReadFile(path_, text, missing)) {
        if (missing) return;
        if (ops_->LastFault() == FileFault::Denied) {
            // Not damage: the file may hold all the player's progress, and a change of
            // permissions brings it back. It stays where it is and nothing is saved over it.
            GetLog().Error("Settings: " + path_ + " cannot be read (" + Reason(*ops_, "read") +
                           "); it is left as it is and progress is not saved this session");
            StopSaving(StoreState::Blocked);
            return;
        }
        SetAside("cannot be read (" + Reason(*ops_, "read") + ")");
        return;
    }
    if (!ParseSettings(text, values_)) SetAside("is not an object of 32-bit integers");
}

bool SettingsStore::KeepDamaged(const std::string& from, std::string& at) {
    // Earlier copies move up one place (".damaged" to ".damaged.1", ...) into the first free
    // place. Nothing is ever renamed onto a name that is taken, so a kill at any point, or
    // something else standing in a place, costs no copy.
    const std::string aside = path_ + ".damaged";
    auto place = [&](int i) { return i == 0 ? aside : aside + "." + std::to_string(i); };
    auto firstFree = [&](int lo, int hi) {
        for (int i = lo; i < hi; ++i)
            if (!ops_->Exists(place(i))) return i;
        return -1;
    };
    // Moves the copies below `free` up one place each; returns the lowest place left free.
    auto moveUp = [&](int free) {
        while (free > 0 && ops_->Rename(place(free - 1), place(free))) --free;
        return free;
    };
    if (int free = firstFree(0, kDamagedCopies); free >= 0) {
        int target = moveUp(free);
        if (!ops_->Exists(place(target)) && ops_->Rename(from, place(target))) {
            at = place(target);
            return true;
        }
        return false;
    }
    // Every place is taken. The file first goes past the bound, so that the oldest copy is
    // dropped only for a file that has moved; when the oldest place holds what is not ours to
    // drop (a folder), the copy stays past the bound.
    int over = firstFree(kDamagedCopies, kDamagedOverflow);
    if (over < 0 || !ops_->Rename(from, place(over))) return false;
    at = place(over);
    if (!ops_->Remove(place(kDamagedCopies - 1))) return true;
    int target = moveUp(kDamagedCopies - 1);
    if (!ops_->Exists(place(target)) && ops_->Rename(place(over), place(target)))
        at = place(target);
    return true;
}

void SettingsStore::SetAside(const std::string& why) {
    values_.clear();
    std::string at;
    if (KeepDamaged(path_, at)) {
        GetLog().Warning("Settings: " + path_ + " " + why + "; moved aside to " + at +
                         ", starting from empty settings");
        return;
    }
    GetLog().Warning("Settings: " + path_ + " " + why + "; starting from empty settings");
    GetLog().Error("Settings: cannot move " + path_ + " aside (" + Reason(*ops_, "rename") +
                   "); settings are not saved this session so the file is not overwritten");
    StopSaving(StoreState::Blocked);
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool SettingsStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void SettingsStore::SetInt(const std::string& key, int value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value && !dirty_) return;
    values_[key] = value;
    Persist();
}

void SettingsStore::DeleteAll() {
    if (values_.empty() && !dirty_) return;  // nothing to clear: like an unchanged value
    values_.clear();
    Persist();
}

void SettingsStore::Persist() {
    if (path_.empty()) return;  // in memory by design: nothing is ever unsaved
    if (!persist_) {
        dirty_ = true;
        return;
    }
    dirty_ = !Save();
    if (!dirty_) nextRetry_ = -1;
}

void SettingsStore::RetryIfDue(double nowSeconds) {
    if (!dirty_ || !persist_) return;
    if (nextRetry_ < 0) nextRetry_ = nowSeconds + kRetrySeconds;
    if (nowSeconds < nextRetry_) return;
    nextRetry_ = nowSeconds + kRetrySeconds;
    Persist();
}

bool SettingsStore::Flush() {
    if (dirty_ && persist_) Persist();
    return !dirty_;
}

void SettingsStore::Failed(FileFault fault) { state_ = StateOf(fault); }

bool SettingsStore::Save() {
    if (!folderReady_) {
        folderReady_ = ops_->MakeDirectories(folder_);
        if (!folderReady_) {
            GetLog().Error("Settings: cannot save " + path_ + " (" + Reason(*ops_, "mkdir") +
                           "); the change is kept in memory");
            Failed(ops_->LastFault());
            return false;
        }
        const std::string lock = folder_ + (folder_.back() == '/' ? "" : "/") + kLockName;
        if (!ops_->Lock(lock)) {
            GetLog().Warning("Settings: " + folder_ +
                             " is in use by another window of the game; this one plays on "
                             "without saving");
            StopSaving(StoreState::OtherWriter);
            return false;
        }
    }
    const std::string data = Serialize(values_);
    std::string temp = path_ + ".tmp";
    bool written = ops_->WriteSynced(temp, data);
    if (!written) {
        // A stale temporary that is not a file of ours (a folder, a pipe, a link) would block
        // every save: clear it and try again, else write beside it.
        ops_->Remove(temp);
        written = ops_->WriteSynced(temp, data);
        if (!written) {
            ops_->Remove(temp);
            temp = path_ + ".tmp.1";
            written = ops_->WriteSynced(temp, data);
        }
    }
    const char* step = nullptr;
    if (!written) {
        step = "write";
    } else if (!ops_->Rename(temp, path_)) {
        step = "rename";
    }
    if (step) {
        std::string reason = Reason(*ops_, step);
        FileFault fault = ops_->LastFault();
        ops_->Remove(temp);  // best effort: the last good file is untouched either way
        GetLog().Error("Settings: cannot save " + path_ + " (" + reason +
                       "); the last saved file is kept and the change stays in memory");
        Failed(fault);
        return false;
    }
    // The new file is in place but its name may not survive a power cut until the folder syncs.
    if (!ops_->SyncDirectory(folder_)) {
        GetLog().Error("Settings: " + path_ + " may not be durable (" +
                       Reason(*ops_, "folder sync") + "); it is saved again");
        Failed(FileFault::Other);
        return false;
    }
    ++fileWrites_;
    state_ = StoreState::Ok;
    return true;
}

std::string DefaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/seasons";
    std::string home;
    if (const char* env = std::getenv("HOME"); env && env[0]) {
        home = env;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        home = pw->pw_dir;
    }
    if (home.empty()) return {};
    return home + "/.local/share/seasons";
}

}  // namespace engine
