#include "tfmcomlinkmanbirthday.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "companykinds.h"
#include "custtoolsmessages.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formwidgets.h"
#include "query/tclientquery.h"
#include "reports/gridprint.h"
#include "sheets/sheetcolumns.h"

namespace {

struct Column {
    const char* caption;
    int width;
    sheets::ColumnKind kind = sheets::ColumnKind::Text;
};
constexpr Column Columns[] = {
    {"打钩选中", 110}, {"姓名", 70}, {"性别", 40},  {"手机", 100}, {"生日", 80, sheets::ColumnKind::Date},
    {"部门", 70},      {"职务", 70}, {"单位", 160}, {"业务员", 70}};
enum { ColCategory, ColName, ColSex, ColMobile, ColBirth, ColDept, ColDuty, ColCompany, ColSalesman };

// A small head-and-shoulders picture in the colour of the sex.
QIcon sexIcon(const QString& sex) {
    static const QIcon male = [] {
        QPixmap pm(16, 16);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2F, 0x6F, 0xD0));
        p.drawEllipse(QRectF(5, 1.5, 6, 6));
        p.drawRoundedRect(QRectF(3, 8.5, 10, 6.5), 3, 3);
        return QIcon(pm);
    }();
    static const QIcon female = [] {
        QPixmap pm(16, 16);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xD8, 0x4A, 0x8A));
        p.drawEllipse(QRectF(5, 1.5, 6, 6));
        QPolygonF skirt;
        skirt << QPointF(8, 8) << QPointF(13.5, 15) << QPointF(2.5, 15);
        p.drawPolygon(skirt);
        return QIcon(pm);
    }();
    if (sex.trimmed() == QStringLiteral("男")) return male;
    if (sex.trimmed() == QStringLiteral("女")) return female;
    return QIcon();
}

}  // namespace

const ContactKind& TFmComLinkManBirthday::kindOf(int moduleCode) {
    if (const ContactKind* k = ContactKinds::byTable(moduleCode)) return *k;
    if (const CompanyKind* c = CompanyKinds::byCode(moduleCode)) return c->contacts();
    return ContactKinds::all().front();
}

