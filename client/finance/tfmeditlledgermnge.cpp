#include "tfmeditlledgermnge.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <array>

#include "accountmessages.h"
#include "booking/moneyamount.h"
#include "booking/moneybooking.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formlayout.h"
#include "formwidgets.h"
#include "lookup/categorycombo.h"
#include "query/clientbatch.h"
#include "query/clientfield.h"
#include "query/queryfailure.h"
#include "query/tclientquery.h"
#include "registry/recorddelete.h"
#include "wireerror.h"

const QString TFmEditlledgermnge::BankType = QStringLiteral("银行账户");
const QString TFmEditlledgermnge::CashType = QStringLiteral("本单位现金");
const QString TFmEditlledgermnge::PrepaymentType = QStringLiteral("业务单位预存货款");

namespace {

constexpr FieldSpec AccountFields[] = {
    {.column = "sName", .widget = "Edt_sName"},
    {.column = "sbankreg", .widget = "Edt_sbankreg"},
    {.column = "sbankAdd", .widget = "Edt_sbankAdd"},
    {.column = "sbankphone", .widget = "Edt_sbankphone"},
    {.column = "dregdate", .widget = "DTP_dregdate", .kind = FieldKind::Date},
    // Typed, the balance is written as typed, held to what was read: a balance another user or a
    // booking moved meanwhile refuses the save, never stores a figure nobody typed.
    {.column = "fremain", .widget = "Edt_fremain", .kind = FieldKind::Money},
    {.column = "sType", .widget = "Cbb_sType", .kind = FieldKind::Lookup, .picker = "Sbtn_sType"},
    {.column = "shabitus",
     .widget = "Cbb_shabitus",
     .kind = FieldKind::Lookup,
     .onNew = OnNew::Initial,
     .initial = "使用中"},
    {.column = "sEmAgent", .widget = "Edt_sEmAgent", .picker = "SBtn_sEmAgent"},
    {.column = "dDate", .widget = "DTP_dDate", .kind = FieldKind::Date},
    {.column = "sMemo", .widget = "Cbb_sMemo", .kind = FieldKind::Memo},
    {.column = "iFk6063", .kind = FieldKind::Integer},
    {.column = "sComOwner", .widget = "Edt_sComOwner", .picker = "SBtn_sComOwner"},
    // Databases up to data version 1003 have no credit line and no partners.
    {.column = "fcremoney",
     .widget = "Edt_fcremoney",
     .kind = FieldKind::Money,
     .since = dataversion::Feature::AccountPartners},
    {.column = "iFk6061", .kind = FieldKind::Integer, .since = dataversion::Feature::AccountPartners},
    {.column = "iFk6066", .kind = FieldKind::Integer, .since = dataversion::Feature::AccountPartners},
};

// The bank names the list has a badge for, from picture 3 on.
constexpr const char* BankNames[] = {"中国银行", "农业银行", "工商银行", "建设银行", "交通银行",
                                     "中国邮政", "招商银行", "中信银行", "民生银行", "深发展",
                                     "浦发银行", "浙商银行", "北京银行", "支付宝"};

// The badges: a coloured disc with a character of the name, so no picture of anyone's mark is used.
struct Badge {
    const char* mark;
    QRgb colour;
};
constexpr Badge AccountBadges[TFmEditlledgermnge::IconCount] = {
    {"账", 0x607d8b}, {"现", 0xe6a23c}, {"私", 0x8e6bbf}, {"中", 0xb71c1c}, {"农", 0x00897b},
    {"工", 0xc62828}, {"建", 0x1565c0}, {"交", 0x283593}, {"邮", 0x2e7d32}, {"招", 0xd32f2f},
    {"信", 0xad1457}, {"民", 0x0277bd}, {"深", 0x4e342e}, {"浦", 0x1a237e}, {"浙", 0xef6c00},
    {"北", 0xbf360c}, {"支", 0x1e88e5}};

constexpr int ListColumnWidth = 200;
constexpr int NarrowWidth = 630, WideWidth = 860;
const QColor OddRowColour(0xff, 0xec, 0xce);
const QColor PrepaymentColour(0xe2, 0xf8, 0xcb);

enum ListRole { IdRole = Qt::UserRole, NameRole, NumberRole, BankRole };

const char* const ColouredFields[] = {"sName", "sbankreg", "fremain"};

}  // namespace

