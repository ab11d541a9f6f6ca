// DesktopCalculator: the calculator button of the record forms (the product form, the sale bill, the
// quote, the contract payments) starts the desktop's calculator program.
//
// Which program: the per-user setting "qdcalcprogram" when it names one; else the first of the
// usual calculators found on the path; else the calculator the desktop lists among its
// applications (a desktop entry in the Calculator category), started through the desktop's
// launcher (gtk-launch or gio) when one is on the path. Programs are started on their own, without
// a shell, so nothing of the setting's text is ever read as a command line. When none is found the
// button stays and says so ("未找到计算器程序") instead of doing nothing.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QPushButton;
class QWidget;
class UserSettings;

class DesktopCalculator {
public:
    // A program (an absolute path) and its arguments.
    struct Command {
        QString program;
        QStringList arguments;
        bool isEmpty() const { return program.isEmpty(); }
    };
    // Starts the command found; false when it could not be started.
    using Launcher = std::function<bool(const QString& program, const QStringList& arguments)>;

    static QStringList defaultPrograms();
    // The command to start: the configured program (a name on the path or a path) when given, else
    // the first default found, else the desktop's calculator through its launcher; empty when none.
    // applicationDirs are the folders of desktop entries (the desktop's own when empty).
    static Command find(const QString& configured, const QStringList& applicationDirs = {});

    explicit DesktopCalculator(const UserSettings& settings);

    // The command the button starts; empty when none.
    Command command() const { return m_command; }
    QString program() const { return m_command.program; }
    // Lets the button start the calculator, or show the notice where there is none.
    void attach(QPushButton& button);
    // Starts the calculator; false (and nothing started) when there is none or it failed.
    bool start() const;
    // start(), with the notice "未找到计算器程序" when nothing could be started.
    void startOrTell(QWidget* parent) const;

    // What starts the program; tests record instead.
    Launcher launch;

private:
    Command m_command;
};
