// Component settings read from scene data, one of every supported kind: numbers, names of
// enumeration members, lists, Vec2 and Color, references to objects and components by
// absolute and relative path, {"prefab": file} templates and asset file paths; bad values
// fail naming the file, the object and the setting; asset paths may not leave the assets folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/data/component_registry.h"
#include "engine/log/log.h"
#include "engine/object/world.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/case_names.h"
#include "tests/support/headless_game.h"

// The values have gaps so that a member's value can't be mistaken for its position: 9 is Right,
// while 5 belongs to no member and must be refused.
enum class ProbeLane { Left = 0, Middle = 4, Right = 9 };

// The specialization has to stand outside the unnamed namespace, which does not enclose lf, and
// ahead of the settings code that reads a ProbeLane.
template <>
struct lf::EnumTraits<ProbeLane> {
    // These names are what scene data must spell, case included: "Middle" is accepted and "middle"
    // is not. The error for a bad lane lists the members in this order with their values.
    static constexpr EnumEntry<ProbeLane> entries[] = {
        {"Left", ProbeLane::Left}, {"Middle", ProbeLane::Middle}, {"Right", ProbeLane::Right}};
};

namespace {

using lf::GameObject;
using lf::Ref;

// Holds one member for each kind of setting under test. The defaults differ from the values the
// main test reads, apart from the references expected to stay null, so a setting that was skipped
// would show up.
class SettingsProbe : public lf::Component {
public:
    int count = 0;
    // The narrow type is here for the range check: 200 fits, while 256 would wrap to 0 if it were
    // stored unchecked.
    uint8_t small = 0;
    float speed = 0;
    double ratio = 0;
    bool flag = false;
    std::string label;
    ProbeLane lane = ProbeLane::Left;
    std::vector<int> numbers;
    // std::vector<bool> packs its elements and hands out proxies instead of bool references, so a
    // list reader that works for numbers need not work here.
    std::vector<bool> switches;
    lf::Vec2 offset;
    lf::Vec3 place;
    lf::Color tint;
    Ref<GameObject> absolute, relative, up, self, outside, none, prefab;
    // These point at a component, though the data names an object or a template file; the
    // component is then looked up on that object or on the template's root.
    Ref<SettingsProbe> partner, prefabProbe;
    std::vector<Ref<GameObject>> many;
    // A plain pointer to a shared asset, which the probe does not free. Loading the same path
    // again gives this same pointer.
    const lf::Sprite* sprite = nullptr;

    // Ties each JSON key to its member. The key also appears in error messages, as in
    // "SettingsProbe.count", and a key with no entry here fails the scene, as "colour" does below.
    // "enabled" is accepted without an entry, so it must not be added as a setting of the probe.
    static void Settings(lf::SettingsOf<SettingsProbe>& s) {
        s("count", &SettingsProbe::count);
        s("small", &SettingsProbe::small);
        s("speed", &SettingsProbe::speed);
        s("ratio", &SettingsProbe::ratio);
        s("flag", &SettingsProbe::flag);
        s("label", &SettingsProbe::label);
        s("lane", &SettingsProbe::lane);
        s("numbers", &SettingsProbe::numbers);
        s("switches", &SettingsProbe::switches);
        s("offset", &SettingsProbe::offset);
        s("place", &SettingsProbe::place);
        s("tint", &SettingsProbe::tint);
        s("absolute", &SettingsProbe::absolute);
        s("relative", &SettingsProbe::relative);
        s("up", &SettingsProbe::up);
        s("self", &SettingsProbe::self);
        s("outside", &SettingsProbe::outside);
        s("none", &SettingsProbe::none);
        s("prefab", &SettingsProbe::prefab);
        s("partner", &SettingsProbe::partner);
        s("prefabProbe", &SettingsProbe::prefabProbe);
        s("many", &SettingsProbe::many);
        s("sprite", &SettingsProbe::sprite);
    }
};

// Replaces a file that is already there, which lets one test load several scenes. The stream is a
// temporary, so the file is closed by the end of the statement and can be read straight away.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

class SettingsTest : public ::testing::Test {
protected:
    // Runs before each test, so the same component is registered under the same name several times
    // in one process. The component and the asset files are in place before a scene that uses them
    // is loaded.
    void SetUp() override {
        lf::ComponentRegistry::Register<SettingsProbe>("SettingsProbe");
        // Only the description is written: the sprite loads without art/note.bmp being there.
        Write(assets.Path() / "art/note.json",
              R"({"texture": "art/note.bmp", "rect": [0, 0, 8, 16], "pixelsPerUnit": 50, "pivot": [0.5, 0]})");
        // The root's "relative" names its own child Eye. That path has to be resolved inside the
        // template, since no scene that uses it has an Eye.
        Write(assets.Path() / "prefabs/ghost.json",
              R"({"name": "Ghost", "children": [{"name": "Eye", "components": [{"type": "SettingsProbe", "count": 2}]}],
                  "components": [{"type": "SettingsProbe", "count": 1, "relative": "Eye"}]})");
        game = std::make_unique<lf::test::HeadlessGame>(lf::test::HeadlessOptions{.assetsDir = assets.Path()});
        // Makes the scene index 0, the one Load asks for. The file itself is written later, by
        // each Load.
        game->Eng().Scenes().SetBuildList({"scenes/test.json"});
    }

