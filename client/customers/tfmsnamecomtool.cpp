#include "tfmsnamecomtool.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "custtoolsmessages.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formwidgets.h"
#include "query/tclientquery.h"
#include "registry/recorddelete.h"

namespace {

struct SameNameColumn {
    const char* caption;
    int width;
};
constexpr SameNameColumn SameNameColumns[] = {{"序号", 45},   {"编号", 90},   {"单位名称", 200},
                                              {"类别", 90},   {"联系人", 70}, {"联系电话", 110},
                                              {"业务员", 70}, {"日期", 80}};
enum { SameNumberCol, SameNoCol, SameNameCol };

// Grid lines under and beside each cell, over the row's own background (a style sheet rule for the
// items would paint over the group colours).
class GridLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(QColor(0xD8, 0xD8, 0xD8));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->restore();
    }
};

// The delete question, "否" the default answer.
bool confirmDelete(QWidget* parent) {
    const ui::MessageText& m = customers::msg::DuplicateConfirmDelete;
    const QString caption = QString::fromUtf8(m.caption), text = QString::fromUtf8(m.text);
    if (std::optional<bool> answer = ui::Dialogs::recorded(m.kind, caption, text, QString::fromLatin1(m.id)))
        return *answer;
    auto box = ui::Dialogs::makeBox(parent, m.kind, caption, text);
    box->setIcon(QMessageBox::Warning);
    box->setDefaultButton(QMessageBox::No);
    return box->exec() == QMessageBox::Yes;
}

}  // namespace

TFmsnamecomtool::TFmsnamecomtool(TDM& dm, int moduleCode, QWidget* parent)
    : QDialog(parent), ModuleCode(moduleCode), m_dm(dm) {
    setObjectName(QStringLiteral("Fmsnamecomtool"));
    resize(820, 480);
    SBtn_Analyse = FormWidgets::button("SBtn_Analyse", "分析", this);
    SBtn_View = FormWidgets::button("SBtn_View", "查看", this);
    SBtn_Delete = FormWidgets::button("SBtn_Delete", "删除", this);
    SBtn_Close = FormWidgets::button("SBtn_Close", "退出", this);
    SBtn_View->setEnabled(false);
    SBtn_Delete->setEnabled(false);

    Pnl_Delete = new QWidget(this);
    Pnl_Delete->setObjectName(QStringLiteral("Pnl_Delete"));
    SBtn_SelectAll = FormWidgets::button("SBtn_SelectAll", "全选", Pnl_Delete);
    SBtn_Invert = FormWidgets::button("SBtn_Invert", "反选", Pnl_Delete);
    SBtn_ExecDelete = FormWidgets::button("SBtn_ExecDelete", "执行删除", Pnl_Delete);
    SBtn_Cancel = FormWidgets::button("SBtn_Cancel", "取消", Pnl_Delete);
    auto* hint = FormWidgets::label("Lbl_DeleteHint", "(在要删除记录前打钩,可以批量操作)", Pnl_Delete);
    FormWidgets::setTextColour(hint, Qt::darkRed);
    auto* bar = new QHBoxLayout(Pnl_Delete);
    bar->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : {static_cast<QWidget*>(SBtn_SelectAll), static_cast<QWidget*>(SBtn_Invert),
                       static_cast<QWidget*>(SBtn_ExecDelete), static_cast<QWidget*>(SBtn_Cancel),
                       static_cast<QWidget*>(hint)})
        bar->addWidget(w);
    bar->addStretch();
    Pnl_Delete->hide();

    LV_Main = FormWidgets::reportList("LV_Main", SameNameColumns, this);
    LV_Main->setItemDelegate(new GridLineDelegate(LV_Main));

    auto* top = new QHBoxLayout;
    top->addWidget(SBtn_Analyse);
    top->addWidget(SBtn_View);
    top->addWidget(SBtn_Delete);
    top->addStretch();
    top->addWidget(SBtn_Close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(top);
    layout->addWidget(Pnl_Delete);
    layout->addWidget(LV_Main, 1);
    FormWidgets::setDefaultButton(this, nullptr);

    connect(SBtn_Analyse, &QPushButton::clicked, this, &TFmsnamecomtool::SBtn_AnalyseClick);
    connect(SBtn_View, &QPushButton::clicked, this, &TFmsnamecomtool::SBtn_ViewClick);
    connect(SBtn_Delete, &QPushButton::clicked, this, &TFmsnamecomtool::SBtn_DeleteClick);
    connect(SBtn_Close, &QPushButton::clicked, this, &QDialog::reject);
    connect(SBtn_SelectAll, &QPushButton::clicked, this, [this] { TDM::CheckAllListItems(*LV_Main, 0); });
    connect(SBtn_Invert, &QPushButton::clicked, this, [this] { TDM::InvertListItemChecks(*LV_Main, 0); });
    connect(SBtn_ExecDelete, &QPushButton::clicked, this, &TFmsnamecomtool::SBtn_ExecDeleteClick);
    connect(SBtn_Cancel, &QPushButton::clicked, this, &TFmsnamecomtool::SBtn_CancelClick);
    connect(LV_Main, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { openRow(item); });

    RightsString = m_dm.GetModuleRights(ModuleCode);
    if (ModuleCode == 6061)
        setWindowTitle(QStringLiteral("所有客户单位 - 重名分析"));
    else if (ModuleCode == 6104)
        setWindowTitle(QStringLiteral("我的客户单位 - 重名分析"));
    else
        setWindowTitle(QStringLiteral("重复客户分析"));
}

