#include "autostartentry.h"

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

namespace {
// One word of an Exec line: inside the quotes the Exec syntax escapes " ` $ \ with a backslash;
// '%' would start a field code. Empty for a word that cannot stand on one line.
QString quoteWord(const QString& word) {
    if (word.contains(u'\n') || word.contains(u'\r') || word.contains(QChar(0))) return {};
    QString quoted;
    for (const QChar c : word) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
        if (c == u'%') quoted += u'%';
        quoted += c;
    }
    return u'"' + quoted + u'"';
}
}  // namespace

QString AutostartEntry::execLine(const QString& programPath, const QStringList& arguments) {
    if (programPath.isEmpty()) return {};
    QStringList words;
    for (const QString& w : QStringList{programPath} + arguments) {
        const QString q = quoteWord(w);
        if (q.isEmpty()) return {};
        words += q;
    }
    // The whole value then takes the file's own escaping, which doubles every backslash again.
    return words.join(u' ').replace(u'\\', QStringLiteral("\\\\"));
}

QStringList AutostartEntry::wordsOf(const QString& execValue) {
    const QString value = unescapeValue(execValue.trimmed());
    QStringList words;
    qsizetype i = 0;
    while (i < value.size()) {
        if (value[i] == u' ') {
            ++i;
            continue;
        }
        QString word;
        if (value[i] != u'"') {
            while (i < value.size() && value[i] != u' ') word += value[i++];
            words += word.replace(QStringLiteral("%%"), QStringLiteral("%"));
            continue;
        }
        for (++i; i < value.size(); ++i) {
            QChar c = value[i];
            if (c == u'"') {
                ++i;
                break;
            }
            if (c == u'\\' && i + 1 < value.size())
                c = value[++i];
            else if (c == u'%' && i + 1 < value.size() && value[i + 1] == u'%')
                ++i;
            word += c;
        }
        words += word;
    }
    return words;
}

QString AutostartEntry::programOf(const QString& execValue) {
    const QStringList words = wordsOf(execValue);
    return words.isEmpty() ? QString() : words.first();
}

QString AutostartEntry::execValue() const {
    QFile f(filePath());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    bool inEntry = false;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.startsWith(u'['))
            inEntry = line == QLatin1String("[Desktop Entry]");
        else if (inEntry && line.startsWith(ExecKey))
            return line.mid(ExecKey.size());
    }
    return {};
}

QString AutostartEntry::program() const {
    return programOf(execValue());
}

QStringList AutostartEntry::arguments() const {
    return wordsOf(execValue()).mid(1);
}

bool AutostartEntry::isSet() const {
    return !program().trimmed().isEmpty();
}

bool AutostartEntry::set(const QString& programPath, const QStringList& arguments) const {
    const QString exec = execLine(programPath, arguments);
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
