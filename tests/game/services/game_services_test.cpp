// The game services and the analytics facade on the local services: the start-up order on the
// first frame, readiness when the dependency check completes on its worker thread ("Login" once,
// from there), events dropped before and logged in full after, a failed check named with its
// status, the time scale on going to the background and back, the push token, one set of
// services a run, and no key, token or device id in anything the game writes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/engine.h"
#include "engine/log/log.h"
#include "game/game_driver_hooks.h"
#include "game/services/analytic_manager.h"
#include "game/services/game_services.h"
#include "game/services/user_properties.h"
#include "tests/game/game_fixture.h"

namespace {

using lf::test::HeadlessGame;

// Goes into the scene data through ServicesObject and is checked through DevKeyIs, which answers
// only whether the key matches.
constexpr const char* kDevKey = "Zq9Wm4Tx7Kp2Lr8Vn3Bc6D";

// Scene data for an object with a single GameServices component. The name is a parameter so that a
// test can build a second object beside the first.
lf::Json ServicesObject(const char* name = "GameServices") {
    return lf::Json{{"name", name}, {"components", lf::Json::array({lf::Json{{"type", "GameServices"}, {"APPFLYER_APP_KEY", kDevKey}}})}};
}

// Holds one game at a time with one GameServices object in it. Start builds both and may be called
// again within a test, which replaces the game and the object; anything obtained from the earlier
// game must not be used after that.
class GameServicesTest : public ::testing::Test {
protected:
    // The argument scripts the local services, for example the frame or the status of the
    // dependency check; an empty object keeps their defaults. It returns void because ASSERT_NE
    // needs that. No frame is run here, so a test can look at the state before the start-up.
    void Start(lf::Json services = lf::Json::object()) {
        game_ = std::make_unique<HeadlessGame>(lf::test::HeadlessOptions{.services = std::move(services)});
        std::string error;
        object_ = lf::test::BuildFromData(*game_, ServicesObject(), error);
        ASSERT_NE(object_, nullptr) << error;
    }
    // Goes through object_, so it is valid only while that object lives. A test that lets a later
    // GameServices take over must use the new object instead.
    GameServices& Services() { return *object_->GetComponent<GameServices>(); }
    LocalSdk& Sdk() { return game_->Sdk(); }
    std::vector<std::string> Calls() { return Sdk().Services().calls.Calls(); }
    std::vector<std::string> Events() { return Sdk().Analytics().EventNames(); }
    // Every form of the facade once, with `tag` in each name.
    static void LogEveryForm(const std::string& tag) {
        AnalyticManager::LogEvent(tag);
        AnalyticManager::LogEvent(tag + " one", "p", "v");
        AnalyticManager::LogEvent(tag + " list", {{"n", int64_t{3}}, {"s", std::string("x")}});
        AnalyticManager::SetFirebaseUserProperties(UserProperties::GEM, tag);
    }

