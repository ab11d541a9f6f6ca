// The heat analysis of the customer and dealer lists: the panel, the day count and the cutoff both
// ways, the switch, and the caption of the current analysis. The condition itself is a piece of
// every list statement while the switch is on (liststatement.h); switching never reloads.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "dm/texthelpers.h"
#include "listpanemessages.h"
#include "tfmmyformmodal_f2.h"

void TFmMyFormModal_f2::buildHeatPanel(QWidget* centre) {
    Pnl_CustAnasi = new QWidget(centre);
    Pnl_CustAnasi->setObjectName(QStringLiteral("Pnl_CustAnasi"));
    auto* row = new QHBoxLayout(Pnl_CustAnasi);
    row->setContentsMargins(4, 2, 4, 2);
    auto* label31 = new QLabel(u8("已大于"), Pnl_CustAnasi);
    label31->setObjectName(QStringLiteral("Label31"));
    CBB_DayCount = new QComboBox(Pnl_CustAnasi);
    CBB_DayCount->setObjectName(QStringLiteral("CBB_DayCount"));
    CBB_DayCount->setEditable(true);
    CBB_DayCount->addItems({QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15"),
                            QStringLiteral("20"), QStringLiteral("25"), QStringLiteral("30"),
                            QStringLiteral("40"), QStringLiteral("50"), QStringLiteral("60"),
                            QStringLiteral("70"), QStringLiteral("80"), QStringLiteral("90"),
                            QStringLiteral("100")});
    CBB_DayCount->setCurrentIndex(0);
    CBB_DayCount->setProperty("LastGood", QStringLiteral("5"));
    auto* days = new QLabel(u8("天无记录"), Pnl_CustAnasi);
    DTP_dDate = new QDateEdit(Pnl_CustAnasi);
    DTP_dDate->setObjectName(QStringLiteral("DTP_dDate"));
    DTP_dDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    DTP_dDate->setDate(today().addDays(-5));
    DTP_dDate->hide();
    RBtn_Busin = new QRadioButton(u8("商务联系"), Pnl_CustAnasi);
    RBtn_Busin->setObjectName(QStringLiteral("RBtn_Busin"));
    RBtn_Busin->setChecked(true);
    Chb_ON_RDFX = new QCheckBox(u8("启动热度分析"), Pnl_CustAnasi);
    Chb_ON_RDFX->setObjectName(QStringLiteral("Chb_ON_RDFX"));
    LBl_HotAnsiInfo = new QLabel(u8("当前分析项目："), Pnl_CustAnasi);
    LBl_HotAnsiInfo->setObjectName(QStringLiteral("LBl_HotAnsiInfo"));
    SBtn_Rdfx = new QToolButton(Pnl_CustAnasi);
    SBtn_Rdfx->setObjectName(QStringLiteral("SBtn_Rdfx"));
    SBtn_Rdfx->setText(u8("关闭"));
    SBtn_Rdfx->setToolTip(u8("关闭热度分析"));
    for (QWidget* w : std::initializer_list<QWidget*>{label31, CBB_DayCount, days, DTP_dDate, RBtn_Busin,
                                                      Chb_ON_RDFX, LBl_HotAnsiInfo})
        row->addWidget(w);
    row->addStretch();
    row->addWidget(SBtn_Rdfx);
    Pnl_CustAnasi->hide();
    auto* mid = qobject_cast<QVBoxLayout*>(centre->layout());
    mid->insertWidget(mid->indexOf(Nb_Main), Pnl_CustAnasi);

    connect(CBB_DayCount, &QComboBox::activated, this, &TFmMyFormModal_f2::CBB_DayCountChange);
    connect(CBB_DayCount->lineEdit(), &QLineEdit::editingFinished, this,
            &TFmMyFormModal_f2::CBB_DayCountChange);
    connect(DTP_dDate, &QDateEdit::dateChanged, this, &TFmMyFormModal_f2::DTP_dDateChange);
    connect(Chb_ON_RDFX, &QCheckBox::clicked, this, &TFmMyFormModal_f2::Chb_ON_RDFXClick);
    connect(SBtn_Rdfx, &QToolButton::clicked, this, &TFmMyFormModal_f2::SBtn_RdfxClick);
}

void TFmMyFormModal_f2::MMN_T_RDFXClick() {
    if (ModuleCode != modulecode::Customer && ModuleCode != modulecode::Dealer &&
        ModuleCode != modulecode::MyCustomer && ModuleCode != modulecode::MyDealer)
        return;
    CBB_DayCountChange();
    Pnl_CustAnasi->setVisible(Pnl_CustAnasi->isHidden());
    // Showing the panel switches the analysis on, hiding it off.
    Chb_ON_RDFX->setChecked(!Pnl_CustAnasi->isHidden());
    Chb_ON_RDFXClick();
}

void TFmMyFormModal_f2::CBB_DayCountChange() {
    QString text = CBB_DayCount->currentText().trimmed();
    if (text.isEmpty()) text = QStringLiteral("5");
    bool whole = false;
    const int days = text.toInt(&whole);
    if (!whole) {
        // No whole number: the cutoff stays, and so does the count it came from.
        ui::Dialogs::show(this, client::msg::ListHeatDayCount, {text});
        CBB_DayCount->setEditText(CBB_DayCount->property("LastGood").toString());
        return;
    }
    CBB_DayCount->setEditText(text);
    CBB_DayCount->setProperty("LastGood", text);
    const QSignalBlocker block(DTP_dDate);
    DTP_dDate->setDate(today().addDays(-days));
}

void TFmMyFormModal_f2::DTP_dDateChange() {
    const QString text = QString::number(DTP_dDate->date().daysTo(today()));
    CBB_DayCount->setEditText(text);
    CBB_DayCount->setProperty("LastGood", text);
}

void TFmMyFormModal_f2::Chb_ON_RDFXClick() {
    if (!Chb_ON_RDFX->isChecked()) LBl_HotAnsiInfo->setText(u8("当前分析项目:"));
}

void TFmMyFormModal_f2::SBtn_RdfxClick() {
    Chb_ON_RDFX->setChecked(false);
    Chb_ON_RDFXClick();
    Pnl_CustAnasi->hide();
}

void TFmMyFormModal_f2::updateHeatCaption() {
    if (!Chb_ON_RDFX->isChecked()) return;
    LBl_HotAnsiInfo->setText(
        list::heatCaption(ModuleCaption, CBB_DayCount->currentText(), heatSelectionCaption()));
}

QString TFmMyFormModal_f2::heatSelectionCaption() const {
    switch (searchMode()) {
        case 0:
            return TV_Left->currentItem() ? TV_Left->currentItem()->text(0) : QString();
        case 1: {
            QString caption;
            if (!CbB_ListTitleTextSet->currentText().trimmed().isEmpty())
                caption = CbB_ListTitleTextSet->currentText();
            const QString text = CbB_SearchTxt->currentText().trimmed();
            if (!text.isEmpty() && text != u8("查询内容")) caption += u'-' + text;
            return caption;
        }
        case 2: {
            QString caption;
            if (QTreeWidgetItem* column = LV_Left->currentItem(); column && column->isSelected())
                caption = column->text(1);
            if (QTreeWidgetItem* value = LV_TopicName->currentItem(); value && value->isSelected())
                caption += u'-' + value->text(1);
            return caption;
        }
        default:
            return QString();
    }
}