    // Loads a scene of the given objects (a JSON list); false when it fails, with the log.
    bool Load(const std::string& objects, std::string* errors = nullptr) {
        Write(assets.Path() / "scenes/test.json", "{\"objects\": " + objects + "}");
        // The capture has to start before the load, because the reasons for a failure reach the
        // test through the log; LoadScene itself just returns false.
        lf::LogCapture log;
        bool ok = game->Eng().Scenes().LoadScene(0);
        if (errors) {
            // Lines are added to what the string already holds, so a caller that loads twice
            // should pass an empty one.
            for (const auto& line : log.Lines()) *errors += line.text + "\n";
        }
        return ok;
    }
    // A scene with one object "Probe" whose SettingsProbe has the settings `fields` (JSON members).
    bool LoadProbe(const std::string& fields, std::string* errors) {
        // The text is pasted in after a comma, so it must hold at least one JSON member. For
        // example "count": 4 becomes {"type": "SettingsProbe", "count": 4}, and the object is
        // found at /Probe.
        return Load(R"([{"name": "Probe", "components": [{"type": "SettingsProbe", )" + fields + "}]}]", errors);
    }
    GameObject* Find(const char* path) { return game->GetWorld().Find(path); }

    // Declared before the game, so it is destroyed after it and the folder outlives the engine
    // that reads from it.
    lf::test::TempDir assets;
    std::unique_ptr<lf::test::HeadlessGame> game;
};

