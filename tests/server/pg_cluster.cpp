// The ctest fixture of the PostgreSQL runs: `start DIR` leaves a fresh cluster running in DIR,
// `stop DIR` ends and removes it.
#include <iostream>

#include "PgCluster.h"

using namespace zubrel::server::testing;

int main(int argc, char** argv) {
    const std::string command = argc == 3 ? argv[1] : "";
    if (command != "start" && command != "stop") {
        std::cerr << "usage: zubrel_test_pg start|stop DIR\n";
        return 2;
    }
    if (!postgresBinaries()) {
        std::cout << "PostgreSQL is not installed: the store's tests on PostgreSQL are skipped\n";
        return 0;
    }
    try {
        if (command == "start") {
            PgCluster cluster(argv[2]);
            cluster.keep();
            std::cout << "PostgreSQL test cluster on " << cluster.url("…") << "\n";
        } else {
            PgCluster(argv[2], false).remove();
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
