// Tests of the case names of parameterised suites: what gtest is given for a case's name, and
// that every parameterised test in this program lists under a name and prints as it.
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

TEST(CaseNamesTest, NamesAreSanitisedForGtest) {
    // An underscore is not a plain character either: "a_b" passes through the gap rule and comes
    // out the same, while "__x__" loses both ends. The two bytes of the accented letter and the
    // space after it make one run, hence a single '_' in "caf_au_lait".
    struct Case {
        const char* name;
        const char* expected;
    } cases[] = {
        {"edges meet", "edges_meet"},
        {"game 0.01", "game_0_01"},
        {"scale, turn and offset", "scale_turn_and_offset"},
        {"a_b", "a_b"},
        {"  padded  ", "padded"},
        {"__x__", "x"},
        {"caf\xc3\xa9 au lait", "caf_au_lait"},
        {"", "case"},
        {"...", "case"},
    };
    for (const Case& c : cases) {
        std::string got = lf::test::SanitisedCaseName(c.name);
        EXPECT_EQ(got, c.expected) << "'" << c.name << "': expected " << c.expected << ", got " << got;
    }
}

TEST(CaseNamesTest, ARepeatedNameGetsANumberAndANewInstantiationStartsAfresh) {
    // The first two both sanitise to "not_JSON", so the second gets "_2" and the fourth "_3". The
    // last one's own text is already taken by then and gets a "_2" of its own.
    const char* names[] = {"not JSON", "not-JSON", "other", "not JSON", "not_JSON_2"};
    std::vector<std::string> got;
    for (size_t i = 0; i < std::size(names); ++i) got.push_back(lf::test::UniqueCaseName(names[i], i));
    EXPECT_EQ(got, (std::vector<std::string>{"not_JSON", "not_JSON_2", "other", "not_JSON_3", "not_JSON_2_2"}));

    EXPECT_EQ(lf::test::UniqueCaseName("not JSON", 0), "not_JSON") << "expected index 0 to forget the names before";
}

// Guards the whole program: a parameterised suite whose cases are not named shows up here.
TEST(CaseNamesTest, EveryParameterisedTestHasANamedCaseThatPrintsAsItsName) {
    // The unit test object lists each registered test, so the walk also covers tests that a filter
    // leaves out of this run.
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const ::testing::TestSuite& suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const ::testing::TestInfo& test = *suite.GetTestInfo(t);
            // Null for a test that takes no value parameter.
            if (test.value_param() == nullptr) continue;
            const std::string full = std::string(suite.name()) + "." + test.name();
            const std::string name = test.name();
            // Takes "not_JSON" from "Fails/not_JSON". With no slash, rfind gives npos, and npos +
            // 1 wraps to 0, which keeps the whole name.
            const std::string last = name.substr(name.rfind('/') + 1);
            bool allDigits = !last.empty();
            // Without a name generator gtest numbers the cases ("Fails/0"), so a last part of
            // digits alone betrays one. A case really named "42" would fail here as well.
            for (char ch : last) allDigits = allDigits && std::isdigit(static_cast<unsigned char>(ch));
            EXPECT_FALSE(allDigits) << full << ": expected a case name, got the index " << last;
            const std::string printed = test.value_param();
            // gtest's fallback for a type it cannot print is a dump that starts like "16-byte
            // object", so this text means the case has no printer.
            EXPECT_EQ(printed.find("-byte object"), std::string::npos)
                << full << ": expected the case printed as its name, got " << printed;
            const std::string fromCase = lf::test::SanitisedCaseName(printed);
            // rfind from position 0 matches at the start or not at all. A prefix is enough, since
            // a repeated name carries "_2" after it.
            EXPECT_EQ(last.rfind(fromCase, 0), 0u)
                << full << ": expected the test named after its case, " << fromCase << ", got " << last;
        }
    }
}

}  // namespace
