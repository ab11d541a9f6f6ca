#include "attachments/attachmentlist.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "attachments/attachmentmessages.h"
#include "attachments/filetypepictures.h"
#include "desktopbrowser.h"
#include "dm/tdmnormal.h"
#include "dm/usersettings.h"
#include "formwidgets.h"
#include "query/clientbuild.h"
#include "wholecolumns.h"

namespace {

struct Command {
    const char* caption;
    int command;
};
// Commands of the buttons, in their order.
const Command Commands[] = {
    {"添加附件", 1}, {"打开附件", 2}, {"附件另存为", 3}, {"删除附件", 4}, {"删除附件关联记录", 5}};
// The list's pop-up menu, in its order; each action's data is its command.
const Command MenuCommands[] = {{"打开(&O)", 2},
                                {"添加附件(&N)...", 1},
                                {"附件另存为(&A)...", 3},
                                {"删除(&D)", 4},
                                {"仅删除附件关联记录(&D)", 5}};

QString qtFilter(int command) {
    return command == AttachmentStore::ContactPhotoKind
               ? QString::fromUtf8("图片(*.jpg)")
               : QString::fromUtf8(
                     "所有文件(*.*);;文档文件(*.doc);;文本文件(*.txt);;图片(*.jpg *.gif *.bmp)");
}

}  // namespace

AttachmentList::AttachmentList(TdmNormal& dmNormal, qint64 userId, QWidget* parent)
    : QWidget(parent), m_dm(dmNormal), m_store(dmNormal.pool(), dmNormal.cltFile, userId, this) {
    lvAtt = new QTreeWidget(this);
    lvAtt->setObjectName(QStringLiteral("lvAtt"));
    lvAtt->setRootIsDecorated(false);
    lvAtt->setHeaderLabels({QString::fromUtf8("附件"), QString::fromUtf8("月份"), QString::fromUtf8("记录"),
                            QString::fromUtf8("模块")});
    lvAtt->setContextMenuPolicy(Qt::CustomContextMenu);
    FormWidgets::keepRoomForRows(lvAtt);
    // A name beside its picture shows whole, its extension included.
    ui::keepColumnsWhole(*lvAtt, [](int column) { return column == 0; });
    lbAttHint = new QLabel(QString::fromUtf8("双击打开附件，右键可添加、另存或删除附件"), this);
    pmAtt = new QMenu(this);
    pmAtt->setObjectName(QStringLiteral("pmAtt"));
    QPushButton** buttons[] = {&btnAttAdd, &btnAttOpen, &btnAttSaveAs, &btnAttDelete, &btnAttUnlink};
    auto* row = new QHBoxLayout;
    for (size_t i = 0; i < std::size(Commands); ++i) {
        const int command = Commands[i].command;
        const QString caption = QString::fromUtf8(Commands[i].caption);
        *buttons[i] = new QPushButton(caption, this);
        row->addWidget(*buttons[i]);
        connect(*buttons[i], &QPushButton::clicked, this, [this, command] { AttachmentAction(command); });
    }
    for (const Command& c : MenuCommands) {
        QAction* a = pmAtt->addAction(QString::fromUtf8(c.caption));
        a->setData(c.command);
        connect(a, &QAction::triggered, this, [this, command = c.command] { AttachmentAction(command); });
    }
    lvAtt->setToolTip(QString::fromUtf8("点击鼠标右键操作附件"));
    connect(lvAtt, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmAtt->popup(lvAtt->viewport()->mapToGlobal(at)); });
    connect(lvAtt, &QTreeWidget::itemDoubleClicked, this, [this] { AttachmentAction(2); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lvAtt, 1);
    layout->addWidget(lbAttHint);
    layout->addLayout(row);

    chooseFile = [this](int command, const QString& suggested) {
        if (command == 3) return QFileDialog::getSaveFileName(this, QString(), suggested);
        return QFileDialog::getOpenFileName(this, QString(), QString(), qtFilter(command));
    };
    openUrl = [](const QUrl& url) { ui::DesktopBrowser::open(url); };
}

void AttachmentList::setRecord(int moduleCode, qint64 recordId) {
    m_moduleCode = moduleCode;
    m_recordId = recordId;
}

bool AttachmentList::LoadAttachmentList(int mode) {
    if (mode == -1) lvAtt->hide();
    const auto rows = m_store.LoadAttachmentList(m_moduleCode, m_recordId);
    if (!rows) return false;
    lvAtt->setUpdatesEnabled(false);
    lvAtt->clear();
    for (const AttachmentStore::Row& r : *rows) addItem(r);
    lvAtt->setUpdatesEnabled(true);
    if (mode == -1 && lvAtt->topLevelItemCount() > 0) lvAtt->show();
    return true;
}

