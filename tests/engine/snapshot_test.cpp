// A snapshot compared with the board as it stands says what a fresh snapshot compared with it
// would say.
#include "engine/scene/snapshot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/scene/registry.h"
#include "engine/world.h"

using namespace engine;

namespace {

// Carries the state under test: a whole number, a list and a float, so that each kind of field is
// compared and restored. Owning one is also what makes an object's transform count in Board::Take.
class Piece : public Component {
public:
    int cell = 0;
    std::vector<int> marks;
    float angle = 0;
};

// Has no fields and is not registered with the board's registry. It gives glide a component
// without making it a Piece.
class Backdrop : public Component {};

struct Board {
    World world;
    Object* root = nullptr;
    Object* piece = nullptr;
    Object* glide = nullptr;  // not a piece: its transform is not the puzzle's state
    // Builds Board > Dot > Bg. Bg hangs below the piece, so a case can hide, rename or destroy it
    // and leave the Piece alone.
    Board() {
        world.registry()
            .Register<Piece>("Piece")
            .Field("cell", &Piece::cell)
            .Field("marks", &Piece::marks)
            .Field("angle", &Piece::angle);
        root = world.CreateObject("Board");
        piece = world.CreateObject("Dot", root);
        piece->AddComponent<Piece>();
        glide = world.CreateObject("Bg", piece);
        glide->AddComponent<Backdrop>();
    }
    // The predicate picks the objects whose transforms are compared. With like null the snapshot
    // is taken afresh; otherwise it is taken against that earlier one.
    Snapshot Take(const Snapshot* like = nullptr) {
        return Snapshot::Take(
            *root, world.registry(),
            [](const Object& o) { return o.GetComponent<Piece>() != nullptr; }, like);
    }
};

TEST(SnapshotTest, MatchesTheBoardAsAFreshSnapshotWould) {
    struct Case {
        const char* what;
        std::function<void(Board&)> change;
        bool same;
    };
    // Each case makes one change, and same is the answer expected from both ways of comparing.
    // Angles are compared round the circle: 359.9995 is only 0.0005 degrees from the starting 0,
    // so it still matches.
    const std::vector<Case> cases = {
        {"nothing", [](Board&) {}, true},
        {"a field", [](Board& b) { b.piece->GetComponent<Piece>()->cell = 3; }, false},
        {"a list field", [](Board& b) { b.piece->GetComponent<Piece>()->marks.push_back(1); },
         false},
        {"a shown flag", [](Board& b) { b.glide->SetActive(false); }, false},
        {"a piece moved",
         [](Board& b) {
             b.piece->SetLocalPosition({1, 0, 0});
         },
         false},
        {"a piece moved within the tolerance",
         [](Board& b) {
             b.piece->SetLocalPosition({0.0005f, 0, 0});
         },
         true},
        {"a piece turned a whole turn less a hair",
         [](Board& b) { b.piece->SetLocalRotation(359.9995f); }, true},
        {"a piece scaled",
         [](Board& b) {
             b.piece->SetLocalScale({2, 2, 1});
         },
         false},
        {"a backdrop moved",
         [](Board& b) {
             b.glide->SetLocalPosition({5, 5, 0});
         },
         true},
        {"an object added", [](Board& b) { b.world.CreateObject("Dot2", b.root); }, false},
        {"an object renamed", [](Board& b) { b.glide->SetName("Fill"); }, false},
        {"an object destroyed", [](Board& b) { b.world.Destroy(b.glide); }, false},
        {"a component added", [](Board& b) { b.glide->AddComponent<Piece>(); }, false},
    };
    for (const Case& c : cases) {
        // A new board for each case keeps one change from showing up in the next.
        Board board;
        Snapshot before = board.Take();
        c.change(board);
        EXPECT_EQ(before.SameState(board.Take()), c.same) << c.what;
        EXPECT_EQ(before.Matches(*board.root, board.world.registry()), c.same) << c.what;
    }
}

// A snapshot taken like an earlier one puts back what a fresh one would, to the bit: a value
// that only compares equal (0.0 against -0.0) is copied afresh.
TEST(SnapshotTest, ATakeLikeAnEarlierOnePutsBackWhatAFreshOneWould) {
    Board board;
    Piece* piece = board.piece->GetComponent<Piece>();
    // -0.0f == 0.0f is true, so a second take that reused whatever compares equal would bring back
    // the wrong sign.
    piece->angle = -0.0f;
    piece->marks = {1, 2};
    Snapshot first = board.Take();
    piece->angle = 0.0f;
    piece->cell = 4;
    board.world.CreateObject("Dot2", board.root)->AddComponent<Piece>()->cell = 9;
    Snapshot second = board.Take(&first);
    // All three fields are overwritten, so the values checked below can only have come from
    // Restore.
    piece->angle = 5;
    piece->cell = 7;
    piece->marks = {3};
    second.Restore(*board.root, board.world.registry());
    EXPECT_EQ(piece->angle, 0.0f);
    // The equality above would pass for -0.0 too; only the sign bit tells them apart.
    EXPECT_FALSE(std::signbit(piece->angle));
    EXPECT_EQ(piece->cell, 4);
    EXPECT_EQ(piece->marks, (std::vector<int>{1, 2}));
    EXPECT_TRUE(second.Matches(*board.root, board.world.registry()));
    // The first snapshot has cell 0 where the board now has 4, and it knows nothing of Dot2.
    EXPECT_FALSE(first.Matches(*board.root, board.world.registry()));
}

}  // namespace
