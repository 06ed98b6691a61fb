/*
 * Puts the player's choice into the shared context and then opens the play screen, with all three
 * public starts going through Start.
 */
#include "game/gameplay/play_starter.h"

#include "game/audio/audio_assistant.h"
#include "game/services/analytic_manager.h"
#include "game/core/context.h"
#include "game/core/event_global_manager.h"
#include "game/gameplay/play_screen.h"

void PlayStarter::StartFreePlay(int32_t song, Difficult diff) { Start(true, song, diff); }

void PlayStarter::StartTry(int32_t song, Difficult diff) {
    Start(true, song, diff);
    // Set after Start, which clears the flag for every run.
    Context::Current().isTry = true;
}

void PlayStarter::StartStory(int32_t chapter, Difficult diff) { Start(false, chapter, diff); }

void PlayStarter::Start(bool freePlay, int32_t index, Difficult diff) {
    AudioAssistant::Shot(TYPE_SOUND::CONFIRM);
    Context& context = Context::Current();
    // The context must be filled before Show, because the screen's Init reads selectedSong and
    // isFreePlay to choose its figures.
    context.isFreePlay = freePlay;
    context.isTry = false;
    context.selectedSong = index;
    context.selectedDiff = diff;
    PlayScreen::Show(true);
    if (EventGlobalManager* events = EventGlobalManager::Instance()) events->OnStartPlay.Dispatch();
    if (AudioAssistant* audio = AudioAssistant::instance()) audio->StopBackgroundMusic();
    AnalyticManager::LogRunEvent("Play");
}
