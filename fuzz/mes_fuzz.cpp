// "Zubrel.mes": whatever the file holds, the news read from it keep one record per counted
// message, and what the game then writes is read back into the same news.
#include <cstdint>
#include <string>

#include "FuzzApp.h"
#include "storage/NewsFile.h"

using namespace zubrel;

namespace {

std::string news(const App& app) {
    const MessagesState& m = app.messages;
    std::string out = std::to_string(m.MessagesCount) + " " + std::to_string(m.MessagesVersionOld) +
                      " " + std::to_string(m.MessagesVersionNew) + "\n";
    for (const MessageRecord& r : m.messages) {
        out += std::to_string(r.MessageId) + "|" + r.MessageTitleEN + "|" + r.MessageTitleSL + "|" +
               std::to_string(r.MessageDateYear) + "-" + std::to_string(r.MessageDateMonth) + "-" +
               std::to_string(r.MessageDateDay) + "|" + std::to_string(r.MessageTextLineCount) +
               "\n";
        for (const MessageLine& l : r.lines) {
            out += "  " + std::to_string(l.MessageLineId) + " " +
                   std::to_string(l.MessageTextLinePosY) + " " + l.MessageTextLineEN + "|" +
                   l.MessageTextLineSL + "\n";
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzApp f;
    const std::string input(reinterpret_cast<const char*>(data), size);
    f.files.write(kNewsFile, input);
    storage::loadNews(f.app);
    const MessagesState& m = f.app.messages;
    fuzz::require(
        m.MessagesCount >= 0 && static_cast<std::size_t>(m.MessagesCount) == m.messages.size(),
        "one record per counted message", input);
    for (const MessageRecord& r : m.messages) {
        fuzz::require(r.MessageTextLineCount >= 0 &&
                          static_cast<std::size_t>(r.MessageTextLineCount) == r.lines.size(),
                      "one line per counted line", input);
    }
    storage::saveNews(f.app);
    const std::string written = f.files.read(kNewsFile).value_or("");
    App second{f.app.pf};
    storage::loadNews(second);
    fuzz::require(news(f.app) == news(second), "the news written are read back the same", written);
    storage::saveNews(second);
    fuzz::require(f.files.read(kNewsFile).value_or("") == written,
                  "the file read back is written unchanged", written);
    return 0;
}
