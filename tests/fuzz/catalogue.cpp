// The song catalogue (catalogue/catalogue.json) with the charts it names from the shipped
// assets, read as start-up reads it, then put through the start-up check.
#include "engine/data/assets.h"
#include "game/core/catalogue_check.h"
#include "game/core/songs_manager.h"
#include "tests/fuzz/fuzz_target.h"

LANEFALL_FUZZ_TARGET(catalogue) {
    lf::fuzz::QuietLog();
    lf::Assets assets(lf::fuzz::AssetRoot(), lf::fuzz::GeneratedArt());
    const std::string path = lf::fuzz::PutAsset("fuzz/catalogue.json", lf::fuzz::Text(data, size));
    std::string error;
    const SongsManager* catalogue = assets.Load<SongsManager>(path, error);
    if (catalogue == nullptr) return 0;
    (void)CatalogueCheck::Problems(*catalogue);
    for (const StoryData& chapter : catalogue->storyData) {
        for (const std::string& song : chapter.lsSong) {
            (void)catalogue->GetSongClip(song);
            (void)catalogue->GetSongData(song, Difficult::HARD);
        }
    }
    return 0;
}
