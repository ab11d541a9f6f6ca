// TFmUtlmultsearch "Morvane组合查询": a search condition over one module's columns put together
// row by row (a column, an operator, a value), the rows joined by "并且" or "或者" and closed by
// "结束". "确定" hands back Condition (Jet text the caller splices into its WHERE clause) and
// SavedRows (the rows as text, with which the caller opens the dialog again on the same rows), as
// its result (ToolResult: the text and the state); "关闭" hands back nothing. multisearch.h builds both and
// says how values are checked and quoted.
//
// SG_Main: row 0 the headings, one row per condition below, nine columns (multisearch.h; 7 and 8
// hidden). SG_Main2, hidden, holds each row's SQL form once built. The editors lie over the cells
// of the current row: CbB_ListTitleTextSet (captions) over column 2, CBB_FormulaTxt over 3,
// CbB_SearchTxt or DTP_dDate over 4, CBB_LogicTxt over 6. CbB_ListTitleFieldSet, hidden, holds the
// field names index for index with the captions, each with its lookup type as item data.
#pragma once

#include <QDialog>
#include <QSet>

#include "registry/windowregistry.h"

class QComboBox;
class QDateEdit;
class QPushButton;
class QTableWidget;
class TDM;

class TFmUtlmultsearch : public QDialog, public ToolResult {
    Q_OBJECT
public:
    TFmUtlmultsearch(TDM& dm, int moduleCode, const QString& rights, const QString& savedRows,
                     QWidget* parent = nullptr);

    int ModuleCode;
    QString RightsString;
    QString SavedRows;
    QString Condition;

    QString resultText() const override { return Condition; }
    QString resultState() const override { return SavedRows; }

    QTableWidget* SG_Main;
    QTableWidget* SG_Main2;
    QComboBox* CbB_ListTitleTextSet;
    QComboBox* CbB_ListTitleFieldSet;
    QComboBox* CBB_FormulaTxt;
    QComboBox* CbB_SearchTxt;
    QDateEdit* DTP_dDate;
    QComboBox* CBB_LogicTxt;
    QPushButton* SBtn_New;
    QPushButton* SBtn_Save;
    QPushButton* SBtn_Close;

    // The text of a cell of SG_Main ("" for none).
    QString cell(int row, int column) const;
    // The row being edited (0 before any).
    int currentRow() const { return m_row; }

    // Empties the grid to the headings and one empty row; the summed width of columns 0 to 6.
    int ResetGrid(QTableWidget& grid);
    // The module's columns into the two combos; a failure says so and leaves them as they were.
    void LoadColumns(QComboBox& fields, QComboBox& captions, int moduleCode);
    // The option list's names into the value box; a failure says so and keeps its items.
    void FillOptions(QComboBox& values, int typeId);
    // Builds Condition and SavedRows from the rows; false (with the row's message) when a row is
    // refused.
    bool BuildCondition(QTableWidget& grid, QTableWidget& twin, QString& condition);
    void RestoreRows(const QString& savedRows, QTableWidget& grid);

public Q_SLOTS:
    void FormShow();
    void SG_MainSelectCell(int row, int column);
    void CbB_ListTitleTextSetChange(int index);
    void CBB_FormulaTxtChange(int index);
    void CbB_SearchTxtChange(const QString& text);
    void CbB_SearchTxtExit();
    void DTP_dDateChange();
    void CBB_LogicTxtChange(int index);
    void SBtn_NewClick();
    void SBtn_SaveClick();
    void SBtn_CloseClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setCell(QTableWidget& grid, int row, int column, const QString& text);
    void setCell(int row, int column, const QString& text) { setCell(*SG_Main, row, column, text); }
    void placeOver(QWidget* editor, int column);
    void offerOperators(const QString& fieldName);
    QChar valueKind() const;
    void resetDialog();

    TDM& m_dm;
    int m_row = 0;
    bool m_placing = false;
    QSet<QString> m_fields;
};
