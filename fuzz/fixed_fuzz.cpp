// Fixed fields: what the service lays out at a position is what the game reads there, and a
// reply's reader gives out exactly the lines the body ends with "<br>".
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzApp.h"
#include "base/FixedWidth.h"
#include "net/FixedLine.h"
#include "net/ReplyReader.h"

using namespace zubrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);

    // The reader: one line per marker, none made up of a cut-short tail, none holding one.
    ReplyReader reader(body);
    FixedLine line;
    int lines = 0;
    while (reader.next(line)) ++lines;
    fuzz::require(lines == fuzz::replyLines(body), "one line per <br>", body);
    const int capacity = 40;
    const int rows = readListReply(
        body, capacity, [](const FixedLine& l) { return l.number(1, 4); },
        [](const FixedLine&, int) { return true; });
    fuzz::require(rows <= capacity && rows <= std::max(0, lines - 1),
                  "a list never yields more rows than the body holds", body);

    // A whole line: every field read lies inside it, and a number read is the text's number.
    const FixedLine whole(firstLine(body));
    for (int pos = 1; pos <= whole.length() + 1; pos += 7) {
        const auto n = whole.number(pos, 10);
        if (n)
            fuzz::require(whole.has(pos, 10) && readNumber(whole.raw(pos, 10)) == n,
                          "a number is read from inside the line", body);
        fuzz::require(whole.raw(pos, 10).size() <= firstLine(body).size(),
                      "a field is part of the line");
    }

    // A number and a text laid out by the service, then read back by the game.
    if (size < 9) return 0;
    std::int64_t value;
    std::memcpy(&value, data, sizeof value);
    const std::size_t width = 1 + data[8] % 12;
    const std::string_view name = body.substr(9);
    std::string laid;
    try {
        laid = server::fixed::number(value, width);
    } catch (const std::length_error&) {
        return 0;
    }
    std::string text;
    const bool carryable =
        server::fixed::isCarryableText(name, 30) && name.find('%') == std::string_view::npos;
    if (carryable) text = server::fixed::text(name, 30);
    const FixedLine back(laid + " " + text);
    fuzz::require(back.number(1, static_cast<int>(width)) == value,
                  "a number laid out is read back", laid);
    if (carryable) {
        fuzz::require(back.text(static_cast<int>(width) + 2, 30) == name,
                      "a name laid out is read back", text);
        fuzz::require(back.length() == static_cast<int>(width) + 31, "a text keeps its width",
                      text);
    }
    return 0;
}
