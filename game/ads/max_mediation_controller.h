// The mediation service's start and the preloading of the formats the scene data enable: it
// starts the service with the attribution service's device id as the user and its key; once the
// service reports itself initialised it sets up each enabled format (interstitial, rewarded,
// rewarded interstitial, banner, medium rectangle) and keeps reloading an interstitial or a
// rewarded ad whose load failed, 2, 4, 8, 16, 32 and then every 64 seconds of game time, until
// one loads. No flow shows an ad.
// Each handler is subscribed once whatever repeats (Init, the initialised event), each format
// set up once, and every handler removed when the controller goes.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/object/component.h"
#include "game/ads/type_ads_max.h"
#include "sdk/mediation/max_sdk.h"

class MaxMediationController : public lf::Component {
public:
    static constexpr const char* RewardedInterstitialAdUnitId = "ENTER_REWARD_INTER_AD_UNIT_ID_HERE";
    static constexpr const char* MRecAdUnitId = "";

    // The service's key (86 letters, digits, '-' and '_') and the ad units (16 lower-case
    // hexadecimal digits each): settings of the scene data.
    std::string MaxSdkKey =
        "Lf0Placeholder0Sdk0Key0000000000000000000000000000000000000000000000000000000000000000";
    std::string InterstitialAdUnitId = "0000000000000001";
    std::string RewardedAdUnitId = "0000000000000002";
    std::string BannerAdUnitId = "0000000000000003";
    TypeAdsMax TypeAdsUse = TypeAdsMax::None;

    int32_t interstitialRetryAttempt = 0;
    int32_t rewardedRetryAttempt = 0;

    template <class S>
    static void Settings(S& s) {
        s("MaxSdkKey", &MaxMediationController::MaxSdkKey);
        s("InterstitialAdUnitId", &MaxMediationController::InterstitialAdUnitId);
        s("RewardedAdUnitId", &MaxMediationController::RewardedAdUnitId);
        s("BannerAdUnitId", &MaxMediationController::BannerAdUnitId);
        s("TypeAdsUse", &MaxMediationController::TypeAdsUse);
    }

    void Init();
    void LoadInterstitial();
    void LoadRewardedAd();
    void LoadRewardedInterstitialAd();

    // Seconds before the reload after `failures` failures in a row: 2 to the power of
    // min(6, failures).
    static float RetryDelay(int32_t failures);

protected:
    void OnDestroy() override;

private:
    enum Handler { Initialized, InterLoaded, InterFailed, RewardLoaded, RewardFailed, kHandlers };

    sdk::MaxSdk* Sdk() const;
    void OnSdkInitialized();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeRewardedInterstitialAds();
    void InitializeBannerAds();
    void InitializeMRecAds();
    void OnInterstitialLoadFailed();
    void OnRewardedAdLoaded();
    void OnRewardedAdLoadFailed(const sdk::MaxErrorInfo& error);
    void CheckSettings() const;
    bool FirstSetUp(TypeAdsMax format);

    std::array<sdk::MaxHandlerId, kHandlers> handlers_{};
    TypeAdsMax setUp_ = TypeAdsMax::None;  // the formats set up so far
};
