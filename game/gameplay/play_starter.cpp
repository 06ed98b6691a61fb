#include "game/gameplay/play_starter.h"

#include "game/audio/audio_assistant.h"
#include "game/core/context.h"
#include "game/core/event_global_manager.h"
#include "game/gameplay/play_screen.h"

void PlayStarter::StartFreePlay(int32_t song, Difficult diff) {
    AudioAssistant::Shot(TYPE_SOUND::CONFIRM);
    Context& context = Context::Current();
    context.isFreePlay = true;
    context.selectedSong = song;
    context.selectedDiff = diff;
    PlayScreen::Show(true);
    if (EventGlobalManager* events = EventGlobalManager::Instance()) events->OnStartPlay.Dispatch();
    if (AudioAssistant* audio = AudioAssistant::instance()) audio->StopBackgroundMusic();
}
