#include "sheets/sheetexport.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTreeView>
#include <algorithm>

#include "busycursor.h"
#include "desktopbrowser.h"
#include "dialogs/tfrmprocess.h"
#include "safefilename.h"
#include "sheets/sheetmessages.h"
#include "sheets/sheetwriter.h"

namespace sheets {

namespace {

const QString Suffix = QStringLiteral(".xlsx");

QHeaderView* columnHeader(QAbstractItemView* view) {
    if (auto* tree = qobject_cast<QTreeView*>(view)) return tree->header();
    if (auto* table = qobject_cast<QTableView*>(view)) return table->horizontalHeader();
    return nullptr;
}

QHeaderView* rowHeader(QAbstractItemView* view) {
    if (auto* table = qobject_cast<QTableView*>(view)) return table->verticalHeader();
    return nullptr;
}

bool rowHidden(const QAbstractItemView* view, int row, const QModelIndex& root) {
    if (auto* table = qobject_cast<const QTableView*>(view)) return table->isRowHidden(row);
    if (auto* tree = qobject_cast<const QTreeView*>(view)) return tree->isRowHidden(row, root);
    return false;
}

// The progress window of a long export; a cancel there stops the export.
class ExportProgress {
public:
    ExportProgress(QWidget* parent, qint64 cells, int from) {
        if (cells < from) return;
        m_window = new client::TfrmProcess(parent);
        m_window->setWindowModality(Qt::ApplicationModal);
        m_window->Btn_Cancel->show();
        QObject::connect(m_window->Btn_Cancel, &QPushButton::clicked, [this] { m_cancelled = true; });
        m_window->show();
        QApplication::processEvents();
    }
    ~ExportProgress() {
        if (m_window) m_window->close();
    }
    // done of total rows; false once the user cancelled.
    bool step(int done, int total) {
        if (!m_window) return true;
        const int percent = total > 0 ? int(qint64(done) * 100 / total) : 100;
        if (percent != m_percent) {
            m_percent = percent;
            m_window->FileClientProgress(percent);
        }
        return !m_cancelled;
    }
    bool cancelled() const { return m_cancelled; }

private:
    QPointer<client::TfrmProcess> m_window;
    int m_percent = -1;
    bool m_cancelled = false;
};

}  // namespace

QString SheetExport::proposedFileName(const QString& suggestedName) {
    QString name = suggestedName;
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    for (QChar& c : name)
        if (refused.contains(c) || c.category() == QChar::Other_Control) c = QLatin1Char('_');
    name = SafeFileName::reduce(name, QString()).trimmed();
    while (name.startsWith(QLatin1Char('.'))) name.remove(0, 1);
    name = name.left(100).trimmed();
    if (name.isEmpty()) name = QString::fromUtf8("未命名");
    return name + Suffix;
}

QString SheetExport::saveDialog(QWidget* parent, const QString& proposedPath) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QString::fromUtf8("Excel文件 (*.xlsx)"));
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    dialog.setDirectory(QFileInfo(proposedPath).absolutePath());
    dialog.selectFile(QFileInfo(proposedPath).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}

QString SheetExport::choose(const QString& suggestedName, bool askAgain) {
    if (startFolder.isEmpty())
        startFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QDir folder(startFolder);
    QString path = chooseFile(m_parent, folder.filePath(proposedFileName(suggestedName)));
    if (path.isEmpty() && askAgain) path = chooseFile(m_parent, folder.filePath(proposedFileName(QString())));
    if (path.isEmpty()) return QString();
    if (QFileInfo(path).suffix().isEmpty()) path += Suffix;
    startFolder = QFileInfo(path).absolutePath();
    return path;
}

bool SheetExport::exportListView(QAbstractItemView* view, const QString& suggestedName) {
    if (!view || !view->model()) return false;
    const QString path = choose(suggestedName, true);
    return !path.isEmpty() && write(view, path, false);
}

bool SheetExport::exportGrid(QAbstractItemView* grid, const QString& suggestedName) {
    if (!grid || !grid->model()) return false;
    const QString path = choose(suggestedName, false);
    return !path.isEmpty() && write(grid, path, true);
}

