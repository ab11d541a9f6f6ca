// DesktopCalculator: the calculator button of the record forms (the product form, the sale bill, the
// quote) starts the desktop's calculator program.
//
// Which program: the per-user setting "qdcalcprogram" when it names one, else the first of
// gnome-calculator, kcalc and galculator found on the path. It is started on its own, without a
// shell and without arguments, so nothing of the setting's text is ever read as a command line. No
// program found: the button that would start it is hidden.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QPushButton;
class UserSettings;

class DesktopCalculator {
public:
    // Starts the program found (an absolute path); false when it could not be started.
    using Launcher = std::function<bool(const QString& program)>;

    static QStringList defaultPrograms();
    // The absolute path of the program to start: the configured one (a name on the path or a path)
    // when given, else the first default found; empty when none is installed.
    static QString find(const QString& configured);

    explicit DesktopCalculator(const UserSettings& settings);

    // The program the button starts; empty when none.
    QString program() const { return m_program; }
    // Shows the button only when there is a program, and lets it start one.
    void attach(QPushButton& button);
    // Starts the program; false (and nothing started) when there is none.
    bool start() const;

    // What starts the program; tests record instead.
    Launcher launch;

private:
    QString m_program;
};
