#include "datetyping.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QValidator>
#include <functional>

namespace ui {

namespace {

// The longest text a date and its time are typed in, with room for blanks.
constexpr qsizetype TypedLengthLimit = 24;

// Full-width digits and separators (a Chinese input method's full-width mode) read as their ASCII twins.
QString asciiForms(const QString& text) {
    return text.normalized(QString::NormalizationForm_KC);
}

bool dateCharacter(QChar c, bool withTime) {
    const QString ascii = asciiForms(QString(c));
    if (ascii.size() != 1) return false;
    const QChar a = ascii.at(0);
    if (a >= u'0' && a <= u'9') return true;
    if (a == u'-' || a == u'/' || a == u'.') return true;
    return withTime && (a == u' ' || a == u':');
}

// Sees every press in the application; installed only while a typing is open.
class DateTypingPresses : public QObject {
public:
    DateTypingPresses(QObject* parent, std::function<bool(QWidget&)> pressed)
        : QObject(parent), m_pressed(std::move(pressed)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
            return false;
        // The window gets the press before its widget does.
        auto* w = qobject_cast<QWidget*>(watched);
        return w && m_pressed(*w);
    }

private:
    std::function<bool(QWidget&)> m_pressed;
};

QString dayText(QDate day) {
    return QLocale::c().toString(day, QStringLiteral("yyyy-MM-dd"));
}

QString captionText(const QLabel& label) {
    QString text = label.text().trimmed();
    text.remove(u'&');
    while (text.endsWith(u':') || text.endsWith(u'：')) text.chop(1);
    return text.trimmed();
}

// The caption a label gives, empty for a widget that is none.
QString captionOf(QLayoutItem* item) {
    if (!item) return {};
    if (const auto* label = qobject_cast<const QLabel*>(item->widget())) return captionText(*label);
    if (const QLayout* inner = item->layout())
        for (int i = 0; i < inner->count(); ++i)
            if (const QString caption = captionOf(inner->itemAt(i)); !caption.isEmpty()) return caption;
    return {};
}

bool holds(const QLayout& layout, const QWidget& w) {
    if (layout.indexOf(&w) >= 0) return true;
    for (int i = 0; i < layout.count(); ++i)
        if (const QLayout* inner = layout.itemAt(i)->layout(); inner && holds(*inner, w)) return true;
    return false;
}

// The caption laid out for `w` in `layout`: the label before it in its own row, else the one before
// the row (a cell of a grid holding the editor with its neighbours); in a grid of rows of editors
// (a document's fixed lines), the column's head with the row's label.
QString captionBefore(const QLayout& layout, const QWidget& w) {
    for (int i = 0; i < layout.count(); ++i) {
        QLayoutItem* item = layout.itemAt(i);
        if (item->widget() != &w && !(item->layout() && holds(*item->layout(), w))) continue;
        if (item->layout())
            if (QString nearer = captionBefore(*item->layout(), w); !nearer.isEmpty()) return nearer;
        if (const auto* grid = qobject_cast<const QGridLayout*>(&layout)) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(i, &row, &column, &rows, &columns);
            for (int c = column - 1; c >= 0; --c)
                if (QLayoutItem* left = grid->itemAtPosition(row, c); left && left->widget()) {
                    if (QString caption = captionOf(left); !caption.isEmpty()) return caption;
                    break;
                }
            const QString head = row > 0 ? captionOf(grid->itemAtPosition(0, column)) : QString();
            if (head.isEmpty()) return {};
            const QString rowCaption = column > 0 ? captionOf(grid->itemAtPosition(row, 0)) : QString();
            return rowCaption.isEmpty() ? head : head + u' ' + rowCaption;
        }
        if (const auto* form = qobject_cast<const QFormLayout*>(&layout)) {
            const QWidget* label =
                item->widget() ? form->labelForField(item->widget()) : form->labelForField(item->layout());
            const auto* l = qobject_cast<const QLabel*>(label);
            return l ? captionText(*l) : QString();
        }
        // In a row, the label just before it; a vertical box's label is a heading, not a caption.
        const auto* box = qobject_cast<const QBoxLayout*>(&layout);
        const bool row = box && (box->direction() == QBoxLayout::LeftToRight ||
                                 box->direction() == QBoxLayout::RightToLeft);
        // The room a row keeps between a label and its editor is no item of its own.
        int before = i - 1;
        while (row && before >= 0 && layout.itemAt(before)->spacerItem()) --before;
        const auto* label =
            row && before >= 0 ? qobject_cast<const QLabel*>(layout.itemAt(before)->widget()) : nullptr;
        return label ? captionText(*label) : QString();
    }
    return {};
}

}  // namespace

