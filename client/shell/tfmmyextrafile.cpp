#include "tfmmyextrafile.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "attachments/attachmentlist.h"
#include "attachments/attachmentmessages.h"
#include "attachments/filetypepictures.h"
#include "busycursor.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/usersettings.h"
#include "formwidgets.h"
#include "myfilesmessages.h"
#include "query/clientbatch.h"
#include "query/clientcoremessages.h"
#include "query/filetransfer.h"
#include "query/queryfailure.h"
#include "query/sqlquote.h"
#include "query/tclientquery.h"

namespace msg = shell::msg;

namespace {

const QString Private = QStringLiteral("私有");
const QString Shared = QStringLiteral("共享");
const QString Public = QStringLiteral("公有");
const QString MemoPrompt = QStringLiteral("自定义描述说明(鼠标右键可保存)：");
const QString SearchPlaceholder = QStringLiteral("查询名称");
constexpr int AddRight = 11, EditRight = 12, DeleteRight = 13;

QString sizeText(qint64 units) {
    return QString::number(units) + QStringLiteral("KB");
}

}  // namespace

TFmmyextrafile::TFmmyextrafile(TDM& dm, const ModuleContext& context, QWidget* parent)
    : QWidget(parent),
      Rights(context.rights),
      m_dm(dm),
      m_save(dm.dmNormal().pool(),
             {.table = "tlmyextrafile", .counter = ModuleNo, .numberColumn = "sNo", .numberPrefix = "WD-"},
             &dm.documentNumbers()) {
    setObjectName(QStringLiteral("Fmmyextrafile"));
    setWindowTitle(QStringLiteral("我的文件夹"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1100, 680);

    // Tool bar.
    SBtn_Add = FormWidgets::button("SBtn_Add", "新增上传", this);
    SBtn_Open = FormWidgets::button("SBtn_Open", "打开", this);
    SBtn_SaveAs = FormWidgets::button("SBtn_SaveAs", "另存附件", this);
    SBtn_Delete = FormWidgets::button("SBtn_Delete", "删除我的文档", this);
    PM_Delete = new QMenu(this);
    MI_DeleteMine = PM_Delete->addAction(QStringLiteral("确定删除_我添加的文档"));
    MI_DeleteAdmin = PM_Delete->addAction(QStringLiteral("admin专用_删除其他人添加的文档"));
    PM_Delete->addSeparator();
    MI_DeleteCancel = PM_Delete->addAction(QStringLiteral("取消操作"));
    SBtn_Delete->setMenu(PM_Delete);
    SBtn_Refresh = FormWidgets::button("SBtn_Refresh", "刷新", this);
    SBtn_LV_Icon = FormWidgets::button("SBtn_LV_Icon", "图标或列表显示", this);
    SBtn_LV_Icon->setCheckable(true);
    SBtn_Close = FormWidgets::button("SBtn_Close", "退出", this);
    connect(SBtn_Close, &QPushButton::clicked, this, &QWidget::close);
    CHB_MyCreate = FormWidgets::checkBox("CHB_MyCreate", "仅察看我创建的", this);
    Edt_SearTxt = FormWidgets::lineEdit("Edt_SearTxt", this);
    Edt_SearTxt->setMaximumWidth(200);
    Edt_SearTxt->installEventFilter(this);
    SBtn_SearchA = FormWidgets::button("SBtn_SearchA", "查询", this);
    auto* tools = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{SBtn_Add, SBtn_Open, SBtn_SaveAs, SBtn_Delete,
                                                      SBtn_Refresh, SBtn_LV_Icon, CHB_MyCreate})
        tools->addWidget(w);
    tools->addStretch(1);
    tools->addWidget(Edt_SearTxt);
    tools->addWidget(SBtn_SearchA);
    tools->addWidget(SBtn_Close);

    // The list: report rows and large icons over one model.
    LV_sOwner = new QTreeWidget;
    LV_sOwner->setObjectName(QStringLiteral("LV_sOwner"));
    LV_sOwner->setRootIsDecorated(false);
    LV_sOwner->setSelectionMode(QAbstractItemView::SingleSelection);
    LV_sOwner->setHeaderLabels({QStringLiteral("名称"), QStringLiteral("创建人"), QStringLiteral("文件大小"),
                                QStringLiteral("上传时间"), QStringLiteral("类型"),
                                QStringLiteral("可查看此文档的用户")});
    const int widths[] = {400, 88, 65, 128, 80};
    for (int c = 0; c < 5; ++c) LV_sOwner->setColumnWidth(c, widths[c]);
    LV_sOwner->setContextMenuPolicy(Qt::CustomContextMenu);
    LV_sOwner->setIconSize(QSize(16, 16));
    LV_sOwnerIcons = new QListView;
    LV_sOwnerIcons->setObjectName(QStringLiteral("LV_sOwnerIcons"));
    LV_sOwnerIcons->setModel(LV_sOwner->model());
    LV_sOwnerIcons->setSelectionModel(LV_sOwner->selectionModel());
    LV_sOwnerIcons->setViewMode(QListView::IconMode);
    LV_sOwnerIcons->setIconSize(QSize(32, 32));
    LV_sOwnerIcons->setGridSize(QSize(120, 76));
    LV_sOwnerIcons->setWordWrap(true);
    LV_sOwnerIcons->setResizeMode(QListView::Adjust);
    LV_sOwnerIcons->setMovement(QListView::Static);
    LV_sOwnerIcons->setContextMenuPolicy(Qt::CustomContextMenu);
    Pnl_List = new QStackedWidget;
    Pnl_List->setObjectName(QStringLiteral("Pnl_List"));
    Pnl_List->addWidget(LV_sOwner);
    Pnl_List->addWidget(LV_sOwnerIcons);

    PM_List = new QMenu(this);
    MI_Open = PM_List->addAction(QStringLiteral("打开附件"));
    MI_SaveAs = PM_List->addAction(QStringLiteral("另存附件"));
    MI_Upload = PM_List->addAction(QStringLiteral("新增上传"));
    MI_DeleteAtt = PM_List->addAction(QStringLiteral("删除附件"));
    PM_List->addSeparator();
    MI_Private = PM_List->addAction(QStringLiteral("私有_(选中的附件设置为私有)"));
    MI_Public = PM_List->addAction(QStringLiteral("公有_(所有人员都能看到)"));
    MI_Share = PM_List->addAction(QStringLiteral("共享_(指定部分人员能看到)"));
    PM_List->addSeparator();
    MI_Message = PM_List->addAction(QStringLiteral("给创建人发送消息"));
    MI_VoiceCall = PM_List->addAction(QStringLiteral("与创建人语音通话"));
    PM_List->addSeparator();
    MI_Refresh = PM_List->addAction(QStringLiteral("刷新"));

    // Right side: the quota, the counts, the selected file and its description.
    Lbl_isize = FormWidgets::label("Lbl_isize", "私有空间(300M)", this);
    Lbl_FileStat = FormWidgets::label("Lbl_FileStat", "信息：", this);
    Memo_FileInfo = new QPlainTextEdit(this);
    Memo_FileInfo->setObjectName(QStringLiteral("Memo_FileInfo"));
    Memo_FileInfo->setReadOnly(true);
    CBB_sMemo = new QPlainTextEdit(this);
    CBB_sMemo->setObjectName(QStringLiteral("CBB_sMemo"));
    CBB_sMemo->setContextMenuPolicy(Qt::CustomContextMenu);
    PM_Memo = new QMenu(this);
    MI_SaveMemo = PM_Memo->addAction(QStringLiteral("保存此附件描述说明"));
    PM_Memo->addSeparator();
    connect(PM_Memo->addAction(QStringLiteral("全选")), &QAction::triggered, CBB_sMemo,
            &QPlainTextEdit::selectAll);
    connect(PM_Memo->addAction(QStringLiteral("复制")), &QAction::triggered, CBB_sMemo,
            &QPlainTextEdit::copy);
    connect(PM_Memo->addAction(QStringLiteral("粘贴")), &QAction::triggered, CBB_sMemo,
            &QPlainTextEdit::paste);
    connect(PM_Memo->addAction(QStringLiteral("剪切")), &QAction::triggered, CBB_sMemo, &QPlainTextEdit::cut);

    // The entry (hidden) and the selected record's attachment (hidden).
    auto* hidden = new QWidget(this);
    hidden->hide();
    Lbl_ID = FormWidgets::label("Lbl_ID", "-1", hidden);
    Lbl_ID->setProperty("tag", qint64(-1));
    Lbl_sSortNo = FormWidgets::label("Lbl_sSortNo", "0001", hidden);
    Edt_FilesPath = FormWidgets::lineEdit("Edt_FilesPath", hidden);
    Edt_sNo = FormWidgets::lineEdit("Edt_sNo", hidden);
    CBB_sName = FormWidgets::comboBox("CBB_sName", hidden);
    CBB_sName->setEditable(true);
    DTP_dDate = new QDateTimeEdit(hidden);
    DTP_dDate->setObjectName(QStringLiteral("DTP_dDate"));
    lvAttPanel = new AttachmentList(m_dm.dmNormal(), m_dm.CurrentUserId, hidden);
    lvAttPanel->setObjectName(QStringLiteral("lvAttPanel"));
    lvAttPanel->setServerBuild(m_dm.ServerBuild);
    lvAttPanel->allowCommand = [this](int command) { return allowAttachmentCommand(command); };

    auto* side = new QWidget(this);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(Lbl_isize);
    sideLayout->addWidget(Lbl_FileStat);
    sideLayout->addWidget(Memo_FileInfo, 1);
    sideLayout->addWidget(CBB_sMemo, 1);
    auto* split = new QSplitter(this);
    split->addWidget(Pnl_List);
    split->addWidget(side);
    split->setStretchFactor(0, 1);
    split->setSizes({800, 260});

    Lbl_Count = FormWidgets::label("Lbl_Count", "", this);
    auto* status = new QHBoxLayout;
    status->addWidget(FormWidgets::label("", "我的文件夹", this));
    status->addSpacing(40);
    status->addWidget(Lbl_Count);
    status->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(split, 1);
    layout->addLayout(status);
    layout->addWidget(hidden);

    chooseFile = [this] {
        return QFileDialog::getOpenFileName(
            this, QString(), QString(),
            QStringLiteral(
                "所有类型(*.*);;文档(*.doc *.xls *.ppt *.txt *.wps);;图片(*.jpg *.bmp *.wmf *.gif)"));
    };
    showDeleteNotice = [this] { m_dm.ShowDeleteTool(); };

    connect(SBtn_Add, &QPushButton::clicked, this, &TFmmyextrafile::Upload);
    connect(MI_Upload, &QAction::triggered, this, &TFmmyextrafile::Upload);
    connect(SBtn_Open, &QPushButton::clicked, this, [this] { OpenSelected(2); });
    connect(MI_Open, &QAction::triggered, this, [this] { OpenSelected(2); });
    connect(SBtn_SaveAs, &QPushButton::clicked, this, [this] { OpenSelected(3); });
    connect(MI_SaveAs, &QAction::triggered, this, [this] { OpenSelected(3); });
    connect(MI_DeleteMine, &QAction::triggered, this, [this] { DeleteSelected(1); });
    connect(MI_DeleteAdmin, &QAction::triggered, this, [this] { DeleteSelected(2); });
    connect(MI_DeleteAtt, &QAction::triggered, this, [this] { DeleteSelected(0); });
    connect(MI_Private, &QAction::triggered, this, &TFmmyextrafile::MakePrivate);
    connect(MI_Public, &QAction::triggered, this, &TFmmyextrafile::MakePublic);
    connect(MI_Share, &QAction::triggered, this, &TFmmyextrafile::Share);
    connect(MI_Message, &QAction::triggered, this, &TFmmyextrafile::MessageCreator);
    connect(MI_VoiceCall, &QAction::triggered, this, &TFmmyextrafile::CallCreator);
    connect(MI_SaveMemo, &QAction::triggered, this, &TFmmyextrafile::SaveDescription);
    const auto reload = [this] {
        ui::BusyCursor busy;
        LoadList();
    };
    connect(SBtn_Refresh, &QPushButton::clicked, this, reload);
    connect(MI_Refresh, &QAction::triggered, this, reload);
    connect(CHB_MyCreate, &QCheckBox::toggled, this, reload);
    connect(SBtn_SearchA, &QPushButton::clicked, this, &TFmmyextrafile::Search);
    connect(Edt_SearTxt, &QLineEdit::returnPressed, this, &TFmmyextrafile::Search);
    connect(SBtn_LV_Icon, &QPushButton::toggled, this, [this](bool down) {
        SetIconView(down);
        m_dm.WriteRegString(QLatin1String(usersetting::MyFilesReportRows),
                            down ? QStringLiteral("0") : QStringLiteral("1"));
    });
    connect(LV_sOwner->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TFmmyextrafile::selectionChanged);
    connect(LV_sOwner->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { TDM::ListViewColumnClick(m_sortColumn, m_ascending, *LV_sOwner, column); });
    const auto rowDoubleClicked = [this](bool onRow) {
        if (onRow)
            OpenSelected(2);
        else
            Upload();
    };
    connect(LV_sOwner, &QTreeWidget::itemDoubleClicked, this, [rowDoubleClicked] { rowDoubleClicked(true); });
    connect(LV_sOwnerIcons, &QListView::doubleClicked, this, [rowDoubleClicked] { rowDoubleClicked(true); });
    LV_sOwner->viewport()->installEventFilter(this);
    LV_sOwnerIcons->viewport()->installEventFilter(this);
    const auto popup = [this](QAbstractItemView* view, const QPoint& at) {
        PM_List->popup(view->viewport()->mapToGlobal(at));
    };
    connect(LV_sOwner, &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint& at) { popup(LV_sOwner, at); });
    connect(LV_sOwnerIcons, &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint& at) { popup(LV_sOwnerIcons, at); });
    connect(CBB_sMemo, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PM_Memo->popup(CBB_sMemo->viewport()->mapToGlobal(at)); });

    // Showing: the administrator's delete, the view kept for the user, the list.
    MI_DeleteAdmin->setEnabled(isAdmin());
    const bool reportRows =
        m_dm.ReadRegString(QLatin1String(usersetting::MyFilesReportRows)) == QLatin1String("1");
    SBtn_LV_Icon->blockSignals(true);
    SBtn_LV_Icon->setChecked(!reportRows);
    SBtn_LV_Icon->blockSignals(false);
    SetIconView(!reportRows);
    Edt_SearTxt->setText(SearchPlaceholder);
    Edt_SearTxt->setStyleSheet(QStringLiteral("color: grey"));
    resetEntry();
    updateQuotaLabel();
    ui::BusyCursor busy;
    LoadList();
    selectionChanged();
}

