#include "tfmserccusttool.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

#include "busycursor.h"
#include "custtoolsmessages.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formwidgets.h"
#include "jetdate.h"
#include "media/sharedimages.h"
#include "query/tclientquery.h"

namespace {

const QString Placeholder = QStringLiteral("查询内容");
const QString TeamShared = QStringLiteral("团队共享");
const QString DateFormat = QStringLiteral("yyyy-MM-dd");

struct SearchColumn {
    const char* caption;
    int width;
};
constexpr SearchColumn SearchColumns[] = {{"单位名称", 168},    {"业务员", 78},   {"类别", 110},
                                          {"上次联系日期", 85}, {"距今天数", 62}, {"录入日期", 82}};
enum { FoundNameCol, FoundSalesmanCol };

// The LIKE pattern "%text%" with the text's own wildcards and escape character escaped by '\'.
QString containing(const QString& text, bool& escaped) {
    QString out;
    for (QChar c : text) {
        if (c == u'%' || c == u'_' || c == u'\\') {
            out += u'\\';
            escaped = true;
        }
        out += c;
    }
    return u'%' + out + u'%';
}

// The title strip's picture: a magnifier on the strip's blue.
QPixmap titlePicture() {
    QPixmap pm(22, 22);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2.2));
    p.drawEllipse(QRectF(3, 3, 11, 11));
    p.drawLine(QPointF(12.5, 12.5), QPointF(19, 19));
    return pm;
}

QIcon plainIcon(const char* glyph, const QColor& colour) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 2));
    const QString g = QString::fromLatin1(glyph);
    if (g == u"+") {
        p.drawLine(QPointF(8, 3), QPointF(8, 13));
        p.drawLine(QPointF(3, 8), QPointF(13, 8));
    } else if (g == u"x") {
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
    } else if (g == u"?") {
        p.drawEllipse(QRectF(2.5, 2.5, 8, 8));
        p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
    } else {
        p.drawRect(QRectF(3, 2.5, 10, 11));
        p.drawLine(QPointF(5.5, 6), QPointF(10.5, 6));
        p.drawLine(QPointF(5.5, 9), QPointF(10.5, 9));
    }
    return QIcon(pm);
}

}  // namespace

