// The company record form against a real server: numbers and names of new companies per kind, the
// save checks in their order, the duplicate check, the main contact and the contact tab, and the
// new party record of the pickers.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "clientfixture.h"
#include "companykinds.h"
#include "companymessages.h"
#include "contactfixture.h"
#include "customers.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "gbk.h"
#include "lookup/categorycombo.h"
#include "record/dateeditor.h"
#include "refuseddraws.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmcustomer_edit.h"
#include "tfmeditlm.h"

namespace {

const QString RightsBox = QString::number(TdmNormal::RightsHintId);

QString withOff(int position) {
    QString r = testkit::AllRights;
    r[position - 1] = u'0';
    return r;
}

QString sixDigits(qint64 n) {
    return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

}  // namespace

class TestCompanyForm : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;

    TDM& dm() { return m_setup->dm(); }
    QVariant scalar(const QString& sql) { return m_server->sql(sql).value(0, 0); }
    int count(const QString& table) { return scalar(u"SELECT Count(*) FROM " + table).toInt(); }

    static RecordOpen opening(int table, qint64 record = 0, const QString& rights = testkit::AllRights,
                              int view = 0) {
        const CompanyKind& k = *CompanyKinds::byCode(table);
        RecordOpen o;
        o.TableCode = table;
        o.ViewCode = view > 0 ? view : table;
        o.TreeTypeId = k.treeCode;
        o.Table = QString::fromLatin1(k.table);
        o.RecordId = record;
        o.Rights = rights;
        return o;
    }
    std::unique_ptr<TFmCustomer_Edit> form(const RecordOpen& open) {
        auto f = std::make_unique<TFmCustomer_Edit>(dm(), open);
        f->closeStepMs = 0;
        f->show();
        return f;
    }
    template <typename W = QLineEdit>
    static W* edit(const TFmCustomer_Edit& f, const char* name) {
        return qobject_cast<W*>(f.field(name));
    }
    static void type(const TFmCustomer_Edit& f, const char* name, const QString& text) {
        if (auto* e = edit(f, name)) {
            e->setText(text);
            return;
        }
        edit<QComboBox>(f, name)->setEditText(text);
    }
    static QComboBox* mainContact(const TFmCustomer_Edit& f) { return edit<QComboBox>(f, "CBB_sMainlm"); }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o;
        o.fixtureSql = contactfixture::sql();
        o.fixtureSql << QStringLiteral(
            "INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName, iSatIcon, iSelIcon, "
            "fReserve1, dDate) VALUES (9100, 6511, '普通客户', '000102', '普通客户', 31, 32, 0, 0)");
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().CurrentUserId = 1;
        dm().CurrentUserName = QStringLiteral("admin");
        dm().ServerBuild = 2008;
        dm().ModuleTreeCodes = {6061, 6066, 7002, 6104, 6105, 6106, 6067, 6068, 6069};
        dm().ModuleRightsList = QStringList(9, testkit::AllRights);
        customers::registerWindows(dm().windows());
    }
    void cleanup() {
        m_setup.reset();
        m_server.reset();
    }

    void newCompanyNumbersAndNamesPerKind_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::newRow("customer, blank") << 6061 << ""
                                         << "";
        QTest::newRow("dealer, blank") << 6066 << ""
                                       << "华南经销";
        QTest::newRow("supplier, typed number") << 7002 << "自编-01"
                                                << "";
    }
    void newCompanyNumbersAndNamesPerKind() {
        QFETCH(int, code);
        QFETCH(QString, number);
        QFETCH(QString, name);
        const CompanyKind& k = *CompanyKinds::byCode(code);
        ui::DialogRecorder boxes;
        auto f = form(opening(code));
        QCOMPARE(f->windowTitle(), QString::fromUtf8(k.kindWord));
        QCOMPARE(f->Edt_sNo->text(), QString());
        QVERIFY(!f->PgeCol_Customer->isTabVisible(f->PgeCol_Customer->indexOf(f->TabSheet_Register)));
        QVERIFY(!f->PgeCol_Customer->isTabVisible(f->PgeCol_Customer->indexOf(f->TabSheet_LM)));
        f->Edt_sNo->setText(number);
        type(*f, "Edt_sName", name);
        type(*f, "Edt_fmarkmoney", QStringLiteral("12.5"));
        QVERIFY(f->Save());
        QCOMPARE(boxes.ids(), QStringList());
        const qint64 newId = f->recordTag();
        QVERIFY(newId > 0);
        QCOMPARE(
            scalar(QStringLiteral("SELECT iValue FROM TllMyTable_f WHERE iSerNo=%1").arg(code)).toLongLong(),
            newId);
        const QString today = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
        const QString expectedNo =
            number.isEmpty() ? QString::fromLatin1(k.prefix) + today + u'-' + sixDigits(newId) : number;
        const QString expectedName = name.isEmpty() ? u"未命名No" + sixDigits(newId) : name;
        const Dataset row =
            m_server->sql(QStringLiteral("SELECT sNo, sName, fmarkmoney, sComInvo FROM %1 WHERE iID=%2")
                              .arg(QLatin1String(k.table))
                              .arg(newId));
        QCOMPARE(row.value(0, 0).toString(), expectedNo);
        QCOMPARE(row.value(0, 1).toString(), expectedName);
        QCOMPARE(row.value(0, 2).toDouble(), 12.5);
        QCOMPARE(edit(*f, "Edt_sName")->text(), expectedName);
        QCOMPARE(f->windowTitle(), u"编辑" + QString::fromUtf8(k.kindWord));
        QCOMPARE(f->saveTag(), 10);

        auto g = form(opening(code, newId));
        QCOMPARE(g->Edt_sNo->text(), expectedNo);
        QCOMPARE(edit(*g, "Edt_sName")->text(), expectedName);
        QCOMPARE(edit(*g, "Edt_fmarkmoney")->text(), QStringLiteral("12.50"));
        QVERIFY(g->PgeCol_Customer->isTabVisible(g->PgeCol_Customer->indexOf(g->TabSheet_LM)));
        // A stored company saved without a name is stored as the unnamed.
        type(*g, "Edt_sName", QString());
        QVERIFY(g->Save());
        QCOMPARE(
            scalar(QStringLiteral("SELECT sName FROM %1 WHERE iID=%2").arg(QLatin1String(k.table)).arg(newId))
                .toString(),
            QStringLiteral("未 命 名"));
    }

    void saveChecksStopInOrder_data() {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("audited");
        QTest::addColumn<bool>("noCategory");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("message");
        QTest::newRow("audited without right 4") << withOff(4) << true << true << "甲"
                                                 << "1380" << RightsBox;
        QTest::newRow("new without right 11") << withOff(11) << false << true << "甲"
                                              << "1380" << RightsBox;
        QTest::newRow("empty category") << testkit::AllRights << false << true << "甲"
                                        << "1380" << ui::messageId(customers::msg::CompanyNeedCategory);
        QTest::newRow("mobile without main contact")
            << testkit::AllRights << false << false << "甲公司"
            << "1380" << ui::messageId(customers::msg::CompanyNeedMainContact);
        QTest::newRow("a person's name becomes the main contact")
            << testkit::AllRights << false << false << "王经理"
            << "1380" << QString();
    }
    void saveChecksStopInOrder() {
        QFETCH(QString, rights);
        QFETCH(bool, audited);
        QFETCH(bool, noCategory);
        QFETCH(QString, name);
        QFETCH(QString, mobile);
        QFETCH(QString, message);
        ui::DialogRecorder boxes;
        auto f = form(opening(6061, 0, rights));
        edit<QComboBox>(*f, "Cbb_sJudge")->setCurrentIndex(audited ? 1 : 0);
        if (noCategory) f->Cbb_sSortName->setCurrentIndex(-1);
        type(*f, "Edt_sName", name);
        type(*f, "Edt_sMobel", mobile);
        QCOMPARE(f->Save(), message.isEmpty());
        QCOMPARE(boxes.lastId(), message);
        if (!message.isEmpty()) {
            QCOMPARE(count(QStringLiteral("tlcustomercom")), 1);
            QCOMPARE(count(QStringLiteral("tlcustlm")), 0);
            return;
        }
        QCOMPARE(
            scalar(QStringLiteral("SELECT sMainlm FROM tlcustomercom WHERE iID=%1").arg(f->session().id()))
                .toString(),
            name);
        QCOMPARE(scalar(QStringLiteral("SELECT sName FROM tlcustlm")).toString(), name);
    }

    void emptySalespersonTakesTheServicePersonOnYes() {
        ui::DialogRecorder boxes;
        auto f = form(opening(6061));
        type(*f, "Edt_sName", QStringLiteral("乙公司"));
        type(*f, "Edt_sResponPeople", QString());
        type(*f, "Edt_sWritePeople", QStringLiteral("小李"));
        QVERIFY(f->Save());
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(customers::msg::CompanyNoSalesperson)});
        QCOMPARE(
            scalar(
                QStringLiteral("SELECT sResponPeople FROM tlcustomercom WHERE iID=%1").arg(f->session().id()))
                .toString(),
            QStringLiteral("小李"));
    }

    void ownViewSaveToAnotherSalespersonAsks_data() {
        QTest::addColumn<QString>("salespeople");
        QTest::addColumn<bool>("asks");
        QTest::newRow("another") << "王五" << true;
        // "admin" is not a member of "admin2,王五": the test is by member, not by substring.
        QTest::newRow("a name holding the user's") << "admin2,王五" << true;
        QTest::newRow("the user among others") << "王五,admin" << false;
    }
    void ownViewSaveToAnotherSalespersonAsks() {
        QFETCH(QString, salespeople);
        QFETCH(bool, asks);
        ui::DialogRecorder boxes;
        boxes.defaultAnswer = false;
        auto f = form(opening(6061, 0, testkit::AllRights, 6104));
        type(*f, "Edt_sName", QStringLiteral("丙公司"));
        type(*f, "Edt_sResponPeople", salespeople);
        QCOMPARE(f->Save(), !asks);
        if (!asks) return;
        QCOMPARE(boxes.lastId(), ui::messageId(customers::msg::CompanyOtherSalesperson));
        QCOMPARE(f->Lbl_SaveHit->text(), QStringLiteral("放弃保存，请修改业务员"));
        QCOMPARE(count(QStringLiteral("tlcustomercom")), 1);
    }

    void capitalThatIsNoNumberTakesNoId() {
        ui::DialogRecorder boxes;
        const QString counter = QStringLiteral("SELECT iValue FROM TllMyTable_f WHERE iSerNo=6061");
        const int before = scalar(counter).toInt();
        auto f = form(opening(6061));
        type(*f, "Edt_sName", QStringLiteral("丁公司"));
        type(*f, "Edt_fmarkmoney", QStringLiteral("-"));
        QVERIFY(!f->Save());
        QCOMPARE(boxes.lastId(), ui::messageId(customers::msg::CompanyCapitalNoNumber));
        QVERIFY(f->recordTag() <= 0);
        QCOMPARE(scalar(counter).toInt(), before);
        QCOMPARE(count(QStringLiteral("tlcustomercom")), 1);
    }

    void longMailIsCutAtACharacter() {
        ui::DialogRecorder boxes;
        auto f = form(opening(6061));
        type(*f, "Edt_sName", QStringLiteral("戊公司"));
        // 60 GBK bytes; the 50th byte falls inside a character, which is dropped whole.
        type(*f, "Edt_sEmail", u'a' + QString(29, QChar(0x4E2D)) + u'b');
        QVERIFY(f->Save());
        const QString stored =
            scalar(QStringLiteral("SELECT sEmail FROM tlcustomercom WHERE iID=%1").arg(f->session().id()))
                .toString();
        QCOMPARE(stored, u'a' + QString(24, QChar(0x4E2D)));
        QCOMPARE(gbk::encode(stored).size(), 49);
    }

    void passedUntickedNextDateIsStoredAsDayZero() {
        ui::DialogRecorder boxes;
        m_server->sql(
            QStringLiteral("UPDATE tlcustomercom SET dReserve1=45000, sName='东方食品' WHERE iID=11"));
        auto f = form(opening(6061, 11));
        QVERIFY(!f->CHb_NextBus->isChecked());
        QVERIFY(f->Save());
        QCOMPARE(scalar(QStringLiteral("SELECT CAST(dReserve1 AS REAL) FROM tlcustomercom WHERE iID=11"))
                     .toDouble(),
                 0.0);
    }

    // The next visit's row fits the form at the size it is made, at the fonts the client starts with
    // (the group "xcb" of client/customers/CMakeLists.txt runs it with the installed fonts): the form
    // keeps that width, its date is shown whole, and the audit with the sharing button stand whole.
    void followUpRowFitsTheFormsSize() {
        // A customer followed up: its next visit ahead, its last contact 75 days back.
        m_server->sql(
            QStringLiteral("UPDATE tlcustomercom SET dReserve1=CAST(julianday('now','localtime') - "
                           "2415018.5 AS INTEGER)+5, dReserve2=CAST(julianday('now','localtime') - "
                           "2415018.5 AS INTEGER)-75 WHERE iID=11"));
        const QFont was = QApplication::font();
        QApplication::setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
        dateeditor::fitEveryEditor();
        ui::DialogRecorder boxes;
        TFmCustomer_Edit f(dm(), opening(6061, 11));
        f.closeStepMs = 0;
        const int made = f.width();
        f.show();
        QCoreApplication::processEvents();
        QVERIFY(f.CHb_NextBus->isChecked());
        const int shown = f.width();
        auto* date = qobject_cast<QDateEdit*>(f.editor(u"dReserve1"));
        const QLineEdit* dateText = date ? date->findChild<QLineEdit*>() : nullptr;
        const QString dateShown = dateText
                                      ? QStringLiteral("\"%1\" needs %2 px, has %3")
                                            .arg(dateText->text())
                                            .arg(dateText->fontMetrics().horizontalAdvance(dateText->text()))
                                            .arg(dateText->width() - dateText->textMargins().left() -
                                                 dateText->textMargins().right() - 4)
                                      : QString();
        const bool dateWhole = dateText && dateText->fontMetrics().horizontalAdvance(dateText->text()) <=
                                               dateText->width() - dateText->textMargins().left() -
                                                   dateText->textMargins().right() - 4;
        const bool shareWhole =
            !f.Sbtn_ShareCust->isVisible() ||
            f.Sbtn_ShareCust->fontMetrics().horizontalAdvance(f.Sbtn_ShareCust->text()) + 4 <=
                f.Sbtn_ShareCust->width();
        f.hide();
        QApplication::setFont(was);
        QVERIFY2(shown <= made, qPrintable(QStringLiteral("%1 px of %2").arg(shown).arg(made)));
        QVERIFY(date && dateText);
        QVERIFY2(dateWhole, qPrintable(dateShown));
        QVERIFY(shareWhole);
    }

    void similarSearch_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("found");
        QTest::newRow("a person's name drops the name") << "Edt_sName"
                                                        << "张经理" << qint64(-1);
        QTest::newRow("a company name inside a stored one") << "Edt_sName"
                                                            << "食品" << qint64(11);
        QTest::newRow("a phone inside a stored one") << "Edt_sPhone"
                                                     << "010-88886666" << qint64(40);
        QTest::newRow("a wildcard in the phone is a character") << "Edt_sPhone"
                                                                << "010_8888" << qint64(-1);
        QTest::newRow("a fax only when equal") << "Edt_sFax"
                                               << "010-5555" << qint64(40);
        QTest::newRow("a fax contained is not") << "Edt_sFax"
                                                << "010-555" << qint64(-1);
        QTest::newRow("an e-mail with _ matches itself") << "Edt_sEmail"
                                                         << "a_b@x.cn" << qint64(40);
        QTest::newRow("an e-mail with _ matches only itself") << "Edt_sEmail"
                                                              << "a_c@x.cn" << qint64(-1);
        QTest::newRow("a short name exactly") << "Edt_sSimpleName"
                                              << "张经理贸" << qint64(40);
        QTest::newRow("an empty short name matches nothing") << "Edt_sSimpleName"
                                                             << "" << qint64(-1);
    }
    void similarSearch() {
        ui::DialogRecorder boxes;
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(qint64, found);
        m_server->sql(
            QStringLiteral("INSERT INTO tlcustomercom (iID, sSortNo, sSortName, sNo, sName, sSimpleName, "
                           "sPhone, sFax, sEmail) "
                           "VALUES (40, '000101', '重点客户', 'K40', '张经理贸易', '张经理贸', "
                           "'010-88886666-201', '010-5555', "
                           "'a_b@x.cn'), (41, '000101', '重点客户', 'K41', '', '', '', '', 'aXc@x.cn')"));
        auto f = form(opening(6061));
        type(*f, field.toLatin1().constData(), typed);
        const TFmCustomer_Edit::Similar s = f->FindSimilarCompany(0);
        QCOMPARE(s.id, found);
        QCOMPARE(s.message.isEmpty(), found == -1);
    }

    void ownViewMatchOfOthersHidesNumbersAndAsksTwoWays() {
        dm().ModuleTreeCodes = {6104};
        dm().ModuleRightsList = {testkit::AllRights};
        ui::DialogRecorder boxes;
        boxes.defaultAnswer = false;
        auto f = form(opening(6061, 0, testkit::AllRights, 6104));
        f->ChB_AtuoSameInfo->setChecked(true);
        type(*f, "Edt_sName", QStringLiteral("东方食品"));
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids(), QStringList({ui::messageId(customers::msg::SimilarOthers),
                                           ui::messageId(customers::msg::SimilarGivenUp)}));
        // Asked with No as the default: Enter alone saves no duplicate.
        QCOMPARE(boxes.entries().first().kind, ui::MessageKind::QuestionDefaultNo);
        QVERIFY(boxes.entries().first().text.contains(QStringLiteral("[电话]:保密*****")));
        QVERIFY(!boxes.entries().first().text.contains(QStringLiteral("0571")));
        // The similar company's description, then the choices numbered from 1.
        QVERIFY(boxes.entries().first().text.endsWith(
            QStringLiteral("\r1)选择是[Yes]即保存；2)选择否[No],放弃操作")));
        QCOMPARE(count(QStringLiteral("tlcustomercom")), 1);
    }

    void noLoadsTheSimilarCompanyAndTheNextSaveUpdatesIt() {
        ui::DialogRecorder boxes;
        boxes.queueAnswers({false, true});
        auto f = form(opening(6061));
        f->ChB_AtuoSameInfo->setChecked(true);
        type(*f, "Edt_sName", QStringLiteral("东方食品"));
        mainContact(*f)->setEditText(QStringLiteral("李四"));
        type(*f, "Edt_sMobel", QStringLiteral("13900000000"));
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids(), QStringList({ui::messageId(customers::msg::SimilarFound),
                                           ui::messageId(customers::msg::SimilarLoaded)}));
        QCOMPARE(f->recordTag(), 11);
        QCOMPARE(mainContact(*f)->currentText(), QString());
        QCOMPARE(edit(*f, "Edt_sPhone")->text(), QStringLiteral("0571-84977890"));
        type(*f, "Edt_sAddress", QStringLiteral("杭州"));
        QVERIFY(f->Save());
        QCOMPARE(count(QStringLiteral("tlcustomercom")), 1);
        QCOMPARE(scalar(QStringLiteral("SELECT sAddress FROM tlcustomercom WHERE iID=11")).toString(),
                 QStringLiteral("杭州"));
        QCOMPARE(count(QStringLiteral("tlcustlm")), 0);
    }

    void newCustomerWithMainContactGetsOneContactRow() {
        ui::DialogRecorder boxes;
        auto f = form(opening(6061));
        type(*f, "Edt_sName", QStringLiteral("新客户"));
        type(*f, "Edt_sPhone", QStringLiteral("0571-1234"));
        mainContact(*f)->setEditText(QStringLiteral("王五"));
        type(*f, "Edt_sMobel", QStringLiteral("13800000000"));
        f->Edt_sICQ->setText(QStringLiteral("12345"));
        QVERIFY(f->Save());
        const qint64 company = f->recordTag();
        const Dataset row = m_server->sql(
            QStringLiteral("SELECT sName, sMobel, sICQ, sSortNo, sReserve1, CAST(dDate AS REAL), "
                           "iFK6061, sNo, sCompany, sTel, iID, sSortName FROM tlcustlm"));
        QCOMPARE(row.rowCount(), 1);
        QCOMPARE(row.value(0, 0).toString(), QStringLiteral("王五"));
        QCOMPARE(row.value(0, 1).toString(), QStringLiteral("13800000000"));
        QCOMPARE(row.value(0, 2).toString(), QStringLiteral("12345"));
        QCOMPARE(row.value(0, 3).toString() + u'|' + row.value(0, 11).toString(),
                 f->Cbb_sSortName->currentText());
        QCOMPARE(row.value(0, 4).toString(), QStringLiteral("admin"));
        QCOMPARE(row.value(0, 5).toDouble(), double(QDate(1899, 12, 30).daysTo(QDate::currentDate())));
        QCOMPARE(row.value(0, 6).toLongLong(), company);
        QVERIFY(row.value(0, 7).toString().startsWith(QStringLiteral("KU-")));
        QCOMPARE(row.value(0, 8).toString(), QStringLiteral("新客户"));
        QCOMPARE(row.value(0, 9).toString(), QStringLiteral("0571-1234"));
        QCOMPARE(f->mainContactId(), row.value(0, 10).toLongLong());
        const Dataset saved = m_server->sql(
            QStringLiteral("SELECT sMainlm, sReserve1 FROM tlcustomercom WHERE iID=%1").arg(company));
        QCOMPARE(saved.value(0, 0).toString(), QStringLiteral("王五"));
        QCOMPARE(saved.value(0, 1).toString(), QStringLiteral("13800000000"));
        QVERIFY(!mainContact(*f)->isEditable());
        // Saving again adds no second contact.
        QVERIFY(f->Save());
        QCOMPARE(count(QStringLiteral("tlcustlm")), 1);
    }

    void failedContactInsertWritesNeitherRow() {
        ui::DialogRecorder boxes;
        auto f = form(opening(6061));
        type(*f, "Edt_sName", QStringLiteral("新客户"));
        mainContact(*f)->setEditText(QStringLiteral("fail"));
        QVERIFY(!f->Save());
        QCOMPARE(boxes.lastId(), ui::messageId(customers::msg::CompanyWriteFailed));
        QCOMPARE(f->recordTag(), 0);
        QCOMPARE(f->saveTag(), 0);
        QCOMPARE(count(QStringLiteral("tlcustomercom")), 1);
        QCOMPARE(count(QStringLiteral("tlcustlm")), 0);
        // The next save inserts again.
        mainContact(*f)->setEditText(QStringLiteral("王五"));
        QVERIFY(f->Save());
        QCOMPARE(count(QStringLiteral("tlcustomercom")), 2);
        QCOMPARE(count(QStringLiteral("tlcustlm")), 1);
    }

    // A new customer whose id the server will not give tells the server's own sentence, which says
    // whom to call, not the form's text of a failed write; nothing is stored, and once the counter
    // is mended the same form saves.
    void refusedIdTellsTheServersWords_data() {
        QTest::addColumn<int>("counter");
        QTest::addColumn<QString>("contact");
        QTest::addColumn<bool>("clerk");
        QTest::addColumn<QString>("said");
        QTest::newRow("customers' counter at the top")
            << 6061 << "" << false << "模块6061的记录编号已接近上限";
        QTest::newRow("contacts' counter at the top")
            << 6067 << "王五" << false << "模块6067的记录编号已接近上限";
        QTest::newRow("a group that may not add customers")
            << 0 << "" << true << "您没有模块6061的【新增】权限";
    }
    void refusedIdTellsTheServersWords() {
        QFETCH(int, counter);
        QFETCH(QString, contact);
        QFETCH(bool, clerk);
        QFETCH(QString, said);
        if (counter > 0) testkit::refuseddraws::counterAtTop(*m_server, counter);
        if (clerk) dm().dmNormal().setSessionToken(testkit::refuseddraws::clerkSession(*m_server));
        ui::DialogRecorder boxes;
        auto f = form(opening(6061));
        type(*f, "Edt_sName", QStringLiteral("新客户"));
        mainContact(*f)->setEditText(contact);
        const int companies = count(QStringLiteral("tlcustomercom")),
                  contacts = count(QStringLiteral("tlcustlm"));
        QVERIFY(!f->Save());
        QVERIFY2(boxes.lastText().startsWith(said), qPrintable(boxes.lastText()));
        QVERIFY(boxes.lastId() != ui::messageId(customers::msg::CompanyWriteFailed));
        QVERIFY(f->recordTag() <= 0);
        QCOMPARE(count(QStringLiteral("tlcustomercom")), companies);
        QCOMPARE(count(QStringLiteral("tlcustlm")), contacts);
        m_server->sql(QStringLiteral("UPDATE TllMyTable_f SET iValue=100 WHERE iSerNo IN (6061, 6067)"));
        dm().dmNormal().setSessionToken(m_server->token());
        QVERIFY(f->Save());
        QCOMPARE(f->recordTag(), 101);
    }

    void firstContactBecomesMainAndRenamingItRenamesTheCompanysMain() {
        ui::DialogRecorder boxes;
        QString nextName = QStringLiteral("赵六");
        QStringList rights;
        dm().recordOpener().runForm = [&](RecordForm& shown) {
            auto& lm = static_cast<TFmEditLm&>(shown);
            lm.closeStepMs = 0;
            lm.show();
            rights << lm.open().Rights;
            qobject_cast<QLineEdit*>(lm.field("Edt_sName"))->setText(nextName);
            QVERIFY(lm.Save());
            lm.close();
        };
        auto f = form(opening(6061, 11, withOff(13)));
        f->PgeCol_Customer->setCurrentWidget(f->TabSheet_LM);
        f->NewContact(false);
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(rights, QStringList{withOff(13)});
        QCOMPARE(scalar(QStringLiteral("SELECT sMainlm FROM tlcustomercom WHERE iID=11")).toString(),
                 QStringLiteral("赵六"));
        QCOMPARE(scalar(QStringLiteral("SELECT iFK6061 FROM tlcustlm")).toInt(), 11);
        QCOMPARE(f->LV_LMList->topLevelItemCount(), 1);
        f->LV_LMList->setCurrentItem(f->LV_LMList->topLevelItem(0));
        nextName = QStringLiteral("赵七");
        f->EditContact();
        QCOMPARE(scalar(QStringLiteral("SELECT sMainlm FROM tlcustomercom WHERE iID=11")).toString(),
                 QStringLiteral("赵七"));
        QCOMPARE(f->LV_LMList->topLevelItem(0)->text(0), QStringLiteral("赵七"));
        // Deleting needs right 13, which the contact form does not widen either.
        f->LV_LMList->setCurrentItem(f->LV_LMList->topLevelItem(0));
        f->DeleteSelectedContact();
        QCOMPARE(boxes.lastId(), RightsBox);
        QCOMPARE(count(QStringLiteral("tlcustlm")), 1);
    }

    void categoryChangeMovesContactsOnlyWithAMainContact_data() {
        QTest::addColumn<bool>("withMain");
        QTest::newRow("with a main contact") << true;
        QTest::newRow("without") << false;
    }
    void categoryChangeMovesContactsOnlyWithAMainContact() {
        ui::DialogRecorder boxes;
        QFETCH(bool, withMain);
        m_server->sql(
            QStringLiteral("INSERT INTO tlcustlm (iID, sSortNo, sSortName, sName, iFK6061) VALUES "
                           "(5, '000101', '重点客户', '钱八', 11)"));
        if (withMain) m_server->sql(QStringLiteral("UPDATE tlcustomercom SET sMainlm='钱八' WHERE iID=11"));
        auto f = form(opening(6061, 11));
        QCOMPARE(mainContact(*f)->currentText(), withMain ? QStringLiteral("钱八") : QString());
        const int other =
            f->Cbb_sSortName->findCategory(QStringLiteral("000102"), QStringLiteral("普通客户"));
        QVERIFY(other >= 0);
        f->Cbb_sSortName->setCurrentIndex(other);
        QVERIFY(f->Save());
        QCOMPARE(scalar(QStringLiteral("SELECT sSortNo FROM tlcustlm WHERE iID=5")).toString(),
                 withMain ? QStringLiteral("000102") : QStringLiteral("000101"));
    }

    void newPartyRecordOpensANewDealerAndGivesTheTypedName() {
        ui::DialogRecorder boxes;
        QString preset, caption;
        dm().recordOpener().runForm = [&](RecordForm& shown) {
            auto* company = qobject_cast<TFmCustomer_Edit*>(&shown);
            QVERIFY(company);
            company->show();
            caption = company->windowTitle() + u' ' + QString::number(company->CallerCode());
            auto* name = company->findChild<QLineEdit*>(QStringLiteral("Edt_sName"));
            preset = name->text();
            name->setText(QStringLiteral("经销商乙"));
            company->reject();
        };
        QString name;
        m_setup->dmNormal().NewPartyRecord(6105, QStringLiteral("经销商甲"), QString(), name);
        QCOMPARE(preset, QStringLiteral("经销商甲"));
        QCOMPARE(caption, QStringLiteral("经销商 6105"));
        QCOMPARE(name, QStringLiteral("经销商乙"));
        QCOMPARE(count(QStringLiteral("tlsalecustom")), 1);
    }

    void groupHoldingOnlyTheOwnViewSavesFromIt() {
        dm().ModuleTreeCodes = {6104};
        dm().ModuleRightsList = {testkit::AllRights};
        ui::DialogRecorder boxes;
        dm().recordOpener().runForm = [&](RecordForm& shown) {
            shown.show();
            QVERIFY(shown.Save());
        };
        QString name;
        m_setup->dmNormal().NewPartyRecord(6104, QStringLiteral("我的新客户"), dm().GetModuleRights(6104),
                                           name);
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(scalar(QStringLiteral("SELECT sResponPeople FROM tlcustomercom WHERE sName='我的新客户'"))
                     .toString(),
                 QStringLiteral("admin"));
    }
};

ORDIX_TEST(TestCompanyForm)
#include "test_tfmcustomer_edit.moc"
