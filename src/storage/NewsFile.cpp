#include "storage/NewsFile.h"

#include <algorithm>
#include <string>

#include "platform/IniDoc.h"

namespace zubrel {
namespace {

std::string messageSection(int i) {
    return "M" + std::to_string(i);
}
std::string lineSection(int i, int j) {
    return "ML" + std::to_string(i) + "L" + std::to_string(j);
}

int clampCount(long long n, long long cap) {
    return static_cast<int>(std::clamp<long long>(n, 0, cap));
}

}  // namespace

void storage::loadNews(App& app) {
    MessagesState& m = app.messages;
    const IniDoc& doc = app.pf.files.readIni(kNewsFile);
    m.MessagesVersionOld = static_cast<int>(doc.getInt("M0", "SavedMessagesVersion"));
    m.MessagesCount = clampCount(doc.getInt("M0", "SavedMessagesCount"), kNewsMaxMessages);
    m.messages.assign(static_cast<std::size_t>(m.MessagesCount), {});
    int linesLeft = kNewsMaxLines;
    for (int i = 0; i < m.MessagesCount; ++i) {
        MessageRecord& r = m.messages[static_cast<std::size_t>(i)];
        const std::string s = messageSection(i);
        r.MessageId = static_cast<int>(doc.getInt(s, "MessageId"));
        r.MessageTitleEN = doc.get(s, "MessageTitleEN");
        r.MessageTitleSL = doc.get(s, "MessageTitleSL");
        r.MessageDateYear = static_cast<int>(doc.getInt(s, "MessageDateYear"));
        r.MessageDateMonth = static_cast<int>(doc.getInt(s, "MessageDateMonth"));
        r.MessageDateDay = static_cast<int>(doc.getInt(s, "MessageDateDay"));
        r.MessageTextLineCount = clampCount(doc.getInt(s, "global.MessageTextLineCount"),
                                            std::min(kNewsMaxLinesPerMessage, linesLeft));
        linesLeft -= r.MessageTextLineCount;
        r.lines.assign(static_cast<std::size_t>(r.MessageTextLineCount), {});
        for (int j = 0; j < r.MessageTextLineCount; ++j) {
            MessageLine& l = r.lines[static_cast<std::size_t>(j)];
            const std::string ls = lineSection(i, j);
            l.MessageLineId = static_cast<int>(doc.getInt(ls, "MessageLineId"));
            l.MessageTextLinePosY = static_cast<int>(doc.getInt(ls, "MessageTextLinePosY"));
            l.MessageTextLineEN = doc.get(ls, "MessageTextLineEN");
            l.MessageTextLineSL = doc.get(ls, "MessageTextLineSL");
        }
    }
}

void storage::saveNews(App& app) {
    const MessagesState& m = app.messages;
    IniDoc doc;
    doc.setInt("M0", "SavedMessagesVersion", m.MessagesVersionOld);
    doc.setInt("M0", "SavedMessagesCount", m.MessagesCount);
    for (int i = 0; i < m.MessagesCount; ++i) {
        const MessageRecord& r = m.messages[static_cast<std::size_t>(i)];
        const std::string s = messageSection(i);
        doc.setInt(s, "MessageId", r.MessageId);
        doc.set(s, "MessageTitleEN", r.MessageTitleEN);
        doc.set(s, "MessageTitleSL", r.MessageTitleSL);
        doc.setInt(s, "MessageDateYear", r.MessageDateYear);
        doc.setInt(s, "MessageDateMonth", r.MessageDateMonth);
        doc.setInt(s, "MessageDateDay", r.MessageDateDay);
        doc.setInt(s, "global.MessageTextLineCount", r.MessageTextLineCount);
        for (int j = 0; j < r.MessageTextLineCount; ++j) {
            const MessageLine& l = r.lines[static_cast<std::size_t>(j)];
            const std::string ls = lineSection(i, j);
            doc.setInt(ls, "MessageLineId", l.MessageLineId);
            doc.setInt(ls, "MessageTextLinePosY", l.MessageTextLinePosY);
            doc.set(ls, "MessageTextLineEN", l.MessageTextLineEN);
            doc.set(ls, "MessageTextLineSL", l.MessageTextLineSL);
        }
    }
    app.pf.files.writeIni(kNewsFile, doc);
}

}  // namespace zubrel
