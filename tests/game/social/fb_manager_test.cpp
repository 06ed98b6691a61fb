// The social manager: the start-up (initialise, activate, the initialised event once), log-in
// and its streams (a cancelled one completes without a value), the friends who play with the
// permission asked for or declined, the pages of invitable friends and their stored cursor,
// Graph answers that cannot be read, invitations, the likes and the share, and answers that
// come after the manager stopped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/object/world.h"
#include "engine/prefs/pref_store.h"
#include "game/social/fb_manager.h"
#include "sdk/local/local_services.h"
#include "tests/game/game_fixture.h"
#include "tests/game/social/social_fixture.h"

namespace {

using lf::test::SocialGame;

// Each text is the method, a space and the path with its query. It serves twice: as a key of the
// script's "graph" section and as the request counted by TimesAsked. It has to match the manager's
// request to the character, so a changed field list, picture size or limit in the manager needs
// the same change here.
constexpr const char* kFriends = "GET /me/friends?fields=id,name,picture.width(40).height(40)&limit=100";
constexpr const char* kInvitable = "GET /me/invitable_friends?fields=id,name,picture.width(40).height(40)&limit=50";
constexpr const char* kAvatar = "GET /me/?fields=picture.width(100).height(100),name";

// An entry without an "id" gives "?" instead of being skipped, so the result keeps the length and
// order of the list and a bad entry shows up in the comparison.
std::vector<std::string> Ids(const std::vector<lf::Json>& list) {
    std::vector<std::string> ids;
    for (const lf::Json& j : list) ids.push_back(j.value("id", std::string("?")));
    return ids;
}

// Reads the running game's store, not its file. The default "(none)" tells a key that was not
// written from one written as empty, so a test that expects "" also requires the manager to have
// stored the empty cursor.
std::string StoredCursor(SocialGame& s) {
    return s.Game().GetWorld().Get<lf::PrefStore>()->GetString(FBManager::kNextInvitableFriendsKey, "(none)");
}

TEST(FBManagerTest, FirstInitInitialisesThenActivatesAndRaisesTheEventOnce) {
    SocialGame s;
    int raised = 0;
    // Subscribed before FirstInit, so an event raised early would be counted too.
    s.Manager().SubscribeInitSuccess(s.Probe(), [&] { ++raised; });
    s.Manager().FirstInit();
    // Checked before a frame has run: the network's answer comes through the services' queue,
    // which only Frames() runs.
    EXPECT_FALSE(s.Manager().IsInit()) << "expected the initialisation to take frames";
    s.Frames();
    EXPECT_TRUE(s.Manager().IsInit());
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(s.CallCount("Social.ActivateApp"), 1) << "expected the app activated when initialised";

    // The same call on an initialised network takes the short way: Social.Init stays at 1 and the
    // event count at 1, while Social.ActivateApp goes from 1 to 2.
    s.Manager().FirstInit();
    s.Frames();
    EXPECT_EQ(raised, 1) << "expected no initialised event from an initialised network";
    EXPECT_EQ(s.CallCount("Social.Init"), 1);
    EXPECT_EQ(s.CallCount("Social.ActivateApp"), 2) << "expected the second FirstInit only to activate the app";
}

TEST(FBManagerTest, TheStartUpSceneHoldsTheManagerWithItsSettings) {
    lf::test::HeadlessGame game;
    std::string error;
    // The scene has to be loaded before Instance() is asked for, and an ASSERT stops the test here
    // because the lines below would look at a manager that is not the scene's.
    ASSERT_TRUE(lf::test::LoadStartupScene(game, error)) << error;
    FBManager* manager = FBManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->Object().Name(), "FBManager") << "expected the scene's manager, not one made on first use";
    EXPECT_EQ(manager->shareLink.rfind("https://", 0), 0u) << "got \"" << manager->shareLink << "\"";
    EXPECT_EQ(manager->sharePicture.rfind("https://", 0), 0u) << "got \"" << manager->sharePicture << "\"";
    EXPECT_FALSE(manager->shareTitle.empty());
    EXPECT_NE(manager->pageId.find_first_of("0123456789"), std::string::npos);
}

