// The sale bill's bottom pages "赠品", "跟进" and "附件": what they list, when they load, and the
// gift form, the contact-record form and the attachment commands they open. Pages are told apart
// by their widget, so a hidden "跟进" shifts nothing.
//
// Gifts have no column naming a bill: the page lists every gift of the buyer, found by the
// dealer's link (which wins when an import left both), else the customer's, or given under the
// buyer's name, which is bound, never spliced. A gift leaves the list only once its delete went
// through. Contact records and attachments hang on the bill's id, so a new bill lists none and
// refuses attachments (the base's gate, under the form's table code 6025).
#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

#include "attachments/attachmentlist.h"
#include "busycursor.h"
#include "dm/dataversions.h"
#include "dm/recordservices.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formwidgets.h"
#include "giftmessages.h"
#include "media/sharedimages.h"
#include "query/clientbatch.h"
#include "query/clientfield.h"
#include "query/numbers.h"
#include "query/tclientquery.h"
#include "registry/recordopener.h"
#include "tfmedittlsalebill.h"
#include "tfmedittlsprofelit.h"

namespace {

constexpr int BillGiftPicture = 51, BillFollowUpPicture = 115;
constexpr int BillContactRecords = 6019, BillOwnContactRecords = 6108;
// The opener narrows every right to what the group holds of the contact records.
const QString BillFollowUpRights = QString(20, u'1');
const QColor BillPageOddRow(0xEE, 0xEE, 0xEE);

struct BillPageColumn {
    const char* caption;
    int width;
};
constexpr BillPageColumn BillGiftColumns[] = {{"状态", 58},   {"赠品", 120}, {"数量", 38},     {"价值", 64},
                                              {"获赠人", 88}, {"日期", 92},  {"相关促销", 126}};
constexpr BillPageColumn BillFollowUpColumns[] = {
    {"日期", 82}, {"方式", 68}, {"联系主题", 168}, {"业务员", 68}, {"备注说明", 178}};

// A double-click anywhere in a list's viewport, on an item (then made current) or beside them.
class BillListDoubleClick : public QObject {
public:
    BillListDoubleClick(QTreeWidget* list, std::function<void(QTreeWidgetItem*)> run)
        : QObject(list), m_list(list), m_viewport(list->viewport()), m_run(std::move(run)) {
        m_viewport->installEventFilter(this);
    }

protected:
    // The viewport is compared as it was kept: while the list is being destroyed its viewport still
    // sends events, and the list is no scroll area any more.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonDblClick || watched != m_viewport)
            return QObject::eventFilter(watched, event);
        QTreeWidgetItem* item = m_list->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (item) m_list->setCurrentItem(item);
        m_run(item);
        return true;
    }

private:
    QTreeWidget* m_list;
    QObject* m_viewport;
    std::function<void(QTreeWidgetItem*)> m_run;
};

QString billPageDay(const ClientField& f) {
    const QDate d = f.isNull() ? QDate() : f.asDateTime().date();
    return d.isValid() && d > QDate(1900, 1, 1) ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

void paintBillPageRows(QTreeWidget& list) {
    for (int i = 1; i < list.topLevelItemCount(); i += 2)
        for (int c = 0; c < list.columnCount(); ++c) list.topLevelItem(i)->setBackground(c, BillPageOddRow);
}

QTreeWidgetItem* selectedBillPageItem(const QTreeWidget& list) {
    QTreeWidgetItem* item = list.currentItem();
    return item && item->isSelected() ? item : nullptr;
}

}  // namespace

