// TFmSelfField "修改自定义标题": the captions of one module's custom fields (iCustomField 1 of the
// column catalogue TllMyFiled_f), at most ten in iNo order, edited together and saved in one go.
//
// SG_Main is a 15 x 7 grid: rows 0 to 3 and columns 0 to 2 hidden (column 0 holds each row's iID),
// row 4 the heading, rows 5 to 14 one custom field each: 3 the running number, 4 the caption as
// read, 5 "->", 6 the caption to save. CBB_Input is laid over the column-6 cell being edited and
// copies every change into it.
//
// "保存" writes the changed rows (trimmed column 6 differs from trimmed column 4) as one batch, so
// a failure writes none of them ("保存出错！"); it ends the dialog with OK in either case, and the
// calling form then applies the captions as stored. "关闭" ends without OK and writes nothing.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class TDM;

class TFmSelfField : public QDialog {
    Q_OBJECT
public:
    static constexpr int FirstDataRow = 5;
    static constexpr int RowCount = 15;

    TFmSelfField(TDM& dm, int moduleCode, int count, QWidget* parent = nullptr);

    QTableWidget* SG_Main;
    QComboBox* CBB_Input;
    QPushButton* SBtn_ReModify;
    QPushButton* SBtn_Save;
    QPushButton* SBtn_Close;
    QLabel* Lbl_Hint;

    int moduleCode() const { return m_moduleCode; }
    // The opener's count (the callers pass 10); the grid shows at most ten rows regardless.
    int count() const { return m_count; }
    // The grid's text at a cell ("" for none).
    QString cell(int row, int column) const;

    // Reads the custom fields into the data rows (FormShow, "重新设定"); a failure says so and leaves
    // the rows read so far.
    void LoadRows();

public Q_SLOTS:
    void SG_MainSelectCell(int row, int column);
    void CBB_InputChange(const QString& text);
    void SBtn_ReModifyClick();
    void SBtn_SaveClick();
    void SBtn_CloseClick();

private:
    void setCell(int row, int column, const QString& text);
    void paintRows();

    TDM& m_dm;
    int m_moduleCode;
    int m_count;
    int m_editRow = -1;
};
