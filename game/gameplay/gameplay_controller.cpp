#include "game/gameplay/gameplay_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/input/input.h"
#include "engine/math/random.h"
#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "engine/time/game_clock.h"
#include "engine/tween/tweens.h"
#include "game/audio/audio_assistant.h"
#include "game/core/context.h"
#include "game/core/event_global_manager.h"
#include "game/core/game_manager.h"
#include "game/core/run_songs.h"
#include "game/gameplay/play_flow.h"
#include "game/gameplay/play_screen.h"
#include "game/gameplay/pool_warmup.h"
#include "game/util/simple_pool.h"

namespace {

// The controller of the run (run state of its world).
struct ControllerSlot {
    lf::Ref<GameplayController> instance;
};

int32_t PlayerNotes(const Song& song) {
    int32_t n = 0;
    for (const Notes& section : song.notes)
        if (section.mustHitSection) n += static_cast<int32_t>(section.sectionData.size());
    return n;
}

}  // namespace

GameplayController* GameplayController::Current() {
    lf::World* world = lf::World::Current();
    if (!world) return nullptr;
    return world->State<ControllerSlot>().instance.Get();
}

void GameplayController::Awake() {
    GetWorld().State<ControllerSlot>().instance = this;
    if (lf::GameObject* target = objTarget.Get()) targetRestScale_ = target->GetTransform().LocalScale();
    lsObjectMove.reserve(64);
}

void GameplayController::OnEnable() {
    EventGlobalManager* events = EventGlobalManager::Instance();
    if (!events) return;
    events->OnStartPlay.AddListener(this, &GameplayController::OnPlay);
    events->OnEndPlay.AddListener(this, &GameplayController::OnEnd);
    events->OnActiveTarget.AddListener(this, &GameplayController::OnActiveTarget);
    events->OnActiveEffectScore.AddListener(this, &GameplayController::ActiveEffectScore);
    events->OnContinue.AddListener(this, &GameplayController::OnContinue);
    events->OnStartEffectBonus.AddListener(this, &GameplayController::OnStartEffectBonus);
    events->OnEndEffectBonus.AddListener(this, &GameplayController::OnEnEffectBonus);
}

const Song* GameplayController::LookUp(const std::string& name) const {
    const SongsManager* songs = RunSongs::Catalogue();
    return songs ? songs->GetSongData(name, Context::Current().selectedDiff) : nullptr;
}

lf::PlayClock* GameplayController::Play() const { return GetWorld().Get<lf::PlayClock>(); }

void GameplayController::OnPlay() {
    ReturnNotes();
    CancelPendingOfRun();
    indexSong = 0;
    const Context& context = Context::Current();
    // The player's own song plays from a catalogue of its own.
    const SongsManager* songs = RunSongs::Catalogue();
    const size_t selected = static_cast<size_t>(std::max(0, RunSongs::Index()));
    std::vector<std::string> names;
    if (const StoryData* chapter = Chapter()) {
        names = chapter->lsSong;
    } else if (context.isFreePlay && songs && selected < songs->songAudio.size()) {
        names.push_back(songs->songAudio[selected].song);
    }
    const Song* first = names.empty() ? nullptr : LookUp(names[0]);
    song = first ? *first : Song{};

    int32_t count = PlayerNotes(song);
    lf::AudioSystem* audio = GetWorld().Get<lf::AudioSystem>();
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            if (const Song* later = LookUp(names[i])) count += PlayerNotes(*later);
        // Every track of the run is decoded now, before play needs it: no decode in a frame of play.
        if (const SongClip* clip = songs ? songs->GetSongClip(names[i]) : nullptr; clip && audio) {
            if (clip->clipSong) audio->Load(*clip->clipSong);
            if (clip->clipVoice) audio->Load(*clip->clipVoice);
        }
    }
    if (PlayScreen* screen = PlayScreen::Instance()) screen->maxMove = count;
    FillPools(names);

    time = 0;
    index = 0;
    index2 = 0;
    OnEnEffectBonus();
    if (corStart) StopTask(corStart);
    corStart = StartTask(OnStart());
}

