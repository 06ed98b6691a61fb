// The social network's stand-in: a device with no network unless the services script's
// "social" section says otherwise (see social_script.h). Every answer reaches the game on the
// main thread kAnswerFrames frames after the call (sdk::LocalEvents); an answer still on its way
// when the stand-in goes is dropped. Requests made before initialisation has completed end with
// the error "not initialised". Every call is recorded (sdk::CallRecord) as "Social.<call>",
// never with a token, a user id or an id in a Graph path ("(id)" stands for it). Main thread only.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "sdk/local/local_services.h"
#include "sdk/social/social_network.h"
#include "sdk/social/social_script.h"

namespace sdk {

class LocalSocialNetwork final : public SocialNetwork {
public:
    static constexpr int kAnswerFrames = 2;
    static constexpr std::string_view kNotInitialised = "not initialised";

    // Reads the script's "social" section; a section that cannot be read is logged as an error
    // naming the place, and the stand-in answers as a device with no network.
    explicit LocalSocialNetwork(LocalServices& services);
    ~LocalSocialNetwork() override;
    LocalSocialNetwork(const LocalSocialNetwork&) = delete;
    LocalSocialNetwork& operator=(const LocalSocialNetwork&) = delete;

    // How many times the game asked "METHOD path" (as the script's graph keys are written):
    // for tests, compared in memory, never recorded.
    int TimesAsked(std::string_view request) const;
    // What the game last asked of the dialogs (recipients' ids included), for tests.
    const AppRequestArgs& LastAppRequest() const;
    const ShareLinkArgs& LastShareLink() const;
    ShareDialogMode DialogMode() const;

    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override;
    bool IsInitialized() const override;
    bool IsLoggedIn() const override;
    std::optional<AccessToken> CurrentAccessToken() const override;
    void LogInWithReadPermissions(const std::vector<std::string>& permissions, Done done) override;
    void LogOut() override;
    void AppRequest(const AppRequestArgs& args, Done done) override;
    void GetAppLink(std::function<void(const AppLinkResult&)> done) override;
    void Api(const std::string& path, HttpMethod method, Done done) override;
    void SetShareDialogMode(ShareDialogMode mode) override;
    void ShareLink(const ShareLinkArgs& args, Done done) override;

private:
    struct State;
    // Runs `event` on the state kAnswerFrames frames from now, unless the stand-in has gone.
    void Later(std::function<void(State&)> event);
    // The answer of a dialog or request not yet initialised: the error, else none.
    bool RefuseUninitialised(const Done& done);

    LocalServices& services_;
    std::shared_ptr<State> state_;
};

}  // namespace sdk
