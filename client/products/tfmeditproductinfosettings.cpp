// The product form's settings: the tab "行业设置", the decimal places on "警戒与小数位数", and the
// two settings windows that show one of them alone.
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTabWidget>

#include "decimalplacesbox.h"
#include "formwidgets.h"
#include "industrysettingstab.h"
#include "settingsmessages.h"
#include "tfmeditproductinfo.h"

namespace {

// What the window height adds to the remaining page area.
constexpr int SettingsWindowExtraHeight = 30;

}  // namespace

void TFmEditproductinfo::makeSettingsControls() {
    FormWidgets::label("Lbl_fwhmin", "产品库存下限：", Pnl_Print);
    FormWidgets::label("Lbl_fwhMax", "产品库存上限：", Pnl_Print);
    FormWidgets::label("Lbl_WarnNote", "（-1表示不限）", Pnl_Print);
    industryTab = new IndustrySettingsTab(dm(), *this, Pnl_Print);
    decimalPlaces = new DecimalPlacesBox(dm(), Pnl_Print);
    // Settings of every product, stored by their own button or at once: no work on this record.
    keepApart(*industryTab);
    keepApart(*decimalPlaces);
    Sbtn_okSetxsw = FormWidgets::button("Sbtn_okSetxsw", "确定", this);
    Sbtn_okSetxsw->hide();
    addFootButton(Sbtn_okSetxsw);
}

void TFmEditproductinfo::connectSettingsControls() {
    connect(Sbtn_okSetxsw, &QPushButton::clicked, this, &QDialog::accept);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
        if (!columnLayout()) return;
        const QWidget* shown = PageControl1->widget(page);
        if (shown == industryTab)
            industryTab->showPage();
        else if (shown && shown->objectName() == u"Pnl_Limits")
            decimalPlaces->showStored();
    });
}

void TFmEditproductinfo::showSettingsWindow(int mode) {
    const bool decimals = mode == 2;
    industryTab->setChangeMark(mode);
    industryTab->setPanelsKept(true);
    // The top bar and the record's commands, then everything of the record around the tabs.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != Pnl_Print && w != Sbtn_okSetxsw) w->hide();
    for (QWidget* w : Pnl_Print->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != PageControl1) w->hide();
    Sbtn_okSetxsw->show();
    if (decimals)
        for (const char* name : {"Edit_fwhmin", "Lbl_fwhmin", "Edit_fwhMax", "Lbl_fwhMax", "Lbl_WarnNote"})
            if (QWidget* w = findChild<QWidget*>(QLatin1String(name))) w->hide();

    QWidget* page = decimals ? findChild<QWidget*>(QStringLiteral("Pnl_Limits")) : industryTab;
    PageControl1->setCurrentWidget(page);
    for (int k = 0; k < PageControl1->count(); ++k)
        PageControl1->setTabVisible(k, PageControl1->widget(k) == page);
    setWindowTitle(decimals ? QStringLiteral("产品小数位数")
                            : QStringLiteral("行业模式设置--销售单等产品需要相关项目"));
    layout()->activate();
    resize(width(),
           qMax(minimumSizeHint().height(), SettingsWindowExtraHeight + PageControl1->sizeHint().height()));
}

void TFmEditproductinfo::done(int result) {
    // The industry window opens marked as changed; it asks only when something would be saved.
    if (industryTab->changeMark() == 1 && industryTab->hasChanges() &&
        ui::Dialogs::ask(this, products::msg::IndustryChangedOnClose))
        industryTab->SBtn_SaveSetHYClick();
    RecordForm::done(result);
}
