// A date typed whole into a date editor, as offices type dates: "2025-03-15", "2025-3-15",
// "2025/03/15", "2025.3.15" or "20250315" (a date-time editor also takes " 14:30" after it).
//
// A stock date editor takes typing section by section only: with its whole text selected it refuses
// the year's digits one by one, a "-" jumps to the next section, and a day that does not fit is
// clamped, so "2025-03-15" became a date of this year and "2026-02-31" became 2026-02-03 without a
// word. DateTyping, an event filter installed on the editor, takes over when typing starts where the
// date starts: the whole text selected (Ctrl+A, a Tab into the field), the cursor before the year
// (Home) or an empty field. The field then shows the characters as typed; Enter, Tab, an arrow or a
// click on the field's buttons ends the typing:
// - a possible date within the editor's range becomes the editor's date, exactly as typed (a
//   date-time keeps its time unless one was typed);
// - four digits alone are a new year for the date shown (section typing of the year goes on working);
// - nothing typed empties an editor that has an empty date (its minimum shown as its special text)
//   and leaves any other as it was;
// - anything else (an impossible date, a date out of range) is refused with a message naming the
//   field, and the field goes on showing what was typed, selected, to be typed again; Esc puts the
//   date back as it was before the typing.
// Tab and Shift+Tab leave the editor as any other field, empty or filled (the editor's own Tab steps
// through its sections, and through the sections a blank does not show, keeping the focus); the
// arrow keys move among the sections.
// Leaving the field by a click elsewhere (on a button that takes no focus as well) takes a possible
// date quietly before the click acts; an impossible one stays shown as typed, in red, and `finish`
// (which a save calls first) refuses it then. An editor whose date is read at once, with no save
// after it (a filter's day), refuses it as it is left, naming the field, and the click is lost. Section
// typing in the month and the day, the arrows, the wheel and the calendar pop-up are the editor's own,
// unchanged.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include "dialogs.h"

class QDateTimeEdit;
class QKeyEvent;
class QLineEdit;
class QValidator;

namespace ui {

namespace msg {

// %1 the field's caption, %2 the text typed.
inline constexpr MessageText DateImpossible{"date.impossible", MessageKind::Warning, CaptionNotice,
                                            "“%1”中输入的“%2”不是有效的日期。\r"
                                            "请按“年-月-日”输入，例如 2025-03-15，或按 Esc 恢复原来的日期。"};
// %1 the field's caption, %2 the text typed, %3 and %4 the first and the last date the field takes.
inline constexpr MessageText DateOutOfRange{"date.outOfRange", MessageKind::Warning, CaptionNotice,
                                            "“%1”中输入的日期“%2”超出了可以输入的范围（%3 至 %4）。"};

}  // namespace msg

// What a text typed whole reads as.
struct TypedDate {
    enum class Kind {
        Empty,     // nothing typed
        Date,      // a possible date (and time)
        Year,      // four digits alone: a year
        NotADate,  // an impossible date or a text that is none
    };
    Kind kind = Kind::NotADate;
    QDate date;    // Date
    QTime time;    // Date, when a time was typed after it; else invalid
    int year = 0;  // Year
};
TypedDate readTypedDate(const QString& text, bool withTime);

class DateTyping : public QObject {
    Q_OBJECT
public:
    // What leaving the field with an impossible date does: marks it for the save to refuse, or
    // refuses it there (a filter's day, read as soon as it is left).
    enum class Leaving { Quietly, Telling };
    // Installs the typing on an editor (once); while it shows the time alone, its typing is its own.
    static void install(QDateTimeEdit& editor, Leaving leaving = Leaving::Quietly);
    // Ends the typing pending in every date editor under `within`, as Enter would: false, after the
    // message naming the field and with the focus in it, when one holds a date it refuses.
    static bool finish(QWidget& within);
    // The caption given to the editor (its accessible name), else the one a user reads beside it (its
    // grid's label, without the colon); its object name where it has none.
    static QString caption(const QWidget& editor);

    bool typing() const { return m_typing; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DateTyping(QDateTimeEdit& editor, QLineEdit& line, Leaving leaving);

    bool keyPressed(const QKeyEvent& key);
    // Tab (next) or Shift+Tab: the focus goes on to the next (or the previous) field; true, the key
    // taken.
    bool leave(bool next);
    bool startsWhole() const;
    bool emptyAllowed() const;
    bool shownEmpty() const;
    void begin();
    void stop();
    void showTyped();
    // Ends the typing; false when the text is refused (told when `tell`, else only marked).
    bool end(bool tell);
    void cancel();
    void take(const QDateTime& value);
    void refuse(bool tell, const MessageText& m, const QStringList& args);
    void mark(bool refused);
    // A press on `w` while typing: true when it is lost to a refusal.
    bool pressed(QWidget& w);

    QDateTimeEdit& m_editor;
    QLineEdit& m_line;
    const Leaving m_leaving;
    QObject* m_presses = nullptr;  // watches the application's presses while typing
    bool m_typing = false;
    bool m_replaceNext = false;  // the next character typed starts the text afresh
    QString m_text;
    QDateTime m_before;
    QPointer<const QValidator> m_validator;
};

}  // namespace ui
