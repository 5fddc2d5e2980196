#include "app/web/storage.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

namespace {

// Item names carry a prefix so that other pages of the same origin keep to their own. Each call
// answers 1 when it worked, and else why not: kBlocked when the page may not use the storage at all
// (a browser setting, a private mode, a sandbox: reading `localStorage` throws, or it is missing),
// kFull when the quota is reached, kFailed for anything else (no such item).
constexpr int kDone = 1, kFailed = 0, kBlocked = -1, kFull = -2;
// clang-format off
EM_JS(int, StorageProblem, (), {
    Module.storageProblem = (e) => {
        if (e && (e.name === "QuotaExceededError" || e.name === "NS_ERROR_DOM_QUOTA_REACHED" ||
                  e.code === 22 || e.code === 1014)) return -2;
        return -1;  // SecurityError and the like: storage is refused to the page
    };
    Module.storage = () => {
        const s = window.localStorage;  // throws when blocked
        if (!s) throw new DOMException("no local storage", "SecurityError");
        return s;
    };
    return 0;
});
EM_JS(char*, StorageGet, (const char* path, int* status), {
    try {
        const v = Module.storage().getItem("seasons:" + UTF8ToString(path));
        HEAP32[status >> 2] = v === null ? 0 : 1;
        if (v === null) return 0;
        const n = lengthBytesUTF8(v) + 1, p = _malloc(n);
        stringToUTF8(v, p, n);
        return p;
    } catch (e) { HEAP32[status >> 2] = Module.storageProblem(e); return 0; }
});
EM_JS(int, StorageSet, (const char* path, const char* data), {
    try {
        Module.storage().setItem("seasons:" + UTF8ToString(path), UTF8ToString(data));
        return 1;
    } catch (e) { return Module.storageProblem(e); }
});
EM_JS(int, StorageMove, (const char* from, const char* to), {
    try {
        const s = Module.storage(), f = "seasons:" + UTF8ToString(from), v = s.getItem(f);
        if (v === null) return 0;
        s.setItem("seasons:" + UTF8ToString(to), v);
        s.removeItem(f);
        return 1;
    } catch (e) { return Module.storageProblem(e); }
});
EM_JS(int, StorageRemove, (const char* path), {
    try { Module.storage().removeItem("seasons:" + UTF8ToString(path)); return 1; }
    catch (e) { return Module.storageProblem(e); }
});
// clang-format on

class LocalStorageOps : public engine::FileOps {
public:
    LocalStorageOps() { StorageProblem(); }
    bool ReadFile(const std::string& path, std::string& out, bool& missing) override {
        int status = kFailed;
        char* v = StorageGet(path.c_str(), &status);
        missing = status == kFailed;
        if (!v) return Done(status, "no such item");
        out = v;
        std::free(v);
        return true;
    }
    bool WriteSynced(const std::string& path, const std::string& data) override {
        if (data.find('\0') != std::string::npos) {
            fault_ = engine::FileFault::Other;
            error_ = "a text item cannot hold a NUL";
            return false;
        }
        return Done(StorageSet(path.c_str(), data.c_str()), "cannot write the item");
    }
    bool Rename(const std::string& from, const std::string& to) override {
        return Done(StorageMove(from.c_str(), to.c_str()), "cannot move the item");
    }
    bool SyncDirectory(const std::string&) override { return true; }  // each item is its own
    bool Remove(const std::string& path) override {
        return Done(StorageRemove(path.c_str()), "cannot remove the item");
    }
    bool MakeDirectories(const std::string&) override { return true; }
    std::string LastError() const override { return error_; }
    engine::FileFault LastFault() const override { return fault_; }

private:
    // An operation's answer: true when it worked, else the failure noted by its kind.
    bool Done(int status, const char* otherwise) {
        if (status == kDone) return true;
        if (status == kBlocked) {
            fault_ = engine::FileFault::Denied;
            error_ = "the browser does not let this page keep data";
        } else if (status == kFull) {
            fault_ = engine::FileFault::Full;
            error_ = "the browser's storage for this page is full";
        } else {
            fault_ = engine::FileFault::Missing;
            error_ = otherwise;
        }
        return false;
    }
    std::string error_;
    engine::FileFault fault_ = engine::FileFault::Other;
};

}  // namespace

namespace web {

std::unique_ptr<engine::FileOps> MakeLocalStorageFileOps() {
    return std::make_unique<LocalStorageOps>();
}

}  // namespace web
