// libFuzzer target: any bytes as settings.json must load or be set aside, never crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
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
    engine::SettingsStore store(dir.string());
    store.SetInt("LevelReached", store.GetInt("LevelReached", 1) + 1);
    return 0;
}
