#include "reportservice.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>

#include "jettranslator.h"
#include "reportrenderer.h"
#include "reporttemplate.h"
#include "serverdatabase.h"
#include "serverfunctions.h"
#include "settingsfile.h"
#include "settingskeys.h"
#include "wireframe.h"

Q_LOGGING_CATEGORY(lcReport, "ordix.report", QtInfoMsg)

// Resources of a static library are registered by hand (outside any namespace).
static void registerReportResources() {
    Q_INIT_RESOURCE(reports);
}

namespace {

struct Badge {
    const char* templateName;
    const char* pictureObject;
    const char* background;
};
// Staff badges: the template, its picture object and the background picture in "myreport".
const Badge badges[] = {
    {"人员档案工作证样式01.frf", "Pbk_105", "人员档案工作证样式01背景.jpg"},
    {"人员档案工作证样式02.frf", "Pbk_201", "人员档案工作证样式02背景.jpg"},
    {"人员档案工作证样式03.frf", "Pbk_205", "人员档案工作证样式03背景.jpg"},
    {"人员档案工作证样式04.frf", "Pbk_207", "人员档案工作证样式04背景.jpg"},
};

// The entry of folder called name, ignoring letter case (an exact match first); empty when none.
QString findIgnoringCase(const QString& folder, const QString& name) {
    const QDir dir(folder);
    if (QFileInfo(dir.filePath(name)).isFile()) return dir.filePath(name);
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden))
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    return {};
}

// What an answer's frame holds besides the report's bytes: its head and the value's.
constexpr qint64 AnswerOverhead = 64 * 1024;

WireAnswer empty(quint32 id) {
    return WireAnswer::ofValue(id, QByteArray());
}

}  // namespace

ReportService::ReportService(ServerDatabase& database, QString dataFolder)
    : m_database(database), m_dataFolder(std::move(dataFolder)) {
    SettingsFile settings(m_dataFolder);
    settings.load();
    const QString value = settings.value(settingkeys::ReportMaxPages.key());
    if (!value.isEmpty()) {
        bool ok = false;
        const int n = value.trimmed().toInt(&ok);
        if (ok && n > 0)
            m_maxPages = n;
        else
            qCWarning(lcReport).noquote()
                << settingkeys::ReportMaxPages.name << value << "is no page count; using" << m_maxPages;
    }
}

QString ReportService::templateFolder() const {
    return QDir(m_dataFolder).filePath(QStringLiteral("myreport2/ywdj"));
}
QString ReportService::pictureFolder() const {
    return QDir(m_dataFolder).filePath(QStringLiteral("myreport"));
}

QStringList ReportService::shippedTemplates() {
    return {QStringLiteral("示例清单.frf")};
}

