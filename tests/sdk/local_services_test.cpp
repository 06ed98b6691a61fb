// What the stand-ins of the outside services share: the services script (its sections, and a
// message naming the file and the place for what no stand-in reads) and the queue that brings
// their events to the main thread a fixed number of frames after they are raised, from any thread.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "sdk/local/local_events.h"
#include "sdk/local/services_script.h"
#include "tests/support/headless_game.h"

namespace {

TEST(ServicesScriptTest, GivesEachStandInItsSectionAndRefusesWhatNoneReads) {
    sdk::ServicesScript script;
    std::string error;
    ASSERT_TRUE(sdk::ServicesScript::FromJson(lf::Json::parse(R"({"ads": {"rewarded": ["NoFill"]}, "social": {}})"),
                                              "s.json", script, error))
        << error;
    ASSERT_NE(script.Section("ads"), nullptr);
    EXPECT_EQ(script.Section("firebase"), nullptr) << "expected no section: that stand-in is offline";
    EXPECT_EQ(script.Where("ads"), "s.json: /ads");

    struct Case {
        const char* name;
        const char* json;
        const char* expected;
    };
    for (const Case c : {Case{"not an object", "[1]", "s.json: expected an object with a section per service, got array"},
                         Case{"an unknown service", R"({"adz": {}})", "s.json: /adz: no service of that name"},
                         Case{"a section that is no object", R"({"push": 3})", "s.json: /push: expected an object, got number"}}) {
        sdk::ServicesScript bad;
        error.clear();
        EXPECT_FALSE(sdk::ServicesScript::FromJson(lf::Json::parse(c.json), "s.json", bad, error)) << c.name;
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.name << ": expected \"" << c.expected << "...\", got \"" << error << "\"";
    }
}

TEST(ServicesScriptTest, AFileIsReadWholeANulInItIsNoEnd) {
    // The first object alone would be a script that stands in for ads, with nothing said of what follows.
    lf::test::TempDir dir;
    const auto file = dir.Path() / "services.json";
    std::ofstream(file, std::ios::binary) << std::string("{\"ads\": {}}\0{\"adz\": {}}", 23);
    sdk::ServicesScript script;
    std::string error;
    EXPECT_FALSE(sdk::ServicesScript::Read(file, script, error));
    const std::string expected = file.string() + ": not valid JSON at byte 12: a NUL byte outside a string, at the top";
    EXPECT_EQ(error, expected) << "expected \"" << expected << "\", got \"" << error << "\"";
}

TEST(LocalEventsTest, EventsReachTheMainThreadAfterTheirFramesInTheOrderRaised) {
    sdk::LocalEvents events;
    std::vector<std::string> ran;
    events.Post(2, [&] { ran.push_back("b"); });
    events.Post(1, [&] { ran.push_back("a"); });
    std::thread worker([&] { events.Post(2, [&] { ran.push_back("c from a worker"); }); });
    worker.join();
    events.RunDue();
    EXPECT_EQ(ran, std::vector<std::string>{"a"});
    events.Post(1, [&] {
        ran.push_back("d");
        events.Post(1, [&] { ran.push_back("e, raised by d"); });
    });
    events.RunDue();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c from a worker", "d"})) << "expected the second frame's events in the order raised";
    events.RunDue();
    EXPECT_EQ(ran.back(), "e, raised by d") << "expected an event raised while running to wait for the next frame";
    EXPECT_EQ(events.Pending(), 0u);
}

}  // namespace
