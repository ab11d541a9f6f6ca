#include "dialogs/desktopcalculator.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>

#include "dialogs.h"
#include "dialogs/calculatormessages.h"
#include "dm/usersettings.h"

namespace {

// The first shown desktop entry of the Calculator category: its id (the file name) and path.
std::pair<QString, QString> calculatorEntry(const QStringList& dirs) {
    for (const QString& dir : dirs) {
        const QFileInfoList entries =
            QDir(dir).entryInfoList({QStringLiteral("*.desktop")}, QDir::Files | QDir::Readable, QDir::Name);
        for (const QFileInfo& entry : entries) {
            QSettings file(entry.absoluteFilePath(), QSettings::IniFormat);
            file.beginGroup(QStringLiteral("Desktop Entry"));
            // A list value with ";" reads as a list; either way the words are what count.
            const QVariant raw = file.value(QStringLiteral("Categories"));
            const QStringList categories =
                raw.typeId() == QMetaType::QStringList ? raw.toStringList() : raw.toString().split(u';');
            const auto yes = [&file](const char* key) {
                return file.value(QLatin1String(key)).toString().compare(u"true", Qt::CaseInsensitive) == 0;
            };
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
