// The company form's business history and follow-up: the bottom tabs "联系", "报价单" and
// "销售订单" with their lists and commands, the add panel above them, the next follow-up date with
// its separate save, the follow-up mark, the last-contact label and "下一个" over the companies
// planned for a return visit today.
//
// Rights: contact records and quotes use the rights string of the module their add button's "Tag"
// names, read when the page first shows; sale bills read the rights of the page's module each
// time. A rights string still empty grants nothing. Contact records, quotes and sale bills are
// opened through TDM::OpenRecordEditor with this company as their parent and its table code as the
// source, so a new record is linked to it.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "attachments/attachmentlist.h"
#include "busycursor.h"
#include "companykinds.h"
#include "companymessages.h"
#include "dm/savedtag.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "draw/flatpainting.h"
#include "formlayout.h"
#include "formwidgets.h"
#include "jetdate.h"
#include "media/sharedimages.h"
#include "query/clientbatch.h"
#include "query/clientfield.h"
#include "tfmcustomer_edit.h"

namespace {

constexpr int AddRight = 11, EditRight = 12, DeleteRight = 13;
constexpr int HintId = 10001;
constexpr int ContactModule = 6019, OwnContactModule = 6108;
constexpr int QuoteModule = 6017, OwnQuoteModule = 6103;
constexpr int SaleBillModule = 6025, OwnSaleBillModule = 6102;
const QString NoRights = QString(21, u'0');

// Pictures of the contact-record list.
constexpr int PictureImportant = 11, PictureToday = 12, PictureLater = 13, PicturePast = 14;
constexpr int PictureDocument = 105;

// Colours as stored BGR values.
constexpr quint32 AddHover = 4227327, AddPlain = 16751157, HintHover = 16773345, OddRow = 15658734;

bool companyModule(int code) {
    return code == 6061 || code == 6066 || code == 7002;
}
bool ownCompanyView(int code) {
    return code == 6104 || code == 6105 || code == 6106;
}

QDate dayOf(const ClientField& f) {
    if (f.isNull()) return QDate();
    const QDate d = f.asDateTime().date();
    return d.isValid() && d > QDate(1900, 1, 1) ? d : QDate();
}

}  // namespace

bool TFmCustomer_Edit::granted(const QString& rights, int position) {
    return position >= 1 && rights.size() >= position && rights.at(position - 1) == u'1';
}

bool TFmCustomer_Edit::storedOrSay() {
    if (session().id() > 0) return true;
    ui::Dialogs::show(this, customers::msg::CompanySaveFirst);
    return false;
}

void TFmCustomer_Edit::makeCompanyTabs() {
    QWidget* p = Pnl_Print;
    FormWidgets::label("Img_addbuss2014", "", p)->setPixmap(SharedImages::pixmap(PictureToday));
    Lbl_Sbtn_addbuss2014 = FormWidgets::label("Lbl_Sbtn_addbuss2014", "   添加联系", p);
    Lbl_Sbtn_addbuss2014->setCursor(Qt::PointingHandCursor);
    Lbl_Sbtn_addbuss2014->installEventFilter(this);
    Sbtn_addbuss2014 = ui::box(*p, "Sbtn_addbuss2014", {"Img_addbuss2014", "Lbl_Sbtn_addbuss2014"});

    // The pages' widgets; the form's declared layout puts them on their pages.
    Sbtn_AddBusin = FormWidgets::button("Sbtn_AddBusin", "添加", p);
    Sbtn_AddBusin->setProperty("Tag", 0);
    Sbtn_AddBusin->hide();
    Sbtn_DelBusin = FormWidgets::button("Sbtn_DelBusin", "删除", p);
    Sbtn_Viewbuss2014 = FormWidgets::button("Sbtn_Viewbuss2014", "打开联系模块", p);
    Sbtn_Viewbuss2014->hide();
    LV_Business = new QTreeWidget(p);
    LV_Business->setObjectName(QStringLiteral("LV_Business"));
    LV_Business->setRootIsDecorated(false);
    LV_Business->setHeaderLabels({QStringLiteral("日期"), QStringLiteral("距今"), QStringLiteral("联系人"),
                                  QStringLiteral("联系主题"), QStringLiteral("业务员"),
                                  QStringLiteral("备注说明")});
    LV_Business->viewport()->installEventFilter(this);

    Sbtn_AddBJD = FormWidgets::button("Sbtn_AddBJD", "添加", p);
    Sbtn_AddBJD->setProperty("Tag", 0);
    Sbtn_AddBJD->hide();
    auto iconList = [this, p](const char* name) {
        auto* list = new QListWidget(p);
        list->setObjectName(QString::fromUtf8(name));
        list->setViewMode(QListView::IconMode);
        list->setResizeMode(QListView::Adjust);
        list->setMovement(QListView::Static);
        list->setIconSize(QSize(SharedImages::Large, SharedImages::Large));
        list->viewport()->installEventFilter(this);
        return list;
    };
    LV_BJD = iconList("LV_BJD");
    LV_salebill = iconList("LV_salebill");

    auto picture = [p](const char* name, int index) {
        QLabel* l = FormWidgets::label(name, "", p);
        l->setPixmap(SharedImages::pixmap(index));
        l->hide();
        return l;
    };
    Img_following = picture("Img_following", PictureLater);
    Img_notFollowed = picture("Img_notFollowed", 142);
    Img_newCompany = picture("Img_newCompany", PictureImportant);
    Lbl_followuphint = FormWidgets::label("Lbl_followuphint", "", p);
    Lbl_followuphint->setAutoFillBackground(true);
    Lbl_followuphint->setCursor(Qt::PointingHandCursor);
    Lbl_followuphint->installEventFilter(this);
    Lbl_followuphint->hide();
    Sbtn_NewFwup = FormWidgets::button("Sbtn_NewFwup", "下一个", p);
    Sbtn_NewFwup->hide();
    Lv_followuplist = new QTreeWidget(this);
    Lv_followuplist->setObjectName(QStringLiteral("Lv_followuplist"));
    Lv_followuplist->setColumnCount(4);
    Lv_followuplist->setProperty("Tag", 0);
    Lv_followuplist->hide();
    Pnl_followUp =
        ui::box(*p, "Pnl_followUp",
                {"Img_following", "Img_notFollowed", "Img_newCompany", "Lbl_followuphint", "Sbtn_NewFwup"});

    lbl_LastDays->setAutoFillBackground(true);
    lbl_LastDays->setCursor(Qt::PointingHandCursor);
    lbl_LastDays->installEventFilter(this);
}

