#include "dialogs/desktopcalculator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

#include "dialogs.h"
#include "dialogs/calculatormessages.h"
#include "dm/usersettings.h"

namespace {

// The keys of a desktop entry's main group (the file's "[Desktop Entry]" lines up to the next group).
QHash<QString, QString> desktopEntry(const QString& path) {
    QHash<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return keys;
    bool inEntry = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'[')) {
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (!inEntry || line.startsWith(u'#') || eq <= 0) continue;
        keys.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    return keys;
}

// The first shown desktop entry of the Calculator category: its id (the file name) and path.
std::pair<QString, QString> calculatorEntry(const QStringList& dirs) {
    for (const QString& dir : dirs) {
        const QFileInfoList entries =
            QDir(dir).entryInfoList({QStringLiteral("*.desktop")}, QDir::Files | QDir::Readable, QDir::Name);
        for (const QFileInfo& entry : entries) {
            const QHash<QString, QString> keys = desktopEntry(entry.absoluteFilePath());
            const auto yes = [&keys](const char* key) {
                return keys.value(QLatin1String(key)).compare(u"true", Qt::CaseInsensitive) == 0;
            };
            const QStringList categories = keys.value(QStringLiteral("Categories")).split(u';');
            if (categories.contains(QStringLiteral("Calculator")) && !yes("NoDisplay") && !yes("Hidden"))
                return {entry.fileName(), entry.absoluteFilePath()};
        }
    }
    return {};
}

}  // namespace

QStringList DesktopCalculator::defaultPrograms() {
    return {QStringLiteral("gnome-calculator"),
            QStringLiteral("kcalc"),
            QStringLiteral("galculator"),
            QStringLiteral("mate-calc"),
            QStringLiteral("qalculate-gtk"),
            QStringLiteral("speedcrunch"),
            QStringLiteral("xcalc")};
}

DesktopCalculator::Command DesktopCalculator::find(const QString& configured,
                                                   const QStringList& applicationDirs) {
    const QString wanted = configured.trimmed();
    if (!wanted.isEmpty()) {
        if (wanted.contains(u'/')) {
            const QFileInfo file(wanted);
            return {file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString(), {}};
        }
        return {QStandardPaths::findExecutable(wanted), {}};
    }
    for (const QString& name : defaultPrograms())
        if (const QString found = QStandardPaths::findExecutable(name); !found.isEmpty()) return {found, {}};
    const auto [id, path] = calculatorEntry(
        applicationDirs.isEmpty() ? QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)
                                  : applicationDirs);
    if (id.isEmpty()) return {};
    if (const QString gtk = QStandardPaths::findExecutable(QStringLiteral("gtk-launch")); !gtk.isEmpty())
        return {gtk, {id}};
    if (const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio")); !gio.isEmpty())
        return {gio, {QStringLiteral("launch"), path}};
    return {};
}

DesktopCalculator::DesktopCalculator(const UserSettings& settings)
    : launch([](const QString& program, const QStringList& arguments) {
          return QProcess::startDetached(program, arguments);
      }),
      m_command(find(settings.readString(QString::fromLatin1(usersetting::CalculatorProgram)))) {}

void DesktopCalculator::attach(QPushButton& button) {
    QObject::connect(&button, &QPushButton::clicked, &button,
                     [this, &button] { startOrTell(button.window()); });
}

bool DesktopCalculator::start() const {
    return !m_command.isEmpty() && launch && launch(m_command.program, m_command.arguments);
}

void DesktopCalculator::startOrTell(QWidget* parent) const {
    if (!start()) ui::Dialogs::show(parent, client::msg::CalculatorNotFound);
}