// Runs one log-in for each outcome and listens in two places: the stream Login() returns, which
// belongs to that call, and LoginObservable, which outlives a cancelled log-in. A cancelled log-in
// and one already made look the same on the first stream (an end without a value); only the count
// of log-ins asked of the network tells them apart.
TEST(FBManagerTest, LogInOutcomesReachTheStreams) {
    struct Case {
        const char* name;
        const char* social;
        int values;        // of the stream Login() returns
        bool completes;
        const char* error;  // of that stream, "" for none
        int loginEvents;   // LoginObservable's values
        bool avatarAsked;
        int logIns;        // log-ins asked of the network
    };
    // Each row scripts the network's answer with "login"; the last one has the user logged in from
    // the start instead, so its log-in count is 0.
    const Case cases[] = {
        {"cancelled", R"({"user": {"id": "u"}, "login": "cancelled"})", 0, true, "", 0, false, 1},
        {"an error", R"({"user": {"id": "u"}, "login": {"error": "down"}})", 0, false, "down", 0, false, 1},
        {"a success", R"({"user": {"id": "u"}, "login": "success"})", 1, true, "", 1, true, 1},
        {"already logged in", R"({"user": {"id": "u", "loggedIn": true}})", 0, true, "", 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lf::LogCapture log;
        SocialGame s(c.social);
        s.Init();
        int values = 0, completions = 0, hotValues = 0;
        std::vector<std::string> errors, hotErrors;
        // The event stream is subscribed to before Login(), so nothing the log-in raises can be
        // missed. Its completion handler is left empty since the test does not check for a
        // completion there.
        s.Manager().LoginObservable().Subscribe(
            s.Probe(), {[&](const LoginEvent&) { ++hotValues; }, [&](const FacebookException& e) { hotErrors.push_back(e.Message); }, {}});
        // A success adds 1 and any other event adds 100, so a value with IsSuccess false cannot
        // pass for the expected 0 or 1.
        s.Manager().Login().Subscribe(s.Probe(), {[&](const LoginEvent& e) { values += e.IsSuccess ? 1 : 100; },
                                                  [&](const FacebookException& e) { errors.push_back(e.Message); },
                                                  [&] { ++completions; }});
        s.Frames();
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(completions, c.completes ? 1 : 0);
        EXPECT_EQ(errors, c.error[0] ? std::vector<std::string>{c.error} : std::vector<std::string>{});
        EXPECT_EQ(hotValues, c.loginEvents);
        // For "an error" both lists hold "down"; in the other rows both are empty.
        EXPECT_EQ(hotErrors, errors) << "expected the event stream to end with the log-in's error too";
        EXPECT_EQ(s.Network().TimesAsked(kAvatar), c.avatarAsked ? 1 : 0) << "expected the picture asked for after a success only";
        // CallCount compares the whole recorded call, so this pins the permissions and their order
        // as well as the number of log-ins.
        EXPECT_EQ(s.CallCount("Social.LogInWithReadPermissions public_profile,email,gaming_user_picture"), c.logIns);
        // Checked in both directions: the line has to be there for the row with an error and
        // absent for the other three.
        EXPECT_EQ(log.ContainsText("Login Error:down"), c.error[0] != 0) << log.Dump();
    }
}

TEST(FBManagerTest, LogoutAndTheGamesOwnLogInEventReachTheirStreams) {
    // With "loggedIn" in the script the user is there after Init, without a call to Login().
    SocialGame s(R"({"user": {"id": "u-31", "loggedIn": true}})");
    s.Init();
    EXPECT_TRUE(s.Manager().IsLogin());
    EXPECT_EQ(s.Manager().UserId(), "u-31");
    int logins = 0, logouts = 0;
    s.Manager().LoginFBObservable().Subscribe(s.Probe(), [&](const Unit&) { ++logins; });
    s.Manager().LogoutObservable().Subscribe(s.Probe(), [&](const Unit&) { ++logouts; });
    // The manager does not raise this event by itself here: the call stands for the game's own
    // code reporting the log-in, and it is counted on LoginFBObservable, not on LoginObservable.
    s.Manager().OnLoginFBObservable();
    s.Manager().Logout();
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(logouts, 1);
    EXPECT_FALSE(s.Manager().IsLogin());
    EXPECT_EQ(s.Manager().UserId(), "");
    EXPECT_FALSE(s.Manager().CheckPermisssion("public_profile")) << "expected no permission with no one logged in";
}

// GetAllFriends first needs user_friends. When the user holds it, the query goes out at once;
// otherwise a log-in asks for it, and the query follows only if the permission was granted. Both a
// declined permission and a cancelled log-in end in the same failure text, with no Graph query
// made.
TEST(FBManagerTest, FriendsAreAskedForWithThePermissionAndRefusedWithoutIt) {
    struct Case {
        const char* name;
        const char* user;
        const char* login;
        bool asked;
        int logIns;
    };
    // In the first row the log-in itself succeeds, but the user's "permissions" lack user_friends.
    // So success of the log-in is not enough, and the manager has to look at what was granted.
    const Case cases[] = {
        {"the permission declined", R"({"id": "u", "permissions": ["public_profile", "email"]})", "success", false, 1},
        {"the log-in cancelled", R"({"id": "u", "permissions": ["user_friends"]})", "cancelled", false, 1},
        {"the permission granted", R"({"id": "u", "permissions": ["user_friends"]})", "success", true, 1},
        {"the permission held", R"({"id": "u", "permissions": ["user_friends"], "loggedIn": true})", "success", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The friends' key holds a list of two answers, used one after the other: the first query
        // gets f1 and f2, the second gets f3.
        const std::string social = std::string(R"({"user": )") + c.user + R"(, "login": ")" + c.login +
                                   R"(", "graph": {")" + kFriends + R"(": [{"raw": {"data": [{"id": "f1"}, {"id": "f2"}]}},
                                   {"raw": {"data": [{"id": "f3"}]}}]}})";
        SocialGame s(social.c_str());
        s.Init();
        std::vector<std::vector<lf::Json>> lists;
        std::vector<std::string> failures;
        s.Manager().GetAllFriendsSuccessAction = [&](std::vector<lf::Json> list) { lists.push_back(std::move(list)); };
        s.Manager().GetAllFriendsFailAction = [&](const std::string& e) { failures.push_back(e); };
        s.Manager().GetAllFriends();
        s.Frames();
        EXPECT_EQ(s.CallCount("Social.LogInWithReadPermissions public_profile,email,user_friends"), c.logIns);
        EXPECT_EQ(s.Network().TimesAsked(kFriends), c.asked ? 1 : 0);
        // A refused row has no list to compare, so it ends here, before the second query.
        if (!c.asked) {
            EXPECT_EQ(failures, std::vector<std::string>{"Dont have permission."});
            EXPECT_TRUE(lists.empty());
            continue;
        }
        // The message is evaluated only when the expectation fails, so front() is not called on an
        // empty vector.
        EXPECT_TRUE(failures.empty()) << failures.front();
        s.Manager().GetAllFriends();
        s.Frames();
        ASSERT_EQ(lists.size(), 2u);
        // The first list is looked at only after the second has arrived, which shows that a new
        // answer does not change a list already handed out.
        EXPECT_EQ(Ids(lists[0]), (std::vector<std::string>{"f1", "f2"})) << "expected the first list kept as it came";
        EXPECT_EQ(Ids(lists[1]), std::vector<std::string>{"f3"});
    }
}

