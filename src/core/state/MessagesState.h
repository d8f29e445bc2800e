#pragma once
#include <string>
#include <vector>

#include "core/Fields.h"

namespace zubrel {

// One text line of a news message.
struct MessageLine {
    int MessageLineId = 0;
    int MessageTextLinePosY = 0;
    std::string MessageTextLineEN;
    std::string MessageTextLineSL;
};

// One news message; its lines are MessageLineId, MessageTextLinePosY, ... by index j.
struct MessageRecord {
    int MessageId = 0;
    std::string MessageTitleEN;
    std::string MessageTitleSL;
    int MessageDateYear = 0;
    int MessageDateMonth = 0;
    int MessageDateDay = 0;
    int MessageTextLineCount = 0;
    std::vector<MessageLine> lines;
};

// News messages from the service.
struct MessagesState {
    int MessagesCount = 0;
    int MessagesVersionOld = 0;
    int MessagesVersionNew = 0;
    int MessageIndex = 0;
    std::vector<MessageRecord> messages;  // MessagesCount of them

    void describe(Fields& f) const {
        f.add("MessagesCount", MessagesCount);
        f.add("MessagesVersionOld", MessagesVersionOld);
        f.add("MessagesVersionNew", MessagesVersionNew);
        f.add("MessageIndex", MessageIndex);
        f.add("MessageTitleEN", [this] {
            std::string out;
            for (std::size_t i = 0; i < messages.size(); ++i)
                out += (i ? "," : "") + messages[i].MessageTitleEN;
            return out;
        });
        f.add("MessageTextLineCount", [this] {
            std::vector<int> n;
            for (const MessageRecord& m : messages) n.push_back(m.MessageTextLineCount);
            return Fields::join(n.begin(), n.end());
        });
    }
};

}  // namespace zubrel
