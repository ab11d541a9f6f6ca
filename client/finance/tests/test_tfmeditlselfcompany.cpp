// The own company form against a real server, offscreen: the saved-companies mode of the settings
// hub's opener (the first company shown, two or more offered), the documents' ten registry defaults
// written only while one company is saved, the record opener's plain form, the warehouse address
// that follows the office address, the save's checks and a failed insert, the wizard's presets,
// and the delete that leaves attachments and defaults alone.
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdmnormal.h"
#include "finance.h"
#include "lookup/categorycombo.h"
#include "owncompanymessages.h"
#include "record/recordmessages.h"
#include "registry/recordopener.h"
#include "registry/toolnames.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "tests/listwindowfixture.h"
#include "testserver.h"
#include "tfmeditlselfcompany.h"

namespace {

using Form = TFmEditlselfcompany;
constexpr int CompanyGroup = 7;
const QString AllRights = QString(25, u'1');

const char* const DefaultKeys[] = {"sscomna", "sscomid", "ckcomna", "ckcomad", "ckcomid",
                                   "rkcomna", "rkcomad", "rkcomid", "xskp_dw", "xskp_id"};

QString company(qint64 id, const char* name) {
    return QStringLiteral(
               "INSERT INTO tlselfcompany (iID, sSortNo, sSortName, sName, sNo, sAddoffice, sAddwareh) "
               "VALUES (%1, '0001', '', '%2', 'BD-%1', '%2办公室', '%2库房')")
        .arg(id)
        .arg(QString::fromUtf8(name));
}

}  // namespace

class TestOwnCompany : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;

    TDM& dm() { return m_setup->dm(); }
    QVariant scalar(const QString& sql) { return m_server->sql(sql).value(0, 0); }
    qint64 companies() { return scalar(QStringLiteral("SELECT COUNT(*) FROM tlselfcompany")).toLongLong(); }
    // The ten values as one text; "" for each one never written.
    QString defaults() {
        QStringList out;
        for (const char* key : DefaultKeys) out << dm().ReadRegString(QString::fromLatin1(key));
        return out.join(u'|');
    }
    void start(const QStringList& fixture = {}) {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        // The group's row of the module grants every category.
        o.fixtureSql << listtest::rightsRow(CompanyGroup, Form::Module, AllRights) << fixture;
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        listtest::loginAs(dm(), QStringLiteral("admin"), CompanyGroup);
        // The group's rights of the module, as the login reads them.
        dm().ModuleTreeCodes = {Form::Module};
        dm().ModuleRightsList = {AllRights};
        finance::registerWindows(dm().windows());
    }
    // As the settings hub's opener makes it: saved-companies mode on.
    std::unique_ptr<Form> fromHub() {
        ModuleContext c;
        c.values = {Form::Module};
        c.treeType = Form::CategoryType;
        c.recordId = 0;
        c.rights = AllRights;
        std::unique_ptr<Form> f(
            dynamic_cast<Form*>((*dm().windows().toolWindow(tool::EditOwnCompany))(dm(), c)));
        if (f) {
            f->closeStepMs = 0;
            f->show();
        }
        return f;
    }
    QLineEdit* edit(Form& f, const char* name) { return qobject_cast<QLineEdit*>(f.field(name)); }
    void fill(Form& f, const QString& name, const QString& office) {
        edit(f, "Edt_sName")->setText(name);
        edit(f, "Edt_sAddoffice")->setText(office);
    }