    // Declared before the game, so it is destroyed after it and captures from before the game is
    // made until it is gone.
    lf::LogCapture log_;
    std::unique_ptr<HeadlessGame> game_;
    // Not owned: the object belongs to the world of game_ and goes when that world destroys it.
    lf::GameObject* object_ = nullptr;
};

TEST_F(GameServicesTest, StartsEveryServiceInOrderOnItsFirstFrameAndIsReadyWhenTheCheckCompletes) {
    Start();
    EXPECT_TRUE(Calls().empty()) << "expected nothing started at creation";
    game_->RunFrames(1);
    // The whole record is compared, so a missing, extra or swapped call fails. The check is only
    // requested in this frame; the services after it start without waiting for its answer.
    const std::vector<std::string> expected = {"Messaging.SetTokenRegistrationOnInitEnabled true",
                                               "Firebase.CheckAndFixDependenciesAsync",
                                               "Social.IsInitialized",  // FBManager's start-up
                                               "Social.Init",
                                               "Attribution.SetIsDebug false",
                                               "Attribution.InitSdk",
                                               "Attribution.StartSdk"};
    EXPECT_EQ(Calls(), expected);
    EXPECT_TRUE(Sdk().Attribution().DevKeyIs(kDevKey)) << "expected the key of the scene data";
    EXPECT_TRUE(Sdk().Attribution().AppIdIs("")) << "expected no app id";
    EXPECT_FALSE(Sdk().Attribution().HasReceiver());
    EXPECT_EQ(game_->Clock().TargetFrameRate(), 60);
    // Still false after the first frame, because by default the answer to the check arrives in the
    // second.
    EXPECT_FALSE(Services().FirebaseInited());
    EXPECT_NE(Services().FbManager(), nullptr);

    game_->RunFrames(1);
    EXPECT_TRUE(Services().FirebaseInited());
    EXPECT_TRUE(Services().FirebaseApp()) << "expected the default app once ready";
    EXPECT_TRUE(log_.Contains("<color=green>Firebase Inited Successfully!</color>", lf::LogLevel::Info)) << log_.Dump();
    // Fatal on a mismatch, because the first entry of the thread list is read just below and must
    // exist.
    ASSERT_EQ(Events(), std::vector<std::string>{"Login"});
    const auto threads = Sdk().Analytics().EventThreads();
    EXPECT_NE(threads[0], std::this_thread::get_id()) << "expected \"Login\" logged from the thread that completed the check";
    // Ties the event to the very thread that ran the check; the line above only rules out the
    // test's own thread.
    EXPECT_EQ(threads[0], Sdk().Firebase().CheckThreads().at(0));
    EXPECT_EQ(Sdk().Messaging().Handlers(), 2u) << "expected the token and message handlers subscribed";
    // Runs well past the start-up, so that a late second "Login", warning or error would still be
    // caught by the checks below.
    game_->RunFor(2);
    EXPECT_EQ(Events(), std::vector<std::string>{"Login"}) << "expected \"Login\" once a run";
    EXPECT_EQ(log_.Count(lf::LogLevel::Warning) + log_.Count(lf::LogLevel::Error), 0u) << log_.Dump();
}

TEST_F(GameServicesTest, CallsBeforeTheServicesAreReadyAreDroppedAndAfterForwardedInFull) {
    // The check answers on frame 30. 1 + 28 = 29 frames leave the services one frame short of
    // ready, and the single frame after that completes the check.
    Start({{"firebase", {{"frame", 30}}}});
    game_->RunFrames(1);
    LogEveryForm("early");
    game_->RunFrames(28);
    LogEveryForm("still early");
    EXPECT_TRUE(Sdk().Analytics().Entries().empty()) << Sdk().Analytics().Entries().dump();
    game_->RunFrames(1);
    LogEveryForm("ready");
    // An event without parameters is recorded as a bare string, one with parameters as an object,
    // and a user property as an object of its own. "Login" stands first because the completion
    // logs it during frame 30, before the test makes its own calls. None of the early calls may
    // turn up, so they are dropped and not queued.
    const lf::Json expected = lf::Json::parse(R"(["Login", "ready", {"event": "ready one", "params": {"p": "v"}},
        {"event": "ready list", "params": {"n": 3, "s": "x"}}, {"userProperty": "gem", "value": "ready"}])");
    EXPECT_EQ(Sdk().Analytics().Entries(), expected);
}

TEST_F(GameServicesTest, AFailedCheckLogsItsStatusAndLeavesAnalyticsShutWhileTheRestStarts) {
    for (const char* status : {"Missing", "UpdateRequired"}) {
        SCOPED_TRACE(status);
        // A capture for each status, so a line logged in the first pass cannot satisfy or spoil
        // the checks of the second.
        lf::LogCapture log;
        Start({{"firebase", {{"status", status}}}});
        // One frame more than the default check needs to answer, so the failure has been handled
        // by now.
        game_->RunFrames(3);
        EXPECT_TRUE(log.Contains(std::string("Could not resolve all Firebase dependencies: ") + status, lf::LogLevel::Error))
            << log.Dump();
        EXPECT_FALSE(log.ContainsText("Firebase Inited")) << log.Dump();
        EXPECT_FALSE(Services().FirebaseInited());
        EXPECT_FALSE(Services().FirebaseApp());
        LogEveryForm("later");
        game_->RunFor(1);
        // Looks at the entries and not only at event names, so the user property set by
        // LogEveryForm is covered too.
        EXPECT_TRUE(Sdk().Analytics().Entries().empty()) << "expected nothing, not even \"Login\", got "
                                                         << Sdk().Analytics().Entries().dump();
        EXPECT_TRUE(Sdk().Attribution().Started()) << "expected the attribution service started all the same";
        // The push handlers are subscribed once the services are ready, which never happens after
        // a failed check.
        EXPECT_EQ(Sdk().Messaging().Handlers(), 0u);
    }
}

TEST_F(GameServicesTest, GoingToTheBackgroundStopsTheGameClockAndComingBackRunsItAtExactlyOne) {
    Start();
    game_->RunFrames(2);
    // A scale other than 1, so that restoring the earlier value can be told apart from setting
    // exactly 1.
    game_->Eng().Clock().SetTimeScale(0.25f);
    game_->Eng().SetBackground(true);
    EXPECT_EQ(game_->Clock().TimeScale(), 0.0f);
    const double before = game_->Clock().TimeD();
    game_->RunFor(3);
    // Exact equality is meant: with a time scale of 0 each frame adds nothing, so not even a
    // rounding difference is allowed.
    EXPECT_EQ(game_->Clock().TimeD(), before) << "expected no game time in the background";
    game_->Eng().SetBackground(false);
    EXPECT_EQ(game_->Clock().TimeScale(), 1.0f) << "expected exactly 1, not the 0.25 of before";
}

