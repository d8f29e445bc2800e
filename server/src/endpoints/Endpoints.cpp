/*
 * Answers the game's calls for accounts, finished games and result lists: a handler reads its
 * fields from the query, lets the accounts, the store or the settlement do the work, and renders
 * the result through replies. Uploads take one of two paths, a blocking one and one answered from
 * the store's callback; both put the line through the same checks and both tell the list cache
 * about a newly created game. List reads share one validation step, then sync the cache with the
 * store's count of level changes before they look anything up.
 */
#include "endpoints/Endpoints.h"

#include <charconv>

#include "endpoints/Replies.h"
#include "rules/Experience.h"
#include "rules/TableCheck.h"
#include "rules/UploadLine.h"

namespace zubrel::server {
namespace {

const std::string kFailed = "-1";
const std::string kDone = "1";

// The registration stamp comes as "2024-3-5_9:7:3" (no leading zeros); it is kept in the
// zero-filled form.
std::string parseCreated(const std::string& value) {
    int fields[6];
    const char* p = value.data();
    const char* end = p + value.size();
    const char separators[] = {'-', '-', '_', ':', ':'};
    // Each round reads one number and, except after the sixth, the one separator allowed at that
    // place.
    for (int i = 0; i < 6; ++i) {
        auto [next, ec] = std::from_chars(p, end, fields[i]);
        // from_chars takes a minus sign, so "2024--3-5_9:7:3" would read as month -3 without the
        // sign check. A number too large for int arrives here as an error code.
        if (ec != std::errc() || next == p || fields[i] < 0) throw MalformedQuery("bad created");
        p = next;
        if (i < 5) {
            if (p == end || *p != separators[i]) throw MalformedQuery("bad created");
            ++p;
        }
    }
    // Text left over after the seconds is refused, as is a date or time that does not exist.
    if (p != end ||
        !isRealDateTime({fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]}))
        throw MalformedQuery("bad created");
    char buffer[64];
    // "2024-3-5_9:7:3" comes out as "2024-03-05 09:07:03".
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", fields[0], fields[1],
                  fields[2], fields[3], fields[4], fields[5]);
    return buffer;
}

}  // namespace

// The stamp is parsed before registerPlayer is entered, so a malformed one throws with nobody
// registered. The client tells the results apart by number: the new player's id, -2 for a name
// already taken, -1 for a refusal.
std::string Endpoints::playerInsert(const Query& q) {
    auto outcome = accounts_.registerPlayer(q.text("name"), q.text("pass"),
                                            parseCreated(q.text("created")), q.clientAddress());
    switch (outcome.status) {
        case Accounts::Registration::Created:
            return replies::shortReply(std::to_string(outcome.playerId));
        case Accounts::Registration::NameTaken:
            return replies::shortReply("-2");
        case Accounts::Registration::Refused:
            break;
    }
    return replies::shortReply(kFailed);
}

std::string Endpoints::playerFind(const Query& q) {
    // Due awards are made before the player is read, so the XP in the reply, and the level worked
    // out from it, already include them.
    settlement_.settleDue();
    auto player = accounts_.login(q.text("name"), q.text("pass"), requester(q));
    if (!player) return replies::shortReply(kFailed);
    return replies::find(*player, levelFor(player->xp));
}

std::string Endpoints::playerAttributes(const Query& q) {
    settlement_.settleDue();
    auto player = accounts_.checkProof(q.integer("idPlayer"), q.text("pass"), requester(q));
    // The failure code goes out bare here, without the shortReply wrapping that playerFind gives
    // it.
    if (!player) return kFailed;
    return replies::attributes(*player, levelFor(player->xp));
}

// The proof travels with the change in one call, so there is no separate checkProof here.
std::string Endpoints::playerSetEmail(const Query& q) {
    bool done =
        accounts_.setEmail(q.integer("idPlayer"), q.text("pass"), q.text("Email"), requester(q));
    return replies::shortReply(done ? kDone : kFailed);
}

std::string Endpoints::playerSetPassword(const Query& q) {
    bool done = accounts_.setPassword(q.integer("idPlayer"), q.text("pass"), q.text("Password"),
                                      requester(q));
    return replies::shortReply(done ? kDone : kFailed);
}

// There is no proof to check in this call: the player is named by account name and mail address
// instead.
std::string Endpoints::mailForgotPassword(const Query& q) {
    bool done =
        accounts_.forgotPassword(q.text("name"), q.text("Email"), q.text("language"), requester(q));
    return replies::shortReply(done ? kDone : kFailed);
}

std::string Endpoints::gameInsertLine(const Query& q) {
    auto game = parseUploadLine(q.text("L00"));
    // The line is judged before the proof, so a line that would be refused anyway never costs a
    // password check.
    if (!game || !isPlausibleUpload(*game, clock_.now()) || !isPossibleGame(*game)) return kFailed;
    // The player is the one named in the uploaded line, not a separate query field, so the proof
    // has to belong to the game's own player.
    if (!accounts_.checkProof(game->playerId, q.text("pass"), requester(q))) return kFailed;
    // The reply carries the player's XP, which an award that is due may have changed.
    settlement_.settleDue();
    // Whole days since the clock's zero: 1700000000 seconds give day 19675.
    std::int64_t day = clock_.now() / (24 * 60 * 60);
    auto outcome =
        store_.insertGame(*game, gameXp(game->gameType, game->result), day, clock_.now());
    // When nothing new was created the cached lists still hold, so they are kept; the reply is
    // laid out from the outcome either way.
    if (outcome.created)
        lists_.gameStored(game->gameType, game->playerId, game->played.year, game->played.month);
    return replies::upload(game->localId, outcome.gameId, outcome.playerXp,
                           levelFor(outcome.playerXp));
}

