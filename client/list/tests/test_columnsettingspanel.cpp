// The settings panel on a host of its own, without the list window: the widths it saves come from
// the host's shown view, the tints and reloads go to the host, and an own view refuses the save
// without touching the list.
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

#include "clientfixture.h"
#include "columnlayout.h"
#include "columnset.h"
#include "columnsettingspanel.h"
#include "dialogs.h"
#include "librarytraits.h"
#include "listwindowfixture.h"
#include "query/tclientquery.h"
#include "registry/modulecodes.h"
#include "testregistry.h"
#include "testserver.h"

namespace {

class SettingsHost : public list::ColumnSettingsHost {
public:
    int module = modulecode::Customer;
    std::optional<QList<QPair<QString, int>>> widths;
    QList<int> tints;
    int reloads = 0, refreshes = 0, prints = 0;

    int moduleCode() const override { return module; }
    int baseModuleCode() const override { return modulecode::Customer; }
    QColor rowTint() const override { return Qt::white; }
    void setRowTint(int tint) override { tints << tint; }
    std::optional<QList<QPair<QString, int>>> shownColumnWidths() const override { return widths; }
    void reloadColumns() override { ++reloads; }
    void refreshList() override { ++refreshes; }
    void printList() override { ++prints; }
};

}  // namespace

class TestColumnSettingsPanel : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::TestServer> server;
    std::unique_ptr<testkit::ClientFixture> fixture;

    TDM& dm() { return fixture->dm(); }

    void start() {
        server = std::make_unique<testkit::TestServer>(testkit::TestServer::Options{});
        QVERIFY2(server->start(), qPrintable(server->error()));
        fixture = std::make_unique<testkit::ClientFixture>(*server);
        listtest::loginAs(dm(), QStringLiteral("zhao"), 7);
    }

    // The customer set's rows in the panel's editor.
    QList<list::ColumnRow> fillEditor(list::ColumnSettingsPanel& panel) {
        list::ColumnSetRequest request;
        request.baseModuleCode = modulecode::Customer;
        request.calledModuleCode = modulecode::Customer;
        TClientQuery query(dm().dmNormal().pool());
        const auto rows = list::loadColumnSet(query, request);
        if (!rows) return {};
        for (const list::ColumnRow& row : *rows) list::addEditorRow(*panel.LV_ListTitleSet, row);
        return *rows;
    }

    int storedWidth(qint64 id) {
        return server->sql(QStringLiteral("SELECT iwidth FROM TllMyFiled_f WHERE iID=") + QString::number(id))
            .value(0, 0)
            .toInt();
    }

private Q_SLOTS:
    void cleanup() {
        fixture.reset();
        server.reset();
    }

    void savesTheHostsWidthsAndRefreshesItsList() {
        start();
        ui::DialogRecorder recorder;
        SettingsHost host;
        list::ColumnSettingsPanel panel(dm(), host, nullptr);
        const QList<list::ColumnRow> rows = fillEditor(panel);
        const auto shown = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.shown; });
        QVERIFY(shown != rows.end());
        // The chart face has no columns: the editor's widths stay.
        panel.SBtn_TitSet_SaveAll->click();
        QCOMPARE(storedWidth(shown->id), shown->width);
        QCOMPARE(host.refreshes, 1);

        host.widths = QList<QPair<QString, int>>{{shown->caption, shown->width + 37}};
        panel.SBtn_TitSet_SaveAll->click();
        QCOMPARE(storedWidth(shown->id), shown->width + 37);
        QCOMPARE(host.refreshes, 2);
        QVERIFY(recorder.ids().isEmpty());
    }

    void ownViewRefusesWithoutTouchingTheList() {
        start();
        ui::DialogRecorder recorder;
        SettingsHost host;
        host.module = modulecode::MyCustomer;
        list::ColumnSettingsPanel panel(dm(), host, nullptr);
        const QList<list::ColumnRow> rows = fillEditor(panel);
        QVERIFY(!rows.isEmpty());
        host.widths = QList<QPair<QString, int>>{{rows.first().caption, 999}};
        panel.SBtn_TitSet_SaveAll->click();
        QCOMPARE(recorder.lastId(), QStringLiteral("list.columns.refused"));
        QCOMPARE(host.refreshes, 0);
        QVERIFY(storedWidth(rows.first().id) != 999);
    }

    void tintsAndRefreshGoToTheHost() {
        start();
        SettingsHost host;
        list::ColumnSettingsPanel panel(dm(), host, nullptr);
        panel.RBtn_ListOrTreeRed->click();
        QCOMPARE(host.tints, QList<int>{2});
        QCOMPARE(host.reloads, 1);  // the views are drawn again at once
        panel.SBtn_TitSet_refresh->click();
        QCOMPARE(host.reloads, 2);
    }

    void printPageOpensSecondAndPrintsThroughTheHost() {
        start();
        SettingsHost host;
        QWidget window;
        list::ColumnSettingsPanel panel(dm(), host, &window);
        window.show();
        panel.MMN_PE_PrintSETClick();
        QVERIFY(panel.isVisible());
        QCOMPARE(panel.PCtr_Set->currentWidget(), panel.TabS_Print);
        QCOMPARE(panel.PCtr_Set->indexOf(panel.TabS_Print), 1);
        QVERIFY(panel.PCtr_Set->isTabVisible(1));
        // The positions start at title centred, header left, footer centred; a pick is read back.
        QCOMPARE(panel.printPosition(panel.RGp_PrSetTitle), 1);
        QCOMPARE(panel.printPosition(panel.RGp_PrSetHead), 0);
        panel.setPrintPosition(panel.RGp_PrSetFoot, 2);
        QCOMPARE(panel.printPosition(panel.RGp_PrSetFoot), 2);
        panel.findChild<QToolButton*>(QStringLiteral("SBtn_PrintDBList"))->click();
        QCOMPARE(host.prints, 1);
        // The column settings hide the print page again; the entry a second time hides the panel.
        panel.MMN_PE_PrintSETClick();
        QVERIFY(panel.isHidden());
        panel.MMN_T_SetClick();
        QVERIFY(!panel.PCtr_Set->isTabVisible(panel.PCtr_Set->indexOf(panel.TabS_Print)));
    }
};

ORDIX_TEST(TestColumnSettingsPanel)
#include "test_columnsettingspanel.moc"
