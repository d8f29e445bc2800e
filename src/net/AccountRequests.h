#pragma once
// The account maintenance requests of the online service and their replies: the player
// attributes read, the e-mail and password changes and the forgotten-password mail.
#include <string>
#include <string_view>
#include <vector>

namespace zubrel {

// device: the device token (PlayerState::DeviceToken), sent when there is one.
std::string playerAttributesReadUrl(const std::string& base, int zpn, const std::string& password,
                                    const std::string& device = {});
std::string playerSetEmailUrl(const std::string& base, int zpn, const std::string& email,
                              const std::string& password, const std::string& device = {});
// password is the current one, the proof; newPassword the one typed.
std::string playerSetPasswordUrl(const std::string& base, int zpn, const std::string& newPassword,
                                 const std::string& password, const std::string& device = {});
// Name and address lose their trailing blanks.
std::string mailForgotPasswordUrl(const std::string& base, const std::string& name,
                                  const std::string& email, const std::string& language,
                                  const std::string& device = {});

// The short reply of the three changes: done only for a number other than -1 once the first
// blank is removed. An empty or unreadable body is no acceptance, so a change the service may
// not have made is never taken over.
bool accountChangeDone(std::string_view body);

// One line of the attributes reply. The password is "" when the service sends only filling.
struct PlayerAttributes {
    int zpn = 0;
    int xp = 0, level = 0, xpOver = 0, diffNext = 0;
    std::string password;
    std::string email;
};
// The lines of an attributes reply, as far as the count, the body and the lines' own fields
// reach; a line cut short or with an unreadable number is left out.
std::vector<PlayerAttributes> readPlayerAttributes(std::string_view body);

}  // namespace zubrel
