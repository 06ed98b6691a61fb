// The game's figures and play pictures as the game loads them: every figure file through the
// asset loader with the animations the play screen and the catcher play, each part's picture at
// the shape the part is drawn in, the singers' vowels each showing their own mouth and every
// animation ending where it began (the idle queued after it starts without a jump); and the
// regions of the count-down, the pause button, the judgement words and the hold glow in their
// atlases.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/texture_atlas.h"
#include "engine/skeleton/skeleton_data.h"
#include "tests/support/case_names.h"
#include "tests/support/headless_game.h"

namespace {

// Each entry is a file stem: the singers' test makes "figures/player.json" out of "player". The
// same five files stand in kFigures with `singer` set, so a new singer has to be added to both
// lists.
const std::vector<std::string> kSingers = {"player", "coach", "rival_0", "rival_1", "rival_2"};

struct FigureCase : lf::test::NamedCase {
    const char* file;
    bool singer;  // sings the four vowels, looks sad, flourishes; else an effect
};

const FigureCase kFigures[] = {
    {{"player"}, "figures/player.json", true},
    {{"coach"}, "figures/coach.json", true},
    {{"rival 0"}, "figures/rival_0.json", true},
    {{"rival 1"}, "figures/rival_1.json", true},
    {{"rival 2"}, "figures/rival_2.json", true},
    {{"score burst"}, "figures/score_burst.json", false},
    {{"catch flash"}, "figures/catch_flash.json", false},
};

// The result is borrowed: no caller here frees it, and each keeps its HeadlessGame alive for as
// long as it reads the figure. Callers assert on null first and print `error` as the reason.
const lf::SkeletonData* LoadFigure(lf::test::HeadlessGame& game, const std::string& file, std::string& error) {
    return game.Eng().GetAssets().Load<lf::SkeletonData>(file, error);
}

class FigureFileTest : public ::testing::TestWithParam<FigureCase> {};

TEST_P(FigureFileTest, LoadsWithItsAnimationsAndUnstretchedPictures) {
    const FigureCase& c = GetParam();
    lf::test::HeadlessGame game;
    std::string error;
    const lf::SkeletonData* figure = LoadFigure(game, c.file, error);
    ASSERT_NE(figure, nullptr) << c.file << ": " << error;
    // MissingAnimations answers with text that is empty when nothing is missing, which is why it
    // is compared with "" below. An effect needs only its idle and its action; a singer needs the
    // mouths' animations as well.
    const std::string missing = c.singer ? figure->MissingAnimations({"idle", "iii", "ooo", "aaa", "eee", "sad", "action"})
                                         : figure->MissingAnimations({"idle", "action"});
    EXPECT_EQ(missing, "") << c.file << ": expected no animation missing, got " << missing << " missing";
    // A part is drawn over its size: a picture of another shape would be drawn squashed.
    for (const lf::SkeletonPart& part : figure->parts) {
        // A part without a sprite has no picture whose shape could be compared.
        if (!part.sprite) continue;
        // This has to stop the test, since entries 2 and 3 (width and height) are read right after
        // it and a shorter rectangle would be read past its end.
        ASSERT_EQ(part.sprite->rect.size(), 4u) << c.file << ": " << part.name << ": expected its region's rectangle";
        // Only the shape counts, not the scale: a region of 200 by 100 gives 2.0, and a part of
        // 1.0 by 0.5 gives 2.0 too. The quotient of the two is checked, so the 2% allowance is the
        // same for wide and narrow parts; a part of 1.03 by 0.5 gives 2.06, a quotient of 1.03,
        // and fails.
        const float picture = part.sprite->rect[2] / part.sprite->rect[3];
        const float drawn = part.size.x / part.size.y;
        EXPECT_NEAR(drawn / picture, 1.0f, 0.02f) << c.file << ": " << part.name << " (" << part.sprite->region
                                                  << "): expected width/height " << picture << ", got " << drawn;
    }
}

// Each row of kFigures runs as a test of its own, so a broken file does not keep the others from
// being checked.
INSTANTIATE_TEST_SUITE_P(Figures, FigureFileTest, ::testing::ValuesIn(kFigures), lf::test::CaseName{});

// Serves the failure messages only. Of the colour it prints just the alpha, while SamePose
// compares red, green and blue too: two equal texts in a failure mean that the tint differs.
std::string Describe(const lf::PartPose& p) {
    return "position (" + std::to_string(p.position.x) + ", " + std::to_string(p.position.y) + "), rotation " +
           std::to_string(p.rotation) + ", scale (" + std::to_string(p.scale.x) + ", " + std::to_string(p.scale.y) +
           "), alpha " + std::to_string(p.color.a) + (p.visible ? ", shown" : ", hidden");
}

// Numbers may differ by less than 1e-4, as sampled values need not come out bit for bit equal;
// visibility must match exactly. Rotation is compared as a plain number, so a part that ends a
// whole turn further on does not count as back where it began.
bool SamePose(const lf::PartPose& a, const lf::PartPose& b) {
    auto near = [](float x, float y) { return std::fabs(x - y) < 1e-4f; };
    return near(a.position.x, b.position.x) && near(a.position.y, b.position.y) && near(a.rotation, b.rotation) &&
           near(a.scale.x, b.scale.x) && near(a.scale.y, b.scale.y) && near(a.color.r, b.color.r) &&
           near(a.color.g, b.color.g) && near(a.color.b, b.color.b) && near(a.color.a, b.color.a) &&
           a.visible == b.visible;
}

// The mouth parts shown in a pose, comma separated.
std::string ShownMouths(const lf::SkeletonData& figure, const std::vector<lf::PartPose>& poses) {
    // Relies on `poses` running parallel to `figure.parts`, entry i being the pose of part i. Two
    // mouths shown at once give "mouth_i, mouth_o", which equals no single name, so a resting
    // mouth left visible under a vowel fails the test as surely as a missing one.
    std::string shown;
    for (size_t i = 0; i < figure.parts.size(); ++i)
        if (figure.parts[i].name.starts_with("mouth_") && poses[i].visible)
            shown += (shown.empty() ? "" : ", ") + figure.parts[i].name;
    return shown;
}

TEST(Singers, EachVowelShowsItsMouthAndEveryAnimationEndsWhereItBegan) {
    lf::test::HeadlessGame game;
    const std::pair<const char*, const char*> vowels[] = {
        {"iii", "mouth_i"}, {"ooo", "mouth_o"}, {"aaa", "mouth_a"}, {"eee", "mouth_e"}, {"sad", "mouth_sad"}};
    for (const std::string& singer : kSingers) {
        const std::string file = "figures/" + singer + ".json";
        std::string error;
        const lf::SkeletonData* figure = LoadFigure(game, file, error);
        ASSERT_NE(figure, nullptr) << error;
        std::vector<lf::PartPose> setup, poses;
        // The setup pose is the yardstick for the whole loop: it must show the resting mouth
        // alone, and every animation is later compared with it.
        figure->SetupPose(setup);
        EXPECT_EQ(ShownMouths(*figure, setup), "mouth_rest") << file << ": at rest";
        for (const auto& [vowel, mouth] : vowels) {
            const lf::SkeletonAnimationData* anim = figure->FindAnimation(vowel);
            ASSERT_NE(anim, nullptr) << file << ": expected the animation " << vowel << ", got none";
            // Sample writes into the poses it is given, so each animation starts from a fresh copy
            // and nothing an earlier one wrote can carry over.
            poses = setup;
            // The middle is sampled because the end must be the setup pose again, with the resting
            // mouth shown: an animation of 0.4 s is looked at after 0.2 s.
            anim->Sample(anim->duration / 2, poses);
            EXPECT_EQ(ShownMouths(*figure, poses), mouth) << file << ": halfway through " << vowel;
        }
        // Goes through all animations in the file, also those that the table above does not name,
        // such as idle and action.
        for (const lf::SkeletonAnimationData& anim : figure->animations) {
            poses = setup;
            anim.Sample(anim.duration, poses);
            for (size_t i = 0; i < poses.size(); ++i)
                EXPECT_TRUE(SamePose(poses[i], setup[i]))
                    << file << ": " << anim.name << ": " << figure->parts[i].name << " at the end: expected "
                    << Describe(setup[i]) << ", got " << Describe(poses[i]);
        }
    }
}

TEST(Effects, AtRestNothingIsSeen) {
    lf::test::HeadlessGame game;
    for (const char* file : {"figures/score_burst.json", "figures/catch_flash.json"}) {
        std::string error;
        const lf::SkeletonData* figure = LoadFigure(game, file, error);
        ASSERT_NE(figure, nullptr) << error;
        std::vector<lf::PartPose> poses;
        figure->SetupPose(poses);
        // The idle is sampled on top of the setup pose, at a moment after its start, so an effect
        // that shows itself only once its idle is running is caught too.
        figure->FindAnimation("idle")->Sample(0.5f, poses);
        // Either way of being unseen will do: the part is hidden, or it is shown with an alpha of
        // exactly 0.
        for (size_t i = 0; i < poses.size(); ++i)
            EXPECT_TRUE(!poses[i].visible || poses[i].color.a == 0)
                << file << ": expected " << figure->parts[i].name << " unseen at rest, got alpha " << poses[i].color.a;
    }
}

TEST(PlayPictures, EveryRegionIsInItsAtlas) {
    struct AtlasRegions {
        const char* atlas;
        std::vector<const char*> regions;
    };
    const AtlasRegions atlases[] = {
        {"generated/ui.atlas.json", {"count_3", "count_2", "count_1", "count_go", "pause"}},
        {"generated/stage.atlas.json", {"judge_miss", "judge_good", "judge_perfect", "hold_glow", "flash_ring"}},
    };
    lf::test::HeadlessGame game;
    for (const AtlasRegions& a : atlases) {
        std::string error;
        const lf::TextureAtlas* atlas = game.Eng().GetAssets().Load<lf::TextureAtlas>(a.atlas, error);
        ASSERT_NE(atlas, nullptr) << error;
        // A missing region does not stop the loop, so one run names all that are missing from an
        // atlas.
        for (const char* region : a.regions)
            EXPECT_NE(atlas->Find(region), nullptr) << a.atlas << ": expected the region '" << region << "', got none";
    }
}

}  // namespace
