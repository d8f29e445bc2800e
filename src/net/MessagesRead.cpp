#include "net/MessagesRead.h"

#include "net/ReplyReader.h"
#include "net/RequestUrl.h"
#include "net/Send.h"
#include "storage/NewsFile.h"

namespace zubrel {
namespace {

constexpr int kPublished = 2;
constexpr int kPreviewOnly = 1;

}  // namespace

void net::requestNews(App& app) {
    if (!app.pf.network.present()) return;
    postForRoom(app, app.net.DBMessagesRead,
                RequestUrl(app.net.ServerDBName, "MessagesRead.php").emptyQuery().str(),
                [&app](const HttpReply& reply) { net::receiveNews(app, reply); });
}

void net::receiveNews(App& app, const HttpReply& reply) {
    if (reply.id == -1 || reply.id != app.net.DBMessagesRead || reply.status != 0) return;
    net::readNews(app, reply.body);
}

void net::readNews(App& app, std::string_view body) {
    ReplyReader reader(body);
    FixedLine head, countLine;
    if (!reader.next(head) || !reader.next(countLine)) return;
    const auto version = head.number(1, 10);
    const auto count = countLine.number(1, 10);
    if (!version || !count) return;

    MessagesState& m = app.messages;
    m.MessagesVersionNew = static_cast<int>(*version);
    m.messages.clear();
    const bool preview = app.player.PlayerName == app.build.PreviewPlayerName;
    long long lastNumber = 0;
    bool seen = false;
    int lines = 0;  // held in all messages, the empty ones before a later number included
    FixedLine line;
    for (long long k = 0; k < *count && reader.next(line); ++k) {
        const long long status = line.numberOr0(1, 10);
        if (status != kPublished && !(status == kPreviewOnly && preview)) continue;
        const long long n = line.numberOr0(127, 10);
        if (n < 1 || n > kNewsMaxLinesPerMessage) continue;
        const long long number = line.numberOr0(12, 10);
        const bool opens = !seen || number != lastNumber;
        if (opens && static_cast<int>(m.messages.size()) >= kNewsMaxMessages) break;
        const long long held = opens ? 0 : static_cast<long long>(m.messages.back().lines.size());
        if (n > held && lines + (n - held) > kNewsMaxLines) continue;
        if (opens) {
            m.messages.emplace_back();
            lastNumber = number;
            seen = true;
        }
        MessageRecord& r = m.messages.back();
        r.MessageId = static_cast<int>(m.messages.size());
        r.MessageDateYear = static_cast<int>(line.numberOr0(34, 4));
        r.MessageDateMonth = static_cast<int>(line.numberOr0(39, 2));
        r.MessageDateDay = static_cast<int>(line.numberOr0(42, 2));
        r.MessageTitleEN = line.text(45, 40);
        r.MessageTitleSL = line.text(86, 40);
        lines += static_cast<int>(n - held);
        r.MessageTextLineCount = static_cast<int>(n);
        r.lines.resize(static_cast<std::size_t>(n));
        MessageLine& l = r.lines[static_cast<std::size_t>(n - 1)];
        l.MessageLineId = static_cast<int>(n);
        l.MessageTextLinePosY = static_cast<int>(line.numberOr0(138, 10));
        l.MessageTextLineEN = line.text(149, 250);
        l.MessageTextLineSL = line.text(400, 250);
    }
    m.MessagesCount = static_cast<int>(m.messages.size());
    if (m.MessageIndex >= m.MessagesCount)
        m.MessageIndex = m.MessagesCount > 0 ? m.MessagesCount - 1 : 0;
    storage::saveNews(app);
}

}  // namespace zubrel
