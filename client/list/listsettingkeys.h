// The per-user values the list window keeps (strings, as the user settings hold them).
#pragma once

namespace listkeys {
inline constexpr const char* ListStyle = "qdfListstyle";
inline constexpr const char* ProductListStyle = "qdproListstyle";
inline constexpr const char* ListCount = "qdfListCount";
inline constexpr const char* PageSizeOverride = "humivsetp";
inline constexpr const char* ListSearch = "qdfListsearch";
inline constexpr const char* ListColor = "qdfListColor";
inline constexpr const char* ListViewHints = "qdfListlvshowhit";
inline constexpr const char* CompanyIconStyle = "qdcomLtstyleicon";
// The string grid's frozen columns ("固定列数"), one value per base module: the name + its code.
inline constexpr const char* FixedColumnsOf = "qdfListContCols";
// The count filter's number on the statistics face (StockInLine, StockOutLine).
inline constexpr const char* ChartCountFilter = "qdfchartglsl";
// The related-records panel: "1" the stock moves of every warehouse; "1" the grid, else the cards.
inline constexpr const char* ProductMovesAllWarehouses = "qdbotprolistbyhw";
inline constexpr const char* RelatedView = "qdfmbotview2";
}  // namespace listkeys
