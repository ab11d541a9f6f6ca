// A contract's settlement, progress and change records against a real server, offscreen, with a
// frozen clock (2026-03-04): the audit rules of all three forms, the progress form reading its
// contract again and the change form keeping the one saved with it, the contract picker, the
// attachment gate and a change record that cannot be read.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "attachments/attachmentlist.h"
#include "clientfixture.h"
#include "contractrecordmessages.h"
#include "contracts.h"
#include "dialogs.h"
#include "dm/dmmessages.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "pickers/tfrmselperson.h"
#include "record/recordmessages.h"
#include "registry/recordopener.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmedittjcon.h"
#include "tfmedittjconchange.h"
#include "tfmedittjconpay.h"
#include "tfmedittjconprogress.h"

namespace {

const QString EveryRight = QString(25, u'1');
// Everything but position 4, the audit.
const QString NoAuditRight = QStringLiteral("1110111111111111111111111");
const QDateTime RecordsNow(QDate(2026, 3, 4), QTime(10, 0));
const QString Audited = QStringLiteral("已审核");
const QString NotAudited = QStringLiteral("未审核");

// A category of each contract tree; sales contracts 61 and 62, purchase contract 71; of each record
// table of sales contract 61 an audited record (x01) and one not audited (x02): settlements 50x,
// changes 70x (saved with the contract's old name), progress 60x; a purchase progress record 611.
QStringList recordsFixture() {
    return {
        QStringLiteral("INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName, iSatIcon, "
                       "iSelIcon, fReserve1, dDate) VALUES (9101, 7001, '工程合同', '0001', '工程合同', 31, "
                       "32, 0, 0), (9102, 7001, '服务合同', '0002', '服务合同', 31, 32, 0, 0), (9103, 7093, "
                       "'原料采购', '0001', '原料采购', 31, 32, 0, 0)"),
        QStringLiteral(
            "INSERT INTO tjConBaseInfo (iID, sSortNo, sSortName, sNo, sName, sConCompany, "
            "sServiceCompany, shabitus, sJudge, fMoney) VALUES (61, '0001', '工程合同', 'HX-061', "
            "'工程合同A', '东方食品', '本公司', '进行中', '未审核', 5000), (62, '0002', '服务合同', "
            "'HX-062', '维保合同', '华信经销', '本公司', '进行中', '未审核', 800)"),
        QStringLiteral("INSERT INTO tjBuyConBaseInfo (iID, sSortNo, sSortName, sNo, sName, sConCompany, "
                       "sServiceCompany, shabitus, sJudge, fMoney) VALUES (71, '0001', '原料采购', 'HC-071', "
                       "'原料采购', '本公司', '广源供应', '进行中', '未审核', 3000)"),
        QStringLiteral("INSERT INTO tjConPayCheck (iID, sSortNo, sSortName, sNo, sHabitus, sJudge, sMemo, "
                       "iFK7001, sSortinfo, fGetMoney, fPayMoney) VALUES (501, '0001', '工程合同', 'HZ-501', "
                       "'已结算', '已审核', '原备注', 61, 'HX-061', 100, 0), (502, '0001', '工程合同', "
                       "'HZ-502', '已结算', '未审核', '原备注', 61, 'HX-061', 100, 0)"),
        QStringLiteral(
            "INSERT INTO tjConProgress (iID, sSortNo, sSortName, sNo, sHabitus, sJudge, sMemo, "
            "iFK7001, sSortinfo, sConCompany) VALUES (601, '0001', '工程合同', 'HJ-601', '已完成', "
            "'已审核', '原备注', 61, 'HX-061', '东方食品'), (602, '0001', '工程合同', 'HJ-602', "
            "'已完成', '未审核', '原备注', 61, 'HX-061', '东方食品')"),
        QStringLiteral(
            "INSERT INTO tjConChange (iID, sSortNo, sSortName, sNo, sHabitus, sJudge, sMemo, "
            "iFK7001, sSortinfo, sConNo, sConName, sConCompany, sFile) VALUES (701, '0001', "
            "'工程合同', 'BG-701', '已完成', '已审核', '原备注', 61, 'HX-061', 'HX-061', '工程合同A', "
            "'东方食品', ''), (702, '0001', '工程合同', 'BG-702', '已完成', '未审核', '原备注', 61, "
            "'HX-061', 'HX-061', '工程合同A', '东方食品', '图纸.doc')"),
        QStringLiteral(
            "INSERT INTO tjBuyConProgress (iID, sSortNo, sSortName, sNo, sHabitus, sJudge, sMemo, "
            "iFK7015, sSortinfo, sConCompany) VALUES (611, '0001', '原料采购', 'HJ-611', '进行中', "
            "'未审核', '原备注', 71, 'HC-071', '广源供应')"),
    };
}

std::function<int(QDialog&)> pickContract(qint64 contractId) {
    return [=](QDialog& d) {
        auto& p = static_cast<TfrmSelPerson&>(d);
        if (contractId == 0) return int(QDialog::Rejected);
        p.prepare();
        p.categoryChosen();
        for (int i = 0; i < p.lvSomeOne->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = p.lvSomeOne->topLevelItem(i);
            item->setSelected(item->data(0, Qt::UserRole).toLongLong() == contractId);
        }
        p.addSelected();
        return p.confirm() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
}

// The user chooses that mark in the audit box.
void chooseMark(ContractRecordForm& f, const QString& mark) {
    f.JudgeBox->setCurrentIndex(f.JudgeBox->findText(mark));
    Q_EMIT f.JudgeBox->activated(f.JudgeBox->currentIndex());
}

QPlainTextEdit* memo(ContractRecordForm& f) {
    return f.editor<QPlainTextEdit>(u"sMemo");
}

}  // namespace

class TestContractRecords : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;

