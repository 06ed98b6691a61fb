/*
 * A non-blocking TCP listener on the loopback address that serves one client and turns its bytes
 * into whole lines. Open makes the listener, then a Poll each frame accepts, clears away refused
 * clients, reads and writes, in that order. Received bytes gather in in_ until a newline moves
 * them to lines_, where NextLine takes them. Send appends to out_, and outSent_ marks how much of
 * it the socket has already taken. Drop ends a connection and empties this shared state, so
 * Connected has to be asked again after a read or write.
 */
#include "engine/app/driver_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/log/log.h"

namespace lf {
namespace {

// What one poll reads at most, so that a client sending much never makes a frame long.
constexpr size_t kReadPerPoll = read_limits::kMiB;
// How long a refused client is given to read its answer before it is closed.
constexpr auto kRefusedLinger = std::chrono::seconds(2);

// Carries its own newline because Refuse sends it straight to the socket, not through Send, which
// would add one.
constexpr std::string_view kRefusal =
    R"({"refused": true, "error": "another client is connected to the driver, which takes one at a time"})" "\n";

// EINTR counts as waiting too: an interrupted call is tried again at a later poll instead of
// costing the client its connection.
bool WouldWait(int e) { return e == EAGAIN || e == EWOULDBLOCK || e == EINTR; }

}  // namespace

std::unique_ptr<DriverSocket> DriverSocket::Open(uint16_t port, std::string& error) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = std::string("cannot make a socket: ") + std::strerror(errno);
        return nullptr;
    }
    const int on = 1;
    // Lets a new run bind the port while connections of the last run still linger in TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(fd, 4) != 0) {
        error = "cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(errno);
        close(fd);
        return nullptr;
    }
    // With port 0 the system chooses during bind, so the real number has to be read back; Port()
    // would otherwise report 0.
    socklen_t length = sizeof address;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        error = std::string("cannot tell the port listened on: ") + std::strerror(errno);
        close(fd);
        return nullptr;
    }
    return std::unique_ptr<DriverSocket>(new DriverSocket(fd, ntohs(address.sin_port)));
}

DriverSocket::~DriverSocket() {
    Drop();
    for (const Refused& r : refused_) close(r.fd);
    close(listener_);
}

void DriverSocket::Poll() {
    Accept();
    TendRefused();
    Read();
    Write();
}

// Empties the whole queue of waiting connections. The first becomes the client if there is none,
// and the others met in the same loop are refused.
void DriverSocket::Accept() {
    for (;;) {
        // On Linux an accepted socket does not inherit the listener's non-blocking flag, so it is
        // asked for again here.
        const int fd = accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            // ECONNABORTED means a client left before it was accepted, which is no fault of the
            // listener, so it is not logged.
            if (!WouldWait(errno) && errno != ECONNABORTED) Log::Warning(std::string("driver socket: ") + std::strerror(errno));
            return;
        }
        if (Connected()) {
            Refuse(fd);
            continue;
        }
        // Each answer goes as it is made: held back for the client's acknowledgement of the one
        // before (Nagle's wait), it would come a frame or more late.
        const int on = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        client_ = fd;
        ++clients_;
    }
}

void DriverSocket::Refuse(int fd) {
    // A few bytes into an empty socket: the send does not wait.
    if (send(fd, kRefusal.data(), kRefusal.size(), MSG_NOSIGNAL | MSG_DONTWAIT) < 0) {
        close(fd);
        return;
    }
    shutdown(fd, SHUT_WR);
    // Closed once the client has closed its side (or after a while): closing a socket with
    // unread input in it would reset the connection before the client has read the answer.
    refused_.push_back({fd, std::chrono::steady_clock::now() + kRefusedLinger});
}

// Throws away whatever refused clients send. An entry stays while its socket has nothing to read
// and its time is not up; end of stream, an error or a passed deadline closes it and removes it
// from the list.
void DriverSocket::TendRefused() {
    const auto now = std::chrono::steady_clock::now();
    std::erase_if(refused_, [&](const Refused& r) {
        char scrap[4096];
        for (;;) {
            const ssize_t n = recv(r.fd, scrap, sizeof scrap, MSG_DONTWAIT);
            if (n > 0) continue;
            if (n < 0 && WouldWait(errno) && now < r.until) return false;
            close(r.fd);
            return true;
        }
    });
}

