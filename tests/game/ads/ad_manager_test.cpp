// The ad manager and the mediation controller on the local mediation service: the start with the
// device's id and the key, the formats set up in their order once the service is initialised,
// the retry schedule of a failed load (2, 4, 8, 16, 32, then 64 s) and its reset after a load,
// the rewarded ad's console lines, one manager a run, and nothing subscribed or set up twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.h"
#include "game/ads/ad_manager.h"
#include "game/ads/max_mediation_controller.h"
#include "tests/game/game_fixture.h"

namespace {

using lf::test::HeadlessGame;

// The scene data carries this key, and two checks look for it again: that it reached the service
// unchanged, and that no log line holds it.
constexpr const char* kKey = "Kk-0123456789_abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-0123456789_abcdefgh";

// An ad manager with its controller on one object, as the start-up scene has it.
lf::Json AdObject(const char* name, lf::Json typeAdsUse) {
    // MaxMediation is a scene path, a slash and the object's own name, so the manager is pointed
    // at the controller beside it. The name is a parameter because a second ad object in the same
    // world must refer to itself and not to the first. The ad types come as plain JSON, since the
    // tests give them as names, as a number and in forms that must be refused.
    return lf::Json{{"name", name},
                    {"components",
                     lf::Json::array({lf::Json{{"type", "AdManager"}, {"MaxMediation", std::string("/") + name}},
                                      lf::Json{{"type", "MaxMediationController"},
                                               {"MaxSdkKey", kKey},
                                               {"InterstitialAdUnitId", "0123456789abcdef"},
                                               {"RewardedAdUnitId", "fedcba9876543210"},
                                               {"BannerAdUnitId", "00112233445566aa"},
                                               {"TypeAdsUse", std::move(typeAdsUse)}}})}};
}

lf::GameObject* Build(HeadlessGame& game, const lf::Json& data, std::string& error) {
    return lf::test::BuildFromData(game, data, error);
}

// log_ is declared before game_, so it is made first and destroyed last and is there for what the
// game logs as it starts. object_ is only borrowed from the game's world and must not be used once
// the world has destroyed it.
class AdManagerTest : public ::testing::Test {
protected:
    // The game is made here and not in a constructor because each test scripts the services
    // differently. It has to come before every other helper, as they all go through game_ or
    // object_.
    void Start(lf::Json services, lf::Json typeAdsUse) {
        game_ = std::make_unique<HeadlessGame>(lf::test::HeadlessOptions{.services = std::move(services)});
        std::string error;
        object_ = Build(*game_, AdObject("AdManager", std::move(typeAdsUse)), error);
        // A failed ASSERT returns from Start alone; the test body that called it still goes on.
        ASSERT_NE(object_, nullptr) << error;
    }
    std::vector<std::string> Calls() { return game_->Sdk().Services().calls.Calls(); }
    size_t CallsNamed(const std::string& name) {
        size_t n = 0;
        // The whole entry has to match, arguments included: a banner is counted as
        // "Mediation.CreateBanner BottomCenter", not by the bare call name.
        for (const auto& c : Calls()) n += c == name ? 1 : 0;
        return n;
    }
    // Runs `frames` frames and gives the frame numbers (from the start) on which `call` was made.
    std::vector<int> FramesOf(const std::string& call, int frames) {
        std::vector<int> at;
        // Calls already made count as seen, so a load that a test makes itself just before this is
        // not reported.
        size_t seen = CallsNamed(call);
        for (int f = 1; f <= frames; ++f) {
            game_->RunFrames(1);
            const size_t now = CallsNamed(call);
            // A frame is entered once for each call made in it, so two loads in one frame would
            // show as the same number twice.
            for (; seen < now; ++seen) at.push_back(static_cast<int>(game_->Clock().FrameCount()));
        }
        return at;
    }
    MaxMediationController& Controller() { return *object_->GetComponent<MaxMediationController>(); }

