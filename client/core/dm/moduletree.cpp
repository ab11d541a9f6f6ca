#include "dm/moduletree.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTreeWidget>
#include <vector>

#include "dm/modulecatalogue.h"
#include "dm/sortnonesting.h"
#include "media/sharedimages.h"
#include "query/tclientquery.h"
#include "wireerror.h"

Q_LOGGING_CATEGORY(lcModuleTree, "ordix.moduletree")

namespace {

struct FixedName {
    int module;
    const char* name;
};

constexpr FixedName FixedNames[] = {
    {-1001, "常用信息设置"}, {-6020, "我的办公"}, {-6027, "财务管理"},    {-6044, "合同管理"},
    {-6045, "我的销售"},     {-6046, "服务管理"}, {-6047, "营销管理"},    {-6048, "仓库管理"},
    {-6049, "本单位管理"},   {-6050, "行政管理"}, {-6097, "团队销售"},    {6019, "所有联系记录"},
    {6028, "现金银行帐户"},  {6056, "服务回访"},  {6108, "我的联系记录"}, {7013, "常用合同条款录入"},
};

// Pictures of module trees and category trees (SharedImages indexes).
constexpr int CategoryImage = 31, CategorySelected = 32;
constexpr int GroupImage = 14, GroupSelected = 182;
constexpr int ModuleImage = 125, ModuleSelected = 127, ParentOfDeepModule = 127;

bool isSqlName(const QString& name) {
    static const QRegularExpression re(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    return re.match(name).hasMatch();
}

const QString& moduleHead() {
    static const QString head = QStringLiteral(
        "SELECT a.iSerNo,b.sOwnerSortNo,b.sTableNameAli,b.sTableName,b.iMgIndex,a.sPara1 FROM "
        "tllSysUserLicense as a,TllMyTable_f as b WHERE (a.iUserGroupNo =");
    return head;
}

QString escapedLike(const QString& text) {
    QString out;
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_') out += u'\\';
        out += c;
    }
    return out;
}

}  // namespace

ModuleTree::Statement ModuleTree::statement(int kind, const QString& tableOrGroup, const QString& codeField,
                                            const QString& condition) {
    if (!isSqlName(codeField)) return {};
    const QString order = QStringLiteral(" ORDER BY ") + codeField;
    const QString shownModules = QStringLiteral(" AND (b.ishow=1) AND (b.iUnExtrs<>1) ");
    const QString noCounters =
        QStringLiteral(" AND (b.iSerNo<>-1100) AND (b.iSerNo<>-1002) AND (b.iSerNo<>-1003)");
    if (kind == GroupModules || kind == StatisticsModules) {
        bool isNumber = false;
        const int group = tableOrGroup.trimmed().toInt(&isNumber);
        if (!isNumber) return {};
        const QString head =
            moduleHead() + QString::number(group) + QStringLiteral(") AND (a.iSerNo=b.iSerNo)");
        if (kind == GroupModules) return {head + shownModules + noCounters + order, {}};
        return {
            head + shownModules +
                QStringLiteral(
                    " AND (b.iSerNo<>6102) AND (b.iSerNo<>6103) AND (b.iSerNo<>6104) AND (b.iSerNo<>6105)"
                    " AND (b.iSerNo<>6106) AND (b.iSerNo<>6108) AND (b.iSerNo<>6109)"
                    " AND (b.iSerNo<>6110) AND (b.iSerNo<>6111) AND (b.iSerNo<>6112) AND (b.iSerNo<>6113)"
                    " AND (b.iSerNo<>6122) "
                    " AND (b.iSerNo<>-6045) AND (b.iSerNo<>-6093) AND (b.iSerNo<>7013) AND (b.iSerNo<>6092) "
                    " AND (b.iSerNo<>6073) AND (b.iSerNo<>6079) "
                    " AND (b.iSerNo<>4990) AND (b.iSerNo<>6088) AND (b.iSerNo<>6053)"
                    " AND (b.iSerNo<>6023) AND (b.iSerNo<>6024) "
                    " AND (b.iStatCurr=0)") +
                noCounters + condition + order,
            {}};
    }
    if (!isSqlName(tableOrGroup)) return {};
    if (kind == AllModules)
        return {QStringLiteral("SELECT * FROM ") + tableOrGroup + QStringLiteral(" WHERE ishow=1 ") +
                    QStringLiteral(" AND (TllMyTable_f.iSerNo<>-1100) AND (TllMyTable_f.iSerNo<>-1002) "
                                   "AND (TllMyTable_f.iSerNo<>-1003)") +
                    order,
                {}};
    if (kind > 0) {
        QString sql = QStringLiteral("SELECT * FROM ") + tableOrGroup + QStringLiteral(" WHERE iTypeID=") +
                      QString::number(kind);
        const QString code = condition.trimmed();
        if (code.isEmpty()) return {sql + order, {}};
        return {sql + QStringLiteral(" AND (sSortNo LIKE :aSortNo ESCAPE '\\')") + order,
                escapedLike(code) + u'%'};
    }
    return {};
}

