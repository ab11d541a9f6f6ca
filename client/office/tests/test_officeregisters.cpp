// The office registers against a real server, opened as the module dispatcher opens them: the five
// registers through one table (new-record defaults, save, reload of every column, the emptied
// number, a failed write, a failed or empty load), the moments as day numbers, the notices of
// letters and visits with logged-in clients, the visitor picker, the prints and a cost that is no
// number.
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidget>

#include "chatclient.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "dialogs/tfmlvdateprint.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "jetdate.h"
#include "office.h"
#include "pdftext.h"
#include "pickers/tfrmsellogins.h"
#include "pickers/tfrmselperson.h"
#include "record/recordmessages.h"
#include "registermessages.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmedittlcomvisit.h"
#include "tfmedittlemoutlit.h"
#include "tfmedittllettermang.h"
#include "tfmedittlmanagedoc.h"
#include "tfmedittlmeetimang.h"

namespace {

const QDateTime Now(QDate(2024, 3, 5), QTime(9, 15, 20));
const char* const Tables[] = {"tlemoutlit", "tllettermang", "tlcomvisit", "tlmeetimang", "tlmanagedoc"};

// A write whose remark reads "失败" fails in every register; contact 9 for the visitor picker.
QStringList registerFixture() {
    QStringList sql;
    for (const char* table : Tables)
        sql << QStringLiteral(
                   "CREATE TRIGGER refuse_%1 BEFORE INSERT ON %1 WHEN NEW.sMemo = '失败' BEGIN "
                   "SELECT RAISE(ABORT, 'refused'); END")
                   .arg(QLatin1String(table));
    sql << QStringLiteral(
        "INSERT INTO tlcustlm (iID, sSortNo, sSortName, sNo, sName, sCompany, iFK6061) VALUES "
        "(9, '0001', '联系人', 'LX0009', '罗丹', '新元建材', 1)");
    return sql;
}

void type(QWidget* w, const QString& text) {
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
    else if (auto* c = qobject_cast<QComboBox*>(w))
        c->setEditText(text);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        m->setPlainText(text);
    else if (auto* t = qobject_cast<QTimeEdit*>(w))
        t->setTime(QTime::fromString(text, QStringLiteral("HH:mm")));
    else if (auto* d = qobject_cast<QDateEdit*>(w))
        d->setDate(text.isEmpty() ? jetdate::epoch() : QDate::fromString(text, QStringLiteral("yyyy-MM-dd")));
}

// What the edit shows; a blank date or time edit shows "".
QString shown(const QWidget* w) {
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
    if (auto* m = qobject_cast<const QPlainTextEdit*>(w)) return m->toPlainText();
    if (auto* d = qobject_cast<const QDateTimeEdit*>(w)) return d->text().trimmed();
    return QStringLiteral("<no edit>");
}

// A stored value as text: dates "yyyy-MM-dd", moments "yyyy-MM-dd hh:mm", day 0 "".
QString storedText(const QVariant& v, bool dated, bool moment) {
    QDateTime at;
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        at = v.toDateTime();
    else if (dated)
        at = jetdate::toDateTime(v.toDouble());
    else
        return v.toString();
    if (at.date() <= jetdate::epoch()) return QString();
    return at.toString(moment ? QStringLiteral("yyyy-MM-dd hh:mm") : QStringLiteral("yyyy-MM-dd"));
}

// One edit of a register: typed into the widget, found in the column, shown again after a reload.
struct Edit {
    const char* widget;
    const char* typed;
    const char* column = "";        // "": shown only (a moment's time edit)
    const char* stored = nullptr;   // nullptr: the typed text trimmed
    const char* reshown = nullptr;  // nullptr: the stored text
};

struct Register {
    int module;
    const char* table;
    // What a new record shows (today is 2024-03-05, now 09:15).
    QList<std::pair<const char*, const char*>> defaults;
    QList<Edit> edits;
    const ui::MessageText* writeFailed;
    const ui::MessageText* loadFailed;
};

QList<Register> registers() {
    return {
        {6037,
         "tlemoutlit",
         {{"Cbb_shabitus", "已外出"},
          {"DTP_dbegdate", ""},
          {"DTP_dBegdateTime", ""},
          {"DTP_denddate", ""},
          {"DTP_dEndTime", ""},
          {"DTP_dDate", "2024-03-05"},
          {"Edt_sEmout", ""},
          {"Edt_sName", ""}},
         {{"Edt_sEmout", " zhang ", "sEmout"},
          {"Edt_sName", "拜访客户", "sName"},
          {"DTP_dbegdate", "2024-01-01", "dbegdate", "2024-01-01 08:30", "2024-01-01"},
          {"DTP_dBegdateTime", "08:30"},
          {"DTP_denddate", "2024-01-02", "denddate", "2024-01-02 17:45", "2024-01-02"},
          {"DTP_dEndTime", "17:45"},
          {"Edt_sEmagent", "admin", "sEmagent"},
          {"DTP_dDate", "2024-01-03", "dDate"},
          {"Cbb_sMemo", "带样品", "sMemo"},
          {"Cbb_shabitus", "已返回", "shabitus"}},
         &office::msg::RegisterWriteFailed,
         &client::msg::RecordLoadFailed},
        {6034,
         "tllettermang",
         {{"DTP_dDate", "2024-03-05"}, {"Edt_ssender", ""}, {"Edt_sadresee", ""}, {"Cbb_shabitus", ""}},
         {{"Edt_ssender", "王经理", "ssender"},
          {"Edt_ssendcom", "华光公司", "ssendcom"},
          {"Edt_sadresee", "Li", "sadresee"},
          {"Edt_sadreseecom", "本公司", "sadreseecom"},
          {"Cbb_shabitus", "已收", "shabitus"},
          {"Edt_sName", "报价函", "sName"},
          {"DTP_dDate", "2024-02-01", "dDate"},
          {"Cbb_sMemo", "挂号信", "sMemo"}},
         &office::msg::RegisterWriteFailed,
         &client::msg::RecordLoadFailed},
        {6038,
         "tlcomvisit",
         {{"DTP_dbegdate", "2024-03-05"},
          {"DTP_dBegdateTime", "09:15"},
          {"DTP_denddate", ""},
          {"DTP_dEndTime", ""},
          {"Cbb_shabitus", "进行中"},
          {"Cbb_ssubscrip", ""},
          {"DTP_dDate", "2024-03-05"},
          {"Edt_sCustLm", ""}},
         {{"Edt_sCustLm", "罗丹", "sCustLm"},
          {"Edt_sCustCom", "新元建材", "sCustCom"},
          {"DTP_denddate", "2024-03-05", "denddate", "2024-03-05 11:00", "2024-03-05"},
          {"DTP_dEndTime", "11:00"},
          {"Cbb_sCustCert", "身份证", "sCustCert"},
          {"Edt_sEmRecep", "zhang", "sEmRecep"},
          {"Cbb_sDeptRecep", "销售部", "sDeptRecep"},
          {"Cbb_ssubscrip", "已预约", "ssubscrip"},
          {"Edt_sconnect", "13800000000", "sconnect"},
          {"Cbb_shabitus", "已完成", "shabitus"},
          {"Edt_sName", "洽谈", "sName"},
          {"DTP_dDate", "2024-03-04", "dDate"},
          {"Cbb_sMemo", "两人", "sMemo"}},
         &office::msg::RegisterWriteFailed,
         &client::msg::RecordLoadFailed},
        {6043,
         "tlmeetimang",
         {{"Edt_fmoney", "0.00"},
          {"DTP_dbegdate", ""},
          {"DTP_dBegdateTime", ""},
          {"DTP_denddate", ""},
          {"DTP_dEndTime", ""},
          {"DTP_dDate", "2024-03-05"},
          {"Cbb_sName", ""}},
         {{"Cbb_address", "三楼会议室", "address"},
          {"Edt_sPartEms", "admin,zhang", "sPartEms"},
          {"Edt_spresenter", "admin", "spresenter"},
          {"Cbb_sdeptpoship", "销售部", "sdeptpoship"},
          {"DTP_dbegdate", "2024-03-06", "dBegDate", "2024-03-06 14:00", "2024-03-06"},
          {"DTP_dBegdateTime", "14:00"},
          {"DTP_denddate", "2024-03-06", "dEndDate", "2024-03-06 15:30", "2024-03-06"},
          {"DTP_dEndTime", "15:30"},
          {"Cbb_sfashion", "现场", "sfashion"},
          {"Edt_sResult", "通过", "sResult"},
          {"Cbb_shabitus", "已结束", "shabitus"},
          {"Edt_fmoney", " 12.5 ", "fmoney", "12.5", "12.50"},
          {"Cbb_sName", "季度总结", "sName"},
          {"DTP_dDate", "2024-03-07", "dDate"},
          {"Cbb_sMemo", "会议记录正文", "sMemo"}},
         &office::msg::MeetingWriteFailed,
         &office::msg::MeetingLoadFailed},
        {6016,
         "tlmanagedoc",
         {{"DTP_donfile", "2024-03-05"},
          {"DTP_dlastedit", "2024-03-05"},
          {"DTP_dDate", "2024-03-05"},
          {"Edt_sName", ""},
          {"Cbb_sMemo", ""}},
         {{"Edt_sTitle", "制度", "sTitle"},
          {"Cbb_sRank", "秘密", "sRank"},
          {"Cbb_sComeFrom", "内部", "sComeFrom"},
          {"Edt_sAuthor", "admin,Li", "sAuthor"},
          {"DTP_donfile", "2024-01-10", "donfile"},
          {"Cbb_sHabitus", "有效", "sHabitus"},
          {"DTP_dlastedit", "2024-01-11", "dlastedit"},
          {"Edt_sName", "考勤制度", "sName"},
          {"DTP_dDate", "2024-01-09", "dDate"},
          {"Cbb_sMemo", "第一条", "sMemo"}},
         &office::msg::RegisterWriteFailed,
         &client::msg::RecordLoadFailed},
    };
}

}  // namespace

