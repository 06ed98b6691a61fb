#include "game/local_sdk.h"

#include "engine/app/engine.h"
#include "sdk/social/social_script.h"

bool LocalSdk::ReadFile(const std::filesystem::path& file, Options& out, std::string& error) {
    sdk::ServicesScript script;
    if (!sdk::ServicesScript::Read(file, script, error)) return false;
    return Read(std::move(script), out, error);
}

bool LocalSdk::Read(sdk::ServicesScript script, Options& out, std::string& error) {
    // Filled aside and moved out only at the end, so a failed read leaves the caller's options
    // untouched.
    Options read;
    if (!sdk::LocalMaxSdk::ReadOptions(script, read.ads, error) ||
        !sdk::LocalFirebaseApp::ReadOptions(script, read.firebase, error) ||
        !sdk::LocalMessaging::ReadOptions(script, read.push, error) ||
        !sdk::LocalAttribution::ReadOptions(script, read.attribution, error))
        return false;
    // The social network's stand-in reads its section when the game first asks for it; a file
    // whose section cannot be read is refused here, with the others.
    sdk::SocialScript social;
    if (!sdk::SocialScript::Read(script, social, error)) return false;
    read.script = std::move(script);
    out = std::move(read);
    return true;
}

LocalSdk::LocalSdk(Options options, const std::filesystem::path& dataDir)
    : analytics_(services_, dataDir.empty() ? std::filesystem::path() : dataDir / sdk::LocalAnalytics::kFileName),
      attribution_(services_, std::move(options.attribution)),
      messaging_(services_, std::move(options.push)),
      mediation_(services_, std::move(options.ads)),
      firebase_(services_, options.firebase) {
    // Runs after the members are built, so their constructors cannot find the script in services_;
    // what they need comes through their own options.
    services_.script = std::move(options.script);
}

void LocalSdk::Attach(lf::Engine& engine) {
    lf::World& world = engine.GetWorld();
    world.Provide<sdk::LocalServices>(&services_);
    // One object under two types: a lookup by either reaches the same state.
    world.Provide<sdk::MaxSdk>(&mediation_);
    world.Provide<sdk::LocalMaxSdk>(&mediation_);
    world.Provide<sdk::Analytics>(&analytics_);
    world.Provide<sdk::LocalAnalytics>(&analytics_);
    world.Provide<sdk::FirebaseApp>(&firebase_);
    world.Provide<sdk::LocalFirebaseApp>(&firebase_);
    world.Provide<sdk::Messaging>(&messaging_);
    world.Provide<sdk::LocalMessaging>(&messaging_);
    world.Provide<sdk::Attribution>(&attribution_);
    world.Provide<sdk::LocalAttribution>(&attribution_);
    engine.AddEventStep([this] { services_.events.RunDue(); });
}
