// The outside services of a run on this platform: the local stand-ins of the mediation,
// analytics, Firebase app, push messaging and attribution services, answering from one services
// script (the program's --services FILE, or a test's; none: every service offline). Attached to
// an engine, the world gets each by the interface the game calls it through (and by its own
// type, for the driver and tests), with the script, the call record and the queue of their
// events (sdk::LocalServices), whose due events reach game code once a frame, after the UI
// pointer step. It outlives the engine it is attached to.
#pragma once
#include <filesystem>
#include <string>

#include "sdk/analytics/local_analytics.h"
#include "sdk/attribution/local_attribution.h"
#include "sdk/firebase/local_firebase_app.h"
#include "sdk/firebase/local_messaging.h"
#include "sdk/local/local_services.h"
#include "sdk/mediation/local_max_sdk.h"

namespace lf {
class Engine;
}

class LocalSdk {
public:
    // The script and what each stand-in reads of it.
    struct Options {
        sdk::ServicesScript script;
        sdk::LocalMaxSdk::Options ads;
        sdk::LocalFirebaseApp::Options firebase;
        sdk::LocalMessaging::Options push;
        sdk::LocalAttribution::Options attribution;
    };
    // False with a message naming the file and the place of what is wrong.
    static bool ReadFile(const std::filesystem::path& file, Options& out, std::string& error);
    static bool Read(sdk::ServicesScript script, Options& out, std::string& error);

    // `dataDir`: where the analytics file goes (empty: kept in memory only).
    LocalSdk(Options options, const std::filesystem::path& dataDir);
    LocalSdk(const LocalSdk&) = delete;
    LocalSdk& operator=(const LocalSdk&) = delete;

    void Attach(lf::Engine& engine);

    sdk::LocalServices& Services() { return services_; }
    sdk::LocalMaxSdk& Mediation() { return mediation_; }
    sdk::LocalAnalytics& Analytics() { return analytics_; }
    sdk::LocalFirebaseApp& Firebase() { return firebase_; }
    sdk::LocalMessaging& Messaging() { return messaging_; }
    sdk::LocalAttribution& Attribution() { return attribution_; }

private:
    sdk::LocalServices services_;  // first: the stand-ins post to its queue until they go
    sdk::LocalAnalytics analytics_;
    sdk::LocalAttribution attribution_;
    sdk::LocalMessaging messaging_;
    sdk::LocalMaxSdk mediation_;
    sdk::LocalFirebaseApp firebase_;  // last: its completions, on their threads, use the others
};
