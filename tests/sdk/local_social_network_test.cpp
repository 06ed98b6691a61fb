// The social network's stand-in: its script (the "social" section, and a message naming the
// place of what cannot be read), a device with no network when there is none, scripted answers
// by "METHOD path" with the last repeating, log-in granting what the user allows, answers that
// come on a later frame, and a call record that never holds an id, a token or a cursor.
#include "sdk/social/local_social_network.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.h"

namespace {

// Wraps `social` as the value of the "social" member, so a caller writes the section alone:
// {"login": "maybe"} becomes {"social": {"login": "maybe"}}. A true result says nothing of the
// settings inside: a misspelt one passes here and is refused later, when SocialScript::Read goes
// through the section.
bool Make(sdk::LocalServices& services, const char* social, std::string& error) {
    return sdk::ServicesScript::FromJson(lf::Json::parse(std::string(R"({"social": )") + social + "}"), "s.json",
                                         services.script, error);
}

// Runs frames of the queue until `done` is true, at most `frames`; the frames it took.
template <class F>
int FramesUntil(sdk::LocalServices& services, F done, int frames = 10) {
    // The frame runs before the condition is asked, so the least result is 1, even for a condition
    // that held at the start. `done` is asked after the whole frame, so everything due in that
    // frame has run by then.
    for (int i = 1; i <= frames; ++i) {
        services.events.RunDue();
        if (done()) return i;
    }
    // Running out of frames fails nothing by itself. Callers that drop the result check the state
    // they waited for right after.
    return -1;
}

TEST(SocialScriptTest, ReadsEverySettingAndNamesThePlaceOfWhatItCannotRead) {
    sdk::LocalServices services;
    std::string error;
    ASSERT_TRUE(Make(services, R"({"user": {"id": "u1", "permissions": ["email"], "loggedIn": true},
        "login": ["cancelled", "success", {"error": "down"}], "appLink": {"url": "app://x?a=1", "error": ""},
        "dialogs": {"appRequest": {"cancelled": true}, "share": [{"error": "e"}, {}]},
        "graph": {"GET /me": [{"raw": {"data": []}}, {"raw": "text"}], "DELETE 5": {}}})",
                     error))
        << error;
    sdk::SocialScript script;
    // Read takes the parsed services script, not the text, and its messages still begin with
    // "s.json" because the script keeps the name given to FromJson.
    ASSERT_TRUE(sdk::SocialScript::Read(services.script, script, error)) << error;
    ASSERT_TRUE(script.user.has_value());
    EXPECT_EQ(script.user->permissions, std::vector<std::string>{"email"});
    ASSERT_EQ(script.login.size(), 3u);
    EXPECT_EQ(script.login[2].error, "down");
    EXPECT_EQ(script.appLink.url, "app://x?a=1");
    // The script gives "appRequest" as one object and "share" as a list; a lone answer is read as
    // a list of one, hence at(0).
    EXPECT_TRUE(script.appRequest.at(0).cancelled);
    ASSERT_EQ(script.graph.at("GET /me").size(), 2u);
    // The script has a space in {"data": []} and the answer has none: the object is written out
    // again in compact form. A raw that is already a text, as in the next answer, is taken as it
    // stands, without quotes.
    EXPECT_EQ(script.graph.at("GET /me")[0].raw, R"({"data":[]})") << "expected a JSON raw answer taken as its text";
    EXPECT_EQ(script.graph.at("GET /me")[1].raw, "text");

    struct Case {
        const char* name;
        const char* social;
        const char* expected;
    };
    // Places are written as JSON pointers: list positions count from 0, and a "/" inside a key
    // becomes "~1", so the key "GET /me" shows as "GET ~1me".
    for (const Case c : {
             Case{"a setting no one reads", R"({"users": {}})", "s.json: /social/users: not read here"},
             Case{"a user without an id", R"({"user": {"permissions": []}})", "s.json: /social/user: expected an \"id\""},
             Case{"a permission that is no text", R"({"user": {"id": "u", "permissions": ["a", 3]}})",
                  "s.json: /social/user/permissions/1: expected a text, got number"},
             Case{"a log-in outcome misspelt", R"({"login": ["cancelled", "sucess"]})",
                  "s.json: /social/login/1: expected \"success\", \"cancelled\" or {\"error\": TEXT}, got \"sucess\""},
             Case{"a successful log-in without a user", R"({"login": "success"})",
                  "s.json: /social/login: a successful log-in needs a user"},
             Case{"a Graph key without a method", R"({"graph": {"/me": {}}})", "s.json: /social/graph/~1me: expected \"GET path\""},
             Case{"an answer's member misspelt", R"({"graph": {"GET /me": [{}, {"raws": ""}]}})",
                  "s.json: /social/graph/GET ~1me/1/raws: not read here"},
             Case{"an empty list of answers", R"({"dialogs": {"share": []}})", "s.json: /social/dialogs/share: expected at least one answer"},
         }) {
        // New services for each case, so no section is left over from the case before.
        sdk::LocalServices bad;
        error.clear();
        // Make has to succeed here, or the refusal below would not come from reading the section.
        ASSERT_TRUE(Make(bad, c.social, error)) << c.name << ": " << error;
        EXPECT_FALSE(sdk::SocialScript::Read(bad.script, script, error)) << c.name;
        // rfind with position 0 can match only at the start, so `expected` is a prefix and the
        // message may go on after it.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.name << ": expected \"" << c.expected << "...\", got \"" << error << "\"";
    }
}

