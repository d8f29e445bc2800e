// The cost of writing and of loading "Zubrel.sav" with full local lists (100 games of each
// type, 200 in all), against the same bytes written raw (write, fsync, rename) and read
// raw, in the same run and folder. Three saves: the lists written again with one cell
// changed, a new best game, which moves every record of its list one place down, and the
// first save after a load, which sets every record.
//
//   save_bench [ROUNDS] [--dir DIR]
//
// DIR must be on the disk the game's data folder lives on (fsync is free on tmpfs); the
// default is a fresh folder under the current one, removed at the end.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "platform/fake/FakeCanvas.h"
#include "storage/LocalResults.h"
#include "storage/SaveFile.h"
#include "storage/SettingsFile.h"

using namespace zubrel;

namespace {

struct Rig {
    explicit Rig(const std::string& dir) : files(dir) {}
    FakeCanvas canvas{nullptr};
    DiskFiles files;
    FakeClock clock;
    Random random{7};
    Dialogs dialogs;
    FixedNetwork network{false};
    FakeHttp http;
    MemoryCredentials credentials;
    App app{Platform{canvas, files, clock, random, dialogs, network, http, credentials}};
};

void fill(App& app) {
    ResultsState& rs = app.results;
    int id = 0;
    for (int type : {1, 4}) {
        for (int i = 0; i < kResultListMax; ++i) {
            ResultRecord& r = rs.local(type)[static_cast<std::size_t>(i)];
            r.SavedID = ++id;
            r.SavedGameType = type;
            r.SavedPlayerZPN = "123456";
            r.SavedName = "Player Name";
            r.SavedResult = 1500 - i * 7;
            r.SavedYear = 2026;
            r.SavedMonth = 1 + i % 12;
            r.SavedDay = 1 + i % 28;
            r.SavedHour = i % 24;
            r.SavedMinute = i % 60;
            r.SavedSecond = (i * 7) % 60;
            for (int c = 0; c < 68; ++c)
                r.SavedMainTable[static_cast<std::size_t>(c)] = (c * 13 + i) % 60 - 1;
        }
        rs.localCount(type) = kResultListMax;
    }
    rs.SavedGameCurrentID = id;
    app.player.PlayerName = "Player Name";
    app.player.PlayerZPN = 123456;
}

double micros(const std::function<void()>& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 100;
    std::string dir;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--dir" && i + 1 < argc) {
            dir = argv[++i];
            continue;
        }
        rounds = std::max(3, std::atoi(argv[i]));
    }
    const bool own = dir.empty();
    if (own) dir = "save-bench-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);

    Rig game(dir);
    fill(game.app);
    storage::saveSettings(game.app);
    storage::writeLocalResults(game.app);
    const std::string bytes = game.files.read(kSaveFile).value_or("");

    // Rounds alternate so that both sides see the same state of the disk.
    std::vector<double> save, best, first, rawWrite, load, rawRead;
    for (int i = 0; i < rounds; ++i) {
        // the newest game changes a cell, as a real save would
        game.app.results.Saved1[0].SavedMainTable[0] = i % 50;
        save.push_back(micros([&] { storage::writeLocalResults(game.app); }));
        rawWrite.push_back(micros([&] { game.files.write("Raw.sav", bytes); }));
        game.app.game.GameType = 1 + 3 * (i % 2);
        game.app.game.Result = 2000 + i;
        // the game that falls off waits for upload: one at a time, so the file stays the size
        game.app.results.SavedNumberWaiting = 0;
        best.push_back(micros([&] { storage::rankFinishedGame(game.app); }));
        // a load is the first read of a run: a new data folder object keeps nothing yet
        auto fresh = std::make_unique<Rig>(dir);
        load.push_back(micros([&] {
            storage::loadSettings(fresh->app);
            storage::loadLocalResults(fresh->app);
        }));
        rawRead.push_back(micros([&] { (void)fresh->files.read("Raw.sav"); }));
        // the first save of a run sets every record: it knows nothing it wrote before
        first.push_back(micros([&] { storage::writeLocalResults(fresh->app); }));
        if (fresh->app.results.SavedNumberRusults4 != kResultListMax) {
            std::fprintf(stderr, "load lost games\n");
            return 1;
        }
    }
    if (own) std::filesystem::remove_all(dir);

    const double s = median(save), b = median(best), f = median(first), w = median(rawWrite),
                 l = median(load), r = median(rawRead);
    std::printf("file:                      %zu bytes, 200 games, %d rounds\n", bytes.size(),
                rounds);
    std::printf("save (results to file):    %.0f us\n", s);
    std::printf("raw write+fsync+rename:    %.0f us\n", w);
    std::printf("ratio save / raw write:    %.2f\n", s / w);
    std::printf("save (a new best game):    %.0f us\n", b);
    std::printf("ratio new best / raw write: %.2f\n", b / w);
    std::printf("first save of a run:       %.0f us\n", f);
    std::printf("ratio first / raw write:   %.2f\n", f / w);
    std::printf("load (settings + results): %.0f us\n", l);
    std::printf("raw read:                  %.0f us\n", r);
    std::printf("ratio load / raw read:     %.2f\n", l / r);
    std::printf("ratio load / raw write:    %.2f\n", l / w);
    return 0;
}
