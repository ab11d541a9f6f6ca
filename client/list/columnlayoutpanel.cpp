// The list window's settings panel this: the page "显示" with the column layout editor, the
// page-size and fixed-column boxes and the row tints, and the page "打印"; the saves of the layout,
// the width capture, and the search-column chooser's values.
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "busycursor.h"
#include "columnlayout.h"
#include "columnsettingspanel.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/texthelpers.h"
#include "listsettingkeys.h"
#include "query/clientbatch.h"
#include "query/tclientquery.h"
#include "registry/windowregistry.h"

namespace {

QToolButton* panelButton(QWidget* parent, const char* name, const char* text, const char* hint = nullptr) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1StringView(name));
    b->setText(u8(text));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    if (hint) b->setToolTip(u8(hint));
    return b;
}

// Editor rows painted in the window's tint (even rows) and white (odd rows).
class EditorRowDelegate : public QStyledItemDelegate {
public:
    EditorRowDelegate(const list::ColumnSettingsHost& host, QObject* parent)
        : QStyledItemDelegate(parent), m_host(host) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->fillRect(option.rect, list::editorRowColor(index.row(), m_host.rowTint()));
        QStyledItemDelegate::paint(painter, option, index);
    }

private:
    const list::ColumnSettingsHost& m_host;
};

}  // namespace

