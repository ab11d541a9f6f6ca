// TfrmEditCust: the contact dialog "新建联系人", which adds a further contact person to a card: the
// contact panel alone, a member of the card dialogs' record form over tCustoms. The contact's id
// comes from counter 5002 when it is saved, so a dialog closed without saving takes none.
#pragma once

#include "cardrecordform.h"

class TfraCustoms;

class TfrmEditCust : public CardRecordForm {
    Q_OBJECT
public:
    explicit TfrmEditCust(TDM& dm, QWidget* parent = nullptr);

    // The saved contact's id; 0 before.
    qint64 ContactId = 0;

    TfraCustoms* fraCustoms1;

protected:
    bool beforeSave() override;
    bool beforeWrite() override;
    void afterSave() override;
};
