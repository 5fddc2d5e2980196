// --verify-undo: on every level, in one process, the solution's moves undone one by one back to
// the start and redone one by one, each step checked against the board as it stood, then the last
// move played to solve it; and a wrong first move undone back to the very board it left (every
// transform, every field, every shown flag), after which the solution still solves the level.
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/harness/runner.h"
#include "app/harness/tools.h"
#include "engine/scene/loader.h"
#include "engine/scene/snapshot.h"
#include "game/core/game_manager.h"
#include "game/core/progress.h"
#include "game/core/undo_history.h"

namespace harness {

namespace {

// The solution's lines cut into moves: a move begins with a line that acts (a tap, a press, a
// swipe, a turn...), and the lines that continue it (move, release, wait) go with it.
std::vector<std::string> Moves(const std::vector<std::string>& solution) {
    std::vector<std::string> moves;
    for (const std::string& line : solution) {
        std::string first = line.substr(0, line.find(' '));
        bool continues =
            first == "move" || first == "release" || first == "wait" || first == "frames";
        if (moves.empty() || !continues) moves.emplace_back();
        moves.back() += line + "\n";
    }
    return moves;
}

class LevelCheck {
public:
    LevelCheck(const SessionOptions& options, std::string name, int level)
        : runner_(options), name_(std::move(name)), level_(level) {}

    long Frames() const { return runner_.FramesRun(); }

    // Starts the level from a store that reached it and lets it come to rest.
    bool Open(std::string& failure) {
        std::ostringstream s;
        s << "set store " << game::progress::kLevelReached << " " << level_
          << "\nstart\nexpect scene " << name_ << "\nwait 1\n";
        std::ostringstream report;
        if (runner_.Run(s.str(), report) != 0) {
            failure = report.str();
            return false;
        }
        history_ = runner_.session()->world().FindObjectOfType<game::UndoHistory>();
        if (!history_) failure = "the level has no undo history";
        return history_ != nullptr;
    }

    bool Play(const std::string& lines, std::string& failure) {
        std::ostringstream report;
        if (runner_.Continue(lines, report) == 0) return Settle(failure);
        failure = report.str();
        return false;
    }

    engine::Snapshot Board() const { return history_->Take(); }
    game::UndoHistory& History() { return *history_; }
    bool Solved() const {
        return game::GameManager::instance && game::GameManager::instance->isLevelCompleted;
    }

private:
    bool Settle(std::string& failure) {
        if (!history_) return true;
        constexpr int kMostFrames = 10 * 60;
        for (int i = 0; i < kMostFrames && !history_->Settled(); ++i) runner_.StepFrames(1);
        if (!history_->Settled()) failure = "the board did not come to rest within 10 s";
        return history_->Settled();
    }