namespace list {

ColumnSettingsPanel::ColumnSettingsPanel(TDM& dm, ColumnSettingsHost& host, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_host(host) {
    setObjectName(QStringLiteral("this"));
    setMinimumWidth(230);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    PCtr_Set = new QTabWidget(this);
    PCtr_Set->setObjectName(QStringLiteral("PCtr_Set"));
    outer->addWidget(PCtr_Set);

    // Page "显示": tints and buttons on top, the editor in the middle, the page boxes below.
    TabS_Set = new QWidget(PCtr_Set);
    TabS_Set->setObjectName(QStringLiteral("TabS_Set"));
    auto* page = new QVBoxLayout(TabS_Set);
    page->setContentsMargins(2, 2, 2, 2);
    page->setSpacing(2);
    auto* tints = new QHBoxLayout;
    const char* tintNames[4] = {"RBtn_ListOrTreeWhite", "RBtn_ListOrTreeBlue", "RBtn_ListOrTreeRed",
                                "RBtn_ListOrTreeGra"};
    const char* tintCaptions[4] = {"无色", "蓝色", "橙色", "灰色"};
    QRadioButton* tintButtons[4];
    for (int i = 0; i < 4; ++i) {
        tintButtons[i] = new QRadioButton(u8(tintCaptions[i]), TabS_Set);
        tintButtons[i]->setObjectName(QLatin1StringView(tintNames[i]));
        tints->addWidget(tintButtons[i]);
        // The tint is stored for the user and the views are redrawn with it at once.
        connect(tintButtons[i], &QRadioButton::clicked, this, [this, i] {
            m_host.setRowTint(i);
            LV_ListTitleSet->viewport()->update();
            SBtn_TitSet_refresh->click();
        });
    }
    RBtn_ListOrTreeWhite = tintButtons[0];
    RBtn_ListOrTreeBlue = tintButtons[1];
    RBtn_ListOrTreeRed = tintButtons[2];
    RBtn_ListOrTreeGra = tintButtons[3];
    RBtn_ListOrTreeBlue->setChecked(true);
    tints->addStretch();
    SpeedButton2 = panelButton(TabS_Set, "SpeedButton2", "×", "关闭设置");
    tints->addWidget(SpeedButton2);
    page->addLayout(tints);
    auto* saves = new QHBoxLayout;
    SBtn_TitSet_SaveAll = panelButton(TabS_Set, "SBtn_TitSet_SaveAll", "保存当前列头设置");
    SBtn_TitSet_refresh = panelButton(TabS_Set, "SBtn_TitSet_refresh", "刷新当前列头显示");
    saves->addWidget(SBtn_TitSet_SaveAll);
    saves->addWidget(SBtn_TitSet_refresh);
    saves->addStretch();
    page->addLayout(saves);
    auto* moves = new QHBoxLayout;
    SBtn_UpListTitle = panelButton(TabS_Set, "SBtn_UpListTitle", "上移");
    SBtn_DownListTitle = panelButton(TabS_Set, "SBtn_DownListTitle", "下移");
    SBtn_SelectAllTitle = panelButton(TabS_Set, "SBtn_SelectAllTitle", "全选");
    SBtn_UnSelectAllTitle = panelButton(TabS_Set, "SBtn_UnSelectAllTitle", "反选");
    for (QToolButton* b : {SBtn_UpListTitle, SBtn_DownListTitle, SBtn_SelectAllTitle, SBtn_UnSelectAllTitle})
        moves->addWidget(b);
    moves->addStretch();
    page->addLayout(moves);

    LV_ListTitleSet = new QTreeWidget(TabS_Set);
    LV_ListTitleSet->setObjectName(QStringLiteral("LV_ListTitleSet"));
    LV_ListTitleSet->setToolTip(u8("打勾选中要显示的列表标题"));
    LV_ListTitleSet->setHeaderLabels({u8("显示"), u8("序号"), u8("标题名称")});
    LV_ListTitleSet->setRootIsDecorated(false);
    LV_ListTitleSet->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LV_ListTitleSet->setSelectionBehavior(QAbstractItemView::SelectRows);
    LV_ListTitleSet->setSelectionMode(QAbstractItemView::SingleSelection);
    LV_ListTitleSet->header()->setStretchLastSection(true);
    LV_ListTitleSet->setColumnWidth(0, 38);
    LV_ListTitleSet->setColumnWidth(2, 150);
    LV_ListTitleSet->setColumnHidden(1, true);
    LV_ListTitleSet->setItemDelegate(new EditorRowDelegate(m_host, LV_ListTitleSet));
    page->addWidget(LV_ListTitleSet, 1);

    PMn_ListTitleSet = new QMenu(this);
    PMn_ListTitleSet->setObjectName(QStringLiteral("PMn_ListTitleSet"));
    QAction* saveAll = PMn_ListTitleSet->addAction(u8("保存列头设置(显示-顺序-宽度)"));
    saveAll->setObjectName(QStringLiteral("PMn_ListTitleSetSaveAll"));
    connect(saveAll, &QAction::triggered, this, &ColumnSettingsPanel::PMn_ListTitleSetSaveAllClick);

    auto* bottom = new QGridLayout;
    auto* pageLabel = new QLabel(u8("每页显示"), TabS_Set);
    SEdt_PageListCount = new QSpinBox(TabS_Set);
    SEdt_PageListCount->setObjectName(QStringLiteral("SEdt_PageListCount"));
    SEdt_PageListCount->setRange(1, 1000);
    SEdt_PageListCount->setValue(50);
    connect(SEdt_PageListCount, &QSpinBox::editingFinished, this, [this] {
        m_dm.WriteRegString(QLatin1StringView(listkeys::ListCount),
                            QString::number(SEdt_PageListCount->value()));
    });
    auto* fixedLabel = new QLabel(u8("固定列数"), TabS_Set);
    fixedLabel->setObjectName(QStringLiteral("Lbl_ContCols"));
    SEdt_ContCols = new QSpinBox(TabS_Set);
    SEdt_ContCols->setObjectName(QStringLiteral("SEdt_ContCols"));
    SEdt_ContCols->setRange(0, 50);
    SEdt_ContCols->setValue(1);
    bottom->addWidget(pageLabel, 0, 0);
    bottom->addWidget(SEdt_PageListCount, 0, 1);
    bottom->addWidget(new QLabel(u8("条记录"), TabS_Set), 0, 2);
    bottom->addWidget(fixedLabel, 1, 0);
    bottom->addWidget(SEdt_ContCols, 1, 1);
    page->addLayout(bottom);
    auto* hint = new QLabel(u8("设置显示顺序,是否显示,显示宽度"), TabS_Set);
    hint->setObjectName(QStringLiteral("Lbl_ListTitleSetHint"));
    page->addWidget(hint);
    for (QWidget* w : std::initializer_list<QWidget*>{LV_ListTitleSet, hint}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& at) { PMn_ListTitleSet->popup(w->mapToGlobal(at)); });
    }
    PCtr_Set->addTab(TabS_Set, u8("显示"));

    // Page "打印": the print captions (printing of the list).
    TabS_Print = new QWidget(PCtr_Set);
    TabS_Print->setObjectName(QStringLiteral("TabS_Print"));
    auto* print = new QVBoxLayout(TabS_Print);
    Sbtn_CloseSet = panelButton(TabS_Print, "Sbtn_CloseSet", "×", "关闭设置");
    print->addWidget(Sbtn_CloseSet, 0, Qt::AlignRight);
    Mm_PrSetCapt = new QLabel(TabS_Print);
    Mm_PrSetCapt->setObjectName(QStringLiteral("Mm_PrSetCapt"));
    Mm_PrSetCapt->setWordWrap(true);
    print->addWidget(Mm_PrSetCapt);
    print->addStretch();
    PCtr_Set->addTab(TabS_Print, u8("打印"));
    buildPrintSettings();

