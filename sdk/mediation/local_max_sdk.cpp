/*
 * Plays the mediation service from scripted options: ReadOptions turns the "ads" section into
 * delays and outcome lists, and the constructor fills the gaps in them. Calls are recorded at
 * once, while their results are posted to the shared event queue and raised to subscribed handlers
 * some frames later. One mutex guards the ids, key, load counters and ready list, and no handler
 * is raised while it is held. The posted events use this object directly, so it has to outlive
 * those still waiting.
 */
#include "sdk/mediation/local_max_sdk.h"

#include <algorithm>
#include <sstream>

#include "sdk/local/script_reader.h"

namespace sdk {

namespace {

// Both tables are indexed by the value of Format, so their order must follow that enum.
constexpr std::string_view kFormatKeys[LocalMaxSdk::kFormats] = {"interstitial", "rewarded", "rewardedInterstitial"};
constexpr std::string_view kFormatCalls[LocalMaxSdk::kFormats] = {"Mediation.LoadInterstitial", "Mediation.LoadRewardedAd",
                                                                  "Mediation.LoadRewardedInterstitialAd"};

std::string ErrorCodeList() {
    std::string list;
    for (const auto& e : lf::EnumTraits<MaxErrorCode>::entries) list += (list.empty() ? "" : ", ") + std::string(e.name);
    return list;
}

// A stream with its default format keeps the record short: 0.5f is written as 0.5, where
// std::to_string would give 0.500000.
std::string Number(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

bool LocalMaxSdk::ReadOptions(const ServicesScript& script, Options& out, std::string& error) {
    ScriptReader r(script, "ads");
    if (!r.OnlyKeys({"initialized", "loadAfter", "interstitial", "rewarded", "rewardedInterstitial"}, error)) return false;
    // Reset after the key check, so settings missing from the section take their defaults; a later
    // failure can leave `out` partly filled.
    out = Options{};
    if (r.Has("initialized")) {
        const lf::Json& v = r.At("initialized");
        int64_t frames = 0;
        std::string ignored;
        if (v.is_boolean()) {
            // True keeps the default delay of one frame; false makes InitializeSdk post no event.
            out.initializes = v.get<bool>();
        } else if (v.is_number() && r.WholeNumber(v, "", 1, frames, ignored)) {
            // Capped before narrowing to int: 5,000,000,000 frames becomes 1,000,000,000, which
            // fits in 32 bits.
            out.initializedAfter = static_cast<int>(std::min<int64_t>(frames, 1'000'000'000));
        } else {
            return r.Fail(r.Where("initialized"),
                          "expected the frames until the service is initialised (1 or more), true or false, got " +
                              lf::JsonGot(v),
                          error);
        }
    }
    if (r.Has("loadAfter")) {
        int64_t frames = 0;
        if (!r.WholeNumber(r.At("loadAfter"), r.Where("loadAfter"), 1, frames, error)) return false;
        out.loadAfter = static_cast<int>(std::min<int64_t>(frames, 1'000'000'000));
    }
    for (size_t f = 0; f < kFormats; ++f) {
        // A format left out keeps an empty list, which the constructor turns into a single NoFill.
        if (!r.Has(kFormatKeys[f])) continue;
        const lf::Json& list = r.At(kFormatKeys[f]);
        if (!list.is_array() || list.empty())
            return r.Fail(r.Where(kFormatKeys[f]), "expected a list of one or more load outcomes, got " + lf::JsonGot(list), error);
        for (size_t i = 0; i < list.size(); ++i) {
            const lf::Json& v = list[i];
            if (v.is_string() && v.get_ref<const std::string&>() == "Loaded") {
                // An empty optional stands for success, so a loaded outcome and an error fit in
                // the same list.
                out.outcomes[f].push_back(std::nullopt);
                continue;
            }
            std::optional<MaxErrorCode> code;
            // Only strings are looked up; any other type leaves `code` empty and reaches the same
            // message as an unknown name.
            if (v.is_string()) code = lf::EnumFromName<MaxErrorCode>(v.get_ref<const std::string&>());
            if (!code)
                return r.Fail(r.Where(kFormatKeys[f], i),
                              "expected Loaded or an error code (" + ErrorCodeList() + "), got " + lf::JsonGot(v), error);
            out.outcomes[f].push_back(code);
        }
    }
    return true;
}

// Sets up what Load relies on: each format has at least one outcome and both delays are at least
// one frame, even for options built by hand.
LocalMaxSdk::LocalMaxSdk(LocalServices& services, Options options) : services_(services), options_(std::move(options)) {
    for (auto& list : options_.outcomes)
        if (list.empty()) list.push_back(MaxErrorCode::NoFill);  // no network: nothing to show
    options_.initializedAfter = std::max(1, options_.initializedAfter);
    options_.loadAfter = std::max(1, options_.loadAfter);
}

void LocalMaxSdk::SetUserId(const std::string& userId) {
    services_.calls.Add("Mediation.SetUserId");
    std::lock_guard<std::mutex> lock(mutex_);
    userId_ = userId;
}

void LocalMaxSdk::SetSdkKey(const std::string& sdkKey) {
    services_.calls.Add("Mediation.SetSdkKey");
    std::lock_guard<std::mutex> lock(mutex_);
    sdkKey_ = sdkKey;
}

void LocalMaxSdk::InitializeSdk() {
    services_.calls.Add("Mediation.InitializeSdk");
    // Still recorded above, but the initialised event never comes, as with a service that fails to
    // start.
    if (!options_.initializes) return;
    services_.events.Post(options_.initializedAfter, [this] { initialized_.Raise(); });
}

MaxHandlerId LocalMaxSdk::OnSdkInitialized(std::function<void()> handler) {
    // All the handler lists draw ids from this one counter, so an id belongs to one list only. It
    // starts at 1, which keeps 0 free to mean no handler.
    const MaxHandlerId id = nextId_++;
    initialized_.Add(id, std::move(handler));
    return id;
}

// Picks the outcome at the time of the call and delivers it later, so outcomes follow the order of
// requests. With the list Loaded, NoFill, the third load has a count of 2, capped to index 1, and
// fails with NoFill.
void LocalMaxSdk::Load(Format format, const std::string& adUnitId) {
    const size_t f = static_cast<size_t>(format);
    services_.calls.Add(std::string(kFormatCalls[f]));
    std::optional<MaxErrorCode> outcome;
    {
        // The lock covers only the bookkeeping and is released before the event is posted.
        std::lock_guard<std::mutex> lock(mutex_);
        lastUnit_[f] = adUnitId;
        const auto& list = options_.outcomes[f];
        // Subtracting 1 from the size needs the non-empty list that the constructor ensures.
        outcome = list[std::min(loads_[f], list.size() - 1)];
        ++loads_[f];
    }
    // The unit id is captured by copy because the caller's string may be gone when the event runs.
    services_.events.Post(options_.loadAfter, [this, format, adUnitId, outcome] {
        switch (format) {
            case Format::Interstitial:
                if (outcome) interstitialFailed_.Raise(adUnitId, MaxErrorInfo{*outcome});
                else interstitialLoaded_.Raise(adUnitId);
                break;
            case Format::Rewarded:
                if (outcome) rewardedFailed_.Raise(adUnitId, MaxErrorInfo{*outcome});
                else rewardedLoaded_.Raise(adUnitId);
                break;
            case Format::RewardedInterstitial:
                // This format raises no event: success only adds the unit to the ready list, which
                // the game polls through IsRewardedInterstitialAdReady. A failed load leaves an
                // earlier ready entry in place.
                if (!outcome) {
                    std::lock_guard<std::mutex> lock(mutex_);
                    // Loading the same unit twice keeps a single entry.
                    if (std::find(readyRewardedInterstitials_.begin(), readyRewardedInterstitials_.end(), adUnitId) ==
                        readyRewardedInterstitials_.end())
                        readyRewardedInterstitials_.push_back(adUnitId);
                }
                break;
        }
    });
}

bool LocalMaxSdk::IsRewardedInterstitialAdReady(const std::string& adUnitId) {
    services_.calls.Add("Mediation.IsRewardedInterstitialAdReady");
    std::lock_guard<std::mutex> lock(mutex_);
    return std::find(readyRewardedInterstitials_.begin(), readyRewardedInterstitials_.end(), adUnitId) !=
           readyRewardedInterstitials_.end();
}

MaxHandlerId LocalMaxSdk::OnInterstitialLoaded(UnitHandler handler) {
    const MaxHandlerId id = nextId_++;
    interstitialLoaded_.Add(id, std::move(handler));
    return id;
}

MaxHandlerId LocalMaxSdk::OnInterstitialLoadFailed(FailureHandler handler) {
    const MaxHandlerId id = nextId_++;
    interstitialFailed_.Add(id, std::move(handler));
    return id;
}

MaxHandlerId LocalMaxSdk::OnRewardedAdLoaded(UnitHandler handler) {
    const MaxHandlerId id = nextId_++;
    rewardedLoaded_.Add(id, std::move(handler));
    return id;
}

MaxHandlerId LocalMaxSdk::OnRewardedAdLoadFailed(FailureHandler handler) {
    const MaxHandlerId id = nextId_++;
    rewardedFailed_.Add(id, std::move(handler));
    return id;
}

bool LocalMaxSdk::Unsubscribe(MaxHandlerId id) {
    // Tries each list until one removes the id; since ids are unique across the lists, stopping at
    // the first match misses nothing.
    return initialized_.Remove(id) || interstitialLoaded_.Remove(id) || interstitialFailed_.Remove(id) ||
           rewardedLoaded_.Remove(id) || rewardedFailed_.Remove(id);
}

void LocalMaxSdk::CreateBanner(const std::string&, AdViewPosition position) {
    services_.calls.Add("Mediation.CreateBanner " + std::string(lf::EnumName(position)));
}

void LocalMaxSdk::SetBannerBackgroundColor(const std::string&, lf::Color c) {
    // Red, green, blue and alpha in that order, so an opaque white ends in "1 1 1 1".
    services_.calls.Add("Mediation.SetBannerBackgroundColor " + Number(c.r) + " " + Number(c.g) + " " + Number(c.b) + " " +
                        Number(c.a));
}

void LocalMaxSdk::CreateMRec(const std::string&, AdViewPosition position) {
    services_.calls.Add("Mediation.CreateMRec " + std::string(lf::EnumName(position)));
}

bool LocalMaxSdk::UserIdIs(std::string_view userId) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return userId_ == userId;
}

bool LocalMaxSdk::SdkKeyIs(std::string_view sdkKey) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return sdkKey_ == sdkKey;
}

bool LocalMaxSdk::LastLoadedUnitIs(Format format, std::string_view adUnitId) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastUnit_[static_cast<size_t>(format)] == adUnitId;
}

size_t LocalMaxSdk::Handlers() const {
    return initialized_.Count() + interstitialLoaded_.Count() + interstitialFailed_.Count() + rewardedLoaded_.Count() +
           rewardedFailed_.Count();
}

}  // namespace sdk