void GameplayController::FillPools(const std::vector<std::string>& names) {
    ObjectMove* note = noteTemplate.Get();
    if (!note) return;
    // A frame or so of slack on each peak: a frame's releases and returns do not interleave.
    constexpr int32_t kSlack = 2;
    constexpr float kSparkLife = 0.5f;  // a catch spark's flash (0.35 s) and the frame it is returned in
    int32_t notes = 0, catches = 0;
    for (const std::string& name : names) {
        if (const Song* chart = LookUp(name)) {
            notes = std::max(notes, PoolWarmup::PeakNotesOut(*chart, note->speedMoveDefault));
            catches = std::max(catches, PoolWarmup::PeakCatches(*chart, note->speedMoveDefault, kSparkLife));
        }
    }
    PoolWarmup::Fill(&note->Object(), notes + kSlack);
    for (const lf::Ref<lf::GameObject>& effect : note->effectArrow) PoolWarmup::Fill(effect.Get(), catches + kSlack);
}

lf::Task GameplayController::OnStart() {
    co_await Wait(1.0);
    for (int k = 0; k < 3; ++k) {
        PlayFlow::Start(k);
        AudioAssistant::Shot(static_cast<TYPE_SOUND>(static_cast<int>(TYPE_SOUND::THREE) + k));
        co_await Wait(1.0);
    }
    PlayFlow::Start(3);
    AudioAssistant::Shot(TYPE_SOUND::GO);
    enable = true;
    timeDelay = 2.0f / song.speed;
    StartTracks();
    // Ended under the pause popup, play stays paused (the tracks' start with it) until resume,
    // which brings the catcher back.
    Context::Current().isPlaying = true;
    if (lf::PlayClock* play = Play(); !play || !play->Paused()) OnActiveTarget(true);
    if (objTut) objTut->SetActive(!isMouseDown);
}

void GameplayController::StartTracks() {
    AudioAssistant* assistant = AudioAssistant::instance();
    const SongsManager* songs = RunSongs::Catalogue();
    const SongClip* clip = songs ? songs->GetSongClip(song.song) : nullptr;
    if (assistant) assistant->PlayGame(clip ? clip->clipSong : nullptr, clip ? clip->clipVoice : nullptr, timeDelay);
    time = 0;
    if (lf::PlayClock* play = Play())
        play->StartSong(assistant ? assistant->songMusic() : nullptr, clip ? clip->clipSong : nullptr, timeDelay);
}

void GameplayController::Update() {
    lf::Input* input = GetWorld().Get<lf::Input>();
    lf::PlayClock* play = Play();
    Context& context = Context::Current();
    const bool paused = play && play->Paused();
    // Back from the pause popup: the hint as the finger is.
    if (pausedSeen_ && !paused && enable && context.isPlaying && objTut) objTut->SetActive(!isMouseDown);
    pausedSeen_ = paused;
    if (!context.isPlaying) {
        // A finger lifted while play is stopped still counts: the catcher must not follow a
        // finger that is gone once play goes on.
        if (isMouseDown && input && !input->TouchHeld() && !input->TouchDown()) isMouseDown = false;
        return;
    }
    if (input) {
        if (input->TouchDown()) MouseDown();
        if (isMouseDown) MouseMove();
        if (input->TouchUp()) MouseUp();
    }
    const bool allReleased = index >= static_cast<int32_t>(song.notes.size());
    // The song clock follows the music until the song's last note is caught or missed.
    const bool settled = allReleased && NotesInFlight() == 0;
    if (settled && play) play->StopFollowing();
    if (!enable) return;
    if (play) time = static_cast<float>(play->SongTime());

    if (allReleased) {
        if (context.isFreePlay || !CanNextSong()) {
            enable = false;
            Invoke("OnWinGame", kWinDelay, [this] { OnWinGame(); }, lf::TimeLine::Play);
        } else if (settled) {
            // The next song once every note of this one has been caught or missed: its last
            // sounds are heard before the next tracks replace them.
            NextSong();
        }
        return;
    }
    const Notes& section = song.notes[static_cast<size_t>(index)];
    if (section.sectionData.empty()) {
        index += 1;
        return;
    }
    const SectionNotes& note = section.sectionData[static_cast<size_t>(index2)];
    if (time < note.timeStart) return;
    ReleaseNote(section, note);
    index2 += 1;
    if (index2 >= static_cast<int32_t>(section.sectionData.size())) {
        index += 1;
        index2 = 0;
    }
}

