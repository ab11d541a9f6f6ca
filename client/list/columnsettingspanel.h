// The settings panel of the list window (`Pnl_Right`): the page "显示" with the column layout editor
// (order, shown flags, widths, saved as one batch for whoever may save), the page size, the fixed
// columns and the row tints; and the page "打印", whose print captions the printing fills in.
//
// The panel knows the window only through ColumnSettingsHost: the module, the tint, the widths of
// the shown view, and the reload and refresh of the list.
#pragma once

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class TDM;

namespace list {

class ColumnSettingsHost {
public:
    virtual ~ColumnSettingsHost() = default;
    virtual int moduleCode() const = 0;
    virtual int baseModuleCode() const = 0;
    // Tint of alternate rows; white means none.
    virtual QColor rowTint() const = 0;
    // The tint by its number ("0" none, "1" blue, "2" orange, "3" grey), stored for the user.
    virtual void setRowTint(int tint) = 0;
    // The shown view's columns as (caption, width in pixels); nothing where the view has no columns.
    virtual std::optional<QList<QPair<QString, int>>> shownColumnWidths() const = 0;
    // The views built again from the editor's rows, and the list loaded.
    virtual void reloadColumns() = 0;
    // The list's own refresh (its tool button).
    virtual void refreshList() = 0;
    // "打印预览" of the print page: the list printed with the page's settings.
    virtual void printList() = 0;
};

class ColumnSettingsPanel : public QWidget {
    Q_OBJECT
public:
    ColumnSettingsPanel(TDM& dm, ColumnSettingsHost& host, QWidget* parent);

    QTabWidget* PCtr_Set = nullptr;
    QWidget *TabS_Set = nullptr, *TabS_Print = nullptr;
    QTreeWidget* LV_ListTitleSet = nullptr;
    QSpinBox *SEdt_ContCols = nullptr, *SEdt_PageListCount = nullptr;
    QToolButton *SpeedButton2 = nullptr, *Sbtn_CloseSet = nullptr, *SBtn_TitSet_SaveAll = nullptr,
                *SBtn_TitSet_refresh = nullptr, *SBtn_UpListTitle = nullptr, *SBtn_DownListTitle = nullptr,
                *SBtn_SelectAllTitle = nullptr, *SBtn_UnSelectAllTitle = nullptr;
    QMenu* PMn_ListTitleSet = nullptr;
    QLabel* Mm_PrSetCapt = nullptr;
    QRadioButton *RBtn_ListOrTreeWhite = nullptr, *RBtn_ListOrTreeBlue = nullptr,
                 *RBtn_ListOrTreeRed = nullptr, *RBtn_ListOrTreeGra = nullptr;
    // The print settings on the page "打印": title, page header and footer and their positions
    // (0 "居左", 1 "居中", 2 "居右").
    QGroupBox *RGp_PrSetTitle = nullptr, *RGp_PrSetHead = nullptr, *RGp_PrSetFoot = nullptr;
    QLineEdit *Edt_PrintSet_PageHead = nullptr, *Edt_PrintSet_PageFoot = nullptr;
    static int printPosition(const QGroupBox* group);
    static void setPrintPosition(QGroupBox* group, int position);

    // "列头显示项目": the panel on its "显示" page, or hidden again.
    void MMN_T_SetClick();
    // "打印设置": the panel on its "打印" page second after "显示", or hidden again.
    void MMN_PE_PrintSETClick();
    void CaptureColumnWidths();
    // The statements of the modes (0 order, 1 shown flags, 2 widths) as one batch: all or nothing.
    bool SaveColumnSettings(const QList<int>& modes);
    bool MaySaveColumnSettings();
    void PMn_ListTitleSetSaveAllClick();
    void FmOrdixMainPMn_ListTitleSetSaveWidthSetClick();
    void SBtn_UpListTitleClick();
    void SBtn_DownListTitleClick();
    void SBtn_SelectAllTitleClick();
    void SBtn_UnSelectAllTitleClick();
    void SBtn_TitSet_refreshClick();
    void LV_ListTitleSetDblClick();

private:
    void buildPrintSettings();

    TDM& m_dm;
    ColumnSettingsHost& m_host;
};

}  // namespace list
