// The local stand-ins of the outside services, alone: each reads its section of the services
// script (a bad value named with the file and the place), answers on the frames the script
// gives (offline by default), records the calls without their keys and ids, and is safe where
// the service must be safe from any thread.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/log.h"
#include "sdk/analytics/local_analytics.h"
#include "sdk/attribution/local_attribution.h"
#include "sdk/firebase/local_firebase_app.h"
#include "sdk/firebase/local_messaging.h"
#include "sdk/mediation/local_max_sdk.h"
#include "tests/support/headless_game.h"

namespace {

// Parses a script that is expected to be good in its outline; bad values inside a section are left
// for the ReadOptions calls. EXPECT is used because an ASSERT cannot return from a function that
// has a result.
sdk::ServicesScript Script(const char* json) {
    sdk::ServicesScript script;
    std::string error;
    EXPECT_TRUE(sdk::ServicesScript::FromJson(lf::Json::parse(json), "s.json", script, error)) << error;
    return script;
}

// Stops at the first section refused, so `error` keeps that reader's message and no later one
// overwrites it. The options read are thrown away: callers want only the verdict and the message.
// A section missing from the script is accepted, which lets a case name just one.
bool ReadAll(const sdk::ServicesScript& script, std::string& error) {
    sdk::LocalMaxSdk::Options ads;
    sdk::LocalFirebaseApp::Options firebase;
    sdk::LocalMessaging::Options push;
    sdk::LocalAttribution::Options attribution;
    return sdk::LocalMaxSdk::ReadOptions(script, ads, error) && sdk::LocalFirebaseApp::ReadOptions(script, firebase, error) &&
           sdk::LocalMessaging::ReadOptions(script, push, error) &&
           sdk::LocalAttribution::ReadOptions(script, attribution, error);
}

std::string Join(const std::vector<std::string>& list) {
    std::string out;
    // The separator goes in front of an entry once there is text before it: "a", "b" gives "a |
    // b", and an empty list gives "".
    for (const auto& s : list) out += (out.empty() ? "" : " | ") + s;
    return out;
}

TEST(ServicesScriptSectionsTest, ABadValueIsRefusedNamingTheFileAndThePlace) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // Each script has one fault. Positions count from 0, so the second outcome "Nofill" is at /1,
    // and it is refused for its letter case alone. Some expected texts stop in the middle of a
    // list of names, leaving the rest of the list free to grow.
    const Case cases[] = {
        {R"({"ads": {"interstitial": ["Loaded", "Nofill"]}})",
         "s.json: /ads/interstitial/1: expected Loaded or an error code (Unspecified, NoFill,"},
        {R"({"ads": {"rewarded": []}})", "s.json: /ads/rewarded: expected a list of one or more load outcomes, got []"},
        {R"({"ads": {"initialized": 0}})", "s.json: /ads/initialized: expected the frames until the service is initialised"},
        {R"({"ads": {"loadAfter": 1.5}})", "s.json: /ads/loadAfter: expected a whole number from 1 up, got 1.5"},
        {R"({"ads": {"banner": ["Loaded"]}})", "s.json: /ads/banner: not a setting of this service (it reads initialized,"},
        {R"({"firebase": {"status": "Gone"}})", "s.json: /firebase/status: expected one of Available, Disabled,"},
        {R"({"firebase": {"frame": -1}})", "s.json: /firebase/frame: expected a whole number from 0 up, got -1"},
        {R"({"push": {"tokens": [{"frame": 3}]}})", "s.json: /push/tokens/0: a token needs its \"token\""},
        {R"({"push": {"tokens": [{"token": "x", "when": 2}]}})", "s.json: /push/tokens/0/when: not a field of a token"},
        {R"({"push": {"messages": [{"data": {"k": 1}}]}})", "s.json: /push/messages/0/data/k: expected a string, got 1"},
        {R"({"attribution": {"deviceId": ""}})", "s.json: /attribution/deviceId: expected a device id, got an empty string"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ReadAll(Script(c.json), error)) << c.json << ": expected refused";
        // A match at position 0 is asked for, so the message must start with the expected text and
        // may continue.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.json << ": expected \"" << c.expected << "...\", got \"" << error << "\"";
    }
    std::string error;
    // Also shows the looser forms: "initialized" may be false instead of a number of frames, and a
    // message may come without a frame or data.
    EXPECT_TRUE(ReadAll(Script(R"({"ads": {"initialized": false, "interstitial": ["Loaded"]}, "firebase": {"frame": 9},
                                   "push": {"tokens": [{"frame": 2, "token": "t"}], "messages": [{"from": "f"}]},
                                   "attribution": {"deviceId": "d"}, "social": {"anything": 1}})"),
                        error))
        << "expected a script of every section read (the social one is not theirs), got " << error;
}

