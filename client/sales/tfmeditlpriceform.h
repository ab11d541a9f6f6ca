// TFmEditlpriceform "产品价格表管理": one product price list (module 6100, tlpriceform, numbers "JG-"),
// a member of the record-form base with the line grid (lines in tlpriformprolit, line code 6101,
// key column iFK6100).
//
// A price list has no buyer: it is a named, categorised set of lines with unit and discounted
// prices, a validity period and a status ("未生效", "已生效", "已失效"). The quote, the sale bill and
// the stock-out voucher import the lines of lists in status "已生效" only; the validity dates are
// kept for the reader and filter nothing. A list may belong to a marketing plan (6041) and a
// promotion (6064): PlanId and PromotionId, -1 for none; a promotion chosen or opened from brings
// its plan's name, and opened from it its plan too.
//
// The save writes the list row and its lines in one batch: a failure writes neither, leaves the
// saved flag unset and "保存" enabled, and a new list stays new (id 0). A list read with a failure
// cannot be saved, so no save blanks it. After a save "保存" is disabled until "新增" starts another
// list. An emptied number stores the list's id as its number; empty validity dates are stored as
// day 0 and show empty.
//
// Printing (tfmeditlpriceformprint.cpp): "直接打印" previews the panel with the lines as a print list
// (A4, margins 3.8 mm, no page header or footer); "自定义打印(Htm格式)" fills the template "jgb01"
// into "aj01.htm" (dialogs/htmltemplateprinter.h). Both need right 14.
//
// Per-user settings: "qdjgb_title" (the printed title), "s6017faxc" (the fax header's sender, shared
// with the quote and the vouchers).
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "dialogs/htmltemplateprinter.h"
#include "record/recordform.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;
class TFramEditSelPro;

class TFmEditlpriceform : public RecordForm {
    Q_OBJECT
public:
    static constexpr int Module = 6100, LineCode = 6101;
    static constexpr int PlanModule = 6041, PromotionModule = 6064;
    static const QString Active;

    TFmEditlpriceform(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);
    ~TFmEditlpriceform() override;

    // ---- Form state, as the opener leaves it ----
    int CategoryType = 0;
    QString DefaultCategory;
    QString Rights;
    // The linked marketing plan and promotion; -1 none.
    qint64 PlanId = -1;
    qint64 PromotionId = -1;

    // ---- Links ----
    // The running plans and promotions; a cancel empties the name and unlinks (-1). Choosing a
    // promotion leaves the plan as it is.
    void Sbtn_sMarkMisClick();
    void SBtn_sRepromomangClick();
    // The plan's name (6041), or the promotion's name with its plan and the plan's name (6064).
    // False when the read failed (shown); no row changes nothing.
    bool LoadCampaign(qint64 id, int kind);
    // The author: one login user.
    void Sbtn_sUserClick();

    // ---- Printing ----
    void Sbtn_PrintMouseUp();
    // "直接打印": the panel with the lines in LV_Print and their totals in a preview.
    void PMN_P_PrintClick();
    // "自定义打印(Htm格式)": the filled template "jgb01" into "aj01.htm", opened in the browser.
    void PMN_P_ZDY_HtmlClick();
    // The filled page; nothing when there is no template (the user was asked). A failed read of
    // the list leaves the template unfilled.
    std::optional<QString> FillPriceListHtml();
    // "不打印折扣价": the discounted price leaves the printed list (with a notice), or comes back.
    void CHB_showzkjClick(bool ticked);
    // The fax header on the printed panel; unticking keeps the sender's text for the next time.
    void CHB_ShowFaxTClick(bool ticked);
    // The title by double click, kept for this user.
    void Lbl_TitleDblClick();
    // The title's input box ("编辑"), given the default title; nothing when cancelled. Tests answer it.
    std::function<std::optional<QString>(const QString& defaultTitle)> askTitle;
    // The page "直接打印" prints on.
    const PanelPage& directPrintPage() const { return m_printPage; }

    QMenu* PMN_Print;
    QAction *PMN_P_Print, *PMN_P_ZDY_Html;
    QCheckBox *CHB_ShowFaxT, *CHB_ShowCou, *CHB_showzkj;
    QLabel *Lbl_Title, *Lbl_PrintCount, *Lbl_PrintNo;
    QLineEdit *Edt_FaxTo, *Edt_FaxcFrom;
    QTreeWidget* LV_Print;
    QPushButton *Sbtn_sMarkMis, *SBtn_sRepromomang, *Sbtn_sUser;
    QComboBox* Edt_sHabitus;
    TFramEditSelPro* FramEditSelPro1;
    HtmlTemplatePrinter htmlPrint;

protected:
    void showEvent(QShowEvent* event) override;
    void afterNew() override;
    void afterLoad() override;
    bool beforeSave() override;
    bool beforeWrite() override;
    void afterSave() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeControls();
    void makePrintControls();
    void layOut();
    void connectControls();
    // The record picker of running plans (6041) or promotions (6064); the id, -1 when cancelled.
    qint64 pickCampaign(int kind, QString& name);
    void copyTotals();
    void previewPanel();
    void enterPrintLayout();
    void leavePrintLayout();

    bool m_setUp = false;
    bool m_shownOnce = false;
    PanelPage m_printPage{.size = {2100, 2970}, .margin = 38, .footer = false};
    QList<QWidget*> m_hiddenForPrint;
    QRect m_panelGeometry;
};
