#include "dm/tdm.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>
#include <QWidget>
#include "dm/documentnumbers.h"
#include "dm/modulecatalogue.h"
#include "query/recordids.h"

#include "dm/customfields.h"
#include "dm/dmmessages.h"
#include "dm/loginstate.h"
#include "dm/mainwindowhost.h"
#include "dm/moduletree.h"
#include "dm/openmodules.h"
#include "dm/rightscheck.h"
#include "dm/tdmnormal.h"
#include "dm/userlists.h"
#include "dm/usersettings.h"
#include "query/accountcalls.h"
#include "wireerror.h"

TDM::TDM(TdmNormal& dmNormal) : DmRunValues(dmNormal.CurrentUser), m_dmNormal(dmNormal) {
    for (auto& q : m_queries) q = std::make_unique<TMyClientQuery>(dmNormal.pool());
    // Module catalogue, record ids and document numbers.
    m_recordIds = std::make_unique<RecordIds>(dmNormal.pool());
    m_catalogue =
        std::make_unique<ModuleCatalogue>(dmNormal.pool(), CodecKeys::fromSettings(dmNormal.SettingsList));
    // Numbers are dated by the data module's clock, the one tests fix.
    m_documentNumbers =
        std::make_unique<DocumentNumbers>(dmNormal.pool(), [this] { return m_helpers.today(); });
    m_openModules = std::make_unique<OpenModules>(OpenModuleList);
    m_recordServices = std::unique_ptr<RecordServices>(
        new RecordServices{dmNormal.pool(), *m_recordIds, *m_documentNumbers, m_helpers, *this});

    // What the settings say at creation: a store that cannot be written keeps the values in memory
    // for this run, and the client still starts.
    UserSettings& settings = userSettings();
    settings.writeString(usersetting::ProgramPath, QCoreApplication::applicationFilePath());
    ClientId = settings.readString(usersetting::ClientId);
    if (ClientId.trimmed().isEmpty()) {
        ClientId = MakeClientId();
        settings.writeString(usersetting::ClientId, ClientId);
    }
    reset(settings);
    m_dmNormal.setDataModule(this);
}

void TDM::setFormServices(FormServices services) {
    m_lookups = std::move(services.lookups);
    m_windows = std::move(services.windows);
    m_recordOpener = std::move(services.recordOpener);
    m_dispatcher = std::move(services.dispatcher);
    m_dmNormal.setLookups(m_lookups.get());
}

TDM::~TDM() {
    // The kept tool windows are top-level windows working on this module: they go with it.
    for (auto& [name, window] : m_singleTools) delete window.data();
    // The message window works with this module: it goes first.
    m_dmNormal.setDataModule(nullptr);
    m_dmNormal.setLookups(nullptr);
}

// The members that open a window are defined beside it (login/tdmlogin.cpp, dialogs/tdmdialogs.cpp,
// attachments/dmphotos.cpp), so this folder includes none of the windows built on it.

// Module catalogue, record ids and document numbers.
int TDM::NextRecordId(int moduleNumber) const {
    return m_recordIds->NextRecordId(moduleNumber);
}

QString TDM::MakeDocumentNo(const QString& Prefix, int TableCode, int DateForm, qint64 Sequence) const {
    return m_documentNumbers->MakeDocumentNo(Prefix, TableCode, DateForm, Sequence);
}

UserSettings& TDM::userSettings() const {
    return m_dmNormal.userSettings();
}

QString TDM::ReadRegString(const QString& name) const {
    return userSettings().readString(name);
}

bool TDM::WriteRegString(const QString& name, const QString& value) {
    return userSettings().writeString(name, value);
}

int TDM::ReadRegInteger(const QString& name) const {
    return userSettings().readInteger(name);
}

void TDM::LoadLoginUser(qint64 userId) {
    TMyClientQuery& q = query(2);
    q.Close();
    q.SQL = QStringLiteral(
        "SELECT a.iUserGroupNo,a.sUserName,b.sUGroupName,a.sTitle FROM tllSysUser as a,tllSysUserGroup as b "
        "WHERE a.iUserGroupNo=b.iUserGroupNo AND a.iUserID=:aiUserID");
    q.param(u"aiUserID") = userId;
    try {
        q.Open();
    } catch (const WireError&) {
        return;
    }
    if (!q.Eof())
        CurrentUser = {int(userId), q.field(u"sUserName").asString(),
                       int(q.field(u"iUserGroupNo").asInteger()), q.field(u"sUGroupName").asString(),
                       q.field(u"sTitle").asString()};
    q.Close();
}

bool TDM::HasRight(QStringView rights, int position, int silent, QWidget* parent) const {
    if (RightsCheck::granted(rights, position)) return true;
    if (const QString notice = RightsCheck::refusalNotice(position, silent); !notice.isEmpty())
        m_dmNormal.ConfirmHint(notice, TdmNormal::RightsHintId, parent);
    return false;
}

bool TDM::HasModuleRight(int moduleCode, int showMessage, QWidget* parent) const {
    return RightsCheck::HasModuleRight(ModuleTreeCodes, moduleCode, showMessage, parent);
}

QString TDM::GetModuleRights(int moduleCode) const {
    return RightsCheck::GetModuleRights(ModuleTreeCodes, ModuleRightsList, moduleCode);
}

