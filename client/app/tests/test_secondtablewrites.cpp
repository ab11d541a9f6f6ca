// Forms whose save writes a row of a second table from their own fields, each open on one record in
// two clients against one server on the demo database: a company's main contact (KH0050, contact 99),
// a card's contact, a vehicle's state from a use record, a product's prices from an applied price
// change. The first client changes a field of that row and saves; the second, open since before,
// saves another field: the first one's change stays. The second then changes the same field: the
// save is refused "单据已被其他用户修改，请重新打开后再保存" and the first one's value stays.
// The same words refuse a save over what another user changed that the save depends on (a price
// change's status, a bill's approval or status) or writes over (an account's balance).
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>

#include "clientfixture.h"
#include "clientmodules.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "lookup/categorycombo.h"
#include "record/recordform.h"
#include "record/recordmessages.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfrmeditaddr.h"

namespace {

// A card of the administrator's with its contact 901, the demo having none.
QStringList cardRows() {
    return {
        QStringLiteral("INSERT INTO tComs (iID, sName, sCom, sUser, ilmID, sType, sSortNo, sSortName) VALUES "
                       "(801, '东方', '东方公司', 'admin', 901, '99', '0001', '所有名片')"),
        QStringLiteral("INSERT INTO tCustoms (iID, icusID, sName, sSex, sMobel, sMail, dtBirth) VALUES "
                       "(901, 801, '王东', '男', '13800000001', 'w@d.cn', '')")};
}

// The form of a module's record, shown, as the list opens it.
std::unique_ptr<RecordForm> recordForm(TDM& dm, int module, qint64 id) {
    const RecordEditorEntry* entry = dm.windows().recordEditor(module);
    if (!entry) return nullptr;
    RecordOpen o;
    o.TableCode = o.ViewCode = module;
    o.TreeTypeId = entry->treeTypeId;
    o.RecordId = id;
    o.Rights = testkit::AllRights;
    std::unique_ptr<RecordForm> f = entry->make(dm, o, nullptr);
    f->closeStepMs = 0;
    f->show();
    // The record's own category, where the category tree was not read.
    if (f->Cbb_sSortName->currentText().isEmpty()) {
        f->Cbb_sSortName->addItem(f->session().value(u"sSortNo").toString() + u'|' +
                                  f->session().value(u"sSortName").toString());
        f->Cbb_sSortName->setCurrentIndex(f->Cbb_sSortName->count() - 1);
    }
    return f;
}

std::unique_ptr<RecordForm> cardForm(TDM& dm) {
    auto f = std::make_unique<TfrmEditAddr>(dm);
    f->EditMode = 1;
    f->CardId = 801;
    f->closeStepMs = 0;
    f->show();
    f->FormShow();
    return f;
}

// Types text over what an editor of the form shows, as the user does.
void typeInto(RecordForm& f, const char* editor, const QString& text) {
    QWidget* w = f.findChild<QWidget*>(QString::fromLatin1(editor));
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
        memo->setFocus();
        QTest::keyClicks(memo, text);
        return;
    }
    QLineEdit* line = qobject_cast<QLineEdit*>(w);
    if (auto* combo = qobject_cast<QComboBox*>(w)) line = combo->lineEdit();
    QVERIFY2(line, editor);
    line->selectAll();
    QTest::keyClicks(line, text);
}

// A client of the composed program, the administrator logged in.
void logIn(testkit::ClientFixture& client) {
    QCOMPARE(registerClientModules(client.dm()), QStringList());
    client.dm().LoadLoginUser(1);
}

// The first row of a statement, its cells joined by "/".
QString row(testkit::TestServer& server, const QString& statement) {
    const Dataset stored = server.sql(statement);
    QStringList cells;
    for (int column = 0; column < stored.columns.size(); ++column)
        cells << stored.value(0, column).toString();
    return cells.join(u'/');
}

// Chooses an item of a box as the user does, from its list.
void choose(RecordForm& f, const char* editor, const QString& item) {
    auto* combo = f.findChild<QComboBox*>(QString::fromLatin1(editor));
    QVERIFY2(combo, editor);
    const int index = combo->findText(item);
    QVERIFY2(index >= 0, qPrintable(item));
    combo->setCurrentIndex(index);
    Q_EMIT combo->activated(index);
}

// A document open in this window, changed meanwhile by another user (his own window, or a list's
// command): what this window's save depends on or writes over.
struct Meanwhile {
    std::function<std::unique_ptr<RecordForm>(TDM&)> open;
    // What the other user does, with his client's data module and the server.
    std::function<void(TDM&, testkit::TestServer&)> theirs;
    // What this window's user then types, and saves.
    std::function<void(RecordForm&)> mine;
    // What is stored after that, as the other user left it.
    QString stored;
    QString expected;
};

