#include "results/ResultHeaderText.h"

#include "core/shell/Text.h"
#include "net/GameRead.h"
#include "net/Refresh.h"
#include "results/ResultTable.h"
#include "results/ResultsLayout.h"

namespace zubrel {

ResultHeaderText::ResultHeaderText(App& app) : Widget(app, results::kHeader) {
    text = [&app] { return std::string(tr(app, "Results", "Rezultati")); };
    header::styleTitle(*this);
}

void ResultHeaderText::onTimer(int) {
    net::showWaiting(app_);
}

}  // namespace zubrel