void GameplayController::ReleaseNote(const Notes& section, const SectionNotes& note) {
    int32_t lane = note.pos;
    if (lane >= 4 || lane < 0) {
        lf::Random* random = GetWorld().Get<lf::Random>();
        lane = random ? random->Range(0, 4) : 0;
    }
    const lf::Vec2 start = posStart[static_cast<size_t>(lane)];
    ObjectMove* obj = SimplePool::Spawn(noteTemplate.Get(), {start.x, start.y, 0}, lf::Quat::Identity(), true);
    if (!obj) return;
    obj->SetActive(lane, note.length * song.bpm / 60000.0f, song.speed, section.mustHitSection);
    // A note released after its time (the third of a chord, or after a stalled frame) starts
    // where it would be by now, so that it still lands on its beat.
    const float late = std::max(0.0f, time - note.timeStart);
    obj->GetTransform().SetPosition({start.x, start.y - obj->speedReal * late, 0});
    const bool listed = std::any_of(lsObjectMove.begin(), lsObjectMove.end(),
                                    [obj](const lf::Ref<ObjectMove>& m) { return m.Get() == obj; });
    if (!listed) lsObjectMove.emplace_back(obj);
}

void GameplayController::ReturnNotes() {
    for (const lf::Ref<ObjectMove>& m : lsObjectMove) {
        ObjectMove* note = m.Get();
        if (note && note->Object().ActiveSelf()) SimplePool::Despawn(&note->Object());
    }
}

int32_t GameplayController::NotesInFlight() const {
    int32_t n = 0;
    for (const lf::Ref<ObjectMove>& m : lsObjectMove)
        if (m && m->Object().ActiveSelf()) ++n;
    return n;
}

const StoryData* GameplayController::Chapter() const {
    const Context& context = Context::Current();
    const SongsManager* songs = GameManager::Catalogue();
    if (context.isFreePlay || !songs || context.selectedSong < 0) return nullptr;
    const size_t selected = static_cast<size_t>(context.selectedSong);
    return selected < songs->storyData.size() ? &songs->storyData[selected] : nullptr;
}

bool GameplayController::CanNextSong() const {
    const StoryData* chapter = Chapter();
    return chapter && static_cast<size_t>(indexSong + 1) < chapter->lsSong.size();
}

void GameplayController::NextSong() {
    const StoryData* found = Chapter();
    if (!found) return;
    const StoryData& chapter = *found;
    indexSong += 1;
    const size_t i = static_cast<size_t>(indexSong);
    if (i >= chapter.lsSong.size()) return;
    const Song* next = LookUp(chapter.lsSong[i]);
    song = next ? *next : Song{};
    if (i < chapter.avatar.size() && chapter.avatar[i - 1] != chapter.avatar[i]) {
        if (PlayScreen* screen = PlayScreen::Instance()) screen->isUseEnemy2 = true;
    }
    time = 0;
    index = 0;
    index2 = 0;
    enable = true;
    OnActiveTarget(true);
    timeDelay = 2.0f / song.speed;
    StartTracks();
}

