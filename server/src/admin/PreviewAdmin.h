#pragma once
// zubrel-server admin [--db FILE] preview-player [NAME]: the operator's own account under the
// preview player's name, which nobody can register through the game.
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "model/Store.h"

namespace zubrel::server {

inline constexpr const char* kPreviewUsage =
    "       zubrel-server admin [--db FILE] preview-player [NAME]   (password on standard input)\n";

// Creates the preview player (NAME, default the service's preview name) with the password
// read from the first line of in, or gives the existing one that password. Exit codes as
// runAdmin's.
int runPreviewAdmin(Store& store, const Clock& clock, const std::vector<std::string>& args,
                    std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace zubrel::server