void ReportService::installTemplates() const {
    registerReportResources();
    QDir().mkpath(templateFolder());
    QDir().mkpath(pictureFolder());
    for (const QString& name : shippedTemplates()) {
        if (!findIgnoringCase(templateFolder(), name).isEmpty()) continue;
        const QString target = QDir(templateFolder()).filePath(name);
        if (!QFile::copy(QStringLiteral(":/reports/") + name, target)) {
            qCWarning(lcReport).noquote() << "cannot write the template" << target;
            continue;
        }
        QFile::setPermissions(target,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
}

QString ReportService::refusedName(const QString& name) {
    if (name.contains(u'/') || name.contains(u'\\')) return QStringLiteral("it holds a folder separator");
    if (name.contains(QLatin1String(".."))) return QStringLiteral("it holds \"..\"");
    if (name.contains(u':')) return QStringLiteral("it holds \":\"");
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control) return QStringLiteral("it holds a control character");
    return {};
}

WireAnswer ReportService::handle(const WireRequest& request, const JetWatch* watch, const Hold& hold) const {
    if (request.kind != WireRequest::Kind::Report)
        return WireAnswer::error(request.id, WireError::Class::BadRequest,
                                 QStringLiteral("not a report-service request"));
    return RenderReport(request.id, request.name, request.args, watch, hold);
}

WireAnswer ReportService::RenderReport(quint32 id, const QString& statement, const QVariantList& args,
                                       const JetWatch* watch, const Hold& hold) const {
    if (args.value(0).toString() != QLatin1String(RequestCode)) return empty(id);
    const QString name = args.value(1).toString();
    if (const QString why = refusedName(name); !why.isEmpty())
        return WireAnswer::error(id, WireError::Class::BadRequest,
                                 QStringLiteral("the template name \"%1\" is refused: %2").arg(name, why));
    const QString path = name.isEmpty() ? QString() : findIgnoringCase(templateFolder(), name);
    if (path.isEmpty()) return empty(id);

    // The rows, as a QUERY of the session gets them.
    if (const QString tooLong = JetTranslator::refusedLength(statement); !tooLong.isEmpty())
        return WireAnswer::error(id, WireError::Class::Refused, tooLong);
    if (const JetTranslation t = JetTranslator::translateUncached(statement);
        t.ok() && t.kind != JetTranslation::Kind::Select)
        return WireAnswer::error(id, WireError::Class::Sql,
                                 QStringLiteral("a report's statement must be a SELECT"));
    Dataset rows;
    {
        QString openError;
        bool busy = false;
        ServerDatabase::Lease c = m_database.clientConnection(&openError, watch, &busy);
        if (!c && busy) return WireAnswer::error(id, WireError::Class::Busy, openError);
        if (!c)
            return WireAnswer::error(id, WireError::Class::Sql,
                                     QStringLiteral("database unavailable: %1").arg(openError));
        // Stopped as a QUERY is (Busy at the limit), its rows bounded as an answer's.
        const JetResult r = c->run(statement);
        if (!r.ok()) {
            if (r.errorKind == JetErrorKind::TimeLimit || r.errorKind == JetErrorKind::Stopped)
                qCWarning(lcReport).noquote() << "report" << name << ":" << r.error;
            return databaseError(id, r);
        }
        rows = r.dataset;
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return WireAnswer::error(
            id, WireError::Class::File,
            QStringLiteral("the template \"%1\" cannot be read: %2").arg(name, file.errorString()));
    QString error;
    std::optional<ReportTemplate> layout =
        ReportTemplate::parse(file.read(ReportTemplate::MaxBytes + 1), &error);
    if (!layout)
        return WireAnswer::error(id, WireError::Class::File,
                                 QStringLiteral("the template \"%1\" is damaged: %2").arg(name, error));

    if (ReportObject* heading = layout->object(QLatin1String(HeadingObject))) {
        heading->kind = ReportObject::Kind::Text;
        heading->text = args.value(2).toString();
    }

    QHash<QString, QString> backgrounds;  // picture object -> file
    if (name.contains(QStringLiteral("人员档案工作证样式"))) {
        for (const Badge& b : badges) {
            if (name.compare(QString::fromUtf8(b.templateName), Qt::CaseInsensitive) != 0) continue;
            const QString picture = findIgnoringCase(pictureFolder(), QString::fromUtf8(b.background));
            const ReportObject* o = layout->object(QString::fromUtf8(b.pictureObject));
            if (!picture.isEmpty() && o && o->kind == ReportObject::Kind::Picture)
                backgrounds.insert(o->name, picture);
        }
    }
    const QString pictures = pictureFolder();
    auto source = [&backgrounds, &pictures](const ReportObject& o) {
        if (const auto it = backgrounds.constFind(o.name); it != backgrounds.cend()) return QImage(*it);
        if (o.file.isEmpty() || !refusedName(o.file).isEmpty()) return QImage();
        const QString file = findIgnoringCase(pictures, o.file);
        return file.isEmpty() ? QImage() : QImage(file);
    };

    // Text is laid out with the fonts of a graphical application (the offscreen one when headless).
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return WireAnswer::error(id, WireError::Class::Refused,
                                 QStringLiteral("the server cannot draw report pages"));
    // The drawing asks the statement's watch at every object it draws: the deadline each time (a
    // read of the clock), the client and the server's stop as often as the statement asks them.
    enum class Why : quint8 { None, TimeLimit, Abandoned } why = Why::None;
    QElapsedTimer running;
    running.start();
    qint64 nextAskMs = 0;
    ReportRenderer::Limits limits;
    limits.maxPages = m_maxPages;
    limits.maxBytes = qint64(WireFrame::MaxPayloadSize) - AnswerOverhead;
    limits.hold = hold;
    if (watch)
        limits.stopped = [&] {
            if (watch->deadline.hasExpired()) {
                why = Why::TimeLimit;
                return true;
            }
            if (running.elapsed() < nextAskMs) return false;
            nextAskMs = running.elapsed() + watch->askEveryMs;
            if ((watch->stopping && watch->stopping()) || (watch->clientGone && watch->clientGone())) {
                why = Why::Abandoned;
                return true;
            }
            return false;
        };
    const ReportRenderer::Result result =
        ReportRenderer::render(*layout, rows, QString::fromUtf8(Title), limits, source);
    JetResult failed;
    switch (result.outcome) {
        case ReportRenderer::Outcome::Done:
            qCDebug(lcReport).noquote()
                << "report" << name << "rows" << rows.rowCount() << "pages" << result.pages;
            return WireAnswer::ofValue(id, result.encoded);
        case ReportRenderer::Outcome::Unfit:
            return WireAnswer::error(
                id, WireError::Class::File,
                QStringLiteral("the template \"%1\" does not fit its rows: %2").arg(name, result.error));
        case ReportRenderer::Outcome::TooManyPages:
            return WireAnswer::error(id, WireError::Class::Refused, result.error);
        case ReportRenderer::Outcome::NoMemory:
            qCWarning(lcReport).noquote() << "report" << name << ":" << result.error;
            return WireAnswer::error(id, WireError::Class::Refused, result.error);
        case ReportRenderer::Outcome::TooLarge:
            failed.errorKind = JetErrorKind::TooLarge;
            failed.error = result.error;
            break;
        case ReportRenderer::Outcome::Stopped:
            failed.errorKind = why == Why::TimeLimit ? JetErrorKind::TimeLimit : JetErrorKind::Stopped;
            failed.error = why == Why::TimeLimit
                               ? QStringLiteral(
                                     "the report's pages ran past the time limit of %1 s "
                                     "(StatementTimeLimitSeconds) and were stopped")
                                     .arg(watch ? watch->limitSeconds : 0)
                               : QStringLiteral(
                                     "the report's pages were stopped: its client has gone or "
                                     "the server is stopping");
            break;
    }
    qCWarning(lcReport).noquote() << "report" << name << "rows" << rows.rowCount() << ":" << failed.error;
    return databaseError(id, failed);
}
