// The driver from outside (--driver-port): steps come over the driver's socket, one JSON
// object a line, and each is answered with one JSON line, while the game runs in its window in
// real time. Once a frame the loop reads what has come and runs the steps in order; a step that
// takes frames (wait, until, press) runs them as frames of the loop, the socket polled after
// each, and a client that goes away ends it there. A line that is not a step is answered with
// an error, and the connection stays.
//   {"step": N, "status": 0, "frame": F}                 a step that ran
//   {"step": N, "status": 0, "frame": F, "snapshot": {}}  a dump
//   {"step": N, "status": S, "frame": F, "error": "...", "meaning": "..."}
// N counts the client's lines; S is the exit status the step would give a script (2 a line
// that is not a step, 3 a step that cannot be carried out, 4 a failed expectation); "quit":
// true when the game has quit with the step.
#pragma once
#include <cstdint>
#include <string>

#include "engine/app/driver.h"
#include "engine/app/driver_socket.h"
#include "engine/json/json_codec.h"

namespace lf {

class Engine;

class RemoteDriver {
public:
    // Instant steps (no frame) run at most this many between two frames.
    static constexpr int kStepsPerFrame = 64;

    RemoteDriver(Engine& engine, Driver& driver, DriverSocket& socket);

    // One turn of the loop: polls the socket, runs the steps that have come (up to one that
    // takes frames), and a frame of the game when no step ran one; false once the game quit.
    bool ServeFrame();

    // What an exit status means, as an answer says it.
    static const char* Meaning(int status);

private:
    void RunLine(const std::string& line, bool tooLong);
    void Answer(int status, const std::string& error, const Json* snapshot);

    Engine& engine_;
    Driver& driver_;
    DriverSocket& socket_;
    uint64_t client_ = 0;  // whose lines are counted
    uint64_t lines_ = 0;
};

}  // namespace lf