    connect(SpeedButton2, &QToolButton::clicked, this, &QWidget::hide);
    connect(Sbtn_CloseSet, &QToolButton::clicked, this, &QWidget::hide);
    connect(SBtn_TitSet_SaveAll, &QToolButton::clicked, this,
            &ColumnSettingsPanel::PMn_ListTitleSetSaveAllClick);
    connect(SBtn_TitSet_refresh, &QToolButton::clicked, this, &ColumnSettingsPanel::SBtn_TitSet_refreshClick);
    connect(SBtn_UpListTitle, &QToolButton::clicked, this, &ColumnSettingsPanel::SBtn_UpListTitleClick);
    connect(SBtn_DownListTitle, &QToolButton::clicked, this, &ColumnSettingsPanel::SBtn_DownListTitleClick);
    connect(SBtn_SelectAllTitle, &QToolButton::clicked, this, &ColumnSettingsPanel::SBtn_SelectAllTitleClick);
    connect(SBtn_UnSelectAllTitle, &QToolButton::clicked, this,
            &ColumnSettingsPanel::SBtn_UnSelectAllTitleClick);
    connect(LV_ListTitleSet, &QTreeWidget::itemDoubleClicked, this,
            &ColumnSettingsPanel::LV_ListTitleSetDblClick);
    hide();
}

int ColumnSettingsPanel::printPosition(const QGroupBox* group) {
    const QList<QRadioButton*> buttons = group->findChildren<QRadioButton*>();
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons.at(i)->isChecked()) return i;
    return 1;
}

void ColumnSettingsPanel::setPrintPosition(QGroupBox* group, int position) {
    const QList<QRadioButton*> buttons = group->findChildren<QRadioButton*>();
    if (position >= 0 && position < buttons.size()) buttons.at(position)->setChecked(true);
}

void ColumnSettingsPanel::buildPrintSettings() {
    auto* page = qobject_cast<QVBoxLayout*>(TabS_Print->layout());
    const auto positions = [this](const char* name, const char* caption, int chosen) {
        auto* group = new QGroupBox(u8(caption), TabS_Print);
        group->setObjectName(QLatin1StringView(name));
        auto* row = new QHBoxLayout(group);
        auto* exclusive = new QButtonGroup(group);
        for (const char* text : {"居左", "居中", "居右"}) {
            auto* b = new QRadioButton(u8(text), group);
            exclusive->addButton(b);
            row->addWidget(b);
        }
        setPrintPosition(group, chosen);
        return group;
    };
    const auto edit = [this](const char* name) {
        auto* e = new QLineEdit(TabS_Print);
        e->setObjectName(QLatin1StringView(name));
        return e;
    };
    RGp_PrSetTitle = positions("RGp_PrSetTitle", "标题位置", 1);
    Edt_PrintSet_PageHead = edit("Edt_PrintSet_PageHead");
    RGp_PrSetHead = positions("RGp_PrSetHead", "页眉位置", 0);
    Edt_PrintSet_PageFoot = edit("Edt_PrintSet_PageFoot");
    RGp_PrSetFoot = positions("RGp_PrSetFoot", "页脚位置", 1);
    auto* hint = new QLabel(u8("提示：打印宽度按列表中各列的宽度；打印哪些列，请在列头显示设置中选择；"
                               "预览窗口中的Excel图标可将内容另存为Excel文件。"),
                            TabS_Print);
    hint->setObjectName(QStringLiteral("Lbl_PrintSetHint"));
    hint->setWordWrap(true);
    auto* preview = new QToolButton(TabS_Print);
    preview->setObjectName(QStringLiteral("SBtn_PrintDBList"));
    preview->setText(u8("打印预览"));
    preview->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(preview, &QToolButton::clicked, this, [this] { m_host.printList(); });
    // Below the title memo, above the stretch that ends the page.
    int at = page->indexOf(Mm_PrSetCapt) + 1;
    for (QWidget* w : std::initializer_list<QWidget*>{
             RGp_PrSetTitle, new QLabel(u8("页眉"), TabS_Print), Edt_PrintSet_PageHead, RGp_PrSetHead,
             new QLabel(u8("页脚"), TabS_Print), Edt_PrintSet_PageFoot, RGp_PrSetFoot, preview, hint})
        page->insertWidget(at++, w);
}

