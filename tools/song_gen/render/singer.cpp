#include "tools/song_gen/render/singer.h"

#include <algorithm>
#include <cmath>

namespace songgen {

namespace {

double MidiHz(double pitch) { return 440.0 * std::pow(2.0, (pitch - 69.0) / 12.0); }

}  // namespace

void Singer::SetVowel(double time, const Formants& f, double pitch) {
    // A singer opens the first formant up to a high note (as sopranos do), so that it still
    // carries; below it the table's formant stands.
    const double f1 = std::max(f.hz[0], 1.08 * MidiHz(pitch));
    controls_.formant[0].Add(time, f1);
    controls_.bandwidth[0].Add(time, f.bandwidth[0]);
    for (int k = 1; k < 4; ++k) {
        controls_.formant[k].Add(time, std::max(f.hz[k], f1 + 200));
        controls_.bandwidth[k].Add(time, f.bandwidth[k]);
    }
}

void Singer::Sing(const std::vector<SungNote>& notes) {
    VoiceControls& c = controls_;
    const double scoop = 0.25;  // semitones below the note where a fresh onset starts
    for (size_t i = 0; i < notes.size(); ++i) {
        const SungNote& n = notes[i];
        const double s = n.start;
        double e = s + std::max(n.duration, kShortest);
        if (i + 1 < notes.size()) e = std::min(e, notes[i + 1].start);
        if (e <= s) continue;
        const double length = e - s;
        const bool fromLegato = i > 0 && s - c.voice.LastTime() < kLegatoGap && c.voice.LastValue() > 0;
        const bool toLegato = i + 1 < notes.size() && notes[i + 1].start - e < kLegatoGap;
        const Formants f = VowelFormants::Scaled(VowelFormants::OfLane(n.lane), timbre_.formantScale);
        const double attack = std::min(kAttack, length / 3);
        const double release = std::min(kRelease, length / 3);
        const double dip = 0.35;

        // Loudness: from silence (or the dip of a legato join) up, held, and down again.
        c.voice.Add(s, fromLegato ? dip : 0);
        c.voice.Add(s + attack, 1);
        c.voice.Add(e - release, 1);
        c.voice.Add(e, toLegato ? dip : 0);

        // Breath: a little aspiration at a fresh onset, a steady part of the tone while sung.
        if (!fromLegato) {
            c.breath.Add(s - 0.01, 0);
            c.breath.Add(s + attack * 0.5, timbre_.breath * 1.8);
        }
        c.breath.Add(s + attack, timbre_.breath);
        c.breath.Add(e - release, timbre_.breath);
        c.breath.Add(e, toLegato ? timbre_.breath * dip : 0);

        // Pitch and vowel: glided into from the note before, or started a little flat.
        if (fromLegato) {
            c.pitch.Add(s, c.pitch.LastValue());
            const double from = c.formant[0].LastTime();
            for (int k = 0; k < 4; ++k) {
                c.formant[k].Add(std::max(from, s - 0.01), c.formant[k].LastValue());
                c.bandwidth[k].Add(std::max(from, s - 0.01), c.bandwidth[k].LastValue());
            }
            c.pitch.Add(s + std::min(kGlide, length / 2), n.pitch);
            SetVowel(s + std::min(kGlide, length / 2), f, n.pitch);
        } else {
            c.pitch.Add(s, n.pitch - scoop);
            c.pitch.Add(s + std::min(0.04, length / 3), n.pitch);
            SetVowel(s, f, n.pitch);
        }
        c.pitch.Add(e, n.pitch);
        SetVowel(e, f, n.pitch);

        // Vibrato: none for the first 0.18 s, then fading in over 0.35 s.
        const double fadeFrom = s + 0.18, fadeTo = s + 0.53;
        c.vibrato.Add(s, 0);
        if (e > fadeFrom) {
            c.vibrato.Add(fadeFrom, 0);
            const double reached = std::min(1.0, (e - fadeFrom) / (fadeTo - fadeFrom));
            c.vibrato.Add(std::min(e, fadeTo), timbre_.vibratoDepth * reached);
        }
        c.vibrato.Add(e, c.vibrato.LastValue());
        c.vibrato.Add(e, 0);
    }
}

void Singer::Say(double start, double pitch, double pitchEnd, const std::vector<Phone>& phones) {
    VoiceControls& c = controls_;
    double total = 0;
    for (const Phone& p : phones) total += p.seconds;
    c.voice.Add(start, 0);
    c.breath.Add(start, 0);
    c.frication.Add(start, 0);
    c.pitch.Add(start, pitch);
    double t = start;
    for (const Phone& p : phones) {
        const double reach = t + std::min(p.blend, p.seconds);
        const Formants f = VowelFormants::Scaled(p.vowel, timbre_.formantScale);
        const double along = total > 0 ? (t + p.seconds - start) / total : 1;
        const double hereAt = pitch + (pitchEnd - pitch) * along;
        c.voice.Add(t, c.voice.LastValue());
        c.voice.Add(reach, p.voice);
        c.breath.Add(t, c.breath.LastValue());
        c.breath.Add(reach, p.breath);
        c.frication.Add(t, c.frication.LastValue());
        c.frication.Add(reach, p.frication);
        c.fricationHz.Add(t, p.fricationHz);
        c.fricationHz.Add(t + p.seconds, p.fricationHz);
        const double from = c.formant[0].LastTime();
        for (int k = 0; k < 4; ++k) {
            c.formant[k].Add(std::max(from, t), c.formant[k].LastValue());
            c.bandwidth[k].Add(std::max(from, t), c.bandwidth[k].LastValue());
        }
        SetVowel(reach, f, hereAt);
        SetVowel(t + p.seconds, f, hereAt);
        c.pitch.Add(t + p.seconds, hereAt);
        t += p.seconds;
    }
    const double end = t + 0.04;
    c.voice.Add(end, 0);
    c.breath.Add(end, 0);
    c.frication.Add(end, 0);
}

}  // namespace songgen