struct Case {
    std::function<std::unique_ptr<RecordForm>(TDM&)> open;
    // The editor of the second table's field, and another of the form.
    const char* field;
    const char* other;
    // The field as stored.
    QString stored;
};

}  // namespace

class TestSecondTableWrites : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aSaveWritesOnlyWhatItsWindowChangedInEveryTable_data() {
        QTest::addColumn<QString>("form");
        QTest::newRow("company's main contact (QQ, then 旺旺)") << "company";
        QTest::newRow("card's contact (mobile, then mail)") << "card";
        QTest::newRow("vehicle's state from a use record") << "vehicle";
        QTest::newRow("product's price from an applied change") << "price";
    }
    void aSaveWritesOnlyWhatItsWindowChangedInEveryTable() {
        QFETCH(QString, form);
        const QHash<QString, Case> cases{
            {QStringLiteral("company"),
             {[](TDM& dm) { return recordForm(dm, 6061, 50); }, "Edt_sICQ", "Edt_LM_sReserve2",
              QStringLiteral("SELECT sICQ FROM tlcustlm WHERE iID=99")}},
            {QStringLiteral("card"),
             {[](TDM& dm) { return cardForm(dm); }, "edtMobil", "edtMail",
              QStringLiteral("SELECT sMobel FROM tCustoms WHERE iID=901")}},
            {QStringLiteral("vehicle"),
             {[](TDM& dm) { return recordForm(dm, 6036, 3); }, "Cbb_sHabitus", "Edt_sWhere",
              QStringLiteral("SELECT shabitus FROM tlcarmang WHERE iID=1")}},
            {QStringLiteral("price"),
             {[](TDM& dm) { return recordForm(dm, 6085, 1); }, "Edt_fChEachPrice", "CBB_sMemo",
              QStringLiteral("SELECT fEachPrice FROM qdhproductinfo WHERE iID=11")}},
        };
        const Case c = cases.value(form);
        testkit::TestServer::Options o;
        o.demo = true;
        o.fixtureSql = cardRows();
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture first(server), second(server);
        for (testkit::ClientFixture* client : {&first, &second}) logIn(*client);
        const auto stored = [&] { return server.sql(c.stored).value(0, 0).toString(); };
        ui::DialogRecorder boxes;
        auto mine = c.open(first.dm());
        auto theirs = c.open(second.dm());
        QVERIFY(mine && theirs);

        typeInto(*mine, c.field, QStringLiteral("66"));
        QVERIFY2(mine->Save(), qPrintable(boxes.ids().join(u',')));
        QCOMPARE(stored(), QStringLiteral("66"));
        // Another field, in the window open since before: the first one's change stays.
        typeInto(*theirs, c.other, QStringLiteral("note7"));
        QVERIFY2(theirs->Save(), qPrintable(boxes.ids().join(u',')));
        QCOMPARE(boxes.ids().filter(QStringLiteral("record.")), QStringList());
        QCOMPARE(stored(), QStringLiteral("66"));
        // The same field: refused whole, nothing of it written.
        typeInto(*theirs, c.field, QStringLiteral("77"));
        boxes.clear();
        QVERIFY(!theirs->Save());
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(client::msg::DocumentChanged)});
        QCOMPARE(stored(), QStringLiteral("66"));
    }

    // Two users on one document: a save that depends on, or writes over, what the other changed
    // since this window read it is refused "单据已被其他用户修改，请重新打开后再保存"; nothing of it
    // is stored, no figure nobody typed.
    void aSaveOverWhatAnotherUserChangedIsRefused_data() {
        QTest::addColumn<QString>("document");
        QTest::newRow("price change applied by the other, new price typed here") << "price applied";
        QTest::newRow("account balance typed by both") << "balance";
        QTest::newRow("sale bill approved for shipping meanwhile, memo typed here") << "bill approved";
        QTest::newRow("sale bill completed meanwhile, memo typed here") << "bill completed";
        QTest::newRow("quote completed by a bill meanwhile, memo typed here") << "quote completed";
    }
    void aSaveOverWhatAnotherUserChangedIsRefused() {
        QFETCH(QString, document);
        const auto typed = [](const char* editor, const char* text) {
            return [editor, text](RecordForm& f) { typeInto(f, editor, QString::fromUtf8(text)); };
        };
        const auto sql = [](const char* statement) {
            return
                [statement](TDM&, testkit::TestServer& server) { server.sql(QString::fromUtf8(statement)); };
        };
        const QHash<QString, Meanwhile> cases{
            {QStringLiteral("price applied"),
             {[](TDM& dm) { return recordForm(dm, 6085, 2); },
              [](TDM& dm, testkit::TestServer&) {
                  auto other = recordForm(dm, 6085, 2);
                  choose(*other, "Cbb_sHabitus", QStringLiteral("已调价"));
                  QVERIFY(other->Save());
              },
              typed("Edt_fChEachPrice", "940"),
              QStringLiteral("SELECT p.fChEachPrice, p.sHabitus, q.fEachPrice FROM tlchangpric p, "
                             "qdhproductinfo q WHERE p.iID=2 AND q.iID=10"),
              QStringLiteral("950/已调价/950")}},
            {QStringLiteral("balance"),
             {[](TDM& dm) { return recordForm(dm, 6028, 1); },
              [](TDM& dm, testkit::TestServer&) {
                  auto other = recordForm(dm, 6028, 1);
                  typeInto(*other, "Edt_fremain", QStringLiteral("100"));
                  QVERIFY(other->Save());
              },
              typed("Edt_fremain", "50"), QStringLiteral("SELECT fremain FROM tlledgermanage WHERE iID=1"),
              QStringLiteral("100")}},
            {QStringLiteral("bill approved"),
             {[](TDM& dm) { return recordForm(dm, 6025, 3); },
              sql("UPDATE tlsalebill SET sAlProd='同意发货' WHERE iID=3"), typed("Cbb_sMemo", "note7"),
              QStringLiteral("SELECT sAlProd, sMemo FROM tlsalebill WHERE iID=3"),
              QStringLiteral("同意发货/")}},
            {QStringLiteral("bill completed"),
             {[](TDM& dm) { return recordForm(dm, 6025, 3); },
              sql("UPDATE tlsalebill SET sHabitus='已完成' WHERE iID=3"), typed("Cbb_sMemo", "note7"),
              QStringLiteral("SELECT sHabitus, sMemo FROM tlsalebill WHERE iID=3"),
              QStringLiteral("已完成/")}},
            {QStringLiteral("quote completed"),
             {[](TDM& dm) { return recordForm(dm, 6017, 5); },
              sql("UPDATE tlsalechance SET shabitus='已完成', sChancerate='成交' WHERE iID=5"),
              typed("Cbb_sMemo", "note7"),
              QStringLiteral("SELECT shabitus, sMemo FROM tlsalechance WHERE iID=5"),
              QStringLiteral("已完成/")}},
        };
        const Meanwhile c = cases.value(document);
        testkit::TestServer::Options o;
        o.demo = true;
        // The bill waits for its shipping approval.
        o.fixtureSql = {QStringLiteral("UPDATE tlsalebill SET sAlProd='待审核' WHERE iID=3")};
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture first(server), second(server);
        for (testkit::ClientFixture* client : {&first, &second}) logIn(*client);
        ui::DialogRecorder boxes;
        auto mine = c.open(first.dm());
        QVERIFY(mine);
        c.theirs(second.dm(), server);
        QCOMPARE(boxes.ids().filter(QStringLiteral("record.")), QStringList());
        c.mine(*mine);
        boxes.clear();
        QVERIFY(!mine->Save());
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(client::msg::DocumentChanged)});
        QCOMPARE(row(server, c.stored), c.expected);
    }

    // A bill saved again leaves its quote as another user left it: the quote is completed by the save
    // that links it, not by every save of the bill.
    void aBillSavedAgainLeavesItsQuoteAsAnotherUserLeftIt() {
        testkit::TestServer::Options o;
        o.demo = true;
        o.fixtureSql = {QStringLiteral("UPDATE tlsalebill SET iFk6017=5 WHERE iID=3")};
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture client(server);
        logIn(client);
        ui::DialogRecorder boxes;
        auto bill = recordForm(client.dm(), 6025, 3);
        QVERIFY(bill);
        // Reopened by another user since the bill was linked to it.
        server.sql(
            QStringLiteral("UPDATE tlsalechance SET shabitus='进行中', sChancerate='70%' WHERE iID=5"));
        typeInto(*bill, "Cbb_sMemo", QStringLiteral("note7"));
        QVERIFY2(bill->Save(), qPrintable(boxes.ids().join(u',')));
        QCOMPARE(
            server.sql(QStringLiteral("SELECT sMemo FROM tlsalebill WHERE iID=3")).value(0, 0).toString(),
            QStringLiteral("note7"));
        QCOMPARE(row(server, QStringLiteral("SELECT shabitus, sChancerate FROM tlsalechance WHERE iID=5")),
                 QStringLiteral("进行中/70%"));
    }
};

ORDIX_TEST(TestSecondTableWrites)
#include "test_secondtablewrites.moc"
