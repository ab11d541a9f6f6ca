// The card view of the related-records panel ("view 2"): contact records as a timeline of cards
// with relative days, and contact persons as cards; drawing, opening a card, and a list item
// dropped on the cards to add a related record for it.
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QVBoxLayout>
#include <functional>

#include "dm/tdm.h"
#include "dm/texthelpers.h"
#include "listrelated.h"
#include "listrelatedpanel.h"
#include "media/sharedimages.h"
#include "query/tmyclientquery.h"
#include "registry/moduletraits.h"
#include "wireerror.h"

namespace rel = list::related;

namespace {

constexpr int CardHeight = 80;

// Draws one card: outline, coloured band with the state's icon, the day and name in bold, the date
// on the right, the company line, and the first memo line.
class CardDelegate : public QStyledItemDelegate {
public:
    // contacts: whether the cards shown are contacts (their band by sex).
    CardDelegate(QListWidget* list, std::function<bool()> contacts)
        : QStyledItemDelegate(list), m_list(list), m_contacts(std::move(contacts)) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return QSize(m_list->gridSize().width() - 2, CardHeight);
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QRect r = option.rect;
        const QString text = index.data(Qt::DisplayRole).toString();
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        const QColor grey(Qt::gray);
        p->save();
        p->setPen(grey);
        p->fillRect(r, Qt::white);
        p->setRenderHint(QPainter::Antialiasing);
        p->setBrush(Qt::white);
        p->drawRoundedRect(QRect(QPoint(r.left() + 2, r.top() + 2), QPoint(r.right() - 3, r.bottom() - 2)), 5,
                           5);
        QColor band;
        const bool going = text.contains(u8("[进行中]"));
        if (option.state & QStyle::State_Selected) {
            band = QColor(0xFF, 0xCC, 0x69);
        } else {
            band = going ? QColor(0xB3, 0xD3, 0xFF) : QColor(0xC0, 0xC0, 0xC0);
            if (m_contacts()) {
                if (text.contains(u8("男"))) band = QColor(0xB3, 0xD3, 0xFF);
                if (text.contains(u8("女"))) band = QColor(0xFF, 0xE6, 0xBF);
            }
        }
        p->setPen(band);
        p->setBrush(band);
        p->drawRoundedRect(QRect(QPoint(r.left() + 3, r.top() + 3), QPoint(r.right() - 3, r.top() + 20)), 5,
                           5);
        if (going)
            p->drawPixmap(r.left() + 3, r.top() + 3, SharedImages::pixmap(115));
        else if (text.contains(u8("[已结束]")))
            p->drawPixmap(r.left() + 3, r.top() + 3, SharedImages::pixmap(128));
        QFont font = option.font;
        font.setBold(true);
        p->setFont(font);
        p->setPen(Qt::black);
        const int ascent = QFontMetrics(font).ascent();
        p->drawText(r.left() + 20, r.top() + 5 + ascent, lines.value(0));
        p->setPen(grey);
        p->drawLine(r.left() + 4, r.top() + 20, r.right() - 4, r.top() + 20);
        font.setBold(false);
        p->setFont(font);
        p->setPen(Qt::black);
        const QFontMetrics metrics(font);
        const QString second = lines.value(1);
        p->drawText(r.right() - metrics.horizontalAdvance(second) - 8, r.top() + 5 + metrics.ascent(),
                    second);
        p->setPen(grey);
        p->drawText(r.left() + 10, r.top() + 22 + metrics.ascent(), lines.value(2));
        p->drawText(r.left() + 10, r.top() + 40 + metrics.ascent(), u8("  备注："));
        if (lines.size() > 3) {
            // Only the first memo line: the card has room for one.
            const QRect memo(r.left() + 60, r.top() + 40, r.width() - 66, r.height() - 42);
            p->drawText(memo, Qt::TextWordWrap, lines.value(3));
        }
        if (option.state & QStyle::State_HasFocus) {
            p->setPen(QPen(Qt::gray, 1, Qt::DotLine));
            p->setBrush(Qt::NoBrush);
            p->drawRect(r.adjusted(0, 0, -1, -1));
        }
        p->restore();
    }

private:
    QListWidget* m_list;
    std::function<bool()> m_contacts;
};

// Hands a watched object's events to a function; true from the function eats the event.
class CardHook : public QObject {
public:
    CardHook(QObject* target, std::function<bool(QEvent*)> hook) : QObject(target), m_hook(std::move(hook)) {
        target->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override { return m_hook(event); }

private:
    std::function<bool(QEvent*)> m_hook;
};

}  // namespace

