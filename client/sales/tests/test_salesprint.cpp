// The prints of the sale bill and the quote against a real server: the HTML pages from GBK
// templates (placeholders, masking, escaping, the template's places, rights), the panel prints to
// PDF (papers, deadline lines, invoice line, prices, footers), the quote's own-company lines, its
// fax header, and the printed titles and footers.
//
// Fixture: customer 1 甲公司 (fax 010-9), customer 3 丙公司 (no fax, phone 020-3). Sale bill 1
// "XS-1" of the buyer "A<b>&'" (delivery deadline 2026-12-20, no collection deadline, 130
// receivable, nothing collected, a memo of two lines, not yet approved for shipping) with lines
// 甲品 2 x 50 and 乙品 1 x 30. Quote 5 "BJ-5" of 甲公司 (linked, contact 张三) with lines 甲 2 x 50
// and 乙 1 x 30. Account 1 "工行,基本" in use; own company 1 本公司 with its tax number.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTreeWidget>

#include "clientfixture.h"
#include "desktopbrowser.h"
#include "dialogs.h"
#include "dialogs/htmlprintmessages.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "gbk.h"
#include "lineframe/tframeditselpro.h"
#include "lines/linegridmodel.h"
#include "pdftext.h"
#include "pickers/tfrmselperson.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "sales.h"
#include "salesprintmessages.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmeditsalechance.h"
#include "tfmedittlsalebill.h"

