// The marketing plan, promotion and market lead forms against a real server.
//
// Fixture: plans 41 "春季营销" (1 to 11 March 2025, period stored as 9 days) and 42 "秋季,冬季计划";
// promotion 64 "五一促销" of plan 41; lead 87 "展会线索". A lead category "000101" 展会 below the
// root. The three counters stand at 20. Triggers fail every write of a record named 坏. Values in
// each option list the forms offer.
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "lookup/categorycombo.h"
#include "marketingmessages.h"
#include "pdftext.h"
#include "pickers/tfrmsellogins.h"
#include "pickers/tfrmselperson.h"
#include "record/recordmessages.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "sales.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmeditlmarketclue.h"
#include "tfmedittlmarmis.h"
#include "tfmedittlpromang.h"

namespace {

using PlanForm = TFmEdittlmarmis;
using PromotionForm = TFmEdittlpromang;
using LeadForm = TFmEditlmarketclue;

const QDateTime MarketingClock(QDate(2026, 12, 14), QTime(10, 0));
const QString MarketingRightsBox = QString::number(TdmNormal::RightsHintId);

QString marketingRights(std::initializer_list<int> withheld = {}) {
    QString r(25, u'1');
    for (int p : withheld) r[p - 1] = u'0';
    return r;
}
QString marketingMessageId(const ui::MessageText& m) {
    return QString::fromUtf8(m.id);
}

QString marketingTableOf(int module) {
    return module == PlanForm::Module        ? QStringLiteral("tlmarketmiss")
           : module == PromotionForm::Module ? QStringLiteral("tlpromomang")
                                             : QStringLiteral("tlmarketclue");
}

QStringList marketingFixture() {
    QStringList sql{
        QString::fromUtf8(
            "INSERT INTO tlmarketmiss (iID, sSortNo, sSortName, sNo, sName, sHabitus, dBegdate, "
            "dEnddate, fhowlong, fmoneytarg) VALUES "
            "(41, '0001', '所有营销计划', 'YX-41', '春季营销', '进行中', 45717, 45727, 9, 5000), "
            "(42, '0001', '所有营销计划', 'YX-42', '秋季,冬季计划', '已完成', 45900, 45930, 30, 0)"),
        QString::fromUtf8(
            "INSERT INTO tlpromomang (iID, sSortNo, sSortName, sNo, sName, shabitus, festimoney, "
            "iFk6041, sRemrkmiss) VALUES "
            "(64, '0001', '所有促销活动', 'CX-64', '五一促销', '进行中', 800, 41, '春季营销')"),
        QString::fromUtf8("INSERT INTO tlmarketclue (iID, sSortNo, sSortName, sNo, sName, sHabitus, fMoney) "
                          "VALUES (87, '0001', '所有市场线索', 'FZ-87', '展会线索', '进行中', 1200)"),
        QString::fromUtf8(
            "INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName, iSatIcon, "
            "iSelIcon, fReserve1, dDate) VALUES (9100, 6087, '展会', '000101', '展会', 31, 32, 0, 0)"),
        QStringLiteral("UPDATE TllMyTable_f SET iValue=20 WHERE iSerNo IN (6041, 6064, 6087)"),
    };
    for (const char* table : {"tlmarketmiss", "tlpromomang", "tlmarketclue"})
        for (const char* when : {"INSERT", "UPDATE"})
            sql << QStringLiteral(
                       "CREATE TRIGGER %1_%2_fails BEFORE %2 ON %1 WHEN NEW.sName = '坏' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                       .arg(QLatin1String(table), QLatin1String(when));
    const std::pair<int, const char*> values[] = {
        {6575, "年度推广"}, {6577, "扩大份额"}, {6515, "店庆"},   {6516, "打折"},     {6521, "门店"},
        {6522, "良好"},     {6636, "展会"},     {6638, "高价值"}, {6639, "同意跟进"}, {6047, "市场部"},
    };
    int id = 9200;
    for (const auto& [type, name] : values)
        sql << QStringLiteral(
                   "INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName, dDate) "
                   "VALUES (%1, %2, '%3', '', '', 0)")
                   .arg(++id)
                   .arg(type)
                   .arg(QString::fromUtf8(name));
    return sql;
}

// A row per form for the tests that hold for all three.
void addMarketingForms() {
    QTest::addColumn<int>("module");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("plan") << int(PlanForm::Module) << "YX-";
    QTest::newRow("promotion") << int(PromotionForm::Module) << "CX-";
    QTest::newRow("lead") << int(LeadForm::Module) << "FZ-";
}

}  // namespace

class TestMarketingRecords : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;