    TDM& dm() { return m_setup->dm(); }
    Dataset sql(const QString& text) { return m_server->sql(text); }
    QVariant scalar(const QString& text) { return sql(text).value(0, 0); }
    QStringList firstRow(const QString& text) {
        const Dataset d = sql(text);
        QStringList values;
        for (int c = 0; c < d.columns.size(); ++c) values << d.value(0, c).toString();
        return values;
    }

    // Opens the form of the module through the record opener (from a contract: source its module,
    // parentId its id), runs body on it and returns what the opener read (10 after a save).
    int open(int module, qint64 recordId, const std::function<void(ContractRecordForm&)>& body,
             const QString& rights = EveryRight, int source = 0, int parentId = 0) {
        dm().recordOpener().runForm = [&](RecordForm& shown) {
            auto& f = static_cast<ContractRecordForm&>(shown);
            f.closeStepMs = 0;
            f.show();
            body(f);
        };
        return dm().OpenRecordEditor(parentId, 1, QStringLiteral("admin"), module, module, recordId,
                                     QString(), rights, source);
    }

    // One row per form: its sales module and table, its audited and its plain record, and the hint
    // of an unsaved record.
    static void formsTable() {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("table");
        QTest::addColumn<qint64>("audited");
        QTest::addColumn<qint64>("plain");
        QTest::addColumn<QString>("unsavedHint");
        QTest::newRow("settlement") << 7005 << "tjConPayCheck" << qint64(501) << qint64(502)
                                    << ui::messageId(contracts::msg::ConPayAuditUnsaved);
        QTest::newRow("progress") << 7007 << "tjConProgress" << qint64(601) << qint64(602)
                                  << ui::messageId(contracts::msg::ConProgressAuditUnsaved);
        QTest::newRow("change") << 7006 << "tjConChange" << qint64(701) << qint64(702)
                                << ui::messageId(contracts::msg::ConChangeAuditUnsaved);
    }
    QStringList stored(const QString& table, qint64 id) {
        return firstRow(QStringLiteral("SELECT sJudge, sMemo FROM %1 WHERE iID=%2").arg(table).arg(id));
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o;
        o.fixtureSql = recordsFixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().CurrentUserId = 1;
        dm().CurrentUserName = QStringLiteral("admin");
        dm().CurrentUser.userName = QStringLiteral("admin");
        dm().DataVersion = 1013;
        dm().ModuleTreeCodes = {7001, 7005, 7006, 7007, 7015, 7017, 7018, 7019};
        dm().ModuleRightsList = QStringList(8, EveryRight);
        dm().setClock([] { return RecordsNow; });
        contracts::registerWindows(dm().windows());
    }
    void cleanup() {
        m_setup.reset();
        m_server.reset();
    }

