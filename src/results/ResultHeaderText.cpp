#include "results/ResultHeaderText.h"

#include "core/shell/Text.h"
#include "net/GameRead.h"
#include "net/Refresh.h"
#include "results/ResultTable.h"
#include "results/ResultsLayout.h"

namespace zubrel {

ResultHeaderText::ResultHeaderText(App& app) : Widget(app, results::kHeader) {
    text = [&app] { return std::string(tr(app, "Results", "Rezultati")); };
    style.font = Font::Title;
    style.color = {255, 255, 255};
    style.align = HAlign::Center;
    style.vcenter = true;
    textX = results::kHeader.w / 2;
    textY = results::kHeader.h / 2;
}

void ResultHeaderText::onTimer(int) {
    script_WaitingTimer(app_);
}

void ResultHeaderText::onHttp(const HttpReply& reply) {
    script_GameLoadDBHTTPReceive(app_, 0, reply, resultRowsHooks(app_));
}

}  // namespace zubrel
