// The play-script commands, each described once: the parser checks a line's words against its
// entry, the runner runs the entry's step, and --help (and the README) list its usage and help.
// A new command is one entry in the table of commands.cpp and one step in ScriptRunner.
#pragma once

#include <string>
#include <vector>

namespace harness {

class ScriptRunner;
struct ScriptLine;

struct Command {
    const char* name;   // the leading words: "tap", "set store", "expect no log"
    const char* usage;  // the whole line's shape: "tap PATH"
    const char* help;   // one line for --help
    // Whether the words after the name have the right shape. Numbers are checked here once, so
    // that running a line never meets one it cannot hold.
    bool (*fits)(const std::vector<std::string>& rest);
    // Runs the line; false with `failure` set when it cannot, or an expectation does not hold.
    bool (ScriptRunner::*run)(const ScriptLine& line, std::string& failure);
    bool beforeStart = false;  // may come before `start` (preparing the install)
};

const std::vector<Command>& Commands();

// The entry whose name the line's words begin with (the longest such name) when the words after
// the name fit it; otherwise null, with `error` saying why and naming the usages meant.
const Command* MatchCommand(const std::vector<std::string>& words, std::string& error);
// Every command's usage and help, one a line.
std::string CommandHelp();

}  // namespace harness
