// A folder of a test's own, made fresh under the temporary folder and removed with everything in it
// when the test is done. Its name comes from mkdtemp, never from the process id alone: tests run side
// by side under ctest -j, and in the browser build every process has the same id.
#pragma once

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace testsupport {

class ScratchDir {
public:
    explicit ScratchDir(const std::string& what) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("seasons-" + what + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data()))
            throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& inside) const {
        return path_ / inside;
    }

private:
    std::filesystem::path path_;
};

}  // namespace testsupport
