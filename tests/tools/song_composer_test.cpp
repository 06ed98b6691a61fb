// Tests of the composer: the same description gives the same score; a song's plan (sections that
// build and release, the duet's calls and answers); every note in the key; a melody on the
// chords that comes home at the player's answers; choruses that come back the same.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "engine/log/log.h"
#include "tests/tools/song_fixture.h"
#include "tools/song_gen/compose/composer.h"
#include "tools/song_gen/compose/harmony.h"
#include "tools/song_gen/compose/melody_writer.h"
#include "tools/song_gen/compose/rng.h"
#include "tools/song_gen/compose/scale.h"
#include "tools/song_gen/compose/song_form.h"
#include "tools/song_gen/compose/source_chart_json.h"
#include "tools/song_gen/compose/style.h"
#include "tools/song_gen/compose/time_grid.h"

namespace {

using songgen::Score;

// Everything of a score, as text.
std::string Dump(const Score& s) {
    // ordered_json keeps the keys in the order they are added, and numbers are written so that
    // they read back unchanged. Two equal texts therefore mean equal lengths, parts, sung notes
    // and charts.
    nlohmann::ordered_json j;
    j["length"] = s.lengthSeconds;
    for (const auto& p : s.parts) {
        nlohmann::ordered_json notes = nlohmann::ordered_json::array();
        for (const auto& n : p.notes) notes.push_back({n.start, n.duration, n.pitch, n.velocity});
        j["parts"].push_back({p.name, p.channel, p.program, p.volume, p.pan, notes});
    }
    for (const auto& n : s.sung) j["sung"].push_back({n.start, n.duration, n.pitch, n.lane, n.player});
    for (songgen::Difficulty d : songgen::kDifficulties) j["charts"].push_back(songgen::SourceChartJson(s, d));
    return j.dump();
}

// Composes each shipped description again and compares the text with the score the fixture holds.
// That fails if the composer depends on anything besides the description, such as state left by a
// song composed earlier.
TEST(SongComposerTest, TheSameDescriptionGivesTheSameScoreAndTheSeedAnother) {
    for (const auto& song : lf::test::ShippedSongs()) {
        const songgen::SongDescription& d = song.score.description;
        EXPECT_EQ(Dump(songgen::Compose(d)), Dump(song.score)) << d.id << ": expected the same score again";
        songgen::SongDescription other = d;
        other.seed += 1;
        // The tutorial is left out here: nothing is asked of it under another seed.
        if (!d.tutorial) {
            EXPECT_NE(Dump(songgen::Compose(other)), Dump(song.score)) << d.id << ": expected another seed to give another song";
        }
    }
}

// Compose gives back a whole song even for values out of range, so the test checks three things:
// the values it settled on, that the score's description and its charts agree on them, and the
// warnings that tell of the change.
TEST(SongComposerTest, WhatTheReaderRefusesIsComposedNearestAndSaid) {
    songgen::SongDescription d;
    d.id = "odd";
    d.name = "Odd";
    d.style = "polka";
    d.bpm = 900;
    d.lengthSeconds = 1;
    // The capture must be in place before Compose runs, since the warnings are logged while it
    // composes.
    lf::LogCapture log;
    const Score s = songgen::Compose(d);
    EXPECT_EQ(s.description.bpm, songgen::kHighestBpm) << "expected the fastest tempo the composer writes";
    EXPECT_EQ(songgen::SourceChartJson(s, songgen::Difficulty::Hard)["song"]["bpm"], songgen::kHighestBpm)
        << "expected the charts at the tempo composed";
    EXPECT_GE(s.lengthSeconds, songgen::kShortestSeconds);
    EXPECT_FALSE(s.sung.empty());
    std::string lines;
    for (const auto& l : log.Lines()) lines += l.Formatted() + "\n";
    EXPECT_NE(lines.find("Warning: Song 'odd': no style 'polka', composed as pop"), std::string::npos) << lines;
    EXPECT_NE(lines.find("Warning: Song 'odd': composed at 200"), std::string::npos) << lines;
}

// The plans of every style and mode at a few tempos and lengths, and of the shipped songs.
std::vector<songgen::SongDescription> Descriptions() {
    // Gives six descriptions a style, two modes by three tempos, each with its own seed. Key and
    // length follow from the seed: seed 1 gives key 1 and 80 s, seed 3 key 3 and 120 s, seed 4 key
    // 4 and 60 s again.
    std::vector<songgen::SongDescription> out;
    uint64_t seed = 1;
    for (const std::string& style : songgen::Style::Names()) {
        for (bool minor : {false, true}) {
            for (double bpm : {84.0, 128.0, 170.0}) {
                songgen::SongDescription d;
                d.id = style;
                d.name = style;
                d.style = style;
                d.minor = minor;
                d.bpm = bpm;
                d.key = static_cast<int>(seed % 12);
                d.lengthSeconds = 60 + 20 * (seed % 4);
                // The increment has to come after the key and length are taken, so that all three
                // belong to the same seed. Name prints that seed, enough to find a failing
                // description again.
                d.seed = seed++;
                out.push_back(d);
            }
        }
    }
    for (const auto& s : lf::test::ShippedSongs())
        if (!s.score.description.tutorial) out.push_back(s.score.description);
    return out;
}

std::string Name(const songgen::SongDescription& d) {
    return d.id + " (" + std::to_string(static_cast<int>(d.bpm)) + " bpm" + (d.minor ? ", minor" : "") + ", seed " +
           std::to_string(d.seed) + ")";
}

// Plans the form alone, without composing, so many descriptions can be tried. The style Find
// returns is dereferenced at once, so a description added to the list must name a style it knows.
TEST(SongComposerTest, SectionsBuildToTheLastChorusAndTheDuetAnswersEveryCall) {
    using songgen::SectionKind;
    using songgen::Voice;
    for (const auto& d : Descriptions()) {
        const songgen::Style& style = *songgen::Style::Find(d.style);
        const songgen::TimeGrid grid(d.bpm, style.swing8, style.swing16);
        songgen::Rng rng(d.seed, "form");
        const songgen::SongForm form = songgen::SongForm::Plan(d, grid, rng);
        const auto& sections = form.Sections();
        // Stops the test before the second section from the end is taken below, which needs at
        // least two.
        ASSERT_GE(sections.size(), 4u) << Name(d);
        EXPECT_EQ(sections.front().kind, SectionKind::Intro) << Name(d);
        EXPECT_EQ(sections.back().kind, SectionKind::Outro) << Name(d);
        // Bar gives the time at which a bar starts, so the bar after the last one gives the end of
        // the form. Whole sections can't meet a length exactly: with 80 s asked for and bars of 2
        // s, anything from 80 to just under 92 s will do.
        const double seconds = grid.Bar(form.Bars());
        EXPECT_GE(seconds, d.lengthSeconds) << Name(d) << ": expected at least the length asked for";
        EXPECT_LT(seconds, d.lengthSeconds + 6 * grid.BarSeconds()) << Name(d) << ": expected about the length asked for";

        // The last chorus comes just before the outro, at the song's full strength, after a
        // bridge that lets go; verses and choruses come first.
        const songgen::FormSection& last = sections[sections.size() - 2];
        EXPECT_TRUE(last.kind == SectionKind::Chorus && last.last) << Name(d) << ": expected the last chorus before the outro";
        int lastCount = 0, bridges = 0;
        for (const auto& s : sections) {
            lastCount += s.last;
            if (s.kind == SectionKind::Bridge) ++bridges;
            // Compares addresses, to leave out the one section that last refers to, which could
            // not be weaker than itself. Another chorus of the same kind is still checked.
            if (&s != &last) {
                EXPECT_LT(s.energy, last.energy) << Name(d) << ": expected nothing as strong as the last chorus";
            }
            if (s.kind == SectionKind::Bridge) {
                for (const auto& v : sections)
                    if (v.kind == SectionKind::Verse || v.kind == SectionKind::Chorus) {
                        EXPECT_LT(s.energy, v.energy) << Name(d) << ": expected the bridge quieter than the verses and choruses";
                    }
            }
        }
        // The flag must be on a single section, not just on the one before the outro.
        EXPECT_EQ(lastCount, 1) << Name(d);
        // A form of five sections or fewer may do without a bridge; a longer one must have exactly
        // one.
        if (sections.size() > 5) {
            EXPECT_EQ(bridges, 1) << Name(d) << ": expected a bridge";
        }

        // Calls and answers: every sung phrase of the opponent is followed at once by the
        // player's of the same length, two or four bars; nobody sings in the intro or outro.
        const auto& phrases = form.Phrases();
        std::vector<const songgen::Phrase*> sung;
        for (const auto& p : phrases)
            if (p.voice != Voice::None) sung.push_back(&p);
        ASSERT_FALSE(sung.empty()) << Name(d);
        // The loop takes phrases in pairs and reads sung[i + 1], so an odd count has to stop the
        // test here.
        ASSERT_EQ(sung.size() % 2, 0u) << Name(d);
        for (size_t i = 0; i < sung.size(); i += 2) {
            const auto& call = *sung[i];
            const auto& answer = *sung[i + 1];
            EXPECT_EQ(call.voice, Voice::Opponent) << Name(d) << ": phrase at bar " << call.firstBar;
            EXPECT_EQ(answer.voice, Voice::Player) << Name(d) << ": phrase at bar " << answer.firstBar;
            EXPECT_TRUE(call.bars == 2 || call.bars == 4) << Name(d) << ": a phrase of " << call.bars << " bars";
            EXPECT_EQ(answer.bars, call.bars) << Name(d) << ": the answer at bar " << answer.firstBar;
            // Leaves no gap and no overlap: a call of 4 bars from bar 8 has its answer at bar 12.
            EXPECT_EQ(answer.firstBar, call.firstBar + call.bars) << Name(d) << ": expected the answer right after its call";
            const SectionKind kind = sections[call.section].kind;
            EXPECT_TRUE(kind != SectionKind::Intro && kind != SectionKind::Outro) << Name(d);
        }
    }
}

TEST(SongComposerTest, EveryPitchedNoteIsInTheKeyAndTheDrumsAreTheKit) {
    for (const auto& song : lf::test::ShippedSongs()) {
        const auto& d = song.score.description;
        const songgen::Scale scale(d.key, d.minor);
        std::set<int> channels;
        for (const auto& part : song.score.parts) {
            // insert tells whether the channel was new. Two parts on one MIDI channel would share
            // a single program, volume and pan.
            EXPECT_TRUE(channels.insert(part.channel).second) << d.id << ": channel " << part.channel << " twice";
            EXPECT_TRUE(part.program >= 0 && part.program <= 127) << d.id << ", " << part.name;
            EXPECT_FALSE(part.notes.empty()) << d.id << ": no notes in " << part.name;
            // Channel 9, counted from 0, is General MIDI's percussion channel. The comparison
            // works both ways: the drums must be on it, and no other part may be.
            EXPECT_EQ(part.channel == 9, part.name == "drums") << d.id << ": " << part.name << " on channel " << part.channel;
            for (const auto& n : part.notes) {
                EXPECT_TRUE(n.velocity >= 1 && n.velocity <= 127 && n.duration > 0 && n.start >= 0)
                    << d.id << ", " << part.name << " at " << n.start;
                EXPECT_LE(n.start + n.duration, song.score.lengthSeconds) << d.id << ", " << part.name << " past the end";
                if (part.channel == 9) {
                    // On the percussion channel a key picks an instrument, not a tone, so drum
                    // notes are held to General MIDI's percussion keys, 35 to 81, and not to the
                    // scale.
                    EXPECT_TRUE(n.pitch >= 35 && n.pitch <= 81) << d.id << ": drum key " << n.pitch << " is not of the kit";
                } else {
                    EXPECT_TRUE(scale.Contains(n.pitch))
                        << d.id << ", " << part.name << " at " << n.start << " s: pitch " << n.pitch << " is not of the key";
                }
            }
        }
        for (const auto& n : song.score.sung) {
            EXPECT_TRUE(scale.Contains(static_cast<int>(n.pitch))) << d.id << ": sung pitch " << n.pitch << " at " << n.start;
        }
        // These four are the least a song has; further parts are allowed.
        for (const char* name : {"drums", "bass", "chords", "lead"}) {
            bool found = false;
            for (const auto& p : song.score.parts) found |= p.name == name;
            EXPECT_TRUE(found) << d.id << ": expected a part named " << name;
        }
    }
}

TEST(SongComposerTest, TheDrumsAreFullerInTheLastChorusThanInTheBridge) {
    for (const auto& song : lf::test::ShippedSongs()) {
        const auto& d = song.score.description;
        if (d.tutorial) continue;
        const songgen::Style& style = *songgen::Style::Find(d.style);
        const songgen::TimeGrid grid(d.bpm, style.swing8, style.swing16);
        songgen::Rng rng(d.seed, "form");
        // The score's notes carry no section, so the form is planned again from the same seed and
        // stream name to learn which bars are the bridge and the last chorus. The bars fit the
        // notes only while this matches the way the composer plans, so a change there has to be
        // followed here.
        const songgen::SongForm form = songgen::SongForm::Plan(d, grid, rng);
        // Gives the drums' summed velocity per bar over the sections of one kind, with or without
        // the last mark. Dividing by the bars lets a short bridge be compared with a longer
        // chorus.
        auto loudness = [&](songgen::SectionKind kind, bool last) {
            double sum = 0;
            int bars = 0;
            for (const auto& s : form.Sections()) {
                if (s.kind != kind || s.last != last) continue;
                bars += s.bars;
                // A note counts for the section it starts in, from the first bar line up to but
                // not including the line after the last bar. Both limits lie 1e-9 s early, so a
                // note on a bar line that rounding put slightly before it still goes to the
                // section it opens.
                for (const auto& p : song.score.parts)
                    if (p.name == "drums")
                        for (const auto& n : p.notes)
                            if (n.start >= grid.Bar(s.firstBar) - 1e-9 && n.start < grid.Bar(s.firstBar + s.bars) - 1e-9)
                                sum += n.velocity;
            }
            // Without a matching section there are no bars, and the result is 0 instead of 0 / 0.
            // A song without a bridge then merely needs some drums in its last chorus.
            return bars ? sum / bars : 0.0;
        };
        const double bridge = loudness(songgen::SectionKind::Bridge, false);
        const double chorus = loudness(songgen::SectionKind::Chorus, true);
        // A bridge averaging 400 velocity a bar asks for more than 520 in the last chorus. More
        // hits and louder hits both raise the figure.
        EXPECT_GT(chorus, 1.3 * bridge) << d.id << ": expected the last chorus's drums (" << chorus
                                        << " velocity a bar) well above the bridge's (" << bridge << ")";
    }
}

// The melody of every style and mode: written on the chords, calls open and answers home,
// choruses the same each time.
TEST(SongComposerTest, TheMelodyFollowsTheChordsAndAnswersComeHome) {
    using songgen::Voice;
    for (const auto& d : Descriptions()) {
        const songgen::Style& style = *songgen::Style::Find(d.style);
        const songgen::TimeGrid grid(d.bpm, style.swing8, style.swing16);
        const songgen::Scale scale(d.key, d.minor);
        // A generator each for form, harmony and melody, so the number of values one stage draws
        // doesn't shift what the next one gets.
        songgen::Rng formRng(d.seed, "form"), harmonyRng(d.seed, "harmony"), melodyRng(d.seed, "melody");
        const songgen::SongForm form = songgen::SongForm::Plan(d, grid, formRng);
        const songgen::Harmony harmony = songgen::Harmony::Write(form, style, d.minor, false, harmonyRng);
        // The writer works from the finished form and harmony, so the three stages have to run in
        // this order.
        songgen::MelodyWriter writer(form, harmony, scale, style, d.bpm);
        const std::vector<songgen::MelodyNote> melody = writer.Write(melodyRng);
        ASSERT_FALSE(melody.empty()) << Name(d);

        for (size_t i = 0; i < melody.size(); ++i) {
            const auto& n = melody[i];
            // Degree and pitch are two records of the same note, and the chord checks below look
            // at the degree alone. This ties it to the pitch that is heard.
            EXPECT_EQ(n.pitch, scale.Pitch(n.degree, songgen::MelodyWriter::TonicPitch(scale))) << Name(d);
            // Steps count from the song's start, 16 to a bar, so step 40 is in bar 2 and takes
            // that bar's chord.
            const songgen::Chord& chord = harmony.At(n.step / 16);
            // The size is tested first, so that the last note of the melody doesn't look at one
            // beyond it.
            const bool phraseEnd = i + 1 == melody.size() || melody[i + 1].phrase != n.phrase;
            // A note must fit the chord where it stands out: at the start or middle of a bar, when
            // it lasts 6 steps or more, or at a phrase's end. A short note at step 36 inside a
            // phrase may pass between chord tones, as 36 % 8 is 4.
            if (n.step % 8 == 0 || n.length >= 6 || phraseEnd) {
                EXPECT_TRUE(chord.Has(n.degree)) << Name(d) << ": degree " << n.degree << " at step " << n.step
                                                 << " is not a tone of the chord on " << chord.root;
            }
            // Where the chord allows it, a call ends open (fifth, second, seventh), an answer
            // at home (tonic, third).
            if (phraseEnd && n.voice != Voice::None) {
                // Degrees count from 0, so {0, 2} are the tonic and third, and {4, 1, 6} the
                // fifth, second and seventh.
                const std::vector<int> wanted = n.voice == Voice::Player ? std::vector<int>{0, 2} : std::vector<int>{4, 1, 6};
                bool allowed = false, is = false;
                for (int w : wanted) {
                    allowed |= chord.Has(w);
                    is |= songgen::Scale::Wrap(n.degree) == w;
                }
                // The last note must be a chord tone by the check above, so a wanted ending can be
                // asked for only if the chord has one. An answer over a chord of degrees 1, 3 and
                // 5 has neither 0 nor 2 and is let off.
                if (allowed) {
                    EXPECT_TRUE(is) << Name(d) << ": the " << (n.voice == Voice::Player ? "answer" : "call")
                                    << " ending at step " << n.step << " on degree " << n.degree;
                }
            }
        }

        // Each chorus sings what the first one sang, bar for bar.
        std::map<int, std::vector<std::pair<int, int>>> choruses;  // first bar -> (step in chorus, pitch)
        // Steps are stored relative to the chorus's own start, so choruses at different places can
        // be compared: in one that starts at bar 12, step 200 becomes 200 - 192 = 8.
        for (const auto& n : melody) {
            const auto& s = form.SectionAt(n.step / 16);
            if (s.kind == songgen::SectionKind::Chorus && n.voice != Voice::None)
                choruses[s.firstBar].push_back({n.step - 16 * s.firstBar, n.pitch});
        }
        const std::vector<std::pair<int, int>>* first = nullptr;
        // The map is sorted by first bar, so the first entry is the song's earliest chorus and the
        // model for the rest. The pointer to its notes stays good because the map no longer
        // changes.
        for (const auto& [bar, notes] : choruses) {
            const auto& s = form.SectionAt(bar);
            if (!first) {
                first = &notes;
            } else if (s.bars == form.SectionAt(choruses.begin()->first).bars) {
                // A chorus of another length isn't compared, as it can't match bar for bar. What
                // must agree is the start and pitch of the sung notes; their lengths aren't part
                // of the pairs.
                EXPECT_EQ(notes, *first) << Name(d) << ": the chorus at bar " << bar << " differs from the first";
            }
        }
    }
}

}  // namespace
