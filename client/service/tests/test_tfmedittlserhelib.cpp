// The knowledge-base form against a real server with a frozen clock (2026-03-04 10:00): saving and
// its refusals, the read count that the list window raises while the form is open, the entry as a
// priced item of a service order, and the print with its page footer.
//
// Fixture: entry 5 "空调清洗" costing 60, read three times; a trigger refuses entries named "拒收".
#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTest>
#include <QTreeWidget>

#include "clientfixture.h"
#include "dialogs.h"
#include "listrelatedpanel.h"
#include "lookup/categorycombo.h"
#include "pdftext.h"
#include "pickers/tfrmselperson.h"
#include "service.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmeditserforcust.h"
#include "tfmedittlserhelib.h"

namespace {

using Entry = TFmEdittlserhelib;

const QString KnowledgeRights = QString(25, u'1');
const QDateTime KnowledgeNow(QDate(2026, 3, 4), QTime(10, 0));

QStringList knowledgeFixtureSql() {
    return {
        QStringLiteral("INSERT INTO tlservhelplib (iID, sSortNo, sSortName, sNo, sName, iReadCou, sHabitus, "
                       "fmoney, dDate, dLastDate) VALUES (5, '0001', '所有服务知识', 'FZ-5', '空调清洗', 3, "
                       "'可用', 60, 46000, 46000)"),
        QStringLiteral("CREATE TRIGGER refuse_entry BEFORE INSERT ON tlservhelplib WHEN NEW.sName='拒收' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
    };
}

// The list window as far as its related panel asks: showing an entry's text counts a read.
class KnowledgeListHost : public list::RelatedPanelHost {
public:
    list::RelatedPanelModule relatedModule() const override {
        list::RelatedPanelModule m;
        m.baseCode = m.moduleCode = Entry::Module;
        m.table = QStringLiteral("tlservhelplib");
        m.idField = QStringLiteral("iID");
        return m;
    }
    qint64 currentRecordId() const override { return 5; }
    QString currentCategory() const override { return QString(); }
    bool isRecordSource(const QObject*) const override { return false; }
    bool takeDroppedRecord() override { return false; }
    void showRelatedCount(const QString&) override {}
    QColor rowTint() const override { return Qt::white; }
    QColor gridFixedColor() const override { return Qt::lightGray; }
    QDate today() const override { return KnowledgeNow.date(); }
};

}  // namespace

class TestKnowledgeBaseForm : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;
    std::unique_ptr<ui::DialogRecorder> m_unexpectedBoxes;

    TDM& dm() { return m_setup->dm(); }
    QVariant scalar(const QString& sql) { return m_server->sql(sql).value(0, 0); }

