#include "platform/url_opener.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "engine/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace platform {
namespace {

namespace fs = std::filesystem;

// Longer than any address the game ships; a page that needs more is not ours.
constexpr size_t kMaxAddressLength = 2000;

// The characters an address may hold unescaped (letters, digits and the unreserved and reserved
// marks); anything else (quotes, angle brackets, backslash...) must come percent-encoded.
bool AddressCharacter(char c) {
    static const std::string marks = "-._~:/?#[]@!$&'()*+,;=%";
    return std::isalnum(static_cast<unsigned char>(c)) || marks.find(c) != std::string::npos;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// "https" of "https://...": letters, digits, '+', '-', '.', starting with a letter; empty when the
// address has no scheme (a path).
std::string SchemeOf(const std::string& url) {
    size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return "";
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return "";
    for (size_t i = 1; i < colon; ++i) {
        char c = url[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return "";
    }
    return Lower(url.substr(0, colon));
}

bool HexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// An address as it can go into a log line: anything unprintable as \xNN, and cut short.
std::string Printable(const std::string& url) {
    std::string out;
    for (size_t i = 0; i < url.size() && i < 200; ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    if (url.size() > 200) out += "...";
    return out;
}

// Whether `inner` (resolved) lies in `root` (resolved): a whole-component prefix, so that
// "/game/assets2" is not taken for a place in "/game/assets".
bool Inside(const fs::path& inner, const fs::path& root) {
    auto r = root.begin(), i = inner.begin();
    for (; r != root.end(); ++r, ++i) {
        if (r->empty()) continue;  // a trailing separator
        if (i == inner.end() || *i != *r) return false;
    }
    return i != inner.end();
}

}  // namespace

std::string UrlOpener::Check(const std::string& url, std::string& address) const {
    address.clear();
    if (url.empty()) return "empty address";
    if (url.size() > kMaxAddressLength) return "address too long";
    for (char c : url) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u == ' ') return "a space in the address";
        if (u < 0x20 || u == 0x7F) return "a control character in the address";
        if (u > 0x7F) return "a character outside printable ASCII (percent-encode it)";
        if (!AddressCharacter(c)) return std::string("the character '") + c + "' unescaped";
    }
    // Would read as an option to the opener.
    if (url[0] == '-') return "a leading '-'";
    for (size_t i = 0; i < url.size(); ++i)
        if (url[i] == '%' &&
            (i + 2 >= url.size() || !HexDigit(url[i + 1]) || !HexDigit(url[i + 2])))
            return "a '%' not followed by two hex digits";

    std::string scheme = SchemeOf(url);
    if (scheme == "https" || scheme == "http") {
        std::string rest = url.substr(scheme.size() + 1);
        if (rest.rfind("//", 0) != 0) return scheme + ": without //host";
        size_t end = rest.find_first_of("/?#", 2);
        if (rest.substr(2, end == std::string::npos ? end : end - 2).empty())
            return scheme + ": without a host";
        address = url;
        return "";
    }
    if (scheme == "mailto") {
        if (url.size() == scheme.size() + 1) return "mailto: without an address";
        address = url;
        return "";
    }
    if (scheme == "file") {
        // Only the local form, file:///path.
        if (Lower(url.substr(0, 8)) != "file:///")
            return "a file: address that is not file:///path";
        return CheckFile(url.substr(7), address);
    }
    if (!scheme.empty()) return "the scheme " + scheme + ": is not opened";
    return CheckFile(url, address);
}

std::string UrlOpener::CheckFile(const std::string& path, std::string& address) const {
    // Escapes would hide a "..": a file is named plainly.
    if (path.find_first_of("%?#") != std::string::npos) return "'%', '?' or '#' in a file path";
    if (assets_.empty()) return "no game folder to open files from";
    std::error_code ec;
    fs::path root = fs::canonical(assets_, ec);
    if (ec) return "the game folder cannot be resolved";
    fs::path given(path);
    // Links and ".." resolved: only where the file really is counts.
    fs::path file = fs::canonical(given.is_absolute() ? given : fs::path(assets_) / given, ec);
    if (ec) return "no such file";
    if (!Inside(file, root)) return "a file outside the game's folder";
    if (!fs::is_regular_file(file, ec)) return "not a regular file";
#ifdef __EMSCRIPTEN__
    // The page serves the assets folder beside itself.
    address = "assets/" + file.lexically_relative(root).generic_string();
#else
    address = "file://" + file.string();
#endif
    return "";
}

bool UrlOpener::Open(const std::string& url) {
    std::string address;
    std::string refused = Check(url, address);
    if (!refused.empty()) {
        engine::GetLog().Warning("Not opening " + Printable(url) + ": " + refused);
        return false;
    }
    opened_.push_back(address);
    if (!launcher_) return true;
    if (launcher_(address)) return true;
    engine::GetLog().Warning("Could not start the system's opener for " + address);
    return false;
}

UrlOpener& GetUrlOpener() {
    static UrlOpener opener;
    return opener;
}

#ifdef __EMSCRIPTEN__

// No opener of the page's own is told where it came from ('noopener'). The body is JavaScript,
// which clang-format would split ("!= =").
// clang-format off
EM_JS(void, seasons_open_tab, (const char* address), {
    if (typeof window !== 'undefined') window.open(UTF8ToString(address), '_blank', 'noopener');
});
// clang-format on

UrlOpener::Launcher SystemLauncher(std::string) {
    return [](const std::string& address) {
        seasons_open_tab(address.c_str());
        return true;
    };
}

#else

UrlOpener::Launcher SystemLauncher(std::string program) {
    return [program = std::move(program)](const std::string& address) {
        // Openers that have ended are collected here, so none lingers past the next open.
        static std::vector<pid_t> running;
        std::erase_if(running, [](pid_t p) { return ::waitpid(p, nullptr, WNOHANG) != 0; });
        // The address is the opener's one argument: no shell, nothing it could split or expand.
        std::string prog = program, arg = address;
        char* argv[] = {prog.data(), arg.data(), nullptr};
        pid_t pid = 0;
        if (::posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
        running.push_back(pid);
        return true;
    };
}

#endif

}  // namespace platform