TEST(LocalSocialNetworkTest, WithoutASectionItIsADeviceWithNoNetwork) {
    sdk::LocalServices services;
    sdk::LocalSocialNetwork network(services);
    std::vector<std::string> early;
    // Asked before Init, and no frame has run yet, so the refusal is also an answer that has to
    // come through the queue; it is checked once the initialisation has completed.
    network.Api("/me/friends", sdk::HttpMethod::Get, [&](const sdk::SocialResult& r) { early.push_back(r.error); });
    bool initialised = false;
    network.Init([&] { initialised = true; });
    // Comparing the count itself, not just success, pins the frame: one earlier or one later
    // fails.
    EXPECT_EQ(FramesUntil(services, [&] { return initialised; }), sdk::LocalSocialNetwork::kAnswerFrames)
        << "expected the initialisation to complete on a later frame, on the queue";
    EXPECT_EQ(early, std::vector<std::string>{"not initialised"}) << "expected a request before initialisation refused";
    EXPECT_TRUE(network.IsInitialized());

    std::vector<sdk::SocialResult> results;
    auto keep = [&](const sdk::SocialResult& r) { results.push_back(r); };
    network.LogInWithReadPermissions({"email"}, keep);
    network.Api("/me/friends", sdk::HttpMethod::Get, keep);
    network.AppRequest({}, keep);
    network.ShareLink({}, keep);
    sdk::AppLinkResult link;
    // The offline answer is an empty url, the same as a new AppLinkResult would presumably hold,
    // so a marker is set first: only a callback that ran can clear it.
    link.url = "unset";
    network.GetAppLink([&](const sdk::AppLinkResult& r) { link = r; });
    EXPECT_TRUE(results.empty()) << "expected no answer in the frame of the call";
    // Four answers go to `keep`; the app link goes to `link` and is not counted. It was asked last
    // and has to arrive by the same frame as the fourth result.
    FramesUntil(services, [&] { return results.size() == 4; });
    ASSERT_EQ(results.size(), 4u);
    // Offline, a log-in ends as cancelled, while the other three requests end with the error
    // "offline".
    EXPECT_TRUE(results[0].cancelled) << "expected the log-in cancelled";
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(results[i].error, "offline") << "answer " << i;
    EXPECT_EQ(link.url, "") << "expected no app link";
    EXPECT_EQ(link.error, "");
    EXPECT_FALSE(network.IsLoggedIn());
}

