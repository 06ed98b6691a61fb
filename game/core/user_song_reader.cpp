/*
 * Turns a song folder into either a playable song or a one-line reason why it is not. ReadFolder
 * sorts the files into parts by name, reads song.json, converts each offered chart, decodes the
 * tracks and compares the chart ends with the instrumental's length, returning at the first
 * failure. The helpers write their reason straight into the song's problem, and an empty problem
 * is what marks the song playable, so each failing path must set it.
 */
#include "game/core/user_song_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <system_error>

#include "engine/audio/clip_decoder.h"
#include "engine/io/file_reader.h"
#include "engine/io/json_reader.h"
#include "engine/io/read_limits.h"
#include "tools/chart_import/chart_importer.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kInfoFile = "song.json";
constexpr size_t kInfoBytes = 64 * 1024;  // a name, an artist and a list of difficulties

// A refusal of the reading path or the decoder, `cannot read "<path>": <reason>`, as the
// song's one line: "<file>: <reason>".
std::string InFile(const std::string& error, const fs::path& file) {
    // The error may quote the full path, as passed to the file reader, or just the file name, as
    // passed to the decoder, so both prefixes are tried. With either one, cannot read "inst.ogg":
    // too long becomes inst.ogg: too long. Text with neither prefix is kept whole after the file
    // name.
    for (const std::string& named : {"\"" + file.string() + "\"", "\"" + file.filename().string() + "\""}) {
        const std::string prefix = "cannot read " + named + ": ";
        if (error.starts_with(prefix)) return file.filename().string() + ": " + error.substr(prefix.size());
    }
    return file.filename().string() + ": " + error;
}

// The reason as the one line the songs list shows: a control character in it (the key of a
// broken file, quoted in its place, may hold a line break) is written as an escape, "\n".
std::string OneLine(const std::string& text) {
    std::string line;
    line.reserve(text.size());
    for (char c : text) {
        // Plain char may be signed, so the byte is compared as unsigned. Bytes from 0x80 up then
        // pass through unchanged, which keeps UTF-8 names whole.
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7f) {
            line += c;
        } else if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else if (c == '\t') {
            line += "\\t";
        } else {
            // Byte 0x01 becomes a backslash followed by u0001: six characters and the terminator,
            // which fit in eight.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            line += escaped;
        }
    }
    return line;
}

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", s);
    return text;
}

// The files of the folder by the part each plays; a part found twice is a problem.
struct Files {
    std::optional<fs::path> info, instrumental, vocals;
    // The enum's own value is the index, so Difficult must stay within 0 to 2.
    std::array<std::optional<fs::path>, 3> charts;  // by difficulty
    std::string problem;
};

// Whether `name` is `base` or ends in "_" + `base`: "inst.ogg", "kestrel_kites_inst.ogg".
bool Named(const std::string& name, const std::string& base) {
    // The underscore is required and case counts: kites_inst.ogg matches inst.ogg, but
    // kitesinst.ogg and Inst.ogg do not.
    return name == base || (name.size() > base.size() && name.ends_with("_" + base));
}

// Records a file for its part. Only the first clash in the folder is described, with its two names
// in alphabetical order; the later file still takes the slot, but ReadFolder refuses the song
// because problem is set.
void Take(std::optional<fs::path>& slot, const fs::path& file, const char* part, std::string& problem) {
    if (slot && problem.empty()) {
        std::string a = slot->filename().string(), b = file.filename().string();
        if (b < a) std::swap(a, b);
        problem = std::string("two ") + part + ": " + a + " and " + b;
    }
    slot = file;
}

