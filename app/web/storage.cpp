#include "app/web/storage.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

namespace {

// Item names carry a prefix so that other pages of the same origin keep to their own.
// clang-format off
EM_JS(char*, StorageGet, (const char* path), {
    try {
        const v = localStorage.getItem("seasons:" + UTF8ToString(path));
        if (v === null) return 0;
        const n = lengthBytesUTF8(v) + 1, p = _malloc(n);
        stringToUTF8(v, p, n);
        return p;
    } catch (e) { return 0; }
});
EM_JS(int, StorageSet, (const char* path, const char* data), {
    try {
        localStorage.setItem("seasons:" + UTF8ToString(path), UTF8ToString(data));
        return 1;
    } catch (e) { return 0; }  // full, or storage switched off
});
EM_JS(int, StorageMove, (const char* from, const char* to), {
    try {
        const f = "seasons:" + UTF8ToString(from), v = localStorage.getItem(f);
        if (v === null) return 0;
        localStorage.setItem("seasons:" + UTF8ToString(to), v);
        localStorage.removeItem(f);
        return 1;
    } catch (e) { return 0; }
});
EM_JS(int, StorageRemove, (const char* path), {
    try { localStorage.removeItem("seasons:" + UTF8ToString(path)); return 1; }
    catch (e) { return 0; }
});
// clang-format on

class LocalStorageOps : public engine::FileOps {
public:
    bool ReadFile(const std::string& path, std::string& out, bool& missing) override {
        char* v = StorageGet(path.c_str());
        missing = v == nullptr;
        if (!v) {
            error_ = "no such item";
            return false;
        }
        out = v;
        std::free(v);
        return true;
    }
    bool WriteSynced(const std::string& path, const std::string& data) override {
        if (data.find('\0') != std::string::npos) return Fail("a text item cannot hold a NUL");
        return StorageSet(path.c_str(), data.c_str()) || Fail("the browser's storage is full");
    }
    bool Rename(const std::string& from, const std::string& to) override {
        return StorageMove(from.c_str(), to.c_str()) || Fail("cannot move the item");
    }
    bool SyncDirectory(const std::string&) override { return true; }  // each item is its own
    bool Remove(const std::string& path) override {
        return StorageRemove(path.c_str()) || Fail("cannot remove the item");
    }
    bool MakeDirectories(const std::string&) override { return true; }
    std::string LastError() const override { return error_; }

private:
    bool Fail(const char* why) {
        error_ = why;
        return false;
    }
    std::string error_;
};

}  // namespace

namespace web {

std::unique_ptr<engine::FileOps> MakeLocalStorageFileOps() {
    return std::make_unique<LocalStorageOps>();
}

}  // namespace web