TypedDate readTypedDate(const QString& text, bool withTime) {
    const QString t = asciiForms(text).trimmed();
    TypedDate typed;
    if (t.isEmpty()) {
        typed.kind = TypedDate::Kind::Empty;
        return typed;
    }
    static const QRegularExpression year(QStringLiteral("^[0-9]{4}$"));
    if (year.match(t).hasMatch()) {
        typed.kind = TypedDate::Kind::Year;
        typed.year = t.toInt();
        return typed;
    }
    static const QRegularExpression date(
        QStringLiteral("^(?:([0-9]{4})[-/.]([0-9]{1,2})[-/.]([0-9]{1,2})|([0-9]{4})([0-9]{2})([0-9]{2}))"
                       "(?:[ ]+([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?)?$"));
    const QRegularExpressionMatch m = date.match(t);
    if (!m.hasMatch()) return typed;
    const int first = m.hasCaptured(1) ? 1 : 4;
    typed.date =
        QDate(m.captured(first).toInt(), m.captured(first + 1).toInt(), m.captured(first + 2).toInt());
    if (m.hasCaptured(7)) {
        if (!withTime) return typed;
        typed.time = QTime(m.captured(7).toInt(), m.captured(8).toInt(), m.captured(9).toInt());
        if (!typed.time.isValid()) return typed;
    }
    if (typed.date.isValid()) typed.kind = TypedDate::Kind::Date;
    return typed;
}

DateTyping::DateTyping(QDateTimeEdit& editor, QLineEdit& line, Leaving leaving)
    : QObject(&editor), m_editor(editor), m_line(line), m_leaving(leaving) {
    m_presses = new DateTypingPresses(this, [this](QWidget& w) { return pressed(w); });
    editor.installEventFilter(this);
    line.installEventFilter(this);
}

void DateTyping::install(QDateTimeEdit& editor, Leaving leaving) {
    if (editor.findChild<DateTyping*>(QString(), Qt::FindDirectChildrenOnly)) return;
    auto* line = editor.findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    if (line) new DateTyping(editor, *line, leaving);
}

bool DateTyping::finish(QWidget& within) {
    for (QDateTimeEdit* editor : within.findChildren<QDateTimeEdit*>())
        if (auto* typing = editor->findChild<DateTyping*>(QString(), Qt::FindDirectChildrenOnly))
            if (!typing->end(true)) return false;
    return true;
}

QString DateTyping::caption(const QWidget& editor) {
    if (!editor.accessibleName().isEmpty()) return editor.accessibleName();
    // The editor itself, or the box it shares with its "..." button.
    const QWidget* w = &editor;
    for (int depth = 0; depth < 3 && w && !w->isWindow(); ++depth, w = w->parentWidget())
        if (const QWidget* holder = w->parentWidget(); holder && holder->layout())
            if (QString found = captionBefore(*holder->layout(), *w); !found.isEmpty()) return found;
    return editor.objectName();
}

bool DateTyping::emptyAllowed() const {
    return !m_editor.specialValueText().isEmpty();
}

bool DateTyping::shownEmpty() const {
    return emptyAllowed() && m_editor.dateTime() <= m_editor.minimumDateTime();
}

bool DateTyping::startsWhole() const {
    if (shownEmpty()) return true;
    const int start = m_line.hasSelectedText() ? m_line.selectionStart() : m_line.cursorPosition();
    return start == 0;
}

void DateTyping::begin() {
    m_typing = true;
    m_replaceNext = false;
    m_text.clear();
    m_before = m_editor.dateTime();
    // The editor's validator would rework every text shown (a short month padded, 31 February made a
    // day of March) before the typing is done.
    m_validator = m_line.validator();
    m_line.setValidator(nullptr);
    // A click that takes no focus (a tool button's "刷新") would otherwise act on the date before.
    QCoreApplication::instance()->installEventFilter(m_presses);
}

