#include "core/shell/Message.h"

namespace zubrel {
namespace {

struct Notice {
    const char* key;
    const char* en;
    const char* sl;
};

// Keys are matched letter for letter ("succesful" included). The built texts take the
// values of the moment after their fixed part.
constexpr Notice kNotices[] = {
    {"No internet connection", "No internet connection", "Ni internetne povezave"},
    {"Username should not be empty", "Username should not be empty", "Username ne sme biti prazen"},
    {"Email should not be empty", "E-mail should not be empty", "E-mail ne sme biti prazen"},
    {"Username or Password should not be empty", "Username or Password should not be empty",
     "Username ali password ne smeta biti prazna"},
    {"Player with that name already exists",
     "Registration error: Player with that name already exists",
     "Napaka pri registraciji: Igralec s tem imenom že obstaja"},
    {"Database Error", "Database Error", "Napaka baze podatkov"},
    {"Registration successful", "Registration successful  ", "Uspešna registracija  "},
    {"Login not successful", "Login not successful#Wrong username or password",
     "Prijava neuspešna#Napačen username ali password"},
    {"Login successful", "Login successful  ", "Prijava uspešna  "},
    {"Tournament join error", "Tournament join error", "Napaka pri prijavi na turnir"},
    {"Tournament game start error", "Tournament game start error",
     "Napaka pri začetku turnirske igre"},
    {"Please join the tournament", "Please join the tournament", "Prosim vstopi na turnir"},
    {"No games available", "No games available", "Ni razpoložljivih iger"},
    // The service refused the link of a tournament game for good; the game stays uploaded.
    {"The tournament closed before this game was sent",
     "The tournament closed before this game was sent.#The game stays among your results.",
     "Turnir se je zaprl, preden je bila ta igra poslana.#Igra ostane med tvojimi rezultati."},
    {"The game does not count for the tournament",
     "This game does not count for the tournament.#It stays among your results.",
     "Ta igra ne šteje za turnir.#Ostane med tvojimi rezultati."},
    {"Email change succesful", "E-mail change succesful", "Sprememba E-maila uspešna"},
    {"Email change not succesful", "E-mail change not succesful", "Sprememba E-maila neuspešna"},
    {"Password change succesful", "Password change succesful", "Sprememba gesla uspešna"},
    {"Password change not succesful", "Password change not succesful", "Sprememba gesla neuspešna"},
    {"Player name and email do not match", "Player name and E-mail do not match",
     "Ime igralca in E-mail se ne skladata"},
    {"Password sent to email", "Password sent to ", "Geslo poslano na "},
    // The games of these players wait until they log in again.
    {"Password needed", "Password needed for ", "Potrebno je geslo za "},
    // A request the player asked for got no reply (core::noticeTransferFailed).
    {"Service unreachable", "The service could not be reached#Check the connection and try again",
     "Strežnika ni bilo mogoče doseči#Preveri povezavo in poskusi znova"},
    {"Service identity unknown",
     "The service could not be reached:#its identity could not be checked.#Check the date and the "
     "network#and try again",
     "Strežnika ni bilo mogoče doseči:#njegove istovetnosti ni bilo#mogoče preveriti. Preveri "
     "datum#in "
     "omrežje ter poskusi znova"},
    {"Service failed", "The service could not answer#Try again later",
     "Strežnik ni mogel odgovoriti#Poskusi znova pozneje"},
    {"Not among the 100 best",
     "This game is not among the 100 best#kept on this device.#Register to keep#every game online",
     "Ta igra ni med 100 najboljšimi#na tej napravi.#Registriraj se in ohrani#vse igre na spletu"},
    {"Not among the 100 best, waiting",
     "This game is not among the 100 best#kept on this device.#It stays here until#the service has "
     "it",
     "Ta igra ni med 100 najboljšimi#na tej napravi.#Tu ostane, dokler je#strežnik ne prejme"},
};

}  // namespace

std::string messageText(const App& app, const std::string& key) {
    const std::string& lang = app.settings.SettingsLanguage;
    if (lang != "EN" && lang != "SL") return "";
    const bool sl = lang == "SL";
    for (const Notice& n : kNotices) {
        if (key != n.key) continue;
        std::string text = sl ? n.sl : n.en;
        const PlayerState& p = app.player;
        if (key == "Registration successful") {
            text += p.PlayerName + (sl ? "#Tvoj ZPN je  " : "#Your ZPN is  ") +
                    std::to_string(p.PlayerZPN);
        } else if (key == "Login successful") {
            text += p.PlayerName;
        } else if (key == "Password sent to email") {
            text += p.PlayerFPEmail;
        } else if (key == "Password needed") {
            text +=
                app.net.SyncPasswordNames + (sl ? "#Ponovno se prijavi, da pošlješ čakajoče igre"
                                                : "#Log in again to send the waiting games");
        }
        return text;
    }
    return "";
}

void core::showNotice(App& app, const std::string& key) {
    const std::string text = messageText(app, key);
    if (!text.empty()) app.pf.dialogs.showMessage(text);
}

void core::noticeTransferFailed(App& app, const HttpReply& reply) {
    switch (reply.failure) {
        case HttpFailure::Identity:
            return core::showNotice(app, "Service identity unknown");
        case HttpFailure::Answered:
            return core::showNotice(app, "Service failed");
        case HttpFailure::None:  // a client that cannot tell why: no reply is no answer
        case HttpFailure::Unreachable:
            return core::showNotice(app, "Service unreachable");
    }
}

}  // namespace zubrel
