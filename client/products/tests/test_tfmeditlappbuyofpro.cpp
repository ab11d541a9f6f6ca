// The purchase requisition form against a real server: the option lists loaded on demand and once
// each, the rows A to E saved and read back in place, the save's checks, the print.
//
// Fixture: requisition 5 with a status, subject and items in rows A and E; options of the item list
// 6424 ("螺丝" twice in the list, "螺母"), the unit list 6267 ("个") and the status list 6663.
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "clientfixture.h"
#include "dialogs.h"
#include "jetdate.h"
#include "lookup/categorycombo.h"
#include "pdftext.h"
#include "requisitionmessages.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmeditlappbuyofpro.h"

namespace {

QStringList requisitionFixture() {
    return {
        QString::fromUtf8("INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sSortNo, sName) VALUES "
                          "(901, 6424, '', '螺丝'), (902, 6424, '', '螺母'), (903, 6424, '', '螺丝'), "
                          "(904, 6267, '', '个'), (905, 6663, '', '待处理'), (906, 6663, '', '已批准')"),
        QString::fromUtf8(
            "INSERT INTO tlappbuyofpro (iID, sSortNo, sSortName, sNo, shabitus, sName, sProA, sUnitA, "
            "fApCouA, "
            "sProE, sUnitE, fApCouE, dDate) VALUES (5, '0001', '所有采购申请', 'QG-5', '已批准', '办公用品', "
            "'铅笔', '支', 3, '橡皮', '块', 7, 46000)"),
    };
}

}  // namespace

