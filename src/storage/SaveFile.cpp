#include "storage/SaveFile.h"

namespace zubrel {

bool saveFilePresent(const App& app) {
    return app.pf.files.present(kSaveFile);
}

IniDoc* openSaveFile(const App& app) {
    return app.pf.files.editIni(kSaveFile);
}

}  // namespace zubrel
