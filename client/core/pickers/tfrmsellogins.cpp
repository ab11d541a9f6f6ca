#include "pickers/tfrmsellogins.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTreeWidget>

#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/texthelpers.h"
#include "media/sharedimages.h"
#include "pickers/pickermessages.h"
#include "query/clientbuild.h"

namespace {

constexpr int IdRole = Qt::UserRole;
const QString Joiner = QStringLiteral(",");

QPushButton* makeButton(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TfrmSelLogins::TfrmSelLogins(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("frmSelLogins"));
    setWindowTitle(QStringLiteral("选择登录用户"));
    setFixedSize(262, 353);

    Lbl_UgName = new QLabel(QStringLiteral("所属用户组"), this);
    Lbl_UgName->setObjectName(QStringLiteral("Lbl_UgName"));
    Lbl_UgName->hide();
    Lbl_info = new QLabel(this);
    Lbl_info->setObjectName(QStringLiteral("Lbl_info"));
    BitBtn_Ok2 = makeButton(this, "BitBtn_Ok2", "选定");

    lvUsers = new QTreeWidget(this);
    lvUsers->setObjectName(QStringLiteral("lvUsers"));
    lvUsers->setColumnCount(3);
    lvUsers->setHeaderLabels({QStringLiteral("用户名"), QString(), QString()});
    lvUsers->setColumnWidth(0, 193);
    lvUsers->hideColumn(1);
    lvUsers->hideColumn(2);
    lvUsers->setHeaderHidden(true);
    lvUsers->setRootIsDecorated(false);
    lvUsers->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvUsers->setSelectionMode(QAbstractItemView::SingleSelection);
    lvUsers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvUsers->setAlternatingRowColors(true);
    QPalette pal = lvUsers->palette();
    pal.setColor(QPalette::AlternateBase, QColor(0xEE, 0xEE, 0xEE));
    lvUsers->setPalette(pal);
    lvUsers->setContextMenuPolicy(Qt::CustomContextMenu);
    lvUsers->installEventFilter(this);

    Edt_Spy = new QLineEdit(QStringLiteral("搜索(回车)"), this);
    Edt_Spy->setObjectName(QStringLiteral("Edt_Spy"));
    Edt_Spy->installEventFilter(this);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(16, 16));
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->installEventFilter(this);
    CHB_SByChi = new QCheckBox(QStringLiteral("用中文查找"), this);
    CHB_SByChi->setObjectName(QStringLiteral("CHB_SByChi"));
    CHB_ShowUnAll = new QCheckBox(QStringLiteral("显示禁用用户"), this);
    CHB_ShowUnAll->setObjectName(QStringLiteral("CHB_ShowUnAll"));

    SBtn_SelectAllTitle = makeButton(this, "SBtn_SelectAllTitle", "全选");
    SBtn_UnSelectAllTitle = makeButton(this, "SBtn_UnSelectAllTitle", "反选");
    BitBtn_Ok = makeButton(this, "BitBtn_Ok", "选定");
    BitBtn_UnSel = makeButton(this, "BitBtn_UnSel", "取消");
    BitBtn_UnSel->hide();

    PMN_Main = new QMenu(this);
    PMN_Main->setObjectName(QStringLiteral("PMN_Main"));
    N_SelectAll = PMN_Main->addAction(QStringLiteral("全选"));
    N_Invert = PMN_Main->addAction(QStringLiteral("反选"));
    PMN_Main->addSeparator();
    N_SelectNone = PMN_Main->addAction(QStringLiteral("全不选"));
    PMN_Main->addSeparator();
    N_ShowUnAll = PMN_Main->addAction(QStringLiteral("显示禁用用户"));
    N_ShowUnAll->setCheckable(true);

