// The sound library (audio/audio_clip_manager.json), read as the audio assistant reads it; then
// the clip of every sound looked up.
#include "engine/data/assets.h"
#include "game/audio/audio_clip_manager.h"
#include "tests/fuzz/fuzz_target.h"

LANEFALL_FUZZ_TARGET(sound_library) {
    lf::fuzz::QuietLog();
    lf::Assets assets(lf::fuzz::AssetRoot(), lf::fuzz::GeneratedArt());
    const std::string path = lf::fuzz::PutAsset("fuzz/audio_clip_manager.json", lf::fuzz::Text(data, size));
    std::string error;
    const AudioClipManager* library = assets.Load<AudioClipManager>(path, error);
    if (library == nullptr) return 0;
    for (const auto& entry : lf::EnumTraits<TYPE_SOUND>::entries) (void)library->GetAudio(entry.value);
    return 0;
}