TFmEditlledgermnge::TFmEditlledgermnge(TDM& dm, const RecordOpen& open, QWidget* parent)
    : RecordForm(dm, open, AccountFields,
                 {.table = "tlledgermanage",
                  .documentNumbers = false,
                  .writeFailed = &finance::msg::AccountDbError,
                  .loadFailed = &finance::msg::AccountDbError},
                 parent),
      m_partners(dm.DataVersion > PartnerVersion) {
    setWindowTitle(QStringLiteral("编辑账户"));
    Lbl_Tit = FormWidgets::label("Lbl_Tit", "现金银行账户", Pnl_Print);
    // Without the credit column its field stays, hidden and bound to nothing, so the layout and the
    // code that shows or hides it need no second form.
    QWidget* creditStandIn = m_partners ? nullptr : FormWidgets::lineEdit("Edt_fcremoney", Pnl_Print);
    Lbl_fcremoney = FormWidgets::label("Lbl_fcremoney", "授信(透支)额：", Pnl_Print);
    LBl_fremain = FormWidgets::label("LBl_fremain", "(建议从收支明细充值)", Pnl_Print);
    SBtn_SelectCom = FormWidgets::button("SBtn_SelectCom", "...", Pnl_Print);
    SBtn_SelectCom->setFixedWidth(28);
    Cbb_sType = editor<QComboBox>(u"sType");
    if (auto* status = editor<QComboBox>(u"shabitus")) {
        status->addItems({QStringLiteral("使用中"), QStringLiteral("未使用"), QStringLiteral("已注销")});
        status->setEditable(false);
    }
    Lbl_Category->setText(QStringLiteral("类别："));
    Lbl_sNo->setText(QStringLiteral("账号："));

    Pnl_Left = new QWidget(Pnl_Print);
    Pnl_Left->setObjectName(QStringLiteral("Pnl_Left"));
    LV_Left = new QTreeWidget(Pnl_Left);
    LV_Left->setObjectName(QStringLiteral("LV_Left"));
    LV_Left->setColumnCount(1);
    LV_Left->setHeaderLabels({QStringLiteral("类型")});
    LV_Left->setColumnWidth(0, ListColumnWidth);
    LV_Left->setRootIsDecorated(false);
    LV_Left->setIconSize(QSize(24, 24));
    Sbtn_Del = FormWidgets::button("Sbtn_Del", "删除", Pnl_Left);
    Pnl_Left->setLayout(ui::build(*Pnl_Left, ui::column({"LV_Left", ui::row({ui::stretch(), "Sbtn_Del"})})));
    Pnl_Left->setFixedWidth(WideWidth - NarrowWidth);

    SBtn_BankList = FormWidgets::button("SBtn_BankList", "账户列表", this);
    SBtn_BankList->setCheckable(true);
    SBtn_BankList->setProperty("Tag", open.WidgetTags.value(QStringLiteral("SBtn_BankList"), 0));
    addFootButton(SBtn_BankList);

    PMN_New = new QMenu(this);
    PMN_New->setObjectName(QStringLiteral("PMN_New"));
    PMN_New_New1 = PMN_New->addAction(QStringLiteral("新增_[银行或其它]类账户"));
    PMN_New_New1->setObjectName(QStringLiteral("PMN_New_New1"));
    PMN_New_New2 = PMN_New->addAction(QStringLiteral("新增_[本单位现金]类账户"));
    PMN_New_New2->setObjectName(QStringLiteral("PMN_New_New2"));
    PMN_New_New3Ychk = PMN_New->addAction(QStringLiteral("新增_[业务单位预存货款]类账户"));
    PMN_New_New3Ychk->setObjectName(QStringLiteral("PMN_New_New3Ychk"));
    PMN_New_New3Ychk->setVisible(m_partners);

    setBody(ui::build(
        *this,
        ui::row({"Pnl_Left",
                 ui::column({
                     ui::row({"Lbl_Tit", ui::stretch()}),
                     ui::grid({
                         {{"所属单位：", "Box_sComOwner"}, {"银行类型：", "Box_sType"}},
                         {{"账户名：", "Edt_sName"}, {"", "SBtn_SelectCom"}},
                         {{"开户行：", "Edt_sbankreg"}, {"开户日期：", "DTP_dregdate"}},
                         {{"银行地址：", "Edt_sbankAdd"}, {"银行电话：", "Edt_sbankphone"}},
                         {{"账户余额：", "Edt_fremain"}, {"", "LBl_fremain"}},
                         {{.widget = "Edt_fcremoney", .label = "Lbl_fcremoney"}, {"状态：", "Cbb_shabitus"}},
                         {{"管理人：", "Box_sEmAgent"}, {"日期：", "DTP_dDate"}},
                         {{"备注：", "Cbb_sMemo", 3}},
                     }),
                 })})));
    editor(u"sComOwner")->setProperty("readOnly", true);
    Lbl_fcremoney->setVisible(m_partners);
    if (creditStandIn) creditStandIn->hide();
    SBtn_SelectCom->hide();
    LBl_fremain->hide();
    fillTypes();
    ShowList(false);

    // The New menu pops up under the button instead of the base's plain New.
    disconnect(SBtn_New, &QPushButton::clicked, this, nullptr);
    connect(SBtn_New, &QPushButton::clicked, this,
            [this] { PMN_New->popup(SBtn_New->mapToGlobal(QPoint(0, SBtn_New->height()))); });
    connect(PMN_New_New1, &QAction::triggered, this, [this] { NewOfType(BankType); });
    connect(PMN_New_New2, &QAction::triggered, this, [this] { NewOfType(CashType); });
    connect(PMN_New_New3Ychk, &QAction::triggered, this, [this] { NewOfType(PrepaymentType); });
    connect(Cbb_sType, &QComboBox::activated, this, [this] { TypeChanged(); });
    connect(picker(u"sType"), &QPushButton::clicked, this, &TFmEditlledgermnge::EditTypes);
    connect(picker(u"sComOwner"), &QPushButton::clicked, this, &TFmEditlledgermnge::PickOwner);
    connect(picker(u"sEmAgent"), &QPushButton::clicked, this, &TFmEditlledgermnge::PickManagers);
    connect(SBtn_SelectCom, &QPushButton::clicked, this, &TFmEditlledgermnge::PickPartner);
    connect(SBtn_BankList, &QPushButton::clicked, this, [this] { ShowList(Pnl_Left->isHidden()); });
    connect(Sbtn_Del, &QPushButton::clicked, this, &TFmEditlledgermnge::DeleteClick);
    connect(LV_Left, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (item) LoadRecord(item->data(0, IdRole).toLongLong());
    });
    // A click beside every entry leaves none selected: the form turns into a new account.
    LV_Left->viewport()->installEventFilter(this);
}

