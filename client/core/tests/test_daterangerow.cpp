// The "from ... to ..." row of day editors: the editors under the caller's names with their first
// days, the captions between them in order, the panel without margins, and Tab going from the begin
// editor to the end editor and on to what the caller adds after them; the month steps and the
// toggle between a month and free days.
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "daterangerow.h"
#include "testregistry.h"

class TestDateRangeRow : public QObject {
    Q_OBJECT

    // The row's widgets left to right: a caption as its text, an editor as its name.
    static QStringList shown(const QHBoxLayout& row) {
        QStringList out;
        for (int i = 0; i < row.count(); ++i) {
            QWidget* w = row.itemAt(i)->widget();
            if (auto* l = qobject_cast<QLabel*>(w))
                out << l->text();
            else if (w)
                out << w->objectName();
        }
        return out;
    }

private Q_SLOTS:
    void rowsOnAPanelAndInALayout() {
        QWidget window;
        const QDate first(2026, 12, 1), last(2026, 12, 31);
        const ui::DateRangeRow panel = ui::dateRangePanel(
            "PNl_date", &window, {.begin = "DTP_begin", .end = "DTP_End", .from = first, .to = last});
        QCOMPARE(panel.panel->objectName(), QStringLiteral("PNl_date"));
        QCOMPARE(panel.panel->parentWidget(), &window);
        QCOMPARE(panel.layout->contentsMargins(), QMargins());
        QCOMPARE(shown(*panel.layout), (QStringList{"从", "DTP_begin", "至", "DTP_End"}));
        QCOMPARE(window.findChild<QDateEdit*>(QStringLiteral("DTP_begin")), panel.begin);
        QCOMPARE(panel.begin->date(), first);
        QCOMPARE(panel.end->date(), last);
        for (const QDateEdit* d : {panel.begin, panel.end}) {
            QCOMPARE(d->displayFormat(), QStringLiteral("yyyy-MM-dd"));
            QVERIFY(d->calendarPopup());
        }
        QCOMPARE(panel.begin->text(), QStringLiteral("2026-12-01"));

        // Into a row the caller holds, without "从"; no day given keeps the editor's own.
        auto* bar = new QHBoxLayout(&window);
        bar->addWidget(panel.panel);
        const ui::DateRangeRow range = ui::addDateRange(
            *bar, &window, {.begin = "DTP_beginCal", .end = "DTP_EndCal", .fromCaption = false});
        auto* after = new QLineEdit(&window);
        bar->addWidget(after);
        QVERIFY(range.panel == nullptr);
        QCOMPARE(shown(*bar).mid(1), (QStringList{"DTP_beginCal", "至", "DTP_EndCal", QString()}));
        QCOMPARE(range.begin->date(), QDateEdit().date());

        // Tab follows the focus chain: the editors in order, then what came after them.
        const QList<QWidget*> order{panel.begin, panel.end, range.begin, range.end, after};
        QList<QWidget*> met;
        for (QWidget* w = panel.begin; met.size() < order.size(); w = w->nextInFocusChain()) {
            if (order.contains(w) && !met.contains(w)) met << w;
            if (w->nextInFocusChain() == panel.begin) break;
        }
        QCOMPARE(met, order);
    }

    // A step crosses the year; one that would leave the year box's range changes nothing.
    void monthSteps_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("months");
        QTest::addColumn<bool>("stepped");
        QTest::addColumn<QString>("after");
        QTest::newRow("forth over the new year") << 2026 << 12 << 1 << true << "2027-1";
        QTest::newRow("back over the new year") << 2026 << 1 << -1 << true << "2025-12";
        QTest::newRow("past the last year") << 2030 << 12 << 1 << false << "2030-12";
        QTest::newRow("before the first year") << 2020 << 1 << -1 << false << "2020-1";
    }
    void monthSteps() {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, months);
        QSpinBox years, months12;
        years.setRange(2020, 2030);
        years.setValue(year);
        months12.setRange(1, 12);
        months12.setValue(month);
        QTEST(ui::stepMonth(years, months12, months), "stepped");
        QTEST(QStringLiteral("%1-%2").arg(years.value()).arg(months12.value()), "after");
    }

    // The toggle swaps the month's editors for the day row and back.
    void monthOrDays() {
        QWidget window;
        QPushButton toggle;
        toggle.setCheckable(true);
        auto* days = new QWidget(&window);
        auto* year = new QSpinBox(&window);
        days->hide();
        ui::switchMonthAndDays(toggle, days, {year});
        toggle.setChecked(true);
        QVERIFY(!days->isHidden() && year->isHidden());
        toggle.setChecked(false);
        QVERIFY(days->isHidden() && !year->isHidden());
    }
};

ORDIX_TEST(TestDateRangeRow)
#include "test_daterangerow.moc"
