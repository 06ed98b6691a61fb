/*
 * Takes a device id from the services script and answers the attribution calls from memory.
 * ReadOptions fills the Options that the constructor keeps; the calls then set flags and store the
 * two texts of InitSdk, which DevKeyIs and AppIdIs compare under the mutex.
 */
#include "sdk/attribution/local_attribution.h"

#include "sdk/local/script_reader.h"

namespace sdk {

bool LocalAttribution::ReadOptions(const ServicesScript& script, Options& out, std::string& error) {
    ScriptReader r(script, "attribution");
    if (!r.OnlyKeys({"deviceId"}, error)) return false;
    // After this reset a missing "deviceId" leaves kOfflineDeviceId in place; an empty one is an
    // error and does not count as missing.
    out = Options{};
    if (r.Has("deviceId")) {
        if (!r.String(r.At("deviceId"), r.Where("deviceId"), out.deviceId, error)) return false;
        if (out.deviceId.empty()) return r.Fail(r.Where("deviceId"), "expected a device id, got an empty string", error);
    }
    return true;
}

LocalAttribution::LocalAttribution(LocalServices& services, Options options) : services_(services), options_(std::move(options)) {}

void LocalAttribution::SetIsDebug(bool debug) {
    services_.calls.Add(std::string("Attribution.SetIsDebug ") + (debug ? "true" : "false"));
    debug_ = debug;
}

void LocalAttribution::InitSdk(const std::string& devKey, const std::string& appId, AttributionReceiver* receiver) {
    // Only the presence of a receiver is noted, here and in hasReceiver_. The pointer is not kept,
    // so the receiver need not outlive this call.
    services_.calls.Add(std::string("Attribution.InitSdk") + (receiver ? " with a receiver" : ""));
    std::lock_guard<std::mutex> lock(mutex_);
    devKey_ = devKey;
    appId_ = appId;
    hasReceiver_ = receiver != nullptr;
}

void LocalAttribution::StartSdk() {
    services_.calls.Add("Attribution.StartSdk");
    started_ = true;
}

std::string LocalAttribution::GetAttributionId() {
    services_.calls.Add("Attribution.GetAttributionId");
    return options_.deviceId;
}

bool LocalAttribution::DevKeyIs(std::string_view key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return devKey_ == key;
}

bool LocalAttribution::AppIdIs(std::string_view appId) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return appId_ == appId;
}

}  // namespace sdk
