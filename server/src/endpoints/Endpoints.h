#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/Clock.h"
#include "endpoints/Accounts.h"
#include "endpoints/ListCache.h"
#include "endpoints/Query.h"
#include "model/Store.h"
#include "rules/Settlement.h"

namespace zubrel::server {

// The game's calls, one small handler each: read the query, ask the accounts or the store,
// lay out the reply. A handler throws MalformedQuery or StoreError on failure; the service
// turns both into the endpoint's failure reply.
class Endpoints {
  public:
    Endpoints(Store& store, Accounts& accounts, const Clock& clock, Settlement& settlement)
        : store_(store), accounts_(accounts), clock_(clock), settlement_(settlement) {}

    std::string playerInsert(const Query& q);
    std::string playerFind(const Query& q);
    std::string playerAttributes(const Query& q);
    std::string playerSetEmail(const Query& q);
    std::string playerSetPassword(const Query& q);
    std::string mailForgotPassword(const Query& q);
    std::string gameInsertLine(const Query& q);
    // The upload handed to the store's writer from the event loop, so it never waits for
    // the database, and answered from there, with no thread waiting for it: answer is
    // called once, with the reply, or with nullopt when gameInsertLine must answer it after
    // all (the store failed, or its proof was not the one the cache knew), or with the
    // failure of a database that is away, which is answered as such at once. False when it
    // was not begun (a proof not known in memory, an award due, a line to refuse, a store that does
    // not take games so): gameInsertLine answers it then.
    using Answer = std::function<void(std::optional<std::string>, std::exception_ptr unavailable)>;
    bool gameInsertLineLater(const Query& q, Answer answer);
    std::string gameRead(const Query& q);
    // gameRead's reply when it is a list the cache keeps (null for the others): the one it
    // keeps, so that its gzip encoding is made once for every client.
    std::shared_ptr<const ListReply> keptGameRead(const Query& q);
    // The reply gameRead would give, when it is cached and known current without waiting
    // for anything; else null. Never throws: for the service's event loop.
    std::shared_ptr<const ListReply> cachedGameRead(const Query& q) noexcept;
    std::string rankRead(const Query& q);
    std::string messagesRead(const Query& q);
    std::string tournamentRead(const Query& q);
    std::string tournamentPlayerRead(const Query& q);
    std::string tournamentPlayerJoin(const Query& q);
    std::string tournamentGameStart(const Query& q);
    std::string tournamentGameSave(const Query& q);
    std::string starsRead(const Query& q);

    static constexpr std::size_t kMaxRows = 100;

  private:
    struct ListAsked {
        std::int64_t gameType, playerId, tournamentId;
        int year, month;     // month 0: all time
        ListCache::Key key;  // for the cache, when no tournament
    };
    static ListAsked listAsked(const Query& q);
    // The client's address and the device token a game sends beside its proofs ("device").
    static Requester requester(const Query& q) {
        return {q.clientAddress(), q.optionalText("device")};
    }
    std::string tournamentStandings(std::int64_t tournamentId, std::int64_t gameType);

    Store& store_;
    Accounts& accounts_;
    const Clock& clock_;
    Settlement& settlement_;
    ListCache lists_;
};

}  // namespace zubrel::server
