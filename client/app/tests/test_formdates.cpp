// Dates typed into the record forms as an office types them, by key presses, over one server on a
// fresh demo database and the client composed as the program composes it:
// - the new customer's "录入" date takes a date typed whole from every way the typing starts, and
//   the save stores exactly that date (read back from the table); an impossible one stops the save
//   naming the field and stores nothing; an erased date is stored empty;
// - every date editor of every record form of the registry, on whatever tab page it sits, takes one
//   past-year date typed whole as the date the form would save, and refuses an impossible one
//   naming the field by its caption, still showing what was typed.
// - Tab and Shift+Tab leave every empty date box of every record form, as any field; Tab through the
//   contract and the service order, their optional dates empty, goes from field to field to the
//   buttons, through the memo without typing a tab into it (Ctrl+Tab types one).
// - every record form opens new with the focus in its first field, and Tab goes round it in reading
//   order (row by row, left to right, the button row last), each field left by one press.
// A failure names the module code and the editor.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDateTimeEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

#include "clientfixture.h"
#include "clientmodules.h"
#include "datetyping.h"
#include "demowalk.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "jetdate.h"
#include "record/fieldspec.h"
#include "record/recordform.h"
#include "record/recordsession.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "tabhost.h"
#include "testregistry.h"
#include "testserver.h"

namespace formdatestest {

// The customer form, its table and its date editor.
constexpr int Customers = 6061;

enum TypingStart { FromSelectAll, FromHome, FromEmpty };
// How the typing ends before the save: by Tab, by Enter, or not at all (the save reads it).
enum TypingEnd { EndByTab, EndByEnter, EndBySave };

void startTyping(QDateTimeEdit& editor, TypingStart start) {
    editor.setFocus();
    switch (start) {
        case FromSelectAll:
            QTest::keyClick(&editor, Qt::Key_A, Qt::ControlModifier);
            break;
        case FromHome:
            QTest::keyClick(&editor, Qt::Key_Home);
            break;
        case FromEmpty:
            // As a user empties it: everything selected, erased, the field left.
            QTest::keyClick(&editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(&editor, Qt::Key_Delete);
            QTest::keyClick(&editor, Qt::Key_Tab);
            editor.setFocus();
            break;
    }
}

// The day a stored date or date-time column holds (a day number or a date), invalid for none.
QDate storedDay(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) return v.toDate();
    bool number = false;
    const double day = v.toDouble(&number);
    return number ? jetdate::toDate(day) : QDate::fromString(v.toString().left(10), u"yyyy-MM-dd");
}

// Brings forward every tab page the widget sits on, as a user leafs to it.
void showPageOf(QWidget& w) {
    for (QWidget* p = w.parentWidget(); p; p = p->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(p))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(&w)) tabs->setCurrentIndex(i);
}

const FieldSpec* fieldOfEditor(RecordForm& form, const QWidget& editor) {
    for (const FieldSpec& f : form.session().fields())
        if (*f.widget && editor.objectName() == QString::fromUtf8(f.widget)) return &f;
    return nullptr;
}

// What an empty editor is given so that the save goes through (the module sweep's way).
QVariant filler(const FieldSpec& f, const QString& tag) {
    switch (f.kind) {
        case FieldKind::Integer:
            return qint64(1);
        case FieldKind::Money:
        case FieldKind::Quantity:
        case FieldKind::UnitPrice:
        case FieldKind::Duration:
            return 2.5;
        case FieldKind::Date:
        case FieldKind::DateTime:
            return QVariant();
        default:
            return tag;
    }
}

}  // namespace formdatestest

using namespace formdatestest;

