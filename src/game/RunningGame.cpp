#include "game/RunningGame.h"

#include <charconv>
#include <cstdint>
#include <functional>
#include <vector>

#include "game/Dice.h"
#include "game/Table.h"

namespace zubrel {
namespace {

// Version 2 added the player: PlayerZPN after the numbers, PlayerName as the last line.
constexpr int kVersion = 2;
constexpr std::string_view kHeader = "[RunningGame]";
constexpr std::string_view kCheckKey = "Check=";

// FNV-1a over the lines above the check: any damage to them shows.
std::uint32_t checksum(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// One key of the file: its name and how to reach the value in a game, as a flat list.
struct Key {
    const char* name;
    std::function<std::vector<int*>(RunningGame&)> cells;
};

std::vector<int*> one(int& v) {
    return {&v};
}
std::vector<int*> table(RunningGame::TableCells& t) {
    std::vector<int*> out;
    for (auto& column : t) {
        for (int& cell : column) out.push_back(&cell);
    }
    return out;
}
std::vector<int*> dice(RunningGame::Dice& d) {
    std::vector<int*> out;
    for (int& v : d) out.push_back(&v);
    return out;
}

const std::vector<Key>& keys() {
    static const std::vector<Key> k = {
        {"GameType", [](RunningGame& g) { return one(g.GameType); }},
        {"MainTable", [](RunningGame& g) { return table(g.MainTable); }},
        {"MainTableBackup", [](RunningGame& g) { return table(g.MainTableBackup); }},
        {"MainTableBackupNapoved", [](RunningGame& g) { return table(g.MainTableBackupNapoved); }},
        {"MainTableBackupVpisPoNapovedi",
         [](RunningGame& g) { return table(g.MainTableBackupVpisPoNapovedi); }},
        {"Result", [](RunningGame& g) { return one(g.Result); }},
        {"ResultBackup", [](RunningGame& g) { return one(g.ResultBackup); }},
        {"NumberEnters", [](RunningGame& g) { return one(g.NumberEnters); }},
        {"Napoved", [](RunningGame& g) { return one(g.Napoved); }},
        {"VpisNapoved", [](RunningGame& g) { return one(g.VpisNapoved); }},
        {"UndoEnable", [](RunningGame& g) { return one(g.UndoEnable); }},
        {"DiceTable", [](RunningGame& g) { return dice(g.DiceTable); }},
        {"DiceTableP", [](RunningGame& g) { return dice(g.DiceTableP); }},
        {"DiceTableF", [](RunningGame& g) { return dice(g.DiceTableF); }},
        {"DiceTableRollEnable", [](RunningGame& g) { return dice(g.DiceTableRollEnable); }},
        {"DiceTableBackup", [](RunningGame& g) { return dice(g.DiceTableBackup); }},
        {"DiceTableBackupP", [](RunningGame& g) { return dice(g.DiceTableBackupP); }},
        {"DiceTableBackupF", [](RunningGame& g) { return dice(g.DiceTableBackupF); }},
        {"DiceTableRollEnableBackup",
         [](RunningGame& g) { return dice(g.DiceTableRollEnableBackup); }},
        {"NumberRolls", [](RunningGame& g) { return one(g.NumberRolls); }},
        {"NumberRollsBackup", [](RunningGame& g) { return one(g.NumberRollsBackup); }},
        {"TournamentGameID", [](RunningGame& g) { return one(g.TournamentGameID); }},
        {"TournamentIForGame", [](RunningGame& g) { return one(g.TournamentIForGame); }},
        {"PlayerZPN", [](RunningGame& g) { return one(g.PlayerZPN); }},
    };
    return k;
}
constexpr std::string_view kNameKey = "PlayerName=";
constexpr std::string_view kHintLine = "HintShown=1";

// The keys of a version's files: the first had no player.
std::size_t keyCount(int version) {
    return version == 1 ? keys().size() - 1 : keys().size();
}

// A name is one line of the file: "%", control characters and DEL are written as %XX.
std::string escapeName(std::string_view name) {
    std::string out;
    for (unsigned char c : name) {
        if (c == '%' || c < 0x20 || c == 0x7F) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::optional<std::string> unescapeName(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        unsigned v = 0;
        const auto [p, ec] = std::from_chars(text.data() + i + 1, text.data() + i + 3, v, 16);
        if (ec != std::errc() || p != text.data() + i + 3) return std::nullopt;
        out += static_cast<char>(v);
        i += 2;
    }
    return out;
}

bool isCell(int v) {
    return v == kCodeLocked || v == kCodeOpen || v == kCodeAnnounceable || (v >= -200 && v <= 9999);
}
bool isFace(int v) {
    return v == kFaceBlank || (v >= 1 && v <= 6);
}
bool isFlag(int v) {
    return v == 0 || v == 1;
}

bool allOf(const RunningGame::TableCells& t, bool (*ok)(int)) {
    for (const auto& column : t) {
        for (int v : column) {
            if (!ok(v)) return false;
        }
    }
    return true;
}
bool allOf(const RunningGame::Dice& d, bool (*ok)(int)) {
    for (int v : d) {
        if (!ok(v)) return false;
    }
    return true;
}

// A game the turn rules could have reached: anything else is damage.
bool consistent(const RunningGame& g) {
    if (g.GameType != 1 && g.GameType != 4) return false;
    if (g.NumberEnters < 0 || g.NumberEnters > g.GameType * 13) return false;
    if (g.NumberRolls < 0 || g.NumberRolls > 3) return false;
    if (g.NumberRollsBackup < 0 || g.NumberRollsBackup > 3) return false;
    if (!isFlag(g.Napoved) || !isFlag(g.VpisNapoved) || !isFlag(g.UndoEnable)) return false;
    if (g.TournamentGameID < 0 || g.TournamentIForGame < -1 || g.PlayerZPN < -1) return false;
    if (!isFlag(g.HintShown)) return false;
    for (const auto* t : {&g.MainTable, &g.MainTableBackup, &g.MainTableBackupNapoved,
                          &g.MainTableBackupVpisPoNapovedi}) {
        if (!allOf(*t, isCell)) return false;
    }
    for (const auto* d : {&g.DiceTable, &g.DiceTableP, &g.DiceTableF, &g.DiceTableBackup,
                          &g.DiceTableBackupP, &g.DiceTableBackupF}) {
        if (!allOf(*d, isFace)) return false;
    }
    if (!allOf(g.DiceTableRollEnable, isFlag) || !allOf(g.DiceTableRollEnableBackup, isFlag))
        return false;
    int entered = 0;
    for (int c = 0; c < kColumns; ++c) {
        if (g.GameType == 1 && c != 1) continue;
        for (int r = 0; r < kRows; ++r) {
            if (!isSumRow(r) && hasValue(g.MainTable[c][r])) ++entered;
        }
    }
    return entered == g.NumberEnters;
}

bool parseInt(std::string_view s, int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

}  // namespace

RunningGame RunningGame::capture(const App& app) {
    const GameState& s = app.game;
    RunningGame g;
    g.GameType = s.GameType;
    g.MainTable = s.MainTable;
    g.MainTableBackup = s.MainTableBackup;
    g.MainTableBackupNapoved = s.MainTableBackupNapoved;
    g.MainTableBackupVpisPoNapovedi = s.MainTableBackupVpisPoNapovedi;
    g.Result = s.Result;
    g.ResultBackup = s.ResultBackup;
    g.NumberEnters = s.NumberEnters;
    g.Napoved = s.Napoved;
    g.VpisNapoved = s.VpisNapoved;
    g.UndoEnable = s.UndoEnable;
    g.DiceTable = s.DiceTable;
    g.DiceTableP = s.DiceTableP;
    g.DiceTableF = s.DiceTableF;
    g.DiceTableRollEnable = s.DiceTableRollEnable;
    g.DiceTableBackup = s.DiceTableBackup;
    g.DiceTableBackupP = s.DiceTableBackupP;
    g.DiceTableBackupF = s.DiceTableBackupF;
    g.DiceTableRollEnableBackup = s.DiceTableRollEnableBackup;
    g.NumberRolls = s.NumberRolls;
    g.NumberRollsBackup = s.NumberRollsBackup;
    if (app.tournament.TournamentPlay == 1) {
        g.TournamentGameID = app.tournament.TournamentGameID;
        g.TournamentIForGame = app.tournament.TournamentIForGame;
    }
    g.PlayerZPN = app.player.PlayerZPN;
    g.PlayerName = app.player.PlayerName;
    g.HintShown = s.HintShown;
    return g;
}

void RunningGame::apply(App& app) const {
    GameState& s = app.game;
    s.GameType = GameType;
    s.MainTable = MainTable;
    s.MainTableBackup = MainTableBackup;
    s.MainTableBackupNapoved = MainTableBackupNapoved;
    s.MainTableBackupVpisPoNapovedi = MainTableBackupVpisPoNapovedi;
    s.Result = Result;
    s.ResultBackup = ResultBackup;
    s.NumberEnters = NumberEnters;
    s.Napoved = Napoved;
    s.VpisNapoved = VpisNapoved;
    s.UndoEnable = UndoEnable;
    s.DiceTable = DiceTable;
    s.DiceTableP = DiceTableP;
    s.DiceTableF = DiceTableF;
    s.DiceTableRollEnable = DiceTableRollEnable;
    s.DiceTableBackup = DiceTableBackup;
    s.DiceTableBackupP = DiceTableBackupP;
    s.DiceTableBackupF = DiceTableBackupF;
    s.DiceTableRollEnableBackup = DiceTableRollEnableBackup;
    s.NumberRolls = NumberRolls;
    s.NumberRollsBackup = NumberRollsBackup;
    s.HintShown = HintShown;
    s.DiceRollFaze.fill(-1);
    s.DiceRolling = 0;
    s.GameSaved = 0;
}

void RunningGame::applyTournament(App& app) const {
    // A tournament game goes on counting for its tournament, unless a saved one still
    // waits for its link: there is room for one link only, so this one plays for fun.
    TournamentState& t = app.tournament;
    if (TournamentGameID > 0 && app.net.TournamentGameLocalID == 0) {
        t.TournamentPlay = 1;
        t.TournamentGameID = TournamentGameID;
        t.TournamentIForGame = TournamentIForGame;
    } else if (app.net.TournamentGameLocalID == 0) {
        t.TournamentPlay = 0;
    }
}

std::string RunningGame::serialize() const {
    RunningGame copy = *this;
    std::string body = std::string(kHeader) + "\nVersion=" + std::to_string(kVersion) + "\n";
    for (const Key& k : keys()) {
        body += k.name;
        body += '=';
        bool first = true;
        for (const int* v : k.cells(copy)) {
            if (!first) body += ',';
            body += std::to_string(*v);
            first = false;
        }
        body += '\n';
    }
    body += std::string(kNameKey) + escapeName(copy.PlayerName) + "\n";
    if (copy.HintShown) body += std::string(kHintLine) + "\n";
    char check[16];
    std::snprintf(check, sizeof check, "%08x", checksum(body));
    return body + std::string(kCheckKey) + check + "\n";
}

std::optional<RunningGame> RunningGame::parse(std::string_view text) {
    const auto at = text.rfind(kCheckKey);
    if (at == std::string_view::npos || (at > 0 && text[at - 1] != '\n')) return std::nullopt;
    const std::string_view body = text.substr(0, at);
    std::string_view check = text.substr(at + kCheckKey.size());
    if (!check.empty() && check.back() == '\n') check.remove_suffix(1);
    char want[16];
    std::snprintf(want, sizeof want, "%08x", checksum(body));
    if (check != want) return std::nullopt;

    std::vector<std::string_view> lines;
    for (std::size_t pos = 0; pos < body.size();) {
        const auto nl = body.find('\n', pos);
        if (nl == std::string_view::npos) return std::nullopt;
        lines.push_back(body.substr(pos, nl - pos));
        pos = nl + 1;
    }
    const auto& k = keys();
    if (lines.size() < 2 || lines[0] != kHeader) return std::nullopt;
    int version = 0;
    if (lines[1] == "Version=1") {
        version = 1;
    } else if (lines[1] == "Version=" + std::to_string(kVersion)) {
        version = kVersion;
    } else {
        return std::nullopt;
    }
    const std::size_t count = keyCount(version);
    const std::size_t named = version == 1 ? 0 : 1;
    RunningGame g;
    if (named && lines.size() == count + named + 3 && lines.back() == kHintLine) {
        g.HintShown = 1;
        lines.pop_back();
    }
    if (lines.size() != count + named + 2) return std::nullopt;

    for (std::size_t i = 0; i < count; ++i) {
        std::string_view line = lines[i + 2];
        const std::string_view name = k[i].name;
        if (line.substr(0, name.size()) != name || line.size() <= name.size() ||
            line[name.size()] != '=')
            return std::nullopt;
        line.remove_prefix(name.size() + 1);
        const std::vector<int*> cells = k[i].cells(g);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const auto comma = line.find(',');
            const bool last = c + 1 == cells.size();
            if (last != (comma == std::string_view::npos)) return std::nullopt;
            if (!parseInt(line.substr(0, comma), *cells[c])) return std::nullopt;
            line = last ? std::string_view{} : line.substr(comma + 1);
        }
    }
    if (named) {
        const std::string_view line = lines.back();
        if (line.substr(0, kNameKey.size()) != kNameKey) return std::nullopt;
        auto name = unescapeName(line.substr(kNameKey.size()));
        if (!name) return std::nullopt;
        g.PlayerName = std::move(*name);
    } else {
        g.TournamentGameID = 0;
        g.TournamentIForGame = -1;
    }
    if (!consistent(g)) return std::nullopt;
    return g;
}

RunningGameFound game::readRunningGame(App& app, RunningGame& out) {
    if (!app.pf.files.exists(kRunningGameFile)) return RunningGameFound::None;
    const auto text = app.pf.files.read(kRunningGameFile);
    const auto game = text ? RunningGame::parse(*text) : std::nullopt;
    if (!game) {
        app.pf.files.remove(kRunningGameFile);
        return RunningGameFound::Damaged;
    }
    out = *game;
    return RunningGameFound::Game;
}

void game::keepRunningGame(App& app, const RunningGame& game) {
    if (game.blank()) {
        game::forgetRunningGame(app);
        return;
    }
    app.pf.files.write(kRunningGameFile, game.serialize());
}

void game::forgetRunningGame(App& app) {
    // also when the disk never got it: a write of it still waiting must not follow
    app.pf.files.remove(kRunningGameFile);
}

}  // namespace zubrel
