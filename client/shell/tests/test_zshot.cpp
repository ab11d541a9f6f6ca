// Throwaway: shows the two wizards for screenshots under Xvfb (not committed).
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QCheckBox>
#include <QPushButton>

#include "clientfixture.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmhelpmain2015.h"
#include "tfmmydataini.h"

class TestZShot : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shots() {
        if (qEnvironmentVariableIsEmpty("ORDIX_SHOT")) QSKIP("screenshots only");
        testkit::TestServer::Options o;
        o.demo = true;
        testkit::TestServer server(o);
        QVERIFY(server.start());
        testkit::ClientFixture client(server);
        TDM& dm = client.dm();
        dm.CurrentUserName = QStringLiteral("admin");
        dm.CurrentUserId = 1;
        {
            TFmMyDataIni w(dm);
            w.move(20, 20);
            w.show();
            w.ChB_Agree->click();
            w.SBtn_Next0->click();
            w.SBtn_Next1->click();
            w.LV_Main->topLevelItem(2)->setCheckState(0, Qt::Unchecked);
            QTest::qWait(6000);
        }
        {
            TFmhelpmain2015 w(dm);
            w.move(20, 20);
            w.show();
            QTest::qWait(4000);
            w.Pctrl_main->setCurrentIndex(TFmhelpmain2015::Roles);
            w.selectRole(0);
            QTest::qWait(4000);
        }
    }
};

ORDIX_TEST(TestZShot)
#include "test_zshot.moc"