// Follows the cursor over two launches that share one store. Each answer with a "next" page leaves
// its "after" cursor in the store, the next query adds it as "&after=", and a page without "next"
// stores an empty cursor, which leads back to the first page.
TEST(FBManagerTest, InvitableFriendsComePageByPageWithTheStoredCursor) {
    // Three pages keyed by their full requests: no cursor gives "a", QVFI-c2_= gives "b" and C3
    // gives "c". The last answer still carries a cursor, C4, but no "next"; it is the missing
    // "next" that ends the list, and C4 must not be stored.
    const std::string social = std::string(R"({"user": {"id": "u", "loggedIn": true}, "graph": {
        ")") + kInvitable + R"(": {"raw": {"data": [{"id": "a"}], "paging": {"next": "https://n", "cursors": {"after": "QVFI-c2_="}}}},
        ")" + kInvitable + R"(&after=QVFI-c2_=": {"raw": {"data": [{"id": "b"}], "paging": {"next": "https://n", "cursors": {"after": "C3"}}}},
        ")" + kInvitable + R"(&after=C3": {"raw": {"data": [{"id": "c"}], "paging": {"cursors": {"after": "C4"}}}}}})";
    // Declared outside the block so that the folder outlives both games. The block's end destroys
    // the first game before the second one opens the same store.
    lf::test::TempDir dir;
    {
        SocialGame s(social.c_str(), dir.Path());
        s.Init();
        std::vector<std::string> pages;
        // at(0) throws on an empty page, so a page without entries cannot pass unnoticed.
        s.Manager().GetInvitableFriendsSuccessAction = [&](std::vector<lf::Json> list) { pages.push_back(Ids(list).at(0)); };
        s.Manager().GetInvitableFriends();
        s.Frames();
        EXPECT_EQ(pages, std::vector<std::string>{"a"});
        // Read from the file while the first game still runs, so the save cannot depend on the
        // game being shut down.
        EXPECT_EQ(lf::test::StoredString(dir.Path(), "FBNextInvitableFriends"), "QVFI-c2_=")
            << "expected the cursor of the next page saved to the store's file";
    }
    // The next launch goes on from the stored cursor.
    SocialGame s(social.c_str(), dir.Path());
    s.Init();
    std::vector<std::string> pages;
    std::vector<std::string> cursors;
    s.Manager().GetInvitableFriendsSuccessAction = [&](std::vector<lf::Json> list) {
        pages.push_back(Ids(list).at(0));
        // Read inside the success action, which pins the order: the new cursor has to be stored
        // before the action is called, so that a handler may ask for the next page straight away.
        cursors.push_back(StoredCursor(s));
    };
    // The first query uses the stored QVFI-c2_=, gets "b" and stores C3; the second gets "c" and
    // stores ""; the third has no cursor, gets "a" again and stores QVFI-c2_=.
    for (int i = 0; i < 3; ++i) {
        s.Manager().GetInvitableFriends();
        s.Frames();
    }
    EXPECT_EQ(pages, (std::vector<std::string>{"b", "c", "a"})) << "expected the first page again after the last one";
    EXPECT_EQ(cursors, (std::vector<std::string>{"C3", "", "QVFI-c2_="}));
    EXPECT_EQ(s.Network().TimesAsked(std::string(kInvitable) + "&after=C3"), 1) << "expected the third page asked with the second's cursor";
}

