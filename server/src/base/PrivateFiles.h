#pragma once

#include <filesystem>

namespace zubrel::server {

// The service's files hold password hashes, e-mails and one-time passwords: they are made
// readable by the service's user only (files 0600, folders 0700), whatever the umask.

// Creates the folder and any missing parents (those made here get 0700), then gives the
// folder itself 0700.
void makePrivateFolder(const std::filesystem::path& folder);
// Creates the file empty when missing and gives it 0600; an existing file keeps its bytes.
void makePrivateFile(const std::filesystem::path& file);
// Writes a new file of mode 0600; throws when it exists or cannot be written.
void writePrivateFile(const std::filesystem::path& file, const std::string& bytes);

}  // namespace zubrel::server
