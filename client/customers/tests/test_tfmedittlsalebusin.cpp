// The contact-record form against a real server with a frozen clock (Wednesday 2026-03-04 10:00):
// the ended box and the start, new records from each kind of linked record, the data-version
// columns, the evaluation's signature, number checks, the company's last-contact and next
// follow-up dates, the follow-up panel and its shortcuts, the notification and the own-customer
// filter of the company picker.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidget>

#include "clientfixture.h"
#include "contactfixture.h"
#include "customermessages.h"
#include "customers.h"
#include "dialogs.h"
#include "dm/messagewindow.h"
#include "followupdates.h"
#include "jetdate.h"
#include "pickers/tfrmselperson.h"
#include "recordedmessages.h"
#include "registry/moduledispatcher.h"
#include "registry/recordopener.h"
#include "registry/toolnames.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmedittlsalebusin.h"

namespace {

const QDateTime SaleNow(QDate(2026, 3, 4), QTime(10, 0));  // a Wednesday
const QDate SaleToday = SaleNow.date();

double saleDay(const QDateTime& when) {
    return jetdate::fromDateTime(when);
}

// Main contacts, contacts, a quote, a sale bill and two contracts of the fixture's companies.
QStringList linkedSql() {
    return {
        QStringLiteral("UPDATE tlcustomercom SET sMainlm='王经理' WHERE iID=11"),
        QStringLiteral("UPDATE tlsalecustom SET sMainlm='赵主任' WHERE iID=21"),
        QStringLiteral("UPDATE tjsupplcust SET sMainlm='钱采购' WHERE iID=31"),
        QStringLiteral(
            "INSERT INTO tlcustlm (iID, sName, sMobel, iFK6061) VALUES (101, '王经理', '13900000001', 11)"),
        QStringLiteral("INSERT INTO tlcustlm (iID, sName, iFK6061) VALUES (102, '李会计', 11)"),
        QStringLiteral("INSERT INTO tlsalelm (iID, sName, iFK6066) VALUES (201, '赵主任', 21)"),
        QStringLiteral("INSERT INTO tlsuppllm (iID, sName, iFK7002) VALUES (301, '钱采购', 31)"),
        QStringLiteral(
            "INSERT INTO tlsalechance (iID, sNo, sCustom, sCusLM, iFk6061, iFk6066, shabitus) VALUES "
            "(41, 'BJ-001', '东方食品', '王经理', 11, -1, '进行中')"),
        QStringLiteral(
            "INSERT INTO tlsalebill (iID, sNo, sCustom, sCusLM, iFk6061, iFK6066, sHabitus) VALUES "
            "(51, 'XS-001', '华信经销', '赵主任', -1, 21, '进行中')"),
        QStringLiteral(
            "INSERT INTO tjConBaseInfo (iID, sNo, sConCompany, iFk6061, iFk6066, iFk7002, shabitus) "
            "VALUES (61, 'HT-001', '东方食品', 11, -1, -1, '进行中')"),
        QStringLiteral("INSERT INTO tjBuyConBaseInfo (iID, sNo, sServiceCompany, iFk6061, iFk6066, iFk7002, "
                       "shabitus) VALUES (71, 'CG-001', '广源供应', -1, -1, 31, '进行中')"),
    };
}

using Form = TFmEdittlsalebusin;

}  // namespace