void GameplayController::OnEnd(bool isPause) {
    ReturnNotes();
    // Leaving the run (or losing it) ends what it left waiting: an abandoned run never wins.
    CancelPendingOfRun();
    enable = false;
    Context::Current().isPlaying = false;
    if (AudioAssistant* assistant = AudioAssistant::instance()) {
        if (isPause) assistant->PauseGame();
        else assistant->StopGame();
    }
    // Left from the pause popup: the next run starts unpaused (the tracks stay as ended here).
    if (lf::PlayClock* play = Play()) {
        play->StopFollowing();
        play->Resume();
    }
    OnActiveTarget(false);
    OnEnEffectBonus();
    if (objTut) objTut->SetActive(false);  // no hint over the screens that follow
    if (corStart) StopTask(corStart);
}

void GameplayController::CancelPendingOfRun() {
    CancelInvoke("OnWinGame");
    CancelInvoke("Continue");
}

void GameplayController::OnContinue() {
    // On play time: under the pause popup the second waits, and the continue starts play.
    Invoke("Continue", kContinueDelay, [this] { Continue(); }, lf::TimeLine::Play);
    OnActiveTarget(true);
}

void GameplayController::Continue() {
    enable = true;
    Context::Current().isPlaying = true;
    if (AudioAssistant* assistant = AudioAssistant::instance()) assistant->ResumeGame();
    if (objTut) objTut->SetActive(!isMouseDown);
}

void GameplayController::OnWinGame() {
    OnEnd(false);
    PlayScreen* screen = PlayScreen::Instance();
    if (screen && !screen->isLose) PlayFlow::Win(screen->score);
}

void GameplayController::OnActiveTarget(bool isActive) {
    if (lf::GameObject* target = objTarget.Get()) {
        target->SetActive(isActive);
        if (isActive) {
            target->GetTransform().SetPosition({0, ObjectMove::kTargetY, 0});
            // A catch's punch cut short by hiding the catcher leaves it at rest when it is back.
            target->GetTransform().SetLocalScale(targetRestScale_);
        }
    }
    if (skeEffectScore) skeEffectScore->Object().SetActive(isActive);
}

void GameplayController::MouseDown() {
    isMouseDown = true;
    if (objTut) objTut->SetActive(false);
}

void GameplayController::MouseUp() {
    isMouseDown = false;
    if (objTut) objTut->SetActive(true);
}

void GameplayController::MouseMove() {
    lf::Input* input = GetWorld().Get<lf::Input>();
    lf::Camera* camera = lf::Camera::Main(GetWorld());
    lf::GameObject* target = objTarget.Get();
    if (!input || !camera || !target) return;
    const lf::Vec3 world = camera->ScreenToWorldPoint(input->TouchPosition());
    target->GetTransform().SetPosition({world.x, ObjectMove::kTargetY, 0});
}

void GameplayController::ActiveEffectScore() {
    if (lf::SkeletonAnimation* effect = skeEffectScore.Get()) {
        effect->SetAnimation("action", false);
        effect->AddAnimation("idle", false);
    }
    lf::GameObject* target = objTarget.Get();
    if (!target) return;
    // Killed, not paused: paused punches would pile up on the always-present catcher.
    lf::KillTweensOf(target);
    target->GetTransform().SetLocalScale({0.5f, 0.5f, 0});
    lf::Tween(*this).PunchScale(*target, {0.3f, 0.05f, 0}, 0.1f, 1, 1.0f);
}

void GameplayController::OnStartEffectBonus(int32_t x) {
    if (x >= 0 && static_cast<size_t>(x) < objEffectScore.size())
        if (lf::GameObject* effect = objEffectScore[static_cast<size_t>(x)].Get()) effect->SetActive(true);
}

void GameplayController::OnEnEffectBonus() {
    for (const lf::Ref<lf::GameObject>& effect : objEffectScore)
        if (effect) effect->SetActive(false);
}