bool TFmEditlledgermnge::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LV_Left->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* click = static_cast<QMouseEvent*>(event);
        if (click->button() == Qt::LeftButton && !LV_Left->itemAt(click->position().toPoint())) {
            LV_Left->setCurrentItem(nullptr);
            LV_Left->clearSelection();
            NewAccount();
        }
    }
    return RecordForm::eventFilter(watched, event);
}

bool TFmEditlledgermnge::listFlag() const {
    return SBtn_BankList->property("Tag").toInt() == 1;
}

QString TFmEditlledgermnge::text(QStringView column) const {
    if (column == u"sType") return Cbb_sType->currentText().trimmed();
    if (auto* e = editor<QLineEdit>(column)) return e->text().trimmed();
    return value(column).toString().trimmed();
}

void TFmEditlledgermnge::setText(QStringView column, const QString& value) {
    if (column == u"sType") {
        Cbb_sType->setCurrentText(value);
        return;
    }
    if (auto* e = editor<QLineEdit>(column)) e->setText(value);
}

void TFmEditlledgermnge::fillTypes() {
    const QSignalBlocker quiet(Cbb_sType);
    Cbb_sType->clear();
    QString ignored;
    dm().dmNormal().FillBaseInfoCombo(*Cbb_sType, Module, TypeList, 0, false, ignored);
    if (Cbb_sType->count() == 0) Cbb_sType->addItem(QStringLiteral("基本户"));
    Cbb_sType->addItem(CashType);
    if (m_partners) Cbb_sType->addItem(PrepaymentType);
    Cbb_sType->setCurrentIndex(-1);
}

