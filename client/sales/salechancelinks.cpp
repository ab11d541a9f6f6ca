// The quote's links and what it hands on (TFmEditSaleChance): the buyer ("选择单位客户", "散客"), its
// contacts and their mobiles, the market lead, a price list's lines, the sale bill made from the
// quote and the contact records that track it.
//
// Picker results are read per chosen row, so a name holding "," stays whole, and every name a
// picker's filter holds is quoted.
#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "busycursor.h"
#include "dialogs.h"
#include "dm/recordservices.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "draw/flatpainting.h"
#include "formwidgets.h"
#include "lineframe/tframeditselpro.h"
#include "lines/linegridmodel.h"
#include "lines/linestore.h"
#include "pickers/commonpicks.h"
#include "query/sqlquote.h"
#include "query/tclientquery.h"
#include "quotemessages.h"
#include "salebuyer.h"
#include "tfmeditsalechance.h"

namespace {

constexpr int ContactRecordModule = 6019, SaleBillModule = 6025, OwnSaleBillView = 6102;
// The rights the tracking page hands the contact-record form; the opener narrows them to the
// user's own.
const QString TrackingRights = QStringLiteral("11111111111111111111");
// The light grey of every second tracking row.
constexpr quint32 TrackingStripe = 15658734;

}  // namespace

void TFmEditSaleChance::makeLinkControls() {
    Sbtn_sCustCom = picker(u"sCustom");
    Sbtn_sCustCom->setToolTip(QStringLiteral("选择客户"));
    PMN_SelectCustom = new QMenu(this);
    PMN_SelectCustom->setObjectName(QStringLiteral("PMN_SelectCustom"));
    N_CustCom = PMN_SelectCustom->addAction(QStringLiteral("选择单位客户"));
    N_CustCom->setObjectName(QStringLiteral("N_CustCom"));
    N_WalkIn = PMN_SelectCustom->addAction(QStringLiteral("散客"));
    N_WalkIn->setObjectName(QStringLiteral("N_WalkIn"));
    SBtn_SelCustLink = FormWidgets::button("SBtn_SelCustLink", "...", Pnl_Print);
    SBtn_SelCustLink->setToolTip(QStringLiteral("选择该客户的其他联系人"));
    SBtn_SelCustLink->setFixedWidth(28);
    SBtn_GetLM_MBNo = FormWidgets::button("SBtn_GetLM_MBNo", "手机", Pnl_Print);
    SBtn_GetLM_MBNo->setToolTip(QStringLiteral("提取联系人手机"));
    FormWidgets::label("Lbl_sPhoneCust", "联系电话：", Pnl_Print);
    SBtn_sMarktClue = picker(u"sMarktClue");
    SBtn_sMarktClue->setToolTip(QStringLiteral("选择相关市场线索"));

    LV_Business = new QTreeWidget(Pnl_Print);
    LV_Business->setObjectName(QStringLiteral("LV_Business"));
    LV_Business->setColumnCount(5);
    LV_Business->setHeaderLabels({QStringLiteral("日期"), QStringLiteral("方式"), QStringLiteral("联系主题"),
                                  QStringLiteral("业务员"), QStringLiteral("备注说明")});
    const int widths[] = {82, 68, 168, 68, 170};
    for (int i = 0; i < 5; ++i) LV_Business->setColumnWidth(i, widths[i]);
    LV_Business->setHeaderHidden(true);
    LV_Business->setRootIsDecorated(false);
    LV_Business->viewport()->installEventFilter(this);
    SpeedButton2 = FormWidgets::button("SpeedButton2", "添加", Pnl_Print);
}

void TFmEditSaleChance::connectLinkControls() {
    connect(Sbtn_sCustCom, &QPushButton::clicked, this, [this] {
        PMN_SelectCustom->popup(Sbtn_sCustCom->mapToGlobal(QPoint(0, Sbtn_sCustCom->height())));
    });
    connect(N_CustCom, &QAction::triggered, this, &TFmEditSaleChance::ChooseCompanyBuyer);
    connect(N_WalkIn, &QAction::triggered, this, &TFmEditSaleChance::ChooseWalkInBuyer);
    connect(SBtn_SelCustLink, &QPushButton::clicked, this, &TFmEditSaleChance::SBtn_SelCustLinkClick);
    connect(SBtn_GetLM_MBNo, &QPushButton::clicked, this, &TFmEditSaleChance::SBtn_GetLM_MBNoClick);
    connect(SBtn_sMarktClue, &QPushButton::clicked, this, &TFmEditSaleChance::SBtn_sMarktClueClick);
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { OpenContactRecord(0); });
}

