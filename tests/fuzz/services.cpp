// The services file (--services FILE), read as the game reads it at launch, and its social
// network section read by the network's stand-in.
#include "sdk/local/services_script.h"
#include "sdk/social/social_script.h"
#include "tests/fuzz/fuzz_target.h"

LANEFALL_FUZZ_TARGET(services) {
    lf::fuzz::QuietLog();
    const std::filesystem::path file = lf::fuzz::Scratch() / "services" / "services.json";
    lf::fuzz::WriteFile(file, lf::fuzz::Text(data, size));
    sdk::ServicesScript script;
    std::string error;
    if (!sdk::ServicesScript::Read(file, script, error)) {
        lf::fuzz::Expect(error.find(file.string()) != std::string::npos, "a refused services file's message does not name it: " + error);
        return 0;
    }
    sdk::SocialScript social;
    if (!sdk::SocialScript::Read(script, social, error)) {
        lf::fuzz::Expect(error.find(file.string()) != std::string::npos, "a refused social section's message does not name the file: " + error);
    }
    return 0;
}