void TFmCustomer_Edit::connectCompanyTabs() {
    connect(Pctrl_Bottom, &QTabWidget::currentChanged, this, [this] { Pctrl_BottomChange(); });
    connect(Sbtn_DelBusin, &QPushButton::clicked, this, &TFmCustomer_Edit::DeleteSelectedContactRecord);
    connect(Sbtn_Viewbuss2014, &QPushButton::clicked, this, &TFmCustomer_Edit::OpenContactModule);
    connect(LV_Business, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { ContactRecordDoubleClicked(item); });
    connect(LV_Business->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        TDM::ListViewColumnClick(m_businessSortColumn, m_businessSortAscending, *LV_Business, column);
        for (int i = 0; i < LV_Business->topLevelItemCount(); ++i)
            for (int c = 0; c < LV_Business->columnCount(); ++c)
                LV_Business->topLevelItem(i)->setBackground(
                    c, i % 2 ? QBrush(FlatPainting::storedColour(OddRow)) : QBrush(Qt::white));
    });
    connect(LV_BJD, &QListWidget::itemDoubleClicked, this, &TFmCustomer_Edit::QuoteDoubleClicked);
    connect(LV_salebill, &QListWidget::itemDoubleClicked, this, &TFmCustomer_Edit::SaleBillDoubleClicked);
    connect(CHb_NextBus, &QCheckBox::toggled, this, [this] { NextBoxClicked(); });
    auto* next = qobject_cast<QDateEdit*>(editor(u"dReserve1"));
    connect(next, &QDateEdit::dateChanged, this, [this](const QDate& date) {
        lbl_NextDays->setText(
            QStringLiteral("(%1天后)")
                .arg(date > jetdate::epoch() ? dm().helpers().now().date().daysTo(date) : 0));
        lbl_NextDays->setVisible(CHb_NextBus->isChecked());
    });
    connect(Sbtn_dBegDateNext, &QPushButton::clicked, this, &TFmCustomer_Edit::SaveNextDateClicked);
    connect(Sbtn_NewFwup, &QPushButton::clicked, this, &TFmCustomer_Edit::NextPlannedClicked);
}

// The show handler's part: which bottom pages the user's module tree offers and their Tags.
void TFmCustomer_Edit::startCompanyTabs() {
    const bool supplier = m_kind.tableCode == 7002;
    const bool contacts = dm().HasModuleRight(ContactModule, 0) || dm().HasModuleRight(OwnContactModule, 0);
    TabSheet_Business->setProperty("Tag", contacts ? ContactModule : 0);
    const bool quotes =
        !supplier && (dm().HasModuleRight(QuoteModule, 0) || dm().HasModuleRight(OwnQuoteModule, 0));
    TabSheet_Quote->setProperty("Tag", quotes ? QuoteModule : 0);
    int saleBills = 0;
    if (!supplier) {
        if (dm().HasModuleRight(SaleBillModule, 0))
            saleBills = SaleBillModule;
        else if (dm().HasModuleRight(OwnSaleBillModule, 0))
            saleBills = OwnSaleBillModule;
    }
    TabSheet_SaleBill->setProperty("Tag", saleBills);
    // Attachments are added from the add panel above the tabs.
    if (AttachmentList* list = attachments()) list->btnAttAdd->hide();
    showHistoryPages();
}