QString TFmEditlledgermnge::firstCategoryCode() const {
    return Cbb_sSortName->count() > 0 ? CategoryCombo::codeOf(Cbb_sSortName->itemText(0)) : QString();
}

void TFmEditlledgermnge::showEvent(QShowEvent* event) {
    RecordForm::showEvent(event);
    if (m_filled) return;
    m_filled = true;
    // The base fills line edits only; the type box takes its preset here.
    const QString presetType = open().WidgetTexts.value(QStringLiteral("Cbb_sType"));
    if (open().RecordId <= 0 && !presetType.isEmpty()) setText(u"sType", presetType);
    if (open().RecordId > 0) applyLoadedKind();
    if (!listFlag()) return;
    ShowList(true);
    if (LV_Left->topLevelItemCount() == 0) return;
    QTreeWidgetItem* first = LV_Left->topLevelItem(0);
    LV_Left->setCurrentItem(first);
    LoadRecord(first->data(0, IdRole).toLongLong());
}

void TFmEditlledgermnge::ShowList(bool shown) {
    Pnl_Left->setVisible(shown);
    Sbtn_Del->setVisible(shown);
    SBtn_BankList->setChecked(shown);
    SBtn_BankList->setText(shown ? QStringLiteral("关闭列表") : QStringLiteral("账户列表"));
    resize(shown ? WideWidth : NarrowWidth, height());
    if (shown) FillAccountList(firstCategoryCode());
}

void TFmEditlledgermnge::afterNew() {
    Cbb_sType->setEnabled(true);
    picker(u"sType")->setEnabled(true);
    editor(u"fremain")->setEnabled(true);
    Edt_sNo->clear();
    const qint64 linkedOwner = open().linkedId(6063);
    if (m_owner <= 0 && linkedOwner > 0) m_owner = linkedOwner;
    m_customer = m_dealer = 0;
    m_loadedBalance = 0;
    if (m_owner <= 0) {
        setText(u"sComOwner", QString());
        setText(u"sName", QString());
        const QSignalBlocker quiet(Cbb_sType);
        Cbb_sType->setCurrentIndex(-1);
        Cbb_sType->setCurrentText(QString());
    }
    setPrepaymentLook(false);
    setFieldColour(false);
    Lbl_Tit->setText(QStringLiteral("现金银行账户"));
}

void TFmEditlledgermnge::NewOfType(const QString& type) {
    if (!dm().HasRight(open().Rights, RecordSession::AddRight, 0, this)) return;
    NewAccount();
    m_customer = m_dealer = -1;
    {
        const QSignalBlocker quiet(Cbb_sType);
        setText(u"sType", type);
    }
    TypeChanged();
}

void TFmEditlledgermnge::setPrepaymentLook(bool prepayment) {
    for (const char16_t* column : {u"sbankphone", u"sbankAdd", u"sName"})
        editor(column)->setEnabled(!prepayment);
    SBtn_SelectCom->setVisible(prepayment);
    LBl_fremain->setVisible(prepayment);
}

void TFmEditlledgermnge::setFieldColour(bool coloured) {
    QList<QWidget*> fields{Edt_sNo};
    for (const char* c : ColouredFields) fields << editor(QString::fromLatin1(c));
    for (QWidget* w : fields) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, coloured ? PrepaymentColour : QColor(Qt::white));
        w->setPalette(p);
    }
}

