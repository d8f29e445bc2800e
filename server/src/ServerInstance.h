#pragma once

#include <memory>
#include <ostream>

#include "base/Clock.h"
#include "base/Options.h"
#include "endpoints/Accounts.h"
#include "endpoints/Endpoints.h"
#include "endpoints/Mailer.h"
#include "endpoints/PasswordHasher.h"
#include "endpoints/ProofCache.h"
#include "front/Service.h"
#include "model/Store.h"
#include "rules/Settlement.h"

namespace zubrel::server {

// The whole service wired together from its options: store, accounts, endpoints, HTTP.
class ServerInstance {
  public:
    ServerInstance(const Options& options, const Clock& clock, std::ostream& log,
                   PasswordHasher::Cost cost = PasswordHasher::kProduction);

    int bind() { return service_->bind(); }
    void run() { service_->run(); }
    void stop() { service_->stop(); }
    bool isTls() const { return service_->isTls(); }
    bool isRunning() const { return service_->isRunning(); }

  private:
    AccessLog log_;
    std::unique_ptr<Store> store_;
    PasswordHasher hasher_;
    ProofCache cache_;
    std::unique_ptr<Mailer> mailer_;
    Accounts accounts_;
    Settlement settlement_;
    Endpoints endpoints_;
    std::unique_ptr<Service> service_;
};

}  // namespace zubrel::server
