// The mediation service on a device with no network, answering from the services script's
// "ads" section: it reports itself initialised some frames after its start (the next frame, or
// never), and answers each load of an ad format some frames later (the next frame) with the next
// of that format's scripted outcomes, the last repeating; offline, every load fails with NoFill.
// Every call is recorded without its ids or key, which are compared in memory.
#pragma once
#include <array>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/local/handler_list.h"
#include "sdk/local/local_services.h"
#include "sdk/mediation/max_sdk.h"

namespace sdk {

class LocalMaxSdk : public MaxSdk {
public:
    enum class Format { Interstitial, Rewarded, RewardedInterstitial };
    static constexpr size_t kFormats = 3;

    struct Options {
        bool initializes = true;
        int initializedAfter = 1;  // frames after InitializeSdk
        int loadAfter = 1;         // frames after a load request
        // Per format, in order: none for a load that succeeds, else its error; the last repeats.
        std::array<std::vector<std::optional<MaxErrorCode>>, kFormats> outcomes{};
    };
    // The "ads" section: {"initialized": N frames or false, "loadAfter": N,
    // "interstitial" / "rewarded" / "rewardedInterstitial": ["Loaded" or an error code, ...]}.
    static bool ReadOptions(const ServicesScript& script, Options& out, std::string& error);

    LocalMaxSdk(LocalServices& services, Options options);
    explicit LocalMaxSdk(LocalServices& services) : LocalMaxSdk(services, Options{}) {}

    void SetUserId(const std::string& userId) override;
    void SetSdkKey(const std::string& sdkKey) override;
    void InitializeSdk() override;
    MaxHandlerId OnSdkInitialized(std::function<void()> handler) override;

    void LoadInterstitial(const std::string& adUnitId) override { Load(Format::Interstitial, adUnitId); }
    void LoadRewardedAd(const std::string& adUnitId) override { Load(Format::Rewarded, adUnitId); }
    void LoadRewardedInterstitialAd(const std::string& adUnitId) override { Load(Format::RewardedInterstitial, adUnitId); }
    bool IsRewardedInterstitialAdReady(const std::string& adUnitId) override;

    MaxHandlerId OnInterstitialLoaded(UnitHandler handler) override;
    MaxHandlerId OnInterstitialLoadFailed(FailureHandler handler) override;
    MaxHandlerId OnRewardedAdLoaded(UnitHandler handler) override;
    MaxHandlerId OnRewardedAdLoadFailed(FailureHandler handler) override;
    bool Unsubscribe(MaxHandlerId id) override;

    void CreateBanner(const std::string& adUnitId, AdViewPosition position) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, lf::Color color) override;
    void CreateMRec(const std::string& adUnitId, AdViewPosition position) override;

    // What the game gave, compared in memory (never shown).
    bool UserIdIs(std::string_view userId) const;
    bool SdkKeyIs(std::string_view sdkKey) const;
    // Whether the last load of `format` asked for `adUnitId`.
    bool LastLoadedUnitIs(Format format, std::string_view adUnitId) const;
    // Handlers subscribed now, over every event.
    size_t Handlers() const;

private:
    void Load(Format format, const std::string& adUnitId);

    LocalServices& services_;
    Options options_;
    mutable std::mutex mutex_;
    std::string userId_;
    std::string sdkKey_;
    std::array<std::string, kFormats> lastUnit_{};
    std::array<size_t, kFormats> loads_{};
    std::vector<std::string> readyRewardedInterstitials_;
    std::atomic<MaxHandlerId> nextId_{1};
    HandlerList<> initialized_;
    HandlerList<std::string> interstitialLoaded_;
    HandlerList<std::string, MaxErrorInfo> interstitialFailed_;
    HandlerList<std::string> rewardedLoaded_;
    HandlerList<std::string, MaxErrorInfo> rewardedFailed_;
};

}  // namespace sdk
