#include "storage/SaveFile.h"

namespace zubrel {

std::optional<IniDoc> openSaveFile(const App& app) {
    if (!app.pf.files.exists(kSaveFile)) return IniDoc{};
    const auto text = app.pf.files.read(kSaveFile);
    if (!text) return std::nullopt;
    return IniDoc::parse(*text);
}

}  // namespace zubrel
