// The audio offset's calibration in the settings popup: a steady click track plays (made in
// memory, its own clip) and the player taps the pad (or presses any key) along with it; each
// tap is timed against where the click track is heard at that moment, not against the frame,
// and shown as a dot on the plot (its offset from the beat, the beat across the middle). After
// kTaps taps the track stops and the taps' median is the result (onFinished runs); a track that
// ends first, or a run stopped, leaves no result. The menu music holds while it runs.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/data/callback_list.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_graphic.h"
#include "game/audio/click_track.h"
#include "game/util/tap_calibration.h"

class OffsetCalibration : public lf::Component {
public:
    static constexpr int kTaps = TapCalibration::kTaps;

    lf::Ref<lf::AudioSource> clickSource;
    lf::Ref<lf::Button> tapPad;
    lf::Ref<lf::TextGraphic> txtStatus;
    lf::Ref<lf::RectTransform> plot;
    lf::Ref<lf::GameObject> dotTemplate;       // one tap's dot, copied kTaps times under the plot
    lf::Ref<lf::RectTransform> medianLine;     // across the plot at the median
    lf::CallbackList onFinished;

    template <class S>
    static void Settings(S& s) {
        s("clickSource", &OffsetCalibration::clickSource);
        s("tapPad", &OffsetCalibration::tapPad);
        s("txtStatus", &OffsetCalibration::txtStatus);
        s("plot", &OffsetCalibration::plot);
        s("dotTemplate", &OffsetCalibration::dotTemplate);
        s("medianLine", &OffsetCalibration::medianLine);
        s("onFinished", &OffsetCalibration::onFinished);
    }

    // Starts a run (again from the first tap when one is running): the plot is cleared and the
    // click track starts from its beginning.
    void Begin();
    // Stops a run without a result; the plot keeps its taps.
    void Stop();
    bool Running() const { return running_; }
    // The last finished run's median (ms) and spread; HasResult is false until a run finishes.
    bool HasResult() const { return hasResult_; }
    int32_t ResultMs() const { return resultMs_; }
    int32_t SpreadMs() const { return taps_.SpreadMs(); }
    const TapCalibration& Taps() const { return taps_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    // Where the click track is heard at the moment of a tap that happened at `tapNs` (steady
    // clock; 0: now), or false when it is not being heard.
    bool HeardAtTap(int64_t tapNs, double& seconds) const;
    void AddTap(double heardSeconds);
    void Finish();
    void ShowStatus(const std::string& text);
    void ShowDot(int index);
    void HoldMenuMusic(bool hold);

    TapCalibration taps_{ClickTrack::BeatSeconds()};
    std::vector<lf::Ref<lf::GameObject>> dots_;
    bool running_ = false;
    bool heardOnce_ = false;  // the track has been heard playing in this run
    bool hasResult_ = false;
    int32_t resultMs_ = 0;
};
