#include "app/harness/script.h"

namespace harness {

namespace {

// Splits on blanks; "..." is one word. False on an unterminated quote.
bool Split(std::string_view line, std::vector<std::string>& words, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] == '"') {
            size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                error = "unterminated quote";
                return false;
            }
            word = std::string(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
        }
        words.push_back(word);
    }
    return true;
}

}  // namespace

ParsedScript ParseScript(std::string_view text) {
    ParsedScript out;
    int number = 0;
    size_t pos = 0;
    bool started = false;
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
            if (raw[i] == '"') quoted = !quoted;
            if (raw[i] == '#' && !quoted) {
                cut = i;
                break;
            }
        }
        std::string_view body = raw.substr(0, cut);
        ScriptLine line{number, std::string(body), {}};
        std::string error;
        if (!Split(body, line.args, error)) {
            out.errorLine = number;
            out.error = error;
            return out;
        }
        while (!line.text.empty() && (line.text.back() == ' ' || line.text.back() == '\t'))
            line.text.pop_back();
        if (line.args.empty()) {
            if (end == text.size()) break;
            continue;
        }
        line.command = MatchCommand(line.args, error);
        if (error.empty() && line.args[0] == "start") {
            if (started) error = "the game is already started";
            started = true;
        }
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
