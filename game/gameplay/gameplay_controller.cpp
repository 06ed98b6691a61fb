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
    const SongsManager* songs = GameManager::Catalogue();
    return songs ? songs->GetSongData(name, Context::Current().selectedDiff) : nullptr;
}

void GameplayController::OnPlay() {
    ReturnNotes();
    CancelPendingOfRun();
    paused_ = false;
    indexSong = 0;
    const Context& context = Context::Current();
    const SongsManager* songs = GameManager::Catalogue();
    const size_t selected = static_cast<size_t>(std::max(0, context.selectedSong));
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
            catches = std::max(catches, PoolWarmup::PeakCatches(*chart, kSparkLife));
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
    if (paused_) {
        // Ended under the pause popup: the run stays paused, its tracks' start held, until resume.
        if (AudioAssistant* assistant = AudioAssistant::instance()) assistant->PauseGame();
    } else {
        OnActiveTarget(true);
        Context::Current().isPlaying = true;
    }
    if (objTut) objTut->SetActive(!isMouseDown);
}

void GameplayController::StartTracks() {
    AudioAssistant* assistant = AudioAssistant::instance();
    const SongsManager* songs = GameManager::Catalogue();
    const SongClip* clip = songs ? songs->GetSongClip(song.song) : nullptr;
    Follow(clip ? clip->clipSong : nullptr);
    if (assistant) assistant->PlayGame(clip ? clip->clipSong : nullptr, clip ? clip->clipVoice : nullptr, timeDelay);
}

void GameplayController::Update() {
    lf::Input* input = GetWorld().Get<lf::Input>();
    Context& context = Context::Current();
    if (continuePending_ && !paused_) {
        continueLeft_ -= Clock().DeltaTime();
        if (continueLeft_ <= 0) {
            continuePending_ = false;
            Continue();
        }
    }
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
    if (winPending_) {
        winLeft_ -= Clock().DeltaTime();
        if (winLeft_ <= 0) {
            winPending_ = false;
            OnWinGame();
            return;
        }
    }
    if (!enable) return;
    time += StageAdvance();

    if (index >= static_cast<int32_t>(song.notes.size())) {
        if (context.isFreePlay || !CanNextSong()) {
            enable = false;
            winPending_ = true;
            winLeft_ = kWinDelay;
        } else {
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
    obj->SetClockSource(this);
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
    paused_ = false;
    enable = false;
    Context::Current().isPlaying = false;
    if (AudioAssistant* assistant = AudioAssistant::instance()) {
        if (isPause) assistant->PauseGame();
        else assistant->StopGame();
    }
    OnActiveTarget(false);
    OnEnEffectBonus();
    if (objTut) objTut->SetActive(false);  // no hint over the screens that follow
    if (corStart) StopTask(corStart);
}

void GameplayController::CancelPendingOfRun() {
    winPending_ = false;
    continuePending_ = false;
}

void GameplayController::OnContinue() {
    continuePending_ = true;
    continueLeft_ = kContinueDelay;
    OnActiveTarget(true);
}

void GameplayController::Continue() {
    enable = true;
    if (paused_) return;  // under the pause popup: resume goes on with it
    Context::Current().isPlaying = true;
    if (AudioAssistant* assistant = AudioAssistant::instance()) assistant->ResumeGame();
    if (objTut) objTut->SetActive(!isMouseDown);
}

void GameplayController::Pause() { paused_ = true; }

void GameplayController::Resume() {
    paused_ = false;
    // Resumed during a continue's wait: the wait goes on, and the continue starts play.
    if (continuePending_) return;
    if (AudioAssistant* assistant = AudioAssistant::instance()) assistant->ResumeGame();
    Context::Current().isPlaying = true;
    if (objTut && enable) objTut->SetActive(!isMouseDown);
}

void GameplayController::OnWinGame() {
    OnEnd(false);
    PlayScreen* screen = PlayScreen::Instance();
    if (screen && !screen->isLose) PlayFlow::Win(screen->score);
}

void GameplayController::OnActiveTarget(bool isActive) {
    if (lf::GameObject* target = objTarget.Get()) {
        target->SetActive(isActive);
        if (isActive) target->GetTransform().SetPosition({0, ObjectMove::kTargetY, 0});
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
