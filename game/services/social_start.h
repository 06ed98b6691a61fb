// How the game services start the social-network manager in their start-up order: the social
// layer gives the function that makes the run's manager when the program registers the
// components. Unset, no social network is started (and the services say so).
#pragma once
#include <memory>

namespace lf {
class World;
}

// The social-network manager as the game services hold it.
class SocialManager {
public:
    virtual ~SocialManager() = default;
    virtual void FirstInit() = 0;
};

struct SocialStart {
    // Makes the manager of the run (called on the main thread, once per run); null when it cannot.
    static inline std::unique_ptr<SocialManager> (*Create)(lf::World& world) = nullptr;
};
