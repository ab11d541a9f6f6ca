// ContractPrint: the contract editor's prints, from the menu under 打印 (PMN_Print).
//
// - Panel prints: the contract's head with the parties, and below it the clauses, the lines, or
//   lines and clauses as text rows (LV_Print), through the record form's print preview.
// - The text layout: the whole contract as lines of plain text, aligned on GBK byte widths as a
//   fixed-width font shows them; printed at font size 9 or 10 through the grid print (page number
//   in the footer), or handed to the print window "数据打印" for free editing.
// - HTML prints: the template "xsht01" (sales) or "cght01" (purchase) filled with the saved
//   contract, the clauses as the grid holds them, the totals and the lines, through the shared
//   template printer (user's data folder, escaped values, the desktop's browser).
//
// Every print needs the print right (position 14). The font prints and the whole-contract panel
// prints read the fixed line columns and are offered only in the fixed line layout; the column
// layout's text export reads the line columns by caption.
#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

#include "dialogs/htmltemplateprinter.h"
#include "reports/gridprint.h"

class QAction;
class QLabel;
class QMenu;
class QTreeWidget;
class QWidget;
class TDM;
class TFmEdittjCon;

class ContractPrint : public QObject {
    Q_OBJECT
public:
    ContractPrint(TFmEdittjCon& form, TDM& dm);

    // The menu's commands.
    void PMN_P_ConListClick();
    void PMN_P_ConProClick();
    // Whole contract on the panel: grid lines (mode 0, N1) or none (mode 1, N2).
    void WholeContractClick(int mode);
    void TextPrintClick(int fontSize);
    void PMN_P_ConToTextClick();
    void N6Click();
    // Numbered clauses or plain ones.
    void HtmlClick(bool numbered);
    void PMN_P_NametoDDClick();
    void PMN_P_NametoXYClick();

    // The twins of the parties' fields on the printed panel take their texts.
    void CopyPartiesToPrintPanel();
    void BuildClauseList();
    void BuildLinesAndClausesList(int mode);
    // The whole contract as text lines, also the items of LV_Print.
    QStringList BuildTextLayout();
    // The filled page; nothing when the template is missing.
    std::optional<QString> FillHtmlTemplate(bool numbered);

    // Whether the prints show the discount price and the discounted total.
    bool discountsPrinted() const;
    // pad(t, n): blanks appended until t is n GBK bytes long.
    static QString pad(const QString& text, int bytes);

    QMenu* PMN_Print;
    QAction *PMN_P_ZDY_Html01, *PMN_P_ZDY_Html02, *PMN_P_ConToExcelFont9, *N51, *N2, *N1, *PMN_P_ConList,
        *PMN_P_ConPro, *PMN_P_ConToText, *N6, *N7, *N12, *N13, *N14, *PMN_P_NametoDD, *PMN_P_NametoXY;
    QMenu *PMN_P_ConToExcel, *PMN_P_ConListAndPro;
    QTreeWidget* LV_Print;
    QLabel *Lbl_PrintCount, *Lbl_PrintNo, *Lbl_fMoney;
    // The frame under the printed list that holds the totals: black around product lines, white
    // (unseen on paper) around clauses.
    QFrame* Shap_Procunt;
    QWidget* Pnl_PrintParties;
    HtmlTemplatePrinter htmlPrint;
    // The pages of a text print in a new workbook, one worksheet a page as the preview lays them
    // out, through the save dialog of the sheet exports; what the preview's "导出Excel" does.
    bool ExportPages(const GridPrint::Table& table, const GridPrint::Options& options);
    // The preview of the text prints, with what its "导出Excel" runs; tests look at the pages
    // instead.
    using TextPreview = std::function<void(const GridPrint::Table&, const GridPrint::Options&,
                                           const std::function<void(QWidget*)>& exportSheet)>;
    TextPreview runTextPreview;

private:
    bool printRight();
    void showMenu();
    void prepareMenu();
    // The line rows of the text prints: the headings, then each line; cells right-aligned to the
    // column's widest text. mode 0 puts " |" between cells, mode 1 rules above and below.
    QStringList lineRows(int mode, double* quantity, double* total, double* discounted) const;
    QStringList clauseTexts(bool numbered) const;
    void fillOneColumn(const QStringList& rows, const QString& caption);
    void printPanelWithList();
    void drawFrame(bool black);
    // The text preview (or the tests' runner) with the export of its pages.
    void showTextPreview(const GridPrint::Table& table, const GridPrint::Options& options);
    QString shownDate(QStringView column) const;

    TFmEdittjCon& m_form;
    TDM& m_dm;
};
