// The gift form and the sale bill's gift, follow-up and attachment pages against a real server.
//
// Fixture: customer 1 甲公司 (main contact 张三), dealer 2 乙经销 (李四), supplier 3 丙供应 (王五),
// promotion 4 春节促销. Bills: 1 of "甲公司(旧名)" linked to customer 1, 2 of "O'Neil贸易" without a
// link, 3 of 丁公司 linked to both customer 1 and dealer 2 (as an import can leave it). Gifts, all
// "已送出": 11 茶叶 for O'Neil贸易, 12 月饼 to customer 1 and 13 台历 to dealer 2 (both under another
// name), 14 钉住 given under bill 1's buyer name. Triggers fail any write of a gift named 坏 and the
// delete of 钉住. Contact records of bill 1 on days 46000 and 46003, one of bill 2.
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "attachments/attachmentlist.h"
#include "chatclient.h"
#include "clientfixture.h"
#include "customers.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/usersettings.h"
#include "giftmessages.h"
#include "pdftext.h"
#include "pickers/tfrmselperson.h"
#include "record/recordmessages.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "sales.h"
#include "tempdatafolder.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmedittlsalebill.h"
#include "tfmedittlsprofelit.h"

namespace {

using GiftForm = TFmEdittlsprofelit;
using GiftHostBill = TFmEdittlsalebill;

QString giftRights(std::initializer_list<int> withheld = {}) {
    QString r(25, u'1');
    for (int p : withheld) r[p - 1] = u'0';
    return r;
}
QString giftMessageId(const ui::MessageText& m) {
    return QString::fromUtf8(m.id);
}
const QString GiftRightsBox = QString::number(TdmNormal::RightsHintId);
const QDateTime GiftClock(QDate(2026, 12, 14), QTime(10, 0));

QStringList giftFixture() {
    return {
        QString::fromUtf8("INSERT INTO tlcustomercom (iID, sSortNo, sName, sMainlm) VALUES "
                          "(1, '0001', '甲公司', '张三')"),
        QString::fromUtf8("INSERT INTO tlsalecustom (iID, sSortNo, sName, sMainlm) VALUES "
                          "(2, '0001', '乙经销', '李四')"),
        QString::fromUtf8("INSERT INTO tjsupplcust (iID, sSortNo, sName, sMainlm) VALUES "
                          "(3, '0001', '丙供应', '王五')"),
        QString::fromUtf8("INSERT INTO tlpromomang (iID, sSortNo, sName, shabitus) VALUES "
                          "(4, '0001', '春节促销', '进行中')"),
        QString::fromUtf8(
            "INSERT INTO tlsalebill (iID, sSortNo, sSortName, sNo, sCustom, sHabitus, sAlProd, sAlInvo, "
            "dDate, iFk6061, iFK6066, iFk6017, iFk7001, iFk6063, iFk6041) VALUES "
            "(1, '0001', '所有销售单据', 'XS-1', '甲公司(旧名)', '进行中', '不可发货', '不可开票', 46000, "
            "1, -1, -1, -1, -1, -1), "
            "(2, '0001', '所有销售单据', 'XS-2', 'O''Neil贸易', '进行中', '不可发货', '不可开票', 46000, "
            "-1, -1, -1, -1, -1, -1), "
            "(3, '0001', '所有销售单据', 'XS-3', '丁公司', '进行中', '不可发货', '不可开票', 46000, "
            "1, 2, -1, -1, -1, -1)"),
        QString::fromUtf8(
            "INSERT INTO tlsprofferlit (iID, sSortNo, sSortName, sNo, sName, icount, shabitus, fmoeny, "
            "sCustcom, sCustLm, sBegDate, iFk6064, iFK6061, iFK6066, iFK7002) VALUES "
            "(11, '0001', '所有赠品', 'ZP-11', '茶叶', 2, '已送出', 30, 'O''Neil贸易', '', 46000, -1, -1, "
            "-1, -1), "
            "(12, '0001', '所有赠品', 'ZP-12', '月饼', 1, '已送出', 12.5, '别家', '', 46000, -1, 1, -1, -1), "
            "(13, '0001', '所有赠品', 'ZP-13', '台历', 1, '已送出', 8, '别家', '', 46000, -1, -1, 2, -1), "
            "(14, '0001', '所有赠品', 'ZP-14', '钉住', 1, '已送出', 1, '甲公司(旧名)', '', 46000, -1, -1, "
            "-1, -1)"),
        QStringLiteral("CREATE TRIGGER gift_insert_fails BEFORE INSERT ON tlsprofferlit "
                       "WHEN NEW.sName = '坏' BEGIN SELECT RAISE(ABORT, 'refused'); END"),
        QStringLiteral("CREATE TRIGGER gift_update_fails BEFORE UPDATE ON tlsprofferlit "
                       "WHEN NEW.sName = '坏' BEGIN SELECT RAISE(ABORT, 'refused'); END"),
        QStringLiteral("CREATE TRIGGER gift_delete_fails BEFORE DELETE ON tlsprofferlit "
                       "WHEN OLD.sName = '钉住' BEGIN SELECT RAISE(ABORT, 'refused'); END"),
        QString::fromUtf8(
            "INSERT INTO tlsalebusin (iID, sSortNo, sSortName, sName, sType, performer, sMemo, dBegDate, "
            "iFK6025) VALUES "
            "(21, '0001', '所有联系记录', '首次拜访', '上门', 'zhang', '甲', 46000, 1), "
            "(22, '0001', '所有联系记录', '回访', '电话', 'zhang', '乙', 46003, 1), "
            "(23, '0001', '所有联系记录', '别的单据', '电话', 'zhang', '丙', 46005, 2)"),
    };
}

// A client of the fixture's server ready for the forms: the sales windows, every right of the
// bill, the gift and the contact records, the clock at GiftClock.
void prepareGiftClient(TDM& dm) {
    dm.CurrentUserName = QStringLiteral("admin");
    dm.setClock([] { return GiftClock; });
    dm.DataVersion = 1012;
    dm.ServerBuild = AttachmentList::RequiredServerBuild;
    dm.ModuleTreeCodes = {GiftHostBill::Module, GiftForm::Module, 6019};
    dm.ModuleRightsList = {giftRights(), giftRights(), giftRights()};
    dm.Commands.TBtn_Bussiness.tag = 6019;
    sales::registerWindows(dm.windows());
}

// What the picker's user does: the kind, the name searched, every row found chosen.
std::function<int(QDialog&)> pickGiftParty(int kind, const QString& name) {
    return [kind, name](QDialog& d) {
        auto& p = static_cast<TfrmSelPerson&>(d);
        p.prepare();
        if (kind != p.TableCode)
            p.switchKind(kind == 6066 ? TfrmSelPerson::PartyDealer : TfrmSelPerson::PartySupplier);
        p.edtFind->setText(name);
        p.search();
        for (int i = 0; i < p.lvSomeOne->topLevelItemCount(); ++i)
            p.lvSomeOne->topLevelItem(i)->setSelected(true);
        p.addSelected();
        return p.confirm() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
}

QStringList giftItemTexts(const QTreeWidget& list, int column) {
    QStringList texts;
    for (int i = 0; i < list.topLevelItemCount(); ++i) texts << list.topLevelItem(i)->text(column);
    return texts;
}

QTreeWidgetItem* giftItemNamed(const QTreeWidget& list, const QString& name) {
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        if (list.topLevelItem(i)->text(1) == name) return list.topLevelItem(i);
    return nullptr;
}

void selectGiftItem(QTreeWidget& list, QTreeWidgetItem* item) {
    list.setCurrentItem(item);
    item->setSelected(true);
}

}  // namespace

class TestGiftRecord : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;

