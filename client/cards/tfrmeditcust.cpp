#include "tfrmeditcust.h"

#include <QPushButton>

#include "cardbook.h"
#include "formlayout.h"
#include "tfracustoms.h"

TfrmEditCust::TfrmEditCust(TDM& dm, QWidget* parent)
    : CardRecordForm(dm, "tCustoms", CardBook::ContactCounter, TfraCustoms::fields(), parent) {
    setObjectName(QStringLiteral("frmEditCust"));
    setWindowTitle(QStringLiteral("新建联系人"));
    fraCustoms1 = new TfraCustoms(dm, Pnl_Print);
    fraCustoms1->FillOptions();
    setBody(ui::build(*Pnl_Print, ui::column({"fraCustoms1", ui::stretch()})));
    resize(520, 360);
    New();
}

bool TfrmEditCust::beforeSave() {
    return fraCustoms1->ValidateContact();
}

bool TfrmEditCust::beforeWrite() {
    fraCustoms1->CardId = CardId;
    fraCustoms1->storeInto(session());
    return true;
}

void TfrmEditCust::afterSave() {
    ContactId = session().id();
    fraCustoms1->ContactId = ContactId;
}
