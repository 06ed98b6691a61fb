// Starts the remote services once a run, on its first frame: push messaging's token
// registration, the Firebase dependency check, the social-network manager, the attribution
// service (debug off, its key, no app id, no receiver), and the frame rate. When the check finds
// everything available (on the thread that completes it) the services are ready: analytics opens,
// the push handlers are subscribed and "Login" is logged; otherwise the status is logged and
// analytics stays shut for the run. Going to the background stops the game clock (time scale 0)
// and coming back runs it at exactly 1.
// The object registers and is kept when it is created; a later one (the start-up scene loaded
// again) takes over the run's services and starts nothing again.
#pragma once
#include <memory>
#include <string>

#include "game/core/singleton.h"
#include "game/services/game_services_state.h"
#include "game/services/social_start.h"
#include "sdk/firebase/firebase_app.h"

class GameServices : public Singleton<GameServices> {
public:
    // The attribution service's developer key (22 letters and digits).
    std::string APPFLYER_APP_KEY = "Lf0Placeholder0DevKey0";

    template <class S>
    static void Settings(S& s) {
        s("APPFLYER_APP_KEY", &GameServices::APPFLYER_APP_KEY);
    }

    bool FirebaseInited() const { return state_ && state_->gate.Ready(); }
    // The default Firebase app once the services are ready; empty before.
    sdk::FirebaseAppHandle FirebaseApp() const;
    // The last push token received (empty before any).
    std::string FirebaseMesssageToken() const { return state_ ? state_->Token() : std::string(); }
    SocialManager* FbManager() const;

    // The analytics gate of the run's registered game services: null when there are none or the
    // run is quitting (and off the main thread, where no run is current).
    static const AnalyticsGate* Gate();

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    static void OnDependencies(const std::shared_ptr<GameServicesState>& state, sdk::DependencyStatus status);

    std::shared_ptr<GameServicesState> state_;
};
