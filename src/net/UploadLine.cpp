#include "net/UploadLine.h"

#include <algorithm>
#include <array>

#include "net/FixedLine.h"
#include "net/RequestUrl.h"

namespace zubrel {
namespace {

// Field widths of rows 0..16 of one column; they add up to 39.
constexpr std::array<int, 17> kCellWidths{1, 2, 2, 2, 2, 2, 3, 2, 2, 4, 2, 2, 2, 2, 2, 3, 4};

std::string dateTime(int year, int month, int day, int hour, int minute, int second) {
    return zeroFilled(year, 4) + "-" + zeroFilled(month, 2) + "-" + zeroFilled(day, 2) + "_" +
           zeroFilled(hour, 2) + ":" + zeroFilled(minute, 2) + ":" + zeroFilled(second, 2);
}

std::string cell(int value, int width) {
    // Every code below -199 is an empty cell, whatever it says.
    if (value < -199) return "N" + std::string(static_cast<std::size_t>(width - 1), '_');
    return zeroFilled(value, width);
}

}  // namespace

std::string zeroFilled(long long value, int width) {
    std::string s = std::to_string(value);
    if (static_cast<int>(s.size()) < width) {
        s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
    }
    return s;
}

std::string net::uploadLine(const ResultRecord& r, const DateTime& sent) {
    std::string line = "0002";
    line += std::to_string(r.SavedGameType);
    line += zeroFilled(r.SavedID, 10);
    line += zeroFilled(readNumber(r.SavedPlayerZPN).value_or(-1), 10);
    line +=
        dateTime(r.SavedYear, r.SavedMonth, r.SavedDay, r.SavedHour, r.SavedMinute, r.SavedSecond);
    line += dateTime(sent.year, sent.month, sent.day, sent.hour, sent.minute, sent.second);
    line += zeroFilled(r.SavedResult, 4);
    line += "1";
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 17; ++row) {
            line += cell(r.SavedMainTable[static_cast<std::size_t>(c * 17 + row)],
                         kCellWidths[static_cast<std::size_t>(row)]);
        }
    }
    line += "L";
    return line;
}

std::string net::uploadUrl(const std::string& base, const ResultRecord& record,
                           const DateTime& sent, const std::string& password,
                           const std::string& device) {
    std::string url = RequestUrl(base, "GameInsertLineV02.php")
                          .raw("L00", net::uploadLine(record, sent))
                          .text("pass", password)
                          .device(device)
                          .str();
    std::replace(url.begin(), url.end(), ' ', '_');
    return url;
}

}  // namespace zubrel