    TDM& dm() { return m_setup->dm(); }
    QVariant scalar(const QString& sql) { return m_server->sql(sql).value(0, 0); }
    int counter(int module) {
        return scalar(QStringLiteral("SELECT iValue FROM TllMyTable_f WHERE iSerNo=%1").arg(module)).toInt();
    }
    int rows(int module) {
        return scalar(QStringLiteral("SELECT Count(*) FROM %1").arg(marketingTableOf(module))).toInt();
    }
    QVariant stored(int module, qint64 id, const QString& column) {
        return scalar(
            QStringLiteral("SELECT %1 FROM %2 WHERE iID=%3").arg(column, marketingTableOf(module)).arg(id));
    }

    // The form of the module as the record opener makes it, shown; from the record of that source
    // when given.
    template <typename F = MarketingRecordForm>
    std::unique_ptr<F> open(int module, qint64 record, const QString& rights = marketingRights(),
                            int source = 0, int parent = 0) {
        const RecordEditorEntry* entry = dm().windows().recordEditor(module);
        RecordOpen o;
        if (!entry || !dm().recordOpener().prepare(*entry, parent, module, module, record, QString(), rights,
                                                   source, o))
            return nullptr;
        auto f = std::unique_ptr<F>(static_cast<F*>(entry->make(dm(), o, nullptr).release()));
        f->closeStepMs = 0;
        f->show();
        return f;
    }
    static void setName(RecordForm& f, const QString& name) {
        if (auto* c = f.editor<QComboBox>(u"sName"))
            c->setEditText(name);
        else
            f.editor<QLineEdit>(u"sName")->setText(name);
    }
    static QString shown(RecordForm& f, const QString& column) {
        QWidget* w = f.editor(column);
        if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
        if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
        if (auto* d = qobject_cast<QDateEdit*>(w)) return d->date().toString(Qt::ISODate);
        if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return t->toPlainText();
        return QStringLiteral("<no editor>");
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql << marketingFixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().CurrentUserName = QStringLiteral("admin");
        dm().setClock([] { return MarketingClock; });
        dm().ModuleTreeCodes = {PlanForm::Module, PromotionForm::Module, LeadForm::Module};
        dm().ModuleRightsList = {marketingRights(), marketingRights(), marketingRights()};
        sales::registerWindows(dm().windows());
    }
    void cleanup() {
        dm().dmNormal().runPicker = nullptr;
        dm().recordOpener().runForm = nullptr;
        m_setup.reset();
        m_server.reset();
    }

    // ---- The save, for each form ----