bool TFmEditSaleChance::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Lbl_Title && event->type() == QEvent::MouseButtonDblClick) {
        Lbl_TitleDblClick();
        return true;
    }
    if (watched == LV_Business->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // The record under the pointer, or a new one where there is none.
        QTreeWidgetItem* item = LV_Business->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        OpenContactRecord(item ? item->data(0, Qt::UserRole).toLongLong() : 0);
        return true;
    }
    return RecordForm::eventFilter(watched, event);
}

// ---- The buyer and the lead ----

LinkedRecords TFmEditSaleChance::linkedRecords() const {
    static constexpr LinkedField Lead[] = {{u"sMarktClue", u"sName"}};
    static constexpr LinkedField Buyer[] = {{u"sCustom", u"sName"},
                                            {u"sCusLM", u"sMainlm"},
                                            {u"sInProAdd", u"sAddress"},
                                            {u"sPhoneCust", u"sPhone"}};
    static constexpr LinkedTable Tables[] = {
        {6087, "tlmarketclue", Lead},
        {6061, "tlcustomercom", Buyer},
        {6066, "tlsalecustom", Buyer},
    };
    return {Tables, &sales::msg::QuoteLinkFailed};
}

void TFmEditSaleChance::ChooseCompanyBuyer() {
    PickParty();
}

PartyPick TFmEditSaleChance::partyPick() const {
    return sales::buyerPick("业务单位名称", ownCustomersOnly(), ViewCode());
}

void TFmEditSaleChance::partyPicked(const PartyChoice& choice) {
    if (choice.cleared()) {
        CustomerId = DealerId = -1;
        enableContactButtons(false);
    }
    if (!choice) return;
    const sales::BuyerLink buyer = sales::BuyerLink::of(choice);
    CustomerId = buyer.customer;
    DealerId = buyer.dealer;
    LoadLinkedRecord(choice.id, choice.kind);
    enableContactButtons(true);
}

void TFmEditSaleChance::ChooseWalkInBuyer() {
    CustomerId = DealerId = -1;
    setValue(u"sCustom", QStringLiteral("散客"));
    for (const char16_t* column : {u"sCusLM", u"sInProAdd", u"sPhoneCust"}) setValue(column, QString());
    enableContactButtons(false);
}

QString TFmEditSaleChance::ownCustomersOnly() const {
    return ownView() && dm().OwnCustomersOnly != 0 ? dm().CurrentUserName : QString();
}

void TFmEditSaleChance::SBtn_SelCustLinkClick() {
    PickIntoFields(sales::buyerContactPick(value(u"sCustom").toString(), {CustomerId, DealerId},
                                           ownCustomersOnly(), ViewCode()));
}

void TFmEditSaleChance::SBtn_GetLM_MBNoClick() {
    sales::addContactMobile(*this, dm().recordServices(), {CustomerId, DealerId},
                            {sales::msg::QuoteNeedContact, sales::msg::QuoteContactNoMobile});
}

void TFmEditSaleChance::SBtn_sMarktClueClick() {
    // A picker closed without a choice leaves the lead as it was.
    const PartyChoice choice = PickIntoFields({.pick = {.table = 6087,
                                                        .columns = {{"sName", "线索主题", 268},
                                                                    {"sOringal", "线索来源", 80},
                                                                    {"sEmOrig", "提供人", 68},
                                                                    {"dDate", "日期", 88},
                                                                    {"fMoney", "预估值", 68},
                                                                    {"sNo", "编号", 140}},
                                                        .maxChoices = 1,
                                                        .title = QStringLiteral("进行中的市场线索"),
                                                        .filter = QStringLiteral(" (shabitus='进行中') AND "),
                                                        .caller = ViewCode()},
                                               .into = {{0, u"sMarktClue"}},
                                               .emptyWhenNone = true});
    if (choice.cancelled()) return;
    ClueId = choice ? choice.id : -1;
}