void DateTyping::stop() {
    QCoreApplication::instance()->removeEventFilter(m_presses);
    m_typing = false;
    m_replaceNext = false;
    mark(false);
    if (!m_line.validator()) m_line.setValidator(m_validator.data());
}

void DateTyping::showTyped() {
    mark(false);
    const QSignalBlocker quiet(&m_line);
    m_line.setText(m_text);
    m_line.setCursorPosition(int(m_text.size()));
}

bool DateTyping::end(bool tell) {
    // A form that set the editor's date meanwhile (a new record) has put an end to the typing.
    if (m_typing && m_line.text() != m_text) stop();
    if (!m_typing) return true;
    const bool withTime = m_editor.displayedSections() & QDateTimeEdit::TimeSections_Mask;
    const TypedDate typed = readTypedDate(m_text, withTime);
    const bool wasEmpty = emptyAllowed() && m_before <= m_editor.minimumDateTime();
    const QTime keptTime = wasEmpty ? QTime(0, 0) : m_before.time();
    QDateTime value;
    switch (typed.kind) {
        case TypedDate::Kind::Empty:
            if (emptyAllowed())
                take(m_editor.minimumDateTime());
            else
                cancel();
            return true;
        case TypedDate::Kind::Year:
            if (!wasEmpty)
                value =
                    QDateTime(QDate(typed.year, m_before.date().month(), m_before.date().day()), keptTime);
            break;
        case TypedDate::Kind::Date:
            value = QDateTime(typed.date, typed.time.isValid() ? typed.time : keptTime);
            break;
        case TypedDate::Kind::NotADate:
            break;
    }
    if (!value.date().isValid()) {
        refuse(tell, msg::DateImpossible, {caption(m_editor), m_text.trimmed()});
        return false;
    }
    // The first day of an editor with an empty date stands for "no date".
    const QDate first = m_editor.minimumDate().addDays(emptyAllowed() ? 1 : 0);
    const QDate last = m_editor.maximumDate();
    if (value.date() < first || value.date() > last) {
        refuse(tell, msg::DateOutOfRange,
               {caption(m_editor), m_text.trimmed(), dayText(first), dayText(last)});
        return false;
    }
    take(value);
    return true;
}

void DateTyping::take(const QDateTime& value) {
    stop();
    // Set even when it is the date shown before: the editor then writes its own text over the typed one.
    m_editor.setDateTime(value);
}

void DateTyping::cancel() {
    take(m_before);
}

void DateTyping::refuse(bool tell, const MessageText& m, const QStringList& args) {
    mark(true);
    m_line.selectAll();
    m_replaceNext = true;
    if (!tell) return;
    for (QWidget* w = m_editor.parentWidget(); w; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(&m_editor)) tabs->setCurrentIndex(i);
    m_editor.setFocus(Qt::OtherFocusReason);
    Dialogs::show(m_editor.window(), m, args);
    m_line.selectAll();
    m_replaceNext = true;
}

void DateTyping::mark(bool refused) {
    QPalette palette = m_line.palette();
    if (refused) {
        palette.setColor(QPalette::Text, QColor(0xc0, 0x00, 0x00));
        m_line.setPalette(palette);
    } else if (m_line.testAttribute(Qt::WA_SetPalette)) {
        m_line.setPalette(QPalette());
    }
}

bool DateTyping::pressed(QWidget& w) {
    // The editor's own presses are its filter's; another window's (a message, the calendar) are not
    // leaving the field.
    if (!m_typing || w.window() != m_editor.window()) return false;
    for (const QWidget* p = &w; p; p = p->parentWidget())
        if (p == &m_editor) return false;
    if (m_leaving == Leaving::Quietly) {
        end(false);
        return false;
    }
    return !end(true);
}