void TFmEditlledgermnge::TypeChanged() {
    Lbl_Tit->setText(QStringLiteral("[银行或其它]类账户"));
    const QString type = text(u"sType");
    if (m_partners) {
        if (type != PrepaymentType) {
            setPrepaymentLook(false);
            setFieldColour(false);
        } else {
            Lbl_Tit->setText(QStringLiteral("[业务单位预存货款]类账户"));
            setPrepaymentLook(true);
            if (text(u"sbankreg").isEmpty()) setText(u"sbankreg", QStringLiteral("本单位财务中心[销售]"));
            PickPartner();
            if (text(u"sName").isEmpty()) {
                const QSignalBlocker quiet(Cbb_sType);
                setText(u"sType", QString());
                setText(u"sbankreg", QString());
                setFieldColour(false);
            } else {
                setFieldColour(true);
            }
        }
    }
    if (type == CashType) {
        Lbl_Tit->setText(QStringLiteral("[本单位现金]类账户"));
        if (text(u"sComOwner").isEmpty()) PickOwner();
        if (text(u"sName").isEmpty()) setText(u"sName", QStringLiteral("本单位出纳管理现金"));
        if (text(u"sbankreg").isEmpty()) setText(u"sbankreg", QStringLiteral("本单位出纳的保险柜"));
        if (Edt_sNo->text().trimmed().isEmpty())
            Edt_sNo->setText(dm().MakeDocumentNo(QStringLiteral("ZH-"), Module, 0, 0));
    }
}

bool TFmEditlledgermnge::LoadRecord(qint64 id) {
    if (!Load(id)) return false;
    applyLoadedKind();
    return true;
}

void TFmEditlledgermnge::afterLoad() {
    m_owner = session().value(u"iFk6063").toLongLong();
    if (m_partners) {
        m_customer = session().value(u"iFk6061").toLongLong();
        m_dealer = session().value(u"iFk6066").toLongLong();
    }
    m_loadedBalance = booking::cents(session().value(u"fremain").toDouble());
}

void TFmEditlledgermnge::applyLoadedKind() {
    const QString type = session().value(u"sType").toString().trimmed();
    const bool prepayment = m_partners && type == PrepaymentType;
    const bool cash = type == CashType;
    Lbl_Tit->setText(prepayment ? QStringLiteral("[业务单位预存货款]类账户")
                     : cash     ? QStringLiteral("[本单位现金]类账户")
                                : QStringLiteral("[银行或其它]类账户"));
    Cbb_sType->setEnabled(!prepayment && !cash);
    picker(u"sType")->setEnabled(!prepayment && !cash);
    for (const char16_t* column : {u"sbankphone", u"sbankAdd", u"sName"})
        editor(column)->setEnabled(!prepayment);
    SBtn_SelectCom->setVisible(prepayment);
    LBl_fremain->setVisible(prepayment);
    setFieldColour(prepayment);
}

void TFmEditlledgermnge::refuse(const ui::MessageText& m, QWidget* focus) {
    ui::Dialogs::show(this, m);
    if (focus) focus->setFocus();
}

bool TFmEditlledgermnge::beforeSave() {
    const bool inserting = session().id() <= 0;
    m_inserting = inserting;
    if (!dm().HasRight(open().Rights, inserting ? RecordSession::AddRight : RecordSession::EditRight, 0,
                       this))
        return false;
    if (text(u"sType").isEmpty()) return refuse(finance::msg::AccountNeedType), false;
    if (Cbb_sSortName->currentText().trimmed().isEmpty())
        return refuse(finance::msg::AccountNeedCategory), false;
    if (Edt_sNo->text().trimmed().isEmpty()) return refuse(finance::msg::AccountNeedNumber, Edt_sNo), false;
    // A balance or credit that is no number stops here, before the counter gives out an id.
    static constexpr booking::AmountField Amounts[] = {{"fremain", "账户余额"},
                                                       {"fcremoney", "授信(透支)额"}};
    if (!booking::checkAmounts(*this, std::span(Amounts).first(m_partners ? 2 : 1))) return false;
    if (m_partners && inserting && text(u"sType") == PrepaymentType) {
        for (const auto& [partner, kind] : {std::pair{m_customer, 6061}, std::pair{m_dealer, 6066}}) {
            if (partner <= 0) continue;
            const std::optional<bool> found = HasPrepaymentAccount(partner, kind);
            // A failed look-up stops the save: a second prepayment account must not slip in.
            if (!found) return false;
            if (*found) return refuse(finance::msg::AccountSaveFailed), false;
        }
    }
    return true;
}

