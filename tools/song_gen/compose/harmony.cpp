/*
 * Draws one progression for each of verse, chorus and bridge up front, then walks the form and
 * appends one chord per bar. The draws are made for the tutorial as well, although its own sway
 * replaces them. At() looks chords up by position, so a bar's number has to match its place in the
 * walk.
 */
#include "tools/song_gen/compose/harmony.h"

#include "tools/song_gen/compose/rng.h"
#include "tools/song_gen/compose/song_form.h"
#include "tools/song_gen/compose/style.h"

namespace songgen {

Harmony Harmony::Write(const SongForm& form, const Style& style, bool minor, bool tutorial, Rng& rng) {
    Harmony h;
    const ProgressionSet& set = minor ? style.minor : style.major;
    // The pool must not be empty, and each progression needs four degrees, since the bars index it
    // with b % 4.
    auto pick = [&](const std::vector<Progression>& pool) { return pool[rng.Below(static_cast<int>(pool.size()))]; };
    const Progression verse = pick(set.verse);
    const Progression chorus = pick(set.chorus);
    const Progression bridge = pick(set.bridge);
    const Progression sway = {0, 5, 0, 5};

    for (const FormSection& s : form.Sections()) {
        for (int b = 0; b < s.bars; ++b) {
            int degree = 0;
            if (s.kind == SectionKind::Outro) {
                // Degrees count from 0, so 3 is the fourth. A one-bar outro has no bar before its
                // last and is the tonic alone.
                degree = s.bars - b == 2 ? 3 : 0;  // (the fourth, then) the tonic
            } else if (tutorial) {
                degree = sway[b % 4];
            } else {
                const Progression& p = s.kind == SectionKind::Verse    ? verse
                                       : s.kind == SectionKind::Bridge ? bridge
                                                                       : chorus;  // the intro plays it too
                // `b` counts from the start of the section, so a section opens on its
                // progression's first chord wherever it falls in the song.
                degree = p[b % 4];
            }
            h.bars_.push_back(Chord{degree, style.sevenths});
        }
    }
    return h;
}

// Bars before the start get the first chord. With no chords at all a static default is returned,
// because the reference must outlive the call.
const Chord& Harmony::At(int bar) const {
    static const Chord kTonic{};
    if (bars_.empty()) return kTonic;
    if (bar < 0) return bars_.front();
    if (bar >= static_cast<int>(bars_.size())) return bars_.back();
    return bars_[bar];
}

}  // namespace songgen
