#include "frozencolumnsgrid.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTableView>

namespace list {

FrozenColumnsGrid::FrozenColumnsGrid(QWidget* parent) : QTableWidget(parent), m_view(new QTableView(this)) {
    m_view->setObjectName(QStringLiteral("SG_MainFrozen"));
    m_view->setModel(model());
    m_view->setSelectionModel(selectionModel());
    m_view->setFocusPolicy(Qt::NoFocus);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->verticalHeader()->hide();
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    // Pixel steps on both sides keep the two views' rows level while they scroll together.
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    m_view->setVerticalScrollMode(ScrollPerPixel);
    viewport()->stackUnder(m_view);
    m_view->hide();

    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        m_view->setColumnWidth(column, size);
        place();
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int row, int, int size) { m_view->setRowHeight(row, size); });
    connect(m_view->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_view->verticalScrollBar(),
            &QAbstractSlider::setValue);
    // A click on a frozen title sorts as a click on the grid's own title does; a double click and
    // the popup menu are the grid's too.
    connect(m_view->horizontalHeader(), &QHeaderView::sectionClicked, horizontalHeader(),
            &QHeaderView::sectionClicked);
    connect(m_view, &QAbstractItemView::doubleClicked, this, &QAbstractItemView::doubleClicked);
    connect(m_view, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        Q_EMIT customContextMenuRequested(m_view->viewport()->mapTo(viewport(), at));
    });
    for (auto signal : {&QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved})
        connect(model(), signal, this, &FrozenColumnsGrid::refresh);
    connect(model(), &QAbstractItemModel::modelReset, this, &FrozenColumnsGrid::refresh);
}

FrozenColumnsGrid::~FrozenColumnsGrid() {
    // The grid's children (its model, headers and scroll bars) go before this object does and
    // signal as they go; nothing of this half-gone grid may answer them.
    for (QObject* sender : std::initializer_list<QObject*>{model(), horizontalHeader(), verticalHeader(),
                                                           verticalScrollBar(), m_view->verticalScrollBar()})
        sender->disconnect(this);
}

void FrozenColumnsGrid::setFrozenColumns(int count) {
    m_frozen = qMax(0, count);
    refresh();
}

int FrozenColumnsGrid::frozenInEffect() const {
    return m_frozen < columnCount() ? m_frozen : 0;
}

int FrozenColumnsGrid::frozenWidth() const {
    int width = 0;
    for (int c = 0; c < frozenInEffect(); ++c)
        if (!isColumnHidden(c)) width += columnWidth(c);
    return width;
}

void FrozenColumnsGrid::refresh() {
    const int n = frozenInEffect();
    if (n == 0) {
        m_view->hide();
        return;
    }
    m_view->setSelectionBehavior(selectionBehavior());
    m_view->setSelectionMode(selectionMode());
    m_view->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    m_view->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    for (int c = 0; c < columnCount(); ++c) {
        m_view->setColumnHidden(c, c >= n || isColumnHidden(c));
        if (c < n) m_view->setColumnWidth(c, columnWidth(c));
    }
    m_view->show();
    place();
}

void FrozenColumnsGrid::place() {
    if (!m_view->isVisibleTo(this)) return;
    m_view->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    m_view->setGeometry(frameWidth(), frameWidth(), frozenWidth(),
                        viewport()->height() + horizontalHeader()->height());
    m_view->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

void FrozenColumnsGrid::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    place();
}

void FrozenColumnsGrid::updateGeometries() {
    QTableWidget::updateGeometries();
    place();
}

QModelIndex FrozenColumnsGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = QTableWidget::moveCursor(action, modifiers);
    // Moving left onto a column that lies under the frozen ones scrolls it out from under them.
    const int frozen = frozenWidth();
    if (action == MoveLeft && current.column() >= frozenInEffect() && visualRect(current).left() < frozen)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + visualRect(current).left() - frozen);
    return current;
}

void FrozenColumnsGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid()) return;
    if (index.column() < frozenInEffect()) {
        // A frozen cell is always in sight sideways: only its row needs scrolling to.
        const int across = horizontalScrollBar()->value();
        QTableWidget::scrollTo(index, hint);
        horizontalScrollBar()->setValue(across);
        return;
    }
    QTableWidget::scrollTo(index, hint);
    const int frozen = frozenWidth();
    if (visualRect(index).left() < frozen)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + visualRect(index).left() - frozen);
}

}  // namespace list
