/*
 * Turns a script's text into a list of checked lines, each tied to its command, or into the first
 * error with its line number. Each line loses its comment and trailing blanks, is split into words
 * and matched to a command, then checked for its place relative to `start`. Parsing stops at the
 * first bad line, but the lines accepted before it stay in the result, so a caller must test Ok()
 * before running any.
 */
#include "app/harness/script.h"

namespace harness {

namespace {

// Splits on blanks; "..." is one word. False on an unterminated quote.
bool Split(std::string_view line, std::vector<std::string>& words, std::string& error) {
    // A quote opens a word only where a word begins: a"b c" gives the two words a"b and c", while
    // "" gives one empty word.
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        if (line[i] == '"') {
            size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                error = "unterminated quote";
                return false;
            }
            words.emplace_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            size_t end = line.find_first_of(" \t", i);
            if (end == std::string_view::npos) end = line.size();
            words.emplace_back(line.substr(i, end - i));
            i = end;
        }
    }
    return true;
}

}  // namespace

ParsedScript ParseScript(std::string_view text, bool started) {
    ParsedScript out;
    if (text.size() > kMaxScriptBytes) {
        out.errorLine = 1;
        out.error = "the script is " + std::to_string(text.size()) + " bytes, over the " +
                    std::to_string(kMaxScriptBytes >> 20) + " MiB a play script may be";
        return out;
    }
    int number = 0;
    size_t pos = 0;
    // (a second `start` is refused all the same)
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        // A '#' outside quotes starts a comment.
        bool quoted = false;
        size_t cut = raw.size();
        for (size_t i = 0; i < raw.size(); ++i) {
            // Any quote flips the state, even one inside a word, which Split takes as plain text:
            // in a"b # c the # starts no comment.
            if (raw[i] == '"') quoted = !quoted;
            if (raw[i] == '#' && !quoted) {
                cut = i;
                break;
            }
        }
        std::string_view body = raw.substr(0, cut);
        while (!body.empty() && (body.back() == ' ' || body.back() == '\t')) body.remove_suffix(1);
        ScriptLine line{number, std::string(body), {}};
        std::string error;
        if (!Split(body, line.args, error)) {
            out.errorLine = number;
            out.error = error;
            return out;
        }
        if (line.args.empty()) {
            if (end == text.size()) break;
            continue;
        }
        line.command = MatchCommand(line.args, error);
        if (error.empty() && line.args[0] == "start") {
            if (started) error = "the game is already started";
            started = true;
        }
        // The error is tested first, so the command is read only for a line that matched.
        if (error.empty() && !started && !line.command->beforeStart && line.args[0] != "start")
            error = "'" + line.args[0] + "' before start";
        if (!error.empty()) {
            out.errorLine = number;
            out.error = error;
            return out;
        }
        out.lines.push_back(std::move(line));
        if (end == text.size()) break;
    }
    if (out.Ok() && !started) {
        out.errorLine = number;
        out.error = "the script never starts the game (no 'start' line)";
    }
    return out;
}

std::string ScriptHelp() {
    return "Play-script commands (one a line, '#' starts a comment):\n" + CommandHelp();
}

}  // namespace harness
