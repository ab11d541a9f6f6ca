#include "tfmjudgecustom.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "customerkeys.h"
#include "custtoolsmessages.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/userlists.h"
#include "formwidgets.h"
#include "media/sharedimages.h"
#include "query/tclientquery.h"

namespace {

const QString Approved = QStringLiteral("已审核");
const QString MessageKey = QLatin1StringView(customerkeys::ApprovalMessage);
// The pictures of a pending and an approved row.
constexpr int PendingImage = 125, ApprovedImage = 24;

struct JudgeColumn {
    const char* caption;
    const char* field;  // nullptr: the entry date
    int width;
};
constexpr JudgeColumn JudgeColumns[] = {
    {"审核状态", "sJudge", 70},  {"录入日期", nullptr, 80}, {"业务员", "sResponPeople", 70},
    {"单位名称", "sName", 170},  {"类别", "sSortName", 80}, {"来源", "sOringal", 60},
    {"主联系人", "sMainlm", 70}, {"电话", "sPhone", 100},   {"传真", "sfax", 100},
    {"邮件", "semail", 120},     {"网址", "sweb", 120},     {"地址", "sAddress", 160},
    {"邮编", "sPostcode", 60},   {"国家", "sCountry", 60},  {"省份", "sProvince", 60},
    {"城市", "sCity", 60},       {"行业", "sZone", 60},
};
enum { JudgeCol, JudgeDateCol, JudgeSalesmanCol };

const QString SelectColumns = QStringLiteral(
    " iID,sJudge,ddate,sResponPeople,sName,sSortName,sOringal,sMainlm,sPhone,sfax,semail,sweb,sAddress,"
    "sPostcode ,sCountry,sProvince,sCity,sZone");

bool isOwnView(int code) {
    return code == 6104 || code == 6105 || code == 6106;
}

}  // namespace

