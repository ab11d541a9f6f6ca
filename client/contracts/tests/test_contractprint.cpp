// The contract prints against a real server, offscreen: the HTML pages from templates the test
// writes into the user's data folder (opened through the recorded desktop browser), the text
// layout handed to the print window and exported a worksheet a page, the relabelling and, on a
// fixed-layout database, the font print as a PDF.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QWindow>

#include "clientfixture.h"
#include "contractclauses.h"
#include "contractprint.h"
#include "contracts.h"
#include "desktopbrowser.h"
#include "dialogs.h"
#include "dialogs/htmlprintmessages.h"
#include "dialogs/htmltemplateprinter.h"
#include "dialogs/tfmlvdateprint.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "gbk.h"
#include "lines/clauselinesmodel.h"
#include "pdftext.h"
#include "registry/recordopener.h"
#include "sheets/sheetexport.h"
#include "sheets/sheetreader.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmedittjcon.h"

namespace {

const QDateTime PrintNow(QDate(2026, 3, 4), QTime(10, 0));

QString printRights(std::initializer_list<int> withheld = {}) {
    QString r(25, u'1');
    for (int p : withheld) r[p - 1] = u'0';
    return r;
}

// Sales contract 61 (party A "<b>A&B", no payment deadline, two lines, two clauses), sales
// contract 62 without a name, purchase contract 71.
QStringList printFixture() {
    return {
        QStringLiteral(
            "INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName, iSatIcon, iSelIcon, "
            "fReserve1, dDate) VALUES (9101, 7001, '工程合同', '0001', '工程合同', 31, 32, 0, 0), "
            "(9102, 7093, '原料采购', '0001', '原料采购', 31, 32, 0, 0)"),
        QStringLiteral(
            "INSERT INTO tjConBaseInfo (iID, sSortNo, sSortName, sNo, sName, sConCompany, sConCompAddr, "
            "sConCompPho, sConCompFax, sBankNameJF, sBankNoJF, sTaxNoJF, sServiceCompany, sSerCompAddr, "
            "sSerCompPho, sSerCompFax, sBankNameYF, sBankNoYF, sTaxNoYF, sConsignRepresent, "
            "sServiceRepresent, "
            "sSignAddress, sPayWay, fMoney, sBigMoney, dDate, dBeginDate, dEndDate, dpaymonylim, "
            "dConSignDate, "
            "dServiceSignDate, shabitus, sJudge, sMemo, sReserve1, sWritePeople, iFk6061, iFk6066, iFk7002, "
            "iFk6063, iFK6041) VALUES "
            "(61, '0001', '工程合同', 'HX-061', '设备合同', '<b>A&B', '杭州', '0571-1', '0571-2', '工行', "
            "'6222', "
            "'T11', '本公司', '上海', '021-1', '021-2', '中行', '6011', 'T3', '王经理', '李四', '上海', "
            "'转账', "
            "931.25, '玖佰叁拾壹元贰角伍分', 46085, 46085, 46450, 0, 46085, 0, '进行中', '未审核', "
            "'按期交货', "
            "'admin', 'admin', -1, -1, -1, -1, -1), "
            "(62, '0001', '工程合同', 'HX-062', '', '甲', '', '', '', '', '', '', '本公司', '', '', '', '', "
            "'', "
            "'', '', '', '', '', 0, '', 46085, 0, 0, 0, 0, 0, '进行中', '未审核', '', 'admin', 'admin', -1, "
            "-1, "
            "-1, -1, -1)"),
        QStringLiteral(
            "INSERT INTO tjBuyConBaseInfo (iID, sSortNo, sSortName, sNo, sName, sConCompany, "
            "sServiceCompany, shabitus, sJudge, fMoney, iFk6061, iFk6066, iFk7002, iFk6063, sReserve1) "
            "VALUES (71, '0001', '原料采购', 'HC-071', '原料采购', '本公司', '广源供应', '进行中', "
            "'未审核', 500, -1, -1, -1, -1, 'admin')"),
        QStringLiteral(
            "INSERT INTO tjConProLit (iID, iRowNo, iFK7001, sNo, sName, sUnit, iNumber, fEachPrice, "
            "fdisPrice, fTotalPrice, fRealTotalPrice, fReserve1) VALUES "
            "(801, 1, 61, 'P1', '螺丝', '个', 10, 70, 63, 700, 630, 40), "
            "(802, 2, 61, 'P2', '螺母', '个', 5, 60.25, 60.25, 301.25, 301.25, 40)"),
        QStringLiteral("INSERT INTO tjConItemsLit (iID, iRowNo, iFK7001, sNo, sMemo) VALUES "
                       "(601, 1, 61, 'TK-1', '十日内交货'), (602, 2, 61, 'TK-2', '质量<保证>')"),
        QStringLiteral("INSERT INTO tjBuyConItemsLit (iID, iRowNo, iFK7015, sNo, sMemo) VALUES "
                       "(603, 1, 71, 'TK-3', '货到付款')"),
    };
}

// Every placeholder, each between bars so a test reads its value back.
const char* const Placeholders[] = {
    "[合同编号]", "[合同名称]",   "[签订地点]",     "[合同金额]", "[金额大写]",   "[付款期限]",
    "[支付方式]", "[开始日期]",   "[结束日期]",     "[甲方]",     "[甲方电话]",   "[甲方传真]",
    "[甲方地址]", "[甲方开户行]", "[甲方账号]",     "[甲方税号]", "[甲方代表]",   "[甲方签订日期]",
    "[乙方]",     "[乙方电话]",   "[乙方传真]",     "[乙方地址]", "[乙方开户行]", "[乙方账号]",
    "[乙方税号]", "[乙方代表]",   "[乙方签订日期]", "[总数]",     "[备注]",       "[合同条款]",
    "[合计信息]",
};

QString printTemplate() {
    QString page = QStringLiteral("<html><head><title>无标题文档</title></head><body>\r\n");
    // Keyed by position: the placeholder's own text would be filled in the key too.
    for (int i = 0; i < int(std::size(Placeholders)); ++i)
        page += QStringLiteral("v%1=|%2|\r\n").arg(i).arg(QString::fromUtf8(Placeholders[i]));
    return page + QStringLiteral("[产品明细]\r\n</body></html>\r\n");
}

// The value each placeholder got, by placeholder.
QHash<QString, QString> pageValues(const QString& page) {
    QHash<QString, QString> out;
    for (const QString& line : page.split(QStringLiteral("\r\n"))) {
        const qsizetype eq = line.indexOf(QStringLiteral("=|"));
        if (eq > 1 && line.startsWith(u'v') && line.endsWith(u'|'))
            out.insert(QString::fromUtf8(Placeholders[line.mid(1, eq - 1).toInt()]),
                       line.mid(eq + 2, line.size() - eq - 3));
    }
    return out;
}

// The text of contract 61 as the text layout writes it, around its product rows.
QString contractText(const QStringList& productRows) {
    const QString rule(60, u'-');
    QStringList lines{
        QStringLiteral("                                           设备合同"),
        QStringLiteral(""),
        QStringLiteral(""),
        QStringLiteral("合同编号：HX-061             有效期从：2026-03-04 至 2027-03-04"),
        QStringLiteral("合同金额：931.25             金额大写：玖佰叁拾壹元贰角伍分"),
        QStringLiteral("付款期限：                   支付方式：转账         签订地点：上海"),
        QStringLiteral(""),
        QStringLiteral("甲方：<b>A&B                                          乙方：本公司"),
        QStringLiteral("地址：杭州                                            地址：上海"),
        QStringLiteral("电话：0571-1                                          电话：021-1"),
        QStringLiteral("传真：0571-2                                          传真：021-2"),
        QStringLiteral("开户行：工行                                          开户行：中行"),
        QStringLiteral("账号：6222                                            账号：6011"),
        QStringLiteral("税号：T11                                             税号：T3"),
        QStringLiteral(""),
        QStringLiteral("-----[相关产品]-----"),
    };
    lines << rule << productRows.first() << rule << productRows.mid(1) << rule;
    lines << QStringList{
        QStringLiteral(""),
        QStringLiteral(""),
        QStringLiteral("-----[相关条款]-----"),
        QStringLiteral("1.十日内交货"),
        QStringLiteral(""),
        QStringLiteral("2.质量<保证>"),
        QStringLiteral(""),
        QStringLiteral(""),
        QStringLiteral("备注："),
        QStringLiteral("按期交货"),
        QStringLiteral(""),
        QStringLiteral("甲方代表：王经理                                          乙方代表：李四"),
        QStringLiteral("签订日期：2026-03-04                                      签订日期："),
        QStringLiteral(""),
        QStringLiteral(""),
        QStringLiteral("签字盖章：                                                签字盖章："),
    };
    return lines.join(u'\n');
}

}  // namespace

