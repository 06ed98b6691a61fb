// The ad mediation service, as the game calls it: who the user is and the service's key, its
// start (an event says when it is initialised), a load per ad format with an event for each
// outcome (a failure carries an error code), whether a rewarded interstitial is ready, and the
// banner and medium-rectangle views. Events reach their handlers on the main thread.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/json/enum_traits.h"
#include "engine/math/vec.h"

namespace sdk {

// Why a load failed; its text form is its name (EnumName).
enum class MaxErrorCode { Unspecified, NoFill, NoNetwork, Timeout, InvalidAdUnit, NotInitialized };

struct MaxErrorInfo {
    MaxErrorCode code = MaxErrorCode::Unspecified;
};

// Where a banner or medium rectangle sits on the screen.
enum class AdViewPosition { TopCenter, Centered, BottomCenter };

// The id of a subscribed handler (never 0), for Unsubscribe.
using MaxHandlerId = uint64_t;

class MaxSdk {
public:
    using UnitHandler = std::function<void(const std::string& adUnitId)>;
    using FailureHandler = std::function<void(const std::string& adUnitId, const MaxErrorInfo& error)>;

    virtual ~MaxSdk() = default;

    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    // Starts the service (with no list of ad units); the initialised event follows when it is up.
    virtual void InitializeSdk() = 0;
    virtual MaxHandlerId OnSdkInitialized(std::function<void()> handler) = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual void LoadRewardedInterstitialAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedInterstitialAdReady(const std::string& adUnitId) = 0;

    virtual MaxHandlerId OnInterstitialLoaded(UnitHandler handler) = 0;
    virtual MaxHandlerId OnInterstitialLoadFailed(FailureHandler handler) = 0;
    virtual MaxHandlerId OnRewardedAdLoaded(UnitHandler handler) = 0;
    virtual MaxHandlerId OnRewardedAdLoadFailed(FailureHandler handler) = 0;
    // Removes a handler of any of the events above; false when no handler has that id.
    virtual bool Unsubscribe(MaxHandlerId id) = 0;

    virtual void CreateBanner(const std::string& adUnitId, AdViewPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, lf::Color color) = 0;
    virtual void CreateMRec(const std::string& adUnitId, AdViewPosition position) = 0;
};

}  // namespace sdk

template <>
struct lf::EnumTraits<sdk::MaxErrorCode> {
    static constexpr EnumEntry<sdk::MaxErrorCode> entries[] = {
        {"Unspecified", sdk::MaxErrorCode::Unspecified},     {"NoFill", sdk::MaxErrorCode::NoFill},
        {"NoNetwork", sdk::MaxErrorCode::NoNetwork},         {"Timeout", sdk::MaxErrorCode::Timeout},
        {"InvalidAdUnit", sdk::MaxErrorCode::InvalidAdUnit}, {"NotInitialized", sdk::MaxErrorCode::NotInitialized}};
};

template <>
struct lf::EnumTraits<sdk::AdViewPosition> {
    static constexpr EnumEntry<sdk::AdViewPosition> entries[] = {{"TopCenter", sdk::AdViewPosition::TopCenter},
                                                                 {"Centered", sdk::AdViewPosition::Centered},
                                                                 {"BottomCenter", sdk::AdViewPosition::BottomCenter}};
};
