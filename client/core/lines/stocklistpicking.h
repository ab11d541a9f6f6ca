// StockListPicking: the product quick search as the line grid sees it. The window registered under
// "PickFromStockList" implements it; the grid finds the window through the window registry, whose
// factories hand a window only texts and values, and gives it its owner here.
//
// The window lives for the client's run, its owners only as long as their documents: it keeps the
// owner's lines through a QPointer and does nothing once they are gone. While it shows for an owner
// it belongs to the owner grid's window, so a modal record form lets the user reach it, and it
// leaves with that window.
#pragma once

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>

#include "lines/linegridmodel.h"

namespace lines {

struct StockListOwner {
    // Where a chosen product goes (LineGridModel::addProduct), and what is looked up in them.
    QPointer<LineGridModel> lines;
    // The grid widget the window opens from (an object here, the lines know no widgets); its
    // window is the one the quick search belongs to.
    QPointer<QObject> grid;
    // The owner's definitions and, last, the current stock ("当前库存", field fwhnow).
    QList<LineColumn> columns;
    int hostCode = 0;
    QString hostRights;
    // The owner grid's current row (grid rows: 1 is the first line).
    int currentRow = 0;
    // The window's top-left corner, in screen pixels: just under the current cell.
    QPoint position;
};

class StockListPicking {
public:
    virtual ~StockListPicking() = default;
    // Called each time the grid opens the window, after the window is shown; the window lays its
    // results out for the owner and moves to owner.position.
    virtual void SetOwnerFrame(const StockListOwner& owner) = 0;
};

}  // namespace lines
