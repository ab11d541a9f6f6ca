// The card editor, the contact dialog and the fee and visit dialogs against a real server: entry
// lines to slots and back, values with apostrophes, the card and its main contact written together,
// birthdays, amounts and the required fields.
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <cmath>

#include "cardbook.h"
#include "cardfixture.h"
#include "cardmessages.h"
#include "categorynamecombo.h"
#include "dm/tdm.h"
#include "lookup/lookuplists.h"
#include "testregistry.h"
#include "tfracustoms.h"
#include "tfrmeditaddr.h"
#include "tfrmeditcust.h"
#include "tfrmeditcuswork.h"
#include "tfrmeditfee.h"

namespace {

std::unique_ptr<TfrmEditAddr> editor(cardfixture::Book& book, qint64 cardId) {
    auto e = std::make_unique<TfrmEditAddr>(book.dm());
    e->EditMode = cardId > 0 ? 1 : 0;
    e->CardId = cardId;
    e->FormShow();
    return e;
}

QStringList lineTexts(const TfrmEditAddr& e) {
    QStringList t;
    for (const auto& l : e.EntryLines) t << l.label->text() + l.edit->text();
    return t;
}

}  // namespace

class TestCardDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newCardStartsWithFiveLines() {
        cardfixture::Book book;
        QVERIFY2(book.started, qPrintable(book.server.error()));
        auto e = editor(book, 0);
        QCOMPARE(lineTexts(*e), TfrmEditAddr::newCardLabels());
        QCOMPARE(TfrmEditAddr::menuLabels().first(), QStringLiteral("电话："));
        QCOMPARE(e->Lbl_SortNo->text(), QStringLiteral("0001"));
        QCOMPARE(e->cbSortName->currentText(), QStringLiteral("0001|所有名片"));
        QCOMPARE(TfrmEditAddr::countries().count(QStringLiteral("日本")), 2);
        QCOMPARE(e->cbProvence->count(), 34);
        e->FillCities(QStringLiteral("河北"));
        QCOMPARE(e->cbCity->itemText(e->cbCity->count() - 1), QStringLiteral("秦皇岛"));
        // Every box starts at one left edge, the entry lines' as the company's and the country's.
        e->resize(560, 560);
        e->show();
        QCoreApplication::processEvents();
        const auto left = [&](const QWidget* w) { return w->mapTo(e.get(), QPoint()).x(); };
        QCOMPARE(left(e->cbCountry), left(e->edtName));
        QCOMPARE(left(e->EntryLines.first().edit), left(e->edtName));
        e->hide();
        // Five more lines fit, the eleventh does not.
        for (int i = 0; i < 5; ++i) QVERIFY(e->AddEntryLine(QStringLiteral("其他："), QString()));
        QVERIFY(book.recorder.ids().isEmpty());
        QVERIFY(!e->AddEntryLine(QStringLiteral("其他："), QString()));
        QCOMPARE(e->EntryLines.size(), 10);
        QCOMPARE(book.recorder.ids(), QStringList{"card.tooManyLines"});
    }

    // An empty first and a filled second line store slot 2; apostrophes travel as they are; the
    // card and its main contact are written together.
    void newCardStoresFilledSlots() {
        cardfixture::Book book;
        QVERIFY2(book.started, qPrintable(book.server.error()));
        auto e = editor(book, 0);
        e->edtName->setText(QStringLiteral("O'Neil"));
        e->edtCom->setText(QStringLiteral("东方'公司"));
        e->cbProvence->setCurrentText(QStringLiteral("浙江"));
        e->EntryLines[1].label->setText(QStringLiteral("it's:"));
        e->EntryLines[1].edit->setText(QStringLiteral("a'b"));
        e->fraCustoms1->edtName->setText(QStringLiteral("张三"));
        e->btnOKClick();
        QCOMPARE(book.recorder.ids(), QStringList());
        QCOMPARE(e->result(), int(QDialog::Accepted));
        const Dataset card = book.sql(
            QStringLiteral(
                "SELECT sName, sCom, sValue1, sValue2, sDef2, sUser, sType, sSortNo, sSortName, ilmID, "
                "sPinyin, sProvence, date(dtCreate + 2415018.5) FROM tComs WHERE iID=%1")
                .arg(e->CardId));
        QCOMPARE(card.rowCount(), 1);
        QCOMPARE(card.value(0, 0).toString(), QStringLiteral("O'Neil"));
        QCOMPARE(card.value(0, 1).toString(), QStringLiteral("东方'公司"));
        QVERIFY(card.value(0, 2).isNull());
        QCOMPARE(card.value(0, 3).toString(), QStringLiteral("a'b"));
        QCOMPARE(card.value(0, 4).toString(), QStringLiteral("it's:"));
        QCOMPARE(card.value(0, 5).toString(), QStringLiteral("zhang"));
        QCOMPARE(card.value(0, 6).toString(), QStringLiteral("99"));
        QCOMPARE(card.value(0, 7).toString(), QStringLiteral("0001"));
        QCOMPARE(card.value(0, 8).toString(), QStringLiteral("所有名片"));
        QCOMPARE(card.value(0, 9).toLongLong(), e->MainContactId);
        QCOMPARE(card.value(0, 10).toString(), QStringLiteral("O'NEIL"));
        QCOMPARE(card.value(0, 11).toString(), QStringLiteral("浙江"));
        QCOMPARE(card.value(0, 12).toString(), QStringLiteral("2026-03-16"));
        QCOMPARE(book.count(QStringLiteral("tCustoms"),
                            QStringLiteral("iID=%1 AND icusID=%2 AND sName='张三' AND dtBirth=''")
                                .arg(e->MainContactId)
                                .arg(e->CardId)),
                 1);

        // Loaded again, the one value is the first line and the apostrophes are back.
        auto again = editor(book, e->CardId);
        QCOMPARE(lineTexts(*again), QStringList{QStringLiteral("it's:a'b")});
        QCOMPARE(again->edtCom->text(), QStringLiteral("东方'公司"));
        QCOMPARE(again->windowTitle(), QStringLiteral("修改名片资料"));
    }

    // li's shared card with slots 1, 2, 3 and 5 becomes zhang's; the lines go back to slots 1 to 4,
    // slot 5 is cleared, and the main contact keeps its id.
    void changedCardRewritesSlotsAndOwner() {
        cardfixture::Book book;
        QVERIFY2(book.started, qPrintable(book.server.error()));
        auto e = editor(book, 104);
        QCOMPARE(lineTexts(*e), (QStringList{"l1:v1", "l2:v2", "l3:v3", "l5:v5"}));
        QCOMPARE(e->cbSortName->currentText(), QStringLiteral("000102|客户"));
        QCOMPARE(e->fraCustoms1->edtName->text(), QStringLiteral("李四"));
        // A stored zero date is no birthday.
        QCOMPARE(e->fraCustoms1->BirthdayText(), QString());
        e->EntryLines[1].edit->setText(QString());
        e->btnOKClick();
        QCOMPARE(book.recorder.ids(), QStringList());
        const Dataset card = book.sql(QStringLiteral(
            "SELECT sUser, sValue1, sValue2, sDef2, sValue3, sDef3, sValue4, sDef4, sValue5, sDef5, ilmID "
            "FROM tComs WHERE iID=104"));
        QCOMPARE(card.value(0, 0).toString(), QStringLiteral("zhang"));
        QCOMPARE(card.value(0, 1).toString(), QStringLiteral("v1"));
        QCOMPARE(card.value(0, 2).toString(), QString());
        QCOMPARE(card.value(0, 3).toString(), QString());
        QCOMPARE(card.value(0, 4).toString(), QStringLiteral("v3"));
        QCOMPARE(card.value(0, 6).toString(), QStringLiteral("v5"));
        QCOMPARE(card.value(0, 7).toString(), QStringLiteral("l5:"));
        QCOMPARE(card.value(0, 8).toString(), QString());
        QCOMPARE(card.value(0, 9).toString(), QString());
        // A slot cleared is null again, as a new card's unused slots are.
        QVERIFY(card.value(0, 8).isNull());
        QCOMPARE(card.value(0, 10).toLongLong(), 204);
        QCOMPARE(
            book.count(QStringLiteral("tCustoms"), QStringLiteral("iID=204 AND icusID=104 AND sName='李四'")),
            1);
        QCOMPARE(book.count(QStringLiteral("tCustoms"), QStringLiteral("icusID=104")), 1);
        // The cleared slot is not listed again.
        auto again = editor(book, 104);
        QCOMPARE(lineTexts(*again), (QStringList{"l1:v1", "l3:v3", "l5:v5"}));
    }

    void failedContactWriteLeavesCardAndContact() {
        cardfixture::Book book;
        QVERIFY2(book.started, qPrintable(book.server.error()));
        auto e = editor(book, 101);
        e->edtName->setText(QStringLiteral("改名"));
        e->fraCustoms1->edtName->setText(QStringLiteral("fail"));
        e->btnOKClick();
        QCOMPARE(book.recorder.ids(), QStringList{"card.saveFailed"});
        QVERIFY(e->result() != int(QDialog::Accepted));
        QCOMPARE(book.value(QStringLiteral("SELECT sName FROM tComs WHERE iID=101")).toString(),
                 QStringLiteral("东方"));
        QCOMPARE(book.value(QStringLiteral("SELECT sName FROM tCustoms WHERE iID=201")).toString(),
                 QStringLiteral("王东"));
    }

    // The main contact's photo, which no editor shows, survives the rewrite of its row; the company
    // name another client changed while the editor was open stays, as the editor left it untouched.
    void changedCardKeepsWhatItDidNotChange() {
        cardfixture::Book book;
        QVERIFY2(book.started, qPrintable(book.server.error()));
        book.server.sql(
            QStringLiteral("UPDATE tCustoms SET sPhotoID='p7', sPhotoName='王.jpg' WHERE iID=201"));
        auto e = editor(book, 101);
        book.server.sql(QStringLiteral("UPDATE tComs SET sCom='别人改的' WHERE iID=101"));
        e->edtName->setText(QStringLiteral("东方二"));
        e->fraCustoms1->edtMobil->setText(QStringLiteral("13900000002"));
        e->btnOKClick();
        QCOMPARE(book.recorder.ids(), QStringList());
        QCOMPARE(book.count(QStringLiteral("tComs"),
                            QStringLiteral("iID=101 AND sName='东方二' AND sCom='别人改的'")),
                 1);
        QCOMPARE(
            book.count(QStringLiteral("tCustoms"),
                       QStringLiteral("iID=201 AND icusID=101 AND sMobel='13900000002' AND sPhotoID='p7' AND "
                                      "sPhotoName='王.jpg'")),
            1);
    }

    // A new card whose contact cannot be written leaves no card; it saves whole on the next try: one
    // card, its contact under it.
    void newCardWithFailedContactLeavesNoCardAndSavesAfter() {
        cardfixture::Book book;
        QVERIFY2(book.started, qPrintable(book.server.error()));
        auto e = editor(book, 0);
        e->edtName->setText(QStringLiteral("新卡"));
        e->fraCustoms1->edtName->setText(QStringLiteral("fail"));
        e->btnOKClick();
        QCOMPARE(book.recorder.ids(), QStringList{"card.saveFailed"});
        QCOMPARE(book.count(QStringLiteral("tComs"), QStringLiteral("sName='新卡'")), 0);
        QCOMPARE(e->CardId, 0);
        QCOMPARE(e->fraCustoms1->CardId, 0);
        e->fraCustoms1->edtName->setText(QStringLiteral("张三"));
        e->btnOKClick();
        QCOMPARE(book.recorder.ids(), QStringList{"card.saveFailed"});
        QCOMPARE(e->result(), int(QDialog::Accepted));
        QCOMPARE(book.count(QStringLiteral("tComs"), QStringLiteral("sName='新卡'")), 1);
        QCOMPARE(
            book.count(
                QStringLiteral("tCustoms"),
                QStringLiteral("iID=%1 AND icusID=%2 AND sName='张三'").arg(e->MainContactId).arg(e->CardId)),
            1);
        QCOMPARE(
            book.value(QStringLiteral("SELECT ilmID FROM tComs WHERE iID=%1").arg(e->CardId)).toLongLong(),
            e->MainContactId);
    }

    void cancelledCategoryPickKeepsTheCode() {
        cardfixture::Book book;
        QVERIFY2(book.started, qPrintable(book.server.error()));
        auto e = editor(book, 102);
        book.dm().lookups().runEditor = [](TFmBaseInfoSet&) { return false; };
        e->SpeedButton2Click();
        QCOMPARE(e->Lbl_SortNo->text(), QStringLiteral("000101"));
        QCOMPARE(e->cbSortName->currentText(), QStringLiteral("000101|朋友"));
    }

    void contactPanelChecks_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("birthday");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        QTest::newRow("no name") << QString() << QString() << "card.needContactName" << QString();
        QTest::newRow("no birthday") << "甲" << QString() << QString() << QString();
        QTest::newRow("birthday") << "甲"
                                  << "1988-08-08" << QString() << "19880808";
        QTest::newRow("no such day") << "甲"
                                     << "1988-13-45"
                                     << "card.badBirthday" << QString();
        QTest::newRow("part of a day") << "甲"
                                       << "1988-0"
                                       << "card.badBirthday" << QString();
    }
    void contactPanelChecks() {
        QFETCH(QString, name);
        QFETCH(QString, birthday);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        cardfixture::Book book;
        QVERIFY2(book.started, qPrintable(book.server.error()));
        TfrmEditCust d(book.dm());
        d.CardId = 102;
        const qint64 before = book.counter(CardBook::ContactCounter);
        d.show();
        d.fraCustoms1->edtName->setText(name);
        d.fraCustoms1->dtBirth->setText(birthday);
        d.fraCustoms1->imgSexClick();
        d.btnOKClick();
        QCOMPARE(book.recorder.ids(), message.isEmpty() ? QStringList() : QStringList{message});
        // The id is taken by a save that writes, not by showing the dialog.
        QCOMPARE(book.counter(CardBook::ContactCounter), message.isEmpty() ? before + 1 : before);
        QCOMPARE(d.ContactId, message.isEmpty() ? before + 1 : 0);
        const Dataset row = book.sql(
            QStringLiteral("SELECT dtBirth, sSex, icusID FROM tCustoms WHERE iID=%1").arg(d.ContactId));
        QCOMPARE(row.rowCount(), message.isEmpty() ? 1 : 0);
        if (message.isEmpty()) {
            QCOMPARE(row.value(0, 0).toString(), stored);
            QCOMPARE(row.value(0, 1).toString(), QStringLiteral("女"));
            QCOMPARE(row.value(0, 2).toLongLong(), 102);
        }
    }

    void birthdayTakesDigitsOnly() {
        cardfixture::Book book;
        QVERIFY2(book.started, qPrintable(book.server.error()));
        TfraCustoms panel(book.dm());
        panel.dtBirth->setFocus();
        QTest::keyClicks(panel.dtBirth, QStringLiteral("19a88x0808"));
        QCOMPARE(panel.dtBirth->text(), QStringLiteral("1988-08-08"));
    }

    void fees_data() {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<double>("stored");
        QTest::newRow("expense") << 0 << QStringLiteral("12.5") << -12.5;
        QTest::newRow("income") << 1 << QStringLiteral("12.5") << 12.5;
        QTest::newRow("blank expense") << 0 << QStringLiteral("  ") << 0.0;
        QTest::newRow("expense of 0") << 0 << QStringLiteral("0") << 0.0;
        QTest::newRow("cents") << 1 << QStringLiteral("3.456") << 3.46;
    }
    void fees() {
        QFETCH(int, direction);
        QFETCH(QString, amount);
        QFETCH(double, stored);
        cardfixture::Book book;
        QVERIFY2(book.started, qPrintable(book.server.error()));
        TfrmEditFee d(book.dm());
        d.CardId = 101;
        QCOMPARE(d.cbInOut->currentText(), QStringLiteral("支出"));
        QCOMPARE(d.edtFee->text(), QStringLiteral("0"));
        d.edtHint->setText(QStringLiteral("礼品"));
        d.cbInOut->setCurrentIndex(direction);
        d.edtFee->setText(amount);
        d.dtpDate->setDate(QDate(2026, 3, 1));
        d.btnOKClick();
        QCOMPARE(book.recorder.ids(), QStringList());
        const Dataset row =
            book.sql(QStringLiteral("SELECT cPrice, dtDate + 0 AS n, dtLink, sUser FROM tFee WHERE iID=%1")
                         .arg(d.FeeId));
        QCOMPARE(row.rowCount(), 1);
        const double price = row.value(0, 0).toDouble();
        QCOMPARE(price, stored);
        QVERIFY(!std::signbit(price) || stored < 0);
        // The picked day, without a time.
        QCOMPARE(row.value(0, 1).toDouble(), double(QDate(1899, 12, 30).daysTo(QDate(2026, 3, 1))));
        QCOMPARE(row.value(0, 2).toLongLong(), 101);
        QCOMPARE(row.value(0, 3).toString(), QStringLiteral("zhang"));
    }

    void feeRefusals() {
        cardfixture::Book book;
        QVERIFY2(book.started, qPrintable(book.server.error()));
        const qint64 before = book.counter(CardBook::FeeCounter);
        TfrmEditFee d(book.dm());
        d.CardId = 101;
        d.edtHint->setText(QStringLiteral("   "));
        d.btnOKClick();
        d.edtHint->setText(QStringLiteral("标题"));
        d.edtFee->setText(QStringLiteral("1.2.3"));
        d.btnOKClick();
        QCOMPARE(book.recorder.ids(), (QStringList{"card.fee.needTitle", "card.badAmount"}));
        QCOMPARE(book.counter(CardBook::FeeCounter), before);
        QCOMPARE(book.count(QStringLiteral("tFee"), QStringLiteral("1=1")), 1);
        // Typed keys: digits and the point only.
        d.edtFee->clear();
        d.edtFee->setFocus();
        QTest::keyClicks(d.edtFee, QStringLiteral("-1a2.5"));
        QCOMPARE(d.edtFee->text(), QStringLiteral("12.5"));
    }

    void visits() {
        cardfixture::Book book;
        QVERIFY2(book.started, qPrintable(book.server.error()));
        TfrmEditCusWork d(book.dm());
        d.CardId = 102;
        d.Memo1->setPlainText(QStringLiteral("  "));
        d.btnOKClick();
        QCOMPARE(book.recorder.ids(), QStringList{"card.visit.needSubject"});
        d.Memo1->setPlainText(QStringLiteral("拜访'客户"));
        d.Memo2->setPlainText(QStringLiteral("满意"));
        d.edtFee->setText(QString());
        d.cbMode->setCurrentText(QStringLiteral("来电"));
        // Shown after it was filled in, the dialog keeps what was put in.
        d.show();
        d.btnOKClick();
        QCOMPARE(book.recorder.ids(), QStringList{"card.visit.needSubject"});
        const Dataset row = book.sql(QStringLiteral("SELECT lmID, sSubject, sMemo, cFee, sMode, sUser, "
                                                    "dtDate + 0 AS n FROM tCustomWork WHERE iID=%1")
                                         .arg(d.VisitId));
        QCOMPARE(row.rowCount(), 1);
        QCOMPARE(row.value(0, 0).toLongLong(), 102);
        QCOMPARE(row.value(0, 1).toString(), QStringLiteral("拜访'客户"));
        QCOMPARE(row.value(0, 2).toString(), QStringLiteral("满意"));
        QCOMPARE(row.value(0, 3).toDouble(), 0.0);
        QCOMPARE(row.value(0, 4).toString(), QStringLiteral("来电"));
        QCOMPARE(row.value(0, 5).toString(), QStringLiteral("zhang"));
        QCOMPARE(row.value(0, 6).toDouble(), double(QDate(1899, 12, 30).daysTo(cardfixture::Today)));
    }

    void missingCounterRefusesTheSave() {
        cardfixture::Book book;
        QVERIFY2(book.started, qPrintable(book.server.error()));
        book.server.sql(QStringLiteral("DELETE FROM TllMyTable_f WHERE iSerNo=5004"));
        TfrmEditCusWork d(book.dm());
        d.CardId = 102;
        d.Memo1->setPlainText(QStringLiteral("事项"));
        d.btnOKClick();
        QCOMPARE(book.recorder.ids(), QStringList{"card.noCounter"});
        QCOMPARE(book.count(QStringLiteral("tCustomWork"), QStringLiteral("1=1")), 1);
    }
};

ORDIX_TEST(TestCardDialogs)
#include "test_carddialogs.moc"
