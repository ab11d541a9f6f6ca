#include "dialogs.h"

#include <QMessageBox>
#include <cstdio>

namespace ui {

namespace {
DialogRecorder* g_recorder = nullptr;
bool g_console = false;

void toConsole(const QString& caption, const QString& text) {
    QString t = text;
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    std::fprintf(stderr, "%s: %s\n", caption.toLocal8Bit().constData(), t.toLocal8Bit().constData());
}

QMessageBox::Icon iconOf(MessageKind kind) {
    switch (kind) {
        case MessageKind::Information: return QMessageBox::Information;
        case MessageKind::Warning: return QMessageBox::Warning;
        case MessageKind::Error: return QMessageBox::Critical;
        case MessageKind::Question: return QMessageBox::Question;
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
    QString t = QString::fromUtf8(m.text);
    for (const QString& a : args) t = t.arg(a);
    return t;
}

void Dialogs::show(QWidget* parent, const MessageText& m, const QStringList& args) {
    showText(parent, m.kind, QString::fromUtf8(m.caption), format(m, args), QString::fromLatin1(m.id));
}

bool Dialogs::ask(QWidget* parent, const MessageText& m, const QStringList& args) {
    return askText(parent, QString::fromUtf8(m.caption), format(m, args), QString::fromLatin1(m.id));
}

void Dialogs::showText(QWidget* parent, MessageKind kind, const QString& caption, const QString& text,
                       const QString& id) {
    if (g_recorder) {
        g_recorder->record({id, kind, caption, text});
        return;
    }
    if (g_console) return toConsole(caption, text);
    QMessageBox box(iconOf(kind), caption, displayText(text), QMessageBox::Ok, parent);
    box.exec();
}

bool Dialogs::askText(QWidget* parent, const QString& caption, const QString& text, const QString& id) {
    if (g_recorder) return g_recorder->record({id, MessageKind::Question, caption, text});
    if (g_console) {
        toConsole(caption, text);
        return true;
    }
    QMessageBox box(QMessageBox::Question, caption, displayText(text), QMessageBox::Yes | QMessageBox::No,
                    parent);
    return box.exec() == QMessageBox::Yes;
}

std::optional<bool> Dialogs::recorded(MessageKind kind, const QString& caption, const QString& text,
                                      const QString& id) {
    if (!g_recorder) return std::nullopt;
    return g_recorder->record({id, kind, caption, text});
}

void Dialogs::setConsole(bool console) { g_console = console; }

DialogRecorder::DialogRecorder() : m_previous(g_recorder) { g_recorder = this; }

DialogRecorder::~DialogRecorder() { g_recorder = m_previous; }

DialogRecorder* DialogRecorder::active() { return g_recorder; }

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
    if (e.kind != MessageKind::Question) return true;
    if (m_answers.empty()) return defaultAnswer;
    const bool a = m_answers.front();
    m_answers.pop_front();
    return a;
}

}  // namespace ui