class TestContactRecordForm : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;
    QList<testkit::SentMessage> m_sent;

    TDM& dm() { return m_setup->dm(); }
    QVariant scalar(const QString& sql) { return m_server->sql(sql).value(0, 0); }
    Dataset record(const QString& columns) {
        return m_server->sql(QStringLiteral("SELECT ") + columns +
                             QStringLiteral(" FROM tlsalebusin ORDER BY iID"));
    }

    static RecordOpen opening(qint64 recordId = 0, int view = 6019, const QMap<int, qint64>& links = {}) {
        RecordOpen o;
        o.TableCode = 6019;
        o.ViewCode = view;
        o.TreeTypeId = 6261;
        o.RecordId = recordId;
        o.Rights = testkit::AllRights;
        for (int code : Form::LinkOrder) o.LinkedIds.insert(code, links.value(code, -1));
        return o;
    }
    std::unique_ptr<Form> form(const RecordOpen& open) {
        auto f = std::make_unique<Form>(dm(), open);
        f->closeStepMs = 0;
        f->show();
        return f;
    }
    template <typename W = QLineEdit>
    static W* edit(const Form& f, const char* name) {
        return qobject_cast<W*>(f.field(name));
    }
    static void setStart(Form& f, const QDateTime& start) {
        edit<QDateTimeEdit>(f, "DTP_dBegDate")->setDate(start.date());
        f.DTP_dBegdateTime->setTime(start.time());
    }
    // A saved contact record of the customer 11 starting at the given saleDay, answered "否" when
    // the follow-up panel asks.
    void saveForCustomer(const QDate& start) {
        auto f = form(opening(0, 6019, {{6061, 11}}));
        setStart(*f, QDateTime(start, QTime(9, 0)));
        QVERIFY(f->Save());
        if (f->Pnl_followup->isVisible()) f->reject();
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o;
        o.fixtureSql = contactfixture::sql() + linkedSql();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().CurrentUserId = 1;
        dm().CurrentUserName = QStringLiteral("admin");
        dm().CurrentUser.userName = QStringLiteral("admin");
        dm().DataVersion = 1013;
        dm().ServerBuild = 2008;
        dm().ModuleTreeCodes = {6019, 6108};
        dm().ModuleRightsList = {testkit::AllRights, testkit::AllRights};
        dm().setClock([] { return SaleNow; });
        customers::registerWindows(dm().windows());
        m_sent.clear();
        testkit::recordMessages(dm(), m_sent);
    }
    void cleanup() {
        m_setup.reset();
        m_server.reset();
    }

    void endedBoxFollowsTheStart_data() {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("enteredEnd");
        QTest::addColumn<QString>("status");
        QTest::addColumn<double>("end");
        QTest::newRow("tomorrow") << SaleNow.addDays(1) << QDateTime() << "进行中" << 0.0;
        QTest::newRow("later today") << SaleNow.addSecs(3600) << QDateTime() << "进行中" << 0.0;
        QTest::newRow("earlier today")
            << SaleNow.addSecs(-3600) << QDateTime() << "已结束" << saleDay(SaleNow);
        QTest::newRow("past") << SaleNow.addDays(-3) << QDateTime() << "已结束" << saleDay(SaleNow);
        const QDateTime entered(QDate(2026, 3, 2), QTime(15, 30));
        QTest::newRow("past, end entered") << SaleNow.addDays(-3) << entered << "已结束" << saleDay(entered);
    }
    void endedBoxFollowsTheStart() {
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, enteredEnd);
        QFETCH(QString, status);
        QFETCH(double, end);
        ui::DialogRecorder boxes;
        auto f = form(opening());
        QVERIFY(!f->ChB_sHab->isChecked());
        setStart(*f, start);
        QCOMPARE(f->ChB_sHab->isChecked(), status == QStringLiteral("已结束"));
        if (enteredEnd.isValid()) {
            edit<QDateTimeEdit>(*f, "DTP_dEndDate")->setDate(enteredEnd.date());
            f->DTP_dEndDateTime->setTime(enteredEnd.time());
        }
        QVERIFY(f->Save());
        QCOMPARE(boxes.ids(), QStringList());
        // Without a company there is no question: the form closes with OK.
        QCOMPARE(f->result(), int(QDialog::Accepted));
        const Dataset row =
            record(QStringLiteral("sHabitus, CAST(dEndDate AS REAL), CAST(dBegDate AS REAL), fReserve1"));
        QCOMPARE(row.value(0, 0).toString(), status);
        QCOMPARE(row.value(0, 1).toDouble(), end);
        QCOMPARE(row.value(0, 2).toDouble(), saleDay(start));
        QCOMPARE(row.value(0, 3).toDouble(), -1.0);
    }

    void newRecordBySource_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("parent");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("contact");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QString>("numbers");  // sRelChance|sRelSales|sRelCont
        QTest::addColumn<QString>("links");    // iFK6061,iFK6066,iFK7002,iFK6017,iFK6025,iFK7001,iFK7015
        QTest::addColumn<QString>("status");
        const QStringList customerContacts{QStringLiteral("王经理"), QStringLiteral("李会计")};
        QTest::newRow("customer") << 6061 << 11 << "东方食品"
                                  << "王经理" << customerContacts << "||"
                                  << "11,-1,-1,-1,-1,-1,-1"
                                  << "已结束";
        QTest::newRow("dealer") << 6066 << 21 << "华信经销"
                                << "赵主任" << QStringList{QStringLiteral("赵主任")} << "||"
                                << "-1,21,-1,-1,-1,-1,-1"
                                << "已结束";
        QTest::newRow("supplier") << 7002 << 31 << "广源供应"
                                  << "钱采购" << QStringList{QStringLiteral("钱采购")} << "||"
                                  << "-1,-1,31,-1,-1,-1,-1"
                                  << "已结束";
        QTest::newRow("quote") << 6017 << 41 << "东方食品"
                               << "王经理" << customerContacts << "BJ-001||"
                               << "11,-1,-1,41,-1,-1,-1"
                               << "已结束";
        QTest::newRow("sale bill") << 6025 << 51 << "华信经销"
                                   << "赵主任" << QStringList{QStringLiteral("赵主任")} << "|XS-001|"
                                   << "-1,21,-1,-1,51,-1,-1"
                                   << "已结束";
        // Contracts come last: their company is named but not filled, and the contact stays open.
        QTest::newRow("sales contract") << 7001 << 61 << "东方食品"
                                        << "" << QStringList() << "||HT-001"
                                        << "11,-1,-1,-1,-1,61,-1"
                                        << "进行中";
        QTest::newRow("purchase contract") << 7015 << 71 << "广源供应"
                                           << "" << QStringList() << "||CG-001"
                                           << "-1,-1,31,-1,-1,-1,71"
                                           << "进行中";
    }
    void newRecordBySource() {
        QFETCH(int, source);
        QFETCH(int, parent);
        QFETCH(QString, company);
        QFETCH(QString, contact);
        QFETCH(QStringList, offered);
        QFETCH(QString, numbers);
        QFETCH(QString, links);
        QFETCH(QString, status);
        ui::DialogRecorder boxes;
        QStringList seen;
        QString number;
        bool contractButton = true;
        dm().recordOpener().runForm = [&](RecordForm& shown) {
            auto& f = static_cast<Form&>(shown);
            f.closeStepMs = 0;
            f.show();
            QComboBox* contacts = edit<QComboBox>(f, "Edt_sRelCuLm");
            for (int i = 0; i < contacts->count(); ++i) seen << contacts->itemText(i);
            number = f.Edt_sNo->text();
            contractButton = f.Sbtn_RelCon->isEnabled();
            f.Save();
            f.close();
        };
        QCOMPARE(dm().OpenRecordEditor(parent, 1, QStringLiteral("admin"), 6019, 6019, 0, QString(),
                                       QString(), source),
                 10);
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(seen, offered);
        QVERIFY2(QRegularExpression(QStringLiteral("^SW-\\d{6}-\\d{6}$")).match(number).hasMatch(),
                 qPrintable(number));
        QCOMPARE(contractButton, source != 7015);
        const Dataset row = record(QStringLiteral(
            "sRelCustom, sRelCuLm, sHabitus, sNo, sRelChance, sRelSales, sRelCont, iFK6061, iFK6066, "
            "iFK7002, iFK6017, iFK6025, iFK7001, iFK7015"));
        QCOMPARE(row.rowCount(), qsizetype(1));
        QStringList texts, ids;
        for (int c = 4; c < 7; ++c) texts << row.value(0, c).toString();
        for (int c = 7; c < 14; ++c) ids << row.value(0, c).toString();
        QCOMPARE(row.value(0, 0).toString(), company);
        QCOMPARE(row.value(0, 1).toString(), contact);
        QCOMPARE(texts.join(u'|'), numbers);
        QCOMPARE(ids.join(u','), links);
        QCOMPARE(row.value(0, 2).toString(), status);
        QCOMPARE(row.value(0, 3).toString(), number);
    }

    void ownViewGroupSavesThroughItsView() {
        // The group holds only the own view: the record opened as 6019 with view 6108 takes its rights.
        dm().ModuleTreeCodes = {6108};
        dm().ModuleRightsList = {testkit::AllRights};
        int view = 0;
        dm().recordOpener().runForm = [&](RecordForm& shown) {
            view = shown.ViewCode();
            shown.closeStepMs = 0;
            shown.show();
            static_cast<Form&>(shown).Save();
        };
        QCOMPARE(dm().OpenRecordEditor(0, 1, QStringLiteral("admin"), 6019, 6108, 0, QString(), QString(), 0),
                 10);
        QCOMPARE(view, 6108);
        QCOMPARE(scalar(QStringLiteral("SELECT Count(*) FROM tlsalebusin")).toInt(), 1);
        // The module dispatcher's record path of the own view opens the same form.
        view = 0;
        dm().LoggedIn = true;
        dm().OpenModule(0, 1, QStringLiteral("admin"), 6108, 0, QString(), QString(), 0, 0, 1, 1);
        QCOMPARE(view, 6108);
    }

    void saleBillColumnsByDataVersion_data() {
        QTest::addColumn<int>("version");
        QTest::newRow("1011") << 1011;
        QTest::newRow("1012") << 1012;
        QTest::newRow("1013") << 1013;
    }
    void saleBillColumnsByDataVersion() {
        QFETCH(int, version);
        dm().DataVersion = version;
        const bool shown = version >= 1012;
        auto f = form(opening(0, 6019, {{6025, 51}}));
        QCOMPARE(f->hasSaleBills(), shown);
        QCOMPARE(f->field("Edt_sRelSales") != nullptr, shown);
        QCOMPARE(!f->SBtn_sRelSales->isHidden(), shown);
        QCOMPARE(!f->Lbl_sRelSales->isHidden(), shown);
        for (const QString& statement : {f->session().insertStatement(), f->session().updateStatement()}) {
            QCOMPARE(statement.contains(QStringLiteral("sRelSales")), shown);
            QCOMPARE(statement.contains(QStringLiteral("iFK6025")), shown);
        }
        QVERIFY(f->Save());
        QCOMPARE(record(QStringLiteral("iFK6025")).value(0, 0).toInt(), shown ? 51 : -1);
    }

    void evaluationSignature_data() {
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("saved");
        QTest::newRow("6019 signs") << 6019 << ""
                                    << " 很好 "
                                    << "很好-[admin]";
        QTest::newRow("6108 supervisor signs") << 6108 << "销售主管"
                                               << "很好"
                                               << "很好-[admin]";
        QTest::newRow("6108 others do not") << 6108 << "业务员"
                                            << "很好"
                                            << "很好";
        QTest::newRow("other caller never") << 6061 << "销售主管"
                                            << "很好"
                                            << "很好";
        QTest::newRow("ends with ]") << 6019 << ""
                                     << "已阅[张三]"
                                     << "已阅[张三]";
        QTest::newRow("holds the name") << 6019 << ""
                                        << "admin 已阅"
                                        << "admin 已阅";
        QTest::newRow("blank") << 6019 << ""
                               << "  "
                               << "";
    }
    void evaluationSignature() {
        QFETCH(int, view);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, saved);
        dm().CurrentUser.title = title;
        auto f = form(opening(0, view));
        edit<QComboBox>(*f, "CBB_sefftevalu")->setEditText(text);
        QVERIFY(f->Save());
        QCOMPARE(record(QStringLiteral("sefftevalu")).value(0, 0).toString(), saved);
    }

    void evaluationEnabledOnLoadedRecords_data() {
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("6019") << 6019 << "业务员" << true;
        QTest::newRow("6108 supervisor") << 6108 << "销售主管" << true;
        QTest::newRow("6108 other") << 6108 << "业务员" << false;
        QTest::newRow("other caller") << 6061 << "业务员" << true;
    }
    void evaluationEnabledOnLoadedRecords() {
        QFETCH(int, view);
        QFETCH(QString, title);
        QFETCH(bool, enabled);
        {
            auto f = form(opening());
            QVERIFY(!f->Sbtn_saveftevalu->isEnabled());
            QVERIFY(f->Save());
        }
        dm().CurrentUser.title = title;
        auto g = form(opening(1, view));
        QCOMPARE(g->Sbtn_saveftevalu->isEnabled(), enabled);
        QCOMPARE(g->field("CBB_sefftevalu")->isEnabled(), enabled);
    }

    void evaluationAloneNeedsTheEditRight() {
        {
            auto f = form(opening());
            QVERIFY(f->Save());
        }
        QString noEdit = testkit::AllRights;
        noEdit[11] = u'0';
        RecordOpen o = opening(1);
        o.Rights = noEdit;
        {
            ui::DialogRecorder boxes;
            auto f = form(o);
            edit<QComboBox>(*f, "CBB_sefftevalu")->setEditText(QStringLiteral("不错"));
            f->SaveEvaluation();
            QCOMPARE(boxes.ids(), QStringList{QString::number(TdmNormal::RightsHintId)});
            QCOMPARE(record(QStringLiteral("sefftevalu")).value(0, 0).toString(), QString());
        }
        ui::DialogRecorder boxes;
        auto f = form(opening(1));
        edit<QComboBox>(*f, "CBB_sefftevalu")->setEditText(QStringLiteral(" 不错 "));
        f->SaveEvaluation();
        QCOMPARE(record(QStringLiteral("sefftevalu")).value(0, 0).toString(), QStringLiteral("不错"));
        // A record deleted meanwhile: the UPDATE changes no row, which is a failure.
        m_server->sql(QStringLiteral("DELETE FROM tlsalebusin"));
        f->SaveEvaluation();
        QCOMPARE(boxes.ids(), (QStringList{ui::messageId(customers::msg::BusinEvaluationSaved),
                                           ui::messageId(customers::msg::BusinEvaluationFailed)}));
    }

    void numbersAreCheckedBeforeAnIdIsTaken_data() {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("text");
        QTest::newRow("cost") << "Edt_fSpend"
                              << "1.2.3";
        QTest::newRow("duration") << "Edt_fhowlong"
                                  << "1-2";
        QTest::newRow("gift count") << "Edt_igiftcou"
                                    << "3-";
    }
    void numbersAreCheckedBeforeAnIdIsTaken() {
        QFETCH(QString, editor);
        QFETCH(QString, text);
        ui::DialogRecorder boxes;
        auto f = form(opening());
        const QString preview = f->session().previewNumber();
        edit(*f, qPrintable(editor))->setText(text);
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(customers::msg::BusinNotNumber)});
        QCOMPARE(f->session().id(), qint64(-1));
        QCOMPARE(f->recordTag(), -1);
        QCOMPARE(f->session().previewNumber(), preview);
        QCOMPARE(scalar(QStringLiteral("SELECT Count(*) FROM tlsalebusin")).toInt(), 0);
        // Mended, the same record saves, blank numbers as 0 and a blank number as the id.
        edit(*f, qPrintable(editor))->setText(QString());
        f->Edt_sNo->clear();
        QVERIFY(f->Save());
        const Dataset row = record(QStringLiteral("fSpend, fhowlong, igiftcou, sNo, iID"));
        QCOMPARE(row.value(0, 0).toDouble() + row.value(0, 1).toDouble() + row.value(0, 2).toDouble(), 0.0);
        QCOMPARE(row.value(0, 3).toString(), row.value(0, 4).toString());
    }

    void lastContactMovesOnlyForward_data() {
        QTest::addColumn<QVariant>("stored");  // days from today; null for never contacted
        QTest::addColumn<QList<int>>("starts");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("never contacted") << QVariant() << QList<int>{-1} << QVariant(-1);
        QTest::newRow("today") << QVariant(-5) << QList<int>{0} << QVariant(0);
        QTest::newRow("start tomorrow") << QVariant(-5) << QList<int>{1} << QVariant(-5);
        QTest::newRow("older record") << QVariant(-1) << QList<int>{-10} << QVariant(-1);
        QTest::newRow("newer, then older") << QVariant() << QList<int>{-2, -4} << QVariant(-2);
        QTest::newRow("older, then newer") << QVariant() << QList<int>{-4, -2} << QVariant(-2);
    }
    void lastContactMovesOnlyForward() {
        QFETCH(QVariant, stored);
        QFETCH(QList<int>, starts);
        QFETCH(QVariant, expected);
        if (!stored.isNull())
            m_server->sql(QStringLiteral("UPDATE tlcustomercom SET dReserve2=%1 WHERE iID=11")
                              .arg(saleDay(QDateTime(SaleToday.addDays(stored.toInt()), QTime(0, 0)))));
        ui::DialogRecorder boxes;
        for (int start : starts) saveForCustomer(SaleToday.addDays(start));
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(scalar(QStringLiteral("SELECT CAST(dReserve2 AS REAL) FROM tlcustomercom WHERE iID=11"))
                     .toDouble(),
                 saleDay(QDateTime(SaleToday.addDays(expected.toInt()), QTime(0, 0))));
        // Other companies are not touched.
        QVERIFY(scalar(QStringLiteral("SELECT dReserve2 FROM tlsalecustom WHERE iID=21")).isNull());
    }

    void followUpPanel_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QVariant>("next");  // days from today written to dReserve1; invalid: unchanged
        QTest::addColumn<int>("result");
        // Wednesday: next Monday is 5 days on, this Monday 2 days back.
        QTest::newRow("this week's Friday") << "本周5" << QVariant(2) << int(QDialog::Accepted);
        QTest::newRow("next Tuesday") << "下周二" << QVariant(6) << int(QDialog::Accepted);
        QTest::newRow("next Saturday, then yes") << "下周六+是" << QVariant(10) << int(QDialog::Accepted);
        QTest::newRow("yes as it stands") << "是" << QVariant(2) << int(QDialog::Accepted);
        // What the panel's own boxes take is its answer's, not unsaved work of the saved record.
        QTest::newRow("ticked off and on, then yes") << "勾+是" << QVariant(2) << int(QDialog::Accepted);
        QTest::newRow("no") << "否" << QVariant(0) << int(QDialog::Accepted);
        QTest::newRow("closed otherwise") << "close" << QVariant() << int(QDialog::Rejected);
    }
    void followUpPanel() {
        QFETCH(QString, answer);
        QFETCH(QVariant, next);
        QFETCH(int, result);
        const double before = saleDay(QDateTime(QDate(2026, 1, 2), QTime(0, 0)));
        m_server->sql(QStringLiteral("UPDATE tlcustomercom SET dReserve1=%1 WHERE iID=11").arg(before));
        ui::DialogRecorder boxes;
        auto f = form(opening(0, 6019, {{6061, 11}}));
        QVERIFY(f->ChB_sHab->isChecked());
        QVERIFY(f->Save());
        QCOMPARE(f->saveTag(), 10);
        QVERIFY(f->isVisible());
        QVERIFY(f->Pnl_followup->isVisible());
        QVERIFY(!f->Pnl_Print->isVisible());
        QCOMPARE(f->windowOpacity(), 230 / 255.0);
        QCOMPARE(f->Lbl_folwupCominfo->text(), QStringLiteral("客户：东方食品  王经理"));
        // Wednesday: Monday and Tuesday are past, today is bold.
        QVERIFY(!f->thisWeekLabels.at(0)->isVisible());
        QVERIFY(!f->thisWeekLabels.at(1)->isVisible());
        QCOMPARE(f->thisWeekLabels.at(2)->text(), QStringLiteral("今天周3"));
        QVERIFY(f->thisWeekLabels.at(4)->isVisible());
        QVERIFY(f->CHb_NextBus->isChecked());
        QCOMPARE(f->nextDate(), SaleToday.addDays(2));
        if (answer == QStringLiteral("本周5")) {
            QTest::mouseClick(f->thisWeekLabels.at(4), Qt::LeftButton);
        } else if (answer == QStringLiteral("下周二")) {
            QTest::mouseClick(f->nextWeekLabels.at(1), Qt::LeftButton);
        } else if (answer == QStringLiteral("下周六+是")) {
            QTest::mouseClick(f->nextWeekLabels.at(5), Qt::LeftButton);
            QVERIFY(f->isVisible());
            QCOMPARE(scalar(QStringLiteral("SELECT CAST(dReserve1 AS REAL) FROM tlcustomercom WHERE iID=11"))
                         .toDouble(),
                     before);
            QTest::mouseClick(f->SBtn_Yes, Qt::LeftButton);
        } else if (answer == QStringLiteral("是")) {
            QTest::mouseClick(f->SBtn_Yes, Qt::LeftButton);
        } else if (answer == QStringLiteral("勾+是")) {
            QTest::mouseClick(f->CHb_NextBus, Qt::LeftButton);
            QTest::mouseClick(f->CHb_NextBus, Qt::LeftButton);
            QVERIFY(f->CHb_NextBus->isChecked());
            QTest::mouseClick(f->SBtn_Yes, Qt::LeftButton);
        } else if (answer == QStringLiteral("否")) {
            QTest::mouseClick(f->SBtn_No, Qt::LeftButton);
        } else {
            f->reject();
        }
        QVERIFY(!f->isVisible());
        QCOMPARE(f->result(), result);
        QCOMPARE(boxes.ids(), QStringList());
        const double stored =
            scalar(QStringLiteral("SELECT CAST(dReserve1 AS REAL) FROM tlcustomercom WHERE iID=11"))
                .toDouble();
        if (!next.isValid())
            QCOMPARE(stored, before);
        else if (answer == QStringLiteral("否"))
            QCOMPARE(stored, 0.0);
        else
            QCOMPARE(stored, saleDay(QDateTime(SaleToday.addDays(next.toInt()), QTime(0, 0))));
    }

    void openContactWithACompanyClosesWithoutThePanel() {
        const double before = saleDay(QDateTime(QDate(2026, 1, 2), QTime(0, 0)));
        m_server->sql(QStringLiteral("UPDATE tlcustomercom SET dReserve1=%1 WHERE iID=11").arg(before));
        auto f = form(opening(0, 6019, {{6061, 11}}));
        setStart(*f, SaleNow.addDays(1));
        QVERIFY(!f->ChB_sHab->isChecked());
        QVERIFY(f->Save());
        QVERIFY(!f->isVisible());
        QCOMPARE(f->result(), int(QDialog::Accepted));
        QCOMPARE(scalar(QStringLiteral("SELECT CAST(dReserve1 AS REAL) FROM tlcustomercom WHERE iID=11"))
                     .toDouble(),
                 before);
    }

    void nextVisitOfALoadedRecord_data() {
        QTest::addColumn<int>("stored");  // days from today; below -1000: saleDay 0
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("label");
        QTest::newRow("ahead") << 3 << true << "(3天后提醒)";
        QTest::newRow("today") << 0 << true << "(0天后提醒)";
        QTest::newRow("past") << -4 << false << "";
        QTest::newRow("none") << -100000 << false << "";
    }
    void nextVisitOfALoadedRecord() {
        QFETCH(int, stored);
        QFETCH(bool, ticked);
        QFETCH(QString, label);
        saveForCustomer(SaleToday.addDays(-1));
        const QDate storedDate = stored < -1000 ? jetdate::epoch() : SaleToday.addDays(stored);
        m_server->sql(QStringLiteral("UPDATE tlcustomercom SET dReserve1=%1 WHERE iID=11")
                          .arg(saleDay(QDateTime(storedDate, QTime(0, 0)))));
        auto f = form(opening(1));
        QVERIFY(f->CHb_NextBus->isEnabled());
        QCOMPARE(f->CHb_NextBus->isChecked(), ticked);
        if (ticked) QCOMPARE(f->lbl_NextDays->text(), label);
        // Ticking keeps a past date and gives saleDay 0 today + 2.
        f->SetNextVisit(true);
        QCOMPARE(f->nextDate(), stored < 0 && stored > -1000 ? storedDate
                                : stored < -1000             ? SaleToday.addDays(2)
                                                             : storedDate);
    }

    void weekShortcuts_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("thisMonday");
        QTest::addColumn<QDate>("nextMonday");
        QTest::addColumn<int>("offered");
        const QDate sunday(2026, 3, 1);
        QTest::newRow("Sunday") << sunday << sunday.addDays(1) << sunday.addDays(8) << 0;
        QTest::newRow("Monday") << sunday.addDays(1) << sunday.addDays(1) << sunday.addDays(8) << 5;
        QTest::newRow("Tuesday") << sunday.addDays(2) << sunday.addDays(1) << sunday.addDays(8) << 4;
        QTest::newRow("Wednesday") << sunday.addDays(3) << sunday.addDays(1) << sunday.addDays(8) << 3;
        QTest::newRow("Thursday") << sunday.addDays(4) << sunday.addDays(1) << sunday.addDays(8) << 2;
        QTest::newRow("Friday") << sunday.addDays(5) << sunday.addDays(1) << sunday.addDays(8) << 1;
        QTest::newRow("Saturday") << sunday.addDays(6) << sunday.addDays(1) << sunday.addDays(8) << 0;
    }
    void weekShortcuts() {
        QFETCH(QDate, today);
        QFETCH(QDate, thisMonday);
        QFETCH(QDate, nextMonday);
        QFETCH(int, offered);
        QCOMPARE(followup::thisWeekMonday(today), thisMonday);
        QCOMPARE(followup::nextWeekMonday(today), nextMonday);
        int n = 0;
        for (int tag = 0; tag < 5; ++tag) n += followup::thisWeekOffered(today, tag) ? 1 : 0;
        QCOMPARE(n, offered);
        // The panel shows the same labels.
        dm().setClock([today] { return QDateTime(today, QTime(10, 0)); });
        auto f = form(opening(0, 6019, {{6061, 11}}));
        QVERIFY(f->Save());
        int shown = 0;
        for (QLabel* l : f->thisWeekLabels) shown += l->isVisible() ? 1 : 0;
        QCOMPARE(shown, offered);
        QTest::mouseClick(f->nextWeekLabels.at(0), Qt::LeftButton);
        QCOMPARE(scalar(QStringLiteral("SELECT CAST(dReserve1 AS REAL) FROM tlcustomercom WHERE iID=11"))
                     .toDouble(),
                 saleDay(QDateTime(nextMonday, QTime(0, 0))));
    }

    void notificationOnlyWhenTickedWithRecipients_data() {
        QTest::addColumn<QString>("on");
        QTest::addColumn<QString>("recipients");
        QTest::addColumn<bool>("company");
        QTest::addColumn<int>("sent");
        QTest::newRow("ticked with recipients") << "1"
                                                << "zhang,li" << false << 1;
        QTest::newRow("ticked, after the panel") << "1"
                                                 << "zhang" << true << 1;
        QTest::newRow("ticked, no recipients") << "1"
                                               << " " << false << 0;
        QTest::newRow("not ticked") << "0"
                                    << "zhang" << false << 0;
    }
    void notificationOnlyWhenTickedWithRecipients() {
        QFETCH(QString, on);
        QFETCH(QString, recipients);
        QFETCH(bool, company);
        QFETCH(int, sent);
        dm().WriteRegString(QStringLiteral("qdmsgbusin"), on);
        dm().WriteRegString(QStringLiteral("qdmsgswlx"), recipients);
        auto f = form(company ? opening(0, 6019, {{6061, 11}}) : opening());
        QCOMPARE(f->CHB_AutoMsgRmd->isChecked(), on == QStringLiteral("1"));
        edit<QComboBox>(*f, "Cbb_sName")->setEditText(QStringLiteral("拜访"));
        QVERIFY(f->Save());
        if (company) {
            QCOMPARE(m_sent.size(), 0);
            QTest::mouseClick(f->SBtn_No, Qt::LeftButton);
        }
        QCOMPARE(m_sent.size(), sent);
        if (sent == 0) return;
        const testkit::SentMessage& m = m_sent.first();
        QCOMPARE(m.names, recipients.trimmed());
        QCOMPARE(m.userId, -1);
        QCOMPARE(m.mode, -2);
        QCOMPARE(m.text, QStringLiteral("2026-03-04 admin  [") + f->Edt_sNo->text() +
                             QStringLiteral("拜访] ：") + (company ? QStringLiteral("东方食品") : QString()) +
                             QStringLiteral("业务员：admin"));
    }

    // "设置提醒" hands the reminder to the reminder editor the client registers, and keeps the id
    // it saved; a cancelled editor leaves the button up and no reminder.
    void reminderGoesToTheReminderEditor() {
        struct Editor : QDialog, ToolResult {
            qint64 id = -1;
            qint64 resultId() const override { return id; }
        };
        ModuleContext seen;
        qint64 savedId = 42;
        dm().windows().addToolWindow(QString(tool::EditTimedReminder), [&](TDM&, const ModuleContext& c) {
            seen = c;
            auto* e = new Editor;
            e->id = savedId;
            return static_cast<QWidget*>(e);
        });
        dm().dispatcher().runModal = [&savedId](QDialog& d) { d.done(savedId > 0 ? QDialog::Accepted : 0); };
        ui::DialogRecorder boxes;
        auto f = form(opening(0, 6019, {{6061, 11}}));
        // Without a subject the text starts with the company, not with ":".
        edit<QComboBox>(*f, "Cbb_sName")->setEditText(QString());
        QCOMPARE(f->reminderText(), QStringLiteral("东方食品:王经理:2026-03-04 10:00:00"));
        edit<QComboBox>(*f, "Cbb_sName")->setEditText(QStringLiteral("回访"));
        QCOMPARE(f->reminderText(), QStringLiteral("回访:东方食品:王经理:2026-03-04 10:00:00"));
        QTest::mouseClick(f->SBtn_InportRemind, Qt::LeftButton);
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(seen.text, f->reminderText());
        QCOMPARE(seen.tableCode, 6019);
        QCOMPARE(seen.toolRecordId, -1);
        QCOMPARE(QDateTime(seen.date, seen.time), QDateTime(QDate(2026, 3, 4), QTime(10, 0)));
        QVERIFY(f->SBtn_InportRemind->isChecked());
        QCOMPARE(f->reminderId(), 42);

        QTest::mouseClick(f->SBtn_InportRemind, Qt::LeftButton);
        QCOMPARE(f->reminderId(), -1);
        savedId = -1;
        QTest::mouseClick(f->SBtn_InportRemind, Qt::LeftButton);
        QVERIFY(!f->SBtn_InportRemind->isChecked());
        QCOMPARE(f->reminderId(), -1);
    }

    void ownCustomersOfTheOwnView_data() {
        QTest::addColumn<QString>("user");
        QTest::newRow("plain name") << "lee";
        QTest::newRow("name with a quote") << "O'Brien";
    }
    void ownCustomersOfTheOwnView() {
        QFETCH(QString, user);
        const QString u = QString(user).replace(u'\'', QStringLiteral("''"));
        const struct {
            int id;
            const char* name;
            QString respon, write;
        } companies[] = {
            {12, "甲", u, QString()},         {13, "乙", QString(), u"x," + u + u",y"},
            {14, "丙", u + u"2", QString()},  {15, "丁", u"a," + u, QString()},
            {16, "戊", QString(), u + u",b"}, {17, "己", QStringLiteral("x"), u"%" + u},
        };
        for (const auto& c : companies)
            m_server->sql(
                QStringLiteral("INSERT INTO tlcustomercom (iID, sSortNo, sSortName, sNo, sName, "
                               "sResponPeople, sWritePeople) VALUES (%1, '0001', '所有客户', 'K%1', "
                               "'%2', '%3', '%4')")
                    .arg(c.id)
                    .arg(QString::fromUtf8(c.name), c.respon, c.write));
        dm().CurrentUserName = user;
        dm().OwnCustomersOnly = 1;
        QStringList offered;
        QString title, filter;
        dm().dmNormal().runPicker = [&](QDialog& d) {
            auto& picker = static_cast<TfrmSelPerson&>(d);
            title = picker.Title;
            filter = picker.FilterText;
            picker.prepare();
            for (int i = 0; i < picker.lvSomeOne->topLevelItemCount(); ++i)
                offered << picker.lvSomeOne->topLevelItem(i)->text(0);
            return int(QDialog::Rejected);
        };
        ui::DialogRecorder boxes;
        auto f = form(opening(0, 6108));
        f->PickParty();
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(title, QStringLiteral("我的业务单位"));
        offered.sort();
        QStringList expected{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丁"),
                             QStringLiteral("戊")};
        expected.sort();
        QCOMPARE(offered, expected);
        // Module 6019 offers every company: no filter, no title.
        auto g = form(opening(0, 6019));
        g->PickParty();
        QCOMPARE(title, QString());
        QCOMPARE(filter, QString());
    }

    void pickedCompanyFillsTheRecord() {
        dm().dmNormal().runPicker = [](QDialog& d) {
            auto& picker = static_cast<TfrmSelPerson&>(d);
            picker.ChosenTexts = QStringLiteral("华信经销,赵主任");
            picker.ChosenIds = QStringLiteral("21");
            picker.TableCode = 6066;
            return int(QDialog::Accepted);
        };
        auto f = form(opening(0, 6019, {{6061, 11}}));
        f->PickParty();
        QCOMPARE(f->link(6066), qint64(21));
        QCOMPARE(f->link(6061), qint64(-1));
        QCOMPARE(f->Lbl_sRelCustom->text(), QStringLiteral("经销商:"));
        QCOMPARE(edit(*f, "Edt_sRelCustom")->text(), QStringLiteral("华信经销"));
        QCOMPARE(edit<QComboBox>(*f, "Edt_sRelCuLm")->currentText(), QStringLiteral("赵主任"));
        f->PageControl1->setCurrentIndex(3);
        QVERIFY(f->Mem_Contact->toPlainText().startsWith(QStringLiteral("联系人：赵主任")));
    }
};

ORDIX_TEST(TestContactRecordForm)
#include "test_tfmedittlsalebusin.moc"
