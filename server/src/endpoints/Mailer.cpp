/*
 * Lays a message out as mail text and hands it on, either as a file in a private folder or through
 * a pipe to a command. Both ways share formatMail and throw when the hand-over fails.
 */
#include "endpoints/Mailer.h"

#include "base/PrivateFiles.h"

#include <sodium.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace zubrel::server {

std::string formatMail(const MailMessage& message) {
    return "To: " + message.to + "\r\nSubject: " + message.subject +
           "\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=UTF-8\r\n"
           "Content-Transfer-Encoding: 8bit\r\n\r\n" +
           message.body;
}

OutboxMailer::OutboxMailer(std::filesystem::path folder) : folder_(std::move(folder)) {
    makePrivateFolder(folder_);
}

void OutboxMailer::send(const MailMessage& message) {
    // Eight random bytes make 16 hex digits, plus the closing zero byte.
    char name[17];
    unsigned char random[8];
    randombytes_buf(random, sizeof random);
    sodium_bin2hex(name, sizeof name, random, sizeof random);
    // Written under a temporary name and renamed, so a reader never sees half a message.
    auto finalPath = folder_ / (std::string(name) + ".eml");
    // The temporary file sits in the same folder, so the rename stays within one file system.
    auto tempPath = folder_ / (std::string(".") + name + ".tmp");
    writePrivateFile(tempPath, formatMail(message));
    std::filesystem::rename(tempPath, finalPath);
}

void CommandMailer::send(const MailMessage& message) {
    struct PipeCloser {
        void operator()(FILE* f) const { pclose(f); }
    };
    std::string text = formatMail(message);
    FILE* raw = popen(command_.c_str(), "w");
    if (!raw) throw std::runtime_error("cannot start the mail command");
    // Owns the stream until release below, so pclose runs exactly once.
    std::unique_ptr<FILE, PipeCloser> pipe(raw);
    bool written = std::fwrite(text.data(), 1, text.size(), raw) == text.size();
    // pclose waits for the command and gives its exit status. It comes before the check of written
    // so that the pipe is closed after a short write too; buffered text may only fail to go out
    // here, which is why both results count.
    int status = pclose(pipe.release());
    if (!written || status != 0) throw std::runtime_error("the mail command failed");
}

}  // namespace zubrel::server