TFmJudgeCustom::TFmJudgeCustom(TDM& dm, int baseCode, int moduleCode, QWidget* parent)
    : QDialog(parent), BaseCode(baseCode), ModuleCode(moduleCode), m_dm(dm) {
    setObjectName(QStringLiteral("FmJudgeCustom"));
    setWindowTitle(QStringLiteral("审核单位资料"));
    resize(860, 480);

    CHB_SendMsg = FormWidgets::checkBox("CHB_SendMsg", "审核后发消息给业务员", this);
    SBtn_Refresh = FormWidgets::button("SBtn_Refresh", "刷新", this);
    SBtn_Judge = FormWidgets::button("SBtn_Judge", "审核确认", this);
    SBtn_Close = FormWidgets::button("SBtn_Close", "退出", this);
    LV_Main = FormWidgets::reportList("LV_Main", JudgeColumns, this);

    auto* top = new QHBoxLayout;
    top->addWidget(SBtn_Refresh);
    top->addWidget(SBtn_Judge);
    top->addSpacing(16);
    top->addWidget(CHB_SendMsg);
    top->addStretch();
    top->addWidget(SBtn_Close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(top);
    layout->addWidget(LV_Main, 1);
    FormWidgets::setDefaultButton(this, nullptr);

    RightsString = m_dm.GetModuleRights(ModuleCode);
    CHB_SendMsg->setChecked(m_dm.ReadRegString(MessageKey) == QStringLiteral("1"));
    connect(CHB_SendMsg, &QCheckBox::clicked, this, [this](bool on) {
        m_dm.WriteRegString(MessageKey, on ? QStringLiteral("1") : QStringLiteral("0"));
    });
    connect(SBtn_Refresh, &QPushButton::clicked, this, &TFmJudgeCustom::Fill);
    connect(SBtn_Judge, &QPushButton::clicked, this, &TFmJudgeCustom::SBtn_JudgeClick);
    connect(SBtn_Close, &QPushButton::clicked, this, &QDialog::reject);

    if (m_dm.CurrentUser.title == QStringLiteral("销售主管")) {
        setWindowTitle(QStringLiteral("销售主管审核本用户组的客户单位"));
        SupervisorGroup = m_dm.CurrentUser.userGroupNo;
        SupervisedUsers = m_dm.GetGroupUserNames(SupervisorGroup);
    }
    Fill();
}

bool TFmJudgeCustom::Fill() {
    TClientQuery q(m_dm.dmNormal().pool());
    QStringList names;
    if (isOwnView(ModuleCode) && SupervisorGroup >= -9) {
        const QString filter =
            UserLists::supervisorFilter(QStringLiteral("sResponPeople"), SupervisedUsers, names);
        q.SQL = QStringLiteral("SELECT TOP 100 ") + SelectColumns +
                QStringLiteral(" FROM tlcustomercom WHERE (sJudge<>'已审核') ") + filter +
                QStringLiteral(" ORDER BY dDate  DESC");
        for (qsizetype i = 0; i < names.size(); ++i) q.param(QStringLiteral("aName%1").arg(i)) = names[i];
    } else {
        q.SQL = QStringLiteral("SELECT TOP 100 ") + SelectColumns +
                QStringLiteral(" FROM tlcustomercom WHERE (sJudge<>'已审核') ORDER BY dDate DESC");
    }
    if (!q.tryOpen(customers::msg::JudgeReadFailed, this)) return false;

    LV_Main->clear();
    const QBrush shade(QColor(0xE1, 0xF0, 0xFF));  // stored $FFF0E1
    QList<QTreeWidgetItem*> items;
    // The hundredth place's ties stay out: the list stops at 100 rows.
    for (; !q.Eof() && items.size() < MaxRows; q.Next()) {
        auto* item = new QTreeWidgetItem;
        item->setData(JudgeCol, Qt::UserRole, q.field(u"iID").asInteger());
        SharedImages::setImages(*item, PendingImage, PendingImage);
        for (int c = 0; c < int(std::size(JudgeColumns)); ++c) {
            if (JudgeColumns[c].field) {
                item->setText(c, q.field(QString::fromLatin1(JudgeColumns[c].field)).asString());
                continue;
            }
            const QDate d = q.field(u"ddate").asDateTime().date();
            item->setText(c, d.isValid() && d > QDate(1899, 12, 31) ? d.toString(QStringLiteral("yyyy-MM-dd"))
                                                                    : QString());
        }
        if (items.size() % 2 == 1)
            for (int c = 0; c < int(std::size(JudgeColumns)); ++c) item->setBackground(c, shade);
        items << item;
    }
    LV_Main->addTopLevelItems(items);
    return true;
}

bool TFmJudgeCustom::SBtn_JudgeClick() {
    QTreeWidgetItem* item = LV_Main->currentItem();
    if (!item || !item->isSelected()) {
        ui::Dialogs::show(this, customers::msg::JudgeNoRow);
        return false;
    }
    if (!m_dm.HasRight(RightsString, 4, 0, this)) return false;
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral("UPDATE tlcustomercom SET sJudge='已审核' WHERE iID=:aiID");
    q.param(u"aiID") = item->data(JudgeCol, Qt::UserRole).toLongLong();
    if (!q.tryExecSQL(customers::msg::JudgeWriteFailed, this)) return false;
    if (q.RowsAffected() < 1) {
        ui::Dialogs::show(this, customers::msg::JudgeWriteFailed);
        return false;
    }
    item->setText(JudgeCol, Approved);
    SharedImages::setImages(*item, ApprovedImage, ApprovedImage);
    const QString salesperson = item->text(JudgeSalesmanCol).trimmed();
    if (CHB_SendMsg->isChecked() && !salesperson.isEmpty()) {
        const QString text = m_dm.helpers().now().toString(QStringLiteral("yy-MM-dd")) +
                             m_dm.CurrentUserName + QStringLiteral("[已审核] ") + item->text(JudgeCol);
        m_dm.dmNormal().SendMessageToUsers(text, item->text(JudgeSalesmanCol), -1, -2);
    }
    return true;
}
