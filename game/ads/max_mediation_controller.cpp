/*
 * Carries the ad service from start-up to preloaded ads. Init subscribes to the initialised event
 * before it starts the service, and that event leads to the set-up of each format flagged in
 * TypeAdsUse. For interstitial and rewarded ads, set-up subscribes the load handlers and then asks
 * for the first load; a failure raises that format's counter and schedules the same load again, a
 * success sets the counter back to zero. Subscription ids are kept in handlers_, which OnDestroy
 * empties.
 */
#include "game/ads/max_mediation_controller.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "engine/log/log.h"
#include "engine/object/world.h"
#include "sdk/attribution/attribution.h"

namespace {

bool OfForm(std::string_view text, size_t length, bool (*allowed)(char)) {
    return text.size() == length && std::all_of(text.begin(), text.end(), allowed);
}
// The cast is needed because isalnum is undefined for negative values, which a plain char can hold
// for bytes above 127.
bool KeyCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; }
bool LowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

}  // namespace

sdk::MaxSdk* MaxMediationController::Sdk() const { return GetWorld().Get<sdk::MaxSdk>(); }

float MaxMediationController::RetryDelay(int32_t failures) {
    // The cap is on the exponent, so the counter may go on rising: 1 failure gives 2 s, 3 give 8
    // s, 6 give 64 s and 9 still give 64 s.
    return static_cast<float>(std::pow(2.0, std::min(6, failures)));
}

void MaxMediationController::CheckSettings() const {
    // A setting of the wrong form is only logged; Init goes on and hands it to the service as it
    // is.
    if (!OfForm(MaxSdkKey, 86, KeyCharacter))
        lf::Log::Warning("MaxMediationController: the setting MaxSdkKey is not 86 letters, digits, '-' and '_'; the "
                         "mediation service may refuse it");
    const std::pair<const char*, const std::string*> units[] = {{"InterstitialAdUnitId", &InterstitialAdUnitId},
                                                                {"RewardedAdUnitId", &RewardedAdUnitId},
                                                                {"BannerAdUnitId", &BannerAdUnitId}};
    for (const auto& [name, value] : units) {
        if (!OfForm(*value, 16, LowerHex))
            lf::Log::Warning(std::string("MaxMediationController: the setting ") + name +
                             " is not 16 lower-case hexadecimal digits; the mediation service may refuse it");
    }
}

void MaxMediationController::Init() {
    sdk::MaxSdk* max = Sdk();
    if (!max) {
        lf::Log::Warning("MaxMediationController: this device has no mediation service; no ad is loaded");
        return;
    }
    CheckSettings();
    // A non-zero id means the handler is already subscribed. A repeated Init skips this step but
    // still sends the user id and the key and starts the service again.
    if (!handlers_[Initialized]) {
        // The callback holds a Ref and tests it, so an event that arrives after the controller is
        // gone does nothing.
        lf::Ref<MaxMediationController> self(this);
        handlers_[Initialized] = max->OnSdkInitialized([self] {
            if (self) self->OnSdkInitialized();
        });
    }
    sdk::Attribution* attribution = GetWorld().Get<sdk::Attribution>();
    if (!attribution) lf::Log::Warning("MaxMediationController: no attribution service to give the user's id");
    // The user id and the key are set before InitializeSdk, so that the service has both when it
    // starts. Without an attribution service the id is an empty string.
    max->SetUserId(attribution ? attribution->GetAttributionId() : std::string());
    max->SetSdkKey(MaxSdkKey);
    max->InitializeSdk();
}

void MaxMediationController::OnSdkInitialized() {
    lf::Log::Info("MAX SDK Initialized");
    // The flags are tested one by one, so formats combine freely: a value of 5 (1 + 4) sets up
    // interstitial and rewarded ads.
    if (HasFlag(TypeAdsUse, TypeAdsMax::Inter)) InitializeInterstitialAds();
    if (HasFlag(TypeAdsUse, TypeAdsMax::Reward)) InitializeRewardedAds();
    if (HasFlag(TypeAdsUse, TypeAdsMax::Inter_Reward)) InitializeRewardedInterstitialAds();
    if (HasFlag(TypeAdsUse, TypeAdsMax::Banner)) InitializeBannerAds();
    if (HasFlag(TypeAdsUse, TypeAdsMax::MRec)) InitializeMRecAds();
}

// A format is set up once: a repeated initialised event starts no second load cycle.
bool MaxMediationController::FirstSetUp(TypeAdsMax format) {
    if (HasFlag(setUp_, format)) return false;
    // Marked before the caller does its set-up. With setUp_ at 1, Reward makes it 5, and a second
    // call for Reward returns false.
    setUp_ = setUp_ | format;
    return true;
}

