// Play scripts: one command a line, numbered from 1; '#' starts a comment. Parsing checks every
// line before anything runs, so a typo stops the run before it starts.
#pragma once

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

ParsedScript ParseScript(std::string_view text);

// The commands and their shapes, for --help.
std::string ScriptHelp();

}  // namespace harness