class LocalMaxSdkTest : public ::testing::Test {
protected:
    // Subscribes to every load event, writing what arrives into `heard`.
    void Listen(sdk::LocalMaxSdk& max) {
        max.OnInterstitialLoaded([this](const std::string&) { heard.push_back("interstitial loaded"); });
        // A failure is written with the name of its code, so one line such as "interstitial
        // NoFill" shows both the format and the reason.
        max.OnInterstitialLoadFailed([this](const std::string&, const sdk::MaxErrorInfo& e) {
            heard.push_back("interstitial " + std::string(lf::EnumName(e.code)));
        });
        max.OnRewardedAdLoaded([this](const std::string&) { heard.push_back("rewarded loaded"); });
        max.OnRewardedAdLoadFailed([this](const std::string&, const sdk::MaxErrorInfo& e) {
            heard.push_back("rewarded " + std::string(lf::EnumName(e.code)));
        });
    }
    // Reads only the "ads" section out of a whole script, so `json` must include that outer
    // member.
    sdk::LocalMaxSdk::Options OptionsOf(const char* json) {
        sdk::LocalMaxSdk::Options options;
        std::string error;
        EXPECT_TRUE(sdk::LocalMaxSdk::ReadOptions(Script(json), options, error)) << error;
        return options;
    }

    sdk::LocalServices services;
    std::vector<std::string> heard;
};

TEST_F(LocalMaxSdkTest, OfflineItIsInitialisedOnTheNextFrameAndEveryLoadFailsWithNoFillAFrameLater) {
    // Made without options, which is the offline behaviour checked below.
    sdk::LocalMaxSdk max(services);
    int initialised = 0;
    max.OnSdkInitialized([&] { ++initialised; });
    Listen(max);
    max.SetUserId("device-42");
    max.SetSdkKey("secret-key");
    max.InitializeSdk();
    EXPECT_EQ(initialised, 0) << "expected the initialised event on a later frame";
    services.events.RunDue();
    EXPECT_EQ(initialised, 1);
    max.LoadInterstitial("aaaa");
    max.LoadRewardedAd("bbbb");
    // Listen subscribes to nothing for this format; its outcome is seen through
    // IsRewardedInterstitialAdReady.
    max.LoadRewardedInterstitialAd("cccc");
    EXPECT_TRUE(heard.empty());
    // One frame is enough for the loads here, against two in the test with "loadAfter": 2.
    services.events.RunDue();
    EXPECT_EQ(Join(heard), "interstitial NoFill | rewarded NoFill");
    EXPECT_FALSE(max.IsRewardedInterstitialAdReady("cccc")) << "expected nothing loaded offline";

    EXPECT_TRUE(max.UserIdIs("device-42") && max.SdkKeyIs("secret-key")) << "expected the id and key kept in memory";
    // The unit is remembered from the request: this load failed with NoFill and still counts as
    // the last one.
    EXPECT_TRUE(max.LastLoadedUnitIs(sdk::LocalMaxSdk::Format::Interstitial, "aaaa"));
    const std::string calls = Join(services.calls.Calls());
    // The whole record is compared, so a call added above changes this text. Subscriptions and the
    // comparing questions such as UserIdIs leave no entry, while the readiness question does.
    EXPECT_EQ(calls,
              "Mediation.SetUserId | Mediation.SetSdkKey | Mediation.InitializeSdk | Mediation.LoadInterstitial | "
              "Mediation.LoadRewardedAd | Mediation.LoadRewardedInterstitialAd | Mediation.IsRewardedInterstitialAdReady");
    for (const char* secret : {"device-42", "secret-key", "aaaa"})
        EXPECT_EQ(calls.find(secret), std::string::npos) << "expected no id or key in the record, got " << calls;
}

