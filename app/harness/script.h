// Play scripts: one command a line, numbered from 1; '#' starts a comment. Parsing checks every
// line before anything runs, so a typo stops the run before it starts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/harness/commands.h"

namespace harness {

struct ScriptLine {
    int number = 0;
    std::string text;                  // the line as written, without its comment
    std::vector<std::string> args;     // words; a "quoted text" is one word, without its quotes
    const Command* command = nullptr;  // its entry in the table of commands
};

struct ParsedScript {
    std::vector<ScriptLine> lines;
    int errorLine = 0;  // 0: no error
    std::string error;
    bool Ok() const { return errorLine == 0; }
};

// A play script is a few hundred lines; one this large is a mistake, refused before any parsing.
inline constexpr size_t kMaxScriptBytes = 4 * 1024 * 1024;

// Linear in the text: each line is split once and matched against the table of commands.
// `started`: the lines go on in a game already started (no `start` is needed, or taken).
ParsedScript ParseScript(std::string_view text, bool started = false);

// The commands and their shapes, for --help.
std::string ScriptHelp();

}  // namespace harness
