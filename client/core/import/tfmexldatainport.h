// TFmExlDataInport, title + "-数据导入": the Excel import wizard (the work itself is ExcelImport).
//
// Pages, in the stack PC_Main: "/" choose or make a workbook, "格式扫描" check its header row and
// choose the columns, "导入数据" the options and the import, "重复记录" the rows held back as
// duplicates, "导入完成". The step bar above names the four steps; the hint memo Memo_Hint below
// keeps what each step did. The result is the "Tag" property of BitBtn_AddINportInfo: 10 once
// records were written (the last page reached, or records written before the user cancelled on the
// duplicate page), else 0; callers reload their list on 10.
//
// A template is an .xlsx workbook whose first row holds the captions of the column list; it is
// opened with the desktop's spreadsheet program. Workbooks are read whole and bounded
// (sheets/sheetreader.h): .xls or .xlsx, the extension in any case, from their first visible
// worksheet, which the memo names at the scan and at the import.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "import/excelimport.h"

class CategoryCombo;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;
class TDM;

class TFmExlDataInport : public QDialog {
    Q_OBJECT
public:
    enum Page { FilePage, ScanPage, OptionsPage, DuplicatesPage, DonePage };
    static constexpr int Imported = 10;

    // The five values of the opener: table, title, category type, the table's module code and the
    // module code that was opened.
    TFmExlDataInport(TDM& dm, const QString& tableName, const QString& title, int categoryTypeId,
                     int tableCode, int calledCode, QWidget* parent = nullptr);
    ~TFmExlDataInport() override;

    QString TableName;
    QString Title;
    int CalledCode = 0;
    int TableCode = 0;
    int CategoryTypeId = 0;
    QString TargetSortNo;

    // The file dialogs; tests put their own. Save: the proposed path in, the chosen one out; open:
    // the folder it starts in. Empty: cancelled.
    std::function<QString(QWidget* parent, const QString& proposedPath)> chooseSaveFile;
    std::function<QString(QWidget* parent, const QString& startFolder)> chooseOpenFile;

    ExcelImport& engine() { return *m_import; }
    int page() const;
    int result() const;
    QString fileName() const { return m_file; }

    // The steps, as their buttons run them.
    void makeTemplate();
    void chooseWorkbook();
    // Takes a workbook as chosen (the extension test included); false when refused.
    bool setWorkbook(const QString& path);
    void scan();
    void runImport();
    void handleDuplicates();
    void checkBlankTestValues();
    void importAgain();

private:
    void buildLayout();
    void setPage(int page);
    void fillCategories();
    void fillDuplicateColumns();
    void addDuplicate(const ImportRow& row);
    void chooseCategory();
    void memo(const QString& line);
    void setResult(int tag);
    QList<ImportRow> checkedDuplicates() const;
    void finishDuplicates(int count, bool emptyList);

    TDM& m_dm;
    std::unique_ptr<ExcelImport> m_import;
    QString m_file;
    int m_templateCounter = 0;
    bool m_scanned = false;

    QStackedWidget* PC_Main = nullptr;
    QLabel* m_steps[4] = {};
    QLabel* Img_Arrow = nullptr;
    QLineEdit* Edt_FileName = nullptr;
    QPushButton* BitBtn_Next1 = nullptr;
    QTreeWidget* LV_InportFiled = nullptr;
    QLabel* Lbl_ScanResult = nullptr;
    QPushButton* BitBtn_ScanBack = nullptr;
    QPushButton* BitBtn_Next2 = nullptr;
    QCheckBox* ChB_AutoNo = nullptr;
    QComboBox* CbB_ListTitleTextSet = nullptr;
    QComboBox* CbB_ListTitleFieldSet = nullptr;
    CategoryCombo* CbB_SortName = nullptr;
    QLabel* Lbl_SortGrant = nullptr;
    QPushButton* BitBtn_SelSort = nullptr;
    QCheckBox* ChB_MatchSalesman = nullptr;
    QRadioButton* RB_LinkCustomer = nullptr;
    QRadioButton* RB_LinkDealer = nullptr;
    QTreeWidget* Lv_StoreInport = nullptr;
    QLabel* Lbl_OnlyBlank = nullptr;
    QLabel* Lbl_DupCount = nullptr;
    QRadioButton* RB_DupNew = nullptr;
    QRadioButton* RB_DupOverwrite = nullptr;
    QRadioButton* RB_DupContact = nullptr;
    QPushButton* BitBtn_AddINportInfo = nullptr;
    QPlainTextEdit* Memo_Hint = nullptr;
    QLabel* Lbl_InCount = nullptr;
    QProgressBar* PB_Inport = nullptr;
};
