// The root object of the game: at start-up it checks the catalogue, loads the player record
// (or creates and saves a new one with song 0 unlocked) and launches the game scene. It holds
// the record, the catalogue and the opponent characters for the rest of the run, and saves the
// record once more as the run ends when its last save failed.
#pragma once
#include <vector>

#include "engine/render/sprite.h"
#include "engine/skeleton/skeleton_data.h"
#include "game/core/game_data.h"
#include "game/core/singleton.h"
#include "game/core/songs_manager.h"

class GameManager : public Singleton<GameManager> {
public:
    GameData Data;
    const SongsManager* songManager = nullptr;
    std::vector<const lf::SkeletonData*> character;
    std::vector<const lf::Sprite*> characterImg;

    template <class S>
    static void Settings(S& s) {
        s("songManager", &GameManager::songManager);
        s("character", &GameManager::character);
        s("characterImg", &GameManager::characterImg);
    }

    // The catalogue of the run's game manager (null when there is none).
    static const SongsManager* Catalogue() {
        GameManager* gm = Instance();
        return gm ? gm->songManager : nullptr;
    }

    // Whether the catalogue passed the start-up check.
    bool CatalogueAccepted() const { return catalogueAccepted_; }

protected:
    void Awake() override;
    void Start() override;
    // A record whose last save failed is saved again as the run ends (quit, or the end of a
    // driven run).
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    bool catalogueAccepted_ = false;
    bool recordReady_ = false;  // Data is the run's record (loaded or new)
};
