/*
 * Feeds scene, template and build-list JSON to the loader and checks both the objects that come
 * out and the messages given for input it refuses. A test component, Gadget, is registered with
 * fields and operations of many kinds, and a fixture hands JSON text straight to a
 * SceneFileProvider, so most tests touch no scene files on disk. Text then takes one of two ways:
 * through the world as the running scene, where a failure is read from the log, or straight to the
 * provider, which hands back the error. The tests of file limits and of checking a whole folder
 * write real files to a scratch folder. The last test damages valid text at random and requires a
 * load or a logged error, without an exception.
 */
#include "engine/scene/loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#include "engine/audio/audio.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene/registry.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "tests/support/scratch_dir.h"

using namespace engine;
using ::testing::HasSubstr;

namespace {

// The order counts, because a scene may give a season by number as well as by name: 3 loads as
// Winter, while 7 is refused as not a Season.
enum class Season { Spring, Summer, Autumn, Winter };

// A record read inside an array field. Keys left out keep the defaults given here, so a scene
// entry with just a name still has volume 1.
struct Sound {
    std::string name;
    float volume = 1;
    Object* source = nullptr;
};

// One field of every kind the loader reads, and one operation of every argument kind.
class Gadget : public Component {
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    Vec2 point;
    // The z of 5 is there to be kept or replaced: a two-number value such as [3, 4] must give {3,
    // 4, 5}, while [1, 2, 3] overwrites it. With a default of 0, a loader that reset z would pass
    // unnoticed.
    Vec3 depth{0, 0, 5};
    Color tint;
    Season season = Season::Spring;
    // References are written in the scene as paths. One to an object needs only that the object
    // exists; one to a component, like the next field, also needs the object found to carry that
    // component.
    Object* other = nullptr;
    SpriteRenderer* sprite = nullptr;
    std::vector<Object*> dots;
    std::vector<Sound> sounds;
    std::vector<int> numbers;
    std::vector<bool> flags;
    Curve curve;
    Template spawn;
    const AudioClip* clip = nullptr;
    ActionList onDone;

    // What the operations and Awake leave behind for the tests to read. These members are not
    // registered as fields, so a scene cannot set them and a changed value must come from a call.
    int awakes = 0, pings = 0;
    float scaled = 0;
    bool toggled = false;
    std::string said;
    Object* pointed = nullptr;

    void Awake() override { ++awakes; }
    void Ping() { ++pings; }
    // Adds rather than assigns, so the total shows how many times the action ran as well as that
    // its argument arrived. It writes to the registered field, so a scene's own count is the
    // starting value.
    void Add(int n) { count += n; }
    void Scale(float f) { scaled = f; }
    void Toggle(bool b) { toggled = b; }
    void Say(const std::string& s) { said = s; }
    void Point(Object* o) { pointed = o; }
};

// Registers the names that scene text uses for Gadget and its parts. The order of registration
// shows in the error texts the tests expect, such as "(fields: flag," and "(Ping, Add,", so
// putting another field or operation first means changing those cases.
void RegisterGadget(ComponentRegistry& r) {
    r.RegisterEnum<Season>("Season", {{"Spring", Season::Spring},
                                      {"Summer", Season::Summer},
                                      {"Autumn", Season::Autumn},
                                      {"Winter", Season::Winter}});
    r.RegisterRecord<Sound>("Sound")
        .Field("name", &Sound::name)
        .Field("volume", &Sound::volume)
        .Field("source", &Sound::source);
    r.Register<Gadget>("Gadget")
        .Field("flag", &Gadget::flag)
        .Field("count", &Gadget::count)
        .Field("speed", &Gadget::speed)
        .Field("label", &Gadget::label)
        .Field("point", &Gadget::point)
        .Field("depth", &Gadget::depth)
        .Field("tint", &Gadget::tint)
        .Field("season", &Gadget::season)
        .Field("other", &Gadget::other)
        .Field("sprite", &Gadget::sprite)
        .Field("dots", &Gadget::dots)
        .Field("sounds", &Gadget::sounds)
        .Field("numbers", &Gadget::numbers)
        .Field("flags", &Gadget::flags)
        .Field("curve", &Gadget::curve)
        .Field("spawn", &Gadget::spawn)
        .Field("clip", &Gadget::clip)
        .Field("onDone", &Gadget::onDone)
        .Op("Ping", &Gadget::Ping)
        .Op("Add", &Gadget::Add)
        .Op("Scale", &Gadget::Scale)
        .Op("Toggle", &Gadget::Toggle)
        .Op("Say", &Gadget::Say)
        .Op("Point", &Gadget::Point);
}

// Templates every test may include.
const std::map<std::string, std::string> kTemplates = {
    {"Unit", R"({"object": {"name": "Unit",
        "components": [{"type": "Gadget", "other": "Inner", "dots": ["/Board"]}],
        "children": [{"name": "Inner", "position": [1, 1]}]}})"},
    {"Chrome", R"({"object": {"name": "Chrome", "children": [
        {"template": "Unit", "name": "U1", "position": [5, 0]},
        {"name": "Panel", "components": [{"type": "Button",
            "onClick": [{"target": "../U1", "call": "Gadget.Ping"}]}]}]}})"},
    {"BadRef", R"({"object": {"name": "X", "components": [{"type": "Gadget", "other": "Nope"}]}})"},
    {"Loop", R"({"object": {"name": "L", "children": [{"template": "Loop"}]}})"},
    {"WrongShape", R"({"objects": []})"},
    {"Malformed", R"({"object": {"name": "M",}})"},
};

// Each test gets a new world and provider. Scene and template texts are set by name in the
// provider, so "assets" serves mainly as the start of the paths in messages, as in
// "assets/scenes/T.json: ".
struct LoaderTest : ::testing::Test {
    World world;
    SceneFileProvider provider{"assets"};

    void SetUp() override {
        // The log is reached through a free function and is not part of the fixture, so it is
        // emptied here; tests that read its last line must not meet one written by an earlier
        // test.
        GetLog().Clear();
        RegisterEngineComponents(world.registry());
        RegisterGadget(world.registry());
        // Pictures and sounds, unlike scene text, come from the source tree's real assets. That is
        // how the clip "Dot" and the sprite "dots/dot" can be found by these tests.
        world.resources().SetRoot(SEASONS_SOURCE_DIR "/assets");
        world.SetSceneProvider(&provider);
        // The build list holds the one scene name that Load uses, so a test can load "T" over and
        // over with different text.
        world.SetBuildList({"T"});
        for (auto& [name, text] : kTemplates) provider.SetTemplateText(name, text);
    }
    // Loads `json` as the running scene "T".
    bool Load(const std::string& json) {
        provider.SetSceneText("T", json);
        // On failure this gives false and the reason goes to the log, not to the caller. Tests
        // that compare the message itself use Error instead.
        return world.LoadSceneNow("T");
    }
    // The load error of `json`, or "(loaded)".
    std::string Error(const std::string& json) {
        provider.SetSceneText("T", json);
        std::string error;
        // Asks the provider directly, so the message comes back through `error` without passing
        // through the log or a scene change.
        if (provider.BuildScene(world, "T", error)) return "(loaded)";
        // A refusal without a reason counts as a failure in its own right, whatever the calling
        // test then compares.
        EXPECT_FALSE(error.empty());
        return error;
    }
    Object* At(const std::string& path) { return world.FindPath(path); }
    Gadget* GadgetAt(const std::string& path) {
        Object* o = At(path);
        // Null stands for a missing object as well as for an object without a Gadget, so callers
        // that need the difference look up the object first.
        return o ? o->GetComponent<Gadget>() : nullptr;
    }
};