// Covers the ways a cursor is given up: a stored one or an answered one with characters no cursor
// has, an answer that names a next page without a cursor, and a failed query. Each ends with an
// empty cursor in the store. The first three still succeed; only the failed query calls the fail
// action.
TEST(FBManagerTest, ACursorThatIsNoPagingCursorIsNeverUsedAndAFailedPageStartsOver) {
    struct Case {
        const char* name;
        const char* stored;
        const char* asked;   // what follows the first page's path in the request
        const char* answer;  // the script's answer to it
        bool succeeds;
        const char* warning;
    };
    // In the first row the stored text would add a limit of its own to the query if it were pasted
    // in, so the request has to be the plain first page. In the last row C2 is well formed and is
    // used, and the error then clears it.
    const Case cases[] = {
        {"a stored cursor with a query of its own", "C2&limit=5000", "", R"({"raw": {"data": []}})", true,
         "The stored \"FBNextInvitableFriends\" is not a paging cursor"},
        {"an answer's cursor with white space", "", "", R"({"raw": {"paging": {"next": "n", "cursors": {"after": "a b"}}}})", true,
         "whose cursor is not a paging cursor"},
        {"a page with a next page but no cursor", "", "", R"({"raw": {"paging": {"next": "n"}}})", true, nullptr},
        {"a failed query", "C2", "&after=C2", R"({"error": "gone"})", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lf::test::TempDir dir;
        // An empty "stored" means no store is written beforehand, so the empty cursor expected
        // below has to come from the manager.
        if (c.stored[0]) lf::test::WriteStore(dir.Path(), {{"FBNextInvitableFriends", c.stored}});
        const std::string asked = std::string(kInvitable) + c.asked;
        const std::string social =
            std::string(R"({"user": {"id": "u", "loggedIn": true}, "graph": {")") + asked + "\": " + c.answer + "}}";
        SocialGame s(social.c_str(), dir.Path());
        s.Init();
        // Captured from here, after Init, so that the start-up's own lines do not count against
        // the empty log expected of the failed query.
        lf::LogCapture log;
        std::vector<std::string> failures;
        bool succeeded = false;
        s.Manager().GetInvitableFriendsSuccessAction = [&](std::vector<lf::Json>) { succeeded = true; };
        s.Manager().GetInvitableFriendsFailAction = [&](const std::string& e) { failures.push_back(e); };
        s.Manager().GetInvitableFriends();
        s.Frames();
        EXPECT_EQ(s.Network().TimesAsked(asked), 1) << "expected \"" << asked << "\" asked for";
        EXPECT_EQ(StoredCursor(s), "") << "expected the next query to start from the first page";
        EXPECT_EQ(succeeded, c.succeeds);
        if (!c.succeeds) {
            EXPECT_EQ(failures, std::vector<std::string>{"gone"});
            EXPECT_EQ(log.Lines().size(), 0u) << "expected a failed page query logged nowhere: " << log.Dump();
        }
        if (c.warning) {
            EXPECT_TRUE(log.ContainsText(c.warning)) << log.Dump();
        }
    }
}

// Runs four queries against three unreadable answers, twelve pairs in all. In each the game hears
// one fixed sentence through the step's own fail action, while the details go only to the log.
TEST(FBManagerTest, AGraphAnswerThatCannotBeReadTakesItsStepsErrorPath) {
    struct Case {
        const char* name;
        const char* raw;  // a JSON text of the raw answer
        const char* problem;
    };
    // The first two are JSON strings whose content is the answer's text: one breaks off in
    // mid-array, the other is valid but an array. The third is an object whose fields have the
    // wrong types, and each step trips over the field it reads, so no common problem text is
    // expected and "problem" is empty.
    const Case answers[] = {
        {"not JSON", R"("{\"data\": [1,")", "not valid JSON at byte"},
        {"not an object", R"("[1, 2]")", "the answer: expected an object, got array"},
        {"data that is no list", R"({"data": {"id": "x"}, "picture": 3, "paging": 4})", ""},
    };
    struct Step {
        const char* name;
        const char* key;
        // Sets the step's own fail action and then makes its call. The action has to be set first
        // so that a failure reported at once would be heard as well.
        std::function<void(FBManager&, std::vector<std::string>&)> run;
        const char* errorLine;  // "" when the step logs no error line
    };
    const Step steps[] = {
        {"friends", kFriends,
         [](FBManager& m, std::vector<std::string>& f) {
             m.GetAllFriendsFailAction = [&f](const std::string& e) { f.push_back(e); };
             m.GetAllFriends();
         },
         "Apprequest Error:The answer could not be read."},
        {"invitable friends", kInvitable,
         [](FBManager& m, std::vector<std::string>& f) {
             m.GetInvitableFriendsFailAction = [&f](const std::string& e) { f.push_back(e); };
             m.GetInvitableFriends();
         },
         ""},
        {"picture", kAvatar,
         [](FBManager& m, std::vector<std::string>& f) {
             m.GetAvatarLinkFailAction = [&f](const std::string& e) { f.push_back(e); };
             m.GetAvatarLink();
         },
         "AvatarQuery  Error:The answer could not be read."},
        {"invitations", "GET /me/apprequests?fields=created_time,data,from",
         [](FBManager& m, std::vector<std::string>& f) {
             m.AppRequestFailAction = [&f](const std::string& e) { f.push_back(e); };
             m.CheckAppLink();
         },
         "Apprequest Error:The answer could not be read."},
    };
    for (const Step& step : steps) {
        for (const Case& c : answers) {
            SCOPED_TRACE(std::string(step.name) + ", " + c.name);
            lf::LogCapture log;
            // The user is logged in and holds user_friends, so no log-in comes before the query.
            // The app link carries a request id because the invitations step fails with "No app
            // request." without one.
            const std::string social = std::string(R"({"user": {"id": "u", "permissions": ["user_friends"], "loggedIn": true},
                "appLink": "app://open?request_ids=9", "graph": {")") + step.key + R"(": {"raw": )" + c.raw + "}}}";
            SocialGame s(social.c_str());
            s.Init();
            std::vector<std::string> failures;
            step.run(s.Manager(), failures);
            s.Frames();
            EXPECT_EQ(failures, std::vector<std::string>{"The answer could not be read."});
            EXPECT_TRUE(log.ContainsText("query cannot be read: ")) << log.Dump();
            if (c.problem[0]) {
                EXPECT_TRUE(log.ContainsText(c.problem)) << "expected \"" << c.problem << "\" in:\n" << log.Dump();
            }
            if (step.errorLine[0]) {
                EXPECT_TRUE(log.Contains(step.errorLine, lf::LogLevel::Info)) << log.Dump();
            }
            // "x" is the id inside the third answer. It stands for user data, which must not end
            // up in the log.
            EXPECT_FALSE(log.ContainsText("\"x\"")) << "expected the answer never quoted: " << log.Dump();
        }
    }
}