    TDM& dm() { return m_setup->dm(); }
    QVariant scalar(const QString& sql) { return m_server->sql(sql).value(0, 0); }

    // The gift form as the record opener shows it, from the record of that source when given.
    static std::unique_ptr<GiftForm> gift(TDM& dm, qint64 record, int parent = 0, int source = 0) {
        const RecordEditorEntry* entry = dm.windows().recordEditor(GiftForm::Module);
        RecordOpen o;
        if (!entry || !dm.recordOpener().prepare(*entry, parent, GiftForm::Module, GiftForm::Module, record,
                                                 QString(), giftRights(), source, o))
            return nullptr;
        auto f = std::unique_ptr<GiftForm>(static_cast<GiftForm*>(entry->make(dm, o, nullptr).release()));
        f->closeStepMs = 0;
        f->show();
        return f;
    }
    std::unique_ptr<GiftHostBill> bill(qint64 record, const QString& rights = giftRights()) {
        const RecordEditorEntry* entry = dm().windows().recordEditor(GiftHostBill::Module);
        RecordOpen o;
        if (!dm().recordOpener().prepare(*entry, 0, GiftHostBill::Module, GiftHostBill::Module, record,
                                         QString(), rights, 0, o))
            return nullptr;
        auto f = std::unique_ptr<GiftHostBill>(
            static_cast<GiftHostBill*>(entry->make(dm(), o, nullptr).release()));
        f->closeStepMs = 0;
        f->show();
        return f;
    }
    static QString links(const GiftForm& f) {
        return QStringLiteral("%1,%2,%3,%4")
            .arg(f.CustomerId)
            .arg(f.DealerId)
            .arg(f.SupplierId)
            .arg(f.PromotionId);
    }
    static QString text(GiftForm& f, const char16_t* column) {
        if (auto* e = f.editor<QLineEdit>(column)) return e->text();
        return f.editor<QComboBox>(column)->currentText();
    }
    QString storedLinks(qint64 giftId) {
        const Dataset d = m_server->sql(
            QStringLiteral("SELECT iFK6061, iFK6066, iFK7002, iFk6064 FROM tlsprofferlit WHERE iID=%1")
                .arg(giftId));
        return QStringLiteral("%1,%2,%3,%4")
            .arg(d.value(0, 0).toLongLong())
            .arg(d.value(0, 1).toLongLong())
            .arg(d.value(0, 2).toLongLong())
            .arg(d.value(0, 3).toLongLong());
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql << giftFixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        prepareGiftClient(dm());
    }
    void cleanup() {
        dm().recordOpener().runForm = nullptr;
        m_setup.reset();
        m_server.reset();
    }

