/*
 * Checks the name-based table of component types: registration by a chain of Field and Op calls,
 * lookup, construction, field loading, calls with a loosely typed argument, and lists of bound
 * actions. The fixture gives each test its own World with Counter registered and clears the log
 * first, because one test picks its expected errors out of it. The last test leaves the fixture
 * aside and compares the engine's own registrations with a written-out table.
 */
#include "engine/scene/registry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "engine/log.h"
#include "engine/world.h"

using namespace engine;
using ::testing::HasSubstr;

namespace {

class Counter : public Component {
public:
    int value = 0;
    float last = 0;
    void Bump() { ++value; }
    void AddBy(int n) { value += n; }
    void Set(float f) { last = f; }
};

// A component whose Component base is not its first base: fields must still land in place.
struct Padding {
    // Known non-zero contents, so that a field write landing on this base instead of on
    // Offset::value shows up as a changed pad[0].
    double pad[3] = {1, 2, 3};
    virtual ~Padding() = default;
};
class Offset : public Padding, public Component {
public:
    int value = 0;
};

struct RegistryTest : ::testing::Test {
    World world;
    // Must stay below world: members are initialised in declaration order, and this reference is
    // taken from it.
    ComponentRegistry& registry = world.registry();
    void SetUp() override {
        GetLog().Clear();
        // Op is given no argument kind; it follows from the method's parameter, so Bump, AddBy and
        // Set cover none, int and float.
        registry.Register<Counter>("Counter")
            .Field("value", &Counter::value)
            .Op("Bump", &Counter::Bump)
            .Op("AddBy", &Counter::AddBy)
            .Op("Set", &Counter::Set);
    }
};

TEST_F(RegistryTest, FindsTypesFieldsAndOperations) {
    const ComponentInfo* info = registry.Find("Counter");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(registry.FindByType(typeid(Counter)), info);
    EXPECT_EQ(registry.Find("Nope"), nullptr);
    EXPECT_NE(info->FindField("value"), nullptr);
    // Names match by exact case.
    EXPECT_EQ(info->FindField("Value"), nullptr);
    ASSERT_NE(info->FindOperation("AddBy"), nullptr);
    EXPECT_EQ(info->FindOperation("AddBy")->arg, ArgKind::Int);
    EXPECT_EQ(info->FindOperation("Bump")->arg, ArgKind::None);
    EXPECT_EQ(info->FindOperation("Set")->arg, ArgKind::Float);
    // make returns the object through its base type, so the cast is what proves a Counter was
    // built.
    auto made = info->make();
    EXPECT_NE(dynamic_cast<Counter*>(made.get()), nullptr);
}

TEST_F(RegistryTest, RegisteringAgainReplacesTheEntry) {
    // The second registration names one field and no operations. Had the entries been merged, the
    // three operations from SetUp would still be there.
    registry.Register<Counter>("Counter").Field("value", &Counter::value);
    EXPECT_EQ(registry.All().size(), 1u);
    EXPECT_EQ(registry.Find("Counter")->fields.size(), 1u);
    EXPECT_TRUE(registry.Find("Counter")->operations.empty());
}

TEST_F(RegistryTest, InvokeRunsOperationsAndConvertsArguments) {
    Counter c;
    // The result tells whether the operation was found, not whether the argument fitted. Bump and
    // AddBy 4 bring value to 5; the string passed to AddBy still returns true but adds 0, so value
    // stays 5.
    EXPECT_TRUE(registry.Invoke(c, "Bump", {}));
    EXPECT_TRUE(registry.Invoke(c, "AddBy", ActionArg{4}));
    EXPECT_EQ(c.value, 5);
    EXPECT_TRUE(registry.Invoke(c, "Set", ActionArg{3}));  // an int serves a float
    EXPECT_FLOAT_EQ(c.last, 3);
    EXPECT_TRUE(registry.Invoke(c, "AddBy", ActionArg{std::string("x")}));  // mismatch: 0
    EXPECT_EQ(c.value, 5);
    EXPECT_FALSE(registry.Invoke(c, "Nope", {}));
    // Only Counter is registered here, so the component's own type decides: Bump exists, but not
    // for an Offset.
    Offset unregistered;
    EXPECT_FALSE(registry.Invoke(unregistered, "Bump", {}));
}

TEST_F(RegistryTest, FieldsOfAComponentBehindAnotherBaseLandInPlace) {
    registry.Register<Offset>("Offset").Field("value", &Offset::value);
    auto made = registry.Find("Offset")->make();
    LoadContext ctx(world, "test");
    // The reader gets an untyped pointer to the Component part, which lies behind Padding. It has
    // to go back through Component to reach the Offset; treating the address as the start of the
    // Offset would miss value.
    ASSERT_TRUE(registry.Find("Offset")->fields[0].read(static_cast<void*>(made.get()), 7, ctx));
    auto* o = dynamic_cast<Offset*>(made.get());
    EXPECT_EQ(o->value, 7);
    EXPECT_EQ(o->pad[0], 1);
}

TEST_F(RegistryTest, ActionListsRunInOrderAndSkipWhatIsMissing) {
    Object* target = world.CreateObject("Target");
    auto* counter = target->AddComponent<Counter>();
    Object* bare = world.CreateObject("Bare");
    std::vector<std::string> order;
    ActionList list;
    // Callbacks and bound actions share one sequence. AddBy takes value from 0 to 2 before the
    // last callback looks at it, and the three actions between them each fail in their own way: no
    // such component, no such operation, no target.
    list.Add([&] { order.push_back("first"); });
    list.Add(BoundAction{target, "Counter", "AddBy", 2});
    list.Add(BoundAction{bare, "Counter", "Bump", {}});
    list.Add(BoundAction{target, "Counter", "Nope", {}});
    list.Add(BoundAction{nullptr, "Counter", "Bump", {}});
    list.Add([&] { order.push_back(counter->value == 2 ? "last, after 2" : "last"); });
    list.Invoke(world);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "last, after 2"}));
    std::vector<std::string> errors;
    // Errors appear in list order, one for each skipped action, so the indexes below match the
    // order of the Add calls.
    for (auto& l : GetLog().Lines())
        if (l.level == LogLevel::Error) errors.push_back(l.text);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_THAT(errors[0], HasSubstr("action Counter.Bump skipped: /Bare has no Counter"));
    EXPECT_THAT(errors[1], HasSubstr("action Counter.Nope skipped"));
    EXPECT_THAT(errors[2], HasSubstr("action Counter.Bump skipped: no target object"));
}

