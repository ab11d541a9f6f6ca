// The heat analysis panel (listheat.h).
#include "listheat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>

#include "dialogs.h"
#include "dm/texthelpers.h"
#include "listpanemessages.h"
#include "liststate.h"
#include "liststatement.h"

namespace list {

ListHeatPanel::ListHeatPanel(ListHeatPanelHost& host, const QString& moduleCaption, QWidget* parent)
    : QWidget(parent), m_host(host), m_moduleCaption(moduleCaption) {
    setObjectName(QStringLiteral("Pnl_CustAnasi"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    auto* label31 = new QLabel(u8("已大于"), this);
    label31->setObjectName(QStringLiteral("Label31"));
    CBB_DayCount = new QComboBox(this);
    CBB_DayCount->setObjectName(QStringLiteral("CBB_DayCount"));
    CBB_DayCount->setEditable(true);
    CBB_DayCount->addItems({QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15"),
                            QStringLiteral("20"), QStringLiteral("25"), QStringLiteral("30"),
                            QStringLiteral("40"), QStringLiteral("50"), QStringLiteral("60"),
                            QStringLiteral("70"), QStringLiteral("80"), QStringLiteral("90"),
                            QStringLiteral("100")});
    CBB_DayCount->setCurrentIndex(0);
    CBB_DayCount->setProperty("LastGood", QStringLiteral("5"));
    auto* days = new QLabel(u8("天无记录"), this);
    DTP_dDate = new QDateEdit(this);
    DTP_dDate->setObjectName(QStringLiteral("DTP_dDate"));
    DTP_dDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    DTP_dDate->setDate(m_host.currentDay().addDays(-5));
    DTP_dDate->hide();
    RBtn_Busin = new QRadioButton(u8("商务联系"), this);
    RBtn_Busin->setObjectName(QStringLiteral("RBtn_Busin"));
    RBtn_Busin->setChecked(true);
    Chb_ON_RDFX = new QCheckBox(u8("启动热度分析"), this);
    Chb_ON_RDFX->setObjectName(QStringLiteral("Chb_ON_RDFX"));
    LBl_HotAnsiInfo = new QLabel(u8("当前分析项目："), this);
    LBl_HotAnsiInfo->setObjectName(QStringLiteral("LBl_HotAnsiInfo"));
    SBtn_Rdfx = new QToolButton(this);
    SBtn_Rdfx->setObjectName(QStringLiteral("SBtn_Rdfx"));
    SBtn_Rdfx->setText(u8("关闭"));
    SBtn_Rdfx->setToolTip(u8("关闭热度分析"));
    for (QWidget* w : std::initializer_list<QWidget*>{label31, CBB_DayCount, days, DTP_dDate, RBtn_Busin,
                                                      Chb_ON_RDFX, LBl_HotAnsiInfo})
        row->addWidget(w);
    row->addStretch();
    row->addWidget(SBtn_Rdfx);
    hide();

    // Whoever ticks the switch or sets the cut-off (a click, a shortcut, the window), the state
    // follows.
    ListState& state = m_host.listState();
    state.heat = false;
    state.heatCutoff = DTP_dDate->date();
    connect(Chb_ON_RDFX, &QCheckBox::toggled, this, [this](bool on) { m_host.listState().heat = on; });
    connect(DTP_dDate, &QDateEdit::dateChanged, this, [this](QDate day) {
        m_host.listState().heatCutoff = day;
        applyCutoff();
    });
    connect(CBB_DayCount, &QComboBox::activated, this, &ListHeatPanel::applyDayCount);
    connect(CBB_DayCount->lineEdit(), &QLineEdit::editingFinished, this, &ListHeatPanel::applyDayCount);
    connect(Chb_ON_RDFX, &QCheckBox::clicked, this, &ListHeatPanel::applySwitch);
    connect(SBtn_Rdfx, &QToolButton::clicked, this, &ListHeatPanel::close);
}

void ListHeatPanel::toggle() {
    applyDayCount();
    setVisible(isHidden());
    // Showing the panel switches the analysis on, hiding it off.
    Chb_ON_RDFX->setChecked(!isHidden());
    applySwitch();
}

void ListHeatPanel::applyDayCount() {
    QString text = CBB_DayCount->currentText().trimmed();
    if (text.isEmpty()) text = QStringLiteral("5");
    bool whole = false;
    const int days = text.toInt(&whole);
    if (!whole) {
        // No whole number: the cutoff stays, and so does the count it came from.
        ui::Dialogs::show(this, list::msg::ListHeatDayCount, {text});
        CBB_DayCount->setEditText(CBB_DayCount->property("LastGood").toString());
        return;
    }
    CBB_DayCount->setEditText(text);
    CBB_DayCount->setProperty("LastGood", text);
    const QSignalBlocker block(DTP_dDate);
    DTP_dDate->setDate(m_host.currentDay().addDays(-days));
    m_host.listState().heatCutoff = DTP_dDate->date();
}

void ListHeatPanel::applyCutoff() {
    const QString text = QString::number(DTP_dDate->date().daysTo(m_host.currentDay()));
    CBB_DayCount->setEditText(text);
    CBB_DayCount->setProperty("LastGood", text);
}

void ListHeatPanel::applySwitch() {
    if (!Chb_ON_RDFX->isChecked()) LBl_HotAnsiInfo->setText(u8("当前分析项目:"));
}

void ListHeatPanel::close() {
    Chb_ON_RDFX->setChecked(false);
    applySwitch();
    hide();
}

void ListHeatPanel::updateCaption() {
    if (!Chb_ON_RDFX->isChecked()) return;
    LBl_HotAnsiInfo->setText(
        heatCaption(m_moduleCaption, CBB_DayCount->currentText(), m_host.heatSelectionCaption()));
}

}  // namespace list
