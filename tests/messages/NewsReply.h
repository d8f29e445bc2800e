#pragma once
// Builds the body of a news reply field by field, as the service lays it out.
#include <cstdio>
#include <string>
#include <vector>

namespace zubrel::test {

struct NewsRow {
    int status = 2;
    int number = 1;
    int year = 2026, month = 3, day = 9;
    std::string titleEN = "Title", titleSL = "Naslov";
    int line = 1;
    int posY = 0;
    std::string en = "Line", sl = "Vrstica";
};

inline std::string num(long long v, int width) {
    char b[32];
    std::snprintf(b, sizeof b, "%0*lld", width, v);
    return b;
}
// Widths count characters, not bytes.
inline std::string fill(const std::string& s, std::size_t width) {
    std::size_t chars = 0;
    for (unsigned char c : s) chars += (c & 0xC0) != 0x80;
    return s + std::string(width - chars, '%');
}

inline std::string newsBody(long long version, const std::vector<NewsRow>& rows) {
    std::string out =
        num(version, 10) + "<br>" + num(static_cast<long long>(rows.size()), 10) + "<br>";
    for (const NewsRow& r : rows) {
        out += num(r.status, 10) + " " + num(r.number, 10) + " " + num(0, 10) + " " +
               num(r.year, 4) + " " + num(r.month, 2) + " " + num(r.day, 2) + " " +
               fill(r.titleEN, 40) + " " + fill(r.titleSL, 40) + " " + num(r.line, 10) + " " +
               num(r.posY, 10) + " " + fill(r.en, 250) + " " + fill(r.sl, 250) + "<br>";
    }
    return out;
}

}  // namespace zubrel::test
