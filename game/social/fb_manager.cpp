/*
 * Sends the game's requests to the run's social network and reports the answers through optional
 * actions, the event stream, or both. A request first passes Ready, which makes the network when
 * it is first needed; the private steps behind it then use network_ without checking again. Answer
 * callbacks are wrapped by Owned, which ties them to this component. Friends, likes and received
 * invitations share _listNode, so a later successful answer replaces the list of an earlier one,
 * and the paging cursor of invitable friends is kept in the preferences between queries.
 */
#include "game/social/fb_manager.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/object/world.h"
#include "engine/prefs/pref_store.h"
#include "game/social/app_link_params.h"
#include "game/social/graph_answers.h"
#include "game/social/subscription_work.h"
#include "sdk/local/local_services.h"
#include "sdk/social/local_social_network.h"

namespace {

const std::vector<std::string> kReadPermissions = {"public_profile", "email", "gaming_user_picture"};
const std::vector<std::string> kFriendsPermissions = {"public_profile", "email", "user_friends"};
constexpr const char* kFriendsPermission = "user_friends";

constexpr const char* kFriendsPath = "/me/friends?fields=id,name,picture.width(40).height(40)&limit=100";
constexpr const char* kInvitableFriendsPath = "/me/invitable_friends?fields=id,name,picture.width(40).height(40)&limit=50";
constexpr const char* kAppRequestsPath = "/me/apprequests?fields=created_time,data,from";
constexpr const char* kAvatarPath = "/me/?fields=picture.width(100).height(100),name";
constexpr const char* kLikesPath = "me/likes/";

// Whether the value of "request_ids", split at ',', names at least one request.
bool NamesARequest(std::string_view ids) {
    size_t start = 0;
    // The end of the text closes the last part, so "12" and ",12" name a request while "" and ",,"
    // name none.
    while (start <= ids.size()) {
        const size_t comma = std::min(ids.find(',', start), ids.size());
        if (comma > start) return true;
        start = comma + 1;
    }
    return false;
}

template <class F, class... Args>
void Call(const F& action, Args&&... args) {
    // Actions are optional; one that is not set is skipped without a log line.
    if (action) action(std::forward<Args>(args)...);
}

}  // namespace

// Wraps an answer callback so that it belongs to this component: the core is handed to
// SubscriptionWork, and fn runs only if the core's End returns true when the answer comes. If
// SubscriptionWork does not take the core the result is an empty function, which the callers pass
// to the network all the same.
template <class... Args, class F>
std::function<void(Args...)> FBManager::Owned(F fn) {
    auto core = std::make_shared<Subscription::Core>();
    if (!SubscriptionWork::Own(*this, core)) return {};
    return [core, fn = std::move(fn)](Args... args) {
        if (core->End()) fn(args...);
    };
}

// The network is made by the first call that finds LocalServices in the world and is owned here
// from then on. Until that happens each call looks again and returns null.
sdk::SocialNetwork* FBManager::Network() {
    if (!network_) {
        if (auto* services = GetWorld().Get<sdk::LocalServices>()) network_ = std::make_unique<sdk::LocalSocialNetwork>(*services);
    }
    return network_.get();
}

// A true result also promises that network_ is set, which is why callers use the pointer directly
// after this check.
bool FBManager::Ready(std::string_view call) {
    if (Network()) return true;
    lf::Log::Warning("FBManager." + std::string(call) + ": this run has no social network; nothing was asked of it.");
    return false;
}

// --- start-up and state

void FBManager::FirstInit() {
    if (!Ready("FirstInit")) return;
    // A network that is already initialized is just activated, and onInitSuccess_ stays silent.
    // Otherwise both wait for the answer to Init, with activation first, so subscribers hear of it
    // once the app is active.
    if (network_->IsInitialized()) {
        network_->ActivateApp();
        return;
    }
    network_->Init(Owned<>([this] {
        network_->ActivateApp();
        onInitSuccess_.Emit(Unit{});
    }));
}

bool FBManager::IsInit() { return Network() && network_->IsInitialized(); }

