#include "net/ReplyReader.h"

#include <algorithm>

namespace zubrel {

bool ReplyReader::next(FixedLine& line) {
    static constexpr std::string_view kMark = "<br>";
    const std::size_t at = rest_.find(kMark);
    if (at == std::string_view::npos) return false;
    line = FixedLine(rest_.substr(0, at));
    rest_.remove_prefix(at + kMark.size());
    return true;
}

std::string_view firstLine(std::string_view body) {
    return body.substr(0, body.find("<br>"));
}

int readListReply(std::string_view body, int capacity,
                  const std::function<std::optional<long long>(const FixedLine&)>& header,
                  const std::function<bool(const FixedLine&, int)>& row) {
    ReplyReader reader(body);
    FixedLine line;
    if (!reader.next(line)) return 0;
    const std::optional<long long> announced = header(line);
    if (!announced || *announced <= 0) return 0;
    const long long limit = std::min<long long>(*announced, capacity);
    int read = 0;
    while (read < limit && reader.next(line) && row(line, read)) ++read;
    return read;
}

}  // namespace zubrel