bool TFmEditlledgermnge::beforeWrite() {
    session().setValue(QStringLiteral("iFk6063"), m_owner);
    if (m_partners) {
        session().setValue(QStringLiteral("iFk6061"), m_customer);
        session().setValue(QStringLiteral("iFk6066"), m_dealer);
    }
    return true;
}

void TFmEditlledgermnge::readBalance() {
    TClientQuery q(dm().dmNormal().pool());
    q.SQL = QStringLiteral("SELECT fremain FROM tlledgermanage WHERE iID=:aiID");
    q.param(u"aiID") = session().id();
    try {
        q.Open();
        if (q.Eof()) return;
        m_loadedBalance = booking::cents(q.field(u"fremain").asFloat());
    } catch (const WireError&) {
        // The write went through: what it booked is the base of the next difference.
        m_loadedBalance = booking::cents(session().value(u"fremain").toDouble());
        return;
    }
    // Stored as it stands: no work of the user's, and the base of the next save's hold.
    setStoredValue(u"fremain", m_loadedBalance);
}

void TFmEditlledgermnge::afterSave() {
    readBalance();
    const qint64 id = session().id();
    const QString name = text(u"sName"), number = Edt_sNo->text().trimmed();
    // A new account joins the list whether it is shown or not, so the first account saved from an
    // editor without the list becomes the default below. A prepayment account is a customer's
    // deposit, never where receipts go: it stays out, as the list leaves it out when filled.
    if (m_inserting) {
        if (text(u"sType") != PrepaymentType)
            addListItem(id, text(u"sType"), name, number, text(u"sbankreg"));
    } else if (Pnl_Left->isVisible()) {
        FillAccountList(firstCategoryCode());
    }
    // The saved account stays the selected one, so "删除" and a further edit find it.
    for (int i = 0; i < LV_Left->topLevelItemCount(); ++i)
        if (LV_Left->topLevelItem(i)->data(0, IdRole).toLongLong() == id)
            LV_Left->setCurrentItem(LV_Left->topLevelItem(i));
    if (LV_Left->topLevelItemCount() != 1) return;
    for (const char* prefix : {"xssk_", "qtsk_"}) {
        const QString p = QString::fromLatin1(prefix);
        dm().WriteRegString(p + QStringLiteral("mc"), name);
        dm().WriteRegString(p + QStringLiteral("zh"), number);
        dm().WriteRegString(p + QStringLiteral("id"), QString::number(id));
    }
}

std::optional<bool> TFmEditlledgermnge::HasPrepaymentAccount(qint64 partnerId, int kind) {
    TClientQuery q(dm().dmNormal().pool());
    q.SQL = kind == 6066 ? QStringLiteral("SELECT sType,sName,sNo FROM tlledgermanage WHERE iFk6066=:aiID")
                         : QStringLiteral("SELECT sType,sName,sNo FROM tlledgermanage WHERE iFk6061=:aiID");
    q.param(u"aiID") = partnerId;
    try {
        q.Open();
        if (q.Eof() || q.field(u"sType").asString().trimmed() != PrepaymentType) return false;
        ui::Dialogs::show(this, finance::msg::AccountPrepaymentExists,
                          {q.field(u"sName").asString(), q.field(u"sNo").asString()});
        return true;
    } catch (const WireError& e) {
        QueryFailure::show(e, &finance::msg::AccountDbError, this);
        return std::nullopt;
    }
}

