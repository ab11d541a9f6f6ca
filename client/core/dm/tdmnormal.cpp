#include "dm/tdmnormal.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QWidget>

#include "closehold.h"
#include "connect/tfmmaininiset.h"
#include "dm/messagewindow.h"
#include "dm/texthelpers.h"
#include "dm/userlookups.h"
#include "dm/usersettings.h"
#include "filedialogs.h"
#include "modalcompanions.h"
#include "query/clientcoremessages.h"
#include "query/queryfailure.h"
#include "query/recordids.h"
#include "stringcodec.h"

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
    ui::keepCompanionsOfModalWindows();
    ui::holdClosesUnderNestedLoops();
    ui::keepFileDialogsReadable();
    m_userSettings = m_options.userSettingsFile.isEmpty()
                         ? std::make_unique<UserSettings>()
                         : std::make_unique<UserSettings>(m_options.userSettingsFile);
    UserDataDir = m_options.userDataDir.isEmpty()
                      ? QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                      : m_options.userDataDir;
    // The file is read once; only when the probe's dialog saved new settings is it read again.
    SettingsList.load();
    if (ServerProbe::CheckServerReachable(SettingsList, m_options.parent, m_options.resolver,
                                          m_options.runDialog))
        LoadConnectionSettings();
    else
        applyConnectionSettings();
}

TdmNormal::~TdmNormal() = default;

bool TdmNormal::LoadConnectionSettings() {
    SettingsList = SettingsFile(AppDir);
    SettingsList.load();
    applyConnectionSettings();
    return false;
}

void TdmNormal::applyConnectionSettings() {
    ServerUrl.clear();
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
}

QString TdmNormal::ResolveHostIp(const QString& host) const {
    QString last;
    const QList<QHostAddress> found = m_options.resolver ? m_options.resolver(host) : QList<QHostAddress>();
    for (const QHostAddress& a : found)
        if (a.protocol() == QAbstractSocket::IPv4Protocol) last = a.toString();
    return last;
}

bool TdmNormal::CheckServerReachable() {
    return ServerProbe::CheckServerReachable(SettingsList, m_options.parent, m_options.resolver,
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

QString TdmNormal::GetLinkedUsers(qint64 recordId, const QString& table) {
    return UserLookups(m_pool).GetLinkedUsers(recordId, table);
}

void TdmNormal::AddLinkedUsers(qint64 recordId, const QString& names, const QString& table) {
    UserLookups(m_pool).AddLinkedUsers(recordId, names, table);
}

QString TdmNormal::UserNamesToIds(const QString& names) {
    return UserLookups(m_pool).UserNamesToIds(names);
}

qint64 TdmNormal::UserIdByName(const QString& name) {
    return UserLookups(m_pool).UserIdByName(name);
}

std::optional<QString> TdmNormal::CheckNumberExists(const QString& number, const QString& table,
                                                    int moduleCode) {
    return UserLookups(m_pool, m_options.parent)
        .CheckNumberExists(number, table, moduleCode, CodecKeys::fromSettings(SettingsList).catalogue);
}

QString TdmNormal::GetMacAddress() {
    return UserLookups::GetMacAddress();
}

bool TdmNormal::PreviewServerReport(const QString& statement, const QString& templateName,
                                    const QString& heading, QWidget* parent) {
    std::optional<PreparedReport> pages;
    if (!QueryFailure::guard([&] { pages = kbmMWSimpleClient1.request(statement, templateName, heading); },
                             nullptr, parent))
        return false;
    if (!pages) return false;
    frReport1.ShowPreparedReport(*pages, parent);
    return true;
}

void TdmNormal::RichEditToRtfText(const QTextEdit& richEdit, QString& text) {
    text = texthelpers::RichEditToRtfText(richEdit);
}

void TdmNormal::RtfTextToRichEdit(QTextEdit& richEdit, const QString& text) {
    texthelpers::RtfTextToRichEdit(richEdit, text);
}

void TdmNormal::TextToHtmlLines(const QString& text, QString& result) {
    result = texthelpers::TextToHtmlLines(text);
}

QDateTime TdmNormal::RemindTimeBefore(int leadCode, const QDateTime& moment) {
    return texthelpers::RemindTimeBefore(leadCode, moment);
}

void TdmNormal::setDataModule(TDM* dm) {
    if (m_messageWindow && dm != m_dataModule) {
        delete m_messageWindow->widget();
        m_messageWindow = nullptr;
    }
    m_dataModule = dm;
}

bool TdmNormal::keepUnsettledOnDisk(qint64 userId) {
    QString server = m_pool.host() + u'-' + QString::number(m_pool.port());
    static const QRegularExpression Unsafe(QStringLiteral("[^A-Za-z0-9.-]"));
    server.replace(Unsafe, QStringLiteral("_"));
    const QString folder = QFileInfo(userSettings().fileName()).absolutePath();
    return m_pool.keepOnDisk(folder + QStringLiteral("/unsettled-%1-%2.json").arg(server).arg(userId));
}
