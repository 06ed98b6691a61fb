// The game's layer over the social network: at start-up the game-services start-up calls
// FBManager::Instance()->FirstInit(), which initialises the network and reports the app as
// activated. Beyond that it offers log-in and log-out with their event streams, the friends who
// play, the pages of invitable friends (the cursor of the next one kept in the preference store
// under "FBNextInvitableFriends"), invitations, the intake of received invitations through the
// app link, the player's picture, a page-like check and a link share. Results reach the
// callbacks below (each optional), failures the console log with the texts quoted here; nothing
// is thrown. Everything the manager waits for is its own work: it ends, unheard, when the
// manager stops. The share link, title, picture address and page id are settings of the scene.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json_record.h"
#include "game/core/singleton.h"
#include "game/social/facebook_wrapper.h"
#include "game/social/subject.h"
#include "sdk/social/social_network.h"

class FBManager : public Singleton<FBManager> {
public:
    std::string shareLink = "https://lanefall.example/play";
    std::string shareTitle = "Lanefall";
    std::string sharePicture = "https://lanefall.example/images/share.png";
    std::string pageId = "100000000000000";

    template <class S>
    static void Settings(S& s) {
        s("shareLink", &FBManager::shareLink);
        s("shareTitle", &FBManager::shareTitle);
        s("sharePicture", &FBManager::sharePicture);
        s("pageId", &FBManager::pageId);
    }

    static constexpr std::string_view kNextInvitableFriendsKey = "FBNextInvitableFriends";
    static constexpr std::string_view kNoPermission = "Dont have permission.";
    static constexpr std::string_view kNoAppRequest = "No app request.";
    // What a failure callback hears of a Graph answer that cannot be read.
    static constexpr std::string_view kUnreadableAnswer = "The answer could not be read.";
    // What a log-in stream's error says when the run has no social network.
    static constexpr std::string_view kNoNetwork = "No social network.";
    static constexpr std::string_view kInviteMessage = "Come to play with me.";
    static constexpr int kMaxInviteRecipients = 50;
    static constexpr std::string_view kShareDescription = "Lets have a great adventure.";

    using ListAction = std::function<void(std::vector<lf::Json>)>;  // a list of its own
    using ErrorAction = std::function<void(const std::string&)>;

    std::function<void()> SendInviteSuccessAction;
    std::function<void()> SendInviteCancelledAction;
    ErrorAction SendInviteFailAction;
    ListAction AppRequestSuccessAction;
    ErrorAction AppRequestFailAction;
    std::function<void(const std::string&)> GetAvatarLinkSuccessAction;
    ErrorAction GetAvatarLinkFailAction;
    ListAction GetAllFriendsSuccessAction;
    ErrorAction GetAllFriendsFailAction;
    ListAction GetInvitableFriendsSuccessAction;
    ErrorAction GetInvitableFriendsFailAction;
    std::function<void(const sdk::SocialResult&)> GetShareResult;

    // The start-up: initialises the network, then activates the app and raises the
    // initialised event; on a network already initialised, only activates the app.
    void FirstInit();

    bool IsInit();
    bool IsLogin();
    // The logged-in user's id; empty when no one is.
    std::string UserId();
    // Whether the logged-in user's token holds `permission` (exact comparison).
    bool CheckPermisssion(const std::string& permission);

    // A unit value each time the network has finished initialising.
    FBStream<Unit> InitObservable() const { return onInitSuccess_.AsStream(); }
    Subscription SubscribeInitSuccess(lf::Component& owner, std::function<void()> handler) const;

    // Logs in with the read permissions when no one is logged in.
    void FirstLogin();
    // The same, with the outcome as a stream: its LoginEvent then the end on a success, a
    // FacebookException on an error, the end without a value when the log-in is cancelled or
    // someone is logged in already.
    FBStream<LoginEvent> Login();
    FBStream<LoginEvent> LoginObservable() const { return _facebookWrapper.LoginObservable(); }
    FBStream<Unit> LoginFBObservable() const { return _facebookWrapper.LoginFBObservable(); }
    FBStream<Unit> LogoutObservable() const { return _facebookWrapper.LogoutObservable(); }
    void OnLoginFBObservable();
    void Logout();

    void GetAllFriends();
    void GetInvitableFriends();
    void SendInvite(const std::string& data);
    void SendInvite(const std::string& data, const std::vector<std::string>& to);
    void Send50InviteWithHandle(const std::string& data, const std::vector<std::string>& to);
    void CheckAppLink();
    void GetAvatarLink();
    void CheckUserLikes();
    void ShareFacebook();

    // The query parameters of an address (see AppLinkParams); none when a name repeats.
    static std::optional<std::map<std::string, std::string>> GetParams(std::string_view uri);

    // What the last list query found (the page likes included).
    const std::vector<lf::Json>& ListNode() const { return _listNode; }

    // The network: the stand-in over the run's sdk::LocalServices, made on first use; null
    // when the run has none.
    sdk::SocialNetwork* Network();

private:
    using LoginOutcome = std::shared_ptr<Subject<LoginEvent, FacebookException>>;

    // Whether there is a network to ask; when not, a warning names the call.
    bool Ready(std::string_view call);
    // `fn`, run at most once, and only while this manager has not stopped.
    template <class... Args, class F>
    std::function<void(Args...)> Owned(F fn);

    void LogIn(const std::vector<std::string>& permissions, LoginOutcome outcome);
    void OnLoginResult(const sdk::SocialResult& result, const LoginOutcome& outcome);
    void RequestFriends();
    void OnInvitableFriends(const sdk::SocialResult& result);
    void OpenAppRequest(const std::string& data, const std::vector<std::string>& to);
    void OnAppLink(const sdk::AppLinkResult& result);
    void OnAppRequests(const sdk::SocialResult& result);
    // A warning naming the query whose answer cannot be read, and what is wrong with it.
    static void Unreadable(std::string_view query, const std::string& problem);

    // The stored cursor of the next page of invitable friends; empty when none, or when what
    // is stored is no paging cursor.
    std::string NextInvitableFriends();
    void SetNextInvitableFriends(const std::string& cursor);

    FacebookWrapper _facebookWrapper;
    Subject<Unit, FacebookException> onInitSuccess_;
    std::vector<lf::Json> _listNode;
    std::unique_ptr<sdk::SocialNetwork> network_;
};