// IsInit comes first because it makes the network if need be and is false without one, so network_
// can be used after it.
bool FBManager::IsLogin() { return IsInit() && network_->IsLoggedIn(); }

std::string FBManager::UserId() {
    if (!IsLogin()) return {};
    std::optional<sdk::AccessToken> token = network_->CurrentAccessToken();
    return token ? token->userId : std::string();
}

// Reads the token of the moment and keeps nothing, so it can be asked again after a log-in, as
// GetAllFriends does. No network or no token counts as no permission.
bool FBManager::CheckPermisssion(const std::string& permission) {
    if (!Network()) return false;
    std::optional<sdk::AccessToken> token = network_->CurrentAccessToken();
    return token && std::find(token->permissions.begin(), token->permissions.end(), permission) != token->permissions.end();
}

Subscription FBManager::SubscribeInitSuccess(lf::Component& owner, std::function<void()> handler) const {
    return InitObservable().Subscribe(owner, [handler = std::move(handler)](const Unit&) {
        if (handler) handler();
    });
}

// --- log-in and log-out

void FBManager::FirstLogin() {
    if (!Ready("FirstLogin") || network_->IsLoggedIn()) return;
    // With no outcome subject, the result is heard on the event stream alone.
    LogIn(kReadPermissions, nullptr);
}

// A run without a network gets a failed stream and a player already logged in an empty one;
// otherwise the stream carries the outcome of this log-in only, apart from the shared event
// stream.
FBStream<LoginEvent> FBManager::Login() {
    if (!Ready("Login")) return FBStream<LoginEvent>::Failed(FacebookException{std::string(kNoNetwork)});
    if (network_->IsLoggedIn()) return FBStream<LoginEvent>::Empty();
    // Should the network answer before LogIn returns, nobody has subscribed to the outcome yet; a
    // replaying subject can still give it to the caller afterwards.
    auto outcome = std::make_shared<Subject<LoginEvent, FacebookException>>(/*replay=*/true);
    LogIn(kReadPermissions, outcome);
    return outcome->AsStream();
}

// Callers must have passed Ready. The callback shares ownership of the outcome, so the subject
// lives until the answer even if the caller drops its stream.
void FBManager::LogIn(const std::vector<std::string>& permissions, LoginOutcome outcome) {
    network_->LogInWithReadPermissions(
        permissions, Owned<const sdk::SocialResult&>([this, outcome](const sdk::SocialResult& r) { OnLoginResult(r, outcome); }));
}

// An error raises a failed LoginEvent and fails the outcome. A cancelled log-in raises nothing and
// completes the outcome without a value. A success is raised, given to the outcome and followed by
// the picture query. The error is tested first, so a result that has both an error and the
// cancelled flag counts as an error.
void FBManager::OnLoginResult(const sdk::SocialResult& result, const LoginOutcome& outcome) {
    if (!result.error.empty()) {
        lf::Log::Info("Login Error:" + result.error);
        _facebookWrapper.Raise(LoginEvent{false, result});
        if (outcome) outcome->Fail(FacebookException{result.error});
        return;
    }
    if (result.cancelled) {
        if (outcome) outcome->Complete();
        return;
    }
    const LoginEvent event{true, result};
    _facebookWrapper.Raise(event);
    if (outcome) {
        outcome->Emit(event);
        outcome->Complete();
    }
    GetAvatarLink();
}

// Raises the event without asking the network, so it also works in a run that has none.
void FBManager::OnLoginFBObservable() { _facebookWrapper.Raise(LoginFBEvent{}); }

void FBManager::Logout() {
    if (!Ready("Logout")) return;
    network_->LogOut();
    // LogOut takes no callback, so the event is raised as soon as it returns.
    _facebookWrapper.Raise(LogoutEvent{});
}

// --- friends

