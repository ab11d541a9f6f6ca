// The service order's prints against a real server: the HTML page filled from the user's GBK
// template (the saved order's values, escaped; the total field as shown; empty dates), the places
// of template and page, the missing template, the print right, and the panel print to PDF with its
// remarks list.
//
// Fixture: order 7 "<b>x</b>", fees 30 and 120 under a total of 150, a memo of three lines, no start
// or end (day 0).
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "clientfixture.h"
#include "desktopbrowser.h"
#include "dialogs.h"
#include "dialogs/htmlprintmessages.h"
#include "dm/tdmnormal.h"
#include "gbk.h"
#include "jetdate.h"
#include "pdftext.h"
#include "query/vendorpages.h"
#include "service.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmeditserforcust.h"

namespace {

using Order = TFmEditserforcust;

QString rightsWith(std::initializer_list<int> positions) {
    QString r(25, u'0');
    for (int p : positions) r[p - 1] = u'1';
    return r;
}
const QString PrintRights = rightsWith({11, 12, 13, 14});

QString orderFixtureSql() {
    const double accepted = jetdate::fromDateTime(QDateTime(QDate(2026, 3, 4), QTime(8, 15)));
    const double booked = jetdate::fromDateTime(QDateTime(QDate(2026, 3, 5), QTime(9, 30)));
    return QStringLiteral(
               "INSERT INTO tlserforcust (iID, sSortNo, sSortName, sNo, sName, sHabitus, sAskType, sEmAgent, "
               "sCompanyCus, sLmCus, sPhoneCus, sBookType, sSerLM, sBookAddr, sermode, sCusevalu, fSerMoney, "
               "sItem01, fItem01, sItem02, fItem02, fItem03, fItem04, fItem05, dBegdate, dEnddate, dDate, "
               "dBook, sMemo, iFK6061, iFK6066) VALUES (7, '0001', '所有服务单据', 'FW-7', '<b>x</b>', "
               "'受理中', "
               "'电话', 'admin', 'A&B', '王经理', '13900000001', '上门', 'zhang', '文三路1号', '现场', "
               "'满意', "
               "150, '清洗', 30, '更换', 120, 0, 0, 0, 0, 0, %1, %2, "
               "'一' || char(13) || char(10) || '二' || char(13) || char(10) || '三', -1, -1)")
        .arg(accepted, 0, 'f', 10)
        .arg(booked, 0, 'f', 10);
}

const char* const Placeholders[] = {"[编号]",      "[受理方式]",  "[受理时间]",  "[主题]",      "[受理人]",
                                    "[客户单位]",  "[姓名]",      "[电话]",      "[预约时间]",  "[预约方式]",
                                    "[服务人员]",  "[预约地点]",  "[服务方式]",  "[费用]",      "[客户评分]",
                                    "[开始时间]",  "[结束时间]",  "[服务项目1]", "[费用1]",     "[服务项目2]",
                                    "[费用2]",     "[服务项目3]", "[费用3]",     "[服务项目4]", "[费用4]",
                                    "[服务项目5]", "[费用5]",     "[备注说明]",  "[金额大写]"};

// Each placeholder on a line of its own as "{name}=[name]|".
QByteArray everyPlaceholder() {
    QString text = QStringLiteral("<html><body>\n");
    for (const char* p : Placeholders) {
        QString key = QString::fromUtf8(p);
        key.replace(u'[', u'{').replace(u']', u'}');
        text += key + u'=' + QString::fromUtf8(p) + QStringLiteral("|\n");
    }
    text += QStringLiteral("</body></html>\n");
    return gbk::encode(text);
}

QMap<QString, QString> valuesOf(const QString& page) {
    QMap<QString, QString> values;
    static const QRegularExpression entry(QStringLiteral("\\{([^}]+)\\}=(.*?)\\|"),
                                          QRegularExpression::DotMatchesEverythingOption);
    for (auto it = entry.globalMatch(page); it.hasNext();) {
        const auto m = it.next();
        values.insert(u'[' + m.captured(1) + u']', m.captured(2));
    }
    return values;
}

// Lets every waiting layout run, the nested ones after their parents'.
void settle() {
    for (int round = 0; round < 5; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QTest::qWait(20);
    }
}

}  // namespace

