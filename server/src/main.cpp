#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <iostream>
#include <thread>

#include "ServerInstance.h"
#include "ZubrelVersion.h"
#include "admin/NewsAdmin.h"
#include "base/PrivateFiles.h"

using namespace zubrel::server;

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << usage();
        return 0;
    }
    if (!args.empty() && args[0] == "--version") {
        std::cout << "zubrel-server " ZUBREL_VERSION "\n";
        return 0;
    }
    if (!args.empty() && args[0] == "admin")
        return runAdmin({args.begin() + 1, args.end()}, std::cin, std::cout, std::cerr,
                        SystemClock());
    std::string error;
    auto options = parseOptions(args, error);
    if (!options) {
        std::cerr << "zubrel-server: " << error << "\n" << usage();
        return 2;
    }

    // Every open connection is a descriptor: allow as many as the system lets this process.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }

    // SIGINT and SIGTERM end the service cleanly: a thread waits for them and stops it.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        SystemClock clock;
        std::ofstream logFile;
        if (!options->logFile.empty()) {
            makePrivateFile(options->logFile);
            logFile.open(options->logFile, std::ios::app);
            if (!logFile) throw std::runtime_error("cannot open the log " + options->logFile);
        }
        ServerInstance server(*options, clock, logFile.is_open() ? logFile : std::cerr);
        server.bind();
        std::thread waiter([&] {
            int signal = 0;
            sigwait(&signals, &signal);
            server.stop();
        });
        server.run();
        // The listener can also end on its own (a socket error): wake the waiter then.
        pthread_kill(waiter.native_handle(), SIGTERM);
        waiter.join();
    } catch (const std::exception& e) {
        std::cerr << "zubrel-server: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