// A scene with a Gadget on /A holding `fields`, and a plain object /B beside it.
std::string WithGadget(const std::string& fields) {
    // `fields` is pasted straight after a comma, so it must hold at least one key and no trailing
    // comma. /B has no components, which makes it a valid object reference but a bad component or
    // action target. The fixed text before `fields` is 61 characters long, and a test relies on
    // it: in "speed": 1e400 the number starts after 9 more, at the column 71 its expected message
    // names.
    return R"({"objects": [{"name": "A", "components": [{"type": "Gadget", )" + fields +
           R"(}]}, {"name": "B"}]})";
}

// Board comes first in the text yet refers to its children and to the later root Other, so
// references can only be bound once the objects they name have been built.
TEST_F(LoaderTest, ReadsEveryFieldKind) {
    ASSERT_TRUE(Load(R"({"objects": [
      {"name": "Board", "components": [{"type": "Gadget",
         "flag": true, "count": -7, "speed": 2.5, "label": "hi", "point": [1, 2], "depth": [3, 4],
         "tint": [0, 0.5, 1, 1], "season": "Autumn", "other": "A", "sprite": "A",
         "dots": ["A", "./B", "/Other", "../Other"], "numbers": [1, 2, 2147483647],
         "flags": [true, false, true], "curve": [[0, 0], [1, 2]], "spawn": "Unit", "clip": "Dot",
         "sounds": [{"name": "tick", "volume": 0.5, "source": "B"}, {"name": "tock"}]}],
       "children": [
         {"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "dots/dot",
            "color": "#3B82F680", "order": 2}]},
         {"name": "B", "active": false}]},
      {"name": "Other", "components": [{"type": "Gadget", "season": 3, "tint": "#FF0000",
         "other": null, "depth": [1, 2, 3]}]}]})"));
    // Found by path, then checked with an ASSERT, since nearly all the lines below read through
    // this pointer.
    Gadget* g = GadgetAt("/Board");
    ASSERT_NE(g, nullptr);
    Object* a = At("/Board/A");
    // Children keep the order of the file, so index 1 is B.
    Object* b = g->gameObject()->GetChild(1);
    Object* other = At("/Other");
    EXPECT_TRUE(g->flag);
    EXPECT_EQ(g->count, -7);
    EXPECT_FLOAT_EQ(g->speed, 2.5f);
    EXPECT_EQ(g->label, "hi");
    EXPECT_EQ(g->point, (Vec2{1, 2}));
    EXPECT_EQ(g->depth, (Vec3{3, 4, 5}));  // [x, y] keeps the field's own z
    EXPECT_EQ(g->tint, (Color{0, 0.5f, 1, 1}));
    EXPECT_EQ(g->season, Season::Autumn);
    EXPECT_EQ(g->other, a);
    EXPECT_EQ(g->sprite, a->GetComponent<SpriteRenderer>());
    // Four ways to write a path from /Board: a bare child name, the same with "./", a path from
    // the scene root, and one that climbs a level first. The last two reach the same object, and
    // the list keeps both entries.
    EXPECT_EQ(g->dots, (std::vector<Object*>{a, b, other, other}));
    EXPECT_EQ(g->numbers, (std::vector<int>{1, 2, 2147483647}));
    EXPECT_EQ(g->flags, (std::vector<bool>{true, false, true}));
    ASSERT_EQ(g->curve.keys.size(), 2u);
    // Time 0.5 is halfway between the keys (0, 0) and (1, 2), where the value is 1.
    EXPECT_FLOAT_EQ(g->curve.Evaluate(0.5f), 1);
    EXPECT_EQ(g->spawn.name, "Unit");
    ASSERT_NE(g->clip, nullptr);
    EXPECT_EQ(g->clip->name, "Dot");
    ASSERT_EQ(g->sounds.size(), 2u);
    EXPECT_EQ(g->sounds[0].name, "tick");
    EXPECT_FLOAT_EQ(g->sounds[0].volume, 0.5f);
    // A path inside a record is resolved from the object that holds the component, here /Board, so
    // "B" means /Board/B.
    EXPECT_EQ(g->sounds[0].source, b);
    EXPECT_FLOAT_EQ(g->sounds[1].volume, 1);  // the record's default
    auto* sr = a->GetComponent<SpriteRenderer>();
    EXPECT_EQ(sr->sprite, "dots/dot");
    EXPECT_EQ(sr->order, 2);
    // The hex digits are read in the order red, green, blue, alpha: in #3B82F680 blue is F6, 246
    // of 255, and alpha is 80, 128 of 255. That alpha is about 0.502 and not 0.5, hence the
    // comparison with the exact fraction.
    EXPECT_NEAR(sr->color.b, 0xF6 / 255.0f, 1e-6);
    EXPECT_NEAR(sr->color.a, 0x80 / 255.0f, 1e-6);

    Gadget* o = other->GetComponent<Gadget>();
    // The scene gives the number 3, the place of Winter when counting from 0.
    EXPECT_EQ(o->season, Season::Winter);
    // Six hex digits carry no alpha, and the colour then comes out opaque.
    EXPECT_EQ(o->tint, (Color{1, 0, 0, 1}));
    EXPECT_EQ(o->other, nullptr);
    EXPECT_EQ(o->depth, (Vec3{1, 2, 3}));
    // Loading has already run Awake, and just once, without a frame having been stepped.
    EXPECT_EQ(o->awakes, 1);
}

