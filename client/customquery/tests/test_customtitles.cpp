// The custom-title dialogs through their openers against a real server: the caption editor's
// rows, what it writes and what not, the single title of a company field and of a product
// attribute with its eight copies, and failures that write nothing.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "clientfixture.h"
#include "customquery.h"
#include "customquerymessages.h"
#include "dialogs.h"
#include "registry/moduledispatcher.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmmysetseltitle.h"
#include "tfmselffield.h"

namespace {

// Every update of the column catalogue leaves its row id here.
const QString UpdateLog = QStringLiteral(
    "CREATE TABLE updlog (iID INTEGER); CREATE TRIGGER updlog_t AFTER UPDATE ON TllMyFiled_f "
    "BEGIN INSERT INTO updlog VALUES (NEW.iID); END");

}  // namespace

class TestCustomTitles : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_client;

    bool start(QStringList fixture = {}) {
        testkit::TestServer::Options o;
        o.fixtureSql = fixture << UpdateLog;
        m_server = std::make_unique<testkit::TestServer>(o);
        if (!m_server->start()) return false;
        m_client = std::make_unique<testkit::ClientFixture>(*m_server);
        customquery::registerWindows(dm().windows());
        return true;
    }
    TDM& dm() { return m_client->dm(); }
    QString caption(int module, const char* field) {
        return m_server
            ->sql(QStringLiteral("SELECT sFieldNameAli FROM TllMyFiled_f WHERE iSerNo=%1 AND sFieldName='%2'")
                      .arg(module)
                      .arg(QLatin1StringView(field)))
            .value(0, 0)
            .toString();
    }
    int updates() { return m_server->sql(QStringLiteral("SELECT COUNT(*) FROM updlog")).value(0, 0).toInt(); }
    // Types into the input box over column 6 of a data row.
    static void edit(TFmSelfField& f, int row, const QString& text) {
        f.SG_MainSelectCell(row, 6);
        QVERIFY(f.CBB_Input->isVisibleTo(&f));
        f.CBB_Input->setEditText(text);
        QCOMPARE(f.cell(row, 6), text);
    }