void TFmCustomer_Edit::showHistoryPages() {
    const bool stored = session().id() > 0;
    for (QWidget* page : {TabSheet_Business, TabSheet_Quote, TabSheet_SaleBill})
        setTabVisible(Pctrl_Bottom, page, stored && page->property("Tag").toInt() > 0);
    setTabVisible(Pctrl_Bottom, TabSheet_Attach, true);
    Sbtn_addbuss2014->setVisible(stored);
    if (!stored) return;
    Sbtn_dBegDateNext->setVisible(CHb_NextBus->isChecked());
    ShowFollowUpState();
}

void TFmCustomer_Edit::companyTabsNew() {
    FollowUpToday = false;
    LV_Business->clear();
    LV_BJD->clear();
    LV_salebill->clear();
    Sbtn_Viewbuss2014->hide();
    Sbtn_addbuss2014->hide();
    Sbtn_NewFwup->hide();
    auto* next = qobject_cast<QDateEdit*>(editor(u"dReserve1"));
    next->setVisible(false);
    for (QWidget* w : {static_cast<QWidget*>(Img_following), static_cast<QWidget*>(Img_notFollowed),
                       static_cast<QWidget*>(Lbl_followuphint)})
        w->hide();
    Img_newCompany->show();
    Lbl_followuphint->setText(u"新增" + QString::fromUtf8(m_kind.kindWord));
    Lbl_followuphint->show();
    showOutsideButtons();
}

void TFmCustomer_Edit::companyTabsLoaded() {
    const QDate today = dm().helpers().now().date();
    const QDate next = session().value(u"dReserve1").toDate();
    editor(u"dReserve1")->setVisible(CHb_NextBus->isChecked());
    Sbtn_dBegDateNext->setVisible(CHb_NextBus->isChecked());
    FollowUpToday = next == today;
    if (FollowUpToday) Sbtn_NewFwup->show();
    ShowFollowUpState();
    showOutsideButtons();
    // The contact records are the page a stored company opens on, where the user may see them.
    if (Pctrl_Bottom->isTabVisible(Pctrl_Bottom->indexOf(TabSheet_Business)) &&
        Pctrl_Bottom->currentWidget() != TabSheet_Business)
        Pctrl_Bottom->setCurrentWidget(TabSheet_Business);
    else
        Pctrl_BottomChange();
}

void TFmCustomer_Edit::Pctrl_BottomChange() {
    QWidget* page = Pctrl_Bottom->currentWidget();
    const char* caption = "   添加联系";
    if (page == TabSheet_Quote) caption = "   添加报价";
    if (page == TabSheet_SaleBill) caption = "   开销售订单";
    if (page == TabSheet_Attach) caption = "   添加附件";
    Lbl_Sbtn_addbuss2014->setText(QString::fromUtf8(caption));
    if (page == TabSheet_Business) {
        if (BusinessRights.isEmpty()) {
            int tag = OwnContactModule;
            if (companyModule(CallerCode())) {
                tag = ContactModule;
                BusinessRights = dm().GetModuleRights(ContactModule);
            } else if (ownCompanyView(CallerCode())) {
                BusinessRights = dm().GetModuleRights(OwnContactModule);
            } else {
                BusinessRights = NoRights;
            }
            if (!dm().HasModuleRight(ContactModule, 0) && dm().HasModuleRight(OwnContactModule, 0)) {
                tag = OwnContactModule;
                BusinessRights = dm().GetModuleRights(OwnContactModule);
            }
            Sbtn_AddBusin->setProperty("Tag", tag);
        }
        ui::BusyCursor busy;
        LoadContactRecords(session().id());
        Sbtn_Viewbuss2014->setVisible(LV_Business->topLevelItemCount() > 0);
    } else if (page == TabSheet_Quote) {
        if (QuoteRights.isEmpty()) {
            int tag = OwnQuoteModule;
            if (companyModule(CallerCode())) {
                tag = QuoteModule;
                QuoteRights = dm().GetModuleRights(QuoteModule);
            } else if (ownCompanyView(CallerCode())) {
                QuoteRights = dm().GetModuleRights(OwnQuoteModule);
            } else {
                QuoteRights = NoRights;
            }
            Sbtn_AddBJD->setProperty("Tag", tag);
        }
        ui::BusyCursor busy;
        LoadQuotes(session().id());
    } else if (page == TabSheet_SaleBill) {
        ui::BusyCursor busy;
        LoadSaleBills(session().id());
    } else if (page == TabSheet_Attach) {
        ui::BusyCursor busy;
        if (AttachmentList* list = attachments())
            if (session().id() > 0) dm().dmNormal().LoadAttachmentList(*list, TableCode(), session().id());
    }
}