QString TDM::UpperCaseMbcs(const QString& text) {
    return RightsCheck::UpperCaseMbcs(text);
}

void TDM::UpdateUserLoginState(const QString& macText, qint64 userId, int mode, int reserved) {
    LoginState state(m_dmNormal.pool(), [this] { return m_helpers.now(); });
    if (mode == LoginState::Login) {
        // Written in the background: the window that logged in paints and goes on while another
        // user's write holds the server's writer.
        if (!m_loginStamps) m_loginStamps = std::make_unique<LoginStamps>(m_dmNormal.pool());
        m_loginStamps->post(state.stampOf(macText, userId, LoginState::Login));
        return;
    }
    // The logout stamp follows the login stamp, and goes before the session ends.
    if (m_loginStamps) m_loginStamps->finish();
    state.UpdateUserLoginState(macText, userId, mode, reserved);
}

QString TDM::GetLocalIp() {
    return LoginState::GetLocalIp();
}

QString TDM::MakeClientId() const {
    return LoginState(m_dmNormal.pool(), [this] { return m_helpers.now(); }).MakeClientId();
}

void TDM::FillUserCombo(QComboBox& combo, int mode) {
    UserLists(m_dmNormal.pool()).FillUserCombo(combo, mode);
}

int TDM::FillUserListView(QTreeWidget& list, int mode) {
    return UserLists(m_dmNormal.pool()).FillUserListView(list, mode);
}

QString TDM::GetGroupUserNames(int groupNo) {
    return UserLists(m_dmNormal.pool()).GetGroupUserNames(groupNo);
}

void TDM::ApplyCustomFieldCaptions(int moduleCode, QWidget& form, int enabled) {
    CustomFields(m_dmNormal.pool(), *this).ApplyCustomFieldCaptions(moduleCode, form, enabled);
}

bool TDM::IsModuleFieldEnabled(const QString& columnName, int moduleCode) {
    return CustomFields(m_dmNormal.pool(), *this).IsModuleFieldEnabled(columnName, moduleCode);
}

void TDM::LoadCustomFieldSettings(int moduleCode) {
    CustomFields(m_dmNormal.pool(), *this).LoadCustomFieldSettings(moduleCode);
}

void TDM::LoadProductAttributeSettings() {
    CustomFields(m_dmNormal.pool(), *this).LoadProductAttributeSettings();
}

bool TDM::CheckAdminPassword(const QString& password, AdminPasswordAnswer* answer) {
    AdminPasswordAnswer a;
    try {
        a = AccountCalls(m_dmNormal.pool()).verifyAdminPassword(password);
    } catch (const WireError&) {
    }
    if (answer) *answer = a;
    return a.right;
}

bool TDM::HasProducts(QWidget* parent) {
    TMyClientQuery& q = query(1);
    q.Close();
    q.SQL = QStringLiteral("SELECT Count(iID) as Mycount FROM qdhproductinfo");
    if (!q.tryOpen(client::msg::HasProductsFailed, parent)) return false;
    const bool any = q.field(u"Mycount").asInteger() > 0;
    q.Close();
    return any;
}

bool TDM::BuildSortNoTree(QTreeWidget& tree, int reserved, const QString& tableOrGroup,
                          const QString& codeField, const QString& textField, QStringList& codeList, int kind,
                          QStringList* nameList, const QString& condition, int cataloguePictures,
                          QWidget* parent) {
    return ModuleTree(query(3), *m_catalogue, ModuleRightsList, ModuleTreeCodes)
        .BuildSortNoTree(tree, reserved, tableOrGroup, codeField, textField, codeList, kind, nameList,
                         condition, cataloguePictures, parent);
}

bool TDM::TreeHasNodeData(const QTreeWidget& tree, int code) {
    return ModuleTree::TreeHasNodeData(tree, code);
}

void TDM::setMainWindow(MainWindowHost* host) {
    m_mainWindow = host;
    m_openModules->setHost(host);
}

int TDM::AddOrCloseModuleTab(const QString& caption, QWidget* window, int mode, int moduleCode) {
    if (mode == 1) return window ? m_openModules->add(*window, moduleCode, caption) : 0;
    if (mode == 0) {
        if (window)
            m_openModules->remove(*window);
        else
            m_openModules->removeCurrent();
    }
    return 0;
}

void TDM::LoadOwnCustomersOnlyFlag() {
    if (RightsCheck::granted(GetModuleRights(6104), 5)) OwnCustomersOnly = 1;
}

void TDM::ToggleNavigationTree() {
    if (m_mainWindow) m_mainWindow->toggleNavigationTree();
}

void TDM::ShowToolbarBadges(bool visible, int kind) {
    if (m_mainWindow) m_mainWindow->showToolbarBadges(visible, kind);
}

void TDM::SelectFirstTopTab() {
    if (m_mainWindow && m_openModules->count() > 0) m_openModules->activate(0);
}

void TDM::ShowOrCloseMainForm(int mode) {
    if (m_mainWindow && (mode == 0 || mode == 1)) m_mainWindow->showOrClose(mode);
}

void TDM::LoadBackgroundImage(QLabel& image) const {
    const QPixmap picture(m_dmNormal.AppDir + QStringLiteral("/myimages/backgr/bg1.jpg"));
    if (!picture.isNull()) image.setPixmap(picture);
}
