/*
 * Runs one calibration at a time, with running_ as its state. Begin clears the last run and starts
 * the click track; Update then turns a tap into a track time with HeardAtTap and passes it to
 * AddTap, which shows a dot and calls Finish on the last tap. Finish, Stop, OnDisable and an early
 * end of the track all clear running_, but only Finish stores a result. The dots are made once in
 * Awake and reused from run to run.
 */
#include "game/screens/offset_calibration.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/input/input.h"
#include "engine/object/world.h"
#include "engine/ui/ui_system.h"
#include "game/audio/audio_assistant.h"
#include "game/audio/click_track.h"

namespace {

// The click track's clip, made once a run and given its sound in memory.
struct ClickClip {
    lf::AudioClip clip{"(made in memory)", "calibration_clicks"};
    bool provided = false;
};

int64_t SteadyNowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A tap's time may be a little older than the frame; an older one is not believed.
constexpr double kMaxTapAge = 0.1;

// 12 gives "+12 ms" and 0 gives "0 ms"; a negative number brings its own minus.
std::string Signed(int32_t ms) { return (ms > 0 ? "+" : "") + std::to_string(ms) + " ms"; }

}  // namespace

// dots_ is filled in tap order, so a tap's index is also its dot's index. Without a template or a
// plot it stays empty, and ShowDot then returns early.
void OffsetCalibration::Awake() {
    lf::GameObject* dot = dotTemplate.Get();
    if (!dot || !plot) return;
    dot->SetActive(false);
    dots_.reserve(kTaps);
    for (int i = 0; i < kTaps; ++i) {
        lf::GameObject* copy = GetWorld().Instantiate(*dot, &plot->Object().GetTransform());
        copy->SetName("dot" + std::to_string(i));
        dots_.emplace_back(copy);
    }
    if (medianLine) medianLine->Object().SetActive(false);
}

void OffsetCalibration::Begin() {
    lf::AudioSource* source = clickSource.Get();
    lf::AudioSystem* audio = GetWorld().Get<lf::AudioSystem>();
    if (!source || !audio) {
        ShowStatus("No click track: the calibration cannot run");
        return;
    }
    ClickClip& click = GetWorld().State<ClickClip>();
    std::string error;
    if (!click.provided) {
        // Set before the attempt, so the sound is provided once even if that fails; IsLoaded below
        // decides whether a run can start.
        click.provided = true;
        audio->Provide(click.clip, ClickTrack::Make(), error);
    }
    if (!audio->IsLoaded(click.clip)) {
        ShowStatus("The click track cannot play: the calibration cannot run");
        return;
    }
    // The checks above return before this point, so a Begin that cannot play leaves the earlier
    // plot and result standing.
    taps_.Reset();
    for (const lf::Ref<lf::GameObject>& d : dots_)
        if (d) d->SetActive(false);
    if (medianLine) medianLine->Object().SetActive(false);
    hasResult_ = false;
    heardOnce_ = false;
    running_ = true;
    HoldMenuMusic(true);
    source->SetLoop(false);
    source->SetClip(&click.clip);
    source->Play();
    ShowStatus(("Tap along with the clicks: 0 of " + std::to_string(kTaps)));
}

void OffsetCalibration::Stop() {
    // PopupSettings calls this on closing and on reset; with no run going, the menu music and the
    // last status text must stay as they are.
    if (!running_) return;
    running_ = false;
    if (lf::AudioSource* source = clickSource.Get()) source->Stop();
    HoldMenuMusic(false);
    ShowStatus("Calibration stopped");
}

void OffsetCalibration::OnDisable() {
    // Closing the popup ends a run, with nothing taken from it.
    if (!running_) return;
    running_ = false;
    if (lf::AudioSource* source = clickSource.Get()) source->Stop();
    HoldMenuMusic(false);
}

bool OffsetCalibration::HeardAtTap(int64_t tapNs, double& seconds) const {
    const lf::AudioSource* source = clickSource.Get();
    if (!source || !source->IsPlaying()) return false;
    seconds = source->Time();
    // The tap came before this moment of the frame: the track was heard that much earlier.
    if (tapNs != 0) seconds -= std::clamp(static_cast<double>(SteadyNowNs() - tapNs) * 1e-9, 0.0, kMaxTapAge);
    return true;
}

