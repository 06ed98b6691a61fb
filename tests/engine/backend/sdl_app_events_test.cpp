// The window back-end's report of the application going to the background and coming back: a
// phone's will-enter-background and did-enter-foreground, a window minimised and restored, each
// change reported once (a phone sends both kinds), as the driver's background step reports it
// headless. On SDL's offscreen video driver, so that no display is needed, in a child process
// of its own, so that SDL's video and what the driver loads stay out of the test process.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_backend.h"
#include "tests/support/child_process.h"

namespace {

using Kind = lf::PlatformEvent::Kind;

SDL_Event App(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    const char* expected;  // B for each Background reported, F for each Foreground
};

TEST(SdlAppEvents, GoingToTheBackgroundAndBackIsReportedOnceEach) {
    const std::vector<Case> cases = {
        {"a phone: will-enter-background, the window minimised with it, then back",
         {App(SDL_APP_WILLENTERBACKGROUND), Window(SDL_WINDOWEVENT_MINIMIZED), App(SDL_APP_DIDENTERFOREGROUND),
          Window(SDL_WINDOWEVENT_RESTORED)},
         "BF"},
        {"a desktop window minimised and restored", {Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_RESTORED)}, "BF"},
        {"minimised twice, restored", {Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_MINIMIZED),
                                       Window(SDL_WINDOWEVENT_RESTORED)}, "BF"},
        {"restored from maximised, never minimised", {Window(SDL_WINDOWEVENT_RESTORED)}, ""},
    };
    // One line a case: what was reported.
    const std::string got = lf::test::RunInChild([&] {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        std::string error;
        std::unique_ptr<lf::SdlBackend> backend = lf::SdlBackend::Create(error);
        if (!backend) return "skip: " + error;
        std::vector<lf::PlatformEvent> out;
        backend->PollEvents(out);  // what the window's own start sent
        std::string text;
        for (const Case& c : cases) {
            for (SDL_Event e : c.events) SDL_PushEvent(&e);
            out.clear();
            backend->PollEvents(out);
            for (const lf::PlatformEvent& e : out) {
                if (e.kind == Kind::Background) text += 'B';
                if (e.kind == Kind::Foreground) text += 'F';
            }
            text += '\n';
        }
        return text;
    });
    if (got.rfind("skip: ", 0) == 0) GTEST_SKIP() << "no offscreen window here: " << got;
    std::string expected;
    for (const Case& c : cases) expected += std::string(c.expected) + "\n";
    EXPECT_EQ(got, expected) << "one line a case: " << cases[0].name << "; " << cases[1].name << "; " << cases[2].name
                             << "; " << cases[3].name;
}

}  // namespace
