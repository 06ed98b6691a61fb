// crash_saves: the headless game, driven to buy songs and collect rewards, killed with SIGKILL
// at random moments, many times; after each kill a fresh start must load the record from just
// before or just after the save the kill may have interrupted: never a new record, never an
// older one, never a file it cannot read.
//   crash_saves GAME CATALOGUE WORK [--kills N] [--lanes L] [--seed S]
// Each lane is a data folder of its own, played by one game after another. Every save point in
// a script has a dump just before it (or none needed) and a dump just after it, so the output of
// a killed game tells which save might have been under way: the next start's first dump must
// hold the record of the last dump, or that record with the pending save's change. Most kills
// fall a few milliseconds after the dump before a save, the others anywhere in the run. The seed
// is printed first; the same seed draws the same moments again.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr int kSongs = 4;
constexpr int kStartGold = 1000000;
constexpr auto kRunLimit = std::chrono::seconds(120);  // a game that neither dumps nor dies

std::mutex gPrintLock;
void Say(const std::string& line) {
    std::lock_guard<std::mutex> lock(gPrintLock);
    std::cout << line << std::endl;
}

// The change a save under way may make to the record of the dump before it.
struct Pending {
    enum class Kind { None, Buy, Win, Collect } kind = Kind::None;
    int song = 0;    // Buy
    int reward = 0;  // Collect: the gold the win screen shows
};

// The records the next start may load: `base`, or `base` with `pending` saved.
struct Expected {
    Json base;
    Pending pending;
};

// One game's script, and what follows each of its dumps.
struct Script {
    std::string text;
    std::vector<Pending> afterDump;  // per dump, in order: the save that may follow it before the next dump
    int triggerDump = -1;            // the kill falls a few milliseconds after this dump (-1: anywhere)
};

struct Options {
    fs::path game, catalogue, work;
    int kills = 200;
    int lanes = 6;
    uint64_t seed = 0;
};

struct Totals {
    std::atomic<int> kills{0}, inSave{0}, savedBeforeKill{0}, temporariesRemoved{0}, starts{0};
    std::atomic<bool> failed{false};
};

std::vector<int> Costs(const fs::path& catalogue) {
    std::ifstream in(catalogue);
    Json data = Json::parse(in);
    std::vector<int> costs;
    for (const Json& song : data.at("songAudio")) costs.push_back(song.at("cost").get<int>());
    return costs;
}

// Whether `record` is `e.base`, or `e.base` with the pending save made.
bool Accepts(const Expected& e, const Json& record, const std::vector<int>& costs, bool& saved) {
    saved = false;
    if (record == e.base) return true;
    Json changed = e.base;
    switch (e.pending.kind) {
        case Pending::Kind::None:
            return false;
        case Pending::Kind::Buy:
            changed["ListUnlockSong"][e.pending.song] = true;
            changed["Gold"] = e.base["Gold"].get<int>() - costs[static_cast<size_t>(e.pending.song)];
            break;
        case Pending::Kind::Collect:
            changed["Gold"] = e.base["Gold"].get<int>() + e.pending.reward;
            break;
        case Pending::Kind::Win: {
            // The best score of song 0 at EASY rises; nothing else changes.
            const Json& before = e.base["ListScoreFreeEasy"];
            if (!record.contains("ListScoreFreeEasy") || record["ListScoreFreeEasy"].size() != before.size()) return false;
            if (record["ListScoreFreeEasy"][0].get<int>() <= before[0].get<int>()) return false;
            changed["ListScoreFreeEasy"][0] = record["ListScoreFreeEasy"][0];
            break;
        }
    }
    saved = record == changed;
    return saved;
}

