// TFmproducttransfer "产品调拨": moves a quantity of one product from its warehouse to another,
// straight in the product table, without a record (opener TDM::ShowProductTransfer, from the
// product list and the warehouse overview). The source row's stock falls by the quantity and the
// target warehouse's row of the same number rises by it; when the target has no such row yet, a
// copy of the source row (prices, cost, limits, attributes) is made there, dated today, holding the
// quantity.
//
// Figures are kept exactly: the source and target stocks as read (the fields only show them in the
// user's QuantityFormat), the quantity as typed. A save sends the two sides as one batch of deltas
// (producttransfer.h), so a booking another client made meanwhile stays, and a failure of either
// side leaves both as they were. Afterwards both stocks are read again and shown. A quantity that is
// no number ("-" alone, empty) is refused before anything is sent; more than the stock, or a negative
// quantity, is moved as typed and may leave a negative stock.
//
// The opener reads the result through ToolResult: the Tag of SBtn_Save, 10 once a transfer was
// saved. "保存" stays disabled after a transfer until "新增".
#pragma once

#include <QDialog>
#include <functional>

#include "booking/bookingguard.h"
#include "registry/windowregistry.h"

class CategoryCombo;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class TDM;

class TFmproducttransfer : public QDialog, public ToolResult {
    Q_OBJECT
public:
    // The printed page: 240 x 94 mm, in tenths of a millimetre.
    static constexpr double PageWidth = 2400, PageHeight = 940;

    TFmproducttransfer(TDM& dm, qint64 sourceId, QWidget* parent = nullptr);

    int resultTag() const override;

    // What the first showing does: the target list, then the source or a clear start. A second call
    // does nothing.
    void prepare();
    // Reads the source row into the fields; false when the read failed (shown) or found nothing.
    bool loadSource(qint64 id);
    // The choice of a target warehouse (the list's current item): refused when it is the source's,
    // else its row of the product looked up.
    void targetChosen();
    void updatePreview();

    // The commands, as the buttons run them.
    void SBtn_NewClick();
    void Sbtn_SeleProductClick();
    void Sbtn_sSortNameClick();
    bool SBtn_SaveClick();
    void Sbtn_PrintClick();

    qint64 SourceId = -1;
    QLabel *Lbl_ID, *Lbl_sSortNo_DC, *Lbl_sSortNo_DR;
    QLineEdit *Edit_ProNo, *Edt_sName, *Edit_specif, *Edit_smodel, *Cbb_sSortName_Source, *Edit_fwhnow;
    CategoryCombo* Cbb_sSortName;
    QPushButton* Sbtn_sSortName;
    QPushButton* Sbtn_SeleProduct;
    QLineEdit *Edit_Count_DR, *Edit_fwhnow_Dr;
    QLabel *Lbl_Edit_fwhnow_Dr, *Lbl_fwhnow_Bh, *LBl_fwhnow_Dr_bh, *Lbl_SaveHit, *Lbl_date;
    QPushButton *SBtn_New, *SBtn_Save, *Sbtn_Print, *SBtn_Close;
    QWidget* Pnl_Print;

    // The print preview in place of the window's: it gets the printer and what paints the page onto
    // it (tests print straight to a PDF).
    std::function<void(QPrinter&, const std::function<void(QPrinter&)>& paint)> runPrintPreview;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showTargetStock(bool shown);
    void clearTarget();
    QString quantityText(double value) const;

    TDM& m_dm;
    bool m_prepared = false;
    // The source's and the target row's stock as last read; the target row's id, -1 none.
    double m_sourceStock = 0, m_targetStock = 0;
    // The source's stock as shown, held by the press that moves out of it.
    booking::BookingGuards m_holds;
    qint64 m_targetId = -1;
};