void AttachmentList::addItem(const AttachmentStore::Row& row) {
    auto* item = new QTreeWidgetItem(
        lvAtt, {row.name, row.stamp, QString::number(row.recordId), QString::number(row.moduleCode)});
    item->setData(0, Qt::UserRole, row.id);
    item->setData(0, Qt::UserRole + 1, AttachmentStore::FileTypeImageIndex(row.name));
    item->setIcon(0, filetypepictures::ofFile(row.name));
}

AttachmentStore::Row AttachmentList::rowOf(const QTreeWidgetItem& item) {
    return {item.data(0, Qt::UserRole).toLongLong(), item.text(0), item.text(1), item.text(2).toLongLong(),
            item.text(3).toInt()};
}

QTreeWidgetItem* AttachmentList::selected(const ui::MessageText& none) {
    QTreeWidgetItem* item = lvAtt->currentItem();
    if (!item || !item->isSelected()) {
        ui::Dialogs::show(this, none);
        return nullptr;
    }
    return item;
}

bool AttachmentList::AttachmentAction(int command, QString* photoPath) {
    if (allowCommand && !allowCommand(command)) return false;
    if (m_serverBuild < RequiredServerBuild) {
        ui::Dialogs::show(this, client::msg::AttachmentServerTooOld);
        return false;
    }
    switch (command) {
        case 1:
        case AttachmentStore::ContactPhotoKind:
            return add(command, photoPath);
        case 2: {
            QTreeWidgetItem* item = selected(client::msg::AttachmentSelectToOpen);
            if (!item) return false;
            const QString local = m_store.Download(rowOf(*item));
            if (local.isEmpty()) return false;
            openUrl(QUrl::fromLocalFile(local));
            return true;
        }
        case 3: {
            QTreeWidgetItem* item = selected(client::msg::AttachmentSelectToSave);
            if (!item) return false;
            const QString target = chooseFile(3, item->text(0));
            if (target.isEmpty()) return false;
            if (m_store.Download(rowOf(*item), target).isEmpty()) return false;
            const QString folder = QFileInfo(target).absolutePath();
            if (ui::Dialogs::ask(this, client::msg::AttachmentSavedOpenFolder, {folder}))
                openUrl(QUrl::fromLocalFile(folder));
            return true;
        }
        case 4:
        case -4: {
            QTreeWidgetItem* item = selected(client::msg::AttachmentSelectToDelete);
            if (!item) return false;
            if (command == 4 &&
                !ui::Dialogs::askText(this, ClientBuild::ProductTitle(),
                                      QString::fromUtf8(client::msg::AttachmentConfirmDelete.text),
                                      QString::fromUtf8(client::msg::AttachmentConfirmDelete.id),
                                      client::msg::AttachmentConfirmDelete.kind))
                return false;
            const int result = m_store.DeleteAttachment(rowOf(*item));
            if (result != FileTransfer::Deleted && result != FileTransfer::NotFound) return false;
            delete item;
            if (result == FileTransfer::NotFound)
                ui::Dialogs::show(this, client::msg::AttachmentFileNotFound);
            return true;
        }
        case 5: {
            QTreeWidgetItem* item = selected(client::msg::AttachmentSelectToUnlink);
            if (!item || !ui::Dialogs::ask(this, client::msg::AttachmentConfirmUnlink, {item->text(0)}))
                return false;
            if (!m_store.DeleteInisysRow(rowOf(*item).id)) return false;
            delete item;
            return true;
        }
        default:
            return false;
    }
}

bool AttachmentList::add(int command, QString* photoPath) {
    const QString path = chooseFile(command, QString());
    if (path.isEmpty()) return false;
    const QFileInfo file(path);
    if (command == AttachmentStore::ContactPhotoKind && file.size() / 1000 > 40) {
        ui::Dialogs::show(this, client::msg::AttachmentPhotoTooBig, {QString::number(file.size() / 1000)});
        return false;
    }
    if (m_dm.userSettings().readString(QLatin1String(usersetting::NoUploadReminder)) != QLatin1String("1") &&
        !m_dm.ConfirmHint(ui::Dialogs::format(client::msg::AttachmentConfirmAdd, {file.fileName()}),
                          UploadReminderId, this))
        return false;
    bool told = false;
    const QString result = m_store.UploadModuleFile(
        path, m_recordId, m_moduleCode, command == 1 ? 0 : AttachmentStore::ContactPhotoKind, &told);
    if (result.isEmpty()) {
        if (!told) ui::Dialogs::show(this, client::msg::AttachmentAddFailed);
        return false;
    }
    if (photoPath) *photoPath = path;
    addItem({result.mid(6).toLongLong(), command == 1 ? file.fileName() : QString::fromUtf8("联系人照片.jpg"),
             result.left(6), m_recordId, m_moduleCode});
    return true;
}
