// CardTileModel: the cards of one listing laid out as tiles, row by row, in TileColumns columns
// after a gutter column 0. Rows are count div columns, plus one for a remainder, and at least one.
// A cell's display text is its card's tile text (cardbook.h); an empty cell has none and can be
// neither current nor selected. Dragging selected tiles carries their card ids, column by column
// from left to right and within a column from top to bottom.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

class CardTileModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The payload of a drag of tiles: card ids joined by ",".
    static QString mimeType() { return QStringLiteral("application/x-ordix-card-ids"); }

    using QAbstractTableModel::QAbstractTableModel;

    void setTiles(const QStringList& tiles, int columns);
    const QStringList& tiles() const { return m_tiles; }
    int tileColumns() const { return m_columns; }
    // The tile of a cell, empty for the gutter and empty cells.
    QString tileAt(int row, int column) const;
    QModelIndex indexOfCard(const QString& cardId) const;

    // The ids of the cards among indexes, in drop order.
    static QStringList cardIds(const QModelIndexList& indexes);
    static QStringList idsOf(const QMimeData& data);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override { return {mimeType()}; }
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }

private:
    QStringList m_tiles;
    int m_columns = 3;
};
