#include "dialogs/tfmmyprintset.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dm/dmmessages.h"
#include "dm/usersettings.h"
#include "formwidgets.h"

namespace client {

namespace {
const char* const lineChoices[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "12"};
}  // namespace

TFmMyPrintSet::TFmMyPrintSet(UserSettings& settings, int& printSetting, int page, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_printSetting(printSetting) {
    setWindowTitle(QString::fromUtf8("打印设置"));
    setFixedSize(404, 330);

    Pctrl_Main = new QTabWidget(this);
    Pctrl_Main->setObjectName(QStringLiteral("Pctrl_Main"));
    auto* saleBill = new QWidget;
    Lbl_SaleBillInfo = FormWidgets::label(
        "Lbl_SaleBillInfo",
        // The long line breaks after "产品," so no word is left alone on a line of its own.
        "自定义打印默认空行数：\n\n(0为 不留空行；例如5：表示如果只有一条产品,\n那么打印后面空4行,\n\n"
        "大于5条后,自动补齐空行 ,此设置保存后,出库单,入库单等一并生效)",
        saleBill);
    Lbl_SaleBillInfo->setWordWrap(true);
    CBB_SaleBill_PritCount = new QComboBox(saleBill);
    CBB_SaleBill_PritCount->setObjectName(QStringLiteral("CBB_SaleBill_PritCount"));
    for (const char* c : lineChoices) CBB_SaleBill_PritCount->addItem(QLatin1String(c));
    Sbtn_SaveSet = FormWidgets::button("Sbtn_SaveSet", "保存设置", saleBill);
    auto* pageLayout = new QVBoxLayout(saleBill);
    pageLayout->addWidget(Lbl_SaleBillInfo);
    pageLayout->addWidget(CBB_SaleBill_PritCount);
    pageLayout->addStretch();
    pageLayout->addWidget(Sbtn_SaveSet, 0, Qt::AlignRight);
    Pctrl_Main->addTab(saleBill, QString::fromUtf8("销售单打印"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Pctrl_Main);
    connect(Sbtn_SaveSet, &QPushButton::clicked, this, &TFmMyPrintSet::Sbtn_SaveSetClick);
    FormShow(page);
}

void TFmMyPrintSet::FormShow(int page) {
    const QString stored = m_settings.readString(usersetting::PrintLines).trimmed();
    if (!stored.isEmpty())
        CBB_SaleBill_PritCount->setCurrentIndex(qMax(0, CBB_SaleBill_PritCount->findText(stored)));
    if (page >= 0 && page < Pctrl_Main->count()) Pctrl_Main->setCurrentIndex(page);
}

void TFmMyPrintSet::Sbtn_SaveSetClick() {
    const QString chosen = CBB_SaleBill_PritCount->currentText();
    if (!m_settings.writeString(usersetting::PrintLines, chosen))
        return ui::Dialogs::show(this, msg::SettingsNotSaved);
    m_printSetting = chosen.toInt();
    ui::Dialogs::show(this, msg::PrintSettingsSaved);
}

}  // namespace client
