// The party picker and the linked-record loader every record form shares, on the sample form
// against a real server: what a pick puts into the fields and hands the member, and what a read of
// a linked record fills.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdmnormal.h"
#include "pickers/tfrmselperson.h"
#include "query/tclientquery.h"
#include "samplerecordform.h"
#include "testregistry.h"
#include "testserver.h"

namespace {

inline constexpr ui::MessageText OtherKind{"sample.otherKind", ui::MessageKind::Information,
                                           ui::CaptionNotice, "请选择客户或经销商"};
inline constexpr ui::MessageText LinkFailed{"sample.linkFailed", ui::MessageKind::Error, ui::CaptionError,
                                            "读取相关记录失败"};

// The sample form with a party: a customer or a dealer, its name into sName and its main contact
// into sMemo; the linked records fill the same fields, and kind 9 names a table that is not there.
class PartyForm : public sample::TFmEditSample {
public:
    using TFmEditSample::TFmEditSample;

    QList<PartyChoice> picked;
    QList<std::pair<int, QString>> loaded;

protected:
    PartyPick partyPick() const override {
        return {.pick = {.table = 6061,
                         .columns = {{"sName", "名称"}, {"sMainlm", "主联系人"}},
                         .returns = {0, 1},
                         .maxChoices = 1},
                .kinds = {6061, 6066},
                .into = {{0, u"sName"}, {1, u"sMemo"}},
                .otherKind = &OtherKind};
    }
    void partyPicked(const PartyChoice& choice) override { picked << choice; }
    LinkedRecords linkedRecords() const override {
        static constexpr LinkedField Party[] = {{u"sName", u"sName"}, {u"sMemo", u"sMainlm"}};
        static constexpr LinkedTable Tables[] = {
            {6061, "tlcustomercom", Party}, {6066, "tlsalecustom", Party}, {9, "tlnosuchtable", Party}};
        return {Tables, &LinkFailed};
    }
    void linkedRecordLoaded(int kind, const TClientQuery& row) override {
        loaded << std::pair{kind, row.field(u"sPhone").asString()};
    }
};

}  // namespace

Q_DECLARE_METATYPE(PickedField)

