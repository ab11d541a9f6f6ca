// The owner strip on a host of its own, without the list window: what it shows at show by the
// module's traits, the rights and the remembered filter, and the user filter it keeps in the
// ListState through the pickers, offering the tool bar's button and the pane through the host.
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdmnormal.h"
#include "listmodulefacts.h"
#include "listownerstrip.h"
#include "liststate.h"
#include "listwindowfixture.h"
#include "pickers/tfrmsellogins.h"
#include "registry/modulecodes.h"
#include "testregistry.h"
#include "testserver.h"
#include "userfilter.h"

namespace {

class StripHost : public list::ListOwnerStripHost {
public:
    list::ListState state;
    // The tool bar's button as the strip last left it; -1 before it said anything.
    int filterButton = -1;
    int panes = 0, changes = 0;

    list::ListState& listState() override { return state; }
    void showOwnerFilterButton(bool shown) override { filterButton = shown ? 1 : 0; }
    void showOwnerPane() override { ++panes; }
    void ownerStripChanged() override { ++changes; }
};

// The login-user picker answers with these names, or as cancelled when empty.
void stripPickerAnswers(TdmNormal& dm, const QString& names, int* asked) {
    dm.runPicker = [names, asked](QDialog& d) {
        ++*asked;
        static_cast<TfrmSelLogins&>(d).ChosenNames = names;
        return int(names.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
    };
}

}  // namespace

class TestListOwnerStrip : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void atShowByTraitsAndRights_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("rightsString");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<bool>("stripShown");
        QTest::addColumn<int>("filterButton");
        QTest::addColumn<bool>("forced");
        QTest::addColumn<QString>("filteredBy");
        QTest::addColumn<QString>("boxText");
        const QString plain = listtest::rights({10}), own = listtest::rights({5, 10});
        const QString byUser = QStringLiteral("按业务员等过滤");
        QTest::newRow("owners, nothing remembered") << modulecode::Customer << plain << QString() << QString()
                                                    << false << 1 << false << QString() << byUser;
        QTest::newRow("owners, the last window's filter")
            << modulecode::Customer << plain << QString() << QStringLiteral("li") << true << 0 << false
            << QStringLiteral("li") << QStringLiteral("按[li]过滤");
        QTest::newRow("position 5 forces own records")
            << modulecode::Customer << own << QString() << QStringLiteral("li") << true << 0 << true
            << QStringLiteral("zhao") << QStringLiteral("按[zhao]过滤");
        QTest::newRow("quotes are never forced") << modulecode::Quote << own << QString() << QString()
                                                 << false << 1 << false << QString() << byUser;
        QTest::newRow("staff records ignore the last window's filter")
            << modulecode::StaffExtra << plain << QString() << QStringLiteral("li") << false << 1 << false
            << QString() << QStringLiteral("按人员附加记录过滤");
        QTest::newRow("own view names its user")
            << modulecode::MyCustomer << plain << QString() << QString() << true << 0 << true << QString()
            << QStringLiteral("按[zhao]过滤");
        QTest::newRow("own view of a sales manager")
            << modulecode::MyCustomer << plain << QStringLiteral("销售主管") << QString() << false << 1
            << false << QString() << QStringLiteral("按[zhao]过滤");
        QTest::newRow("no owners") << modulecode::Staff << own << QString() << QStringLiteral("li") << false
                                   << -1 << false << QString() << byUser;
    }

    void atShowByTraitsAndRights() {
        QFETCH(int, code);
        QFETCH(QString, rightsString);
        QFETCH(QString, title);
        QFETCH(QString, remembered);
        QFETCH(bool, stripShown);
        QFETCH(int, filterButton);
        QFETCH(bool, forced);
        QFETCH(QString, filteredBy);
        QFETCH(QString, boxText);
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        ui::DialogRecorder recorder;
        listtest::loginAs(f.dm(), QStringLiteral("zhao"), 7, title);
        f.dm().ListFilterUserName = remembered;
        StripHost host;
        QWidget pane;
        list::ListOwnerStrip strip(f.dm(), host, code, QStringLiteral("客户单位"), &pane);
        pane.show();
        strip.atShow(rightsString);

        QCOMPARE(strip.isVisible(), stripShown);
        QCOMPARE(host.filterButton, filterButton);
        QCOMPARE(strip.ownRecordsForced(), forced);
        QCOMPARE(host.state.ownerFilter,
                 filteredBy.isEmpty() ? QString()
                                      : list::BuildUserFilter(listtest::moduleFacts(), filteredBy, code));
        QCOMPARE(strip.Chb_ExtraGL->text(), boxText);
        // The strip's own buttons go with the forced own records; the pane's state is left alone.
        QCOMPARE(strip.Sbtn_selectUser->isHidden(), forced);
        QCOMPARE(host.panes, 0);
        QCOMPARE(f.dm().ListFilterUserName, remembered);
        QVERIFY(recorder.entries().isEmpty());
    }

    void filterPickedThroughTheHost() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        ui::DialogRecorder recorder;
        listtest::loginAs(f.dm(), QStringLiteral("zhao"), 7);
        f.dm().ListFilterUserName.clear();
        StripHost host;
        QWidget pane;
        list::ListOwnerStrip strip(f.dm(), host, modulecode::Customer, QStringLiteral("客户单位"), &pane);
        pane.show();
        strip.atShow(listtest::rights({10}));

        // "查看下属" picks, filters, remembers, opens the strip and the pane, and takes the button.
        int asked = 0;
        stripPickerAnswers(f.dmNormal(), QStringLiteral("li,wu"), &asked);
        strip.Tbtn_FilterbyUserClick();
        QCOMPARE(asked, 1);
        QCOMPARE(
            host.state.ownerFilter,
            list::BuildUserFilter(listtest::moduleFacts(), QStringLiteral("li,wu"), modulecode::Customer));
        QCOMPARE(f.dm().ListFilterUserName, QStringLiteral("li,wu"));
        QVERIFY(strip.isVisible());
        QCOMPARE(strip.Lbl_LeftTop_GL_EmsaleNa->text(), QStringLiteral("li,wu"));
        QCOMPARE(host.filterButton, 0);
        QCOMPARE(host.panes, 1);
        QVERIFY(host.changes > 0);

        // A cancelled pick on the ticked box drops the filter and gives the button back.
        stripPickerAnswers(f.dmNormal(), QString(), &asked);
        strip.Sbtn_selectUserClick();
        QCOMPARE(asked, 2);
        QVERIFY(host.state.ownerFilter.isEmpty());
        QVERIFY(!strip.Chb_ExtraGL->isChecked());
        QVERIFY(strip.isHidden());
        QCOMPARE(host.filterButton, 1);
        QCOMPARE(f.dm().ListFilterUserName, QString());

        // Closing a picked filter as a plain user leaves everyone's records, asking nobody.
        stripPickerAnswers(f.dmNormal(), QStringLiteral("li"), &asked);
        strip.Sbtn_selectUserClick();
        QCOMPARE(host.state.ownerFilter,
                 list::BuildUserFilter(listtest::moduleFacts(), QStringLiteral("li"), modulecode::Customer));
        strip.Sbtn_selectUserCloseClick();
        QCOMPARE(asked, 3);
        QVERIFY(host.state.ownerFilter.isEmpty());
        QVERIFY(!strip.Chb_ExtraGL->isChecked());
        QVERIFY(recorder.entries().isEmpty());
    }
};

ORDIX_TEST(TestListOwnerStrip)
#include "test_listownerstrip.moc"
