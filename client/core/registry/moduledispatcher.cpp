#include "registry/moduledispatcher.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QMap>
#include <QPointer>

#include "busycursor.h"
#include "dm/mainwindowhost.h"
#include "dm/modulecatalogue.h"
#include "dm/openmodules.h"
#include "dm/tdm.h"
#include "lookup/tfmbaseinfoset.h"
#include "query/queryfailure.h"
#include "query/sqlquote.h"
#include "record/fieldspec.h"
#include "record/recordform.h"
#include "registry/dispatchmessages.h"
#include "registry/recordopener.h"
#include "wireerror.h"

namespace {

QString eq(const char* column, const QString& user) {
    return u'(' + QLatin1StringView(column) + u'=' + sqlquote::literal(user) + u')';
}

QString people(const char* column, const QString& user) {
    return sqlquote::peopleListMatch(QLatin1StringView(column), user);
}

// The filter a module code puts in place of the catalogue's, or a null text to keep it.
QString ownFilter(int code, const QString& u, int dataVersion) {
    const QString OR = QStringLiteral(" OR ");
    switch (code) {
        case 6058:
            return u"((sEmcopraspon=" + sqlquote::literal(u) + u") OR (sEmtakeOn=" + sqlquote::literal(u) +
                   u") OR " + people("sReserve1", u) + u")";
        case 6059:
            return u'(' + eq("sLMoffer", u) + OR + eq("sLmConfirm", u) + OR + eq("smidstconlm", u) + OR +
                   eq("slastConLm", u) + OR + people("soffercc", u) + u')';
        case 6060:
            return u'(' + eq("sEmdowk", u) + OR + eq("sEmarrwk", u) + OR + people("sReserve1", u) + u')';
        case 6081:
            return u'(' + eq("sEmReport", u) + OR + eq("sEmEvalue", u) + u')';
        case 6090:
            return u'(' + eq("sEmAgent", u) + OR + eq("sConfLm", u) + u')';
        case 6102:
            return u'(' + people("sEmSale", u) + u')';
        case 6103:
            return eq("sEmsale", u);
        case 6104:
        case 6105:
        case 6106:
            return u'(' + people("sResponPeople", u) + OR + people("sWritePeople", u) + u')';
        case 6108:
            return eq("performer", u);
        case 6109:
            return u'(' + people("sEmAgent", u) + OR + people("sSerLM", u) + u')';
        case 6115:
            return QStringLiteral(" (iFk6071>0) ");
        case 6075:
            return u'(' + eq("sEmRece", u) + OR + eq("sUser", u) + u')';
        case 6031:
            if (dataVersion >= 1013) return QStringLiteral(" ((iFk6071<=0) OR (iFK6071 is NUll)) ");
            return QString();
        default:
            return QString();
    }
}

}  // namespace

ModuleDispatcher::ModuleDispatcher(TDM& dm, WindowRegistry& registry, const QString& libraryFolder)
    : m_dm(dm), m_registry(registry), m_libraries(libraryFolder) {}

ModuleDispatcher::~ModuleDispatcher() = default;

QSet<int> ModuleDispatcher::knownModules() const {
    const QList<int> codes = m_registry.traits().codes();
    return QSet<int>(codes.begin(), codes.end());
}

void ModuleDispatcher::notProvided(bool silent, QWidget* parent) {
    if (!silent) ui::Dialogs::show(parent, client::msg::ModuleNotProvided);
}

