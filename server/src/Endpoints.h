#pragma once

#include <string>

#include "Accounts.h"
#include "Clock.h"
#include "Query.h"
#include "Store.h"

namespace zubrel::server {

// The game's calls, one small handler each: read the query, ask the accounts or the store,
// lay out the reply. A handler throws MalformedQuery or StoreError on failure; the service
// turns both into the endpoint's failure reply.
class Endpoints {
  public:
    Endpoints(Store& store, Accounts& accounts, const Clock& clock)
        : store_(store), accounts_(accounts), clock_(clock) {}

    std::string playerInsert(const Query& q);
    std::string playerFind(const Query& q);
    std::string playerAttributes(const Query& q);
    std::string playerSetEmail(const Query& q);
    std::string playerSetPassword(const Query& q);
    std::string mailForgotPassword(const Query& q);
    std::string gameInsertLine(const Query& q);
    std::string gameRead(const Query& q);
    std::string rankRead(const Query& q);
    std::string messagesRead(const Query& q);

    static constexpr std::size_t kMaxRows = 100;

  private:
    Store& store_;
    Accounts& accounts_;
    const Clock& clock_;
};

}  // namespace zubrel::server
