// The calibration's click track, made in memory: a short click on every beat at a steady tempo,
// the first of each bar higher, each click's attack exactly on its beat (the first at 0 s), so
// that where the track is heard tells how far a tap is from the nearest beat.
#pragma once
#include "engine/audio/audio_data.h"

class ClickTrack {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr double kBpm = 100;  // a beat of 0.6 s: a tap 250 ms off is still nearer its own beat
    static constexpr int kBeats = 28;    // some 16 taps, with room to begin late
    static constexpr double kClickSeconds = 0.03;

    static double BeatSeconds() { return 60.0 / kBpm; }
    // The track: kBeats beats and one more of silence, mono.
    static lf::AudioData Make();
};