int TFmEditlledgermnge::iconIndex(const QString& type) {
    int index = 0;
    if (type.contains(QStringLiteral("现金"))) index = 1;
    if (type.contains(QStringLiteral("对私")) || type.contains(QStringLiteral("私人"))) index = 2;
    for (int i = 0; i < int(std::size(BankNames)); ++i)
        if (type == QString::fromUtf8(BankNames[i])) index = 3 + i;
    return index;
}

QIcon TFmEditlledgermnge::icon(int index) {
    static std::array<QIcon, IconCount> made;
    if (index < 0 || index >= IconCount) index = 0;
    if (made[size_t(index)].isNull()) {
        QPixmap pixmap(24, 24);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgb(AccountBadges[index].colour));
        if (index < 3)
            painter.drawRoundedRect(QRectF(1, 3, 22, 18), 4, 4);
        else
            painter.drawEllipse(QRectF(1, 1, 22, 22));
        QFont font = painter.font();
        font.setPixelSize(13);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(pixmap.rect(), Qt::AlignCenter, QString::fromUtf8(AccountBadges[index].mark));
        painter.end();
        made[size_t(index)] = QIcon(pixmap);
    }
    return made[size_t(index)];
}

void TFmEditlledgermnge::addListItem(qint64 id, const QString& type, const QString& name,
                                     const QString& number, const QString& bank) {
    auto* item = new QTreeWidgetItem(LV_Left, {type});
    item->setIcon(0, icon(iconIndex(type)));
    item->setData(0, IdRole, id);
    item->setData(0, NameRole, name);
    item->setData(0, NumberRole, number);
    item->setData(0, BankRole, bank);
    item->setToolTip(0, name + u'\n' + number + u'\n' + bank);
    paintRows();
}

void TFmEditlledgermnge::paintRows() {
    for (int i = 0; i < LV_Left->topLevelItemCount(); ++i)
        LV_Left->topLevelItem(i)->setBackground(0, i % 2 == 1 ? OddRowColour : QColor(Qt::white));
}

bool TFmEditlledgermnge::FillAccountList(const QString& code) {
    TClientQuery q(dm().dmNormal().pool());
    q.SQL = QStringLiteral(
        "SELECT iID,sType,sName,sNo,sbankreg FROM tlledgermanage WHERE (sSortNo LIKE :asSortNo) AND "
        "(sType<>'业务单位预存货款') ORDER BY iID");
    q.param(u"asSortNo") = QString(code + u'%');
    struct Row {
        qint64 id;
        QString type, name, number, bank;
    };
    QList<Row> rows;
    try {
        q.Open();
        for (; !q.Eof(); q.Next())
            rows.append({q.field(u"iID").asInteger(), q.field(u"sType").asString(),
                         q.field(u"sName").asString(), q.field(u"sNo").asString(),
                         q.field(u"sbankreg").asString()});
    } catch (const WireError& e) {
        QueryFailure::show(e, &finance::msg::AccountListFailed, this);
        return false;
    }
    LV_Left->setUpdatesEnabled(false);
    LV_Left->clear();
    for (const Row& r : rows) addListItem(r.id, r.type, r.name, r.number, r.bank);
    LV_Left->setUpdatesEnabled(true);
    return true;
}

void TFmEditlledgermnge::DeleteClick() {
    if (!dm().HasRight(open().Rights, RecordSession::DeleteRight, 0, this)) return;
    QTreeWidgetItem* item = LV_Left->currentItem();
    if (!item) return refuse(finance::msg::AccountPickFirst);
    if (!ui::Dialogs::ask(this, finance::msg::AccountDeleteAsk)) return;
    const qint64 id = item->data(0, IdRole).toLongLong();
    const RecordDeletion record{.baseCode = Module,
                                .moduleCode = Module,
                                .table = QStringLiteral("tlledgermanage"),
                                .keyColumn = QStringLiteral("iID"),
                                .recordId = id};
    if (recorddelete::deleteRecord(dm().recordServices(), dm().windows(), record,
                                   finance::msg::AccountDeleteFailed, this) != recorddelete::Outcome::Deleted)
        return;
    delete item;
    paintRows();
    // The account shown is gone: what the form holds is a new account now.
    if (session().id() == id) NewAccount();
}

