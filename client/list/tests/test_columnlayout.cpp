// The column layout editor of the list window, offscreen on a real server: a saved layout (order,
// shown flags, widths taken from the string grid) comes back in the next window; a save that fails
// midway writes nothing and says so; who may save in the own views; the editor's moves; the panel
// and its tints; the search-column chooser's values.
#include <QAction>
#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "clientfixture.h"
#include "columnlayout.h"
#include "columnsettingspanel.h"
#include "dialogs.h"
#include "listwindowfixture.h"
#include "readabletext.h"
#include "testregistry.h"
#include "testserver.h"

using listtest::loginAs;
using listtest::openWindow;
using listtest::rights;
using listtest::rightsRow;

namespace {

// A width no layout uses: the test kit's trigger refuses to store it, so a save can fail midway.
constexpr int RefusedWidth = 777;

QStringList fixture() {
    return {
        rightsRow(7, 6061, rights({10})),
        rightsRow(7, 6104, rights({10})),
        rightsRow(7, 6019, rights({10})),
        QStringLiteral("INSERT INTO TllMyBaseInfo (iTypeID, sName, sSortNo, sSortName) VALUES "
                       "(7073, '网络', '', ''), (7073, '展会', '', '')"),
        QStringLiteral("INSERT INTO tlcustomercom (iID, sSortNo, sName, sMainlm) VALUES "
                       "(1, '0001', '甲公司', '张三'), (2, '0001', '乙公司', '李四')"),
        QStringLiteral(
            "CREATE TRIGGER tRefuseWidth BEFORE UPDATE OF iwidth ON TllMyFiled_f WHEN NEW.iwidth=%1 "
            "BEGIN SELECT RAISE(ABORT, 'width refused'); END")
            .arg(RefusedWidth),
    };
}

// The customer module's catalogue rows as the database holds them: caption, order, shown flag, width.
QStringList catalogue(testkit::TestServer& server) {
    const Dataset d = server.sql(QStringLiteral(
        "SELECT sFieldNameAli, iNo, iFieldshow, iwidth FROM TllMyFiled_f WHERE iSerNo=6061 ORDER BY iID"));
    QStringList rows;
    for (qsizetype r = 0; r < d.rowCount(); ++r)
        rows << QStringLiteral("%1 %2 %3 %4")
                    .arg(d.value(r, 0).toString(), d.value(r, 1).toString(), d.value(r, 2).toString(),
                         d.value(r, 3).toString());
    return rows;
}

int editorIndex(const QTreeWidget& editor, const QString& caption) {
    for (int i = 0; i < editor.topLevelItemCount(); ++i)
        if (editor.topLevelItem(i)->text(2) == caption) return i;
    return -1;
}

int gridColumn(const QTableWidget& grid, const QString& caption) {
    for (int c = 1; c < grid.columnCount(); ++c)
        if (grid.horizontalHeaderItem(c) && grid.horizontalHeaderItem(c)->text() == caption) return c;
    return -1;
}

QStringList editorCaptions(const QTreeWidget& editor) {
    QStringList out;
    for (int i = 0; i < editor.topLevelItemCount(); ++i) out << editor.topLevelItem(i)->text(2);
    return out;
}

}  // namespace

