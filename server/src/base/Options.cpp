/*
 * Turns the command line into Options and supplies the usage text and the default data folder.
 * parseOptions starts from the defaults in Options and reads the arguments as pairs of key and
 * value, so a repeated option overwrites the earlier one. The first mistake ends the parse with a
 * message in error. Numbers pass through parseNumber, whose bounds make the later narrowing casts
 * lossless. Files, folders and addresses are taken as text; whether they exist or can be used is
 * not checked here.
 */
#include "base/Options.h"

#include <charconv>
#include <cstdlib>

namespace zubrel::server {
namespace {

// The whole text must be a number: "80x" stops at the x and fails, and an empty text, a leading
// blank or a plus sign fails too. A number outside the range is still written to out, so out
// counts only when this returns true.
bool parseNumber(const std::string& text, long long low, long long high, long long& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && out >= low && out <= high;
}

// "127.0.0.1:8443", "[::1]:8443"
bool parseListen(const std::string& value, Options& options) {
    std::string host;
    std::string port;
    // An IPv6 address has colons of its own, so brackets mark where it ends.
    if (!value.empty() && value[0] == '[') {
        auto close = value.find(']');
        // In "[::1]:8443" the bracket closes at 4 and the colon must be at 5; the host is then the
        // 3 characters from 1, and the port starts at 6.
        if (close == std::string::npos || close + 1 >= value.size() || value[close + 1] != ':')
            return false;
        host = value.substr(1, close - 1);
        port = value.substr(close + 2);
    } else {
        auto colon = value.rfind(':');
        if (colon == std::string::npos) return false;
        host = value.substr(0, colon);
        port = value.substr(colon + 1);
    }
    long long number = 0;
    // Both forms meet here, so ":8443" and "[]:8443" fail alike for want of a host. Port 0 passes;
    // binding to it lets the system pick a free port. Options are changed only after both parts
    // passed.
    if (host.empty() || !parseNumber(port, 0, 65535, number)) return false;
    options.host = host;
    options.port = static_cast<int>(number);
    return true;
}

}  // namespace

std::string usage() {
    return "usage: zubrel-server [--listen ADDR:PORT] [--db FILE|postgresql://...] [--threads N]\n"
           "                     [--loops N] [--tls-cert PEM --tls-key PEM]\n"
           "                     [--outbox DIR | --mail-command CMD] [--log FILE]\n"
           "                     [--max-per-address N] [--idle-timeout SECONDS]\n"
           "                     [--preview-name NAME] [--failures-per-address N]\n"
           "                     [--db-timeout SECONDS] [--web DIR]\n"
           "                     [--registrations-per-address N]\n"
           "       zubrel-server admin [--db FILE] news add|publish|list ...\n"
           "       zubrel-server admin [--db FILE] tournament add|list|show|cancel|finish ...\n"
           "       zubrel-server admin [--db FILE] backup FILE\n"
           "       zubrel-server admin [--db FILE] migrate-to postgresql://...\n"
           "       zubrel-server --version\n"
           "Plain HTTP (no certificate) is allowed on a loopback address only.\n"
           "--db takes a SQLite file or a PostgreSQL URL; the admin commands take both.\n"
           "--web serves the web game's files from DIR at /, beside the endpoints.\n";
}

std::string defaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base;
    // An empty XDG_DATA_HOME counts as unset; otherwise the folder would land at the root as
    // "/zubrel/server". Without HOME either, the path is relative to the working directory.
    if (xdg && *xdg) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home ? home : ".") + "/.local/share";
    }
    return base + "/zubrel/server";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& key = args[i];
        // Every option takes a value, and this is tested before the key is looked at: an unknown
        // word at the end is reported as missing its value, not as unknown.
        if (i + 1 >= args.size()) {
            error = "missing value for " + key;
            return std::nullopt;
        }
        // Steps past the value, so that the loop's own ++i lands on the next key. The word is
        // taken as the value even when it starts with dashes.
        const std::string& value = args[++i];
        long long number = 0;
        if (key == "--listen") {
            if (!parseListen(value, options)) {
                error = "bad --listen " + value;
                return std::nullopt;
            }
        } else if (key == "--db") {
            options.database = value;
        } else if (key == "--db-timeout") {
            if (!parseNumber(value, 1, 3600, number)) {
                error = "bad --db-timeout " + value;
                return std::nullopt;
            }
            options.dbTimeout = static_cast<int>(number);
        } else if (key == "--threads") {
            // The lower bound of 1 rules out a server with no threads; the limits per address
            // below accept 0 because there it switches the limit off.
            if (!parseNumber(value, 1, 256, number)) {
                error = "bad --threads " + value;
                return std::nullopt;
            }
            options.threads = static_cast<std::size_t>(number);
        } else if (key == "--loops") {
            if (!parseNumber(value, 1, 64, number)) {
                error = "bad --loops " + value;
                return std::nullopt;
            }
            options.loops = static_cast<unsigned>(number);
        } else if (key == "--tls-cert") {
            options.tlsCert = value;
        } else if (key == "--tls-key") {
            options.tlsKey = value;
        } else if (key == "--outbox") {
            options.outbox = value;
        } else if (key == "--mail-command") {
            options.mailCommand = value;
        } else if (key == "--log") {
            options.logFile = value;
        } else if (key == "--max-per-address") {
            if (!parseNumber(value, 0, 100000, number)) {
                error = "bad --max-per-address " + value;
                return std::nullopt;
            }
            options.maxPerAddress = static_cast<unsigned>(number);
        } else if (key == "--idle-timeout") {
            if (!parseNumber(value, 1, 3600, number)) {
                error = "bad --idle-timeout " + value;
                return std::nullopt;
            }
            options.idleTimeout = static_cast<unsigned>(number);
        } else if (key == "--web") {
            options.webFolder = value;
        } else if (key == "--preview-name") {
            options.previewName = value;
        } else if (key == "--failures-per-address") {
            if (!parseNumber(value, 0, 1000000, number)) {
                error = "bad --failures-per-address " + value;
                return std::nullopt;
            }
            options.failuresPerAddress = static_cast<unsigned>(number);
        } else if (key == "--registrations-per-address") {
            // Accounts::registerPlayer spaces registrations 3600 / count whole seconds apart, so
            // 3600 is the largest count that still gives a full second.
            if (!parseNumber(value, 0, 3600, number)) {
                error = "bad --registrations-per-address " + value;
                return std::nullopt;
            }
            options.registrationsPerAddress = static_cast<unsigned>(number);
        } else {
            error = "unknown option " + key;
            return std::nullopt;
        }
    }
    // Checked after the loop, so the order of the two options does not matter. Giving neither is
    // allowed, and an empty value counts as not given.
    if (!options.outbox.empty() && !options.mailCommand.empty()) {
        error = "--outbox and --mail-command exclude each other";
        return std::nullopt;
    }
    return options;
}

}  // namespace zubrel::server
