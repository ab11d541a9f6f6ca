// TFmEdittlcommomanag "编辑物品管理": the office register of module 6032 over tlcommomanag, one office
// good: name, size (规格), unit, quantity in stock, unit price, purchase date, person in charge,
// status, registration date and remarks, with attachments.
//
// Issue records move the stock count while this form may be open, so a stored good writes only what
// the user changed: the entered count minus the count loaded is added to the stored one
// (icount=icount+d). The price shows as money does, in the user's decimals; a price nobody touched
// is not written again, so more stored decimals stay; a typed one is stored to two decimals, an
// empty one as 0.
#pragma once

#include "officeregister.h"

class TFmEdittlcommomanag : public OfficeRegister {
    Q_OBJECT
public:
    static constexpr int Module = 6032;

    TFmEdittlcommomanag(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    QPushButton *Sbtn_sName, *Sbtn_specif, *Sbtn_sunit, *Sbtn_sHabitus, *Sbtn_sEmCharg;

protected:
    void registerPrepare() override;
};
