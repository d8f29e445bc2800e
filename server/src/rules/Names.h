#pragma once

#include <string>
#include <string_view>

// Player names and e-mail addresses as players type them. A name is shown to everybody in
// the result lists and the rank, so it must be visible, and two names that look the same
// must be one name.
namespace zubrel::server::names {

// A name the service registers: valid UTF-8, neither starting nor ending with a blank, no
// "%" (the replies' fill character), no control, format, private, unassigned or otherwise
// invisible character (Unicode C*, Zl, Zp, default-ignorable code points), and not the
// reserved name (the preview player's) in any spelling. Length is checked elsewhere.
bool isRegistrable(std::string_view name, std::string_view reservedName);

// The form in which names are compared: NFKC, case folded, runs of blanks as one blank.
// "Ana", "ANA" and "Ａｎａ" share one key. Empty when the text is not valid UTF-8.
std::string key(std::string_view name);

// One address of the plain form local@domain.tld: the local part of letters, digits and
// !#$&'*+/=?^_`{|}~- with single inner dots; the domain of two or more labels of letters,
// digits and inner hyphens. No blank, comma, quote, angle bracket or "%".
bool isPlainEmail(std::string_view email);

}  // namespace zubrel::server::names