void TFmCustomer_Edit::LoadContactRecords(qint64 companyId) {
    LV_Business->clear();
    Lbl_bot_buslist->setText(QStringLiteral("联系记录[0]条"));
    if (companyId <= 0) return;
    TMyClientQuery& q = dm().query(4);
    q.Close();
    q.SQL = QStringLiteral(
                "SELECT iID,dBegDate,sRelCuLm,sType,sName,performer,sMemo,sImport FROM tlsalebusin WHERE "
                "iFK%1=:aiID "
                "ORDER BY dBegDate DESC")
                .arg(TableCode());
    q.param(u"aiID") = companyId;
    if (!q.tryOpen(customers::msg::HistoryContactsFailed, this)) return;
    const QDate today = dm().helpers().now().date();
    int row = 0;
    while (!q.Eof()) {
        auto* item = new QTreeWidgetItem(LV_Business);
        item->setData(0, Qt::UserRole, q.field(u"iID").asInteger());
        const QDate date = dayOf(q.field(u"dBegDate"));
        int picture = PicturePast;
        if (date.isValid()) {
            item->setText(0, date.toString(u"yyyy-MM-dd"));
            const qint64 days = today.daysTo(date);
            if (days > 0) {
                item->setText(1, QStringLiteral("%1天后").arg(days));
                picture = PictureLater;
            } else if (days < 0) {
                item->setText(1, QStringLiteral("%1天前").arg(-days));
                picture = PicturePast;
            } else {
                item->setText(1, QStringLiteral("今天"));
                picture = PictureToday;
            }
        }
        if (q.field(u"sImport").asString() == u"重要") picture = PictureImportant;
        SharedImages::setImages(*item, picture, picture);
        item->setText(2, q.field(u"sRelCuLm").asString());
        item->setText(3, q.field(u"sName").asString());
        item->setText(4, q.field(u"performer").asString());
        item->setText(5, q.field(u"sMemo").asString());
        const QBrush back = row % 2 ? QBrush(FlatPainting::storedColour(OddRow)) : QBrush(Qt::white);
        for (int c = 0; c < LV_Business->columnCount(); ++c) item->setBackground(c, back);
        item->setToolTip(0, TDM::ListViewInfoTip(*item));
        ++row;
        q.Next();
    }
    q.Close();
    Lbl_bot_buslist->setText(QStringLiteral("联系记录[%1]条").arg(row));
}

namespace {

void fillDocuments(TDM& dm, QListWidget& list, const QString& table, int tableCode, qint64 companyId,
                   const ui::MessageText& failure, QWidget* parent) {
    list.clear();
    if (companyId <= 0) return;
    TMyClientQuery& q = dm.query(4);
    q.Close();
    q.SQL =
        QStringLiteral("SELECT iID,fRealTotalMoney,sHabitus FROM %1 WHERE (iFK%2=:aiID) ORDER BY dDate DESC")
            .arg(table)
            .arg(tableCode);
    q.param(u"aiID") = companyId;
    if (!q.tryOpen(failure, parent)) return;
    while (!q.Eof()) {
        auto* item = new QListWidgetItem(SharedImages::icon(PictureDocument, SharedImages::Large),
                                         q.field(u"sHabitus").asString() + u' ' +
                                             QString::number(q.field(u"fRealTotalMoney").asFloat(), 'f', 2),
                                         &list);
        item->setData(Qt::UserRole, q.field(u"iID").asInteger());
        q.Next();
    }
    q.Close();
}

}  // namespace

void TFmCustomer_Edit::LoadQuotes(qint64 companyId) {
    fillDocuments(dm(), *LV_BJD, QStringLiteral("tlsalechance"), TableCode(), companyId,
                  customers::msg::HistoryQuotesFailed, this);
}

void TFmCustomer_Edit::LoadSaleBills(qint64 companyId) {
    fillDocuments(dm(), *LV_salebill, QStringLiteral("tlsalebill"), TableCode(), companyId,
                  customers::msg::HistorySaleBillsFailed, this);
}

bool TFmCustomer_Edit::DeleteContactRecord(qint64 id) {
    ClientBatch batch(dm().dmNormal().pool());
    batch.add(QStringLiteral("DELETE FROM tlsalebusin WHERE iID=:aiID"))[u"aiID"] = id;
    return batch.tryExec(customers::msg::HistoryDeleteFailed, this);
}

namespace {

QString recordWord(int tag) {
    if (tag == ContactModule) return QStringLiteral("[所有联系记录]");
    if (tag == OwnContactModule) return QStringLiteral("[我的联系记录]");
    return QStringLiteral("联系记录");
}

}  // namespace

void TFmCustomer_Edit::AddPanelClicked() {
    QWidget* page = Pctrl_Bottom->currentWidget();
    if (page == TabSheet_Quote) {
        AddQuote();
    } else if (page == TabSheet_SaleBill) {
        AddSaleBill();
    } else if (page == TabSheet_Attach) {
        if (!storedOrSay()) return;
        if (AttachmentList* list = attachments()) list->AttachmentAction(1);
    } else if (Pctrl_Bottom->isTabVisible(Pctrl_Bottom->indexOf(TabSheet_Business))) {
        Pctrl_Bottom->setCurrentWidget(TabSheet_Business);
        AddContactRecord();
    }
}