// Makes the same checks on the line as gameInsertLine. Every return of false comes before the
// store takes the game, and leaves answer uncalled.
bool Endpoints::gameInsertLineLater(const Query& q, Answer answer) {
    auto game = parseUploadLine(q.text("L00"));
    if (!game || !isPlausibleUpload(*game, clock_.now()) || !isPossibleGame(*game)) return false;
    // It runs on the event loop: an award that is due is made the ordinary way first.
    if (settlement_.isDue()) return false;
    // The proof goes to the store along with the game, and the callback learns through
    // outcome.unproven if it did not hold.
    auto proof = accounts_.uploadProof(game->playerId, q.text("pass"), requester(q));
    if (!proof) return false;
    // Read once, so that the day number and the time stored with the game agree.
    const std::int64_t now = clock_.now();
    const NewGame stored{*game, gameXp(game->gameType, game->result), now / (24 * 60 * 60), now};
    return store_.insertGameLater(
        stored, std::move(proof),
        [this, localId = game->localId, type = game->gameType, player = game->playerId,
         played = game->played,
         answer = std::move(answer)](GameInsertOutcome outcome, std::exception_ptr error) {
            std::optional<std::string> reply;
            // Only a database that is away is passed on as an error. Other failures are swallowed,
            // which leaves reply empty and sends the upload to gameInsertLine.
            if (error) {
                try {
                    std::rethrow_exception(error);
                } catch (const StoreUnavailable&) {
                    answer(std::nullopt, error);
                    return;
                } catch (...) {
                }
            }
            if (!error && !outcome.unproven) {
                // An exception here must not escape into the store's code that runs the callback;
                // it becomes an empty reply instead.
                try {
                    if (outcome.created) lists_.gameStored(type, player, played.year, played.month);
                    reply = replies::upload(localId, outcome.gameId, outcome.playerXp,
                                            levelFor(outcome.playerXp));
                } catch (const std::exception&) {
                    reply.reset();
                }
            }
            answer(std::move(reply), nullptr);
        });
}

Endpoints::ListAsked Endpoints::listAsked(const Query& q) {
    std::int64_t type = q.integer("GameType");
    std::int64_t player = q.integer("idPlayer");
    std::int64_t period = q.integer("RP");
    std::int64_t year = q.integer("Year");
    std::int64_t month = q.integer("Month");
    std::int64_t tournament = q.integer("idTournament");
    if ((type != 1 && type != 4) || (period != 0 && period != 1)) throw MalformedQuery("bad list");
    // Year and month count only for a monthly list; an all-time request may carry anything there.
    if (period == 0 && (year < 1 || year > 9999 || month < 1 || month > 12))
        throw MalformedQuery("bad month");
    // Zeroing both gives all all-time requests the same key, whatever year and month they sent.
    if (period == 1) year = month = 0;
    // March 2024 gives 2024 * 12 + 3 = 24291. The smallest month, year 1 month 1, gives 13, so no
    // month collides with the 0 of all time.
    return {type,
            player,
            tournament,
            static_cast<int>(year),
            static_cast<int>(month),
            ListCache::Key{static_cast<int>(type), player, static_cast<int>(year * 12 + month)}};
}

std::string Endpoints::gameRead(const Query& q) {
    if (auto kept = keptGameRead(q)) return kept->body();
    // keptGameRead returned null, which leaves a tournament or a negative player number; the query
    // is read again to tell which. A malformed query has already thrown by now.
    const ListAsked asked = listAsked(q);
    if (asked.tournamentId != 0) return tournamentStandings(asked.tournamentId, asked.gameType);
    return replies::games({});  // a negative number is no player: the list is empty
}

std::shared_ptr<const ListReply> Endpoints::keptGameRead(const Query& q) {
    const ListAsked asked = listAsked(q);
    if (asked.tournamentId != 0 || asked.playerId < 0) return nullptr;
    GameQuery query;
    query.gameType = asked.key.gameType;
    query.playerId = asked.playerId;
    // For all time the year and month of the query stay at their defaults.
    if (asked.month != 0) {
        query.year = asked.year;
        query.month = asked.month;
    }
    query.limit = kMaxRows;
    lists_.sync(store_.levelChanges());
    if (auto cached = lists_.find(asked.key)) return cached;
    // Taken before the store is read. If an upload or a level change moves the generation on
    // during the read, put drops the reply; this caller still gets it, but no later one does.
    const auto generation = lists_.generation();
    auto reply = std::make_shared<const ListReply>(replies::games(store_.readGames(query)));
    lists_.put(asked.key, reply, generation);
    return reply;
}

// Follows keptGameRead as far as the lookup, but a miss returns null where that one would read the
// store.
std::shared_ptr<const ListReply> Endpoints::cachedGameRead(const Query& q) noexcept {
    try {
        const ListAsked asked = listAsked(q);
        if (asked.tournamentId != 0 || asked.playerId < 0) return nullptr;
        // An upload of this process drops the lists it changes before it is answered; the
        // count brings the levels changed anywhere.
        auto levelChanges = store_.levelChangesAtOnce();
        // Without the count there is no telling whether a cached list is current, so none is
        // offered.
        if (!levelChanges) return nullptr;
        lists_.sync(*levelChanges);
        return lists_.find(asked.key);
    } catch (...) {  // a malformed query, or no memory: the worker answers it
        return nullptr;
    }
}

}  // namespace zubrel::server