namespace {

QString salesPrintRights(std::initializer_list<int> withheld = {}) {
    QString r(25, u'1');
    for (int p : withheld) r[p - 1] = u'0';
    return r;
}
const QDateTime SalesPrintNow(QDate(2026, 12, 14), QTime(10, 0));
const QString EightBlanks = QStringLiteral("        ");

// A title on a line of its own, however wide its letters came out.
QRegularExpression PrintedTitle(QStringView title) {
    QString pattern = QStringLiteral("^\\s*");
    for (QChar c : title) pattern += QRegularExpression::escape(QString(c)) + QStringLiteral("\\s*");
    return QRegularExpression(pattern + u'$', QRegularExpression::MultilineOption);
}

QStringList salesPrintFixture() {
    return {
        QString::fromUtf8("INSERT INTO tlcustomercom (iID, sName, sMainlm, sPhone, sFax) VALUES "
                          "(1, '甲公司', '张三', '010-1', '010-9'), (3, '丙公司', '李四', '020-3', '')"),
        QString::fromUtf8(
            "INSERT INTO tlsalebill (iID, sSortNo, sSortName, sNo, sCustom, sCusLM, sHabitus, sEmSale, "
            "sAlProd, "
            "sAlInvo, fprocount, fProMoney, fRealTotalMoney, fgetmoney, fungetmoney, sMoneyType, dDate, "
            "dInPro, "
            "dGetmonylim, iFk6061, iFK6066, iFk6017, iFk7001, iFk6063, iFk6041, sSaleCompany, sInProAdd, "
            "sPhoneCust, sComInvo, sTypeinvo, sMemo) VALUES "
            "(1, '0001', '所有销售单据', 'XS-1', 'A<b>&''', '张三', '进行中', 'zhang', '', '', 3, 130, 130, "
            "0, "
            "130, '人民币', 46366, 46376, 0, -1, -1, -1, -1, -1, -1, '本公司', '北京', '010-1', '甲发票', "
            "'增值税', '第一行' || char(13) || char(10) || '第二行')"),
        QString::fromUtf8(
            "INSERT INTO tlsaleprolit (iID, iRowNo, iFK6025, sNo, sName, iNumber, fEachPrice, fdisPrice, "
            "fTotalPrice, fRealTotalPrice) VALUES (11, 1, 1, 'P1', '甲品', 2, 50, 50, 100, 100), "
            "(12, 2, 1, 'P2', '乙品', 1, 30, 30, 30, 30)"),
        QString::fromUtf8(
            "INSERT INTO tlsalechance (iID, sSortNo, sSortName, sNo, sType, sCustom, sCusLM, sEmsale, "
            "shabitus, "
            "fRealTotalMoney, dDate, iFk6061, iFk6066, iFK6087, sPhoneCust, sInProAdd, sMemo) VALUES "
            "(5, '0001', '所有销售单据', 'BJ-5', '传真', '甲公司', '张三', 'zhang', '进行中', 130, 46366, 1, "
            "-1, "
            "-1, '010-1', '北京', '首行' || char(10) || '次行')"),
        QString::fromUtf8(
            "INSERT INTO tlsalchprolit (iID, iRowNo, iFK6017, sNo, sName, iNumber, funProCout, fEachPrice, "
            "fdisPrice, fTotalPrice, fRealTotalPrice) VALUES "
            "(51, 1, 5, 'P1', '甲', 2, 0, 50, 50, 100, 100), (52, 2, 5, 'P2', '乙', 1, 0, 30, 30, 30, 30)"),
        QString::fromUtf8(
            "INSERT INTO tlledgermanage (iID, shabitus, sType, sName, sNo, sbankreg, fremain) VALUES "
            "(1, '使用中', '基本户', '工行,基本', '6222', '工行中关村', 0)"),
        QString::fromUtf8(
            "INSERT INTO tlselfcompany (iID, sName, sNo, sAddoffice, sPhone, sFax, sValueadtaxNo) "
            "VALUES (1, '本公司', 'C1', '北京路1号', '010-8', '010-7', 'TAX9')"),
        QStringLiteral("UPDATE TllMyTable_f SET iValue=700 WHERE iSerNo IN (6017, 6018, 6025, 6026)"),
    };
}

// A template naming every placeholder as "{name}=[name]|", one a line.
QByteArray salesPrintTemplate(const QStringList& placeholders, const QString& extra = {}) {
    QString text = QStringLiteral("<html><body>\n");
    for (const QString& p : placeholders) {
        QString key = p;
        key.replace(u'[', u'{').replace(u']', u'}');
        text += key + u'=' + p + QStringLiteral("|\n");
    }
    text += extra + QStringLiteral("</body></html>\n");
    return gbk::encode(text);
}

QMap<QString, QString> salesPrintValues(const QString& page) {
    QMap<QString, QString> values;
    static const QRegularExpression entry(QStringLiteral("\\{([^}]+)\\}=(.*?)\\|"),
                                          QRegularExpression::DotMatchesEverythingOption);
    for (auto it = entry.globalMatch(page); it.hasNext();) {
        const auto m = it.next();
        values.insert(u'[' + m.captured(1) + u']', m.captured(2));
    }
    return values;
}

const QStringList BillPlaceholders{"[销售单类别]", "[销售单号]", "[购买单位]", "[联系人]",     "[收货地址]",
                                   "[联系电话]",   "[发票名称]", "[发票类型]", "[销售单位]",   "[业务员]",
                                   "[销售日期]",   "[交货期限]", "[收款期限]", "[应收总额]",   "[已收金额]",
                                   "[未收余额]",   "[备注说明]", "[总额]",     "[折后总额]",   "[金额大写]",
                                   "[总数]",       "[收款帐户]", "[产品明细]", "[PRODUCTLIST]"};

const QStringList QuotePlaceholders{"[报价单号]", "[报价方式]", "[相关单位]", "[联系人]",
                                    "[联系电话]", "[联系地址]", "[业务员]",   "[报价日期]",
                                    "[备注说明]", "[总额]",     "[总数]",     "[折后总额]",
                                    "[金额大写]", "[收款帐户]", "[产品明细]", "[PRODUCT LIST]"};

}  // namespace

