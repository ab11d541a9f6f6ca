// The price list form against a real server: the save of a list with its lines in one batch (and
// a failed line writing nothing), the plan and promotion links, the lists the sale bill offers by
// status, the HTML page from a GBK template, the direct print to PDF and the fax header.
//
// Fixture: marketing plan 41 "春季营销"; promotion 64 "五一促销" of plan 41; price list 7 "A<b>&'"
// (已生效, category 0001, no validity dates, memo of two lines, author 张三) with lines P1 2 x 10
// (discounted 9) and P2 1 x 30. A trigger fails the insert of a line while tlfailswitch holds
// "line".
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "clientfixture.h"
#include "desktopbrowser.h"
#include "dialogs.h"
#include "dialogs/htmlprintmessages.h"
#include "dm/dmrunvalues.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "gbk.h"
#include "lineframe/tframeditselpro.h"
#include "lines/linegridmodel.h"
#include "pdftext.h"
#include "pickers/tfrmselperson.h"
#include "pricelistmessages.h"
#include "record/recordmessages.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "sales.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmeditlpriceform.h"
#include "tfmedittlsalebill.h"

namespace {

using PriceListForm = TFmEditlpriceform;

QString priceListRights(std::initializer_list<int> positions = {11, 12, 13, 14}) {
    QString r(25, u'0');
    for (int p : positions) r[p - 1] = u'1';
    return r;
}
const QDateTime PriceListClock(QDate(2026, 12, 14), QTime(10, 0));

QStringList priceListFixture() {
    return {
        QString::fromUtf8("INSERT INTO tlmarketmiss (iID, sSortNo, sName, sHabitus) VALUES "
                          "(41, '0001', '春季营销', '进行中')"),
        QString::fromUtf8("INSERT INTO tlpromomang (iID, sSortNo, sName, sHabitus, iFK6041, sRemrkmiss) "
                          "VALUES (64, '0001', '五一促销', '进行中', 41, '春季营销')"),
        QString::fromUtf8(
            "INSERT INTO tlpriceform (iID, sSortNo, sSortName, sNo, sHabitus, sName, fMoney, fCount, "
            "fRealTotalMoney, sEmAgent, sDept, dBegDate, dEndDate, dDate, sMemo, iFk6041, iFk6064) VALUES "
            "(7, '0001', '所有价格表', 'JG-7', '已生效', 'A<b>&''', 50, 3, 48, '张三', '销售部', 0, 0, "
            "46357, '第一行' || char(13) || char(10) || '第二行', -1, -1)"),
        QString::fromUtf8(
            "INSERT INTO tlpriformprolit (iID, iRowNo, iFK6100, sNo, sName, iNumber, fEachPrice, fdisPrice, "
            "fTotalPrice, fRealTotalPrice) VALUES (71, 1, 7, 'P1', '甲品', 2, 10, 9, 20, 18), "
            "(72, 2, 7, 'P2', '乙品', 1, 30, 30, 30, 30)"),
        QStringLiteral("UPDATE TllMyTable_f SET iValue=20 WHERE iSerNo IN (6100, 6101)"),
        QStringLiteral("CREATE TABLE tlfailswitch (what TEXT)"),
        QStringLiteral("CREATE TRIGGER fail_line BEFORE INSERT ON tlpriformprolit WHEN EXISTS "
                       "(SELECT 1 FROM tlfailswitch WHERE what='line') BEGIN SELECT RAISE(ABORT, 'refused'); "
                       "END"),
    };
}

// Every placeholder, one a line as "{name}=[name]|", then the header ones again.
const char* const PriceListPlaceholders[] = {"[状态]",     "[类别]",     "[编号]",        "[名称]",
                                             "[生效日期]", "[截至日期]", "[日期]",        "[制表人]",
                                             "[制表部门]", "[备注说明]", "[总额]",        "[总数]",
                                             "[折后总额]", "[产品明细]", "[PRODUCTLIST]", "[PRODUCT LIST]"};

QByteArray priceListTemplate() {
    QString text = QStringLiteral("<html><body>\n");
    for (const char* p : PriceListPlaceholders) {
        QString key = QString::fromUtf8(p);
        key.replace(u'[', u'{').replace(u']', u'}');
        text += key + u'=' + QString::fromUtf8(p) + QStringLiteral("|\n");
    }
    text += QStringLiteral("again [编号] [名称]\n</body></html>\n");
    return gbk::encode(text);
}

QMap<QString, QString> priceListPageValues(const QString& page) {
    QMap<QString, QString> values;
    static const QRegularExpression entry(QStringLiteral("\\{([^}]+)\\}=(.*?)\\|"),
                                          QRegularExpression::DotMatchesEverythingOption);
    for (auto it = entry.globalMatch(page); it.hasNext();) {
        const auto m = it.next();
        values.insert(u'[' + m.captured(1) + u']', m.captured(2));
    }
    return values;
}

}  // namespace

