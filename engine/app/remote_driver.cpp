/*
 * Turns lines from a socket client into driver steps and sends the outcomes back as JSON.
 * ServeFrame takes lines and hands them to RunLine, which parses one, runs it through the driver
 * and ends in Answer, unless the client that sent it has gone. The engine's frame count is the
 * signal between them: a change tells ServeFrame that a step has already advanced the game. The
 * client id and line counter outlast a call, so numbering carries on over many frames.
 */
#include "engine/app/remote_driver.h"

#include "engine/app/engine.h"
#include "engine/io/json_reader.h"

namespace lf {

RemoteDriver::RemoteDriver(Engine& engine, Driver& driver, DriverSocket& socket)
    : engine_(engine), driver_(driver), socket_(socket) {}

const char* RemoteDriver::Meaning(int status) {
    switch (status) {
        case 0: return "the step ran";
        case 1: return "the game quit with an error";
        case 2: return "the line is not a step the driver can read";
        case 3: return "the step cannot be carried out";
        case 4: return "an expectation failed";
        default: return "the game quit with its own status";
    }
}

bool RemoteDriver::ServeFrame() {
    socket_.Poll();
    const uint64_t frameBefore = engine_.Clock().FrameCount();
    std::string line;
    bool tooLong = false;
    for (int steps = 0; steps < kStepsPerFrame && !engine_.QuitRequested() && socket_.NextLine(line, tooLong); ++steps) {
        RunLine(line, tooLong);
        // After an until step that took 30 frames the turn ends here and the driver's own frame
        // below is skipped; further lines wait for the next turn.
        if (engine_.Clock().FrameCount() != frameBefore) break;  // the step ran frames of its own
    }
    if (engine_.QuitRequested()) return false;
    if (engine_.Clock().FrameCount() == frameBefore) driver_.Frame();
    return !engine_.QuitRequested();
}

void RemoteDriver::RunLine(const std::string& line, bool tooLong) {
    // The count restarts for a new client and rises before the line is checked, so a third line
    // that fails to parse is still answered as step 3.
    if (socket_.Client() != client_) {
        client_ = socket_.Client();
        lines_ = 0;
    }
    ++lines_;
    if (tooLong) {
        Answer(2, "the line is longer than " + std::to_string(DriverSocket::kMaxLine / read_limits::kMiB) +
                      " MiB, as much as a script may hold",
               nullptr);
        return;
    }
    Json data;
    std::string error;
    if (!JsonReader::Parse(line, data, error)) {
        Answer(2, "the line: " + error, nullptr);
        return;
    }
    DriverStep step;
    // Not a script: a seed step has no place here (the run was seeded as it started).
    if (!DriverScript::ParseStep(data, 0, step, error)) {
        Answer(2, error, nullptr);
        return;
    }
    const uint64_t client = client_;
    // The id is copied before the step because another client may connect while it runs; either a
    // lost connection or a changed id ends the wait.
    driver_.SetInterrupt([this, client] {
        socket_.Poll();
        return !socket_.Connected() || socket_.Client() != client;
    });
    const StepResult result = driver_.RunStep(step);
    driver_.SetInterrupt(nullptr);
    if (result.status == StepResult::kInterrupted) return;  // nobody is there to answer
    // A step can finish just as its client leaves; Answer names no recipient, so the id is
    // compared again first.
    if (!socket_.Connected() || socket_.Client() != client) return;
    if (result.status == StepResult::kQuit) {
        const int code = engine_.ExitCode();
        // A quit with code 0 is answered as 3, since 0 would read as a step that ran; code 7 stays
        // 7.
        Answer(code != 0 ? code : 3, "the game quit (status " + std::to_string(code) + ") before the step's end", nullptr);
        return;
    }
    if (result.dump) {
        const Json snapshot = driver_.Snapshot();
        Answer(0, {}, &snapshot);
        return;
    }
    Answer(result.status, result.error, nullptr);
}

void RemoteDriver::Answer(int status, const std::string& error, const Json* snapshot) {
    Json answer = Json::object();
    answer["step"] = lines_;
    answer["status"] = status;
    answer["frame"] = engine_.Clock().FrameCount();
    if (status != 0) {
        answer["error"] = error;
        answer["meaning"] = Meaning(status);
    }
    if (engine_.QuitRequested()) answer["quit"] = true;
    if (snapshot) answer["snapshot"] = *snapshot;
    socket_.Send(JsonDump(answer));
}

}  // namespace lf
