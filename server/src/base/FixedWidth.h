#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The game reads replies by fixed character positions; these helpers write and check the
// fields. Widths count characters (Unicode code points), so a name with letters beyond
// ASCII keeps every later field at its position.
namespace zubrel::server::fixed {

// Right-aligned number: zero-filled, or space-filled when negative (" -45"). Throws
// std::length_error when the value does not fit, rather than shifting later fields.
std::string number(std::int64_t value, std::size_t width);

// The same appended to out, for replies of many fields.
void appendNumber(std::string& out, std::int64_t value, std::size_t width);

// Text filled up to the width with "%". Throws std::length_error when it does not fit.
std::string text(std::string_view value, std::size_t width);

void appendText(std::string& out, std::string_view value, std::size_t width);

// A field of "%" only: the password field, which never carries the password.
std::string filler(std::size_t width);

// Number of code points, or nullopt when the bytes are not valid UTF-8.
std::optional<std::size_t> utf8Length(std::string_view value);

// Removes trailing blanks as the game does before sending: a text of blanks only stays
// as it is.
std::string trimTrailingBlanks(std::string_view value);

// A name or e-mail the replies can carry: valid UTF-8, no control characters, no line end
// marker, at most maxChars code points.
bool isCarryableText(std::string_view value, std::size_t maxChars);

}  // namespace zubrel::server::fixed
