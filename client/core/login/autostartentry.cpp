#include "login/autostartentry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QLatin1String ExecKey("Exec=");

// The string-value escapes of a desktop file: a backslash is written doubled.
QString unescapeValue(QStringView value) {
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != u'\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar n = value[++i];
        switch (n.unicode()) {
            case 's':
                out += u' ';
                break;
            case 'n':
                out += u'\n';
                break;
            case 't':
                out += u'\t';
                break;
            case 'r':
                out += u'\r';
                break;
            default:
                out += n;
        }
    }
    return out;
}

}  // namespace

QString AutostartEntry::filePath() const {
    // The desktop looks where the base-directory rules say, whatever a program's own settings use.
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || QDir::isRelativePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/autostart/") + m_name + QStringLiteral(".desktop");
}

QString AutostartEntry::execLine(const QString& programPath) {
    if (programPath.isEmpty() || programPath.contains(u'\n') || programPath.contains(u'\r') ||
        programPath.contains(QChar(0)))
        return {};
    // Inside the quotes the Exec syntax escapes " ` $ \ with a backslash; then the whole value takes
    // the file's own escaping, which doubles every backslash again. '%' would start a field code.
    QString quoted;
    for (const QChar c : programPath) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
        if (c == u'%') quoted += u'%';
        quoted += c;
    }
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    return u'"' + quoted + u'"';
}

QString AutostartEntry::programOf(const QString& execValue) {
    const QString value = unescapeValue(execValue.trimmed());
    if (!value.startsWith(u'"'))
        return value.section(u' ', 0, 0).replace(QStringLiteral("%%"), QStringLiteral("%"));
    QString out;
    for (qsizetype i = 1; i < value.size(); ++i) {
        QChar c = value[i];
        if (c == u'"') break;
        if (c == u'\\' && i + 1 < value.size())
            c = value[++i];
        else if (c == u'%' && i + 1 < value.size() && value[i + 1] == u'%')
            ++i;
        out += c;
    }
    return out;
}

QString AutostartEntry::program() const {
    QFile f(filePath());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    bool inEntry = false;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.startsWith(u'['))
            inEntry = line == QLatin1String("[Desktop Entry]");
        else if (inEntry && line.startsWith(ExecKey))
            return programOf(line.mid(ExecKey.size()));
    }
    return {};
}

bool AutostartEntry::isSet() const {
    return !program().trimmed().isEmpty();
}

bool AutostartEntry::set(const QString& programPath) const {
    const QString exec = execLine(programPath);
    if (exec.isEmpty()) return false;
    const QString path = filePath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    const QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=") + m_name +
                         QStringLiteral("\nExec=") + exec +
                         QStringLiteral("\nTerminal=false\nX-GNOME-Autostart-enabled=true\n");
    f.write(text.toUtf8());
    return f.commit();
}

bool AutostartEntry::remove() const {
    QFile f(filePath());
    return !f.exists() || f.remove();
}