ModuleDispatcher::ContextRead ModuleDispatcher::readContext(ModuleContext& c, int& mysys, int& exoFm,
                                                            QString& dllName, QString& dllFunction) {
    TMyClientQuery& q = m_dm.query(4);
    try {
        q.Close();
        q.SQL = QStringLiteral(
            "SELECT a.*,b.sPara1 FROM TllMyTable_f as a,tllSysUserLicense as b WHERE a.iSerNo=:BaseCode"
            " AND b.iUserGroupNo=:GroupNo AND b.iSerNo=:ModuleCode");
        q.param(u"BaseCode") = c.baseCode;
        q.param(u"GroupNo") = m_dm.CurrentUser.userGroupNo;
        q.param(u"ModuleCode") = c.moduleCode;
        q.Open();
    } catch (const WireError& e) {
        q.Close();
        // An ended session or a lost connection is no fault of the catalogue.
        if (!QueryFailure::causeText(e)) return ContextRead::Missing;
        QueryFailure::show(e);
        return ContextRead::Failed;
    }
    if (q.Eof()) {
        q.Close();
        return ContextRead::Missing;
    }
    const ModuleCatalogue::Row row = m_dm.catalogue().rowOf(q);
    c.rights = q.field(u"sPara1").asString();
    q.Close();
    c.keyColumn = row.sIDName;
    c.tableName = row.sTableName;
    c.categoryColumn = row.sSortNoName;
    c.filterOrSqlTxt = row.iFilterOrSqlTxt;
    if (row.iFilterOrSqlTxt == 0) {
        c.filterOrSql = row.sFilter;
        const QString own = ownFilter(c.moduleCode, m_dm.CurrentUserName, m_dm.DataVersion);
        if (!own.isNull()) c.filterOrSql = own;
    } else if (row.iFilterOrSqlTxt == 1) {
        c.filterOrSql = row.sSqlTxt;
    }
    c.title = row.sTableNameAli;
    if (const char* t = m_registry.traits().fixedTitle(c.moduleCode)) c.title = QString::fromUtf8(t);
    c.treeType = row.iSortTypeNo;
    mysys = row.iMysys;
    exoFm = row.iExoFM;
    dllName = row.sDllName;
    dllFunction = row.sDllFun;
    c.topicColumn = row.sTopicName;
    c.pictureIndex = row.iMgIndex;
    return ContextRead::Read;
}

int ModuleDispatcher::OpenModule(int parentId, int, const QString&, int moduleCode, int recordId,
                                 const QString& defaultCategory, const QString& extraText, int sourceCode,
                                 int extraValue, int openMode, int windowMode) {
    MainWindowHost* host = m_dm.mainWindow();
    if (!m_dm.LoggedIn || (host && !host->moduleTreeEnabled())) return NoResult;

    const ModuleTraits& traits = m_registry.traits();
    if (openMode == 1 && !traits.known(moduleCode)) {
        if (moduleCode > 0) ui::Dialogs::show(nullptr, client::msg::ModuleUnknown);
        return NoResult;
    }

    ModuleContext c;
    c.moduleCode = moduleCode;
    c.baseCode = traits.baseOf(moduleCode);
    c.viewSuffix = traits.isOwnView(moduleCode) ? QStringLiteral("ex") : QString();
    c.name = QStringLiteral("My_Fm") + QString::number(moduleCode) + c.viewSuffix;
    c.userName = m_dm.CurrentUserName;
    c.tableCode = c.baseCode;
    c.viewCode = moduleCode;
    c.parentId = parentId;
    c.recordId = recordId;
    c.sourceCode = sourceCode;
    c.defaultCategory = defaultCategory;
    c.openMode = openMode;
    c.windowMode = windowMode;

    int mysys = 0, exoFm = 0;
    QString dllName, dllFunction;
    const ContextRead read =
        openMode == 1 ? readContext(c, mysys, exoFm, dllName, dllFunction) : ContextRead::Read;
    if (read == ContextRead::Failed) return NoResult;
    if (read == ContextRead::Missing) {
        // System entries open without a row; a module without one cannot be worked out.
        if (moduleCode > 0) {
            ui::Dialogs::show(nullptr, client::msg::ModuleNoCatalogue, {QString::number(moduleCode)});
            return NoResult;
        }
    }

    int result = NoResult;
    if ((mysys <= 1 || exoFm > 0) && c.baseCode > 0 && recordId == -1) {
        ui::BusyCursor busy;
        if (openMode == 0) {
            m_dm.openModules().activate(m_dm.openModules().indexOfHandle(moduleCode));
        } else if (!selectOpenTab(moduleCode)) {
            openListWindow(c);
        }
    }

    if (c.baseCode > 0 && recordId >= 0 && !(mysys > 1 && exoFm > 0))
        ui::Dialogs::show(nullptr, client::msg::ModuleNoRecordForm);

    if (recordId == -1 && moduleCode < 0) openSystemEntry(c);

    if (mysys == 2) {
        if (recordId >= 0 &&
            (m_registry.recordEditor(c.baseCode) || traits.has(c.baseCode, trait::RecordForm))) {
            result = openRecordForm(c, c.tableName);
        } else if (recordId >= 0 && traits.has(c.baseCode, trait::ProductLine)) {
            ui::Dialogs::show(nullptr, client::msg::ProductLineOnly);
        } else if (openMode == 1 && traits.has(c.baseCode, trait::SpecialList)) {
            openSpecialList(c);
        }
    }

    if (mysys == 3 && exoFm >= 0 && !(exoFm == 1 && recordId == -1))
        callLibrary(c, exoFm, dllName, dllFunction, extraText, extraValue);
    return result;
}

