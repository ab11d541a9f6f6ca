#include "dialogs/desktopcalculator.h"

#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

#include "dm/usersettings.h"

QStringList DesktopCalculator::defaultPrograms() {
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator")};
}

QString DesktopCalculator::find(const QString& configured) {
    const QString wanted = configured.trimmed();
    if (!wanted.isEmpty()) {
        if (wanted.contains(u'/')) {
            const QFileInfo file(wanted);
            return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
        }
        return QStandardPaths::findExecutable(wanted);
    }
    for (const QString& name : defaultPrograms())
        if (const QString found = QStandardPaths::findExecutable(name); !found.isEmpty()) return found;
    return QString();
}

DesktopCalculator::DesktopCalculator(const UserSettings& settings)
    : launch([](const QString& program) { return QProcess::startDetached(program, {}); }),
      m_program(find(settings.readString(QString::fromLatin1(usersetting::CalculatorProgram)))) {}

void DesktopCalculator::attach(QPushButton& button) {
    button.setVisible(!m_program.isEmpty());
    QObject::connect(&button, &QPushButton::clicked, &button, [this] { start(); });
}

bool DesktopCalculator::start() const {
    return !m_program.isEmpty() && launch && launch(m_program);
}
