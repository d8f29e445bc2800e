#pragma once
#include <functional>
#include <string_view>

#include "net/FixedLine.h"

namespace zubrel {

// Takes the lines of a reply body one by one; each line ends with the marker "<br>".
// Text after the last marker is a line cut short and is not given out.
class ReplyReader {
  public:
    explicit ReplyReader(std::string_view body) : rest_(body) {}
    bool next(FixedLine& line);

  private:
    std::string_view rest_;
};

// The text before the first "<br>", or all of it: the one line of a short reply.
std::string_view firstLine(std::string_view body);

// Reads a list reply: the header gives the announced row count (nothing when it cannot be
// read), then each row is handed to row with its index; row returns false for a row it
// cannot read. Reading stops at the announced count, the capacity, the end of the body or
// the first unreadable row, and the number of rows read is returned.
int readListReply(std::string_view body, int capacity,
                  const std::function<std::optional<long long>(const FixedLine&)>& header,
                  const std::function<bool(const FixedLine&, int)>& row);

}  // namespace zubrel
