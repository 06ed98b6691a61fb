// The social network as the game calls it: initialisation, the app's activation, log-in with read
// permissions and the access token it gives, log-out, the app-request dialog, the app link,
// Graph requests and the share-link dialog. Every answer comes later, on the main thread, as a
// SocialResult (an error text, a cancelled flag and the raw response text). The stand-in of
// this platform is LocalSocialNetwork.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

struct SocialResult {
    std::string error;  // empty when there is none
    bool cancelled = false;
    std::string raw;  // the raw response text
};

struct AppLinkResult : SocialResult {
    std::string url;  // empty when the app was not opened through a link
};

// Who is logged in and what they allowed the game to read. Never printed or recorded.
struct AccessToken {
    std::string userId;
    std::vector<std::string> permissions;
};

enum class HttpMethod { Get, Delete };

enum class ShareDialogMode { Automatic, Native, Web, Feed };

struct AppRequestArgs {
    std::string message;
    std::vector<std::string> to;  // empty: the player picks the recipients
    std::vector<std::string> filters;
    std::vector<std::string> excludeIds;
    int maxRecipients = 0;
    std::string data;
    std::string title;
};

struct ShareLinkArgs {
    std::string contentUrl;
    std::string contentTitle;
    std::string contentDescription;
    std::string photoUrl;
};

class SocialNetwork {
public:
    using Done = std::function<void(const SocialResult&)>;

    virtual ~SocialNetwork() = default;

    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual void ActivateApp() = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsLoggedIn() const = 0;
    // The token of the logged-in user; none when no one is.
    virtual std::optional<AccessToken> CurrentAccessToken() const = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions, Done done) = 0;
    virtual void LogOut() = 0;
    virtual void AppRequest(const AppRequestArgs& args, Done done) = 0;
    virtual void GetAppLink(std::function<void(const AppLinkResult&)> done) = 0;
    // A Graph API request; `done` may be empty (nothing waits for the answer).
    virtual void Api(const std::string& path, HttpMethod method, Done done) = 0;
    virtual void SetShareDialogMode(ShareDialogMode mode) = 0;
    virtual void ShareLink(const ShareLinkArgs& args, Done done) = 0;
};

}  // namespace sdk
