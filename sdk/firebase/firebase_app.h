// The Firebase app, as the game calls it: the check that what its services need is on the
// device (it completes later, on another thread, with a status), and the default app.
#pragma once
#include <functional>
#include <string>

#include "engine/json/enum_traits.h"

namespace sdk {

// The outcome of the dependency check: Available (0) lets the services start; the others name
// what stands in the way.
enum class DependencyStatus { Available = 0, Disabled, Invalid, Missing, PermissionDenied, UpdateRequired, Updating, Unknown };

// The default app, once the check has found everything available; empty before.
struct FirebaseAppHandle {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
};

class FirebaseApp {
public:
    virtual ~FirebaseApp() = default;
    // Starts the check; `done` runs once, with its status, on the thread that completes it
    // (not the main thread): it may touch only what is safe from any thread.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    virtual FirebaseAppHandle DefaultInstance() const = 0;
};

}  // namespace sdk

template <>
struct lf::EnumTraits<sdk::DependencyStatus> {
    static constexpr EnumEntry<sdk::DependencyStatus> entries[] = {
        {"Available", sdk::DependencyStatus::Available},
        {"Disabled", sdk::DependencyStatus::Disabled},
        {"Invalid", sdk::DependencyStatus::Invalid},
        {"Missing", sdk::DependencyStatus::Missing},
        {"PermissionDenied", sdk::DependencyStatus::PermissionDenied},
        {"UpdateRequired", sdk::DependencyStatus::UpdateRequired},
        {"Updating", sdk::DependencyStatus::Updating},
        {"Unknown", sdk::DependencyStatus::Unknown}};
};