TEST_F(RegistryTest, ActionListSurvivesBeingReplacedWhileRunning) {
    int runs = 0;
    ActionList list;
    // The first callback destroys the contents of the list that is running it. Invoke must not
    // depend on those contents any longer: the second callback still runs once, and the list ends
    // up empty.
    list.Add([&] { list = ActionList{}; });
    list.Add([&] { ++runs; });
    list.Invoke(world);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(list.Empty());
}

TEST(EngineComponentsTest, RegistersEveryEngineComponentWithItsFieldsAndOperations) {
    World world;
    RegisterEngineComponents(world.registry());
    // Each entry holds the field names, then the operation names. Both are compared as vectors, so
    // the order of registration counts too.
    const std::map<std::string, std::pair<std::vector<std::string>, std::vector<std::string>>>
        expected = {
            {"Camera", {{"orthographicSize", "rect", "backgroundColor"}, {}}},
            {"SpriteRenderer", {{"sprite", "color", "order", "size", "flipX", "flipY"}, {}}},
            {"BoxShape", {{"offset", "size"}, {}}},
            {"CircleShape", {{"offset", "radius"}, {}}},
            {"PolygonShape", {{"offset", "points"}, {}}},
            {"Canvas", {{"referenceResolution", "sortingOrder"}, {}}},
            {"UIRect", {{"size", "pivot"}, {}}},
            {"Image", {{"sprite", "color", "preserveAspect", "raycastTarget"}, {}}},
            {"Text", {{"text", "fontSize", "color", "alignment", "bold"}, {}}},
            {"Button", {{"interactable", "onClick"}, {"Press"}}},
            {"ScrollView", {{"content", "viewport", "horizontal", "vertical", "movementType"}, {}}},
            {"Mask", {{"showMaskGraphic"}, {}}},
            {"RectMask", {{}, {}}},
            {"AudioSource", {{"clip", "volume", "loop", "playOnAwake"}, {"Play", "Stop"}}},
            {"SceneFader", {{"speed", "curve", "overlay"}, {"FadeTo"}}},
        };
    // The loop below finds missing components; this count finds additional ones that the table
    // does not list.
    EXPECT_EQ(world.registry().All().size(), expected.size());
    for (auto& [name, want] : expected) {
        const ComponentInfo* info = world.registry().Find(name);
        // Stops the test here, since the lines after it read through info.
        ASSERT_NE(info, nullptr) << name;
        std::vector<std::string> fields, ops;
        for (auto& f : info->fields) fields.push_back(f.name);
        for (auto& o : info->operations) ops.push_back(o.name);
        EXPECT_EQ(fields, want.first) << name;
        EXPECT_EQ(ops, want.second) << name;
    }
    EXPECT_EQ(world.registry().Find("SceneFader")->FindOperation("FadeTo")->arg, ArgKind::String);
    EXPECT_NE(world.registry().Enums().Find("TextAlign"), nullptr);
    EXPECT_NE(world.registry().Enums().Find("MovementType"), nullptr);
    EXPECT_NE(world.registry().Records().Find("Rect"), nullptr);
}

}  // namespace
