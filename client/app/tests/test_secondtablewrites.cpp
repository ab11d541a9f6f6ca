// Forms whose save writes a row of a second table from their own fields, each open on one record in
// two clients against one server on the demo database: a company's main contact (KH0050, contact 99),
// a card's contact, a vehicle's state from a use record, a product's prices from an applied price
// change. The first client changes a field of that row and saves; the second, open since before,
// saves another field: the first one's change stays. The second then changes the same field: the
// save is refused "单据已被其他用户修改，请重新打开后再保存" and the first one's value stays.
#include <QComboBox>
#include <QLineEdit>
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
    QLineEdit* line = qobject_cast<QLineEdit*>(w);
    if (auto* combo = qobject_cast<QComboBox*>(w)) line = combo->lineEdit();
    QVERIFY2(line, editor);
    line->selectAll();
    QTest::keyClicks(line, text);
}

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
        for (testkit::ClientFixture* client : {&first, &second}) {
            QCOMPARE(registerClientModules(client->dm()), QStringList());
            client->dm().LoadLoginUser(1);
        }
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
};

ORDIX_TEST(TestSecondTableWrites)
#include "test_secondtablewrites.moc"
