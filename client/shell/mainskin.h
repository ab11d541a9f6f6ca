// MainSkin: the frame pictures of the main window from the skin folder of the build variant,
// <program folder>/myskin/vx<number>/. Every file is optional; one that exists (and loads) replaces the
// picture of the controls it names, a missing one keeps what the window draws itself. Files whose
// controls this window does not have (its caption bar, tool bar and status bar are not built) are
// passed over.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

class MainSkin {
public:
    // What a skin file feeds: the normal (up and down) pictures of buttons and labels, or the hot one.
    enum class Use { Picture, Hot };
    struct File {
        const char* name;
        const char* targets[2];
        Use use;
    };

    static QString folder(const QString& programDir, int skinNumber);
    // Loads the skin into the window's controls, found by name; returns the controls that changed.
    static QStringList apply(QWidget& window, const QString& programDir, int skinNumber);
};
