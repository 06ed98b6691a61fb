// SDL's mouse and finger events as the game's pointers: the left mouse button is one pointer
// (PlatformEvent::kMouse), and each finger, from its down to its up, a pointer of its own whose
// id is never given to another finger. The mouse events SDL makes up from touches, and the
// touches it makes up from the mouse, are dropped, so that no touch is reported twice.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/backend/backend.h"

union SDL_Event;

namespace lf {

class SdlPointers {
public:
    // Fingers held at once that are followed; a finger down while this many are held is not.
    static constexpr size_t kMaxFingers = 10;

    // Appends the pointer event that `event` is, if it is one. Mouse positions are taken as they
    // come (the renderer maps them into the view); finger positions (0..1 across the view) are
    // scaled to `view`.
    void Translate(const SDL_Event& event, Vec2 view, std::vector<PlatformEvent>& out);
    // Fingers held now.
    size_t FingersHeld() const { return count_; }

private:
    struct Finger {
        int64_t touch = 0;  // SDL's touch device and finger ids
        int64_t finger = 0;
        int64_t pointer = 0;
    };
    // The held finger's index, or count_ when it is not held.
    size_t Find(int64_t touch, int64_t finger) const;

    std::array<Finger, kMaxFingers> fingers_{};
    size_t count_ = 0;
    bool mouseDown_ = false;
    int64_t nextPointer_ = PlatformEvent::kMouse + 1;
};

}  // namespace lf