TEST_F(LoaderTest, BuildsObjectsWithTransformsFlagsAndNestedChildren) {
    ASSERT_TRUE(Load(R"({"objects": [
      {"name": "Root", "tag": "Board", "position": [1, 2], "rotation": 450, "scale": [2, 3],
       "children": [{"name": "Mid", "position": [0, 0, -1], "active": false,
         "children": [{"name": "Leaf", "children": []}]}]},
      {"name": "Plain"}]})"));
    Object* root = At("/Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Tag(), "Board");
    EXPECT_EQ(root->LocalPosition(), (Vec3{1, 2, 0}));
    // 450 degrees is one full turn and 90 more, so the rotation reads back as 90.
    EXPECT_FLOAT_EQ(root->LocalRotation(), 90);
    EXPECT_EQ(root->LocalScale(), (Vec3{2, 3, 1}));  // a 2D scale leaves z at 1
    Object* leaf = At("/Root/Mid/Leaf");
    ASSERT_NE(leaf, nullptr);
    // Mid is switched off and Leaf is not: Leaf keeps its own flag but counts as inactive because
    // a parent is. The path lookup above still reaches it.
    EXPECT_FALSE(leaf->Parent()->ActiveSelf());
    EXPECT_TRUE(leaf->ActiveSelf());
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    EXPECT_EQ(leaf->Parent()->LocalPosition().z, -1);
    EXPECT_EQ(At("/Plain")->Tag(), "Untagged");
    // Only top-level entries are roots; Mid and Leaf hang below Root and do not add to the two.
    EXPECT_EQ(world.Roots().size(), 2u);
}

// One action for each argument kind a Gadget operation takes, plus one that presses the button
// holding the list. The targets mix root paths, a climbing path and "." for the object itself,
// which are resolved from /Button.
TEST_F(LoaderTest, BindsActionsOfEveryArgumentKind) {
    ASSERT_TRUE(Load(R"({"objects": [
      {"name": "Target", "components": [{"type": "Gadget"}]},
      {"name": "Button", "components": [{"type": "Button", "onClick": [
        {"target": "/Target", "call": "Gadget.Ping"},
        {"target": "../Target", "call": "Gadget.Add", "arg": 3},
        {"target": "/Target", "call": "Gadget.Scale", "arg": 2},
        {"target": "/Target", "call": "Gadget.Toggle", "arg": true},
        {"target": "/Target", "call": "Gadget.Say", "arg": "hello"},
        {"target": "/Target", "call": "Gadget.Point", "arg": "/Button"},
        {"target": ".", "call": "Button.Press"}]}]}]})"));
    auto* button = At("/Button")->GetComponent<Button>();
    EXPECT_EQ(button->onClick.Size(), 7u);
    // The last action presses the button itself: the loop is cut short, each action ran.
    button->onClick.Invoke(world);
    Gadget* g = GadgetAt("/Target");
    // Each run of the list does its first six actions and then starts the list again through the
    // seventh, and the nesting stops at 32. So Ping ran 32 times and Add gave 3 * 32 = 96, while
    // Scale, Toggle, Say and Point just wrote the same value again.
    EXPECT_EQ(g->pings, 32);
    EXPECT_EQ(g->count, 3 * 32);
    EXPECT_FLOAT_EQ(g->scaled, 2);  // an integral number serves a float argument
    EXPECT_TRUE(g->toggled);
    EXPECT_EQ(g->said, "hello");
    EXPECT_EQ(g->pointed, At("/Button"));
    EXPECT_THAT(GetLog().Lines().back().text, HasSubstr("lists calling lists 32 deep"));
}

// Chrome itself includes Unit, so this covers includes inside includes. Relative paths must stay
// within the copy they belong to, while a path such as "/Board" leaves the template and starts at
// the scene root.
TEST_F(LoaderTest, TemplateIncludesResolveInsideEachCopyAndTakeOverrides) {
    ASSERT_TRUE(Load(R"({"objects": [
      {"name": "Board"},
      {"template": "Chrome", "position": [0, 1], "components": [{"type": "Gadget", "other": "Extra"}],
       "children": [{"name": "Extra", "components": [{"type": "Gadget", "other": "../U1"}]}]},
      {"template": "Unit", "name": "U2", "active": false, "tag": "Spare"}]})"));
    Object* chrome = At("/Chrome");
    ASSERT_NE(chrome, nullptr);
    EXPECT_EQ(chrome->LocalPosition(), (Vec3{0, 1, 0}));
    // The include's own components and children join the copy, after the template's.
    ASSERT_EQ(chrome->ChildCount(), 3);
    // The template brings U1 and Panel as children 0 and 1, so the child added by the include is
    // number 2.
    EXPECT_EQ(chrome->GetChild(2)->Name(), "Extra");
    // The Gadget added by the include refers to a child added by the same include, so it can be
    // bound only after both parts have joined.
    EXPECT_EQ(chrome->GetComponent<Gadget>()->other, chrome->GetChild(2));
    // The path also works the other way: a child added by the scene reaches one that came from the
    // template by climbing to their common parent.
    EXPECT_EQ(GadgetAt("/Chrome/Extra")->other, At("/Chrome/U1"));
    Gadget* u1 = GadgetAt("/Chrome/U1");
    ASSERT_NE(u1, nullptr);
    EXPECT_EQ(u1->gameObject()->LocalPosition(), (Vec3{5, 0, 0}));
    EXPECT_EQ(u1->other, At("/Chrome/U1/Inner"));
    EXPECT_EQ(u1->dots, (std::vector<Object*>{At("/Board")}));
    // Roots keep the file's order: Board, Chrome, then U2. U2 got its name, tag and active flag
    // from the include, not from the Unit template.
    Object* u2 = world.Roots()[2].get();
    EXPECT_EQ(u2->Name(), "U2");
    EXPECT_EQ(u2->Tag(), "Spare");
    EXPECT_FALSE(u2->ActiveSelf());
    auto* g2 = u2->GetComponent<Gadget>();
    EXPECT_EQ(g2->other, u2->GetChild(0));  // its own copy's Inner, not the first copy's
    // Panel's action was written in the template as "../U1", so the press must reach the U1 beside
    // it in this copy, raising its count from 0 to 1.
    At("/Chrome/Panel")->GetComponent<Button>()->Press();
    EXPECT_EQ(u1->pings, 1);
}

// Copies made while the world runs must bind their paths as loaded ones do: "Inner" inside each
// copy, "/Board" in the scene already there. Awake has run by the time Instantiate returns.
TEST_F(LoaderTest, RunTimeTemplatesBuildRunningCopies) {
    ASSERT_TRUE(Load(R"({"objects": [{"name": "Board"}]})"));
    Object* board = At("/Board");
    Object* a = world.Instantiate(Template{"Unit"}, board);
    Object* b = world.Instantiate(Template{"Unit"}, board);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->Parent(), board);
    auto* ga = a->GetComponent<Gadget>();
    EXPECT_EQ(ga->awakes, 1);
    EXPECT_EQ(ga->other, a->GetChild(0));
    EXPECT_EQ(b->GetComponent<Gadget>()->other, b->GetChild(0));
    EXPECT_EQ(ga->dots, (std::vector<Object*>{board}));

    // The template is found, but a reference in it leads nowhere; the next line tries a template
    // that does not exist. Both give null to the caller.
    EXPECT_EQ(world.Instantiate(Template{"BadRef"}), nullptr);
    EXPECT_EQ(world.Instantiate(Template{"Missing"}), nullptr);
    // A failed copy may stay among the roots until the frame ends, so one frame is run before they
    // are counted. The two good copies hang under Board, which leaves Board as the only root.
    world.Step(1 / 60.0f);
    EXPECT_EQ(world.Roots().size(), 1u);  // the failed copy is gone by the end of the frame
}