class TestServiceOrderPrint : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;
    QTemporaryDir m_program;

    TDM& dm() { return m_setup->dm(); }
    QString userFolder() { return HtmlTemplatePrinter::templateFolder(dm().dmNormal().UserDataDir); }
    QString output() { return QDir(userFolder()).filePath(QStringLiteral("af01.htm")); }

    std::unique_ptr<Order> form(qint64 record, const QString& rights = PrintRights) {
        RecordOpen o;
        o.TableCode = o.ViewCode = Order::Module;
        o.TreeTypeId = Order::CategoryType;
        o.RecordId = record;
        o.Rights = rights;
        auto f = std::make_unique<Order>(dm(), o);
        f->closeStepMs = 0;
        // The samples beside the program stay out of the way.
        f->htmlPrint.programDir = m_program.path();
        f->show();
        return f;
    }
    static void put(const QString& folder, const QString& name, const QByteArray& bytes) {
        QDir().mkpath(folder);
        QFile f(QDir(folder).filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QString read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? gbk::decode(f.readAll()) : QString();
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql << orderFixtureSql();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().CurrentUserId = 1;
        dm().CurrentUserName = QStringLiteral("admin");
        service::registerWindows(dm().windows());
        QVERIFY(m_program.isValid());
        QDir(userFolder()).removeRecursively();
    }
    void cleanup() {
        m_setup.reset();
        m_server.reset();
    }

    // The saved order fills "fwd01.htm" (over "fwd01.html"), its text escaped, its memo a line each,
    // its empty start and end empty; of the unsaved edits only the total shows, in "[金额大写]". The
    // page lands in the user's data folder and opens in the desktop's browser.
    void htmlPageHoldsTheSavedOrder() {
        put(userFolder(), QStringLiteral("fwd01.htm"), everyPlaceholder());
        put(userFolder(), QStringLiteral("fwd01.html"), "[other]");
        ui::DialogRecorder boxes;
        ui::DesktopBrowserRecorder browser;
        auto f = form(7);
        f->editor<QComboBox>(u"sName")->setEditText(QStringLiteral("未保存的主题"));
        f->Edt_fItem[0]->selectAll();
        QTest::keyClicks(f->Edt_fItem[0], QStringLiteral("50"));
        QCOMPARE(f->editor<QLineEdit>(u"fSerMoney")->text(), QStringLiteral("170.00"));
        f->PMN_P_ZDY_Html01->trigger();
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(browser.urls(), QList<QUrl>{QUrl::fromLocalFile(output())});
        const QString page = read(output());
        QVERIFY2(!page.contains(QStringLiteral("[other]")), qPrintable(page));
        const QMap<QString, QString> v = valuesOf(page);
        QCOMPARE(v.size(), qsizetype(std::size(Placeholders)));
        const QMap<QString, QString> expected{
            {"[编号]", "FW-7"},           {"[受理方式]", "电话"},
            {"[受理时间]", "2026-03-04"}, {"[主题]", "&lt;b&gt;x&lt;/b&gt;"},
            {"[客户单位]", "A&amp;B"},    {"[预约时间]", "2026-03-05 09:30"},
            {"[服务人员]", "zhang"},      {"[服务方式]", "现场"},
            {"[客户评分]", "满意"},       {"[费用]", "150.00"},
            {"[开始时间]", ""},           {"[结束时间]", ""},
            {"[服务项目1]", "清洗"},      {"[费用1]", "30.00"},
            {"[费用2]", "120.00"},        {"[服务项目3]", ""},
            {"[费用5]", "0.00"},          {"[备注说明]", "一 <br /> \r\n二 <br /> \r\n三 <br /> \r\n"},
            {"[金额大写]", "170.00"},
        };
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(v.value(it.key()), it.value());
    }

    // An order never saved has no row: only the total is put in.
    void unsavedOrderFillsOnlyTheTotal() {
        put(userFolder(), QStringLiteral("fwd01.htm"), everyPlaceholder());
        ui::DesktopBrowserRecorder browser;
        auto f = form(0);
        f->Edt_fItem[0]->selectAll();
        QTest::keyClicks(f->Edt_fItem[0], QStringLiteral("12"));
        f->PMN_P_ZDY_Html01->trigger();
        const QMap<QString, QString> v = valuesOf(read(output()));
        QCOMPARE(v.value(QStringLiteral("[金额大写]")), QStringLiteral("12.00"));
        QCOMPARE(v.value(QStringLiteral("[编号]")), QStringLiteral("[编号]"));
    }

    // With the desktop's opener installed but no program for a page (no browser), the opener ends
    // in failure once it has looked: the user is told where the page is, as where no opener starts.
    // An opener that opens it says nothing.
    void aPageNoProgramOpensIsSaid_data() {
        QTest::addColumn<int>("openerExit");
        QTest::addColumn<bool>("told");
        QTest::newRow("no browser (xdg-open exits 3)") << 3 << true;
        QTest::newRow("opened") << 0 << false;
    }
    void aPageNoProgramOpensIsSaid() {
        QFETCH(int, openerExit);
        QFETCH(bool, told);
        put(userFolder(), QStringLiteral("fwd01.htm"), everyPlaceholder());
        QTemporaryDir bin;
        QVERIFY(bin.isValid());
        const QString opener = bin.filePath(QStringLiteral("xdg-open"));
        put(bin.path(), QStringLiteral("xdg-open"),
            QStringLiteral("#!/bin/sh\necho \"$1\" > \"%1/opened\"\nexit %2\n")
                .arg(bin.path())
                .arg(openerExit)
                .toUtf8());
        QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);
        const auto restorePath = qScopeGuard([&] { qputenv("PATH", path); });
        ui::DialogRecorder boxes;
        auto f = form(7);
        f->PMN_P_ZDY_Html01->trigger();
        QTRY_VERIFY(QFile::exists(bin.filePath(QStringLiteral("opened"))));
        if (told) {
            QTRY_COMPARE(boxes.ids(), QStringList{QString::fromLatin1(client::msg::PrintPageNotOpened.id)});
            QVERIFY(boxes.lastText().contains(output()));
        } else {
            QTest::qWait(300);
            QCOMPARE(boxes.ids(), QStringList());
        }
        QVERIFY(QFile::exists(output()));
    }

    // No template: the question names where to put it, Yes opens our page; nothing is written.
    void aMissingTemplateAsks() {
        ui::DialogRecorder boxes;
        boxes.defaultAnswer = true;
        ui::DesktopBrowserRecorder browser;
        auto f = form(7);
        f->PMN_P_ZDY_Html01->trigger();
        QCOMPARE(boxes.ids(), QStringList{QString::fromLatin1(client::msg::PrintTemplateMissing.id)});
        QVERIFY(boxes.lastText().contains(
            QDir::toNativeSeparators(QDir(userFolder()).filePath(QStringLiteral("fwd01.htm")))));
        QCOMPARE(browser.urls(), QList<QUrl>{QUrl(QString::fromLatin1(client::VendorPageUrl))});
        QVERIFY(!QFile::exists(output()));
    }

    void withoutThePrintRightNothingPrints() {
        put(userFolder(), QStringLiteral("fwd01.htm"), everyPlaceholder());
        ui::DialogRecorder boxes;
        ui::DesktopBrowserRecorder browser;
        auto f = form(7, rightsWith({11, 12, 13}));
        bool previewed = false;
        f->runPrintPreview = [&](QPrinter&, QWidget&) { previewed = true; };
        f->PMN_P_Print->trigger();
        f->PMN_P_ZDY_Html01->trigger();
        QCOMPARE(boxes.ids(), QStringList(2, QString::number(TdmNormal::RightsHintId)));
        QVERIFY(!previewed);
        QVERIFY(!QFile::exists(output()));
        QVERIFY(browser.urls().isEmpty());
    }

    // A new order's first panel print leaves six blank lines for the remarks, the second prints the
    // memo; neither has a page footer. The list never stays on screen.
    void panelPrintRemarks() {
        if (!testkit::havePdfToText()) QSKIP("pdftotext (poppler-utils) is not installed");
        const QString pdf = m_setup->folder().filePath(QStringLiteral("order.pdf"));
        auto f = form(0);
        f->editor<QPlainTextEdit>(u"sMemo")->setPlainText(QStringLiteral("带梯子上门"));
        QString remarks;
        f->runPrintPreview = [&](QPrinter& printer, QWidget&) {
            remarks = f->LV_Print->topLevelItem(0)->text(0);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            f->paintPrint(printer);
        };
        QString blank;
        for (int line = 0; line < 6; ++line) blank += QString(11, u' ') + u'\n';
        for (const QString& expected : {blank, QStringLiteral("带梯子上门")}) {
            QFile::remove(pdf);
            f->PMN_P_Print->trigger();
            QCOMPARE(remarks, expected);
            const QString text = testkit::pdfText(pdf);
            QVERIFY2(text.contains(QStringLiteral("备注说明")), qPrintable(text));
            QCOMPARE(text.contains(QStringLiteral("带梯子上门")), expected != blank);
            QVERIFY2(!text.contains(QStringLiteral("第1页")), qPrintable(text));
            QVERIFY(f->LV_Print->isHidden());
            QCOMPARE(f->LV_Print->topLevelItem(0)->text(0), QStringLiteral("内容："));
        }
    }

    // The order keeps its size while its panel prints and after: the remarks list shown for paper
    // must not grow the window (it grew from 680 to 768 pixels and stayed so).
    void panelPrintKeepsTheOrdersSize() {
        auto f = form(7);
        f->editor<QPlainTextEdit>(u"sMemo")->setPlainText(QStringLiteral("带梯子上门\n").repeated(12));
        settle();
        const QSize before = f->size();
        QSize during;
        f->runPrintPreview = [&](QPrinter& printer, QWidget&) {
            settle();
            during = f->size();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(m_setup->folder().filePath(QStringLiteral("size.pdf")));
            f->paintPrint(printer);
            settle();
            during = during.expandedTo(f->size());
        };
        f->PMN_P_Print->trigger();
        settle();
        QCOMPARE(during, before);
        QCOMPARE(f->size(), before);
    }

    // The same through the print preview itself, as a user prints: once the preview is closed the
    // order has its size again and lays out as before, on a laptop's screen too, where its body
    // scrolls (it stayed 778x768 there).
    void previewedPrintKeepsTheOrdersSize() {
        auto f = form(7);
        f->editor<QPlainTextEdit>(u"sMemo")->setPlainText(QStringLiteral("带梯子上门\n").repeated(12));
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        settle();
        const QSize before = f->size();
        const QSize least = f->layout()->totalMinimumSize();
        int previewed = 0;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, &closer, [&] {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            auto* pages = preview ? preview->findChild<QPrintPreviewWidget*>() : nullptr;
            if (!pages || pages->pageCount() == 0) return;
            previewed = pages->pageCount();
            // Looked at a while, then closed by Esc.
            closer.stop();
            QTest::qWait(500);
            QTest::keyClick(preview, Qt::Key_Escape);
        });
        closer.start(50);
        // Chosen from the print menu as a user chooses it.
        f->Sbtn_Print->click();
        QTRY_VERIFY(f->PMN_Print->isVisible());
        QTest::keyClick(f->PMN_Print, Qt::Key_Down);
        QTest::keyClick(f->PMN_Print, Qt::Key_Return);
        closer.stop();
        QVERIFY(previewed > 0);
        QVERIFY(!f->PMN_Print->isVisible());
        settle();
        QCOMPARE(f->size(), before);
        QCOMPARE(f->layout()->totalMinimumSize(), least);
        QVERIFY(f->LV_Print->isHidden());
    }

    // A remark longer than its column prints whole, wrapped at the column's width: Chinese with
    // characters outside the basic plane, a Latin line with spaces, a Latin word longer than the line,
    // and a remark longer than a sheet, which goes on onto the next between two lines. Its lines are
    // drawn in order, none past the paper's edge, and the subject and the order's other texts stay
    // where they were, none drawn over.
    void panelPrintCarriesTheWholeRemark_data() {
        QTest::addColumn<QString>("memo");
        QTest::addColumn<int>("sheets");
        QTest::newRow("500 Chinese characters, 𠮷 and 😀")
            << (QStringLiteral("客户反映打印机卡纸需上门检修并更换搓纸轮𠮷😀").repeated(23) +
                QStringLiteral("完"))
            << 1;
        QTest::newRow("160 Latin characters with spaces")
            << QStringLiteral("Please bring a ladder and two spare rollers; ").repeated(4).left(160) << 1;
        QTest::newRow("a Latin word longer than the line")
            << QStringLiteral("Pneumonoultramicroscopicsilicovolcanoconiosis").repeated(4) << 1;
        QString sheetLong;
        for (int line = 1; line <= 200; ++line)
            sheetLong += QStringLiteral("第%1条：客户要求每周上门巡检一次并记录设备运行状态。").arg(line);
        QTest::newRow("longer than a sheet") << sheetLong << 2;
    }
    void panelPrintCarriesTheWholeRemark() {
        QFETCH(QString, memo);
        QFETCH(int, sheets);
        if (!testkit::havePdfToText()) QSKIP("pdftotext (poppler-utils) is not installed");
        const QString pdf = m_setup->folder().filePath(QStringLiteral("remark.pdf"));
        QFile::remove(pdf);
        auto f = form(7);
        f->editor<QPlainTextEdit>(u"sMemo")->setPlainText(memo);
        f->runPrintPreview = [&](QPrinter& printer, QWidget&) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            f->paintPrint(printer);
        };
        f->PMN_P_Print->trigger();
        QVERIFY(QFile::exists(pdf));
        QVERIFY2(testkit::pdfPageCount(pdf) >= sheets,
                 qPrintable(QString::number(testkit::pdfPageCount(pdf))));
        // In the order the pages draw them: a run of lines on each sheet, each going on where the
        // last stopped (the sheet's other texts are drawn after its part of the list).
        const QString drawn = testkit::pdfText(pdf, testkit::PdfOrder::Drawn);
        const QString rest = testkit::notDrawnInOrder(drawn, memo);
        QVERIFY2(rest.isEmpty(), qPrintable(QStringLiteral("not printed: ") + rest.left(40) + u'\n' + drawn));
        QVERIFY2(!drawn.contains(u'…'), qPrintable(drawn));
        const QList<testkit::PdfWord> words = testkit::pdfWords(pdf);
        for (qsizetype a = 0; a < words.size(); ++a) {
            // A4 portrait.
            QVERIFY2(words[a].box.right() <= 595.5, qPrintable(words[a].text));
            for (qsizetype b = a + 1; b < words.size(); ++b)
                QVERIFY2(words[a].page != words[b].page ||
                             !words[a].box.adjusted(0.5, 0.5, -0.5, -0.5).intersects(words[b].box),
                         qPrintable(words[a].text + QStringLiteral(" runs into ") + words[b].text));
        }
        for (const char* shown : {"FW-7", "王经理", "文三路1号", "合计费用"})
            QVERIFY2(drawn.contains(QString::fromUtf8(shown)),
                     qPrintable(QString::fromUtf8(shown) + u'\n' + drawn));
    }

    // The panel prints the order as its panel holds it, its number first; the status, importance,
    // urgency, the message option and the pages of remarks and attachments are not printed.
    void panelPrintHoldsTheOrderNotItsState() {
        if (!testkit::havePdfToText()) QSKIP("pdftotext (poppler-utils) is not installed");
        const QString pdf = m_setup->folder().filePath(QStringLiteral("state.pdf"));
        auto f = form(7);
        f->runPrintPreview = [&](QPrinter& printer, QWidget&) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            f->paintPrint(printer);
        };
        f->PMN_P_Print->trigger();
        const QString text = testkit::pdfText(pdf);
        for (const char* shown : {"编号：", "FW-7", "受理方式：", "受理时间：", "主题：", "受理人：",
                                  "客户单位：", "王经理", "预约时间：", "服务人员：", "预约地点：",
                                  "文三路1号", "服务方式：", "客户评分：", "清洗", "合计费用", "备注说明："})
            QVERIFY2(text.contains(QString::fromUtf8(shown)),
                     qPrintable(QString::fromUtf8(shown) + u'\n' + text));
        for (const char* left : {"状态", "受理中", "重要", "紧急", "自动发消息", "相关附件"})
            QVERIFY2(!text.contains(QString::fromUtf8(left)),
                     qPrintable(QString::fromUtf8(left) + u'\n' + text));
        // The form on screen still shows them.
        QVERIFY(f->CHB_AutoMsgRmd->isVisible() && f->PageControl1->isVisible());
    }
};

ORDIX_TEST(TestServiceOrderPrint)
#include "test_serviceorderprint.moc"
