// SDL's mouse and finger events as pointers: the left mouse button is one pointer, each finger
// one of its own for as long as it is down, and the events SDL makes up from the other kind
// (mouse from touches, touches from the mouse) are dropped so that nothing is reported twice.
#include "engine/backend/sdl/sdl_pointers.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = lf::PlatformEvent::Kind;

// An SDL_Event is a union, so just the member that goes with the type may be filled: motion for
// SDL_MOUSEMOTION, button for the press and release events. The button argument has no effect on a
// motion. A which of SDL_TOUCH_MOUSEID marks the event as one SDL made up from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// SDL gives finger positions as fractions of the window, not pixels as for the mouse. With the
// 1080 by 1920 size the tests pass to Translate, (0.5, 0.25) has to come out as (540, 480). The
// touch device is part of a finger's identity, so two devices may both report finger 1.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Puts a whole run of events on one line, so that a single comparison checks their kinds,
// pointers, places and order. Coordinates are cut to whole pixels, and a kind that is neither down
// nor up is written as "move".
std::string Text(const std::vector<lf::PlatformEvent>& events) {
    std::string out;
    for (const lf::PlatformEvent& e : events) {
        const char* kind = e.kind == Kind::PointerDown ? "down" : e.kind == Kind::PointerUp ? "up" : "move";
        out += std::string(out.empty() ? "" : " ") + kind + "#" + std::to_string(e.pointer) + "(" +
               std::to_string(static_cast<int>(e.position.x)) + "," + std::to_string(static_cast<int>(e.position.y)) + ")";
    }
    return out;
}

TEST(SdlPointers, TheMouseIsOnePointerAndEachFingerOneOfItsOwn) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        const char* expected;
    };
    // In the first case the motion before the press, the second press at (31,41) and the motion
    // after the release give nothing, which leaves three events out of six. In the third, finger
    // 11 comes back after its release and gets pointer 3, not its old 1: a new touch is a new
    // pointer even when SDL reuses the finger's id.
    const Case cases[] = {
        {"the left mouse button",
         {Mouse(SDL_MOUSEMOTION, 5, 5), Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), Mouse(SDL_MOUSEMOTION, 30, 40),
          Mouse(SDL_MOUSEBUTTONDOWN, 31, 41), Mouse(SDL_MOUSEBUTTONUP, 50, 60), Mouse(SDL_MOUSEMOTION, 70, 80)},
         "down#0(10,20) move#0(30,40) up#0(50,60)"},
        {"other mouse buttons",
         {Mouse(SDL_MOUSEBUTTONDOWN, 1, 2, 0, SDL_BUTTON_RIGHT), Mouse(SDL_MOUSEBUTTONUP, 1, 2, 0, SDL_BUTTON_RIGHT)},
         ""},
        {"two fingers at once, then a third",
         {Finger(SDL_FINGERDOWN, 11, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 12, 0.1f, 0.5f),
          Finger(SDL_FINGERMOTION, 12, 0.2f, 0.5f), Finger(SDL_FINGERMOTION, 11, 0.5f, 0.75f),
          Finger(SDL_FINGERUP, 11, 0.5f, 0.75f), Finger(SDL_FINGERDOWN, 11, 1.0f, 1.0f), Finger(SDL_FINGERUP, 12, 0.2f, 0.5f),
          Finger(SDL_FINGERUP, 11, 1.0f, 1.0f)},
         "down#1(540,480) down#2(108,960) move#2(216,960) move#1(540,1440) up#1(540,1440) down#3(1080,1920) "
         "up#2(216,960) up#3(1080,1920)"},
        {"a finger told apart by its touch device",
         {Finger(SDL_FINGERDOWN, 1, 0, 0, 7), Finger(SDL_FINGERDOWN, 1, 0, 0, 8), Finger(SDL_FINGERUP, 1, 0, 0, 8),
          Finger(SDL_FINGERUP, 1, 0, 0, 7)},
         "down#1(0,0) down#2(0,0) up#2(0,0) up#1(0,0)"},
        {"the mouse and a finger together",
         {Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), Mouse(SDL_MOUSEBUTTONUP, 10, 20),
          Finger(SDL_FINGERUP, 5, 0.5f, 0.5f)},
         "down#0(10,20) down#1(540,960) up#0(10,20) up#1(540,960)"},
        {"mouse events made up from a touch",
         {Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_TOUCH_MOUSEID), Mouse(SDL_MOUSEMOTION, 30, 40, SDL_TOUCH_MOUSEID),
          Mouse(SDL_MOUSEBUTTONUP, 50, 60, SDL_TOUCH_MOUSEID)},
         ""},
        {"touches made up from the mouse",
         {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), Finger(SDL_FINGERUP, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)},
         ""},
        {"a finger never seen going down, and a repeated down",
         {Finger(SDL_FINGERMOTION, 4, 0.5f, 0.5f), Finger(SDL_FINGERUP, 4, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 9, 0, 0),
          Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f), Finger(SDL_FINGERUP, 9, 0, 0)},
         "down#1(0,0) up#1(0,0)"},
    };
    for (const Case& c : cases) {
        // A new translator for each case starts the finger pointers at 1 again and carries no held
        // finger over.
        lf::SdlPointers pointers;
        std::vector<lf::PlatformEvent> out;
        for (const SDL_Event& e : c.events) pointers.Translate(e, {1080, 1920}, out);
        EXPECT_EQ(Text(out), c.expected) << c.name;
        // A finger left behind would go on taking up one of the kMaxFingers places.
        EXPECT_EQ(pointers.FingersHeld(), 0u) << c.name << ": expected every finger let go";
    }
}

TEST(SdlPointers, FingersPastTheMostFollowedAreDropped) {
    lf::SdlPointers pointers;
    std::vector<lf::PlatformEvent> out;
    // The loop includes its upper bound, so it puts down kMaxFingers + 1 fingers, with ids from 0
    // to kMaxFingers, and the last one finds no place.
    for (SDL_FingerID f = 0; f <= static_cast<SDL_FingerID>(lf::SdlPointers::kMaxFingers); ++f)
        pointers.Translate(Finger(SDL_FINGERDOWN, f, 0, 0), {1080, 1920}, out);
    EXPECT_EQ(out.size(), lf::SdlPointers::kMaxFingers);
    pointers.Translate(Finger(SDL_FINGERUP, static_cast<SDL_FingerID>(lf::SdlPointers::kMaxFingers), 0, 0), {1080, 1920}, out);
    EXPECT_EQ(out.size(), lf::SdlPointers::kMaxFingers) << "expected no up of a finger not followed";
    // Finger 0 went down first and so holds pointer 1; its release has to work as usual after the
    // dropped one.
    pointers.Translate(Finger(SDL_FINGERUP, 0, 0, 0), {1080, 1920}, out);
    ASSERT_EQ(out.size(), lf::SdlPointers::kMaxFingers + 1);
    EXPECT_EQ(out.back().pointer, 1) << "expected the first finger's own pointer";
    // The release gives back one place.
    EXPECT_EQ(pointers.FingersHeld(), lf::SdlPointers::kMaxFingers - 1);
}

}  // namespace
