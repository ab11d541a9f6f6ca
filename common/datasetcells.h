// A dataset's rows as they travelled, each cell made into a value only when it is read: the
// client's pages. The bytes are checked whole when they arrive (every row one cell per column, every
// cell of its column's form) and each cell's place noted, so a later read cannot fail and a page
// whose cells are not all read never makes them all. A dataset that arrived in another form, or was
// built here, is held as values and read the same way.
//
// Values are those of dataset.h: a null cell (or a row or column out of range) reads as an invalid
// QVariant. Copies share the bytes. Like a Dataset, an object is read by one thread at a time.
#pragma once

#include <QByteArray>
#include <QList>

#include "dataset.h"

class CborCursor;

class DatasetCells {
public:
    DatasetCells() = default;
    explicit DatasetCells(Dataset values);

    const QList<DatasetColumn>& columns() const { return m_values.columns; }
    int columnIndex(QStringView name) const { return m_values.columnIndex(name); }
    qsizetype rowCount() const { return m_encoded ? m_rows : m_values.rowCount(); }
    QVariant value(qsizetype row, int column) const;
    QVariant value(qsizetype row, QStringView column) const { return value(row, columnIndex(column)); }

    // Every cell as a value.
    Dataset toDataset() const;
    // The last `count` rows (all of them when there are fewer), sharing the bytes.
    DatasetCells lastRows(qsizetype count) const;

    // The dataset's map at the cursor, whose bytes lie in `payload`, as CborWriter writes it: kept
    // in `into` (with `payload`) and the cursor moved past it. False, with `into` and the cursor
    // anywhere, for any other form, which WireValue::readDataset then reads or rejects.
    static bool read(const QByteArray& payload, CborCursor& in, DatasetCells& into);

private:
    Dataset m_values;        // the columns; the rows too when held as values
    bool m_encoded = false;  // the rows are the cells below
    QByteArray m_bytes;      // the bytes the cells lie in
    QList<qint32> m_cells;   // each cell's first byte in m_bytes, row after row
    qsizetype m_rows = 0;
};