void FBManager::GetAllFriends() {
    if (!Ready("GetAllFriends")) return;
    if (CheckPermisssion(kFriendsPermission)) {
        RequestFriends();
        return;
    }
    // The result of this log-in is not looked at: the permission is checked again instead, so a
    // cancelled or failed log-in ends in kNoPermission unless the permission is there by then. No
    // LoginEvent is raised for it.
    network_->LogInWithReadPermissions(kFriendsPermissions, Owned<const sdk::SocialResult&>([this](const sdk::SocialResult&) {
        if (CheckPermisssion(kFriendsPermission)) RequestFriends();
        else Call(GetAllFriendsFailAction, std::string(kNoPermission));
    }));
}

void FBManager::RequestFriends() {
    network_->Api(kFriendsPath, sdk::HttpMethod::Get, Owned<const sdk::SocialResult&>([this](const sdk::SocialResult& r) {
        if (!r.error.empty()) {
            lf::Log::Info("Apprequest Error:" + r.error);
            Call(GetAllFriendsFailAction, r.error);
            return;
        }
        // The answer is read into a local list first, so an unreadable one leaves _listNode as it
        // was.
        std::vector<lf::Json> friends;
        std::string problem;
        if (!GraphAnswers::ReadList(r.raw, friends, problem)) {
            Unreadable("friends", problem);
            lf::Log::Info("Apprequest Error:" + std::string(kUnreadableAnswer));
            Call(GetAllFriendsFailAction, std::string(kUnreadableAnswer));
            return;
        }
        _listNode = std::move(friends);
        Call(GetAllFriendsSuccessAction, _listNode);
    }));
}

void FBManager::GetInvitableFriends() {
    if (!Ready("GetInvitableFriends")) return;
    const std::string cursor = NextInvitableFriends();
    // An empty cursor asks for the first page. A cursor "abc" adds "&after=abc", with '&' because
    // the path already has its '?'.
    const std::string path = cursor.empty() ? kInvitableFriendsPath : kInvitableFriendsPath + std::string("&after=") + cursor;
    network_->Api(path, sdk::HttpMethod::Get,
                  Owned<const sdk::SocialResult&>([this](const sdk::SocialResult& r) { OnInvitableFriends(r); }));
}

// Stores where the next query continues before it calls the action, so a handler that calls
// GetInvitableFriends again at once gets the following page. Both failures store an empty cursor,
// which sends the next query back to the first page.
void FBManager::OnInvitableFriends(const sdk::SocialResult& result) {
    if (!result.error.empty()) {
        SetNextInvitableFriends("");
        Call(GetInvitableFriendsFailAction, result.error);
        return;
    }
    GraphAnswers::InvitablePage page;
    std::string problem;
    if (!GraphAnswers::ReadInvitablePage(result.raw, page, problem)) {
        Unreadable("invitable friends", problem);
        SetNextInvitableFriends("");
        Call(GetInvitableFriendsFailAction, std::string(kUnreadableAnswer));
        return;
    }
    _listNode = std::move(page.friends);
    // The last page has no next one, so an empty cursor is stored and the query after it starts
    // over.
    std::string next = page.hasNext ? page.after : std::string();
    // The cursor is joined to the next request's path as it stands, so one that is not plain is
    // replaced by the empty cursor.
    if (!next.empty() && !GraphAnswers::IsPlainCursor(next)) {
        lf::Log::Warning("The invitable friends' answer gives a next page whose cursor is not a paging cursor; the next query asks for the first page.");
        next.clear();
    }
    SetNextInvitableFriends(next);
    Call(GetInvitableFriendsSuccessAction, _listNode);
}

// The stored text is checked on reading as well as before it is stored, since it goes into a path
// unescaped. No preference store reads like an empty cursor.
std::string FBManager::NextInvitableFriends() {
    const lf::PrefStore* prefs = GetWorld().Get<lf::PrefStore>();
    std::string cursor = prefs ? prefs->GetString(kNextInvitableFriendsKey) : std::string();
    if (!cursor.empty() && !GraphAnswers::IsPlainCursor(cursor)) {
        lf::Log::Warning("The stored \"" + std::string(kNextInvitableFriendsKey) +
                         "\" is not a paging cursor; the first page of invitable friends is asked for.");
        cursor.clear();
    }
    return cursor;
}

