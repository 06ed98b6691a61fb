// Figure files: the parts and their hierarchy as written, the pose of an animation at a given
// time (linear between keys, held before the first and after the last, visibility stepped),
// parts placed through their parents, and a broken file refused naming the file and the place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "tests/engine/skeleton/figure_fixture.h"
#include "tests/support/case_names.h"

namespace lf {
namespace {

TEST(FigureFile, PartsKeepTheirHierarchyAndSetup) {
    test::FigureFiles files;
    const SkeletonData& d = files.Dancer();
    // The checks below index both parts, so a wrong count has to end the test here.
    ASSERT_EQ(d.parts.size(), 2u);
    EXPECT_EQ(d.name, "dancer");
    // A parent is an index into the same list, with -1 for a root. The file names the head's
    // parent as "body", which loading turned into 0.
    EXPECT_EQ(d.parts[0].parent, -1);
    EXPECT_EQ(d.parts[1].parent, 0) << "expected head under body";
    EXPECT_EQ(d.parts[1].setup.position, (Vec2{0, 1}));
    EXPECT_EQ(d.parts[1].setup.rotation, 10);
    ASSERT_NE(d.parts[0].sprite, nullptr);
    EXPECT_EQ(d.parts[0].sprite->texture, "art/body.png");
    EXPECT_EQ(d.parts[1].sprite, nullptr);
    // "step" states no duration, so its length comes from its keys, at 0 and 0.5. "idle" states 1
    // and keeps that.
    EXPECT_FLOAT_EQ(d.FindAnimation("step")->duration, 0.5f) << "expected the last key's time as the length";
    EXPECT_FLOAT_EQ(d.FindAnimation("idle")->duration, 1.0f);
    // The names not found come back joined by ", ", and an empty string means that the figure has
    // them all.
    EXPECT_EQ(d.MissingAnimations({"idle", "aaa", "blink", "sad"}), "aaa, sad");
    EXPECT_EQ(d.MissingAnimations({"idle", "step"}), "");
}

// In the cases below the inner braces fill the NamedCase base and the rest fill these fields in
// order, so reordering the fields means reordering every case.
struct SampleCase : test::NamedCase {
    const char* animation;
    // Seconds from the start of the animation. It may lie past the end: one case asks for 3 in an
    // animation 0.5 long.
    float time;
    const char* part;
    PartPose expected;
};

class FigureSampleTest : public ::testing::TestWithParam<SampleCase> {};

TEST_P(FigureSampleTest, PoseAtTime) {
    const SampleCase& c = GetParam();
    test::FigureFiles files;
    const SkeletonData& d = files.Dancer();
    std::vector<PartPose> poses;
    // SetupPose fills the empty vector with a pose for each part, and Sample then changes the
    // channels that have keys. This is why the head in "step" is still expected at (0, 1) and 10
    // degrees. A key's value replaces the setup instead of adding to it: "idle" at 0.25 gives 0.25
    // * 90 = 22.5 degrees, not 32.5.
    d.SetupPose(poses);
    d.FindAnimation(c.animation)->Sample(c.time, poses);
    // FindPart gives -1 for an unknown name, which the cast would turn into a huge index, so a
    // case must name a part the dancer has.
    const PartPose& got = poses[static_cast<size_t>(d.FindPart(c.part))];
    const PartPose& e = c.expected;
    EXPECT_NEAR(got.position.x, e.position.x, 1e-5) << "position.x: expected " << e.position.x << ", got " << got.position.x;
    EXPECT_NEAR(got.position.y, e.position.y, 1e-5) << "position.y: expected " << e.position.y << ", got " << got.position.y;
    EXPECT_NEAR(got.rotation, e.rotation, 1e-4) << "rotation: expected " << e.rotation << ", got " << got.rotation;
    EXPECT_NEAR(got.color.a, e.color.a, 1e-5) << "alpha: expected " << e.color.a << ", got " << got.color.a;
    EXPECT_NEAR(got.color.r, e.color.r, 1e-5) << "red: expected " << e.color.r << ", got " << got.color.r;
    EXPECT_EQ(got.visible, e.visible) << "visible: expected " << e.visible << ", got " << got.visible;
}

// Builds an expected pose. The defaults describe a part that is neither turned, faded nor hidden,
// so a case spells out only what differs. The head's own 10 degrees must be given wherever its
// rotation has no keys. Scale is left alone because PoseAtTime doesn't compare it.
PartPose At(Vec2 position, float rotation = 0, float alpha = 1, bool visible = true) {
    PartPose p;
    p.position = position;
    p.rotation = rotation;
    // One number serves for four channels because "blink" fades them together from 1 to 0.
    p.color = {alpha, alpha, alpha, alpha};
    p.visible = visible;
    return p;
}

// Expected values follow from the keys in kFigure. "step" at 0.25 is halfway to its key at 0.5, so
// (2, 4) becomes (1, 2). "blink" at 0.24 has faded to 1 - 0.24 / 0.5 = 0.52 and is still visible,
// while at exactly 0.25 the hiding key already counts. The pair 0.24 and 0.25 pins down which side
// of a key its own time belongs to.
INSTANTIATE_TEST_SUITE_P(
    Keys, FigureSampleTest,
    ::testing::Values(SampleCase{{"at the first key"}, "step", 0, "body", At({0, 0})},
                      SampleCase{{"halfway between keys"}, "step", 0.25f, "body", At({1, 2})},
                      SampleCase{{"past the end holds the last key"}, "step", 3, "body", At({2, 4})},
                      SampleCase{{"a channel without keys keeps the setup"}, "step", 0.25f, "head", At({0, 1}, 10)},
                      SampleCase{{"rotation a quarter of the way"}, "idle", 0.25f, "head", At({0, 1}, 22.5f)},
                      SampleCase{{"colour fades linearly"}, "blink", 0.125f, "head", At({0, 1}, 10, 0.75f)},
                      SampleCase{{"visibility holds until the next key"}, "blink", 0.24f, "head",
                                 At({0, 1}, 10, 0.52f)},
                      SampleCase{{"hidden from its key on"}, "blink", 0.25f, "head", At({0, 1}, 10, 0.5f, false)},
                      SampleCase{{"shown again at the last key"}, "blink", 0.5f, "head", At({0, 1}, 10, 0, true)}),
    test::CaseName{});

TEST(FigureFile, ChildrenArePlacedThroughTheirParents) {
    test::FigureFiles files;
    const SkeletonData& d = files.Dancer();
    std::vector<PartPose> poses;
    d.SetupPose(poses);
    // Only the body is changed. The head keeps its setup of (0, 1) and 10 degrees, so whatever
    // moves it in the result comes from its parent.
    poses[0].position = {1, 1};
    poses[0].rotation = 90;
    poses[0].scale = {2, 2};
    std::vector<PlacedPart> placed;
    d.Place(poses, placed);
    // The head sits 1 up from the body: turned a quarter and doubled, that is 2 to the left.
    EXPECT_NEAR(placed[1].position.x, -1, 1e-5) << "expected x -1, got " << placed[1].position.x;
    // The offset (0, 1) doubles to (0, 2), turns to (-2, 0), and only then is the body's (1, 1)
    // added, giving (-1, 1). Adding the position before turning and scaling would give (-4, 2).
    EXPECT_NEAR(placed[1].position.y, 1, 1e-5) << "expected y 1, got " << placed[1].position.y;
    // Rotations add up along the hierarchy: 90 from the body and 10 from the head's setup.
    EXPECT_NEAR(placed[1].rotation, 100, 1e-4) << "expected 100 degrees, got " << placed[1].rotation;
    EXPECT_EQ(placed[1].scale, (Vec2{2, 2}));
}

// A figure of `parts` parts named p0, p1, ...: each under the one before it (a chain), or all roots.
const char* Figure(int parts, bool chain) {
    // Pushing a text may move the earlier strings to new storage. Their c_str() pointers survive
    // because a text this long lives on the heap, and moving the string hands over that buffer. A
    // text short enough to be stored inside the string object would lose its address.
    static std::vector<std::string> kept;  // the cases hold the texts to the end
    std::string text = R"({"parts": [)";
    for (int i = 0; i < parts; ++i) {
        text += (i ? ", " : "") + std::string(R"({"name": "p)") + std::to_string(i) + "\"";
        // p0 has no one before it and stays the root. For i = 2 the chain gives {"name": "p2",
        // "parent": "p1"}.
        if (chain && i > 0) text += R"(, "parent": "p)" + std::to_string(i - 1) + "\"";
        text += "}";
    }
    // The animation refers to p0, so `parts` must be at least 1 for the figure to load.
    kept.push_back(text + R"(], "animations": {"idle": {"parts": {"p0": {}}}}})");
    return kept.back().c_str();
}

TEST(FigureFile, PartsAreFoundByNameAmongManyAndAChainMayBe64Deep) {
    test::FigureFiles files;
    struct Case {
        const char* name;
        int parts;
        bool chain;
    };
    // Depth counts the parts on the way down, the root included, so a chain of kMaxPartDepth parts
    // is the deepest one accepted. BadFigureTest tries one more.
    for (const Case& c : {Case{"many roots", 5000, false}, Case{"a chain 64 deep", SkeletonData::kMaxPartDepth, true}}) {
        const std::string path = std::string("figures/") + (c.chain ? "chain" : "roots") + ".json";
        files.Write(path, Figure(c.parts, c.chain));
        std::string error;
        const SkeletonData* d = files.Load(path, error);
        ASSERT_NE(d, nullptr) << c.name << ": expected it read, got " << error;
        // The first two, the middle and the last: 0, 1, 2500 and 4999 for the roots, 0, 1, 32 and
        // 63 for the chain.
        for (int i : {0, 1, c.parts / 2, c.parts - 1}) {
            const std::string name = "p" + std::to_string(i);
            EXPECT_EQ(d->FindPart(name), i) << c.name << ": expected " << name << " at " << i << ", got " << d->FindPart(name);
            // In a chain i - 1 is also right for p0, where it gives the -1 of a root.
            EXPECT_EQ(d->parts[static_cast<size_t>(i)].parent, c.chain ? i - 1 : -1) << c.name << ": " << name;
        }
        // Names count from 0, so the count itself is the first name not in use.
        EXPECT_EQ(d->FindPart("p" + std::to_string(c.parts)), -1) << c.name << ": expected no part past the last";
    }
}

struct BadFigure : test::NamedCase {
    // Not owned. It is read when the test runs, long after the case was made, so it must point to
    // a literal or to a text that Figure keeps.
    const char* text;
    const char* message;  // after the file's name
};

class BadFigureTest : public ::testing::TestWithParam<BadFigure> {};

TEST_P(BadFigureTest, RefusedNamingTheFileAndPlace) {
    test::FigureFiles files;
    files.Write("figures/bad.json", GetParam().text);
    std::string error;
    EXPECT_EQ(files.Load("figures/bad.json", error), nullptr);
    const std::string expected = std::string("figures/bad.json: ") + GetParam().message;
    // Only the start is compared, so a case may stop at the place and leave the wording free. An
    // error shorter than expected is no trouble for substr and simply compares unequal.
    EXPECT_EQ(error.substr(0, expected.size()), expected) << "expected " << expected << "..., got " << error;
}

// Places count list entries from 0: in "keys out of order" the key at 0.2 is entry 1, and it is
// the one blamed. The last two cases break just one limit each by one: 65 parts in a chain put p64
// a level too deep, and 10001 roots nest not at all. Their messages hold 64 and 10000 as plain
// text, so they must change along with kMaxPartDepth and kMaxParts.
INSTANTIATE_TEST_SUITE_P(
    Files, BadFigureTest,
    ::testing::Values(
        BadFigure{{"not an object"}, "[]", "expected a figure"},
        BadFigure{{"no parts"}, R"({"animations": {}})", "/parts: expected a list of parts, got nothing"},
        BadFigure{{"part without a name"}, R"({"parts": [{"size": [1, 1]}], "animations": {}})", "/parts/0/name:"},
        BadFigure{{"same name twice"}, R"({"parts": [{"name": "a"}, {"name": "a"}], "animations": {}})",
                  "/parts/1/name: a second part named 'a'"},
        BadFigure{{"parent after the child"},
                  R"({"parts": [{"name": "a", "parent": "b"}, {"name": "b"}], "animations": {}})",
                  "/parts/0/parent: no part 'b' before this one"},
        BadFigure{{"size not a pair"}, R"({"parts": [{"name": "a", "size": 3}], "animations": {}})", "/parts/0/size"},
        BadFigure{{"sprite without its region"},
                  R"({"parts": [{"name": "a", "sprite": {"atlas": "generated/x.atlas.json"}}], "animations": {}})",
                  "/parts/0/sprite/region:"},
        BadFigure{{"no animations"}, R"({"parts": [{"name": "a"}]})", "/animations: expected"},
        BadFigure{{"animation of an unknown part"},
                  R"({"parts": [{"name": "a"}], "animations": {"idle": {"parts": {"b": {}}}}})",
                  "/animations/idle/parts/b: the figure has no part 'b'"},
        BadFigure{{"unknown channel"},
                  R"({"parts": [{"name": "a"}], "animations": {"idle": {"parts": {"a": {"wobble": []}}}}})",
                  "/animations/idle/parts/a/wobble: not a channel"},
        BadFigure{{"keys out of order"},
                  R"({"parts": [{"name": "a"}], "animations": {"idle": {"parts": {"a": {"rotation":
                      [{"time": 0.5, "value": 1}, {"time": 0.2, "value": 2}]}}}}})",
                  "/animations/idle/parts/a/rotation/1/time: expected a time after"},
        BadFigure{{"key value of the wrong type"},
                  R"({"parts": [{"name": "a"}], "animations": {"idle": {"parts": {"a": {"visible":
                      [{"time": 0, "value": 1}]}}}}})",
                  "/animations/idle/parts/a/visible/0/value: expected true or false"},
        BadFigure{{"negative duration"},
                  R"({"parts": [{"name": "a"}], "animations": {"idle": {"duration": -1}}})",
                  "/animations/idle/duration: expected a length in seconds"},
        BadFigure{{"parts nested deeper than 64"}, Figure(SkeletonData::kMaxPartDepth + 1, true),
                  "/parts/64/parent: parts nest at most 64 deep, and 'p63' is 64 deep already"},
        BadFigure{{"more parts than a figure may have"}, Figure(SkeletonData::kMaxParts + 1, false),
                  "/parts: a figure has at most 10000 parts, this one 10001"}),
    test::CaseName{});

}  // namespace
}  // namespace lf