TEST_F(GameServicesTest, EachPushTokenReplacesTheOneBeforeOnceTheServicesAreReady) {
    Start({{"firebase", {{"frame", 5}}}});
    game_->RunFrames(1);
    // Raised on frame 1 with the check due on frame 5, so nobody is subscribed. The token must be
    // lost and not delivered later.
    Sdk().Messaging().RaiseToken("tok-before");
    game_->RunFrames(1);
    EXPECT_EQ(Services().FirebaseMesssageToken(), "") << "expected no handler before the services are ready";
    // Makes 6 frames in all, one past the answer on frame 5, so the handlers are in place.
    game_->RunFrames(4);
    Sdk().Messaging().RaiseToken("tok-1");
    // Two tokens with no frame between them: the later one must win. The message raised after them
    // must leave the token alone.
    Sdk().Messaging().RaiseToken("tok-2");
    Sdk().Messaging().RaiseMessage({"news", {{"k", "v"}}});
    game_->RunFrames(1);
    EXPECT_EQ(Services().FirebaseMesssageToken(), "tok-2");
}

TEST_F(GameServicesTest, ALaterGameServicesTakesOverTheRunsServicesAndStartsNothingAgain) {
    Start();
    game_->RunFrames(5);  // the start-up's answers (the social network's activation) are in
    // Counted only after the start-up's late calls have been made; otherwise one of them would
    // look like a second start in the comparison below.
    const size_t calls = Calls().size();
    // A checked handle, which turns false once the object is destroyed. The raw pointer in object_
    // cannot tell and must not be used after the next frames.
    const lf::Ref<lf::GameObject> first(object_);
    std::string error;
    lf::GameObject* second = lf::test::BuildFromData(*game_, ServicesObject("GameServices2"), error);
    ASSERT_NE(second, nullptr) << error;
    game_->RunFrames(3);
    EXPECT_FALSE(first) << "expected the older one destroyed";
    EXPECT_EQ(GameServices::Registered(), second->GetComponent<GameServices>());
    EXPECT_EQ(Calls().size(), calls) << "expected no second start";
    EXPECT_TRUE(second->GetComponent<GameServices>()->FirebaseInited()) << "expected the run's readiness taken over";
    // The old object's destruction must not take the handlers along while a successor lives. The
    // end of this test checks the other half: when the last one goes, both handlers go with it.
    EXPECT_EQ(Sdk().Messaging().Handlers(), 2u) << "expected the push handlers kept";
    AnalyticManager::LogEvent("after");
    EXPECT_EQ(Events(), (std::vector<std::string>{"Login", "after"}));
    game_->GetWorld().Destroy(second);
    game_->RunFrames(1);
    EXPECT_EQ(Sdk().Messaging().Handlers(), 0u) << "expected the last one gone to take its handlers";
}

TEST_F(GameServicesTest, WithoutGameServicesOrWhileQuittingNothingIsLoggedAndNothingIsMade) {
    // A game without any GameServices object, so the facade finds none registered.
    game_ = std::make_unique<HeadlessGame>();
    const size_t objects = game_->GetWorld().ObjectCount();
    LogEveryForm("none");
    // Compares the number of all objects, so a helper object made under some other name or type
    // would be noticed as well.
    EXPECT_EQ(game_->GetWorld().ObjectCount(), objects) << "expected the facade never to make a game-services object";
    EXPECT_TRUE(game_->GetWorld().FindObjectsOfType<GameServices>(true).empty());
    EXPECT_EQ(Sdk().Analytics().Count(), 0u);

    Start();
    game_->RunFrames(2);
    ASSERT_EQ(Events().size(), 1u);
    // No frame runs between the quit and the calls, so the events must be refused because of the
    // quitting itself and not because the object has already gone.
    game_->GetWorld().Quit(0);
    LogEveryForm("quitting");
    EXPECT_EQ(Events().size(), 1u) << "expected nothing logged once the run is quitting";
}