bool DateTyping::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_line) {
        // A click into the text typed selects it, to be typed again; the editor's cursor keeping
        // follows its own sections, which the typed text has not.
        if (!m_typing) return false;
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                m_line.selectAll();
                m_replaceNext = true;
                return true;
            case QEvent::MouseMove:
            case QEvent::MouseButtonRelease:
                return true;
            default:
                return false;
        }
    }
    if (watched != &m_editor) return false;
    if (m_typing && m_line.text() != m_text) end(false);
    switch (event->type()) {
        case QEvent::KeyPress:
            return keyPressed(*static_cast<QKeyEvent*>(event));
        case QEvent::ShortcutOverride: {
            // Esc and the keys of the typing belong to it, not to a shortcut of the window.
            const auto* key = static_cast<QKeyEvent*>(event);
            if (m_typing && (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Backspace ||
                             (key->text().size() == 1 && dateCharacter(key->text().at(0), true)))) {
                event->accept();
                return true;
            }
            return false;
        }
        case QEvent::FocusOut:
            // The editor, told, would write its date over the text typed: a refused text stays shown.
            if (!m_typing || end(false)) return false;
            QCoreApplication::sendEvent(&m_line, event);
            return true;
        case QEvent::FocusIn:
            if (!m_typing) return false;
            QCoreApplication::sendEvent(&m_line, event);
            m_line.selectAll();
            m_replaceNext = true;
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // The arrows and the calendar button work on a date, so the typing ends first.
            return m_typing && !end(true);
        case QEvent::Wheel:
            return m_typing;
        default:
            return false;
    }
}

bool DateTyping::leave(bool next) {
    // The editor's own Tab moves among its sections, and where it shows none (a blank) it keeps the
    // focus: the key goes to the widget the editor sits in instead, which passes the focus on along
    // the window's chain from the editor, as for any field (a scrolled body bringing the next one
    // into view on the way).
    QWidget* holder = m_editor.parentWidget();
    if (!holder) return false;
    QKeyEvent press(QEvent::KeyPress, next ? Qt::Key_Tab : Qt::Key_Backtab,
                    next ? Qt::NoModifier : Qt::ShiftModifier);
    QCoreApplication::sendEvent(holder, &press);
    return true;
}

bool DateTyping::keyPressed(const QKeyEvent& key) {
    const bool plain = !(key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    const bool withTime = m_editor.displayedSections() & QDateTimeEdit::TimeSections_Mask;
    const QString text = key.text();
    const bool dateKey = plain && text.size() == 1 && dateCharacter(text.at(0), withTime);
    // Tab and Shift+Tab leave the editor as any field, empty or filled: the editor's own Tab would
    // step through its sections (a filled date took three presses to leave, year, month and day; a
    // blank one kept the focus, press after press). The arrows still move among the sections.
    const bool tab = key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
    if (!m_typing && tab && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return leave(key.key() == Qt::Key_Tab && !(key.modifiers() & Qt::ShiftModifier));
    if (!m_typing) {
        // An editor may show the time alone for a while (a calendar entry of one day).
        const bool showsDate = m_editor.displayedSections() & QDateTimeEdit::DateSections_Mask;
        if (!showsDate || m_editor.isReadOnly() || !m_editor.isEnabled() || !plain) return false;
        const bool digit = dateKey && text.at(0).isDigit();
        const bool wholeSelected = shownEmpty() || (m_line.hasSelectedText() &&
                                                    m_line.selectedText().size() == m_line.text().size());
        const bool erase = key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete;
        if (!(digit && startsWhole()) && !(erase && wholeSelected)) return false;
        begin();
        if (digit) m_text = text;
        showTyped();
        return true;
    }
    if (dateKey) {
        if (m_replaceNext) m_text.clear();
        m_replaceNext = false;
        if (m_text.size() < TypedLengthLimit) m_text += text;
        showTyped();
        return true;
    }
    switch (key.key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            if (m_replaceNext)
                m_text.clear();
            else if (key.key() == Qt::Key_Backspace)
                m_text.chop(1);
            m_replaceNext = false;
            showTyped();
            return true;
        case Qt::Key_Escape:
            cancel();
            return true;
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
        case Qt::Key_AltGr:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
            return true;
        default:
            break;
    }
    if (key.matches(QKeySequence::SelectAll)) {
        m_line.selectAll();
        m_replaceNext = true;
        return true;
    }
    // A letter is no part of a date; any other key (Enter, Tab, an arrow) ends the typing first and
    // then does what it does, unless the date was refused.
    if (plain && !text.isEmpty() && text.at(0).isPrint()) return true;
    if (!end(true)) return true;
    // A Tab after a date typed whole leaves the field, as from a field of text; the editor's own Tab
    // would step on to its next section and take the next field's typing there.
    if (tab) return leave(key.key() == Qt::Key_Tab && !(key.modifiers() & Qt::ShiftModifier));
    return false;
}

}  // namespace ui