TEST_F(SettingsTest, EveryKindOfSettingIsReadFromSceneData) {
    // An object of the persistent scene, outside the tree being read.
    GameObject* keeper = game->CreateObject("Keeper");
    // Done before the load, so that "/Keeper" names a living object of a scene other than the one
    // being read.
    game->GetWorld().DontDestroyOnLoad(keeper);
    std::string errors;
    // Probe refers to Sibling and Other, which come later in the text, and Probe and Sibling refer
    // to each other. References can therefore be resolved only once the objects of the scene
    // exist. The load is asserted because the checks below follow pointers into the scene.
    ASSERT_TRUE(Load(R"([
        {"name": "Root", "children": [
            {"name": "Probe", "components": [{"type": "SettingsProbe",
                "count": -12, "small": 200, "speed": 2.5, "ratio": 0.125, "flag": true, "label": "Lane \"A\"",
                "lane": "Middle", "numbers": [3, 1, 2], "switches": [true, false, true],
                "offset": [1.5, -2], "place": [1, 2, 3], "tint": [1, 0.5, 0.25, 0.75],
                "absolute": "/Other/Deep", "relative": "Inner", "up": "../Sibling", "self": ".",
                "outside": "/Keeper", "none": null, "prefab": {"prefab": "prefabs/ghost.json"},
                "partner": "../Sibling", "prefabProbe": {"prefab": "prefabs/ghost.json"},
                "many": ["/Root", "", "Inner", null], "sprite": "art/note.json"}],
             "children": [{"name": "Inner"}]},
            {"name": "Sibling", "components": [{"type": "SettingsProbe", "lane": 9, "partner": "../Probe"}]}
        ]},
        {"name": "Other", "children": [{"name": "Deep"}]}
    ])",
                     &errors))
        << errors;
    GameObject* probeObject = Find("/Root/Probe");
    ASSERT_NE(probeObject, nullptr);
    const auto& p = *probeObject->GetComponent<SettingsProbe>();
    EXPECT_EQ(p.count, -12);
    EXPECT_EQ(p.small, 200);
    // 2.5 and 0.125 have exact binary forms, as do the fractions in the vectors and the color
    // below, so plain equality is enough.
    EXPECT_EQ(p.speed, 2.5f);
    EXPECT_EQ(p.ratio, 0.125);
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.label, "Lane \"A\"");
    EXPECT_EQ(p.lane, ProbeLane::Middle) << "expected the member named \"Middle\"";
    EXPECT_EQ(p.numbers, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(p.switches, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(p.offset, (lf::Vec2{1.5f, -2}));
    EXPECT_EQ(p.place, (lf::Vec3{1, 2, 3}));
    EXPECT_EQ(p.tint, (lf::Color{1, 0.5f, 0.25f, 0.75f}));

    EXPECT_EQ(p.absolute.Get(), Find("/Other/Deep")) << "absolute path to another root of the scene";
    EXPECT_EQ(p.relative.Get(), Find("/Root/Probe/Inner")) << "path below the object";
    EXPECT_EQ(p.up.Get(), Find("/Root/Sibling")) << "path through the parent";
    EXPECT_EQ(p.self.Get(), probeObject) << "\".\" is the object itself";
    EXPECT_EQ(p.outside.Get(), keeper) << "absolute path to an object of another live scene";
    EXPECT_EQ(p.none.Get(), nullptr);

    // Asks for the template by the path the settings used. Getting the very object they point to
    // shows that both settings and this call share one template.
    GameObject* ghost = game->Eng().GetAssets().Template("prefabs/ghost.json");
    ASSERT_NE(ghost, nullptr) << "expected the template loaded once for both settings";
    EXPECT_EQ(p.prefab.Get(), ghost);
    EXPECT_EQ(p.prefabProbe.Get(), ghost->GetComponent<SettingsProbe>());
    EXPECT_EQ(ghost->GetComponent<SettingsProbe>()->relative.Get(), &ghost->GetTransform().GetChild(0)->Object())
        << "expected the template's own references resolved inside the template";
    // The template stays in a scene of its own, apart from the loaded one, while references in
    // live objects point to it.
    EXPECT_EQ(ghost->SceneHandle(), game->GetWorld().TemplateScene());
    EXPECT_FALSE(ghost->ActiveInHierarchy()) << "expected a template never live";

    const auto* sibling = Find("/Root/Sibling")->GetComponent<SettingsProbe>();
    EXPECT_EQ(p.partner.Get(), sibling) << "component reference by path";
    EXPECT_EQ(sibling->partner.Get(), &p) << "component references resolved both ways";
    EXPECT_EQ(sibling->lane, ProbeLane::Right) << "expected a member's value accepted as a number";

    // Null and empty entries keep their places in the list: "Inner" is still at index 2, after the
    // empty path. The size is asserted because the lines below index up to 3.
    ASSERT_EQ(p.many.size(), 4u);
    EXPECT_EQ(p.many[0].Get(), Find("/Root"));
    EXPECT_EQ(p.many[1].Get(), nullptr) << "an empty path is no object";
    EXPECT_EQ(p.many[2].Get(), Find("/Root/Probe/Inner"));
    EXPECT_EQ(p.many[3].Get(), nullptr);

    ASSERT_NE(p.sprite, nullptr);
    EXPECT_EQ(p.sprite->texture, "art/note.bmp");
    EXPECT_EQ(p.sprite->rect, (std::vector<float>{0, 0, 8, 16}));
    EXPECT_EQ(p.sprite->pixelsPerUnit, 50);
    EXPECT_EQ(p.sprite->pivot, (lf::Vec2{0.5f, 0}));
    std::string error;
    // Compares pointers, not contents: a second copy with equal fields would fail.
    EXPECT_EQ(game->Eng().GetAssets().Load<lf::Sprite>("art/note.json", error), p.sprite) << "expected the asset shared";
}

// Being disabled must not stop the other settings from being read, so count is checked as well.
TEST_F(SettingsTest, ADisabledComponentInData) {
    std::string errors;
    ASSERT_TRUE(LoadProbe(R"("enabled": false, "count": 4)", &errors)) << errors;
    auto* p = Find("/Probe")->GetComponent<SettingsProbe>();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->Enabled()) << "expected \"enabled\": false to leave the component disabled";
    EXPECT_FALSE(p->IsActiveAndEnabled());
    EXPECT_EQ(p->count, 4);
}