bool SheetExport::write(QAbstractItemView* view, const QString& path, bool grid) {
    const QAbstractItemModel& model = *view->model();
    const QModelIndex root = view->rootIndex();
    QHeaderView* header = columnHeader(view);
    QHeaderView* side = rowHeader(view);
    // What the view shows and nothing it hides: its rows, and its columns in the order the header
    // shows them (the user may have dragged one).
    QList<int> shownRows;
    for (int r = 0; r < model.rowCount(root); ++r)
        if (!rowHidden(view, r, root)) shownRows.append(r);
    const int rows = int(shownRows.size());
    QList<int> columns;
    for (int v = 0; v < model.columnCount(root); ++v) {
        const int c = header ? header->logicalIndex(v) : v;
        if (c >= 0 && (!header || !header->isSectionHidden(c))) columns.append(c);
    }
    QList<ColumnKind> kinds;
    for (int c : columns) kinds << columnKind(model, c);
    const bool captionRow = !grid || (header && !header->isHidden());
    const bool captionColumn = grid && side && !side->isHidden();
    const int firstRow = captionRow ? 1 : 0;
    const int firstColumn = captionColumn ? 1 : 0;

    ui::BusyCursor busy;
    SheetWriter writer(path);
    bool written = writer.begin();
    bool cancelled = false;
    if (written) {
        ExportProgress progress(m_parent, qint64(rows + 1) * (columns.size() + 1), progressFrom);
        writer.setRowHeight(0, 30);
        for (int j = 0; j < columns.size(); ++j) {
            if (header) writer.setColumnWidth(j + firstColumn, header->sectionSize(columns[j]));
            if (captionRow)
                writer.writeText(0, j + firstColumn, model.headerData(columns[j], Qt::Horizontal).toString());
        }
        for (int r = 0; r < rows && written; ++r) {
            if (captionColumn)
                writer.writeText(r + firstRow, 0, model.headerData(shownRows[r], Qt::Vertical).toString());
            for (int j = 0; j < columns.size(); ++j) {
                const QVariant value = model.index(shownRows[r], columns[j], root).data();
                // A model of typed values keeps their types; a shown text goes by its column.
                if (value.typeId() == QMetaType::QString)
                    writer.writeShown(r + firstRow, j + firstColumn, value.toString(), kinds[j]);
                else
                    writer.writeValue(r + firstRow, j + firstColumn, value);
            }
            written = progress.step(r + 1, rows);
        }
        cancelled = progress.cancelled();
        if (!cancelled) written = writer.commit();
    }
    return finish(writer, path, written, cancelled);
}

bool SheetExport::exportRows(const QString& suggestedName, qint64 rows, int columns,
                             const std::function<void(SheetWriter&)>& head,
                             const std::function<void(SheetWriter&, qint64 row)>& writeRow) {
    const QString path = choose(suggestedName, false);
    if (path.isEmpty()) return false;
    ui::BusyCursor busy;
    SheetWriter writer(path);
    bool written = writer.begin();
    bool cancelled = false;
    if (written) {
        ExportProgress progress(m_parent, (rows + 1) * (columns + 1), progressFrom);
        head(writer);
        for (qint64 r = 0; r < rows && written; ++r) {
            writeRow(writer, r);
            written = progress.step(int(r + 1), int(rows)) && writer.error().isEmpty();
        }
        cancelled = progress.cancelled();
        if (!cancelled) written = writer.commit();
    }
    return finish(writer, path, written, cancelled);
}

bool SheetExport::exportPages(const QString& suggestedName, const QStringList& headers,
                              const QList<int>& widths, const QList<QList<QStringList>>& pages) {
    const QString path = choose(suggestedName, false);
    if (path.isEmpty()) return false;
    ui::BusyCursor busy;
    SheetWriter writer(path);
    const bool captions =
        std::any_of(headers.begin(), headers.end(), [](const QString& h) { return !h.isEmpty(); });
    const auto pageName = [](qsizetype page) { return QStringLiteral("第%1页").arg(page + 1); };
    bool written = writer.begin(pageName(0));
    for (qsizetype page = 0; written && page < qMax<qsizetype>(1, pages.size()); ++page) {
        if (page > 0) written = writer.addSheet(pageName(page));
        if (!written) break;
        for (qsizetype c = 0; c < widths.size(); ++c) writer.setColumnWidth(int(c), widths.at(c));
        int row = 0;
        if (captions) {
            for (qsizetype c = 0; c < headers.size(); ++c) writer.writeText(row, int(c), headers.at(c));
            ++row;
        }
        for (const QStringList& cells : pages.value(page)) {
            for (qsizetype c = 0; c < cells.size(); ++c) writer.writeText(row, int(c), cells.at(c));
            ++row;
        }
        written = writer.error().isEmpty();
    }
    if (written) written = writer.commit();
    return finish(writer, path, written, false);
}

bool SheetExport::finish(SheetWriter& writer, const QString& path, bool written, bool cancelled) {
    if (cancelled) {
        writer.abandon();
        ui::Dialogs::show(m_parent, client::msg::ExportCancelled);
        return false;
    }
    if (!written) {
        ui::Dialogs::show(m_parent, client::msg::ExportFailed,
                          {QDir::toNativeSeparators(path), writer.error()});
        return false;
    }
    if (!ui::DesktopBrowser::openFile(path))
        ui::Dialogs::show(m_parent, client::msg::ExportNotOpened, {QDir::toNativeSeparators(path)});
    return true;
}

}  // namespace sheets