// Buys the first locked song, or plays song 0 to its win and collects the reward.
Script MakeScript(const Json& record, std::mt19937_64& random) {
    int locked = -1;
    for (int i = 1; i < kSongs && locked < 0; ++i) {
        if (!record["ListUnlockSong"][i].get<bool>()) locked = i;
    }
    Script s;
    std::string steps = R"([{"wait": 1}, {"dump": true}, {"press": "MainScreen/btnFreePlay"}, {"wait": 0.3}, )";
    const bool buy = locked > 0 && random() % 4 != 0;
    if (buy) {
        const std::string row = "FreePlayScreen/row" + std::to_string(locked) + "/btnBuy";
        steps += R"({"dump": true}, {"press": ")" + row + R"("}, {"dump": true}, )";
        s.afterDump = {{}, {Pending::Kind::Buy, locked, 0}, {}};
        s.triggerDump = random() % 8 == 0 ? -1 : 1;
    } else {
        steps += R"({"press": "FreePlayScreen/row0/btnPlay"}, {"autoplay": true},)"
                 R"( {"until": {"screens.-1": "WinScreen"}, "timeout": 300}, {"dump": true}, {"wait": 3.2},)"
                 R"( {"dump": true}, {"press": "WinScreen/btnClose"}, {"dump": true}, )";
        s.afterDump = {{Pending::Kind::Win, 0, 0}, {}, {Pending::Kind::Collect, 0, 0}, {}};
        s.triggerDump = random() % 3 == 0 ? -1 : 2;
    }
    s.text = steps + R"({"wait": 100000}])";
    return s;
}

struct Run {
    std::vector<Json> dumps;  // the complete lines of standard output
    std::string errors;       // standard error
    bool killed = false;
    int status = 0;
};

// Starts the game on `dataDir` with `script`; kills it `delay` after dump number `trigger` (or
// after `delay` from the start when -1; never, with a negative delay).
Run Play(const Options& o, const fs::path& laneDir, const std::string& script, int trigger,
         std::chrono::microseconds delay) {
    const fs::path scriptFile = laneDir / "script.json", errFile = laneDir / "stderr.txt";
    std::ofstream(scriptFile) << script;
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) std::abort();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::dup2(out[1], 1);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(err, 2);
        const std::string game = o.game.string(), data = (laneDir / "data").string(), sf = scriptFile.string();
        ::execl(game.c_str(), game.c_str(), "--headless", "--data-dir", data.c_str(), "--seed", "1", "--script",
                sf.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    Run run;
    std::string text;
    size_t lines = 0;    // complete lines read so far
    size_t counted = 0;  // the text looked through for them
    const auto start = Clock::now();
    std::optional<Clock::time_point> killAt;
    if (trigger < 0 && delay.count() >= 0) killAt = start + delay;
    bool open = true;
    while (open) {
        int timeout = 20;
        if (killAt) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*killAt - Clock::now()).count();
            timeout = static_cast<int>(std::max<long long>(0, std::min<long long>(left, 20)));
        }
        pollfd p{out[0], POLLIN, 0};
        if (::poll(&p, 1, timeout) > 0) {
            char buffer[65536];
            const ssize_t n = ::read(out[0], buffer, sizeof buffer);
            if (n <= 0) open = false;
            else text.append(buffer, static_cast<size_t>(n));
        }
        size_t count = lines;
        for (size_t at = text.find('\n', counted); at != std::string::npos; at = text.find('\n', at + 1)) ++count;
        counted = text.size();
        if (count > lines) {
            if (!killAt && trigger >= 0 && static_cast<int>(lines) <= trigger && static_cast<int>(count) > trigger)
                killAt = Clock::now() + delay;
            lines = count;
        }
        if (killAt && Clock::now() >= *killAt && !run.killed) {
            ::kill(pid, SIGKILL);
            run.killed = true;
        }
        if (Clock::now() - start > kRunLimit && !run.killed) {
            ::kill(pid, SIGKILL);
            run.errors = "(no kill point reached within the time limit) ";
            run.killed = true;
        }
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    std::istringstream all(text);
    for (std::string line; std::getline(all, line);) {
        if (all.eof()) break;  // the last line, cut by the kill
        run.dumps.push_back(Json::parse(line, nullptr, false));
    }
    std::ifstream err(errFile);
    std::ostringstream errText;
    errText << err.rdbuf();
    run.errors += errText.str();
    return run;
}

std::string Short(const Json& record) { return record.dump().substr(0, 300); }

