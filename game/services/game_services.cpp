/*
 * Starts the remote services once per run and shares them among the game-services objects that
 * come and go. The shared part is ServicesRun, kept in the world: Awake creates or adopts its
 * state, Start runs the start-up only if no earlier object has, and OnDestroy closes the state
 * when no holder is left. Each service is optional, and a missing one is logged while the others
 * still start. Analytics opens later, when the Firebase check reports back to OnDependencies.
 */
#include "game/services/game_services.h"

#include <cctype>
#include <string_view>

#include "engine/log/log.h"
#include "engine/object/world.h"
#include "game/services/analytic_manager.h"
#include "sdk/attribution/attribution.h"

namespace {

// The services of one run, whichever game-services object holds them.
struct ServicesRun {
    // Shared ownership, because the pending Firebase check holds it too and may finish after the
    // object is gone.
    std::shared_ptr<GameServicesState> state;
    std::unique_ptr<SocialManager> fbManager;
    // The object that woke last; OnDestroy reads it to tell whether a successor exists.
    lf::Ref<GameServices> holder;
    bool started = false;
};

bool LettersAndDigits(std::string_view text, size_t length) {
    if (text.size() != length) return false;
    // The cast is needed because isalnum is undefined for negative char values.
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

const AnalyticsGate* GameServices::Gate() {
    GameServices* services = Registered();
    // The gate lives inside the shared state, so this pointer is valid only as long as that state
    // is.
    return services && services->state_ ? &services->state_->gate : nullptr;
}

sdk::FirebaseAppHandle GameServices::FirebaseApp() const {
    const sdk::FirebaseApp* app = GetWorld().Get<sdk::FirebaseApp>();
    return FirebaseInited() && app ? app->DefaultInstance() : sdk::FirebaseAppHandle{};
}

SocialManager* GameServices::FbManager() const { return GetWorld().State<ServicesRun>().fbManager.get(); }

void GameServices::Awake() {
    Singleton<GameServices>::Awake();
    ServicesRun& run = GetWorld().State<ServicesRun>();
    // Only the first object of the run builds the state; later ones adopt it with its gate as it
    // stands, open or not.
    if (!run.state)
        run.state = std::make_shared<GameServicesState>(GetWorld().Get<sdk::Analytics>(), GetWorld().Get<sdk::Messaging>());
    state_ = run.state;
    run.holder = this;
}

void GameServices::Start() {
    lf::World& world = GetWorld();
    ServicesRun& run = world.State<ServicesRun>();
    if (run.started) return;  // taken over from the run's first game services
    run.started = true;

    if (auto* messaging = world.Get<sdk::Messaging>()) {
        messaging->SetTokenRegistrationOnInitEnabled(true);
    } else {
        lf::Log::Warning("GameServices: this device has no push messaging");
    }
    if (auto* firebase = world.Get<sdk::FirebaseApp>()) {
        // The callback captures the shared state and not this object, so it can run after the
        // object is destroyed.
        firebase->CheckAndFixDependenciesAsync(
            [state = state_](sdk::DependencyStatus status) { OnDependencies(state, status); });
    } else {
        lf::Log::Warning("GameServices: this device has no Firebase; analytics stay off");
    }
    if (!run.fbManager) {
        // Create is an optional hook and is tested before the call. The manager it returns belongs
        // to the run, so it outlives this object.
        if (SocialStart::Create) run.fbManager = SocialStart::Create(world);
        if (run.fbManager) {
            run.fbManager->FirstInit();
        } else {
            lf::Log::Info("GameServices: no social-network manager to start");
        }
    }
    if (auto* attribution = world.Get<sdk::Attribution>()) {
        // A key of another form only causes a warning; the service is still started with it.
        if (!LettersAndDigits(APPFLYER_APP_KEY, 22))
            lf::Log::Warning("GameServices: the setting APPFLYER_APP_KEY is not 22 letters and digits; the attribution "
                             "service may refuse it");
        attribution->SetIsDebug(false);
        attribution->InitSdk(APPFLYER_APP_KEY, "", nullptr);
        attribution->StartSdk();
    } else {
        lf::Log::Warning("GameServices: this device has no attribution service");
    }
    world.Clock().SetTargetFrameRate(60);
}

void GameServices::OnDependencies(const std::shared_ptr<GameServicesState>& state, sdk::DependencyStatus status) {
    if (status != sdk::DependencyStatus::Available) {
        lf::Log::Error("Could not resolve all Firebase dependencies: " + std::string(lf::EnumName(status)));
        // Leaving here keeps the gate shut, so analytics events go on being dropped.
        return;
    }
    // The gate has to open before "Login" is logged, since it gives out no service until then and
    // the event would be lost.
    state->gate.Open();
    lf::Log::Info("<color=green>Firebase Inited Successfully!</color>");
    state->SubscribeMessaging();
    AnalyticManager::LogEvent(state->gate, "Login");
}

void GameServices::OnApplicationPause(bool paused) { GetWorld().Clock().SetTimeScale(paused ? 0.0f : 1.0f); }

void GameServices::OnDestroy() {
    // The state is common to the run's game-services objects, so closing it here closes it for
    // them all.
    ServicesRun& run = GetWorld().State<ServicesRun>();
    // The last of the run's game services to go closes them; one replaced by a later one leaves
    // them to it.
    if (!run.holder && state_) state_->Close();
}
