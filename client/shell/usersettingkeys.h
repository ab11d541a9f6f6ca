// The per-user values of the main window (UserSettings, strings).
#pragma once

namespace usersetting {
inline constexpr const char* MainMaximised = "qdmianfcm";  // "1" maximised, "0" normal
inline constexpr const char* MainLeft = "qdmianfcl";       // normal geometry, pixels as decimal text
inline constexpr const char* MainTop = "qdmianfct";
inline constexpr const char* MainHeight = "qdmianfch";
inline constexpr const char* MainWidth = "qdmianfcw";
inline constexpr const char* LastLeft = "dlastlg";           // time of leaving, "yyyy-MM-dd hh:mm"
inline constexpr const char* MainPanelOpen = "qdmainvr";     // navigation panel "1" open, "0" folded
inline constexpr const char* MainTreeIcons = "qdmaintvico";  // "1" module pictures from the catalogue
// The home page and the function navigator.
inline constexpr const char* HomePageChoice = "qdhepeplore";  // the user's home page; empty: the start page
inline constexpr const char* NavigatorSearchMode = "qdmainsucha";  // "cust", "prod" or "moda"
}  // namespace usersetting
