// One singer: plans its sung notes (and spoken words) as VoiceControls for the voice
// synthesiser. Each note is its lane's vowel at its pitch, from its start for its duration,
// with a soft attack and release; a note that follows closely on the one before glides to its
// pitch and vowel, with a small dip in loudness so that every note is heard as a new syllable.
// Vibrato fades in on held notes.
#pragma once
#include <vector>

#include "tools/song_gen/render/voice_controls.h"
#include "tools/song_gen/render/voice_timbre.h"
#include "tools/song_gen/render/vowel_formants.h"
#include "tools/song_gen/score.h"

namespace songgen {

// A sound of a spoken word: a vowel or consonant held for `seconds`, reached from the sound
// before it over `blend` seconds.
struct Phone {
    double seconds = 0.1;
    Vowel vowel = Vowel::A;
    double voice = 1;        // tone, 0..1
    double breath = 0;       // aspiration
    double frication = 0;    // consonant noise
    double fricationHz = 4000;
    double blend = 0.03;
};

class Singer {
public:
    static constexpr double kAttack = 0.03;      // s, at most a third of the note
    static constexpr double kRelease = 0.06;     // s, at most a third of the note
    static constexpr double kLegatoGap = 0.12;   // s: closer notes are joined by a glide
    static constexpr double kGlide = 0.06;       // s, into the new pitch and vowel
    static constexpr double kShortest = 0.08;    // s: a shorter note is sung this long

    explicit Singer(const VoiceTimbre& timbre) : timbre_(timbre) {}

    // `notes` in order of start (a note overlapping the next is cut at the next one's start).
    void Sing(const std::vector<SungNote>& notes);
    // A word from `start`, its pitch gliding from `pitch` to `pitchEnd`.
    void Say(double start, double pitch, double pitchEnd, const std::vector<Phone>& phones);

    VoiceControls& Controls() { return controls_; }
    const VoiceTimbre& Timbre() const { return timbre_; }

private:
    void SetVowel(double time, const Formants& f, double pitch);

    VoiceTimbre timbre_;
    VoiceControls controls_;
};

}  // namespace songgen
