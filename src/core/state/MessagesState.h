#pragma once
#include "core/Fields.h"

namespace zubrel {

// News messages from the service.
struct MessagesState {
    int MessagesCount = 0;
    int MessagesVersionOld = 0;
    int MessagesVersionNew = 0;

    void describe(Fields& f) const {
        f.add("MessagesCount", MessagesCount);
        f.add("MessagesVersionOld", MessagesVersionOld);
        f.add("MessagesVersionNew", MessagesVersionNew);
    }
};

}  // namespace zubrel
