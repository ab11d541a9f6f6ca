#pragma once
// The demo database's documents as a user fills them in, for the tests where two users save at once
// or a save's answer is lost: every document with lines, a user of his own opening them, a line of
// the demo's copy paper, and a receipt form on one of its sale bills.
#include <QComboBox>
#include <QLineEdit>
#include <memory>

#include "clientfixture.h"
#include "clientmodules.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "lineframe/tframeditselpro.h"
#include "linegridhands.h"
#include "lines/linegridmodel.h"
#include "lookup/categorycombo.h"
#include "record/fieldspec.h"
#include "record/recordform.h"
#include "registry/modulecodes.h"
#include "registry/windowregistry.h"
#include "tfmeditlsalgmoney.h"

namespace apptest {

inline const QString AllRights = QString(25, u'1');

// A line of the demo's CP0005 in 总仓库, as the picker puts it into a document.
inline void addPaperLine(lines::LineGridModel& m, double quantity) {
    testkit::addProductLine(m, {QStringLiteral("CP0005"), QStringLiteral("复印纸"), 145.0, 138.0, 110.0},
                            quantity);
}

// A new receipt of 1.00 that has arrived, on the sale bill, shown and ready to save; nullptr when the
// receipts' form is not registered.
inline std::unique_ptr<TFmEditlsalgmoney> newReceiptOf(TDM& dm, qint64 bill) {
    const RecordEditorEntry* entry = dm.windows().recordEditor(TFmEditlsalgmoney::Module);
    if (!entry) return nullptr;
    RecordOpen o;
    o.TableCode = o.ViewCode = TFmEditlsalgmoney::Module;
    o.TreeTypeId = entry->treeTypeId;
    o.Rights = AllRights;
    o.LinkedIds.insert(modulecode::SaleBill, bill);
    std::unique_ptr<TFmEditlsalgmoney> f(
        static_cast<TFmEditlsalgmoney*>(entry->make(dm, o, nullptr).release()));
    f->closeStepMs = 0;
    f->show();
    f->Cbb_shabitus->setCurrentText(TFmEditlsalgmoney::Arrived);
    qobject_cast<QLineEdit*>(f->field("Edt_fmoney"))->setText(QStringLiteral("1"));
    return f;
}

// The demo's documents with lines, made editable where the demo leaves them final, and given two
// lines where the demo has none.
struct Document {
    int code;
    const char* table;
    qint64 id;
    QStringList fixture;
};

// A line of a demo product for a document that has none.
inline QString demoLine(const char* table, const char* key, int id, int row, qint64 document) {
    return QString::fromUtf8(
               "INSERT INTO %1 (iID, iRowNo, sNo, sName, sUnit, iNumber, fEachPrice, fdisPrice, fTotalPrice, "
               "fRealTotalPrice, swarehouse, %2) VALUES (%3, %4, 'CP0005', '复印纸', '箱', 2, 145, 138, 290, "
               "276, '总仓库', %5)")
        .arg(QLatin1String(table), QLatin1String(key))
        .arg(id)
        .arg(row)
        .arg(document);
}

inline const QList<Document>& documents() {
    static const QList<Document> all{
        {6017, "tlsalechance", 3, {}},
        {6023,
         "tlproback",
         1,
         {demoLine("tlbackprolit", "iFK6023", 9001, 1, 1), demoLine("tlbackprolit", "iFK6023", 9002, 2, 1)}},
        {6025, "tlsalebill", 3, {}},
        {6071,
         "tlInpoProMang",
         2,
         {QString::fromUtf8("UPDATE tlInpoProMang SET shabitus='未入库' WHERE iID=2")}},
        {6072, "tlExpoProMang", 28, {}},
        {6100, "tlpriceform", 1, {}},
        {7001, "tjConBaseInfo", 2, {}},
        {7015,
         "tjBuyConBaseInfo",
         1,
         {QString::fromUtf8("UPDATE tjBuyConBaseInfo SET sJudge='未审核' WHERE iID=1"),
          demoLine("tjBuyConProLit", "iFK7015", 9001, 1, 1),
          demoLine("tjBuyConProLit", "iFK7015", 9002, 2, 1)}},
    };
    return all;
}

inline bool isContract(int code) {
    return code == 7001 || code == 7015;
}

// A user of his own: his session, his settings, his windows; the fixed layout as at data version 1010,
// the column layout as at 1013.
struct User {
    User(testkit::TestServer& server, bool fixed) : fixture(server) { setUp(fixed); }
    // A user of a server process (one a test holds, testkit/serverprocess.h).
    User(quint16 port, const QByteArray& token, bool fixed) : fixture(port, token) { setUp(fixed); }
    void setUp(bool fixed) {
        TDM& dm = fixture.dm();
        registered = registerClientModules(dm).join(u'\n');
        dm.CurrentUserName = QStringLiteral("admin");
        // The header figures a contract keeps come with data version 1007.
        dm.DataVersion = fixed ? 1010 : 1013;
        if (fixed) dm.ColumnLayoutMode = 0;
        dm.WriteRegString(QStringLiteral("ckcomna"), QString::fromUtf8("上海启航商贸有限公司"));
        dm.WriteRegString(QStringLiteral("ckcomid"), QStringLiteral("1"));
        dm.WriteRegString(QStringLiteral("rkcomna"), QString::fromUtf8("上海启航商贸有限公司"));
        dm.WriteRegString(QStringLiteral("rkcomid"), QStringLiteral("1"));
    }
    std::unique_ptr<RecordForm> open(int code, qint64 id) {
        TDM& dm = fixture.dm();
        const RecordEditorEntry* entry = dm.windows().recordEditor(code);
        if (!entry) return nullptr;
        RecordOpen o;
        o.TableCode = o.ViewCode = code;
        o.TreeTypeId = entry->treeTypeId;
        o.RecordId = id;
        o.Rights = apptest::AllRights;
        ui::DialogRecorder opening;
        std::unique_ptr<RecordForm> f(static_cast<RecordForm*>(entry->make(dm, o, nullptr).release()));
        f->closeStepMs = 0;
        f->show();
        if (f->Cbb_sSortName->currentText().isEmpty()) {
            f->Cbb_sSortName->addItem(QStringLiteral("0001|默认"));
            f->Cbb_sSortName->setCurrentIndex(f->Cbb_sSortName->count() - 1);
        }
        return f;
    }
    testkit::ClientFixture fixture;
    QString registered;
};

inline TFramEditSelPro& frameOf(RecordForm& f) {
    return *f.findChild<TFramEditSelPro*>(QStringLiteral("FramEditSelPro1"));
}

}  // namespace apptest
