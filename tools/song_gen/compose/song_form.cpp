#include "tools/song_gen/compose/song_form.h"

#include <algorithm>
#include <cmath>

#include "tools/song_gen/compose/rng.h"
#include "tools/song_gen/compose/time_grid.h"

namespace songgen {

namespace {

double EnergyOf(SectionKind kind) {
    switch (kind) {
        case SectionKind::Intro: return 0.4;
        case SectionKind::Verse: return 0.6;
        case SectionKind::Chorus: return 0.85;
        case SectionKind::Bridge: return 0.35;
        case SectionKind::Outro: return 0.5;
    }
    return 0.5;
}

// Call and answer, `bars` each, as many times as fit in `total` bars.
std::vector<std::pair<int, Voice>> Duet(int total, int bars) {
    std::vector<std::pair<int, Voice>> out;
    for (int b = 0; b + 2 * bars <= total; b += 2 * bars) {
        out.push_back({bars, Voice::Opponent});
        out.push_back({bars, Voice::Player});
    }
    return out;
}

}  // namespace

void SongForm::Add(SectionKind kind, int bars) {
    FormSection s;
    s.kind = kind;
    s.firstBar = bars_;
    s.bars = bars;
    s.energy = EnergyOf(kind);
    for (const FormSection& before : sections_) s.occurrence += before.kind == kind;
    sections_.push_back(s);
    bars_ += bars;
}

void SongForm::AddPhrases(int section, const std::vector<std::pair<int, Voice>>& layout) {
    int bar = sections_[section].firstBar;
    int index = 0;
    for (const auto& [bars, voice] : layout) {
        phrases_.push_back(Phrase{bar, bars, voice, section, index++});
        bar += bars;
    }
}

SongForm SongForm::Plan(const SongDescription& d, const TimeGrid& grid, Rng& rng) {
    SongForm form;
    const double barSeconds = grid.BarSeconds();
    const double wanted = d.lengthSeconds / barSeconds;  // bars the description asks for
    const int intro = d.tutorial || d.bpm < 126 ? 2 : 4;
    const int outro = barSeconds >= 2.0 ? 1 : 2;

    if (d.tutorial) {
        // Lessons of four bars: the opponent sings two, the player answers with two.
        const int lessons = std::clamp(static_cast<int>(std::lround((wanted - intro - outro) / 4)), 3, 6);
        form.Add(SectionKind::Intro, intro);
        for (int i = 0; i < lessons; ++i) {
            form.Add(SectionKind::Verse, 4);
            form.AddPhrases(static_cast<int>(form.sections_.size()) - 1, Duet(4, 2));
        }
        form.Add(SectionKind::Outro, outro);
        return form;
    }

    // Four-bar units between the intro and the outro, at least the length asked for.
    const int units = std::max(3, static_cast<int>(std::ceil((wanted - intro - outro) / 4 - 1e-9)));
    // The last chorus takes two units; verse and chorus pairs fill the rest, with a bridge
    // before the last chorus.
    const int finalUnits = 2;
    const int rest = units - finalUnits;
    std::vector<std::pair<SectionKind, int>> blocks;
    if (rest < 4) {
        blocks.push_back({SectionKind::Verse, rest});
    } else {
        const int pairs = rest / 4;
        const int left = rest % 4;
        for (int i = 0; i < pairs; ++i) {
            blocks.push_back({SectionKind::Verse, i == 0 && left == 3 ? 3 : 2});
            blocks.push_back({SectionKind::Chorus, 2});
        }
        if (left == 0) {
            blocks.back().second = 1;
            blocks.push_back({SectionKind::Bridge, 1});
        } else {
            blocks.push_back({SectionKind::Bridge, left == 3 ? 2 : left});
        }
    }
    blocks.push_back({SectionKind::Chorus, finalUnits});

    // Long choruses sing in four-bar phrases or in two-bar ones, the same all song long.
    const bool longChorusPhrases = rng.Chance(0.5);
    form.Add(SectionKind::Intro, intro);
    if (intro >= 4) form.AddPhrases(0, {{2, Voice::None}, {2, Voice::None}});
    for (const auto& [kind, u] : blocks) {
        form.Add(kind, 4 * u);
        const int index = static_cast<int>(form.sections_.size()) - 1;
        const int bars = 4 * u;
        if (kind == SectionKind::Verse) {
            form.AddPhrases(index, Duet(bars, 2));
        } else if (kind == SectionKind::Chorus) {
            form.AddPhrases(index, Duet(bars, bars == 8 && longChorusPhrases ? 4 : 2));
        } else {  // the bridge: an instrumental half when it is long, then a sparse call and answer
            std::vector<std::pair<int, Voice>> layout;
            if (bars == 8) layout.push_back({4, Voice::None});
            for (const auto& p : Duet(4, 2)) layout.push_back(p);
            form.AddPhrases(index, layout);
        }
    }
    form.Add(SectionKind::Outro, outro);
    for (auto it = form.sections_.rbegin(); it != form.sections_.rend(); ++it) {
        if (it->kind == SectionKind::Chorus) {
            it->last = true;
            it->energy = 1.0;
            break;
        }
    }
    return form;
}

Voice SongForm::VoiceAt(int bar) const {
    for (const Phrase& p : phrases_)
        if (bar >= p.firstBar && bar < p.firstBar + p.bars) return p.voice;
    return Voice::None;
}

const FormSection& SongForm::SectionAt(int bar) const {
    for (const FormSection& s : sections_)
        if (bar >= s.firstBar && bar < s.firstBar + s.bars) return s;
    return sections_.back();
}

}  // namespace songgen