// ---- A price list's lines ----

void TFmEditSaleChance::Sbtn_FromPriFormClick() {
    const PickedRecords picked = dm().dmNormal().PickRecords(picks::priceList(ViewCode()), this);
    const qint64 id = picked.rows.isEmpty() ? -1 : picked.firstId();
    if (id <= 0) return;
    {
        // Below the quote's lines.
        ui::BusyCursor busy;
        FramEditSelPro1->importLines(id, 6100, 1, this);
    }
    RefreshTotals();
}

// ---- The sale bill ----

void TFmEditSaleChance::ShowSaleBillButton() {
    int target = 0;
    if (!ChB_sHab->isChecked() && session().id() > 0) {
        if (dm().ModuleTreeCodes.contains(SaleBillModule))
            target = SaleBillModule;
        else if (dm().ModuleTreeCodes.contains(OwnSaleBillView))
            target = OwnSaleBillView;
    }
    SBtn_ToSaleBill->setProperty("Tag", target);
    SBtn_ToSaleBill->setVisible(target > 0);
}

void TFmEditSaleChance::PMN_Tobill_okClick() {
    if (ChB_sHab->isChecked()) {
        ui::Dialogs::show(this, sales::msg::QuoteAlreadyEnded);
        return;
    }
    const int target = SBtn_ToSaleBill->property("Tag").toInt();
    if (target <= 0) {
        ui::Dialogs::show(this, sales::msg::QuoteNoSaleBillRight);
        return;
    }
    const qint64 quote = session().id();
    if (quote <= 0) return;
    // The bill takes the stored quote and its lines, and completes the quote when it is saved; a
    // bill closed unsaved leaves the quote open.
    dm().OpenRecordEditor(int(quote), dm().CurrentUserId, dm().CurrentUserName, SaleBillModule, target, 0,
                          QString(), dm().GetModuleRights(target), Module, 0, 1, 0, this);
    close();
}

// ---- Tracking ----

void TFmEditSaleChance::LoadTracking() {
    if (session().id() <= 0) {
        LV_Business->clear();
        return;
    }
    TClientQuery q(dm().recordServices().pool);
    q.SQL = QStringLiteral(
        "SELECT iID,dBegDate,sType,sName,performer,sMemo FROM tlsalebusin WHERE iFK6017=:aiID "
        "ORDER BY dBegDate DESC");
    q.param(u"aiID") = session().id();
    if (!q.tryOpen(sales::msg::QuoteTrackingFailed, this)) return;
    LV_Business->clear();
    const QColor stripe = FlatPainting::storedColour(TrackingStripe);
    for (int row = 0; !q.Eof(); q.Next(), ++row) {
        auto* item = new QTreeWidgetItem(LV_Business);
        item->setData(0, Qt::UserRole, q.field(u"iID").asInteger());
        item->setText(0, q.field(u"dBegDate").asDateTime().date().toString(QStringLiteral("yyyy-MM-dd")));
        item->setText(1, q.field(u"sType").asString());
        item->setText(2, q.field(u"sName").asString());
        item->setText(3, q.field(u"performer").asString());
        item->setText(4, q.field(u"sMemo").asString());
        for (int c = 0; c < 5; ++c) item->setBackground(c, row % 2 == 1 ? stripe : QColor(Qt::white));
        item->setToolTip(0, TDM::ListViewInfoTip(*item));
    }
}

void TFmEditSaleChance::OpenContactRecord(qint64 recordId) {
    const int owner =
        dm().Commands.TBtn_Bussiness.tag > 0 ? dm().Commands.TBtn_Bussiness.tag : ContactRecordModule;
    dm().OpenRecordEditor(int(session().id()), dm().CurrentUserId, dm().CurrentUserName, ContactRecordModule,
                          owner, recordId, QString(), TrackingRights, Module, 0, 1, 0, this);
    LoadTracking();
}