    auto* top = new QHBoxLayout;
    top->addWidget(Lbl_UgName);
    top->addWidget(Lbl_info);
    top->addStretch(1);
    top->addWidget(BitBtn_Ok2);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(Edt_Spy, 1);
    searchRow->addWidget(Image1);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(CHB_SByChi);
    boxes->addWidget(CHB_ShowUnAll);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(SBtn_SelectAllTitle);
    bottom->addWidget(SBtn_UnSelectAllTitle);
    bottom->addStretch(1);
    bottom->addWidget(BitBtn_UnSel);
    bottom->addWidget(BitBtn_Ok);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 4);
    main->setSpacing(3);
    main->addLayout(top);
    main->addWidget(lvUsers, 1);
    main->addLayout(searchRow);
    main->addLayout(boxes);
    main->addLayout(bottom);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    connect(BitBtn_Ok, &QPushButton::clicked, this, [this] { confirm(); });
    connect(BitBtn_Ok2, &QPushButton::clicked, this, [this] { confirm(); });
    connect(BitBtn_UnSel, &QPushButton::clicked, this, &QDialog::reject);
    connect(SBtn_SelectAllTitle, &QPushButton::clicked, this, &TfrmSelLogins::checkAll);
    connect(SBtn_UnSelectAllTitle, &QPushButton::clicked, this, &TfrmSelLogins::invertChecks);
    connect(N_SelectAll, &QAction::triggered, this, &TfrmSelLogins::checkAll);
    connect(N_Invert, &QAction::triggered, this, &TfrmSelLogins::invertChecks);
    connect(N_SelectNone, &QAction::triggered, this, &TfrmSelLogins::uncheckAll);
    connect(N_ShowUnAll, &QAction::triggered, this, [this](bool on) { setShowDisabled(on); });
    connect(CHB_ShowUnAll, &QCheckBox::clicked, this, [this](bool on) { setShowDisabled(on); });
    connect(CHB_SByChi, &QCheckBox::clicked, this, [this](bool on) {
        m_dm.WriteRegString(QString::fromLatin1(SearchChineseSetting),
                            on ? QStringLiteral("1") : QStringLiteral("0"));
    });
    connect(Edt_Spy, &QLineEdit::returnPressed, this, &TfrmSelLogins::find);
    connect(lvUsers, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PMN_Main->popup(lvUsers->viewport()->mapToGlobal(at)); });
    connect(lvUsers, &QTreeWidget::itemClicked, this, [this] {
        if (MaxChoices == 1)
            if (QTreeWidgetItem* item = lvUsers->currentItem()) setPicture(*item, 1, HitMark);
    });
    connect(lvUsers->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        TDM::ListViewColumnClick(m_sortColumn, m_ascending, *lvUsers, column);
        lvUsers->headerItem()->setIcon(
            column, style()->standardIcon(m_ascending ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown));
    });
}

TfrmSelLogins::~TfrmSelLogins() = default;

void TfrmSelLogins::setPicture(QTreeWidgetItem& item, int column, int index) {
    item.setData(column, SharedImages::ImageRole, index);
    item.setIcon(column, index < 0 ? QIcon() : SharedImages::icon(index));
}

void TfrmSelLogins::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    prepare();
}

