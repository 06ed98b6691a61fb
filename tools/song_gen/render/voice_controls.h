// What a voice does over time, as the singer plans it and the voice synthesiser plays it: its
// pitch, its vowel's formants, how loud the tone, the breath and the consonants' noise are.
#pragma once
#include "tools/song_gen/render/control_track.h"

namespace songgen {

struct VoiceControls {
    ControlTrack pitch{60};         // MIDI, fractional
    ControlTrack vibrato{0};        // depth, semitones either side
    ControlTrack formant[4] = {ControlTrack{500}, ControlTrack{1500}, ControlTrack{2500}, ControlTrack{3800}};  // Hz
    ControlTrack bandwidth[4] = {ControlTrack{80}, ControlTrack{100}, ControlTrack{150}, ControlTrack{220}};
    ControlTrack voice{0};          // the glottal tone's amplitude, 0..1
    ControlTrack breath{0};         // aspiration noise through the vocal tract
    ControlTrack frication{0};      // consonant noise, beside the vocal tract
    ControlTrack fricationHz{4000}; // its centre
};

}  // namespace songgen
