/*
 * Walks the phrases of a song's form and writes one two-bar figure of notes into each. The number
 * of verse sections decides which lessons are taught, and the lesson moves on when the phrases
 * enter another section, so the phrases of one section share a figure. A figure pairs a string of
 * step marks with scale degrees; Write turns the marks into starts and lengths, and the scale
 * turns the degrees into pitches about the melody writer's tonic.
 */
#include "tools/song_gen/compose/tutorial_writer.h"

#include <algorithm>
#include <string>

#include "tools/song_gen/compose/melody_writer.h"
#include "tools/song_gen/compose/scale.h"
#include "tools/song_gen/compose/time_grid.h"

namespace songgen {

namespace {

// Two bars of a lesson: 'x' a note, '-' it goes on, '.' a rest; and the degree of each note.
struct Figure {
    // 32 marks, one for each step of the two bars, with one degree for each 'x'.
    const char* steps;
    std::vector<int> degrees;
};

Figure FigureOf(TutorialWriter::Lesson lesson) {
    using L = TutorialWriter::Lesson;
    switch (lesson) {
        case L::OneLane: return {"x---....x---....x---....x---....", {0, 0, 0, 0}};
        case L::OneLaneMore: return {"x---x---x---....x---x---x---....", {0, 0, 0, 0, 0, 0}};
        case L::TwoLanes: return {"x---....x---....x---....x---....", {0, 2, 0, 2}};
        case L::TwoLanesMore: return {"x-x-x---....x---x-x-x---........", {0, 0, 2, 2, 2, 2, 0}};
        case L::Hold: return {"x-----------....x-----------....", {2, 2}};
        case L::HoldAndTwoLanes: return {"x---....x-----------....x---....", {0, 2, 0}};
    }
    return {"x---............................", {0}};
}

}  // namespace

std::vector<TutorialWriter::Lesson> TutorialWriter::Lessons(int count) {
    using L = Lesson;
    // Counts below 3 give three lessons and counts above 6 give six. The list is therefore never
    // empty, which Write needs when it takes size() - 1.
    switch (std::clamp(count, 3, 6)) {
        case 3: return {L::OneLane, L::TwoLanes, L::Hold};
        case 4: return {L::OneLane, L::OneLaneMore, L::TwoLanes, L::Hold};
        case 5: return {L::OneLane, L::OneLaneMore, L::TwoLanes, L::TwoLanesMore, L::Hold};
        default: return {L::OneLane, L::OneLaneMore, L::TwoLanes, L::TwoLanesMore, L::Hold, L::HoldAndTwoLanes};
    }
}

std::vector<MelodyNote> TutorialWriter::Write(const SongForm& form, const Scale& scale) {
    int count = 0;
    for (const FormSection& s : form.Sections()) count += s.kind == SectionKind::Verse;
    const std::vector<Lesson> lessons = Lessons(count);
    const int tonic = MelodyWriter::TonicPitch(scale);

    std::vector<MelodyNote> out;
    int lesson = -1;
    int lastSection = -1;
    for (size_t pi = 0; pi < form.Phrases().size(); ++pi) {
        const Phrase& p = form.Phrases()[pi];
        // Both counters start at -1, so the first phrase, entering section 0, moves the lesson to
        // 0 before it is used as an index.
        if (p.section != lastSection) {
            lastSection = p.section;
            ++lesson;
        }
        // Sections beyond the last lesson repeat that lesson.
        const Figure figure = FigureOf(lessons[std::min<size_t>(lesson, lessons.size() - 1)]);
        const std::string steps = figure.steps;
        size_t note = 0;
        // Stopping when the degrees run out keeps the lookup below inside the list.
        for (int i = 0; i < static_cast<int>(steps.size()) && note < figure.degrees.size(); ++i) {
            if (steps[i] != 'x') continue;
            int j = i + 1;
            while (j < static_cast<int>(steps.size()) && steps[j] == '-') ++j;
            MelodyNote m;
            // A phrase at bar 4 with a mark at 8 starts on step 4 * 16 + 8 = 72.
            m.step = p.firstBar * TimeGrid::kStepsPerBar + i;
            // In the Hold figure the first 'x' is at 0 and its dashes end at 12: length 12,
            // followed by a rest. In TwoLanesMore the first note has length 2 and no rest, as
            // another 'x' follows at once.
            m.length = j - i;
            m.rest = j >= static_cast<int>(steps.size()) || steps[j] == '.';
            m.degree = figure.degrees[note++];
            m.pitch = scale.Pitch(m.degree, tonic);
            m.voice = p.voice;
            m.phrase = static_cast<int>(pi);
            out.push_back(m);
        }
    }
    return out;
}

}  // namespace songgen
