// TFmMyNoteList: the note list "便签留言" of module 6075, the notes of the login user as cards on
// three pages chosen on a drawn tab strip: his own notes, the notes left for him and the public
// notes. One window, in the main window's tab "我的便签"; its "Page" property turns it to a page
// (TDM::OpenNoteList sets it on the open window).
//
// Each grid cell past the spacer column 0 holds one card, its text the lines (CR between them):
// note id, read flag, writer, the header "yyyy-MM-dd:" (the writer again for a public note) + "  "
// + title, then the note text. Showing the received page marks every received note read; selecting
// a received card marks that one. Deleting needs right 13; on the public page only admin deletes,
// and dragging a public card to the bin deletes nothing. Clearing a page keeps the notes marked as
// memos. Statements bind the user id and the search text (LIKE wildcards in it match themselves);
// the row limit is one of the count box's values.
#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class TDM;
struct ModuleContext;

class TFmMyNoteList : public QWidget {
    Q_OBJECT
public:
    static constexpr int ModuleCode = 6075, CardMinWidth = 180;
    static constexpr int RowHeight = 145, PublicRowHeight = 188;
    enum Page { MyNotes = 0, Received = 1, Public = 2 };

    TFmMyNoteList(TDM& dm, const ModuleContext& context, QWidget* parent = nullptr);
    ~TFmMyNoteList() override;

    // Cards per row for a grid width: width div 180, 3 when that gives 0.
    static int notesPerRow(int gridWidth);
    // The card's lines: id, read flag, writer, header, text.
    static QStringList cardLines(const QString& card);
    // The row limit: the count box's value, 15 when it is empty, 24 for anything else.
    int listCount() const;

    int page() const { return m_page; }
    QTableWidget* grid(int page) const;
    QTableWidget* currentGrid() const { return grid(m_page); }

    // Modes 10, 11 (search), 20, 21 (search), 22 (unread), 30, 31 (search). False (and the message)
    // when the query failed; the grid then stays as it was.
    bool LoadNotes(QTableWidget& grid, int mode);
    void Refresh();
    void ChangePage(int page);
    void Search();
    bool MarkAllReceivedRead();
    void NewNote();
    void EditNote();
    void DeleteNote();
    // Deletes the selected cards as a drag to the bin does.
    void DropSelectionOnBin();
    void ClearAll();

    // The card id of a cell, -1 for none.
    static qint64 cardId(const QTableWidget& grid, int row, int column);
    QList<qint64> selectedIds() const;

    QString NoteRights;
    int NotesPerRow = 3;

    QLabel* Image5;
    QStackedWidget* PageControl1;
    QTableWidget *SG_MyNote, *SG_GetNote, *SG_MyNote_Memo;
    QPushButton *btnRefresh, *btnNew, *SBtn_Edit, *Sbtn_Close, *SBtn_Search, *SBtn_DelAllMyNote,
        *btn_DeleteNote;
    QComboBox *CbB_SearchTxt, *CBB_ListCount;
    QCheckBox* CHb_UnReadNote;
    QMenu* PM_Grid;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableWidget* makeGrid(const char* name, int rowHeight);
    void drawTabStrip();
    void setUpColumns(QTableWidget& grid);
    void cardSelected(QTableWidget& grid);
    bool deleteIds(const QList<qint64>& ids, bool stopAtFailure);
    QPoint pointUnder(QWidget* button) const;
    void editNote(bool isMemo, bool isPublic, qint64 id, QWidget* button);

    TDM& m_dm;
    int m_page = 0;
};
