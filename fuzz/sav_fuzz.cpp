// "Zubrel.sav": whatever the file holds, the game reads it, and what it then writes is
// read back into the same state and written again unchanged.
#include <cstdint>
#include <string>

#include "FuzzApp.h"
#include "storage/LocalResults.h"
#include "storage/SaveFile.h"
#include "storage/SettingsFile.h"

using namespace zubrel;

namespace {

void load(App& app) {
    storage::loadSettings(app);
    storage::loadLocalResults(app);
}

void save(App& app) {
    storage::saveSettings(app);
    storage::writeLocalResults(app);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzApp f;
    f.files.write(kSaveFile, std::string(reinterpret_cast<const char*>(data), size));
    load(f.app);
    for (int type : {1, 4}) {
        const int n = f.app.results.localCount(type);
        fuzz::require(n >= 0 && n <= static_cast<int>(f.app.results.local(type).size()),
                      "a list count lies within the list");
    }
    save(f.app);
    const std::string written = f.files.read(kSaveFile).value_or("");

    // A fresh game on the same files and keyring.
    App second{f.app.pf};
    load(second);
    const std::string before = fuzz::dumpState(f.app);
    const std::string after = fuzz::dumpState(second);
    fuzz::requireSame(before, after, "the file written is read back into the same state");
    save(second);
    fuzz::require(f.files.read(kSaveFile).value_or("") == written,
                  "the file read back is written unchanged", written);
    return 0;
}
