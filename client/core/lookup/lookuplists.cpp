#include "lookup/lookuplists.h"

#include <QApplication>
#include <QComboBox>

#include <QTreeWidget>
#include "busycursor.h"
#include "dm/sortnonesting.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "lookup/categorycombo.h"
#include "lookup/lookupmessages.h"
#include "lookup/tfmbaseinfoset.h"
#include "media/sharedimages.h"
#include "wireerror.h"

namespace {

struct FixedList {
    int typeId;
    const char* items[3];
};

const FixedList fixedLists[] = {
    {-3001, {"进行中", "已完成", "已取消"}}, {-3002, {"一般", "重要", nullptr}},
    {-3003, {"一般", "紧急", nullptr}},      {-3004, {"未审核", "已审核", nullptr}},
    {-3005, {"未生效", "已生效", "已失效"}},
};

bool limitedMode(int mode) {
    return mode == 3 || mode == 4 || mode == -7 || mode == -6;
}

bool byCode(int mode) {
    return mode == 3 || mode == -7 || mode == -6;
}

// Sets the text of a combo that may or may not be editable; an empty or unknown text leaves a
// list without selection.
void setComboText(QComboBox& combo, const QString& text) {
    if (combo.isEditable())
        combo.setEditText(text);
    else
        combo.setCurrentIndex(text.isEmpty() ? -1 : combo.findText(text));
}

void markFilled(QComboBox& combo, int typeId, bool categories) {
    combo.setProperty(LookupLists::TypeProperty, typeId);
    combo.setProperty(LookupLists::TreeProperty,
                      categories || qobject_cast<CategoryCombo*>(&combo) != nullptr);
}

}  // namespace

QStringList LookupLists::fixedList(int typeId) {
    QStringList out;
    for (const FixedList& f : fixedLists)
        if (f.typeId == typeId)
            for (const char* item : f.items)
                if (item) out << QString::fromUtf8(item);
    return out;
}

bool LookupLists::isOwnView(int moduleCode) {
    return (moduleCode >= 6102 && moduleCode <= 6106) || moduleCode == 6108 || moduleCode == 6109;
}

std::optional<LookupLists::Grant> LookupLists::readGrant(int moduleCode, int mode, Variant variant) {
    if (isOwnView(moduleCode)) return Grant{QString(), QString(), true};
    Grant grant{NoCategory(), NoGrantLabel(), false};
    TClientQuery& q = m_dm.dmNormal().cltQuery4;
    q.Close();
    q.SQL = QStringLiteral(
        "SELECT a.*,b.iReserve2 FROM TllMyBaseInfo as a RIGHT JOIN tllSysUserLicense as b On "
        "(a.IDinfo=b.iReserve2) WHERE  (b.iUserGroupNo=:aiUserGroupNo) AND (b.iSerNo=:aiSerNo)");
    q.param(u"aiUserGroupNo") = m_dm.CurrentUser.userGroupNo;
    q.param(u"aiSerNo") = moduleCode;
    if (!q.tryOpen(variant == Variant::Plain ? client::msg::LookupGrantFailedDm
                                             : client::msg::LookupGrantFailed))
        return std::nullopt;
    if (!q.Eof()) {
        const QString code = q.field(u"sSortNo").asString();
        const qint64 granted = q.field(u"iReserve2").asInteger();
        if (granted < 1)
            grant = {QString(), QStringLiteral("授权管理[全部类别]"), false};
        else if (!code.isEmpty())
            grant = {code, q.field(u"sName").asString(), false};
        else
            // A granted category that no longer exists keeps the marker: the group sees nothing.
            grant.grantedMissing = true;
    } else if (mode == -7) {
        grant = {QString(), QStringLiteral("可选择[全部类别]"), false};
    }
    q.Close();
    return grant;
}

