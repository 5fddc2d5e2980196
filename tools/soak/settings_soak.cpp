// Kill trials for the settings store: a child process saves progress in a loop and is killed with
// SIGKILL at a random moment; the store must then load with the last value whose save returned, or
// with the one being saved when the kill came, and must never be found damaged. While the child
// saves, a second store (a second window) opens the same folder and sets a lower value: it must
// find the folder taken and write nothing.
//
//   settings_soak [TRIALS] [SEED]      (make soak)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/log.h"
#include "engine/settings.h"

namespace {

namespace fs = std::filesystem;

// The child: saves LevelReached 1, 2, 3, ... (with a second key changing alongside), reporting
// each value on `ack` once its save has returned.
[[noreturn]] void SaveForever(const std::string& folder, int ack) {
    engine::SettingsStore store(folder);
    if (store.State() != engine::StoreState::Ok) ::_exit(4);  // the folder must be its own
    for (int v = store.GetInt("LevelReached", 0) + 1;; ++v) {
        store.SetInt("LevelReached", v);
        store.SetInt("SkippedLevel" + std::to_string(v % 7), v & 1);
        if (::write(ack, &v, sizeof v) != static_cast<ssize_t>(sizeof v)) ::_exit(3);
    }
}

}  // namespace

int main(int argc, char** argv) {
    int trials = argc > 1 ? std::atoi(argv[1]) : 300;
    unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10))
                             : std::random_device{}();
    if (trials < 1 || trials > 100000) {
        std::fprintf(stderr, "usage: settings_soak [TRIALS 1..100000] [SEED]\n");
        return 2;
    }
    char base[] = "/tmp/seasons-soak-XXXXXX";
    if (!::mkdtemp(base)) return 2;
    const std::string folder = base;
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayMicros(0, 20000);
    std::printf("settings_soak: %d trials, seed %u, in %s\n", trials, seed, base);
    int failures = 0, lastSeen = 0;
    for (int t = 0; t < trials; ++t) {
        int pipes[2];
        if (::pipe(pipes) != 0) return 2;
        pid_t child = ::fork();
        if (child < 0) return 2;
        if (child == 0) {
            ::close(pipes[0]);
            SaveForever(folder, pipes[1]);
        }
        ::close(pipes[1]);
        int acked = lastSeen, v = 0;  // the last value whose save returned
        // From its first save on, the child holds the folder.
        if (::read(pipes[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v)) acked = v;
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        bool intruded = false;
        {
            engine::SettingsStore second(folder);
            second.SetInt("LevelReached", 0);
            intruded = second.State() != engine::StoreState::OtherWriter || second.FileWrites();
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        while (::read(pipes[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v)) acked = v;
        ::close(pipes[0]);

        engine::GetLog().Clear();
        engine::SettingsStore store(folder);
        int loaded = store.GetInt("LevelReached", 0);
        bool damaged = fs::exists(folder + "/settings.json.damaged");
        if (damaged || intruded || (loaded != acked && loaded != acked + 1)) {
            std::printf("trial %d: loaded %d after the save of %d returned%s%s\n", t, loaded, acked,
                        damaged ? "; the file was found damaged" : "",
                        intruded ? "; a second store was let write" : "");
            ++failures;
        }
        lastSeen = loaded;
    }
    fs::remove_all(folder);
    std::printf("LevelReached %d after the last trial\n", lastSeen);
    std::printf("%d passed, %d failed\n", trials - failures, failures);
    return failures == 0 ? 0 : 1;
}