TEST_F(LocalMaxSdkTest, EachFormatAnswersWithItsOutcomesInOrderAndTheLastRepeats) {
    sdk::LocalMaxSdk max(services, OptionsOf(R"({"ads": {"interstitial": ["NoFill", "Loaded"], "rewarded": ["Timeout"],
                                                        "rewardedInterstitial": ["Loaded"], "loadAfter": 2}})"));
    Listen(max);
    // The list NoFill, Loaded serves three loads as NoFill, Loaded, Loaded. Loads of the same unit
    // are not merged: each takes an outcome and raises its own event.
    for (int i = 0; i < 3; ++i) max.LoadInterstitial("i");
    max.LoadRewardedAd("r");
    max.LoadRewardedAd("r");
    max.LoadRewardedInterstitialAd("ri");
    services.events.RunDue();
    EXPECT_TRUE(heard.empty()) << "expected the outcomes two frames after the loads, got " << Join(heard);
    EXPECT_FALSE(max.IsRewardedInterstitialAdReady("ri"));
    services.events.RunDue();
    // All the loads fall due in the same frame, so the order here is the order of the calls.
    // Rewarded has a list of its own, so the interstitial loads used up none of it.
    EXPECT_EQ(Join(heard), "interstitial NoFill | interstitial loaded | interstitial loaded | rewarded Timeout | rewarded Timeout");
    EXPECT_TRUE(max.IsRewardedInterstitialAdReady("ri"));
    // Readiness belongs to the unit that was loaded, not to the format as a whole.
    EXPECT_FALSE(max.IsRewardedInterstitialAdReady("another unit"));
}

TEST_F(LocalMaxSdkTest, NeverInitialisedWhenTheScriptSaysSoAndAnUnsubscribedHandlerHearsNothing) {
    sdk::LocalMaxSdk never(services, OptionsOf(R"({"ads": {"initialized": false}})"));
    int initialised = 0;
    never.OnSdkInitialized([&] { ++initialised; });
    never.InitializeSdk();
    for (int i = 0; i < 5; ++i) services.events.RunDue();
    EXPECT_EQ(initialised, 0);

    sdk::LocalMaxSdk max(services, OptionsOf(R"({"ads": {"initialized": 3}})"));
    const sdk::MaxHandlerId a = max.OnSdkInitialized([&] { ++initialised; });
    const sdk::MaxHandlerId b = max.OnInterstitialLoaded([&](const std::string&) { heard.push_back("loaded"); });
    // Handlers of different events are counted together: one for the initialisation and one for
    // interstitials.
    EXPECT_EQ(max.Handlers(), 2u);
    EXPECT_TRUE(max.Unsubscribe(b));
    EXPECT_FALSE(max.Unsubscribe(b)) << "expected a handler removed once";
    max.InitializeSdk();
    // With "initialized": 3 the first two frames must stay silent and the third brings the event.
    services.events.RunDue();
    services.events.RunDue();
    EXPECT_EQ(initialised, 0) << "expected the initialised event three frames after the start";
    services.events.RunDue();
    EXPECT_EQ(initialised, 1);
    EXPECT_TRUE(max.Unsubscribe(a));
    EXPECT_EQ(max.Handlers(), 0u);
}