// The name from NamedCase comes first in each initializer, then the JSON members for LoadProbe,
// then the pieces of text that must each be found in the log.
struct BadSetting : lf::test::NamedCase {
    const char* fields;
    std::vector<std::string> mentions;
};

// SettingsTest already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in Test a second time.
class BadSettingTest : public SettingsTest, public ::testing::WithParamInterface<BadSetting> {};

TEST_P(BadSettingTest, FailsNamingTheFileTheObjectAndTheSetting) {
    const BadSetting& c = GetParam();
    std::string errors;
    EXPECT_FALSE(LoadProbe(c.fields, &errors)) << c.fields << ": expected the scene to fail";
    // The scene file and the object path are required of each case here, so the table lists just
    // what differs: the setting and its problem.
    for (const std::string& m : {std::string("scenes/test.json"), std::string("/Probe")})
        EXPECT_NE(errors.find(m), std::string::npos) << c.fields << ": expected '" << m << "' in: " << errors;
    for (const std::string& m : c.mentions)
        EXPECT_NE(errors.find(m), std::string::npos) << c.fields << ": expected '" << m << "' in: " << errors;
    // Loading is all or nothing: one bad setting also takes away the object that carried it.
    EXPECT_EQ(Find("/Probe"), nullptr) << c.fields << ": expected nothing of the failed scene left";
}

// Values sit close to the valid ones so that the exact rule is tested: 256 is one past the range,
// 5 lies between two lanes, and a tint of three numbers gets no default alpha. Errors in lists
// name the element: in "many" the first path, "/Probe", is the object itself and resolves, so the
// error must point to many[1].
INSTANTIATE_TEST_SUITE_P(
    Values, BadSettingTest,
    ::testing::Values(
        BadSetting{"count as text", R"("count": "x")", {"SettingsProbe.count", "expected a whole number, got \"x\""}},
        BadSetting{"count not whole", R"("count": 1.5)", {"SettingsProbe.count", "expected a whole number, got 1.5"}},
        BadSetting{"small out of range", R"("small": 256)", {"SettingsProbe.small", "from 0 to 255", "got 256"}},
        BadSetting{"speed as a flag", R"("speed": true)", {"SettingsProbe.speed", "expected a number"}},
        BadSetting{"lane unknown name", R"("lane": "Sideways")",
                   {"SettingsProbe.lane: expected one of Left (0), Middle (4), Right (9), got \"Sideways\""}},
        BadSetting{"lane value of no member", R"("lane": 5)", {"SettingsProbe.lane", "got 5"}},
        BadSetting{"lane name in the wrong case", R"("lane": "middle")", {"SettingsProbe.lane", "got \"middle\""}},
        BadSetting{"numbers with text", R"("numbers": [1, "two"])", {"SettingsProbe.numbers[1]", "\"two\""}},
        BadSetting{"offset too short", R"("offset": [1])", {"SettingsProbe.offset", "[x, y]"}},
        BadSetting{"tint too short", R"("tint": [1, 1, 1])", {"SettingsProbe.tint", "[r, g, b, a]"}},
        BadSetting{"absolute path as a number", R"("absolute": 3)",
                   {"SettingsProbe.absolute", "expected an object path"}},
        BadSetting{"absolute path to nothing", R"("absolute": "/Nowhere/At/All")",
                   {"SettingsProbe.absolute", "/Nowhere/At/All"}},
        BadSetting{"relative path to nothing", R"("relative": "Missing")", {"SettingsProbe.relative", "'Missing'"}},
        BadSetting{"many with a path to nothing", R"("many": ["/Probe", "Gone"])", {"SettingsProbe.many[1]", "'Gone'"}},
        BadSetting{"prefab to a missing template", R"("prefab": {"prefab": "prefabs/none.json"})",
                   {"SettingsProbe.prefab", "prefabs/none.json"}},
        BadSetting{"prefab under another key", R"("prefab": {"template": "prefabs/ghost.json"})",
                   {"SettingsProbe.prefab"}},
        BadSetting{"sprite missing", R"("sprite": "art/missing.json")", {"SettingsProbe.sprite", "art/missing.json"}},
        BadSetting{"sprite outside the assets", R"("sprite": "../outside.json")",
                   {"SettingsProbe.sprite", "leaves the assets folder"}},
        BadSetting{"sprite as a number", R"("sprite": 12)", {"SettingsProbe.sprite", "an asset file path"}},
        BadSetting{"unknown setting", R"("colour": 1)", {"SettingsProbe has no setting 'colour'"}},
        BadSetting{"enabled as text", R"("enabled": "no")", {"SettingsProbe.enabled", "true or false"}}),
    lf::test::CaseName{});