class TestTfmEditlpriceform : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;
    QTemporaryDir m_program;
    QStringList m_offered;

    TDM& dm() { return m_setup->dm(); }
    QVariant scalar(const QString& sql) { return m_server->sql(sql).value(0, 0); }
    QString userFolder() { return HtmlTemplatePrinter::templateFolder(dm().dmNormal().UserDataDir); }

    // The form as the registry opens it for module 6100.
    template <typename F = PriceListForm>
    std::unique_ptr<F> open(int module, qint64 record, int sourceCode = 0, qint64 sourceId = -1,
                            const QString& rights = priceListRights()) {
        const RecordEditorEntry* entry = dm().windows().recordEditor(module);
        if (!entry) return nullptr;
        RecordOpen o;
        if (!dm().recordOpener().prepare(*entry, int(sourceId), module, module, record, QString(), rights,
                                         sourceCode, o))
            return nullptr;
        auto f = std::unique_ptr<F>(static_cast<F*>(entry->make(dm(), o, nullptr).release()));
        f->closeStepMs = 0;
        if constexpr (std::is_same_v<F, PriceListForm>) f->htmlPrint.programDir = m_program.path();
        f->show();
        return f;
    }
    // Two products into the grid: "新1" 2 x 12.5 (discounted 10) and "新2" 1 x 5.
    static void addLines(PriceListForm& f) {
        lines::LineGridModel& m = f.FramEditSelPro1->model();
        const struct {
            const char* no;
            const char* name;
            double price, discounted, quantity;
        } products[] = {{"N1", "新1", 12.5, 10, 2}, {"N2", "新2", 5, 5, 1}};
        for (const auto& p : products) {
            const int r = m.addProduct([&p](const QString& key) -> QVariant {
                if (key == u"SNO") return QString::fromLatin1(p.no);
                if (key == u"SNAME") return QString::fromUtf8(p.name);
                if (key == u"FEACHPRICE") return p.price;
                if (key == u"FDISPRICE") return p.discounted;
                return {};
            });
            m.setValue(r, m.column(u"INUMBER"), p.quantity);
            m.RecalcLineTotals(0, r);
        }
    }
    // The picker chooses the row showing `wanted` (none: cancel); the names offered are kept.
    void choose(const QString& wanted, int nameColumn = 1) {
        dm().dmNormal().runPicker = [this, wanted, nameColumn](QDialog& d) {
            auto& p = static_cast<TfrmSelPerson&>(d);
            p.prepare();
            m_offered.clear();
            bool any = false;
            for (int i = 0; i < p.lvSomeOne->topLevelItemCount(); ++i) {
                QTreeWidgetItem* item = p.lvSomeOne->topLevelItem(i);
                m_offered << item->text(nameColumn);
                const bool match = !wanted.isEmpty() && item->text(nameColumn) == wanted;
                item->setSelected(match);
                any = any || match;
            }
            if (!any) return int(QDialog::Rejected);
            p.addSelected();
            return p.confirm() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql << priceListFixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().CurrentUserName = QStringLiteral("admin");
        dm().setClock([] { return PriceListClock; });
        dm().ModuleTreeCodes = {PriceListForm::Module, PriceListForm::PlanModule,
                                PriceListForm::PromotionModule, TFmEdittlsalebill::Module};
        dm().ModuleRightsList = {priceListRights(), priceListRights(), priceListRights(), QString(25, u'1')};
        dm().ProductLineSettings.discountPriceShown = true;
        sales::registerWindows(dm().windows());
        QVERIFY(m_program.isValid());
        QDir(HtmlTemplatePrinter::templateFolder(m_program.path())).removeRecursively();
        QDir(userFolder()).removeRecursively();
    }
    void cleanup() {
        dm().dmNormal().runPicker = nullptr;
        m_setup.reset();
        m_server.reset();
    }

    // A new list and its lines in one save: a cleared number stores the id, empty validity dates
    // day 0 (shown empty again), the totals the lines' sums. Save is then off; "新增" turns it on
    // and a second list is stored beside the first.
    void saveStoresTheListAndItsLines() {
        ui::DialogRecorder boxes;
        auto f = open(PriceListForm::Module, 0);
        QVERIFY(f);
        QCOMPARE(f->recordTag(), -1);
        QCOMPARE(f->value(u"sHabitus").toString(), QStringLiteral("已生效"));
        QCOMPARE(f->value(u"sEmAgent").toString(), QStringLiteral("admin"));
        QVERIFY(f->Edt_sNo->text().startsWith(QStringLiteral("JG-")));
        QVERIFY(f->FramEditSelPro1->CBB_MoneyType->isHidden());
        f->Edt_sNo->clear();
        f->setValue(u"sName", QStringLiteral("春季价"));
        addLines(*f);
        QVERIFY2(f->Save(), qPrintable(boxes.ids().join(u',')));
        const qint64 id = f->recordTag();
        QVERIFY(id > 20);
        QCOMPARE(f->saveTag(), 10);
        QVERIFY(!f->SBtn_Save->isEnabled());
        const Dataset row = m_server->sql(
            QStringLiteral(
                "SELECT sNo, sHabitus, dBegDate, dEndDate, fMoney, fRealTotalMoney, fCount, sSortNo "
                "FROM tlpriceform WHERE iID=%1")
                .arg(id));
        QCOMPARE(row.value(0, 0).toString(), QString::number(id));
        QCOMPARE(row.value(0, 1).toString(), QStringLiteral("已生效"));
        for (int c : {2, 3}) {
            QVERIFY(!row.value(0, c).isNull());
            QCOMPARE(row.value(0, c).toDouble(), 0.0);
        }
        QCOMPARE(row.value(0, 4).toDouble(), 30.0);
        QCOMPARE(row.value(0, 5).toDouble(), 25.0);
        QCOMPARE(row.value(0, 6).toDouble(), 3.0);
        QCOMPARE(row.value(0, 7).toString(), QStringLiteral("0001"));
        // The lines carry the list's number, the id it became.
        const Dataset lines = m_server->sql(
            QStringLiteral("SELECT sName, sSortInfo FROM tlpriformprolit WHERE iFK6100=%1 ORDER BY iRowNo")
                .arg(id));
        QCOMPARE(lines.rowCount(), 2);
        for (int r = 0; r < 2; ++r) {
            QCOMPARE(lines.value(r, 0).toString(), QStringLiteral("新%1").arg(r + 1));
            QCOMPARE(lines.value(r, 1).toString(), QString::number(id));
        }

        auto stored = open(PriceListForm::Module, id);
        for (const char16_t* column : {u"dBegDate", u"dEndDate"})
            QVERIFY(stored->editor<QDateEdit>(column)->text().trimmed().isEmpty());
        QCOMPARE(stored->editor<QDateEdit>(u"dDate")->date(), PriceListClock.date());
        QCOMPARE(stored->FramEditSelPro1->model().summaryNumber(4).value_or(0), 3.0);

        f->SBtn_New->click();
        QVERIFY(f->SBtn_Save->isEnabled());
        QCOMPARE(f->recordTag(), -1);
        QCOMPARE(f->FramEditSelPro1->model().summaryNumber(4).value_or(0), 0.0);
        f->setValue(u"sName", QStringLiteral("夏季价"));
        f->setValue(u"sHabitus", QStringLiteral("未生效"));
        addLines(*f);
        QVERIFY(f->Save());
        QVERIFY(f->recordTag() > id);
        QCOMPARE(scalar(QStringLiteral("SELECT sHabitus FROM tlpriceform WHERE iID=%1").arg(f->recordTag()))
                     .toString(),
                 QStringLiteral("未生效"));
        QCOMPARE(scalar(QStringLiteral("SELECT Count(*) FROM tlpriformprolit WHERE iFK6100 IN (%1, %2)")
                            .arg(id)
                            .arg(f->recordTag()))
                     .toInt(),
                 4);
    }

    // A line the server refuses takes the list with it: nothing written, no saved flag, the list
    // new (id 0) and "保存" still on, so the retry once the fault is gone stores both.
    void aFailedLineWritesNothing() {
        m_server->sql(QStringLiteral("INSERT INTO tlfailswitch VALUES ('line')"));
        ui::DialogRecorder boxes;
        auto f = open(PriceListForm::Module, 0);
        f->setValue(u"sName", QStringLiteral("坏价"));
        addLines(*f);
        QVERIFY(!f->Save());
        QCOMPARE(boxes.lastId(), ui::messageId(sales::msg::PriceListDatabaseError));
        QCOMPARE(f->recordTag(), 0);
        QVERIFY(f->saveTag() != 10);
        QVERIFY(f->SBtn_Save->isEnabled());
        QCOMPARE(scalar(QStringLiteral("SELECT Count(*) FROM tlpriceform WHERE sName='坏价'")).toInt(), 0);
        QCOMPARE(scalar(QStringLiteral("SELECT Count(*) FROM tlpriformprolit WHERE iFK6100<>7")).toInt(), 0);

        m_server->sql(QStringLiteral("DELETE FROM tlfailswitch"));
        QVERIFY(f->Save());
        QCOMPARE(f->saveTag(), 10);
        QCOMPARE(
            scalar(
                QStringLiteral("SELECT Count(*) FROM tlpriformprolit WHERE iFK6100=%1").arg(f->recordTag()))
                .toInt(),
            2);
    }

    // The links: opened from a plan or a promotion (which brings its plan), picked, cancelled.
    void links_data() {
        QTest::addColumn<int>("sourceCode");
        QTest::addColumn<qint64>("sourceId");
        // "plan:<name>", "promotion:<name>" or "planCancel" run after opening; "" none.
        QTest::addColumn<QString>("pick");
        QTest::addColumn<QString>("expected");  // plan id|plan name|promotion id|promotion name
        QTest::newRow("from a plan") << 6041 << qint64(41) << ""
                                     << "41|春季营销|-1|";
        QTest::newRow("from a promotion") << 6064 << qint64(64) << ""
                                          << "41|春季营销|64|五一促销";
        QTest::newRow("promotion picked keeps no plan") << 0 << qint64(-1) << "promotion:五一促销"
                                                        << "-1||64|五一促销";
        QTest::newRow("plan picked, then cancelled") << 0 << qint64(-1) << "plan:春季营销,planCancel"
                                                     << "41|春季营销|-1|";
        QTest::newRow("promotion picked on a plan's list") << 6041 << qint64(41) << "promotion:五一促销"
                                                           << "41|春季营销|64|五一促销";
    }
    void links() {
        QFETCH(int, sourceCode);
        QFETCH(qint64, sourceId);
        QFETCH(QString, pick);
        QFETCH(QString, expected);
        auto f = open(PriceListForm::Module, 0, sourceCode, sourceId);
        for (const QString& step : pick.split(u',', Qt::SkipEmptyParts)) {
            if (step == u"planCancel") {
                choose(QString());
                f->Sbtn_sMarkMisClick();
            } else if (step.startsWith(u"plan:")) {
                choose(step.mid(5));
                f->Sbtn_sMarkMisClick();
            } else {
                choose(step.mid(10));
                f->SBtn_sRepromomangClick();
            }
        }
        const QString shown =
            QStringList{QString::number(f->PlanId), f->value(u"sMarkMis").toString(),
                        QString::number(f->PromotionId), f->value(u"sRepromomang").toString()}
                .join(u'|');
        QCOMPARE(shown, expected);
        f->setValue(u"sName", QStringLiteral("链接价"));
        QVERIFY(f->Save());
        const Dataset row = m_server->sql(
            QStringLiteral("SELECT iFk6041, iFk6064 FROM tlpriceform WHERE iID=%1").arg(f->recordTag()));
        QCOMPARE(row.value(0, 0).toLongLong(), f->PlanId);
        QCOMPARE(row.value(0, 1).toLongLong(), f->PromotionId);
        // "新增" starts unlinked.
        f->New();
        QCOMPARE(f->PlanId, qint64(-1));
        QCOMPARE(f->PromotionId, qint64(-1));
    }

    void withoutTheModulesTheirLinksAreHidden() {
        dm().ModuleTreeCodes = {PriceListForm::Module, PriceListForm::PromotionModule};
        auto f = open(PriceListForm::Module, 7);
        QVERIFY(f->findChild<QWidget*>(QStringLiteral("Box_sMarkMis"))->isHidden());
        QVERIFY(f->findChild<QWidget*>(QStringLiteral("Lbl_sMarkMis"))->isHidden());
        QVERIFY(!f->findChild<QWidget*>(QStringLiteral("Box_sRepromomang"))->isHidden());
    }

    // Only lists in force are offered to the sale bill's import; a status changed here moves a
    // list out of the offer and back.
    void onlyListsInForceAreOffered() {
        const auto offered = [this] {
            auto bill = open<TFmEdittlsalebill>(TFmEdittlsalebill::Module, 0, 0, -1, QString(25, u'1'));
            choose(QString());
            bill->ImportFromPriceList();
            return m_offered;
        };
        QCOMPARE(offered(), QStringList{QStringLiteral("A<b>&'")});
        for (const char* status : {"未生效", "已失效", "已生效"}) {
            auto f = open(PriceListForm::Module, 7);
            f->setValue(u"sHabitus", QString::fromUtf8(status));
            QVERIFY(f->Save());
            QCOMPARE(offered().contains(QStringLiteral("A<b>&'")), QByteArray(status) == "已生效");
        }
    }

    // The page from a GBK template: every placeholder filled, each occurrence; record text
    // escaped, empty dates empty, the product table in Chinese and English captions; written as
    // GBK into the user's data folder and opened in the browser.
    void theHtmlPageFillsTheTemplate() {
        QDir().mkpath(userFolder());
        QFile t(QDir(userFolder()).filePath(QStringLiteral("jgb01.htm")));
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.write(priceListTemplate());
        t.close();
        ui::DesktopBrowserRecorder browser;
        ui::DialogRecorder boxes;
        auto f = open(PriceListForm::Module, 7);
        f->PMN_P_ZDY_Html->trigger();
        const QString path = QDir(userFolder()).filePath(QStringLiteral("aj01.htm"));
        QCOMPARE(browser.urls(), QList<QUrl>{QUrl::fromLocalFile(path)});
        QFile raw(path);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QString page = gbk::decode(raw.readAll());
        const QMap<QString, QString> v = priceListPageValues(page);
        QCOMPARE(v.size(), int(std::size(PriceListPlaceholders)));
        for (auto it = v.cbegin(); it != v.cend(); ++it)
            QVERIFY2(!it.value().contains(u'['), qPrintable(it.key() + u'=' + it.value()));
        QCOMPARE(v.value(QStringLiteral("[名称]")), QStringLiteral("A&lt;b&gt;&amp;'"));
        QVERIFY(page.contains(QStringLiteral("again JG-7 A&lt;b&gt;&amp;'")));
        QCOMPARE(v.value(QStringLiteral("[状态]")), QStringLiteral("已生效"));
        QCOMPARE(v.value(QStringLiteral("[类别]")), QStringLiteral("所有价格表"));
        QCOMPARE(v.value(QStringLiteral("[日期]")), QStringLiteral("2026-12-01"));
        QCOMPARE(v.value(QStringLiteral("[生效日期]")), QString());
        QCOMPARE(v.value(QStringLiteral("[截至日期]")), QString());
        QCOMPARE(v.value(QStringLiteral("[制表人]")), QStringLiteral("张三"));
        QCOMPARE(v.value(QStringLiteral("[制表部门]")), QStringLiteral("销售部"));
        QCOMPARE(v.value(QStringLiteral("[备注说明]")),
                 QStringLiteral("第一行 <br /> \r\n第二行 <br /> \r\n"));
        QCOMPARE(v.value(QStringLiteral("[总数]")), QStringLiteral("3"));
        QCOMPARE(v.value(QStringLiteral("[总额]")), QStringLiteral("50.00"));
        QCOMPARE(v.value(QStringLiteral("[折后总额]")), QStringLiteral("48.00"));
        const QString chinese = v.value(QStringLiteral("[产品明细]"));
        QVERIFY(chinese.startsWith(QStringLiteral("<table")));
        QVERIFY(chinese.contains(QStringLiteral("甲品")));
        QVERIFY(chinese.contains(QStringLiteral(">数量</td>")));
        const QString english = v.value(QStringLiteral("[PRODUCTLIST]"));
        QCOMPARE(v.value(QStringLiteral("[PRODUCT LIST]")), english);
        QVERIFY(english.contains(QStringLiteral("乙品")));
        QVERIFY(english != chinese);
        QVERIFY(boxes.ids().isEmpty());
    }

    // No template: the question, and no page. Without right 14: the rights notice, and no page.
    void anHtmlPrintThatCannotRunWritesNothing() {
        const QString path = QDir(userFolder()).filePath(QStringLiteral("aj01.htm"));
        {
            ui::DialogRecorder boxes;
            boxes.defaultAnswer = false;
            ui::DesktopBrowserRecorder browser;
            auto f = open(PriceListForm::Module, 7);
            f->PMN_P_ZDY_Html->trigger();
            QCOMPARE(boxes.ids(), QStringList{ui::messageId(client::msg::PrintTemplateMissing)});
            QVERIFY(browser.urls().isEmpty());
            QVERIFY(!QFile::exists(path));
        }
        QDir().mkpath(userFolder());
        QFile t(QDir(userFolder()).filePath(QStringLiteral("jgb01.htm")));
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.write(priceListTemplate());
        t.close();
        ui::DialogRecorder boxes;
        ui::DesktopBrowserRecorder browser;
        auto f = open(PriceListForm::Module, 7, 0, -1, priceListRights({11, 12}));
        f->PMN_P_ZDY_Html->trigger();
        QCOMPARE(boxes.lastId(), QString::number(TdmNormal::RightsHintId));
        QVERIFY(browser.urls().isEmpty());
        QVERIFY(!QFile::exists(path));
    }

    // A read that fails says so and still writes and opens the template, unfilled where the list
    // would go, so the user sees what did not fill.
    void aFailedReadStillWritesTheTemplate() {
        QDir().mkpath(userFolder());
        QFile t(QDir(userFolder()).filePath(QStringLiteral("jgb01.htm")));
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.write(priceListTemplate());
        t.close();
        auto f = open(PriceListForm::Module, 7);
        m_server->sql(QStringLiteral("ALTER TABLE tlpriceform RENAME TO tlpriceform_gone"));
        ui::DialogRecorder boxes;
        ui::DesktopBrowserRecorder browser;
        f->PMN_P_ZDY_Html->trigger();
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(sales::msg::PriceListPrintReadFailed)});
        QCOMPARE(browser.urls().size(), 1);
        QFile raw(QDir(userFolder()).filePath(QStringLiteral("aj01.htm")));
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QMap<QString, QString> v = priceListPageValues(gbk::decode(raw.readAll()));
        QCOMPARE(v.value(QStringLiteral("[编号]")), QStringLiteral("[编号]"));
        QCOMPARE(v.value(QStringLiteral("[产品明细]")), QStringLiteral("[产品明细]"));
    }

    // "直接打印" to PDF: the title, the lines and their totals; no totals with "直接打印不显合计";
    // no discounted-price column with "不打印折扣价", which says what prints instead.
    void theDirectPrintHoldsTheLines() {
        if (!testkit::havePdfToText()) QSKIP("pdftotext (poppler-utils) is not installed");
        const QString pdf = m_setup->folder().filePath(QStringLiteral("pricelist.pdf"));
        auto f = open(PriceListForm::Module, 7);
        f->askTitle = [](const QString& proposed) {
            return proposed == u"价 格 表" ? std::optional<QString>(QStringLiteral(" 报价价目 "))
                                           : std::nullopt;
        };
        f->Lbl_TitleDblClick();
        f->runPrintPreview = [&](QPrinter& printer, QWidget& panel) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            RecordForm::printPanel(printer, panel, f->directPrintPage());
        };
        const auto print = [&] {
            QFile::remove(pdf);
            f->PMN_P_Print->trigger();
            return testkit::pdfText(pdf);
        };
        QString text = print();
        for (const char* expected : {"报价价目", "甲品", "乙品", "JG-7", "折扣单价"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("总数：3")), qPrintable(text.right(400)));
        QVERIFY(text.contains(QStringLiteral("总额：50.00")));
        QVERIFY(!text.contains(QStringLiteral("第1页")));
        QVERIFY(f->FramEditSelPro1->isVisible());
        QVERIFY(f->LV_Print->isHidden());

        f->CHB_ShowCou->setChecked(true);
        text = print();
        QVERIFY(text.contains(QStringLiteral("甲品")));
        QVERIFY2(!text.contains(QStringLiteral("总数：")), qPrintable(text));

        ui::DialogRecorder boxes;
        f->CHB_showzkj->click();
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(sales::msg::PriceListNoDiscountPrinted)});
        text = print();
        QVERIFY(text.contains(QStringLiteral("乙品")));
        QVERIFY2(!text.contains(QStringLiteral("折扣单价")), qPrintable(text));
        f->CHB_showzkj->click();
        QVERIFY(print().contains(QStringLiteral("折扣单价")));
        // The next list starts with the title chosen.
        QCOMPARE(open(PriceListForm::Module, 0)->Lbl_Title->text(), QStringLiteral("报价价目"));
    }

    // The fax header: ticking shows both boxes with the stored sender; unticking stores the
    // sender as it stands, also empty; a save with the box ticked stores it too.
    void theFaxHeaderKeepsItsSender() {
        const QString key = QStringLiteral("s6017faxc");
        dm().WriteRegString(key, QStringLiteral("本公司 传真 010-1"));
        auto f = open(PriceListForm::Module, 7);
        f->CHB_ShowFaxT->setChecked(true);
        QVERIFY(f->Edt_FaxTo->isVisible());
        QCOMPARE(f->Edt_FaxTo->text(), QStringLiteral("[传真给]："));
        QCOMPARE(f->Edt_FaxcFrom->text(), QStringLiteral("本公司 传真 010-1"));
        f->Edt_FaxcFrom->setText(QStringLiteral("销售部"));
        QVERIFY(f->Save());
        QCOMPARE(dm().ReadRegString(key), QStringLiteral("销售部"));
        f->Edt_FaxcFrom->clear();
        f->CHB_ShowFaxT->setChecked(false);
        QVERIFY(f->Edt_FaxTo->isHidden());
        QCOMPARE(dm().ReadRegString(key), QString());
        f->CHB_ShowFaxT->setChecked(true);
        QCOMPARE(f->Edt_FaxcFrom->text(), QStringLiteral("[传真来自]："));
    }
};

ORDIX_TEST(TestTfmEditlpriceform)
#include "test_tfmeditlpriceform.moc"
