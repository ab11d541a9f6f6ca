#pragma once
// The demo database's documents as a user fills them in, for the tests where two users save at once:
// a line of the demo's copy paper, and a receipt form on one of its sale bills.
#include <QComboBox>
#include <QLineEdit>
#include <memory>

#include "dm/tdm.h"
#include "linegridhands.h"
#include "lines/linegridmodel.h"
#include "record/fieldspec.h"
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

}  // namespace apptest
