/*
 * Turns dates and a game's cells into the text kept in the database, and back; the PostgreSQL
 * store writes the same forms with these functions. The date form has a fixed width and the
 * largest unit first, so stored dates sort and compare as plain text.
 */
#pragma once
// How the SQLite store writes dates and score tables into its columns.
#include <array>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "model/Game.h"
#include "model/Store.h"

namespace zubrel::server::sqlite_rows {

inline std::string formatDateTime(const DateTime& t) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return buffer;
}

// Our own "YYYY-MM-DD HH:MM:SS".
inline DateTime parseDateTime(std::string_view s) {
    DateTime t;
    // Shorter text, an empty column included, gives the default DateTime and no error.
    if (s.size() < 19) return t;
    // Reads two digits at a fixed position: in "2024-03-09", two(0) is 20 and two(2) is 24, which
    // makes 2024.
    auto two = [&](std::size_t at) { return (s[at] - '0') * 10 + (s[at + 1] - '0'); };
    t.year = two(0) * 100 + two(2);
    t.month = two(5);
    t.day = two(8);
    t.hour = two(11);
    t.minute = two(14);
    t.second = two(17);
    return t;
}

// The month prefix "YYYY-MM" of the stored form.
inline std::string monthPrefix(int year, int month) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d", year, month);
    return buffer;
}

inline std::string formatCells(const std::array<int, kCells>& cells) {
    // Twelve bytes a cell hold the longest int, "-2147483648" with 11 characters, and its comma.
    char buffer[kCells * 12];
    char* p = buffer;
    for (int i = 0; i < kCells; ++i) {
        if (i) *p++ = ',';
        p = std::to_chars(p, buffer + sizeof buffer, hasValue(cells[i]) ? cells[i] : kEmptyCell)
                .ptr;
    }
    return std::string(buffer, p);
}

inline std::array<int, kCells> parseCells(std::string_view s) {
    std::array<int, kCells> cells;
    // Text with fewer numbers leaves the remaining cells empty.
    cells.fill(kEmptyCell);
    const char* p = s.data();
    const char* end = p + s.size();
    for (int i = 0; i < kCells && p < end; ++i) {
        auto [next, ec] = std::from_chars(p, end, cells[i]);
        if (ec != std::errc()) throw StoreError("stored cells unreadable");
        p = next + 1;  // past the comma
    }
    return cells;
}

}  // namespace zubrel::server::sqlite_rows
