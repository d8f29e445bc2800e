#include "storage/SettingsFile.h"

#include <algorithm>
#include <random>
#include <string>

#include "core/shell/Text.h"
#include "storage/SaveFile.h"

namespace zubrel {
namespace {

constexpr const char* kR0 = "R0";
// The tournament game waiting for its link.
constexpr const char* kTournamentGame = "TG";

std::string slot(int i) {
    return "RP" + std::to_string(i);
}
std::string two(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

int readInt(const IniDoc& doc, const std::string& section, const char* key, int def) {
    return static_cast<int>(doc.getInt(section, key, def));
}

bool registered(int zpn) {
    return zpn != 0 && zpn != -1;
}

// A password that still stands in the file moves into the store; otherwise the store
// supplies it, at once when this run knows it, or later from the keyring's lookup.
// Returns whether the file held one. A player without a number has no account, so a
// password beside one is dropped with the file's rewrite, not kept.
bool takePassword(Credentials& store, int zpn, const std::string& inFile, std::string& out) {
    if (!inFile.empty()) {
        out = registered(zpn) ? inFile : "";
        if (registered(zpn)) store.store(zpn, inFile);
        return true;
    }
    out.clear();
    if (!registered(zpn)) return false;
    if (const auto known = store.load(zpn)) {
        out = *known;
    } else {
        store.lookup(zpn);
    }
    return false;
}

// An empty password is never written over a stored one: it may only mean that the
// store could not be read at start-up.
bool keepPassword(Credentials& store, int zpn, const std::string& password) {
    if (!registered(zpn) || password.empty()) return false;
    store.store(zpn, password);
    return true;
}

// Without a keyring the player must know that a password lasts only this run: once.
void tellIfPasswordsAreForThisRun(App& app, bool stored) {
    if (!stored || app.pf.credentials.persistent() || app.player.PasswordsForThisRunTold) return;
    app.player.PasswordsForThisRunTold = 1;
    if (app.pf.credentials.noProtectedStore()) {
        app.pf.dialogs.showMessage(
            tr(app, "A browser keeps no passwords safely:#they are kept until this page closes",
               "Brskalnik gesel ne hrani varno:#ostanejo le do zaprtja strani"));
        return;
    }
    app.pf.dialogs.showMessage(tr(app,
                                  "No keyring is running:#passwords are kept until Zubrel closes",
                                  "Shramba gesel ne teče:#gesla ostanejo le do konca igre"));
}

}  // namespace

void storage::loadSettings(App& app) {
    if (!saveFilePresent(app)) return;
    const IniDoc& doc = app.pf.files.readIni(kSaveFile);
    SettingsState& s = app.settings;
    PlayerState& p = app.player;
    Credentials& store = app.pf.credentials;

    // Only the two languages exist; an empty or unknown value starts in English.
    s.SettingsLanguage = doc.get(kR0, "SavedSettingsLanguage", "");
    if (s.SettingsLanguage != "SL") s.SettingsLanguage = "EN";
    p.PlayerZPN = readInt(doc, kR0, "SavedZPN", 0);
    p.PlayerName = doc.get(kR0, "SavedPlayerName", "");
    p.PlayerEmail = doc.get(kR0, "SavedPlayerEmail", "");
    p.PlayerXP = readInt(doc, kR0, "SavedPlayerXP", 0);
    p.PlayerLevel = readInt(doc, kR0, "SavedPlayerLevel", 0);
    p.PlayerXPOver = readInt(doc, kR0, "SavedPlayerXPOver", 0);
    p.PlayerDiffNext = readInt(doc, kR0, "SavedPlayerDiffNext", 0);
    bool plainInFile =
        takePassword(store, p.PlayerZPN, doc.get(kR0, "SavedPlayerPassword"), p.PlayerPassword);

    for (int i = 0; i < PlayerState::kOthers; ++i) {
        const std::string sec = slot(i);
        OtherPlayer& o = p.PlayersOther[static_cast<std::size_t>(i)];
        o.PlayersOtherID = readInt(doc, sec, "SavedID", 0);
        o.PlayersOtherName = doc.get(sec, "SavedName");
        o.PlayersOtherEmail = doc.get(sec, "SavedPlayersOtherEmail");
        o.PlayersOtherOrder = readInt(doc, sec, "SavedOrder", 0);
        o.PlayersOtherXP = readInt(doc, sec, "SavedPlayersOtherXP", 0);
        o.PlayersOtherLevel = readInt(doc, sec, "SavedPlayersOtherLevel", 0);
        o.PlayersOtherXPOver = readInt(doc, sec, "SavedPlayersXPOver", 0);
        o.PlayersOtherDiffNext = readInt(doc, sec, "SavedPlayersDiffNext", 0);
        plainInFile |=
            takePassword(store, o.PlayersOtherID, doc.get(sec, "SavedPlayersOtherPassword"),
                         o.PlayersOtherPassword);
    }

    // After the players' passwords, which the first upload pass waits for.
    if (const auto token = store.load(kDeviceTokenEntry)) {
        p.DeviceToken = *token;
    } else {
        store.lookup(kDeviceTokenEntry);
    }

    // A colour number the dice have no picture for would make the dice vanish.
    auto colour = [&](const std::string& key, int def) {
        const int c = readInt(doc, kR0, key.c_str(), def);
        return c >= 1 && c <= 12 ? c : def;
    };
    s.DiceColorSystem = readInt(doc, kR0, "SavedDiceColorSystem", 1);
    s.DiceColorOne = colour("SavedDiceColorOne", 5);
    for (int f = 1; f <= 6; ++f) {
        const auto i = static_cast<std::size_t>(f);
        s.DiceColorDot[i] = colour("SavedDiceColorDot" + two(f), f);
        s.DiceColor[i] = colour("SavedDiceColor" + two(f), 5);
    }
    s.SettingsLayoutLeftRight = readInt(doc, kR0, "SavedSettingsLayoutLeftRight", 1);
    s.SettingsScorePreview = readInt(doc, kR0, "SavedSettingsScorePreview", 0) == 1 ? 1 : 0;

    // A tournament game saved on the device but not yet linked to its tournament game is
    // linked when the upload of a later run is accepted. Anything short of a whole pending
    // link is no link.
    TournamentState& t = app.tournament;
    NetState& n = app.net;
    const int play = readInt(doc, kTournamentGame, "SavedTournamentPlay", 0);
    const int gameId = readInt(doc, kTournamentGame, "SavedTournamentGameID", 0);
    const int localId = readInt(doc, kTournamentGame, "SavedTournamentGameLocalID", 0);
    if (play == 1 && gameId > 0 && localId != 0) {
        t.TournamentPlay = 1;
        t.TournamentGameID = gameId;
        n.TournamentGameLocalID = localId;
        n.TournamentLinkGameID =
            std::max(0LL, doc.getInt(kTournamentGame, "SavedTournamentLinkGameID"));
    }

    if (plainInFile) storage::saveSettings(app);
}

void storage::takeCredential(App& app, const CredentialOutcome& outcome) {
    PlayerState& p = app.player;
    switch (outcome.kind) {
        case CredentialOutcome::Kind::Found:
            // A token made meanwhile is the one kept from now on.
            if (outcome.player == kDeviceTokenEntry) {
                if (p.DeviceToken.empty()) p.DeviceToken = outcome.password;
                break;
            }
            // A password typed meanwhile is newer than the keyring's.
            if (p.PlayerZPN == outcome.player && p.PlayerPassword.empty()) {
                p.PlayerPassword = outcome.password;
            }
            for (OtherPlayer& o : p.PlayersOther) {
                if (o.PlayersOtherID == outcome.player && o.PlayersOtherPassword.empty()) {
                    o.PlayersOtherPassword = outcome.password;
                }
            }
            break;
        case CredentialOutcome::Kind::StoreFailed:
            tellIfPasswordsAreForThisRun(app, true);
            break;
        case CredentialOutcome::Kind::Missing:
            break;
    }
}

void storage::keepDeviceToken(App& app) {
    PlayerState& p = app.player;
    if (!p.DeviceToken.empty()) return;
    // A secret, so from the system's source of randomness, never the game's dice: 32
    // characters of 64, 192 bits.
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::random_device source;
    std::string token;
    while (token.size() < 32) {
        for (unsigned bits = source(), i = 0; i < 5 && token.size() < 32; ++i, bits >>= 6)
            token += kAlphabet[bits & 63];
    }
    p.DeviceToken = token;
    app.pf.credentials.store(kDeviceTokenEntry, token);
}

void storage::saveSettings(App& app) {
    const SettingsState& s = app.settings;
    const PlayerState& p = app.player;
    Credentials& store = app.pf.credentials;

    bool stored = keepPassword(store, p.PlayerZPN, p.PlayerPassword);
    for (const OtherPlayer& o : p.PlayersOther) {
        stored |= keepPassword(store, o.PlayersOtherID, o.PlayersOtherPassword);
    }
    tellIfPasswordsAreForThisRun(app, stored);

    auto doc = openSaveFile(app);
    if (!doc) return;
    doc->set(kR0, "SavedSettingsLanguage", s.SettingsLanguage);
    doc->setInt(kR0, "SavedZPN", p.PlayerZPN);
    doc->set(kR0, "SavedPlayerName", p.PlayerName);
    doc->set(kR0, "SavedPlayerPassword", "");
    doc->set(kR0, "SavedPlayerEmail", p.PlayerEmail);
    doc->setInt(kR0, "SavedPlayerXP", p.PlayerXP);
    doc->setInt(kR0, "SavedPlayerLevel", p.PlayerLevel);
    doc->setInt(kR0, "SavedPlayerXPOver", p.PlayerXPOver);
    doc->setInt(kR0, "SavedPlayerDiffNext", p.PlayerDiffNext);

    for (int i = 0; i < PlayerState::kOthers; ++i) {
        const std::string sec = slot(i);
        const OtherPlayer& o = p.PlayersOther[static_cast<std::size_t>(i)];
        doc->setInt(sec, "SavedID", o.PlayersOtherID);
        doc->set(sec, "SavedName", o.PlayersOtherName);
        doc->set(sec, "SavedPlayersOtherPassword", "");
        doc->set(sec, "SavedPlayersOtherEmail", o.PlayersOtherEmail);
        doc->setInt(sec, "SavedOrder", o.PlayersOtherOrder);
        doc->setInt(sec, "SavedPlayersOtherXP", o.PlayersOtherXP);
        doc->setInt(sec, "SavedPlayersOtherLevel", o.PlayersOtherLevel);
        doc->setInt(sec, "SavedPlayersXPOver", o.PlayersOtherXPOver);
        doc->setInt(sec, "SavedPlayersDiffNext", o.PlayersOtherDiffNext);
    }

    doc->setInt(kR0, "SavedDiceColorSystem", s.DiceColorSystem);
    doc->setInt(kR0, "SavedDiceColorOne", s.DiceColorOne);
    for (int f = 1; f <= 6; ++f) {
        doc->setInt(kR0, "SavedDiceColorDot" + two(f), s.DiceColorDot[static_cast<std::size_t>(f)]);
    }
    for (int f = 1; f <= 6; ++f) {
        doc->setInt(kR0, "SavedDiceColor" + two(f), s.DiceColor[static_cast<std::size_t>(f)]);
    }
    doc->setInt(kR0, "SavedSettingsLayoutLeftRight", s.SettingsLayoutLeftRight);
    doc->setInt(kR0, "SavedSettingsScorePreview", s.SettingsScorePreview);
    doc->setInt(kTournamentGame, "SavedTournamentPlay", app.tournament.TournamentPlay);
    doc->setInt(kTournamentGame, "SavedTournamentGameID", app.tournament.TournamentGameID);
    doc->setInt(kTournamentGame, "SavedTournamentGameLocalID", app.net.TournamentGameLocalID);
    // Only while a link is to be sent again, so a file without one stays as it was.
    if (app.net.TournamentLinkGameID > 0) {
        doc->setInt(kTournamentGame, "SavedTournamentLinkGameID", app.net.TournamentLinkGameID);
    } else {
        doc->removeKey(kTournamentGame, "SavedTournamentLinkGameID");
    }
    app.pf.files.writeIni(kSaveFile, *doc);
}

}  // namespace zubrel
