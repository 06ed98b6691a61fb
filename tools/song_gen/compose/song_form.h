// The plan of a song: its sections in bars (an intro, verses and choruses that build, a bridge
// that lets go, a last chorus at full strength, an outro) and the phrases sung in them. The
// vocal is a duet: every phrase of the opponent (the call) is followed by the player's answer
// of the same length, two or four bars each. The tutorial is a row of short lessons instead.
#pragma once
#include <vector>

#include "tools/song_gen/score.h"

namespace songgen {

class Rng;
class TimeGrid;

enum class SectionKind { Intro, Verse, Chorus, Bridge, Outro };
enum class Voice { None, Opponent, Player };

struct FormSection {
    SectionKind kind = SectionKind::Verse;
    int firstBar = 0;
    int bars = 0;
    double energy = 0.5;  // 0.3 (sparse) to 1 (everything playing)
    int occurrence = 0;   // counts the sections of its kind from 0
    bool last = false;    // the song's last chorus
};

struct Phrase {
    int firstBar = 0;
    int bars = 2;
    Voice voice = Voice::None;  // None: an instrumental phrase, for the lead alone
    int section = 0;            // index in Sections()
    int indexInSection = 0;     // counts the section's phrases from 0
};

class SongForm {
public:
    // The song's plan: bars enough for the description's length (rounded up to whole phrases).
    static SongForm Plan(const SongDescription& description, const TimeGrid& grid, Rng& rng);

    int Bars() const { return bars_; }
    const std::vector<FormSection>& Sections() const { return sections_; }
    const std::vector<Phrase>& Phrases() const { return phrases_; }
    // Who sings in `bar` (None in the intro, the outro and instrumental bars).
    Voice VoiceAt(int bar) const;
    // The section that holds `bar`.
    const FormSection& SectionAt(int bar) const;

private:
    void Add(SectionKind kind, int bars);
    void AddPhrases(int section, const std::vector<std::pair<int, Voice>>& layout);

    int bars_ = 0;
    std::vector<FormSection> sections_;
    std::vector<Phrase> phrases_;
};

}  // namespace songgen