    // ---- The gift form ----

    void newGiftIsNumberedAndUpdatedBySecondSave() {
        ui::DialogRecorder boxes;
        auto f = gift(dm(), 0);
        QVERIFY(f->Edt_sNo->text().startsWith(u"ZP-"));
        QCOMPARE(text(*f, u"shabitus"), QStringLiteral("已送出"));
        QCOMPARE(links(*f), QStringLiteral("-1,-1,-1,-1"));
        f->Cbb_sName->setEditText(QStringLiteral("茶具"));
        f->SEdt_icount->setValue(3);
        f->editor<QLineEdit>(u"fmoeny")->setText(QStringLiteral("88.5"));
        QVERIFY(f->Save());
        const qint64 first = f->session().id();
        QVERIFY(first > 0);
        QCOMPARE(f->saveTag(), 10);
        const Dataset row = m_server->sql(
            QStringLiteral("SELECT sNo, icount, fmoeny, shabitus, sSortNo FROM tlsprofferlit WHERE iID=%1")
                .arg(first));
        QVERIFY(row.value(0, 0).toString().startsWith(u"ZP-"));
        QCOMPARE(row.value(0, 1).toDouble(), 3.0);
        QCOMPARE(row.value(0, 2).toDouble(), 88.5);
        QCOMPARE(row.value(0, 3).toString(), QStringLiteral("已送出"));
        QCOMPARE(row.value(0, 4).toString(), QStringLiteral("0001"));

        // The second save rewrites the same row.
        f->Cbb_sName->setEditText(QStringLiteral("茶具套装"));
        QVERIFY(f->Save());
        QCOMPARE(scalar(QStringLiteral("SELECT Count(*) FROM tlsprofferlit")).toInt(), 5);
        QCOMPARE(scalar(QStringLiteral("SELECT sName FROM tlsprofferlit WHERE iID=%1").arg(first)).toString(),
                 QStringLiteral("茶具套装"));

        // "新增" with the number cleared: the new gift's number is its id.
        f->SBtn_New->click();
        QCOMPARE(f->session().id(), qint64(-1));
        f->Edt_sNo->clear();
        f->Cbb_sName->setEditText(QStringLiteral("钢笔"));
        QVERIFY(f->Save());
        const qint64 second = f->session().id();
        QVERIFY(second != first);
        QCOMPARE(scalar(QStringLiteral("SELECT sNo FROM tlsprofferlit WHERE iID=%1").arg(second)).toString(),
                 QString::number(second));
        QVERIFY(boxes.entries().isEmpty());
    }

    void aStoredGiftLoadsWithItsLinks() {
        auto f = gift(dm(), 13);
        QCOMPARE(text(*f, u"sName"), QStringLiteral("台历"));
        QCOMPARE(f->SEdt_icount->value(), 1);
        QCOMPARE(text(*f, u"fmoeny"), QStringLiteral("8.00"));
        QCOMPARE(links(*f), QStringLiteral("-1,2,-1,-1"));
        // Saved untouched, the stored figures stay as they are.
        QVERIFY(f->Save());
        QCOMPARE(storedLinks(13), QStringLiteral("-1,2,-1,-1"));
        QCOMPARE(scalar(QStringLiteral("SELECT icount FROM tlsprofferlit WHERE iID=13")).toDouble(), 1.0);
    }

