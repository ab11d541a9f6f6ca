#include "lineframe/linecelleditors.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

#include "lines/linegridmodel.h"

namespace {

bool movesTheCell(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Left || key == Qt::Key_Right ||
           key == Qt::Key_Up || key == Qt::Key_Down;
}

}  // namespace

LineCellEditors::LineCellEditors(QTableView& grid, lines::LineGridModel& model, const char* numberName,
                                 const char* textName)
    : QObject(&grid), m_grid(grid), m_model(model) {
    m_number = new QLineEdit(grid.viewport());
    m_number->setObjectName(QLatin1String(numberName));
    m_text = new QLineEdit(grid.viewport());
    m_text->setObjectName(QLatin1String(textName));
    for (QLineEdit* editor : {m_number, m_text}) {
        editor->setFrame(false);
        editor->hide();
        editor->installEventFilter(this);
    }
    connect(m_number, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_edited = true;
        if (!text.trimmed().isEmpty()) m_model.setData(m_cell, text);
    });
    connect(m_text, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_edited = true;
        m_model.setData(m_cell, text);
    });
}

bool LineCellEditors::numberKeyPasses(const QString& typed, const QString& text) {
    if (typed.isEmpty()) return true;
    const QChar c = typed.front();
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) return true;
    if ((c >= u'0' && c <= u'9') || c == u'-') return true;
    if (c == u'.') return !text.contains(u'.');
    return false;
}

void LineCellEditors::hideOver(QAbstractItemView& grid, std::initializer_list<QWidget*> editors) {
    for (QWidget* editor : editors)
        if (editor->isAncestorOf(QApplication::focusWidget()) || editor->hasFocus()) grid.setFocus();
    for (QWidget* editor : editors) editor->hide();
}

void LineCellEditors::hideEditors() {
    hideOver(m_grid, {m_number, m_text});
}

void LineCellEditors::cellSelected(const QModelIndex& index) {
    hideEditors();
    if (!index.isValid() || index.row() >= m_model.rowCount() || index.column() >= m_model.columns().size())
        return;
    if (m_model.row(index.row()).rowNo == 0) return;
    switch (m_model.columns().at(index.column()).input) {
        case lines::InputKind::Number:
            place(*m_number, index);
            break;
        case lines::InputKind::Text:
            place(*m_text, index);
            break;
        default:
            m_grid.setFocus();
            break;
    }
}

void LineCellEditors::place(QLineEdit& editor, const QModelIndex& index) {
    const QRect cell = m_grid.visualRect(index);
    editor.setGeometry(cell.x() + 1, cell.y() + 1, m_grid.columnWidth(index.column()), cell.height() - 1);
    // The exact value, not the user's display format of it: what is typed over it is stored.
    m_cell = index;
    editor.setText(m_model.data(index, Qt::EditRole).toString());
    // Every keystroke goes into the lines (the totals follow it), so a cancel puts them all back.
    m_before = m_model.rows();
    m_edited = false;
    editor.show();
    editor.setFocus();
    editor.selectAll();
}

int LineCellEditors::shownColumn(int column, int step) const {
    for (int c = column + step; c >= 0 && c < m_model.columnCount(); c += step)
        if (!m_grid.isColumnHidden(c)) return c;
    return -1;
}

void LineCellEditors::move(int key, bool numberEditor) {
    m_grid.setFocus();
    const QModelIndex at = m_grid.currentIndex();
    if (!at.isValid()) return;
    const int column = at.column(), row = at.row(), last = m_model.rowCount() - 1;
    int toColumn = column, toRow = row;
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Right:
            if (row >= last) return;
            if (numberEditor)
                toColumn = shownColumn(column, 1);
            else
                toRow = row + 1;
            break;
        case Qt::Key_Left:
            if (column < lines::ProductNoColumn) return;
            toColumn = shownColumn(column, -1);
            break;
        case Qt::Key_Up:
            toRow = std::max(0, row - 1);
            break;
        case Qt::Key_Down:
            toRow = std::min(last, row + 1);
            break;
        default:
            return;
    }
    const QModelIndex target = m_model.index(toRow, toColumn);
    if (!target.isValid()) return;
    // The same cell again still opens its editor.
    if (target == at)
        cellSelected(target);
    else
        m_grid.setCurrentIndex(target);
}

void LineCellEditors::cancelEdit() {
    if (m_edited) m_model.updateRows(m_before);
    m_edited = false;
    // The grid first: an editor hidden with the focus hands it on as a Tab would, to the next cell.
    m_grid.setFocus();
    hideEditors();
}

bool LineCellEditors::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_number && watched != m_text) return false;
    // Esc belongs to the editor while it is open: a dialog takes it as a shortcut override first.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
        event->accept();
        return true;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Cancel)) {
        cancelEdit();
        return true;
    }
    if (movesTheCell(key->key())) {
        move(key->key(), watched == m_number);
        return true;
    }
    return watched == m_number && !numberKeyPasses(key->text(), m_number->text());
}