void LookupLists::FillBaseInfoCombo(QComboBox& combo, int moduleCode, int typeId, int mode, bool append,
                                    QString& selectedCode, Variant variant) {
    if (typeId <= 0) {
        if (!append) combo.clear();
        combo.addItems(fixedList(typeId));
        markFilled(combo, typeId, false);
        return;
    }
    Grant grant;
    if (limitedMode(mode)) {
        const std::optional<Grant> read = readGrant(moduleCode, mode, variant);
        if (!read) return;
        grant = *read;
    }
    selectedCode.clear();
    // What the box showed before: an editor closed without a choice leaves it chosen (unless that
    // entry is gone from the refilled list).
    const QString before = combo.currentText();
    QString toShow;
    bool chosen = false;
    if (mode > 0) {
        TFmBaseInfoSet editor(m_dm, combo.window());
        editor.TypeId = typeId;
        editor.Mode = mode == 4 ? 3 : mode;
        editor.AuthSortNo = grant.code;
        editor.AuthSortName = grant.label;
        editor.CallingModule = variant == Variant::Plain ? 0 : moduleCode;
        editor.PersonalModule = grant.adminOnly;
        const bool ok = runEditor ? runEditor(editor) : editor.exec() == QDialog::Accepted;
        if (ok) {
            chosen = true;
            if (mode == 3) selectedCode = editor.ChosenSortNo;
            toShow = editor.ChosenName;
            combo.setProperty("Tag", editor.ChosenId);
        }
        if (mode != 2 && mode != 3) return;
    }

    const bool plainNames = mode == 2 || mode == -3;
    TClientQuery& q = m_dm.dmNormal().cltQuery2;
    {
        ui::BusyCursor busy;
        q.Close();
        QString sql = QStringLiteral(
            "SELECT a.*,b.iFieldType FROM TllMyBaseInfo as a,TllMyBaseInfoSet as b WHERE "
            "(a.iTypeID=:aiTypeID) AND (a.iTypeID=b.iTypeID)");
        if (!grant.code.isEmpty()) sql += QStringLiteral(" AND (a.sSortNo LIKE :asSortNo)");
        if (byCode(mode))
            sql += QStringLiteral(" ORDER BY sSortNo");
        else if (variant == Variant::Plain)
            sql += QStringLiteral(" ORDER BY sName");
        else
            sql += QStringLiteral(" ORDER BY IDinfo DESC");
        q.SQL = sql;
        q.param(u"aiTypeID") = typeId;
        if (!grant.code.isEmpty()) q.param(u"asSortNo") = QString(grant.code + u'%');
        if (!q.tryOpen(variant == Variant::Plain ? client::msg::LookupOptionsFailedDm
                                                 : client::msg::LookupOptionsFailed))
            return;
        if (!append) combo.clear();
        for (; !q.Eof(); q.Next()) {
            const QString name = q.field(u"sName").asString();
            const bool tree = q.field(u"iFieldType").asInteger() == 3;
            const QString item = tree && !plainNames ? q.field(u"sSortNo").asString() + u'|' + name : name;
            combo.addItem(item, q.field(u"IDinfo").asInteger());
        }
        q.Close();
    }
    markFilled(combo, typeId, byCode(mode));
    if (append) return;
    if (mode > 0 && !chosen) {
        setComboText(combo, before);
    } else if (plainNames) {
        setComboText(combo, toShow);
    } else if (qobject_cast<CategoryCombo*>(&combo)) {
        combo.setCurrentIndex(toShow.isEmpty() ? -1 : combo.findText(selectedCode + u'|' + toShow));
    } else {
        setComboText(combo, toShow);
    }
}

void LookupLists::FillComboByTypeId(TClientQuery& q, QComboBox& combo, int typeId) {
    q.Close();
    q.SQL = QStringLiteral("SELECT * FROM TllMyBaseInfo WHERE iTypeID=:aiTypeID");
    q.param(u"aiTypeID") = typeId;
    combo.clear();
    q.Open();
    for (; !q.Eof(); q.Next()) combo.addItem(q.field(u"sName").asString());
    q.Close();
}

bool LookupLists::BuildSortNoTree(TClientQuery& q, QTreeWidget& tree, const QString& table,
                                  const QString& codeField, const QString& textField, QStringList& codeList,
                                  int mode) {
    // Table and column names come from the calling code, never from input.
    q.Close();
    if (mode > 0) {
        q.SQL = QStringLiteral("SELECT %1,%2,iSatIcon,iSelIcon FROM %3 WHERE iTypeID=:aiTypeID ORDER BY %1")
                    .arg(codeField, textField, table);
        q.param(u"aiTypeID") = mode;
    } else if (mode == 0) {
        q.SQL = QStringLiteral("SELECT %1,%2,iSatIcon,iSelIcon FROM %3 ORDER BY %1")
                    .arg(codeField, textField, table);
    } else {
        q.SQL = QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, codeField);
    }
    if (!q.tryOpen(client::msg::LookupTreeFailed, tree.window())) return false;
    SortNoNesting nesting;
    QList<QTreeWidgetItem*> nodes;
    const bool pictures = q.hasField(u"iSatIcon") && q.hasField(u"iSelIcon");
    for (; !q.Eof(); q.Next()) {
        const QString code = q.field(codeField).asString();
        codeList << code;
        const int parent = nesting.place(nesting.normalised(code), int(nodes.size()));
        auto* node = parent < 0 ? new QTreeWidgetItem(&tree) : new QTreeWidgetItem(nodes.at(parent));
        node->setText(0, q.field(textField).asString());
        if (mode == -1) node->setData(0, Qt::UserRole, int(q.field(u"iSerNo").asInteger()));
        if (pictures)
            SharedImages::setImages(*node, int(q.field(u"iSatIcon").asInteger()),
                                    int(q.field(u"iSelIcon").asInteger()));
        nodes << node;
    }
    q.Close();
    return true;
}
