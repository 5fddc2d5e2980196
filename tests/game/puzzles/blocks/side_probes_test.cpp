// The side probes of the slide, go-slide and pusher blocks judge every move where the block stands
// in that move's frame: not by sides closed where it stood before a move of the same press, nor
// before the restart; and the restart leaves no drag and no check of the old board going on.
#include "game/puzzles/blocks/side_probes.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "blocks_world.h"
#include "game/puzzles/blocks/go_slide_blocks.h"
#include "game/puzzles/blocks/pusher_slide_block.h"
#include "game/puzzles/blocks/slide_blocks.h"

namespace game {
namespace {

using testing::BlocksWorld;
using testing::Dir;
using testing::Piece;

enum class Kind { Slide, GoSlide, Pusher };

// Block A and one obstacle W on the unit grid (cells at ±0.5 and ±1.5): a plain object tagged
// "Block" for the slide blocks, a barrier for the others. One check point at (1.5, 0.5) wants A.
class Board {
public:
    Board(Kind kind, engine::Vec2 a, engine::Vec2 w, bool reverse) : kind(kind) {
        g.world.SetReverseOrder(reverse);
        g.Start([&](engine::World& world) {
            engine::Object* parent = world.NewObject("Blocks");
            Piece(world, "W", w, kind == Kind::Slide ? "Block" : "Barrier", parent);
            block = Piece(world, "A", a, "Block", parent);
            SideProbeBlock* b = nullptr;
            if (kind == Kind::Slide) {
                slideBlocks = parent->AddComponent<SlideBlocks>();
                auto* s = block->AddComponent<SlideBlock>();
                s->swipeBlock = g.swipe;
                b = s;
            } else if (kind == Kind::GoSlide) {
                goSlideBlocks = parent->AddComponent<GoSlideBlocks>();
                auto* s = block->AddComponent<GoSlideBlock>();
                s->swipeBlock = g.swipe;
                b = s;
            } else {
                pusherBlocks = parent->AddComponent<PusherSlideBlocks>();
                auto* s = block->AddComponent<PusherSlideBlock>();
                s->swipeBlock = g.swipe;
                b = s;
            }
            b->offset = b->step = 1;
            b->calibreOffset = 0.5f;
            engine::Object* cpc = world.NewObject("CheckPoints");
            cpc->SetTag("CheckPointController");
            cpc->AddComponent<SlideGameControl>()->targetString = "A";
            engine::Object* p = world.NewObject("Point", cpc);
            p->SetLocalPosition({1.5f, 0.5f});
            p->AddComponent<SlideCheckPoint>();
        });
    }
    void Restart() {
        if (slideBlocks) slideBlocks->ResetPosition();
        if (goSlideBlocks) goSlideBlocks->Restart();
        if (pusherBlocks) pusherBlocks->Restart();
    }
    engine::Vec2 A() const { return block->Position().xy(); }
    // The slide blocks move only the block the press began on, so every drag starts on A.
    void SwipeA(Dir d) { g.SwipeFrom(A(), d); }

    Kind kind;
    BlocksWorld g;
    engine::Object* block = nullptr;
    SlideBlocks* slideBlocks = nullptr;
    GoSlideBlocks* goSlideBlocks = nullptr;
    PusherSlideBlocks* pusherBlocks = nullptr;
};

struct MoveCase {
    const char* name;
    engine::Vec2 a, w;
    std::function<void(Board&)> play;
    engine::Vec2 end;     // where A ends
    bool solved = false;  // the level is reported complete
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

const MoveCase kMoveCases[] = {
    // W closes A's upper side; the held swipe takes A away from it, and the key stroke of the
    // same press is judged at A's new cell.
    {"AKeyStrokeInThePressOfASwipe",
     {0.5f, -0.5f},
     {0.5f, 0.5f},
     [](Board& b) {
         b.g.HoldSwipeFrom(b.A(), Dir::Left);
         b.g.Key(0, 1);
         b.g.Release();
     },
     {-0.5f, 0.5f}},
    // Beside W after the first swipe; the restart takes A back where its right side is open.
    {"TheFirstSwipeAfterTheRestart",
     {-0.5f, 0.5f},
     {0.5f, -0.5f},
     [](Board& b) {
         b.SwipeA(Dir::Down);
         b.g.Frames(3);
         b.Restart();
         b.SwipeA(Dir::Right);
     },
     {0.5f, 0.5f}},
    // A press made before the restart and dragged after it swipes nothing.
    {"ADragHeldThroughTheRestart",
     {-0.5f, 0.5f},
     {1.5f, -1.5f},
     [](Board& b) {
         b.g.world.input().PressPointer(b.g.Screen(b.A()));
         b.g.Frame();
         b.Restart();
         b.g.world.input().MovePointer(b.g.Screen(b.A()) + testing::Pixels(Dir::Right, 40));
         b.g.Frame();
         b.g.Release();
     },
     {-0.5f, 0.5f}},
    // The check of the solving move waits 0.1 s; the restart within it leaves the level unsolved.
    {"ARestartRightAfterTheSolvingMove",
     {0.5f, 0.5f},
     {-1.5f, -1.5f},
     [](Board& b) {
         b.SwipeA(Dir::Right);
         b.Restart();
         b.g.Seconds(0.5f);
     },
     {0.5f, 0.5f}},
};

class JudgedWhereItStands : public ::testing::TestWithParam<std::tuple<MoveCase, Kind, bool>> {};

TEST_P(JudgedWhereItStands, MoveAsTheBoardShows) {
    const auto& [c, kind, reverse] = GetParam();
    Board b(kind, c.a, c.w, reverse);
    c.play(b);
    EXPECT_EQ(b.A(), c.end);
    EXPECT_EQ(GameManager::instance->isLevelCompleted, c.solved);
}

std::string CaseName(const ::testing::TestParamInfo<JudgedWhereItStands::ParamType>& info) {
    const char* kinds[] = {"Slide", "GoSlide", "Pusher"};
    const auto& [c, kind, reverse] = info.param;
    return std::string(c.name) + "_" + kinds[static_cast<int>(kind)] +
           (reverse ? "_Reverse" : "_Forward");
}

INSTANTIATE_TEST_SUITE_P(Table, JudgedWhereItStands,
                         ::testing::Combine(::testing::ValuesIn(kMoveCases),
                                            ::testing::Values(Kind::Slide, Kind::GoSlide,
                                                              Kind::Pusher),
                                            ::testing::Bool()),
                         CaseName);

}  // namespace
}  // namespace game
