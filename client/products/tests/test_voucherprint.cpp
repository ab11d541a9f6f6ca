// The stock voucher's prints against a real server: the HTML pages filled from the user's GBK
// templates (every placeholder, prices by right and menu entry, escaped record text, the places of
// templates and pages), the panel prints to PDF, the title, and the lines as a print list.
//
// Fixture: stock-out voucher 501 (company "<b>A&B</b>", memo of two lines, no delivery date: day
// 0) with lines P1 2 x 20 and P2 3 x 20 (discounted 18); stock-in voucher 601 with one line P1 4 x 10.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "clientfixture.h"
#include "desktopbrowser.h"
#include "dialogs.h"
#include "dialogs/htmlprintmessages.h"
#include "gbk.h"
#include "lineframe/tframeditselpro.h"
#include "pdftext.h"
#include "products.h"
#include "query/vendorpages.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmedittlexpopromang.h"

namespace {

using Form = TFmEdittlExpoPromang;

QString rightsWith(std::initializer_list<int> positions) {
    QString r(25, u'0');
    for (int p : positions) r[p - 1] = u'1';
    return r;
}
const QString AllRights = rightsWith({11, 12, 13, 14, 17});

QStringList printFixture() {
    return {
        QString::fromUtf8(
            "INSERT INTO tlExpoProMang (iID, sSortNo, sSortName, sNo, shabitus, sInProCom, sInProAdd, "
            "sExpoProCom, sExproProAdd, dInPro, dDate, fMoney, sName, sTransMode, fTransmon, sPay, sEmAgent, "
            "sMemo, sCusLM, sPhoneCust, sEmSale) VALUES (501, '0001', '所有出库单', 'CK-501', '未出库', "
            "'<b>A&B</b>', '北京路1号', '本公司', '一号库', 0, 46357, 94, 'XS-9', 'YD-77', 12.5, '到付', "
            "'admin', '第一行' || char(13) || char(10) || '第二行', '张三', '010-1234', '李四')"),
        QString::fromUtf8(
            "INSERT INTO tjExpoProLit (iID, iRowNo, iFK6072, sNo, sName, ddate, sMemo, swarehouse, iNumber, "
            "fEachPrice, fdisPrice, fTotalPrice, fRealTotalPrice) VALUES "
            "(51, 1, 501, 'P1', '甲品', 46000, '行备注', '总仓库', 2, 20, 20, 40, 40), "
            "(52, 2, 501, 'P2', '乙品', 46000, '', '总仓库', 3, 20, 18, 60, 54)"),
        QString::fromUtf8(
            "INSERT INTO tlInpoProMang (iID, sSortNo, sSortName, sNo, shabitus, sInProCom, sInProAdd, "
            "sExpoProCom, sExproProAdd, dInPro, dDate, dmonylim, fMoney, sName, sTransMode, fTransmon, sPay, "
            "sEmAgent, sMemo, sCusLM, sPhoneCust, sEmSale) VALUES (601, '0001', '所有入库单', 'RK-601', "
            "'未入库', '供方甲', '南京路2号', '本公司', '二号库', 46359, 46357, 46389, 40, 'CG-3', '汽运', "
            "0, "
            "'现付', 'admin', '', '王五', '020-5678', '赵六')"),
        QString::fromUtf8(
            "INSERT INTO tjInpoProLit (iID, iRowNo, iFK6071, sNo, sName, swarehouse, iNumber, fEachPrice, "
            "fdisPrice, fTotalPrice, fRealTotalPrice) VALUES (61, 1, 601, 'P1', '甲品', '总仓库', 4, 10, 10, "
            "40, 40)"),
    };
}

// Every placeholder of a kind, one a line as "{name}=[name]|", the product table last.
const char* const StockOutPlaceholders[] = {
    "[交货限期]", "[出库单号]", "[收货单位]", "[联系人]",   "[收货地址]", "[联系电话]", "[出货地址]",
    "[供货单位]", "[运单号码]", "[运输费用]", "[运费支付]", "[经办人]",   "[出库日期]", "[业务员]",
    "[销售单号]", "[总数]",     "[总额]",     "[折后总额]", "[金额大写]", "[备注说明]", "[产品明细]"};
const char* const StockInPlaceholders[] = {
    "[交货限期]", "[入库单号]", "[供货单位]", "[联系人]",   "[供货地址]", "[联系电话]", "[收货地址]",
    "[收货单位]", "[运输方式]", "[运输费用]", "[运费支付]", "[经办人]",   "[入库日期]", "[付款期限]",
    "[采购员]",   "[总数]",     "[总额]",     "[折后总额]", "[金额大写]", "[备注说明]", "[产品明细]"};

template <std::size_t N>
QByteArray templateOf(const char* const (&placeholders)[N]) {
    QString text = QStringLiteral("<html><body>\n");
    for (const char* p : placeholders) {
        QString key = QString::fromUtf8(p);
        key.replace(u'[', u'{').replace(u']', u'}');
        text += key + u'=' + QString::fromUtf8(p) + QStringLiteral("|\n");
    }
    text += QStringLiteral("</body></html>\n");
    return gbk::encode(text);
}

// The value each placeholder took, by the placeholder, from "{name}=value|" (a value may span lines).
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

// The page size of the first page of a PDF, in millimetres.
QSizeF pdfPageMm(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    static const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    const auto m = box.match(QString::fromLatin1(f.readAll()));
    if (!m.hasMatch()) return {};
    return {m.captured(1).toDouble() * 25.4 / 72, m.captured(2).toDouble() * 25.4 / 72};
}

}  // namespace

