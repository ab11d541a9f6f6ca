#include "tfrmeditcust.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "busycursor.h"
#include "cardbook.h"
#include "cardmessages.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "query/clientbatch.h"
#include "tfracustoms.h"

TfrmEditCust::TfrmEditCust(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("frmEditCust"));
    setWindowTitle(QStringLiteral("新建联系人"));
    fraCustoms1 = new TfraCustoms(dm, this);
    btnOK = new QPushButton(QStringLiteral("保存并关闭"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("关闭不保存"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* box = new QVBoxLayout(this);
    box->addWidget(fraCustoms1);
    box->addStretch();
    box->addLayout(buttons);
    resize(520, 360);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    fraCustoms1->FillOptions();
}

void TfrmEditCust::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

bool TfrmEditCust::FormShow() {
    if (m_shown) return ContactId > 0;
    m_shown = true;
    if (ContactId == 0) {
        const std::optional<qint64> id = CardBook(m_dm).nextId(CardBook::ContactCounter, this);
        if (!id) return false;
        ContactId = *id;
    }
    fraCustoms1->ContactId = ContactId;
    fraCustoms1->CardId = CardId;
    fraCustoms1->EditMode = EditMode;
    return fraCustoms1->LoadContact();
}

void TfrmEditCust::btnOKClick() {
    if (!FormShow() || !fraCustoms1->ValidateContact()) return;
    ui::BusyCursor busy;
    ClientBatch b(m_dm.dmNormal().pool());
    fraCustoms1->SaveContact(b);
    if (b.tryExec(cards::msg::CardSaveFailed, this)) accept();
}