QString ModuleTree::fixedName(int moduleNumber) {
    for (const FixedName& f : FixedNames)
        if (f.module == moduleNumber) return QString::fromUtf8(f.name);
    return QString();
}

bool ModuleTree::BuildSortNoTree(QTreeWidget& tree, int, const QString& tableOrGroup,
                                 const QString& codeField, const QString& textField, QStringList& codeList,
                                 int kind, QStringList* nameList, const QString& condition,
                                 int cataloguePictures, QWidget* parent) {
    const Statement st = statement(kind, tableOrGroup, codeField, condition);
    TClientQuery& q = m_query;
    q.Close();
    if (st.sql.isEmpty()) {
        qCWarning(lcModuleTree) << "tree of kind" << kind << "refused for" << tableOrGroup << codeField;
        ui::Dialogs::show(parent, client::msg::ModuleTreeFailed);
        return false;
    }
    q.SQL = st.sql;
    if (!st.sortNoPattern.isEmpty()) q.param(u"aSortNo") = st.sortNoPattern;
    if (!q.tryOpen(client::msg::ModuleTreeFailed, parent)) return false;

    const bool modules = kind == GroupModules || kind == StatisticsModules || kind == AllModules;
    if (kind == GroupModules) {
        m_rights.clear();
        m_codes.clear();
    }
    std::vector<QTreeWidgetItem*> nodes;
    SortNoNesting nesting;
    tree.setUpdatesEnabled(false);
    for (; !q.Eof(); q.Next()) {
        QString text = q.field(textField).asString();
        const int serNo = modules ? int(q.field(u"iSerNo").asInteger()) : 0;
        if (modules) {
            bool ok = true;
            const QString coded = text;
            text = m_catalogue.decode(coded, &ok);
            if (!ok) qCWarning(lcModuleTree) << "module" << serNo << "has an undecodable name" << coded;
            if (const QString fixed = fixedName(serNo); !fixed.isEmpty()) text = fixed;
            if (nameList) nameList->append(m_catalogue.decode(q.field(u"sTableName").asString()));
        }
        if (kind == GroupModules) {
            m_rights.append(q.field(u"sPara1").asString());
            m_codes.append(serNo);
        }
        const QString code = nesting.normalised(q.field(codeField).asString());
        codeList.append(code);
        const int parentNode = nesting.place(code, int(nodes.size()));
        auto* item =
            parentNode >= 0 ? new QTreeWidgetItem(nodes[size_t(parentNode)]) : new QTreeWidgetItem(&tree);
        item->setText(0, text);
        nodes.push_back(item);

        int image = CategoryImage, selected = CategorySelected;
        if (modules) {
            item->setData(0, Qt::UserRole, serNo);
            if (serNo < 0) {
                image = GroupImage;
                selected = GroupSelected;
            } else {
                image = ModuleImage;
                selected = ModuleSelected;
                if (code.size() == 8 && parentNode >= 0)
                    nodes[size_t(parentNode)]->setData(0, SharedImages::ImageRole, ParentOfDeepModule);
            }
            if (cataloguePictures == 1) {
                image = int(q.field(u"iMgIndex").asInteger());
                selected = image + 1;
            }
        } else {
            item->setData(0, Qt::UserRole, int(q.field(u"IDinfo").asInteger()));
        }
        item->setData(0, SharedImages::ImageRole, image);
        item->setData(0, SharedImages::SelectedImageRole, selected);
    }
    for (QTreeWidgetItem* item : nodes) SharedImages::showImage(*item, false);
    tree.setUpdatesEnabled(true);
    q.Close();
    return true;
}

bool ModuleTree::TreeHasNodeData(const QTreeWidget& tree, int code) {
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == code && (*it)->data(0, Qt::UserRole).isValid())
            return true;
    return false;
}