class TestContractPrint : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;

    TDM& dm() { return m_setup->dm(); }
    QString userFolder() { return HtmlTemplatePrinter::templateFolder(dm().dmNormal().UserDataDir); }
    QString outputPath(const char* name) { return QDir(userFolder()).filePath(QString::fromLatin1(name)); }
    void writeTemplate(const QString& fileName, const QString& text) {
        QDir().mkpath(userFolder());
        QFile t(QDir(userFolder()).filePath(fileName));
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.write(gbk::encode(text));
    }
    QString readPage(const char* name) {
        QFile raw(outputPath(name));
        if (!raw.open(QIODevice::ReadOnly)) return {};
        return gbk::decode(raw.readAll());
    }
    void open(int tableCode, qint64 recordId, const std::function<void(TFmEdittjCon&)>& body,
              const QString& rights = printRights()) {
        dm().recordOpener().runForm = [&](RecordForm& shown) {
            auto& f = static_cast<TFmEdittjCon&>(shown);
            f.closeStepMs = 0;
            f.show();
            body(f);
        };
        dm().OpenRecordEditor(0, 1, QStringLiteral("admin"), tableCode, tableCode, recordId, QString(),
                              rights, 0);
    }
    // The print window's text, empty when none is open.
    QString printWindowText() {
        auto* window = qobject_cast<client::TFmLVDatePrint*>(dm().dmNormal().printTextWindow());
        return window ? window->REM_Date->toPlainText() : QString();
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o;
        o.fixtureSql += printFixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        TDM& d = dm();
        d.CurrentUserId = 1;
        d.CurrentUserName = QStringLiteral("admin");
        d.CurrentUser.userName = QStringLiteral("admin");
        d.DataVersion = 1013;
        d.ModuleTreeCodes = {7001, 7015};
        d.ModuleRightsList = {printRights(), printRights()};
        d.setClock([] { return PrintNow; });
        contracts::registerWindows(d.windows());
    }
    void cleanup() {
        if (QWidget* w = dm().dmNormal().printTextWindow()) delete w;
        m_setup.reset();
        m_server.reset();
    }

    // Every placeholder takes the saved value, escaped; dates "yyyy-MM-dd" and the empty deadline
    // empty; header edits not saved are absent; the clauses numbered "1、" or plain, escaped and
    // joined by "<br />"; the page lands in the data folder and opens there.
    void htmlPageOfASalesContract() {
        writeTemplate(QStringLiteral("xsht01.htm"), printTemplate());
        ui::DesktopBrowserRecorder browser;
        QHash<QString, QString> numbered, plain;
        QString page;
        open(TFmEdittjCon::SalesModule, 61, [&](TFmEdittjCon& f) {
            f.editor<QLineEdit>(u"sName")->setText(QStringLiteral("未保存的名称"));
            f.findChild<QAction*>(QStringLiteral("PMN_P_ZDY_Html01"))->trigger();
            page = readPage("axh01.htm");
            numbered = pageValues(page);
            f.findChild<QAction*>(QStringLiteral("PMN_P_ZDY_Html02"))->trigger();
            plain = pageValues(readPage("axh01.htm"));
        });
        const QHash<QString, QString> expected{
            {"[合同编号]", "HX-061"},
            {"[合同名称]", "设备合同"},
            {"[签订地点]", "上海"},
            {"[合同金额]", "931.25"},
            {"[金额大写]", "玖佰叁拾壹元贰角伍分"},
            {"[付款期限]", ""},
            {"[支付方式]", "转账"},
            {"[开始日期]", "2026-03-04"},
            {"[结束日期]", "2027-03-04"},
            {"[甲方]", "&lt;b&gt;A&amp;B"},
            {"[甲方电话]", "0571-1"},
            {"[甲方传真]", "0571-2"},
            {"[甲方地址]", "杭州"},
            {"[甲方开户行]", "工行"},
            {"[甲方账号]", "6222"},
            {"[甲方税号]", "T11"},
            {"[甲方代表]", "王经理"},
            {"[甲方签订日期]", "2026-03-04"},
            {"[乙方]", "本公司"},
            {"[乙方电话]", "021-1"},
            {"[乙方传真]", "021-2"},
            {"[乙方地址]", "上海"},
            {"[乙方开户行]", "中行"},
            {"[乙方账号]", "6011"},
            {"[乙方税号]", "T3"},
            {"[乙方代表]", "李四"},
            {"[乙方签订日期]", ""},
            {"[总数]", "15"},
            {"[合同条款]", "1、十日内交货<br />2、质量&lt;保证&gt;"},
            {"[合计信息]", "[合计信息]  总数：15  总额：1001.25  折后总额：931.25"},
        };
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QVERIFY2(numbered.value(it.key()) == it.value(),
                     qPrintable(it.key() + u'=' + numbered.value(it.key()) + QStringLiteral(" expected ") +
                                it.value()));
        QCOMPARE(plain.value("[合同条款]"), QStringLiteral("十日内交货<br />质量&lt;保证&gt;"));
        QVERIFY(page.contains(QStringLiteral("|按期交货 <br /> ")));
        QVERIFY(!page.contains(QStringLiteral("无标题文档")));
        QVERIFY(page.contains(QStringLiteral("螺母")));
        QVERIFY(!page.contains(QStringLiteral("未保存的名称")));
        QCOMPARE(browser.urls(), (QList<QUrl>{QUrl::fromLocalFile(outputPath("axh01.htm")),
                                              QUrl::fromLocalFile(outputPath("axh01.htm"))}));
    }

    // A purchase contract fills "cght01" (here only as ".html") into "ach01.htm".
    void htmlPageOfAPurchaseContract() {
        writeTemplate(QStringLiteral("cght01.html"), printTemplate());
        ui::DesktopBrowserRecorder browser;
        open(TFmEdittjCon::PurchaseModule, 71, [&](TFmEdittjCon& f) { f.Printing->HtmlClick(true); });
        const QHash<QString, QString> values = pageValues(readPage("ach01.htm"));
        QCOMPARE(values.value("[合同编号]"), QStringLiteral("HC-071"));
        QCOMPARE(values.value("[乙方]"), QStringLiteral("广源供应"));
        QCOMPARE(values.value("[合同条款]"), QStringLiteral("1、货到付款"));
        QCOMPARE(browser.urls(), QList<QUrl>{QUrl::fromLocalFile(outputPath("ach01.htm"))});
    }

    // Without a template the user is asked: No does nothing, Yes opens the maker's page; no page
    // is written. Without position 14 neither HTML print nor the text export runs.
    void missingTemplateAndPrintRight() {
        {
            ui::DesktopBrowserRecorder browser;
            ui::DialogRecorder boxes;
            boxes.queueAnswers({false, true});
            // No template in the user's folder nor beside the program (where the samples ship).
            QTemporaryDir noTemplates;
            open(TFmEdittjCon::SalesModule, 61, [&](TFmEdittjCon& f) {
                f.Printing->htmlPrint.programDir = noTemplates.path();
                f.Printing->HtmlClick(true);
                QVERIFY(browser.urls().isEmpty());
                f.Printing->HtmlClick(true);
            });
            QCOMPARE(boxes.ids(), QStringList(2, QString::fromLatin1(client::msg::PrintTemplateMissing.id)));
            QCOMPARE(browser.urls().size(), 1);
            QVERIFY(!browser.last().isLocalFile());
            QVERIFY(!QFile::exists(outputPath("axh01.htm")));
        }
        writeTemplate(QStringLiteral("xsht01.htm"), printTemplate());
        ui::DesktopBrowserRecorder browser;
        ui::DialogRecorder boxes;
        open(
            TFmEdittjCon::SalesModule, 61,
            [&](TFmEdittjCon& f) {
                for (const char* item : {"PMN_P_ZDY_Html01", "PMN_P_ZDY_Html02", "PMN_P_ConToText"})
                    f.findChild<QAction*>(QString::fromLatin1(item))->trigger();
            },
            printRights({14}));
        QCOMPARE(boxes.ids(), QStringList(3, QString::number(TdmNormal::RightsHintId)));
        QVERIFY(browser.urls().isEmpty());
        QVERIFY(!QFile::exists(outputPath("axh01.htm")));
        QVERIFY(!dm().dmNormal().printTextWindow());
    }

    // The text layout of the column layout, as the print window receives it, with and without the
    // discount columns; the title of a contract without a name is its kind.
    void textLayout_data() {
        QTest::addColumn<bool>("discounts");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("discount prices")
            << true
            << QStringList{QStringLiteral(" No. 编号 名称 规格 单位 数量  单价 折扣单价   总额 折后总额"),
                           QStringLiteral("   1   P1 螺丝        个   10 70.00    63.00 700.00   630.00"),
                           QStringLiteral("   2   P2 螺母        个    5 60.25    60.25 301.25   301.25")};
        QTest::newRow("no discount prices")
            << false
            << QStringList{QStringLiteral(" No. 编号 名称 规格 单位 数量  单价   总额"),
                           QStringLiteral("   1   P1 螺丝        个   10 70.00 700.00"),
                           QStringLiteral("   2   P2 螺母        个    5 60.25 301.25")};
    }
    void textLayout() {
        QFETCH(bool, discounts);
        QFETCH(QStringList, rows);
        open(TFmEdittjCon::SalesModule, 61, [&](TFmEdittjCon& f) {
            f.DiscountPricesPrinted = discounts;
            f.findChild<QAction*>(QStringLiteral("PMN_P_ConToText"))->trigger();
        });
        QCOMPARE(printWindowText().split(u'\n'), contractText(rows).split(u'\n'));
    }

    // The text window takes typing, "全选", "复制" and the font size while the contract form that
    // wrote into it stays open modally, whether the form opened it or it was open before; the
    // input goes through the window system, which holds back what a modal window blocks.
    void textWindowWorksBesideTheModalForm_data() {
        QTest::addColumn<bool>("openBefore");
        QTest::newRow("opened by the form") << false;
        QTest::newRow("open before the form") << true;
    }
    void textWindowWorksBesideTheModalForm() {
        QFETCH(bool, openBefore);
        if (openBefore) dm().dmNormal().ShowPrintText(QString(), 0, QStringLiteral("旧文本"), 0);
        client::TFmLVDatePrint* window = nullptr;
        QString copied;
        int fontSize = 0;
        bool formOpen = false;
        dm().recordOpener().runForm = [&](RecordForm& shown) {
            auto& f = static_cast<TFmEdittjCon&>(shown);
            f.closeStepMs = 0;
            QTimer::singleShot(0, &f, [&] {
                const auto closeForm = qScopeGuard([&] { f.reject(); });
                f.findChild<QAction*>(QStringLiteral("PMN_P_ConToText"))->trigger();
                window = qobject_cast<client::TFmLVDatePrint*>(dm().dmNormal().printTextWindow());
                QVERIFY(window);
                QVERIFY(QTest::qWaitForWindowExposed(window));
                QCOMPARE(QApplication::activeModalWidget(), &f);
                formOpen = f.isVisible();
                window->REM_Date->setFocus();
                window->REM_Date->moveCursor(QTextCursor::End);
                QWindow* handle = window->windowHandle();
                for (char c : QByteArray("xyz")) QTest::keyClick(handle, c);
                const auto click = [&](QWidget* button) {
                    QTest::mouseClick(handle, Qt::LeftButton, {},
                                      button->mapTo(window, button->rect().center()));
                };
                click(window->TBtn_SelAll);
                click(window->TBtn_Copy);
                copied = QGuiApplication::clipboard()->text();
                window->SpinEdit_FontSize->setFocus();
                window->SpinEdit_FontSize->selectAll();
                for (char c : QByteArray("14")) QTest::keyClick(handle, c);
                QTest::keyClick(handle, Qt::Key_Enter);
                fontSize = window->REM_Date->font().pointSize();
            });
            f.exec();
        };
        dm().OpenRecordEditor(0, 1, QStringLiteral("admin"), TFmEdittjCon::SalesModule,
                              TFmEdittjCon::SalesModule, 61, QString(), printRights(), 0);
        QVERIFY(window);
        QVERIFY(formOpen);
        const QString text = window->REM_Date->toPlainText();
        QVERIFY2(text.endsWith(QStringLiteral("xyz")), qPrintable(text.right(40)));
        QVERIFY(text.contains(QStringLiteral("HX-061")));
        QCOMPARE(copied, text);
        QCOMPARE(fontSize, 14);
    }

    void titleOfAnUnnamedContract() {
        QStringList lines;
        open(TFmEdittjCon::SalesModule, 62, [&](TFmEdittjCon& f) { lines = f.Printing->BuildTextLayout(); });
        QCOMPARE(lines.value(0), QString(43, u' ') + QStringLiteral("销售合同"));
    }

    // The lines and clauses as rows: money sums keep their cents, the quantity one decimal; the
    // discounted total only with discount prices.
    void linesAndClausesTotals() {
        open(TFmEdittjCon::SalesModule, 61, [&](TFmEdittjCon& f) {
            f.DiscountPricesPrinted = true;
            f.Printing->BuildLinesAndClausesList(0);
            QStringList rows;
            for (int i = 0; i < f.Printing->LV_Print->topLevelItemCount(); ++i)
                rows << f.Printing->LV_Print->topLevelItem(i)->text(0);
            QVERIFY2(rows.contains(QStringLiteral("[合计信息]  总数：15.0  总额：1001.25  折后总额：931.25")),
                     qPrintable(rows.join(u'\n')));
            QVERIFY(rows.contains(QStringLiteral("2.质量<保证>")));
            f.DiscountPricesPrinted = false;
            f.Printing->BuildLinesAndClausesList(1);
            rows.clear();
            for (int i = 0; i < f.Printing->LV_Print->topLevelItemCount(); ++i)
                rows << f.Printing->LV_Print->topLevelItem(i)->text(0);
            QVERIFY2(rows.contains(QStringLiteral("[合计信息]  总数：15.0  总额：1001.25")),
                     qPrintable(rows.join(u'\n')));
        });
    }

    // "临时将[合同]改为[协议]" labels the number and the amount alike; "[订单]" each its own.
    void relabelling() {
        open(TFmEdittjCon::SalesModule, 61, [&](TFmEdittjCon& f) {
            auto* amount = f.findChild<QLabel*>(QStringLiteral("Lbl_fMoney"));
            QCOMPARE(amount->text(), QStringLiteral("合同金额："));
            f.findChild<QAction*>(QStringLiteral("PMN_P_NametoXY"))->trigger();
            QCOMPARE(f.Lbl_sNo->text(), QStringLiteral("订单协议："));
            QCOMPARE(amount->text(), QStringLiteral("订单协议："));
            f.findChild<QAction*>(QStringLiteral("PMN_P_NametoDD"))->trigger();
            QCOMPARE(f.Lbl_sNo->text(), QStringLiteral("订单编号："));
            QCOMPARE(amount->text(), QStringLiteral("订单金额："));
        });
    }

    // The contract with its lines on the panel: the parties' twins, the heading, the lines and their
    // totals go on paper in place of the tabs, and the form is as it was afterwards.
    void panelPrintWithLines() {
        if (!testkit::havePdfToText()) QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("panel.pdf"));
        bool tabsOnPaper = true, restored = false, framed = false;
        QString pen;
        open(TFmEdittjCon::SalesModule, 61, [&](TFmEdittjCon& f) {
            f.runPrintPreview = [&](QPrinter& printer, QWidget& panel) {
                tabsOnPaper = f.PageContract_Edit->isVisibleTo(&panel);
                framed = f.Printing->Shap_Procunt->isVisibleTo(&panel);
                pen = f.Printing->Shap_Procunt->property("pen").toString();
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(pdf);
                RecordForm::printPanel(printer, panel, RecordForm::PanelPage{.footer = false});
            };
            f.findChild<QAction*>(QStringLiteral("PMN_P_ConPro"))->trigger();
            restored = f.PageContract_Edit->isVisibleTo(&f) && !f.Printing->LV_Print->isVisibleTo(&f);
        });
        QVERIFY(!tabsOnPaper);
        QVERIFY(restored);
        // The totals sit in the frame under the list, drawn black around product lines.
        QVERIFY(framed);
        QCOMPARE(pen, QStringLiteral("black"));
        const QString text = testkit::pdfText(pdf);
        // The reader gives "：" back as ":" (compatibility form).
        for (const char* shown : {"<b>A&B", "合同相关", "螺母", "HX-061", "折后总额", "1001.25"})
            QVERIFY2(text.contains(QString::fromUtf8(shown)), qPrintable(text));
    }

    // Every print of the contract's texts puts each character of them on paper, in order and never
    // ended in "…": an 82-character warranty clause (on the panel's clause list, whose column is
    // narrower), party A's address and the memo at their longest. The panel print, the text
    // layouts as grid prints, and the text handed to the print window and printed from there.
    void everyPrintHoldsTheLongTextsWhole_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("addressAndMemo");
        QTest::newRow("打印合同信息和条款.") << QStringLiteral("PMN_P_ConList") << false;
        QTest::newRow("单独打印合同条款.") << QStringLiteral("N6") << false;
        QTest::newRow("按5号字打印") << QStringLiteral("N51") << true;
        QTest::newRow("打印导为文本") << QStringLiteral("PMN_P_ConToText") << true;
    }
    void everyPrintHoldsTheLongTextsWhole() {
        QFETCH(QString, entry);
        QFETCH(bool, addressAndMemo);
        if (!testkit::havePdfToText()) QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("contract.pdf"));
        const QString clause = QStringLiteral(
            "质保期为验收合格之日起十二个月，质保期内因产品质量问题造成的故障由乙方免费维修或更换，"
            "质保期满后乙方提供终身有偿维护服务，维修费用按当时市场价格另行协商确定后执行。");
        QCOMPARE(clause.size(), 82);
        const QString address = QStringLiteral(
            "浙江省杭州市西湖区文三路478号华星时代广场A座1801室（近教工路口，地铁2号线文三路站C出口）");
        const QString memo =
            QStringLiteral(
                "乙方须在合同签订后十个工作日内完成首批交货，逾期每日按合同金额千分之三支付违约金。")
                .repeated(4);
        ui::DesktopBrowserRecorder desktop;
        open(TFmEdittjCon::SalesModule, 61, [&](TFmEdittjCon& f) {
            // The clauses' tab loads them when first shown: the clause is added as a user adds it.
            f.PageContract_Edit->setCurrentIndex(1);
            lines::ClauseLine line;
            line.rowNo = 3;
            line.memo = clause;
            f.Clauses->model->appendClause(line);
            qobject_cast<QLineEdit*>(f.field("Edt_sConCompAddr"))->setText(address);
            f.CBB_sMemo->setPlainText(memo);
            f.runPrintPreview = [&](QPrinter& printer, QWidget& panel) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(pdf);
                RecordForm::printPanel(printer, panel, RecordForm::PanelPage{.footer = false});
            };
            f.Printing->runTextPreview = [&](const GridPrint::Table& t, const GridPrint::Options& o,
                                             const std::function<void(QWidget*)>&) {
                QVERIFY(GridPrint::savePdf(t, o, pdf));
            };
            f.findChild<QAction*>(entry)->trigger();
            if (auto* window = qobject_cast<client::TFmLVDatePrint*>(dm().dmNormal().printTextWindow())) {
                window->runPrintDialog = [&](QPrinter& printer) {
                    printer.setOutputFormat(QPrinter::PdfFormat);
                    printer.setOutputFileName(pdf);
                    return true;
                };
                window->Print();
            }
        });
        QVERIFY(QFile::exists(pdf));
        const QString drawn = testkit::pdfText(pdf, testkit::PdfOrder::Drawn);
        QStringList texts{clause};
        if (addressAndMemo) texts << address << memo;
        for (const QString& text : std::as_const(texts)) {
            const QString rest = testkit::notDrawnInOrder(drawn, text);
            QVERIFY2(rest.isEmpty(), qPrintable(QStringLiteral("not printed: ") + rest + u'\n' + drawn));
        }
        QVERIFY2(!drawn.contains(u'…'), qPrintable(drawn));
    }

    // The text prints' "导出Excel" writes a workbook with one worksheet a page, each holding the
    // rows the preview lays out on that page.
    void textPrintsExportOneSheetAPage_data() {
        QTest::addColumn<bool>("clausesOnly");
        QTest::newRow("单独打印合同条款.") << true;
        QTest::newRow("按5号字打印") << false;
    }
    void textPrintsExportOneSheetAPage() {
        QFETCH(bool, clausesOnly);
        QTemporaryDir dir;
        const QString book = dir.filePath(QStringLiteral("contract.xlsx"));
        dm().dmNormal().sheetExport().chooseFile = [&book](QWidget*, const QString&) { return book; };
        ui::DesktopBrowserRecorder desktop;
        ui::DialogRecorder boxes;
        GridPrint::Table table;
        GridPrint::Options options;
        open(TFmEdittjCon::SalesModule, 61, [&](TFmEdittjCon& f) {
            f.PageContract_Edit->setCurrentIndex(1);
            // Clauses enough for several pages.
            for (int i = 3; i <= 150; ++i) {
                lines::ClauseLine clause;
                clause.rowNo = i;
                clause.memo = QStringLiteral("第%1条 双方按约履行").arg(i);
                f.Clauses->model->appendClause(clause);
            }
            f.Printing->runTextPreview = [&](const GridPrint::Table& t, const GridPrint::Options& o,
                                             const std::function<void(QWidget*)>& exportSheet) {
                table = t;
                options = o;
                exportSheet(nullptr);
            };
            if (clausesOnly)
                f.Printing->N6Click();
            else
                f.Printing->TextPrintClick(10);
        });
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(desktop.urls(), QList<QUrl>{QUrl::fromLocalFile(book)});
        const auto pages = GridPrint::pageRows(table, options);
        QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
        // A sheet's rows as text, blank rows left out (a workbook keeps no empty cell).
        const auto shown = [](const QList<QStringList>& rows) {
            QStringList out;
            for (const QStringList& cells : rows) {
                const QString row = cells.join(u'|').trimmed();
                if (!QString(row).remove(u'|').trimmed().isEmpty()) out << row;
            }
            return out;
        };
        QStringList names;
        for (qsizetype i = 0; i < pages.size(); ++i) {
            const sheets::SheetReadResult read = sheets::SheetReader().onSheet(int(i)).read(book);
            QVERIFY2(read.ok, qPrintable(read.args.join(u' ')));
            QList<QStringList> expected = table.rows.mid(pages[i].first, pages[i].second);
            if (clausesOnly) expected.prepend(table.headers);
            QList<QStringList> got = read.table.rows;
            for (QStringList& row : got)
                while (!row.isEmpty() && row.last().isEmpty()) row.removeLast();
            QCOMPARE(shown(got), shown(expected));
            names = read.table.sheetNames;
        }
        QStringList perPage;
        for (qsizetype i = 0; i < pages.size(); ++i) perPage << QStringLiteral("第%1页").arg(i + 1);
        QCOMPARE(names, perPage);
        QVERIFY(shown(table.rows).contains(QStringLiteral("150|第150条 双方按约履行")) ||
                shown(table.rows).contains(QStringLiteral("150.第150条 双方按约履行")));
    }

    // On a fixed-layout database the font prints are offered, and the font-10 print numbers its
    // pages in the footer; the column layout hides them.
    void fontPrintOfTheFixedLayout() {
        if (!testkit::havePdfToText()) QSKIP("pdftotext (poppler-utils) is not installed");
        open(TFmEdittjCon::SalesModule, 61, [&](TFmEdittjCon& f) {
            f.Sbtn_Print->click();
            QVERIFY(!f.Printing->PMN_P_ConToExcel->menuAction()->isVisible());
            f.Printing->PMN_Print->hide();
        });
        dm().DataVersion = 1010;
        dm().ColumnLayoutMode = 0;
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("contract.pdf"));
        double pointSize = 0;
        open(TFmEdittjCon::SalesModule, 61, [&](TFmEdittjCon& f) {
            f.Sbtn_Print->click();
            QVERIFY(f.Printing->PMN_P_ConToExcel->menuAction()->isVisible());
            f.Printing->PMN_Print->hide();
            f.Printing->runTextPreview = [&](const GridPrint::Table& table, const GridPrint::Options& options,
                                             const std::function<void(QWidget*)>&) {
                pointSize = options.pointSize;
                QVERIFY(GridPrint::savePdf(table, options, pdf));
            };
            f.Printing->N51->trigger();
        });
        QCOMPARE(pointSize, 10.0);
        const QString text = testkit::pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("第1页")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("螺母")));
        QVERIFY(text.contains(QStringLiteral("十日内交货")));
    }
};

ORDIX_TEST(TestContractPrint)
#include "test_contractprint.moc"
