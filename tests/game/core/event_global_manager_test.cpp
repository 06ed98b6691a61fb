// Tests of the relay hub as the game uses it: a component that registers each time it is
// enabled is called once per dispatch, the most recently registered listener runs first,
// payloads arrive as sent, and the panel manager's start-up wiring registers once.
#include "game/core/event_global_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/world.h"
#include "game/ui/gui_manager.h"
#include "tests/support/headless_game.h"

namespace {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Registers its handlers every time it is enabled, as the gameplay controller does.
class PlayProbe : public lf::Component {
public:
    void OnEnable() override {
        EventGlobalManager* hub = EventGlobalManager::Instance();
        hub->OnStartPlay.AddListener(this, &PlayProbe::OnPlay);
        hub->OnEndPlay.AddListener(this, &PlayProbe::OnEnd);
        hub->OnStartEffectBonus.AddListener(this, &PlayProbe::OnBonus);
    }
    void OnPlay() { Calls().push_back(Object().Name() + " play"); }
    void OnEnd(bool isPause) { Calls().push_back(Object().Name() + " end " + (isPause ? "pause" : "stop")); }
    void OnBonus(int32_t lane) { Calls().push_back(Object().Name() + " bonus " + std::to_string(lane)); }
};

void StaticPlay() { Calls().push_back("static play"); }

class RelayHubTest : public ::testing::Test {
protected:
    void SetUp() override { Calls().clear(); }
    lf::test::HeadlessGame game;
    EventGlobalManager& hub = *EventGlobalManager::Instance();
};

TEST_F(RelayHubTest, EnablingAgainRegistersNothingMore) {
    PlayProbe* a = game.CreateObject("A")->AddComponent<PlayProbe>();
    a->SetEnabled(false);
    a->SetEnabled(true);
    a->Object().SetActive(false);
    a->Object().SetActive(true);
    EXPECT_EQ(hub.OnStartPlay.ListenerCount(), 1u) << "expected one registration after enabling three times";
    hub.OnStartPlay.Dispatch();
    EXPECT_EQ(Calls(), std::vector<std::string>{"A play"}) << "expected one dispatch to start play once";

    hub.OnStartPlay.AddListener(&StaticPlay);
    hub.OnStartPlay.AddListener(&StaticPlay);
    EXPECT_EQ(hub.OnStartPlay.ListenerCount(), 2u) << "expected a static handler registered once";
}

TEST_F(RelayHubTest, TheLastRegisteredRunsFirstWithThePayloadSent) {
    game.CreateObject("A")->AddComponent<PlayProbe>();
    lf::GameObject* b = game.CreateObject("B");
    b->AddComponent<PlayProbe>();
    hub.OnStartPlay.Dispatch();
    hub.OnEndPlay.Dispatch(true);
    hub.OnEndPlay.Dispatch(false);
    hub.OnStartEffectBonus.Dispatch(3);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"B play", "A play", "B end pause", "A end pause", "B end stop", "A end stop",
                                                 "B bonus 3", "A bonus 3"}));

    // A listener whose object is gone is not called; relays without listeners do nothing.
    Calls().clear();
    game.GetWorld().Destroy(b);
    game.RunFrames(1);
    hub.OnStartPlay.Dispatch();
    hub.OnUpdateSetting.Dispatch();
    hub.OnContinue.Dispatch();
    EXPECT_EQ(Calls(), std::vector<std::string>{"A play"});
}

TEST_F(RelayHubTest, PanelManagerWiringRegistersOnce) {
    GUIManager* gui = GUIManager::Instance();
    gui->Init();
    gui->Init();
    EXPECT_EQ(hub.OnStartLoadScene.ListenerCount(), 1u);
    EXPECT_EQ(hub.OnFinishLoadScene.ListenerCount(), 1u);
}

}  // namespace