bool ModuleDispatcher::selectOpenTab(int moduleCode) {
    const int i = m_dm.openModules().indexOfCode(moduleCode);
    if (i < 0) return false;
    m_dm.openModules().activate(i);
    return true;
}

bool ModuleDispatcher::addTab(QWidget* window, const ModuleContext& c) {
    if (!window) return false;
    if (window->objectName().isEmpty()) window->setObjectName(c.name);
    // A module window lives as long as it is open: closed (its "退出", Escape), it goes, and its tab
    // goes with it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (m_dm.openModules().add(*window, c.moduleCode, c.title) == 0) window->show();  // no main window
    return true;
}

bool ModuleDispatcher::openListWindow(const ModuleContext& c) {
    const ModuleWindowFactory* make = nullptr;
    if (c.moduleCode == 6019 || c.moduleCode == 6108)
        make = m_registry.listWindow(6019);
    else if (c.moduleCode == 6075)
        make = m_registry.listWindow(6075);
    else
        make = m_registry.listWindow(0);
    if (!make) {
        notProvided(false);
        return false;
    }
    ModuleContext context = c;
    if (c.moduleCode == 6019 || c.moduleCode == 6108) context.tableCode = 6019;
    if (c.moduleCode == 6075) context.tableCode = context.viewCode = 6075;
    QWidget* window = (*make)(m_dm, context);
    if (!window) return false;
    if (c.moduleCode != 6019 && c.moduleCode != 6108 && c.moduleCode != 6075) window->setObjectName(c.name);
    if (c.parentId == -100 && (c.moduleCode == 6019 || c.moduleCode == 6108))
        if (auto* box = window->findChild<QCheckBox*>(QStringLiteral("Chb_NotEnd"))) box->setChecked(true);
    return addTab(window, context);
}

bool ModuleDispatcher::openSpecialList(const ModuleContext& c) {
    ui::BusyCursor busy;
    if (c.baseCode == 6116) {
        m_dm.ShowSendSms(QString(), QString());
        return true;
    }
    if (selectOpenTab(c.moduleCode)) return true;
    // Only the file store and the work desk open beside a record id.
    if (c.recordId >= 0 && c.baseCode != 4990 && c.baseCode != 4970) return false;
    const ModuleWindowFactory* make = m_registry.specialList(c.baseCode);
    if (!make) {
        notProvided(false);
        return false;
    }
    QWidget* window = (*make)(m_dm, c);
    if (!window) return false;
    if (window->objectName().isEmpty()) {
        if (m_registry.traits().has(c.baseCode, trait::SaleWindow))
            window->setObjectName(QStringLiteral("My_FmSale") + QString::number(c.moduleCode));
        else if (c.baseCode == 6088)
            window->setObjectName(QStringLiteral("My_tlmaktrept") + QString::number(c.moduleCode));
        else if (c.baseCode == 6089)
            window->setObjectName(QStringLiteral("My_tlSalejournal") + QString::number(c.moduleCode));
    }
    return addTab(window, c);
}

void ModuleDispatcher::runModalWindow(QWidget* window) {
    auto* dialog = qobject_cast<QDialog*>(window);
    if (!dialog) {
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        return;
    }
    const QPointer<QDialog> running(dialog);
    if (runModal)
        runModal(*dialog);
    else
        dialog->exec();
    delete running.data();  // gone already with a parent that went meanwhile
}

