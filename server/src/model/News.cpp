/*
 * Flattens the messages into rows, repeating a message's status, id, date and titles for each of
 * its lines.
 */
#include "model/News.h"

#include "base/FixedWidth.h"

namespace zubrel::server {

std::string newsReply(const NewsSet& set) {
    std::string rows;
    std::int64_t count = 0;
    for (const NewsItem& item : set.items) {
        // A message with any other status adds neither rows nor count.
        if (item.status != kNewsPreview && item.status != kNewsPublished) continue;
        for (std::size_t j = 0; j < item.lines.size(); ++j) {
            const NewsLine& line = item.lines[j];
            rows += fixed::number(item.status, 10) + " " + fixed::number(item.id, 10) + " " +
                    fixed::number(0, 10) + " " + fixed::number(item.year, 4) + " " +
                    fixed::number(item.month, 2) + " " + fixed::number(item.day, 2) + " " +
                    fixed::text(item.titleEN, kNewsTitleChars) + " " +
                    fixed::text(item.titleSL, kNewsTitleChars) + " " +
                    fixed::number(static_cast<std::int64_t>(j + 1), 10) + " " +
                    fixed::number(line.posY, 10) + " " + fixed::text(line.textEN, kNewsLineChars) +
                    " " + fixed::text(line.textSL, kNewsLineChars) + "<br>";
            ++count;
        }
    }
    // The count precedes the rows but is known only after the loop, so the rows are gathered
    // first. It counts lines, not messages: two listed messages with 2 and 3 lines give 5.
    return fixed::number(set.version, 10) + "<br>" + fixed::number(count, 10) + "<br>" + rows;
}

}  // namespace zubrel::server
