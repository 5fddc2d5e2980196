/*
 * Checks how an object's position, turn and scale combine down the tree, and what cameras and
 * shapes make of the result. Each test builds a small tree in the fixture's own World, changes it
 * through the setters and compares what is reported with numbers worked out by hand or with
 * matrices rebuilt from the local values. Two tests guard values kept between calls: the cosine
 * and sine of a turn, and world placements. Those need a read between changes, since a stale value
 * can only show once something has been kept.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/camera.h"
#include "engine/shapes.h"
#include "engine/world.h"

using namespace engine;

namespace {

// Allows for rounding in float sines and matrix products. Checks of kept values compare exactly
// instead.
constexpr float kEps = 1e-4f;

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, kEps);
    EXPECT_NEAR(a.y, b.y, kEps);
    EXPECT_NEAR(a.z, b.z, kEps);
}

struct TransformTest : ::testing::Test {
    World world;
};

TEST_F(TransformTest, RotationIsReportedInZeroToThreeSixty) {
    Object* o = world.CreateObject("Hand");
    // Turns add up and are brought back into range: 0 - 30 reads 330, then 330 + 60 = 390 reads
    // 30. Below, 765 loses two whole turns and reads 45.
    o->Rotate({0, 0, -30});
    EXPECT_FLOAT_EQ(o->EulerAngles().z, 330);
    o->Rotate({0, 0, 60});
    EXPECT_FLOAT_EQ(o->EulerAngles().z, 30);
    o->SetLocalEulerAngles({0, 0, 720 + 45});
    EXPECT_FLOAT_EQ(o->LocalEulerAngles().z, 45);
    // Floats near 360 lie about 3e-5 apart, so adding 360 to -1e-7 rounds to exactly 360, which is
    // outside the half-open range.
    o->SetLocalRotation(-1e-7f);  // a sliver below zero must not read 360
    EXPECT_LT(o->EulerAngles().z, 360);
}

// The local matrix keeps the cosine and sine of its last turn: after every kind of change it is
// exactly the matrix built afresh from the object's position, turn and scale.
TEST_F(TransformTest, TheKeptTurnGivesTheMatrixBuiltAfresh) {
    Object* o = world.CreateObject("Hand");
    auto fresh = [&] {
        return Affine2::Trs(o->LocalPosition().xy(), o->LocalRotation(),
                            {o->LocalScale().x, o->LocalScale().y});
    };
    // Compares with no tolerance: reusing the cosine and sine must give the very same floats as
    // computing them again.
    auto expectFresh = [&] {
        const Affine2 kept = o->LocalMatrix(), made = fresh();
        EXPECT_EQ(kept.a, made.a);
        EXPECT_EQ(kept.b, made.b);
        EXPECT_EQ(kept.c, made.c);
        EXPECT_EQ(kept.d, made.d);
        EXPECT_EQ(kept.tx, made.tx);
        EXPECT_EQ(kept.ty, made.ty);
    };
    expectFresh();  // never turned
    // The repeated 30 covers a turn set to the value it already has, and 0 a return to no turn.
    // The last value goes past a full circle. From the second round on, each turn also meets the
    // scale and position left by the round before.
    for (float turn : {30.0f, 30.0f, -45.0f, 0.0f, 359.5f, 720.0f + 10}) {
        o->SetLocalRotation(turn);
        expectFresh();
        // Scale and position change while the turn does not, so the kept cosine and sine must be
        // combined with the new values. The negative y scale brings a mirrored matrix into the
        // check.
        o->SetLocalScale({2, -3, 1});
        o->SetLocalPosition({1, 2, 0});
        expectFresh();
    }
}

TEST_F(TransformTest, TurningAndMovingInTheObjectsOwnFrameUnderARotatedParent) {
    Object* parent = world.CreateObject("Dial");
    parent->SetLocalPosition({2, 0});
    parent->SetLocalRotation(90);
    Object* hand = world.CreateObject("Hand", parent);
    // The parent's quarter turn carries local (1, 0) to (0, 1), and its position adds (2, 0),
    // giving (2, 1).
    hand->SetLocalPosition({1, 0});
    ExpectNear(hand->Position(), {2, 1, 0});
    hand->Rotate({0, 0, 30});
    EXPECT_FLOAT_EQ(hand->EulerAngles().z, 120);
    EXPECT_FLOAT_EQ(hand->LocalEulerAngles().z, 30);
    // Right() is the hand's own x axis in the world: at 120°.
    ExpectNear(hand->Right(), {-0.5f, std::sqrt(3.0f) / 2, 0});
    // One unit along the hand's own x axis adds (-0.5, 0.866) to (2, 1). The world-space move
    // after it adds a plain (1, 0), so x goes from 1.5 to 2.5 and y stays.
    hand->Translate({1, 0, 0}, Space::Self);
    ExpectNear(hand->Position(), {2 - 0.5f, 1 + std::sqrt(3.0f) / 2, 0});
    hand->Translate({1, 0, 0}, Space::World);
    ExpectNear(hand->Position(), {2.5f, 1 + std::sqrt(3.0f) / 2, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacement) {
    Object* a = world.CreateObject("A");
    a->SetLocalPosition({3, 4, 1});
    a->SetLocalRotation(45);
    a->SetLocalScale({2, 2, 1});
    Object* b = world.CreateObject("B");
    b->SetLocalPosition({-1, 1});
    b->SetLocalRotation(10);
    Vec3 before = b->Position();
    // Keeping the world placement means solving for new local values: under a parent scaled by 2,
    // a world scale of 1 needs a local scale of 0.5.
    b->SetParent(a);
    ExpectNear(b->Position(), before);
    EXPECT_NEAR(b->EulerAngles().z, 10, kEps);
    EXPECT_NEAR(b->LossyScale().x, 1, kEps);
    EXPECT_NEAR(b->LocalScale().x, 0.5f, kEps);
    // Going back to the root must undo that, with the local values becoming the world values
    // again.
    b->SetParent(nullptr);
    ExpectNear(b->Position(), before);
    // World position setters go through the parent.
    Object* c = world.CreateObject("C", a);
    // The parent is moved, turned and scaled, so storing (0, 0, 0) as the local position would put
    // the object at (3, 4) instead.
    c->SetPosition({0, 0, 0});
    ExpectNear(c->Position(), {0, 0, 0});
}

TEST_F(TransformTest, CameraConvertsThroughANonSquarePixelRectangle) {
    Object* co = world.CreateObject("Camera");
    co->SetLocalPosition({10, -2});
    auto* cam = co->AddComponent<Camera>();
    world.SetScreenSize({1000, 500});
    cam->orthographicSize = 5;
    cam->rect = {0.5f, 0.2f, 0.2f, 0.6f};  // 200 × 300 pixels from (500, 100)
    EXPECT_NEAR(cam->Aspect(), 200.0f / 300.0f, kEps);
    Rect pr = cam->PixelRect();
    EXPECT_EQ(pr, (Rect{500, 100, 200, 300}));
    // The rectangle's centre is the camera's position; its top edge is orthographicSize above.
    Vec2 centre = cam->ScreenToWorldPoint({600, 250});
    EXPECT_NEAR(centre.x, 10, kEps);
    EXPECT_NEAR(centre.y, -2, kEps);
    // (700, 400) is the rectangle's far corner. Half the view's height is 5, and half its width is
    // 5 × 200 / 300, about 3.33, so the corner lies at (13.33, 3).
    Vec2 topRight = cam->ScreenToWorldPoint({700, 400});
    EXPECT_NEAR(topRight.x, 10 + 5 * 200.0f / 300.0f, kEps);
    EXPECT_NEAR(topRight.y, 3, kEps);
    // A round trip from an off-centre point shows that the two conversions are inverses of each
    // other.
    Vec2 back = cam->WorldToScreenPoint({11, 0.5f});
    Vec2 there = cam->ScreenToWorldPoint(back);
    EXPECT_NEAR(there.x, 11, kEps);
    EXPECT_NEAR(there.y, 0.5f, kEps);
}

TEST_F(TransformTest, PointTestsFollowRotationAndScale) {
    Object* o = world.CreateObject("Piece");
    o->SetLocalPosition({5, 5});
    o->SetLocalRotation(90);
    o->SetLocalScale({2, 1, 1});
    auto* box = o->AddComponent<BoxShape>();
    box->size = {2, 1};  // 4 × 1 after scale, standing upright after the turn
    struct Case {
        Vec2 p;
        bool in;
    };
    // The upright box covers x from 4.5 to 5.5 and y from 3 to 7. The points lie 0.1 either side
    // of its top and right edges, so ignoring the turn or the scale would fail one of them.
    for (auto [p, in] : {Case{{5, 5}, true}, Case{{5, 6.9f}, true}, Case{{5, 7.1f}, false},
                         Case{{5.4f, 5}, true}, Case{{5.6f, 5}, false}})
        EXPECT_EQ(box->OverlapPoint(p), in) << p.x << "," << p.y;

    Object* c = world.CreateObject("Dot");
    c->SetLocalScale({2, 2, 1});
    auto* circle = c->AddComponent<CircleShape>();
    circle->radius = 1;
    // The offset is scaled along with the radius: the centre lands at x = 2 with a radius of 2, so
    // the circle covers x from 0 to 4.
    circle->offset = {1, 0};
    EXPECT_TRUE(circle->OverlapPoint({3.9f, 0}));
    EXPECT_FALSE(circle->OverlapPoint({4.1f, 0}));
    EXPECT_FALSE(circle->OverlapPoint({-0.1f, 0}));

    Object* g = world.CreateObject("L");
    g->SetLocalRotation(180);
    auto* poly = g->AddComponent<PolygonShape>();
    poly->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};  // an L, concave
    // Half a turn negates both coordinates: this point is (0.5, 1.5) in the shape's own frame,
    // inside the upright arm. The next is (1.5, 1.5), inside the bounding box but outside the L.
    EXPECT_TRUE(poly->OverlapPoint({-0.5f, -1.5f}));
    EXPECT_FALSE(poly->OverlapPoint({-1.5f, -1.5f}));  // the notch
    EXPECT_FALSE(poly->OverlapPoint({0.5f, 0.5f}));    // where it was before the turn
}

}  // namespace

namespace {

TEST_F(TransformTest, ShapesScaledToNothingTakeNoPoints) {
    Object* o = world.CreateObject("Gone");
    // A zero scale has no inverse, so a world point cannot be carried back into the shape's frame.
    // Even the centre must count as outside.
    o->SetLocalScale({0, 0, 1});
    auto* circle = o->AddComponent<CircleShape>();
    circle->radius = 1;
    EXPECT_FALSE(circle->OverlapPoint({0.9f, 0}));
    EXPECT_FALSE(circle->OverlapPoint({0, 0}));
}

TEST_F(TransformTest, ReparentingUnderAMirroredParentKeepsTheWorldPlacement) {
    Object* mirror = world.CreateObject("Mirror");
    // A mirror reverses the sense of turning. To keep a world turn of 30 degrees, the child's
    // local part must itself hold a mirror, such as a turn of -30 with an x scale of -1.
    mirror->SetLocalScale({-1, 1, 1});
    Object* child = world.CreateObject("Child");
    child->SetLocalPosition({2, 1});
    child->SetLocalRotation(30);
    Affine2 before = child->WorldMatrix();
    child->SetParent(mirror);
    Affine2 after = child->WorldMatrix();
    // The whole matrix is compared rather than angle and scale, because a mirrored matrix can be
    // split into those in more than one way.
    for (auto [x, y] : {std::pair{before.a, after.a},
                        {before.b, after.b},
                        {before.c, after.c},
                        {before.d, after.d},
                        {before.tx, after.tx},
                        {before.ty, after.ty}})
        EXPECT_NEAR(x, y, kEps);
}

// World placements are kept between changes: every change to an object or any object above it,
// and every move in the tree, must reach what its descendants report.
TEST_F(TransformTest, AKeptWorldPlacementFollowsEveryChangeAboveIt) {
    Object* top = world.CreateObject("Top");
    Object* mid = world.CreateObject("Mid", top);
    Object* leaf = world.CreateObject("Leaf", mid);
    Object* other = world.CreateObject("Other");
    other->SetLocalPosition({-7, 2, 0});
    leaf->SetLocalPosition({1, 0, 0});
    mid->SetLocalPosition({0, 2, 0});
    // The placement built afresh from the chain of local matrices.
    auto fresh = [](const Object* o) {
        // Each parent's matrix goes on the left, so the point passes through the object's own
        // matrix first and the root's last. Applied to the origin, the product gives the object's
        // world position.
        Affine2 m = o->LocalMatrix();
        for (const Object* p = o->Parent(); p; p = p->Parent()) m = p->LocalMatrix() * m;
        return m.Apply({0, 0});
    };
    // The steps run in order on one tree, each starting from what the last one left, so their
    // order matters. Between them they go through the local and world setters, Rotate, Translate
    // and both forms of SetParent.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"as built", [] {}},
        {"the top moved",
         [&] {
             top->SetLocalPosition({3, 4, 0});
         }},
        {"the middle turned", [&] { mid->SetLocalRotation(90); }},
        {"the top scaled",
         [&] {
             top->SetLocalScale({2, 0.5f, 1});
         }},
        {"the middle turned by Rotate",
         [&] {
             mid->Rotate({0, 0, 30});
         }},
        {"the top moved by Translate",
         [&] {
             top->Translate({1, 1, 0});
         }},
        {"the middle placed in the world",
         [&] {
             mid->SetPosition({5, -5, 0});
         }},
        {"the top turned by its euler angles",
         [&] {
             top->SetEulerAngles({0, 0, 45});
         }},
        {"the middle moved under another, keeping its place", [&] { mid->SetParent(other); }},
        {"the other moved",
         [&] {
             // The middle and the leaf now hang from this object, so its move must reach them
             // through the new parent link.
             other->SetLocalPosition({8, 8, 0});
         }},
        {"the middle moved back, not keeping it", [&] { mid->SetParent(top, false); }},
        {"the leaf made a root", [&] { leaf->SetParent(nullptr); }},
        {"the leaf placed under the top", [&] { leaf->SetParent(top, false); }},
        {"the top mirrored",
         [&] {
             top->SetLocalScale({-1, 1, 1});
         }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        step();
        // Every object is read after every step, those not touched included. That also leaves a
        // placement kept for each of them, which the next step must then replace.
        for (const Object* o : {top, mid, leaf, other}) {
            Vec2 expected = fresh(o);
            Vec3 seen = o->Position();  // asked twice: once built, once kept
            EXPECT_NEAR(seen.x, expected.x, kEps);
            EXPECT_NEAR(seen.y, expected.y, kEps);
            // A tolerance of 0 demands that the second read repeat the first exactly.
            EXPECT_NEAR(o->Position().x, seen.x, 0);
        }
    }
}

}  // namespace
