// Message boxes, shown one way in all three programs.
//
// A subsystem keeps its messages in one table of MessageText rows (an id, the kind, the caption and
// the text the users know). Code shows a row, never a loose string, so a test asserts the id instead
// of copying Chinese text. Texts may hold %1..%9, filled from args. Line breaks in texts are CR,
// as the users' messages always had them.
//
// While a DialogRecorder is alive, nothing is shown: every box is recorded and questions take the
// recorder's queued answers, so no test blocks on a modal box.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <memory>
#include <optional>

class QCoreApplication;
class QMessageBox;
class QWidget;

namespace ui {

// Question asks with "是"/"否"; Confirm with "确定"/"取消", for texts that tell the user to press
// "确定". Enter answers yes (OK) to a Question or Confirm; the ...DefaultNo and ...DefaultCancel forms
// are for questions whose yes deletes, overwrites or saves past a warning, where a stray Enter must
// answer no.
enum class MessageKind {
    Information,
    Warning,
    Error,
    Question,
    Confirm,
    QuestionDefaultNo,
    ConfirmDefaultCancel
};

// A kind that asks (Yes/No or OK/Cancel) rather than tells.
constexpr bool isQuestion(MessageKind k) {
    return k == MessageKind::Question || k == MessageKind::Confirm || k == MessageKind::QuestionDefaultNo ||
           k == MessageKind::ConfirmDefaultCancel;
}

struct MessageText {
    const char* id;
    MessageKind kind;
    const char* caption;  // UTF-8
    const char* text;     // UTF-8, may hold %1..%9; a digit after one is text ("%11)": %1, then "1)")
};

// A message's id as a DialogRecorder keeps it.
inline QString messageId(const MessageText& m) {
    return QString::fromLatin1(m.id);
}

// Standard captions.
inline constexpr const char* CaptionNotice = "提示";
inline constexpr const char* CaptionError = "错误";

class Dialogs {
public:
    // Shows an information, warning or error box.
    static void show(QWidget* parent, const MessageText& m, const QStringList& args = {});
    // Asks a question (yes/no, or OK/cancel for a Confirm text); true for yes or OK.
    static bool ask(QWidget* parent, const MessageText& m, const QStringList& args = {});
    // A box whose text is not from a table (a server's message, a system error). id is what a
    // recorder keeps; give the call site's own.
    static void showText(QWidget* parent, MessageKind kind, const QString& caption, const QString& text,
                         const QString& id = QString());
    // kind is Question or QuestionDefaultNo.
    static bool askText(QWidget* parent, const QString& caption, const QString& text,
                        const QString& id = QString(), MessageKind kind = MessageKind::Question);

    static QString format(const MessageText& m, const QStringList& args);

    // The box as shown: OK alone for a notice; Yes/No or OK/Cancel for a question, whose default
    // (Enter) is Yes or OK (No or Cancel for the ...Default... kinds) and whose Esc is No or Cancel.
    // Captions come from Qt's translations.
    static std::unique_ptr<QMessageBox> makeBox(QWidget* parent, MessageKind kind, const QString& caption,
                                                const QString& text);

    // For a window of the program's own that stands in for a box (a notice dialog): while a
    // recorder is active the window is recorded as a box of that kind and the recorder's answer
    // returned (true for every kind but Question); otherwise std::nullopt, and the caller shows it.
    static std::optional<bool> recorded(MessageKind kind, const QString& caption, const QString& text,
                                        const QString& id);

    // A program without a display (the headless server) writes its boxes to standard error instead;
    // questions take the yes answer.
    static void setConsole(bool console);

    // A question with Yes, No and Cancel; Cancel is the default (Enter) and Esc. A recorder answers
    // from its queue: true is Yes; false takes one more answer, true No and false Cancel.
    enum class Answer { Yes, No, Cancel };
    static Answer askYesNoCancel(QWidget* parent, const MessageText& m, const QStringList& args = {});
};

// The start-up of a program's Chinese: the Chinese locale, the application font
// (chinesefont::setUpApplicationFont), and Qt's own Chinese texts (button captions, the edit menu)
// from the program's folder or Qt's translations folder. A missing file leaves Qt's English quietly;
// true when loaded.
bool installTranslations(QCoreApplication& app);

// Records boxes instead of showing them, for its lifetime. Only one is active at a time.
class DialogRecorder {
public:
    struct Entry {
        QString id;
        MessageKind kind;
        QString caption;
        QString text;
    };

    DialogRecorder();
    ~DialogRecorder();
    DialogRecorder(const DialogRecorder&) = delete;
    DialogRecorder& operator=(const DialogRecorder&) = delete;

    // The answers the next questions get, in order; after them, defaultAnswer.
    void queueAnswers(std::initializer_list<bool> answers);
    bool defaultAnswer = true;

    const QList<Entry>& entries() const { return m_entries; }
    QStringList ids() const;
    QString lastId() const { return m_entries.isEmpty() ? QString() : m_entries.last().id; }
    QString lastText() const { return m_entries.isEmpty() ? QString() : m_entries.last().text; }
    void clear() { m_entries.clear(); }

    static DialogRecorder* active();

private:
    friend class Dialogs;
    bool record(const Entry& e);

    QList<Entry> m_entries;
    std::deque<bool> m_answers;
    DialogRecorder* m_previous = nullptr;
};

}  // namespace ui