class TestOfficeRegisters : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;
    QString m_pick;
    QString m_users;

    Dataset sql(const QString& text) { return m_server->sql(text); }
    qint64 count(const char* table) {
        return sql(QStringLiteral("SELECT Count(*) FROM %1").arg(QLatin1String(table)))
            .value(0, 0)
            .toLongLong();
    }
    qint64 counter(int module) {
        return sql(QStringLiteral("SELECT COALESCE(iValue,0) FROM TllMyTable_f WHERE iSerNo=%1").arg(module))
            .value(0, 0)
            .toLongLong();
    }

    bool start(const QStringList& extra = {}) {
        m_setup.reset();
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql += registerFixture() + extra;
        m_server = std::make_unique<testkit::TestServer>(o);
        if (!m_server->start()) return false;
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        prepare(m_setup->dm(), 1, QStringLiteral("admin"));
        return true;
    }
    // A client as after a login, with the office's windows and the fixed clock.
    void prepare(TDM& dm, int userId, const QString& name) {
        dm.LoggedIn = true;
        dm.CurrentUserId = userId;
        dm.CurrentUserName = name;
        dm.CurrentUser.userName = name;
        dm.CurrentUser.userGroupNo = 0;
        dm.setClock([] { return Now; });
        office::registerWindows(dm.windows());
        // The contact picker takes contact m_pick, or is cancelled when it is empty.
        // The user picker answers m_users, or is cancelled when it is empty.
        dm.dmNormal().runPicker = [this](QDialog& d) {
            if (auto* users = qobject_cast<TfrmSelLogins*>(&d)) {
                if (m_users.isEmpty()) return int(QDialog::Rejected);
                users->ChosenNames = m_users;
                return int(QDialog::Accepted);
            }
            auto* p = qobject_cast<TfrmSelPerson*>(&d);
            if (!p || m_pick.isEmpty()) return int(QDialog::Rejected);
            p->prepare();
            for (int i = 0; i < p->lvSomeOne->topLevelItemCount(); ++i)
                p->lvSomeOne->topLevelItem(i)->setSelected(
                    p->lvSomeOne->topLevelItem(i)->data(0, Qt::UserRole).toString() == m_pick);
            p->addSelected();
            return p->confirm() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
    }
    TDM& dm() { return m_setup->dm(); }

    // Opens a register as the dispatcher does from its list: a new record (0) or a stored one.
    // Answers the save tag the dispatcher read.
    static int open(TDM& dm, int module, qint64 recordId, const std::function<void(OfficeRegister&)>& body) {
        bool ran = false;
        dm.recordOpener().runForm = [&](RecordForm& form) {
            auto& f = static_cast<OfficeRegister&>(form);
            f.closeStepMs = 0;
            f.show();
            ran = true;
            body(f);
        };
        const int tag = dm.OpenModule(0, dm.CurrentUserId, dm.CurrentUserName, module, int(recordId),
                                      QString(), QString(), 0, 0, 1, 1);
        dm.recordOpener().runForm = nullptr;
        if (!ran)
            QTest::qFail(qPrintable(QStringLiteral("register %1 did not open").arg(module)), __FILE__,
                         __LINE__);
        return tag;
    }
    int open(int module, qint64 recordId, const std::function<void(OfficeRegister&)>& body) {
        return open(dm(), module, recordId, body);
    }

private Q_SLOTS:
    void cleanup() {
        m_setup.reset();
        m_server.reset();
    }

    void registersSaveAndReloadEveryColumn() {
        QVERIFY(start());
        for (const Register& r : registers()) {
            const QString name = QString::fromLatin1(r.table);
            ui::DialogRecorder boxes;
            qint64 id = 0;
            const int tag = open(r.module, 0, [&](OfficeRegister& f) {
                for (const auto& [widget, expected] : r.defaults)
                    QVERIFY2(shown(f.field(widget)) == QString::fromUtf8(expected),
                             qPrintable(name + u' ' + QLatin1String(widget) + u' ' + shown(f.field(widget))));
                for (const Edit& e : r.edits) type(f.field(e.widget), QString::fromUtf8(e.typed));
                QVERIFY2(f.Save(), qPrintable(name + u' ' + boxes.ids().join(u',')));
                id = f.session().id();
                QCOMPARE(f.recordTag(), id);
            });
            QCOMPARE(tag, 10);
            QCOMPARE(boxes.ids(), QStringList());
            const auto checkStored = [&] {
                for (const Edit& e : r.edits) {
                    if (!*e.column) continue;
                    const bool moment = e.stored && QByteArray(e.stored).size() > 10;
                    const bool dated = e.column[0] == 'd';
                    const QVariant v = sql(QStringLiteral("SELECT %1 FROM %2 WHERE iID=%3")
                                               .arg(QLatin1String(e.column), name)
                                               .arg(id))
                                           .value(0, 0);
                    const QString expected =
                        e.stored ? QString::fromUtf8(e.stored) : QString::fromUtf8(e.typed).trimmed();
                    QVERIFY2(storedText(v, dated, moment) == expected,
                             qPrintable(name + u' ' + QLatin1String(e.column) + u' ' +
                                        storedText(v, dated, moment)));
                }
            };
            checkStored();
            // Reloaded: every edit shows what was stored; saved again untouched, the row stays.
            open(r.module, id, [&](OfficeRegister& f) {
                QVERIFY(f.SBtn_Save->isEnabled());
                for (const Edit& e : r.edits) {
                    const QString expected = e.reshown  ? QString::fromUtf8(e.reshown)
                                             : e.stored ? QString::fromUtf8(e.stored)
                                                        : QString::fromUtf8(e.typed).trimmed();
                    QVERIFY2(
                        shown(f.field(e.widget)) == expected,
                        qPrintable(name + u' ' + QLatin1String(e.widget) + u' ' + shown(f.field(e.widget))));
                }
                QVERIFY(f.Save());
            });
            checkStored();
            QCOMPARE(count(r.table), 1);
        }
    }

    // The number: the preview as shown, an emptied one stores the id, a duplicate is taken as typed.
    void numbersAreTheIdWhenEmptiedAndNeverChecked() {
        QVERIFY(start());
        for (const Register& r : registers()) {
            const QString name = QString::fromLatin1(r.table);
            ui::DialogRecorder boxes;
            qint64 emptied = 0, copied = 0;
            open(r.module, 0, [&](OfficeRegister& f) {
                QVERIFY2(f.Edt_sNo->text().startsWith(QString::fromUtf8(f.member().prefix) + u"240305-"),
                         qPrintable(f.Edt_sNo->text()));
                f.Edt_sNo->setText(QStringLiteral("  "));
                QVERIFY(f.Save());
                emptied = f.session().id();
                QCOMPARE(f.Edt_sNo->text(), QString::number(emptied));
                f.SBtn_New->click();
                f.Edt_sNo->setText(QString::number(emptied));
                QVERIFY(f.Save());
                copied = f.session().id();
            });
            QVERIFY(copied > emptied);
            const Dataset rows = sql(QStringLiteral("SELECT sNo FROM %1 ORDER BY iID").arg(name));
            QCOMPARE(rows.rowCount(), 2);
            QCOMPARE(rows.value(0, 0).toString(), QString::number(emptied));
            QCOMPARE(rows.value(1, 0).toString(), QString::number(emptied));
            QCOMPARE(boxes.ids(), QStringList());
        }
    }

    void aFailedWriteSavesNothingAndKeepsTheRecordNew() {
        QVERIFY(start());
        for (const Register& r : registers()) {
            ui::DialogRecorder boxes;
            const int tag = open(r.module, 0, [&](OfficeRegister& f) {
                type(f.field("Cbb_sMemo"), QStringLiteral("失败"));
                QVERIFY(!f.Save());
                QCOMPARE(f.recordTag(), 0);
                QCOMPARE(f.saveTag(), 0);
                QVERIFY(f.Lbl_SaveHit->isHidden());
            });
            QCOMPARE(boxes.ids(), QStringList{ui::messageId(*r.writeFailed)});
            QVERIFY(tag != 10);
            QCOMPARE(count(r.table), 0);
        }
    }

    // A table that cannot be read: the member's load message (the base's where it has none) and no
    // save; a record id that matches no row: our notice and no save either.
    void aFailedOrEmptyLoadCannotSave() {
        QStringList dropped;
        for (const char* table : Tables) dropped << QStringLiteral("DROP TABLE %1").arg(QLatin1String(table));
        QVERIFY(start());
        for (const Register& r : registers()) {
            ui::DialogRecorder boxes;
            open(r.module, 99, [&](OfficeRegister& f) {
                QVERIFY(f.recordMissing());
                QVERIFY(!f.SBtn_Save->isEnabled());
                type(f.field("Cbb_sMemo"), QStringLiteral("写入"));
                QVERIFY(!f.Save());
                // 新增, the memo typed given up, starts a record that saves.
                f.SBtn_New->click();
                QVERIFY(f.SBtn_Save->isEnabled());
            });
            QCOMPARE(boxes.ids(), QStringList({ui::messageId(office::msg::RegisterRecordMissing),
                                               ui::messageId(office::msg::RegisterRecordMissing),
                                               ui::messageId(client::msg::RecordDiscardChanges)}));
            QCOMPARE(count(r.table), 0);
        }
        QVERIFY(start(dropped));
        for (const Register& r : registers()) {
            ui::DialogRecorder boxes;
            open(r.module, 5, [&](OfficeRegister& f) { QVERIFY(!f.SBtn_Save->isEnabled()); });
            QCOMPARE(boxes.ids(), QStringList{ui::messageId(*r.loadFailed)});
        }
    }

    void momentsAreDayNumbersToTheMinute() {
        QVERIFY(start());
        ui::DialogRecorder boxes;
        qint64 id = 0;
        open(TFmEdittlemoutlit::Module, 0, [&](OfficeRegister& f) {
            f.momentDate(u"dbegdate")->setDate(QDate(2024, 1, 1));
            f.momentTime(u"dbegdate")->setTime(QTime(8, 30, 40));
            // A return time typed while the return date stays empty is no moment.
            f.momentTime(u"denddate")->setTime(QTime(17, 0));
            QVERIFY(f.Save());
            id = f.session().id();
        });
        const Dataset row =
            sql(QStringLiteral(
                    "SELECT CAST(dbegdate AS REAL), CAST(denddate AS REAL) FROM tlemoutlit WHERE iID=%1")
                    .arg(id));
        QVERIFY2(qAbs(row.value(0, 0).toDouble() - 45292.3541666667) < 1e-9,
                 qPrintable(row.value(0, 0).toString()));
        QCOMPARE(row.value(0, 1).toDouble(), 0.0);
        open(TFmEdittlemoutlit::Module, id, [&](OfficeRegister& f) {
            QCOMPARE(shown(f.momentDate(u"dbegdate")), QStringLiteral("2024-01-01"));
            QCOMPARE(shown(f.momentTime(u"dbegdate")), QStringLiteral("08:30"));
            QCOMPARE(shown(f.momentDate(u"denddate")), QString());
            QCOMPARE(shown(f.momentTime(u"denddate")), QString());
            // A date put in shows its time, midnight too.
            f.momentDate(u"denddate")->setDate(QDate(2024, 1, 1));
            QCOMPARE(shown(f.momentTime(u"denddate")), QStringLiteral("00:00"));
            QVERIFY(f.Save());
        });
        QCOMPARE(sql(QStringLiteral("SELECT CAST(denddate AS REAL) FROM tlemoutlit WHERE iID=%1").arg(id))
                     .value(0, 0)
                     .toDouble(),
                 45292.0);
        QCOMPARE(boxes.ids(), QStringList());
    }

    void notificationsFollowASuccessfulSave() {
        QVERIFY(start());
        ChatClient admin(*m_server, 1, QStringLiteral("admin"));
        ChatClient zhang(*m_server, 2, QStringLiteral("zhang"));
        ChatClient li(*m_server, 3, QStringLiteral("Li"));
        QTRY_VERIFY(admin.window->isConnected() && zhang.window->isConnected() && li.window->isConnected());
        QTRY_VERIFY(admin.listsOnline(QStringLiteral("zhang")) && admin.listsOnline(QStringLiteral("Li")));
        prepare(admin.dm(), 1, QStringLiteral("admin"));
        ui::DialogRecorder boxes;

        const auto letter = [&](const QString& to, const QString& subject, const QString& memo = QString()) {
            open(admin.dm(), TFmEdittllettermang::Module, 0, [&](OfficeRegister& f) {
                type(f.field("Edt_ssender"), subject);
                type(f.field("Edt_ssendcom"), QStringLiteral("华光公司"));
                type(f.field("Edt_sadresee"), to);
                type(f.field("DTP_dDate"), QStringLiteral("2024-02-01"));
                type(f.field("Cbb_sMemo"), memo);
                f.Save();
            });
        };
        letter(QStringLiteral("zhang,Li"), QStringLiteral("王经理"));
        const QString text =
            QStringLiteral("收到[zhang,Li]信函 [寄信人]:王经理 [寄信单位]:华光公司 [日期]：2024-02-01");
        QTRY_VERIFY2(zhang.log().contains(text), qPrintable(zhang.log()));
        QTRY_VERIFY2(li.log().contains(text), qPrintable(li.log()));
        // No addressee, or a write that failed: nothing is sent.
        letter(QStringLiteral("  "), QStringLiteral("无人收"));
        letter(QStringLiteral("zhang"), QStringLiteral("未写入"), QStringLiteral("失败"));

        open(admin.dm(), TFmEdittlcomvisit::Module, 0, [&](OfficeRegister& f) {
            type(f.field("Edt_sCustLm"), QStringLiteral("罗丹"));
            type(f.field("Edt_sCustCom"), QStringLiteral("新元建材"));
            type(f.field("Edt_sName"), QStringLiteral("洽谈"));
            type(f.field("Edt_sEmRecep"), QStringLiteral("zhang"));
            QVERIFY(f.Save());
        });
        QTRY_VERIFY2(zhang.log().contains(QStringLiteral(
                         "[进行中]前台来访:洽谈 [来访人]:罗丹 [单位]:新元建材 [来访时间]:2024-03-05 09:15")),
                     qPrintable(zhang.log()));
        QTest::qWait(300);
        for (const ChatClient* c : {&zhang, &li}) {
            QVERIFY(!c->log().contains(QStringLiteral("无人收")));
            QVERIFY(!c->log().contains(QStringLiteral("未写入")));
        }
        QVERIFY(!li.log().contains(QStringLiteral("前台来访")));
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(office::msg::RegisterWriteFailed)});
    }

    void aPickedContactFillsVisitorAndCompany() {
        QVERIFY(start());
        ui::DialogRecorder boxes;
        open(TFmEdittlcomvisit::Module, 0, [&](OfficeRegister& f) {
            auto& visit = static_cast<TFmEdittlcomvisit&>(f);
            type(f.field("Edt_sCustLm"), QStringLiteral("来客"));
            type(f.field("Edt_sCustCom"), QStringLiteral("来客单位"));
            m_pick.clear();
            visit.Sbtn_sCustLm->click();
            QCOMPARE(shown(f.field("Edt_sCustLm")), QStringLiteral("来客"));
            QCOMPARE(shown(f.field("Edt_sCustCom")), QStringLiteral("来客单位"));
            m_pick = QStringLiteral("9");
            visit.Sbtn_sCustLm->click();
            QCOMPARE(shown(f.field("Edt_sCustLm")), QStringLiteral("罗丹"));
            QCOMPARE(shown(f.field("Edt_sCustCom")), QStringLiteral("新元建材"));
            QCOMPARE(visit.pickedContact(), 9);
        });
        QCOMPARE(boxes.ids(), QStringList());
    }

    void peopleButtonsPutThePickersAnswer() {
        QVERIFY(start());
        ui::DialogRecorder boxes;
        open(TFmEdittlmeetimang::Module, 0, [&](OfficeRegister& f) {
            auto& meeting = static_cast<TFmEdittlmeetimang&>(f);
            type(f.field("Edt_sPartEms"), QStringLiteral("Li"));
            type(f.field("Edt_spresenter"), QStringLiteral("王"));
            m_users = QStringLiteral("admin,zhang");
            meeting.SBtn_sPartEms->click();
            QCOMPARE(shown(f.field("Edt_sPartEms")), QStringLiteral("admin,zhang"));
            m_users.clear();
            meeting.Sbtn_spresenter->click();
            QCOMPARE(shown(f.field("Edt_spresenter")), QStringLiteral("王"));
        });
        QCOMPARE(boxes.ids(), QStringList());
    }

    void meetingsPrintAsTextIntoOneWindow() {
        QVERIFY(start());
        ui::DialogRecorder boxes;
        open(TFmEdittlmeetimang::Module, 0, [&](OfficeRegister& f) {
            type(f.field("Cbb_sName"), QStringLiteral("季度总结"));
            type(f.field("Edt_fmoney"), QStringLiteral("300"));
            type(f.field("DTP_dbegdate"), QStringLiteral("2024-01-01"));
            type(f.field("DTP_dBegdateTime"), QStringLiteral("08:30"));
            type(f.field("DTP_denddate"), QStringLiteral("2024-01-01"));
            type(f.field("DTP_dEndTime"), QStringLiteral("10:05"));
            type(f.field("Cbb_sMemo"), QStringLiteral("第一项\n第二项"));
            f.Sbtn_Print->click();
            type(f.field("Cbb_sName"), QStringLiteral("年度计划"));
            f.Sbtn_Print->click();
        });
        auto* window = qobject_cast<client::TFmLVDatePrint*>(dm().dmNormal().printTextWindow());
        QVERIFY(window);
        const QString text = window->REM_Date->toPlainText();
        const QString times = QStringLiteral("【开始时间】：2024-01-01 08-30 【结束时间】：2024-01-01 10-05");
        QCOMPARE(text.count(times), 2);
        QCOMPARE(text.count(QStringLiteral("【会议记录】：\n\n第一项\n第二项")), 2);
        QVERIFY(text.indexOf(QStringLiteral("【会议主题】：季度总结")) <
                text.indexOf(QStringLiteral("【会议主题】：年度计划")));
        QVERIFY2(text.contains(QStringLiteral("【费用】：300 【会议地点】：")), qPrintable(text));
        QCOMPARE(boxes.ids(), QStringList());
    }

    void aDocumentPrintsItsWholeTextAndVisitorsNoFooter() {
        if (!testkit::havePdfToText()) QSKIP("pdftotext (poppler-utils) is not installed");
        QVERIFY(start());
        ui::DialogRecorder boxes;
        QStringList parts;
        for (int i = 1; i <= 160; ++i)
            parts << QStringLiteral("第%1段 K%2 文档正文内容。").arg(i).arg(i, 3, 10, QChar(u'0'));
        const QString document = parts.join(QString());
        const QString docPdf = m_setup->folder().filePath(QStringLiteral("document.pdf"));
        open(TFmEdittlmanagedoc::Module, 0, [&](OfficeRegister& f) {
            auto& doc = static_cast<TFmEdittlmanagedoc&>(f);
            type(f.field("Edt_sName"), QStringLiteral("考勤制度"));
            type(f.field("Cbb_sMemo"), document);
            f.runPrintPreview = [&](QPrinter& printer, QWidget&) {
                // A row a line, the text box off the page.
                QStringList rows;
                for (int r = 0; r < doc.LV_Print->topLevelItemCount(); ++r)
                    rows << doc.LV_Print->topLevelItem(r)->text(0);
                QVERIFY(rows.size() > 1);
                QCOMPARE(rows.join(QString()), document);
                QVERIFY(f.field("Cbb_sMemo")->isHidden());
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(docPdf);
                f.paintPrint(printer);
            };
            f.Sbtn_Print->click();
            QVERIFY(doc.LV_Print->isHidden());
        });
        const QString docText = testkit::pdfText(docPdf);
        QVERIFY2(docText.contains(QStringLiteral("考勤制度")), qPrintable(docText));
        QVERIFY2(docText.contains(QStringLiteral("第1页")), qPrintable(docText));
        for (int i = 1; i <= 160; ++i) {
            const QString marker = QStringLiteral("K%1").arg(i, 3, 10, QChar(u'0'));
            QVERIFY2(docText.contains(marker), qPrintable(marker + u'\n' + docText));
        }

        const QString visitPdf = m_setup->folder().filePath(QStringLiteral("visit.pdf"));
        open(TFmEdittlcomvisit::Module, 0, [&](OfficeRegister& f) {
            type(f.field("Edt_sCustLm"), QStringLiteral("罗丹"));
            f.runPrintPreview = [&](QPrinter& printer, QWidget&) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(visitPdf);
                f.paintPrint(printer);
            };
            f.Sbtn_Print->click();
        });
        const QString visitText = testkit::pdfText(visitPdf);
        QVERIFY2(visitText.contains(QStringLiteral("欢迎光临")) && visitText.contains(QStringLiteral("罗丹")),
                 qPrintable(visitText));
        QVERIFY2(!visitText.contains(QStringLiteral("第1页")), qPrintable(visitText));
        QCOMPARE(boxes.ids(), QStringList());
    }

    void aCostThatIsNoNumberIsRefusedBeforeAnIdIsTaken_data() {
        QTest::addColumn<QString>("cost");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "  ";
        QTest::newRow("a sign alone") << "-";
        QTest::newRow("two points") << "1.2.3";
        QTest::newRow("letters") << "abc";
    }
    void aCostThatIsNoNumberIsRefusedBeforeAnIdIsTaken() {
        QFETCH(QString, cost);
        QVERIFY(start());
        const qint64 before = counter(TFmEdittlmeetimang::Module);
        ui::DialogRecorder boxes;
        open(TFmEdittlmeetimang::Module, 0, [&](OfficeRegister& f) {
            type(f.field("Cbb_sName"), QStringLiteral("例会"));
            type(f.field("Edt_fmoney"), cost);
            QVERIFY(!f.Save());
            QCOMPARE(f.recordTag(), -1);
        });
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(office::msg::RegisterNotANumber)});
        QCOMPARE(boxes.entries().first().text,
                 u'\'' + cost + QStringLiteral("' is not a valid floating point value"));
        QCOMPARE(count("tlmeetimang"), 0);
        QCOMPARE(counter(TFmEdittlmeetimang::Module), before);
    }
};

ORDIX_TEST(TestOfficeRegisters)
#include "test_officeregisters.moc"
