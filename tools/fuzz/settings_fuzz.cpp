// libFuzzer target: any bytes as settings.json must load or be set aside, never crash; a file set
// aside is kept byte for byte.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/log.h"
#include "engine/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("seasons-fuzz-" + std::to_string(getpid()));
    engine::GetLog().SetCapacity(64);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        std::ofstream out(dir / "settings.json", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    auto read = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    engine::SettingsStore store(dir.string());
    // Loaded, the file stays as it was; damaged, its copy is.
    const auto aside = dir / "settings.json.damaged";
    if (read(std::filesystem::exists(aside) ? aside : dir / "settings.json") != bytes) std::abort();
    store.SetInt("LevelReached", store.GetInt("LevelReached", 1) + 1);
    return 0;
}