private Q_SLOTS:
    void cleanup() {
        m_client.reset();
        m_server.reset();
    }

    void tenRowsShownAndSavedOnlyChangedOnes() {
        QVERIFY(start(
            {QStringLiteral("INSERT INTO TllMyFiled_f (iSerNo, sFieldName, sFieldNameAli, iNo, iCustomField) "
                            "VALUES (6061, 'sSelf11', '第十一', 99, 1)")}));
        QWidget form;
        auto* label = new QLabel(QStringLiteral("旧"), &form);
        label->setObjectName(QStringLiteral("Lbl_sSelf10"));
        ui::DialogRecorder boxes;
        QStringList shown;
        dm().dispatcher().runModal = [&](QDialog& d) {
            auto* f = qobject_cast<TFmSelfField*>(&d);
            QVERIFY(f);
            QCOMPARE(f->windowTitle(), QStringLiteral("修改自定义标题"));
            QCOMPARE(f->SG_Main->rowCount(), 15);
            QCOMPARE(f->cell(4, 6), QStringLiteral("请在这里修改"));
            for (int r = TFmSelfField::FirstDataRow; r < 15; ++r) shown << f->cell(r, 3) + f->cell(r, 4);
            QCOMPARE(f->cell(5, 5), QStringLiteral("->"));
            edit(*f, 5, QString());                            // emptied: saved empty
            edit(*f, 14, QStringLiteral("  合作年限 "));       // trimmed
            edit(*f, 6, f->cell(6, 4) + QStringLiteral(" "));  // unchanged once trimmed
            f->SBtn_Save->click();
        };
        QVERIFY(dm().EditCustomFieldCaptions(6061, form, 10));
        QCOMPARE(shown.size(), 10);
        QCOMPARE(shown.first(), QStringLiteral("1自定义一"));
        QCOMPARE(shown.last(), QStringLiteral("10自定义十"));
        QCOMPARE(caption(6061, "sSelf1"), QString());
        QCOMPARE(caption(6061, "sSelf10"), QStringLiteral("合作年限"));
        QCOMPARE(caption(6061, "sSelf11"), QStringLiteral("第十一"));
        QCOMPARE(updates(), 2);
        QCOMPARE(label->text(), QStringLiteral("合作年限"));
        QCOMPARE(boxes.ids(), QStringList());
    }

    void closeAndResetWriteNothing() {
        QVERIFY(start());
        QWidget form;
        dm().dispatcher().runModal = [&](QDialog& d) {
            auto* f = qobject_cast<TFmSelfField*>(&d);
            edit(*f, 7, QStringLiteral("改了"));
            f->SBtn_ReModify->click();
            QCOMPARE(f->cell(7, 6), QStringLiteral("自定义三"));
            QVERIFY(!f->CBB_Input->isVisibleTo(f));
            edit(*f, 7, QStringLiteral("又改了"));
            f->SBtn_Close->click();
        };
        QVERIFY(!dm().EditCustomFieldCaptions(6061, form, 10));
        QCOMPARE(updates(), 0);
        QCOMPARE(caption(6061, "sSelf3"), QStringLiteral("自定义三"));
    }

    void failedSaveWritesNoRowAndStillEndsWithOk() {
        QVERIFY(
            start({QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON TllMyFiled_f "
                                  "WHEN NEW.sFieldNameAli='坏' BEGIN SELECT RAISE(ABORT, 'refused'); END")}));
        QWidget form;
        ui::DialogRecorder boxes;
        dm().dispatcher().runModal = [&](QDialog& d) {
            auto* f = qobject_cast<TFmSelfField*>(&d);
            edit(*f, 5, QStringLiteral("好"));
            edit(*f, 6, QStringLiteral("坏"));
            f->SBtn_Save->click();
        };
        QVERIFY(dm().EditCustomFieldCaptions(7002, form, 10));
        QVERIFY(boxes.ids().contains(ui::messageId(customquery::msg::SelfFieldSaveFailed)));
        QCOMPARE(caption(7002, "sSelf1"), QStringLiteral("自定义一"));
        QCOMPARE(updates(), 0);
    }

    void singleTitleOfACompanyField_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("trimmed") << "  客户等级 "
                                 << "客户等级";
        QTest::newRow("empty") << "   "
                               << "自定义3";
    }
    void singleTitleOfACompanyField() {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QVERIFY(start());
        QString shown;
        dm().dispatcher().runModal = [&](QDialog& d) {
            auto* t = qobject_cast<TFmMySetseltitle*>(&d);
            QCOMPARE(t->windowTitle(), QStringLiteral("自定标题"));
            shown = t->Edit_SelfTit->text();
            t->Edit_SelfTit->setText(typed);
            t->Sbtn_Ok->click();
        };
        QCOMPARE(dm().AskCustomTitle(6066, 3, QString()), saved);
        QCOMPARE(shown, QStringLiteral("自定义三"));
        QCOMPARE(caption(6066, "sSelf3"), saved);
        QCOMPARE(caption(6061, "sSelf3"), QStringLiteral("自定义三"));
    }

    void attributeTitleGoesToTheLineTables() {
        QVERIFY(start());
        QString shown;
        dm().dispatcher().runModal = [&](QDialog& d) {
            auto* t = qobject_cast<TFmMySetseltitle*>(&d);
            shown = t->Edit_SelfTit->text();
            t->Edit_SelfTit->setText(QString());
            t->Sbtn_Ok->click();
        };
        QCOMPARE(dm().AskCustomTitle(7003, 0, QStringLiteral("sColor")), QStringLiteral("自定义0"));
        QCOMPARE(shown, QStringLiteral("颜色"));
        QCOMPARE(caption(7003, "sColor"), QStringLiteral("自定义0"));
        for (int module : TFmMySetseltitle::LineModules)
            QCOMPARE(caption(module, "sColor"), QStringLiteral("自定义0"));
        QCOMPARE(caption(7003, "sSize"), m_server
                                             ->sql(QStringLiteral("SELECT sFieldNameAli FROM TllMyFiled_f "
                                                                  "WHERE iSerNo=6101 AND sFieldName='sSize'"))
                                             .value(0, 0)
                                             .toString());
    }

    void attributeFailureChangesNoneAndStaysOpen() {
        QVERIFY(
            start({QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON TllMyFiled_f WHEN NEW.iSerNo=7016 "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END")}));
        ui::DialogRecorder boxes;
        bool open = false;
        dm().dispatcher().runModal = [&](QDialog& d) {
            auto* t = qobject_cast<TFmMySetseltitle*>(&d);
            t->show();
            t->Edit_SelfTit->setText(QStringLiteral("色彩"));
            t->Sbtn_Ok->click();
            open = t->isVisible() && t->result() != QDialog::Accepted;
            t->reject();
        };
        QCOMPARE(dm().AskCustomTitle(7003, 0, QStringLiteral("sColor")), QString());
        QVERIFY(open);
        QVERIFY(boxes.ids().contains(ui::messageId(customquery::msg::AttributeTitleSaveFailed)));
        QCOMPARE(caption(7003, "sColor"), QStringLiteral("颜色"));
        QCOMPARE(caption(6101, "sColor"), QStringLiteral("颜色"));
        QCOMPARE(updates(), 0);
    }

    void otherModuleShowsAnEmptyBoxAndDoesNothing() {
        QVERIFY(start());
        ui::DialogRecorder boxes;
        QString shown = QStringLiteral("x");
        dm().dispatcher().runModal = [&](QDialog& d) {
            auto* t = qobject_cast<TFmMySetseltitle*>(&d);
            shown = t->Edit_SelfTit->text();
            t->Edit_SelfTit->setText(QStringLiteral("无用"));
            t->Sbtn_Ok->click();
            QVERIFY(t->result() != QDialog::Accepted);
        };
        QCOMPARE(dm().AskCustomTitle(6025, 1, QStringLiteral("sSelf1")), QString());
        QCOMPARE(shown, QString());
        QCOMPARE(updates(), 0);
        QCOMPARE(boxes.ids(), QStringList());
    }
};

ORDIX_TEST(TestCustomTitles)
#include "test_customtitles.moc"
