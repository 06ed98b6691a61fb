/*
 * Plays the social network from a script: a method records its call, picks the next scripted
 * answer and posts it to the event queue, where the callback receives it. Mutable data sits in a
 * shared State that queued events reach through a weak pointer, so they do nothing once the
 * network object is gone. Init has to complete first; until then requests are answered with the
 * not-initialised error. Logins change the token held in State, which the login queries read.
 */
#include "sdk/social/local_social_network.h"

#include <algorithm>
#include <map>

#include "engine/log/log.h"

namespace sdk {
namespace {

// The words of the Graph paths the game asks for; any other segment of a path is an id.
constexpr std::string_view kPathWords[] = {"", "me", "friends", "invitable_friends", "apprequests", "likes"};
// The query parameters whose values are written as they are; any other value may be a cursor.
constexpr std::string_view kPlainParameters[] = {"fields", "limit"};

// Taking the array by reference lets N be deduced, so a word can be added to a table without
// changing a count.
template <size_t N>
bool Among(const std::string_view (&words)[N], std::string_view word) {
    return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

// The path as the call record shows it: ids and cursors left out.
std::string RecordedPath(std::string_view path) {
    // For example, "/1234/likes?limit=5&after=abc" is recorded as
    // "/(id)/likes?limit=5&after=(value)".
    const size_t q = path.find('?');
    const std::string_view segments = path.substr(0, q);
    std::string out;
    size_t start = 0;
    while (true) {
        const size_t slash = segments.find('/', start);
        const std::string_view segment = segments.substr(start, slash == std::string_view::npos ? slash : slash - start);
        // The empty word in the table lets the piece before a leading slash through, so it is not
        // taken for an id.
        out += Among(kPathWords, segment) ? std::string(segment) : std::string("(id)");
        if (slash == std::string_view::npos) break;
        out += '/';
        start = slash + 1;
    }
    if (q == std::string_view::npos) return out;
    std::string_view query = path.substr(q + 1);
    char separator = '?';
    while (true) {
        const size_t amp = query.find('&');
        const std::string_view parameter = query.substr(0, amp);
        const size_t eq = parameter.find('=');
        const std::string_view name = parameter.substr(0, eq);
        out += separator;
        out += std::string(name);
        // A parameter without an equals sign has no value to hide, so its name stands alone.
        if (eq != std::string_view::npos)
            out += Among(kPlainParameters, name) ? std::string(parameter.substr(eq)) : std::string("=(value)");
        separator = '&';
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return out;
}

std::string Joined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : ",") + w;
    return out;
}

const char* ModeName(ShareDialogMode mode) {
    switch (mode) {
        case ShareDialogMode::Automatic: return "Automatic";
        case ShareDialogMode::Native: return "Native";
        case ShareDialogMode::Web: return "Web";
        case ShareDialogMode::Feed: return "Feed";
    }
    // Reached only by a value outside the enum; with no default case, compilers can warn when a
    // new mode is not handled.
    return "?";
}

SocialResult Offline() {
    SocialResult r;
    r.error = std::string(SocialScript::kOffline);
    return r;
}

// The next of a list of answers, the last repeating; `fallback` when there are none.
template <class T>
T NextOf(const std::vector<T>& answers, size_t& used, T fallback) {
    // The fallback leaves the counter alone, so `used` counts only scripted answers.
    if (answers.empty()) return fallback;
    // With two answers A and B, successive calls give A, B, B: the counter keeps growing while the
    // index stops at the last.
    const T& answer = answers[std::min(used, answers.size() - 1)];
    ++used;
    return answer;
}

}  // namespace

struct LocalSocialNetwork::State {
    SocialScript script;
    bool initialised = false;
    std::optional<AccessToken> token;
    size_t loginsUsed = 0;
    size_t appRequestsUsed = 0;
    size_t sharesUsed = 0;
    // The transparent comparison lets TimesAsked search with a string_view without building a
    // string.
    std::map<std::string, size_t, std::less<>> asked;  // by "METHOD path"
    std::map<std::string, size_t, std::less<>> used;   // the answers given, by "METHOD path"
    AppRequestArgs lastAppRequest;
    ShareLinkArgs lastShareLink;
    ShareDialogMode mode = ShareDialogMode::Automatic;
};

LocalSocialNetwork::LocalSocialNetwork(LocalServices& services)
    : services_(services), state_(std::make_shared<State>()) {
    std::string error;
    if (!SocialScript::Read(services.script, state_->script, error)) {
        lf::Log::Error(error + "; the social network answers as a device with no network.");
        // Drops whatever was read before the error, so a bad section never gives a mix of scripted
        // and offline answers.
        state_->script = SocialScript{};
    }
    const auto& user = state_->script.user;
    // A user scripted as logged in holds a token from the start, but the queries hide it until
    // Init has completed.
    if (user && user->loggedIn) state_->token = AccessToken{user->id, user->permissions};
}

LocalSocialNetwork::~LocalSocialNetwork() = default;

// Counts refused requests too, and looks up with find so that asking about an unknown request adds
// no entry.
int LocalSocialNetwork::TimesAsked(std::string_view request) const {
    auto it = state_->asked.find(request);
    return it == state_->asked.end() ? 0 : static_cast<int>(it->second);
}

ShareDialogMode LocalSocialNetwork::DialogMode() const { return state_->mode; }
const AppRequestArgs& LocalSocialNetwork::LastAppRequest() const { return state_->lastAppRequest; }
const ShareLinkArgs& LocalSocialNetwork::LastShareLink() const { return state_->lastShareLink; }

// Posts an event that gets the State only if it still exists. Holding a weak pointer keeps the
// queue from extending its life; if the network is destroyed first, the event is dropped and its
// callback is not called.
void LocalSocialNetwork::Later(std::function<void(State&)> event) {
    services_.events.Post(kAnswerFrames, [weak = std::weak_ptr<State>(state_), event = std::move(event)] {
        if (std::shared_ptr<State> state = weak.lock()) event(*state);
    });
}

// Returns true when it has taken over the answer, and the caller must then stop. The error travels
// through the queue like other answers, so callers see the same timing for success and refusal.
bool LocalSocialNetwork::RefuseUninitialised(const Done& done) {
    if (state_->initialised) return false;
    Later([done](State&) {
        SocialResult r;
        r.error = std::string(kNotInitialised);
        if (done) done(r);
    });
    return true;
}

void LocalSocialNetwork::Init(std::function<void()> onInitComplete) {
    services_.calls.Add("Social.Init");
    Later([onInitComplete = std::move(onInitComplete)](State& s) {
        // Set before the callback, so requests made from inside it are accepted. Calls made
        // between Init and this event are still refused.
        s.initialised = true;
        if (onInitComplete) onInitComplete();
    });
}

void LocalSocialNetwork::ActivateApp() { services_.calls.Add("Social.ActivateApp"); }

bool LocalSocialNetwork::IsInitialized() const {
    services_.calls.Add("Social.IsInitialized");
    return state_->initialised;
}

bool LocalSocialNetwork::IsLoggedIn() const {
    services_.calls.Add("Social.IsLoggedIn");
    return state_->initialised && state_->token.has_value();
}

std::optional<AccessToken> LocalSocialNetwork::CurrentAccessToken() const {
    services_.calls.Add("Social.CurrentAccessToken");
    return state_->initialised ? state_->token : std::nullopt;
}

void LocalSocialNetwork::LogInWithReadPermissions(const std::vector<std::string>& permissions, Done done) {
    services_.calls.Add("Social.LogInWithReadPermissions " + Joined(permissions));
    if (RefuseUninitialised(done)) return;
    // Chosen after the refusal check, so a refused login does not use up a scripted outcome.
    const SocialScript::Login outcome = NextOf(state_->script.login, state_->loginsUsed, SocialScript::Login{});
    // The outcome is fixed at the call, but the token is built from the State as it is when the
    // event runs. An error or a cancelled login leaves the current token unchanged.
    Later([outcome, permissions, done](State& s) {
        SocialResult r;
        if (outcome.outcome == SocialScript::LoginOutcome::Error) {
            r.error = outcome.error;
        } else if (outcome.outcome == SocialScript::LoginOutcome::Cancelled) {
            r.cancelled = true;
        } else {
            // The user grants what they allow of what was asked, on top of what they granted before.
            const SocialScript::User& user = *s.script.user;
            // Earlier permissions carry over only for the same user. If the user allows email and
            // likes and already holds likes, asking for email and birthday gives likes, email.
            AccessToken token{user.id, s.token && s.token->userId == user.id ? s.token->permissions : std::vector<std::string>{}};
            for (const std::string& p : permissions) {
                const bool allowed = std::find(user.permissions.begin(), user.permissions.end(), p) != user.permissions.end();
                // Keeps the list free of duplicates when a permission is asked for again.
                const bool held = std::find(token.permissions.begin(), token.permissions.end(), p) != token.permissions.end();
                if (allowed && !held) token.permissions.push_back(p);
            }
            s.token = std::move(token);
        }
        if (done) done(r);
    });
}

void LocalSocialNetwork::LogOut() {
    services_.calls.Add("Social.LogOut");
    // Takes effect at once rather than through the queue, and drops the granted permissions with
    // the token, so the next login starts from none.
    state_->token.reset();
}

void LocalSocialNetwork::AppRequest(const AppRequestArgs& args, Done done) {
    services_.calls.Add("Social.AppRequest " + std::to_string(args.to.size()) + " recipients, at most " +
                        std::to_string(args.maxRecipients));
    // Kept even when the request is refused below, so LastAppRequest shows what was asked and not
    // what was answered.
    state_->lastAppRequest = args;
    if (RefuseUninitialised(done)) return;
    const SocialResult answer = NextOf(state_->script.appRequest, state_->appRequestsUsed, Offline());
    Later([answer, done](State&) {
        if (done) done(answer);
    });
}

void LocalSocialNetwork::GetAppLink(std::function<void(const AppLinkResult&)> done) {
    services_.calls.Add("Social.GetAppLink");
    AppLinkResult answer = state_->script.appLink;
    // Handled here because RefuseUninitialised answers with a SocialResult, while this callback
    // takes an AppLinkResult. The check is made at the call, so an Init completing before the
    // event does not change the answer.
    if (!state_->initialised) {
        answer = AppLinkResult{};
        answer.error = std::string(kNotInitialised);
    }
    Later([answer, done](State&) {
        if (done) done(answer);
    });
}

void LocalSocialNetwork::Api(const std::string& path, HttpMethod method, Done done) {
    const std::string methodName = method == HttpMethod::Get ? "GET" : "DELETE";
    services_.calls.Add("Social.Api " + methodName + " " + RecordedPath(path));
    // The key holds the whole path with its query, unlike the record, so "GET /me" and "GET
    // /me?fields=id" have separate answers and counts.
    const std::string key = methodName + " " + path;
    // Counted before the refusal check, whereas `used` moves only when a scripted answer is given.
    ++state_->asked[key];
    if (RefuseUninitialised(done)) return;
    auto answers = state_->script.graph.find(key);
    // A request the script does not list gets the offline error; a listed one steps through its
    // own answers.
    const SocialResult answer =
        answers == state_->script.graph.end() ? Offline() : NextOf(answers->second, state_->used[key], Offline());
    Later([answer, done](State&) {
        if (done) done(answer);
    });
}

void LocalSocialNetwork::SetShareDialogMode(ShareDialogMode mode) {
    services_.calls.Add(std::string("Social.SetShareDialogMode ") + ModeName(mode));
    // Takes effect at once and needs no Init, as it only stores a setting.
    state_->mode = mode;
}

void LocalSocialNetwork::ShareLink(const ShareLinkArgs& args, Done done) {
    services_.calls.Add("Social.ShareLink");
    // Stored before the refusal check, as for app requests, so a refused share can still be
    // inspected.
    state_->lastShareLink = args;
    if (RefuseUninitialised(done)) return;
    const SocialResult answer = NextOf(state_->script.share, state_->sharesUsed, Offline());
    Later([answer, done](State&) {
        if (done) done(answer);
    });
}

}  // namespace sdk
