#pragma once

#include <filesystem>
#include <string>

namespace zubrel::server {

struct MailMessage {
    std::string to;
    std::string subject;
    std::string body;  // plain text, UTF-8
};

// Hands mail on; the service never talks SMTP itself.
class Mailer {
  public:
    virtual ~Mailer() = default;
    // Throws on failure, so the request is answered as failed.
    virtual void send(const MailMessage& message) = 0;
};

// Writes each message as a file into a folder, for a mail agent (or a person) to pick up.
class OutboxMailer final : public Mailer {
  public:
    explicit OutboxMailer(std::filesystem::path folder);
    void send(const MailMessage& message) override;

  private:
    std::filesystem::path folder_;
};

// Pipes each message into a command such as "sendmail -t".
class CommandMailer final : public Mailer {
  public:
    explicit CommandMailer(std::string command) : command_(std::move(command)) {}
    void send(const MailMessage& message) override;

  private:
    std::string command_;
};

std::string formatMail(const MailMessage& message);

}  // namespace zubrel::server