void TFmCustomer_Edit::AddContactRecord() {
    if (!storedOrSay()) return;
    const int tag = Sbtn_AddBusin->property("Tag").toInt();
    if (!granted(BusinessRights, AddRight)) {
        ui::Dialogs::show(this, customers::msg::HistoryNoContactAdd, {recordWord(tag)});
        return;
    }
    if (dm().OpenRecordEditor(int(session().id()), dm().CurrentUserId, dm().CurrentUserName, ContactModule,
                              tag, 0, QString(), BusinessRights, TableCode(), 0, 1, 0, this) == SavedTag)
        contactRecordSaved();
}

void TFmCustomer_Edit::contactRecordSaved() {
    if (Pctrl_Bottom->currentWidget() != TabSheet_Business) return;
    ui::BusyCursor busy;
    LoadContactRecords(session().id());
    RefreshFollowUpDates(session().id());
    Sbtn_Viewbuss2014->setVisible(LV_Business->topLevelItemCount() > 0);
}

void TFmCustomer_Edit::ContactRecordDoubleClicked(QTreeWidgetItem* item) {
    int owner = Sbtn_AddBusin->property("Tag").toInt();
    qint64 record = 0;
    if (item) {
        if (!granted(BusinessRights, EditRight)) {
            ui::Dialogs::show(this, customers::msg::HistoryNoContactEdit);
            return;
        }
        record = item->data(0, Qt::UserRole).toLongLong();
    } else {
        if (!storedOrSay()) return;
        if (!granted(BusinessRights, AddRight)) {
            ui::Dialogs::show(this, customers::msg::HistoryNoContactAdd, {QStringLiteral("联系记录")});
            return;
        }
        owner = dm().Commands.TBtn_Bussiness.tag;
    }
    if (dm().OpenRecordEditor(int(session().id()), dm().CurrentUserId, dm().CurrentUserName, ContactModule,
                              owner, record, QString(), BusinessRights, TableCode(), 0, 1, 0,
                              this) == SavedTag)
        contactRecordSaved();
}

void TFmCustomer_Edit::DeleteSelectedContactRecord() {
    if (!granted(BusinessRights, DeleteRight)) {
        ui::Dialogs::show(this, customers::msg::HistoryNoContactDelete,
                          {recordWord(Sbtn_AddBusin->property("Tag").toInt())});
        return;
    }
    QTreeWidgetItem* item = LV_Business->currentItem();
    if (!item || !item->isSelected()) {
        ui::Dialogs::show(this, customers::msg::HistoryPickContactRecord);
        return;
    }
    // Deleted without a question, as the users have always had it.
    if (!DeleteContactRecord(item->data(0, Qt::UserRole).toLongLong())) return;
    dm().ShowDeleteTool();
    delete item;
    Lbl_bot_buslist->setText(QStringLiteral("联系记录[%1]条").arg(LV_Business->topLevelItemCount()));
    Sbtn_Viewbuss2014->setVisible(LV_Business->topLevelItemCount() > 0);
}

void TFmCustomer_Edit::OpenContactModule() {
    const int tag = Sbtn_AddBusin->property("Tag").toInt();
    if (tag < 1) {
        dm().dmNormal().ConfirmHint(QStringLiteral("您没有联系记录模块权限，请联系admin授权后使用"), HintId,
                                    this);
        return;
    }
    dm().OpenModule(0, dm().CurrentUserId, dm().CurrentUserName, tag, -1, QString(), QString(), 0, 0, 1, 1);
}

void TFmCustomer_Edit::AddQuote() {
    if (!storedOrSay()) return;
    if (!granted(QuoteRights, AddRight)) {
        ui::Dialogs::show(this, customers::msg::HistoryNoQuoteAdd);
        return;
    }
    dm().OpenRecordEditor(int(session().id()), dm().CurrentUserId, dm().CurrentUserName, QuoteModule,
                          Sbtn_AddBJD->property("Tag").toInt(), 0, QString(), QuoteRights, TableCode(), 0, 1,
                          0, this);
    if (Pctrl_Bottom->currentWidget() == TabSheet_Quote) {
        ui::BusyCursor busy;
        LoadQuotes(session().id());
    }
}

void TFmCustomer_Edit::QuoteDoubleClicked(QListWidgetItem* item) {
    qint64 record = 0;
    if (item) {
        if (!granted(QuoteRights, EditRight)) {
            ui::Dialogs::show(this, customers::msg::HistoryNoQuoteEdit);
            return;
        }
        record = item->data(Qt::UserRole).toLongLong();
    } else {
        if (!storedOrSay()) return;
        if (!granted(QuoteRights, AddRight)) {
            ui::Dialogs::show(this, customers::msg::HistoryNoQuoteNew);
            return;
        }
    }
    dm().OpenRecordEditor(int(session().id()), dm().CurrentUserId, dm().CurrentUserName, QuoteModule,
                          Sbtn_AddBJD->property("Tag").toInt(), record, QString(), QuoteRights, TableCode(),
                          0, 1, 0, this);
    if (Pctrl_Bottom->currentWidget() == TabSheet_Quote) {
        ui::BusyCursor busy;
        LoadQuotes(session().id());
    }
}

