#pragma once
#include <array>
#include <string>

#include "core/Fields.h"
#include "platform/Color.h"

namespace zubrel {

// Shared colours, the open in-screen dialog, the sliding menu and the wait sign.
struct ShellState {
    Color ColorText{64, 64, 64};
    Color ColorTextDisabled{160, 160, 160};
    int DialogMessage = -1;
    int Message2Buttons = 132;
    int MessageTournamentX = 14;
    int MenuExt = 0;
    int MenuExtY = -480;
    int Waiting = 0;
    int WaitingTime = 50;
    int DebugMode = 0;
    int SettingsIzWellcome = 0;
    int HelpIzWellcome = 0;
    int HelpTRDNumber = 1;  // the row on the help detail page, table row + 1
    int ColorPlayerLevelCount = 6;
    std::array<Color, 6> ColorPlayerLevel{{{160, 160, 160},
                                           {0, 160, 224},
                                           {32, 160, 32},
                                           {224, 224, 160},
                                           {208, 136, 0},
                                           {224, 112, 112}}};
    // Welcome and save-game screens.
    int FirstStart = 0;
    std::string RoomName;
    int SyncN = 0;  // what the greeting taps show: games waiting to be sent
    // The settings (theme, layout, dice colours) the game screen's pictures were last asked
    // to be painted ahead for, and what its still back was last composed ahead for.
    std::string PaintedAheadFor;
    std::string BackdropAheadFor;
    // Writes of the data folder the disk did not take: the file named by the notice of the
    // streak ("" while there is none), the frame they were last tried, the question asked
    // before quitting with some unwritten, and its Yes.
    std::string DataFolderFault;
    long long DataFolderRetryFrame = 0;
    int DataFolderQuitQuestion = -1;
    int DataFolderQuitAnyway = 0;
    // 1 while the system keeps the game in the background (a phone's home key): no frame
    // runs. TexturesLost: they are made anew at the next frame, on the drawing thread.
    int InBackground = 0;
    bool TexturesLost = false;

    void describe(Fields& f) const {
        f.add("DialogMessage", DialogMessage);
        f.add("Message2Buttons", Message2Buttons);
        f.add("MessageTournamentX", MessageTournamentX);
        f.add("MenuExt", MenuExt);
        f.add("MenuExtY", MenuExtY);
        f.add("Waiting", Waiting);
        f.add("WaitingTime", WaitingTime);
        f.add("DebugMode", DebugMode);
        f.add("SettingsIzWellcome", SettingsIzWellcome);
        f.add("HelpIzWellcome", HelpIzWellcome);
        f.add("HelpTRDNumber", HelpTRDNumber);
        f.add("ColorPlayerLevelCount", ColorPlayerLevelCount);
        f.add("FirstStart", FirstStart);
        f.add("RoomName", RoomName);
        f.add("SyncN", SyncN);
        f.add("InBackground", InBackground);
        f.add("ColorText", [this] { return rgb(ColorText); });
        f.add("ColorTextDisabled", [this] { return rgb(ColorTextDisabled); });
        f.add("ColorPlayerLevel", [this] {
            std::string s;
            for (std::size_t i = 0; i < ColorPlayerLevel.size(); ++i) {
                s += (i ? ";" : "");
                s += rgb(ColorPlayerLevel[i]);
            }
            return s;
        });
    }
    static std::string rgb(Color c) {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    }
};

}  // namespace zubrel
