// Scene loading: a background load builds its objects over several frames (progress rising to
// 0.9, held there until the switch is allowed, then 1), the old scene goes and objects kept
// across loads stay; a bad scene file fails with a message naming the file, the object and
// the setting, and leaves nothing of itself behind.
#include "engine/scene/scene_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/data/component_registry.h"
#include "engine/log/log.h"
#include "engine/object/world.h"
#include "tests/support/case_names.h"
#include "tests/support/headless_game.h"
#include "tests/support/unreadable_inputs.h"

namespace {

using lf::GameObject;
using lf::Ref;

// Counts its steps across every instance.
struct ProbeCounts {
    // Totals over all probes, whichever scene or object they sit on.
    int awakes = 0, destroys = 0;
};
// Global because scene loading creates the probes from the file, so a test has no chance to hand
// them a counter of its own.
ProbeCounts gProbe;

// Stands in scene files as a component with one reference and one number, which lets the tests see
// both how settings are read and when an object wakes or goes.
class SceneProbe : public lf::Component {
public:
    Ref<GameObject> target;
    int value = 0;
    // The names given here are the keys a scene file may use. A key outside them, such as
    // "colour", makes the load fail, and so does text given for the number.
    static void Settings(lf::SettingsOf<SceneProbe>& s) {
        s("target", &SceneProbe::target);
        s("value", &SceneProbe::value);
    }
    // Not a setting: it keeps what the reference led to at the moment of waking. A reference
    // resolved only later would leave it null while target itself looked right.
    GameObject* targetInAwake = nullptr;
    void Awake() override {
        ++gProbe.awakes;
        targetInAwake = target.Get();
    }
    void OnDestroy() override { ++gProbe.destroys; }
};

// Makes the folders on the way, and writes in binary so that the bytes on disk are those of the
// text on every platform.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A scene of `count` roots "O0".."On-1", each with a SceneProbe pointing at the next.
std::string ChainScene(const std::string& name, int count) {
    std::string s = "{\"name\": \"" + name + "\", \"objects\": [";
    for (int i = 0; i < count; ++i) {
        // The last object wraps round to the first: with 80 objects, O3 points at /O4 and O79 at
        // /O0. Most references therefore lead to an object further down the file, which does not
        // exist yet if objects are built in file order.
        std::string next = "/O" + std::to_string((i + 1) % count);
        // The comma goes before each object but the first, as JSON allows none after the last.
        s += std::string(i ? "," : "") + "{\"name\": \"O" + std::to_string(i) +
             "\", \"components\": [{\"type\": \"SceneProbe\", \"value\": " + std::to_string(i) + ", \"target\": \"" +
             next + "\"}]}";
    }
    return s + "]}";
}

// Enough objects for a background load at the lowest priority to take three frames.
constexpr int kFirstObjects = 80;

class SceneManagerTest : public ::testing::Test {
protected:
    // The type is registered before any scene that names it is loaded, and the counts are cleared
    // because they outlive a single test.
    void SetUp() override {
        lf::ComponentRegistry::Register<SceneProbe>("SceneProbe");
        gProbe = {};
        Write(assets.Path() / "scenes/first.json", ChainScene("First", kFirstObjects));
        Write(assets.Path() / "scenes/second.json",
              R"({"name": "Second", "objects": [{"name": "Only", "components": [{"type": "SceneProbe"}]}]})");
        game = std::make_unique<lf::test::HeadlessGame>(lf::test::HeadlessOptions{.assetsDir = assets.Path()});
        // The tests load by place in this list: 0 is the chain, 1 the scene with the object
        // "Only", 2 the bad one. The bad file is not written here; the tests that load number 2
        // write it first.
        Scenes().SetBuildList({"scenes/first.json", "scenes/second.json", "scenes/bad.json"});
    }
    lf::SceneManager& Scenes() { return game->Eng().Scenes(); }
    lf::World& World() { return game->GetWorld(); }

