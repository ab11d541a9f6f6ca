#include "tfrmeditcuswork.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "busycursor.h"
#include "cardbook.h"
#include "cardmessages.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "query/clientbatch.h"
#include "query/queryfailure.h"
#include "tfrmeditfee.h"

namespace {

QComboBox* optionCombo(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

QToolButton* optionButton(QWidget* parent, const char* name) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(QStringLiteral("…"));
    return b;
}

}  // namespace

TfrmEditCusWork::TfrmEditCusWork(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("frmEditCusWork"));
    setWindowTitle(QStringLiteral("联系"));
    dtpDate = new QDateEdit(dm.helpers().today(), this);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dtpDate->setCalendarPopup(true);
    cbType = optionCombo(this, "cbType");
    SpeedButton1 = optionButton(this, "SpeedButton1");
    edtFee = new QLineEdit(QStringLiteral("0"), this);
    edtFee->setObjectName(QStringLiteral("edtFee"));
    restrictTypedKeys(*edtFee, QStringLiteral(".0123456789"));
    cbMode = optionCombo(this, "cbMode");
    SpeedButton2 = optionButton(this, "SpeedButton2");
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    LimitMemo(*Memo1);
    Memo2 = new QPlainTextEdit(this);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    LimitMemo(*Memo2);
    btnOK = new QPushButton(QStringLiteral("保存并关闭"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("关闭不保存"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->addRow(QStringLiteral("日期："), dtpDate);
    auto* type = new QHBoxLayout;
    type->addWidget(cbType, 1);
    type->addWidget(SpeedButton1);
    form->addRow(QStringLiteral("类型："), type);
    auto* fee = new QHBoxLayout;
    fee->addWidget(edtFee, 1);
    fee->addWidget(new QLabel(QStringLiteral("元")));
    form->addRow(QStringLiteral("费用："), fee);
    auto* mode = new QHBoxLayout;
    mode->addWidget(cbMode, 1);
    mode->addWidget(SpeedButton2);
    form->addRow(QStringLiteral("方式："), mode);
    form->addRow(QStringLiteral("事项："), Memo1);
    form->addRow(QStringLiteral("评价："), Memo2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* box = new QVBoxLayout(this);
    box->addLayout(form);
    box->addLayout(buttons);
    resize(400, 380);

    connect(SpeedButton1, &QToolButton::clicked, this, [this] { EditCardOptions(m_dm, *cbType, 2002); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { EditCardOptions(m_dm, *cbMode, 2003); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    QueryFailure::guard([&] {
        dm.dmNormal().FillComboByTypeId(*cbType, 2002);
        dm.dmNormal().FillComboByTypeId(*cbMode, 2003);
    });
    cbType->setCurrentIndex(-1);
    cbMode->setCurrentIndex(-1);
}

void TfrmEditCusWork::btnOKClick() {
    if (Memo1->toPlainText().trimmed().isEmpty()) {
        ui::Dialogs::show(this, cards::msg::VisitNeedSubject);
        return;
    }
    const std::optional<double> cost = CardBook::parseAmount(edtFee->text());
    if (!cost) {
        ui::Dialogs::show(this, cards::msg::CardBadAmount);
        edtFee->setFocus();
        return;
    }
    ui::BusyCursor busy;
    const std::optional<qint64> id = CardBook(m_dm).nextId(CardBook::VisitCounter, this);
    if (!id) return;
    ClientBatch b(m_dm.dmNormal().pool());
    ClientParams& p =
        b.add(QStringLiteral("INSERT INTO tCustomWork(lmID,iID,sSubject,dtDate,sMemo,sUser,cFee,sMode,sType) "
                             "VALUES(:a0,:a1,:a2,:a3,:a4,:a5,:a6,:a7,:a8)"));
    const QVariant values[] = {CardId,
                               *id,
                               Memo1->toPlainText(),
                               dtpDate->date(),
                               Memo2->toPlainText(),
                               m_dm.CurrentUserName,
                               *cost,
                               cbMode->currentText(),
                               cbType->currentText()};
    for (qsizetype i = 0; i < qsizetype(std::size(values)); ++i) p.item(i) = values[i];
    if (!b.tryExec(cards::msg::CardSaveFailed, this)) return;
    VisitId = *id;
    accept();
}
