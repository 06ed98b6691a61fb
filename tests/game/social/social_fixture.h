// A headless game with the social network's stand-in: the run's sdk::LocalServices made from
// a "social" section (or none), a manager on an object of its own, and frames that run the
// services' queue, as the program's frame does.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/component.h"
#include "game/social/fb_manager.h"
#include "sdk/local/local_services.h"
#include "sdk/social/local_social_network.h"
#include "tests/support/headless_game.h"

namespace lf::test {

// A component that owns subscriptions in tests.
class SocialProbe : public lf::Component {};

class SocialGame {
public:
    // `social`: the section's JSON, or null for none. `dataDir`: empty for a fresh folder.
    explicit SocialGame(const char* social = nullptr, std::filesystem::path dataDir = {});
    ~SocialGame();

    HeadlessGame& Game() { return *game_; }
    FBManager& Manager() { return *manager_; }
    sdk::LocalServices& Services() { return services_; }
    sdk::LocalSocialNetwork& Network();
    SocialProbe& Probe() { return *probe_; }

    // Frames, each running the services' queue.
    void Frames(int frames = 2 * sdk::LocalSocialNetwork::kAnswerFrames);
    // FirstInit and the frames of its answer.
    void Init();
    // How many recorded calls are exactly `call`.
    int CallCount(std::string_view call) const;

private:
    sdk::LocalServices services_;
    std::unique_ptr<HeadlessGame> game_;
    FBManager* manager_ = nullptr;
    SocialProbe* probe_ = nullptr;
};

}  // namespace lf::test
