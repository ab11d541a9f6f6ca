// The line grid of a document form as a user works it, for the tests where users change lines: a
// product picked into the lines, a quantity typed, "删除" of a line confirmed.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include "dialogs.h"
#include "lineframe/tframeditselpro.h"
#include "lines/fixedcolumns.h"
#include "lines/linegridmodel.h"

namespace testkit {

// A product as the picker hands it over, in 总仓库.
struct PickedProduct {
    QString no;
    QString name;
    double price = 0;
    double discounted = 0;
    double cost = 0;
};

// Picks the product into the lines with a quantity and its unit cost; the model row.
inline int addProductLine(lines::LineGridModel& m, const PickedProduct& p, double quantity) {
    const int r = m.addProduct([&p](const QString& key) -> QVariant {
        if (key == u"SNO") return p.no;
        if (key == u"SNAME") return p.name;
        if (key == u"SWAREHOUSE") return QStringLiteral("总仓库");
        if (key == u"FEACHPRICE") return p.price;
        if (key == u"FDISPRICE") return p.discounted;
        if (key == u"FRESERVE1") return p.cost;
        return {};
    });
    m.setValue(r, m.column(u"INUMBER"), quantity);
    m.setValue(r, m.layout().cost, p.cost);
    m.RecalcLineTotals(0, r);
    return r;
}

// The model row of the stored line; -1 when the grid does not hold it.
inline int rowOfLine(const lines::LineGridModel& m, qint64 line) {
    for (int r = 0; r < m.rowCount(); ++r)
        if (m.row(r).id == line) return r;
    return -1;
}

inline void setLineQuantity(lines::LineGridModel& m, int row, double quantity) {
    m.setValue(row, m.column(u"INUMBER"), quantity);
    m.RecalcLineTotals(0, row);
}

// "删除" on the line in model row `row`, both questions answered yes; what was said.
inline QStringList deleteLineAt(TFramEditSelPro& frame, int row) {
    ui::DialogRecorder boxes;
    boxes.queueAnswers({true, true});
    frame.CurrentRow = row + (frame.fixedLayout() ? lines::FixedFirstLineRow : 1);
    frame.SBtn_Del->click();
    return boxes.ids();
}

}  // namespace testkit
