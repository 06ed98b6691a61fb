// The attribution service, as the game calls it: its debug mode, its start with the developer
// key, the app's id and an optional receiver of what it learns of the install, and the device's
// attribution id (which the mediation service is given as its user id).
#pragma once
#include <string>

namespace sdk {

// What the service reports about the install, on the main thread. The game passes none.
class AttributionReceiver {
public:
    virtual ~AttributionReceiver() = default;
    virtual void OnConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void OnConversionDataFail(const std::string& error) = 0;
};

class Attribution {
public:
    virtual ~Attribution() = default;
    virtual void SetIsDebug(bool debug) = 0;
    virtual void InitSdk(const std::string& devKey, const std::string& appId, AttributionReceiver* receiver) = 0;
    virtual void StartSdk() = 0;
    virtual std::string GetAttributionId() = 0;
};

}  // namespace sdk
