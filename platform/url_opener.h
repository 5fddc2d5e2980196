// The operating system's address opener: on the desktop `xdg-open`, in the browser a new tab.
// Scene data and buttons name the addresses, so every address is checked before it leaves the
// game; what passes is handed over as one argument, never through a shell. Accepted:
//   https://HOST..., http://HOST...  a web page;
//   mailto:ADDRESS                   a new mail;
//   a file inside the game's own assets folder, as a path relative to it ("privacy/index.html"),
//   an absolute path or a file:/// address; links and ".." are resolved first, so nothing that
//   escapes the folder passes, and the file must exist.
// Refused: anything else (other schemes, javascript:, data:, file: outside the folder), and any
// address with a space, a control character, a character outside printable ASCII or a leading '-'.
//
// Every address handed over is also kept in Opened(). Without a launcher (the default: tests,
// tools and headless play scripts) nothing is started and that list is all that happens.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

class UrlOpener {
public:
    // Starts the system's opener on a checked address; false when it could not be started.
    using Launcher = std::function<bool(const std::string& address)>;

    // Checks `url` and hands it to the launcher. False (with a warning in the log) when refused
    // or when the launcher fails.
    bool Open(const std::string& url);
    // Why `url` is refused, or empty when it is accepted; `address` is then what would be handed
    // over (a file as a file:/// address of its resolved path; in the browser, relative to the
    // page). A file address is refused while no assets folder is set.
    std::string Check(const std::string& url, std::string& address) const;

    void SetAssetsFolder(std::string folder) { assets_ = std::move(folder); }
    // An empty launcher records only.
    void SetLauncher(Launcher launcher) { launcher_ = std::move(launcher); }
    const std::vector<std::string>& Opened() const { return opened_; }
    void ClearOpened() { opened_.clear(); }

private:
    std::string CheckFile(const std::string& path, std::string& address) const;

    std::string assets_;
    Launcher launcher_;
    std::vector<std::string> opened_;
};

// The process's opener.
UrlOpener& GetUrlOpener();

// The system's own opener: a new tab in the browser build; elsewhere `program` (normally
// "xdg-open", looked up on PATH) started with the address as its only argument and not waited
// for (its exit is collected off the main thread).
UrlOpener::Launcher SystemLauncher(std::string program = "xdg-open");

}  // namespace platform
