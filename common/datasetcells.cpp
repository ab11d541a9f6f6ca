#include "datasetcells.h"

#include <limits>

#include "cborcursor.h"
#include "wirevalue.h"

DatasetCells::DatasetCells(Dataset values) : m_values(std::move(values)) {}

QVariant DatasetCells::value(qsizetype row, int column) const {
    if (!m_encoded) return m_values.value(row, column);
    const qsizetype columns = m_values.columns.size();
    if (row < 0 || row >= m_rows || column < 0 || column >= columns) return {};
    CborCursor in(m_bytes.constData() + m_cells.at(row * columns + column),
                  m_bytes.constData() + m_bytes.size());
    QVariant cell;
    WireValue::readCursorCell(m_values.columns.at(column).type, in, &cell);  // checked when it arrived
    return cell;
}

Dataset DatasetCells::toDataset() const {
    if (!m_encoded) return m_values;
    Dataset d;
    d.columns = m_values.columns;
    const int columns = int(d.columns.size());
    d.rows.reserve(m_rows);
    for (qsizetype r = 0; r < m_rows; ++r) {
        QVariantList row(columns);
        for (int c = 0; c < columns; ++c) row[c] = value(r, c);
        d.rows.append(std::move(row));
    }
    return d;
}

DatasetCells DatasetCells::lastRows(qsizetype count) const {
    const qsizetype from = rowCount() - qBound<qsizetype>(0, count, rowCount());
    if (from == 0) return *this;
    DatasetCells last = *this;
    if (m_encoded) {
        const qsizetype columns = m_values.columns.size();
        last.m_cells = m_cells.sliced(from * columns);
        last.m_rows = m_rows - from;
    } else {
        last.m_values.rows = m_values.rows.sliced(from);
    }
    return last;
}

bool DatasetCells::read(const QByteArray& payload, CborCursor& in, DatasetCells& into) {
    quint64 rows = 0, n = 0;
    into = DatasetCells();
    if (payload.size() > std::numeric_limits<qint32>::max() ||
        !WireValue::readDatasetHead(in, into.m_values.columns, rows))
        return false;
    const QList<DatasetColumn>& columns = into.m_values.columns;
    const quint64 width = quint64(columns.size());
    // Every cell takes a byte at least: a count beyond the bytes left is a fault, not a size.
    if (width > 0 && rows > quint64(in.left()) / width) return false;
    into.m_cells.reserve(qsizetype(rows * width));
    const char* const begin = payload.constData();
    for (quint64 r = 0; r < rows; ++r) {
        if (!in.head(4, n) || n != width) return false;
        for (const DatasetColumn& c : columns) {
            into.m_cells.append(qint32(in.at() - begin));
            if (!WireValue::readCursorCell(c.type, in, nullptr)) return false;
        }
    }
    into.m_bytes = payload;
    into.m_rows = qsizetype(rows);
    into.m_encoded = true;
    return true;
}
