// What the social network's stand-in answers: the "social" section of the services script.
//
//   "social": {
//     "user": {"id": "1001", "permissions": ["public_profile", "email"], "loggedIn": false},
//     "login": ["cancelled", "success", {"error": "network down"}],
//     "appLink": "https://lanefall.example/app?request_ids=11,12",
//     "dialogs": {"appRequest": {"cancelled": true}, "share": [{"error": "no network"}, {}]},
//     "graph": {"GET /me/friends?fields=id,name,picture.width(40).height(40)&limit=100":
//                 [{"raw": {"data": [{"id": "7", "name": "Ada"}]}}]}
//   }
//
// `user`: who logs in and which permissions they grant when asked (`loggedIn`: already logged
// in at launch, with all of them). `login`: one outcome a log-in, the last repeating. `appLink`:
// the address the app was opened with (or {"url", "error"}). `dialogs` and `graph` (by
// "METHOD path", exactly as the game asks): one answer or a list, the last repeating; an answer
// is {"error", "cancelled", "raw"}, each optional, `raw` a text or any JSON (taken as its text).
// Without a section, or for what it leaves out, the stand-in is a device with no network:
// log-in cancelled, no app link, dialogs and requests end with the error "offline".
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/local/services_script.h"
#include "sdk/social/social_network.h"

namespace sdk {

struct SocialScript {
    struct User {
        std::string id;
        std::vector<std::string> permissions;
        bool loggedIn = false;
    };
    enum class LoginOutcome { Success, Cancelled, Error };
    struct Login {
        LoginOutcome outcome = LoginOutcome::Cancelled;
        std::string error;
    };
    using Answers = std::vector<SocialResult>;

    std::optional<User> user;
    std::vector<Login> login;
    AppLinkResult appLink;
    Answers appRequest;
    Answers share;
    std::map<std::string, Answers, std::less<>> graph;

    static constexpr std::string_view kOffline = "offline";

    // Reads the "social" section of `script` (none: the offline answers). False with a message
    // naming the file and the place as a JSON pointer: "s.json: /social/login/1: expected ...".
    static bool Read(const ServicesScript& script, SocialScript& out, std::string& error);
};

}  // namespace sdk
