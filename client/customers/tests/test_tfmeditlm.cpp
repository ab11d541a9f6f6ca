// The contact person form against a real server: a new contact of each kind of company, the
// numbers, the save's defaults and refusals, the company picker, the photo and the mail link.
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>
#include <QUrlQuery>

#include "attachments/attachmentlist.h"
#include "attachments/attachmentmessages.h"
#include "clientfixture.h"
#include "contactfixture.h"
#include "contactkinds.h"
#include "customermessages.h"
#include "customers.h"
#include "desktopbrowser.h"
#include "dialogs.h"
#include "lookup/categorycombo.h"
#include "pickers/tfrmselperson.h"
#include "record/recordmessages.h"
#include "registry/dispatchmessages.h"
#include "registry/moduledispatcher.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmeditlm.h"

namespace {}  // namespace

class TestContactForm : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;

    TDM& dm() { return m_setup->dm(); }
    QVariant scalar(const QString& sql) { return m_server->sql(sql).value(0, 0); }

    RecordOpen opening(int table, qint64 record = 0, const QString& rights = testkit::AllRights) {
        const ContactKind& k = *ContactKinds::byTable(table);
        RecordOpen o;
        o.TableCode = table;
        o.ViewCode = table;
        o.TreeTypeId = k.categoryType;
        o.Table = QString::fromUtf8(k.table);
        o.RecordId = record;
        o.Rights = rights;
        for (int code : {6061, 6066, 7002}) o.LinkedIds.insert(code, -1);
        return o;
    }
    std::unique_ptr<TFmEditLm> form(const RecordOpen& open) {
        auto f = std::make_unique<TFmEditLm>(dm(), open);
        f->closeStepMs = 0;
        f->show();
        return f;
    }
    template <typename W = QLineEdit>
    static W* edit(const TFmEditLm& f, const char* name) {
        return qobject_cast<W*>(f.field(name));
    }
    // A new unlocked customer contact with the name, saved.
    std::unique_ptr<TFmEditLm> savedContact(const QString& name) {
        auto f = form(opening(6067));
        edit(*f, "Edt_sName")->setText(name);
        if (!f->Save()) return nullptr;
        return f;
    }
    QString writeFile(const QString& name, qsizetype bytes) {
        const QString path = m_setup->folder().path() + u'/' + name;
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        picture.save(path, "JPG");
        QFile f(path);
        if (bytes > 0 && f.open(QIODevice::Append)) f.write(QByteArray(bytes - f.size(), '\0'));
        return path;
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o;
        o.fixtureSql = contactfixture::sql();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().CurrentUserId = 1;
        dm().CurrentUserName = QStringLiteral("admin");
        dm().ServerBuild = 2008;
        dm().ModuleTreeCodes = {6067, 6068, 6069};
        dm().ModuleRightsList = {testkit::AllRights, testkit::AllRights, testkit::AllRights};
        customers::registerWindows(dm().windows());
    }
    void cleanup() {
        m_setup.reset();
        m_server.reset();
    }

    void newContactOfACompanyPerKind_data() {
        QTest::addColumn<int>("source");
        QTest::newRow("customer") << 6061;
        QTest::newRow("dealer") << 6066;
        QTest::newRow("supplier") << 7002;
    }
    void newContactOfACompanyPerKind() {
        QFETCH(int, source);
        const contactfixture::Company& c = contactfixture::company(source);
        const ContactKind& k = *ContactKinds::byTable(c.contactCode);
        ui::DialogRecorder boxes;
        QStringList seen;
        dm().recordOpener().runForm = [&](RecordForm& shown) {
            auto& f = static_cast<TFmEditLm&>(shown);
            f.closeStepMs = 0;
            f.show();
            for (int round = 0; round < 2; ++round) {
                seen << edit(f, "Edt_sCompany")->text() + u' ' + edit(f, "Edt_sTel")->text() + u' ' +
                            edit(f, "Edt_sFax")->text() + u' ' + f.Cbb_sSortName->currentText() +
                            (f.categoryLocked() && !f.Sbtn_sSortName->isEnabled() ? u" locked" : u" open");
                edit(f, "Edt_sName")->setText(QStringLiteral("联系人%1").arg(round));
                QTest::mouseClick(f.SBtn_Save, Qt::LeftButton);
                if (round == 0) QTest::mouseClick(f.SBtn_New, Qt::LeftButton);
            }
            f.close();
        };
        const int saved = dm().OpenRecordEditor(int(c.id), 1, QStringLiteral("admin"), c.contactCode,
                                                c.contactCode, 0, QString(), QString(), source);
        QCOMPARE(saved, 10);
        QCOMPARE(boxes.ids(), QStringList());
        const QString expected = QString::fromUtf8(c.name) + u' ' + QLatin1String(c.phone) + u' ' +
                                 QLatin1String(c.fax) + u' ' + QString::fromUtf8(c.category) + u" locked";
        QCOMPARE(seen, QStringList({expected, expected}));
        const Dataset rows =
            m_server->sql(QStringLiteral("SELECT %1, sCompany, sSortNo, sSortName, sTel FROM %2 "
                                         "ORDER BY iID")
                              .arg(QLatin1String(k.linkColumn), QLatin1String(k.table)));
        QCOMPARE(rows.rowCount(), 2);
        for (qsizetype r = 0; r < 2; ++r) {
            QCOMPARE(rows.value(r, 0).toLongLong(), c.id);
            QCOMPARE(rows.value(r, 1).toString(), QString::fromUtf8(c.name));
            QCOMPARE(rows.value(r, 2).toString() + u'|' + rows.value(r, 3).toString(),
                     QString::fromUtf8(c.category));
            QCOMPARE(rows.value(r, 4).toString(), QLatin1String(c.phone));
        }
    }

    void newButtonOfAnOpenFormForgetsTheCompany() {
        auto f = form(opening(6067));
        QVERIFY(!f->categoryLocked());
        QVERIFY(f->Sbtn_sSortName->isEnabled());
        edit(*f, "Edt_sCompany")->setText(QStringLiteral("某公司"));
        f->attachments()->lvAtt->addTopLevelItem(new QTreeWidgetItem({QStringLiteral("x.jpg")}));
        // The company typed is work: 新增 asks before it clears it, as 关闭 and Esc do.
        ui::DialogRecorder boxes;
        boxes.queueAnswers({false});
        QTest::mouseClick(f->SBtn_New, Qt::LeftButton);
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(client::msg::RecordDiscardChanges)});
        QCOMPARE(edit(*f, "Edt_sCompany")->text(), QStringLiteral("某公司"));
        QTest::mouseClick(f->SBtn_New, Qt::LeftButton);
        QCOMPARE(edit(*f, "Edt_sCompany")->text(), QString());
        QCOMPARE(f->companyLink(6061), -1);
        QCOMPARE(f->attachments()->lvAtt->topLevelItemCount(), 0);
        QCOMPARE(edit(*f, "Edt_sReserve1")->text(), QStringLiteral("admin"));
    }

    void numbers() {
        const QString today = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
        auto f = form(opening(6067));
        QVERIFY2(QRegularExpression(QStringLiteral("^LM%1-000001$").arg(today))
                     .match(f->Edt_sNo->text())
                     .hasMatch(),
                 qPrintable(f->Edt_sNo->text()));
        // A blank number becomes the document number of the new id, with "-" after "LM".
        f->Edt_sNo->clear();
        edit(*f, "Edt_sName")->setText(QStringLiteral("甲"));
        QVERIFY(f->Save());
        QCOMPARE(scalar(QStringLiteral("SELECT sNo FROM tlcustlm WHERE iID=1")).toString(),
                 QStringLiteral("LM-%1-000001").arg(today));
        QCOMPARE(f->Edt_sNo->text(), QStringLiteral("LM-%1-000001").arg(today));
        // A typed one is kept.
        auto g = form(opening(6067));
        g->Edt_sNo->setText(QStringLiteral("自编007"));
        edit(*g, "Edt_sName")->setText(QStringLiteral("乙"));
        QVERIFY(g->Save());
        QCOMPARE(scalar(QStringLiteral("SELECT sNo FROM tlcustlm WHERE iID=2")).toString(),
                 QStringLiteral("自编007"));
    }

    void emptyCategoryBoxSavesTheRootCategory_data() {
        QTest::addColumn<bool>("noItems");
        QTest::newRow("no items") << true;
        QTest::newRow("items but none chosen") << false;
    }
    void emptyCategoryBoxSavesTheRootCategory() {
        QFETCH(bool, noItems);
        auto f = form(opening(6067));
        if (noItems)
            f->Cbb_sSortName->clear();
        else
            f->Cbb_sSortName->setCurrentIndex(-1);
        edit(*f, "Edt_sName")->setText(QStringLiteral("丙"));
        QVERIFY(f->Save());
        const Dataset row =
            m_server->sql(QStringLiteral("SELECT sSortNo, sSortName FROM tlcustlm WHERE iID=1"));
        QCOMPARE(row.value(0, 0).toString(), QStringLiteral("0001"));
        QCOMPARE(row.value(0, 1).toString(), QStringLiteral("所有客户"));
    }

    void refusalsWriteNothing_data() {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        const QString rightsBox = QString::number(TdmNormal::RightsHintId);
        QTest::newRow("blank name") << false << testkit::AllRights << "  "
                                    << ui::messageId(customers::msg::ContactNeedName);
        QTest::newRow("new without right 11")
            << false << QStringLiteral("1111111111011111") << "丁" << rightsBox;
        QTest::newRow("existing without right 12")
            << true << QStringLiteral("1111111111101111") << "丁" << rightsBox;
    }
    void refusalsWriteNothing() {
        QFETCH(bool, existing);
        QFETCH(QString, rights);
        QFETCH(QString, name);
        QFETCH(QString, message);
        if (existing)
            m_server->sql(
                QStringLiteral("INSERT INTO tlcustlm (iID, sSortNo, sSortName, sName) "
                               "VALUES (5, '0001', '所有客户', '原名')"));
        ui::DialogRecorder boxes;
        auto f = form(opening(6067, existing ? 5 : 0, rights));
        edit(*f, "Edt_sName")->setText(name);
        QVERIFY(!f->Save());
        QCOMPARE(boxes.lastId(), message);
        QCOMPARE(f->saveTag(), 0);
        QCOMPARE(scalar(QStringLiteral("SELECT Count(*) FROM tlcustlm WHERE sName<>'原名'")).toInt(), 0);
    }

    void failedInsertLeavesTheContactNewWithoutSavedFlag() {
        ui::DialogRecorder boxes;
        auto f = form(opening(6067));
        edit(*f, "Edt_sName")->setText(QStringLiteral("fail"));
        QVERIFY(!f->Save());
        QCOMPARE(boxes.lastId(), ui::messageId(customers::msg::ContactWriteFailed));
        QCOMPARE(f->recordTag(), 0);
        QCOMPARE(f->saveTag(), 0);
        QVERIFY(!f->Lbl_SaveHit->isVisible());
        // The next save inserts again.
        edit(*f, "Edt_sName")->setText(QStringLiteral("戊"));
        QVERIFY(f->Save());
        QCOMPARE(f->saveTag(), 10);
        QCOMPARE(scalar(QStringLiteral("SELECT Count(*) FROM tlcustlm")).toInt(), 1);
    }

    void emptyBirthdayIsDayZeroAndLoadsEmpty() {
        auto f = savedContact(QStringLiteral("己"));
        QVERIFY(f);
        const Dataset row = m_server->sql(QStringLiteral(
            "SELECT typeof(dtBirth), CAST(dtBirth AS REAL) AS nBirth, CAST(dMedate AS REAL) AS nMedate, "
            "typeof(dDate) FROM tlcustlm WHERE iID=1"));
        // A day number (SQLite keeps 0.0 as the integer 0), not null.
        QVERIFY(row.value(0, 0).toString() != QStringLiteral("null"));
        QCOMPARE(row.value(0, 1).toDouble(), 0.0);
        QCOMPARE(row.value(0, 2).toDouble(), 0.0);
        QVERIFY(row.value(0, 3).toString() != QStringLiteral("null"));
        auto g = form(opening(6067, 1));
        QCOMPARE(edit(*g, "Edt_sName")->text(), QStringLiteral("己"));
        QCOMPARE(edit<QDateEdit>(*g, "Dtp_dtBirth")->text().trimmed(), QString());
        QCOMPARE(edit<QDateEdit>(*g, "Dtp_dMedate")->text().trimmed(), QString());
    }

    void companyPicker_data() {
        QTest::addColumn<int>("contact");
        QTest::addColumn<int>("picked");
        for (int contact : {6067, 6068, 6069})
            for (int picked : {6061, 6066, 7002})
                QTest::addRow("%d picks %d", contact, picked) << contact << picked;
    }
    void companyPicker() {
        QFETCH(int, contact);
        QFETCH(int, picked);
        const ContactKind& k = *ContactKinds::byTable(contact);
        const contactfixture::Company& own = contactfixture::company(contact);
        const contactfixture::Company& chosen = contactfixture::company(picked);
        RecordOpen o = opening(contact);
        o.LinkedIds.insert(k.companyCode, own.id);
        o.CategoryTag = 1;
        auto f = form(o);
        QCOMPARE(edit(*f, "Edt_sCompany")->text(), QString::fromUtf8(own.name));
        ui::DialogRecorder boxes;
        dm().dmNormal().runPicker = [&](QDialog& d) {
            auto& p = static_cast<TfrmSelPerson&>(d);
            p.TableCode = picked;
            p.ChosenTexts = QString::fromUtf8(chosen.name);
            p.ChosenIds = QString::number(chosen.id);
            return int(QDialog::Accepted);
        };
        f->PickParty();
        const bool accepted = picked == k.companyCode;
        QCOMPARE(boxes.ids(), accepted ? QStringList() : QStringList{ui::messageId(*k.otherCompany)});
        QCOMPARE(edit(*f, "Edt_sCompany")->text(), QString::fromUtf8(accepted ? chosen.name : own.name));
        QCOMPARE(f->companyLink(k.companyCode), accepted ? chosen.id : own.id);
        edit(*f, "Edt_sName")->setText(QStringLiteral("庚"));
        QVERIFY(f->Save());
        const Dataset row = m_server->sql(QStringLiteral("SELECT %1, sCompany FROM %2")
                                              .arg(QLatin1String(k.linkColumn), QLatin1String(k.table)));
        QCOMPARE(row.value(0, 0).toLongLong(), own.id);
        QCOMPARE(row.value(0, 1).toString(), QString::fromUtf8(own.name));
    }

    void pickingAnotherCompanyOfTheOwnKindMovesTheLink() {
        m_server->sql(
            QStringLiteral("INSERT INTO tlcustomercom (iID, sSortNo, sSortName, sName) VALUES "
                           "(12, '0001', '所有客户', '第二家')"));
        auto f = form(opening(6067));
        dm().dmNormal().runPicker = [](QDialog& d) {
            auto& p = static_cast<TfrmSelPerson&>(d);
            p.TableCode = 6061;
            p.ChosenTexts = QStringLiteral("第二家");
            p.ChosenIds = QStringLiteral("12");
            return int(QDialog::Accepted);
        };
        f->PickParty();
        QCOMPARE(edit(*f, "Edt_sCompany")->text(), QStringLiteral("第二家"));
        QCOMPARE(f->companyLink(6061), 12);
        edit(*f, "Edt_sName")->setText(QStringLiteral("辛"));
        QVERIFY(f->Save());
        QCOMPARE(scalar(QStringLiteral("SELECT iFK6061 FROM tlcustlm WHERE iID=1")).toLongLong(), 12);

        // A cancel leaves the shown name and the link as they were.
        dm().dmNormal().runPicker = [](QDialog&) { return int(QDialog::Rejected); };
        f->PickParty();
        QCOMPARE(edit(*f, "Edt_sCompany")->text(), QStringLiteral("第二家"));
        QCOMPARE(f->companyLink(6061), 12);
        QVERIFY(f->Save());
        QCOMPARE(scalar(QStringLiteral("SELECT iFK6061 FROM tlcustlm WHERE iID=1")).toLongLong(), 12);
    }

    void photoReplacementKeepsTheOldUntilTheNewIsIn() {
        ui::DialogRecorder boxes;
        auto f = form(opening(6067));
        QString chosen = writeFile(QStringLiteral("first.jpg"), 0);
        f->attachments()->chooseFile = [&chosen](int command, const QString&) {
            return command == 101 ? chosen : QString();
        };
        // A new contact is written first, then its photo added.
        edit(*f, "Edt_sName")->setText(QStringLiteral("壬"));
        f->EditPhoto();
        QCOMPARE(f->recordTag(), 1);
        const QString photos = QStringLiteral("SELECT iID FROM inisys WHERE iflag=6067 AND iPara2=1");
        QCOMPARE(m_server->sql(photos).rowCount(), 1);
        const qint64 first = m_server->sql(photos).value(0, 0).toLongLong();
        QCOMPARE(f->photoPath(), chosen);

        // Cancelled, then too big: the old photo stays.
        boxes.clear();
        chosen.clear();
        f->EditPhoto();
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(customers::msg::ContactReplacePhoto)});
        chosen = writeFile(QStringLiteral("big.jpg"), 50 * 1000);
        f->EditPhoto();
        QCOMPARE(boxes.lastId(), ui::messageId(client::msg::AttachmentPhotoTooBig));
        QCOMPARE(m_server->sql(photos).rowCount(), 1);
        QCOMPARE(m_server->sql(photos).value(0, 0).toLongLong(), first);

        // Answered no: nothing is chosen.
        boxes.queueAnswers({false});
        chosen = writeFile(QStringLiteral("second.jpg"), 0);
        f->EditPhoto();
        QCOMPARE(m_server->sql(photos).value(0, 0).toLongLong(), first);

        // A good one replaces it: one row, the new one, which the reopened form shows.
        f->EditPhoto();
        const Dataset after = m_server->sql(photos);
        QCOMPARE(after.rowCount(), 1);
        QVERIFY(after.value(0, 0).toLongLong() != first);
        QCOMPARE(f->photoPath(), chosen);
        auto g = form(opening(6067, 1));
        QVERIFY(!g->photoPath().isEmpty());
        QFile shown(g->photoPath()), original(chosen);
        QVERIFY(shown.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
        QCOMPARE(shown.readAll(), original.readAll());
    }

    void photoOfANewContactNeedsAName() {
        ui::DialogRecorder boxes;
        auto f = form(opening(6067));
        f->EditPhoto();
        QCOMPARE(boxes.lastId(), ui::messageId(customers::msg::ContactNeedName));
        QCOMPARE(scalar(QStringLiteral("SELECT Count(*) FROM tlcustlm")).toInt(), 0);
    }

    void mailLink() {
        ui::DialogRecorder boxes;
        ui::DesktopBrowserRecorder browser;
        auto f = form(opening(6067));
        edit(*f, "Edt_sName")->setText(QStringLiteral("A&B"));
        edit(*f, "Edt_sMail")->setText(QStringLiteral(" ab@x.cn "));
        QTest::mouseClick(f->Lbl_11, Qt::LeftButton);
        QCOMPARE(browser.urls().size(), 1);
        const QUrl url = browser.last();
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
        QCOMPARE(url.path(), QStringLiteral("ab@x.cn"));
        const QUrlQuery query(url);
        QCOMPARE(query.queryItems(QUrl::FullyDecoded).size(), 2);
        QCOMPARE(query.queryItemValue(QStringLiteral("Subject"), QUrl::FullyDecoded),
                 QStringLiteral("A&B,您好！"));
        QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
                 QStringLiteral("致礼！\radmin"));
        QVERIFY(boxes.ids().isEmpty());

        for (const QString& refused :
             {QStringLiteral("a?b@x.cn"), QStringLiteral("a@x.cn&cc=c@y.cn"), QString()}) {
            edit(*f, "Edt_sMail")->setText(refused);
            f->SendMail();
            QCOMPARE(boxes.lastId(), ui::messageId(customers::msg::ContactNeedMail));
        }
        QCOMPARE(browser.urls().size(), 1);
    }

    void smsButtonGoesThroughTheSmsOpener() {
        ui::DialogRecorder boxes;
        auto f = form(opening(6067));
        edit(*f, "Edt_sMobel")->setText(QStringLiteral(" 13900000000 "));
        // The administrator passes the right test; the SMS window the client registers gets the number.
        QStringList handed;
        dm().windows().addToolWindow(QStringLiteral("ShowSendSms"), [&handed](TDM&, const ModuleContext& c) {
            handed = QStringList{c.phoneNumbers, c.messageText};
            return new QDialog;
        });
        dm().dispatcher().runModal = [](QDialog&) {};
        QTest::mouseClick(f->Sbtn_MySendMbMsg, Qt::LeftButton);
        QCOMPARE(handed, QStringList({QStringLiteral("13900000000"), QString()}));
        // Another user without the SMS module is told so.
        dm().CurrentUserName = QStringLiteral("zhang");
        QTest::mouseClick(f->Sbtn_MySendMbMsg, Qt::LeftButton);
        QCOMPARE(boxes.lastId(), ui::messageId(client::msg::SmsNoRight));
    }
};

ORDIX_TEST(TestContactForm)
#include "test_tfmeditlm.moc"