// EASY becomes easy, the form used in chart file names. The cast is needed because std::tolower is
// undefined for negative char values.
std::string Lower(Difficult d) {
    std::string name(lf::EnumName(d));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// Sorting the entries makes the clash that gets reported independent of the directory's own order.
// The ogg and wav forms share a slot, so inst.ogg beside inst.wav counts as two instrumentals.
Files FindFiles(const fs::path& folder) {
    Files files;
    std::error_code ec;
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
    std::sort(entries.begin(), entries.end());
    for (const fs::path& file : entries) {
        const std::string name = file.filename().string();
        if (name == kInfoFile) files.info = file;
        else if (Named(name, "inst.ogg") || Named(name, "inst.wav")) Take(files.instrumental, file, "instrumentals", files.problem);
        else if (Named(name, "voice.ogg") || Named(name, "voice.wav")) Take(files.vocals, file, "vocal tracks", files.problem);
        // Charts are matched without knowing what song.json offers, so two charts for a difficulty
        // that is not offered still refuse the song.
        for (const auto& entry : lf::EnumTraits<Difficult>::entries) {
            if (Named(name, Lower(entry.value) + ".src.json"))
                Take(files.charts[static_cast<size_t>(entry.value)], file,
                     (std::string(entry.name) + " charts").c_str(), files.problem);
        }
    }
    return files;
}

// Name, artist and difficulties from song.json; false with the problem.
bool ReadInfo(const fs::path& file, UserSong& song, std::string& problem) {
    std::string text, error;
    if (lf::FileReader::Read(file, kInfoBytes, text, error) != lf::FileReader::Status::Read) {
        problem = InFile(error, file);
        return false;
    }
    lf::Json info;
    if (!lf::JsonReader::Parse(text, info, error)) {
        problem = std::string(kInfoFile) + ": " + error;
        return false;
    }
    // Sets the problem and returns false, so that each check below can end in a single return.
    auto fail = [&](const std::string& what) {
        problem = std::string(kInfoFile) + ": " + what;
        return false;
    };
    if (!info.is_object()) return fail("expected an object {\"name\", \"artist\", \"difficulties\"}, got " + lf::JsonGot(info));
    auto name = info.find("name");
    if (name == info.end()) return fail("missing \"name\" (the song's name)");
    if (!name->is_string() || name->get_ref<const std::string&>().empty())
        return fail("/name: expected the song's name, text that is not empty, got " + lf::JsonGot(*name));
    // The artist may be left out and is then empty, but one that is present must be text.
    auto artist = info.find("artist");
    if (artist != info.end() && !artist->is_string()) return fail("/artist: expected text, got " + lf::JsonGot(*artist));
    auto diffs = info.find("difficulties");
    if (diffs == info.end()) return fail("missing \"difficulties\" (a list of \"EASY\", \"NORMAL\", \"HARD\")");
    if (!diffs->is_array() || diffs->empty())
        return fail("/difficulties: expected a list of one to three of \"EASY\", \"NORMAL\", \"HARD\", got " + lf::JsonGot(*diffs));
    std::array<bool, 3> offered{};
    for (size_t i = 0; i < diffs->size(); ++i) {
        const lf::Json& d = (*diffs)[i];
        const std::string at = "/difficulties/" + std::to_string(i);
        // An entry that is not text gives no value and so fails the same check as an unknown name.
        std::optional<Difficult> diff = d.is_string() ? lf::EnumFromName<Difficult>(d.get_ref<const std::string&>()) : std::nullopt;
        if (!diff) return fail(at + ": expected \"EASY\", \"NORMAL\" or \"HARD\", got " + lf::JsonGot(d));
        // For "EASY", "EASY" the second entry fails, at /difficulties/1.
        if (offered[static_cast<size_t>(*diff)]) return fail(at + ": " + lf::JsonGot(d) + " is listed twice");
        offered[static_cast<size_t>(*diff)] = true;
    }
    // The song is written to only after every check has passed, so one refused here keeps its
    // folder's name.
    song.name = name->get<std::string>();
    song.artist = artist != info.end() ? artist->get<std::string>() : "";
    // The order comes from the enum's table, not from the file, so listing HARD before EASY
    // changes nothing.
    for (const auto& entry : lf::EnumTraits<Difficult>::entries)
        if (offered[static_cast<size_t>(entry.value)]) song.offered.push_back(entry.value);
    return true;
}

// The chart of one difficulty, through the chart importer into the game's chart model.
bool ReadChart(const fs::path& file, const std::string& songName, Difficult diff, Song& out, std::string& problem) {
    std::string text, error;
    if (lf::FileReader::Read(file, lf::read_limits::kChartSourceBytes, text, error) != lf::FileReader::Status::Read) {
        problem = InFile(error, file);
        return false;
    }
    const std::string fileName = file.filename().string();
    ChartImportResult imported = ChartImporter::ConvertText(text, fileName, lf::EnumName(diff), songName);
    if (!imported.Ok()) {
        problem = imported.error;
        return false;
    }
    // The importer's own error is shown as it stands, while this one needs the file name put in
    // front.
    if (!lf::FromJson(imported.chart, out, error)) {
        problem = fileName + ": " + error;
        return false;
    }
    // Only sections with mustHitSection count towards the player's notes, so a chart whose notes
    // all lie in other sections is refused even though it converted.
    size_t playerNotes = 0;
    for (const Notes& section : out.notes)
        if (section.mustHitSection) playerNotes += section.sectionData.size();
    if (playerNotes == 0) {
        problem = fileName + ": no notes for the player to catch (no section with \"mustHitSection\" true holds a note)";
        return false;
    }
    return true;
}

// When the chart's last sound ends: its latest note's time plus its hold.
double ChartEnd(const Song& chart) {
    // Hold lengths are in milliseconds and start times in seconds: a note at 12.25 with length 250
    // ends at 12.5. All notes are compared because an early long hold can outlast later ones. A
    // chart without notes gives 0.
    double end = 0;
    for (const Notes& section : chart.notes)
        for (const SectionNotes& note : section.sectionData)
            end = std::max(end, static_cast<double>(note.timeStart) + static_cast<double>(note.length) / 1000.0);
    return end;
}

// Decodes a track whole; false with the problem. `seconds` is its length.
bool ReadTrack(const fs::path& file, double& seconds, std::string& problem) {
    std::string bytes, error;
    if (lf::FileReader::Read(file, lf::read_limits::kAudioBytes, bytes, error) != lf::FileReader::Status::Read) {
        problem = InFile(error, file);
        return false;
    }
    lf::AudioData data;
    if (!lf::ClipDecoder::DecodeBytes(bytes, file.filename().string(), data, error)) {
        problem = InFile(error, file);
        return false;
    }
    // Only the length leaves this function; the decoded samples are dropped on return.
    seconds = data.Seconds();
    return true;
}

}  // namespace

