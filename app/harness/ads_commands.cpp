// The play-script commands for the local ad network: its settings, held for the rest of the
// script (the game's configuration no longer changes them), and its playing video.
#include <cstdlib>

#include "app/harness/runner.h"
#include "platform/ads.h"

namespace harness {

bool ScriptRunner::Ads(const ScriptLine& line, std::string& failure) {
    platform::AdNetwork& network = platform::GetAdNetwork();
    const std::string& what = line.args[1];
    auto number = [&] { return std::strtod(line.args[2].c_str(), nullptr); };
    if (what == "fill" || what == "delay" || what == "length") {
        platform::AdNetworkSettings& s = network.Settings();
        (what == "fill"    ? s.fillRate
         : what == "delay" ? s.loadDelaySeconds
                           : s.videoSeconds) = number();
        network.HoldSettings(true);
        return true;
    }
    if (what == "ready") {
        network.CompletePendingLoads();
        return true;
    }
    if (!network.Showing()) {
        failure = "no video is playing";
        return false;
    }
    if (what == "finish")
        network.FinishShowing();
    else
        network.CloseShowing();
    return true;
}

}  // namespace harness
