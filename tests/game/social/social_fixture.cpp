/*
 * Sets up the game in a fixed order: the script is read into the services, the world is given the
 * services, and only then are the manager and the probe made. Frames runs the game and the
 * services' queue in turn, and Init waits on it for the network's answer.
 */
#include "tests/game/social/social_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/object/world.h"

namespace lf::test {

SocialGame::SocialGame(const char* social, std::filesystem::path dataDir) {
    if (social) {
        std::string error;
        const bool read = sdk::ServicesScript::FromJson(Json::parse(std::string(R"({"social": )") + social + "}"),
                                                        "services.json", services_.script, error);
        EXPECT_TRUE(read) << error;
    }
    HeadlessOptions options;
    options.dataDir = std::move(dataDir);
    game_ = std::make_unique<HeadlessGame>(options);
    game_->GetWorld().Provide<sdk::LocalServices>(&services_);
    manager_ = game_->CreateObject("FBManager")->AddComponent<FBManager>();
    probe_ = game_->CreateObject("Probe")->AddComponent<SocialProbe>();
}

// The world holds a pointer to services_, so the game has to go first.
SocialGame::~SocialGame() { game_.reset(); }

sdk::LocalSocialNetwork& SocialGame::Network() { return static_cast<sdk::LocalSocialNetwork&>(*manager_->Network()); }

void SocialGame::Frames(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The game's frame comes before the queue.
        game_->RunFrames(1);
        services_.events.RunDue();
    }
}

void SocialGame::Init() {
    manager_->FirstInit();
    Frames();
    EXPECT_TRUE(manager_->IsInit()) << "expected the network initialised";
}

int SocialGame::CallCount(std::string_view call) const {
    const std::vector<std::string> calls = services_.calls.Calls();
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

}  // namespace lf::test
