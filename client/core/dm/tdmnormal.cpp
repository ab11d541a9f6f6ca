#include "dm/tdmnormal.h"

#include <QStandardPaths>

#include "attachments/attachmentlist.h"
#include "attachments/attachmentstore.h"
#include "attachments/userphotos.h"
#include "connect/tfmmaininiset.h"
#include "dialogs/tfmmymessagedlg.h"
#include "dm/userlookups.h"
#include "dm/usersettings.h"
#include "draw/flatpainting.h"
#include "lookup/lookuplists.h"
#include "query/clientcoremessages.h"
#include "query/recordids.h"

TdmNormal::TdmNormal(const QString& appDir) : TdmNormal(appDir, Options()) {}

TdmNormal::TdmNormal(const QString& appDir, Options options)
    : AppDir(appDir),
      SettingsList(appDir),
      cltQuery1(m_pool),
      cltQuery2(m_pool),
      cltQuery3(m_pool),
      cltQuery4(m_pool),
      cltQuery5(m_pool),
      cltQuery6(m_pool),
      cltQuery7(m_pool),
      cltQuery8(m_pool),
      cltQuery9(m_pool),
      cltQuery10(m_pool),
      cltQuery11(m_pool),
      cltFile([this] {
          auto lease = std::make_shared<ConnectionPool::Lease>(m_pool.lease());
          return std::shared_ptr<WireClient>(lease, &**lease);
      }),
      m_options(std::move(options)) {
    m_userSettings = m_options.userSettingsFile.isEmpty()
                         ? std::make_unique<UserSettings>()
                         : std::make_unique<UserSettings>(m_options.userSettingsFile);
    UserDataDir = m_options.userDataDir.isEmpty()
                      ? QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                      : m_options.userDataDir;
    // Whatever the probe's dialog did, the file as it stands now decides where the server is.
    CheckServerReachable();
    LoadConnectionSettings();
}

TdmNormal::~TdmNormal() = default;

bool TdmNormal::LoadConnectionSettings() {
    ServerUrl.clear();
    SettingsList = SettingsFile(AppDir);
    SettingsList.load();
    const ConnectionSettings s = ConnectionSettings::read(SettingsList, m_options.resolver);
    if (!s.badKeys.isEmpty())
        ui::Dialogs::show(m_options.parent, client::msg::BadPortSetting,
                          {s.badKeys.join(QStringLiteral("】【")), SettingsList.path()});
    ServerIP = s.serverIP;
    if (s.byDomain()) ServerUrl = s.serverUrl;
    PhonePort = QString::number(s.phonePort);
    ChatPort = QString::number(s.chatPort);
    m_pool.setServer(ServerIP, quint16(s.serverPort));
    ConnectionText = QString::fromUtf8("连接服务端IP:") + ServerIP;
    return false;
}

QString TdmNormal::ResolveHostIp(const QString& host) const {
    QString last;
    const QList<QHostAddress> found = m_options.resolver ? m_options.resolver(host) : QList<QHostAddress>();
    for (const QHostAddress& a : found)
        if (a.protocol() == QAbstractSocket::IPv4Protocol) last = a.toString();
    return last;
}

bool TdmNormal::CheckServerReachable() {
    SettingsList = SettingsFile(AppDir);
    SettingsList.load();
    return ServerProbe::CheckServerReachable(AppDir, m_options.parent, m_options.resolver,
                                             m_options.runDialog);
}

bool TdmNormal::ShowNetworkSettings() {
    client::TFmMainInISet dialog(AppDir, client::TFmMainInISet::OpenedBy::User, m_options.parent);
    const bool saved = m_options.runDialog ? m_options.runDialog(dialog) : dialog.exec() == QDialog::Accepted;
    if (saved) LoadConnectionSettings();
    return saved;
}

int TdmNormal::NextRecordId(int moduleCode) {
    return RecordIds(m_pool).NextRecordId(moduleCode);
}

int TdmNormal::NextInisysId() {
    return RecordIds(m_pool).NextInisysId();
}

bool TdmNormal::ConfirmHint(const QString& text, int messageId, QWidget* parent) {
    const bool okOnly = messageId == RightsHintId;
    if (const std::optional<bool> answer =
            ui::Dialogs::recorded(okOnly ? ui::MessageKind::Information : ui::MessageKind::Question,
                                  QString::fromUtf8(ui::CaptionNotice), text, QString::number(messageId)))
        return *answer;
    client::TFMMyMessageDlg dialog(text, messageId, userSettings(), parent ? parent : m_options.parent);
    if (okOnly) UserPhotos(*this).LoadUserPhoto(*dialog.Img_LoginUserImg, QStringLiteral("admin"), -1);
    return dialog.exec() == QDialog::Accepted;
}

