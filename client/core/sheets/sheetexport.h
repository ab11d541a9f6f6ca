// Exports of a list view or a grid to a new workbook, the way the lists offer them: a save dialog
// proposing a name, the workbook written (sheetwriter.h) with a progress window for long lists,
// then opened with the desktop's spreadsheet program (ui::DesktopBrowser).
//
// An export holds what the view shows and nothing it hides: its shown rows, and the columns it
// shows in the order it shows them (a column the user dragged goes where it now stands). A list
// view gives its column captions in row 1 (30 points high) and its rows from row 2. A grid gives
// its fixed cells too: its visible horizontal header is the fixed row and its visible vertical
// header the fixed column, so the grid's corner lands in A1. A model's typed
// values stay numbers and dates; a shown text is written by its column's kind (sheetcolumns.h,
// SheetWriter::writeShown): figures as numbers, dates as dates, the rest as text. Column widths
// follow the view's.
//
// The proposed file name comes from a caption or a node text, so it is reduced to a plain base
// name (no folder, no separator or character a file system refuses) before the dialog sees it.
// A failed write shows its reason and leaves no file; so does a cancel from the progress window.
#pragma once

#include <QString>
#include <functional>

class QAbstractItemView;
class QWidget;

namespace sheets {

class SheetWriter;

class SheetExport {
public:
    explicit SheetExport(QWidget* parent = nullptr) : m_parent(parent) {}

    // The save dialog: the proposed path in, the chosen path out, empty when cancelled. Tests put
    // their own here.
    std::function<QString(QWidget* parent, const QString& proposedPath)> chooseFile = saveDialog;
    // The folder the first dialog of the run starts in; later ones start where the last export went.
    QString startFolder;
    // Lists of at least this many cells show the progress window.
    int progressFrom = 20000;

    // True when a workbook was written.
    bool exportListView(QAbstractItemView* view, const QString& suggestedName);
    bool exportGrid(QAbstractItemView* grid, const QString& suggestedName);

    // Rows the caller writes one by one (a list read from the server as it goes): the save dialog
    // for the proposed name, then head for the first row and writeRow for each of rows, with the
    // progress window from progressFrom cells (columns per row given). No file on a failure or a
    // cancel. True when a workbook was written.
    bool exportRows(const QString& suggestedName, qint64 rows, int columns,
                    const std::function<void(SheetWriter&)>& head,
                    const std::function<void(SheetWriter&, qint64 row)>& writeRow);

    // A print's pages, one worksheet a page ("第1页", "第2页", ...): the column captions in a
    // sheet's first row when any of them is not empty, then the page's rows, every cell a text.
    // Widths are the printed columns' pixels. True when a workbook was written.
    bool exportPages(const QString& suggestedName, const QStringList& headers, const QList<int>& widths,
                     const QList<QList<QStringList>>& pages);

    // "name.xlsx" from a caption; "未命名.xlsx" for a blank one.
    static QString proposedFileName(const QString& suggestedName);
    static QString saveDialog(QWidget* parent, const QString& proposedPath);

private:
    QString choose(const QString& suggestedName, bool askAgain);
    bool write(QAbstractItemView* view, const QString& path, bool grid);
    bool finish(SheetWriter& writer, const QString& path, bool written, bool cancelled);

    QWidget* m_parent;
};

}  // namespace sheets
