// A quick reader for the JSON our tools write: ASCII text, strings without \u escapes, whole
// numbers of at most 18 digits and decimal ones. It builds the very document the full parser
// would (the same value types, numbers read the same way) in a fraction of its time, and gives up
// on anything else: malformed text, a key repeated in one object, or what is merely unusual (a
// byte order mark, non-ASCII text, a \u escape, a long number). The caller then parses the text
// in full, which reads what is valid and names the fault in what is not, so its messages stay
// those of the full parser. Text nested deeper than `maxDepth` is given up on before it recurses
// any deeper.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace engine {

// True with `out` the document; false (with `out` in no particular state) when the full parser
// must decide.
bool ReadPlainJson(std::string_view text, int maxDepth, nlohmann::json& out);

}  // namespace engine