// A message runs from the file to the object, then to the field with any index inside it, then to
// the reason, as in "/A: Gadget.sounds[1].volume: expected a number". A fault inside a template
// names the template's file, and may add which file included it.
TEST_F(LoaderTest, ReportsEachKindOfErrorWithFileObjectAndField) {
    const std::string f = "assets/scenes/T.json: ";
    struct Case {
        // The error is matched as a part of the message. Several stop in the middle of a list of
        // known names, so names added at the end of that list do not disturb them.
        std::string scene, error;
    };
    // An object is named by its path once its name is known and by its place in the list until
    // then: a missing name is reported at "objects[0]", a wrong key in a named object at "/A", and
    // a child with an empty name at "/A/children[0]". Changing where the loader reads the name
    // would shift these texts.
    const Case cases[] = {
        // Component types, fields and value types.
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         f + "/A: components[0].type: unknown component type \"Nope\""},
        {R"({"objects": [{"name": "A", "components": [{"radius": 1}]}]})",
         f + "/A: components[0]: missing \"type\""},
        {WithGadget(R"("nope": 1)"), f + "/A: Gadget: unknown field \"nope\" (fields: flag,"},
        {R"({"objects": [{"name": "A", "components": [{"type": "RectMask", "x": 1}]}]})",
         f + "/A: RectMask: unknown field \"x\" (it has none)"},
        {WithGadget(R"("count": "3")"),
         f + "/A: Gadget.count: expected a whole number, got the string \"3\""},
        {WithGadget(R"("flag": 1)"), f + "/A: Gadget.flag: expected true or false, got 1"},
        {WithGadget(R"("label": 5)"), f + "/A: Gadget.label: expected a string, got 5"},
        {WithGadget(R"("point": [1])"), f + "/A: Gadget.point: expected [x, y], got an array"},
        {WithGadget(R"("point": [1, "a"])"),
         f + "/A: Gadget.point[1]: expected a number, got the string \"a\""},
        {WithGadget(R"("depth": [1, 2, 3, 4])"),
         f + "/A: Gadget.depth: expected [x, y] or [x, y, z], got an array"},
        {WithGadget(R"("tint": "#12345")"), f + "/A: Gadget.tint: expected \"#RRGGBBAA\""},
        {WithGadget(R"("tint": "#GG0000")"), f + "/A: Gadget.tint: expected \"#RRGGBBAA\""},
        {WithGadget(R"("tint": [1, 0, 0])"), f + "/A: Gadget.tint: expected \"#RRGGBBAA\""},
        {WithGadget(R"("tint": [1, 0, 0, 2])"), f + "/A: Gadget.tint[3]: 2 is outside 0 to 1"},
        {WithGadget(R"("season": "Monsoon")"), f + "/A: Gadget.season: unknown Season \"Monsoon\" "
                                                   "(one of Spring, Summer, Autumn, Winter)"},
        {WithGadget(R"("season": 7)"), f + "/A: Gadget.season: 7 is not a Season"},
        {WithGadget(R"("season": 1.5)"), f + "/A: Gadget.season: expected a Season name or number"},
        {WithGadget(R"("sounds": [{"nam": "x"}])"),
         f + "/A: Gadget.sounds[0]: unknown field \"nam\" in Sound (fields: name, volume, source)"},
        {WithGadget(R"("sounds": [{}, {"volume": "loud"}])"),
         f + "/A: Gadget.sounds[1].volume: expected a number, got the string \"loud\""},
        {WithGadget(R"("numbers": 3)"), f + "/A: Gadget.numbers: expected an array, got 3"},
        {WithGadget(R"("curve": [[1, 0], [0, 1]])"),
         f + "/A: Gadget.curve[1]: keys must be in time order"},
        {WithGadget(R"("curve": [[0]])"), f + "/A: Gadget.curve[0]: expected [time, value]"},
        // References.
        {WithGadget(R"("dots": ["../B", "../B9"])"),
         f + "/A: Gadget.dots[1]: no object at \"../B9\""},
        {WithGadget(R"("other": "/Nowhere/B")"),
         f + "/A: Gadget.other: no object at \"/Nowhere/B\""},
        {WithGadget(R"("other": "../../B")"),
         f + "/A: Gadget.other: no object at \"../../B\" (it climbs above the scene root)"},
        {WithGadget(R"("other": "../B//C")"),
         f + "/A: Gadget.other: empty step in path \"../B//C\""},
        {WithGadget(R"("other": 4)"),
         f + "/A: Gadget.other: expected a path string or null, got 4"},
        {WithGadget(R"("sprite": "../B")"), f + "/A: Gadget.sprite: /B has no SpriteRenderer"},
        {WithGadget(R"("sounds": [{"source": "Gone"}])"),
         f + "/A: Gadget.sounds[0].source: no object at \"Gone\""},
        {WithGadget(R"("clip": "NoSuchClip")"),
         f + "/A: Gadget.clip: no sound clip \"NoSuchClip\": no " SEASONS_SOURCE_DIR
             "/assets/sounds/NoSuchClip.json or .wav"},
        {WithGadget(R"("spawn": "Nope")"), f + "/A: Gadget.spawn: no template \"Nope\""},
        {WithGadget(R"("spawn": "../x")"), f + "/A: Gadget.spawn: bad template name"},
        // Bound actions.
        {WithGadget(R"("onDone": [{"target": "/B", "call": "Dots.Restart"}])"),
         f + "/A: Gadget.onDone[0].call: unknown component type \"Dots\""},
        {WithGadget(R"("onDone": [{"target": "/A", "call": "Gadget.Pong"}])"),
         f + "/A: Gadget.onDone[0].call: Gadget has no operation \"Pong\" (Ping, Add,"},
        {WithGadget(R"("onDone": [{"target": "/A", "call": "Ping"}])"),
         f + "/A: Gadget.onDone[0].call: expected \"Type.Operation\""},
        {WithGadget(R"("onDone": [{"target": "/A", "call": "Gadget.Add", "arg": "x"}])"),
         f + "/A: Gadget.onDone[0].arg: expected a whole number, got the string \"x\""},
        {WithGadget(R"("onDone": [{"target": "/A", "call": "Gadget.Add"}])"),
         f + "/A: Gadget.onDone[0]: Gadget.Add takes an int argument (\"arg\")"},
        {WithGadget(R"("onDone": [{"target": "/A", "call": "Gadget.Ping", "arg": 1}])"),
         f + "/A: Gadget.onDone[0]: Gadget.Ping takes no argument"},
        {WithGadget(R"("onDone": [{"target": "/B", "call": "Gadget.Ping"}])"),
         f + "/A: Gadget.onDone[0]: target \"/B\" has no Gadget"},
        {WithGadget(R"("onDone": [{"target": "/C", "call": "Gadget.Ping"}])"),
         f + "/A: Gadget.onDone[0]: no object at \"/C\""},
        {WithGadget(R"("onDone": [{"target": "/A", "call": "Gadget.Point", "arg": "/C"}])"),
         f + "/A: Gadget.onDone[0]: no object at \"/C\""},
        {WithGadget(R"("onDone": [{"call": "Gadget.Ping"}])"),
         f + "/A: Gadget.onDone[0]: missing \"target\""},
        {WithGadget(R"("onDone": [{"target": "/A", "call": "Gadget.Ping", "when": 1}])"),
         f + "/A: Gadget.onDone[0]: unknown key \"when\" (target, call, arg)"},
        // Objects and the file's top level.
        {R"({"objects": [{"tag": "x"}]})", f + "objects[0]: missing \"name\""},
        {R"({"objects": [{"name": "A", "children": [{"name": ""}]}]})",
         f + "/A/children[0]: name: empty name"},
        {R"({"objects": [{"name": "A/B"}]})", f + "objects[0]: name: a name may not contain"},
        {R"({"objects": [{"name": "A", "colour": 1}]})",
         f + "/A: unknown key \"colour\" in an object (name, tag, active, position, rotation,"},
        {R"({"objects": [{"name": "A", "position": "here"}]})",
         f + "/A: position: expected [x, y] or [x, y, z], got the string \"here\""},
        {R"({"objects": [{"name": "A", "active": "yes"}]})",
         f + "/A: active: expected true or false"},
        {R"({"objects": [{"name": "A", "children": {}}]})",
         f + "/A: children: expected an array, got an object"},
        {R"({"objects": [{"name": "A", "components": {}}]})",
         f + "/A: components: expected an array, got an object"},
        {R"({"objects": [7]})", f + "objects[0]: expected an object, got 7"},
        {R"({"objects": {}})", f + "objects: expected an array, got an object"},
        {R"({"scenery": []})", f + "unknown key \"scenery\" (objects, solution, difficulty)"},
        {R"({})", f + "missing \"objects\""},
        {R"([])", f + "expected {\"objects\": [...]}, got an array"},
        {R"({"objects": [], "difficulty": 11})",
         f + "difficulty: expected a whole number from 1 to 10, got 11"},
        {R"({"objects": [], "difficulty": 0})", f + "difficulty: expected a whole number"},
        {R"({"objects": [], "difficulty": 2.5})", f + "difficulty: expected a whole number"},
        {R"({"objects": [], "solution": "tap"})", f + "solution: expected an array"},
        {R"({"objects": [], "solution": ["tap", 3]})", f + "solution[1]: expected a line, got 3"},
        // Templates.
        {R"({"objects": [{"template": "Nope"}]})",
         f + "objects[0]: template: no template \"Nope\" (assets/templates/Nope.json)"},
        {R"({"objects": [{"template": "Unit", "object": {}}]})",
         f + "objects[0]: unknown key \"object\" in a template include (template, name,"},
        {R"({"objects": [{"template": "Unit", "name": "U", "position": [1]}]})",
         f + "/U: position: expected [x, y] or [x, y, z], got an array"},
        {R"({"objects": [{"template": "BadRef"}]})",
         "assets/templates/BadRef.json: /X: Gadget.other: no object at \"Nope\" (included by "
         "assets/scenes/T.json)"},
        {R"({"objects": [{"template": "Loop"}]})",
         "assets/templates/Loop.json: /L/children[0]: template: template \"Loop\" includes itself "
         "(Loop > Loop)"},
        {R"({"objects": [{"template": "WrongShape"}]})",
         f + "objects[0]: template: assets/templates/WrongShape.json: expected {\"object\": "
             "{...}}"},
        {R"({"objects": [{"template": "Malformed"}]})",
         f + "objects[0]: template: assets/templates/Malformed.json: parse error at line 1, "
             "column"},
        {R"({"objects": [{"template": "Unit"}]})",
         "assets/templates/Unit.json: /Unit: Gadget.dots[0]: no object at \"/Board\""},
        // The text itself.
        {"{\"objects\": [\n  {\"name\": \"A\",, }]}", f + "parse error at line 2, column"},
        {R"({"objects": [], "objects": []})",
         f + "the key \"objects\" appears twice in one object"},
        {"", f + "parse error at line 1, column 1"},
    };
    for (const Case& c : cases) {
        std::string error = Error(c.scene);
        EXPECT_THAT(error, HasSubstr(c.error)) << c.scene;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

// Covers the edges of int and float. Whole values written as 2.0 or -0.0 fit an int, but nothing
// is rounded, wrapped or clamped to make it fit.
TEST_F(LoaderTest, NumbersMustFitTheirFieldsExactly) {
    struct Case {
        std::string field, value;
        bool ok;
    };
    // An int ends at 2147483647 and -2147483648, and the values one step beyond must fail.
    // 18446744073709551615 is the largest unsigned 64-bit number and would turn into -1 if it were
    // simply narrowed to an int. For floats, 3.4e38 lies just under the largest finite value, and
    // 1e39 is beyond it.
    const Case cases[] = {
        {"count", "2147483647", true},
        {"count", "-2147483648", true},
        {"count", "2.0", true},
        {"count", "-0.0", true},
        {"count", "2147483648", false},
        {"count", "-2147483649", false},
        {"count", "3.5", false},
        {"count", "1e10", false},
        {"count", "18446744073709551615", false},

        {"count", "true", false},
        {"count", "null", false},
        {"speed", "3.4e38", true},
        {"speed", "-7", true},
        {"speed", "1e39", false},
        {"speed", "-1e39", false},

        {"speed", "\"1\"", false},
    };
    for (const Case& c : cases) {
        // Builds one field's text, such as "count": 2.0, so the same scene serves both field types
        // and just the number changes.
        std::string error = Error(WithGadget("\"" + c.field + "\": " + c.value));
        if (c.ok)
            EXPECT_EQ(error, "(loaded)") << c.field << " " << c.value;
        else
            EXPECT_THAT(error, HasSubstr("/A: Gadget." + c.field + ": ")) << c.value;
    }
    // A whole number that is too large gets another message than one with a fraction: 1e10 is "out
    // of range", while 3.5 is "expected a whole number".
    EXPECT_THAT(Error(WithGadget(R"("count": 1e10)")), HasSubstr("is out of range for an int"));
    // The parser itself refuses a number beyond a double.
    EXPECT_EQ(Error(WithGadget(R"("speed": 1e400)")),
              "assets/scenes/T.json: number overflow parsing '1e400' at line 1, column 71");
    EXPECT_THAT(Error(WithGadget(R"("count": 3.5)")),
                HasSubstr("expected a whole number, got 3.5"));
}

TEST_F(LoaderTest, RefusesOversizeAndOverDeepText) {
    // The string alone is as long as the limit, so the JSON around it takes the text over. The
    // text is otherwise well formed, which leaves its size as the reason for the refusal.
    std::string big =
        R"({"objects": [], "solution": [")" + std::string(kMaxSceneFileBytes, 'x') + R"("]})";
    EXPECT_THAT(Error(big), HasSubstr("assets/scenes/T.json: " + std::to_string(big.size()) +
                                      " bytes is over the 4 MiB limit"));
    // The outer object is itself one level, so `depth` levels need depth - 1 brackets: nested(65)
    // is one brace and 64 brackets, one level too many. nested(64) gets past the parser and then
    // fails for holding an array where a solution line belongs.
    auto nested = [](int depth) {
        return R"({"objects": [], "solution": )" + std::string(depth - 1, '[') +
               std::string(depth - 1, ']') + "}";
    };
    EXPECT_THAT(Error(nested(65)), HasSubstr("nested deeper than 64 levels at line 1, column"));
    EXPECT_THAT(Error(nested(64)), HasSubstr("solution[0]: expected a line"));  // parsed fine
    // Brackets inside strings do not count.
    EXPECT_EQ(Error(R"({"objects": [{"name": ")" + std::string(100, '[') + R"("}]})"), "(loaded)");

    // The same limits are now tried on files from disk, with a provider of its own that reads from
    // this folder.
    testsupport::ScratchDir scratch{"loader-size"};
    const std::filesystem::path& dir = scratch.path();
    std::filesystem::create_directories(dir / "scenes");
    {
        // The inner block closes the stream, so the whole text is in the file before the provider
        // reads it.
        std::ofstream out(dir / "scenes" / "Big.json");
        out << big;
    }
    SceneFileProvider files(dir.string());
    std::string error;
    EXPECT_FALSE(files.BuildScene(world, "Big", error));
    EXPECT_THAT(error, HasSubstr("Big.json: " + std::to_string(big.size()) + " bytes is over"));
    EXPECT_FALSE(files.BuildScene(world, "Absent", error));
    EXPECT_THAT(error, HasSubstr("Absent.json: no such file"));
    // Followed as a path, this name would lead to the Big.json just written, so the expected
    // message shows that the name is refused by its form and not for want of a file.
    EXPECT_FALSE(files.BuildScene(world, "../scenes/Big", error));
    EXPECT_THAT(error, HasSubstr("bad scene name"));
}

// Templates that include templates fan out: a few kilobytes of files would build millions of
// objects or copy gigabytes of text. The load is refused before anything is built, in one line
// naming the scene's file; a wide scene within the bounds loads.
TEST_F(LoaderTest, RefusesAFanOutOfTemplatesBeforeBuildingIt) {
    // "F<k>" holds `wide` copies of "F<k-1>"; "F0" is one object carrying `filler`.
    auto fanOut = [&](int levels, int wide, const std::string& filler) {
        // Setting a text under a name already used replaces it, so each case begins with its own
        // F0 and builds its levels up from there.
        provider.SetTemplateText("F0",
                                 R"({"object": {"name": "Leaf", "tag": ")" + filler + R"("}})");
        // Objects grow as 1 + wide * (objects of the level below), starting at 1. Three levels of
        // three would hold 4, 13, then 40 objects, from a few short templates.
        for (int k = 1; k <= levels; ++k) {
            std::string children;
            for (int i = 0; i < wide; ++i)
                children += std::string(i ? ", " : "") + R"({"template": "F)" +
                            std::to_string(k - 1) + R"(", "name": "C)" + std::to_string(i) + "\"}";
            provider.SetTemplateText(
                "F" + std::to_string(k),
                R"({"object": {"name": "N", "children": [)" + children + "]}}");
        }
        return R"({"objects": [{"template": "F)" + std::to_string(levels) +
               R"(", "name": "Top"}]})";
    };
    struct Case {
        const char* name;
        int levels, wide;
        size_t filler;  // bytes of the leaf's tag
        const char* error;
    };
    // Seven levels of ten come to 11111111 objects; two levels of 501 come to 251503. Two levels
    // of 40 are only 1641 objects, but 1600 of them are leaves with a 64 KiB tag, about 100 MiB of
    // text, so the text bound stops them first. Two levels of 30 make 931 objects and load.
    const Case cases[] = {
        {"ten wide, seven deep", 7, 10, 1,
         "would build more than 250000 objects (templates included); refused"},
        // 1 + 501 * (1 + 501) objects: just past the bound.
        {"just past the bound", 2, 501, 1,
         "would build more than 250000 objects (templates included); refused"},
        {"few objects, much text", 2, 40, 64 * 1024,
         "would copy more than 64 MiB of templates; refused"},
        {"wide within the bounds", 2, 30, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string scene = fanOut(c.levels, c.wide, std::string(c.filler, 'x'));
        // Counted before the attempt, so the check below compares against whatever the world holds
        // at this point.
        size_t before = world.Roots().size();
        std::string error = Error(scene);
        // A null error marks a case that must load. It skips the checks below, since a loaded
        // scene does add roots.
        if (!c.error) {
            EXPECT_EQ(error, "(loaded)");
            continue;
        }
        // Compared in full, unlike most messages here: the scene's file is named, not the template
        // in which the bound was passed.
        EXPECT_EQ(error, "assets/scenes/T.json: " + std::string(c.error));
        EXPECT_EQ(world.Roots().size(), before);  // nothing was built
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

// The solution and difficulty are read from the scene text without loading it as the running
// scene.
TEST_F(LoaderTest, ReadsSolutionAndDifficulty) {
    provider.SetSceneText("L", R"({"objects": [], "solution": ["tap /Board/Dot2", "wait 1"],
                                   "difficulty": 4})");
    SceneExtras extras;
    std::string error;
    ASSERT_TRUE(provider.ReadExtras("L", extras, error)) << error;
    EXPECT_EQ(extras.solution, (std::vector<std::string>{"tap /Board/Dot2", "wait 1"}));
    EXPECT_EQ(extras.difficulty, 4);
    EXPECT_EQ(provider.Solution("L"), extras.solution);
    provider.SetSceneText("M", R"({"objects": []})");
    // `extras` still holds the first scene's values, so this read must also clear them. A
    // difficulty of 0 means none was given; it cannot come from a scene, where the range is 1 to
    // 10.
    ASSERT_TRUE(provider.ReadExtras("M", extras, error));
    EXPECT_TRUE(extras.solution.empty());
    EXPECT_EQ(extras.difficulty, 0);
}

// A scene's index is its place in the list, so a null entry is kept as an empty name and not
// dropped: "MainScene" stays at index 4 behind two gaps. "b.json" is just the label put in front
// of messages.
TEST(BuildListTest, ParsesNamesInOrderAndRejectsBadLists) {
    std::vector<std::string> scenes;
    std::string error;
    ASSERT_TRUE(
        ParseBuildList(R"({"scenes": ["Start", "MainScene", "Level1"]})", "b.json", scenes, error));
    EXPECT_EQ(scenes, (std::vector<std::string>{"Start", "MainScene", "Level1"}));
    // Gaps keep later scenes at their index, and may repeat.
    ASSERT_TRUE(ParseBuildList(R"({"scenes": ["Start", null, "Level2", null, "MainScene"]})",
                               "b.json", scenes, error));
    EXPECT_EQ(scenes, (std::vector<std::string>{"Start", "", "Level2", "", "MainScene"}));
    struct Case {
        const char* text;
        const char* error;
    };
    // Beyond wrong shapes, these cover the rules of the list: it has at least one entry, it does
    // not start with a gap, and a scene name occurs once, though gaps may repeat.
    const Case cases[] = {
        {R"([])", "b.json: expected {\"scenes\": [...]}, got an array"},
        {R"({})", "b.json: missing \"scenes\""},
        {R"({"scenes": []})", "b.json: scenes: the list is empty"},
        {R"({"scenes": "Start"})", "b.json: scenes: expected an array of names"},
        {R"({"scenes": ["Start", 1]})", "b.json: scenes[1]: expected a scene name or null, got 1"},
        {R"({"scenes": [null, "A"]})", "b.json: scenes[0]: the start-up scene cannot be a gap"},
        {R"({"scenes": ["Start", ""]})", "b.json: scenes[1]: bad scene name"},
        {R"({"scenes": ["Start", "A", "Start"]})", "b.json: scenes[2]: \"Start\" is listed twice"},
        {R"({"scenes": ["../etc"]})", "b.json: scenes[0]: bad scene name"},
        {R"({"scenes": ["A"], "extra": 1})", "b.json: unknown key \"extra\" (scenes)"},
        {R"({"scenes": ["A")", "b.json: parse error at line 1, column"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(ParseBuildList(c.text, "b.json", scenes, error)) << c.text;
        EXPECT_THAT(error, HasSubstr(c.error));
        // `scenes` still holds five names when the first case runs, so a failed parse must empty
        // the list and not leave the former one in place.
        EXPECT_TRUE(scenes.empty());
    }
    // The loader adds "build.json" to the folder it is given, and the message shows the full path
    // it tried.
    EXPECT_FALSE(LoadBuildList("/nonexistent-seasons", scenes, error));
    EXPECT_THAT(error, HasSubstr("/nonexistent-seasons/build.json: no such file"));
}

// Builds a small asset folder in which most scenes are broken in different ways, and checks that
// one bad scene does not stop the check of the rest.
TEST_F(LoaderTest, CheckAllReportsEveryBrokenSceneAndTemplate) {
    testsupport::ScratchDir scratch{"loader-check"};
    const std::filesystem::path& dir = scratch.path();
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "templates");
    auto write = [&](const std::string& rel, const std::string& text) {
        std::ofstream(dir / rel) << text;
    };
    // Eight entries: one good scene, one gap and six broken ones. With one broken template
    // besides, seven errors are expected.
    write(
        "build.json",
        R"({"scenes": ["Good", null, "Bad", "Missing", "Folder", "Looped", "NoArt", "Escapes"]})");  // the gap is skipped
    // The picture is found although the scratch folder has no art, because pictures are looked up
    // under the root set in the fixture and not beside the scenes.
    write("scenes/Good.json", R"({"objects": [{"name": "Board", "components": [
        {"type": "SpriteRenderer", "sprite": "dots/dot"}, {"type": "Image", "sprite": ""}]},
        {"template": "Piece"}], "difficulty": 2})");
    // A folder with the name of a scene file: the path exists, so it must get a message other than
    // "no such file".
    std::filesystem::create_directories(dir / "scenes" / "Folder.json");
    // The link's target is relative to the folder the link is in, so it points to itself and
    // cannot be opened.
    std::filesystem::create_symlink("Looped.json", dir / "scenes" / "Looped.json");
    write("scenes/NoArt.json", R"({"objects": [{"name": "A", "children": [{"name": "B",
        "components": [{"type": "Image", "sprite": "UI/nothing_here"}]}]}]})");
    write("scenes/Escapes.json", R"({"objects": [{"name": "A", "components": [
        {"type": "SpriteRenderer", "sprite": "../../../etc/passwd"}]}]})");
    write("scenes/Bad.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    // Piece reaches the scene's /Board: checked where it is included, not on its own.
    write(
        "templates/Piece.json",
        R"({"object": {"name": "Piece", "components": [{"type": "Gadget", "other": "/Board"}]}})");
    // No scene includes this template, so its error can come only from a check of the templates
    // folder itself.
    write("templates/Broken.json", R"({"object": {"name": "B", "components": [{"type": "X"}]}})");
    // The types come from the fixture's world, where Gadget is registered; only the scenes and
    // templates are read from the scratch folder.
    SceneFileProvider files(dir.string());
    auto errors = files.CheckAll(world);
    // Each scene is freed before the next is built (the check holds one scene at a time), so
    // nothing is left even before a frame runs.
    EXPECT_TRUE(world.Roots().empty());
    // Asserted, since the lines below index the list. Errors follow the build list, and the
    // template's comes last. Only the end of each path is compared, as the scratch folder's own
    // path comes before it.
    ASSERT_EQ(errors.size(), 7u) << ::testing::PrintToString(errors);
    EXPECT_THAT(errors[0], HasSubstr("scenes/Bad.json: /A: components[0].type: unknown component"));
    EXPECT_THAT(errors[1], HasSubstr("scenes/Missing.json: no such file"));
    EXPECT_THAT(errors[2], HasSubstr("scenes/Folder.json: is a folder, not a file"));
    // The C library's own words for a link loop (they differ between C libraries).
    EXPECT_THAT(
        errors[3],
        HasSubstr("scenes/Looped.json: cannot read: " +
                  std::make_error_code(std::errc::too_many_symbolic_link_levels).message()));
    EXPECT_THAT(errors[4],
                HasSubstr("scenes/NoArt.json: /A/B: Image.sprite: no picture \"UI/nothing_here\""));
    EXPECT_THAT(errors[5], HasSubstr("scenes/Escapes.json: /A: SpriteRenderer.sprite: bad picture "
                                     "name \"../../../etc/passwd\""));
    EXPECT_THAT(errors[6], HasSubstr("templates/Broken.json: /B: components[0].type: unknown"));
}

