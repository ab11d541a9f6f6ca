#include "cardtilemodel.h"

#include <QMimeData>
#include <algorithm>

#include "cardbook.h"

void CardTileModel::setTiles(const QStringList& tiles, int columns) {
    beginResetModel();
    m_tiles = tiles;
    m_columns = std::max(1, columns);
    endResetModel();
}

QString CardTileModel::tileAt(int row, int column) const {
    if (column < 1 || column > m_columns || row < 0) return {};
    const qsizetype i = qsizetype(row) * m_columns + (column - 1);
    return i < m_tiles.size() ? m_tiles.at(i) : QString();
}

QModelIndex CardTileModel::indexOfCard(const QString& cardId) const {
    for (qsizetype i = 0; i < m_tiles.size(); ++i)
        if (CardBook::tileCardId(m_tiles.at(i)) == cardId)
            return index(int(i / m_columns), int(i % m_columns) + 1);
    return {};
}

QStringList CardTileModel::cardIds(const QModelIndexList& indexes) {
    QModelIndexList sorted = indexes;
    std::sort(sorted.begin(), sorted.end(), [](const QModelIndex& a, const QModelIndex& b) {
        return a.column() != b.column() ? a.column() < b.column() : a.row() < b.row();
    });
    QStringList ids;
    for (const QModelIndex& i : sorted) {
        const QString id = CardBook::tileCardId(i.data().toString());
        if (!id.isEmpty() && !ids.contains(id)) ids << id;
    }
    return ids;
}

QStringList CardTileModel::idsOf(const QMimeData& data) {
    const QString text = QString::fromUtf8(data.data(mimeType()));
    return text.isEmpty() ? QStringList() : text.split(u',');
}

int CardTileModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    const qsizetype n = m_tiles.size();
    return std::max(1, int(n / m_columns + (n % m_columns > 0 ? 1 : 0)));
}

int CardTileModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columns + 1;
}

QVariant CardTileModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    const QString tile = tileAt(index.row(), index.column());
    return tile.isEmpty() ? QVariant() : QVariant(tile);
}

Qt::ItemFlags CardTileModel::flags(const QModelIndex& index) const {
    if (tileAt(index.row(), index.column()).isEmpty()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

QMimeData* CardTileModel::mimeData(const QModelIndexList& indexes) const {
    const QStringList ids = cardIds(indexes);
    if (ids.isEmpty()) return nullptr;
    auto* data = new QMimeData;
    data->setData(mimeType(), ids.join(u',').toUtf8());
    return data;
}