UserSong UserSongReader::Read(const fs::path& folder, const ClipOf& clipOf) {
    UserSong song = ReadFolder(folder, clipOf);
    // Done here once, so that it covers every return of ReadFolder.
    song.problem = OneLine(song.problem);
    return song;
}

UserSong UserSongReader::ReadFolder(const fs::path& folder, const ClipOf& clipOf) {
    UserSong song;
    song.folder = folder.filename().string();
    // Gives a refused song a name to show until ReadInfo replaces it.
    song.name = song.folder;
    Files files = FindFiles(folder);
    std::string& problem = song.problem;
    if (!files.info) {
        problem = "no song.json";
        return song;
    }
    if (!ReadInfo(*files.info, song, problem)) return song;
    // Comes after song.json is read, so a fault in that file is reported ahead of a clash between
    // files.
    if (!files.problem.empty()) {
        problem = files.problem;
        return song;
    }
    if (!files.instrumental) {
        problem = "no instrumental (inst.ogg or inst.wav, or NAME_inst.ogg)";
        return song;
    }
    // Kept apart from the song until all checks pass, so that a refused song has an empty
    // catalogue. The two lists run in step: chartFiles[i] names the source of charts[i] in the
    // length check.
    std::vector<Song> charts;
    std::vector<fs::path> chartFiles;
    for (Difficult diff : song.offered) {
        const std::optional<fs::path>& file = files.charts[static_cast<size_t>(diff)];
        if (!file) {
            const std::string lower = Lower(diff);
            problem = "no " + std::string(lf::EnumName(diff)) + " chart (" + lower + ".src.json, or NAME_" + lower + ".src.json)";
            return song;
        }
        Song chart;
        if (!ReadChart(*file, song.name, diff, chart, problem)) return song;
        charts.push_back(std::move(chart));
        chartFiles.push_back(*file);
    }
    double instSeconds = 0, voiceSeconds = 0;
    if (!ReadTrack(*files.instrumental, instSeconds, problem)) return song;
    // Vocals are optional, but a track that is present must decode. Its length is not compared
    // with anything.
    if (files.vocals && !ReadTrack(*files.vocals, voiceSeconds, problem)) return song;
    for (size_t i = 0; i < charts.size(); ++i) {
        const double end = ChartEnd(charts[i]);
        // A chart may end exactly with the instrumental; only one that runs past it is refused.
        if (end > instSeconds) {
            problem = chartFiles[i].filename().string() + " runs to " + Seconds(end) + ", past the end of " +
                      files.instrumental->filename().string() + " (" + Seconds(instSeconds) + ")";
            return song;
        }
    }
    // Clips are asked for only once the charts and tracks have passed. An empty clipOf gives null,
    // which is a problem for the instrumental but is accepted for the vocals.
    const lf::AudioClip* inst = clipOf ? clipOf(*files.instrumental) : nullptr;
    const lf::AudioClip* voice = files.vocals && clipOf ? clipOf(*files.vocals) : nullptr;
    if (!inst) {
        problem = files.instrumental->filename().string() + ": the game could not make a clip of it";
        return song;
    }
    song.songs.songData = std::move(charts);
    // The avatar and cost are 0. The clip pointers are borrowed, so whoever supplied clipOf must
    // keep the clips alive as long as the song is used.
    song.songs.songAudio.push_back(SongClip{song.name, 0, 0, inst, voice});
    return song;
}