TEST(LocalAnalyticsTest, EachCallIsALineOfTheFileAndAnEntryOfTheSnapshot) {
    lf::test::TempDir dir;
    sdk::LocalServices services;
    const auto file = dir.Path() / sdk::LocalAnalytics::kFileName;
    {
        sdk::LocalAnalytics analytics(services, file);
        analytics.LogEvent("Login");
        analytics.LogEvent("Play", "song", "Copper Sky");
        // Numbers stay numbers in the JSON (1200, 0.5), unlike the user property below, whose "3"
        // is a text.
        analytics.LogEvent("Score", {{"points", int64_t{1200}}, {"share", 0.5}, {"mode", std::string("free")}});
        analytics.SetUserProperty("gem", "3");
        // Neither \xff nor \xfe can occur in UTF-8. Each becomes one U+FFFD, the bytes EF BF BD,
        // because JSON text has to be valid Unicode.
        analytics.LogEvent("Bad \xff\xfe name");
        // In the snapshot an event without parameters is just its name, while the file writes it
        // as an object with an "event" member.
        EXPECT_EQ(analytics.Entries(),
                  lf::Json::parse(R"(["Login", {"event": "Play", "params": {"song": "Copper Sky"}},
                                     {"event": "Score", "params": {"points": 1200, "share": 0.5, "mode": "free"}},
                                     {"userProperty": "gem", "value": "3"}, "Bad \ufffd\ufffd name"])"));
        EXPECT_EQ(Join(analytics.EventNames()), "Login | Play | Score | Bad \xEF\xBF\xBD\xEF\xBF\xBD name")
            << "expected the user property left out";
    }
    // A later run appends.
    sdk::LocalAnalytics again(services, file);
    again.LogEvent("Login");
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const std::vector<std::string> expected = {
        R"({"event":"Login"})",
        R"({"event":"Play","params":{"song":"Copper Sky"}})",
        R"({"event":"Score","params":{"points":1200,"share":0.5,"mode":"free"}})",
        R"({"userProperty":"gem","value":"3"})",
        "{\"event\":\"Bad \xEF\xBF\xBD\xEF\xBF\xBD name\"}",
        R"({"event":"Login"})",
    };
    // Five lines from the first run and one from the second. The lines are compared as text, so
    // the order of members counts: points, share, mode, as they were given.
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(services.calls.Calls().front(), "Analytics.LogEvent Login");
}

TEST(LocalAnalyticsTest, AFileThatCannotBeOpenedIsLoggedOnceAndTheCallsAreKept) {
    lf::test::TempDir dir;
    sdk::LocalServices services;
    lf::LogCapture log;
    // The missing folder is not created for the file, so opening fails.
    sdk::LocalAnalytics analytics(services, dir.Path() / "no such folder" / sdk::LocalAnalytics::kFileName);
    for (int i = 0; i < 3; ++i) analytics.LogEvent("Login");
    // Three events give one warning, yet all three are counted below: the snapshot does not depend
    // on the file.
    EXPECT_EQ(log.Count(lf::LogLevel::Warning), 1u) << "expected one warning, got:\n" << log.Dump();
    EXPECT_TRUE(log.ContainsText("no such folder")) << log.Dump();
    EXPECT_EQ(analytics.Count(), 3u);
}