class TestVoucherPrint : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;
    QTemporaryDir m_program;

    TDM& dm() { return m_setup->dm(); }
    QString userFolder() { return HtmlTemplatePrinter::templateFolder(dm().dmNormal().UserDataDir); }
    QString programFolder() { return HtmlTemplatePrinter::templateFolder(m_program.path()); }

    std::unique_ptr<Form> form(int code, qint64 record, const QString& rights = AllRights) {
        RecordOpen o;
        o.TableCode = code;
        o.TreeTypeId = code == Form::StockIn ? 6540 : 6541;
        o.RecordId = record;
        o.Rights = rights;
        auto f = std::make_unique<Form>(dm(), o);
        f->closeStepMs = 0;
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
    static QString page(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? gbk::decode(f.readAll()) : QString();
    }
    static void trigger(Form& f, const char* action) {
        QAction* a = f.findChild<QAction*>(QString::fromLatin1(action));
        QVERIFY2(a, action);
        a->trigger();
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql << printFixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().CurrentUserName = QStringLiteral("admin");
        products::registerWindows(dm().windows());
        QVERIFY(m_program.isValid());
        QDir(programFolder()).removeRecursively();
        QDir(userFolder()).removeRecursively();
    }
    void cleanup() {
        m_setup.reset();
        m_server.reset();
    }

    // Each template found (the user's before the program's, ".htm" before ".html") fills every
    // placeholder of its kind, each occurrence, and lands as GBK lines ending CR LF in the user's
    // data folder, which the desktop's browser is asked to open.
    void templatesFillEveryPlaceholder_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("templateFile");
        QTest::addColumn<bool>("inUserFolder");
        QTest::addColumn<QString>("output");
        QTest::newRow("stock-in rkd01") << Form::StockIn << "PMN_P_ZDY_Html01"
                                        << "rkd01.htm" << false << "ar01.htm";
        QTest::newRow("stock-in, only rkd01.html") << Form::StockIn << "PMN_P_ZDY_Html01"
                                                   << "rkd01.html" << false << "ar01.htm";
        QTest::newRow("stock-out ckd01 of the user") << Form::StockOut << "PMN_P_ZDY_Html01"
                                                     << "ckd01.htm" << true << "ac01.htm";
        QTest::newRow("stock-out ckd02") << Form::StockOut << "PMN_P_ZDY_Html02"
                                         << "ckd02.html" << true << "ac02.htm";
    }
    void templatesFillEveryPlaceholder() {
        QFETCH(int, kind);
        QFETCH(QString, action);
        QFETCH(QString, templateFile);
        QFETCH(bool, inUserFolder);
        QFETCH(QString, output);
        const bool in = kind == Form::StockIn;
        QByteArray bytes = in ? templateOf(StockInPlaceholders) : templateOf(StockOutPlaceholders);
        bytes +=
            gbk::encode(in ? QStringLiteral("again [入库单号]\n") : QStringLiteral("again [出库单号]\n"));
        put(inUserFolder ? userFolder() : programFolder(), templateFile, bytes);
        // A template the user keeps wins over the program's of the same name.
        if (inUserFolder) put(programFolder(), templateFile, "[shipped]");

        ui::DesktopBrowserRecorder browser;
        auto f = form(kind, in ? 601 : 501);
        trigger(*f, action.toLatin1().constData());
        const QString path = QDir(userFolder()).filePath(output);
        QCOMPARE(browser.urls(), QList<QUrl>{QUrl::fromLocalFile(path)});
        QFile raw(path);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QByteArray written = raw.readAll();
        QVERIFY(written.endsWith("\r\n"));
        QCOMPARE(written.count("\r\n"), written.count('\n'));
        const QString text = gbk::decode(written);
        QVERIFY2(!text.contains(QStringLiteral("[shipped]")), qPrintable(text));
        const QMap<QString, QString> v = valuesOf(text);
        QCOMPARE(v.size(), 21);
        for (auto it = v.cbegin(); it != v.cend(); ++it)
            QVERIFY2(!it.value().contains(u'['), qPrintable(it.key() + u'=' + it.value()));
        QCOMPARE(v.value(QStringLiteral("[交货限期]")), in ? QStringLiteral("2026-12-03") : QString());
        QCOMPARE(v.value(QStringLiteral("[运输费用]")),
                 in ? QStringLiteral("0.00") : QStringLiteral("12.50"));
        QCOMPARE(v.value(QStringLiteral("[联系人]")), in ? QStringLiteral("王五") : QStringLiteral("张三"));
        if (in) {
            QCOMPARE(v.value(QStringLiteral("[入库单号]")), QStringLiteral("RK-601"));
            QCOMPARE(v.value(QStringLiteral("[入库日期]")), QStringLiteral("2026-12-01"));
            QCOMPARE(v.value(QStringLiteral("[付款期限]")), QStringLiteral("2027-01-02"));
            QCOMPARE(v.value(QStringLiteral("[供货单位]")), QStringLiteral("供方甲"));
            QCOMPARE(v.value(QStringLiteral("[收货单位]")), QStringLiteral("本公司"));
            QCOMPARE(v.value(QStringLiteral("[运输方式]")), QStringLiteral("汽运"));
            QCOMPARE(v.value(QStringLiteral("[采购员]")), QStringLiteral("赵六"));
            QCOMPARE(v.value(QStringLiteral("[总数]")), QStringLiteral("4"));
            QVERIFY(text.contains(QStringLiteral("again RK-601")));
        } else {
            QCOMPARE(v.value(QStringLiteral("[出库单号]")), QStringLiteral("CK-501"));
            QCOMPARE(v.value(QStringLiteral("[出库日期]")), QStringLiteral("2026-12-01"));
            // Record text is escaped; the memo's lines end " <br /> ".
            QCOMPARE(v.value(QStringLiteral("[收货单位]")), QStringLiteral("&lt;b&gt;A&amp;B&lt;/b&gt;"));
            QCOMPARE(v.value(QStringLiteral("[备注说明]")),
                     QStringLiteral("第一行 <br /> \r\n第二行 <br /> \r\n"));
            QCOMPARE(v.value(QStringLiteral("[销售单号]")), QStringLiteral("XS-9"));
            QCOMPARE(v.value(QStringLiteral("[运单号码]")), QStringLiteral("YD-77"));
            QCOMPARE(v.value(QStringLiteral("[业务员]")), QStringLiteral("李四"));
            QCOMPARE(v.value(QStringLiteral("[总数]")), QStringLiteral("5"));
            QVERIFY(text.contains(QStringLiteral("again CK-501")));
        }
        QVERIFY(v.value(QStringLiteral("[产品明细]")).startsWith(QStringLiteral("<table")));
        QVERIFY(
            v.value(QStringLiteral("[产品明细]")).contains(QStringLiteral("<td height=\"21\">甲品 </td>")));
    }

    // The price placeholders and the product table's price columns by right 17 and menu entry.
    void pricesFollowTheRightAndTheEntry_data() {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("discounted");
        QTest::addColumn<QString>("inWords");
        QTest::addColumn<bool>("priceColumns");
        const QString upper = TDM::AmountToChineseUpper(94);
        QTest::newRow("with the right") << AllRights << "PMN_P_ZDY_Html01"
                                        << "100.00"
                                        << "94.00" << upper << true;
        QTest::newRow("masked even with the right") << AllRights << "PMN_P_ZDY_Wj_Html01"
                                                    << "***"
                                                    << "***"
                                                    << "***" << false;
        for (const char* action : {"PMN_P_ZDY_Html01", "PMN_P_ZDY_Wj_Html01"})
            QTest::addRow("without the right, %s", action) << rightsWith({14}) << action << "未授权察看价格"
                                                           << "未授权察看价格"
                                                           << "" << false;
    }
    void pricesFollowTheRightAndTheEntry() {
        QFETCH(QString, rights);
        QFETCH(QString, action);
        QFETCH(QString, total);
        QFETCH(QString, discounted);
        QFETCH(QString, inWords);
        QFETCH(bool, priceColumns);
        put(programFolder(), QStringLiteral("ckd01.htm"), templateOf(StockOutPlaceholders));
        ui::DesktopBrowserRecorder browser;
        auto f = form(Form::StockOut, 501, rights);
        trigger(*f, action.toLatin1().constData());
        const QMap<QString, QString> v =
            valuesOf(page(QDir(userFolder()).filePath(QStringLiteral("ac01.htm"))));
        QCOMPARE(v.value(QStringLiteral("[总额]")), total);
        QCOMPARE(v.value(QStringLiteral("[折后总额]")), discounted);
        QCOMPARE(v.value(QStringLiteral("[金额大写]")), inWords);
        QCOMPARE(v.value(QStringLiteral("[总数]")), QStringLiteral("5"));
        const QString table = v.value(QStringLiteral("[产品明细]"));
        QVERIFY(table.contains(QStringLiteral(">数量</td>")));
        QCOMPARE(table.contains(QStringLiteral(">单价</td>")), priceColumns);
        QCOMPARE(table.contains(QStringLiteral(">总额</td>")), priceColumns);
    }

    void withoutThePrintRightNoPageIsWritten() {
        put(programFolder(), QStringLiteral("ckd01.htm"), templateOf(StockOutPlaceholders));
        ui::DialogRecorder recorder;
        ui::DesktopBrowserRecorder browser;
        auto f = form(Form::StockOut, 501, rightsWith({11, 12, 17}));
        trigger(*f, "PMN_P_ZDY_Html01");
        QCOMPARE(recorder.lastId(), QString::number(TdmNormal::RightsHintId));
        QVERIFY(!QFile::exists(QDir(userFolder()).filePath(QStringLiteral("ac01.htm"))));
        QVERIFY(browser.urls().isEmpty());
    }

    // No template anywhere: the question names where the user may put it; Yes opens the maker's
    // site, No nothing; no page either way.
    void aMissingTemplateAsksAndWritesNothing() {
        for (const bool yes : {true, false}) {
            ui::DialogRecorder recorder;
            recorder.defaultAnswer = yes;
            ui::DesktopBrowserRecorder browser;
            auto f = form(Form::StockIn, 601);
            trigger(*f, "PMN_P_ZDY_Html01");
            QCOMPARE(recorder.ids(), QStringList{messageId(client::msg::PrintTemplateMissing)});
            QVERIFY(recorder.lastText().contains(
                QDir::toNativeSeparators(QDir(userFolder()).filePath(QStringLiteral("rkd01.htm")))));
            QCOMPARE(browser.urls(),
                     yes ? QList<QUrl>{QUrl(QString::fromLatin1(client::VendorPageUrl))} : QList<QUrl>{});
            QVERIFY(!QFile::exists(QDir(userFolder()).filePath(QStringLiteral("ar01.htm"))));
        }
    }

    // The panel prints to PDF: the lines and their totals on an A4 or a 240 x 140 mm page; the
    // print without prices shows neither prices nor their totals. A changed title prints, and the
    // next voucher of the kind starts with it.
    void directPrintsHoldTheLinesAndTotals() {
        if (!testkit::havePdfToText()) QSKIP("pdftotext (poppler-utils) is not installed");
        const QString pdf = m_setup->folder().filePath(QStringLiteral("voucher.pdf"));
        auto f = form(Form::StockOut, 501);
        f->askTitle = [](const QString& proposed) {
            return proposed == u"出 库 单" ? std::optional<QString>(QStringLiteral(" 送货单 "))
                                           : std::nullopt;
        };
        f->Lbl_TitleDblClick();
        f->runPrintPreview = [&](QPrinter& printer, QWidget& panel) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            RecordForm::printPanel(printer, panel, f->printPage());
        };
        struct Case {
            const char* action;
            QSizeF mm;
            bool prices;
        };
        for (const Case& c :
             {Case{"PMN_P_Print", {210, 297}, true}, Case{"PMN_P_Print2414", {240, 140}, true},
              Case{"PMN_P_NoPrice", {240, 140}, false}}) {
            QFile::remove(pdf);
            trigger(*f, c.action);
            const QSizeF mm = pdfPageMm(pdf);
            QVERIFY2(qAbs(mm.width() - c.mm.width()) < 0.5 && qAbs(mm.height() - c.mm.height()) < 0.5,
                     qPrintable(QStringLiteral("%1: %2 x %3")
                                    .arg(QLatin1String(c.action))
                                    .arg(mm.width())
                                    .arg(mm.height())));
            const QString text = testkit::pdfText(pdf);
            for (const char* expected : {"送货单", "甲品", "乙品", "CK-501", "第二行"})
                QVERIFY2(text.contains(QString::fromUtf8(expected)),
                         qPrintable(QLatin1String(c.action) + u'\n' + text));
            QVERIFY2(text.contains(QStringLiteral("总数：5")), qPrintable(text.right(400)));
            QCOMPARE(text.contains(QStringLiteral("总额：100.00")), c.prices);
            QCOMPARE(text.contains(QStringLiteral("折后总额：94.00")), c.prices);
            QVERIFY(!text.contains(QStringLiteral("第1页")));
            // The editing grid gives its place back once printed.
            QVERIFY(f->FramEditSelPro1->isVisible());
            QVERIFY(f->LV_Print->isHidden());
        }
        QCOMPARE(form(Form::StockOut, 0)->Lbl_Title->text(), QStringLiteral("送货单"));
        QCOMPARE(form(Form::StockIn, 0)->Lbl_Title->text(), QStringLiteral("入 库 单"));
    }

    // The print list from the line grid: layout 2 leaves every price and total column out and
    // counts the quantity alone; the others keep the discount columns while discounts are in use.
    void theListTakesTheGridsColumns() {
        auto f = form(Form::StockOut, 501);
        QTreeWidget list;
        dm().ProductLineSettings.discountPriceInUse = true;
        QCOMPARE(dm().ShowProductLinesInListView(*f->FramEditSelPro1, list, 2, 700),
                 QStringLiteral("[合计信息]  总数：5"));
        QStringList captions;
        for (int c = 0; c < list.columnCount(); ++c) captions << list.headerItem()->text(c);
        QCOMPARE(captions,
                 (QStringList{QStringLiteral("No."), QStringLiteral("编号"), QStringLiteral("名称"),
                              QStringLiteral("规格"), QStringLiteral("单位"), QStringLiteral("数量")}));
        QCOMPARE(list.topLevelItemCount(), 2);
        QCOMPARE(list.topLevelItem(1)->text(0), QStringLiteral("2"));
        QCOMPARE(list.topLevelItem(1)->text(2), QStringLiteral("乙品"));
        int width = 0;
        for (int c = 0; c < list.columnCount(); ++c) width += list.columnWidth(c);
        QCOMPARE(width, 700);

        dm().PrintSetting = 4;
        QCOMPARE(dm().ShowProductLinesInListView(*f->FramEditSelPro1, list, 0, -1),
                 QStringLiteral("[合计信息]  总数：5  总额：100.00  折后总额：94.00"));
        QVERIFY(list.columnCount() > 6);
        QCOMPARE(list.topLevelItemCount(), 4);
        QCOMPARE(list.topLevelItem(3)->text(0), QStringLiteral("4"));
        QVERIFY(list.topLevelItem(3)->text(2).isEmpty());

        // A hundred lines and more: the number column is wide enough for the last number.
        dm().PrintSetting = 120;
        dm().ShowProductLinesInListView(*f->FramEditSelPro1, list, 0, 653);
        QCOMPARE(list.topLevelItem(119)->text(0), QStringLiteral("120"));
        QVERIFY(list.columnWidth(0) > list.fontMetrics().horizontalAdvance(QStringLiteral("120")) + 6);
    }
};

ORDIX_TEST(TestVoucherPrint)
#include "test_voucherprint.moc"