// Unlike a path to nothing, this path does lead to an object, so the message has to say that the
// component is what was not found.
TEST_F(SettingsTest, AComponentReferenceToAnObjectWithoutThatComponent) {
    std::string errors;
    EXPECT_FALSE(Load(R"([{"name": "Probe", "components": [{"type": "SettingsProbe", "partner": "/Plain"}]},
                          {"name": "Plain"}])",
                      &errors));
    EXPECT_NE(errors.find("'/Plain' has no component"), std::string::npos) << errors;
    EXPECT_NE(errors.find("SettingsProbe.partner"), std::string::npos) << errors;
}

TEST(AssetPaths, PathsThatLeaveTheAssetsFolderAreRefused) {
    lf::test::TempDir root;
    // Makes the accepted paths name a real file. "../data/a.json" leads to it too, so its refusal
    // can't come from the file not being there.
    Write(root.Path() / "data/a.json", "{}");
    lf::Assets assets(root.Path() / "data");
    struct Case {
        const char* path;
        bool ok;
        const char* problem;
    };
    // The rule looks at how the path is written, not at where it ends up: "sub/../a.json" would
    // lead back to a.json and is still refused, while "./a.json" is accepted. Absolute and empty
    // paths are refused with a message of their own.
    const Case cases[] = {
        {"a.json", true, ""},
        {"./a.json", true, ""},
        {"sub/../a.json", false, "leaves the assets folder"},
        {"../data/a.json", false, "leaves the assets folder"},
        {"sub/../../x.json", false, "leaves the assets folder"},
        {"..", false, "leaves the assets folder"},
        {"/etc/passwd", false, "is not a path inside the assets folder"},
        {"", false, "is not a path inside the assets folder"},
    };
    for (const Case& c : cases) {
        std::filesystem::path file;
        std::string error;
        bool ok = assets.Resolve(c.path, file, error);
        EXPECT_EQ(ok, c.ok) << "'" << c.path << "': expected " << (c.ok ? "accepted" : "refused") << ", got "
                            << (ok ? "accepted" : "refused: " + error);
        if (!c.ok) {
            EXPECT_NE(error.find(c.problem), std::string::npos) << "'" << c.path << "': got " << error;
            lf::Json json;
            // ReadJson must apply the same rule itself, since callers may use it without calling
            // Resolve first.
            EXPECT_FALSE(assets.ReadJson(c.path, json, error)) << "'" << c.path << "': expected ReadJson refused";
        }
    }
}

// One path stands for one object of one type. The first load fixes the type, and a later load as
// another type fails instead of reading the file again.
TEST(AssetPaths, AnAssetIsLoadedOnceAndKeepsItsKind) {
    lf::test::TempDir root;
    Write(root.Path() / "art/dot.json", R"({"texture": "art/dot.bmp"})");
    Write(root.Path() / "art/broken.json", R"({"texture": 5})");
    lf::Assets assets(root.Path());
    std::string error;
    const lf::Sprite* first = assets.Load<lf::Sprite>("art/dot.json", error);
    ASSERT_NE(first, nullptr) << error;
    EXPECT_EQ(assets.Load<lf::Sprite>("art/dot.json", error), first);
    // A second asset type, with fields of its own, to ask for a file that is already held as a
    // Sprite.
    struct Other {
        int size = 0;
        static void Fields(lf::FieldsOf<Other>& f) { f("size", &Other::size); }
    };
    EXPECT_EQ(assets.Load<Other>("art/dot.json", error), nullptr);
    EXPECT_NE(error.find("already loaded as another kind"), std::string::npos) << error;
    EXPECT_EQ(assets.Load<lf::Sprite>("art/broken.json", error), nullptr);
    // The place inside the file is given as a slash path, here /texture, after the file's own
    // name.
    EXPECT_NE(error.find("art/broken.json: /texture: expected a string, got 5"), std::string::npos) << error;
}

}  // namespace