TEST(LocalAnalyticsTest, CallsFromManyThreadsAreEachOneWholeLine) {
    lf::test::TempDir dir;
    sdk::LocalServices services;
    const auto file = dir.Path() / sdk::LocalAnalytics::kFileName;
    constexpr int kThreads = 4, kEach = 100;
    {
        sdk::LocalAnalytics analytics(services, file);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            // `t` is captured by value because the loop goes on changing it while the thread runs.
            threads.emplace_back([&analytics, t] {
                for (int i = 0; i < kEach; ++i) {
                    analytics.LogEvent("Thread " + std::to_string(t), "i", std::to_string(i));
                    // True for i = 0, 10, ..., 90: ten user properties per thread, mixed in among
                    // the events.
                    if (i % 10 == 0) analytics.SetUserProperty("gem", std::to_string(i));
                }
            });
        }
        for (int i = 0; i < kEach; ++i) (void)analytics.Count();  // the main thread reads meanwhile
        for (auto& t : threads) t.join();
        EXPECT_EQ(analytics.EventNames().size(), size_t{kThreads * kEach});
    }
    std::ifstream in(file);
    size_t lines = 0;
    // A line mixed from two threads would not parse as one JSON value, so checking each line shows
    // that writes do not interleave.
    for (std::string line; std::getline(in, line); ++lines)
        ASSERT_TRUE(lf::Json::accept(line)) << "expected a whole JSON line, got " << line;
    // 4 * 100 events and 4 * 10 user properties make 440 lines.
    EXPECT_EQ(lines, size_t{kThreads * kEach + kThreads * kEach / 10});
}

TEST(LocalFirebaseAppTest, TheCheckCompletesOnAWorkerThreadOnItsFrameWithItsStatus) {
    struct Case {
        const char* json;
        sdk::DependencyStatus status;
        int frames;  // RunDue calls until it completes
    };
    // "frame": 0 and a script without the section both complete on the first RunDue, since the
    // queue runs nothing before that.
    for (const Case& c : {Case{"{}", sdk::DependencyStatus::Available, 1},
                          Case{R"({"firebase": {"status": "Missing", "frame": 3}})", sdk::DependencyStatus::Missing, 3},
                          Case{R"({"firebase": {"frame": 0}})", sdk::DependencyStatus::Available, 1}}) {
        SCOPED_TRACE(c.json);
        sdk::LocalServices services;
        sdk::LocalFirebaseApp::Options options;
        std::string error;
        ASSERT_TRUE(sdk::LocalFirebaseApp::ReadOptions(Script(c.json), options, error)) << error;
        sdk::LocalFirebaseApp app(services, options);
        // Written on the worker thread and read here without a lock. That works because by default
        // the frame waits for the completion, so RunDue returns only after the callback is done;
        // the next test switches this off and needs an atomic.
        std::vector<sdk::DependencyStatus> got;
        std::thread::id thread;
        app.CheckAndFixDependenciesAsync([&](sdk::DependencyStatus s) {
            got.push_back(s);
            thread = std::this_thread::get_id();
        });
        // Runs one frame fewer than the case names: for 3, two silent frames here and the third
        // below.
        for (int f = 1; f < c.frames; ++f) services.events.RunDue();
        EXPECT_TRUE(got.empty()) << "expected nothing before frame " << c.frames;
        services.events.RunDue();
        // Has to hold before the thread is compared: an id never set also differs from this
        // thread's, and the check would pass without a completion.
        ASSERT_EQ(got.size(), 1u) << "expected one completion on frame " << c.frames;
        EXPECT_EQ(got[0], c.status);
        EXPECT_NE(thread, std::this_thread::get_id()) << "expected the completion on a worker thread";
        // The default instance exists only after a check that ended in Available; Missing leaves
        // none.
        EXPECT_EQ(static_cast<bool>(app.DefaultInstance()), c.status == sdk::DependencyStatus::Available);
    }
}