void TFmmyextrafile::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        close();
    else
        QWidget::keyPressEvent(event);
}

bool TFmmyextrafile::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edt_SearTxt) {
        if (event->type() == QEvent::FocusIn && Edt_SearTxt->text() == SearchPlaceholder) {
            Edt_SearTxt->clear();
            Edt_SearTxt->setStyleSheet(QString());
        } else if (event->type() == QEvent::FocusOut && Edt_SearTxt->text().trimmed().isEmpty()) {
            Edt_SearTxt->setText(SearchPlaceholder);
            Edt_SearTxt->setStyleSheet(QStringLiteral("color: grey"));
        }
    } else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        // A click on empty space leaves no record selected; a double click there uploads.
        auto* view = watched == LV_sOwner->viewport()        ? static_cast<QAbstractItemView*>(LV_sOwner)
                     : watched == LV_sOwnerIcons->viewport() ? static_cast<QAbstractItemView*>(LV_sOwnerIcons)
                                                             : nullptr;
        if (view) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            if (!view->indexAt(at).isValid()) {
                LV_sOwner->clearSelection();
                LV_sOwner->setCurrentItem(nullptr);
                if (event->type() == QEvent::MouseButtonDblClick) Upload();
                return event->type() == QEvent::MouseButtonDblClick;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

QString TFmmyextrafile::visibilityCondition(const QString& userName, bool mineOnly) {
    const QString own = QStringLiteral("(sOwner=") + sqlquote::literal(userName) + u')';
    if (mineOnly) return u' ' + own + u' ';
    return QStringLiteral(" (") + own + QStringLiteral(" OR ((sType='共享') AND (") +
           sqlquote::peopleListMatch(QStringLiteral("sUserCC"), userName) +
           QStringLiteral(")) OR (sType='公有')) ");
}

bool TFmmyextrafile::isAdmin() const {
    return TDM::UpperCaseMbcs(m_dm.CurrentUserName) == QLatin1String("ADMIN");
}

bool TFmmyextrafile::isMine(const QTreeWidgetItem& item) const {
    return item.text(ColOwner).compare(m_dm.CurrentUserName, Qt::CaseInsensitive) == 0;
}

QTreeWidgetItem* TFmmyextrafile::selectedItem() const {
    const QList<QTreeWidgetItem*> items = LV_sOwner->selectedItems();
    return items.isEmpty() ? nullptr : items.first();
}

qint64 TFmmyextrafile::SelectedId() const {
    return Lbl_ID->property("tag").toLongLong();
}

bool TFmmyextrafile::readUsedSpace(qint64& used) {
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral("SELECT SUM(isize) AS nUsed FROM tlmyextrafile WHERE sOwner=:asOwner");
    q.param(u"asOwner") = m_dm.CurrentUserName;
    if (!q.tryOpen(msg::MyFilesListFailed, this)) return false;
    used = q.Eof() ? 0 : q.field(u"nUsed").asInteger();
    return true;
}

bool TFmmyextrafile::LoadList(bool search) {
    TClientQuery q(m_dm.dmNormal().pool());
    const QString condition = visibilityCondition(m_dm.CurrentUserName, CHB_MyCreate->isChecked());
    if (search) {
        q.SQL =
            QStringLiteral(
                "SELECT * FROM tlmyextrafile WHERE  ((sName LIKE :asName) OR (sOwner LIKE :asOwner)) AND ") +
            condition + QStringLiteral(" ORDER BY dDate DESC, iID DESC");
        const QString pattern = u'%' + Edt_SearTxt->text().trimmed() + u'%';
        q.param(u"asName") = pattern;
        q.param(u"asOwner") = pattern;
    } else {
        q.SQL = QStringLiteral("SELECT * FROM tlmyextrafile WHERE ") + condition +
                QStringLiteral(" ORDER BY dDate DESC, iID DESC");
    }
    if (!q.tryOpen(msg::MyFilesListFailed, this)) return false;
    qint64 used = 0;
    if (!readUsedSpace(used)) return false;
    LV_sOwner->setUpdatesEnabled(false);
    LV_sOwner->clear();
    for (; !q.Eof(); q.Next()) {
        const QString type = q.field(u"sType").asString();
        addRow(q.field(u"iID").asInteger(), q.field(u"sName").asString(), q.field(u"sOwner").asString(),
               q.field(u"isize").asInteger(), q.field(u"dDate").asDateTime(), type,
               type == Public ? QStringLiteral("所有用户") : q.field(u"sUserCC").asString());
    }
    LV_sOwner->setUpdatesEnabled(true);
    m_used = used;
    Lbl_Count->setText(QString::number(LV_sOwner->topLevelItemCount()) + QStringLiteral("条记录"));
    updateStatistics();
    updateQuotaLabel();
    Lbl_ID->setProperty("tag", qint64(-1));
    selectionChanged();
    return true;
}

void TFmmyextrafile::Search() {
    const QString text = Edt_SearTxt->text().trimmed();
    if (text.isEmpty() || text == SearchPlaceholder) {
        ui::Dialogs::show(this, msg::MyFilesSearchEmpty);
        return;
    }
    ui::BusyCursor busy;
    LoadList(true);
}

QTreeWidgetItem* TFmmyextrafile::addRow(qint64 id, const QString& name, const QString& owner, qint64 size,
                                        const QDateTime& time, const QString& type, const QString& viewers) {
    auto* item = new QTreeWidgetItem(
        LV_sOwner,
        {name, owner, sizeText(size), time.toString(QStringLiteral("yyyy-MM-dd hh:mm")), type, viewers});
    item->setData(0, IdRole, id);
    item->setData(0, SizeRole, size);
    item->setIcon(ColName, filetypepictures::ofFile(name));
    item->setToolTip(ColName, TDM::ListViewInfoTip(*item).replace(u'\r', u'\n'));
    tintRow(*item);
    return item;
}

void TFmmyextrafile::tintRow(QTreeWidgetItem& item) {
    const QString type = item.text(ColType);
    const QColor colour = type == Shared   ? QColor(225, 240, 255)
                          : type == Public ? QColor(179, 211, 255)
                                           : QColor(Qt::white);
    for (int c = 0; c <= ColViewers; ++c) item.setBackground(c, colour);
    item.setIcon(ColType, filetypepictures::icon(type == Shared ? 14 : type == Public ? 15 : 13, 16));
}

void TFmmyextrafile::updateStatistics() {
    int counts[3] = {0, 0, 0};
    const int total = LV_sOwner->topLevelItemCount();
    for (int i = 0; i < total; ++i) {
        const QString type = LV_sOwner->topLevelItem(i)->text(ColType);
        ++counts[type == Shared ? 1 : type == Public ? 2 : 0];
    }
    Lbl_FileStat->setText(
        QStringLiteral("信息：\n    共[%1]个附件文档\n      [%2]个私有\n      [%3]个共享\n      [%4]个公有")
            .arg(total)
            .arg(counts[0])
            .arg(counts[1])
            .arg(counts[2]));
}

void TFmmyextrafile::updateQuotaLabel() {
    const double remaining = QuotaMb - m_used / 1000.0;
    const double percent = m_used * 0.1 / QuotaMb;
    Lbl_isize->setText(QStringLiteral("私有空间(%1M)\n    剩余%2M 使用%3%")
                           .arg(QuotaMb)
                           .arg(remaining, 0, 'f', 1)
                           .arg(percent, 0, 'f', 1));
    Lbl_isize->setProperty("tag", m_used);
}

void TFmmyextrafile::resetEntry() {
    Lbl_ID->setProperty("tag", qint64(-1));
    Lbl_ID->setText(QStringLiteral("-1"));
    Lbl_sSortNo->setText(QStringLiteral("0001"));
    CBB_sMemo->setPlainText(MemoPrompt);
    Edt_FilesPath->clear();
    CBB_sName->setEditText(QString());
    DTP_dDate->setDateTime(QDateTime::currentDateTime());
    lvAttPanel->setRecord(ModuleNo, -1);
    lvAttPanel->lvAtt->clear();
}

void TFmmyextrafile::selectionChanged() {
    QTreeWidgetItem* item = selectedItem();
    const bool mine = !item || isMine(*item);
    const bool admin = isAdmin();
    for (QAction* a : {MI_DeleteMine, MI_DeleteAtt}) a->setEnabled(mine);
    SBtn_Delete->setEnabled(mine || admin);
    for (QAction* a : {MI_Private, MI_Public, MI_Share, MI_SaveMemo}) a->setEnabled(mine || admin);
    MI_DeleteAdmin->setEnabled(admin);
    if (!item) {
        Lbl_ID->setProperty("tag", qint64(-1));
        Lbl_ID->setText(QStringLiteral("-1"));
        Memo_FileInfo->clear();
        lvAttPanel->setRecord(ModuleNo, -1);
        lvAttPanel->lvAtt->clear();
        return;
    }
    const qint64 id = item->data(0, IdRole).toLongLong();
    Lbl_ID->setProperty("tag", id);
    Lbl_ID->setText(QString::number(id));
    Memo_FileInfo->setPlainText(
        QStringLiteral("[附件名称]：") + item->text(ColName) + QStringLiteral("\n[创 建 人]：") +
        item->text(ColOwner) + QStringLiteral("\n[附件大小]：") + item->text(ColSize) +
        QStringLiteral("\n[上传时间]：") + item->text(ColTime) + QStringLiteral("\n[附件类型]：") +
        item->text(ColType) + QStringLiteral("\n[可查看此附件用户]：") + item->text(ColViewers));
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral("SELECT * FROM tlmyextrafile WHERE iID=:aiID");
    q.param(u"aiID") = id;
    if (!q.tryOpen(msg::MyFilesReadFailed, this)) return;
    if (!q.Eof()) CBB_sMemo->setPlainText(q.field(u"sMemo").asString());
    m_dm.dmNormal().LoadAttachmentList(*lvAttPanel, ModuleNo, id);
}

bool TFmmyextrafile::Upload() {
    if (!m_dm.HasRight(Rights, AddRight, 0, this)) return false;
    resetEntry();
    Edt_sNo->setText(m_dm.MakeDocumentNo(QStringLiteral("WD-"), ModuleNo, 0, 0));
    const QString path = chooseFile();
    if (path.isEmpty()) return false;
    const QFileInfo file(path);
    Edt_FilesPath->setText(path);
    CBB_sName->setEditText(file.fileName());
    for (int i = 0; i < LV_sOwner->topLevelItemCount(); ++i) {
        if (LV_sOwner->topLevelItem(i)->text(ColName) == file.fileName()) {
            if (!ui::Dialogs::ask(this, msg::MyFilesSameName)) return false;
            break;
        }
    }
    const qint64 size = qMax<qint64>(1, file.size() / 1000);
    // The quota counts every file of the user, whatever the list shows now.
    qint64 used = 0;
    if (!readUsedSpace(used)) return false;
    m_used = used;
    updateQuotaLabel();
    if (qint64(QuotaMb) * 1000 - size - used < 0) {
        ui::Dialogs::show(this, msg::MyFilesTooBig);
        return false;
    }
    if (m_dm.ReadRegString(QLatin1String(usersetting::NoUploadReminder)) != QLatin1String("1") &&
        !m_dm.dmNormal().ConfirmHint(QString::fromUtf8(msg::MyFilesUploadReminder),
                                     AttachmentList::UploadReminderId, this))
        return false;
    // Checked before anything is written: an old server would keep a record without its file.
    if (m_dm.ServerBuild < RequiredServerBuild) {
        ui::Dialogs::show(this, client::msg::AttachmentServerTooOld);
        return false;
    }
    const QDateTime now = DTP_dDate->dateTime();
    const QString memo = CBB_sMemo->toPlainText().trimmed();
    const QString sortNo = Lbl_sSortNo->text();
    // The record's number, hidden, is the preview "上传" made (kept unique as it is stored), or, where
    // the server did not answer then, made from the new id. A press after one whose answer was lost
    // finds that one out first: its record is this file's, never a second one.
    EntrySave::Outcome saved;
    if (!QueryFailure::guard(
            [&] {
                saved =
                    m_save.save(0, Edt_sNo->text(), [&](ClientBatch& batch, const EntrySave::Entry& entry) {
                        ClientParams& p =
                            entry.inserting
                                ? batch.add(
                                      QStringLiteral("INSERT INTO tlmyextrafile "
                                                     "(iID,sSortNo,sNo,sSortName,sName,dDate,sMemo,sType,"
                                                     "sUserCC,isize,sOwner) VALUES "
                                                     "(:aiID,:asSortNo,:asNo,:asSortName,:asName,"
                                                     ":adDate,:asMemo,:asType,:asUserCC,:aisize,:asOwner)"))
                                : batch.add(
                                      QStringLiteral("UPDATE tlmyextrafile SET sSortNo=:asSortNo,sNo=:asNo,"
                                                     "sSortName=:asSortName,sName=:asName,dDate=:adDate,"
                                                     "sMemo=:asMemo,sType=:asType,sUserCC=:asUserCC,"
                                                     "isize=:aisize,sOwner=:asOwner WHERE iID=:aiID"),
                                      ClientBatch::MustChangeRow);
                        p[u"aiID"] = entry.id;
                        p[u"asSortNo"] = sortNo;
                        p[u"asNo"] = entry.number;
                        p[u"asSortName"] = QStringLiteral("所有类别");
                        p[u"asName"] = file.fileName();
                        p[u"adDate"] = now.date();
                        p[u"asMemo"] = memo;
                        p[u"asType"] = Private;
                        p[u"asUserCC"] = QString();
                        p[u"aisize"] = size;
                        p[u"asOwner"] = m_dm.CurrentUserName;
                    });
            },
            &msg::MyFilesInsertFailed, this))
        return false;
    if (saved.result == EntrySave::Result::NoCounter) {
        ui::Dialogs::show(this, msg::MyFilesInsertFailed);
        return false;
    }
    if (saved.result == EntrySave::Result::SavedEarlier)
        ui::Dialogs::show(this, client::msg::EarlierBatchStored);
    const qint64 id = saved.entry.id;
    Edt_sNo->setText(saved.entry.number);
    Lbl_ID->setProperty("tag", id);
    Lbl_ID->setText(QString::number(id));
    bool told = false;
    const QString result = m_dm.dmNormal().UploadModuleFile(path, id, ModuleNo, 0, &told);
    if (result.isEmpty()) {
        // No record without its file: the store removed the attachment row, the record goes too.
        TClientQuery undo(m_dm.dmNormal().pool());
        undo.SQL = QStringLiteral("DELETE FROM tlmyextrafile WHERE iID=:aiID");
        undo.param(u"aiID") = id;
        undo.tryExecSQL(msg::MyFilesDeleteFailed, this);
        if (!told) ui::Dialogs::show(this, msg::MyFilesUploadFailed);
        resetEntry();
        return false;
    }
    LV_sOwner->clearSelection();
    QTreeWidgetItem* item = addRow(id, file.fileName(), m_dm.CurrentUserName, size,
                                   QDateTime::currentDateTime(), Private, m_dm.CurrentUserName);
    // Newest first.
    LV_sOwner->takeTopLevelItem(LV_sOwner->indexOfTopLevelItem(item));
    LV_sOwner->insertTopLevelItem(0, item);
    m_used += size;
    updateQuotaLabel();
    updateStatistics();
    Lbl_Count->setText(QString::number(LV_sOwner->topLevelItemCount()) + QStringLiteral("条记录"));
    LV_sOwner->setCurrentItem(item);
    return true;
}

void TFmmyextrafile::OpenSelected(int command) {
    if (!selectedItem()) {
        ui::Dialogs::show(this, command == 2 ? msg::MyFilesSelectToOpen : msg::MyFilesSelectToSave);
        return;
    }
    QTreeWidget* att = lvAttPanel->lvAtt;
    if (att->topLevelItemCount() > 0) {
        att->setCurrentItem(att->topLevelItem(0));
        att->topLevelItem(0)->setSelected(true);
    }
    ui::BusyCursor busy;
    m_dm.dmNormal().AttachmentAction(*lvAttPanel, command);
}

void TFmmyextrafile::SaveDescription() {
    QTreeWidgetItem* item = selectedItem();
    if (!item) {
        ui::Dialogs::show(this, msg::MyFilesSelectToDescribe);
        return;
    }
    if (!isMine(*item)) {
        ui::Dialogs::show(this, msg::MyFilesNotCreatorDescribe);
        return;
    }
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral("UPDATE tlmyextrafile SET sMemo=:asMemo WHERE iID=:aiID");
    q.param(u"asMemo") = CBB_sMemo->toPlainText().trimmed();
    q.param(u"aiID") = item->data(0, IdRole).toLongLong();
    if (!q.tryExecSQL(msg::MyFilesUpdateFailed, this)) return;
    ui::Dialogs::show(this, msg::MyFilesDescribed);
}

bool TFmmyextrafile::setVisibility(QTreeWidgetItem& item, const QString& type, const QString& viewers) {
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral("UPDATE tlmyextrafile SET sType=:asType,sUserCC=:asUserCC WHERE iID=:aiID");
    q.param(u"asType") = type;
    q.param(u"asUserCC") = type == Shared ? viewers : QString();
    q.param(u"aiID") = item.data(0, IdRole).toLongLong();
    if (!q.tryExecSQL(msg::MyFilesUpdateFailed, this)) return false;
    item.setText(ColType, type);
    item.setText(ColViewers, viewers);
    tintRow(item);
    updateStatistics();
    selectionChanged();
    return true;
}

void TFmmyextrafile::MakePrivate() {
    QTreeWidgetItem* item = selectedItem();
    if (!item) {
        ui::Dialogs::show(this, msg::MyFilesSelectToSet);
        return;
    }
    // Only the creator and the administrator are offered the item; the command holds to it too.
    if (!isMine(*item) && !isAdmin()) {
        ui::Dialogs::show(this, msg::MyFilesNotCreatorPrivate);
        return;
    }
    if (!ui::Dialogs::ask(this, msg::MyFilesAskPrivate)) return;
    if (setVisibility(*item, Private, item->text(ColOwner))) ui::Dialogs::show(this, msg::MyFilesMadePrivate);
}

void TFmmyextrafile::MakePublic() {
    QTreeWidgetItem* item = selectedItem();
    if (!item) {
        ui::Dialogs::show(this, msg::MyFilesSelectToSet);
        return;
    }
    if (!isMine(*item)) {
        ui::Dialogs::show(this, msg::MyFilesNotCreatorPublic);
        return;
    }
    if (!ui::Dialogs::ask(this, msg::MyFilesAskPublic)) return;
    const QString name = item->text(ColName);
    const QString owner = item->text(ColOwner);
    if (!setVisibility(*item, Public, QStringLiteral("所有人"))) return;
    ui::Dialogs::show(this, msg::MyFilesMadePublic);
    // Every enabled user hears of it, online or not (the relay keeps it for whoever is offline).
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral("SELECT sUserName FROM tllSysUser WHERE iAllow=1 ORDER BY iNo,iUserID");
    if (!q.tryOpen()) return;
    QStringList names;
    for (; !q.Eof(); q.Next()) names << q.field(u"sUserName").asString();
    if (names.isEmpty()) return;
    const QString text = DTP_dDate->dateTime().toString(QStringLiteral("yy-MM-dd hh:mm")) + u' ' + owner +
                         QStringLiteral(" 公有[") + name + QStringLiteral("],您可以在我的文件夹中查看");
    m_dm.dmNormal().SendMessageToUsers(text, names.size() > 1 ? names.join(u',') + u',' : names.first(), -1,
                                       -2);
}

void TFmmyextrafile::Share() {
    QTreeWidgetItem* item = selectedItem();
    if (!item) {
        ui::Dialogs::show(this, msg::MyFilesSelectToSet);
        return;
    }
    if (!isMine(*item)) {
        ui::Dialogs::show(this, msg::MyFilesNotCreatorShare);
        return;
    }
    const QString current = item->text(ColType) == Shared ? item->text(ColViewers) : QString();
    QString names;
    m_dm.dmNormal().SelectLoginUsers(current, 0, -100, QString(), names, this);
    names = names.trimmed();
    while (names.endsWith(u',')) names.chop(1);
    if (names.isEmpty()) return;
    if (!ui::Dialogs::ask(this, msg::MyFilesAskShare, {names})) return;
    const QString name = item->text(ColName);
    const QString owner = item->text(ColOwner);
    if (!setVisibility(*item, Shared, names)) return;
    ui::Dialogs::show(this, msg::MyFilesMadeShared);
    const QString text = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + u' ' + owner +
                         QStringLiteral("共享[") + name + QStringLiteral("]您可以在我的文件夹中查看");
    m_dm.dmNormal().SendMessageToUsers(text, names.contains(u',') ? names + u',' : names, -1, -2);
}

bool TFmmyextrafile::DeleteSelected(int mode) {
    if (!m_dm.HasRight(Rights, DeleteRight, 0, this)) return false;
    QTreeWidgetItem* item = selectedItem();
    if (!item) {
        ui::Dialogs::show(this, msg::MyFilesSelectToDelete);
        return false;
    }
    if (!isMine(*item) && !(mode == 2 && isAdmin())) {
        ui::Dialogs::show(this, msg::MyFilesNotCreatorDelete);
        return false;
    }
    if (mode == 0 && !ui::Dialogs::ask(this, msg::MyFilesAskDelete)) return false;
    showDeleteNotice();
    const qint64 id = item->data(0, IdRole).toLongLong();
    // The record's attachment rows as the server has them now.
    m_dm.dmNormal().LoadAttachmentList(*lvAttPanel, ModuleNo, id);
    QTreeWidget* att = lvAttPanel->lvAtt;
    ClientBatch batch(m_dm.dmNormal().pool());
    if (att->topLevelItemCount() > 0 && m_dm.ServerBuild < RequiredServerBuild) {
        ui::Dialogs::show(this, client::msg::AttachmentServerTooOld);
        return false;
    }
    bool fileGone = false;
    for (int i = 0; i < att->topLevelItemCount(); ++i) {
        const QTreeWidgetItem& row = *att->topLevelItem(i);
        const qint64 rowId = row.data(0, Qt::UserRole).toLongLong();
        const int result = m_dm.dmNormal().DeleteModuleFile(
            FileTransfer::storedName(row.text(3).toInt(), row.text(1), rowId));
        if (result != FileTransfer::Deleted && result != FileTransfer::NotFound) {
            // The file is still there: keep the rows that lead to it.
            ui::Dialogs::show(this, msg::MyFilesFileNotDeleted, {QString::number(result)});
            return false;
        }
        fileGone = fileGone || result == FileTransfer::NotFound;
        batch.add(QStringLiteral("DELETE FROM inisys WHERE iID=:aiID"))[u"aiID"] = rowId;
    }
    if (fileGone) ui::Dialogs::show(this, msg::MyFilesFileGone);
    batch.add(QStringLiteral("DELETE FROM tlmyextrafile WHERE iID=:aiID"))[u"aiID"] = id;
    if (!batch.tryExec(msg::MyFilesDeleteFailed, this)) return false;
    if (isMine(*item)) m_used = qMax<qint64>(0, m_used - item->data(0, SizeRole).toLongLong());
    delete item;
    updateQuotaLabel();
    updateStatistics();
    Lbl_Count->setText(QString::number(LV_sOwner->topLevelItemCount()) + QStringLiteral("条记录"));
    LV_sOwner->clearSelection();
    LV_sOwner->setCurrentItem(nullptr);
    selectionChanged();
    return true;
}

QString TFmmyextrafile::creatorOfSelection(bool& mine) {
    QTreeWidgetItem* item = selectedItem();
    mine = false;
    if (!item) return QString();
    mine = isMine(*item);
    if (mine) ui::Dialogs::show(this, msg::MyFilesOwnFile);
    return item->text(ColOwner);
}

void TFmmyextrafile::MessageCreator() {
    bool mine = false;
    const QString creator = creatorOfSelection(mine);
    if (creator.isEmpty() || mine) return;
    m_dm.dmNormal().SendMessageToUsers(QString(), creator, -1, -1);
}

void TFmmyextrafile::CallCreator() {
    bool mine = false;
    const QString creator = creatorOfSelection(mine);
    if (creator.isEmpty() || mine) return;
    m_dm.dmNormal().ShowVoiceCall(creator, QStringLiteral("CALL"));
}

void TFmmyextrafile::SetIconView(bool icons) {
    Pnl_List->setCurrentWidget(icons ? static_cast<QWidget*>(LV_sOwnerIcons) : LV_sOwner);
}

bool TFmmyextrafile::allowAttachmentCommand(int command) {
    switch (command) {
        case 1:
            if (SelectedId() <= 0) {
                ui::Dialogs::show(this, msg::MyFilesSaveRecordFirst);
                return false;
            }
            return m_dm.HasRight(Rights, EditRight, 0, this);
        case 4:
        case -4:
        case 5:
            return m_dm.HasRight(Rights, DeleteRight, 0, this);
        default:
            return true;
    }
}

namespace shell {
QWidget* makeMyFilesWindow(TDM& dm, const ModuleContext& context) {
    auto* window = new TFmmyextrafile(dm, context);
    window->ModuleCode = context.moduleCode;
    return window;
}
}  // namespace shell
