#include "dialogs.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTranslator>
#include <cstdio>
#include <utility>

#include "chinesefont.h"

namespace ui {

namespace {
DialogRecorder* g_dialogRecorder = nullptr;
bool g_console = false;

// A box is a widget: only the application's own thread can show one. A box asked for on another
// thread (a server host run on a thread of its own, as tools and tests run it) goes to standard
// error as the headless server's do, and leaves the recorder, which that thread owns, alone.
bool offGuiThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() != app->thread();
}

DialogRecorder* recorder() {
    return offGuiThread() ? nullptr : g_dialogRecorder;
}

bool console() {
    return g_console || offGuiThread();
}

void toConsole(const QString& caption, const QString& text) {
    QString t = text;
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    std::fprintf(stderr, "%s: %s\n", caption.toLocal8Bit().constData(), t.toLocal8Bit().constData());
}

QMessageBox::Icon iconOf(MessageKind kind) {
    switch (kind) {
        case MessageKind::Information:
            return QMessageBox::Information;
        case MessageKind::Warning:
            return QMessageBox::Warning;
        case MessageKind::Error:
            return QMessageBox::Critical;
        case MessageKind::Question:
        case MessageKind::Confirm:
        case MessageKind::QuestionDefaultNo:
        case MessageKind::ConfirmDefaultCancel:
            return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// CR breaks the line in our texts; QMessageBox's plain text wants LF.
QString displayText(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}
}  // namespace

QString Dialogs::format(const MessageText& m, const QStringList& args) {
    // One pass, one digit per placeholder: "%11)" is argument 1 and then "1)", and an argument that
    // holds "%2" (a name typed by a user) stays as it was typed.
    const QString t = QString::fromUtf8(m.text);
    QString out;
    out.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        const char16_t d = i + 1 < t.size() ? t.at(i + 1).unicode() : u'\0';
        const int n = c == u'%' && d >= u'1' && d <= u'9' ? d - u'0' : 0;
        if (n >= 1 && n <= args.size()) {
            out += args.at(n - 1);
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

void Dialogs::show(QWidget* parent, const MessageText& m, const QStringList& args) {
    showText(parent, m.kind, QString::fromUtf8(m.caption), format(m, args), QString::fromLatin1(m.id));
}

bool Dialogs::ask(QWidget* parent, const MessageText& m, const QStringList& args) {
    const QString caption = QString::fromUtf8(m.caption), text = format(m, args),
                  id = QString::fromLatin1(m.id);
    if (m.kind != MessageKind::Confirm && m.kind != MessageKind::ConfirmDefaultCancel)
        return askText(parent, caption, text, id, m.kind);
    if (DialogRecorder* r = recorder()) return r->record({id, m.kind, caption, text});
    if (console()) {
        toConsole(caption, text);
        return true;
    }
    return makeBox(parent, m.kind, caption, text)->exec() == QMessageBox::Ok;
}

std::unique_ptr<QMessageBox> Dialogs::makeBox(QWidget* parent, MessageKind kind, const QString& caption,
                                              const QString& text) {
    auto box = std::make_unique<QMessageBox>(iconOf(kind), caption, displayText(text), QMessageBox::NoButton,
                                             parent);
    switch (kind) {
        case MessageKind::Question:
        case MessageKind::QuestionDefaultNo:
            box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box->setDefaultButton(kind == MessageKind::Question ? QMessageBox::Yes : QMessageBox::No);
            box->setEscapeButton(QMessageBox::No);
            break;
        case MessageKind::Confirm:
        case MessageKind::ConfirmDefaultCancel:
            box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box->setDefaultButton(kind == MessageKind::Confirm ? QMessageBox::Ok : QMessageBox::Cancel);
            box->setEscapeButton(QMessageBox::Cancel);
            break;
        default:
            box->setStandardButtons(QMessageBox::Ok);
            box->setDefaultButton(QMessageBox::Ok);
            box->setEscapeButton(QMessageBox::Ok);
            break;
    }
    return box;
}

void Dialogs::showText(QWidget* parent, MessageKind kind, const QString& caption, const QString& text,
                       const QString& id) {
    if (DialogRecorder* r = recorder()) {
        r->record({id, kind, caption, text});
        return;
    }
    if (console()) return toConsole(caption, text);
    makeBox(parent, isQuestion(kind) ? MessageKind::Information : kind, caption, text)->exec();
}

bool Dialogs::askText(QWidget* parent, const QString& caption, const QString& text, const QString& id,
                      MessageKind kind) {
    if (kind != MessageKind::QuestionDefaultNo) kind = MessageKind::Question;
    if (DialogRecorder* r = recorder()) return r->record({id, kind, caption, text});
    if (console()) {
        toConsole(caption, text);
        return true;
    }
    return makeBox(parent, kind, caption, text)->exec() == QMessageBox::Yes;
}

std::optional<bool> Dialogs::recorded(MessageKind kind, const QString& caption, const QString& text,
                                      const QString& id) {
    DialogRecorder* r = recorder();
    if (!r) return std::nullopt;
    return r->record({id, kind, caption, text});
}

void Dialogs::setConsole(bool on) {
    g_console = on;
}

Dialogs::Answer Dialogs::askYesNoCancel(QWidget* parent, const MessageText& m, const QStringList& args) {
    const QString caption = QString::fromUtf8(m.caption), text = format(m, args),
                  id = QString::fromLatin1(m.id);
    if (DialogRecorder* r = recorder()) {
        if (r->record({id, MessageKind::Question, caption, text})) return Answer::Yes;
        bool no = r->defaultAnswer;
        if (!r->m_answers.empty()) {
            no = r->m_answers.front();
            r->m_answers.pop_front();
        }
        return no ? Answer::No : Answer::Cancel;
    }
    if (console()) {
        toConsole(caption, text);
        return Answer::Yes;
    }
    auto box = makeBox(parent, MessageKind::Question, caption, text);
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box->setDefaultButton(QMessageBox::Cancel);
    box->setEscapeButton(QMessageBox::Cancel);
    switch (box->exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return Answer::Cancel;
    }
}

namespace {

// The words of the file dialogs' type column, which Qt's Chinese catalogue lacks: a folder read
// "Folder" in a Chinese program.
class FileTypeWords : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return {};
        static constexpr std::pair<const char*, const char*> Words[] = {
            {"Folder", "文件夹"},     {"File", "文件"},  {"%1 File", "%1 文件"}, {"Drive", "驱动器"},
            {"Shortcut", "快捷方式"}, {"Alias", "替身"}, {"Computer", "计算机"}, {"Desktop", "桌面"},
        };
        for (const auto& [english, chinese] : Words)
            if (qstrcmp(source, english) == 0) return QString::fromUtf8(chinese);
        return {};
    }
};

}  // namespace

bool installTranslations(QCoreApplication& app) {
    // Chinese whatever the desktop's locale is, so calendars and date pickers name days and months as
    // the rest of the program does; values stored or sent keep QLocale::c().
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    chinesefont::setUpApplicationFont();
    const QString folders[] = {QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    QCoreApplication::installTranslator(new FileTypeWords(&app));
    for (const QString& folder : folders) {
        auto* qt = new QTranslator(&app);
        if (qt->load(QStringLiteral("qtbase_zh_CN"), folder) && QCoreApplication::installTranslator(qt))
            return true;
        delete qt;
    }
    return false;
}

DialogRecorder::DialogRecorder() : m_previous(g_dialogRecorder) {
    g_dialogRecorder = this;
}

DialogRecorder::~DialogRecorder() {
    g_dialogRecorder = m_previous;
}

DialogRecorder* DialogRecorder::active() {
    return g_dialogRecorder;
}

void DialogRecorder::queueAnswers(std::initializer_list<bool> answers) {
    for (bool a : answers) m_answers.push_back(a);
}

QStringList DialogRecorder::ids() const {
    QStringList out;
    for (const Entry& e : m_entries) out << e.id;
    return out;
}

bool DialogRecorder::record(const Entry& e) {
    m_entries.append(e);
    if (!isQuestion(e.kind)) return true;
    if (m_answers.empty()) return defaultAnswer;
    const bool a = m_answers.front();
    m_answers.pop_front();
    return a;
}

}  // namespace ui
