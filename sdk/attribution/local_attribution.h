// The attribution service on a device with no network: it starts, learns nothing of the
// install (so a receiver hears nothing), and gives the device id of the services script's
// "attribution" section, or a fixed one of its own. The key, the app id and the device id are
// compared in memory, never recorded.
#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <string_view>

#include "sdk/attribution/attribution.h"
#include "sdk/local/local_services.h"

namespace sdk {

class LocalAttribution : public Attribution {
public:
    static constexpr std::string_view kOfflineDeviceId = "1700000000000-0000000000000000001";

    struct Options {
        std::string deviceId{kOfflineDeviceId};
    };
    // The "attribution" section: {"deviceId": "..."}.
    static bool ReadOptions(const ServicesScript& script, Options& out, std::string& error);

    LocalAttribution(LocalServices& services, Options options);
    explicit LocalAttribution(LocalServices& services) : LocalAttribution(services, Options{}) {}

    void SetIsDebug(bool debug) override;
    void InitSdk(const std::string& devKey, const std::string& appId, AttributionReceiver* receiver) override;
    void StartSdk() override;
    std::string GetAttributionId() override;

    bool DevKeyIs(std::string_view key) const;
    bool AppIdIs(std::string_view appId) const;
    bool DeviceIdIs(std::string_view deviceId) const { return options_.deviceId == deviceId; }
    bool Debug() const { return debug_; }
    bool HasReceiver() const { return hasReceiver_; }
    bool Started() const { return started_; }

private:
    LocalServices& services_;
    const Options options_;
    mutable std::mutex mutex_;
    std::string devKey_;
    std::string appId_;
    std::atomic<bool> debug_{false};
    std::atomic<bool> hasReceiver_{false};
    std::atomic<bool> started_{false};
};

}  // namespace sdk