class TestTFmEditlappbuyofpro : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;

    TDM& dm() { return m_setup->dm(); }

    std::unique_ptr<TFmEditlappbuyofpro> open(qint64 record = 0) {
        RecordOpen o;
        o.TableCode = TFmEditlappbuyofpro::Module;
        o.TreeTypeId = TFmEditlappbuyofpro::Module;
        o.RecordId = record;
        o.Rights = QString(25, u'1');
        auto f = std::make_unique<TFmEditlappbuyofpro>(dm(), o);
        f->closeStepMs = 0;
        f->show();
        return f;
    }
    static QComboBox* box(TFmEditlappbuyofpro& f, const QString& column) {
        return f.editor<QComboBox>(column);
    }
    static QStringList items(QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o;
        o.fixtureSql = requisitionFixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
    }
    void cleanup() {
        m_setup.reset();
        m_server.reset();
    }

    // A stored requisition shows its texts over empty lists; "载入选项" fills every list, keeps the
    // texts and, pressed again, still lists each option once. A new one loads them at once.
    void optionListsLoadOnDemandAndOnce() {
        auto f = open(5);
        QCOMPARE(box(*f, QStringLiteral("sProE"))->currentText(), QStringLiteral("橡皮"));
        QCOMPARE(box(*f, QStringLiteral("shabitus"))->currentText(), QStringLiteral("已批准"));
        QVERIFY(!f->optionListsLoaded());
        for (const char* column : {"shabitus", "sProA", "sProE", "sUnitC"})
            QCOMPARE(box(*f, QString::fromLatin1(column))->count(), 0);

        f->SBtn_LoadOption->click();
        f->SBtn_LoadOption->click();
        QVERIFY(f->optionListsLoaded());
        const QStringList bolts{QStringLiteral("螺丝"), QStringLiteral("螺母")};
        for (const char* row : {"A", "B", "C", "D", "E"}) {
            const QString letter = QString::fromLatin1(row);
            QCOMPARE(items(box(*f, u"sPro" + letter)).size(), 2);
            QVERIFY(items(box(*f, u"sPro" + letter)).contains(bolts.first()));
            QCOMPARE(items(box(*f, u"sUnit" + letter)), QStringList{QStringLiteral("个")});
            QCOMPARE(items(box(*f, u"sPurp" + letter)), QStringList());
        }
        QCOMPARE(items(box(*f, QStringLiteral("shabitus"))).size(), 2);
        QCOMPARE(box(*f, QStringLiteral("sProA"))->currentText(), QStringLiteral("铅笔"));
        QCOMPARE(box(*f, QStringLiteral("sProE"))->currentText(), QStringLiteral("橡皮"));
        QCOMPARE(box(*f, QStringLiteral("sUnitB"))->currentText(), QString());
        QCOMPARE(box(*f, QStringLiteral("shabitus"))->currentText(), QStringLiteral("已批准"));
        // Untouched, the loaded lists change nothing a save would write.
        QCOMPARE(f->session().changedColumns(), QStringList());

        auto g = open();
        QVERIFY(g->optionListsLoaded());
        QCOMPARE(box(*g, QStringLiteral("shabitus"))->currentText(), QStringLiteral("待处理"));
        QCOMPARE(items(box(*g, QStringLiteral("sProC"))).size(), 2);
    }

    // A new requisition saved: each row's figures in that row's columns, the number, or the message
    // that stopped the save before anything was written.
    void savingARequisition_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("department");
        QTest::addColumn<QString>("message");
        QTest::newRow("items in row E") << "E"
                                        << "4.5"
                                        << "120.5"
                                        << "QG-X" << true << QString();
        QTest::newRow("items in row B, no number") << "B"
                                                   << "2"
                                                   << ""
                                                   << "" << true << QString();
        QTest::newRow("a quantity that is no number")
            << "C"
            << "5-"
            << "1"
            << "QG-Y" << true << messageId(products::msg::RequisitionNotNumber);
        QTest::newRow("an amount that is no number")
            << "A"
            << "1"
            << "1.2.3"
            << "QG-Z" << true << messageId(products::msg::RequisitionNotNumber);
        QTest::newRow("no department")
            << "A"
            << "1"
            << "1"
            << "QG-W" << false << messageId(products::msg::RequisitionNeedDepartment);
    }
    void savingARequisition() {
        QFETCH(QString, row);
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        QFETCH(QString, number);
        QFETCH(bool, department);
        QFETCH(QString, message);
        ui::DialogRecorder boxes;
        auto f = open();
        QVERIFY(f->Edt_sNo->text().startsWith(QStringLiteral("QG-")));
        if (!department) f->Cbb_sSortName->setCurrentIndex(-1);
        f->Edt_sNo->setText(number);
        box(*f, u"sPro" + row)->setEditText(QStringLiteral("订书机"));
        box(*f, u"sUnit" + row)->setEditText(QStringLiteral("台"));
        f->editor<QLineEdit>(QString(u"fApCou" + row))->setText(quantity);
        f->editor<QLineEdit>(QString(u"fCeCou" + row))->setText(QStringLiteral("1.25"));
        f->editor<QDateEdit>(QString(u"dDate" + row))->setDate(QDate(2026, 3, 9));
        f->editor<QLineEdit>(u"fappMoney")->setText(amount);
        QCOMPARE(f->Save(), message.isEmpty());
        QCOMPARE(boxes.ids(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(f->saveTag() == RecordSession::SavedFlag, message.isEmpty());
        const QString count = QStringLiteral("SELECT COUNT(*) FROM tlappbuyofpro");
        if (!message.isEmpty()) {
            QCOMPARE(m_server->sql(count).value(0, 0).toInt(), 1);
            QCOMPARE(f->recordTag(), -1);
            return;
        }
        const qint64 id = f->recordTag();
        const Dataset d = m_server->sql(
            QStringLiteral(
                "SELECT sNo, fappMoney, sPro%1, sUnit%1, fApCou%1, fCeCou%1, dDate%1, 0, 0, sProA, "
                "fApCouA, shabitus FROM tlappbuyofpro WHERE iID=%2")
                .arg(row)
                .arg(id));
        QCOMPARE(d.value(0, 0).toString(), number.isEmpty() ? QString::number(id) : number);
        QCOMPARE(d.value(0, 1).toDouble(), amount.isEmpty() ? 0.0 : amount.toDouble());
        QCOMPARE(d.value(0, 2).toString(), QStringLiteral("订书机"));
        QCOMPARE(d.value(0, 3).toString(), QStringLiteral("台"));
        QCOMPARE(d.value(0, 4).toDouble(), quantity.toDouble());
        QCOMPARE(d.value(0, 5).toDouble(), 1.25);
        const QVariant needed = d.value(0, 6);
        QCOMPARE(needed.typeId() == QMetaType::Double ? jetdate::toDate(needed.toDouble()) : needed.toDate(),
                 QDate(2026, 3, 9));
        if (row != u"A") {
            QCOMPARE(d.value(0, 9).toString(), QString());
            QCOMPARE(d.value(0, 10).toDouble(), 0.0);
        }
        QCOMPARE(d.value(0, 11).toString(), QStringLiteral("待处理"));

        // Read back, the row holds its own values and no other row took them.
        auto g = open(id);
        QCOMPARE(box(*g, u"sPro" + row)->currentText(), QStringLiteral("订书机"));
        QCOMPARE(g->value(QString(u"fApCou" + row)).toDouble(), quantity.toDouble());
        for (const char* other : {"A", "B", "C", "D", "E"})
            if (row != QLatin1String(other))
                QCOMPARE(box(*g, u"sPro" + QLatin1String(other))->currentText(), QString());
    }

    // The print is the panel with its title, on A4 without the page footer.
    void printsTheFormWithItsTitle() {
        if (!testkit::havePdfToText()) QSKIP("pdftotext (poppler-utils) is not installed");
        const QString path = m_setup->folder().filePath(QStringLiteral("requisition.pdf"));
        auto f = open(5);
        QPageLayout layout;
        f->runPrintPreview = [&](QPrinter& printer, QWidget&) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            f->paintPrint(printer);
            layout = printer.pageLayout();
        };
        f->Sbtn_Print->click();
        QCOMPARE(layout.pageSize().id(), QPageSize::A4);
        const QString text = testkit::pdfText(path);
        // The reader spaces the title's letters as it likes.
        QVERIFY2(QString(text)
                     .remove(QRegularExpression(QStringLiteral("\\s")))
                     .contains(QStringLiteral("请购单")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("橡皮")));
        QVERIFY(!text.contains(QStringLiteral("第1页")));
    }
};

ORDIX_TEST(TestTFmEditlappbuyofpro)
#include "test_tfmeditlappbuyofpro.moc"
