/*
 * Builds oversized JSON inputs by joining strings and drops them into a fresh copy of the shipped
 * assets. WriteChart and WriteFigure share one order: copy the folder, build the text, report its
 * size, then overwrite the target files. The copy has to come first, since it empties the folder
 * and also brings the subfolders that the file writer does not create.
 */
#include "bench/big_inputs.h"

#include <fstream>

#include "engine/io/read_limits.h"
#include "engine/skeleton/skeleton_data.h"

namespace bench {
namespace fs = std::filesystem;

namespace {
constexpr const char* kChartHead =
    R"({"song":"Pulse Runner","bpm":120,"speed":2.4,"diff":"HARD","notes":[{"mustHitSection":true,"sectionData":[)";
constexpr const char* kChartTail = "]}]}";
constexpr size_t kNoteBytes = 35;  // {"timeStart":1,"pos":0,"length":0}
constexpr const char* kFigureHead = R"({"name":"big","parts":[)";
constexpr const char* kFigureTail =
    R"(],"animations":{"idle":{"duration":1},"iii":{"duration":1},"ooo":{"duration":1},"aaa":{"duration":1},)"
    R"("eee":{"duration":1},"sad":{"duration":1},"action":{"duration":1}}})";
constexpr std::string_view kNameChars = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// The shortest names first: a, b, ..., 9, aa, ba, ...
std::string PartName(int index) {
    // Base 62 without a zero digit, lowest digit first: the decrement before each digit is what
    // makes "aa" follow "9". Index 62 gives i = 63, then 62 % 62 = 0 for 'a', then i = 1 and
    // another 'a'. Names must be unique, as parents and animation entries refer to parts by them.
    std::string name;
    size_t i = static_cast<size_t>(index) + 1;
    while (i > 0) {
        --i;
        name += kNameChars[i % kNameChars.size()];
        i /= kNameChars.size();
    }
    return name;
}

bool CopyShipped(const fs::path& dir, std::string& error) {
    // Each call overwrites ec, so the copy's result decides. A file that could not be removed
    // still surfaces, because copying onto an existing file without an overwrite option is an
    // error.
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    fs::copy(fs::path(LANEFALL_SOURCE_DIR) / "assets", dir, fs::copy_options::recursive, ec);
    if (ec) error = "cannot copy the shipped assets into " + dir.string() + ": " + ec.message();
    return !ec;
}

bool WriteText(const fs::path& file, const std::string& text, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a full disk shows in the stream's state before it is tested.
    out.close();
    if (!out) error = "cannot write " + file.string();
    return static_cast<bool>(out);
}
}  // namespace

std::string BigInputs::ChartText(int notes) {
    std::string text = kChartHead;
    text.reserve(text.size() + static_cast<size_t>(notes) * (kNoteBytes + 1) + 8);
    for (int i = 0; i < notes; ++i) {
        if (i > 0) text += ',';
        text += R"({"timeStart":1,"pos":)";
        // Cycles through 0 to 3, one digit each, so every note takes the same number of bytes.
        text += static_cast<char>('0' + i % 4);
        text += R"(,"length":0})";
    }
    return text + kChartTail;
}

std::string BigInputs::FigureText(int parts, bool full) {
    std::string text = kFigureHead;
    for (int i = 0; i < parts; ++i) {
        if (i > 0) text += ',';
        // Part 0 stays the root. Parts 5 and 6 both go under part 2, so a parent is written before
        // its children.
        text += R"({"name":")" + PartName(i) + "\"";
        // A tree: each part under the one halfway up the list (some seventeen deep at most).
        if (full && i > 0)
            text += R"(,"parent":")" + PartName((i - 1) / 2) +
                    R"(","position":[0.01,0.02],"rotation":1,"visible":true,"size":[0.05,0.05])";
        text += '}';
    }
    // Both endings list the same seven animations; a name added to one belongs in the other too.
    if (!full) return text + kFigureTail;
    // Every part turning in the idle animation.
    text += R"(],"animations":{"idle":{"duration":1,"parts":{)";
    for (int i = 0; i < parts; ++i) {
        if (i > 0) text += ',';
        text += '"' + PartName(i) + R"(":{"rotation":[{"time":0,"value":0},{"time":1,"value":9}]})";
    }
    return text + R"(}},"iii":{"duration":1},"ooo":{"duration":1},"aaa":{"duration":1},"eee":{"duration":1},)"
                  R"("sad":{"duration":1},"action":{"duration":1}}})";
}

int BigInputs::LargestChart() {
    const size_t room = lf::read_limits::kAssetBytes - std::char_traits<char>::length(kChartHead) -
                        std::char_traits<char>::length(kChartTail) + 1;  // no comma before the first
    return static_cast<int>(room / (kNoteBytes + 1));
}

int BigInputs::LargestFigure() { return static_cast<int>(lf::SkeletonData::kMaxParts); }

bool BigInputs::WriteChart(const fs::path& dir, int notes, size_t& bytes, std::string& error) {
    if (!CopyShipped(dir, error)) return false;
    const std::string text = ChartText(notes);
    bytes = text.size();
    return WriteText(dir / "charts" / "pulse_runner_hard.json", text, error);
}

bool BigInputs::WriteFigure(const fs::path& dir, int parts, bool full, size_t& bytes, std::string& error) {
    if (!CopyShipped(dir, error)) return false;
    const std::string text = FigureText(parts, full);
    bytes = text.size();
    // The part limit says nothing about bytes, so the size is checked here; `bytes` is already set
    // when the figure is turned down.
    if (bytes > lf::read_limits::kAssetBytes) {
        error = "a figure of " + std::to_string(parts) + " parts takes " + std::to_string(bytes) + " bytes, more than a file may";
        return false;
    }
    return WriteText(dir / "figures" / "player.json", text, error) &&
           WriteText(dir / "figures" / "catch_flash.json", text, error);
}

}  // namespace bench