void ModuleDispatcher::openSystemEntry(const ModuleContext& c) {
    switch (c.moduleCode) {
        case -1: {
            ui::BusyCursor busy;
            if (m_homePage) {
                selectOpenTab(-1);
                m_homePage->show();
                return;
            }
            const ModuleWindowFactory* make = m_registry.systemWindow(-1);
            if (!make) {
                notProvided(false);
                return;
            }
            ModuleContext home = c;
            home.title = QStringLiteral("首页");
            m_homePage = (*make)(m_dm, home);
            if (!m_homePage) return;
            if (c.openMode == 1) {
                addTab(m_homePage, home);
            } else {
                m_homePage->show();
            }
            return;
        }
        case -1001:
            if (!m_baseInfo) {
                TFmBaseInfoSet* editor = TFmBaseInfoSet::openAdministration(m_dm);
                editor->Mode = -1;
                m_baseInfo = editor;
            }
            m_baseInfo->show();
            m_baseInfo->raise();
            return;
        case -1004:
        case -1005:
        case -1006: {
            const ModuleWindowFactory* make = m_registry.systemWindow(c.moduleCode);
            if (!make) {
                notProvided(false);
                return;
            }
            if (QWidget* w = (*make)(m_dm, c)) runModalWindow(w);
            return;
        }
        case -1800: {
            if (!m_assistant) {
                const ModuleWindowFactory* make = m_registry.systemWindow(-1800);
                if (!make) {
                    notProvided(false);
                    return;
                }
                m_assistant = (*make)(m_dm, c);
            }
            if (m_assistant) m_assistant->show();
            return;
        }
        default:
            return;
    }
}

int ModuleDispatcher::openRecordForm(const ModuleContext& c, const QString& decodedTable) {
    const RecordEditorEntry* entry = m_registry.recordEditor(c.baseCode);
    if (!entry || !entry->make) {
        notProvided(false);
        return NoResult;
    }
    RecordOpener& opener = m_dm.recordOpener();
    // The account link of 6031 comes from the account list or the account's own payments.
    const bool fromAccountPayments = c.baseCode == 6031 && c.sourceCode == 6113;
    RecordOpen open;
    if (!opener.prepare(*entry, c.parentId, c.baseCode, c.moduleCode, c.recordId, c.defaultCategory,
                        QString(), fromAccountPayments ? modulecode::Account : c.sourceCode, open))
        return NoResult;
    if (entry->treeTypeId == 0) open.TreeTypeId = c.treeType;
    open.Rights = c.rights;
    const ModuleTraits& traits = m_registry.traits();
    if (traits.has(c.baseCode, trait::Company) || traits.has(c.baseCode, trait::Contact)) {
        open.Table = decodedTable;
        open.Caption = c.title;
    }
    if (c.baseCode == 6031 && c.sourceCode == 6071) open.WidgetTags.insert(QStringLiteral("CHB_InProPay"), 1);
    if (fromAccountPayments) open.WidgetTags.insert(QStringLiteral("CHB_ByMyMonNo"), 1);
    std::unique_ptr<RecordForm> form = entry->make(m_dm, open, nullptr);
    if (!form) return NoResult;
    if (opener.runForm)
        opener.runForm(*form);
    else
        form->exec();
    return traits.has(c.baseCode, trait::NoSaveTag) ? NoResult : form->saveTag();
}

void ModuleDispatcher::callLibrary(const ModuleContext& c, int exoFm, const QString& dllName,
                                   const QString& dllFunction, const QString& extraText, int extraValue) {
    ModuleLibraryCall call;
    call.parentId = c.parentId;
    call.loginUserId = m_dm.CurrentUserId;
    call.loginUserName = m_dm.CurrentUserName;
    call.baseCode = c.baseCode;
    if (exoFm == 0 && c.recordId == -1)
        call.recordId = -1;
    else if (exoFm == 1 && c.recordId >= 0)
        call.recordId = int(c.recordId);
    else
        call.recordId = 0;
    call.defaultCategory = c.defaultCategory;
    call.extraText = extraText;
    call.sourceCode = c.sourceCode;
    call.extraValue = extraValue;
    call.openMode = c.openMode;
    call.windowMode = c.windowMode;
    ui::BusyCursor busy;
    const ModuleLibraries::Result r = m_libraries.call(dllName, dllFunction, call);
    switch (r.outcome) {
        case ModuleLibraries::Outcome::Missing:
            ui::Dialogs::show(nullptr, client::msg::LibraryMissing, {c.title});
            break;
        case ModuleLibraries::Outcome::LoadFailed:
            ui::Dialogs::show(nullptr, client::msg::LibraryLoadFailed, {r.reason});
            break;
        case ModuleLibraries::Outcome::NoExport:
            ui::Dialogs::show(nullptr, client::msg::LibraryNoExport, {r.reason});
            break;
        case ModuleLibraries::Outcome::Called:
        case ModuleLibraries::Outcome::Raised:
            break;
    }
}
