#include "endpoints/Endpoints.h"
#include "endpoints/Replies.h"
#include "rules/Tournament.h"

namespace zubrel::server {
namespace {

// The tournament calls answer one value, read by the game as a whole: no leading blank.
const std::string kFailed = "-1";

}  // namespace

std::string Endpoints::tournamentRead(const Query&) {
    settlement_.settleDue();
    const std::int64_t now = clock_.now();
    return tournament::listReply(
        store_.listTournaments(now - tournament::kListedAfterEnd, tournament::kMaxListed), now);
}

std::string Endpoints::tournamentPlayerRead(const Query& q) {
    settlement_.settleDue();
    const std::int64_t player = q.integer("idPlayer");
    if (player <= 0) return tournament::entriesReply({});
    return tournament::entriesReply(store_.playerEntries(
        player, clock_.now() - tournament::kListedAfterEnd, tournament::kMaxEntries));
}

// The games left the game sends are its own idea of the count; the service keeps its own.
std::string Endpoints::tournamentPlayerJoin(const Query& q) {
    const std::int64_t tournamentId = q.integer("idTournament");
    const std::int64_t status = q.integer("Status");
    (void)q.integer("GamesLeft");  // must be there, as the game sends it
    if (status != tournament::kJoined && status != tournament::kLeft) return kFailed;
    auto player = accounts_.checkProof(q.integer("idPlayer"), q.text("pass"), requester(q));
    if (!player) return kFailed;
    settlement_.settleDue();
    auto outcome =
        store_.joinTournament(tournamentId, player->id, static_cast<int>(status), clock_.now());
    return outcome ? std::to_string(*outcome) : kFailed;
}

std::string Endpoints::tournamentGameStart(const Query& q) {
    const std::int64_t tournamentId = q.integer("idTournament");
    auto player = accounts_.checkProof(q.integer("idPlayer"), q.text("pass"), requester(q));
    if (!player) return kFailed;
    settlement_.settleDue();
    auto outcome = store_.startTournamentGame(tournamentId, player->id, clock_.now());
    switch (outcome.kind) {
        case GameStartOutcome::Started:
            return std::to_string(outcome.tournamentGameId);
        case GameStartOutcome::NotJoined:
            return "-3";
        case GameStartOutcome::NoGamesLeft:
            return "-2";
        case GameStartOutcome::Refused:
            break;
    }
    return kFailed;
}

// The link carries no proof: the game linked must be the tournament game's player's own.
// A refusal is for good and says why: "-2" the tournament closed before the game (cancelled,
// or the game played after the end), "-3" the game does not count for that tournament game.
// "-1" stays the failure of the request itself, which the game may send again.
std::string Endpoints::tournamentGameSave(const Query& q) {
    const std::int64_t tournamentGameId = q.integer("idTournamentGame");
    const std::int64_t gameId = q.integer("idGame");
    settlement_.settleDue();
    const LinkOutcome link = store_.linkTournamentGame(tournamentGameId, gameId, clock_.now());
    if (link.kind == LinkOutcome::Closed) return "-2";
    if (link.kind == LinkOutcome::Refused) return "-3";
    // A game that arrives after the end changes a settled result: settle again at once.
    if (auto t = store_.tournamentById(link.tournamentId); t && t->end < clock_.now()) {
        settlement_.markDue();
        settlement_.settleDue();
    }
    return "1";
}

std::string Endpoints::starsRead(const Query& q) {
    const std::int64_t type = q.integer("GameType");
    if (type != 1 && type != 4) throw MalformedQuery("bad game type");
    settlement_.settleDue();
    return tournament::starsReply(store_.readStars(static_cast<int>(type), kMaxRows));
}

std::string Endpoints::tournamentStandings(std::int64_t tournamentId, std::int64_t gameType) {
    settlement_.settleDue();
    auto t = store_.tournamentById(tournamentId);
    if (!t || t->cancelled || t->gameType != gameType) return replies::games({});
    std::vector<StoredGame> rows;
    for (auto& row : store_.standings(tournamentId)) {
        if (rows.size() == kMaxRows) break;
        rows.push_back(std::move(row.best));
    }
    return replies::games(rows);
}

}  // namespace zubrel::server