void TFmCustomer_Edit::AddSaleBill() {
    const int tag = TabSheet_SaleBill->property("Tag").toInt();
    const QString rights = dm().GetModuleRights(tag);
    if (tag <= 0 || !granted(rights, AddRight)) {
        dm().dmNormal().ConfirmHint(QStringLiteral("您没开销售订单的相关权限，请联系admin授权后使用"), HintId,
                                    this);
        return;
    }
    if (dm().OpenRecordEditor(int(session().id()), dm().CurrentUserId, dm().CurrentUserName, SaleBillModule,
                              tag, 0, QString(), rights, TableCode(), 0, 1, 0, this) == SavedTag)
        LoadSaleBills(session().id());
}

void TFmCustomer_Edit::SaleBillDoubleClicked(QListWidgetItem* item) {
    const int tag = TabSheet_SaleBill->property("Tag").toInt();
    if (tag <= 0) {
        dm().dmNormal().ConfirmHint(QStringLiteral("您没有管理销售订单的相关权限，请联系admin授权后使用"),
                                    HintId, this);
        return;
    }
    if (!item) {
        storedOrSay();
        return;
    }
    // The sale-bill form tests its own rights.
    if (dm().OpenRecordEditor(int(session().id()), dm().CurrentUserId, dm().CurrentUserName, SaleBillModule,
                              tag, item->data(Qt::UserRole).toLongLong(), QString(),
                              dm().GetModuleRights(tag), TableCode(), 0, 1, 0, this) == SavedTag)
        LoadSaleBills(session().id());
}

void TFmCustomer_Edit::NextBoxClicked() {
    auto* next = qobject_cast<QDateEdit*>(editor(u"dReserve1"));
    const QDate today = dm().helpers().now().date();
    if (CHb_NextBus->isChecked()) {
        next->show();
        if (next->date() <= jetdate::epoch()) next->setDate(today.addDays(2));
        lbl_NextDays->setText(QStringLiteral("(%1)天后").arg(today.daysTo(next->date())));
        lbl_NextDays->show();
        Sbtn_dBegDateNext->setVisible(session().id() > 0);
    } else {
        next->hide();
        next->setDate(next->minimumDate());
        lbl_NextDays->hide();
        Sbtn_dBegDateNext->hide();
    }
    if (session().id() > 0) ShowFollowUpState();
}

void TFmCustomer_Edit::SaveNextDateClicked() {
    if (!CHb_NextBus->isChecked()) return;
    if (session().id() <= 0) {
        ui::Dialogs::show(this, customers::msg::HistoryNextDateNeedsCompany);
        return;
    }
    if (SaveNextFollowUpDate(session().id())) {
        Lbl_SaveHit->setText(QStringLiteral("保存下次联系成功"));
        Lbl_SaveHit->show();
        SBtn_Save->setProperty("Tag", SavedTag);
    }
}

bool TFmCustomer_Edit::SaveNextFollowUpDate(qint64 companyId) {
    const QDate date = qobject_cast<QDateEdit*>(editor(u"dReserve1"))->date();
    ClientBatch batch(dm().dmNormal().pool());
    // A company deleted meanwhile changes no row: that is a failure, not a saved date.
    ClientParams& p = batch.add(u"UPDATE " + session().table() + u" SET dReserve1=:adNext WHERE iID=:aiID",
                                ClientBatch::MustChangeRow);
    p[u"adNext"] = date > jetdate::epoch() ? date : jetdate::epoch();
    p[u"aiID"] = companyId;
    return batch.tryExec(customers::msg::HistoryNextDateFailed, this);
}

void TFmCustomer_Edit::ShowFollowUpState() {
    for (QWidget* w : {static_cast<QWidget*>(Lbl_followuphint), static_cast<QWidget*>(Img_following),
                       static_cast<QWidget*>(Img_notFollowed), static_cast<QWidget*>(Img_newCompany)})
        w->hide();
    const QDate date = qobject_cast<QDateEdit*>(editor(u"dReserve1"))->date();
    const QDate today = dm().helpers().now().date();
    // A follow-up date that has passed shows no mark, whether the box is ticked or, as after
    // loading such a date, not.
    if (date > jetdate::epoch() && date < today) return;
    if (CHb_NextBus->isChecked()) {
        Lbl_followuphint->setText(QStringLiteral("跟进中……"));
        Img_following->show();
    } else {
        Lbl_followuphint->setText(QStringLiteral("未跟进    "));
        Img_notFollowed->show();
    }
    Lbl_followuphint->show();
}