    std::unique_ptr<Entry> form(qint64 recordId = 0) {
        RecordOpen o;
        o.TableCode = o.ViewCode = Entry::Module;
        o.TreeTypeId = 7304;  // the catalogue's tree of the knowledge base
        o.RecordId = recordId;
        o.Rights = KnowledgeRights;
        auto f = std::make_unique<Entry>(dm(), o);
        f->closeStepMs = 0;
        f->show();
        return f;
    }
    static QComboBox* subject(const Entry& f) { return f.editor<QComboBox>(u"sName"); }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql += knowledgeFixtureSql();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().CurrentUserId = 1;
        dm().CurrentUserName = QStringLiteral("admin");
        dm().setClock([] { return KnowledgeNow; });
        service::registerWindows(dm().windows());
        m_unexpectedBoxes = std::make_unique<ui::DialogRecorder>();
    }
    void cleanup() {
        m_unexpectedBoxes.reset();
        m_setup.reset();
        m_server.reset();
    }

    // A new entry: the "FZ-" preview, an emptied number becomes the id, the count starts at 0, the
    // dates land as days; loaded again it shows its cost with two decimals.
    void newEntryTakesItsIdAsNumber() {
        ui::DialogRecorder boxes;
        auto f = form();
        QCOMPARE(f->Edt_sNo->text(), QStringLiteral("FZ-260304-000001"));
        QCOMPARE(f->SEdt_iReadCou->text(), QStringLiteral("0"));
        QVERIFY(f->SEdt_iReadCou->isReadOnly());
        f->Edt_sNo->clear();
        subject(*f)->setEditText(QStringLiteral("上门安装"));
        f->Edt_fMoney->setText(QStringLiteral("80"));
        f->editor<QDateEdit>(u"dLastDate")->setDate(QDate(2026, 2, 1));
        QVERIFY(f->Save());
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(f->saveTag(), 10);
        const qint64 id = f->session().id();
        QVERIFY(id > 0);
        QCOMPARE(f->Edt_sNo->text(), QString::number(id));
        const Dataset row = m_server->sql(
            QStringLiteral(
                "SELECT sNo, iReadCou, fmoney, date(dLastDate + 2415018.5), date(dDate + 2415018.5), "
                "sSortName FROM tlservhelplib WHERE iID=%1")
                .arg(id));
        QCOMPARE(row.value(0, 0).toString(), QString::number(id));
        QCOMPARE(row.value(0, 1).toInt(), 0);
        QCOMPARE(row.value(0, 2).toDouble(), 80.0);
        QCOMPARE(row.value(0, 3).toString(), QStringLiteral("2026-02-01"));
        QCOMPARE(row.value(0, 4).toString(), QStringLiteral("2026-03-04"));
        QCOMPARE(row.value(0, 5).toString(), QStringLiteral("所有服务知识"));
        QCOMPARE(form(id)->Edt_fMoney->text(), QStringLiteral("80.00"));
    }

    // Refusals before anything is written: no entry, no id drawn, the counter as it was.
    void refusedSaves_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<bool>("category");
        QTest::addColumn<QString>("message");
        QTest::newRow("cost no number") << "检修"
                                        << "1.2.3" << true << "service.notMoney";
        QTest::newRow("no category") << "检修"
                                     << "10" << false << "record.needCategory";
        QTest::newRow("failed insert") << "拒收"
                                       << "10" << true << "record.writeFailed";
    }
    void refusedSaves() {
        QFETCH(QString, name);
        QFETCH(QString, cost);
        QFETCH(bool, category);
        QFETCH(QString, message);
        const QString counter = QStringLiteral("SELECT iValue FROM TllMyTable_f WHERE iSerNo=6054");
        const QVariant before = scalar(counter);
        ui::DialogRecorder boxes;
        auto f = form();
        subject(*f)->setEditText(name);
        f->Edt_fMoney->setText(cost);
        if (!category) f->Cbb_sSortName->setCurrentIndex(-1);
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids(), QStringList{message});
        QVERIFY(f->saveTag() != 10);
        QVERIFY(f->session().id() <= 0);
        QVERIFY(f->Lbl_SaveHit->isHidden());
        QCOMPARE(scalar(QStringLiteral("SELECT Count(*) FROM tlservhelplib")).toInt(), 1);
        // A failed insert used its id; a refusal before the write draws none.
        if (message != u"record.writeFailed") QCOMPARE(scalar(counter), before);
    }

    // The list window of a second client counts two reads while the entry is open; the save keeps
    // them, whatever the form loaded.
    void readsCountedMeanwhileSurviveTheSave() {
        auto f = form(5);
        QCOMPARE(f->SEdt_iReadCou->text(), QStringLiteral("3"));
        {
            testkit::ClientFixture other(*m_server);
            KnowledgeListHost host;
            list::RelatedPanel panel(other.dm(), host, nullptr);
            QPlainTextEdit memo;
            for (int read = 0; read < 2; ++read)
                panel.LoadRecordText(memo, QStringLiteral("tlservhelplib"), 5, QStringLiteral("iID"),
                                     QStringLiteral("sMemo"));
        }
        QCOMPARE(scalar(QStringLiteral("SELECT iReadCou FROM tlservhelplib WHERE iID=5")).toInt(), 5);
        subject(*f)->setEditText(QStringLiteral("空调深度清洗"));
        f->Edt_fMoney->setText(QStringLiteral("65"));
        QVERIFY(f->Save());
        const Dataset row =
            m_server->sql(QStringLiteral("SELECT iReadCou, sName, fmoney FROM tlservhelplib WHERE iID=5"));
        QCOMPARE(row.value(0, 0).toInt(), 5);
        QCOMPARE(row.value(0, 1).toString(), QStringLiteral("空调深度清洗"));
        QCOMPARE(row.value(0, 2).toDouble(), 65.0);
    }

    // An entry saved here is a priced item of the service order's picker.
    void savedEntryIsAServiceItem() {
        auto f = form();
        subject(*f)->setEditText(QStringLiteral("管道疏通"));
        f->Edt_fMoney->setText(QStringLiteral("80.00"));
        QVERIFY(f->Save());
        const QString chosenId = QString::number(f->session().id());
        dm().dmNormal().runPicker = [&chosenId](QDialog& d) {
            auto& p = static_cast<TfrmSelPerson&>(d);
            p.prepare();
            for (int i = 0; i < p.lvSomeOne->topLevelItemCount(); ++i) {
                QTreeWidgetItem* item = p.lvSomeOne->topLevelItem(i);
                item->setSelected(item->data(0, Qt::UserRole).toString() == chosenId);
            }
            p.addSelected();
            return p.confirm() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
        RecordOpen o;
        o.TableCode = o.ViewCode = TFmEditserforcust::Module;
        o.TreeTypeId = TFmEditserforcust::CategoryType;
        o.Rights = KnowledgeRights;
        TFmEditserforcust order(dm(), o);
        order.closeStepMs = 0;
        order.show();
        order.PickItem(2);
        QCOMPARE(order.Edt_sItem[1]->text(), QStringLiteral("管道疏通"));
        QCOMPARE(order.Edt_fItem[1]->text(), QStringLiteral("80.00"));
        QCOMPARE(order.editor<QLineEdit>(u"fSerMoney")->text(), QStringLiteral("80.00"));
    }

    void printShowsThePageNumber() {
        if (!testkit::havePdfToText()) QSKIP("pdftotext (poppler-utils) is not installed");
        const QString pdf = m_setup->folder().filePath(QStringLiteral("entry.pdf"));
        auto f = form(5);
        f->runPrintPreview = [&](QPrinter& printer, QWidget&) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            f->paintPrint(printer);
        };
        f->Print();
        const QString text = testkit::pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("第1页")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("空调清洗")), qPrintable(text));
    }
};

ORDIX_TEST(TestKnowledgeBaseForm)
#include "test_tfmedittlserhelib.moc"