void MaxMediationController::InitializeInterstitialAds() {
    if (!FirstSetUp(TypeAdsMax::Inter)) return;
    sdk::MaxSdk* max = Sdk();
    lf::Ref<MaxMediationController> self(this);
    // Both handlers are in place before the first load is requested, so that its result cannot be
    // missed.
    handlers_[InterLoaded] = max->OnInterstitialLoaded([self](const std::string&) {
        if (self) self->interstitialRetryAttempt = 0;
    });
    handlers_[InterFailed] = max->OnInterstitialLoadFailed([self](const std::string&, const sdk::MaxErrorInfo&) {
        if (self) self->OnInterstitialLoadFailed();
    });
    LoadInterstitial();
}

void MaxMediationController::InitializeRewardedAds() {
    if (!FirstSetUp(TypeAdsMax::Reward)) return;
    sdk::MaxSdk* max = Sdk();
    lf::Ref<MaxMediationController> self(this);
    handlers_[RewardLoaded] = max->OnRewardedAdLoaded([self](const std::string&) {
        if (self) self->OnRewardedAdLoaded();
    });
    handlers_[RewardFailed] = max->OnRewardedAdLoadFailed([self](const std::string&, const sdk::MaxErrorInfo& error) {
        if (self) self->OnRewardedAdLoadFailed(error);
    });
    LoadRewardedAd();
}

void MaxMediationController::InitializeRewardedInterstitialAds() {
    if (!FirstSetUp(TypeAdsMax::Inter_Reward)) return;
    // This format has no load handlers, so it takes no part in the retry cycle: one load is
    // requested here, unless an ad is ready already.
    if (!Sdk()->IsRewardedInterstitialAdReady(RewardedInterstitialAdUnitId)) LoadRewardedInterstitialAd();
}

void MaxMediationController::InitializeBannerAds() {
    if (!FirstSetUp(TypeAdsMax::Banner)) return;
    sdk::MaxSdk* max = Sdk();
    max->CreateBanner(BannerAdUnitId, sdk::AdViewPosition::BottomCenter);
    max->SetBannerBackgroundColor(BannerAdUnitId, lf::Color{0, 0, 0, 1});
}

void MaxMediationController::InitializeMRecAds() {
    if (!FirstSetUp(TypeAdsMax::MRec)) return;
    Sdk()->CreateMRec(MRecAdUnitId, sdk::AdViewPosition::BottomCenter);
}

void MaxMediationController::LoadInterstitial() {
    // The service is looked up at each call, since a scheduled reload runs long after set-up; with
    // no service the load is skipped.
    if (sdk::MaxSdk* max = Sdk()) max->LoadInterstitial(InterstitialAdUnitId);
}

void MaxMediationController::LoadRewardedAd() {
    if (sdk::MaxSdk* max = Sdk()) max->LoadRewardedAd(RewardedAdUnitId);
}

void MaxMediationController::LoadRewardedInterstitialAd() {
    if (sdk::MaxSdk* max = Sdk()) max->LoadRewardedInterstitialAd(RewardedInterstitialAdUnitId);
}

void MaxMediationController::OnInterstitialLoadFailed() {
    // Counted before the delay is worked out, so the first failure waits 2 s, not 1 s. Each failed
    // load schedules one more, which keeps the cycle going until a load succeeds.
    ++interstitialRetryAttempt;
    Invoke("LoadInterstitial", RetryDelay(interstitialRetryAttempt), [this] { LoadInterstitial(); });
}

void MaxMediationController::OnRewardedAdLoaded() {
    lf::Log::Info("Rewarded ad loaded");
    rewardedRetryAttempt = 0;
}

void MaxMediationController::OnRewardedAdLoadFailed(const sdk::MaxErrorInfo& error) {
    ++rewardedRetryAttempt;
    const float delay = RetryDelay(rewardedRetryAttempt);
    // The error code is only logged; the delay depends on the number of failures alone.
    lf::Log::Info("Rewarded ad failed to load with error code: " + std::string(lf::EnumName(error.code)));
    Invoke("LoadRewardedAd", delay, [this] { LoadRewardedAd(); });
}

void MaxMediationController::OnDestroy() {
    sdk::MaxSdk* max = Sdk();
    for (sdk::MaxHandlerId& id : handlers_) {
        // An id of 0 stands for a handler that was never subscribed, as for a format that is not
        // enabled. Ids are cleared even when the service is gone.
        if (id && max) max->Unsubscribe(id);
        id = 0;
    }
}
