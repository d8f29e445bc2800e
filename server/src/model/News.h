#pragma once
// News messages: written by the operator, read by every game.
#include <cstdint>
#include <string>
#include <vector>

namespace zubrel::server {

// Who sees a message: the preview player only until it is published.
inline constexpr int kNewsPreview = 1;
inline constexpr int kNewsPublished = 2;

inline constexpr std::size_t kNewsTitleChars = 40;
inline constexpr std::size_t kNewsLineChars = 250;

struct NewsLine {
    int posY = 0;  // pixels below the top of the text area
    std::string textEN, textSL;
};

struct NewsItem {
    std::int64_t id = 0;
    int status = kNewsPreview;
    int year = 0, month = 0, day = 0;
    std::string titleEN, titleSL;
    std::vector<NewsLine> lines;  // line numbers are the index + 1
};

struct NewsSet {
    std::int64_t version = 0;     // grows with every change, so games see that the set changed
    std::vector<NewsItem> items;  // in the order the game shows them: oldest first
};

// The reply of "MessagesRead.php": the version, the line count, then one fixed-width row per
// text line. Only messages shown to somebody (preview or published) are listed.
std::string newsReply(const NewsSet& set);

}  // namespace zubrel::server
