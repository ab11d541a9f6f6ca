#include "tfmchanageprowarn.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "busycursor.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formwidgets.h"
#include "lookup/categorycombo.h"
#include "productsettings.h"
#include "query/tclientquery.h"
#include "settingsmessages.h"

namespace {

// Digits, "-" and at most one ".", as the key filter lets them through.
const char* const LimitKeys = "[-0-9]*\\.?[-0-9]*";

}  // namespace

TFmchanageprowarn::TFmchanageprowarn(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm) {
    setWindowTitle(QStringLiteral("批量调整产品库存警戒"));
    Cbb_sSortName = new CategoryCombo(this);
    Cbb_sSortName->setObjectName(QStringLiteral("Cbb_sSortName"));
    Cbb_sSortName->setMaxVisibleItems(15);
    Cbb_sSortName->setMinimumWidth(220);
    Lbl_sSortNo = FormWidgets::label("Lbl_sSortNo", "00", this);
    Lbl_sSortNo->hide();
    CBB_ProwhMinMax = FormWidgets::comboBox("CBB_ProwhMinMax", this);
    CBB_ProwhMinMax->addItems({QStringLiteral("库存下限预警"), QStringLiteral("库存上限预警")});
    Edit_wancount = FormWidgets::lineEdit("Edit_wancount", this, QLatin1String(LimitKeys));
    Edit_wancount->setText(QStringLiteral("-1"));
    Edit_wancount->installEventFilter(this);
    SBtn_OK = FormWidgets::button("SBtn_OK", "执行修改", this);
    SBtn_OK->setEnabled(false);
    Lbl_hit = FormWidgets::label("Lbl_hit", "成功修改完毕", this);
    Lbl_hit->setStyleSheet(QStringLiteral("color: #c00000;"));
    Lbl_hit->hide();

    auto* grid = new QGridLayout(this);
    const auto step = [this](const char* name, const char* text) {
        return FormWidgets::label(name, text, this);
    };
    grid->addWidget(step("Lbl_Step1", "第一步：选择调整仓库："), 0, 0);
    grid->addWidget(Cbb_sSortName, 0, 1, 1, 2);
    grid->addWidget(step("Lbl_Step2", "第二步：选择上或下限："), 1, 0);
    grid->addWidget(CBB_ProwhMinMax, 1, 1, 1, 2);
    grid->addWidget(step("Lbl_Step3", "第二步：设置警戒数量："), 2, 0);
    grid->addWidget(Edit_wancount, 2, 1);
    grid->addWidget(step("Lbl_NoLimit", "（-1表示不限）"), 2, 2);
    grid->addWidget(step("Lbl_Step4", "第四步：修改产品警戒："), 3, 0);
    grid->addWidget(SBtn_OK, 3, 1);
    grid->addWidget(Lbl_hit, 3, 2);
    grid->addWidget(Lbl_sSortNo, 4, 0);
    grid->setColumnStretch(2, 1);

    connect(Cbb_sSortName, &QComboBox::currentIndexChanged, this, [this] {
        Lbl_sSortNo->setText(Cbb_sSortName->currentCode());
        Lbl_hit->hide();
    });
    connect(SBtn_OK, &QPushButton::clicked, this, [this] { SBtn_OKClick(); });
}

void TFmchanageprowarn::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_filled) return;
    m_filled = true;
    CBB_ProwhMinMax->setCurrentIndex(0);
    QString ignored;
    m_dm.dmNormal().FillBaseInfoCombo(*Cbb_sSortName, products::ProductModule, products::ProductModule, -6,
                                      false, ignored);
    Cbb_sSortName->setCurrentIndex(-1);
}

bool TFmchanageprowarn::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit_wancount && event->type() == QEvent::FocusIn) SBtn_OK->setEnabled(true);
    return QDialog::eventFilter(watched, event);
}

bool TFmchanageprowarn::SBtn_OKClick() {
    // An item without a code would make the pattern "%", every warehouse of the company.
    if (Cbb_sSortName->currentText().trimmed().isEmpty() ||
        Cbb_sSortName->currentCode().trimmed().isEmpty()) {
        ui::Dialogs::show(this, products::msg::WarnNeedWarehouse);
        Cbb_sSortName->setFocus();
        return false;
    }
    if (Edit_wancount->text().trimmed().isEmpty()) {
        ui::Dialogs::show(this, products::msg::WarnNeedCount);
        Edit_wancount->setFocus();
        return false;
    }
    const std::optional<double> limit = products::warningLimit(Edit_wancount->text());
    if (!limit) {
        ui::Dialogs::show(this, products::msg::WarnCountNotANumber);
        Edit_wancount->setFocus();
        return false;
    }
    const bool upper = CBB_ProwhMinMax->currentIndex() == 1;
    bool written = false;
    {
        ui::BusyCursor busy;
        Lbl_hit->hide();
        TClientQuery q(m_dm.dmNormal().pool());
        q.SQL = products::warningLimitStatement(upper);
        q.param(upper ? u"afwhmax" : u"afwhmin") = *limit;
        // The code of the warehouse shown: the whole subtree, as the codes nest.
        q.param(u"asSortNo") = QString(Cbb_sSortName->currentCode() + u'%');
        written = q.tryExecSQL(products::msg::WarnAdjustFailed, this);
    }
    if (!written) return false;
    Lbl_hit->show();
    SBtn_OK->setEnabled(false);
    return true;
}