// CheckUserLikes has no fail action of its own. A good answer is kept for ListNode(), and an error
// shows only as a log line with the same prefix as the friends' one.
TEST(FBManagerTest, TheLikesAreKeptAndTheirErrorOnlyLogged) {
    SocialGame s(R"({"graph": {"GET me/likes/100000000000000": [{"raw": {"data": [{"id": "p"}]}}, {"error": "denied"}]}})");
    s.Init();
    bool failed = false;
    s.Manager().GetAllFriendsFailAction = [&](const std::string&) { failed = true; };
    s.Manager().CheckUserLikes();
    s.Frames();
    EXPECT_EQ(Ids(s.Manager().ListNode()), std::vector<std::string>{"p"});
    // Capture starts after the first, successful query, so the line can only come from the second
    // answer, "denied".
    lf::LogCapture log;
    s.Manager().CheckUserLikes();
    s.Frames();
    EXPECT_TRUE(log.Contains("Apprequest Error:denied", lf::LogLevel::Info)) << log.Dump();
    EXPECT_FALSE(failed) << "expected the likes' error not reported as the friends' failure";

    // The id becomes part of the query's path, where slashes and dots would lead to another one.
    // The warning is expected from the call itself: no frame is run before the check.
    s.Manager().pageId = "1/../me";
    s.Manager().CheckUserLikes();
    EXPECT_TRUE(log.ContainsText("pageId is not a plain id")) << log.Dump();
}

