// Compose (see composer.h): the plan, the chords, the melody and its duet, the instrumental's
// parts and the charts, each drawing from a random stream of its own.
#include "tools/song_gen/compose/composer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/log.h"

#include "tools/song_gen/compose/bass_writer.h"
#include "tools/song_gen/compose/chart_writer.h"
#include "tools/song_gen/compose/chord_writer.h"
#include "tools/song_gen/compose/drum_writer.h"
#include "tools/song_gen/compose/duet_writer.h"
#include "tools/song_gen/compose/harmony.h"
#include "tools/song_gen/compose/lead_writer.h"
#include "tools/song_gen/compose/melody_writer.h"
#include "tools/song_gen/compose/rng.h"
#include "tools/song_gen/compose/scale.h"
#include "tools/song_gen/compose/song_form.h"
#include "tools/song_gen/compose/style.h"
#include "tools/song_gen/compose/time_grid.h"
#include "tools/song_gen/compose/tutorial_writer.h"

namespace songgen {

// Builds the plan first, as each later step reads an earlier one: the form shapes the harmony,
// both shape the melody, and the melody feeds the duet, the lead and the charts.
Score Compose(const SongDescription& asked) {
    // What ReadDescription refuses is composed as near to it as the composer goes, and said.
    SongDescription description = asked;
    const Style* found = Style::Find(description.style);
    if (!found) lf::Log::Warning("Song '" + asked.id + "': no style '" + asked.style + "', composed as pop");
    // An unknown style falls back to "pop", which is dereferenced unchecked, so a style of that
    // name must exist.
    const Style& style = found ? *found : *Style::Find("pop");
    // std::clamp lets a NaN through, so values that are not finite are replaced before clamping.
    description.bpm = std::clamp(std::isfinite(asked.bpm) ? asked.bpm : 120.0, kLowestBpm, kHighestBpm);
    description.lengthSeconds =
        std::clamp(std::isfinite(asked.lengthSeconds) ? asked.lengthSeconds : 90.0, kShortestSeconds, kLongestSeconds);
    // A NaN differs from everything, so a replaced value is reported here as well.
    if (description.bpm != asked.bpm || description.lengthSeconds != asked.lengthSeconds) {
        lf::Log::Warning("Song '" + asked.id + "': composed at " + std::to_string(description.bpm) + " bpm and " +
                         std::to_string(description.lengthSeconds) + " s, within the composer's range");
    }
    const bool tutorial = description.tutorial;
    // The tutorial is played straight, whatever swing the style has.
    const TimeGrid grid(description.bpm, tutorial ? 0 : style.swing8, tutorial ? 0 : style.swing16);
    const Scale scale(description.key, description.minor);

    // With a stream for each stage, an extra draw in one does not shift the numbers another gets
    // from the same seed.
    Rng formRng(description.seed, "form");
    Rng harmonyRng(description.seed, "harmony");
    Rng melodyRng(description.seed, "melody");
    Rng drumRng(description.seed, "drums");
    const SongForm form = SongForm::Plan(description, grid, formRng);
    const Harmony harmony = Harmony::Write(form, style, description.minor, tutorial, harmonyRng);
    MelodyWriter melodyWriter(form, harmony, scale, style, description.bpm);
    const std::vector<MelodyNote> melody = tutorial ? TutorialWriter::Write(form, scale) : melodyWriter.Write(melodyRng);
    const std::vector<DuetNote> duet = DuetWriter::Write(melody, grid);

    Score score;
    // The score carries the adjusted description, so its tempo is the one the grid was built with.
    score.description = description;
    // Bars count from 0, so the bar numbered form.Bars() begins where the last one ends.
    score.lengthSeconds = grid.Bar(form.Bars()) + kTailSeconds;
    score.parts.push_back(DrumWriter::Write(form, style, grid, drumRng));
    score.parts.push_back(BassWriter::Write(form, harmony, scale, style, grid));
    // The pad is optional, so the lead ends up fourth or fifth among the parts.
    for (Part& p : ChordWriter::Write(form, harmony, scale, style, grid)) score.parts.push_back(std::move(p));
    score.parts.push_back(LeadWriter::Write(melody, style, grid));
    for (const DuetNote& n : duet) score.sung.push_back(n.sung);
    // Made from the same duet as score.sung, which keeps chart rows and sung notes on the same
    // times.
    const std::array<SourceChart, 3> charts = ChartWriter::Write(duet, form, grid, tutorial);
    for (int i = 0; i < 3; ++i) score.charts[i] = charts[i];
    return score;
}

}  // namespace songgen
