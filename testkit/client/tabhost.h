// The main window's side of the module tabs for tests: the tab strip kept as captions, the window
// shown last and the module tree's switch.
#pragma once

#include "dm/mainwindowhost.h"

#include <QStringList>

namespace testkit {

class TabHost : public MainWindowHost {
public:
    bool tabsEnabled() const override { return true; }
    void appendModuleTab(const QString& caption) override {
        tabs << caption;
        current = int(tabs.size()) - 1;
    }
    // As a tab strip does: removing a tab before the current one, or the last, moves the current.
    void removeModuleTab(int index) override {
        tabs.removeAt(index);
        if (index < current || current >= tabs.size()) --current;
    }
    int currentModuleTab() const override { return current; }
    void selectModuleTab(int index) override { current = index; }
    void showModuleWindow(QWidget& window) override { shown = &window; }
    void toggleNavigationTree() override {}
    void showToolbarBadges(bool, int) override {}
    void showOrClose(int) override {}
    bool moduleTreeEnabled() const override { return treeEnabled; }

    QStringList tabs;
    int current = -1;
    QWidget* shown = nullptr;
    bool treeEnabled = true;
};

}  // namespace testkit
