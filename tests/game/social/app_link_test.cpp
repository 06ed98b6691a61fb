// Received invitations: the app link's parameters (our scan finds what the address pattern
// "[?&](([^&=]+)=([^&=#]*))" finds, on any link, in one pass), a request for the invitations
// only for a link naming at least one, and every returned invitation deleted by its plain id.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "game/social/app_link_params.h"
#include "game/social/fb_manager.h"
#include "tests/game/social/social_fixture.h"

namespace {

using lf::test::SocialGame;

// The request exactly as the scripted network records it. The answer scripted in the last test is
// filed under the same text, so the two must change together.
constexpr const char* kAppRequests = "GET /me/apprequests?fields=created_time,data,from";

// What the pattern finds, in order, as "name=value" before unescaping.
std::vector<std::string> PatternMatches(const std::string& uri) {
    static const std::regex pattern("[\\?&](([^&=]+)=([^&=#]*))");
    std::vector<std::string> found;
    // Each search goes on from the end of the previous match, so matches never overlap.
    for (auto it = std::sregex_iterator(uri.begin(), uri.end(), pattern); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[2].str() + "=" + (*it)[3].str());
    return found;
}

TEST(AppLinkParamsTest, FindsWhatTheAddressPatternFinds) {
    // Short addresses of the characters that matter, against the pattern itself (escapes apart:
    // names that differ only in them meet once unescaped, below).
    std::mt19937 random(7);
    const std::string alphabet = "?&=#ab";
    for (int n = 0; n < 20000; ++n) {
        std::string uri;
        // Lengths run from 0 to 11, the empty address included. The fixed seed and the plain
        // remainder give the same addresses on every run.
        const int length = static_cast<int>(random() % 12);
        for (int i = 0; i < length; ++i) uri += alphabet[random() % alphabet.size()];
        const std::vector<std::string> expected = PatternMatches(uri);
        std::vector<std::string> names;
        // The first = ends the name, since a name cannot hold one. Sorting then puts equal names
        // side by side for the search for repeats.
        for (const std::string& m : expected) names.push_back(m.substr(0, m.find('=')));
        std::sort(names.begin(), names.end());
        const bool repeats = std::adjacent_find(names.begin(), names.end()) != names.end();
        AppLinkParams::Params params;
        const bool read = AppLinkParams::Read(uri, params);
        // Read must refuse a link exactly when a name repeats. For such a link only the refusal is
        // checked, not what was left in params.
        ASSERT_EQ(read, !repeats) << "\"" << uri << "\": expected " << (repeats ? "a repeated name" : "the parameters");
        if (!read) continue;
        // Equal sizes together with every expected name being present mean that nothing extra was
        // found.
        ASSERT_EQ(params.size(), expected.size()) << "\"" << uri << "\"";
        for (const std::string& m : expected) {
            const std::string name = m.substr(0, m.find('='));
            ASSERT_EQ(params.count(name), 1u) << "\"" << uri << "\": expected \"" << name << "\"";
            EXPECT_EQ(params[name], m.substr(m.find('=') + 1)) << "\"" << uri << "\"";
        }
    }

    struct Case {
        const char* name;
        const char* uri;
        std::optional<AppLinkParams::Params> expected;
    };
    // In the first row %2C and %20 are unescaped, while the malformed %zz and the cut-off %4 stay
    // as written. %5F is an underscore, so two names that differ in the address become the same
    // name. A repeat gives no value at all, which differs from the empty set for an address with
    // nothing in it.
    const Case cases[] = {
        {"escapes unescaped", "app://x?request_ids=11%2C12&to=a%20b%zz%4", AppLinkParams::Params{{"request_ids", "11,12"}, {"to", "a b%zz%4"}}},
        {"a fragment ends a value", "app://x?a=1#b&c=2", AppLinkParams::Params{{"a", "1"}, {"c", "2"}}},
        {"a name repeated", "app://x?a=1&b=2&a=3", std::nullopt},
        {"a name repeated once unescaped", "app://x?request%5Fids=1&request_ids=2", std::nullopt},
        {"nothing to find", "", AppLinkParams::Params{}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FBManager::GetParams(c.uri), c.expected) << c.name;
    }
}

TEST(AppLinkParamsTest, ALinkOfAHundredThousandCharactersIsReadInOnePass) {
    const std::string tail = "&request_ids=5";
    // Each fill strains the scan in its own way. With question marks every one of the 100000 could
    // start a name that finds no = before the tail, so a scan that began again at each would take
    // billions of steps. No time is measured; the parameter at the very end must simply be found.
    for (const char fill : {'a', '?', '&', '='}) {
        std::string uri = "app://x?" + std::string(100000, fill) + tail;
        AppLinkParams::Params params;
        ASSERT_TRUE(AppLinkParams::Read(uri, params)) << "filled with '" << fill << "'";
        EXPECT_EQ(params["request_ids"], "5") << "filled with '" << fill << "'";
    }
}

TEST(AppLinkTest, InvitationsAreAskedForOnlyWhenTheLinkNamesOne) {
    struct Case {
        const char* name;
        std::string appLink;  // the script's value (JSON)
        int requests;
        const char* failure;  // "" for none
        const char* warning;  // "" for none
    };
    // The error row names an invitation, yet the error decides and nothing is requested. An empty
    // id list or one of commas alone names nobody, which is no failure either, so neither a
    // request nor a callback is expected.
    const Case cases[] = {
        {"no app link", "\"\"", 0, "No app request.", ""},
        {"an error", R"({"url": "app://x?request_ids=1", "error": "e"})", 0, "No app request.", ""},
        {"no request_ids", "\"app://open?ref=feed\"", 0, "", ""},
        {"two ids", "\"app://open?ref=feed&request_ids=11,12\"", 1, "", ""},
        {"no id", "\"app://open?request_ids=\"", 0, "", ""},
        {"only commas", "\"app://open?request_ids=,,\"", 0, "", ""},
        {"a repeated name", "\"app://open?request_ids=1&request_ids=2\"", 0, "", "repeats a parameter name"},
        {"a hundred thousand characters", "\"app://x?" + std::string(100000, '?') + "&request_ids=7\"", 1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lf::LogCapture log;
        // The app link is pasted in as a JSON value, which is why the rows carry their own quotes
        // or a whole object.
        const std::string social = R"({"appLink": )" + c.appLink + "}";
        SocialGame s(social.c_str());
        s.Init();
        std::vector<std::string> failures;
        // Set before the link is checked, so a failure reported at once is collected as well.
        s.Manager().AppRequestFailAction = [&](const std::string& e) { failures.push_back(e); };
        s.Manager().CheckAppLink();
        s.Frames();
        EXPECT_EQ(s.Network().TimesAsked(kAppRequests), c.requests);
        // A request made has no answer in the script: it ends with the error "offline".
        const std::vector<std::string> expected = c.failure[0] ? std::vector<std::string>{c.failure}
                                                  : c.requests  ? std::vector<std::string>{"offline"}
                                                                : std::vector<std::string>{};
        EXPECT_EQ(failures, expected);
        if (c.warning[0]) {
            EXPECT_TRUE(log.ContainsText(c.warning)) << log.Dump();
        }
    }
}

TEST(AppLinkTest, EveryReturnedInvitationIsDeletedAndThoseWithDataReported) {
    lf::LogCapture log;
    // The link names r1 and r2 only, but the answer decides what is deleted, so r3 and r4 go too.
    // The entries cover data that is a text, empty, missing and an object, then an id that is a
    // path and an empty id.
    SocialGame s(R"({"appLink": "app://open?request_ids=r1,r2", "graph": {"GET /me/apprequests?fields=created_time,data,from":
        {"raw": {"data": [{"id": "r1", "data": "gift"}, {"id": "r2", "data": ""}, {"id": "r3"}, {"id": "r4", "data": {"x": 1}},
                          {"id": "r5/../me", "data": "trap"}, {"id": "", "data": "no id"}]}}}})");
    s.Init();
    std::vector<std::vector<lf::Json>> reported;
    // Collects a list for each call, so a second report would show up as a second entry.
    s.Manager().AppRequestSuccessAction = [&](std::vector<lf::Json> list) { reported.push_back(std::move(list)); };
    s.Manager().CheckAppLink();
    s.Frames();
    ASSERT_EQ(reported.size(), 1u);
    std::vector<std::string> ids;
    for (const lf::Json& r : reported[0]) ids.push_back(r.at("id").get<std::string>());
    // r2 is left out because its text is empty, r3 and r4 because they have none. An id unfit for
    // deletion does not keep its invitation from being reported.
    EXPECT_EQ(ids, (std::vector<std::string>{"r1", "r5/../me", ""})) << "expected the invitations whose data is a text";
    for (const char* id : {"r1", "r2", "r3", "r4"})
        EXPECT_EQ(s.Network().TimesAsked(std::string("DELETE ") + id), 1) << "expected " << id << " deleted once";
    // The id becomes the path of the delete request, so one with slashes and dots could address
    // something other than the invitation.
    EXPECT_EQ(s.Network().TimesAsked("DELETE r5/../me"), 0) << "expected no delete of an id that is a path";
    EXPECT_EQ(s.Network().TimesAsked("DELETE "), 0) << "expected no delete of an empty id";
    // Entries are counted from 0, so 4 is the fifth one, r5. The log gives the position in place
    // of the id itself.
    EXPECT_TRUE(log.ContainsText("/data/4 of the invitations' answer has an id that is not a plain id")) << log.Dump();
    EXPECT_FALSE(log.ContainsText("r5")) << "expected the id never printed: " << log.Dump();
}

}  // namespace
