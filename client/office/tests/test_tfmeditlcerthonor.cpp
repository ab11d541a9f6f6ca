// The certificate form against a real server: a new entry opened from an own company, the numbers
// as stored (typed, previewed, emptied), the company picker's cancel, and the printed panel.
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "hrextramessages.h"
#include "office.h"
#include "pdftext.h"
#include "pickers/tfrmselperson.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmeditlcerthonor.h"

namespace {

QLineEdit* certLine(const TFmEditlcerthonor& f, const char* name) {
    return qobject_cast<QLineEdit*>(f.field(name));
}

// The own companies 7 甲公司 and 8 乙公司.
QStringList certFixture() {
    return {
        QStringLiteral("INSERT INTO tlselfcompany (iID, sSortNo, sSortName, sName, sNo, sAddoffice) VALUES "
                       "(7, '0001', '所有类别', '甲公司', 'BD-7', '一号楼'), "
                       "(8, '0001', '所有类别', '乙公司', 'BD-8', '二号楼')")};
}

}  // namespace

class TestCertificateForm : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;
    QString m_pickId;

    TDM& dm() { return m_setup->dm(); }
    Dataset sql(const QString& text) { return m_server->sql(text); }
    qint64 counter() {
        return sql(QStringLiteral("SELECT COALESCE(iValue,0) FROM TllMyTable_f WHERE iSerNo=6094"))
            .value(0, 0)
            .toLongLong();
    }
    Dataset stored(qint64 id) {
        return sql(
            QStringLiteral("SELECT sNo, sCerNo, sCompany, iFK6063, sName FROM tlcerthonor WHERE iID=%1")
                .arg(id));
    }
    // Opens the form as the dispatcher does, from the module list (parent 0) or from an own
    // company (source 6063).
    void open(qint64 recordId, int parent, const std::function<void(TFmEditlcerthonor&)>& body) {
        dm().recordOpener().runForm = [&](RecordForm& shown) {
            auto& f = static_cast<TFmEditlcerthonor&>(shown);
            f.closeStepMs = 0;
            f.show();
            body(f);
        };
        dm().OpenModule(parent, 1, QStringLiteral("admin"), TFmEditlcerthonor::Module, int(recordId),
                        QString(), QString(), parent > 0 ? TFmEditlcerthonor::CompanyModule : 0, 0, 1, 1);
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o;
        o.fixtureSql = certFixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().LoggedIn = true;
        dm().CurrentUserId = 1;
        dm().CurrentUserName = QStringLiteral("admin");
        dm().CurrentUser.userName = QStringLiteral("admin");
        dm().CurrentUser.userGroupNo = 0;
        office::registerWindows(dm().windows());
        // The picker takes the own company of m_pickId, or is cancelled when it is empty.
        m_setup->dmNormal().runPicker = [this](QDialog& d) {
            if (m_pickId.isEmpty()) return int(QDialog::Rejected);
            auto& p = static_cast<TfrmSelPerson&>(d);
            p.prepare();
            for (int i = 0; i < p.lvSomeOne->topLevelItemCount(); ++i)
                p.lvSomeOne->topLevelItem(i)->setSelected(
                    p.lvSomeOne->topLevelItem(i)->data(0, Qt::UserRole).toString() == m_pickId);
            p.addSelected();
            return p.confirm() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
    }
    void cleanup() {
        m_setup.reset();
        m_server.reset();
    }

    void aNewEntryFromAnOwnCompanyStartsWithIt() {
        ui::DialogRecorder boxes;
        qint64 id = 0;
        open(0, 7, [&](TFmEditlcerthonor& f) {
            QCOMPARE(certLine(f, "Edt_sCompany")->text(), QStringLiteral("甲公司"));
            certLine(f, "Edt_sName")->setText(QStringLiteral("高新技术企业"));
            QVERIFY(f.Save());
            id = f.session().id();
            QCOMPARE(boxes.ids(), QStringList{QString::fromLatin1(office::msg::CertSaved.id)});

            f.SBtn_New->click();
            QCOMPARE(certLine(f, "Edt_sCompany")->text(), QString());
            QCOMPARE(f.value(u"iFK6063").toLongLong(), -1);
        });
        QCOMPARE(stored(id).value(0, 2).toString(), QStringLiteral("甲公司"));
        QCOMPARE(stored(id).value(0, 3).toLongLong(), 7);
    }

    // What 编号, 证照编号 and the company picker leave in the row.
    void theNumbersAndTheCompanyAsStored_data() {
        QTest::addColumn<QString>("number");  // "preview" keeps the shown one
        QTest::addColumn<QString>("pickId");  // empty: a cancelled pick after choosing 8
        QTest::addColumn<QString>("expectedNumber");
        QTest::addColumn<QString>("expectedCompany");
        QTest::addColumn<qint64>("expectedCompanyId");
        QTest::newRow("the preview, a company picked") << "preview"
                                                       << "8"
                                                       << "preview"
                                                       << "乙公司" << qint64(8);
        QTest::newRow("emptied, the pick cancelled") << ""
                                                     << ""
                                                     << "id"
                                                     << "乙公司" << qint64(8);
    }
    void theNumbersAndTheCompanyAsStored() {
        QFETCH(QString, number);
        QFETCH(QString, pickId);
        QFETCH(QString, expectedNumber);
        QFETCH(QString, expectedCompany);
        QFETCH(qint64, expectedCompanyId);
        ui::DialogRecorder boxes;
        const QString preview = QStringLiteral("RZ-%1-%2")
                                    .arg(dm().helpers().today().toString(QStringLiteral("yyMMdd")))
                                    .arg(counter() + 1, 6, 10, QChar(u'0'));
        qint64 id = 0;
        open(0, 0, [&](TFmEditlcerthonor& f) {
            QCOMPARE(f.Edt_sNo->text(), preview);
            if (number != u"preview") f.Edt_sNo->setText(number);
            certLine(f, "Edt_sCerNo")->setText(QStringLiteral("  ZS-2024-001 "));
            m_pickId = QStringLiteral("8");
            f.Sbtn_sCustCom->click();
            QCOMPARE(certLine(f, "Edt_sCompany")->text(), QStringLiteral("乙公司"));
            m_pickId = pickId;
            if (pickId.isEmpty()) f.Sbtn_sCustCom->click();
            QVERIFY(f.Save());
            id = f.session().id();
        });
        const Dataset row = stored(id);
        QCOMPARE(row.value(0, 0).toString(), expectedNumber == u"preview" ? preview : QString::number(id));
        QCOMPARE(row.value(0, 1).toString(), QStringLiteral("ZS-2024-001"));
        QCOMPARE(row.value(0, 2).toString(), expectedCompany);
        QCOMPARE(row.value(0, 3).toLongLong(), expectedCompanyId);
    }

    void printRendersTheFieldsAsText() {
        if (!testkit::havePdfToText()) QSKIP("pdftotext (poppler-utils) is not installed");
        const QString path = m_setup->folder().filePath(QStringLiteral("cert.pdf"));
        ui::DialogRecorder boxes;
        open(0, 7, [&](TFmEditlcerthonor& f) {
            certLine(f, "Edt_sName")->setText(QStringLiteral("质量体系认证"));
            f.runPrintPreview = [&](QPrinter& printer, QWidget&) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(path);
                f.paintPrint(printer);
            };
            f.Sbtn_Print->click();
        });
        const QString text = testkit::pdfText(path);
        for (const QString& expected : {QStringLiteral("质量体系认证"), QStringLiteral("甲公司"),
                                        QStringLiteral("获得单位"), QStringLiteral("第1页")})
            QVERIFY2(text.contains(expected), qPrintable(text));
    }
};

ORDIX_TEST(TestCertificateForm)
#include "test_tfmeditlcerthonor.moc"