void FBManager::SetNextInvitableFriends(const std::string& cursor) {
    lf::PrefStore* prefs = GetWorld().Get<lf::PrefStore>();
    if (!prefs) {
        lf::Log::Warning("This run has no preference store; the cursor of the invitable friends is not kept.");
        return;
    }
    // An unchanged cursor is not saved again. HasKey is asked first so that an empty cursor is
    // still written when the key does not exist yet.
    if (prefs->HasKey(kNextInvitableFriendsKey) && prefs->GetString(kNextInvitableFriendsKey, "-") == cursor) return;
    prefs->SetString(kNextInvitableFriendsKey, cursor);
    prefs->Save();  // a failure is logged by the store
}

// --- invitations

void FBManager::SendInvite(const std::string& data) { OpenAppRequest(data, {}); }

void FBManager::SendInvite(const std::string& data, const std::vector<std::string>& to) { OpenAppRequest(data, to); }

void FBManager::Send50InviteWithHandle(const std::string& data, const std::vector<std::string>& to) {
    OpenAppRequest(data, to);
}

// The three public invitation calls end here. An empty `to` names no recipients, and the limit on
// their number is passed either way.
void FBManager::OpenAppRequest(const std::string& data, const std::vector<std::string>& to) {
    if (!Ready("SendInvite")) return;
    sdk::AppRequestArgs args;
    args.message = std::string(kInviteMessage);
    args.to = to;
    args.maxRecipients = kMaxInviteRecipients;
    args.data = data;
    network_->AppRequest(args, Owned<const sdk::SocialResult&>([this](const sdk::SocialResult& r) {
        if (!r.error.empty()) {
            lf::Log::Info("SendInvite Error:" + r.error);
            Call(SendInviteFailAction, r.error);
            return;
        }
        // The shared list is emptied after a cancelled dialog as well as after a sent one; an
        // error leaves it untouched.
        _listNode.clear();
        if (r.cancelled) Call(SendInviteCancelledAction);
        else Call(SendInviteSuccessAction);
    }));
}

// --- received invitations

std::optional<std::map<std::string, std::string>> FBManager::GetParams(std::string_view uri) {
    AppLinkParams::Params params;
    // No value means that a parameter name was repeated; a link without parameters gives an empty
    // map instead.
    if (!AppLinkParams::Read(uri, params)) return std::nullopt;
    return params;
}

// The first of three steps: the link is fetched here, OnAppLink looks for "request_ids" in it, and
// OnAppRequests reads the invitations and asks for their deletion.
void FBManager::CheckAppLink() {
    if (!Ready("CheckAppLink")) return;
    network_->GetAppLink(Owned<const sdk::AppLinkResult&>([this](const sdk::AppLinkResult& r) { OnAppLink(r); }));
}

void FBManager::OnAppLink(const sdk::AppLinkResult& result) {
    // An error and an empty link are reported alike, with kNoAppRequest and not the network's own
    // text.
    if (!result.error.empty() || result.url.empty()) {
        Call(AppRequestFailAction, std::string(kNoAppRequest));
        return;
    }
    std::optional<std::map<std::string, std::string>> params = GetParams(result.url);
    if (!params) {
        lf::Log::Warning("The app link repeats a parameter name; its invitations are not read.");
        return;
    }
    auto ids = params->find("request_ids");
    if (ids == params->end() || !NamesARequest(ids->second)) return;  // a link, but no invitation
    // The ids in the link only decide whether to ask; the query has a fixed path and does not name
    // them.
    network_->Api(kAppRequestsPath, sdk::HttpMethod::Get,
                  Owned<const sdk::SocialResult&>([this](const sdk::SocialResult& r) { OnAppRequests(r); }));
}