class TestFormDates : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        // The program's start-up: among it Tab going on from a memo.
        setUpClientText(*QCoreApplication::instance());
        // The module tree, as the login builds it, holds the rights the forms are opened with; a
        // window that asks modally on the way (a picker) is answered with cancel.
        QCOMPARE(m_suite.start(), QString());
    }

    void cleanupTestCase() {
        apptest::closeWindows(dm(), {});
        m_suite.end();
    }

    void aDateTypedIntoTheCustomerFormIsStored_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("end");
        QTest::addColumn<QDate>("stored");
        const QDate day(2025, 3, 15);
        QTest::newRow("all selected, 2025-03-15")
            << int(FromSelectAll) << "2025-03-15" << int(EndByTab) << day;
        QTest::newRow("all selected, 2025-3-15")
            << int(FromSelectAll) << "2025-3-15" << int(EndBySave) << day;
        QTest::newRow("all selected, 20250315") << int(FromSelectAll) << "20250315" << int(EndByEnter) << day;
        QTest::newRow("Home, 2025/03/15") << int(FromHome) << "2025/03/15" << int(EndByTab) << day;
        QTest::newRow("Home, 20250315") << int(FromHome) << "20250315" << int(EndBySave) << day;
        QTest::newRow("empty, 2025-3-15") << int(FromEmpty) << "2025-3-15" << int(EndByTab) << day;
        QTest::newRow("empty, 2025/03/15") << int(FromEmpty) << "2025/03/15" << int(EndBySave) << day;
        QTest::newRow("erased stays empty") << int(FromSelectAll) << "" << int(EndByTab) << QDate();
    }
    void aDateTypedIntoTheCustomerFormIsStored() {
        QFETCH(int, start);
        QFETCH(QString, typed);
        QFETCH(int, end);
        QFETCH(QDate, stored);
        ui::DialogRecorder boxes;
        qint64 id = 0;
        QString shown;
        openNew(Customers, [&](RecordForm& form) {
            fillRequired(form, QStringLiteral("日期客户") + QString::fromLatin1(QTest::currentDataTag()));
            auto* editor = qobject_cast<QDateTimeEdit*>(form.editor(u"dDate"));
            QVERIFY(editor);
            startTyping(*editor, TypingStart(start));
            if (typed.isEmpty())
                QTest::keyClick(editor, Qt::Key_Backspace);
            else
                QTest::keyClicks(editor, typed);
            if (end == EndByTab) QTest::keyClick(editor, Qt::Key_Tab);
            if (end == EndByEnter) QTest::keyClick(editor, Qt::Key_Return);
            QVERIFY2(form.Save(), qPrintable(boxes.ids().join(u',') + u' ' + boxes.lastText()));
            shown = editor->text().trimmed();
            id = form.session().id();
        });
        QCOMPARE(boxes.ids().filter(QStringLiteral("date.")), QStringList());
        QVERIFY(id > 0);
        QCOMPARE(shown, stored.isValid() ? stored.toString(u"yyyy-MM-dd") : QString());
        const QVariant v =
            m_suite.server->sql(QStringLiteral("SELECT dDate FROM tlcustomercom WHERE iID=%1").arg(id))
                .value(0, 0);
        const QDate day = storedDay(v);
        if (stored.isValid())
            QCOMPARE(day, stored);
        else
            QVERIFY2(!day.isValid() || day <= jetdate::epoch(), qPrintable(v.toString()));
    }

    void anImpossibleDateStopsTheCustomersSave_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("31 February") << "2026-02-31";
        QTest::newRow("29 February of a common year") << "2025-02-29";
        QTest::newRow("month 13") << "2026-13-01";
        QTest::newRow("all zero") << "0000-00-00";
    }
    void anImpossibleDateStopsTheCustomersSave() {
        QFETCH(QString, typed);
        ui::DialogRecorder boxes;
        const auto count = [this] {
            return m_suite.server->sql(QStringLiteral("SELECT Count(*) FROM tlcustomercom"))
                .value(0, 0)
                .toInt();
        };
        const int before = count();
        openNew(Customers, [&](RecordForm& form) {
            fillRequired(form, QStringLiteral("错日客户"));
            auto* editor = qobject_cast<QDateTimeEdit*>(form.editor(u"dDate"));
            QVERIFY(editor);
            const QDate today = editor->date();
            startTyping(*editor, FromSelectAll);
            QTest::keyClicks(editor, typed);
            // Left by a click on the save: the save names the field and writes nothing.
            QVERIFY(!form.Save());
            QCOMPARE(boxes.ids().filter(QStringLiteral("date.")),
                     QStringList{ui::messageId(ui::msg::DateImpossible)});
            QVERIFY2(boxes.lastText().contains(u"“录入”"), qPrintable(boxes.lastText()));
            QCOMPARE(editor->text(), typed);
            QCOMPARE(editor->date(), today);
            QVERIFY(form.session().id() <= 0);
        });
        QCOMPARE(count(), before);
    }

    void everyDateEditorOfTheRecordFormsTakesATypedDate() {
        const QDate past(QDate::currentDate().year() - 1, 7, 9);
        const QStringList impossible = {QStringLiteral("2026-02-31"), QStringLiteral("2025-02-29"),
                                        QStringLiteral("2026-13-01"), QStringLiteral("0000-00-00")};
        QStringList faults;
        int typedInto = 0;
        for (int code : dm().windows().recordEditorCodes()) {
            ui::DialogRecorder boxes;
            openNew(code, [&](RecordForm& form) {
                for (QDateTimeEdit* editor : form.findChildren<QDateTimeEdit*>()) {
                    if (!(editor->displayedSections() & QDateTimeEdit::DateSections_Mask)) continue;
                    showPageOf(*editor);
                    // Hidden stores of a date and dates the form fills itself are not typed into.
                    if (!editor->isVisible() || !editor->isEnabled() || editor->isReadOnly()) continue;
                    const QString name = QString::number(code) + u' ' + editor->objectName();
                    boxes.clear();
                    startTyping(*editor, FromSelectAll);
                    QTest::keyClicks(editor, past.toString(u"yyyy-MM-dd"));
                    QTest::keyClick(editor, Qt::Key_Tab);
                    ++typedInto;
                    const FieldSpec* f = fieldOfEditor(form, *editor);
                    const QDate saved =
                        f ? form.value(QString::fromUtf8(f->column)).toDate() : editor->date();
                    if (saved != past || editor->date() != past)
                        faults << name + QStringLiteral(": typed %1, shows %2, would save %3")
                                             .arg(past.toString(u"yyyy-MM-dd"), editor->text(),
                                                  saved.toString(u"yyyy-MM-dd"));
                    const QString wrong = impossible.at(typedInto % impossible.size());
                    startTyping(*editor, FromSelectAll);
                    QTest::keyClicks(editor, wrong);
                    QTest::keyClick(editor, Qt::Key_Return);
                    const QString caption = ui::DateTyping::caption(*editor);
                    if (boxes.ids().filter(QStringLiteral("date.")) !=
                            QStringList{ui::messageId(ui::msg::DateImpossible)} ||
                        caption == editor->objectName() || editor->text() != wrong || editor->date() != past)
                        faults << name + QStringLiteral(": typed %1, told %2 (%3), shows %4, holds %5")
                                             .arg(wrong, boxes.ids().join(u','), caption, editor->text(),
                                                  editor->date().toString(u"yyyy-MM-dd"));
                    QTest::keyClick(editor, Qt::Key_Escape);
                    if (editor->date() != past)
                        faults << name + QStringLiteral(": Esc did not put the date back");
                }
            });
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QVERIFY(typedInto > 40);
    }

    // An empty date box is left by Tab and by Shift+Tab, as any field, on every record form: its own
    // Tab stepped through the sections its blank does not show and kept the focus, press after press.
    void everyEmptyDateBoxLetsTabGoOn() {
        QStringList faults;
        int tried = 0;
        for (int code : dm().windows().recordEditorCodes()) {
            ui::DialogRecorder boxes;
            openNew(code, [&](RecordForm& form) {
                for (QDateTimeEdit* editor : form.findChildren<QDateTimeEdit*>()) {
                    if (editor->specialValueText().isEmpty()) continue;
                    showPageOf(*editor);
                    if (!editor->isVisible() || !editor->isEnabled()) continue;
                    editor->setDateTime(editor->minimumDateTime());
                    for (const bool back : {false, true}) {
                        editor->setFocus(Qt::MouseFocusReason);
                        if (!focusIn(*editor)) continue;
                        ++tried;
                        QTest::keyClick(editor, back ? Qt::Key_Backtab : Qt::Key_Tab,
                                        back ? Qt::ShiftModifier : Qt::NoModifier);
                        if (focusIn(*editor))
                            faults << QStringLiteral("%1 %2 (%3): %4 keeps the focus")
                                          .arg(code)
                                          .arg(editor->objectName(), ui::DateTyping::caption(*editor),
                                               back ? u"Shift+Tab" : u"Tab");
                    }
                }
            });
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QVERIFY(tried > 40);
    }

    // Tab through a form as a user fills it, its optional dates empty: from "保存" once round the form,
    // field after field, through every date box and the memo, back to "保存"; and back by Shift+Tab.
    // The memo takes no tab character on the way; Ctrl+Tab types one in it.
    void tabGoesThroughAFormToItsButtons_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("memo");
        QTest::newRow("sales contract") << 7001 << "CBB_sMemo";
        QTest::newRow("service order") << 6012 << "";
    }
    void tabGoesThroughAFormToItsButtons() {
        QFETCH(int, code);
        QFETCH(QString, memo);
        ui::DialogRecorder boxes;
        openNew(code, [&](RecordForm& form) {
            QList<QDateTimeEdit*> empty;
            for (QDateTimeEdit* editor : form.findChildren<QDateTimeEdit*>())
                if (!editor->specialValueText().isEmpty() && editor->isVisible() && editor->isEnabled()) {
                    editor->setDateTime(editor->minimumDateTime());
                    empty << editor;
                }
            QVERIFY(!empty.isEmpty());
            auto* memoBox =
                memo.isEmpty() ? form.findChild<QPlainTextEdit*>() : form.findChild<QPlainTextEdit*>(memo);
            QVERIFY(memoBox && memoBox->isVisible());
            const QString memoText = memoBox->toPlainText();
            for (const bool back : {false, true}) {
                form.SBtn_Save->setFocus(Qt::MouseFocusReason);
                QSet<QWidget*> passed;
                QStringList path;
                for (int press = 0; press < 300; ++press) {
                    QWidget* from = QApplication::focusWidget();
                    QTest::keyClick(from, back ? Qt::Key_Backtab : Qt::Key_Tab,
                                    back ? Qt::ShiftModifier : Qt::NoModifier);
                    QWidget* now = QApplication::focusWidget();
                    QVERIFY(now);
                    // A date, empty or shown, is left at once, as any field.
                    QVERIFY2(now != from, qPrintable(QStringLiteral("%1 stays in %2 after %3")
                                                         .arg(back ? u"Shift+Tab" : u"Tab", now->objectName(),
                                                              path.join(u' '))));
                    if (now == form.SBtn_Save) break;
                    passed.insert(now);
                    path << now->objectName();
                }
                QCOMPARE(QApplication::focusWidget(), form.SBtn_Save);
                // Only fields and buttons take the focus, not the body they scroll in.
                QVERIFY2(!passed.contains(form.findChild<QWidget*>(QStringLiteral("Scr_Body"))),
                         qPrintable(path.join(u' ')));
                for (QDateTimeEdit* editor : empty)
                    QVERIFY2(passed.contains(editor),
                             qPrintable(editor->objectName() + u": " + path.join(u' ')));
                QVERIFY2(passed.contains(memoBox), qPrintable(path.join(u' ')));
                QCOMPARE(memoBox->toPlainText(), memoText);
            }
            memoBox->setFocus(Qt::MouseFocusReason);
            memoBox->moveCursor(QTextCursor::End);
            QTest::keyClick(memoBox, Qt::Key_Tab, Qt::ControlModifier);
            QCOMPARE(memoBox->toPlainText(), memoText + u'\t');
            QCOMPARE(QApplication::focusWidget(), memoBox);
        });
    }

    // Every record form opened new starts in its first field and is read by Tab as laid out: each
    // press goes to a stop no higher than the last one's row and, on its row, to its right (within
    // the panel both stand in), once round through the head, the body and the button row, which
    // comes last; every field shown is on the way, and each is left by one press (a filled date as
    // well).
    void tabReadsEveryRecordFormInOrder() {
        QStringList faults;
        int walked = 0;
        for (int code : dm().windows().recordEditorCodes()) {
            ui::DialogRecorder boxes;
            openNew(code, [&](RecordForm& form) {
                const QString name = QString::number(code) + u' ' + form.windowTitle();
                // Where the form put its focus (the window's focus widget: a modal window cancelled on the
                // way may leave the application's own unset until the next activation).
                QWidget* start = form.focusWidget();
                // With ORDIX_SWEEP_SHOTS naming a folder, each form as it opens is saved there.
                if (const QString shots = qEnvironmentVariable("ORDIX_SWEEP_SHOTS"); !shots.isEmpty())
                    form.grab().save(shots + QStringLiteral("/tab-%1.png").arg(code));
                if (!start || !form.Pnl_Print->isAncestorOf(start) || !isInput(*start)) {
                    faults << name + QStringLiteral(": opens with the focus in %1")
                                         .arg(start ? start->objectName() : QStringLiteral("nothing"));
                    return;
                }
                if (QApplication::focusWidget() != start) start->setFocus(Qt::ActiveWindowFocusReason);
                QList<QWidget*> walk{start};
                for (int press = 0; press < 2000; ++press) {
                    QWidget* from = QApplication::focusWidget();
                    QTest::keyClick(from, Qt::Key_Tab);
                    QWidget* now = QApplication::focusWidget();
                    if (!now || now == start) break;
                    // A grid's Tab goes from cell to cell before it leaves the grid.
                    if (auto* grid = qobject_cast<QAbstractItemView*>(now);
                        now == from && grid && grid->tabKeyNavigation())
                        continue;
                    if (walk.contains(now)) {
                        faults << name + QStringLiteral(": Tab comes back to %1 after %2")
                                             .arg(now->objectName(), pathOf(walk));
                        return;
                    }
                    walk << now;
                }
                ++walked;
                if (QApplication::focusWidget() != start) {
                    faults << name + QStringLiteral(": Tab does not come round: %1").arg(pathOf(walk));
                    return;
                }
                // Round from the start: the body, the button row, then the head, back to the start.
                const QWidget* scrolled = form.findChild<QWidget*>(QStringLiteral("Scr_Body"));
                const qsizetype foot =
                    scrolled ? std::find_if(walk.begin(), walk.end(),
                                            [scrolled](QWidget* w) { return !scrolled->isAncestorOf(w); }) -
                                   walk.begin()
                             : -1;
                if (foot < 0 || foot == walk.size())
                    faults << name + QStringLiteral(": no button on the way: ") + pathOf(walk);
                // No field of the body before the first one the form opened in: what comes after the
                // button row and the head, round to the start.
                for (qsizetype i = foot + 1; foot >= 0 && i < walk.size(); ++i)
                    if (form.Pnl_Print->isAncestorOf(walk.at(i)) && isInput(*walk.at(i)))
                        faults << name + QStringLiteral(": opens in %1, not in %2")
                                             .arg(start->objectName(), walk.at(i)->objectName());
                // Each step in reading order, but the one from the button row round to the head.
                bool round = false;
                for (qsizetype i = 1; i < walk.size(); ++i) {
                    if (!round && scrolled && !scrolled->isAncestorOf(walk.at(i - 1)) &&
                        scrolled->isAncestorOf(walk.at(i))) {
                        round = true;
                        continue;
                    }
                    if (const QString wrong = outOfOrder(*walk.at(i - 1), *walk.at(i)); !wrong.isEmpty())
                        faults << name + u": " + wrong;
                }
                for (const FieldSpec& f : form.session().fields()) {
                    QWidget* editor = *f.widget ? form.editor(QString::fromUtf8(f.column)) : nullptr;
                    if (!editor || !editor->isVisible() || !editor->isEnabled() ||
                        !(editor->focusPolicy() & Qt::TabFocus))
                        continue;
                    if (!std::any_of(walk.begin(), walk.end(), [editor](QWidget* w) {
                            return w == editor || w->isAncestorOf(editor) || editor->isAncestorOf(w);
                        }))
                        faults << name + QStringLiteral(": %1 is not on the way").arg(editor->objectName());
                }
            });
        }
        for (const QString& fault : faults) qWarning().noquote() << fault;
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QVERIFY(walked > 40);
    }

private:
    TDM& dm() { return m_suite.dm(); }

    // A field a user fills in: not a button, a tab's title or a read-only box.
    static bool isInput(const QWidget& w) {
        if (qobject_cast<const QAbstractButton*>(&w) || qobject_cast<const QTabBar*>(&w)) return false;
        if (auto* e = qobject_cast<const QLineEdit*>(&w)) return !e->isReadOnly();
        if (auto* t = qobject_cast<const QPlainTextEdit*>(&w)) return !t->isReadOnly();
        if (auto* s = qobject_cast<const QAbstractSpinBox*>(&w)) return !s->isReadOnly();
        return true;
    }

    static QString pathOf(const QList<QWidget*>& walk) {
        QStringList names;
        for (const QWidget* w : walk) names << w->objectName();
        return names.join(u' ');
    }

    // Where b stands against a, seen from the widget that holds both (each as the child of it it
    // lies in): b going up past a's row, or left on its row, is out of reading order.
    static QString outOfOrder(QWidget& a, QWidget& b) {
        if (a.isAncestorOf(&b) || b.isAncestorOf(&a)) return {};
        QWidget* holder = a.parentWidget();
        while (holder && !holder->isAncestorOf(&b)) holder = holder->parentWidget();
        if (!holder) return {};
        const auto childOf = [holder](QWidget* w) {
            while (w->parentWidget() != holder) w = w->parentWidget();
            return w->geometry();
        };
        const QRect ra = childOf(&a), rb = childOf(&b);
        const int half = std::max(1, std::min(ra.height(), rb.height()) / 2);
        const bool sameRow = std::abs(rb.top() - ra.top()) < half;
        if (sameRow ? rb.left() >= ra.left() : rb.top() > ra.top()) return {};
        return QStringLiteral("Tab goes from %1 (%2,%3) to %4 (%5,%6) in %7")
            .arg(a.objectName())
            .arg(ra.left())
            .arg(ra.top())
            .arg(b.objectName())
            .arg(rb.left())
            .arg(rb.top())
            .arg(holder->objectName());
    }

    // Whether the focus is in the editor (or in its line edit).
    static bool focusIn(const QWidget& editor) {
        const QWidget* focus = QApplication::focusWidget();
        return focus && (focus == &editor || editor.isAncestorOf(focus));
    }

    // Runs `run` on a new record of the form registered under `code`, shown and active.
    void openNew(int code, const std::function<void(RecordForm&)>& run) {
        RecordOpener& opener = dm().recordOpener();
        opener.runForm = [&](RecordForm& form) {
            form.closeStepMs = 0;
            form.show();
            form.activateWindow();
            (void)QTest::qWaitForWindowActive(&form);
            run(form);
        };
        dm().OpenRecordEditor(0, dm().CurrentUserId, dm().CurrentUserName, code, code, 0, QString(),
                              QString(), 0);
        opener.runForm = {};
    }

    static void fillRequired(RecordForm& form, const QString& tag) {
        for (const FieldSpec& f : form.session().fields())
            if (*f.widget && form.value(QString::fromUtf8(f.column)).toString().trimmed().isEmpty())
                if (const QVariant v = filler(f, tag); v.isValid())
                    form.setValue(QString::fromUtf8(f.column), v);
    }

    apptest::AdminSuite m_suite;
};

ORDIX_TEST(TestFormDates)
#include "test_formdates.moc"
