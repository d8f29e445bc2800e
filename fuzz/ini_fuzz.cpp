// The key/value reader: what it reads, written and read back, is what it read; a value
// set by the game is read back exactly.
#include <cstdint>
#include <string>

#include "FuzzApp.h"
#include "IniRebuilt.h"
#include "platform/IniDoc.h"

using namespace zubrel;

namespace {

bool sameDoc(const IniDoc& a, const IniDoc& b) {
    if (a.sectionCount() != b.sectionCount()) return false;
    for (std::size_t i = 0; i < a.sectionCount(); ++i) {
        if (a.sectionName(i) != b.sectionName(i) || a.entries(i) != b.entries(i)) return false;
    }
    return true;
}

// A value the game may store: any text without line-breaking control bytes.
bool storable(std::string_view v) {
    for (unsigned char c : v) {
        if (c < 0x20 && c != '\t') return false;
    }
    return v.size() < IniDoc::kMaxLine / 2;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const IniDoc doc = IniDoc::parse(text);
    const std::string once = doc.serialize();
    const IniDoc again = IniDoc::parse(once);
    fuzz::require(sameDoc(doc, again), "a document written and read back is equal", text);
    fuzz::require(again.serialize() == once, "writing is stable", once);
    fuzz::require(rebuilt(doc).serialize() == once, "lines copied as read are lines made", text);
    IniDoc kept = doc;
    fuzz::require(kept.rewrite() == once && kept.serialize() == once,
                  "a document standing on its own text writes it", text);

    // The last line of the input, as a value stored under a plain key.
    const std::size_t nl = text.rfind('\n');
    const std::string_view value = nl == std::string_view::npos ? text : text.substr(nl + 1);
    if (storable(value)) {
        IniDoc d = again;
        d.rewrite();
        d.set("Fuzz", "Value", value);
        const IniDoc back = IniDoc::parse(d.serialize());
        fuzz::require(back.get("Fuzz", "Value") == value, "a stored value is kept exactly", value);
        fuzz::require(back.sectionCount() == d.sectionCount(), "a stored value adds no section",
                      value);
    }
    return 0;
}