bool TFmEditlledgermnge::deleteHook(const RecordServices& services, ClientBatch& batch,
                                    const RecordDeletion& record, QWidget* parent) {
    static const QString Uses = QStringLiteral(
        "EXISTS (SELECT 1 FROM tlsalgmoney WHERE iFK6028=:aiID) OR "
        "EXISTS (SELECT 1 FROM tlledmielit WHERE iFk6028=:aiID) OR "
        "EXISTS (SELECT 1 FROM tlledgerzz WHERE iFk6028=:aiID OR iFkE6028=:aiID)");
    TClientQuery q(services.pool);
    q.SQL = QStringLiteral("SELECT CASE WHEN ") + Uses + QStringLiteral(" THEN 1 ELSE 0 END AS used");
    q.param(u"aiID") = record.recordId;
    try {
        q.Open();
        if (!q.Eof() && q.field(u"used").asInteger() != 0) {
            ui::Dialogs::show(parent, finance::msg::AccountInUse);
            return false;
        }
    } catch (const WireError& e) {
        QueryFailure::show(e, &finance::msg::AccountDeleteFailed, parent);
        return false;
    }
    // A document that names the account after the look-up fails the whole delete.
    batch.add(QStringLiteral("UPDATE tlledgermanage SET iID=iID WHERE iID=:aiID AND NOT (") + Uses +
                  QStringLiteral(")"),
              RowExpectation::exactly(1))[u"aiID"] = record.recordId;
    return true;
}

void TFmEditlledgermnge::PickOwner() {
    // A picker closed without a choice leaves the owner as it was.
    const PartyChoice choice =
        PickIntoFields({.pick = {.table = 6063,
                                 .columns = {{"sName", "单位名称", 218}, {"sNo", "编号", 140}},
                                 .maxChoices = 1,
                                 .title = QStringLiteral("所有单位"),
                                 .filter = QStringLiteral(" (sName<>'') AND "),
                                 .caller = Module},
                        .into = {{0, u"sComOwner"}},
                        .emptyWhenNone = true});
    if (choice.cancelled()) return;
    m_owner = choice.id;
}

void TFmEditlledgermnge::PickPartner() {
    // A supplier keeps no account here.
    const PartyChoice choice = PickIntoFields({.pick = {.table = 6061,
                                                        .columns = {{"sName", "单位名称"},
                                                                    {"sMainlm", "主联系人"},
                                                                    {"sHonorStage", "信用等级"},
                                                                    {"sPhone", "单位电话"},
                                                                    {"sAddress", "单位地址"},
                                                                    {"sNo", "单位编号"},
                                                                    {"sComInvo", "发票单位名"},
                                                                    {"sTypeinvo", "发票类型"}},
                                                        .returns = {0, 5},
                                                        .maxChoices = 1,
                                                        .caller = Module},
                                               .kinds = {6061, 6066},
                                               .into = {{0, u"sName"}},
                                               .otherKind = &finance::msg::AccountSupplierPicked});
    if (!choice) return;
    m_customer = choice.kind == 6061 ? choice.id : -1;
    m_dealer = choice.kind == 6066 ? choice.id : -1;
    Edt_sNo->setText(choice.columns.value(1));
}

void TFmEditlledgermnge::PickManagers() {
    QString chosen;
    dm().dmNormal().SelectLoginUsers(text(u"sEmAgent"), 0, -100, QString(), chosen, this);
    setText(u"sEmAgent", chosen);
}

void TFmEditlledgermnge::EditTypes() {
    const QString before = text(u"sType");
    const QSignalBlocker quiet(Cbb_sType);
    QString ignored;
    dm().dmNormal().FillBaseInfoCombo(*Cbb_sType, Module, TypeList, 2, false, ignored);
    const QString chosen = Cbb_sType->currentText();
    if (m_partners && Cbb_sType->findText(PrepaymentType) < 0) Cbb_sType->addItem(PrepaymentType);
    Cbb_sType->setCurrentText(chosen.isEmpty() ? before : chosen);
}