TFmSercCustTool::TFmSercCustTool(TDM& dm, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_dm(dm) {
    setObjectName(QStringLiteral("FmSercCustTool"));
    setWindowTitle(QStringLiteral("业务单位快速查询"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(262, 304);
    FormWidgets::fillBackground(this, Qt::white);

    Pnl_Top = new QWidget(this);
    Pnl_Top->setObjectName(QStringLiteral("Pnl_Top"));
    Pnl_Top->setFixedHeight(28);
    FormWidgets::fillBackground(Pnl_Top, QColor(0x2B, 0x6C, 0xB5));
    Img_Top = FormWidgets::picture("Img_Top", titlePicture(), Pnl_Top);
    Img_Top->setCursor(Qt::SizeAllCursor);
    Lbl_Title = FormWidgets::label("Lbl_Title", "业务单位速查", Pnl_Top);
    FormWidgets::setTextColour(Lbl_Title, Qt::white);
    Lbl_Title->installEventFilter(this);
    SpeedButton1 = FormWidgets::toolButton("SpeedButton1", "关闭", plainIcon("x", Qt::white), Pnl_Top);
    auto* strip = new QHBoxLayout(Pnl_Top);
    strip->setContentsMargins(4, 2, 2, 2);
    strip->addWidget(Img_Top);
    strip->addWidget(Lbl_Title, 1);
    strip->addWidget(SpeedButton1);
    Img_Top->installEventFilter(this);

    SBtn_New =
        FormWidgets::toolButton("SBtn_New", "添加新客户", plainIcon("+", QColor(0x2B, 0x8A, 0x3E)), this);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Pnl_SearchFrame"));
    frame->setStyleSheet(QStringLiteral(
        "#Pnl_SearchFrame { border: 1px solid #9DB7D5; border-radius: 9px; background: white; }"));
    Edt_Search = FormWidgets::lineEdit("Edt_Search", frame);
    Edt_Search->setFrame(false);
    Edt_Search->setProperty("Tag", 0);
    Edt_Search->installEventFilter(this);
    auto* inFrame = new QHBoxLayout(frame);
    inFrame->setContentsMargins(8, 1, 8, 1);
    inFrame->addWidget(Edt_Search);
    SBtn_SearchCust = FormWidgets::toolButton("SBtn_SearchCust", "快速查询客户",
                                              plainIcon("?", QColor(0x2B, 0x6C, 0xB5)), this);
    SBtn_Edit =
        FormWidgets::toolButton("SBtn_Edit", "客户详细信息", plainIcon("e", QColor(0x55, 0x55, 0x55)), this);
    SBtn_Edit->setProperty("Tag", 0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(2);
    row->addWidget(SBtn_New);
    row->addWidget(frame, 1);
    row->addWidget(SBtn_SearchCust);
    row->addWidget(SBtn_Edit);

    LV_Main = FormWidgets::reportList("LV_Main", SearchColumns, this);
    LV_Main->setSortingEnabled(false);
    LV_Main->header()->setSectionsClickable(false);
    FormWidgets::setRowStyle(*LV_Main, QStringLiteral("QTreeView::item { border-right: 1px solid #e0e0e0; "
                                                      "border-bottom: 1px solid #e0e0e0; }"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(Pnl_Top);
    layout->addLayout(row);
    layout->addWidget(LV_Main, 1);

    connect(SpeedButton1, &QToolButton::clicked, this, &QWidget::close);
    connect(SBtn_SearchCust, &QToolButton::clicked, this, &TFmSercCustTool::SBtn_SearchCustClick);
    connect(SBtn_Edit, &QToolButton::clicked, this, &TFmSercCustTool::SBtn_EditClick);
    connect(SBtn_New, &QToolButton::clicked, this, &TFmSercCustTool::SBtn_NewClick);
    connect(Edt_Search, &QLineEdit::returnPressed, this, &TFmSercCustTool::SBtn_SearchCustClick);
    connect(LV_Main, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (LV_Main->currentItem()) SBtn_EditClick();
    });

    // The module: 6061 wins when the user holds both.
    int code = 0;
    if (m_dm.ModuleTreeCodes.contains(6104)) code = 6104;
    if (m_dm.ModuleTreeCodes.contains(6061)) code = 6061;
    SBtn_Edit->setProperty("Tag", code);
    ModuleRights = m_dm.GetModuleRights(code);
    LoadCategoryRight(code);
    if (code == 6104)
        setWindowTitle(QStringLiteral("查询[我的客户]"));
    else if (code == 6061)
        setWindowTitle(ModuleRights.mid(4, 1) == u"1" ? QStringLiteral("查询[客户管理]按业务员是我过滤")
                                                      : QStringLiteral("查询[客户管理]"));
    Pnl_Top->setToolTip(windowTitle());
    Edt_Search->setText(Placeholder);
    FormWidgets::setTextColour(Edt_Search, Qt::gray);
}

int TFmSercCustTool::module() const {
    return SBtn_Edit->property("Tag").toInt();
}

void TFmSercCustTool::LoadCategoryRight(int moduleCode) {
    GrantedPrefix = QString::fromLatin1(NoGrantMarker);
    GrantedName = QStringLiteral("没有任何授权");
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral(
        "SELECT a.*,b.iReserve2 FROM TllMyBaseInfo as a RIGHT JOIN tllSysUserLicense as b On "
        "(a.IDinfo=b.iReserve2) WHERE  (b.iUserGroupNo=:aiGroup) AND (b.iSerNo=:aiSerNo)");
    q.param(u"aiGroup") = m_dm.CurrentUser.userGroupNo;
    q.param(u"aiSerNo") = moduleCode;
    if (!q.tryOpen(customers::msg::QuickRightFailed, this)) return;
    QColor colour = Qt::black;
    if (q.Eof()) {
        GrantedPrefix.clear();
        GrantedName = QStringLiteral("可选择[全部类别]");
        setWindowTitle(GrantedName);
    } else if (q.field(u"iReserve2").asInteger() <= 0) {
        GrantedPrefix.clear();
        GrantedName = QStringLiteral("授权管理[全部类别]");
        setWindowTitle(GrantedName);
    } else if (!q.field(u"sSortNo").asString().isEmpty()) {
        GrantedPrefix = q.field(u"sSortNo").asString();
        GrantedName = q.field(u"sName").asString();
        setWindowTitle(QStringLiteral(" 您被授权管理[") + GrantedName + u']');
    } else {
        setWindowTitle(QStringLiteral("没有任何授权：授权您管理的类别已被删除，请重新授权！"));
        colour = Qt::red;
    }
    // The window's font colour, as every caption of it shows.
    FormWidgets::setTextColour(this, colour);
    FormWidgets::setTextColour(Lbl_Title,
                               colour == Qt::red ? QColor(Qt::red).lighter(170) : QColor(Qt::white));
}

void TFmSercCustTool::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TFmSercCustTool::FormShow() {
    // A handed text reads as typed; none leaves the grey hint.
    if (!Edt_Search->hasFocus()) {
        if (Edt_Search->text().trimmed().isEmpty()) Edt_Search->setText(Placeholder);
        FormWidgets::setTextColour(Edt_Search, Edt_Search->text() == Placeholder ? Qt::gray : Qt::black);
    }
    if (Edt_Search->property("Tag").toInt() == 1) SBtn_SearchCustClick();
}

void TFmSercCustTool::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Losing the focus hides the window; it stays alive for the next call.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()) hide();
}

bool TFmSercCustTool::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edt_Search) {
        if (event->type() == QEvent::FocusIn) {
            FormWidgets::setTextColour(Edt_Search, Qt::black);
            if (Edt_Search->text().trimmed() == Placeholder) Edt_Search->clear();
        } else if (event->type() == QEvent::FocusOut) {
            FormWidgets::setTextColour(Edt_Search, Qt::gray);
            if (Edt_Search->text().trimmed().isEmpty()) Edt_Search->setText(Placeholder);
        }
        return false;
    }
    if (watched == Img_Top || watched == Lbl_Title) {
        auto* mouse = dynamic_cast<QMouseEvent*>(event);
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                if (mouse->button() == Qt::LeftButton) {
                    m_dragging = true;
                    m_dragFrom = mouse->globalPosition().toPoint();
                }
                break;
            case QEvent::MouseMove:
                if (m_dragging && (mouse->buttons() & Qt::LeftButton)) {
                    const QPoint at = mouse->globalPosition().toPoint();
                    move(pos() + at - m_dragFrom);
                    m_dragFrom = at;
                }
                break;
            case QEvent::MouseButtonRelease:
                m_dragging = false;
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QTreeWidgetItem* TFmSercCustTool::addRow(const QStringList& cells, qint64 id, int image) {
    auto* item = new QTreeWidgetItem(cells);
    item->setData(FoundNameCol, Qt::UserRole, id);
    SharedImages::setImages(*item, image, image);
    return item;
}

void TFmSercCustTool::SBtn_SearchCustClick() {
    Edt_Search->setProperty("Tag", 0);
    const QString text = Edt_Search->text().trimmed();
    if (text.isEmpty() || (text == Placeholder && !Edt_Search->hasFocus())) return;
    ui::BusyCursor busy;
    SearchCustomers(text);
}

int TFmSercCustTool::SearchCustomers(const QString& text) {
    LV_Main->clear();
    bool escaped = false;
    const QString pattern = containing(text, escaped);
    const QString escape = escaped ? QStringLiteral(" ESCAPE '\\'") : QString();
    QString where = QStringLiteral(" (");
    const char* const terms[][2] = {
        {"a.sPhone", "asPhone"},   {"a.sFax", "asFax"},           {"a.sName", "asName"},
        {"a.sMainlm", "asMainlm"}, {"a.sWeb", "asWeb"},           {"a.sAddress", "asAddress"},
        {"a.sEmail", "asEmail"},   {"a.sSpelling", "asSpelling"}, {"b.sName", "bsName"},
        {"b.sPhone", "bsPhone"},   {"b.sMobel", "bsMobel"},       {"b.sFax", "bsFax"},
        {"b.sTel", "bsTel"},       {"b.sMail", "bsMail"},         {"b.sHome", "bsHome"},
        {"b.sICQ", "bsICQ"},       {"b.sReserve2", "bsReserve2"},
    };
    QStringList tests;
    for (const auto& t : terms)
        tests << QStringLiteral("(%1 LIKE :%2%3)").arg(QLatin1String(t[0]), QLatin1String(t[1]), escape);
    where += tests.join(QStringLiteral(" or "));
    where += QStringLiteral(") ");
    QString granted;
    QString prefixPattern;
    if (!GrantedPrefix.trimmed().isEmpty()) {
        bool prefixEscaped = false;
        prefixPattern = containing(GrantedPrefix, prefixEscaped).mid(1);
        granted = QStringLiteral(" AND (a.sSortNo LIKE :aGranted") +
                  (prefixEscaped ? QStringLiteral(" ESCAPE '\\'") : QString()) + QStringLiteral(")");
    }
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral("SELECT DISTINCT TOP 10 ") +
            QStringLiteral(
                "a.iID,a.sSortName,a.sResponPeople,a.sName,a.sMainlm,a.sPhone,a.sFax,a.dReserve2,a.ddate") +
            // The contacts only match: a column of theirs in the list would give a company once per
            // contact.
            QStringLiteral(
                " FROM tlcustomercom as a left join tlcustlm as b  on  "
                "a.iID = b.iFK6061 WHERE ") +
            where + granted + QStringLiteral(" ORDER BY a.dDate DESC");
    for (const auto& t : terms) q.param(QString::fromLatin1(t[1])) = pattern;
    if (!prefixPattern.isEmpty()) q.param(u"aGranted") = prefixPattern;
    // A failing search reaches the standard failure message.
    if (!q.tryOpen()) return 0;

    const QDate today = m_dm.helpers().today();
    const bool ownView = module() == 6104;
    QList<QTreeWidgetItem*> items;
    for (; !q.Eof() && items.size() < MaxRows; q.Next()) {
        const QString salesman = q.field(u"sResponPeople").asString();
        QString lastContact, days, entered;
        const double contact = q.field(u"dReserve2").asFloat();
        if (!q.field(u"dReserve2").isNull() && contact > 1) {
            lastContact = jetdate::toDate(contact).toString(DateFormat);
            days = QString::number(qRound64(jetdate::fromDate(today) - contact)) + QStringLiteral("天前");
        }
        const QDate d = q.field(u"ddate").asDateTime().date();
        entered = d.isValid() ? d.toString(DateFormat) : QString();
        if (entered == QStringLiteral("1899-12-30") || entered == QStringLiteral("1899-12-31"))
            entered.clear();
        int image = ownView ? OtherOwnViewImage : OtherImage;
        if (salesman == m_dm.CurrentUserName)
            image = OwnImage;
        else if (salesman == TeamShared)
            image = SharedImage;
        items << addRow({q.field(u"sName").asString(), salesman, q.field(u"sSortName").asString(),
                         lastContact, days, entered},
                        q.field(u"iID").asInteger(), image);
    }
    if (items.isEmpty()) {
        LV_Main->addTopLevelItem(addRow({QStringLiteral("没有查询到")}, NotFoundId, NotFoundImage));
        return 0;
    }
    LV_Main->addTopLevelItems(items);
    // The hints name the columns, so they are made once the rows are in the list.
    for (QTreeWidgetItem* item : items) {
        const QString tip = TDM::ListViewInfoTip(*item);
        for (int c = 0; c < LV_Main->columnCount(); ++c) item->setToolTip(c, tip);
    }
    return int(items.size());
}

bool TFmSercCustTool::SBtn_EditClick() {
    const int code = module();
    if (code < 100) return false;
    QTreeWidgetItem* item = LV_Main->currentItem();
    if (!item) {
        ui::Dialogs::show(this, customers::msg::QuickNoSelection);
        return false;
    }
    const qint64 id = item->data(FoundNameCol, Qt::UserRole).toLongLong();
    if (id < 0) return false;
    const QString salesman = item->text(FoundSalesmanCol);
    const bool ownOnly = code == 6104 || (code == 6061 && ModuleRights.mid(4, 1) == u"1");
    if (ownOnly && salesman != m_dm.CurrentUserName && salesman != TeamShared) {
        ui::Dialogs::show(this, customers::msg::QuickNotOwn, {salesman});
        return false;
    }
    m_dm.OpenRecordEditor(0, m_dm.CurrentUserId, m_dm.CurrentUserName, 6061, code, id, QString(),
                          ModuleRights, 0, 0, 1, 0);
    return true;
}

bool TFmSercCustTool::SBtn_NewClick() {
    if (!m_dm.HasRight(ModuleRights, 11, 0, this)) return false;
    m_dm.OpenRecordEditor(0, m_dm.CurrentUserId, m_dm.CurrentUserName, 6061, module(), 0, QString(),
                          ModuleRights, 0, 0, 1, 0);
    return true;
}