void DriverSocket::Read() {
    if (!Connected()) return;
    char chunk[16384];
    size_t taken = 0;
    // The cap is tested before each chunk, so one poll may pass it by less than a chunk (16384
    // bytes).
    while (taken < kReadPerPoll) {
        const ssize_t n = recv(client_, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n == 0 || (n < 0 && !WouldWait(errno))) {
            Drop();  // closed, or reset: the client is gone
            return;
        }
        if (n < 0) break;
        taken += static_cast<size_t>(n);
        std::string_view data(chunk, static_cast<size_t>(n));
        while (!data.empty()) {
            const size_t end = data.find('\n');
            // The tail of an overlong line is dropped up to its newline, and what follows in the
            // same chunk is read as usual.
            if (skipping_) {
                if (end == std::string_view::npos) break;
                skipping_ = false;
                data.remove_prefix(end + 1);
                continue;
            }
            const std::string_view piece = data.substr(0, end);
            // Tested before appending, so in_ never grows beyond kMaxLine. The overlong line still
            // gets an empty entry in lines_, which keeps its place among the others. Skipping goes
            // on into later chunks only if its newline has not come yet.
            if (in_.size() + piece.size() > kMaxLine) {
                lines_.push_back({{}, true});
                in_.clear();
                skipping_ = end == std::string_view::npos;
                data.remove_prefix(end == std::string_view::npos ? data.size() : end + 1);
                continue;
            }
            in_.append(piece);
            if (end == std::string_view::npos) break;
            // Done on the joined line, not on the chunk, so a "\r\n" split between two reads is
            // still removed whole.
            if (!in_.empty() && in_.back() == '\r') in_.pop_back();
            lines_.push_back({std::move(in_), false});
            in_.clear();
            data.remove_prefix(end + 1);
        }
    }
}

bool DriverSocket::NextLine(std::string& line, bool& tooLong) {
    if (lines_.empty()) return false;
    line = std::move(lines_.front().text);
    tooLong = lines_.front().tooLong;
    lines_.pop_front();
    return true;
}

void DriverSocket::Send(std::string_view line) {
    if (!Connected()) return;
    // Counts only unsent bytes: with 100 bytes in out_, 40 of them sent, and a new line of 10, the
    // sum is 70.
    if (out_.size() - outSent_ + line.size() > kMaxPending) {
        Log::Warning("driver socket: the client reads none of its answers; it is let go");
        Drop();
        return;
    }
    out_.append(line);
    out_.push_back('\n');
    Write();
}

void DriverSocket::Write() {
    while (Connected() && outSent_ < out_.size()) {
        // MSG_NOSIGNAL makes a write to a closed connection fail with EPIPE; without it SIGPIPE
        // would by default end the process.
        const ssize_t n = send(client_, out_.data() + outSent_, out_.size() - outSent_, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0) {
            if (!WouldWait(errno)) Drop();
            return;
        }
        outSent_ += static_cast<size_t>(n);
    }
    if (outSent_ == out_.size()) {
        out_.clear();
        outSent_ = 0;
    }
}

// Unlike Poll this may wait. It returns once everything is sent, the client is gone or the time is
// up.
void DriverSocket::Drain(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        Write();
        if (!Connected() || out_.empty()) return;
        // Rounded down to whole milliseconds, so with less than one left it gives up rather than
        // spin on a zero timeout.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return;
        pollfd p{client_, POLLOUT, 0};
        ::poll(&p, 1, static_cast<int>(left.count()));
    }
}

// Clears the half-read line and unsent answers along with the descriptor, so that the next client
// starts with nothing of the last one's. Calling it with no client is harmless.
void DriverSocket::Drop() {
    if (client_ >= 0) close(client_);
    client_ = -1;
    in_.clear();
    skipping_ = false;
    lines_.clear();
    out_.clear();
    outSent_ = 0;
}

}  // namespace lf
