/*
 * Plays a dependency check that finishes on another thread: the request posts an event, the event
 * starts a worker, and the worker publishes the result and calls the callback. The event joins the
 * worker at once or, when frames do not wait, leaves it in a list for WaitForChecks, which the
 * destructor also runs. The posted event holds `this`, so the app must still exist when it runs.
 */
#include "sdk/firebase/local_firebase_app.h"

#include <algorithm>
#include <optional>

#include "sdk/local/script_reader.h"

namespace sdk {

namespace {
std::string StatusList() {
    std::string list;
    for (const auto& e : lf::EnumTraits<DependencyStatus>::entries) list += (list.empty() ? "" : ", ") + std::string(e.name);
    return list;
}
}  // namespace

bool LocalFirebaseApp::ReadOptions(const ServicesScript& script, Options& out, std::string& error) {
    ScriptReader r(script, "firebase");
    if (!r.OnlyKeys({"status", "frame"}, error)) return false;
    out = Options{};
    if (r.Has("status")) {
        const lf::Json& v = r.At("status");
        std::optional<DependencyStatus> status;
        if (v.is_string()) status = lf::EnumFromName<DependencyStatus>(v.get_ref<const std::string&>());
        // `status` is empty both for a value that is not a string and for an unknown name, so one
        // message serves both.
        if (!status) return r.Fail(r.Where("status"), "expected one of " + StatusList() + ", got " + lf::JsonGot(v), error);
        out.status = *status;
    }
    if (r.Has("frame") && !r.WholeNumber(r.At("frame"), r.Where("frame"), 0, out.frame, error)) return false;
    return true;
}

LocalFirebaseApp::LocalFirebaseApp(LocalServices& services, Options options) : services_(services), options_(options) {}

LocalFirebaseApp::~LocalFirebaseApp() { WaitForChecks(); }

void LocalFirebaseApp::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    services_.calls.Add("Firebase.CheckAndFixDependenciesAsync");
    const int64_t now = static_cast<int64_t>(services_.events.Frame());
    // Turns the script's absolute frame into a count from now: frame 10 asked for at frame 4 gives
    // 6, while at frame 12 the -2 is raised to 1, so `done` never runs inside this call. The upper
    // bound keeps the count within an int.
    const int frames = static_cast<int>(std::clamp<int64_t>(options_.frame - now, 1, 1'000'000'000));
    services_.events.Post(frames, [this, done = std::move(done)]() mutable { Complete(std::move(done)); });
}

void LocalFirebaseApp::Complete(std::function<void(DependencyStatus)> done) {
    const DependencyStatus status = options_.status;
    std::thread worker([this, status, done = std::move(done)] {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            checkThreads_.push_back(std::this_thread::get_id());
        }
        // Set before the callback, so that a callback which asks for DefaultInstance already gets
        // the app.
        if (status == DependencyStatus::Available) available_ = true;
        if (done) done(status);
    });
    // The worker locks mutex_ itself, so the join must come before the lock below. A callback that
    // waits for the main thread would block for ever here.
    if (frameWaits_) {
        worker.join();
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    workers_.push_back(std::move(worker));
}

FirebaseAppHandle LocalFirebaseApp::DefaultInstance() const {
    services_.calls.Add("Firebase.DefaultInstance");
    return available_ ? FirebaseAppHandle{"[DEFAULT]"} : FirebaseAppHandle{};
}

// A check whose event has not run yet has no worker, so it is not waited for.
void LocalFirebaseApp::WaitForChecks() {
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Taken out of the list so that the joins run without the lock, which a worker needs to
        // note its thread id.
        workers.swap(workers_);
    }
    for (std::thread& w : workers) w.join();
}

std::vector<std::thread::id> LocalFirebaseApp::CheckThreads() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return checkThreads_;
}

}  // namespace sdk
