#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zubrel::server {

struct Options {
    std::string host = "127.0.0.1";
    int port = 8443;
    std::string database;  // empty: the data folder's zubrel.db
    // PostgreSQL: the longest a statement may take, and a silent database is waited for.
    int dbTimeout = 10;
    std::size_t threads = 8;
    unsigned loops = 4;  // event loops holding the connections
    std::string tlsCert;
    std::string tlsKey;
    std::string outbox;  // empty: "outbox" beside the database
    std::string mailCommand;
    std::string logFile;           // empty: stderr
    unsigned maxPerAddress = 256;  // open connections from one client address; 0: no limit
    unsigned idleTimeout = 15;     // seconds a connection may send nothing
    // The game's preview player (its build setting PreviewPlayerName): refused at
    // registration, so that only the operator's account sees unpublished news.
    std::string previewName = "ZubrelPreview";
    // Wrong passwords from one client address before it is slowed down; 0: never (behind a
    // proxy every client has the proxy's address).
    unsigned failuresPerAddress = 20;
    std::string webFolder;  // the web game's files, served at "/"; empty: none
    // New players from one client address in an hour; 0: any (behind a proxy).
    unsigned registrationsPerAddress = 10;
};

// Parses the command line; on a mistake returns nullopt and sets error.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
std::string usage();
// ${XDG_DATA_HOME:-$HOME/.local/share}/zubrel/server
std::string defaultDataFolder();

}  // namespace zubrel::server