// The three actions write into one list, so comparing it with a single entry shows that the right
// action was called once and the other two not at all.
TEST(FBManagerTest, InvitationsOpenTheDialogAndReportItsOutcome) {
    struct Case {
        const char* name;
        const char* outcome;
        const char* expected;
    };
    for (const Case c : {Case{"sent", "{}", "success"}, Case{"cancelled", R"({"cancelled": true})", "cancelled"},
                         Case{"failed", R"({"error": "no network"})", "fail: no network"}}) {
        SCOPED_TRACE(c.name);
        lf::LogCapture log;
        const std::string social = std::string(R"({"dialogs": {"appRequest": )") + c.outcome + "}}";
        SocialGame s(social.c_str());
        s.Init();
        std::vector<std::string> heard;
        s.Manager().SendInviteSuccessAction = [&] { heard.push_back("success"); };
        s.Manager().SendInviteCancelledAction = [&] { heard.push_back("cancelled"); };
        s.Manager().SendInviteFailAction = [&](const std::string& e) { heard.push_back("fail: " + e); };
        // The handle travels as the request's data and the ids as its recipients; the message and
        // the limit of 50 are the manager's own.
        s.Manager().Send50InviteWithHandle("gift:5", {"f1", "f2"});
        s.Frames();
        EXPECT_EQ(heard, std::vector<std::string>{c.expected});
        const sdk::AppRequestArgs& args = s.Network().LastAppRequest();
        EXPECT_EQ(args.message, "Come to play with me.");
        EXPECT_EQ(args.to, (std::vector<std::string>{"f1", "f2"}));
        EXPECT_TRUE(args.filters.empty() && args.excludeIds.empty());
        EXPECT_EQ(args.maxRecipients, 50);
        EXPECT_EQ(args.data, "gift:5");
        EXPECT_EQ(args.title, "");
        EXPECT_EQ(log.Contains("SendInvite Error:no network", lf::LogLevel::Info), std::string(c.name) == "failed") << log.Dump();
    }
}

// The script's "raw" is a string that itself holds JSON, and GetShareResult has to get that text
// unparsed and unchanged.
TEST(FBManagerTest, TheShareUsesTheSettingsInTheFeedDialog) {
    SocialGame s(R"({"dialogs": {"share": {"raw": "{\"postId\": \"1\"}"}}})");
    s.Init();
    // This manager does not come from the start-up scene, so the link is given here. Title and
    // picture are compared with whatever the manager holds.
    s.Manager().shareLink = "https://lanefall.example/s";
    std::vector<std::string> raws;
    s.Manager().GetShareResult = [&](const sdk::SocialResult& r) { raws.push_back(r.raw); };
    s.Manager().ShareFacebook();
    s.Frames();
    EXPECT_EQ(raws, std::vector<std::string>{R"({"postId": "1"})"});
    EXPECT_EQ(s.Network().DialogMode(), sdk::ShareDialogMode::Feed);
    const sdk::ShareLinkArgs& args = s.Network().LastShareLink();
    EXPECT_EQ(args.contentUrl, "https://lanefall.example/s");
    EXPECT_EQ(args.contentTitle, s.Manager().shareTitle);
    EXPECT_EQ(args.contentDescription, "Lets have a great adventure.");
    EXPECT_EQ(args.photoUrl, s.Manager().sharePicture);
}