    lf::test::TempDir assets;
    std::unique_ptr<lf::test::HeadlessGame> game;
};

TEST_F(SceneManagerTest, BackgroundLoadBuildsOverFramesAndHoldsTheSwitchUntilAllowed) {
    // Three fates are set up: an object that should go with the old scene, a root that is kept,
    // and a child that is kept, whose parent was never marked itself.
    GameObject* old = game->CreateObject("OldThing");
    old->AddComponent<SceneProbe>();
    GameObject* kept = game->CreateObject("Kept");
    kept->AddComponent<SceneProbe>();
    World().DontDestroyOnLoad(kept);
    GameObject* holder = game->CreateObject("Holder");
    GameObject* inner = game->CreateObject("Inner", &holder->GetTransform());
    World().DontDestroyOnLoad(inner);  // keeps the whole tree it is in
    // A Ref turns false once its object is destroyed, so it can be tested after the switch, where
    // a plain pointer to a destroyed object could not.
    Ref<GameObject> oldRef = old, keptRef = kept, innerRef = inner;
    // Adding the probes above may already have woken them, so the counts start again here and what
    // follows belongs to the load.
    gProbe = {};

    auto load = Scenes().LoadSceneAsync(0);
    load->SetPriority(0);  // the fewest objects a frame: 32
    load->SetAllowSceneActivation(false);
    EXPECT_TRUE(Scenes().IsLoading());
    EXPECT_FLOAT_EQ(load->Progress(), 0);

    std::vector<float> progress;
    for (int i = 0; i < 5; ++i) {
        game->RunFrames(1);
        progress.push_back(load->Progress());
        EXPECT_FALSE(load->IsDone()) << "frame " << i + 1 << ": expected the switch held while not allowed";
    }
    // Progress is 0.9 times the share of objects built. At 32 a frame out of 80 that is 0.9 * 32 /
    // 80 = 0.36, then 0.9 * 64 / 80 = 0.72, and the third frame builds the last 16 and reaches
    // 0.9. The two frames after it show the load waiting there.
    const std::vector<float> expected{0.36f, 0.72f, 0.9f, 0.9f, 0.9f};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(progress[i], expected[i], 1e-6) << "frame " << i + 1 << ": expected progress " << expected[i]
                                                   << ", got " << progress[i];
    EXPECT_EQ(gProbe.awakes, 0) << "expected nothing of the new scene awake before the switch";
    EXPECT_EQ(World().Find("/O0"), nullptr) << "expected the new scene's objects not yet in a live scene";
    EXPECT_TRUE(oldRef) << "expected the old scene still there while the switch is held";

    // The objects are all built by now, so a single frame is enough for the switch.
    load->SetAllowSceneActivation(true);
    game->RunFrames(1);
    EXPECT_TRUE(load->IsDone());
    EXPECT_FALSE(load->Failed());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    EXPECT_FALSE(Scenes().IsLoading());
    EXPECT_EQ(Scenes().ActiveBuildIndex(), 0);
    EXPECT_EQ(gProbe.awakes, kFirstObjects) << "expected every object of the scene awake after the switch";

    // References resolved before anything woke.
    GameObject* o3 = World().Find("/O3");
    ASSERT_NE(o3, nullptr);
    EXPECT_EQ(o3->GetComponent<SceneProbe>()->value, 3);
    // O4 comes after O3 in the file, so finding it in Awake shows that the whole scene was linked
    // before the first object woke.
    EXPECT_EQ(o3->GetComponent<SceneProbe>()->targetInAwake, World().Find("/O4"));
    EXPECT_EQ(World().Find("/O79")->GetComponent<SceneProbe>()->target.Get(), World().Find("/O0"));

    EXPECT_FALSE(oldRef) << "expected the old scene's object destroyed by the load";
    // The kept object carries a probe too, so a 2 here would mean it had been destroyed.
    EXPECT_EQ(gProbe.destroys, 1) << "expected OnDestroy for the old scene's object only";
    ASSERT_TRUE(keptRef) << "expected the object kept across loads to stay";
    EXPECT_TRUE(kept->ActiveInHierarchy());
    EXPECT_EQ(World().Find("/Kept"), kept);
    EXPECT_TRUE(innerRef) << "expected a child kept across loads to keep its whole tree";
    EXPECT_EQ(World().Find("/Holder/Inner"), inner);
}

TEST_F(SceneManagerTest, LoadingAtOnceAndAddingAScene) {
    // No frame is run before the checks: this call returns with the scene built and awake.
    ASSERT_TRUE(Scenes().LoadScene(0));
    EXPECT_EQ(gProbe.awakes, kFirstObjects);
    Ref<GameObject> first = World().Find("/O0");
    ASSERT_TRUE(first);

    ASSERT_TRUE(Scenes().LoadScene(1, /*additive=*/true));
    EXPECT_TRUE(first) << "expected an additive load to keep the loaded scene";
    EXPECT_NE(World().Find("/Only"), nullptr);
    // The scene added last becomes the active one, though the first is still loaded.
    EXPECT_EQ(Scenes().ActiveBuildIndex(), 1);
    EXPECT_EQ(World().LoadedScenes().size(), 2u);

    // Scene 1 is loaded already, yet a single load puts a new copy in place of both loaded scenes,
    // so one is left and not two.
    ASSERT_TRUE(Scenes().LoadScene(1));
    game->RunFrames(1);
    EXPECT_FALSE(first) << "expected a single load to replace every loaded scene";
    EXPECT_EQ(World().LoadedScenes().size(), 1u);
}

TEST_F(SceneManagerTest, ASceneOfTheBuildListFileAndNumbers) {
    lf::LogCapture log;
    // The list has three scenes, so 7 is past its end, and -1 below is before its start.
    EXPECT_FALSE(Scenes().LoadScene(7));
    EXPECT_TRUE(log.ContainsText("no scene number 7")) << log.Dump();
    // A number outside the list still gives a load object to ask, already done and failed, so a
    // caller need not check for null or run a frame.
    auto load = Scenes().LoadSceneAsync(-1);
    EXPECT_TRUE(load->IsDone());
    EXPECT_TRUE(load->Failed());

    Write(assets.Path() / "scenes/scenes.json", R"(["scenes/second.json", "scenes/first.json"])");
    std::string error;
    ASSERT_TRUE(Scenes().LoadBuildList("scenes/scenes.json", error)) << error;
    EXPECT_EQ(Scenes().SceneCount(), 2);
    // The first entry is good and the second is a number, so the error has to point at [1],
    // counting from 0. The count checked afterwards shows that the good entry was not taken over
    // on its own.
    Write(assets.Path() / "scenes/broken.json", R"(["scenes/second.json", 3])");
    EXPECT_FALSE(Scenes().LoadBuildList("scenes/broken.json", error));
    EXPECT_NE(error.find("scenes/broken.json"), std::string::npos) << error;
    EXPECT_NE(error.find("[1]"), std::string::npos) << error;
    EXPECT_EQ(Scenes().SceneCount(), 2) << "expected a bad build list to leave the old one";
}

// Each text in mentions has to turn up somewhere in the error; their order and the words between
// them are left free.
struct BadScene : lf::test::NamedCase {
    std::string file;
    std::vector<std::string> mentions;
};

class BadSceneTest : public SceneManagerTest, public ::testing::WithParamInterface<BadScene> {};

TEST_P(BadSceneTest, FailsWithAMessageNamingTheFileTheObjectAndTheSetting) {
    const BadScene& c = GetParam();
    Write(assets.Path() / "scenes/bad.json", c.file);
    // A good scene is loaded first, so there is something the failed load could damage. Its
    // object, the object count and the awake count are noted here and compared after each attempt.
    ASSERT_TRUE(Scenes().LoadScene(1));
    GameObject* only = World().Find("/Only");
    const size_t objectsBefore = World().ObjectCount();
    const int awakesBefore = gProbe.awakes;

    // Both ways of loading have to fail with the same details. The second pass also runs in the
    // world the first failure left, so anything left behind would show there as well.
    for (bool async : {false, true}) {
        // A new capture for each pass, so that errors from the first cannot satisfy the second.
        lf::LogCapture log;
        std::string error;
        if (async) {
            auto load = Scenes().LoadSceneAsync(2);
            // The limit of 10 frames turns a load that never finishes into a failed check instead
            // of a hang.
            for (int i = 0; i < 10 && !load->IsDone(); ++i) game->RunFrames(1);
            ASSERT_TRUE(load->IsDone()) << c.name;
            EXPECT_TRUE(load->Failed()) << c.name << ": expected the background load to fail";
            error = load->Error();
        } else {
            EXPECT_FALSE(Scenes().LoadScene(2)) << c.name << ": expected the load to fail";
            // Loading at once returns only true or false, so its message is gathered from the
            // error lines of the log; a background load carries its own.
            for (const auto& line : log.Lines()) {
                if (line.level == lf::LogLevel::Error) error += line.text;
            }
        }
        for (const std::string& m : c.mentions)
            EXPECT_NE(error.find(m), std::string::npos)
                << c.name << (async ? " (background)" : " (at once)") << ": expected the message to name '" << m
                << "', got: " << error;
        EXPECT_EQ(World().ObjectCount(), objectsBefore)
            << c.name << ": expected nothing of the bad scene left, got " << World().ObjectCount() - objectsBefore
            << " more objects";
        // Compared by address: a scene unloaded and loaded again would have an object of the same
        // name at "/Only", but not this one.
        EXPECT_EQ(World().Find("/Only"), only) << c.name << ": expected the loaded scene kept";
        EXPECT_EQ(gProbe.awakes, awakesBefore) << c.name << ": expected nothing of the bad scene woken";
        EXPECT_EQ(Scenes().ActiveBuildIndex(), 1);
    }
}

// Objects are named by their path in the scene and settings as Type.setting, while faults in the
// JSON itself are named by their place in the file. "../Missing" is looked up from Leaf, so it
// means a child of Root, which has none of that name. 1e400 is well-formed JSON but beyond the
// largest double, about 1.8e308, so it must be refused rather than become infinity.
INSTANTIATE_TEST_SUITE_P(
    Files, BadSceneTest,
    ::testing::Values(
        BadScene{"unknown component type",
                 R"({"objects": [{"name": "Root", "children": [{"name": "Child", "components": [{"type": "Nope"}]}]}]})",
                 {"scenes/bad.json", "/Root/Child", "unknown component type 'Nope'"}},
        BadScene{"unknown setting",
                 R"({"objects": [{"name": "Root", "components": [{"type": "SceneProbe", "colour": 3}]}]})",
                 {"scenes/bad.json", "/Root", "SceneProbe", "'colour'"}},
        BadScene{"bad reference path",
                 R"({"objects": [{"name": "A"}, {"name": "Root", "children": [{"name": "Leaf",
                     "components": [{"type": "SceneProbe", "target": "../Missing"}]}]}]})",
                 {"scenes/bad.json", "/Root/Leaf", "SceneProbe.target", "../Missing"}},
        BadScene{"bad setting value",
                 R"({"objects": [{"name": "Root", "components": [{"type": "SceneProbe", "value": "many"}]}]})",
                 {"scenes/bad.json", "/Root", "SceneProbe.value", "expected a whole number", "\"many\""}},
        BadScene{"unknown object key", R"({"objects": [{"name": "Root", "colour": 1}]})",
                 {"scenes/bad.json", "/Root", "unknown key 'colour'"}},
        BadScene{"not JSON", R"({"objects": [)", {"bad.json", "not valid JSON"}},
        BadScene{"nesting 65,000 deep", R"({"objects": )" + lf::test::NestedArrays(65000) + "}",
                 {"scenes/bad.json", "nested deeper than 64 levels at /objects/0/0/0"}},
        BadScene{"a number too large for a double",
                 R"({"objects": [{"name": "Root", "components": [{"type": "SceneProbe", "value": 1e400}]}]})",
                 {"scenes/bad.json", "the number 1e400 at /objects/0/components/0/value"}},
        BadScene{"missing template", R"({"objects": [{"name": "Root", "prefab": "prefabs/none.json"}]})",
                 {"scenes/bad.json", "/Root", "prefabs/none.json"}}),
    lf::test::CaseName{});

TEST_F(SceneManagerTest, ATemplateWithABadReferenceFailsEveryTime) {
    Write(assets.Path() / "prefabs/broken.json",
          R"({"name": "Broken", "components": [{"type": "SceneProbe", "target": "Nowhere"}]})");
    Write(assets.Path() / "scenes/bad.json", R"({"objects": [{"name": "Root", "prefab": "prefabs/broken.json"}]})");
    // The second attempt matters as much as the first: a template remembered from the failed load,
    // with its reference left empty, would let the scene load quietly the next time.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        lf::LogCapture log;
        EXPECT_FALSE(Scenes().LoadScene(2)) << "attempt " << attempt << ": expected the load to fail";
        EXPECT_TRUE(log.ContainsText("prefabs/broken.json")) << "attempt " << attempt << ": " << log.Dump();
        EXPECT_TRUE(log.ContainsText("Nowhere")) << "attempt " << attempt << ": " << log.Dump();
    }
}

}  // namespace