    // Without the audit right an audited record can be neither saved nor re-marked, and the mark
    // cannot be set; with it, both.
    void auditedRecordAndTheAuditRight_data() { formsTable(); }
    void auditedRecordAndTheAuditRight() {
        QFETCH(int, module);
        QFETCH(QString, table);
        QFETCH(qint64, audited);
        QFETCH(qint64, plain);
        ui::DialogRecorder boxes;
        open(
            module, audited,
            [&](ContractRecordForm& f) {
                QCOMPARE(f.JudgeBox->currentText(), Audited);
                QVERIFY(!f.SBtn_Save->isEnabled());
                QVERIFY(!f.JudgeBox->isEnabled());
                memo(f)->setPlainText(QStringLiteral("改动"));
                QVERIFY(!f.Save());
            },
            NoAuditRight);
        QCOMPARE(stored(table, audited), QStringList({Audited, "原备注"}));
        open(
            module, plain,
            [&](ContractRecordForm& f) {
                boxes.clear();
                chooseMark(f, Audited);
                QCOMPARE(f.JudgeBox->currentText(), NotAudited);
                QCOMPARE(boxes.ids(), QStringList{QString::number(TdmNormal::RightsHintId)});
            },
            NoAuditRight);

        open(module, audited, [&](ContractRecordForm& f) {
            QVERIFY(f.SBtn_Save->isEnabled());
            QVERIFY(f.JudgeBox->isEnabled());
            memo(f)->setPlainText(QStringLiteral("改动"));
            QVERIFY(f.Save());
        });
        QCOMPARE(stored(table, audited), QStringList({Audited, "改动"}));
    }

    // "已审核" on an unsaved record returns with the form's hint; Cancel at the confirmation returns;
    // saved as audited the form locks, and New gives a record that saves.
    void settingTheMark_data() { formsTable(); }
    void settingTheMark() {
        QFETCH(int, module);
        QFETCH(QString, table);
        QFETCH(qint64, plain);
        QFETCH(QString, unsavedHint);
        ui::DialogRecorder boxes;
        open(module, 0, [&](ContractRecordForm& f) {
            chooseMark(f, Audited);
            QCOMPARE(f.JudgeBox->currentText(), NotAudited);
            QCOMPARE(boxes.ids(), QStringList{unsavedHint});
        });
        open(module, plain, [&](ContractRecordForm& f) {
            boxes.clear();
            boxes.queueAnswers({false});
            chooseMark(f, Audited);
            QCOMPARE(f.JudgeBox->currentText(), NotAudited);
            QCOMPARE(boxes.ids(), QStringList{ui::messageId(contracts::msg::ConRecordConfirmAudit)});

            chooseMark(f, Audited);
            QCOMPARE(f.JudgeBox->currentText(), Audited);
            QVERIFY(f.Save());
            QVERIFY(!f.SBtn_Save->isEnabled());
            QVERIFY(!f.JudgeBox->isEnabled());

            // New starts open, without the contract; the save then asks for one.
            f.SBtn_New->click();
            QVERIFY(f.SBtn_Save->isEnabled());
            QVERIFY(f.JudgeBox->isEnabled());
            QCOMPARE(f.JudgeBox->currentText(), NotAudited);
            QCOMPARE(f.SalesContractId, -1);
            QCOMPARE(f.Edt_sConNo->text(), QString());
            boxes.queueAnswers({true});
            dm().dmNormal().runPicker = pickContract(62);
            QVERIFY(f.Save());
            QVERIFY(f.recordTag() > 0);
        });
        QCOMPARE(stored(table, plain).value(0), Audited);
        QCOMPARE(
            scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE iFK7001=62 AND sJudge='未审核'").arg(table))
                .toInt(),
            1);
    }

