#include "AccessLog.h"

namespace zubrel::server {

void AccessLog::request(std::string_view method, std::string_view path, int status,
                        std::string_view remote) {
    std::lock_guard lock(mutex_);
    out_ << remote << ' ' << method << ' ' << path << ' ' << status << '\n' << std::flush;
}

void AccessLog::error(std::string_view path, std::string_view what) {
    std::lock_guard lock(mutex_);
    out_ << "error " << path << ": " << what << '\n' << std::flush;
}

void AccessLog::note(std::string_view text) {
    std::lock_guard lock(mutex_);
    out_ << text << '\n' << std::flush;
}

}  // namespace zubrel::server
