/*
 * Turns a command line into one of three jobs: a song's tracks and charts, the menu loop, or the
 * sound effects. Each job renders and encodes into memory, collects pairs of path and bytes, and
 * hands them to one writing step at the end. Helpers report failure by returning false with a text
 * in `error`; the job functions print it with the program's prefix and turn it into exit status 1.
 * Status 2 comes from the argument check alone.
 */
#include "tools/song_gen/song_gen_command.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <thread>
#include <utility>

#include "engine/prefs/durable_file.h"
#include "tools/song_gen/compose/composer.h"
#include "tools/song_gen/render/effect_sounds.h"
#include "tools/song_gen/render/instrumental_renderer.h"
#include "tools/song_gen/render/level.h"
#include "tools/song_gen/render/menu_track.h"
#include "tools/song_gen/render/ogg_writer.h"
#include "tools/song_gen/render/seeded_random.h"
#include "tools/song_gen/render/vocal_renderer.h"

namespace songgen {

namespace fs = std::filesystem;

namespace {

// The files of one run, made in memory first and written once all of them are.
using Outputs = std::vector<std::pair<fs::path, std::string>>;

// Encodes first and appends only on success, so a failure adds no entry. The path goes in front of
// the encoder's message, which would not otherwise have to say which output it concerns.
bool AddOgg(Outputs& outputs, const fs::path& file, const std::vector<float>& stereo, uint64_t serialSeed,
            std::string& error) {
    std::string bytes;
    if (!EncodeOgg(stereo, SongGenCommand::kRate, serialSeed, bytes, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    outputs.emplace_back(file, std::move(bytes));
    return true;
}

// Writes in list order and stops at the first failure; the files earlier in the list have been
// written by then.
bool WriteAll(const Outputs& outputs, const fs::path& folder, std::ostream& err) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The error code is tested, not the return value: create_directories also returns false when
    // the folder already exists, which is fine here.
    if (ec) {
        err << "song_gen: cannot make the folder " << folder << ": " << ec.message() << "\n";
        return false;
    }
    for (const auto& [file, bytes] : outputs) {
        std::string error, warning;
        if (!lf::DurableFile::WriteAtomically(file, bytes, error, warning)) {
            err << "song_gen: " << error << "\n";
            return false;
        }
    }
    return true;
}

int MakeSong(const fs::path& descriptionFile, const fs::path& folder, std::ostream& err) {
    SongDescription description;
    std::string error;
    if (!ReadDescription(descriptionFile, description, error)) {
        err << "song_gen: " << error << "\n";
        return 1;
    }
    // The build names the outputs after the file: the two must agree.
    if (description.id != descriptionFile.stem().string()) {
        err << "song_gen: " << descriptionFile.string() << ": /id: \"" << description.id
            << "\" is not the file's name \"" << descriptionFile.stem().string() << "\"\n";
        return 1;
    }
    const Score score = Compose(description);
    // The two tracks are made side by side, each wholly on its own thread (neither shares any
    // state with the other), so the bytes are the same as one after the other.
    const std::string stem = (folder / description.id).string();
    // One result slot per track. Each thread writes only its own slot, and `vocal` is read only
    // after the join, so no lock is needed. `ok` stays false unless rendering and encoding both
    // succeed.
    struct Track {
        std::string bytes, error;
        bool ok = false;
    } instrumental, vocal;
    std::thread vocalThread([&] {
        std::vector<float> samples;
        // Hides the outer `error`, which the instrumental's block uses at the same time on the
        // main thread; sharing that string would be a data race.
        std::string error;
        // The serial seed mixes the description's seed with a constant that differs per track, so
        // it depends on the input and not on the time of the run.
        if (!RenderVocal(score, SongGenCommand::kRate, samples, error)) {
            vocal.error = descriptionFile.string() + ": the vocal track: " + error;
        } else if (!EncodeOgg(samples, SongGenCommand::kRate, SeededRandom::Mix(description.seed, 0x7015), vocal.bytes, error)) {
            vocal.error = stem + "_voice.ogg: " + error;
        } else {
            vocal.ok = true;
        }
    });
    {
        std::vector<float> samples;
        if (!RenderInstrumental(score, SongGenCommand::kRate, samples, error)) {
            instrumental.error = descriptionFile.string() + ": the instrumental: " + error;
        } else if (!EncodeOgg(samples, SongGenCommand::kRate, SeededRandom::Mix(description.seed, 0x1457), instrumental.bytes, error)) {
            instrumental.error = stem + "_inst.ogg: " + error;
        } else {
            instrumental.ok = true;
        }
    }
    // Must come before `vocal` is read, and before the objects the lambda holds by reference go
    // out of scope.
    vocalThread.join();
    for (const Track* track : {&instrumental, &vocal})
        if (!track->ok) {
            err << "song_gen: " << track->error << "\n";
            return 1;
        }
    Outputs outputs;
    outputs.emplace_back(stem + "_inst.ogg", std::move(instrumental.bytes));
    outputs.emplace_back(stem + "_voice.ogg", std::move(vocal.bytes));
    // Same order as Score::charts: for the id "pulse_runner", charts[0] becomes
    // pulse_runner_easy.src.json.
    const char* difficulties[3] = {"easy", "normal", "hard"};
    for (int d = 0; d < 3; ++d)
        outputs.emplace_back(stem + "_" + difficulties[d] + ".src.json",
                             SongGenCommand::SourceChartText(description, score.charts[d]));
    return WriteAll(outputs, folder, err) ? 0 : 1;
}

int MakeMenu(const fs::path& folder, std::ostream& err) {
    InstrumentalRenderer renderer;
    std::vector<float> loop;
    std::string error;
    if (!renderer.Open(SongGenCommand::kRate, {}, error) || !MenuTrack::Render(renderer, loop, error)) {
        err << "song_gen: the menu music: " << error << "\n";
        return 1;
    }
    Outputs outputs;
    if (!AddOgg(outputs, folder / "menu_music.ogg", loop, 0x3E4E, error)) {
        err << "song_gen: " << error << "\n";
        return 1;
    }
    return WriteAll(outputs, folder, err) ? 0 : 1;
}

int MakeEffects(const fs::path& folder, std::ostream& err) {
    InstrumentalRenderer renderer;
    std::string error;
    if (!renderer.Open(SongGenCommand::kRate, {}, error)) {
        err << "song_gen: the sound effects: " << error << "\n";
        return 1;
    }
    Outputs outputs;
    // Goes up by one per effect, so no two files of a run share a serial seed. The seed follows
    // the position in Names(): a name inserted in the middle shifts the seeds of those after it.
    uint64_t serial = 0xEFFEC7;
    for (const std::string& name : EffectSounds::Names()) {
        std::vector<float> sound;
        if (!EffectSounds::Make(name, renderer, sound, error) ||
            !AddOgg(outputs, folder / (name + ".ogg"), sound, serial++, error)) {
            err << "song_gen: the sound effect " << name << ": " << error << "\n";
            return 1;
        }
    }
    return WriteAll(outputs, folder, err) ? 0 : 1;
}

}  // namespace

const char* SongGenCommand::Usage() {
    return "usage: song_gen DESCRIPTION.json OUTDIR   (a song's two tracks and three source charts)\n"
           "       song_gen --menu OUTDIR             (menu_music.ogg)\n"
           "       song_gen --effects OUTDIR          (the sound effects)\n"
           "The General MIDI sound font: $LANEFALL_SOUNDFONT, else the Debian package's.\n";
}

// Ordered JSON keeps the keys in the order they are listed here. A list of string-and-value pairs
// becomes an object, while a row's three numbers become an array: {1500, 3, 360} is written as
// [1500.0,3,360.0], the times being doubles and the lane an int.
std::string SongGenCommand::SourceChartText(const SongDescription& description, const SourceChart& chart) {
    nlohmann::ordered_json notes = nlohmann::ordered_json::array();
    for (const ChartSection& section : chart.sections) {
        nlohmann::ordered_json rows = nlohmann::ordered_json::array();
        for (const ChartRow& row : section.rows) rows.push_back({row.timeMs, row.lane, row.holdMs});
        notes.push_back({{"lengthInSteps", section.lengthInSteps},
                         {"mustHitSection", section.mustHitSection},
                         {"sectionNotes", std::move(rows)}});
    }
    nlohmann::ordered_json song = {{"song", description.name},
                                   {"bpm", description.bpm},
                                   {"speed", chart.speed},
                                   {"needsVoices", true},
                                   {"notes", std::move(notes)}};
    return nlohmann::ordered_json{{"song", std::move(song)}}.dump() + "\n";
}

int SongGenCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << Usage();
        return 0;
    }
    // The count is tested first, since the later terms index `args`. An unknown word starting with
    // "--" is refused here; otherwise it would be taken for the name of a description file.
    if (args.size() != 2 || args[1].empty() || (args[0].rfind("--", 0) == 0 && args[0] != "--menu" && args[0] != "--effects")) {
        err << Usage();
        return 2;
    }
    if (args[0] == "--menu") return MakeMenu(args[1], err);
    if (args[0] == "--effects") return MakeEffects(args[1], err);
    return MakeSong(args[0], args[1], err);
}

}  // namespace songgen