QString TdmNormal::GetLinkedUsers(qint64 recordId, const QString& table) {
    return UserLookups(*this).GetLinkedUsers(recordId, table);
}

void TdmNormal::AddLinkedUsers(qint64 recordId, const QString& names, const QString& table) {
    UserLookups(*this).AddLinkedUsers(recordId, names, table);
}

QString TdmNormal::UserNamesToIds(const QString& names) {
    return UserLookups(*this).UserNamesToIds(names);
}

qint64 TdmNormal::UserIdByName(const QString& name) {
    return UserLookups(*this).UserIdByName(name);
}

std::optional<QString> TdmNormal::CheckNumberExists(const QString& number, const QString& table,
                                                    int moduleCode) {
    return UserLookups(*this, m_options.parent).CheckNumberExists(number, table, moduleCode);
}

QString TdmNormal::GetMacAddress() {
    return UserLookups::GetMacAddress();
}

void TdmNormal::FillBaseInfoCombo(QComboBox& combo, int moduleCode, int typeId, int mode, bool append,
                                  QString& selectedCode) {
    if (m_lookups) m_lookups->FillBaseInfoCombo(combo, moduleCode, typeId, mode, append, selectedCode);
}

void TdmNormal::FillComboByTypeId(QComboBox& combo, int typeId) {
    LookupLists::FillComboByTypeId(cltQuery1, combo, typeId);
}

bool TdmNormal::BuildSortNoTree(QTreeWidget& tree, int, const QString& table, const QString& codeField,
                                const QString& textField, QStringList& codeList, int mode) {
    return LookupLists::BuildSortNoTree(cltQuery1, tree, table, codeField, textField, codeList, mode);
}

void TdmNormal::PaintRoundPanel(QWidget* sender) {
    FlatPainting::PaintRoundPanel(sender);
}

void TdmNormal::PaintFlatPanel(QWidget* sender) {
    FlatPainting::PaintFlatPanel(sender);
}

void TdmNormal::PaintSplitterGrip(QWidget* sender) {
    FlatPainting::PaintSplitterGrip(sender);
}

void TdmNormal::DrawTabStrip(QLabel& picture, const QString& captions, int active) {
    FlatPainting::DrawTabStrip(picture, captions, active);
}

void TdmNormal::DrawImageListIcon(QLabel& picture, int index, bool small) {
    FlatPainting::DrawImageListIcon(picture, index, small);
}

bool TdmNormal::LoadAttachmentList(AttachmentList& list, int moduleCode, qint64 recordId) {
    list.setRecord(moduleCode, recordId);
    return list.LoadAttachmentList();
}

bool TdmNormal::AttachmentAction(AttachmentList& list, int command) {
    return list.AttachmentAction(command);
}

QString TdmNormal::UploadModuleFile(const QString& localPath, qint64 recordId, int moduleCode, int kind) {
    return AttachmentStore(*this, LoginUserId).UploadModuleFile(localPath, recordId, moduleCode, kind);
}

qint64 TdmNormal::AddAttachmentRecord(const QString& fileName, const QString& stamp, qint64 recordId,
                                      int moduleCode, int kind) {
    return AttachmentStore(*this, LoginUserId)
        .AddAttachmentRecord(fileName, stamp, recordId, moduleCode, kind);
}

bool TdmNormal::DeleteInisysRow(qint64 rowId) {
    return AttachmentStore(*this, LoginUserId).DeleteInisysRow(rowId);
}

int TdmNormal::FileTypeImageIndex(const QString& fileName) {
    return AttachmentStore::FileTypeImageIndex(fileName);
}

bool TdmNormal::SaveUserOption(const QString& caption, const QString& target, bool isDefault, qint64& rowId,
                               int operation) {
    return UserLinks(*this, LoginUserId).SaveUserOption(caption, target, isDefault, rowId, operation);
}

std::optional<QList<UserLinks::Link>> TdmNormal::LoadUserOptions(int kind) {
    return UserLinks(*this, LoginUserId).LoadUserOptions(kind);
}