void OffsetCalibration::Update() {
    if (!running_) return;
    const lf::AudioSource* source = clickSource.Get();
    const bool playing = source && source->IsPlaying();
    // Until the track has been heard once, silence means it has not started yet, not that it has
    // ended.
    heardOnce_ = heardOnce_ || playing;
    if (heardOnce_ && !playing) {
        // The track ended before the taps were all in.
        running_ = false;
        HoldMenuMusic(false);
        ShowStatus(("Too few taps (" + std::to_string(taps_.Count()) + " of " + std::to_string(kTaps) + "): the offset is unchanged"));
        return;
    }
    lf::Input* input = GetWorld().Get<lf::Input>();
    if (!input) return;
    int64_t tapNs = 0;
    bool tapped = false;
    if (input->TouchDown()) {
        lf::UISystem* ui = GetWorld().Get<lf::UISystem>();
        // Only a touch whose topmost hit is the pad counts, so pressing another button is not
        // taken for a tap.
        if (ui && tapPad && ui->ButtonAt(input->TouchPosition()) == tapPad.Get()) {
            tapped = true;
            tapNs = input->TouchDownNs();
        }
    }
    // Skipped when the pad was touched in the same frame, so one frame gives at most one tap.
    if (!tapped && input->KeyPressed()) {
        tapped = true;
        tapNs = input->KeyPressNs();
    }
    double heard = 0;
    if (tapped && HeardAtTap(tapNs, heard)) AddTap(heard);
}

void OffsetCalibration::AddTap(double heardSeconds) {
    // A refused tap changes neither the dots nor the status.
    if (!taps_.AddTap(heardSeconds)) return;
    ShowDot(taps_.Count() - 1);
    if (taps_.Done()) {
        Finish();
        return;
    }
    ShowStatus(("Tap along with the clicks: " + std::to_string(taps_.Count()) + " of " + std::to_string(kTaps)));
}

void OffsetCalibration::Finish() {
    running_ = false;
    if (lf::AudioSource* source = clickSource.Get()) source->Stop();
    HoldMenuMusic(false);
    hasResult_ = true;
    resultMs_ = taps_.MedianMs();
    if (medianLine) {
        const float y = TapCalibration::PlotPoint(0, resultMs_).y;
        // Both anchors share y while x runs from 0 to 1, so the line crosses the whole plot; index
        // 0 is passed only to get the height.
        medianLine->SetAnchors({0, y}, {1, y});
        medianLine->Object().SetActive(true);
    }
    ShowStatus("Median of your taps: " + Signed(resultMs_) + " (spread ±" + std::to_string(taps_.SpreadMs()) + " ms)");
    // Comes last, so that listeners find the run over and can read HasResult and ResultMs.
    onFinished.Invoke();
}

void OffsetCalibration::ShowStatus(const std::string& text) {
    if (txtStatus) txtStatus->SetText(text);
}

void OffsetCalibration::ShowDot(int index) {
    if (index < 0 || static_cast<size_t>(index) >= dots_.size()) return;
    lf::GameObject* dot = dots_[static_cast<size_t>(index)].Get();
    if (!dot) return;
    const lf::Vec2 at = TapCalibration::PlotPoint(index, taps_.OffsetMs(index));
    if (auto* rect = dot->GetComponent<lf::RectTransform>()) {
        // Equal anchors with a zero offset pin the dot to a fraction of the plot, whatever the
        // plot's size.
        rect->SetAnchors(at, at);
        rect->SetAnchoredPosition({0, 0});
    }
    dot->SetActive(true);
}

// Every way out of a run calls this with false; a new one must too, or the menu music stays held.
void OffsetCalibration::HoldMenuMusic(bool hold) {
    AudioAssistant* assistant = AudioAssistant::instance();
    if (!assistant) return;
    if (hold) assistant->Pause();
    else assistant->PlayAgain();
}
