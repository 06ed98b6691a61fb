// A chart file (charts/NAME.json), read as the catalogue reads each of its charts, then put
// through the start-up check as the only song's chart at every difficulty.
#include "engine/data/assets.h"
#include "game/core/catalogue_check.h"
#include "game/core/songs_manager.h"
#include "tests/fuzz/fuzz_target.h"

LANEFALL_FUZZ_TARGET(chart) {
    lf::fuzz::QuietLog();
    lf::Assets assets(lf::fuzz::AssetRoot(), lf::fuzz::GeneratedArt());
    const std::string path = lf::fuzz::PutAsset("fuzz/chart.json", lf::fuzz::Text(data, size));
    std::string error;
    const Song* chart = assets.Load<Song>(path, error);
    if (chart == nullptr) {
        lf::fuzz::Expect(error.rfind(path, 0) == 0 || error.find(path) != std::string::npos,
                         "a refused chart's message does not name its file: " + error);
        return 0;
    }
    SongsManager catalogue;
    for (Difficult diff : {Difficult::EASY, Difficult::NORMAL, Difficult::HARD}) {
        catalogue.songData.push_back(*chart);
        catalogue.songData.back().diff = diff;
    }
    catalogue.songAudio.push_back(SongClip{chart->song});
    catalogue.storyData.push_back(StoryData{"Fuzz", {0, 0, 0}, {chart->song}});
    (void)CatalogueCheck::Problems(catalogue);
    lf::fuzz::Expect(catalogue.GetSongData(chart->song, chart->diff) != nullptr, "the chart is not found by its name");
    return 0;
}