TFmComLinkManBirthday::TFmComLinkManBirthday(TDM& dm, int moduleCode, int mode, QWidget* parent)
    : QDialog(parent), ModuleCode(moduleCode), Mode(mode), m_dm(dm), m_kind(kindOf(moduleCode)) {
    setObjectName(QStringLiteral("FmComLinkManBirthday"));
    setWindowTitle(mode == MyContacts ? QStringLiteral("我的联系人过生日的")
                                      : QStringLiteral("所有联系人过生日的"));
    resize(820, 480);

    const QDate today = m_dm.helpers().today();
    SE_Year = FormWidgets::spinBox("SE_Year", 1, 10000, 1, this);
    SE_Year->setValue(today.year());
    SE_Month = FormWidgets::spinBox("SE_Month", 1, 12, 1, this);
    SE_Month->setValue(today.month());
    SBtn_Refresh = FormWidgets::button("SBtn_Refresh", "刷新", this);
    SBtn_SelectAll = FormWidgets::button("SBtn_SelectAll", "全选", this);
    SBtn_Invert = FormWidgets::button("SBtn_Invert", "反选", this);
    SBtn_Sms = FormWidgets::button("SBtn_Sms", "短信祝福", this);
    SBtn_Print = FormWidgets::button("SBtn_Print", "打印", this);
    SBtn_Export = FormWidgets::button("SBtn_Export", "导出", this);
    SBtn_Close = FormWidgets::button("SBtn_Close", "退出", this);

    LV_Main = FormWidgets::reportList("LV_Main", Columns, this);
    sheets::setColumnKinds(*LV_Main, Columns);

    auto* top = new QHBoxLayout;
    top->addWidget(SE_Year);
    top->addWidget(new QLabel(QStringLiteral("年"), this));
    top->addWidget(SE_Month);
    top->addWidget(new QLabel(QStringLiteral("月"), this));
    top->addWidget(SBtn_Refresh);
    top->addSpacing(16);
    top->addWidget(SBtn_SelectAll);
    top->addWidget(SBtn_Invert);
    top->addWidget(SBtn_Sms);
    top->addStretch();
    top->addWidget(SBtn_Print);
    top->addWidget(SBtn_Export);
    top->addWidget(SBtn_Close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(top);
    layout->addWidget(LV_Main, 1);
    FormWidgets::setDefaultButton(this, nullptr);

    connect(SBtn_Refresh, &QPushButton::clicked, this, &TFmComLinkManBirthday::Fill);
    connect(SBtn_SelectAll, &QPushButton::clicked, this, [this] { TDM::CheckAllListItems(*LV_Main, 0); });
    connect(SBtn_Invert, &QPushButton::clicked, this, [this] { TDM::InvertListItemChecks(*LV_Main, 0); });
    connect(SBtn_Sms, &QPushButton::clicked, this, &TFmComLinkManBirthday::SBtn_SmsClick);
    connect(SBtn_Print, &QPushButton::clicked, this, &TFmComLinkManBirthday::SBtn_PrintClick);
    connect(SBtn_Export, &QPushButton::clicked, this, &TFmComLinkManBirthday::SBtn_ExportClick);
    connect(SBtn_Close, &QPushButton::clicked, this, &QDialog::reject);
    connect(LV_Main, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { LV_MainDblClick(item); });

    RightsString = m_dm.GetModuleRights(ModuleCode);
    Fill();
}

QString TFmComLinkManBirthday::title() const {
    return QString::number(SE_Year->value()) + u'年' + QString::number(SE_Month->value()) +
           QStringLiteral("月过生日的");
}

bool TFmComLinkManBirthday::Fill() {
    TClientQuery q(m_dm.dmNormal().pool());
    const QString table = QString::fromUtf8(m_kind.table);
    const QString month = QStringLiteral(" (Month(b.dtBirth)=:MyMonthbeg) AND (b.dtBirth > 1) ");
    // A user's companies are those whose salesperson field is exactly his name; a company shared
    // by several salespeople ("A,B") is nobody's here.
    if (Mode == MyContacts)
        q.SQL = QStringLiteral("SELECT b.*,c.sResponPeople as myyewyuan FROM ") + table +
                QStringLiteral(" as b ,") + QString::fromUtf8(m_kind.companyTable) +
                QStringLiteral(" as c  WHERE ") + month +
                QStringLiteral(" AND (c.sResponPeople=:asResponPeople) AND (b.") +
                QString::fromUtf8(m_kind.linkColumn) + QStringLiteral("=c.iID) ") +
                QStringLiteral("  ORDER BY dtBirth ");
    else
        q.SQL = QStringLiteral("SELECT b.* FROM ") + table + QStringLiteral(" as b WHERE ") + month +
                QStringLiteral("  ORDER BY dtBirth ");
    q.param(u"MyMonthbeg") = SE_Month->value();
    if (Mode == MyContacts) q.param(u"asResponPeople") = m_dm.CurrentUserName;
    if (!q.tryOpen(customers::msg::BirthdayReadFailed, this)) return false;

    LV_Main->clear();
    QList<QTreeWidgetItem*> items;
    for (; !q.Eof(); q.Next()) {
        auto* item = new QTreeWidgetItem;
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(ColCategory, Qt::Unchecked);
        item->setData(ColCategory, Qt::UserRole, q.field(u"iID").asInteger());
        const QString sex = q.field(u"sSex").asString();
        item->setIcon(ColCategory, sexIcon(sex));
        item->setText(ColCategory, q.field(u"sSortName").asString());
        item->setText(ColName, q.field(u"sName").asString());
        item->setText(ColSex, sex);
        item->setText(ColMobile, q.field(u"sMobel").asString());
        item->setText(ColBirth,
                      q.field(u"dtBirth").asDateTime().date().toString(QStringLiteral("yyyy-MM-dd")));
        item->setText(ColDept, q.field(u"sDept").asString());
        item->setText(ColDuty, q.field(u"sDuty").asString());
        item->setText(ColCompany, q.field(u"sCompany").asString());
        item->setText(ColSalesman, q.field(Mode == MyContacts ? u"myyewyuan" : u"sReserve1").asString());
        items << item;
    }
    LV_Main->addTopLevelItems(items);
    return true;
}

QString TFmComLinkManBirthday::tickedMobiles(bool* limitReached) const {
    QStringList numbers;
    bool more = false;
    for (int i = 0; i < LV_Main->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = LV_Main->topLevelItem(i);
        if (item->checkState(ColCategory) != Qt::Checked) continue;
        const QString mobile = item->text(ColMobile).trimmed();
        if (mobile.isEmpty()) continue;
        if (numbers.size() == MaxSmsNumbers) {
            more = true;
            break;
        }
        numbers << mobile;
    }
    if (limitReached) *limitReached = more;
    return numbers.join(u',');
}

void TFmComLinkManBirthday::SBtn_SmsClick() {
    bool limit = false;
    const QString numbers = tickedMobiles(&limit);
    if (limit) ui::Dialogs::show(this, customers::msg::BirthdaySmsLimit);
    if (numbers.isEmpty()) {
        ui::Dialogs::show(this, customers::msg::BirthdayNoMobiles);
        return;
    }
    m_dm.ShowSendSms(numbers, QStringLiteral("祝您生日快乐"), this);
}

void TFmComLinkManBirthday::SBtn_PrintClick() {
    GridPrint::Options o;
    o.title = QStringLiteral("打印");
    o.pageTenthsMm = QSizeF(2100, 2970);
    o.rowNumberCaption = QStringLiteral("No");
    o.gridLines = true;
    o.caption = GridPrint::Band{};
    o.header.set(GridPrint::Part::Centre, title());
    o.header.family = QStringLiteral("宋体");
    o.header.pointSize = 9;
    GridPrint::preview(GridPrint::fromView(*LV_Main), o, false, this,
                       [this](QWidget*) { SBtn_ExportClick(); });
}

void TFmComLinkManBirthday::SBtn_ExportClick() {
    m_dm.dmNormal().ExportListViewToExcel(LV_Main, title());
}

void TFmComLinkManBirthday::LV_MainDblClick(QTreeWidgetItem* item) {
    if (!item) return;
    // The window's module (the opener's owner code) decides whose rights the form narrows: an
    // own-records group holds its view's rights, not those of the contact table.
    m_dm.OpenRecordEditor(0, m_dm.CurrentUserId, m_dm.CurrentUserName, m_kind.tableCode, ModuleCode,
                          item->data(ColCategory, Qt::UserRole).toLongLong(), QString(), RightsString, 0, 0,
                          1, 0, this);
}
