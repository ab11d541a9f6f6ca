// TFmEdittlsprofelit "赠品记录": one gift given to a customer, dealer or supplier, a member of the
// record-form base over tlsprofferlit (module 6065, numbered "ZP-" by the counter's preview, a
// cleared number becoming the id; categories of tree type 6514). No lines.
//
// Opened by the record opener (module 6065; a source of 6066, 6061, 7002 or 6064 presets that
// link) or by the sale bill for its buyer (salebillpages.cpp), which hands over the bill's rights,
// the buyer's two links, the buyer's name in Edt_sCustcom and the sale-bill mark (SaleBillMark's
// tag 1). Such a form locks the receiving company with its picker and the status with its list
// editor, starts a new gift "待处理", offers every category of the tree, and closes with OK once a
// save went through.
//
// State outside the editors: the four links (-1 none), read from a loaded row, preset by the
// opener, set by the company picker (one of customer, dealer, supplier) and the promotion picker,
// all cleared by "新增". A new gift is filled from its links once, at showing: the promotion's
// name, then the customer's, dealer's or supplier's name and main contact.
//
// The quantity is a spin box of whole numbers; a stored fraction is written back only when the
// box was changed. After a successful save a gift "已送出" or "已发送" is announced to the users
// named in Edt_RemdSenPro (remembered per user as "qdprofelitmsg"); a failed save announces
// nothing, leaves the save tag alone and keeps the form open.
#pragma once

#include "record/recordform.h"

class QComboBox;
class QSpinBox;

class TFmEdittlsprofelit : public RecordForm {
    Q_OBJECT
public:
    static constexpr int Module = 6065, CategoryTypeId = 6514;
    // The option lists of the gift name and of the status.
    static constexpr int NameList = 6519, StatusList = 6520;
    // The widget whose tag (1) marks a form opened from a sale bill, as RecordOpen::WidgetTags names it.
    static constexpr const char* SaleBillMark = "Sbtn_sCustcom";

    TFmEdittlsprofelit(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    bool fromSaleBill() const { return m_fromSaleBill; }

    // ---- Form state ----
    // -1 none.
    qint64 PromotionId = -1, CustomerId = -1, DealerId = -1, SupplierId = -1;

    // ---- Operations ----
    // The text announcing the gift: "yy-MM-dd[已送赠品]name(quantity) 获赠单位:company(person)".
    QString noticeText() const;

    // ---- Pickers ----
    // A customer, dealer or supplier: its name and main contact, its link set and the other two
    // cleared. A cancel changes nothing.
    void Sbtn_sCustcomClick();
    // A promotion; a cancel empties the name and clears the link.
    void SBtn_sRepromangClick();
    void Sbtn_sEmAgentClick();
    void SBtn_GetMsgLmLitClick();

    // ---- Components (the base's are in recordform.h) ----
    QSpinBox* SEdt_icount;
    QComboBox *Cbb_sName, *Cbb_sHabitus;
    QLineEdit* Edt_RemdSenPro;
    QPushButton *Sbtn_sCustcom, *Sbtn_sName, *Sbtn_sSertat, *Sbtn_sEmAgent, *SBtn_sRepromang,
        *SBtn_GetMsgLmLit;

protected:
    void showEvent(QShowEvent* event) override;
    void afterNew() override;
    void afterLoad() override;
    bool beforeWrite() override;
    // A new gift's company and contact (customer 6061, dealer 6066, supplier 7002) or promotion name
    // (6064) from that record; no row changes nothing, a failed read says so.
    LinkedRecords linkedRecords() const override;
    void afterSave() override;

private:
    void layOut();
    void connectControls();
    void showCount(const QVariant& count);
    void offerEveryCategory();

    bool m_fromSaleBill = false;
    bool m_shownOnce = false;
    // The quantity the spin box was given: an untouched box leaves the stored figure alone.
    int m_shownCount = 0;
};
