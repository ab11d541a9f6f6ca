// The declared layouts of common/ui: every named widget lands where its node says, tabs and groups
// are made with their names, a box keeps its widgets in order, and a misspelt name leaves a gap.
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "formlayout.h"
#include "testregistry.h"

class TestFormLayout : public QObject {
    Q_OBJECT

    static QWidget* make(QWidget& owner, const char* name, bool button = false) {
        QWidget* w = button ? static_cast<QWidget*>(new QPushButton(QStringLiteral("..."), &owner))
                            : static_cast<QWidget*>(new QLineEdit(&owner));
        w->setObjectName(QString::fromUtf8(name));
        return w;
    }

private Q_SLOTS:
    void aDeclaredWindowPlacesEveryWidget() {
        QWidget form;
        for (const char* name : {"Edt_a", "Edt_b", "Edt_c", "Edt_d", "Edt_e", "Mem_f"}) make(form, name);
        make(form, "Sbtn_b", true);
        auto* own = new QLabel(QStringLiteral("自己的"), &form);
        own->setObjectName(QStringLiteral("Lbl_c"));
        QWidget* box = ui::box(form, "Box_b", {"Edt_b", "Sbtn_b"});

        form.setLayout(ui::build(
            form,
            ui::column({
                ui::grid({{{"甲", "Edt_a"}, {"乙", "Box_b"}},
                          {{.widget = "Edt_c", .span = 3, .label = "Lbl_c"}},
                          {{"无", "Edt_missing"}, {"丁", "Edt_d"}}}),
                ui::tabs("Tabs", {{"一", "Mem_f"}, {"二", ui::row({"Edt_e", ui::stretch()}), "Page_two"}}, 1),
                ui::group("Grp", "组", ui::row({ui::stretch()})),
            })));

        auto* column = qobject_cast<QBoxLayout*>(form.layout());
        QVERIFY(column);
        auto* grid = qobject_cast<QGridLayout*>(column->itemAt(0)->layout());
        QVERIFY(grid);
        QCOMPARE(grid->itemAtPosition(0, 1)->widget(), form.findChild<QWidget*>(QStringLiteral("Edt_a")));
        QCOMPARE(grid->itemAtPosition(0, 3)->widget(), box);
        QCOMPARE(grid->itemAtPosition(1, 0)->widget(), own);
        int row, col, rowSpan, colSpan;
        grid->getItemPosition(grid->indexOf(form.findChild<QWidget*>(QStringLiteral("Edt_c"))), &row, &col,
                              &rowSpan, &colSpan);
        QCOMPARE(QList<int>({row, col, colSpan}), QList<int>({1, 1, 3}));
        // The misspelt cell is a gap: neither its caption nor a widget, and the next cell keeps its place.
        QVERIFY(!grid->itemAtPosition(2, 0));
        QCOMPARE(grid->itemAtPosition(2, 3)->widget(), form.findChild<QWidget*>(QStringLiteral("Edt_d")));

        auto* tabs = form.findChild<QTabWidget*>(QStringLiteral("Tabs"));
        QVERIFY(tabs);
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(1), QStringLiteral("二"));
        QCOMPARE(tabs->widget(0), form.findChild<QWidget*>(QStringLiteral("Mem_f")));
        QCOMPARE(tabs->widget(1)->objectName(), QStringLiteral("Page_two"));
        QVERIFY(tabs->widget(1)->isAncestorOf(form.findChild<QWidget*>(QStringLiteral("Edt_e"))));
        QCOMPARE(column->stretch(1), 1);
        QCOMPARE(form.findChild<QGroupBox*>(QStringLiteral("Grp"))->title(), QStringLiteral("组"));

        // The box: the editor first, taking the width; the dots button at its fixed width.
        auto* row0 = qobject_cast<QHBoxLayout*>(box->layout());
        QCOMPARE(row0->itemAt(0)->widget(), form.findChild<QWidget*>(QStringLiteral("Edt_b")));
        QCOMPARE(row0->stretch(0), 1);
        QCOMPARE(form.findChild<QWidget*>(QStringLiteral("Sbtn_b"))->maximumWidth(), 28);
    }

    // In a box an editor's "..." keeps close to it, a text beside it ("(预设采购价)") stands apart.
    void aBoxSetsATextApartFromItsEditor() {
        QWidget form;
        make(form, "Edt_cost");
        make(form, "Sbtn_cost", true);
        auto* note = new QLabel(QStringLiteral("(预设采购价)"), &form);
        note->setObjectName(QStringLiteral("Lbl_note"));
        QWidget* box = ui::box(form, "Box_cost", {"Edt_cost", "Sbtn_cost", "Lbl_note"});
        form.resize(320, 40);
        box->resize(300, 30);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QWidget* editor = form.findChild<QWidget*>(QStringLiteral("Edt_cost"));
        const QWidget* dots = form.findChild<QWidget*>(QStringLiteral("Sbtn_cost"));
        QCOMPARE(dots->x() - (editor->x() + editor->width()), 2);
        QVERIFY(note->x() - (dots->x() + dots->width()) >= 6);
    }
};

ORDIX_TEST(TestFormLayout)
#include "test_formlayout.moc"