// Thousands of damaged copies of a valid scene and template: each loads or reports, never throws
// or crashes.
TEST_F(LoaderTest, DamagedFilesNeverCrashTheLoader) {
    // Uses many kinds of field, reference and action, and includes Chrome, which in turn includes
    // Unit, so damage to the Unit template also reaches this scene.
    const std::string scene = R"({"objects": [
      {"name": "Board", "position": [1, 2, 3], "rotation": 30, "scale": [1, 1],
       "components": [{"type": "Gadget", "count": 3, "speed": 1.5, "tint": "#3B82F6FF",
         "season": "Summer", "dots": ["Dot1", "/Board/Dot2", "../Chrome"], "sprite": "Dot1",
         "sounds": [{"name": "a", "source": "Dot2"}], "curve": [[0, 0], [1, 1]],
         "onDone": [{"target": "/Board", "call": "Gadget.Add", "arg": 2}], "flags": [true]}],
       "children": [{"name": "Dot1", "components": [{"type": "SpriteRenderer", "order": 1},
                      {"type": "CircleShape", "radius": 4}]},
                    {"name": "Dot2", "active": false}]},
      {"template": "Chrome", "name": "Chrome", "position": [0, -1]},
      {"name": "Ui", "components": [{"type": "Canvas"}, {"type": "Text", "alignment": "Left"},
        {"type": "ScrollView", "movementType": 2, "content": null}]}],
      "solution": ["tap /Board/Dot1"], "difficulty": 3})";
    // The undamaged scene must load first; otherwise the rounds below could all fail for one
    // reason that has nothing to do with the damage.
    ASSERT_TRUE(Load(scene)) << GetLog().Lines().back().text;
    const std::string unit = kTemplates.at("Unit");
    // Mostly characters that mean something in JSON, in numbers, in paths or in colours, so that
    // an edit often changes the structure and not just a letter in a name.
    const std::string alphabet = "{}[]\",:.-/0123456789eE truenlfas#\\";
    // The seed is fixed, so the same damage is done in each run and a failing round can be
    // repeated.
    std::mt19937 rng(20261223);
    // Gives an index from 0 to n - 1, and 0 when n is 0, where the remainder would otherwise
    // divide by zero.
    auto pick = [&](size_t n) { return n == 0 ? 0 : static_cast<size_t>(rng() % n); };
    // Values of every kind, swapped in for any node of the parsed file: each codec meets them all.
    const nlohmann::json replacements[] = {nullptr,
                                           true,
                                           -1,
                                           2147483648LL,
                                           1.5,
                                           1e300,
                                           "",
                                           "..",
                                           "/Board",
                                           "#FFF",
                                           "Gadget",
                                           "Gadget.Add",
                                           "../../X",
                                           nlohmann::json::array(),
                                           nlohmann::json::object(),
                                           {1, 2},
                                           {0, 0, 0, 2}};
    const nlohmann::json sceneJson = nlohmann::json::parse(scene);
    int loaded = 0;
    for (int i = 0; i < 3000; ++i) {
        // One round in five damages the template, 600 of the 3000. Of the others, the odd ones
        // edit the parsed tree, 1200 in all, and the even ones edit the raw text, also 1200.
        bool mutateTemplate = i % 5 == 4;
        std::string text = mutateTemplate ? unit : scene;
        if (i % 2 == 1 && !mutateTemplate) {
            nlohmann::json doc = sceneJson;
            for (int e = 1 + static_cast<int>(pick(3)); e > 0; --e) {
                // Collected afresh: a replaced node frees the nodes below it.
                std::vector<nlohmann::json*> nodes{&doc};
                // The list grows while it is walked, so that children of children are collected
                // too; it is walked by index because adding may move its storage. Node 0 is the
                // document itself and is not picked for replacement, so the top level stays an
                // object with its keys.
                for (size_t n = 0; n < nodes.size(); ++n)
                    if (nodes[n]->is_structured())
                        for (auto& child : *nodes[n]) nodes.push_back(&child);
                *nodes[1 + pick(nodes.size() - 1)] = replacements[pick(std::size(replacements))];
            }
            // Writing the tree out again gives well-formed JSON, so these rounds get past the
            // parser and try the checks behind it, which random edits to the text seldom reach.
            text = doc.dump();
        } else {
            int edits = 1 + static_cast<int>(pick(4));
            // Stops once the text is empty: an edit may cut it at position 0, and the other edits
            // need at least one character to work on.
            for (int e = 0; e < edits && !text.empty(); ++e) {
                size_t at = pick(text.size());
                switch (pick(5)) {
                    case 0:
                        // Up to 8 characters go, and fewer near the end of the text, where erase
                        // stops by itself.
                        text.erase(at, 1 + pick(8));
                        break;
                    case 1:
                        text.insert(at, 1, alphabet[pick(alphabet.size())]);
                        break;
                    case 2:
                        text[at] = alphabet[pick(alphabet.size())];
                        break;
                    case 3:
                        text.resize(at);
                        break;
                    case 4:
                        // Copies up to 39 characters from some place in the text to another, which
                        // can repeat keys, brackets or whole values. The start lies inside the
                        // text, so substr does not throw.
                        text.insert(at, text.substr(pick(text.size()), pick(40)));
                        break;
                }
            }
        }
        // The partner of the damaged text is set back to its sound form each round, so damage does
        // not pile up and a failure belongs to the text printed with it.
        if (mutateTemplate) {
            provider.SetTemplateText("Unit", text);
            provider.SetSceneText("T", scene);
        } else {
            provider.SetTemplateText("Unit", unit);
            provider.SetSceneText("T", text);
        }
        // Declared outside the assertion so that the result is still at hand after the statement
        // that may throw.
        bool ok = false;
        ASSERT_NO_THROW(ok = world.LoadSceneNow("T")) << text;
        loaded += ok;
        if (!ok) {
            ASSERT_FALSE(GetLog().Lines().empty());
            // A refused load must have logged a line that names a file, whichever of the scene or
            // its templates was at fault.
            EXPECT_THAT(GetLog().Lines().back().text, HasSubstr("assets/"));
        }
        // A frame is run after failed loads as well as good ones, so that components built from
        // odd values get updated and the remains of a failed load are cleared away.
        ASSERT_NO_THROW(world.Step(1 / 60.0f));
        // Emptied each round, so that the last line read above belongs to the load just tried.
        GetLog().Clear();
    }
    // Both outcomes must occur. If nothing loaded, the damage would be too heavy to try more than
    // the refusals; if everything did, it would not be testing them at all.
    EXPECT_GT(loaded, 0);
    EXPECT_LT(loaded, 3000);
}

}  // namespace