    // A record another user audited after this form read it: the save of a user without the audit
    // right writes nothing and says so.
    void auditedMeanwhile_data() { formsTable(); }
    void auditedMeanwhile() {
        QFETCH(int, module);
        QFETCH(QString, table);
        QFETCH(qint64, plain);
        ui::DialogRecorder boxes;
        open(
            module, plain,
            [&](ContractRecordForm& f) {
                sql(QStringLiteral("UPDATE %1 SET sJudge='已审核' WHERE iID=%2").arg(table).arg(plain));
                memo(f)->setPlainText(QStringLiteral("改动"));
                QVERIFY(!f.Save());
                QCOMPARE(boxes.lastId(), ui::messageId(contracts::msg::ConRecordAuditedMeanwhile));
            },
            NoAuditRight);
        QCOMPARE(stored(table, plain), QStringList({Audited, "原备注"}));
    }

    // A new progress record of a purchase contract names the supplier; the save stores the
    // contract's id, number and partner.
    void newPurchaseProgress() {
        QCOMPARE(open(
                     TFmEdittjConProgress::PurchaseModule, 0,
                     [&](ContractRecordForm& form) {
                         auto& f = static_cast<TFmEdittjConProgress&>(form);
                         QCOMPARE(f.windowTitle(), QStringLiteral("编辑采购合同进展 乙方:广源供应"));
                         QCOMPARE(f.Cbb_sHabitus->currentText(), QStringLiteral("已完成"));
                         QCOMPARE(f.Cbb_sWritePeople->currentText(), QStringLiteral("admin"));
                         QCOMPARE(f.Edt_sConNo->text(), QStringLiteral("HC-071"));
                         QVERIFY2(QRegularExpression(QStringLiteral("^HJ-260304-\\d{6}$"))
                                      .match(f.Edt_sNo->text())
                                      .hasMatch(),
                                  qPrintable(f.Edt_sNo->text()));
                         QVERIFY(!f.Sbtn_Print->isVisibleTo(&f));
                         f.Cbb_sProPlan->setPlainText(QStringLiteral("首批到货"));
                         QVERIFY(f.Save());
                         QCOMPARE(f.windowTitle(), QStringLiteral("编辑合同进展 甲方:广源供应"));
                     },
                     EveryRight, TFmEdittjCon::PurchaseModule, 71),
                 10);
        QCOMPARE(
            firstRow(QStringLiteral("SELECT iFK7015, sSortinfo, sConCompany, sHabitus, sWritePeople FROM "
                                    "tjBuyConProgress WHERE sProPlan='首批到货'")),
            QStringList({"71", "HC-071", "广源供应", "已完成", "admin"}));

        // A stored purchase record keeps its contract through a save.
        open(TFmEdittjConProgress::PurchaseModule, 611, [&](ContractRecordForm& f) {
            QCOMPARE(f.PurchaseContractId, 71);
            QCOMPARE(f.windowTitle(), QStringLiteral("编辑采购合同进展 乙方:广源供应"));
            memo(f)->setPlainText(QStringLiteral("改动"));
            QVERIFY(f.Save());
        });
        QCOMPARE(firstRow(QStringLiteral("SELECT iFK7015, sMemo FROM tjBuyConProgress WHERE iID=611")),
                 QStringList({"71", "改动"}));
    }