// Checks the first dump of a start against what the kill before it may have left.
bool CheckStart(const Json& dump, const Expected& expected, const std::vector<int>& costs, const std::string& where,
                Totals& totals, bool afterKill) {
    if (dump.is_discarded() || !dump.contains("data")) {
        Say("FAIL " + where + ": the start printed no snapshot with the record");
        return false;
    }
    for (const Json& line : dump["log"]) {
        const std::string text = line.get<std::string>();
        if (text.rfind("Error: ", 0) == 0 || text.rfind("Warning: ", 0) == 0) {
            Say("FAIL " + where + ": the start logged a problem: " + text);
            return false;
        }
        if (text.find("left by an interrupted save") != std::string::npos) ++totals.temporariesRemoved;
    }
    bool saved = false;
    if (!Accepts(expected, dump["data"], costs, saved)) {
        Say("FAIL " + where + ": expected the record " + Short(expected.base) +
            (expected.pending.kind == Pending::Kind::None ? "" : " or the same with the pending save made") + ", got " +
            Short(dump["data"]));
        return false;
    }
    if (afterKill && expected.pending.kind != Pending::Kind::None) {
        ++totals.inSave;
        if (saved) ++totals.savedBeforeKill;
    }
    return true;
}

// Writes a store holding `record`.
void WriteStore(const fs::path& dataDir, const Json& record) {
    fs::create_directories(dataDir);
    const Json store = {{"GameData", {{"string", record.dump()}}}};
    std::ofstream(dataDir / "prefs.json") << store.dump();
}

