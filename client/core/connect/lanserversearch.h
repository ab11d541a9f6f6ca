// TDM.SearchServerOnLan: the LAN server search as the shared data module offers it.
//
// The data module forwards to this class; the network-settings dialog calls it through the data
// module (or directly while the data module is not there).
#pragma once

#include <QString>

#include "connect/lansearchoptions.h"

class QWidget;

class LanServerSearch {
public:
    // Shows the search window for the chat port given as text and returns the address the user took
    // (trimmed), or an empty text when the window was closed without one.
    static QString SearchServerOnLan(const QString& chatPort, const LanSearchOptions& options,
                                     QWidget* parent = nullptr);
};
