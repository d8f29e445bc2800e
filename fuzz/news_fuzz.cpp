// The news reply, through the game screen's read and the news screen that shows it: no
// more messages or text lines than the reply's lines, and the news kept in "Zubrel.mes"
// are read back the same.
#include <cstdint>
#include <string>

#include "FuzzApp.h"
#include "net/MessagesRead.h"
#include "storage/NewsFile.h"

using namespace zubrel;

namespace {

std::string news(const App& app) {
    std::string out;
    for (const MessageRecord& r : app.messages.messages) {
        out += r.MessageTitleEN + "|" + r.MessageTitleSL + "|" + std::to_string(r.lines.size());
        for (const MessageLine& l : r.lines)
            out += "|" + l.MessageTextLineEN + "|" + l.MessageTextLineSL;
        out += "\n";
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    fuzz::FuzzApp f;
    f.start("room_Game");
    f.frames(2);
    net::requestNews(f.app);
    f.answerLast(body);

    const int rows = std::max(0, fuzz::replyLines(body) - 2);
    const MessagesState& m = f.app.messages;
    fuzz::require(m.MessagesCount == static_cast<int>(m.messages.size()) && m.MessagesCount <= rows,
                  "no more messages than the reply holds", body);
    int filled = 0;
    for (const MessageRecord& r : m.messages) {
        fuzz::require(r.MessageTextLineCount == static_cast<int>(r.lines.size()),
                      "one line per counted line", body);
        for (const MessageLine& l : r.lines) filled += l.MessageLineId != 0;
    }
    fuzz::require(filled <= rows, "no more text lines than the reply holds", body);

    App fresh{f.app.pf};
    storage::loadNews(fresh);
    fuzz::requireSame(news(fresh), news(f.app), "the news kept are read back the same");

    // The news screen shows them.
    f.app.engine.gotoRoom("room_Messages");
    f.frames(3);
    return 0;
}
