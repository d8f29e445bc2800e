#pragma once
// A document's keys and values set one by one into a new one: every line of it made, none
// copied from a text read or last written. What any document writes must be what this
// writes.
#include "platform/IniDoc.h"

namespace zubrel {

inline IniDoc rebuilt(const IniDoc& doc) {
    IniDoc fresh;
    for (std::size_t s = 0; s < doc.sectionCount(); ++s) {
        IniDoc::Writer w = fresh.writer(doc.sectionName(s));
        for (const auto& [k, v] : doc.entries(s)) w.set(k, v);
    }
    return fresh;
}

}  // namespace zubrel
