#include "openbillspage.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QWidget>

#include "booking/moneyamount.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formlayout.h"
#include "formwidgets.h"
#include "query/clientfield.h"
#include "query/connectionpool.h"
#include "query/tclientquery.h"

namespace openbills {

namespace {

enum OpenBillRole { OpenBillIdRole = Qt::UserRole, OpenBillNoRole };
enum OpenBillColumn { OpenBillTick, OpenBillAmount, OpenBillDate };

}  // namespace

Page makePage(QWidget* parent, const char* openCaption, const char* saveAllCaption) {
    Page p;
    p.page = new QWidget(parent);
    p.page->setObjectName(QStringLiteral("TS_Batch"));
    p.list = FormWidgets::reportList(
        "LV_Left", {QString(), QString::fromUtf8(openCaption), QStringLiteral("日期")}, {18, 75, 52}, p.page);
    p.list->setRootIsDecorated(false);
    p.list->setSortingEnabled(false);
    p.list->setSelectionBehavior(QAbstractItemView::SelectRows);
    p.list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    p.refresh = FormWidgets::button("Sbtn_Refresh", "刷新", p.page);
    p.saveAll = FormWidgets::button("SBtn_SaveAll", saveAllCaption, p.page);
    p.sum = FormWidgets::button("Sbtn_SumSelect", "合计", p.page);
    p.sum->setToolTip(QStringLiteral("合计打钩选中的单据"));
    p.page->setLayout(ui::build(
        *p.page,
        ui::column({"LV_Left", ui::row({"Sbtn_Refresh", "Sbtn_SumSelect", ui::stretch(), "SBtn_SaveAll"})})));
    return p;
}

double load(QTreeWidget& list, ConnectionPool& pool, const char* openAmount, qint64 customer, qint64 dealer,
            const QString& categoryPrefix) {
    const QString open = QString::fromLatin1(openAmount);
    TClientQuery q(pool);
    QString sql = u"SELECT iID," + open + u" AS myopen,dDate,sNo FROM tlsalebill WHERE (" + open +
                  u">0) AND (sHabitus='进行中') AND " +
                  (dealer > 0 ? QStringLiteral("(iFK6066=:aiFK)") : QStringLiteral("(iFK6061=:aiFK)"));
    if (!categoryPrefix.isEmpty()) sql += QStringLiteral(" AND (sSortNo LIKE :asSortNo)");
    q.SQL = sql + QStringLiteral(" ORDER BY dDate ASC, iID ASC");
    q.param(u"aiFK") = dealer > 0 ? dealer : customer;
    if (!categoryPrefix.isEmpty()) q.param(u"asSortNo") = QString(categoryPrefix + u'%');
    q.Open();
    list.clear();
    double total = 0;
    for (; !q.Eof(); q.Next()) {
        const double amount = booking::cents(q.field(u"myopen").asFloat());
        auto* item = new QTreeWidgetItem(
            &list, {QString(), QString::number(amount, 'f', 2),
                    q.field(u"dDate").asDateTime().date().toString(QStringLiteral("yyMMdd"))});
        item->setData(OpenBillTick, OpenBillIdRole, q.field(u"iID").asInteger());
        item->setData(OpenBillTick, OpenBillNoRole, q.field(u"sNo").asString());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(OpenBillTick, Qt::Checked);
        total += amount;
    }
    return booking::cents(total);
}

QList<qint64> tickedBills(const QTreeWidget& list) {
    QList<qint64> ids;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        if (list.topLevelItem(i)->checkState(OpenBillTick) == Qt::Checked)
            ids << list.topLevelItem(i)->data(OpenBillTick, OpenBillIdRole).toLongLong();
    return ids;
}

double tickedTotal(const QTreeWidget& list) {
    double total = 0;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list.topLevelItem(i);
        if (item->checkState(OpenBillTick) == Qt::Checked) total += item->text(OpenBillAmount).toDouble();
    }
    return booking::cents(total);
}

Recipients makeRecipients(QWidget* parent, TDM& dm, const char* sendKey, const char* namesKey) {
    Recipients r{.send = FormWidgets::checkBox("CHB_AutoMsgRmd", "发消息", parent),
                 .names = FormWidgets::lineEdit("Edt_RemdSenPro", parent),
                 .pick = FormWidgets::button("SBtn_GetMsgLmLit", "...", parent),
                 .sendKey = sendKey,
                 .namesKey = namesKey};
    r.names->setToolTip(QStringLiteral("写用户名，多个人用逗号隔开"));
    r.pick->setFixedWidth(28);
    r.names->hide();
    r.pick->hide();
    QObject::connect(r.pick, &QPushButton::clicked, r.pick, [&dm, r] {
        QString chosen;
        dm.dmNormal().SelectLoginUsers(r.names->text(), 0, -100, QString(), chosen, r.pick->window());
        r.names->setText(chosen.trimmed());
        dm.WriteRegString(QLatin1String(r.namesKey), chosen.trimmed());
    });
    QObject::connect(r.send, &QCheckBox::toggled, r.send, [&dm, r](bool on) {
        r.names->setVisible(on);
        r.pick->setVisible(on);
        dm.WriteRegString(QLatin1String(r.sendKey), on ? QStringLiteral("1") : QStringLiteral("0"));
    });
    return r;
}

void restoreRecipients(TDM& dm, const Recipients& r) {
    if (dm.ReadRegString(QLatin1String(r.sendKey)) == u"1") r.send->setChecked(true);
    r.names->setText(dm.ReadRegString(QLatin1String(r.namesKey)));
}

void sendToRecipients(TDM& dm, const Recipients& r, const QString& message) {
    const QString to = r.names->text().trimmed();
    if (r.send->isChecked() && !to.isEmpty()) dm.dmNormal().SendMessageToUsers(message, to, -1, -2);
}

}  // namespace openbills
