/*
 * Walks the catalogue in passes (songs, then chapters, then charts) and collects one text per
 * broken expectation instead of stopping at the first, so a single start shows all that must be
 * mended. An empty result means acceptance, so whatever is added to the list makes the catalogue
 * count as refused. The chart lookups share a set of texts already reported, which keeps repeated
 * entries from repeating a message.
 */
#include "game/core/catalogue_check.h"

#include <set>

#include "engine/json/enum_traits.h"
#include "game/core/songs_manager.h"

namespace {

std::string Quote(const std::string& s) { return "'" + s + "'"; }

std::string ChartName(const Song& s) { return "chart " + Quote(s.song) + " at " + std::string(lf::EnumName(s.diff)); }

// Looks the song up by name at the three difficulties and reports those that are absent. The
// caller's `who` is part of the text, so the same song missing a chart is reported once for its
// place in songAudio and again for a chapter that lists it.
void CheckCharts(const SongsManager& c, const std::string& name, const std::string& who, std::vector<std::string>& out,
                 std::set<std::string>& reported) {
    for (Difficult d : {Difficult::EASY, Difficult::NORMAL, Difficult::HARD}) {
        if (c.GetSongData(name, d)) continue;
        std::string msg = who + " has no chart at " + std::string(lf::EnumName(d)) +
                          " (expectation 1: every song has a chart at EASY, NORMAL and HARD)";
        // A song listed twice in one chapter builds the same text twice; only the first insertion
        // succeeds and is reported.
        if (reported.insert(msg).second) out.push_back(msg);
    }
}

}  // namespace

std::vector<std::string> CatalogueCheck::Problems(const SongsManager& c) {
    std::vector<std::string> out;
    std::set<std::string> reported;
    if (c.songAudio.empty()) out.push_back("the catalogue has no song (a new player needs song 0 to play)");

    for (size_t i = 0; i < c.songAudio.size(); ++i) {
        const std::string& name = c.songAudio[i].song;
        CheckCharts(c, name, "song " + std::to_string(i) + " " + Quote(name), out, reported);
    }
    for (size_t k = 0; k < c.storyData.size(); ++k) {
        const StoryData& ch = c.storyData[k];
        std::string who = "chapter " + std::to_string(k) + " " + Quote(ch.name);
        for (const auto& name : ch.lsSong) CheckCharts(c, name, who + ": song " + Quote(name), out, reported);
        // 4
        if (ch.avatar.size() < ch.lsSong.size()) {
            out.push_back(who + " has " + std::to_string(ch.avatar.size()) + " avatar entries for " +
                          std::to_string(ch.lsSong.size()) + " songs (expectation 4: one avatar per song)");
        }
        // True when some entry differs from the first. For a chapter after 0, two equal entries
        // pass, while two different ones fail because a change of opponent needs a third entry.
        bool changes = false;
        for (size_t j = 1; j < ch.avatar.size(); ++j) changes |= ch.avatar[j] != ch.avatar[0];
        if (k != 0 && ch.avatar.size() < 2) {
            out.push_back(who + " has fewer than two avatar entries (expectation 4: a chapter after the first has at least two)");
        } else if (k != 0 && changes && ch.avatar.size() < 3) {
            out.push_back(who + " changes opponent but has fewer than three avatar entries (expectation 4: the "
                          "second opponent is entry 2)");
        }
    }
    // 2
    for (const Song& s : c.songData) {
        if (!c.GetSongClip(s.song)) {
            std::string msg = ChartName(s) + " names a song that songAudio does not hold (expectation 2)";
            if (reported.insert(msg).second) out.push_back(msg);
        }
    }
    // 3
    if (c.storyData.size() > c.songAudio.size()) {
        std::string extra;
        // Chapters are matched to score entries by index, so the surplus ones start at the song
        // count: 3 songs and 5 chapters name chapters 3 and 4.
        for (size_t k = c.songAudio.size(); k < c.storyData.size(); ++k)
            extra += (extra.empty() ? "" : ", ") + ("chapter " + std::to_string(k) + " " + Quote(c.storyData[k].name));
        out.push_back("the catalogue has " + std::to_string(c.storyData.size()) + " chapters but only " +
                      std::to_string(c.songAudio.size()) + " songs; the player record has no Story scores for " + extra +
                      " (expectation 3: no more chapters than songs)");
    }
    // 5 and 6
    for (const Song& s : c.songData) {
        // Declared outside the section loop so that the first note of a section is also compared
        // with the last note of the section before it. Notes at equal times pass.
        bool haveLast = false;
        float last = 0;
        for (size_t si = 0; si < s.notes.size(); ++si) {
            const auto& data = s.notes[si].sectionData;
            for (size_t ni = 0; ni < data.size(); ++ni) {
                const SectionNotes& n = data[ni];
                std::string where = ChartName(s) + ", section " + std::to_string(si) + ", note " + std::to_string(ni);
                if (n.pos < 0) out.push_back(where + ": lane " + std::to_string(n.pos) + " is negative (expectation 5)");
                if (haveLast && n.timeStart < last) {
                    out.push_back(where + ": time " + std::to_string(n.timeStart) + " s comes before the note listed before it (" +
                                  std::to_string(last) + " s) (expectation 6: notes are listed in time order)");
                }
                last = n.timeStart;
                haveLast = true;
            }
        }
        // Written as a negated comparison so that a NaN speed is refused too; `speed <= 0` would
        // let it through.
        if (!(s.speed > 0)) out.push_back(ChartName(s) + ": speed must be greater than 0");
    }
    return out;
}
