#pragma once
// The settings and the players of the device in "Zubrel.sav"; passwords go to the
// protected credential store and never into the file.
#include "core/App.h"

namespace zubrel {

namespace storage {

// Reads the settings, the current player and the other players when the file exists.
// A password found in the file moves into the credential store and the file is
// rewritten at once without it.
void loadSettings(App& app);
// Takes the keyring's answer: a password found fills in the player's where it is still
// empty; a password the keyring refused makes the player hear, once, that passwords last
// for this run only.
void takeCredential(App& app, const CredentialOutcome& outcome);
// Writes the settings keys (the results keys stay as they are) and the passwords of
// registered players into the credential store.
void saveSettings(App& app);
// After a login or registration the service accepted: makes the device token when the
// device has none yet and keeps it in the credential store, like a password.
void keepDeviceToken(App& app);

}  // namespace storage

}  // namespace zubrel
