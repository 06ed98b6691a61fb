// The driver on a socket, one frame of the loop at a time: steps sent as JSON lines and each
// answered with one (a snapshot for a dump, an error with its status's meaning); a line that is
// not a step answered as such and the connection kept; a second client refused with a line
// saying so; a client that goes away ending the step it started; the game never waiting for
// the socket.
#include "engine/app/remote_driver.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sstream>
#include <string>

#include "engine/app/engine.h"
#include "engine/io/json_reader.h"
#include "tests/support/headless_game.h"

namespace {

using lf::Json;

class FewHooks : public lf::DriverHooks {
public:
    void Snapshot(Json& out) override { out["data"] = {{"Gold", 5}}; }
    bool StartupDone() override { return true; }
    bool FindButton(std::string_view, lf::ButtonSpot&, std::string& error) override {
        error = "no buttons here";
        return false;
    }
    lf::Vec2 TouchPoint(float x, std::optional<float> y) override { return {x, y.value_or(0)}; }
    bool SetAutoplay(bool, std::string&) override { return true; }
    bool StartPlay(const std::string&, const std::string&, std::string& error) override {
        error = "no songs here";
        return false;
    }
};

// A client of the driver's socket, read without waiting.
class Client {
public:
    explicit Client(uint16_t port) {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(port);
        connected_ = connect(fd_, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
    }
    ~Client() { Close(); }
    bool Connected() const { return connected_; }
    int Fd() const { return fd_; }
    // Sends what the socket takes now; the bytes sent.
    size_t SendSome(std::string_view text) {
        const ssize_t n = send(fd_, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        return n > 0 ? static_cast<size_t>(n) : 0;
    }
    void Close() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }
    // A whole line if one has come; "EOF" once the driver has closed the connection.
    std::string TakeLine() {
        char chunk[65536];
        for (;;) {
            if (const size_t end = in_.find('\n'); end != std::string::npos) {
                std::string line = in_.substr(0, end);
                in_.erase(0, end + 1);
                return line;
            }
            const ssize_t n = recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT);
            if (n == 0) return "EOF";
            if (n < 0) return {};
            in_.append(chunk, static_cast<size_t>(n));
        }
    }

private:
    int fd_ = -1;
    bool connected_ = false;
    std::string in_;
};

struct RemoteWorld {
    RemoteWorld() {
        std::string error;
        socket = lf::DriverSocket::Open(0, error);
        EXPECT_TRUE(socket) << error;
        remote = std::make_unique<lf::RemoteDriver>(game.Eng(), driver, *socket);
    }
    // Sends the whole text, turning the loop while the socket is full.
    void Send(Client& client, std::string_view text) {
        for (int turns = 0; !text.empty() && turns < 10000; ++turns) {
            text.remove_prefix(client.SendSome(text));
            if (!text.empty()) remote->ServeFrame();
        }
        EXPECT_TRUE(text.empty()) << "expected the driver to take all that was sent";
    }
    // Turns of the loop until the client has a line (at most `turns`).
    std::string Answer(Client& client, int turns = 600) {
        for (int i = 0; i < turns; ++i) {
            if (std::string line = client.TakeLine(); !line.empty()) return line;
            remote->ServeFrame();
        }
        return "(no answer in " + std::to_string(turns) + " turns)";
    }
    lf::test::HeadlessGame game;
    FewHooks hooks;
    std::ostringstream out, err;
    lf::Driver driver{game.Eng(), hooks, out, err};
    std::unique_ptr<lf::DriverSocket> socket;
    std::unique_ptr<lf::RemoteDriver> remote;
};

Json Parsed(const std::string& line) {
    Json j;
    std::string error;
    EXPECT_TRUE(lf::JsonReader::Parse(line, j, error)) << line << ": " << error;
    return j;
}

TEST(RemoteDriver, AnswersEachLineAndKeepsTheConnection) {
    RemoteWorld w;
    Client client(w.socket->Port());
    ASSERT_TRUE(client.Connected());
    for (int i = 0; i < 3; ++i) w.remote->ServeFrame();
    EXPECT_EQ(w.game.Clock().FrameCount(), 3u) << "expected the loop to run frames while no step comes";

    const struct {
        const char* line;
        const char* answer;  // the whole answer, or its start when it ends with "..."
    } exchange[] = {
        {R"({"frames": 4})", R"({"step":1,"status":0,"frame":7})"},
        {R"({"dump": true})", R"({"step":2,"status":0,"frame":7,"snapshot":{"frame":7,...)"},
        {R"({"expect": {"data.Gold": 6}})",
         R"({"step":3,"status":4,"frame":8,"error":"expectation failed at 'data.Gold': expected 6, got 5","meaning":"an expectation failed"})"},
        {"{\"frames\": 2", R"({"step":4,"status":2,"frame":9,"error":"the line: not valid JSON...)"},
        {R"({"jump": 1})",
         R"({"step":5,"status":2,"frame":10,"error":"unknown step \"jump\"","meaning":"the line is not a step the driver can read"})"},
        {R"({"seed": 1})", R"({"step":6,"status":2,"frame":11,"error":"a \"seed\" step is only ever the first...)"},
        {R"({"press": "MainScreen/btnPlay"})",
         R"({"step":7,"status":3,"frame":12,"error":"cannot press 'MainScreen/btnPlay': no buttons here","meaning":"the step cannot be carried out"})"},
        {"", R"({"step":8,"status":2,"frame":13,"error":"the line: not valid JSON...)"},
        {R"({"wait": 0.05})" "\r", R"({"step":9,"status":0,"frame":17})"},
    };
    for (const auto& e : exchange) {
        w.Send(client, std::string(e.line) + "\n");
        const std::string answer = w.Answer(client);
        const std::string expected = e.answer;
        if (expected.size() > 3 && expected.substr(expected.size() - 3) == "...") {
            EXPECT_EQ(answer.substr(0, expected.size() - 3), expected.substr(0, expected.size() - 3))
                << e.line << ": expected an answer starting " << expected << ", got " << answer.substr(0, 300);
        } else {
            EXPECT_EQ(answer, expected) << e.line;
        }
        Parsed(answer);
    }

