#include "companypool.h"

#include <QTreeWidget>

#include "query/tclientquery.h"

namespace companypool {

namespace {

constexpr PoolKind Kinds[] = {
    {6061, "tlcustomercom", "tlcustlm", "iFK6061", 6511, "qdkhdd_bhq", "qdkhdd_qjq", "gxkhc_izysort"},
    {6066, "tlsalecustom", "tlsalelm", "iFK6066", 6526, "qdjxdd_bhq", "qdjxdd_qjq", "gxjxc_izysort"},
    {7002, "tjsupplcust", "tlsuppllm", "iFK7002", 7002, "", "", ""},
};

// 1899-12-31 and before are no date.
bool isDate(const QDateTime& d) {
    return d.isValid() && d.date() > QDate(1899, 12, 31);
}

}  // namespace

QString poolMarker() {
    return QStringLiteral("团队共享");
}

const PoolKind* kindOf(int tableCode) {
    if (tableCode == 6104) tableCode = 6061;
    if (tableCode == 6105) tableCode = 6066;
    for (const PoolKind& k : Kinds)
        if (k.tableCode == tableCode) return &k;
    return nullptr;
}

QString columnList() {
    return QStringLiteral(
        "iID,sNo,sName,sMainlm,sPhone,sFax,sEmail,dDate,sResponPeople,sWritePeople,sSortNo,sSortName,sMemo,"
        "sReserve1,sMainlm,sWeb,sOringal,dReserve1,dReserve2");
}

QString neverContacted() {
    return QStringLiteral("(DRESERVE2 IS null OR DRESERVE2<=1)");
}

QStringList listHeaders() {
    return {QStringLiteral("客户"),     QStringLiteral("类别"),     QStringLiteral("业务员"),
            QStringLiteral("录入日期"), QStringLiteral("上次联系"), QStringLiteral("距今")};
}

void fillItem(QTreeWidgetItem& item, const TClientQuery& row, const QDate& today) {
    item.setData(0, Qt::UserRole, row.field(u"iID").asInteger());
    item.setText(0, row.field(u"sName").asString());
    item.setText(1, row.field(u"sSortName").asString());
    item.setText(2, row.field(u"sResponPeople").asString());
    const QDateTime entered = row.field(u"dDate").asDateTime();
    item.setText(3, isDate(entered) ? entered.date().toString(QStringLiteral("yyyy-MM-dd")) : QString());
    const QDateTime last = row.field(u"dReserve2").asDateTime();
    if (isDate(last)) {
        item.setText(4, last.date().toString(QStringLiteral("yyyy-MM-dd")));
        item.setText(5, QString::number(last.date().daysTo(today)) + QStringLiteral("天前"));
    } else {
        item.setText(4, QString());
        item.setText(5, QString());
    }
}

qint64 itemId(const QTreeWidgetItem& item) {
    return item.data(0, Qt::UserRole).toLongLong();
}

QTreeWidgetItem* addCheckedCompany(QTreeWidget& list, qint64 id, const QString& name, int columns) {
    auto* item = new QTreeWidgetItem(&list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Checked);
    item->setData(0, Qt::UserRole, id);
    item->setText(0, name);
    for (int c = 1; c < columns; ++c) item->setText(c, QString());
    return item;
}

int storedDays(const QString& stored, int fallback) {
    bool ok = false;
    const int days = stored.trimmed().toInt(&ok);
    return ok ? days : fallback;
}

}  // namespace companypool
