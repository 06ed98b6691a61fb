// The driver's socket: a TCP port of 127.0.0.1 (loopback only) that takes one client at a
// time, read and written without ever waiting, once a frame. What the client sends is cut into
// lines; what is sent to it waits until the socket takes it. A second client while one is
// connected gets one line saying so and is closed. A client that closes its connection (or its
// sending side) is gone: what it sent and nothing has taken yet is dropped.
#pragma once
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/read_limits.h"

namespace lf {

class DriverSocket {
public:
    // The longest line taken; a longer one is answered as too long and skipped to its end.
    static constexpr size_t kMaxLine = read_limits::kScriptBytes;
    // What may wait to be sent before a client that does not read is let go.
    static constexpr size_t kMaxPending = 64 * read_limits::kMiB;

    // Listens on 127.0.0.1:port (0: a free port the system picks); null with the reason.
    static std::unique_ptr<DriverSocket> Open(uint16_t port, std::string& error);
    ~DriverSocket();
    DriverSocket(const DriverSocket&) = delete;
    DriverSocket& operator=(const DriverSocket&) = delete;

    uint16_t Port() const { return port_; }
    // Takes a new client (or refuses it), reads what has come and sends what it can; never waits.
    void Poll();
    // The client's next whole line, without its line end; false when none has come. `tooLong`:
    // the line was longer than kMaxLine (its text is not kept).
    bool NextLine(std::string& line, bool& tooLong);
    // One line to the client (the line end is added); dropped when there is none.
    void Send(std::string_view line);
    bool Connected() const { return client_ >= 0; }
    // The clients taken so far, counting this one: a step knows its client is gone when this
    // changes or none is connected.
    uint64_t Client() const { return clients_; }
    // Gives what is left to send up to `seconds` to go (at the end of the run).
    void Drain(double seconds);

private:
    struct Refused {
        int fd;
        std::chrono::steady_clock::time_point until;
    };
    DriverSocket(int listener, uint16_t port) : listener_(listener), port_(port) {}
    void Accept();
    void Read();
    void Write();
    void Drop();
    void Refuse(int fd);
    void TendRefused();

    int listener_;
    uint16_t port_;
    int client_ = -1;
    uint64_t clients_ = 0;
    std::string in_;
    bool skipping_ = false;  // inside a line too long to keep, until its end
    struct Line {
        std::string text;
        bool tooLong;
    };
    std::deque<Line> lines_;
    std::string out_;
    size_t outSent_ = 0;
    std::vector<Refused> refused_;
};

}  // namespace lf
