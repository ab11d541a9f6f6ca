// MainWindowHost: what the shared data module asks of the main window, which lives in a library
// above it. The main window registers itself at creation (TDM::setMainWindow) and unregisters when
// destroyed; without one every request does nothing.
//
// Tabs: one visible tab strip whose tab i belongs to entry i of the open modules (openmodules.h);
// the host adds, removes and selects tabs and shows a module window in its client area, the open
// modules decide which.
#pragma once

#include <QString>

class QWidget;

class MainWindowHost {
public:
    virtual ~MainWindowHost() = default;

    // False while the tab strip takes no new tabs and closes none.
    virtual bool tabsEnabled() const = 0;
    // Appends a tab with the caption and makes it current.
    virtual void appendModuleTab(const QString& caption) = 0;
    virtual void removeModuleTab(int index) = 0;
    virtual int currentModuleTab() const = 0;
    virtual void selectModuleTab(int index) = 0;
    // Puts the window into the client area (once) and brings it to the front, filling the area.
    virtual void showModuleWindow(QWidget& window) = 0;

    // Folds or opens the navigation panel, as its own folding controls do.
    virtual void toggleNavigationTree() = 0;
    // Shows or hides top-bar entries: kind 0 every hub entry with its counter, 1 the customer, stock
    // and finance entries, 2 the home-page entry; other kinds nothing.
    virtual void showToolbarBadges(bool visible, int kind) = 0;
    // 0 closes the main window (after its own question), 1 shows it.
    virtual void showOrClose(int mode) = 0;
    // False while the module tree is disabled: nothing opens by module number then.
    virtual bool moduleTreeEnabled() const { return true; }

    // The message sounds on the main window's player (a sound file's full path).
    virtual void playSoundFile(const QString& path) { (void)path; }
    // The online-user count of the message relay in the main window's labels.
    virtual void showOnlineUserCount(int count) { (void)count; }
    // What the main window's online-user label says (the settings hub shows it too).
    virtual QString onlineUserText() const { return QString(); }
    // Reads the user's own photo into the top bar again: the profile card may have changed it.
    virtual void showOwnPhoto() {}
};