    // An instant step answered, the loop runs a frame (above); steps sent together run one
    // after the other, up to one that takes frames of its own, which stand for the loop's.
    w.Send(client, "{\"touch\": \"down\", \"x\": 1}\n{\"frames\": 2}\n{\"touch\": \"up\"}\n{\"dump\": true}\n");
    const int frames[] = {17, 19, 19, 19};
    for (int step = 10; step <= 13; ++step) {
        const std::string line = w.Answer(client);
        const Json a = Parsed(line);
        EXPECT_EQ(a.value("step", 0), step);
        EXPECT_EQ(a.value("status", -1), 0) << a.dump();
        EXPECT_EQ(a.value("frame", 0), frames[step - 10]) << "step " << step << ": " << a.dump();
    }

    // A line longer than a script may be: answered, skipped to its end, the next one read.
    w.Send(client, std::string(lf::DriverSocket::kMaxLine + 10, ' ') + "\n{\"frames\": 1}\n");
    const Json tooLong = Parsed(w.Answer(client));
    EXPECT_EQ(tooLong.value("status", -1), 2);
    EXPECT_EQ(tooLong.value("error", ""), "the line is longer than 4 MiB, as much as a script may hold");
    EXPECT_EQ(Parsed(w.Answer(client)).value("status", -1), 0) << "expected the line after the long one run";
}

TEST(RemoteDriver, TakesOneClientAtATime) {
    RemoteWorld w;
    Client first(w.socket->Port());
    w.remote->ServeFrame();
    Client second(w.socket->Port());
    ASSERT_TRUE(second.Connected());
    w.Send(second, "{\"dump\": true}\n");
    EXPECT_EQ(w.Answer(second, 10),
              R"({"refused": true, "error": "another client is connected to the driver, which takes one at a time"})");
    std::string after;
    for (int i = 0; i < 10 && after.empty(); ++i) {
        w.remote->ServeFrame();
        after = second.TakeLine();
    }
    EXPECT_EQ(after, "EOF") << "expected the second client closed after its answer";
    w.Send(first, "{\"frames\": 1}\n");
    EXPECT_EQ(Parsed(w.Answer(first)).value("step", 0), 1) << "expected the first client still served";

    // Once the first has gone, the next is taken, its lines counted from 1.
    first.Close();
    w.remote->ServeFrame();
    Client third(w.socket->Port());
    w.Send(third, "{\"frames\": 1}\n");
    const Json a = Parsed(w.Answer(third));
    EXPECT_EQ(a.value("step", 0), 1) << a.dump();
    EXPECT_EQ(a.value("status", -1), 0) << a.dump();
}

// Closes the client's socket from inside the game, on a frame of a step it started.
class Hangup : public lf::Component {
public:
    int fd = -1;
    uint64_t atFrame = 0;
    void Update() override {
        if (fd >= 0 && Clock().FrameCount() == atFrame) shutdown(fd, SHUT_RDWR);
    }
};

TEST(RemoteDriver, AClientThatGoesAwayEndsItsStep) {
    for (const char* step : {R"({"wait": 100})", R"({"until": {"data.Gold": 6}, "timeout": 100})"}) {
        RemoteWorld w;
        Client client(w.socket->Port());
        auto* hangup = w.game.CreateObject("Hangup")->AddComponent<Hangup>();
        hangup->fd = client.Fd();
        hangup->atFrame = 5;
        w.Send(client, std::string(step) + "\n{\"frames\": 1}\n");
        w.remote->ServeFrame();
        EXPECT_EQ(w.game.Clock().FrameCount(), 5u)
            << step << ": expected the step to end with the frame its client went away in";
        EXPECT_FALSE(w.socket->Connected()) << step;
        for (int i = 0; i < 3; ++i) w.remote->ServeFrame();
        EXPECT_EQ(w.game.Clock().FrameCount(), 8u) << step << ": expected the line after it dropped, the loop going on";
    }
}

}  // namespace