    // A new record inserts under the counter's preview number, a second save updates the same row,
    // and after "新增" a cleared number stores the new id.
    void newRecordInsertsThenUpdates_data() { addMarketingForms(); }
    void newRecordInsertsThenUpdates() {
        QFETCH(int, module);
        QFETCH(QString, prefix);
        ui::DialogRecorder boxes;
        auto f = open(module, 0);
        QCOMPARE(f->Edt_sNo->text(), prefix + QStringLiteral("261214-000021"));
        setName(*f, QStringLiteral("甲"));
        QVERIFY(f->Save());
        const qint64 first = f->session().id();
        QCOMPARE(first, qint64(21));
        QCOMPARE(f->saveTag(), 10);
        QCOMPARE(f->recordTag(), 21);
        QVERIFY(!f->Lbl_SaveHit->isHidden());
        QCOMPARE(stored(module, first, QStringLiteral("sNo")).toString(),
                 prefix + QStringLiteral("261214-000021"));
        QCOMPARE(stored(module, first, QStringLiteral("sSortNo")).toString(), QStringLiteral("0001"));

        setName(*f, QStringLiteral("甲乙"));
        QVERIFY(f->Save());
        QCOMPARE(f->session().id(), first);
        QCOMPARE(rows(module), 3 - (module == PlanForm::Module ? 0 : 1));
        QCOMPARE(stored(module, first, QStringLiteral("sName")).toString(), QStringLiteral("甲乙"));

        f->SBtn_New->click();
        QCOMPARE(f->recordTag(), -1);
        QVERIFY(f->Lbl_SaveHit->isHidden());
        f->Edt_sNo->clear();
        setName(*f, QStringLiteral("丙"));
        QVERIFY(f->Save());
        QCOMPARE(f->session().id(), qint64(22));
        QCOMPARE(stored(module, 22, QStringLiteral("sNo")).toString(), QStringLiteral("22"));
        QVERIFY2(boxes.entries().isEmpty(), qPrintable(boxes.ids().join(u',')));
    }

