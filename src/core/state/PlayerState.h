#pragma once
#include <array>
#include <string>

#include "core/Fields.h"

namespace zubrel {

// One of the other players kept on the device.
struct OtherPlayer {
    int PlayersOtherID = 0;
    int PlayersOtherOrder = 0;
    int PlayersOtherXP = 0;
    int PlayersOtherLevel = 0;
    int PlayersOtherXPOver = 0;
    int PlayersOtherDiffNext = 0;
    std::string PlayersOtherName;
    std::string PlayersOtherPassword;
    std::string PlayersOtherEmail;
};

// The current player and the others kept on the device.
struct PlayerState {
    static constexpr int kOthers = 8;

    std::string PlayerName = "NR";
    std::string PlayerPassword;
    std::string PlayerPasswordTemp;
    std::string PlayerEmail;
    std::string PlayerEmailTemp;
    std::string PlayerNameLogin;
    std::string PlayerPasswordLogin;
    std::string PlayerFPEmail;  // the address typed in the forgotten-password prompt
    std::string PlayerFPName;   // the user name typed for a forgotten password
    int PlayerZPN = -1;
    int PlayerXP = 0;
    int PlayerLevel = 0;
    int PlayerXPOver = 0;
    int PlayerDiffNext = 0;

    int PlayersOtherMax = kOthers;
    int PasswordsForThisRunTold = 0;  // the player was told passwords last this run only
    // A secret of this device, made at its first login and kept like the passwords; sent
    // beside every proof, so that the service tells the owner's device from strangers.
    // Empty until made or found in the keyring. Never shown, never in the settings file.
    std::string DeviceToken;
    std::array<OtherPlayer, kOthers> PlayersOther{};

    void describe(Fields& f) const {
        f.add("PlayerName", PlayerName);
        f.add("PlayerEmail", PlayerEmail);
        f.add("PlayerEmailTemp", PlayerEmailTemp);
        f.add("PlayerNameLogin", PlayerNameLogin);
        f.add("PlayerFPEmail", PlayerFPEmail);
        f.add("PlayerFPName", PlayerFPName);
        f.add("PlayerZPN", PlayerZPN);
        f.add("PlayerXP", PlayerXP);
        f.add("PlayerLevel", PlayerLevel);
        f.add("PlayerXPOver", PlayerXPOver);
        f.add("PlayerDiffNext", PlayerDiffNext);
        f.add("PlayersOtherMax", PlayersOtherMax);
        // Passwords are never shown in the clear.
        f.add("PlayerPassword", [this] { return std::string(PlayerPassword.size(), '*'); });
        f.add("PlayerPasswordTemp", [this] { return std::string(PlayerPasswordTemp.size(), '*'); });
        f.add("PlayerPasswordLogin",
              [this] { return std::string(PlayerPasswordLogin.size(), '*'); });
        auto ints = [this](int OtherPlayer::*m) {
            return [this, m] {
                std::string s;
                for (int i = 0; i < kOthers; ++i) {
                    s += (i ? "," : "");
                    s += std::to_string(PlayersOther[i].*m);
                }
                return s;
            };
        };
        auto texts = [this](std::string OtherPlayer::*m, bool secret) {
            return [this, m, secret] {
                std::string s;
                for (int i = 0; i < kOthers; ++i) {
                    const std::string& v = PlayersOther[i].*m;
                    s += (i ? "," : "");
                    s += (secret ? std::string(v.size(), '*') : v);
                }
                return s;
            };
        };
        f.add("PlayersOtherID", ints(&OtherPlayer::PlayersOtherID));
        f.add("PlayersOtherOrder", ints(&OtherPlayer::PlayersOtherOrder));
        f.add("PlayersOtherXP", ints(&OtherPlayer::PlayersOtherXP));
        f.add("PlayersOtherLevel", ints(&OtherPlayer::PlayersOtherLevel));
        f.add("PlayersOtherXPOver", ints(&OtherPlayer::PlayersOtherXPOver));
        f.add("PlayersOtherDiffNext", ints(&OtherPlayer::PlayersOtherDiffNext));
        f.add("PlayersOtherName", texts(&OtherPlayer::PlayersOtherName, false));
        f.add("PlayersOtherEmail", texts(&OtherPlayer::PlayersOtherEmail, false));
        f.add("PlayersOtherPassword", texts(&OtherPlayer::PlayersOtherPassword, true));
    }
};

}  // namespace zubrel