class TestRecordLinks : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;

    std::unique_ptr<PartyForm> form() {
        auto f = std::make_unique<PartyForm>(m_setup->dm(), sample::opening());
        f->show();
        return f;
    }
    // The picker answers with one row of a kind, or cancels (kind -1), or its 清空 is pressed (kind
    // -2) over the row it lists as chosen now.
    void answer(int kind, const QString& id, const QStringList& columns) {
        m_setup->dmNormal().runPicker = [=](QDialog& d) {
            if (kind == -1) return int(QDialog::Rejected);
            auto& p = static_cast<TfrmSelPerson&>(d);
            if (kind == -2) {
                p.btnClear->click();
                return p.result();
            }
            p.TableCode = kind;
            p.ChosenIds = id;
            p.ChosenTexts = columns.join(u',');
            p.ChosenColumns = {columns};
            return int(QDialog::Accepted);
        };
    }
    static QString text(PartyForm& f, const char* name) {
        return f.findChild<QLineEdit*>(QString::fromLatin1(name))->text();
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o;
        o.fixtureSql = sample::sql();
        o.fixtureSql << QStringLiteral(
                            "INSERT INTO tlcustomercom (iID, sSortNo, sName, sMainlm, sPhone) VALUES "
                            "(11, '01', '东方, 食品', '王经理', '027-1')")
                     << QStringLiteral(
                            "INSERT INTO tlsalecustom (iID, sSortNo, sName, sMainlm, sPhone) VALUES "
                            "(21, '01', '华信经销', '赵主任', '027-2')");
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
    }
    void cleanup() {
        m_setup.reset();
        m_server.reset();
    }

    void aPickFillsTheFieldsOnlyForAKindTaken_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("name");
        QTest::newRow("customer") << 6061 << "11" << true << ""
                                  << "东方, 食品";
        QTest::newRow("dealer") << 6066 << "21" << true << ""
                                << "东方, 食品";
        QTest::newRow("supplier, not taken") << 7002 << "31" << false << "sample.otherKind"
                                             << "旧名";
        QTest::newRow("cancelled") << -1 << "" << false << ""
                                   << "旧名";
        // No id is the answer of the picker's 清空: the declared fields are emptied.
        QTest::newRow("no id") << 6061 << "-1" << false << ""
                               << "";
    }
    void aPickFillsTheFieldsOnlyForAKindTaken() {
        QFETCH(int, kind);
        QFETCH(QString, id);
        QFETCH(bool, accepted);
        QFETCH(QString, message);
        QFETCH(QString, name);
        auto f = form();
        f->setValue(u"sName", QStringLiteral("旧名"));
        ui::DialogRecorder recorder;
        // A name holding "," comes whole from the chosen row.
        answer(kind, id, {QStringLiteral("东方, 食品"), QStringLiteral("王经理")});
        const PartyChoice choice = f->PickParty();
        QCOMPARE(bool(choice), accepted);
        QCOMPARE(choice.kind, kind);
        QCOMPARE(recorder.ids(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(text(*f, "Edt_sName"), name);
        QCOMPARE(f->value(u"sMemo").toString(), accepted ? QStringLiteral("王经理") : QString());
        // The member hears of every pick, a cancel included, and takes the id from the choice.
        QCOMPARE(f->picked.size(), 1);
        QCOMPARE(f->picked.first().id, accepted ? id.toLongLong() : choice.id);
        QCOMPARE(bool(f->picked.first()), accepted);
    }

    // The shared step on its own: which of the chosen record's values land in which field.
    void aPickPutsTheMappedValuesIntoTheFields_data() {
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<QList<PickedField>>("into");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("memo");
        const QStringList party{QStringLiteral("东方, 食品"), QStringLiteral("王经理"),
                                QStringLiteral("027-1")};
        QTest::newRow("every column by position")
            << party << QList<PickedField>{{0, u"sName"}, {1, u"sMemo"}} << "东方, 食品"
            << "王经理";
        QTest::newRow("crosswise") << party << QList<PickedField>{{1, u"sName"}, {2, u"sMemo"}} << "王经理"
                                   << "027-1";
        QTest::newRow("only what is named") << party << QList<PickedField>{{2, u"sMemo"}} << "旧名"
                                            << "027-1";
        QTest::newRow("a blank value takes its stand-in")
            << QStringList{QStringLiteral("东方"), QStringLiteral("  "), QStringLiteral("027-1")}
            << QList<PickedField>{{0, u"sName", 1}, {1, u"sMemo", 2}} << "东方"
            << "027-1";
        QTest::newRow("a stand-in that is not there keeps the blank")
            << QStringList{QStringLiteral("东方"), QStringLiteral(" ")}
            << QList<PickedField>{{1, u"sMemo", 4}} << "旧名"
            << " ";
        QTest::newRow("trimmed where asked")
            << QStringList{QStringLiteral("  东方  "), QStringLiteral(" 王 ")}
            << QList<PickedField>{{0, u"sName", PickedField::None, true}, {1, u"sMemo"}} << "东方"
            << " 王 ";
        QTest::newRow("a column the row lacks leaves its field")
            << QStringList{QStringLiteral("东方")} << QList<PickedField>{{3, u"sName"}, {0, u"sMemo"}}
            << "旧名"
            << "东方";
    }
    void aPickPutsTheMappedValuesIntoTheFields() {
        QFETCH(QStringList, row);
        QFETCH(QList<PickedField>, into);
        QFETCH(QString, name);
        QFETCH(QString, memo);
        auto f = form();
        f->setValue(u"sName", QStringLiteral("旧名"));
        answer(6061, QStringLiteral("11"), row);
        const PartyChoice choice =
            f->PickIntoFields({.pick = {.table = 6061, .returns = {0, 1, 2}, .maxChoices = 1}, .into = into});
        QVERIFY(choice);
        QCOMPARE(choice.columns, row);
        QCOMPARE(text(*f, "Edt_sName"), name);
        QCOMPARE(f->value(u"sMemo").toString(), memo);
        // The values went through the session: the save writes them.
        QCOMPARE(f->session().value(u"sName").toString(), name);
        // The member's hook is PickParty's, not the step's.
        QVERIFY(f->picked.isEmpty());
    }

    // The chosen id goes into a field like any column; a picker closed without a choice leaves the
    // fields as they are, whatever the description; a kind not taken empties them where the
    // description asks, the picker's 清空 always: it is how the user undoes a link.
    void aPickThatTakesNothingKeepsOrEmptiesTheFields_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("emptyWhenNone");
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("id");
        QTest::newRow("chosen") << 6061 << false << "东方" << qint64(11);
        QTest::newRow("cancelled, kept") << -1 << false << "旧名" << qint64(5);
        QTest::newRow("cancelled, kept where a kind not taken empties") << -1 << true << "旧名" << qint64(5);
        QTest::newRow("a kind not taken, emptied") << 7002 << true << "" << qint64(-1);
        QTest::newRow("清空, emptied") << -2 << true << "" << qint64(-1);
        QTest::newRow("清空 where a kind not taken keeps, emptied") << -2 << false << "" << qint64(-1);
        QTest::newRow("a kind not taken where nothing empties, kept") << 7002 << false << "旧名" << qint64(5);
    }
    void aPickThatTakesNothingKeepsOrEmptiesTheFields() {
        QFETCH(int, kind);
        QFETCH(bool, emptyWhenNone);
        QFETCH(QString, name);
        QFETCH(qint64, id);
        auto f = form();
        f->setValue(u"sName", QStringLiteral("旧名"));
        f->setValue(u"fStock", qint64(5));
        ui::DialogRecorder recorder;
        answer(kind, QStringLiteral("11"), {QStringLiteral("东方")});
        const PartyChoice choice = f->PickIntoFields({.pick = {.table = 6061, .maxChoices = 1},
                                                      .kinds = {6061},
                                                      .into = {{0, u"sName"}, {PickedField::Id, u"fStock"}},
                                                      .emptyWhenNone = emptyWhenNone});
        QCOMPARE(bool(choice), kind == 6061);
        QCOMPARE(text(*f, "Edt_sName"), name);
        QCOMPARE(f->value(u"fStock").toLongLong(), id);
        QCOMPARE(recorder.ids(), QStringList());
    }

    void aLinkedRecordFillsTheFieldsAndHandsOverItsRow() {
        ui::DialogRecorder recorder;
        auto f = form();
        QVERIFY(f->LoadLinkedRecord(21, 6066));
        QCOMPARE(text(*f, "Edt_sName"), QStringLiteral("华信经销"));
        QCOMPARE(f->value(u"sMemo").toString(), QStringLiteral("赵主任"));
        QCOMPARE(f->loaded, (QList<std::pair<int, QString>>{{6066, QStringLiteral("027-2")}}));
        // Unknown kinds, no id and a record that is not there change nothing.
        QVERIFY(!f->LoadLinkedRecord(11, 7002));
        QVERIFY(!f->LoadLinkedRecord(0, 6061));
        QVERIFY(!f->LoadLinkedRecord(99, 6061));
        QCOMPARE(text(*f, "Edt_sName"), QStringLiteral("华信经销"));
        QCOMPARE(f->loaded.size(), 1);
        QCOMPARE(recorder.ids(), QStringList());
        // A failed read says so in the member's words.
        QVERIFY(!f->LoadLinkedRecord(1, 9));
        QCOMPARE(recorder.ids(), QStringList{QStringLiteral("sample.linkFailed")});
        QCOMPARE(f->loaded.size(), 1);
    }
};

ORDIX_TEST(TestRecordLinks)
#include "test_recordlinks.moc"
