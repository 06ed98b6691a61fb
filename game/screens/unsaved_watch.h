// Keeps the notice of unsaved progress (NotiUnsaved) in step with the preference store: shown,
// with the store's reason, while its last save failed, and hidden once a save succeeds,
// whichever part of the game saved. Looks at one count of the store a frame; lives on a
// manager's object that is kept for the whole run.
#pragma once
#include <cstdint>

#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "game/screens/noti_unsaved.h"

class UnsavedWatch : public lf::Component {
protected:
    void LateUpdate() override;

private:
    uint64_t seenAttempts_ = 0;
    bool shown_ = false;
    lf::Ref<NotiUnsaved> notice_;  // the notice shown, while it lives
};