void TFmCustomer_Edit::FollowUpHintClicked() {
    const QString text = Lbl_followuphint->text().trimmed() == u"未跟进"
                             ? QStringLiteral(
                                   "1、设置跟进客户方法：选择【下次回访日期】，并保存，到时会提醒\r\r"
                                   "2、记录当次联系内容的方法：在底部点【添加联系】")
                             : QStringLiteral(
                                   "1、取消跟进客户的方法：不选择【下次回访日期】，并保存\r\r"
                                   "2、记录当次联系内容的方法：在底部点【添加联系】");
    dm().dmNormal().ConfirmHint(text, HintId, this);
}

void TFmCustomer_Edit::LastContactClicked() {
    if (!ui::Dialogs::ask(this, customers::msg::HistoryAskAddContact)) return;
    if (!Pctrl_Bottom->isTabVisible(Pctrl_Bottom->indexOf(TabSheet_Business))) return;
    Pctrl_Bottom->setCurrentWidget(TabSheet_Business);
    AddContactRecord();
}

void TFmCustomer_Edit::RefreshFollowUpDates(qint64 companyId) {
    TMyClientQuery& q = dm().query(4);
    q.Close();
    q.SQL = u"SELECT dReserve1,dReserve2 FROM " + session().table() + u" WHERE iID=:aiID";
    q.param(u"aiID") = companyId;
    if (!q.tryOpen(customers::msg::HistoryDatesFailed, this)) return;
    lbl_LastDays->hide();
    if (q.Eof()) {
        q.Close();
        return;
    }
    const ClientField first = q.field(u"dReserve1"), last = q.field(u"dReserve2");
    const QDate next = first.isNull() ? jetdate::epoch() : first.asDateTime().date();
    const QDate lastDay = last.isNull() ? jetdate::epoch() : last.asDateTime().date();
    q.Close();
    auto* edit = qobject_cast<QDateEdit*>(editor(u"dReserve1"));
    const QDate today = dm().helpers().now().date();
    session().setValue(QStringLiteral("dReserve1"), next);
    session().setValue(QStringLiteral("dReserve2"), lastDay);
    edit->setDate(next.isValid() && next > jetdate::epoch() ? next : edit->minimumDate());
    if (next >= today) {
        CHb_NextBus->setEnabled(true);
        CHb_NextBus->setChecked(true);
    } else if (edit->date() <= jetdate::epoch()) {
        CHb_NextBus->setChecked(false);
    }
    showDayLabels();
    ShowFollowUpState();
}

void TFmCustomer_Edit::LoadTodayFollowUps() {
    Lv_followuplist->clear();
    const QDate today = dm().helpers().now().date();
    QString own;
    if (!companyModule(CallerCode())) own = QStringLiteral(" AND (sResponPeople=:asUser) ");
    TMyClientQuery& q = dm().query(4);
    q.Close();
    q.SQL = u"SELECT iID,sName,sResponPeople,dReserve2 FROM " + session().table() +
            u" WHERE ((dReserve1>=:adToday) AND (dReserve1<:adTomorrow)) AND ((dReserve2<:adToday2) OR "
            u"(dReserve2 "
            u"IS NULL))" +
            own + u" ORDER BY iID";
    q.param(u"adToday") = today;
    q.param(u"adTomorrow") = today.addDays(1);
    q.param(u"adToday2") = today;
    if (!own.isEmpty()) q.param(u"asUser") = dm().CurrentUserName;
    if (!q.tryOpen(customers::msg::HistoryTodayFailed, this)) return;
    while (!q.Eof()) {
        auto* item = new QTreeWidgetItem(Lv_followuplist);
        item->setData(0, Qt::UserRole, q.field(u"iID").asInteger());
        const ClientField last = q.field(u"dReserve2");
        item->setText(0, !last.isNull() && last.asDateTime().date() == today ? QStringLiteral("已回访")
                                                                             : QStringLiteral("待回访"));
        item->setText(1, q.field(u"sName").asString());
        item->setText(2, q.field(u"sResponPeople").asString());
        q.Next();
    }
    q.Close();
    Lv_followuplist->setCurrentItem(nullptr);
}

void TFmCustomer_Edit::setNextCaption() {
    const int rows = Lv_followuplist->topLevelItemCount();
    if (rows <= 1) return;
    Sbtn_NewFwup->setText(
        QStringLiteral("下一个(余%1个)").arg(rows - Lv_followuplist->property("Tag").toInt()));
    Sbtn_NewFwup->setFixedWidth(150);
}

