#include "dialogs/htmltemplateprinter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>
#include <algorithm>

#include "desktopbrowser.h"
#include "dialogs/htmlprintmessages.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/texthelpers.h"
#include "gbk.h"
#include "query/clientfield.h"
#include "query/numbers.h"

HtmlTemplatePrinter::HtmlTemplatePrinter(TDM& dm)
    : programDir(QCoreApplication::applicationDirPath()), m_dm(dm) {}

QString HtmlTemplatePrinter::templateFolder(const QString& base) {
    return QDir(base).filePath(QStringLiteral("myreport2/ywdj"));
}

QString HtmlTemplatePrinter::userFolder() const {
    return templateFolder(m_dm.dmNormal().UserDataDir);
}

QString HtmlTemplatePrinter::templatePath(const QString& name) const {
    for (const QString& folder : {userFolder(), templateFolder(programDir)})
        for (const char* suffix : {".htm", ".html"}) {
            const QString path = QDir(folder).filePath(name + QLatin1String(suffix));
            if (QFileInfo(path).isFile()) return path;
        }
    return QString();
}

std::optional<QString> HtmlTemplatePrinter::readTemplate(const QString& name, QWidget* parent) const {
    const QString path = templatePath(name);
    if (path.isEmpty()) {
        const QString wanted = QDir(userFolder()).filePath(name + QStringLiteral(".htm"));
        if (ui::Dialogs::ask(parent, client::msg::PrintTemplateMissing, {QDir::toNativeSeparators(wanted)}))
            m_dm.OpenMakerWebSite();
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ui::Dialogs::show(parent, client::msg::PrintTemplateUnreadable, {path, file.errorString()});
        return std::nullopt;
    }
    return gbk::decode(file.readAll());
}

QString HtmlTemplatePrinter::outputPath(const QString& outputName) const {
    return QDir(userFolder()).filePath(outputName);
}

bool HtmlTemplatePrinter::writeAndOpen(const QString& outputName, const QString& page,
                                       QWidget* parent) const {
    const QString path = outputPath(outputName);
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = page.split(lineBreak);
    // A final line break ends the last line; it does not make another.
    if (lines.size() > 1 && lines.constLast().isEmpty()) lines.removeLast();
    QString text = lines.join(QStringLiteral("\r\n"));
    text += QStringLiteral("\r\n");
    QSaveFile out(path);
    const bool written = QDir().mkpath(userFolder()) && out.open(QIODevice::WriteOnly) &&
                         out.write(gbk::encodeHtml(text)) >= 0 && out.commit();
    if (!written) {
        ui::Dialogs::show(parent, client::msg::PrintPageNotWritten, {path, out.errorString()});
        return false;
    }
    // Without a program for the page the user would see nothing at all: he is told where it is,
    // whether no opener could start or the opener found no program for the page.
    const QPointer<QWidget> owner(parent);
    const auto notOpened = [owner, path] {
        ui::Dialogs::show(owner, client::msg::PrintPageNotOpened, {path});
    };
    if (!ui::DesktopBrowser::openFile(
            path, parent ? static_cast<QObject*>(parent) : QCoreApplication::instance(), notOpened))
        notOpened();
    return true;
}

QString HtmlTemplatePrinter::fill(const QString& page, const Values& values) {
    // One pass over the page: a value that holds a placeholder's text ("[联系人]" in a memo) stays
    // as it is instead of being replaced in turn.
    QHash<QString, QString> byPlaceholder;
    QStringList alternatives;
    for (const auto& [placeholder, value] : values) {
        if (placeholder.isEmpty() || byPlaceholder.contains(placeholder)) continue;
        byPlaceholder.insert(placeholder, value);
        alternatives << placeholder;
    }
    if (alternatives.isEmpty()) return page;
    // The longest first, so a placeholder that begins another never cuts it short.
    std::stable_sort(alternatives.begin(), alternatives.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (QString& a : alternatives) a = QRegularExpression::escape(a);
    const QRegularExpression any(alternatives.join(u'|'));
    QString filled;
    filled.reserve(page.size());
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = any.globalMatch(page); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        filled += QStringView(page).mid(from, m.capturedStart() - from);
        filled += byPlaceholder.value(m.captured());
        from = m.capturedEnd();
    }
    filled += QStringView(page).mid(from);
    return filled;
}

QString HtmlTemplatePrinter::memo(const QString& recordText) {
    return texthelpers::TextToHtmlLines(recordText);
}

QString HtmlTemplatePrinter::date(const QDateTime& value) {
    if (!value.isValid() || value.date() <= QDate(1900, 1, 1)) return QString();
    return value.date().toString(QStringLiteral("yyyy-MM-dd"));
}

QString HtmlTemplatePrinter::dateTime(const QDateTime& value) {
    if (date(value).isEmpty()) return QString();
    return value.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}

QString HtmlTemplatePrinter::html(Shown shown, const ClientField& value) {
    switch (shown) {
        case Shown::Text:
            return text(value.asString().trimmed());
        case Shown::Date:
            return date(value.asDateTime());
        case Shown::DateTime:
            return dateTime(value.asDateTime());
        case Shown::Money:
            return numbers::formatFixed(value.asFloat(), 2);
        case Shown::Memo:
            return memo(value.asString());
    }
    return QString();
}
