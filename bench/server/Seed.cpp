// Fills a service database with N games straight through the store (no HTTP), for the
// list and rank benchmarks at 10k, 100k and 1M games.
//
//     zubrel-seed --db FILE --games N [--players N] [--names long]
//
// Games spread over the 24 months ending with the current (UTC) month, three in four of
// type 4; one player in 50 games by default. Each game's table could have been played, and
// its result is the table's total. A player "bench" with the password
// "bench-password" is created first, with no games. With "--names long" every name has the
// 30 characters a name may hold ("Wolfgang Šmid-Kovačević 000001"), for the screenshot walk.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

#include "endpoints/PasswordHasher.h"
#include "rules/Experience.h"
#include "rules/Rank.h"
#include "store/sqlite/SqliteStore.h"

using namespace zubrel::server;

namespace {

// A finished table whose entries could have been rolled and whose sums follow the rules,
// so that a game's result is the total of its columns' totals.
std::array<int, kCells> randomTable(int type, std::mt19937_64& random) {
    auto pick = [&random](int lo, int hi) {
        return lo + static_cast<int>(random() % static_cast<unsigned>(hi - lo + 1));
    };
    auto hit = [&random](int percent) { return static_cast<int>(random() % 100) < percent; };
    std::array<int, kCells> cells;
    cells.fill(kEmptyCell);
    for (int col = 0; col < kColumns; ++col) {
        if (type == 1 && col != 1) continue;
        int* c = cells.data() + col * kRows;
        int first = 0;
        for (int r = 0; r < 6; ++r) first += c[r] = (r + 1) * std::min(5, pick(1, 3) + pick(0, 2));
        c[6] = first >= 60 ? first + 30 : first;
        c[7] = pick(20, 30);
        c[8] = pick(5, 13);
        c[9] = c[0] * (c[7] - c[8]);
        c[10] = hit(90) ? pick(1, 6) * 3 + 10 : 0;
        c[11] = hit(70) ? (hit(50) ? 35 : 40) : 0;
        int pair = pick(1, 6), triple = pick(1, 5);
        if (triple >= pair) ++triple;
        c[12] = hit(75) ? 2 * pair + 3 * triple + 30 : 0;
        c[13] = hit(60) ? pick(1, 6) * 4 + 40 : 0;
        c[14] = hit(35) ? pick(1, 6) * 5 + 50 : 0;
        c[15] = c[10] + c[11] + c[12] + c[13] + c[14];
        c[16] = c[6] + c[9] + c[15];
    }
    return cells;
}

int total(const std::array<int, kCells>& cells) {
    int sum = 0;
    for (int col = 0; col < kColumns; ++col) {
        const int t = cells[static_cast<std::size_t>(col * kRows + 16)];
        if (hasValue(t)) sum += t;
    }
    return sum;
}

int usage() {
    std::cerr << "usage: zubrel-seed --db FILE --games N [--players N] [--names long]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string db;
    long long games = -1, players = 0;
    bool longNames = false;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i];
        if (key == "--db")
            db = argv[i + 1];
        else if (key == "--games")
            games = std::atoll(argv[i + 1]);
        else if (key == "--players")
            players = std::atoll(argv[i + 1]);
        else if (key == "--names" && std::string(argv[i + 1]) == "long")
            longNames = true;
        else
            return usage();
    }
    if (db.empty() || games < 0 || argc % 2 == 0) return usage();
    if (players <= 0) players = std::max(20LL, games / 50);

    auto started = std::chrono::steady_clock::now();
    SqliteStore store(
        db, 1, "PRAGMA journal_mode=OFF; PRAGMA cache_size=-1048576; PRAGMA synchronous=OFF");
    PasswordHasher hasher;
    if (!store.insertPlayer("bench", hasher.hash("bench-password"), "2024-01-01 00:00:00", 0))
        throw StoreError("the database already has players: seed a new file");
    for (long long p = 1; p <= players; ++p) {
        std::string name = "Player " + std::to_string(p);
        if (longNames) {
            const std::string number = std::to_string(p);
            name = "Wolfgang Šmid-Kovačević " +
                   std::string(6 - std::min<std::size_t>(6, number.size()), '0') + number;
        }
        store.insertPlayer(name, "-", "2024-01-01 00:00:00", 0);
    }

    const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    const rank::YearMonth first = rank::monthOf(now).plus(-23);
    std::mt19937_64 random(12345);

    std::vector<SqliteStore::NewGame> batch;
    const std::size_t kBatch = 20000;
    for (long long i = 0; i < games; ++i) {
        SqliteStore::NewGame g;
        g.game.gameType = random() % 4 ? 4 : 1;
        g.game.playerId = 2 + static_cast<std::int64_t>(random() % players);
        g.game.localId = i + 1;
        rank::YearMonth m = first.plus(static_cast<int>(random() % 24));
        g.game.played = {m.year,
                         m.month,
                         1 + static_cast<int>(random() % 28),
                         static_cast<int>(random() % 24),
                         static_cast<int>(random() % 60),
                         static_cast<int>(random() % 60)};
        g.game.sent = g.game.played;
        g.game.cells = randomTable(g.game.gameType, random);
        g.game.result = total(g.game.cells);
        g.xp = gameXp(g.game.gameType, g.game.result);
        g.day = m.index() * 31 + g.game.played.day;  // a distinct day per date
        g.receivedAt = now;
        batch.push_back(g);
        if (batch.size() == kBatch || i + 1 == games) {
            store.insertGames(batch);
            batch.clear();
            std::cerr << "\r" << i + 1 << " games" << std::flush;
        }
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cerr << "\r" << games << " games of " << players << " players in " << seconds << " s\n";
    return 0;
}
