#pragma once

#include <httplib.h>

#include <memory>
#include <string>

#include "AccessLog.h"
#include "Endpoints.h"

namespace zubrel::server {

// The HTTP(S) front of the service: the route table, the access log and the one error
// handler. Plain HTTP is refused unless the address is a loopback one.
class Service {
  public:
    struct Settings {
        std::string host = "127.0.0.1";
        int port = 8443;  // 0: any free port
        std::string certFile;
        std::string keyFile;
        std::size_t threads = 8;
        // Longer targets get 414; the longest the game sends (an upload) is well under it.
        std::size_t maxTargetLength = 2048;
    };

    Service(Settings settings, Endpoints& endpoints, AccessLog& log);

    // Binds the socket; returns the port (useful with port 0). Throws when it cannot.
    int bind();
    // Serves until stop(); call after bind().
    void run();
    void stop();
    bool isTls() const { return tls_; }
    bool isRunning() const { return server_->is_running(); }

    static bool isLoopback(const std::string& host);

  private:
    void registerRoutes();

    Settings settings_;
    Endpoints& endpoints_;
    AccessLog& log_;
    bool tls_ = false;
    std::unique_ptr<httplib::Server> server_;
};

}  // namespace zubrel::server