    // Without the right to add (a new record) or to edit (a stored one), or without a category,
    // nothing is written and no id is taken.
    void refusedSaveWritesNothing_data() {
        QTest::addColumn<int>("module");
        QTest::addColumn<qint64>("record");
        QTest::addColumn<int>("withheld");
        QTest::addColumn<QString>("message");
        const std::pair<int, qint64> records[] = {
            {PlanForm::Module, 41}, {PromotionForm::Module, 64}, {LeadForm::Module, 87}};
        for (const auto& [module, record] : records) {
            const QByteArray kind = QByteArray::number(module);
            QTest::newRow(QByteArray(kind + " new, no add right").constData())
                << module << qint64(0) << 11 << MarketingRightsBox;
            QTest::newRow(QByteArray(kind + " stored, no edit right").constData())
                << module << record << 12 << MarketingRightsBox;
            QTest::newRow(QByteArray(kind + " no category").constData())
                << module << qint64(0) << 0 << marketingMessageId(client::msg::RecordNeedCategory);
        }
    }
    void refusedSaveWritesNothing() {
        QFETCH(int, module);
        QFETCH(qint64, record);
        QFETCH(int, withheld);
        QFETCH(QString, message);
        ui::DialogRecorder boxes;
        auto f = open(module, record, withheld ? marketingRights({withheld}) : marketingRights());
        if (!withheld) f->Cbb_sSortName->setCurrentIndex(-1);
        setName(*f, QStringLiteral("改过"));
        const int before = rows(module);
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids(), QStringList{message});
        QCOMPARE(rows(module), before);
        QCOMPARE(counter(module), 20);
        QCOMPARE(
            scalar(QStringLiteral("SELECT Count(*) FROM %1 WHERE sName='改过'").arg(marketingTableOf(module)))
                .toInt(),
            0);
        QVERIFY(f->saveTag() != 10);
    }

    // A failed insert leaves the record new (id 0) and the saved flag unset; the next save inserts
    // under a newly taken id.
    void failedInsertKeepsTheRecordNew_data() { addMarketingForms(); }
    void failedInsertKeepsTheRecordNew() {
        QFETCH(int, module);
        ui::DialogRecorder boxes;
        auto f = open(module, 0);
        setName(*f, QStringLiteral("坏"));
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids(), QStringList{marketingMessageId(client::msg::RecordWriteFailed)});
        QCOMPARE(f->session().id(), qint64(0));
        QCOMPARE(f->recordTag(), 0);
        QVERIFY(f->saveTag() != 10);
        QVERIFY(f->Lbl_SaveHit->isHidden());
        const int before = rows(module);

        setName(*f, QStringLiteral("好"));
        QVERIFY(f->Save());
        QCOMPARE(f->session().id(), qint64(22));
        QCOMPARE(f->saveTag(), 10);
        QCOMPARE(rows(module), before + 1);
        QCOMPARE(stored(module, 22, QStringLiteral("sName")).toString(), QStringLiteral("好"));
    }

    // A record that cannot be read says so in the form's words and cannot be saved.
    void unreadableRecordCannotBeSaved_data() {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("message");
        QTest::newRow("plan") << int(PlanForm::Module) << marketingMessageId(client::msg::RecordLoadFailed);
        QTest::newRow("promotion") << int(PromotionForm::Module)
                                   << marketingMessageId(sales::msg::PromotionLoadFailed);
        QTest::newRow("lead") << int(LeadForm::Module) << marketingMessageId(sales::msg::LeadLoadFailed);
    }
    void unreadableRecordCannotBeSaved() {
        QFETCH(int, module);
        QFETCH(QString, message);
        ui::DialogRecorder boxes;
        const RecordEditorEntry* entry = dm().windows().recordEditor(module);
        RecordOpen o;
        QVERIFY(
            dm().recordOpener().prepare(*entry, 0, module, module, 5, QString(), marketingRights(), 0, o));
        o.Table = QStringLiteral("tlnosuchtable");
        auto f = entry->make(dm(), o, nullptr);
        f->show();
        QCOMPARE(boxes.ids(), QStringList{message});
        QVERIFY(!f->SBtn_Save->isEnabled());
        setName(*f, QStringLiteral("改过"));
        QVERIFY(!f->Save());
        // The session refuses it (the base's checks); the empty editors are no figures to name.
        QVERIFY(!boxes.ids().contains(marketingMessageId(sales::msg::MarketingNotANumber)));
        QCOMPARE(rows(module), module == PlanForm::Module ? 2 : 1);
        QCOMPARE(counter(module), 20);
    }

    // ---- Figures ----

    // A figure left empty or holding no number stops the save before anything is written: its
    // caption is named, it takes the focus, and the counter stays where it was.
    void figureThatIsNoNumberIsRefused_data() {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("caption");
        QTest::newRow("plan sales target -") << int(PlanForm::Module) << "fmoneytarg"
                                             << "-"
                                             << "销售额目标";
        QTest::newRow("plan volume target empty") << int(PlanForm::Module) << "fcountarg"
                                                  << ""
                                                  << "销量目标";
        QTest::newRow("plan spending target blanks") << int(PlanForm::Module) << "fspendtarg"
                                                     << "  "
                                                     << "市场费目标";
        QTest::newRow("plan period .") << int(PlanForm::Module) << "fhowlong"
                                       << "."
                                       << "计划周期";
        QTest::newRow("lead value -") << int(LeadForm::Module) << "fMoney"
                                      << "-"
                                      << "预估价值";
        QTest::newRow("lead value empty") << int(LeadForm::Module) << "fMoney"
                                          << ""
                                          << "预估价值";
        QTest::newRow("promotion budget empty") << int(PromotionForm::Module) << "festimoney"
                                                << ""
                                                << "预计花费";
        QTest::newRow("promotion cost -") << int(PromotionForm::Module) << "factumoney"
                                          << "-"
                                          << "实际花费";
        QTest::newRow("promotion cost 1.2.3") << int(PromotionForm::Module) << "factumoney"
                                              << "1.2.3"
                                              << "实际花费";
    }
    void figureThatIsNoNumberIsRefused() {
        QFETCH(int, module);
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(QString, caption);
        ui::DialogRecorder boxes;
        auto f = open(module, 0);
        setName(*f, QStringLiteral("甲"));
        auto* edit = f->editor<QLineEdit>(column);
        edit->setText(typed);
        const int before = rows(module);
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids(), QStringList{marketingMessageId(sales::msg::MarketingNotANumber)});
        QCOMPARE(boxes.lastText(), QStringLiteral("【%1】必须是数字").arg(caption));
        QCOMPARE(f->focusWidget(), edit);
        QCOMPARE(counter(module), 20);
        QCOMPARE(rows(module), before);
        QCOMPARE(f->recordTag(), -1);
        QCOMPARE(edit->text(), typed);

        // Put right, the same record saves as the first of the counter.
        edit->setText(QStringLiteral("12.5"));
        QVERIFY(f->Save());
        QCOMPARE(f->session().id(), qint64(21));
        QCOMPARE(stored(module, 21, column).toDouble(), 12.5);
    }

    // ---- The promotion and its plan ----

    void promotionFromAPlanBelongsToIt() {
        ui::DialogRecorder boxes;
        // Through the record opener, as the plan's list and tabs open it.
        dm().recordOpener().runForm = [&](RecordForm& form) {
            auto& p = static_cast<PromotionForm&>(form);
            p.closeStepMs = 0;
            p.show();
            QCOMPARE(p.PlanId, qint64(41));
            QCOMPARE(p.CBB_sRemrkmiss->text(), QStringLiteral("春季营销"));
            setName(p, QStringLiteral("清明促销"));
            QVERIFY(p.Save());
        };
        QCOMPARE(dm().recordOpener().OpenRecordEditor(41, 0, QString(), PromotionForm::Module,
                                                      PromotionForm::Module, 0, QString(), marketingRights(),
                                                      PlanForm::Module, 0, 0, 0, nullptr),
                 10);
        QCOMPARE(stored(PromotionForm::Module, 21, QStringLiteral("iFk6041")).toLongLong(), qint64(41));
        QCOMPARE(stored(PromotionForm::Module, 21, QStringLiteral("sRemrkmiss")).toString(),
                 QStringLiteral("春季营销"));

        // Opened on its own, a promotion belongs to no plan; "新增" after one that does starts unlinked.
        auto own = open<PromotionForm>(PromotionForm::Module, 0);
        QCOMPARE(own->PlanId, qint64(-1));
        QCOMPARE(own->CBB_sRemrkmiss->text(), QString());
        auto linked = open<PromotionForm>(PromotionForm::Module, 0, marketingRights(), PlanForm::Module, 41);
        QCOMPARE(linked->CBB_sRemrkmiss->text(), QStringLiteral("春季营销"));
        linked->SBtn_New->click();
        QCOMPARE(linked->PlanId, qint64(-1));
        QCOMPARE(linked->CBB_sRemrkmiss->text(), QString());
        setName(*linked, QStringLiteral("独立促销"));
        QVERIFY(linked->Save());
        QCOMPARE(
            stored(PromotionForm::Module, linked->session().id(), QStringLiteral("iFk6041")).toLongLong(),
            qint64(-1));
        QVERIFY2(boxes.entries().isEmpty(), qPrintable(boxes.ids().join(u',')));
    }

    void planPickerSetsOrKeepsTheLink() {
        ui::DialogRecorder boxes;
        auto f = open<PromotionForm>(PromotionForm::Module, 64);
        QCOMPARE(f->PlanId, qint64(41));
        QCOMPARE(f->CBB_sRemrkmiss->text(), QStringLiteral("春季营销"));

        // Every plan is offered, a finished one too; a name holding "," comes back whole.
        QStringList offered;
        dm().dmNormal().runPicker = [&offered](QDialog& d) {
            auto& p = static_cast<TfrmSelPerson&>(d);
            p.prepare();
            for (int i = 0; i < p.lvSomeOne->topLevelItemCount(); ++i) {
                QTreeWidgetItem* item = p.lvSomeOne->topLevelItem(i);
                offered << item->text(0);
                item->setSelected(item->text(0) == QStringLiteral("秋季,冬季计划"));
            }
            p.addSelected();
            return p.confirm() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
        f->Sbtn_sRemrkmiss->click();
        QVERIFY2(offered.contains(QStringLiteral("春季营销")), qPrintable(offered.join(u'/')));
        QCOMPARE(f->CBB_sRemrkmiss->text(), QStringLiteral("秋季,冬季计划"));
        QCOMPARE(f->PlanId, qint64(42));
        QVERIFY(f->Save());
        QCOMPARE(stored(PromotionForm::Module, 64, QStringLiteral("iFk6041")).toLongLong(), qint64(42));

        // A cancelled pick leaves the link as it was.
        dm().dmNormal().runPicker = [](QDialog&) { return int(QDialog::Rejected); };
        f->Sbtn_sRemrkmiss->click();
        QCOMPARE(f->CBB_sRemrkmiss->text(), QStringLiteral("秋季,冬季计划"));
        QCOMPARE(f->PlanId, qint64(42));
        QVERIFY(f->Save());
        QCOMPARE(stored(PromotionForm::Module, 64, QStringLiteral("iFk6041")).toLongLong(), qint64(42));
        QVERIFY2(boxes.entries().isEmpty(), qPrintable(boxes.ids().join(u',')));
    }

    // ---- The plan's period ----

    void planPeriodFollowsTheDates() {
        auto f = open<PlanForm>(PlanForm::Module, 0);
        QCOMPARE(f->Edt_fhowlong->text(), QStringLiteral("0"));
        f->DTP_dBegdate->setDate(QDate(2025, 3, 1));
        f->DTP_dEnddate->setDate(QDate(2025, 3, 31));
        QCOMPARE(f->Edt_fhowlong->text(), QStringLiteral("30"));
        // A typed period stands until a date changes.
        f->Edt_fhowlong->setText(QStringLiteral("99"));
        f->DTP_dEnddate->setDate(QDate(2025, 4, 10));
        QCOMPARE(f->Edt_fhowlong->text(), QStringLiteral("40"));
        f->Edt_fhowlong->setText(QStringLiteral("45.5"));
        setName(*f, QStringLiteral("甲"));
        QVERIFY(f->Save());
        QCOMPARE(stored(PlanForm::Module, 21, QStringLiteral("fhowlong")).toDouble(), 45.5);

        // A stored plan shows its stored period, and an untouched save leaves it.
        auto stored41 = open<PlanForm>(PlanForm::Module, 41);
        QCOMPARE(stored41->DTP_dBegdate->date(), QDate(2025, 3, 1));
        QCOMPARE(stored41->Edt_fhowlong->text(), QStringLiteral("9"));
        m_server->sql(QStringLiteral("UPDATE tlmarketmiss SET fhowlong=12 WHERE iID=41"));
        QVERIFY(stored41->Save());
        QCOMPARE(stored(PlanForm::Module, 41, QStringLiteral("fhowlong")).toDouble(), 12.0);
        stored41->DTP_dBegdate->setDate(QDate(2025, 3, 7));
        QCOMPARE(stored41->Edt_fhowlong->text(), QStringLiteral("4"));
    }

    // ---- What a new record starts with ----

    // After "新增" over an edited record: the form's defaults, dates today.
    void newRecordDefaults_data() {
        QTest::addColumn<int>("module");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("plan") << int(PlanForm::Module)
                              << QStringList{"sHabitus=",           "fmoneytarg=0.00",  "fcountarg=0.00",
                                             "fspendtarg=0.00",     "fhowlong=0",       "dBegdate=2026-12-14",
                                             "dEnddate=2026-12-14", "dDate=2026-12-14", "sEmPlan="};
        QTest::newRow("promotion") << int(PromotionForm::Module)
                                   << QStringList{
                                          "shabitus=进行中", "festimoney=0.00",     "factumoney=0.00",
                                          "sRemrkmiss=",     "dBegDate=2026-12-14", "dEndDate=2026-12-14"};
        QTest::newRow("lead") << int(LeadForm::Module)
                              << QStringList{"sHabitus=进行中", "sPri=一般",   "sImport=一般",
                                             "sEmOrig=admin",   "fMoney=0.00", "dConfirm=2026-12-14",
                                             "sLmConfirm=",     "sEmAgent="};
    }
    void newRecordDefaults() {
        QFETCH(int, module);
        QFETCH(QStringList, expected);
        auto f = open(module, 0);
        for (int pass = 0; pass < 2; ++pass) {
            for (const QString& e : expected) {
                const QString column = e.section(u'=', 0, 0);
                QCOMPARE(column + u'=' + shown(*f, column), e);
            }
            // Edited and saved, then "新增": the same again.
            for (const QString& e : expected) {
                const QString column = e.section(u'=', 0, 0);
                if (auto* edit = f->editor<QLineEdit>(column)) edit->setText(QStringLiteral("7"));
                if (auto* box = f->editor<QComboBox>(column)) box->setEditText(QStringLiteral("已完成"));
                if (auto* date = f->editor<QDateEdit>(column)) date->setDate(QDate(2025, 1, 2));
            }
            QVERIFY(f->Save());
            f->SBtn_New->click();
        }
    }

    // The lead's category is the one the drop-down shows at the save.
    void leadTakesTheCategoryShownAtSave() {
        auto f = open<LeadForm>(LeadForm::Module, 0);
        const int fair = f->Cbb_sSortName->findCategory(QStringLiteral("000101"), QStringLiteral("展会"));
        QVERIFY2(fair >= 0, qPrintable(QString::number(f->Cbb_sSortName->count())));
        f->Cbb_sSortName->setCurrentIndex(fair);
        setName(*f, QStringLiteral("甲"));
        QVERIFY(f->Save());
        QCOMPARE(stored(LeadForm::Module, 21, QStringLiteral("sSortNo")).toString(),
                 QStringLiteral("000101"));
        QCOMPARE(stored(LeadForm::Module, 21, QStringLiteral("sSortName")).toString(),
                 QStringLiteral("展会"));
        QCOMPARE(stored(LeadForm::Module, 21, QStringLiteral("sEmOrig")).toString(), QStringLiteral("admin"));
        f->Cbb_sSortName->setCurrentIndex(0);
        QVERIFY(f->Save());
        QCOMPARE(stored(LeadForm::Module, 21, QStringLiteral("sSortNo")).toString(), QStringLiteral("0001"));
    }

    // ---- Lists and pickers ----

    // Each list offers the values of its own type.
    void listsOfferTheirValues_data() {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::newRow("plan name") << int(PlanForm::Module) << "sName"
                                   << "年度推广";
        QTest::newRow("plan purpose") << int(PlanForm::Module) << "sPurpose"
                                      << "扩大份额";
        QTest::newRow("plan department") << int(PlanForm::Module) << "sDeptAct"
                                         << "市场部";
        QTest::newRow("plan status") << int(PlanForm::Module) << "sHabitus"
                                     << "已取消";
        QTest::newRow("promotion theme") << int(PromotionForm::Module) << "sName"
                                         << "店庆";
        QTest::newRow("promotion method") << int(PromotionForm::Module) << "sType"
                                          << "打折";
        QTest::newRow("promotion place") << int(PromotionForm::Module) << "sActadd"
                                         << "门店";
        QTest::newRow("promotion evaluation") << int(PromotionForm::Module) << "sefftevalu"
                                              << "良好";
        QTest::newRow("promotion department") << int(PromotionForm::Module) << "sDeptDo"
                                              << "市场部";
        QTest::newRow("lead source") << int(LeadForm::Module) << "sOringal"
                                     << "展会";
        QTest::newRow("lead value") << int(LeadForm::Module) << "sEvaluate"
                                    << "高价值";
        QTest::newRow("lead opinion") << int(LeadForm::Module) << "sTitConfirm"
                                      << "同意跟进";
        QTest::newRow("lead urgency") << int(LeadForm::Module) << "sPri"
                                      << "紧急";
        QTest::newRow("lead importance") << int(LeadForm::Module) << "sImport"
                                         << "重要";
    }
    void listsOfferTheirValues() {
        QFETCH(int, module);
        QFETCH(QString, column);
        QFETCH(QString, value);
        auto f = open(module, 0);
        auto* box = f->editor<QComboBox>(column);
        QVERIFY(box);
        QVERIFY2(box->findText(value) >= 0, qPrintable(column));
    }

    // Each user field's "..." hands the picker the names typed and takes the names chosen.
    void userPickersWriteTheChosenNames_data() {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("column");
        for (const char* c : {"sEmPlan", "sEmAct"}) QTest::newRow(c) << int(PlanForm::Module) << c;
        for (const char* c : {"sEmPlan", "sEmDo"})
            QTest::newRow(QByteArray(QByteArray("promotion ") + c).constData())
                << int(PromotionForm::Module) << c;
        for (const char* c : {"sEmOrig", "sEmAgent", "sLmConfirm"})
            QTest::newRow(c) << int(LeadForm::Module) << c;
    }
    void userPickersWriteTheChosenNames() {
        QFETCH(int, module);
        QFETCH(QString, column);
        auto f = open(module, 0);
        auto* edit = f->editor<QLineEdit>(column);
        edit->setText(QStringLiteral("admin"));
        QString handed;
        dm().dmNormal().runPicker = [&handed](QDialog& d) {
            auto& p = static_cast<TfrmSelLogins&>(d);
            handed = p.ChosenNames;
            p.ChosenNames = QStringLiteral("admin,zhang");
            return int(QDialog::Accepted);
        };
        f->picker(column)->click();
        QCOMPARE(handed, QStringLiteral("admin"));
        QCOMPARE(edit->text(), QStringLiteral("admin,zhang"));
    }

    // ---- Printing ----

    void planAndPromotionPrintTheirPanel_data() {
        QTest::addColumn<int>("module");
        QTest::addColumn<qint64>("record");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("plan") << int(PlanForm::Module) << qint64(41)
                              << QStringList{"计划名称", "春季营销", "销售额目标", "5000.00",
                                             "计划周期", "9",        "第1页"};
        QTest::newRow("promotion") << int(PromotionForm::Module) << qint64(64)
                                   << QStringList{"促销主题", "五一促销", "预计花费", "800.00",
                                                  "计划任务", "春季营销", "第1页"};
    }
    void planAndPromotionPrintTheirPanel() {
        if (!testkit::havePdfToText()) QSKIP("pdftotext is not installed");
        QFETCH(int, module);
        QFETCH(qint64, record);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("record.pdf"));
        auto f = open(module, record);
        int previews = 0;
        f->runPrintPreview = [&](QPrinter& printer, QWidget&) {
            ++previews;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            f->paintPrint(printer);
        };
        f->Sbtn_Print->click();
        QCOMPARE(previews, 1);
        const QString text = testkit::pdfText(pdf);
        for (const QString& e : expected) QVERIFY2(text.contains(e), qPrintable(e + u'\n' + text));

        // Without the print right nothing prints.
        ui::DialogRecorder boxes;
        auto refused = open(module, record, marketingRights({14}));
        refused->runPrintPreview = [&](QPrinter&, QWidget&) { ++previews; };
        refused->Sbtn_Print->click();
        QCOMPARE(previews, 1);
        QCOMPARE(boxes.ids(), QStringList{MarketingRightsBox});
    }

    void leadHasNoPrint() {
        auto f = open(LeadForm::Module, 87);
        QVERIFY(f->Sbtn_Print->isHidden());
    }
};

ORDIX_TEST(TestMarketingRecords)
#include "test_marketingrecords.moc"