class TestColumnLayout : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_client;
    TDM& dm() { return m_client->dm(); }

    std::unique_ptr<TFmMyFormModal_f2> shown(int code, int view) {
        dm().WriteRegString(QStringLiteral("qdfListstyle"), QString::number(view));
        auto w = openWindow(dm(), code);
        if (!w) return w;
        w->resize(1004, 618);
        w->show();
        return w;
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o;
        o.fixtureSql = fixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_client = std::make_unique<testkit::ClientFixture>(*m_server);
        loginAs(dm(), QStringLiteral("Admin"), 7);
    }
    void cleanup() {
        m_client.reset();
        m_server.reset();
    }

    void theEditorsMoves_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("selected");  // -1: nothing selected
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("move");
        QTest::addColumn<QString>("order");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("upEnabled");
        QTest::addColumn<bool>("downEnabled");
        const auto row = [](const char* name, int rows, int selected, bool up, list::EditorMove move,
                            const char* order, int current, bool upEnabled, bool downEnabled) {
            QTest::newRow(name) << rows << selected << up << int(move) << QString::fromLatin1(order)
                                << current << upEnabled << downEnabled;
        };
        using M = list::EditorMove;
        row("empty list, up", 0, -1, true, M::Nothing, "", -1, true, true);
        row("nothing selected, up: the last row", 4, -1, true, M::Selected, "abcd", 3, true, true);
        row("nothing selected, down: the first row", 4, -1, false, M::Selected, "abcd", 0, true, true);
        row("first row, up", 4, 0, true, M::AtEnd, "abcd", 0, false, true);
        row("last row, down", 4, 3, false, M::AtEnd, "abcd", 3, true, false);
        row("middle row, up", 4, 2, true, M::Moved, "acbd", 1, true, true);
        row("middle row, down", 4, 1, false, M::Moved, "acbd", 2, true, true);
    }
    void theEditorsMoves() {
        QFETCH(int, rows);
        QFETCH(int, selected);
        QFETCH(bool, up);
        QFETCH(int, move);
        QTreeWidget editor;
        editor.setColumnCount(3);
        editor.setSelectionMode(QAbstractItemView::SingleSelection);
        for (int i = 0; i < rows; ++i) {
            list::ColumnRow r;
            r.id = 100 + i;
            r.caption = QString(QChar(char16_t(u'a' + i)));
            r.fieldName = QStringLiteral("s") + r.caption;
            r.width = 10 * (i + 1);
            r.shown = i % 2 == 0;
            list::addEditorRow(editor, r);
        }
        if (selected >= 0) editor.setCurrentItem(editor.topLevelItem(selected));
        QToolButton upButton, downButton;
        QCOMPARE(int(list::moveEditorRow(editor, up, upButton, downButton)), move);
        QTEST(editorCaptions(editor).join(QString()), "order");
        QTEST(editor.currentItem() ? editor.indexOfTopLevelItem(editor.currentItem()) : -1, "current");
        QTEST(upButton.isEnabled(), "upEnabled");
        QTEST(downButton.isEnabled(), "downEnabled");
        // A moved row takes its check box, id and width with it.
        for (int i = 0; i < editor.topLevelItemCount(); ++i) {
            const list::ColumnRow r = list::editorRow(*editor.topLevelItem(i));
            const int was = r.caption.at(0).unicode() - u'a';
            QCOMPARE(r.id, qint64(100 + was));
            QCOMPARE(r.width, 10 * (was + 1));
            QCOMPARE(r.shown, was % 2 == 0);
        }
    }

    void aSavedLayoutComesBackInTheNextWindow() {
        ui::DialogRecorder recorder;
        auto w = shown(6061, 1);
        QVERIFY(w);
        QTreeWidget& editor = *w->ColumnSettings->LV_ListTitleSet;
        QCOMPARE(editor.topLevelItem(0)->text(2), QStringLiteral("客户单位"));
        // The panel from the tools menu, on its "显示" page.
        QVERIFY(w->ColumnSettings->isHidden());
        w->action(QStringLiteral("MMN_T_Set"))->trigger();
        QVERIFY(w->ColumnSettings->isVisible());
        QCOMPARE(w->ColumnSettings->PCtr_Set->currentWidget(), w->ColumnSettings->TabS_Set);
        QVERIFY(!w->ColumnSettings->PCtr_Set->isTabVisible(
            w->ColumnSettings->PCtr_Set->indexOf(w->ColumnSettings->TabS_Print)));

        // 主联系人 up to the top, 电话 hidden, 编号 shown, and the name column widened in the grid.
        editor.setCurrentItem(editor.topLevelItem(editorIndex(editor, QStringLiteral("主联系人"))));
        w->ColumnSettings->SBtn_UpListTitle->click();
        w->ColumnSettings->SBtn_UpListTitle->click();
        QCOMPARE(editorIndex(editor, QStringLiteral("主联系人")), 0);
        editor.topLevelItem(editorIndex(editor, QStringLiteral("电话")))->setCheckState(0, Qt::Unchecked);
        editor.topLevelItem(editorIndex(editor, QStringLiteral("编号")))->setCheckState(0, Qt::Checked);
        const int nameColumn = gridColumn(*w->SG_Main, QStringLiteral("客户单位"));
        QVERIFY(nameColumn > 0);
        w->SG_Main->setColumnWidth(nameColumn, 222);
        const int loads = w->loads();
        w->ColumnSettings->SBtn_TitSet_SaveAll->click();
        QVERIFY2(recorder.entries().isEmpty(), qPrintable(recorder.lastText()));
        // The tool button "刷新" ran: the grid follows the editor at once.
        QCOMPARE(w->loads(), loads + 1);
        QCOMPARE(w->SG_Main->horizontalHeaderItem(1)->text(), QStringLiteral("主联系人"));
        QCOMPARE(gridColumn(*w->SG_Main, QStringLiteral("电话")), -1);
        QVERIFY(gridColumn(*w->SG_Main, QStringLiteral("编号")) > 0);

        const Dataset d = m_server->sql(QStringLiteral(
            "SELECT sFieldNameAli, iNo, iFieldshow, iwidth FROM TllMyFiled_f WHERE iSerNo=6061 AND "
            "sFieldNameAli IN ('主联系人', '客户单位', '电话', '编号') ORDER BY iNo"));
        QCOMPARE(d.rowCount(), qsizetype(4));
        QCOMPARE(d.value(0, 0).toString(), QStringLiteral("主联系人"));
        QCOMPARE(d.value(0, 1).toInt(), 0);
        QCOMPARE(d.value(1, 0).toString(), QStringLiteral("客户单位"));
        QCOMPARE(d.value(1, 3).toInt(), 222);
        QCOMPARE(d.value(2, 0).toString(), QStringLiteral("电话"));
        QCOMPARE(d.value(2, 2).toInt(), 1);
        QCOMPARE(d.value(3, 0).toString(), QStringLiteral("编号"));
        QCOMPARE(d.value(3, 2).toInt(), 0);
        w.reset();

        // The next window opens with the saved layout.
        auto again = shown(6061, 1);
        QCOMPARE(again->ColumnSettings->LV_ListTitleSet->topLevelItem(0)->text(2),
                 QStringLiteral("主联系人"));
        QCOMPARE(again->SG_Main->horizontalHeaderItem(1)->text(), QStringLiteral("主联系人"));
        QCOMPARE(again->SG_Main->columnWidth(gridColumn(*again->SG_Main, QStringLiteral("客户单位"))), 222);
        QCOMPARE(gridColumn(*again->SG_Main, QStringLiteral("电话")), -1);

        // "保存当前列头显示宽度" writes the widths only.
        again->SG_Main->setColumnWidth(1, 99);
        again->ColumnSettings->LV_ListTitleSet->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        again->action(QStringLiteral("PMN_MainList_SetSaveWidthSet"))->trigger();
        const Dataset first = m_server->sql(QStringLiteral(
            "SELECT iwidth, iFieldshow FROM TllMyFiled_f WHERE iSerNo=6061 AND sFieldName='sMainlm'"));
        QCOMPARE(first.value(0, 1).toInt(), 0);  // the tick is not written, nor its width (unticked)
        QCOMPARE(first.value(0, 0).toInt(), 80);
        again->ColumnSettings->LV_ListTitleSet->topLevelItem(0)->setCheckState(0, Qt::Checked);
        again->action(QStringLiteral("PMN_MainList_SetSaveWidthSet"))->trigger();
        QCOMPARE(m_server
                     ->sql(QStringLiteral(
                         "SELECT iwidth FROM TllMyFiled_f WHERE iSerNo=6061 AND sFieldName='sMainlm'"))
                     .value(0, 0)
                     .toInt(),
                 99);
    }

    // A date, a date-time or a document number shows whole however narrow its stored width; a text
    // column and a wider stored width stay as stored.
    void wholeValuesFitTheirColumns_data() {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("longest");  // empty: the stored width stays
        QTest::newRow("document number") << 6061 << "sNo" << 60 << "KU-261116-000001";
        QTest::newRow("date") << 6061 << "dDate" << 30 << "2026-11-16";
        QTest::newRow("date-time") << 6019 << "dBegDate" << 80 << "2026-11-16 09:30";
        QTest::newRow("text") << 6061 << "sPhone" << 30 << "";
        QTest::newRow("wider than the number") << 6061 << "sNo" << 300 << "";
    }
    void wholeValuesFitTheirColumns() {
        QFETCH(int, module);
        QFETCH(QString, field);
        QFETCH(int, stored);
        QFETCH(QString, longest);
        const QString where = QStringLiteral(" WHERE iSerNo=%1 AND sFieldName='%2'").arg(module).arg(field);
        m_server->sql(QStringLiteral("UPDATE TllMyFiled_f SET iwidth=%1, iFieldshow=0").arg(stored) + where);
        const QString caption =
            m_server->sql(QStringLiteral("SELECT sFieldNameAli FROM TllMyFiled_f") + where)
                .value(0, 0)
                .toString();
        auto w = shown(module, 1);
        QVERIFY(w);
        const int column = gridColumn(*w->SG_Main, caption);
        QVERIFY(column > 0);
        const int width = w->SG_Main->columnWidth(column);
        if (longest.isEmpty())
            QCOMPARE(width, stored);
        else  // the text and the cell's margins (three pixels a side)
            QVERIFY2(width >= w->SG_Main->fontMetrics().horizontalAdvance(longest) + 6,
                     qPrintable(QString::number(width)));
    }

    void aSaveThatFailsMidwayWritesNothing() {
        ui::DialogRecorder recorder;
        auto w = shown(6061, 1);
        QTreeWidget& editor = *w->ColumnSettings->LV_ListTitleSet;
        const QStringList before = catalogue(*m_server);
        // Order and ticks change for every row; one width is one the database refuses.
        editor.setCurrentItem(editor.topLevelItem(3));
        w->ColumnSettings->SBtn_UpListTitle->click();
        w->ColumnSettings->SBtn_UnSelectAllTitle->click();
        w->ColumnSettings->SBtn_UnSelectAllTitle->click();
        editor.topLevelItem(editorIndex(editor, QStringLiteral("电话")))->setCheckState(0, Qt::Unchecked);
        w->SG_Main->setColumnWidth(gridColumn(*w->SG_Main, QStringLiteral("地址")), RefusedWidth);
        w->ColumnSettings->SBtn_TitSet_SaveAll->click();
        QCOMPARE(recorder.lastId(), QStringLiteral("list.columns.save"));
        QCOMPARE(recorder.lastText(), QStringLiteral("保存列头设置出现错误，列头设置没有保存，请稍后重试！"));
        QCOMPARE(catalogue(*m_server), before);
    }

    void onlyTheAdministratorSavesInTheOwnViews_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("zhao in 6104")
            << QStringLiteral("zhao") << 6104
            << QStringLiteral(
                   "[我的客户单位]模块，不能保存列头设置，要在 '团队[所有客户单位]' "
                   "模块才能保存设置");
        QTest::newRow("Admin in 6104") << QStringLiteral("Admin") << 6104 << QString();
        QTest::newRow("ADMIN in 6104") << QStringLiteral("ADMIN") << 6104 << QString();
        QTest::newRow("zhao in 6061") << QStringLiteral("zhao") << 6061 << QString();
    }
    void onlyTheAdministratorSavesInTheOwnViews() {
        QFETCH(QString, user);
        QFETCH(int, module);
        QFETCH(QString, refusal);
        loginAs(dm(), user, 7);
        ui::DialogRecorder recorder;
        auto w = shown(module, 2);
        QVERIFY(w);
        QVERIFY(recorder.entries().isEmpty());
        QTreeWidget& editor = *w->ColumnSettings->LV_ListTitleSet;
        editor.setCurrentItem(editor.topLevelItem(1));
        w->ColumnSettings->SBtn_UpListTitle->click();
        const QStringList before = catalogue(*m_server);
        const int loads = w->loads();
        for (const char* entry : {"PMn_ListTitleSetSaveAll", "PMN_MainList_SetSaveWidthSet"}) {
            w->LV_Main->setColumnWidth(0, 123);
            w->action(QLatin1StringView(entry))->trigger();
        }
        if (!refusal.isEmpty()) {
            QCOMPARE(recorder.entries().size(), qsizetype(2));
            QCOMPARE(recorder.entries().last().caption, QStringLiteral("提示：没有设置权限"));
            QCOMPARE(recorder.lastText(), refusal);
            QCOMPARE(catalogue(*m_server), before);
            QCOMPARE(w->loads(), loads);  // nothing refreshed either
        } else {
            QVERIFY2(recorder.entries().isEmpty(), qPrintable(recorder.lastText()));
            QCOMPARE(
                m_server
                    ->sql(QStringLiteral("SELECT sFieldNameAli, iwidth FROM TllMyFiled_f WHERE iSerNo=6061 "
                                         "AND iNo=0"))
                    .value(0, 0)
                    .toString(),
                QStringLiteral("类别"));
            QCOMPARE(w->loads(), loads + 1);
        }
    }

    void tintsAndTheCustomFieldNotice() {
        ui::DialogRecorder recorder;
        auto w = shown(6061, 2);
        w->action(QStringLiteral("MMN_T_Set"))->trigger();
        const int loads = w->loads();
        w->ColumnSettings->RBtn_ListOrTreeRed->click();
        QCOMPARE(dm().ReadRegString(QStringLiteral("qdfListColor")), QStringLiteral("2"));
        QCOMPARE(w->RowTint, QColor(0xFF, 0xEC, 0xCE));
        QCOMPARE(w->loads(), loads + 1);  // "刷新当前列头显示" pressed
        QCOMPARE(list::editorRowColor(0, w->RowTint), w->RowTint);
        QCOMPARE(list::editorRowColor(1, w->RowTint), QColor(Qt::white));

        // A custom field's caption is changed in the record form, not here.
        QTreeWidget& editor = *w->ColumnSettings->LV_ListTitleSet;
        QTreeWidgetItem* custom = editor.topLevelItem(editorIndex(editor, QStringLiteral("自定义一")));
        QVERIFY(custom);
        editor.setCurrentItem(custom);
        Q_EMIT editor.itemDoubleClicked(custom, 2);
        QCOMPARE(recorder.lastId(), QStringLiteral("list.columns.custom"));
        QCOMPARE(recorder.lastText(),
                 QStringLiteral("此处不能直接修改自定义，请从：添加客户->选自定义->修改自定义标题并保存"));
        editor.setCurrentItem(editor.topLevelItem(0));
        Q_EMIT editor.itemDoubleClicked(editor.topLevelItem(0), 2);
        QCOMPARE(recorder.entries().size(), qsizetype(1));
        QCOMPARE(
            list::customCaptionNotice(listtest::libraryTraits().columns(7003), QStringLiteral("自定标题1")),
            QStringLiteral("此处不能直接修改自定义，需要添加产品->选自定义->修改自定义标题并保存"));

        // The close button hides the panel; the menu item shows it again.
        w->ColumnSettings->SpeedButton2->click();
        QVERIFY(w->ColumnSettings->isHidden());
        w->action(QStringLiteral("MMN_T_Set"))->trigger();
        QVERIFY(w->ColumnSettings->isVisible());
        w->action(QStringLiteral("MMN_T_Set"))->trigger();
        QVERIFY(w->ColumnSettings->isHidden());
    }

    void theChooserFillsALookupColumnsValues() {
        ui::DialogRecorder recorder;
        auto w = shown(6061, 2);
        QComboBox& captions = *w->Search->CbB_ListTitleTextSet;
        const auto choose = [&](const QString& caption) {
            captions.setCurrentIndex(captions.findText(caption));
            Q_EMIT captions.activated(captions.currentIndex());
        };
        const auto values = [&] {
            QStringList out;
            for (int i = 0; i < w->Search->CbB_SearchTxt->count(); ++i)
                out << w->Search->CbB_SearchTxt->itemText(i);
            return out;
        };
        choose(QStringLiteral("来源"));
        QCOMPARE(w->Search->CbB_ListTitleFieldSet->currentText(), QStringLiteral("sOringal"));
        QCOMPARE(values(), (QStringList{QStringLiteral("网络"), QStringLiteral("展会")}));
        // The first column leaves the values as they are; a plain column clears them.
        choose(QStringLiteral("客户单位"));
        QCOMPARE(w->Search->CbB_ListTitleFieldSet->currentText(), QStringLiteral("sName"));
        QCOMPARE(values().size(), 2);
        choose(QStringLiteral("类别"));
        QCOMPARE(w->Search->CbB_ListTitleFieldSet->currentText(), QStringLiteral("sSortName"));
        QVERIFY(values().isEmpty());
        QVERIFY(recorder.entries().isEmpty());

        // Red while the chooser has the focus, black again after.
        w->toggleSearchPanel();
        w->activateWindow();
        captions.setFocus();
        QCoreApplication::processEvents();
        if (captions.hasFocus()) {
            QCOMPARE(captions.palette().color(QPalette::ButtonText), ui::readableRed());
            w->Search->CbB_SearchTxt->setFocus();
            QCoreApplication::processEvents();
            QCOMPARE(captions.palette().color(QPalette::ButtonText), QColor(Qt::black));
        }
    }
};

ORDIX_TEST(TestColumnLayout)
#include "test_columnlayout.moc"