TEST(LocalFirebaseAppTest, AFrameThatDoesNotWaitLetsTheCompletionRunBesideIt) {
    sdk::LocalServices services;
    sdk::LocalFirebaseApp app(services);
    // Set before the check starts. If the frame did wait, RunDue below would hang, because the
    // callback waits for a release that comes only after RunDue returns.
    app.FrameWaitsForCheck(false);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // Atomic because this thread reads it while the completion may be running.
    std::atomic<bool> done{false};
    app.CheckAndFixDependenciesAsync([&](sdk::DependencyStatus) {
        released.wait();
        done = true;
    });
    services.events.RunDue();  // returns while the completion waits on its thread
    EXPECT_FALSE(done);
    release.set_value();
    // Waits for the completion to finish, so `done` is settled and the callback no longer uses the
    // locals it captured by reference.
    app.WaitForChecks();
    EXPECT_TRUE(done);
    EXPECT_EQ(app.CheckThreads().size(), 1u);
}

TEST(LocalMessagingTest, TokensArriveOnTheirFramesWhileRegistrationIsOnAndAreNeverRecorded) {
    sdk::LocalServices services;
    sdk::LocalMessaging::Options options;
    std::string error;
    ASSERT_TRUE(sdk::LocalMessaging::ReadOptions(
        Script(R"({"push": {"tokens": [{"frame": 1, "token": "tok-early"}, {"frame": 3, "token": "tok-late"}],
                            "messages": [{"frame": 2, "from": "news", "data": {"k": "v"}}]}})"),
        options, error))
        << error;
    sdk::LocalMessaging messaging(services, options);
    std::vector<std::string> heard;
    messaging.OnTokenReceived([&](const std::string& t) { heard.push_back("token " + t); });
    messaging.OnMessageReceived([&](const sdk::PushMessage& m) { heard.push_back("message from " + m.from + " " + m.data.at("k")); });
    // Frame 1, the one of tok-early, passes while registration is off. That token is lost, not
    // kept for later: switching registration on below does not bring it.
    services.events.RunDue();
    EXPECT_TRUE(heard.empty()) << "expected no token before registration is on, got " << Join(heard);
    messaging.SetTokenRegistrationOnInitEnabled(true);
    // Frame 2 brings the message and frame 3 tok-late, which gives the order expected below.
    services.events.RunDue();
    services.events.RunDue();
    EXPECT_EQ(Join(heard), "message from news v | token tok-late");
    std::thread raiser([&] { messaging.RaiseToken("tok-test"); });
    raiser.join();
    // The token raised on the other thread is delivered by this frame.
    services.events.RunDue();
    EXPECT_EQ(heard.back(), "token tok-test") << "expected a token a test raises from another thread";
    const std::string calls = Join(services.calls.Calls());
    // The tokens all begin with "tok-", so one search covers the scripted ones and the raised one.
    EXPECT_EQ(calls.find("tok-"), std::string::npos) << "expected no token in the record, got " << calls;
}

TEST(LocalAttributionTest, GivesTheScriptedDeviceIdOrItsOwnAndKeepsTheKeyInMemory) {
    sdk::LocalServices services;
    sdk::LocalAttribution offline(services);
    EXPECT_EQ(offline.GetAttributionId(), sdk::LocalAttribution::kOfflineDeviceId);
    sdk::LocalAttribution::Options options;
    std::string error;
    ASSERT_TRUE(sdk::LocalAttribution::ReadOptions(Script(R"({"attribution": {"deviceId": "dev-7"}})"), options, error));
    sdk::LocalAttribution attribution(services, options);
    EXPECT_EQ(attribution.GetAttributionId(), "dev-7");
    attribution.SetIsDebug(false);
    // An empty app id and no receiver are accepted; the checks below ask for exactly these values
    // back.
    attribution.InitSdk("key-123", "", nullptr);
    attribution.StartSdk();
    EXPECT_TRUE(attribution.DevKeyIs("key-123") && attribution.AppIdIs("") && !attribution.HasReceiver() &&
                attribution.Started() && !attribution.Debug());
    const std::string calls = Join(services.calls.Calls());
    EXPECT_EQ(calls, "Attribution.GetAttributionId | Attribution.GetAttributionId | Attribution.SetIsDebug false | "
                     "Attribution.InitSdk | Attribution.StartSdk");
}

}  // namespace