    lf::LogCapture log_;
    std::unique_ptr<HeadlessGame> game_;
    lf::GameObject* object_ = nullptr;
};

// The fraction is cut off, so 2.5 reads as 2. That is enough for the failure messages; the checks
// compare the doubles themselves.
std::string Text(const std::vector<double>& values) {
    std::string out;
    for (double v : values) out += (out.empty() ? "" : ", ") + std::to_string(static_cast<int>(v));
    return out;
}

// The seconds between one load and the next: the failure comes a frame after the load, and
// the reload after the delay.
std::vector<double> WaitsBetween(const std::vector<int>& frames) {
    std::vector<double> waits;
    // Loads on frames 1, 122 and 363 give (122 - 1 - 1) / 60 = 2 and (363 - 122 - 1) / 60 = 4.
    // Whole seconds divide out exactly, so the tests can compare them for equality. Fewer than two
    // loads give an empty list.
    for (size_t i = 1; i < frames.size(); ++i) waits.push_back((frames[i] - frames[i - 1] - 1) / 60.0);
    return waits;
}

TEST_F(AdManagerTest, AFailedLoadIsRetriedAfterTwoFourEightSixteenThirtyTwoThenSixtyFourSecondsAndAgainFromTwoAfterALoad) {
    // Each load takes the next answer: seven failures, one success, and a last failure kept for
    // the load the test makes by hand further down.
    Start({{"ads", {{"interstitial", {"NoFill", "NoFill", "NoFill", "NoFill", "NoFill", "NoFill", "NoFill", "Loaded", "NoFill"}}}}},
          {"Inter"});
    // The seven waits add up to 190 s, and with a frame for each failure the eighth load falls on
    // frame 1 + 190 * 60 + 7 = 11408. The run of 12000 frames leaves almost 10 s in which a load
    // after the success would show up as a ninth entry.
    const std::vector<int> loads = FramesOf("Mediation.LoadInterstitial", 60 * 200);
    ASSERT_EQ(loads.size(), 8u) << "expected seven failures and their reloads, then a load that stays";
    EXPECT_EQ(loads[0], 1) << "expected the first load as the service is initialised, the frame after its start";
    const std::vector<double> expected = {2, 4, 8, 16, 32, 64, 64};
    EXPECT_EQ(WaitsBetween(loads), expected) << "expected waits of 2, 4, 8, 16, 32, 64, 64 s, got " << Text(WaitsBetween(loads));
    EXPECT_EQ(Controller().interstitialRetryAttempt, 0) << "expected the count back at 0 after the load";

    // A later load that fails waits 2 s again.
    Controller().LoadInterstitial();
    // No frame has run since the load above, so this is the frame it was made on.
    const int from = static_cast<int>(game_->Clock().FrameCount());
    // 121 frames are just enough: one for the failure and 120 for the wait of 2 s. The reload
    // comes on the last of them and its own answer is still to come, so the count below is 1 and
    // not 2.
    const std::vector<int> after = FramesOf("Mediation.LoadInterstitial", 121);
    ASSERT_EQ(after.size(), 1u) << "expected the reload 2 s after the failure that followed the load";
    EXPECT_EQ(after[0] - from, 121) << "expected the failure on the next frame and the reload 2 s later";
    EXPECT_EQ(Controller().interstitialRetryAttempt, 1) << "expected the count to start again from 1";
    EXPECT_FALSE(log_.ContainsText("ad failed")) << "expected the interstitial to log nothing, got:\n" << log_.Dump();
}

TEST_F(AdManagerTest, TheRewardedAdLogsEachFailureWithItsCodeAndItsLoad) {
    Start({{"ads", {{"rewarded", {"NoFill", "Timeout", "Loaded"}}}}}, {"Reward"});
    // The loads fall on frames 1, 122 and 363. A third retry, 8 s after a failure on frame 364,
    // would come on frame 844 and so still inside these 1200 frames.
    const std::vector<int> loads = FramesOf("Mediation.LoadRewardedAd", 60 * 20);
    EXPECT_EQ(WaitsBetween(loads), (std::vector<double>{2, 4})) << "got " << Text(WaitsBetween(loads));
    std::vector<std::string> lines;
    for (const auto& l : log_.Lines())
        if (l.text.rfind("Rewarded", 0) == 0 || l.text.rfind("MAX", 0) == 0) lines.push_back(l.Formatted());
    const std::vector<std::string> expected = {"MAX SDK Initialized", "Rewarded ad failed to load with error code: NoFill",
                                               "Rewarded ad failed to load with error code: Timeout", "Rewarded ad loaded"};
    // Comparing the whole list checks the order as well, and that no further line of either kind
    // was written.
    EXPECT_EQ(lines, expected) << log_.Dump();
    EXPECT_EQ(Controller().rewardedRetryAttempt, 0);
}

TEST_F(AdManagerTest, WithNoFormatTheServiceStillStartsWithTheDevicesIdAndTheKeyAndNothingIsLoaded) {
    Start({{"attribution", {{"deviceId", "dev-0042"}}}}, lf::Json::array());
    game_->RunFor(10);
    // The full record is compared, so a load of any format would fail the test. It also fixes the
    // order: the device's id is read before it is passed on, and both id and key are set before
    // the service is initialised.
    const std::vector<std::string> expected = {"Attribution.GetAttributionId", "Mediation.SetUserId", "Mediation.SetSdkKey",
                                               "Mediation.InitializeSdk"};
    EXPECT_EQ(Calls(), expected);
    // The record holds only the names of these calls, so the values passed are asked of the
    // service itself.
    EXPECT_TRUE(game_->Sdk().Mediation().UserIdIs("dev-0042")) << "expected the attribution id as the user";
    EXPECT_TRUE(game_->Sdk().Mediation().SdkKeyIs(kKey)) << "expected the key of the scene data";
    EXPECT_TRUE(log_.Contains("MAX SDK Initialized", lf::LogLevel::Info)) << log_.Dump();
    EXPECT_EQ(log_.Count(lf::LogLevel::Warning) + log_.Count(lf::LogLevel::Error), 0u) << log_.Dump();
    for (const auto& line : log_.Lines())
        EXPECT_EQ(line.text.find(kKey), std::string::npos) << "expected the key never logged, got " << line.text;
}

TEST_F(AdManagerTest, EveryFormatIsSetUpInItsOrderOnceAndOnlyInterstitialAndRewardedAreRetried) {
    // 31 is the sum of all five type flags, one for each format in the expected list; 32 is
    // already refused as a setting.
    Start(lf::Json::object(), 31);
    // The formats are set up on the first frame and the failures arrive on the second. The first
    // retry is 2 s away, so no reload can mix into the list.
    game_->RunFrames(2);
    std::vector<std::string> setUp;
    for (const auto& c : Calls())
        if (c.rfind("Mediation.", 0) == 0 && c.find("Load") != std::string::npos) setUp.push_back(c);
        else if (c.find("Banner") != std::string::npos || c.find("MRec") != std::string::npos || c.find("Ready") != std::string::npos)
            setUp.push_back(c);
    const std::vector<std::string> expected = {
        "Mediation.LoadInterstitial",          "Mediation.LoadRewardedAd",
        "Mediation.IsRewardedInterstitialAdReady", "Mediation.LoadRewardedInterstitialAd",
        "Mediation.CreateBanner BottomCenter", "Mediation.SetBannerBackgroundColor 0 0 0 1",
        "Mediation.CreateMRec BottomCenter"};
    EXPECT_EQ(setUp, expected);
    // This unit id is a constant of the controller; the other formats' ids come from the scene
    // data.
    EXPECT_TRUE(game_->Sdk().Mediation().LastLoadedUnitIs(sdk::LocalMaxSdk::Format::RewardedInterstitial,
                                                          MaxMediationController::RewardedInterstitialAdUnitId));
    // The waits of 2, 4, 8, 16 and 32 s add up to 62 s, so the retried formats have reloaded
    // several times by now and a retry of the rewarded interstitial would have shown.
    game_->RunFor(100);
    EXPECT_EQ(CallsNamed("Mediation.LoadRewardedInterstitialAd"), 1u) << "expected the placeholder unit loaded once, never again";
    EXPECT_EQ(CallsNamed("Mediation.CreateBanner BottomCenter"), 1u);
    EXPECT_GT(CallsNamed("Mediation.LoadInterstitial"), 1u);
    EXPECT_GT(CallsNamed("Mediation.LoadRewardedAd"), 1u);
}

TEST_F(AdManagerTest, ARepeatedInitOrInitialisedEventSubscribesNothingTwiceAndRetriesOncePerFailure) {
    Start(lf::Json::object(), {"Inter", "Reward", "Banner"});
    // The first initialised event has to be handled before Init is repeated, so that the later
    // events meet formats that are already set up.
    game_->RunFrames(1);
    AdManager::Instance()->Init();
    AdManager::Instance()->Init();
    game_->RunFrames(2);
    EXPECT_EQ(CallsNamed("Mediation.InitializeSdk"), 3u);
    size_t initialised = 0;
    for (const auto& l : log_.Lines()) initialised += l.text == "MAX SDK Initialized" ? 1 : 0;
    EXPECT_EQ(initialised, 3u) << "expected each initialised event logged";
    EXPECT_EQ(game_->Sdk().Mediation().Handlers(), 5u) << "expected the initialised handler and the four load handlers, once each";
    EXPECT_EQ(CallsNamed("Mediation.CreateBanner BottomCenter"), 1u);
    EXPECT_EQ(CallsNamed("Mediation.LoadInterstitial"), 1u) << "expected one load cycle";
    // A failure handler subscribed twice would have counted this one failure as 2, and the next
    // wait would be 4 s.
    EXPECT_EQ(Controller().interstitialRetryAttempt, 1) << "expected the failure counted once";
    // The failure came on frame 2, so the reload is due on frame 122. This runs to frame 129, well
    // before the next one on frame 363.
    game_->RunFor(2.1);
    EXPECT_EQ(CallsNamed("Mediation.LoadInterstitial"), 2u) << "expected one reload for the one failure";
    EXPECT_EQ(CallsNamed("Mediation.LoadRewardedAd"), 2u);
}

TEST_F(AdManagerTest, ASecondAdManagerDestroysItsObjectAndStartsNothing) {
    Start(lf::Json::object(), {"Inter"});
    AdManager* first = AdManager::Instance();
    ASSERT_EQ(first, object_->GetComponent<AdManager>());
    std::string error;
    // An empty error tells an object that was destroyed as it was made from data that was refused,
    // which gives no object either.
    lf::Ref<lf::GameObject> second = Build(*game_, AdObject("AdManager2", {"Inter"}), error);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_FALSE(second) << "expected the second ad manager's object destroyed as it was made";
    game_->RunFrames(3);
    EXPECT_EQ(AdManager::Instance(), first);
    EXPECT_EQ(object_->SceneHandle(), game_->GetWorld().PersistentScene()) << "expected the first kept across scene loads";
    EXPECT_EQ(CallsNamed("Mediation.InitializeSdk"), 1u);
    EXPECT_EQ(CallsNamed("Mediation.LoadInterstitial"), 1u);
}

TEST_F(AdManagerTest, AServiceThatNeverReportsItselfInitialisedSetsUpNothing) {
    Start({{"ads", {{"initialized", false}}}}, 31);
    game_->RunFor(10);
    // Looking at the last entry is enough, as any later call would have taken its place.
    EXPECT_EQ(Calls().back(), "Mediation.InitializeSdk") << "expected nothing after the start";
    EXPECT_FALSE(log_.ContainsText("MAX SDK Initialized"));
}

TEST_F(AdManagerTest, TheControllerGoneTakesItsHandlersAndItsRetryWithIt) {
    Start(lf::Json::object(), {"Inter", "Reward"});
    game_->RunFrames(2);  // both loads failed, their retries wait
    EXPECT_EQ(game_->Sdk().Mediation().Handlers(), 5u);
    // From here on object_ and Controller() must not be used.
    game_->GetWorld().Destroy(object_);
    game_->RunFrames(1);
    EXPECT_EQ(game_->Sdk().Mediation().Handlers(), 0u) << "expected every handler removed";
    const size_t loads = Calls().size();
    // 5 s is well past the 2 s that both retries were waiting for. The total of calls is compared,
    // so any call to the services would be noticed, not just a load.
    game_->RunFor(5);
    EXPECT_EQ(Calls().size(), loads) << "expected no retry of a controller that is gone";
}

TEST(TypeAdsUseTest, IsReadAsNamesOrTheirSumAndABadOneIsNamed) {
    HeadlessGame game;
    struct Case {
        lf::Json value;
        TypeAdsMax expected;
    };
    // The number is the sum of the flags, so 6 stands for Banner and Reward together. An empty
    // list is valid and means no format.
    for (const Case& c : {Case{{"Inter", "MRec"}, TypeAdsMax::Inter | TypeAdsMax::MRec}, Case{6, TypeAdsMax::Banner | TypeAdsMax::Reward},
                          Case{lf::Json::array(), TypeAdsMax::None}}) {
        std::string error;
        lf::GameObject* o = Build(game, AdObject("Ads", c.value), error);
        ASSERT_NE(o, nullptr) << c.value.dump() << ": " << error;
        EXPECT_EQ(o->GetComponent<MaxMediationController>()->TypeAdsUse, c.expected) << c.value.dump();
        // Each object carries an AdManager too, and only one may exist in a run: left alive, this
        // one would make the next case's object destroy itself.
        game.GetWorld().Destroy(o);
    }
    // Three ways to be wrong: one unknown name in a list, a number just above the largest sum of
    // 31, and a name that is not in a list.
    for (const lf::Json& bad : {lf::Json{"Inter", "Rewards"}, lf::Json(32), lf::Json("Inter")}) {
        std::string error;
        EXPECT_EQ(Build(game, AdObject("Bad", bad), error), nullptr) << bad.dump();
        EXPECT_NE(error.find("TypeAdsUse"), std::string::npos) << bad.dump() << ": expected the setting named, got " << error;
    }
}

}  // namespace