void Lane(const Options& o, int lane, int kills, const std::vector<int>& costs, Totals& totals) {
    std::mt19937_64 random(o.seed + static_cast<uint64_t>(lane) * 0x9E3779B97F4A7C15ull);
    const fs::path dir = o.work / ("lane" + std::to_string(lane));
    fs::remove_all(dir);
    // Every field of the record, so that the record a save writes compares with the one stored.
    Json record = {{"Gold", kStartGold}, {"ListUnlockSong", {true, false, false, false}}};
    for (const char* list : {"ListScoreStoryEasy", "ListScoreStoryNormal", "ListScoreStoryHard", "ListScoreFreeEasy",
                             "ListScoreFreeNormal", "ListScoreFreeHard"})
        record[list] = {0, 0, 0, 0};
    WriteStore(dir / "data", record);
    std::optional<Expected> expected;  // none: the first start, of the store written above
    std::string history;  // the runs so far, for a failure's report
    auto fail = [&](const std::string& why, const Run& run) {
        Say("FAIL lane " + std::to_string(lane) + ": " + why + "\n--- the runs of the lane\n" + history +
            "--- standard error (end)\n" +
            run.errors.substr(run.errors.size() > 2000 ? run.errors.size() - 2000 : 0));
        totals.failed = true;
    };
    std::chrono::microseconds songTime(2000000);  // measured on the way
    for (int kill = 0; kill < kills && !totals.failed; ++kill) {
        const std::string where = "lane " + std::to_string(lane) + ", start " + std::to_string(kill + 1);
        // All songs bought: a start to check the last kill, then the store with them locked again.
        bool allBought = true;
        for (int i = 1; i < kSongs; ++i) allBought = allBought && record["ListUnlockSong"][i].get<bool>();
        if (allBought && expected && expected->pending.kind == Pending::Kind::None) {
            Run check = Play(o, dir, R"([{"wait": 1}, {"dump": true}])", -1, std::chrono::microseconds(-1));
            ++totals.starts;
            if (check.status != 0 || check.dumps.empty()) return fail("a start to check the store ended with status " + std::to_string(check.status), check);
            if (!CheckStart(check.dumps[0], *expected, costs, where + " (check)", totals, true)) return fail("the record", check);
            record = check.dumps[0]["data"];
            record["ListUnlockSong"] = {true, false, false, false};
            WriteStore(dir / "data", record);
            expected = Expected{record, {}};
        }
        Script script = MakeScript(record, random);
        std::chrono::microseconds delay;
        if (script.triggerDump >= 0) {
            delay = std::chrono::microseconds(random() % 40000);
        } else {
            const auto span = std::chrono::duration_cast<std::chrono::microseconds>(songTime).count() + 2500000;
            delay = std::chrono::microseconds(random() % static_cast<uint64_t>(span));
        }
        const auto began = Clock::now();
        Run run = Play(o, dir, script.text, script.triggerDump, delay);
        ++totals.starts;
        history += "run " + std::to_string(kill + 1) + ": " + (script.afterDump.size() == 3 ? "buy" : "reward") +
                   ", kill " + std::to_string(delay.count() / 1000) + " ms after " +
                   (script.triggerDump < 0 ? std::string("the start") : "dump " + std::to_string(script.triggerDump)) +
                   ", " + std::to_string(run.dumps.size()) + " dumps, the last " +
                   (run.dumps.empty() ? std::string("-") : Short(run.dumps.back()["data"])) + "\n";
        if (!run.killed) return fail(where + ": the game ended by itself with status " + std::to_string(run.status), run);
        ++totals.kills;
        if (run.dumps.empty()) continue;  // killed during start-up, before anything was saved
        for (const Json& d : run.dumps) {
            if (d.is_discarded()) return fail(where + ": a line of the output is not JSON", run);
        }
        if (expected) {
            if (!CheckStart(run.dumps[0], *expected, costs, where, totals, true)) return fail("the record", run);
        } else if (run.dumps[0]["data"]["Gold"] != kStartGold) {
            return fail(where + ": the first start did not read the prepared store: " + Short(run.dumps[0]["data"]), run);
        }
        const size_t last = run.dumps.size() - 1;
        Expected next{run.dumps[last]["data"], last < script.afterDump.size() ? script.afterDump[last] : Pending{}};
        if (next.pending.kind == Pending::Kind::Collect) {
            const std::string shown = run.dumps[last]["texts"].value("WinScreen/txtGold", "");
            next.pending.reward = shown.size() > 1 ? std::atoi(shown.c_str() + 1) : 0;
        }
        if (script.afterDump.size() == 4 && run.dumps.size() >= 2) {
            songTime = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - began);  // about
        }
        expected = next;
        record = next.base;
        if (next.pending.kind == Pending::Kind::Buy) record["ListUnlockSong"][next.pending.song] = true;  // either way, buy on
    }
    if (totals.failed) return;
    // The last kill, checked by one more start.
    Run check = Play(o, dir, R"([{"wait": 1}, {"dump": true}])", -1, std::chrono::microseconds(-1));
    ++totals.starts;
    if (check.status != 0 || check.dumps.empty()) return fail("the last start ended with status " + std::to_string(check.status), check);
    if (expected && !CheckStart(check.dumps[0], *expected, costs, "lane " + std::to_string(lane) + ", last start", totals, true))
        return fail("the record", check);
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::vector<std::string> args(argv + 1, argv + argc);
    std::vector<std::string> positional;
    bool seeded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--kills" && i + 1 < args.size()) o.kills = std::atoi(args[++i].c_str());
        else if (args[i] == "--lanes" && i + 1 < args.size()) o.lanes = std::atoi(args[++i].c_str());
        else if (args[i] == "--seed" && i + 1 < args.size()) o.seed = std::strtoull(args[++i].c_str(), nullptr, 10), seeded = true;
        else positional.push_back(args[i]);
    }
    if (positional.size() != 3 || o.kills < 1 || o.lanes < 1) {
        std::cerr << "usage: crash_saves GAME CATALOGUE WORK [--kills N] [--lanes L] [--seed S]\n";
        return 2;
    }
    o.game = positional[0];
    o.catalogue = positional[1];
    o.work = positional[2];
    if (!seeded) o.seed = std::random_device{}();
    std::cout << "crash_saves: seed " << o.seed << " (repeat with --seed " << o.seed << "), " << o.kills << " kills in "
              << o.lanes << " lanes" << std::endl;
    const std::vector<int> costs = Costs(o.catalogue);
    fs::create_directories(o.work);
    Totals totals;
    const auto start = Clock::now();
    std::vector<std::thread> lanes;
    for (int lane = 0; lane < o.lanes; ++lane) {
        const int share = o.kills / o.lanes + (lane < o.kills % o.lanes ? 1 : 0);
        lanes.emplace_back(Lane, std::cref(o), lane, share, std::cref(costs), std::ref(totals));
    }
    for (std::thread& t : lanes) t.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::cout << "crash_saves: " << totals.kills << " kills, " << totals.starts << " starts in " << seconds << " s; "
              << totals.inSave << " kills came while a save could be under way (" << totals.savedBeforeKill
              << " of those found saved), " << totals.temporariesRemoved
              << " temporaries of interrupted saves removed at the next start; seed " << o.seed << std::endl;
    if (totals.failed) {
        std::cout << "crash_saves: FAILED (seed " << o.seed << ")" << std::endl;
        return 1;
    }
    fs::remove_all(o.work);
    return 0;
}
