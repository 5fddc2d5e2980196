// libFuzzer target: any bytes as a play script parse to checked lines or one error, never crash;
// a script that parses has numbered, non-empty lines in order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/harness/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    harness::ParsedScript script = harness::ParseScript(text);
    if (!script.Ok()) {
        if (script.error.empty() || script.errorLine < 1) std::abort();
        return 0;
    }
    int last = 0;
    for (const harness::ScriptLine& line : script.lines) {
        if (line.args.empty() || line.number <= last) std::abort();
        last = line.number;
    }
    return 0;
}