void FBManager::OnAppRequests(const sdk::SocialResult& result) {
    if (!result.error.empty()) {
        lf::Log::Info("Apprequest Error:" + result.error);
        Call(AppRequestFailAction, result.error);
        return;
    }
    std::vector<GraphAnswers::AppRequest> requests;
    std::string problem;
    if (!GraphAnswers::ReadAppRequests(result.raw, requests, problem)) {
        Unreadable("invitations", problem);
        lf::Log::Info("Apprequest Error:" + std::string(kUnreadableAnswer));
        Call(AppRequestFailAction, std::string(kUnreadableAnswer));
        return;
    }
    _listNode.clear();
    for (size_t i = 0; i < requests.size(); ++i) {
        // An invitation without data stays off the list but goes through the deletion below like
        // the others. Moving `request` out leaves `id`, a field of its own, usable there.
        if (requests[i].carriesData) _listNode.push_back(std::move(requests[i].request));
        if (GraphAnswers::IsPlainId(requests[i].id)) {
            // The id alone is the request's path, which is why it must be plain. No callback is
            // passed, so the outcome of the deletion is not heard.
            network_->Api(requests[i].id, sdk::HttpMethod::Delete, nullptr);
        } else {
            lf::Log::Warning("The invitation at /data/" + std::to_string(i) +
                             " of the invitations' answer has an id that is not a plain id; it is not deleted.");
        }
    }
    // Called after the loop, so the deletions have been asked for before the game gets the list.
    Call(AppRequestSuccessAction, _listNode);
}

// --- the player's picture, likes and share

void FBManager::GetAvatarLink() {
    if (!Ready("GetAvatarLink")) return;
    // OnLoginResult asks for the picture too, after a successful log-in, so these actions can be
    // called without the game having asked.
    network_->Api(kAvatarPath, sdk::HttpMethod::Get, Owned<const sdk::SocialResult&>([this](const sdk::SocialResult& r) {
        if (!r.error.empty()) {
            lf::Log::Info("AvatarQuery  Error:" + r.error);
            Call(GetAvatarLinkFailAction, r.error);
            return;
        }
        std::string url;
        std::string problem;
        if (!GraphAnswers::ReadAvatarUrl(r.raw, url, problem)) {
            Unreadable("picture", problem);
            lf::Log::Info("AvatarQuery  Error:" + std::string(kUnreadableAnswer));
            Call(GetAvatarLinkFailAction, std::string(kUnreadableAnswer));
            return;
        }
        Call(GetAvatarLinkSuccessAction, url);
    }));
}

void FBManager::CheckUserLikes() {
    if (!Ready("CheckUserLikes")) return;
    // The page id becomes part of the path, so it is checked before anything is sent.
    if (!GraphAnswers::IsPlainId(pageId)) {
        lf::Log::Warning("FBManager's pageId is not a plain id; the page-like check is not made.");
        return;
    }
    network_->Api(kLikesPath + pageId, sdk::HttpMethod::Get, Owned<const sdk::SocialResult&>([this](const sdk::SocialResult& r) {
        // The likes are kept in the list; an error is only logged.
        if (!r.error.empty()) {
            lf::Log::Info("Apprequest Error:" + r.error);
            return;
        }
        std::vector<lf::Json> likes;
        std::string problem;
        if (!GraphAnswers::ReadList(r.raw, likes, problem)) {
            Unreadable("likes", problem);
            lf::Log::Info("Apprequest Error:" + std::string(kUnreadableAnswer));
            return;
        }
        // No action announces the likes; they can be read from _listNode until another answer
        // replaces or clears it.
        _listNode = std::move(likes);
    }));
}

void FBManager::ShareFacebook() {
    if (!Ready("ShareFacebook")) return;
    network_->SetShareDialogMode(sdk::ShareDialogMode::Feed);
    sdk::ShareLinkArgs args{shareLink, shareTitle, std::string(kShareDescription), sharePicture};
    // The result is handed on whole, errors and cancellations included, so the action has to tell
    // them apart.
    network_->ShareLink(args, Owned<const sdk::SocialResult&>([this](const sdk::SocialResult& r) { Call(GetShareResult, r); }));
}

// The detail of the problem goes to the log alone; the fail actions get the fixed text
// kUnreadableAnswer.
void FBManager::Unreadable(std::string_view query, const std::string& problem) {
    lf::Log::Warning("The answer of the " + std::string(query) + " query cannot be read: " + problem);
}
