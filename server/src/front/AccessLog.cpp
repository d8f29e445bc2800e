/*
 * Writes the log lines to one stream shared by the serving threads. Each public call builds its
 * text first and hands it to write, which adds the time and the line end. One mutex guards both
 * the stream and the table of which thread serves which path.
 */
#include "front/AccessLog.h"

#include <ctime>

namespace zubrel::server {

std::string AccessLog::timestamp(std::int64_t seconds) {
    std::time_t time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

void AccessLog::request(std::string_view method, std::string_view path, int status,
                        std::string_view remote, std::size_t bytes) {
    std::string line;
    line.reserve(48 + remote.size() + method.size() + path.size());
    line.append(remote).append(" ").append(method).append(" ").append(path).append(" ");
    line.append(std::to_string(status)).append(" ").append(std::to_string(bytes));
    write(std::move(line));
}

void AccessLog::error(std::string_view path, std::string_view what) {
    write("error " + std::string(path) + ": " + std::string(what));
}

void AccessLog::note(std::string_view text) {
    write(std::string(text));
}

void AccessLog::failedProof(std::int64_t playerId) {
    std::string path;
    {
        // The lock ends with this block, after the path is copied: write() takes the same mutex,
        // and a thread that locked it twice would hang.
        std::lock_guard lock(mutex_);
        auto it = serving_.find(std::this_thread::get_id());
        if (it != serving_.end()) path = it->second;
    }
    write("failed proof " + (path.empty() ? std::string("-") : path) +
          (playerId > 0 ? " player " + std::to_string(playerId) : std::string(" no such player")));
}

AccessLog::Scope::Scope(AccessLog& log, std::string_view path) : log_(log) {
    std::lock_guard lock(log_.mutex_);
    // One entry for each thread: a second Scope on the same thread would replace the path, and the
    // first to end would erase it.
    log_.serving_[std::this_thread::get_id()] = std::string(path);
}

AccessLog::Scope::~Scope() {
    std::lock_guard lock(log_.mutex_);
    log_.serving_.erase(std::this_thread::get_id());
}

void AccessLog::write(std::string line) {
    line.insert(0, timestamp(clock_.now()) + ' ');
    line += '\n';
    // One write per line: the stream is unbuffered stderr in production.
    std::lock_guard lock(mutex_);
    out_.write(line.data(), static_cast<std::streamsize>(line.size()));
    out_.flush();
}

}  // namespace zubrel::server