TEST(LocalSocialNetworkTest, AnswersAsScriptedAndRecordsNoIdTokenOrCursor) {
    sdk::LocalServices services;
    std::string error;
    ASSERT_TRUE(Make(services, R"({"user": {"id": "u-4471", "permissions": ["public_profile", "user_friends"]},
        "login": ["success"],
        "graph": {"GET /me/invitable_friends?limit=50&after=CUR-99": [{"raw": "first"}, {"error": "second"}],
                  "DELETE 5550123": {}}})",
                     error))
        << error;
    sdk::LocalSocialNetwork network(services);
    // No callback is given, so the wait below asks IsInitialized instead.
    network.Init({});
    FramesUntil(services, [&] { return network.IsInitialized(); });

    std::vector<sdk::SocialResult> results;
    auto keep = [&](const sdk::SocialResult& r) { results.push_back(r); };
    network.LogInWithReadPermissions({"public_profile", "email", "user_friends"}, keep);
    // Three requests against two scripted answers give "first", "second", "second".
    for (int i = 0; i < 3; ++i) network.Api("/me/invitable_friends?limit=50&after=CUR-99", sdk::HttpMethod::Get, keep);
    // Sent without a callback, so its answer adds nothing to `results`: the four awaited are the
    // log-in and the three GETs.
    network.Api("5550123", sdk::HttpMethod::Delete, nullptr);
    FramesUntil(services, [&] { return results.size() == 4; });
    ASSERT_EQ(results.size(), 4u);
    EXPECT_FALSE(results[0].cancelled);
    EXPECT_EQ(results[0].error, "");
    std::optional<sdk::AccessToken> token = network.CurrentAccessToken();
    ASSERT_TRUE(token.has_value()) << "expected a token after a successful log-in";
    EXPECT_EQ(token->userId, "u-4471");
    // Asked: public_profile, email, user_friends. Allowed by the script: public_profile,
    // user_friends. The token holds what is in both.
    EXPECT_EQ(token->permissions, (std::vector<std::string>{"public_profile", "user_friends"}))
        << "expected the asked permissions the user allows, and not email";
    EXPECT_EQ(results[1].raw, "first");
    EXPECT_EQ(results[2].error, "second");
    EXPECT_EQ(results[3].error, "second") << "expected the last answer to repeat";
    // The count is looked up by the full "METHOD path", cursor included. Only the call record has
    // its values masked, so the two must not be compared with each other.
    EXPECT_EQ(network.TimesAsked("GET /me/invitable_friends?limit=50&after=CUR-99"), 3);
    EXPECT_EQ(network.TimesAsked("DELETE 5550123"), 1);

    // No frame is run after this: the token has to be gone as soon as the call returns.
    network.LogOut();
    EXPECT_FALSE(network.IsLoggedIn());
    EXPECT_FALSE(network.CurrentAccessToken().has_value());

    const std::vector<std::string> calls = services.calls.Calls();
    std::string all;
    for (const std::string& c : calls) all += c + "\n";
    // The user's id, the cursor and the id in the deleted path were all used above, so each had a
    // chance to reach the record.
    for (const char* secret : {"u-4471", "CUR-99", "5550123"})
        EXPECT_EQ(all.find(secret), std::string::npos) << "expected \"" << secret << "\" nowhere in the record:\n" << all;
    // The masking is selective: the cursor becomes (value) and the numeric path (id), while
    // limit=50 and the permission names stay readable.
    for (const char* call : {"Social.LogInWithReadPermissions public_profile,email,user_friends",
                             "Social.Api GET /me/invitable_friends?limit=50&after=(value)", "Social.Api DELETE (id)", "Social.LogOut"})
        EXPECT_NE(all.find(call), std::string::npos) << "expected \"" << call << "\" in the record:\n" << all;
}

TEST(LocalSocialNetworkTest, ASectionThatCannotBeReadIsLoggedAndTheDeviceIsOffline) {
    lf::LogCapture log;
    sdk::LocalServices services;
    std::string error;
    // "maybe" is a well-formed section member, so the services script accepts it; the constructor
    // below is what finds no such log-in outcome.
    ASSERT_TRUE(Make(services, R"({"login": "maybe"})", error)) << error;
    sdk::LocalSocialNetwork network(services);
    EXPECT_TRUE(log.ContainsText("s.json: /social/login: expected")) << log.Dump();
    EXPECT_TRUE(log.ContainsText("answers as a device with no network")) << log.Dump();
}

TEST(LocalSocialNetworkTest, AnAnswerOnItsWayWhenTheStandInGoesIsDropped) {
    sdk::LocalServices services;
    bool heard = false;
    {
        sdk::LocalSocialNetwork network(services);
        network.Init([&] { heard = true; });
    }
    for (int i = 0; i < 5; ++i) services.events.RunDue();
    EXPECT_FALSE(heard) << "expected nothing from a stand-in that is gone";
}

}  // namespace