bool TfrmSelLogins::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edt_Spy) {
        if (event->type() == QEvent::FocusIn)
            Edt_Spy->clear();
        else if (event->type() == QEvent::FocusOut)
            Edt_Spy->setText(QStringLiteral("搜索"));
    } else if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
        find();
        return true;
    } else if (watched == lvUsers && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            listEnter();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmSelLogins::prepare() {
    if (m_prepared) return;
    m_prepared = true;
    Lbl_UgName->hide();
    Lbl_UgName->clear();
    if (GroupNo >= -9) {
        Lbl_UgName->setText(u"所属用户组[" + GroupName + u']');
        Lbl_UgName->show();
        SBtn_SelectAllTitle->setText(QStringLiteral("全选"));
        SBtn_UnSelectAllTitle->setText(QStringLiteral("反选"));
    }
    const bool all = m_dm.ReadRegString(QString::fromLatin1(ShowDisabledSetting)) == u"1";
    {
        const QSignalBlocker box(CHB_ShowUnAll), item(N_ShowUnAll);
        CHB_ShowUnAll->setChecked(all);
        N_ShowUnAll->setChecked(all);
    }
    load(!all);
    if (MaxChoices == 1) {
        setWindowTitle(QStringLiteral("可选一个用户"));
        N_SelectAll->setEnabled(false);
        N_Invert->setEnabled(false);
        N_SelectNone->setEnabled(false);
        SBtn_SelectAllTitle->hide();
        SBtn_UnSelectAllTitle->hide();
    } else {
        setWindowTitle(MaxChoices == 0 ? QStringLiteral("可选多个用户")
                                       : QStringLiteral("可选%1个用户").arg(MaxChoices));
    }
    markCurrentNames();
}

void TfrmSelLogins::load(bool enabledOnly) {
    TClientQuery& q = m_dm.dmNormal().cltQuery1;
    q.Close();
    const bool oneGroup = GroupNo >= -9;
    q.SQL = QStringLiteral("SELECT iAllow,sUserName,iStat,iUserID,sUGroupName FROM tllSysUser WHERE ") +
            (enabledOnly ? QStringLiteral("iAllow=1 ") : QStringLiteral("iAllow>=-1 ")) +
            (oneGroup ? QStringLiteral(" AND (iUserGroupNo=:aiUserGroupNo)") : QString()) +
            QStringLiteral(" ORDER BY sUGroupName DESC");
    if (oneGroup) q.param(u"aiUserGroupNo") = GroupNo;
    lvUsers->clear();
    if (q.tryOpen()) {
        for (; !q.Eof(); q.Next()) {
            const QString name = q.field(u"sUserName").asString();
            auto* item =
                new QTreeWidgetItem({name, q.field(u"sUGroupName").asString(), PinyinInitials(name)});
            item->setData(0, IdRole, q.field(u"iUserID").asInteger());
            if (MaxChoices != 1)
                item->setCheckState(0, Qt::Unchecked);
            else
                item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
            setPicture(*item, 0, q.field(u"iAllow").asInteger() == 1 ? EnabledPicture : DisabledPicture);
            lvUsers->addTopLevelItem(item);
        }
        q.Close();
    }
    Lbl_info->setText(QStringLiteral("%1 人").arg(lvUsers->topLevelItemCount()));
    const QSignalBlocker block(CHB_SByChi);
    CHB_SByChi->setChecked(m_dm.ReadRegString(QString::fromLatin1(SearchChineseSetting)) == u"1");
}

void TfrmSelLogins::markCurrentNames() {
    const QString names = ChosenNames;
    if (names.trimmed().isEmpty()) return;
    if (MaxChoices == 1 && !names.contains(Joiner)) {
        if (QTreeWidgetItem* item = itemOf(names)) lvUsers->setCurrentItem(item);
        return;
    }
    // Split at the separator only: a user name may hold a blank.
    const QStringList parts = names.contains(Joiner) ? names.split(Joiner) : QStringList{names};
    for (const QString& part : parts)
        if (QTreeWidgetItem* item = itemOf(part.trimmed()))
            if (item->flags() & Qt::ItemIsUserCheckable) item->setCheckState(0, Qt::Checked);
}

QTreeWidgetItem* TfrmSelLogins::itemOf(const QString& userName) const {
    for (int i = 0; i < lvUsers->topLevelItemCount(); ++i)
        if (lvUsers->topLevelItem(i)->text(0) == userName) return lvUsers->topLevelItem(i);
    return nullptr;
}

QList<QTreeWidgetItem*> TfrmSelLogins::checkedItems() const {
    QList<QTreeWidgetItem*> out;
    for (int i = 0; i < lvUsers->topLevelItemCount(); ++i)
        if (lvUsers->topLevelItem(i)->checkState(0) == Qt::Checked) out << lvUsers->topLevelItem(i);
    return out;
}

void TfrmSelLogins::find() {
    QString text = Edt_Spy->text();
    if (text.trimmed().isEmpty()) return;
    const bool chinese = CHB_SByChi->isChecked();
    if (!chinese) text = text.toUpper();
    for (int i = 0; i < lvUsers->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvUsers->topLevelItem(i);
        if (item->text(chinese ? 0 : 2).contains(text)) {
            lvUsers->setCurrentItem(item);
            setPicture(*item, 1, HitMark);
            setPicture(*item, 0, HitPicture);
            lvUsers->setFocus();
        } else {
            setPicture(*item, 1, -1);
            setPicture(*item, 0, DisabledPicture);
        }
    }
}

bool TfrmSelLogins::confirm() {
    if (MaxChoices == 1) {
        const QList<QTreeWidgetItem*> selected = lvUsers->selectedItems();
        if (!selected.isEmpty()) {
            ChosenNames = selected.first()->text(0);
            ChosenIds = QString::number(selected.first()->data(0, IdRole).toLongLong());
        } else {
            if (!ui::Dialogs::ask(this, client::msg::LoginsNothingChosen)) return false;
            ChosenNames.clear();
            ChosenIds.clear();
        }
        accept();
        return true;
    }
    const QList<QTreeWidgetItem*> ticked = checkedItems();
    if (ticked.isEmpty() && !ui::Dialogs::ask(this, client::msg::LoginsNothingChosen)) return false;
    if (MaxChoices > 1 && ticked.size() > MaxChoices) {
        const auto& m = client::msg::LoginsTooMany;
        ui::Dialogs::showText(
            this, m.kind, ClientBuild::ProductTitle(),
            ui::Dialogs::format(m, {QString::number(MaxChoices), QString::number(ticked.size())}),
            QString::fromLatin1(m.id));
        return false;
    }
    QStringList names, ids;
    for (const QTreeWidgetItem* item : ticked) {
        names << item->text(0);
        ids << QString::number(item->data(0, IdRole).toLongLong());
    }
    ChosenNames = names.join(Joiner);
    ChosenIds = ids.join(Joiner);
    accept();
    return true;
}

void TfrmSelLogins::listEnter() {
    if (MaxChoices == 1) {
        confirm();
        return;
    }
    if (QTreeWidgetItem* item = lvUsers->currentItem()) {
        item->setCheckState(0, Qt::Checked);
        setPicture(*item, 1, HitMark);
    }
}

void TfrmSelLogins::checkAll() {
    TDM::CheckAllListItems(*lvUsers, 0);
}

void TfrmSelLogins::uncheckAll() {
    for (int i = 0; i < lvUsers->topLevelItemCount(); ++i)
        lvUsers->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
}

void TfrmSelLogins::invertChecks() {
    TDM::InvertListItemChecks(*lvUsers, 0);
}

void TfrmSelLogins::setShowDisabled(bool show) {
    {
        const QSignalBlocker box(CHB_ShowUnAll), item(N_ShowUnAll);
        CHB_ShowUnAll->setChecked(show);
        N_ShowUnAll->setChecked(show);
    }
    m_dm.WriteRegString(QString::fromLatin1(ShowDisabledSetting),
                        show ? QStringLiteral("1") : QStringLiteral("0"));
    load(!show);
}
