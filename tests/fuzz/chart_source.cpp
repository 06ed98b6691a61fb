// The chart importer's source chart (chart_import's INPUT.json), converted at every difficulty.
// The importer refuses whatever the game would refuse, so the chart it writes is one the game
// reads as it reads its charts.
#include "engine/data/assets.h"
#include "engine/io/read_limits.h"
#include "game/core/songs_manager.h"
#include "tests/fuzz/fuzz_target.h"
#include "tools/chart_import/chart_importer.h"

LANEFALL_FUZZ_TARGET(chart_source) {
    lf::fuzz::QuietLog();
    const std::string_view input = lf::fuzz::Text(data, size);
    for (const char* diff : {"EASY", "NORMAL", "HARD"}) {
        const ChartImportResult result = ChartImporter::ConvertText(input, "in.json", diff);
        if (!result.Ok()) {
            lf::fuzz::Expect(result.error.rfind("in.json", 0) == 0, "a refusal that does not name the file first: " + result.error);
            return 0;
        }
        const std::string written = result.chart.dump(2) + "\n";
        // A chart past the game's limit for a file is a limit the importer is being given.
        if (written.size() > lf::read_limits::kAssetBytes) return 0;
        lf::Assets assets(lf::fuzz::AssetRoot());
        std::string error;
        const std::string path = lf::fuzz::PutAsset("fuzz/imported.json", written);
        const Song* chart = assets.Load<Song>(path, error);
        lf::fuzz::Expect(chart != nullptr, "the game refuses the chart the importer wrote: " + error);
        lf::fuzz::Expect(std::string(diff) == (chart->diff == Difficult::EASY     ? "EASY"
                                               : chart->diff == Difficult::NORMAL ? "NORMAL"
                                                                                  : "HARD"),
                         std::string("the imported chart is not at ") + diff);
    }
    return 0;
}