// The script has neither a "graph" nor a "dialogs" section, and the queries and the dialog then
// fail with "offline". The invitations fail with their own text instead, because without an app
// link there is no request to ask about.
TEST(FBManagerTest, OfflineEveryFailureSaysSoWithThePartsTexts) {
    lf::LogCapture log;
    SocialGame s(R"({"user": {"id": "u", "permissions": ["user_friends"], "loggedIn": true}})");
    s.Init();
    std::vector<std::string> failures;
    // Makes a fail action that puts a label before the error. "what" is captured by value because
    // it is a parameter of keep and is gone once the action is returned; failures lives as long as
    // the test and is held by reference.
    auto keep = [&](const char* what) { return [&failures, what](const std::string& e) { failures.push_back(std::string(what) + ": " + e); }; };
    s.Manager().GetAllFriendsFailAction = keep("friends");
    s.Manager().GetAvatarLinkFailAction = keep("picture");
    s.Manager().AppRequestFailAction = keep("invitations");
    s.Manager().SendInviteFailAction = keep("invite");
    s.Manager().GetAllFriends();
    s.Manager().GetAvatarLink();
    s.Manager().CheckAppLink();
    s.Manager().SendInvite("d");
    s.Frames();
    // One list for the four actions also pins their order, which is the order of the calls.
    EXPECT_EQ(failures, (std::vector<std::string>{"friends: offline", "picture: offline", "invitations: No app request.", "invite: offline"}));
    for (const char* line : {"Apprequest Error:offline", "AvatarQuery  Error:offline", "SendInvite Error:offline"})
        EXPECT_TRUE(log.Contains(line, lf::LogLevel::Info)) << "expected \"" << line << "\" in:\n" << log.Dump();
}

// Stopping the manager's object while a query is under way drops the answer for good: it is heard
// neither while the object is inactive nor after it is active again.
TEST(FBManagerTest, AnAnswerAfterTheManagerStoppedIsNeverHeard) {
    SocialGame s(R"({"user": {"id": "u", "loggedIn": true}})");
    s.Init();
    bool heard = false;
    s.Manager().GetAvatarLinkFailAction = [&](const std::string&) { heard = true; };
    s.Manager().GetAvatarLink();
    s.Manager().Object().SetActive(false);
    // By default Frames runs twice the number of frames an answer takes, so the answer falls due
    // while the manager is inactive.
    s.Frames();
    s.Manager().Object().SetActive(true);
    s.Frames();
    EXPECT_FALSE(heard) << "expected the answer dropped with the manager's work";
    // Shows that the query was really made, so the silence above is not that of a call that did
    // nothing.
    EXPECT_EQ(s.Network().TimesAsked(kAvatar), 1);
}

TEST(FBManagerTest, WithoutASocialNetworkEveryCallSaysSo) {
    lf::LogCapture log;
    lf::test::HeadlessGame game;
    // Provided before the manager is made, so that it finds no services whenever it looks for
    // them.
    game.GetWorld().Provide<sdk::LocalServices>(nullptr);  // a run with no social network at all
    FBManager* manager = game.CreateObject("FBManager")->AddComponent<FBManager>();
    manager->FirstInit();
    std::vector<std::string> errors;
    lf::test::SocialProbe* probe = game.CreateObject("Probe")->AddComponent<lf::test::SocialProbe>();
    // No frame runs after this, so the stream has to hand its error to the subscriber on
    // subscribing.
    manager->Login().Subscribe(*probe, {{}, [&](const FacebookException& e) { errors.push_back(e.Message); }, {}});
    EXPECT_FALSE(manager->IsInit());
    EXPECT_EQ(errors, std::vector<std::string>{"No social network."}) << "expected the log-in stream to end with an error";
    EXPECT_TRUE(log.ContainsText("FBManager.FirstInit: this run has no social network")) << log.Dump();
    EXPECT_TRUE(log.ContainsText("FBManager.Login: this run has no social network")) << log.Dump();
}

}  // namespace