bool TFmsnamecomtool::SBtn_AnalyseClick() {
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral(
        "select iID,sNo,sname,ssortname,sPhone,sMainlm,sResponPeople,dDate FROM tlcustomercom WHERE sName  "
        "in "
        "(select sName from tlcustomercom group by sName having count(sName) > 1) ORDER BY sName");
    if (!q.tryOpen(customers::msg::DuplicateReadFailed, this)) {
        SBtn_View->setEnabled(false);
        SBtn_Delete->setEnabled(false);
        return false;
    }
    LV_Main->clear();
    const QBrush white(Qt::white), grey(QColor::fromRgb(GroupShade));
    bool shaded = false;
    QString previous;
    QList<QTreeWidgetItem*> items;
    for (; !q.Eof(); q.Next()) {
        const QString name = q.field(u"sName").asString();
        if (!items.isEmpty() && name != previous) shaded = !shaded;
        previous = name;
        auto* item = new QTreeWidgetItem;
        item->setData(SameNumberCol, Qt::UserRole, q.field(u"iID").asInteger());
        const QDate d = q.field(u"dDate").asDateTime().date();
        const QString date = d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
        const QStringList cells = {
            QString::number(items.size() + 1),
            q.field(u"sNo").asString(),
            name,
            q.field(u"sSortName").asString(),
            q.field(u"sMainlm").asString(),
            q.field(u"sPhone").asString(),
            q.field(u"sResponPeople").asString(),
            date == QStringLiteral("1899-12-30") || date == QStringLiteral("1899-12-31") ? QString() : date};
        for (int c = 0; c < cells.size(); ++c) {
            item->setText(c, cells[c]);
            item->setBackground(c, shaded ? grey : white);
        }
        items << item;
    }
    LV_Main->addTopLevelItems(items);
    if (!Pnl_Delete->isHidden()) showChecks(true);
    SBtn_View->setEnabled(!items.isEmpty());
    SBtn_Delete->setEnabled(!items.isEmpty());
    return true;
}

void TFmsnamecomtool::openRow(QTreeWidgetItem* item) {
    if (!item) return;
    m_dm.OpenRecordEditor(0, m_dm.CurrentUserId, m_dm.CurrentUserName, 6061, ModuleCode,
                          item->data(SameNumberCol, Qt::UserRole).toLongLong(), QString(), RightsString, 0, 0,
                          1, 0, this);
}

void TFmsnamecomtool::SBtn_ViewClick() {
    QTreeWidgetItem* item = LV_Main->currentItem();
    if (!item || !item->isSelected()) {
        ui::Dialogs::show(this, customers::msg::DuplicateNoRow);
        return;
    }
    openRow(item);
}

void TFmsnamecomtool::showChecks(bool on) {
    for (int i = 0; i < LV_Main->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = LV_Main->topLevelItem(i);
        if (on) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            if (!item->data(SameNumberCol, Qt::CheckStateRole).isValid())
                item->setCheckState(SameNumberCol, Qt::Unchecked);
        } else {
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
            item->setData(SameNumberCol, Qt::CheckStateRole, QVariant());
        }
    }
}

void TFmsnamecomtool::SBtn_DeleteClick() {
    if (!Pnl_Delete->isHidden()) {
        SBtn_CancelClick();
        return;
    }
    if (!m_dm.HasRight(RightsString, 13, 0, this)) return;
    Pnl_Delete->show();
    showChecks(true);
}

void TFmsnamecomtool::SBtn_CancelClick() {
    Pnl_Delete->hide();
    showChecks(false);
}

int TFmsnamecomtool::SBtn_ExecDeleteClick() {
    QList<QTreeWidgetItem*> ticked;
    for (int i = 0; i < LV_Main->topLevelItemCount(); ++i)
        if (LV_Main->topLevelItem(i)->checkState(SameNumberCol) == Qt::Checked)
            ticked << LV_Main->topLevelItem(i);
    if (ticked.isEmpty()) {
        ui::Dialogs::show(this, customers::msg::DuplicateNoTicked);
        return 0;
    }
    if (!m_dm.HasRight(RightsString, 13, 0, this)) return 0;
    if (!confirmDelete(this)) return 0;
    QList<QTreeWidgetItem*> deleted;
    for (QTreeWidgetItem* item : ticked) {
        // The row in hand stays in sight behind what its delete says.
        LV_Main->setCurrentItem(item);
        LV_Main->scrollToItem(item);
        RecordDeletion record;
        record.baseCode = 6061;
        record.moduleCode = ModuleCode;
        record.table = QStringLiteral("tlcustomercom");
        record.keyColumn = QStringLiteral("iID");
        record.recordId = item->data(SameNumberCol, Qt::UserRole).toLongLong();
        // A refusal or a failure says so and the company keeps its row; the next one is tried all
        // the same.
        if (recorddelete::deleteRecord(m_dm.recordServices(), m_dm.windows(), record,
                                       customers::msg::DuplicateDeleteFailed,
                                       this) == recorddelete::Outcome::Deleted)
            deleted << item;
    }
    for (qsizetype i = deleted.size() - 1; i >= 0; --i) delete deleted[i];
    return int(deleted.size());
}
