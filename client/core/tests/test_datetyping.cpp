// A date typed whole into a date editor, by key presses into an editor made as the record forms make
// theirs (an empty date as its minimum): the date shown and read is the date typed, from every way
// the typing starts; an impossible date is refused naming the field and never turned into another
// date; the editor's own section typing, arrows and Esc go on working.
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "datetyping.h"
#include "dialogs.h"
#include "jetdate.h"
#include "query/clientformats.h"
#include "testregistry.h"

namespace datetypingtest {

// Keys as a keyboard sends them; a full-width character (a Chinese input method's full-width mode)
// as a key of its own with that text.
void typeKeys(QWidget* editor, const QString& text) {
    for (const QChar ch : text)
        if (ch.unicode() < 128)
            QTest::keyClick(editor, ch.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// How the user gets to the start of the date before typing.
enum class TypingStart { SelectAll, Home, Empty };

// A record form's window in small: a caption and the editor in a grid.
struct DateWindow {
    QDialog dialog;
    QDateTimeEdit* editor = nullptr;
    bool active = false;

    explicit DateWindow(bool withTime = false) {
        auto* grid = new QGridLayout(&dialog);
        grid->addWidget(new QLabel(QStringLiteral("录入日期："), &dialog), 0, 0);
        editor = withTime ? new QDateTimeEdit(&dialog) : new QDateEdit(&dialog);
        ClientFormats::setUp(*editor);
        editor->setCalendarPopup(true);
        editor->setMinimumDate(jetdate::epoch());
        editor->setSpecialValueText(QStringLiteral(" "));
        editor->setDateTime(QDateTime(QDate(2026, 12, 16), QTime(9, 30)));
        grid->addWidget(editor, 0, 1);
        ui::DateTyping::install(*editor);
        dialog.show();
        // Focus moves between widgets only in the active window.
        dialog.activateWindow();
        active = QTest::qWaitForWindowActive(&dialog);
        editor->setFocus();
    }

    void startAt(TypingStart start) {
        switch (start) {
            case TypingStart::SelectAll:
                QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
                break;
            case TypingStart::Home:
                QTest::keyClick(editor, Qt::Key_Home);
                break;
            case TypingStart::Empty:
                editor->setDateTime(editor->minimumDateTime());
                break;
        }
    }

    void type(TypingStart start, const QString& text, Qt::Key end = Qt::Key_Return) {
        startAt(start);
        typeKeys(editor, text);
        QTest::keyClick(editor, end);
    }
};

}  // namespace datetypingtest

using namespace datetypingtest;

class TestDateTyping : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aDateTypedWholeIsTheDate_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        const QDate day(2025, 3, 15);
        QTest::newRow("all selected, dashes") << int(TypingStart::SelectAll) << "2025-03-15" << day;
        QTest::newRow("all selected, short month") << int(TypingStart::SelectAll) << "2025-3-15" << day;
        QTest::newRow("all selected, slashes") << int(TypingStart::SelectAll) << "2025/03/15" << day;
        QTest::newRow("all selected, digits") << int(TypingStart::SelectAll) << "20250315" << day;
        QTest::newRow("all selected, dots") << int(TypingStart::SelectAll) << "2025.3.15" << day;
        QTest::newRow("after Home, dashes") << int(TypingStart::Home) << "2025-03-15" << day;
        QTest::newRow("after Home, digits") << int(TypingStart::Home) << "20250315" << day;
        QTest::newRow("empty, short month") << int(TypingStart::Empty) << "2025-3-15" << day;
        QTest::newRow("empty, slashes") << int(TypingStart::Empty) << "2025/03/15" << day;
        QTest::newRow("full-width digits") << int(TypingStart::SelectAll) << "２０２５－０３－１５" << day;
        QTest::newRow("a leap day") << int(TypingStart::SelectAll) << "2024-02-29" << QDate(2024, 2, 29);
        QTest::newRow("a year alone keeps month and day")
            << int(TypingStart::Home) << "2024" << QDate(2024, 12, 16);
    }
    void aDateTypedWholeIsTheDate() {
        QFETCH(int, start);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        ui::DialogRecorder boxes;
        DateWindow w;
        w.type(TypingStart(start), typed);
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(w.editor->date(), date);
        QCOMPARE(w.editor->text(), date.toString(u"yyyy-MM-dd"));
    }