class TestSalesPrint : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;
    QTemporaryDir m_program;

    TDM& dm() { return m_setup->dm(); }
    QString userFolder() { return HtmlTemplatePrinter::templateFolder(dm().dmNormal().UserDataDir); }
    QString outputPath(const char* name) { return QDir(userFolder()).filePath(QString::fromLatin1(name)); }

    template <typename F>
    std::unique_ptr<F> open(qint64 record, const QString& rights = salesPrintRights()) {
        const RecordEditorEntry* entry = dm().windows().recordEditor(F::Module);
        RecordOpen o;
        if (!dm().recordOpener().prepare(*entry, 0, F::Module, F::Module, record, QString(), rights, 0, o))
            return nullptr;
        auto f = std::unique_ptr<F>(static_cast<F*>(entry->make(dm(), o, nullptr).release()));
        f->closeStepMs = 0;
        // Only the templates a test writes: none of the shipped samples.
        f->htmlPrint.programDir = m_program.path();
        f->show();
        return f;
    }
    void writeTemplate(const QString& fileName, const QByteArray& content) {
        QDir().mkpath(userFolder());
        QFile t(QDir(userFolder()).filePath(fileName));
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.write(content);
    }
    QString readPage(const char* name) {
        QFile raw(outputPath(name));
        if (!raw.open(QIODevice::ReadOnly)) return {};
        return gbk::decode(raw.readAll());
    }
    // The pickers choose the first row offered, or cancel where the title is in `cancelled`.
    void answerPickers(const QStringList& cancelled = {}) {
        dm().dmNormal().runPicker = [cancelled](QDialog& d) {
            auto& p = static_cast<TfrmSelPerson&>(d);
            p.prepare();
            if (cancelled.contains(p.Title)) return int(QDialog::Rejected);
            if (p.lvSomeOne->topLevelItemCount() == 0) p.search();
            if (p.lvSomeOne->topLevelItemCount() == 0) return int(QDialog::Rejected);
            p.lvSomeOne->topLevelItem(0)->setSelected(true);
            p.addSelected();
            return p.confirm() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
    }
    // Prints the form's panel into a PDF; the page size printed and the text.
    template <typename F>
    std::pair<QSizeF, QString> printToPdf(F& f, QAction* entry) {
        const QString pdf = m_setup->folder().filePath(QStringLiteral("print.pdf"));
        QFile::remove(pdf);
        QSizeF size;
        f.runPrintPreview = [&](QPrinter& printer, QWidget& panel) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            RecordForm::printPanel(printer, panel, f.printPage);
            size = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
            if (printer.pageLayout().orientation() == QPageLayout::Landscape && size.width() < size.height())
                size.transpose();
        };
        entry->trigger();
        return {size, QFile::exists(pdf) ? testkit::pdfText(pdf) : QString()};
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql << salesPrintFixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().CurrentUserName = QStringLiteral("admin");
        dm().setClock([] { return SalesPrintNow; });
        dm().ModuleTreeCodes = {TFmEdittlsalebill::Module, TFmEditSaleChance::Module};
        dm().ModuleRightsList = {salesPrintRights(), salesPrintRights()};
        sales::registerWindows(dm().windows());
    }
    void cleanup() {
        dm().dmNormal().runPicker = nullptr;
        m_setup.reset();
        m_server.reset();
    }

    // ---- The sale bill ----

    // The page of both modes: every placeholder filled; record text escaped; memo lines ended by
    // " <br /> "; an empty deadline empty; zero money eight blanks; mode 2 masks non-zero money and
    // keeps the quantity; the tables in their captions; the totals fields refreshed; written as
    // GBK "ax01.htm" and opened. Only the first account spelling is replaced.
    void theBillPageFillsInBothModes() {
        writeTemplate(QStringLiteral("xsd01.htm"),
                      salesPrintTemplate(BillPlaceholders, QStringLiteral("other [收款账户]\n")));
        auto f = open<TFmEdittlsalebill>(1);
        const struct {
            QAction* entry;
            bool masked;
        } modes[] = {{f->PMN_P_ZDY_Html01, false}, {f->PMN_P_ZDY_WJ_Html01, true}};
        for (const auto& mode : modes) {
            f->setValue(u"fProMoney", 1);
            f->setValue(u"sBigMoney", QString());
            ui::DesktopBrowserRecorder browser;
            ui::DialogRecorder boxes;
            mode.entry->trigger();
            QCOMPARE(boxes.ids(), QStringList());
            QCOMPARE(browser.urls(), QList<QUrl>{QUrl::fromLocalFile(outputPath("ax01.htm"))});
            const QString page = readPage("ax01.htm");
            const QMap<QString, QString> v = salesPrintValues(page);
            QCOMPARE(v.size(), BillPlaceholders.size());
            for (auto it = v.cbegin(); it != v.cend(); ++it)
                QVERIFY2(!it.value().contains(u'['), qPrintable(it.key() + u'=' + it.value()));
            QVERIFY(page.contains(QStringLiteral("other [收款账户]")));
            const QString money = mode.masked ? QStringLiteral("***") : QStringLiteral("130.00");
            QCOMPARE(v.value("[购买单位]"), QStringLiteral("A&lt;b&gt;&amp;'"));
            QCOMPARE(v.value("[销售单号]"), QStringLiteral("XS-1"));
            QCOMPARE(v.value("[销售单类别]"), QStringLiteral("所有销售单据"));
            QCOMPARE(v.value("[发票名称]"), QStringLiteral("甲发票"));
            QCOMPARE(v.value("[销售日期]"), QStringLiteral("2026-12-10"));
            QCOMPARE(v.value("[交货期限]"), QStringLiteral("2026-12-20"));
            QCOMPARE(v.value("[收款期限]"), QString());
            QCOMPARE(v.value("[备注说明]"), QStringLiteral("第一行 <br /> \r\n第二行 <br /> \r\n"));
            QCOMPARE(v.value("[应收总额]"), money);
            QCOMPARE(v.value("[已收金额]"), EightBlanks);
            QCOMPARE(v.value("[未收余额]"), money);
            QCOMPARE(v.value("[总额]"), money);
            QCOMPARE(v.value("[折后总额]"), money);
            QCOMPARE(v.value("[金额大写]"), mode.masked ? money : TDM::AmountToChineseUpper(130));
            QCOMPARE(v.value("[总数]"), QStringLiteral("3"));
            QCOMPARE(v.value("[收款帐户]"), QString());
            const QString english = v.value("[PRODUCTLIST]");
            QVERIFY(english.startsWith(QStringLiteral("<table")));
            QVERIFY(english.contains(QStringLiteral("甲品")));
            QVERIFY(english != v.value("[产品明细]"));
            QCOMPARE(english.contains(QStringLiteral("50.00")), !mode.masked);
            // Printing refreshed the bill's totals from its lines.
            QCOMPARE(f->value(u"fProMoney").toDouble(), 130.0);
            QCOMPARE(f->value(u"sBigMoney").toString(), TDM::AmountToChineseUpper(130));
        }
    }

    // A memo with characters GBK does not hold (an extension-B ideograph, an emoji) beside ones it
    // does (the euro sign, a circled digit): the page, read as a browser reads it, shows them all,
    // and so does the text of the printed PDF, where search and copy find them.
    void theBillPageCarriesEveryCharacter() {
        const QString memo = QStringLiteral("吉野家𠮷野家 €5 ①号 😀");
        m_server->sql(QStringLiteral("UPDATE tlsalebill SET sMemo='%1' WHERE iID=1").arg(memo));
        writeTemplate(QStringLiteral("xsd01.htm"), salesPrintTemplate(BillPlaceholders));
        auto f = open<TFmEdittlsalebill>(1);
        ui::DesktopBrowserRecorder browser;
        f->PMN_P_ZDY_Html01->trigger();
        const QString page = readPage("ax01.htm");
        const QString shown =
            QTextDocumentFragment::fromHtml(salesPrintValues(page).value("[备注说明]")).toPlainText();
        QCOMPARE(shown.trimmed(), memo);

        if (!testkit::havePdfToText()) QSKIP("pdftotext (poppler-utils) is not installed");
        const QString printed = printToPdf(*f, f->PMN_P_Print).second;
        for (const QString& part : memo.split(u' '))
            QVERIFY2(printed.contains(part), qPrintable(part + u'\n' + printed));
    }

    // The template's places: ".html" when no ".htm" (the page still "ax01.htm"); none asks whether
    // to fetch templates (Yes opens the maker's site, no page either way); without right 14 nothing.
    void theBillTemplateAndRight() {
        {
            ui::DesktopBrowserRecorder browser;
            ui::DialogRecorder boxes;
            boxes.defaultAnswer = false;
            auto f = open<TFmEdittlsalebill>(1);
            f->PMN_P_ZDY_Html01->trigger();
            QCOMPARE(boxes.ids(), QStringList{ui::messageId(client::msg::PrintTemplateMissing)});
            QVERIFY(browser.urls().isEmpty());
            boxes.defaultAnswer = true;
            f->PMN_P_ZDY_Html01->trigger();
            QCOMPARE(browser.urls().size(), 1);
            QVERIFY(!browser.last().isLocalFile());
            QVERIFY(!QFile::exists(outputPath("ax01.htm")));
        }
        writeTemplate(QStringLiteral("xsd01.html"), salesPrintTemplate({"[销售单号]"}));
        {
            ui::DesktopBrowserRecorder browser;
            ui::DialogRecorder boxes;
            auto f = open<TFmEdittlsalebill>(1, salesPrintRights({14}));
            f->PMN_P_ZDY_Html01->trigger();
            QCOMPARE(boxes.lastId(), QString::number(TdmNormal::RightsHintId));
            QVERIFY(browser.urls().isEmpty());
            QVERIFY(!QFile::exists(outputPath("ax01.htm")));
        }
        ui::DesktopBrowserRecorder browser;
        auto f = open<TFmEdittlsalebill>(1);
        f->PMN_P_ZDY_Html01->trigger();
        QCOMPARE(browser.urls(), QList<QUrl>{QUrl::fromLocalFile(outputPath("ax01.htm"))});
        QCOMPARE(salesPrintValues(readPage("ax01.htm")).value("[销售单号]"), QStringLiteral("XS-1"));
    }

    // The panel prints to PDF: the three papers; no line for the empty collection deadline; the
    // shipping state never; the footer lines; the invoice line of its entry; without prices on the
    // paper of the print before (A4 on a form that printed nothing yet).
    void theBillPanelPrints() {
        if (!testkit::havePdfToText()) QSKIP("pdftotext (poppler-utils) is not installed");
        dm().WriteRegString(QStringLiteral("prtbottom01"), QStringLiteral("地址:北京路1号"));
        dm().WriteRegString(QStringLiteral("prtbottom03"), QStringLiteral("电话:010-8"));
        auto fresh = open<TFmEdittlsalebill>(1);
        QCOMPARE(printToPdf(*fresh, fresh->PMN_P_NoPrice).first.toSize(), QSize(210, 297));

        // A number as the bills get them, whole on every paper.
        m_server->sql(QStringLiteral("UPDATE tlsalebill SET sNo='XS-261216-000012' WHERE iID=1"));
        auto f = open<TFmEdittlsalebill>(1);
        QVERIFY(f->Lbl_SendProhab->isVisible());
        const struct {
            QAction* entry;
            QSize mm;
        } papers[] = {
            {f->PMN_P_Print2414, {240, 140}}, {f->PMN_P_Print, {210, 297}}, {f->PMN_P_Print249, {240, 120}}};
        for (const auto& paper : papers) {
            const auto [size, text] = printToPdf(*f, paper.entry);
            QCOMPARE(size.toSize(), paper.mm);
            QVERIFY2(text.contains(PrintedTitle(u"销售单")), qPrintable(text));
            for (const char* expected : {"No.XS-261216-000012", "甲品", "乙品", "交货期限", "2026-12-20",
                                         "第一行", "50.00", "地址:北京路1号", "电话:010-8"})
                QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(expected + (u'\n' + text)));
            for (const char* absent : {"收款期限", "待审核发货", "自定义页脚"})
                QVERIFY2(!text.contains(QString::fromUtf8(absent)), qPrintable(absent + (u'\n' + text)));
        }
        QCOMPARE(f->Lbl_PrintNo->text(), QStringLiteral("No.XS-261216-000012"));
        // The form is as it was.
        QVERIFY(f->Lbl_SendProhab->isVisible());
        QVERIFY(f->FramEditSelPro1->isVisible());
        QVERIFY(f->LV_Print->isHidden());

        QString text = printToPdf(*f, f->PMN_P_Print2414dp).second;
        // One line above the footer (the reader gives the colons narrow).
        const QRegularExpression invoice(
            QStringLiteral("发票名称[:：]\\s*甲发票\\s+发票类型[:：]\\s*增值税"));
        QVERIFY2(text.contains(invoice), qPrintable(text));
        QVERIFY(!printToPdf(*f, f->PMN_P_Print2414).second.contains(invoice));

        const auto [size, noPrice] = printToPdf(*f, f->PMN_P_NoPrice);
        QCOMPARE(size.toSize(), QSize(240, 140));
        QVERIFY(noPrice.contains(QStringLiteral("甲品")));
        QVERIFY2(!noPrice.contains(QStringLiteral("50.00")), qPrintable(noPrice));

        ui::DialogRecorder boxes;
        auto unprinted = open<TFmEdittlsalebill>(1, salesPrintRights({14}));
        unprinted->runPrintPreview = [](QPrinter&, QWidget&) { QFAIL("printed without the right"); };
        unprinted->PMN_P_Print->trigger();
        QCOMPARE(boxes.lastId(), QString::number(TdmNormal::RightsHintId));
    }

    // The title: stored and shown by the next bill; an empty answer or a cancel changes nothing.
    // A footer line: stored as answered, also empty; the printed footer text skips empty lines.
    void theBillTitleAndFooters() {
        auto f = open<TFmEdittlsalebill>(0);
        QStringList proposed;
        std::optional<QString> answer = QStringLiteral(" 出货单 ");
        f->askText = [&](const QString& p) {
            proposed << p;
            return answer;
        };
        f->Lbl_TitleDblClick();
        answer = QStringLiteral("  ");
        f->Lbl_TitleDblClick();
        answer.reset();
        f->Lbl_TitleDblClick();
        QCOMPARE(f->Lbl_Title->text(), QStringLiteral("出货单"));
        QCOMPARE(dm().ReadRegString(QStringLiteral("qdxsdtitle")), QStringLiteral("出货单"));

        answer = QStringLiteral("一行");
        f->FooterDblClick(1);
        answer = QStringLiteral("三行");
        f->FooterDblClick(3);
        QCOMPARE(f->LBl_prtbottom03->text(), QStringLiteral("三行"));
        QCOMPARE(f->FooterText(), QStringLiteral("一行\n三行\n"));
        answer = QString();
        f->FooterDblClick(1);
        QCOMPARE(dm().ReadRegString(QStringLiteral("prtbottom01")), QString());
        QCOMPARE(proposed,
                 (QStringList{"销 售 单", "销 售 单", "销 售 单", "自定义页脚1", "自定义页脚3", "一行"}));

        auto next = open<TFmEdittlsalebill>(1);
        QCOMPARE(next->Lbl_Title->text(), QStringLiteral("出货单"));
        QCOMPARE(next->LBl_prtbottom03->text(), QStringLiteral("三行"));
    }

    // ---- The quote ----

    // The own company's lines of each print entry, the pickers choosing the first row; a cancelled
    // account picker leaves its part empty while the tax variant still adds its line.
    void theQuoteCompanyLines() {
        using Info = TFmEditSaleChance::CompanyInfo;
        const QString account = QStringLiteral("账  户：工行,基本\n账  号：6222\n开户行：工行中关村");
        const struct {
            Info info;
            QStringList cancelled;
            QString expected;
        } cases[] = {
            {Info::Plain, {}, QString()},
            {Info::Account, {}, account},
            {Info::Account, {"使用中账户"}, QString()},
            {Info::AccountTax, {}, account + QStringLiteral("\n税  号：TAX9\n")},
            {Info::AccountTax, {"使用中账户"}, QStringLiteral("\n税  号：TAX9\n")},
            {Info::AccountTax, {"使用中账户", "本单位信息"}, QStringLiteral("\n税  号：\n")},
            {Info::Contact, {}, QStringLiteral("名称：本公司\n地址：北京路1号\n电话：010-8  传真：010-7")},
            {Info::ContactTaxAccount,
             {},
             account +
                 QStringLiteral(
                     "\n税  号：TAX9\n名  称：本公司\n地  址：北京路1号\n电  话：010-8  传  真：010-7\n")},
        };
        auto f = open<TFmEditSaleChance>(5);
        for (const auto& c : cases) {
            answerPickers(c.cancelled);
            f->Lbl_MyComIinfo->setText(QStringLiteral("之前"));
            f->FillCompanyInfo(c.info);
            QCOMPARE(f->Lbl_MyComIinfo->text(), c.expected);
        }
    }

    // The panel print on A4 with the lines, the memo and the company lines of its entry; the memo
    // box of the page is emptied afterwards. Without right 14 nothing prints.
    void theQuotePanelPrint() {
        if (!testkit::havePdfToText()) QSKIP("pdftotext (poppler-utils) is not installed");
        answerPickers();
        auto f = open<TFmEditSaleChance>(5);
        const auto [size, text] = printToPdf(*f, f->PMN_P_PrintContact);
        QCOMPARE(size.toSize(), QSize(210, 297));
        QVERIFY2(text.contains(PrintedTitle(u"报价单")), qPrintable(text));
        for (const char* expected : {"No.BJ-5", "甲", "乙", "首行", "北京路1号", "010-7"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(expected + (u'\n' + text)));
        QVERIFY(f->Memo_Print->text().isEmpty());
        QVERIFY(f->FramEditSelPro1->isVisible());

        ui::DialogRecorder boxes;
        auto unprinted = open<TFmEditSaleChance>(5, salesPrintRights({14}));
        unprinted->runPrintPreview = [](QPrinter&, QWidget&) { QFAIL("printed without the right"); };
        unprinted->PMN_P_Print->trigger();
        QCOMPARE(boxes.lastId(), QString::number(TdmNormal::RightsHintId));
    }

    // The page of a stored quote with the account: every placeholder; the other account spelling
    // stays. A new quote not saved yet keeps its header placeholders and fills totals and tables.
    void theQuotePage() {
        writeTemplate(QStringLiteral("bjd01.htm"),
                      salesPrintTemplate(QuotePlaceholders, QStringLiteral("other [收款账户]\n")));
        answerPickers();
        {
            ui::DesktopBrowserRecorder browser;
            ui::DialogRecorder boxes;
            auto f = open<TFmEditSaleChance>(5);
            f->PMN_P_ZDY_HtmlAccount->trigger();
            QCOMPARE(boxes.ids(), QStringList());
            QCOMPARE(browser.urls(), QList<QUrl>{QUrl::fromLocalFile(outputPath("ab01.htm"))});
            const QString page = readPage("ab01.htm");
            const QMap<QString, QString> v = salesPrintValues(page);
            QCOMPARE(v.size(), QuotePlaceholders.size());
            for (auto it = v.cbegin(); it != v.cend(); ++it)
                QVERIFY2(!it.value().contains(u'['), qPrintable(it.key() + u'=' + it.value()));
            QVERIFY(page.contains(QStringLiteral("other [收款账户]")));
            QCOMPARE(v.value("[报价单号]"), QStringLiteral("BJ-5"));
            QCOMPARE(v.value("[报价方式]"), QStringLiteral("传真"));
            QCOMPARE(v.value("[报价日期]"), QStringLiteral("2026-12-10"));
            QCOMPARE(v.value("[备注说明]"), QStringLiteral("首行 <br /> \r\n次行 <br /> \r\n"));
            QCOMPARE(v.value("[总额]"), QStringLiteral("130.00"));
            QCOMPARE(v.value("[总数]"), QStringLiteral("3"));
            QCOMPARE(v.value("[金额大写]"), TDM::AmountToChineseUpper(130));
            QVERIFY(v.value("[收款帐户]").startsWith(QStringLiteral("账  户：工行,基本 <br /> ")));
            QVERIFY(v.value("[PRODUCT LIST]").contains(QStringLiteral("<table")));
        }
        ui::DesktopBrowserRecorder browser;
        auto f = open<TFmEditSaleChance>(0);
        lines::LineGridModel& m = f->FramEditSelPro1->model();
        const int r = m.addProduct([](const QString& key) -> QVariant {
            if (key == u"SNO" || key == u"SNAME") return QStringLiteral("N1");
            if (key == u"FEACHPRICE" || key == u"FDISPRICE") return 12.5;
            return {};
        });
        m.setValue(r, m.column(u"INUMBER"), 2);
        m.RecalcLineTotals(0, r);
        f->PMN_P_ZDY_Html->trigger();
        const QMap<QString, QString> v = salesPrintValues(readPage("ab01.htm"));
        QCOMPARE(v.value("[报价单号]"), QStringLiteral("[报价单号]"));
        QCOMPARE(v.value("[备注说明]"), QStringLiteral("[备注说明]"));
        QCOMPARE(v.value("[总额]"), QStringLiteral("25.00"));
        QCOMPARE(v.value("[收款帐户]"), QString());
        QVERIFY(v.value("[产品明细]").contains(QStringLiteral("N1")));
        QCOMPARE(f->value(u"fRealTotalMoney").toDouble(), 25.0);
    }

    // The fax header: the customer's fax, else its phone; the sender kept on closing, also empty;
    // a save with the header open stores a sender that is not blank.
    void theQuoteFaxHeader() {
        const QString key = QStringLiteral("s6017faxc");
        auto f = open<TFmEditSaleChance>(5);
        const int before = f->height();
        f->SBtn_ShowFaxT->setChecked(true);
        const int shown = f->height();
        QVERIFY(shown >= before + 40);
        QVERIFY(f->Edt_FaxTo->isVisible());
        QCOMPARE(f->Edt_FaxTo->text(), QStringLiteral("[传真给]：张三 010-9"));
        QCOMPARE(f->Edt_FaxcFrom->text(), QStringLiteral("[传真来自]："));
        f->Edt_FaxcFrom->setText(QStringLiteral("本公司 销售部"));
        QVERIFY(f->Save());
        QCOMPARE(dm().ReadRegString(key), QStringLiteral("本公司 销售部"));
        f->Edt_FaxcFrom->setText(QStringLiteral(" "));
        QVERIFY(f->Save());
        QCOMPARE(dm().ReadRegString(key), QStringLiteral("本公司 销售部"));
        f->SBtn_ShowFaxT->setChecked(false);
        QVERIFY(f->height() <= shown);
        QVERIFY(f->Edt_FaxTo->isHidden());
        QCOMPARE(dm().ReadRegString(key), QString());

        dm().WriteRegString(key, QStringLiteral("传真部"));
        f->CustomerId = 3;
        f->setValue(u"sCusLM", QStringLiteral("李四"));
        f->SBtn_ShowFaxT->setChecked(true);
        QCOMPARE(f->Edt_FaxTo->text(), QStringLiteral("[传真给]：李四 020-3"));
        QCOMPARE(f->Edt_FaxcFrom->text(), QStringLiteral("传真部"));
    }

    // The quote's title: stored and shown by the next quote; an empty answer changes nothing.
    void theQuoteTitle() {
        auto f = open<TFmEditSaleChance>(5);
        QCOMPARE(f->Lbl_Title->text(), QStringLiteral("报 价 单"));
        f->askTitle = [](const QString& proposed) {
            return proposed == u"报 价 单" ? std::optional<QString>(QStringLiteral(" 报价函 "))
                                           : std::nullopt;
        };
        f->Lbl_TitleDblClick();
        f->askTitle = [](const QString&) { return std::optional<QString>(QString()); };
        f->Lbl_TitleDblClick();
        QCOMPARE(f->Lbl_Title->text(), QStringLiteral("报价函"));
        QCOMPARE(open<TFmEditSaleChance>(0)->Lbl_Title->text(), QStringLiteral("报价函"));
    }
};

ORDIX_TEST(TestSalesPrint)
#include "test_salesprint.moc"
