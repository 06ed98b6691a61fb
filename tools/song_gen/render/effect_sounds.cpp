/*
 * Turns an effect's name into finished stereo samples. The name selects a small score, which the
 * caller's renderer plays; for the count-down a synthesised word is then mixed over the bell.
 * Fading and the final levelling come last, so that they act on the whole mix. The list of names,
 * the score and the word are chosen separately by comparing the name, so a new effect needs an
 * entry in the list and a branch in the score.
 */
#include "tools/song_gen/render/effect_sounds.h"

#include <algorithm>

#include "tools/song_gen/render/level.h"
#include "tools/song_gen/render/singer.h"
#include "tools/song_gen/render/voice_synth.h"

namespace songgen {

namespace {

// The count-down's words as spoken sounds. Against the vowel's loudness: the /θ/ of "three" some
// 20 dB below, the burst of /t/ 6 dB and its breath 14 dB below, the softer burst of /ɡ/ 12 dB.
std::vector<Phone> Word(const std::string& word) {
    // A word other than the three tested here falls through to "go" at the end; Make asks only for
    // the four count-down names.
    if (word == "three")  // /θriː/
        return {{0.07, Vowel::E, 0, 0.01, 0.05, 6500, 0.01}, {0.06, Vowel::Er, 0.7, 0, 0, 4000, 0.03},
                {0.30, Vowel::I, 1, 0, 0, 4000, 0.06}};
    if (word == "two")  // /tuː/
        return {{0.02, Vowel::U, 0, 0, 0, 4500, 0.005}, {0.025, Vowel::U, 0, 0.15, 0.25, 4500, 0.003},
                {0.03, Vowel::U, 0.15, 0.14, 0.03, 4500, 0.01}, {0.33, Vowel::U, 1, 0, 0, 4000, 0.04}};
    if (word == "one")  // /wʌn/
        return {{0.06, Vowel::U, 0.6, 0, 0, 4000, 0.03}, {0.20, Vowel::Uh, 1, 0, 0, 4000, 0.07},
                {0.12, Vowel::N, 0.45, 0, 0, 4000, 0.04}};
    // "go", /ɡoʊ/
    return {{0.02, Vowel::O, 0, 0, 0, 1800, 0.005}, {0.02, Vowel::O, 0, 0.08, 0.12, 1800, 0.003},
            {0.28, Vowel::O, 1, 0, 0, 4000, 0.03}, {0.12, Vowel::U, 0.9, 0, 0, 4000, 0.08}};
}

// Volume 110 and pan 64 (the centre) suit the pitched parts here; the win's drums want volume 100
// and so build their Part directly.
Part Instrument(const char* name, int channel, int program, std::vector<PartNote> notes) {
    return Part{name, channel, program, 110, 64, std::move(notes)};
}

// The instrument part of each effect, and how long it rings.
Score EffectScore(const std::string& name) {
    // A name without a branch below would leave the score with no parts and no length set here, so
    // Make turns unknown names away first.
    Score s;
    s.description.id = name;
    if (name == "touch") {
        // A note is its start and duration in seconds, its pitch and its velocity. The tap is
        // released at 0.06 s, and the rest of the 0.25 s is for it to ring out.
        s.parts = {Instrument("tap", 0, 12, {{0, 0.06, 88, 92}})};
        s.lengthSeconds = 0.25;
    } else if (name == "confirm") {
        s.parts = {Instrument("chime", 0, 11, {{0, 0.12, 79, 100}, {0.08, 0.4, 86, 110}})};
        s.lengthSeconds = 0.7;
    } else if (name == "three" || name == "two" || name == "one") {
        s.parts = {Instrument("bell", 0, 9, {{0, 0.3, 79, 72}})};
        s.lengthSeconds = 0.75;
    } else if (name == "go") {
        s.parts = {Instrument("bell", 0, 9, {{0, 0.4, 86, 90}, {0, 0.4, 91, 80}})};
        s.lengthSeconds = 0.9;
    } else if (name == "win") {
        // Three rising notes of 0.12 s lead into a chord at 0.36 s, just as the third ends. The
        // drums follow the same times: a snare (38) under each rising note, then crash (49) and
        // bass drum (36) on the chord.
        std::vector<PartNote> brass = {{0, 0.12, 72, 100}, {0.12, 0.12, 76, 104}, {0.24, 0.12, 79, 108}};
        for (int p : {72, 76, 79, 84}) brass.push_back({0.36, 1.0, p, 112});
        std::vector<PartNote> strings;
        for (int p : {60, 67, 76}) strings.push_back({0.36, 1.2, p, 90});
        s.parts = {Instrument("brass", 0, 61, brass), Instrument("strings", 1, 48, strings),
                   Part{"drums", 9, 0, 100, 64, {{0.36, 0.5, 49, 90}, {0.36, 0.2, 36, 100}, {0, 0.1, 38, 70},
                                                  {0.12, 0.1, 38, 80}, {0.24, 0.1, 38, 90}}}};
        s.lengthSeconds = 2.2;
    } else if (name == "game_over") {
        // The single notes fall 67, 63, 62 and soften 96, 90, 84. The closing chord is written at
        // the strings' register and lowered an octave for the horn, to 48, 51 and 55.
        std::vector<PartNote> horn = {{0, 0.3, 67, 96}, {0.32, 0.3, 63, 90}, {0.64, 0.3, 62, 84}};
        for (int p : {60, 63, 67}) horn.push_back({0.96, 1.0, p - 12, 80});
        std::vector<PartNote> strings;
        for (int p : {48, 55, 63}) strings.push_back({0.96, 1.1, p, 70});
        s.parts = {Instrument("trombone", 0, 57, horn), Instrument("strings", 1, 48, strings)};
        s.lengthSeconds = 2.4;
    }
    return s;
}

}  // namespace

const std::vector<std::string>& EffectSounds::Names() {
    static const std::vector<std::string> names = {"confirm", "touch", "game_over", "win", "three", "two", "one", "go"};
    return names;
}

bool EffectSounds::Make(const std::string& name, InstrumentalRenderer& renderer, std::vector<float>& stereo,
                        std::string& error) {
    if (std::find(Names().begin(), Names().end(), name) == Names().end()) {
        error = "no sound effect \"" + name + "\"";
        return false;
    }
    const Score score = EffectScore(name);
    if (!renderer.Render(score, stereo, error)) return false;
    const int rate = renderer.Rate();
    const bool counting = name == "three" || name == "two" || name == "one" || name == "go";
    // The bell is levelled to -30 dB and the voice to -18 dB, which puts the word clearly in
    // front. Their peak ceilings, -12 dB (0.25) and -4 dB (0.63), add up to about 0.88, so the sum
    // stays below full scale.
    if (counting) {
        // The word over the bell, sung by the player's voice on the bell's pitch (an octave down).
        Level::Normalise(stereo, rate, -30, -12);
        Singer singer(VoiceTimbre::Player());
        const double pitch = name == "go" ? 74 : 67;
        // "go" is given a second pitch two semitones above its first (74 and 76), the counts one
        // half a semitone below (67 and 66.5).
        singer.Say(0.0, pitch, name == "go" ? pitch + 2 : pitch - 0.5, Word(name));
        std::vector<float> voice;
        const size_t frames = stereo.size() / 2;
        VoiceSynth(VoiceTimbre::Player(), rate, 0x5EED + name.size()).Render(singer.Controls(), frames, voice);
        Level::Normalise(voice, rate, -18, -4);
        // The voice has one sample a frame and goes equally to left and right, which sets it in
        // the centre.
        for (size_t i = 0; i < frames; ++i) {
            stereo[2 * i] += voice[i];
            stereo[2 * i + 1] += voice[i];
        }
    }
    // No fade at the start, so the attack stays sharp. Fading before the levelling lets the
    // loudness be measured on what will be heard.
    Level::FadeEnds(stereo, rate, 0.0, 0.08);
    const bool quiet = name == "touch" || name == "confirm";
    // One gain for the whole mix: it replaces the absolute levels set above but keeps the balance
    // between bell and voice.
    Level::Normalise(stereo, rate, quiet ? -22 : -17, quiet ? -5 : -1);
    return true;
}

}  // namespace songgen