    // Refused where typed, the field named; the field goes on showing what was typed, never a date
    // made of it, and the date read is the one before.
    void anImpossibleDateIsRefusedNamingTheField_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString impossible = ui::messageId(ui::msg::DateImpossible);
        QTest::newRow("31 February") << "2026-02-31" << impossible;
        QTest::newRow("29 February of a common year") << "2025-02-29" << impossible;
        QTest::newRow("month 13") << "2026-13-01" << impossible;
        QTest::newRow("all zero") << "0000-00-00" << impossible;
        QTest::newRow("day 0 in digits") << "20260300" << impossible;
        QTest::newRow("two-digit year") << "25-3-15" << impossible;
        QTest::newRow("a day too many") << "2025-03-155" << impossible;
        QTest::newRow("the day that stands for none")
            << "1899-12-30" << ui::messageId(ui::msg::DateOutOfRange);
        QTest::newRow("before it") << "1800-01-01" << ui::messageId(ui::msg::DateOutOfRange);
    }
    void anImpossibleDateIsRefusedNamingTheField() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        ui::DialogRecorder boxes;
        DateWindow w;
        QSignalSpy changes(w.editor, &QDateTimeEdit::dateChanged);
        w.type(TypingStart::SelectAll, typed);
        QCOMPARE(boxes.ids(), QStringList{message});
        QVERIFY2(boxes.lastText().contains(u"“录入日期”"), qPrintable(boxes.lastText()));
        QCOMPARE(w.editor->text(), typed);
        QCOMPARE(w.editor->date(), QDate(2026, 12, 16));
        QCOMPARE(changes.count(), 0);
        QVERIFY(w.dialog.isVisible());

        // Typed again over it, the text refused is replaced whole; Esc instead would have put back
        // the date before.
        typeKeys(w.editor, QStringLiteral("2025-03-15"));
        QTest::keyClick(w.editor, Qt::Key_Tab);
        QCOMPARE(w.editor->date(), QDate(2025, 3, 15));
    }

    // Leaving the field by a click elsewhere takes a possible date quietly and leaves an impossible
    // one shown as typed, which the save's finish then refuses naming the field.
    void leavingTheFieldTakesTheDateOrLeavesItForTheSave() {
        ui::DialogRecorder boxes;
        DateWindow w;
        QVERIFY(w.active);
        auto* other = new QLineEdit(&w.dialog);
        w.dialog.layout()->addWidget(other);
        w.startAt(TypingStart::SelectAll);
        typeKeys(w.editor, QStringLiteral("2025/3/15"));
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        QCOMPARE(w.editor->date(), QDate(2025, 3, 15));
        QVERIFY(ui::DateTyping::finish(w.dialog));

        w.editor->setFocus();
        w.startAt(TypingStart::SelectAll);
        typeKeys(w.editor, QStringLiteral("2026-02-31"));
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(w.editor->text(), QStringLiteral("2026-02-31"));
        QCOMPARE(w.editor->date(), QDate(2025, 3, 15));
        QVERIFY(!ui::DateTyping::finish(w.dialog));
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(ui::msg::DateImpossible)});
        QVERIFY(w.editor->hasFocus());
        QCOMPARE(w.editor->text(), QStringLiteral("2026-02-31"));

        // Esc puts the date back as it was and closes nothing.
        QTest::keyClick(w.editor, Qt::Key_Escape);
        QCOMPARE(w.editor->text(), QStringLiteral("2025-03-15"));
        QVERIFY(w.dialog.isVisible());
        QVERIFY(ui::DateTyping::finish(w.dialog));
    }

    // Nothing typed empties a field with an empty date; Esc after typing puts the date back.
    void erasingEmptiesTheFieldAndEscPutsItBack() {
        ui::DialogRecorder boxes;
        DateWindow w;
        w.startAt(TypingStart::SelectAll);
        QTest::keyClick(w.editor, Qt::Key_Backspace);
        QTest::keyClick(w.editor, Qt::Key_Return);
        QCOMPARE(w.editor->dateTime(), w.editor->minimumDateTime());
        QCOMPARE(w.editor->text().trimmed(), QString());

        w.editor->setDate(QDate(2026, 12, 16));
        w.startAt(TypingStart::Home);
        typeKeys(w.editor, QStringLiteral("2025-0"));
        QTest::keyClick(w.editor, Qt::Key_Escape);
        QCOMPARE(w.editor->text(), QStringLiteral("2026-12-16"));
        QCOMPARE(boxes.ids(), QStringList());
    }

    // Typing that does not start where the date starts is the editor's own, and so are the arrows.
    void sectionTypingAndArrowsAreTheEditorsOwn() {
        ui::DialogRecorder boxes;
        DateWindow w;
        w.editor->setSelectedSection(QDateTimeEdit::DaySection);
        typeKeys(w.editor, QStringLiteral("09"));
        QCOMPARE(w.editor->date(), QDate(2026, 12, 9));
        w.editor->setCurrentSection(QDateTimeEdit::MonthSection);
        QTest::keyClick(w.editor, Qt::Key_Down);
        QCOMPARE(w.editor->date(), QDate(2026, 11, 9));
        QCOMPARE(boxes.ids(), QStringList());
    }

    // An editor switched to show the time alone (a calendar entry of one day) types it as its own.
    void anEditorShowingTheTimeAloneTypesItAsItsOwn() {
        ui::DialogRecorder boxes;
        DateWindow w(true);
        w.editor->setDisplayFormat(QStringLiteral("HH:mm"));
        w.editor->setSelectedSection(QDateTimeEdit::HourSection);
        typeKeys(w.editor, QStringLiteral("14"));
        QTest::keyClick(w.editor, Qt::Key_Return);
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(w.editor->time(), QTime(14, 30));
        QCOMPARE(w.editor->date(), QDate(2026, 12, 16));
    }

    // A date-time editor takes a time after the date, or keeps the one it had.
    void aDateTimeTakesTheTimeTypedOrKeepsItsOwn() {
        DateWindow w(true);
        w.type(TypingStart::SelectAll, QStringLiteral("2025-03-15 14:05"));
        QCOMPARE(w.editor->dateTime(), QDateTime(QDate(2025, 3, 15), QTime(14, 5)));
        w.type(TypingStart::SelectAll, QStringLiteral("2024/7/9"));
        QCOMPARE(w.editor->dateTime(), QDateTime(QDate(2024, 7, 9), QTime(14, 5)));
    }
};

ORDIX_TEST(TestDateTyping)
#include "test_datetyping.moc"