void ColumnSettingsPanel::MMN_PE_PrintSETClick() {
    if (isVisible()) {
        hide();
        return;
    }
    MMN_T_SetClick();
    PCtr_Set->setTabVisible(PCtr_Set->indexOf(TabS_Print), true);
    // The print page second, after the column page.
    PCtr_Set->tabBar()->moveTab(PCtr_Set->indexOf(TabS_Print), 1);
    PCtr_Set->setCurrentWidget(TabS_Print);
}

void ColumnSettingsPanel::MMN_T_SetClick() {
    if (isVisible()) {
        hide();
        return;
    }
    PCtr_Set->setTabVisible(PCtr_Set->indexOf(TabS_Print), false);
    PCtr_Set->setCurrentWidget(TabS_Set);
    show();
    // The window opens with the panel folded away: it comes back at a width that shows the editor.
    if (auto* split = qobject_cast<QSplitter*>(parentWidget())) {
        QList<int> sizes = split->sizes();
        const int at = split->indexOf(this);
        constexpr int Width = 260;
        if (at > 0 && sizes.at(at) < minimumWidth()) {
            sizes[at - 1] = qMax(100, sizes.at(at - 1) - Width);
            sizes[at] = Width;
            split->setSizes(sizes);
        }
    }
}

void ColumnSettingsPanel::SBtn_TitSet_refreshClick() {
    m_host.reloadColumns();
}

void ColumnSettingsPanel::CaptureColumnWidths() {
    // The chart page has no columns.
    if (const auto columns = m_host.shownColumnWidths()) list::captureWidths(*LV_ListTitleSet, *columns);
}

bool ColumnSettingsPanel::SaveColumnSettings(const QList<int>& modes) {
    const QList<list::ColumnRow> rows = list::editorRows(*LV_ListTitleSet);
    ClientBatch batch(m_dm.dmNormal().pool());
    for (int mode : modes)
        for (const QString& statement : list::columnSaveStatements(rows, mode)) batch.add(statement);
    return batch.tryExec(list::msg::ListColumnSaveFailed, this);
}

bool ColumnSettingsPanel::MaySaveColumnSettings() {
    return list::maySaveColumnSettings(m_dm.CurrentUserName,
                                       m_dm.windows().traits().columns(m_host.moduleCode()), this);
}

void ColumnSettingsPanel::PMn_ListTitleSetSaveAllClick() {
    if (!MaySaveColumnSettings()) return;
    {
        ui::BusyCursor busy;
        CaptureColumnWidths();
        SaveColumnSettings({0, 1, 2});
    }
    m_host.refreshList();
}

void ColumnSettingsPanel::FmOrdixMainPMn_ListTitleSetSaveWidthSetClick() {
    if (!MaySaveColumnSettings()) return;
    ui::BusyCursor busy;
    CaptureColumnWidths();
    SaveColumnSettings({2});
}

void ColumnSettingsPanel::SBtn_UpListTitleClick() {
    list::moveEditorRow(*LV_ListTitleSet, true, *SBtn_UpListTitle, *SBtn_DownListTitle);
}

void ColumnSettingsPanel::SBtn_DownListTitleClick() {
    list::moveEditorRow(*LV_ListTitleSet, false, *SBtn_UpListTitle, *SBtn_DownListTitle);
}

void ColumnSettingsPanel::SBtn_SelectAllTitleClick() {
    for (int i = 0; i < LV_ListTitleSet->topLevelItemCount(); ++i)
        LV_ListTitleSet->topLevelItem(i)->setCheckState(0, Qt::Checked);
}

void ColumnSettingsPanel::SBtn_UnSelectAllTitleClick() {
    for (int i = 0; i < LV_ListTitleSet->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = LV_ListTitleSet->topLevelItem(i);
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

void ColumnSettingsPanel::LV_ListTitleSetDblClick() {
    const QTreeWidgetItem* item = LV_ListTitleSet->currentItem();
    if (!item) return;
    const QString notice =
        list::customCaptionNotice(m_dm.windows().traits().columns(m_host.baseModuleCode()), item->text(2));
    if (!notice.isEmpty())
        ui::Dialogs::showText(this, ui::MessageKind::Information, u8("提示"), notice,
                              QStringLiteral("list.columns.custom"));
}

}  // namespace list