    // After the contract was renamed a change record shows what was saved with it, a progress record
    // the contract as it is (and stores it); a cancelled pick keeps the contract.
    void renamedContractAndACancelledPick() {
        sql(QStringLiteral("UPDATE tjConBaseInfo SET sName='工程合同B', sNo='HX-061B' WHERE iID=61"));
        dm().dmNormal().runPicker = pickContract(0);
        open(TFmEdittjConChange::SalesModule, 702, [&](ContractRecordForm& f) {
            QCOMPARE(f.Edt_sConNo->text(), QStringLiteral("HX-061"));
            QCOMPARE(f.Edt_sConName->text(), QStringLiteral("工程合同A"));
            QCOMPARE(f.windowTitle(), QStringLiteral("编辑销售合同变更  甲方：东方食品"));
            f.SBtn_sConNo->click();
            QCOMPARE(f.SalesContractId, 61);
            QCOMPARE(f.Edt_sConNo->text(), QStringLiteral("HX-061"));
            memo(f)->setPlainText(QStringLiteral("改动"));
            QVERIFY(f.Save());
        });
        QCOMPARE(firstRow(QStringLiteral(
                     "SELECT sConNo, sConName, sSortinfo, iFK7001, sFile FROM tjConChange WHERE iID=702")),
                 QStringList({"HX-061", "工程合同A", "HX-061", "61", "图纸.doc"}));

        open(TFmEdittjConProgress::SalesModule, 602, [&](ContractRecordForm& f) {
            QCOMPARE(f.Edt_sConNo->text(), QStringLiteral("HX-061B"));
            QCOMPARE(f.Edt_sConName->text(), QStringLiteral("工程合同B"));
            f.SBtn_sConNo->click();
            QCOMPARE(f.SalesContractId, 61);
            QCOMPARE(f.Edt_sConNo->text(), QStringLiteral("HX-061B"));
            QVERIFY(f.Save());
        });
        QCOMPARE(firstRow(QStringLiteral("SELECT sSortinfo, iFK7001 FROM tjConProgress WHERE iID=602")),
                 QStringList({"HX-061B", "61"}));
    }

    // Picking a contract on a change record reads it, its category too.
    void changeTakesThePickedContract() {
        dm().dmNormal().runPicker = pickContract(62);
        open(TFmEdittjConChange::SalesModule, 0, [&](ContractRecordForm& f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("编辑合同变更"));
            f.SBtn_sConNo->click();
            QCOMPARE(f.SalesContractId, 62);
            QCOMPARE(f.Edt_sConNo->text(), QStringLiteral("HX-062"));
            QCOMPARE(f.Edt_sConName->text(), QStringLiteral("维保合同"));
            QCOMPARE(f.Lbl_sSortNo->text(), QStringLiteral("0002"));
            QCOMPARE(f.windowTitle(), QStringLiteral("编辑销售合同变更  甲方：华信经销"));
            QVERIFY(f.Save());
        });
        QCOMPARE(
            firstRow(QStringLiteral("SELECT sConNo, sConName, sConCompany, sSortNo, iFK7001 FROM tjConChange "
                                    "WHERE iID NOT IN (701, 702)")),
            QStringList({"HX-062", "维保合同", "华信经销", "0002", "62"}));
    }

    // An attachment needs the record saved first; the page of a stored record reads its list.
    void attachmentsNeedASavedRecord() {
        ui::DialogRecorder boxes;
        open(TFmEdittjConProgress::SalesModule, 0, [&](ContractRecordForm& f) {
            f.attachments()->AttachmentAction(1);
            QCOMPARE(boxes.ids(), QStringList{ui::messageId(client::msg::RecordAttachNeedsSave)});
        });
        open(TFmEdittjConChange::SalesModule, 702, [&](ContractRecordForm& form) {
            auto& f = static_cast<TFmEdittjConChange&>(form);
            QCOMPARE(f.PCtrl_Botm->tabText(f.PCtrl_Botm->currentIndex()), QStringLiteral("备注"));
            f.PCtrl_Botm->setCurrentIndex(1);
            QCOMPARE(f.attachments()->lvAtt->topLevelItemCount(), 0);
        });
    }

    // A change record that cannot be read shows why and cannot be saved.
    void unreadableChangeRecord() {
        ui::DialogRecorder boxes;
        RecordOpen o;
        o.TableCode = o.ViewCode = TFmEdittjConChange::SalesModule;
        o.TreeTypeId = TFmEdittjCon::SalesCategoryType;
        o.RecordId = 702;
        o.Rights = EveryRight;
        o.Table = QStringLiteral("tjConChangeGone");
        TFmEdittjConChange f(dm(), o);
        f.show();
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(contracts::msg::ConRecordLoadFailed)});
        QVERIFY(!f.SBtn_Save->isEnabled());
        QVERIFY(!f.Save());
        QCOMPARE(stored(QStringLiteral("tjConChange"), 702), QStringList({NotAudited, "原备注"}));
    }
};

ORDIX_TEST(TestContractRecords)
#include "test_contractrecords.moc"