namespace list {

void RelatedPanel::buildRelatedCards(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    lbDays = new QListWidget(page);
    lbDays->setObjectName(QStringLiteral("lbDays"));
    lbDays->setFrameShape(QFrame::NoFrame);
    lbDays->setViewMode(QListView::ListMode);
    lbDays->setFlow(QListView::LeftToRight);
    lbDays->setWrapping(true);
    lbDays->setResizeMode(QListView::Adjust);
    lbDays->setUniformItemSizes(true);
    lbDays->setGridSize(QSize(160, CardHeight));
    lbDays->setSelectionMode(QAbstractItemView::SingleSelection);
    lbDays->setItemDelegate(
        new CardDelegate(lbDays, [this] { return traits().has(m_relatedModule, trait::Contact); }));
    lbDays->setAcceptDrops(true);
    lbDays->viewport()->setAcceptDrops(true);
    layout->addWidget(lbDays);
    connect(lbDays, &QListWidget::itemDoubleClicked, this, &RelatedPanel::lbDaysDblClick);
    new CardHook(lbDays->viewport(), [this](QEvent* event) {
        switch (event->type()) {
            case QEvent::MouseButtonDblClick:
                // A double click beside every card only refreshes.
                if (!lbDays->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint())) {
                    lbDays->clearSelection();
                    lbDaysDblClick();
                    return true;
                }
                return false;
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                auto* drag = static_cast<QDragMoveEvent*>(event);
                if (lbDaysDragOver(drag->source()))
                    drag->acceptProposedAction();
                else
                    drag->ignore();
                return true;
            }
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(event);
                drop->acceptProposedAction();
                lbDaysDragDrop(drop->source());
                return true;
            }
            case QEvent::Resize:
                // Two cards a row at any width.
                // Room for the scroll bar, so it never pushes the second card to the next row.
                lbDays->setGridSize(QSize(
                    qMax(
                        160,
                        (lbDays->width() - lbDays->style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 4) / 2),
                    CardHeight));
                return false;
            default:
                return false;
        }
    });
}

void RelatedPanel::FillContactRecordCards(qint64 id, int code) {
    if (id <= 0) {
        lbDays->clear();
        return;
    }
    TMyClientQuery& shared = m_dm.query(1);
    shared.Close();
    shared.SQL =
        QStringLiteral(
            "SELECT iID,sName,dBegDate,sType,performer,sRelCustom,sRelCuLm,sMemo,sHabitus FROM tlsalebusin "
            "WHERE iFK") +
        QString::number(code) + u'=' + QString::number(id) + QStringLiteral("  ORDER BY dBegDate DESC");
    try {
        shared.Open();
    } catch (const WireError&) {
        shared.Close();
        return;
    }
    showCount(int(shared.RecordCount()));
    lbDays->clear();
    const QDate day = m_host.today();
    for (; !shared.Eof(); shared.Next()) {
        rel::ContactRecordCard card;
        card.begin = shared.field(u"dBegDate").asDateTime();
        card.name = shared.field(u"sName").asString();
        card.type = shared.field(u"sType").asString();
        card.habitus = shared.field(u"sHabitus").asString();
        card.company = shared.field(u"sRelCustom").asString();
        card.contact = shared.field(u"sRelCuLm").asString();
        card.memo = shared.field(u"sMemo").asString();
        auto* item = new QListWidgetItem(rel::contactRecordCardText(card, day), lbDays);
        item->setData(Qt::UserRole, shared.field(u"iID").asInteger());
    }
    shared.Close();
}

void RelatedPanel::FillContactCards(qint64 id, int baseCode) {
    const char* table = traits().list(baseCode).contactsTable;
    if (id <= 0 || !table) {
        lbDays->clear();
        return;
    }
    TMyClientQuery& shared = m_dm.query(1);
    shared.Close();
    shared.SQL =
        QStringLiteral(
            "SELECT iID,sName,sSex,sCompany,sDept,sDuty,sMobel,sTel,sFax,sMail,sICQ,ddate,sMemo FROM ") +
        QString::fromLatin1(table) + QStringLiteral(" WHERE iFK") + QString::number(baseCode) + u'=' +
        QString::number(id) + QStringLiteral("  ORDER BY sDept");
    try {
        shared.Open();
    } catch (const WireError&) {
        shared.Close();
        return;
    }
    showCount(int(shared.RecordCount()));
    lbDays->clear();
    for (; !shared.Eof(); shared.Next()) {
        rel::ContactCard card;
        card.name = shared.field(u"sName").asString();
        card.sex = shared.field(u"sSex").asString();
        card.dept = shared.field(u"sDept").asString();
        card.duty = shared.field(u"sDuty").asString();
        card.mobile = shared.field(u"sMobel").asString();
        card.mail = shared.field(u"sMail").asString();
        card.memo = shared.field(u"sMemo").asString();
        card.date = shared.field(u"ddate").asDateTime();
        auto* item = new QListWidgetItem(rel::contactCardText(card), lbDays);
        item->setData(Qt::UserRole, shared.field(u"iID").asInteger());
    }
    shared.Close();
}

void RelatedPanel::lbDaysDblClick() {
    const RelatedPanelModule module = m_host.relatedModule();
    const QString category = m_host.currentCategory();
    const int parent = int(m_host.currentRecordId());
    QListWidgetItem* card = lbDays->currentItem();
    const qint64 record = card && card->isSelected() ? card->data(Qt::UserRole).toLongLong() : -1;
    const int index = TabCtr_CenterBottom->currentIndex();
    if (record >= 0 && index > 0) {
        loadTabRights(index);
        const TUserPerformRecord& r = relatedRights(index);
        const QString rights = traits().has(r.OpenCode, trait::Contact) ? module.rightsString : r.sPara1;
        openRelatedEditor(parent, m_relatedModule, r.OpenCode, record, category, rights);
    }
    PMN_Extra_RefreshClick();
}

bool RelatedPanel::lbDaysDragOver(QObject* source) const {
    return m_host.isRecordSource(source);
}

void RelatedPanel::lbDaysDragDrop(QObject* source) {
    // The new record belongs to the dropped row.
    if (!m_host.isRecordSource(source) || !m_host.takeDroppedRecord()) return;
    PMN_Extra_NewClick();
}

}  // namespace list
