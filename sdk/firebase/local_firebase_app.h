// The Firebase app on a device with no network, answering from the services script's
// "firebase" section: the dependency check completes with its status (Available unless the
// script names another) on the frame the script gives (the next one by default), on a worker
// thread of its own. The frame waits for that thread, so a run is the same every time; a test
// may let the frame go on without waiting (FrameWaitsForCheck(false)), to play the completion
// against the main thread.
#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sdk/firebase/firebase_app.h"
#include "sdk/local/local_services.h"

namespace sdk {

class LocalFirebaseApp : public FirebaseApp {
public:
    struct Options {
        DependencyStatus status = DependencyStatus::Available;
        int64_t frame = 0;  // the frame the check completes on, at the earliest the one after it starts
    };
    // The "firebase" section: {"status": a status name, "frame": N}.
    static bool ReadOptions(const ServicesScript& script, Options& out, std::string& error);

    LocalFirebaseApp(LocalServices& services, Options options);
    explicit LocalFirebaseApp(LocalServices& services) : LocalFirebaseApp(services, Options{}) {}
    ~LocalFirebaseApp() override;
    LocalFirebaseApp(const LocalFirebaseApp&) = delete;
    LocalFirebaseApp& operator=(const LocalFirebaseApp&) = delete;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    FirebaseAppHandle DefaultInstance() const override;

    void FrameWaitsForCheck(bool waits) { frameWaits_ = waits; }
    // Waits for every completion started so far to have run.
    void WaitForChecks();
    // The threads the completions ran on, in order.
    std::vector<std::thread::id> CheckThreads() const;

private:
    void Complete(std::function<void(DependencyStatus)> done);

    LocalServices& services_;
    Options options_;
    std::atomic<bool> frameWaits_{true};
    std::atomic<bool> available_{false};
    mutable std::mutex mutex_;
    std::vector<std::thread> workers_;
    std::vector<std::thread::id> checkThreads_;
};

}  // namespace sdk