TEST(GameServicesSecretsTest, NoKeyTokenOrDeviceIdReachesTheLogTheAnalyticsFileTheSnapshotOrTheCallRecord) {
    // Made before the game, so the lines logged while the game is being built are searched too.
    lf::LogCapture log;
    // Scripts a push token for frame 10 and a device id. Both are distinct words that can be
    // searched for in whatever the game writes.
    HeadlessGame game({.services = {{"push", {{"tokens", {{{"frame", 10}, {"token", "tok-secret-0451"}}}}}},
                                    {"attribution", {{"deviceId", "dev-secret-0452"}}}}});
    std::string error;
    ASSERT_TRUE(lf::test::LoadStartupScene(game, error)) << error;
    ASSERT_TRUE(lf::test::RunStartup(game));
    game.RunFor(3);
    ASSERT_NE(GameServices::Registered(), nullptr);
    // Shows that the token and the device id really arrived where they are used. Without this,
    // their absence from the written text would prove nothing.
    EXPECT_EQ(GameServices::Registered()->FirebaseMesssageToken(), "tok-secret-0451") << "expected the token kept in memory";
    EXPECT_TRUE(game.Sdk().Mediation().UserIdIs("dev-secret-0452"));

    // Gathers the log, the analytics file, the driver's snapshot and the call record into one
    // text, so a single search covers all four. A new place the game writes to has to be added
    // here to be covered.
    std::string written;
    for (const auto& line : log.Lines()) written += line.Formatted() + "\n";
    std::ifstream analytics(game.DataDir() / sdk::LocalAnalytics::kFileName);
    written += std::string(std::istreambuf_iterator<char>(analytics), {});
    GameDriverHooks hooks(game.Eng());
    lf::Json snapshot = lf::Json::object();
    hooks.Snapshot(snapshot);
    written += snapshot.dump();
    for (const auto& call : game.Sdk().Services().calls.Calls()) written += call + "\n";
    // Guards against an empty search: a missing file or snapshot would otherwise pass every check
    // for absence.
    EXPECT_NE(written.find("Login"), std::string::npos) << "expected the analytics file and the snapshot read";
    // The token, the device id, and the keys and ad units of the start-up scene.
    for (const char* secret : {"tok-secret-0451", "dev-secret-0452", "Lf8Cm5Ux4Nu2Ly8Bh9Cp3V",
                               "lanefall-placeholder_sdk-key", "a1b2c3d4e5f60718", "b2c3d4e5f6071829"})
        EXPECT_EQ(written.find(secret), std::string::npos) << "expected \"" << secret << "\" nowhere, got:\n" << written;
}

// The dependency check's completion on its own thread, the frame not waiting for it, while the
// main thread logs events, raises push tokens and reads the services: the thread-sanitizer run
// plays this one.
TEST(GameServicesThreadsTest, TheCompletionOnItsThreadRacesWithNothingOfTheMainThread) {
    HeadlessGame game;
    // Lets the frames go on while the check completes, so the completion can fall anywhere among
    // the ticks below. Otherwise a frame would wait for it and there would be no overlap to test.
    game.Sdk().Firebase().FrameWaitsForCheck(false);
    std::string error;
    lf::GameObject* object = lf::test::BuildFromData(game, ServicesObject(), error);
    ASSERT_NE(object, nullptr) << error;
    GameServices* services = object->GetComponent<GameServices>();
    game.RunFrames(2);  // the check starts, then completes on its thread while the frames go on
    constexpr int kTicks = 200;
    int ready = 0;
    for (int i = 0; i < kTicks; ++i) {
        // Readiness is read before the event is logged. It may turn true between the two, so a
        // tick can be logged without being counted; the count is a lower bound and is compared as
        // one at the end.
        ready += services->FirebaseInited() ? 1 : 0;  // seen ready before the tick: it must be logged
        AnalyticManager::LogEvent("Tick " + std::to_string(i));
        game.Sdk().Messaging().RaiseToken("tok-" + std::to_string(i));
        (void)services->FirebaseMesssageToken();
        game.RunFrames(1);
    }
    // The ticks may all pass before the check completes. Waiting here ensures that the handler is
    // subscribed before the last token is raised.
    game.Sdk().Firebase().WaitForChecks();
    game.Sdk().Messaging().RaiseToken("tok-last");
    game.RunFrames(2);
    const std::vector<std::string> events = game.Sdk().Analytics().EventNames();
    EXPECT_EQ(std::count(events.begin(), events.end(), "Login"), 1) << "expected \"Login\" once";
    // Readiness only goes from false to true: the ticks logged are the last ones, every one of them.
    std::vector<std::string> ticks;
    // "Login" comes from the other thread and may land between ticks, so it is taken out before
    // the order of the ticks is checked.
    for (const auto& e : events)
        if (e != "Login") ticks.push_back(e);
    // With 150 ticks logged the first must be "Tick 50", since 200 - 150 + 0 = 50, and the last
    // "Tick 199". If readiness came after the last tick the list is empty and the loop does not
    // run.
    for (size_t k = 0; k < ticks.size(); ++k)
        EXPECT_EQ(ticks[k], "Tick " + std::to_string(kTicks - ticks.size() + k)) << "expected no gap in the ticks logged";
    EXPECT_GE(static_cast<int>(ticks.size()), ready) << "expected every tick seen ready to be logged";
    EXPECT_EQ(services->FirebaseMesssageToken(), "tok-last") << "expected the token handler subscribed by the completion";
}

}  // namespace
