// The paging bar: its buttons, their places, the page turned through the state and loaded by the
// host.
#include "listpagingbar.h"

#include <QCheckBox>
#include <QLabel>
#include <map>

#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/texthelpers.h"
#include "listbuttons.h"
#include "listmessages.h"
#include "listsettingkeys.h"
#include "liststate.h"

namespace list {

ListPagingBar::ListPagingBar(TDM& dm, ListPagingBarHost& host, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_host(host) {
    setObjectName(QStringLiteral("Pnl_CenterTop"));
    setFixedHeight(28);
    Lbl_PageListCount = new QLabel(this);
    Lbl_PageListCount->setObjectName(QStringLiteral("Lbl_PageListCount"));
    SBtn_PageListFirst = textToolButton(this, "SBtn_PageListFirst", u8("首页"));
    SBtn_PageListPre = textToolButton(this, "SBtn_PageListPre", u8("上页"));
    SBtn_PageListNext = textToolButton(this, "SBtn_PageListNext", u8("下页"));
    SBtn_PageListEnd = textToolButton(this, "SBtn_PageListEnd", u8("末页"));
    SBtn_PageListAll = textToolButton(this, "SBtn_PageListAll", u8("显示全部"));
    SBtn_LV_Icon = textToolButton(this, "SBtn_LV_Icon", u8("图标"));
    SBtn_LV_Icon->setCheckable(true);
    SBtn_LV_Icon->setToolTip(u8("图标显示"));
    SBtn_ExportListText = textToolButton(this, "SBtn_ExportListText", u8("导出"));
    SBtn_ExportListText->setToolTip(u8("导出Excel(当前列表中内容)"));
    SBtn_ExportListText->hide();
    CHB_ShowLVHit = new QCheckBox(u8("显示提示"), this);
    CHB_ShowLVHit->setObjectName(QStringLiteral("CHB_ShowLVHit"));
    Lbl_PageListCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    connect(SBtn_LV_Icon, &QToolButton::clicked, this, [this](bool down) { m_host.setIconStyle(down); });
    connect(CHB_ShowLVHit, &QCheckBox::clicked, this, [this](bool ticked) {
        m_dm.WriteRegString(QLatin1StringView(listkeys::ListViewHints),
                            ticked ? QStringLiteral("1") : QStringLiteral("0"));
        m_host.hintsChanged();
    });
    connect(SBtn_PageListFirst, &QToolButton::clicked, this, [this] { pageButton(PagingButton::First); });
    connect(SBtn_PageListPre, &QToolButton::clicked, this, [this] { pageButton(PagingButton::Previous); });
    connect(SBtn_PageListNext, &QToolButton::clicked, this, [this] { pageButton(PagingButton::Next); });
    connect(SBtn_PageListEnd, &QToolButton::clicked, this, [this] { pageButton(PagingButton::Last); });
    connect(SBtn_PageListAll, &QToolButton::clicked, this, [this] {
        m_dm.dmNormal().ConfirmHint(u8(list::msg::ListShowAllHint), 10001, this);
        m_host.showView(0);
    });
    connect(SBtn_ExportListText, &QToolButton::clicked, this, [this] { m_host.exportShown(); });
}

void ListPagingBar::pageButton(PagingButton button) {
    if (m_host.nodeMissing()) {
        static const std::map<PagingButton, const char*> Captions = {{PagingButton::Previous, "提示4"},
                                                                     {PagingButton::Next, "提示5"},
                                                                     {PagingButton::Last, "提示7"},
                                                                     {PagingButton::First, "提示8"}};
        ui::Dialogs::showText(this, ui::MessageKind::Information, u8(Captions.at(button)),
                              u8("请先选中导航树！"), QStringLiteral("list.paging.node"));
        return;
    }
    ListPaging& paging = m_host.listState().paging;
    // A page that could not be shown moves nothing: the label and the next button go on from the
    // rows still shown.
    const ListPaging shown = paging;
    if (paging.before(button)) {
        if (!m_host.loadPage()) {
            paging = shown;
            return;
        }
        paging.after(button);
    }
    SBtn_PageListPre->setEnabled(paging.previousEnabled);
    enableButtons();
}

void ListPagingBar::enableButtons() {
    const ListPaging& paging = m_host.listState().paging;
    SBtn_PageListNext->setEnabled(paging.nextEnabled);
    SBtn_PageListEnd->setEnabled(paging.lastEnabled);
}

void ListPagingBar::showFor(int page) {
    setVisible(page != 0);
    SBtn_LV_Icon->setVisible(page == 2);
    CHB_ShowLVHit->setVisible(page == 2);
}

void ListPagingBar::pageLoaded(const QString& label) {
    Lbl_PageListCount->setText(label);
    enableButtons();
    arrange();
}

void ListPagingBar::arrange() {
    const int barHeight = height();
    const int labelWidth = qMax(124, Lbl_PageListCount->sizeHint().width());
    int x = qMax(width() / 2 - 300, labelWidth + 4);
    const auto place = [barHeight](QWidget* w, int left) {
        const QSize hint = w->sizeHint();
        w->setGeometry(left, qMax(0, (barHeight - hint.height()) / 2), hint.width(), hint.height());
        return left + hint.width();
    };
    Lbl_PageListCount->setGeometry(x - labelWidth - 4, 0, labelWidth, barHeight);
    for (QToolButton* b :
         {SBtn_PageListFirst, SBtn_PageListPre, SBtn_PageListNext, SBtn_PageListEnd, SBtn_PageListAll})
        x = place(b, x) + 1;
    x = place(SBtn_LV_Icon, x - 1 + 5);
    place(CHB_ShowLVHit, x + 8);
}

void ListPagingBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

}  // namespace list