    void newGiftIsFilledFromItsLink_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("parent");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("person");
        QTest::addColumn<QString>("promotion");
        QTest::addColumn<QString>("stored");
        QTest::newRow("promotion") << 6064 << 4 << ""
                                   << "" << QStringLiteral("春节促销") << "-1,-1,-1,4";
        QTest::newRow("customer") << 6061 << 1 << QStringLiteral("甲公司") << QStringLiteral("张三") << ""
                                  << "1,-1,-1,-1";
        QTest::newRow("dealer") << 6066 << 2 << QStringLiteral("乙经销") << QStringLiteral("李四") << ""
                                << "-1,2,-1,-1";
        QTest::newRow("supplier") << 7002 << 3 << QStringLiteral("丙供应") << QStringLiteral("王五") << ""
                                  << "-1,-1,3,-1";
    }
    void newGiftIsFilledFromItsLink() {
        QFETCH(int, source);
        QFETCH(int, parent);
        QFETCH(QString, company);
        QFETCH(QString, person);
        QFETCH(QString, promotion);
        QFETCH(QString, stored);
        auto f = gift(dm(), 0, parent, source);
        QCOMPARE(text(*f, u"sCustcom"), company);
        QCOMPARE(text(*f, u"sCustLm"), person);
        QCOMPARE(text(*f, u"sRepromang"), promotion);
        f->Cbb_sName->setEditText(QStringLiteral("礼品"));
        QVERIFY(f->Save());
        QCOMPARE(storedLinks(f->session().id()), stored);
        // "新增" starts a gift linked to nothing.
        f->SBtn_New->click();
        QCOMPARE(links(*f), QStringLiteral("-1,-1,-1,-1"));
    }

    void companyPickerSetsExactlyOneLink_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("person");
        QTest::addColumn<QString>("links");
        QTest::newRow("customer") << 6061 << QStringLiteral("甲公司") << QStringLiteral("张三")
                                  << "1,-1,-1,4";
        QTest::newRow("dealer") << 6066 << QStringLiteral("乙经销") << QStringLiteral("李四") << "-1,2,-1,4";
        QTest::newRow("supplier") << 7002 << QStringLiteral("丙供应") << QStringLiteral("王五")
                                  << "-1,-1,3,4";
    }
    void companyPickerSetsExactlyOneLink() {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QString, person);
        QFETCH(QString, links);
        ui::DialogRecorder boxes;
        // Opened from the promotion; a company link of another kind is there before the pick.
        auto f = gift(dm(), 0, 4, 6064);
        f->CustomerId = kind == 6061 ? -1 : 1;
        f->DealerId = kind == 6066 ? -1 : 2;
        dm().dmNormal().runPicker = pickGiftParty(kind, name);
        f->Sbtn_sCustcom->click();
        QCOMPARE(text(*f, u"sCustcom"), name);
        QCOMPARE(text(*f, u"sCustLm"), person);
        QCOMPARE(this->links(*f), links);
        f->Cbb_sName->setEditText(QStringLiteral("礼品"));
        QVERIFY(f->Save());
        QCOMPARE(storedLinks(f->session().id()), links);

        // A cancelled pick leaves company and links as they are.
        dm().dmNormal().runPicker = [](QDialog&) { return int(QDialog::Rejected); };
        f->Sbtn_sCustcom->click();
        QCOMPARE(text(*f, u"sCustcom"), name);
        QCOMPARE(this->links(*f), links);
        QVERIFY2(boxes.entries().isEmpty(), qPrintable(boxes.ids().join(u',')));
    }

    void cancelledPromotionPickerKeepsThePromotion() {
        ui::DialogRecorder boxes;
        auto f = gift(dm(), 0, 4, 6064);
        QCOMPARE(f->PromotionId, qint64(4));
        const QString promotion = text(*f, u"sRepromang");
        dm().dmNormal().runPicker = [](QDialog&) { return int(QDialog::Rejected); };
        f->SBtn_sRepromang->click();
        QCOMPARE(text(*f, u"sRepromang"), promotion);
        QCOMPARE(f->PromotionId, qint64(4));

        dm().dmNormal().runPicker = pickGiftParty(6064, QStringLiteral("春节"));
        f->SBtn_sRepromang->click();
        QCOMPARE(text(*f, u"sRepromang"), QStringLiteral("春节促销"));
        QCOMPARE(f->PromotionId, qint64(4));
    }

    void failedWriteKeepsTheGiftNewAndUnsaved() {
        ui::DialogRecorder boxes;
        auto f = gift(dm(), 0);
        f->Cbb_sName->setEditText(QStringLiteral("坏"));
        QVERIFY(!f->Save());
        QCOMPARE(boxes.lastId(), giftMessageId(sales::msg::GiftWriteFailed));
        QCOMPARE(f->session().id(), qint64(0));
        QVERIFY(f->saveTag() != 10);
        QVERIFY(f->Lbl_SaveHit->isHidden());
        // The next save inserts again.
        f->Cbb_sName->setEditText(QStringLiteral("好"));
        QVERIFY(f->Save());
        QCOMPARE(scalar(QStringLiteral("SELECT Count(*) FROM tlsprofferlit WHERE sName='好'")).toInt(), 1);
    }

    void printShowsTheGiftAndItsPage() {
        if (!testkit::havePdfToText()) QSKIP("pdftotext is not installed");
        auto f = gift(dm(), 11);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("gift.pdf"));
        f->runPrintPreview = [&](QPrinter& printer, QWidget&) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            f->paintPrint(printer);
        };
        f->Print();
        const QString text = testkit::pdfText(pdf);
        for (const char* expected : {"赠品名称", "茶叶", "获赠单位", "O'Neil贸易", "30.00", "第1页"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(text));
    }

    // ---- The notice ----

    void noticeFollowsTheSavedStatus_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("recipients");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("sent");
        QTest::newRow("given, a recipient")
            << QStringLiteral("已送出") << "zhang" << QStringLiteral("茶具") << true;
        QTest::newRow("sent, blanks around")
            << QStringLiteral(" 已发送 ") << " zhang " << QStringLiteral("茶具") << true;
        QTest::newRow("pending") << QStringLiteral("待处理") << "zhang" << QStringLiteral("茶具") << false;
        QTest::newRow("no recipients") << QStringLiteral("已送出") << "  " << QStringLiteral("茶具") << false;
        QTest::newRow("failed save") << QStringLiteral("已送出") << "zhang" << QStringLiteral("坏") << false;
    }
    void noticeFollowsTheSavedStatus() {
        QFETCH(QString, status);
        QFETCH(QString, recipients);
        QFETCH(QString, name);
        QFETCH(bool, sent);
        ChatClient admin(*m_server, 1, QStringLiteral("admin"));
        ChatClient zhang(*m_server, 2, QStringLiteral("zhang"));
        QTRY_VERIFY(admin.window->isConnected() && zhang.window->isConnected());
        QTRY_VERIFY(admin.listsOnline(QStringLiteral("zhang")));
        prepareGiftClient(admin.dm());
        ui::DialogRecorder boxes;

        auto f = gift(admin.dm(), 0);
        f->Cbb_sName->setEditText(name);
        f->SEdt_icount->setValue(2);
        f->editor<QLineEdit>(u"sCustcom")->setText(QStringLiteral("客户甲"));
        f->editor<QLineEdit>(u"sCustLm")->setText(QStringLiteral("王经理"));
        f->Cbb_sHabitus->setEditText(status);
        f->Edt_RemdSenPro->setText(recipients);
        QCOMPARE(f->Save(), name != u"坏");
        const QString notice = QStringLiteral("26-12-14[已送赠品]茶具(2) 获赠单位:客户甲(王经理)");
        if (sent) {
            QCOMPARE(f->noticeText(), notice);
            QTRY_VERIFY2(zhang.log().contains(notice), qPrintable(zhang.log()));
            QTest::qWait(300);
            QCOMPARE(zhang.log().count(notice), 1);
        } else {
            QTest::qWait(400);
            QVERIFY2(!zhang.log().contains(QStringLiteral("[已送赠品]")), qPrintable(zhang.log()));
        }
    }

    // ---- From a sale bill ----

    void giftFromABillIsForItsBuyer_data() {
        QTest::addColumn<qint64>("billId");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("person");
        QTest::addColumn<QString>("links");
        QTest::newRow("buyer linked to a customer")
            << qint64(1) << QStringLiteral("甲公司") << QStringLiteral("张三") << "1,-1,-1,-1";
        QTest::newRow("buyer without a link") << qint64(2) << QStringLiteral("O'Neil贸易") << ""
                                              << "-1,-1,-1,-1";
    }
    void giftFromABillIsForItsBuyer() {
        QFETCH(qint64, billId);
        QFETCH(QString, company);
        QFETCH(QString, person);
        QFETCH(QString, links);
        ui::DialogRecorder boxes;
        auto b = bill(billId);
        b->PCtrl_Botm->setCurrentWidget(b->TabSheet_profelit);
        const int before = b->LV_profelit->topLevelItemCount();
        QVERIFY(before > 0);

        QString shown;
        bool locked = false, stillOpen = true;
        qint64 saved = 0;
        dm().recordOpener().runForm = [&](RecordForm& form) {
            auto& g = static_cast<GiftForm&>(form);
            form.show();
            shown = text(g, u"sCustcom") + u'|' + text(g, u"sCustLm") + u'|' + text(g, u"shabitus");
            locked = !g.editor(u"sCustcom")->isEnabled() && !g.Sbtn_sCustcom->isEnabled() &&
                     !g.Cbb_sHabitus->isEnabled() && !g.Sbtn_sSertat->isEnabled() && g.fromSaleBill();
            g.Cbb_sName->setEditText(QStringLiteral("围巾"));
            QVERIFY(g.Save());
            saved = g.session().id();
            stillOpen = g.isVisible();
        };
        b->PMN_Newprofelit->trigger();
        QCOMPARE(shown, company + u'|' + person + QStringLiteral("|待处理"));
        QVERIFY(locked);
        QVERIFY(!stillOpen);
        QCOMPARE(storedLinks(saved), links);
        QCOMPARE(b->LV_profelit->topLevelItemCount(), before + 1);
        QVERIFY(giftItemNamed(*b->LV_profelit, QStringLiteral("围巾")));
        QVERIFY(boxes.entries().isEmpty());
    }

    void failedGiftSaveFromABillKeepsTheFormOpen() {
        ui::DialogRecorder boxes;
        auto b = bill(2);
        b->PCtrl_Botm->setCurrentWidget(b->TabSheet_profelit);
        const QStringList before = giftItemTexts(*b->LV_profelit, 1);
        bool stillOpen = false;
        int tag = 0;
        dm().recordOpener().runForm = [&](RecordForm& form) {
            auto& g = static_cast<GiftForm&>(form);
            form.show();
            g.Cbb_sName->setEditText(QStringLiteral("坏"));
            QVERIFY(!g.Save());
            stillOpen = g.isVisible();
            tag = g.saveTag();
            // What the failed save did not store is the user's work: 关闭 asks, and Yes drops it.
            boxes.queueAnswers({true});
            g.SBtn_Close->click();
        };
        QVERIFY(!b->OpenGiftForm(-1));
        QVERIFY(stillOpen);
        QVERIFY(tag != 10);
        QCOMPARE(boxes.ids(), (QStringList{giftMessageId(sales::msg::GiftWriteFailed),
                                           ui::messageId(client::msg::RecordDiscardChanges)}));
        b->PMN_Newprofelit->trigger();
        QCOMPARE(giftItemTexts(*b->LV_profelit, 1), before);
    }

    void giftListFollowsTheBuyer_data() {
        QTest::addColumn<qint64>("billId");
        QTest::addColumn<QString>("gifts");
        QTest::newRow("a name holding a quote") << qint64(2) << QStringLiteral("茶叶");
        QTest::newRow("customer link or the name") << qint64(1) << QStringLiteral("月饼,钉住");
        QTest::newRow("both links: the dealer's") << qint64(3) << QStringLiteral("台历");
    }
    void giftListFollowsTheBuyer() {
        QFETCH(qint64, billId);
        QFETCH(QString, gifts);
        ui::DialogRecorder boxes;
        auto b = bill(billId);
        QCOMPARE(b->LV_profelit->topLevelItemCount(), 0);
        b->PCtrl_Botm->setCurrentWidget(b->TabSheet_profelit);
        QStringList names = giftItemTexts(*b->LV_profelit, 1);
        names.sort();
        QCOMPARE(names.join(u','), gifts);
        QVERIFY(boxes.entries().isEmpty());
        const QTreeWidgetItem* first = b->LV_profelit->topLevelItem(0);
        QCOMPARE(first->text(0), QStringLiteral("已送出"));
        QCOMPARE(first->text(5), QStringLiteral("2025-12-09"));
    }

    void newBillListsItsBuyersGiftsOnceABuyerIsSet() {
        auto b = bill(0);
        b->PCtrl_Botm->setCurrentWidget(b->TabSheet_profelit);
        QCOMPARE(b->LV_profelit->topLevelItemCount(), 0);
        b->PCtrl_Botm->setCurrentIndex(0);
        b->editor<QLineEdit>(u"sCustom")->setText(QStringLiteral("O'Neil贸易"));
        b->PCtrl_Botm->setCurrentWidget(b->TabSheet_profelit);
        QCOMPARE(giftItemTexts(*b->LV_profelit, 1), QStringList{QStringLiteral("茶叶")});
        QCOMPARE(b->LV_profelit->topLevelItem(0)->text(3), QStringLiteral("30.00"));
    }

    void giftCommandsNeedTheirRights_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<qint64>("billId");
        QTest::addColumn<int>("withheld");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("add without 11") << "add" << qint64(2) << 11 << false;
        QTest::newRow("add without 12") << "add" << qint64(2) << 12 << true;
        QTest::newRow("edit a stored bill's gift without 12") << "edit" << qint64(2) << 12 << false;
        QTest::newRow("edit a stored bill's gift without 11") << "edit" << qint64(2) << 11 << true;
        QTest::newRow("edit a new bill's gift without 11") << "edit" << qint64(0) << 11 << false;
        QTest::newRow("edit a new bill's gift without 12") << "edit" << qint64(0) << 12 << true;
        QTest::newRow("delete without 13") << "delete" << qint64(2) << 13 << false;
        QTest::newRow("delete without 12") << "delete" << qint64(2) << 12 << true;
    }
    void giftCommandsNeedTheirRights() {
        QFETCH(QString, command);
        QFETCH(qint64, billId);
        QFETCH(int, withheld);
        QFETCH(bool, allowed);
        ui::DialogRecorder boxes;
        auto b = bill(billId, giftRights({withheld}));
        if (billId <= 0) b->editor<QLineEdit>(u"sCustom")->setText(QStringLiteral("O'Neil贸易"));
        b->PCtrl_Botm->setCurrentWidget(b->TabSheet_profelit);
        QCOMPARE(b->LV_profelit->topLevelItemCount(), 1);
        selectGiftItem(*b->LV_profelit, b->LV_profelit->topLevelItem(0));
        int opened = 0;
        dm().recordOpener().runForm = [&](RecordForm&) { ++opened; };
        boxes.queueAnswers({false});
        QAction* action = command == u"add"    ? b->PMN_Newprofelit
                          : command == u"edit" ? b->PMN_Editprofelit
                                               : b->PMN_Delprofelit;
        action->trigger();
        if (!allowed) {
            QCOMPARE(boxes.ids(), QStringList{GiftRightsBox});
            QCOMPARE(opened, 0);
        } else if (command == u"delete") {
            QCOMPARE(boxes.ids(), QStringList{giftMessageId(sales::msg::GiftConfirmDelete)});
        } else {
            QCOMPARE(opened, 1);
        }
        QCOMPARE(b->LV_profelit->topLevelItemCount(), 1);
    }

    void giftCommandsWantAGiftOrABuyer() {
        ui::DialogRecorder boxes;
        auto b = bill(0);
        int opened = 0;
        dm().recordOpener().runForm = [&](RecordForm&) { ++opened; };
        b->PMN_Newprofelit->trigger();
        b->PMN_Editprofelit->trigger();
        b->PMN_Delprofelit->trigger();
        QCOMPARE(boxes.ids(), QStringList({giftMessageId(sales::msg::GiftNeedBuyer),
                                           giftMessageId(sales::msg::GiftPickToEdit),
                                           giftMessageId(sales::msg::GiftPickToDelete)}));
        QCOMPARE(opened, 0);
        // A double-click with no gift selected adds one.
        b->editor<QLineEdit>(u"sCustom")->setText(QStringLiteral("O'Neil贸易"));
        b->LV_profelitDblClick();
        QCOMPARE(opened, 1);
    }

    void giftLeavesTheListOnlyWhenItsDeleteWentThrough() {
        ui::DialogRecorder boxes;
        auto b = bill(1);
        b->PCtrl_Botm->setCurrentWidget(b->TabSheet_profelit);
        selectGiftItem(*b->LV_profelit, giftItemNamed(*b->LV_profelit, QStringLiteral("钉住")));
        boxes.queueAnswers({true});
        b->PMN_Delprofelit->trigger();
        QCOMPARE(boxes.lastId(), giftMessageId(sales::msg::GiftDeleteFailed));
        QVERIFY(giftItemNamed(*b->LV_profelit, QStringLiteral("钉住")));
        QCOMPARE(scalar(QStringLiteral("SELECT Count(*) FROM tlsprofferlit WHERE iID=14")).toInt(), 1);

        selectGiftItem(*b->LV_profelit, giftItemNamed(*b->LV_profelit, QStringLiteral("月饼")));
        boxes.queueAnswers({true});
        b->PMN_Delprofelit->trigger();
        QVERIFY(!giftItemNamed(*b->LV_profelit, QStringLiteral("月饼")));
        QCOMPARE(scalar(QStringLiteral("SELECT Count(*) FROM tlsprofferlit WHERE iID=12")).toInt(), 0);
    }

    // ---- Follow-ups ----

    void followUpPageNeedsContactRecords_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<QList<int>>("modules");
        QTest::addColumn<bool>("shown");
        QTest::newRow("contact records") << 1012 << QList<int>{6019} << true;
        QTest::newRow("own contact records") << 1012 << QList<int>{6108} << true;
        QTest::newRow("data version 1011") << 1011 << QList<int>{6019, 6108} << false;
        QTest::newRow("neither module") << 1012 << QList<int>{6061} << false;
    }
    void followUpPageNeedsContactRecords() {
        QFETCH(int, version);
        QFETCH(QList<int>, modules);
        QFETCH(bool, shown);
        dm().DataVersion = version;
        dm().ModuleTreeCodes = QList<int>{GiftHostBill::Module} + modules;
        dm().ModuleRightsList = QStringList(dm().ModuleTreeCodes.size(), giftRights());
        auto b = bill(1);
        QCOMPARE(b->PCtrl_Botm->isTabVisible(b->PCtrl_Botm->indexOf(b->TabSheet_Business)), shown);
        // The pages keep their meaning whichever are hidden.
        b->PCtrl_Botm->setCurrentWidget(b->TabSheet_profelit);
        QCOMPARE(b->LV_profelit->topLevelItemCount(), 2);
    }

    void followUpsListTheBillsContactRecordsNewestFirst() {
        ui::DialogRecorder boxes;
        auto fresh = bill(0);
        fresh->PCtrl_Botm->setCurrentWidget(fresh->TabSheet_Business);
        QCOMPARE(fresh->LV_Business->topLevelItemCount(), 0);

        auto b = bill(1);
        b->PCtrl_Botm->setCurrentWidget(b->TabSheet_Business);
        QCOMPARE(giftItemTexts(*b->LV_Business, 2),
                 QStringList({QStringLiteral("回访"), QStringLiteral("首次拜访")}));
        QCOMPARE(b->LV_Business->topLevelItem(0)->text(0), QStringLiteral("2025-12-12"));

        // "添加": the contact-record form for this bill, saved; the page lists it first.
        customers::registerWindows(dm().windows());
        bool saved = false;
        dm().recordOpener().runForm = [&](RecordForm& form) {
            form.show();
            form.editor<QComboBox>(u"sName")->setEditText(QStringLiteral("送货确认"));
            saved = form.Save();
            form.accept();
        };
        b->SpeedButton2->click();
        QVERIFY(saved);
        QCOMPARE(
            giftItemTexts(*b->LV_Business, 2),
            QStringList({QStringLiteral("送货确认"), QStringLiteral("回访"), QStringLiteral("首次拜访")}));
        QCOMPARE(b->LV_Business->topLevelItem(0)->text(0), QStringLiteral("2026-12-14"));
        QCOMPARE(scalar(QString::fromUtf8("SELECT iFK6025 FROM tlsalebusin WHERE sName='送货确认'")).toInt(),
                 1);
        QVERIFY(boxes.entries().isEmpty());
    }

    // ---- Attachments ----

    void attachmentsNeedASavedBillAndTheirRights() {
        ui::DialogRecorder boxes;
        testkit::TempDataFolder local;
        QVERIFY(local.write(QStringLiteral("合同扫描.txt"), "scan"));
        QVERIFY(m_setup->settings().writeString(QLatin1String(usersetting::NoUploadReminder),
                                                QStringLiteral("1")));
        const auto panelOf = [&](GiftHostBill& b) {
            b.PCtrl_Botm->setCurrentWidget(b.TabSheet_Att);
            AttachmentList* list = b.TabSheet_Att->findChild<AttachmentList*>();
            if (list)
                list->chooseFile = [&](int, const QString&) {
                    return local.filePath(QStringLiteral("合同扫描.txt"));
                };
            return list;
        };

        auto fresh = bill(0);
        AttachmentList* list = panelOf(*fresh);
        QVERIFY(list);
        QVERIFY(!list->AttachmentAction(1));
        QCOMPARE(boxes.lastId(), giftMessageId(client::msg::RecordAttachNeedsSave));

        auto readOnly = bill(1, giftRights({12}));
        boxes.clear();
        QVERIFY(!panelOf(*readOnly)->AttachmentAction(1));
        QCOMPARE(boxes.ids(), QStringList{GiftRightsBox});

        auto b = bill(1);
        list = panelOf(*b);
        QVERIFY(list->AttachmentAction(1));
        QCOMPARE(list->lvAtt->topLevelItemCount(), 1);
        QCOMPARE(scalar(QStringLiteral("SELECT Count(*) FROM inisys WHERE iflag=6025 AND iPara2=1")).toInt(),
                 1);
        // Listed again when the bill opens next.
        auto again = bill(1, giftRights({13}));
        list = panelOf(*again);
        QCOMPARE(giftItemTexts(*list->lvAtt, 0), QStringList{QStringLiteral("合同扫描.txt")});
        selectGiftItem(*list->lvAtt, list->lvAtt->topLevelItem(0));
        boxes.clear();
        QVERIFY(!list->AttachmentAction(4));
        QCOMPARE(boxes.ids(), QStringList{GiftRightsBox});
        QCOMPARE(list->lvAtt->topLevelItemCount(), 1);
    }
};

ORDIX_TEST(TestGiftRecord)
#include "test_tfmedittlsprofelit.moc"