void TFmEdittlsalebill::makeBottomPages() {
    TabSheet_profelit = new QWidget(PCtrl_Botm);
    TabSheet_profelit->setObjectName(QStringLiteral("TabSheet_profelit"));
    LV_profelit = FormWidgets::reportList("LV_profelit", BillGiftColumns, TabSheet_profelit);
    PMN_profelit = new QMenu(LV_profelit);
    PMN_profelit->setObjectName(QStringLiteral("PMN_profelit"));
    PMN_Newprofelit = PMN_profelit->addAction(QStringLiteral("添加赠品"));
    PMN_Editprofelit = PMN_profelit->addAction(QStringLiteral("编辑赠品"));
    PMN_Delprofelit = PMN_profelit->addAction(QStringLiteral("删除赠品"));
    LV_profelit->setContextMenuPolicy(Qt::ActionsContextMenu);
    LV_profelit->addActions(PMN_profelit->actions());
    auto* gifts = new QVBoxLayout(TabSheet_profelit);
    gifts->setContentsMargins(0, 0, 0, 0);
    gifts->addWidget(LV_profelit);

    TabSheet_Business = new QWidget(PCtrl_Botm);
    TabSheet_Business->setObjectName(QStringLiteral("TabSheet_Business"));
    LV_Business = FormWidgets::reportList("LV_Business", BillFollowUpColumns, TabSheet_Business);
    SpeedButton2 = FormWidgets::button("SpeedButton2", "添加", TabSheet_Business);
    auto* business = new QHBoxLayout(TabSheet_Business);
    business->setContentsMargins(0, 0, 0, 0);
    auto* side = new QVBoxLayout;
    side->addWidget(FormWidgets::label("Lbl_Business", "联系记录", TabSheet_Business));
    side->addWidget(SpeedButton2);
    side->addStretch();
    business->addLayout(side);
    business->addWidget(LV_Business, 1);

    // The attachment panel lists the bill's attachments when its page is first shown.
    TabSheet_Att = new QWidget(PCtrl_Botm);
    TabSheet_Att->setObjectName(QStringLiteral("TabSheet_Att"));
    new QVBoxLayout(TabSheet_Att);
    TabSheet_Att->layout()->setContentsMargins(0, 0, 0, 0);
    TabSheet_Att->layout()->addWidget(attachments());

    // After "备注" and "概要".
    PCtrl_Botm->insertTab(2, TabSheet_profelit, QStringLiteral("赠品"));
    PCtrl_Botm->insertTab(3, TabSheet_Business, QStringLiteral("跟进"));
    PCtrl_Botm->insertTab(4, TabSheet_Att, QStringLiteral("附件"));
    const bool followUps = dataversion::has(dm().DataVersion, dataversion::Feature::FollowUpTabs) &&
                           (dm().HasModuleRight(BillContactRecords, 0, this) ||
                            dm().HasModuleRight(BillOwnContactRecords, 0, this));
    PCtrl_Botm->setTabVisible(PCtrl_Botm->indexOf(TabSheet_Business), followUps);
    // The lines take what the window has to spare: the pages below them no more than their editors
    // and their lists' rows need in this font.
    PCtrl_Botm->setMaximumHeight(PCtrl_Botm->minimumSizeHint().height());

    connect(PCtrl_Botm, &QTabWidget::currentChanged, this, &TFmEdittlsalebill::PCtrl_BotmChange);
    connect(PMN_Newprofelit, &QAction::triggered, this, &TFmEdittlsalebill::PMN_NewprofelitClick);
    connect(PMN_Editprofelit, &QAction::triggered, this, &TFmEdittlsalebill::PMN_EditprofelitClick);
    connect(PMN_Delprofelit, &QAction::triggered, this, &TFmEdittlsalebill::PMN_DelprofelitClick);
    new BillListDoubleClick(LV_profelit, [this](QTreeWidgetItem*) { LV_profelitDblClick(); });
    new BillListDoubleClick(LV_Business, [this](QTreeWidgetItem* item) { OpenFollowUp(item); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { OpenFollowUp(nullptr); });
}

void TFmEdittlsalebill::PCtrl_BotmChange() {
    QWidget* page = PCtrl_Botm->currentWidget();
    if (page == TabSheet_profelit) {
        const QString buyer = value(u"sCustom").toString().trimmed();
        if (buyer.isEmpty()) return;
        ui::BusyCursor busy;
        LoadGifts(*LV_profelit, buyer);
    } else if (page == TabSheet_Business) {
        ui::BusyCursor busy;
        LoadFollowUps(*LV_Business, session().id(), Module);
    } else if (page == TabSheet_Att) {
        AttachmentList* list = attachments();
        if (list->lvAtt->topLevelItemCount() > 0 || session().id() <= 0) return;
        list->setRecord(TableCode(), session().id());
        list->LoadAttachmentList();
    }
}

// ---- Gifts ----

bool TFmEdittlsalebill::LoadGifts(QTreeWidget& list, const QString& buyer) {
    TClientQuery q(dm().recordServices().pool);
    if (DealerId > 0) {
        q.SQL = QStringLiteral(
            "SELECT * FROM tlsprofferlit WHERE (iFK6066=:aiLink) OR (sCustcom=:asBuyer) ORDER BY sHabitus");
        q.param(u"aiLink") = DealerId;
    } else if (CustomerId > 0) {
        q.SQL = QStringLiteral(
            "SELECT * FROM tlsprofferlit WHERE (iFK6061=:aiLink) OR (sCustcom=:asBuyer) ORDER BY sHabitus");
        q.param(u"aiLink") = CustomerId;
    } else {
        q.SQL = QStringLiteral("SELECT * FROM tlsprofferlit WHERE (sCustcom=:asBuyer) ORDER BY sHabitus");
    }
    q.param(u"asBuyer") = buyer;
    if (!q.tryOpen(sales::msg::GiftListFailed, this)) return false;
    list.clear();
    for (; !q.Eof(); q.Next()) {
        auto* item = new QTreeWidgetItem(&list);
        item->setData(0, Qt::UserRole, q.field(u"iID").asInteger());
        item->setIcon(0, SharedImages::icon(BillGiftPicture));
        item->setText(0, q.field(u"sHabitus").asString());
        item->setText(1, q.field(u"sName").asString());
        item->setText(2, QString::number(q.field(u"icount").asFloat()));
        item->setText(3, numbers::formatFixed(q.field(u"fmoeny").asFloat(), numbers::MoneyDecimals));
        item->setText(4, q.field(u"sCustLm").asString());
        item->setText(5, billPageDay(q.field(u"sBegDate")));
        item->setText(6, q.field(u"sRepromang").asString());
    }
    paintBillPageRows(list);
    return true;
}

bool TFmEdittlsalebill::OpenGiftForm(qint64 giftId) {
    RecordOpen o;
    o.TableCode = o.ViewCode = TFmEdittlsprofelit::Module;
    o.TreeTypeId = TFmEdittlsprofelit::CategoryTypeId;
    o.RecordId = qMax<qint64>(giftId, 0);
    o.Rights = Rights;
    o.LinkedIds = {{6064, -1},
                   {7002, -1},
                   {6066, DealerId > 0 ? DealerId : -1},
                   {6061, CustomerId > 0 ? CustomerId : -1}};
    o.WidgetTexts.insert(QStringLiteral("Edt_sCustcom"), value(u"sCustom").toString().trimmed());
    o.WidgetTags.insert(QString::fromLatin1(TFmEdittlsprofelit::SaleBillMark), 1);
    TFmEdittlsprofelit form(dm(), o, this);
    form.closeStepMs = closeStepMs;
    if (dm().recordOpener().runForm)
        dm().recordOpener().runForm(form);
    else
        form.exec();
    return form.result() == QDialog::Accepted;
}

void TFmEdittlsalebill::PMN_NewprofelitClick() {
    if (!dm().HasRight(Rights, RecordSession::AddRight, 0, this)) return;
    const QString buyer = value(u"sCustom").toString().trimmed();
    if (buyer.isEmpty()) {
        ui::Dialogs::show(this, sales::msg::GiftNeedBuyer);
        return;
    }
    OpenGiftForm(-1);
    if (PCtrl_Botm->currentWidget() == TabSheet_profelit) LoadGifts(*LV_profelit, buyer);
}

void TFmEdittlsalebill::PMN_EditprofelitClick() {
    const int right = session().id() > 0 ? RecordSession::EditRight : RecordSession::AddRight;
    if (!dm().HasRight(Rights, right, 0, this)) return;
    const QTreeWidgetItem* item = selectedBillPageItem(*LV_profelit);
    if (!item) {
        ui::Dialogs::show(this, sales::msg::GiftPickToEdit);
        return;
    }
    OpenGiftForm(item->data(0, Qt::UserRole).toLongLong());
    const QString buyer = value(u"sCustom").toString().trimmed();
    if (PCtrl_Botm->currentWidget() == TabSheet_profelit && !buyer.isEmpty()) LoadGifts(*LV_profelit, buyer);
}

void TFmEdittlsalebill::LV_profelitDblClick() {
    if (selectedBillPageItem(*LV_profelit))
        PMN_EditprofelitClick();
    else
        PMN_NewprofelitClick();
}

bool TFmEdittlsalebill::DeleteGift(qint64 giftId) {
    ClientBatch batch(dm().recordServices().pool);
    batch.add(QStringLiteral("DELETE FROM tlsprofferlit WHERE iID=:aiID"))[u"aiID"] = giftId;
    return batch.tryExec(sales::msg::GiftDeleteFailed, this);
}

void TFmEdittlsalebill::PMN_DelprofelitClick() {
    if (!dm().HasRight(Rights, RecordSession::DeleteRight, 0, this)) return;
    QTreeWidgetItem* item = selectedBillPageItem(*LV_profelit);
    if (!item) {
        ui::Dialogs::show(this, sales::msg::GiftPickToDelete);
        return;
    }
    if (!ui::Dialogs::ask(this, sales::msg::GiftConfirmDelete)) return;
    if (!DeleteGift(item->data(0, Qt::UserRole).toLongLong())) return;
    delete item;
    paintBillPageRows(*LV_profelit);
}

// ---- Follow-ups ----

bool TFmEdittlsalebill::LoadFollowUps(QTreeWidget& list, qint64 billId, int module) {
    if (billId <= 0) {
        list.clear();
        return true;
    }
    TClientQuery q(dm().dmNormal().pool());
    q.SQL =
        QStringLiteral("SELECT * FROM tlsalebusin WHERE iFK%1=:aiBill ORDER BY dBegDate DESC").arg(module);
    q.param(u"aiBill") = billId;
    if (!q.tryOpen(sales::msg::FollowUpListFailed, this)) return false;
    list.clear();
    for (; !q.Eof(); q.Next()) {
        auto* item = new QTreeWidgetItem(&list);
        item->setData(0, Qt::UserRole, q.field(u"iID").asInteger());
        item->setIcon(0, SharedImages::icon(BillFollowUpPicture));
        item->setText(0, billPageDay(q.field(u"dBegDate")));
        item->setText(1, q.field(u"sType").asString());
        item->setText(2, q.field(u"sName").asString());
        item->setText(3, q.field(u"performer").asString());
        item->setText(4, q.field(u"sMemo").asString());
    }
    paintBillPageRows(list);
    return true;
}

void TFmEdittlsalebill::OpenFollowUp(QTreeWidgetItem* item) {
    const qint64 record = item ? item->data(0, Qt::UserRole).toLongLong() : 0;
    const qint64 bill = qMax<qint64>(session().id(), 0);
    dm().OpenRecordEditor(int(bill), dm().CurrentUserId, dm().CurrentUserName, BillContactRecords,
                          dm().Commands.TBtn_Bussiness.tag, record, QString(), BillFollowUpRights, Module, 0,
                          1, 0, this);
    if (PCtrl_Botm->currentWidget() == TabSheet_Business) LoadFollowUps(*LV_Business, session().id(), Module);
}