private Q_SLOTS:
    void cleanup() {
        m_setup.reset();
        m_server.reset();
    }

    void theHubShowsTheSavedCompanies_data() {
        QTest::addColumn<QStringList>("saved");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("offered");
        QTest::newRow("none: a new company") << QStringList() << QString() << false;
        QTest::newRow("one: shown, nothing offered")
            << QStringList{company(3, "甲公司")} << "甲公司" << false;
        QTest::newRow("two: the first shown, both offered")
            << QStringList{company(3, "甲公司"), company(5, "乙公司")} << "甲公司" << true;
    }
    void theHubShowsTheSavedCompanies() {
        QFETCH(QStringList, saved);
        QFETCH(QString, shown);
        QFETCH(bool, offered);
        start(saved);
        ui::DialogRecorder boxes;
        auto f = fromHub();
        QVERIFY(f);
        QVERIFY(f->savedCompaniesMode());
        QCOMPARE(edit(*f, "Edt_sName")->text(), shown);
        QCOMPARE(f->recordTag() > 0, !shown.isEmpty());
        // The stored warehouse address, not the office address it would follow.
        if (!shown.isEmpty()) QCOMPARE(edit(*f, "Edt_sAddwareh")->text(), shown + QString::fromUtf8("库房"));
        QCOMPARE(f->CBB_sCompany->isVisible(), offered);
        QCOMPARE(f->Lbl_sCompany->isVisible(), offered);
        QCOMPARE(f->Sbtn_Del->isVisible(), offered);
        QCOMPARE(f->CBB_sCompany->count(), saved.size());
        if (offered) {
            f->CBB_sCompany->setCurrentIndex(1);
            Q_EMIT f->CBB_sCompany->activated(1);
            QCOMPARE(edit(*f, "Edt_sName")->text(), QString::fromUtf8("乙公司"));
            QCOMPARE(f->recordTag(), 5);
        }
        QCOMPARE(boxes.ids(), QStringList());
    }

    // A save that leaves one company writes the ten defaults from the form; one that leaves two
    // writes none and offers both.
    void theDefaultsFollowOnlyTheOnlyCompany_data() {
        QTest::addColumn<QStringList>("saved");
        QTest::addColumn<bool>("written");
        QTest::newRow("the first company") << QStringList() << true;
        QTest::newRow("a second company") << QStringList{company(3, "甲公司")} << false;
    }
    void theDefaultsFollowOnlyTheOnlyCompany() {
        QFETCH(QStringList, saved);
        QFETCH(bool, written);
        start(saved);
        ui::DialogRecorder boxes;
        auto f = fromHub();
        if (!saved.isEmpty()) f->SBtn_New->click();
        fill(*f, QString::fromUtf8(" 本公司 "), QString::fromUtf8("一号路"));
        QVERIFY2(f->Save(), qPrintable(boxes.ids().join(u',')));
        const qint64 id = f->recordTag();
        QVERIFY(id > 0);
        QCOMPARE(f->saveTag(), RecordSession::SavedFlag);
        QCOMPARE(companies(), qint64(saved.size() + 1));
        const QString n = QString::fromUtf8("本公司"), a = QString::fromUtf8("一号路"),
                      i = QString::number(id);
        const QString all = QStringList{n, i, n, a, i, n, a, i, n, i}.join(u'|');
        QCOMPARE(defaults(), written ? all : QString(9, u'|'));
        QCOMPARE(f->CBB_sCompany->isVisible(), !written);
        // Empty registration dates are day 0; the warehouse address followed the office.
        const Dataset row = m_server->sql(
            QStringLiteral(
                "SELECT CAST(dbegdate AS REAL), CAST(denddate AS REAL), sAddwareh, sComLm, sNo FROM "
                "tlselfcompany WHERE iID=%1")
                .arg(id));
        QCOMPARE(row.value(0, 0).toDouble(), 0.0);
        QCOMPARE(row.value(0, 1).toDouble(), 0.0);
        QCOMPARE(row.value(0, 2).toString(), a);
        QCOMPARE(row.value(0, 3).toString(), QStringLiteral("admin"));
        QVERIFY2(row.value(0, 4).toString().startsWith(QStringLiteral("BD-")),
                 qPrintable(row.value(0, 4).toString()));
        f.reset();
        // Loaded again, the day-0 dates show empty.
        auto again = fromHub();
        QVERIFY(again->Load(id));
        QCOMPARE(again->field("DTP_dbegdate")->property("text").toString().trimmed(), QString());
    }

    // The module, the list and the picker open it through the record opener: one company, no combo,
    // no delete, no default, however many companies there are.
    void theRecordOpenerOpensThePlainForm() {
        start({company(3, "甲公司")});
        bool hidden = false;
        QString failed;
        ui::DialogRecorder boxes;
        dm().recordOpener().runForm = [&](RecordForm& form) {
            auto& f = dynamic_cast<Form&>(form);
            f.show();
            hidden = f.CBB_sCompany->isHidden() && f.Lbl_sCompany->isHidden() && f.Sbtn_Del->isHidden() &&
                     !f.savedCompaniesMode() && f.recordTag() == -1;
            fill(f, QString::fromUtf8("乙公司"), QString::fromUtf8("二号路"));
            if (!f.Save()) failed = boxes.ids().join(u',') + u' ' + f.open().Rights;
        };
        const int tag = dm().OpenRecordEditor(0, 1, QStringLiteral("admin"), Form::Module, Form::Module, 0,
                                              QString(), AllRights, 0);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QCOMPARE(tag, RecordSession::SavedFlag);
        QVERIFY(hidden);
        QCOMPARE(companies(), qint64(2));
        QCOMPARE(defaults(), QString(9, u'|'));
    }

    void theWarehouseAddressFollowsUntilEntered() {
        start();
        auto f = fromHub();
        QLineEdit* office = edit(*f, "Edt_sAddoffice");
        QLineEdit* warehouse = edit(*f, "Edt_sAddwareh");
        office->setText(QString::fromUtf8("一号路"));
        QCOMPARE(warehouse->text(), QString::fromUtf8("一号路"));
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(warehouse, &in);
        QCOMPARE(warehouse->property("Tag").toInt(), 1);
        office->setText(QString::fromUtf8("二号路"));
        QCOMPARE(warehouse->text(), QString::fromUtf8("一号路"));
        // The addresses typed are given up as 新增 asks.
        ui::DialogRecorder boxes;
        f->SBtn_New->click();
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(client::msg::RecordDiscardChanges)});
        QCOMPARE(warehouse->property("Tag").toInt(), 0);
        office->setText(QString::fromUtf8("三号路"));
        QCOMPARE(warehouse->text(), QString::fromUtf8("三号路"));
    }

    void theChecksStopTheSaveThroughTheNotice_data() {
        QTest::addColumn<bool>("category");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("office");
        QTest::addColumn<QString>("text");
        QTest::newRow("no category") << false << "甲"
                                     << "路" << QString::fromUtf8(finance::msg::OwnCompanyNeedCategory);
        QTest::newRow("no name") << true << " "
                                 << "路" << QString::fromUtf8(finance::msg::OwnCompanyNeedName);
        QTest::newRow("no office address") << true << "甲"
                                           << "" << QString::fromUtf8(finance::msg::OwnCompanyNeedAddress);
    }
    void theChecksStopTheSaveThroughTheNotice() {
        QFETCH(bool, category);
        QFETCH(QString, name);
        QFETCH(QString, office);
        QFETCH(QString, text);
        start();
        ui::DialogRecorder boxes;
        auto f = fromHub();
        QVERIFY(f->Cbb_sSortName->count() > 0);
        if (!category) f->Cbb_sSortName->setCurrentIndex(-1);
        fill(*f, name, office);
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids(), QStringList{QString::number(TdmNormal::RightsHintId)});
        QCOMPARE(boxes.lastText(), text);
        QCOMPARE(companies(), qint64(0));
        QCOMPARE(f->saveTag(), 0);
    }

    void aFailedInsertLeavesNoIdFlagOrDefault() {
        start(
            {QStringLiteral("CREATE TRIGGER refuse_company BEFORE INSERT ON tlselfcompany BEGIN SELECT "
                            "RAISE(ABORT, 'refused'); END")});
        ui::DialogRecorder boxes;
        auto f = fromHub();
        fill(*f, QString::fromUtf8("本公司"), QString::fromUtf8("一号路"));
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids(), QStringList{messageId(client::msg::RecordWriteFailed)});
        QCOMPARE(f->recordTag(), 0);
        QCOMPARE(f->saveTag(), 0);
        QVERIFY(f->Lbl_SaveHit->isHidden());
        QCOMPARE(defaults(), QString(9, u'|'));
        QCOMPARE(companies(), qint64(0));
    }

    // The data-initialisation wizard opens the registry's form as it does: twenty-five "1" narrowed
    // by the opener, saved-companies mode, "新增" hidden; it reads the flag and the id back.
    void theWizardsPresetsSaveANewCompany() {
        start();
        const RecordEditorEntry* entry = dm().windows().recordEditor(Form::Module);
        QVERIFY(entry);
        RecordOpen open;
        QVERIFY(dm().recordOpener().prepare(*entry, 0, Form::Module, Form::Module, 0, QString(), AllRights, 0,
                                            open));
        open.TreeTypeId = Form::CategoryType;
        open.WidgetTags.insert(QStringLiteral("CBB_sCompany"), 1);
        std::unique_ptr<RecordForm> form = entry->make(dm(), open, nullptr);
        form->SBtn_New->hide();
        form->closeStepMs = 0;
        form->show();
        ui::DialogRecorder boxes;
        fill(dynamic_cast<Form&>(*form), QString::fromUtf8("本公司"), QString::fromUtf8("一号路"));
        QVERIFY2(form->Save(), qPrintable(boxes.ids().join(u',') + u' ' + form->open().Rights));
        QCOMPARE(form->saveTag(), RecordSession::SavedFlag);
        QVERIFY(form->recordTag() > 0);
        QVERIFY(form->SBtn_New->isHidden());
        QCOMPARE(form->field("Edt_sName")->property("text").toString().trimmed(),
                 QString::fromUtf8("本公司"));
    }

    // Deleting the shown company keeps its attachment rows and the registry defaults; the form
    // goes on with a new company, and a delete with nothing loaded asks to pick one.
    void aDeleteLeavesAttachmentsAndDefaults() {
        start({company(3, "甲公司"), company(5, "乙公司"),
               QStringLiteral(
                   "INSERT INTO inisys (iID, iPara2, sPara1, iflag) VALUES (90, 3, 'a.txt', 6063)")});
        dm().WriteRegString(QStringLiteral("sscomid"), QStringLiteral("3"));
        ui::DialogRecorder boxes;
        boxes.queueAnswers({true});
        auto f = fromHub();
        QCOMPARE(f->recordTag(), 3);
        f->Sbtn_Del->click();
        QCOMPARE(boxes.ids(), QStringList{messageId(finance::msg::OwnCompanyDeleteAsk)});
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tlselfcompany WHERE iID=3")).toInt(), 0);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM inisys WHERE iflag=6063 AND iPara2=3")).toInt(),
                 1);
        QCOMPARE(dm().ReadRegString(QStringLiteral("sscomid")), QStringLiteral("3"));
        QCOMPARE(f->CBB_sCompany->count(), 1);
        QCOMPARE(f->recordTag(), -1);
        QCOMPARE(edit(*f, "Edt_sName")->text(), QString());
        boxes.clear();
        f->Sbtn_Del->click();
        QCOMPARE(boxes.ids(), QStringList{messageId(finance::msg::OwnCompanyPickFirst)});
        QCOMPARE(companies(), qint64(1));
    }
};

ORDIX_TEST(TestOwnCompany)
#include "test_tfmeditlselfcompany.moc"