    ScriptRunner runner_;
    std::string name_;
    int level_;
    game::UndoHistory* history_ = nullptr;
};

std::string Solves(const std::string& name, int level) {
    std::ostringstream s;
    s << "wait 1.5\nexpect store " << game::progress::kLevelReached << " " << level + 1
      << "\nexpect active /Chrome/CompletePanel true\n";
    (void)name;
    return s.str();
}

struct Tally {
    long frames = 0;
    size_t steps = 0, wrongMoves = 0, oneMove = 0;
};

// Every move of the solution but the last, undone one by one back to the start and redone one by
// one, each step compared with the board as it stood; then the last move solves the level.
std::string UndoAllRedoAll(const SessionOptions& run, const std::string& name, int level,
                           const std::vector<std::string>& moves, Tally& tally) {
    LevelCheck c(run, name, level);
    std::string f;
    if (!c.Open(f)) return "opening: " + f;
    std::vector<engine::Snapshot> states{c.Board()};
    for (size_t i = 0; i + 1 < moves.size(); ++i) {
        if (!c.Play(moves[i], f)) return "move " + std::to_string(i + 1) + ": " + f;
        // A move makes one step; one that changes nothing the history compares (a jar chosen
        // before its pour) makes none, and goes with the next.
        size_t steps = c.History().UndoSteps();
        if (steps == states.size() - 1) continue;
        if (steps != states.size())
            return "move " + std::to_string(i + 1) + " (" +
                   moves[i].substr(0, moves[i].size() - 1) + ") left " + std::to_string(steps) +
                   " undo steps after " + std::to_string(states.size() - 1);
        states.push_back(c.Board());
    }
    size_t steps = states.size() - 1;
    for (size_t k = steps; k >= 1; --k) {
        if (!c.Play("undo\n", f)) return "undo: " + f;
        if (std::string d = c.Board().Difference(states[k - 1]); !d.empty())
            return "undo back to before move " + std::to_string(k) + ": " + d;
    }
    if (c.History().CanUndo()) return "an undo step is left after undoing every move";
    for (size_t k = 1; k <= steps; ++k) {
        if (!c.Play("redo\n", f)) return "redo: " + f;
        if (std::string d = c.Board().Difference(states[k]); !d.empty())
            return "redo of move " + std::to_string(k) + ": " + d;
    }
    if (c.History().CanRedo()) return "a redo step is left after redoing every move";
    tally.steps += steps;
    if (!c.Play(moves.back() + Solves(name, level), f)) return "solving after the redos: " + f;
    tally.frames += c.Frames();
    return "";
}

// A wrong first move (the first of the solution's later moves that changes the board without
// solving it), undone: once the glides have come to rest the board is the one it left, to the
// last transform; then the whole solution solves the level.
std::string WrongMoveUndone(const SessionOptions& run, const std::string& name, int level,
                            const std::vector<std::string>& moves, Tally& tally) {
    // Long enough for the slowest glide to come to rest within the comparison's tolerance.
    const std::string rest = "wait 5\n";
    for (size_t i = moves.size(); i-- > 1;) {
        LevelCheck c(run, name, level);
        std::string f;
        if (!c.Open(f) || !c.Play(rest, f)) return "opening: " + f;
        engine::Snapshot before = c.Board();
        if (!c.Play(moves[i], f)) return "the wrong move: " + f;
        if (c.Solved() || c.History().UndoSteps() != 1) continue;
        if (!c.Play("undo\n" + rest, f)) return "undo: " + f;
        if (std::string d = before.Difference(c.Board(), /*allTransforms=*/true); !d.empty())
            return "the board after undoing a wrong move (" +
                   moves[i].substr(0, moves[i].size() - 1) + "): " + d;
        std::string all;
        for (const std::string& m : moves) all += m;
        if (!c.Play(all + Solves(name, level), f)) return "solving after the undo: " + f;
        ++tally.wrongMoves;
        tally.frames += c.Frames();
        return "";
    }
    ++tally.oneMove;  // every move of it, made first, solves it or changes nothing
    return "";
}

}  // namespace

int VerifyUndo(const SessionOptions& options, std::ostream& out) {
    std::unique_ptr<Session> probe = PrepareProbe(options, out);
    if (!probe) return 2;
    std::string error;
    // Each level from a fresh install of its own, in memory (as --verify-solutions plays them).
    SessionOptions run = options;
    run.persist = false;
    Tally tally;
    int failed = 0, checked = 0;
    const auto& scenes = probe->world().BuildList();
    for (const std::string& name : scenes) {
        int level = game::progress::LevelNumber(name);
        if (level == 0) continue;
        ++checked;
        engine::SceneExtras extras;
        if (!probe->provider().ReadExtras(name, extras, error) || extras.solution.empty()) {
            out << name << ": no solution to play\n";
            ++failed;
            continue;
        }
        std::vector<std::string> moves = Moves(extras.solution);
        for (auto check : {UndoAllRedoAll, WrongMoveUndone}) {
            if (std::string f = check(run, name, level, moves, tally); !f.empty()) {
                out << name << ": " << f << "\n";
                ++failed;
                break;
            }
        }
    }
    if (checked == 0) {
        out << "no level in the build list\n";
        return 1;
    }
    out << checked << " levels" << (options.reverseOrder ? " in reverse order" : "") << ": "
        << tally.steps << " moves undone and redone, " << tally.wrongMoves
        << " wrong moves undone exactly (" << tally.oneMove << " levels have none to make), "
        << tally.frames / 60 << " s of play, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}

}  // namespace harness
