// The game's command line: every option read, and a bad argument refused with a message
// that names it.
#include "engine/app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lf::CommandLine;

// The options are spread over two command lines because --driver-port goes with neither --script
// nor --headless; the table of refusals in the next test holds both pairs.
TEST(CommandLine, ReadsEveryOption) {
    CommandLine cl;
    std::string error;
    // The seed is 2^64 - 1, the largest a uint64_t holds: read through a signed number or a double
    // it would not come back exactly. One more is refused in the next test.
    ASSERT_TRUE(CommandLine::Parse({"--headless", "--data-dir", "/tmp/d", "--seed", "18446744073709551615", "--script",
                                    "-", "--assets", "art"},
                                   cl, error))
        << error;
    EXPECT_TRUE(cl.headless);
    EXPECT_FALSE(cl.help);
    EXPECT_EQ(cl.dataDir, "/tmp/d");
    ASSERT_TRUE(cl.seed.has_value());
    EXPECT_EQ(*cl.seed, 18446744073709551615ull);
    // A lone dash is taken as the value of --script although it starts like an option, whereas an
    // option's name in the place of a value is refused, as with --data-dir followed by --headless.
    EXPECT_EQ(cl.script, "-");
    EXPECT_EQ(cl.assetsDir, "art");

    CommandLine window;
    ASSERT_TRUE(CommandLine::Parse({"--record", "run.json", "--driver-port", "65535"}, window, error)) << error;
    EXPECT_EQ(window.record, "run.json");
    EXPECT_EQ(window.driverPort.value_or(0), 65535);
    ASSERT_TRUE(CommandLine::Parse({"--driver-port", "0"}, window, error)) << error;
    // The fallback is 1 so that a port left unset cannot pass for the port 0 asked for. The same
    // object held 65535 from the parse before, so the new value has to replace it.
    EXPECT_EQ(window.driverPort.value_or(1), 0) << "expected port 0 (a free one) taken as given";

    CommandLine none;
    ASSERT_TRUE(CommandLine::Parse({}, none, error));
    EXPECT_FALSE(none.headless);
    EXPECT_FALSE(none.seed.has_value()) << "expected no seed unless given";
    EXPECT_TRUE(none.script.empty());
    EXPECT_TRUE(none.record.empty()) << "expected no recording unless asked";
    EXPECT_FALSE(none.driverPort.has_value()) << "expected the driver's port off unless asked";

    CommandLine help;
    ASSERT_TRUE(CommandLine::Parse({"-h"}, help, error));
    EXPECT_TRUE(help.help);
    EXPECT_NE(CommandLine::Usage().find("--seed N"), std::string::npos);
}

TEST(CommandLine, BadArgumentsAreRefusedByName) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The number cases stand just past the ends of their ranges: 18446744073709551616 is one over
    // the largest seed, 65536 one over the largest port, and -1 one under both. The last two rows
    // hold arguments that are good by themselves and refused together.
    const Case cases[] = {
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--data-dir", "--headless"}, "--data-dir needs a value, got the option '--headless'"},
        {{"--headless", "--script"}, "--script needs a value"},
        {{"--seed"}, "--seed needs a value"},
        {{"--assets"}, "--assets needs a value"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--script", ""}, "--script needs a file, or - for standard input"},
        {{"--seed", "abc"}, "--seed needs a whole number from 0 to 18446744073709551615, got 'abc'"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 18446744073709551615, got '-1'"},
        {{"--seed", "12x"}, "--seed needs a whole number from 0 to 18446744073709551615, got '12x'"},
        {{"--seed", ""}, "--seed needs a whole number from 0 to 18446744073709551615, got ''"},
        {{"--seed", "18446744073709551616"},
         "--seed needs a whole number from 0 to 18446744073709551615, got '18446744073709551616'"},
        {{"--headless", "--fast"}, "unknown argument '--fast'"},
        {{"headless"}, "unknown argument 'headless'"},
        {{"--record"}, "--record needs a value"},
        {{"--record", ""}, "--record needs a file"},
        {{"--driver-port", "65536"}, "--driver-port needs a port number from 0 to 65535 (0: a free one), got '65536'"},
        {{"--driver-port", "-1"}, "--driver-port needs a port number from 0 to 65535 (0: a free one), got '-1'"},
        {{"--driver-port", "80", "--script", "s.json"}, "--driver-port and --script: the driver takes its steps from one of them"},
        {{"--headless", "--driver-port", "0"},
         "--driver-port drives the game in its window, in real time; headless, give the steps with --script"},
    };
    for (const Case& c : cases) {
        // A new object and error text for each case keep a message left by the case before from
        // passing for this one's.
        CommandLine cl;
        std::string error;
        std::string joined;
        // Each argument is quoted before joining, so that an empty one still shows in a failure:
        // --seed with an empty value reads '--seed' ''.
        for (const auto& a : c.args) joined += (joined.empty() ? "" : " ") + ("'" + a + "'");
        EXPECT_FALSE(CommandLine::Parse(c.args, cl, error)) << joined << ": expected refused";
        EXPECT_EQ(error, c.message) << joined;
    }
}

}  // namespace
