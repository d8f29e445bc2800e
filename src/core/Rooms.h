#pragma once
// The names of the rooms. They show as RoomName to the driver and in its logs, so the
// strings keep their spelling; the code uses these constants.

namespace zubrel::rooms {

inline constexpr const char* intro = "room__Intro";
inline constexpr const char* welcome = "room_Wellcome";
inline constexpr const char* game = "room_Game";
inline constexpr const char* gameSave = "room_GameSave";
inline constexpr const char* results = "room_Results";
inline constexpr const char* resultsDetails = "room_ResultsDetails";
inline constexpr const char* progress = "room_Progress";
inline constexpr const char* rank = "room_Rank";
inline constexpr const char* stars = "room_Stars";
inline constexpr const char* tournament = "room_Tournament";
inline constexpr const char* player = "room_Player";
inline constexpr const char* infoXp = "room_InfoXP";
inline constexpr const char* messages = "room_Messages";
inline constexpr const char* settings = "room_Settings";
inline constexpr const char* helpMain = "room_HelpMain";
inline constexpr const char* helpRollingDice = "room_HelpRollingDice";
inline constexpr const char* helpScoringTable = "room_HelpScoringTable";
inline constexpr const char* helpTableColumns = "room_HelpTableColumns";
inline constexpr const char* helpTableRows = "room_HelpTableRows";
inline constexpr const char* helpRowDetails = "room_HelpTableRowsDetails01";
inline constexpr const char* helpBestPlay = "room_HelpBestPlay";

}  // namespace zubrel::rooms
