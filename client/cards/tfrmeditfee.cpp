#include "tfrmeditfee.h"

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

void EditCardOptions(TDM& dm, QComboBox& combo, int typeId) {
    const QString text = combo.currentText();
    QString unused;
    dm.dmNormal().FillBaseInfoCombo(combo, CardBook::ModuleCode, typeId, 2, false, unused);
    QueryFailure::guard([&] { dm.dmNormal().FillComboByTypeId(combo, typeId); });
    combo.setCurrentText(text);
}

void LimitMemo(QPlainTextEdit& memo) {
    QObject::connect(&memo, &QPlainTextEdit::textChanged, &memo, [&memo] {
        const QString text = memo.toPlainText();
        if (text.size() > 255) memo.setPlainText(text.left(255));
    });
}

TfrmEditFee::TfrmEditFee(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("frmEditFee"));
    setWindowTitle(QStringLiteral("新建费用"));
    edtHint = new QLineEdit(this);
    edtHint->setObjectName(QStringLiteral("edtHint"));
    dtpDate = new QDateEdit(dm.helpers().today(), this);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dtpDate->setCalendarPopup(true);
    cbType = new QComboBox(this);
    cbType->setObjectName(QStringLiteral("cbType"));
    cbType->setEditable(true);
    cbType->setInsertPolicy(QComboBox::NoInsert);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("…"));
    cbInOut = new QComboBox(this);
    cbInOut->setObjectName(QStringLiteral("cbInOut"));
    cbInOut->addItems({QStringLiteral("支出"), QStringLiteral("收入")});
    edtFee = new QLineEdit(QStringLiteral("0"), this);
    edtFee->setObjectName(QStringLiteral("edtFee"));
    restrictTypedKeys(*edtFee, QStringLiteral(".0123456789"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    LimitMemo(*Memo1);
    btnOK = new QPushButton(QStringLiteral("保存并关闭"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("关闭不保存"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->addRow(QStringLiteral("标题："), edtHint);
    form->addRow(QStringLiteral("时间："), dtpDate);
    auto* type = new QHBoxLayout;
    type->addWidget(cbType, 1);
    type->addWidget(SpeedButton1);
    form->addRow(QStringLiteral("类型："), type);
    form->addRow(QStringLiteral("方向："), cbInOut);
    auto* fee = new QHBoxLayout;
    fee->addWidget(edtFee, 1);
    fee->addWidget(new QLabel(QStringLiteral("元")));
    form->addRow(QStringLiteral("费用："), fee);
    form->addRow(QStringLiteral("备注："), Memo1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* box = new QVBoxLayout(this);
    box->addLayout(form);
    box->addLayout(buttons);
    resize(380, 320);

    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    QueryFailure::guard([&] { dm.dmNormal().FillComboByTypeId(*cbType, 2001); });
    cbType->setCurrentIndex(-1);
}

void TfrmEditFee::SpeedButton1Click() {
    EditCardOptions(m_dm, *cbType, 2001);
}

void TfrmEditFee::btnOKClick() {
    const QString title = edtHint->text().trimmed();
    if (title.isEmpty()) {
        ui::Dialogs::show(this, cards::msg::FeeNeedTitle);
        return;
    }
    const std::optional<double> amount = CardBook::parseAmount(edtFee->text());
    if (!amount) {
        ui::Dialogs::show(this, cards::msg::CardBadAmount);
        edtFee->setFocus();
        return;
    }
    ui::BusyCursor busy;
    const std::optional<qint64> id = CardBook(m_dm).nextId(CardBook::FeeCounter, this);
    if (!id) return;
    const bool expense = cbInOut->currentIndex() != 1;
    const double price = expense ? 0.0 - *amount : *amount;
    ClientBatch b(m_dm.dmNormal().pool());
    ClientParams& p =
        b.add(QStringLiteral("INSERT INTO tFee ( iID, sHint, cPrice, dtDate, sType, dtLink, sMemo,sUser ) "
                             "VALUES(:a0,:a1,:a2,:a3,:a4,:a5,:a6,:a7)"));
    const QVariant values[] = {
        *id,    edtHint->text(),      price == 0.0 ? 0.0 : price, dtpDate->date(), cbType->currentText(),
        CardId, Memo1->toPlainText(), m_dm.CurrentUserName};
    for (qsizetype i = 0; i < qsizetype(std::size(values)); ++i) p.item(i) = values[i];
    if (!b.tryExec(cards::msg::CardSaveFailed, this)) return;
    FeeId = *id;
    accept();
}