void TFmCustomer_Edit::NextPlannedClicked() {
    ui::BusyCursor busy;
    if (Lv_followuplist->topLevelItemCount() == 0) LoadTodayFollowUps();
    const int rows = Lv_followuplist->topLevelItemCount();
    if (rows <= 1) {
        dm().dmNormal().ConfirmHint(QStringLiteral("今日安排回访的仅此一个客户"), HintId, this);
        return;
    }
    QTreeWidgetItem* current = Lv_followuplist->currentItem();
    QTreeWidgetItem* next = nullptr;
    if (current) {
        const int tag = Lv_followuplist->property("Tag").toInt();
        if (tag < rows - 1) {
            Lv_followuplist->setProperty("Tag", tag + 1);
            next = Lv_followuplist->topLevelItem(tag + 1);
        } else {
            // Past the last: the list is read again, so the companies contacted meanwhile drop out,
            // and its first company is next.
            Lv_followuplist->setProperty("Tag", 0);
            LoadTodayFollowUps();
            if (Lv_followuplist->topLevelItemCount() == 0) {
                Sbtn_NewFwup->hide();
                dm().dmNormal().ConfirmHint(QStringLiteral("今日安排回访的客户，已经全部联系了"), HintId,
                                            this);
                return;
            }
            Sbtn_NewFwup->show();
            next = Lv_followuplist->topLevelItem(0);
        }
    } else {
        next = Lv_followuplist->topLevelItem(0);
        Lv_followuplist->setProperty("Tag", 0);
    }
    Lv_followuplist->setCurrentItem(next);
    setNextCaption();
    showNextCompany(next->data(0, Qt::UserRole).toLongLong());
}

void TFmCustomer_Edit::showNextCompany(qint64 id) {
    ChB_AtuoSameInfo->hide();
    combo(u"sMainlm")->setEditable(true);
    if (!Load(id)) return;
    PgeCol_Customer->setCurrentIndex(0);
    Sbtn_dBegDateNext->setVisible(CHb_NextBus->isChecked());
    ShowFollowUpState();
}

bool TFmCustomer_Edit::companyTabsEvent(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    auto paint = [](QLabel* label, const QColor& back, const QColor& text, bool bold, bool underline) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::Window, back);
        pal.setColor(QPalette::WindowText, text);
        label->setPalette(pal);
        QFont font = label->font();
        font.setBold(bold);
        font.setUnderline(underline);
        label->setFont(font);
    };
    const bool click =
        type == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    if (watched == Lbl_Sbtn_addbuss2014) {
        if (type == QEvent::Enter || type == QEvent::Leave) {
            const bool in = type == QEvent::Enter;
            QPalette pal = Lbl_Sbtn_addbuss2014->palette();
            pal.setColor(QPalette::WindowText, FlatPainting::storedColour(in ? AddHover : AddPlain));
            Lbl_Sbtn_addbuss2014->setPalette(pal);
            QFont font = Lbl_Sbtn_addbuss2014->font();
            font.setBold(in);
            Lbl_Sbtn_addbuss2014->setFont(font);
        } else if (click) {
            AddPanelClicked();
            return true;
        }
    } else if (watched == Lbl_followuphint) {
        if (type == QEvent::Enter)
            paint(Lbl_followuphint, FlatPainting::storedColour(HintHover), Qt::blue, false, false);
        else if (type == QEvent::Leave)
            paint(Lbl_followuphint, Qt::white, Qt::black, false, false);
        else if (click) {
            FollowUpHintClicked();
            return true;
        }
    } else if (watched == lbl_LastDays) {
        if (type == QEvent::Enter)
            paint(lbl_LastDays, FlatPainting::storedColour(HintHover), Qt::blue, false, true);
        else if (type == QEvent::Leave)
            paint(lbl_LastDays, Qt::white, Qt::blue, false, false);
        else if (click) {
            LastContactClicked();
            return true;
        }
    } else if (type == QEvent::MouseButtonDblClick) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (watched == LV_Business->viewport() && !LV_Business->itemAt(at)) {
            ContactRecordDoubleClicked(nullptr);
            return true;
        }
        if (watched == LV_BJD->viewport() && !LV_BJD->itemAt(at)) {
            QuoteDoubleClicked(nullptr);
            return true;
        }
        if (watched == LV_salebill->viewport() && !LV_salebill->itemAt(at)) {
            SaleBillDoubleClicked(nullptr);
            return true;
        }
        if (watched == editor(u"sWeb")) {
            OpenWebAddress(true);
            return true;
        }
        if (watched == editor(u"sEmail")) {
            SendMail();
            return true;
        }
        for (int n = 1; n <= 10; ++n)
            if (watched == Lbl_sSelf[size_t(n - 1)]) {
                if (CanEditCustomFields()) CustomTitleAsked(n);
                return true;
            }
    } else if (click && watched == Lbl_moreself) {
        Sbtn_SetClick();
        return true;
    } else if (type == QEvent::FocusIn) {
        // An option list is read when its combo is first entered.
        auto* c = qobject_cast<QComboBox*>(watched);
        if (c && c->count() == 0) {
            for (int n = 1; n <= 10; ++n)
                if (c == customCombo(n)) ReloadOptionList(*c, c->property("Tag").toInt());
            const int type = c->property("optionType").toInt();
            QString ignored;
            if (type == 7074)
                dm().FillBaseInfoCombo(*c, TableCode(), type, 0, false, ignored);
            else if (type != 0)
                dm().dmNormal().FillBaseInfoCombo(*c, CallerCode(), type, 0, false, ignored);
        }
    }
    return false;
}
