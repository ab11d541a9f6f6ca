#include "tfmmynotelist.h"
#include "dm/texthelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <functional>

#include "busycursor.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "foldingbar.h"
#include "formwidgets.h"
#include "notemessages.h"
#include "query/sqlquote.h"
#include "query/tclientquery.h"
#include "record/recordsession.h"
#include "registry/windowregistry.h"
#include "wireerror.h"

namespace {

const char* const CardMime = "application/x-ordix-note-ids";
const int ListCounts[] = {12, 24, 50, 100, 300};

// A card: a white box in a grey frame, a coloured header strip with the header line in bold, the
// note text below it; received cards name their writer, and every card says whether it was read.
class NoteCardDelegate : public QStyledItemDelegate {
public:
    NoteCardDelegate(bool received, QObject* parent) : QStyledItemDelegate(parent), m_received(received) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QString card = index.data(Qt::DisplayRole).toString();
        if (index.column() == 0 || card.isEmpty()) {
            p->fillRect(option.rect, QColor(0xF4, 0xF7, 0xFB));
            return;
        }
        const QStringList lines = TFmMyNoteList::cardLines(card);
        const bool selected = option.state & QStyle::State_Selected;
        const bool unread = lines.value(1) != QLatin1String("1");
        p->save();
        p->setRenderHint(QPainter::Antialiasing, false);
        p->fillRect(option.rect, QColor(0xF4, 0xF7, 0xFB));
        const QRect box = option.rect.adjusted(4, 4, -4, -4);
        p->fillRect(box, Qt::white);
        const QColor frame = selected ? QColor(0x2A, 0x7A, 0xD8) : QColor(0xB8, 0xB8, 0xB8);
        const QColor header = selected ? QColor(0xCF, 0xE3, 0xFA) : QColor(0xFF, 0xF1, 0xB8);
        const QRect strip(box.left(), box.top(), box.width(), 20);
        p->fillRect(strip, header);
        p->setPen(QPen(frame, selected ? 2 : 1));
        p->drawRect(box.adjusted(0, 0, -1, -1));
        QFont bold = option.font;
        bold.setBold(true);
        p->setFont(bold);
        p->setPen(QColor(0x33, 0x33, 0x33));
        const QString mark = unread ? u8("未读") : u8("已读");
        const int markWidth = QFontMetrics(bold).horizontalAdvance(mark) + 8;
        p->drawText(
            strip.adjusted(4, 0, -markWidth, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
            QFontMetrics(bold).elidedText(lines.value(3), Qt::ElideRight, strip.width() - markWidth - 4));
        p->setFont(option.font);
        p->setPen(unread ? QColor(0xC0, 0x30, 0x30) : QColor(0x80, 0x80, 0x80));
        p->drawText(strip.adjusted(0, 0, -4, 0), Qt::AlignVCenter | Qt::AlignRight, mark);
        QRect textArea = box.adjusted(5, 20 + 3, -5, -4);
        if (m_received) {
            const QRect from(textArea.left(), textArea.bottom() - 16, textArea.width(), 16);
            p->setPen(QColor(0x2A, 0x5A, 0x9A));
            p->drawText(from, Qt::AlignRight | Qt::AlignVCenter, u8("来自:") + lines.value(2));
            textArea.setBottom(from.top() - 1);
        }
        p->setPen(Qt::black);
        p->setClipRect(textArea);
        p->drawText(textArea, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, lines.value(4));
        p->restore();
    }

private:
    bool m_received;
};

// The bin takes dragged cards.
class NoteBin : public QPushButton {
public:
    explicit NoteBin(QWidget* parent) : QPushButton(parent) { setAcceptDrops(true); }
    std::function<void()> dropped;

protected:
    void dragEnterEvent(QDragEnterEvent* e) override {
        if (e->mimeData()->hasFormat(QLatin1String(CardMime))) e->acceptProposedAction();
    }
    void dropEvent(QDropEvent* e) override {
        e->acceptProposedAction();
        if (dropped) dropped();
    }
};

// Cards are dragged as the ids of the selection.
class NoteGrid : public QTableWidget {
public:
    explicit NoteGrid(QWidget* parent) : QTableWidget(parent) {}

protected:
    QMimeData* mimeData(const QList<QTableWidgetItem*>& items) const override {
        QStringList ids;
        for (const QTableWidgetItem* item : items) ids << TFmMyNoteList::cardLines(item->text()).value(0);
        auto* data = new QMimeData;
        data->setData(QLatin1String(CardMime), ids.join(u',').toUtf8());
        return data;
    }
    QStringList mimeTypes() const override { return {QLatin1String(CardMime)}; }
};

}  // namespace

TFmMyNoteList::TFmMyNoteList(TDM& dm, const ModuleContext& context, QWidget* parent)
    : QWidget(parent), m_dm(dm) {
    setObjectName(QStringLiteral("FmMyNoteList"));
    setWindowTitle(u8("便签留言"));
    m_page = qBound(0, context.parentId, 2);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    root->setSpacing(4);

    // Too wide for a laptop's screen beside the module tree, the row folds its commands into "»";
    // "退出" stays in view beside it.
    auto* folding = new ui::FoldingBar(this);
    folding->setObjectName(QStringLiteral("Pnl_Commands"));
    QHBoxLayout* bar = folding->row();
    Image5 = new QLabel(this);
    Image5->setObjectName(QStringLiteral("Image5"));
    Image5->setFixedSize(330, 28);
    Image5->installEventFilter(this);
    bar->addWidget(Image5);
    bar->addSpacing(12);
    CbB_SearchTxt = FormWidgets::comboBox("CbB_SearchTxt", this);
    CbB_SearchTxt->setEditable(true);
    CbB_SearchTxt->lineEdit()->setPlaceholderText(u8("查询内容"));
    CbB_SearchTxt->setMinimumWidth(160);
    bar->addWidget(CbB_SearchTxt);
    SBtn_Search = FormWidgets::button("SBtn_Search", "查询", this);
    SBtn_Search->setToolTip(u8("查询"));
    bar->addWidget(SBtn_Search);
    CHb_UnReadNote = FormWidgets::checkBox("CHb_UnReadNote", "仅显示未读的", this);
    CHb_UnReadNote->hide();
    bar->addWidget(CHb_UnReadNote);
    bar->addStretch();
    bar->addWidget(new QLabel(u8("显示条数"), this));
    CBB_ListCount = FormWidgets::comboBox("CBB_ListCount", this);
    for (int n : ListCounts) CBB_ListCount->addItem(QString::number(n));
    CBB_ListCount->setCurrentText(QStringLiteral("24"));
    bar->addWidget(CBB_ListCount);
    btnRefresh = FormWidgets::button("btnRefresh", "刷新", this);
    btnNew = FormWidgets::button("btnNew", "新建便签", this);
    SBtn_Edit = FormWidgets::button("SBtn_Edit", "编辑", this);
    SBtn_DelAllMyNote = FormWidgets::button("SBtn_DelAllMyNote", "一键清空便签", this);
    auto* bin = new NoteBin(this);
    bin->setObjectName(QStringLiteral("btn_DeleteNote"));
    bin->setText(u8("回收站"));
    bin->setToolTip(u8("便签留言拖到此处删除"));
    bin->dropped = [this] { DropSelectionOnBin(); };
    btn_DeleteNote = bin;
    Sbtn_Close = FormWidgets::button("Sbtn_Close", "退出", this);
    for (QPushButton* b : {btnRefresh, btnNew, SBtn_Edit, SBtn_DelAllMyNote, btn_DeleteNote})
        bar->addWidget(b);
    auto* top = new QHBoxLayout;
    top->addWidget(folding, 1);
    top->addWidget(Sbtn_Close);
    root->addLayout(top);

    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    SG_MyNote = makeGrid("SG_MyNote", RowHeight);
    SG_GetNote = makeGrid("SG_GetNote", RowHeight);
    SG_MyNote_Memo = makeGrid("SG_MyNote_Memo", PublicRowHeight);
    SG_GetNote->setItemDelegate(new NoteCardDelegate(true, SG_GetNote));
    for (QTableWidget* g : {SG_MyNote, SG_GetNote, SG_MyNote_Memo}) PageControl1->addWidget(g);
    root->addWidget(PageControl1, 1);

    PM_Grid = new QMenu(this);
    PM_Grid->setObjectName(QStringLiteral("PM_Grid"));
    connect(PM_Grid->addAction(u8("删除")), &QAction::triggered, this, &TFmMyNoteList::DeleteNote);
    connect(PM_Grid->addAction(u8("编辑")), &QAction::triggered, this, &TFmMyNoteList::EditNote);

    connect(btnRefresh, &QPushButton::clicked, this, &TFmMyNoteList::Refresh);
    connect(btnNew, &QPushButton::clicked, this, &TFmMyNoteList::NewNote);
    connect(SBtn_Edit, &QPushButton::clicked, this, &TFmMyNoteList::EditNote);
    connect(SBtn_Search, &QPushButton::clicked, this, &TFmMyNoteList::Search);
    connect(CbB_SearchTxt->lineEdit(), &QLineEdit::returnPressed, this, &TFmMyNoteList::Search);
    connect(SBtn_DelAllMyNote, &QPushButton::clicked, this, &TFmMyNoteList::ClearAll);
    connect(Sbtn_Close, &QPushButton::clicked, this, &QWidget::close);
    connect(CHb_UnReadNote, &QCheckBox::clicked, this,
            [this](bool only) { LoadNotes(*SG_GetNote, only ? 22 : 20); });

    PageControl1->setCurrentIndex(m_page);
    drawTabStrip();
}

TFmMyNoteList::~TFmMyNoteList() = default;

QTableWidget* TFmMyNoteList::makeGrid(const char* name, int rowHeight) {
    auto* g = new NoteGrid(this);
    g->setObjectName(QString::fromUtf8(name));
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(rowHeight);
    g->setShowGrid(false);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::ContiguousSelection);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The columns are the window's (a spacer of 3 pixels, the cards sharing the rest): the header's
    // least section, its font's widest glyph, would widen the spacer and push the last card out.
    g->horizontalHeader()->setMinimumSectionSize(1);
    g->setDragEnabled(true);
    g->setDragDropMode(QAbstractItemView::DragOnly);
    g->setItemDelegate(new NoteCardDelegate(false, g));
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(g, &QWidget::customContextMenuRequested, this,
            [this, g](const QPoint& at) { PM_Grid->popup(g->viewport()->mapToGlobal(at)); });
    connect(g, &QTableWidget::itemSelectionChanged, this, [this, g] { cardSelected(*g); });
    connect(g, &QTableWidget::cellDoubleClicked, this, [this] { EditNote(); });
    return g;
}

int TFmMyNoteList::notesPerRow(int gridWidth) {
    const int n = gridWidth / CardMinWidth;
    return n > 0 ? n : 3;
}

QStringList TFmMyNoteList::cardLines(const QString& card) {
    QStringList lines;
    for (int i = 0; i < 4; ++i) lines << card.section(u'\r', i, i);
    lines << card.section(u'\r', 4);
    return lines;
}

int TFmMyNoteList::listCount() const {
    const QString text = CBB_ListCount->currentText().trimmed();
    if (text.isEmpty()) return 15;
    for (int n : ListCounts)
        if (text == QString::number(n)) return n;
    return 24;
}

QTableWidget* TFmMyNoteList::grid(int page) const {
    switch (page) {
        case MyNotes:
            return SG_MyNote;
        case Received:
            return SG_GetNote;
        default:
            return SG_MyNote_Memo;
    }
}

qint64 TFmMyNoteList::cardId(const QTableWidget& grid, int row, int column) {
    const QTableWidgetItem* item = grid.item(row, column);
    if (!item || column == 0) return -1;
    bool ok = false;
    const qint64 id = cardLines(item->text()).value(0).toLongLong(&ok);
    return ok ? id : -1;
}

QList<qint64> TFmMyNoteList::selectedIds() const {
    QList<qint64> ids;
    const QTableWidget* g = currentGrid();
    for (const QTableWidgetItem* item : g->selectedItems()) {
        const qint64 id = cardId(*g, item->row(), item->column());
        if (id > 0 && !ids.contains(id)) ids << id;
    }
    return ids;
}

void TFmMyNoteList::setUpColumns(QTableWidget& grid) {
    grid.setColumnWidth(0, 3);
    const int width = qMax(1, (grid.width() - 25) / NotesPerRow);
    for (int c = 1; c < grid.columnCount(); ++c) grid.setColumnWidth(c, width);
}

bool TFmMyNoteList::LoadNotes(QTableWidget& grid, int mode) {
    const QString columns = QStringLiteral("SELECT  Top ") + QString::number(listCount()) +
                            QStringLiteral(" iID,iEmRead,sUser,dDate,sName,sMemo,iIDEmRece,iUserID");
    const QString search = CbB_SearchTxt->currentText().trimmed();
    const QString matching =
        QStringLiteral("(") +
        sqlquote::likeTerm(QStringLiteral("sMemo"), QStringLiteral("%"), search, QStringLiteral("%")) +
        QStringLiteral(" OR ") +
        sqlquote::likeTerm(QStringLiteral("sName"), QStringLiteral("%"), search, QStringLiteral("%")) +
        QStringLiteral(")");
    QString tail;
    switch (mode) {
        case 10:
            tail = QStringLiteral(" FROM tMemos WHERE iUserID=:aiMe AND iIDEmRece=:aiMe ORDER BY iID DESC");
            break;
        case 11:
            tail = QStringLiteral(" FROM tMemos WHERE iUserID=:aiMe AND iIDEmRece=:aiMe AND ") + matching +
                   QStringLiteral(" ORDER BY iID DESC");
            break;
        case 20:
            tail = QStringLiteral(" FROM tMemos WHERE iIDEmRece=:aiMe AND iUserID<>:aiMe ORDER BY iID DESC");
            break;
        case 21:
            tail = QStringLiteral(" FROM tMemos WHERE iIDEmRece=:aiMe AND iUserID<>:aiMe AND ") + matching +
                   QStringLiteral(" ORDER BY iID DESC");
            break;
        case 22:
            tail = QStringLiteral(
                " FROM tMemos WHERE iEmRead=0 AND iIDEmRece=:aiMe AND iUserID<>:aiMe ORDER BY iID DESC");
            break;
        case 30:
            tail = QStringLiteral(" FROM tMemos WHERE (iIDEmRece=-100) ORDER BY iID DESC");
            break;
        case 31:
            tail = QStringLiteral(" FROM tMemos WHERE ") + matching +
                   QStringLiteral(" AND (iIDEmRece=-100) ORDER BY iID DESC");
            break;
        default:
            return false;
    }
    ui::BusyCursor busy;
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = columns + tail;
    if (mode < 30) q.param(u"aiMe") = qint64(m_dm.CurrentUserId);
    if (!q.tryOpen(messaging::msg::NoteListFailed, this)) return false;

    NotesPerRow = notesPerRow(grid.width());
    const int count = int(q.RecordCount());
    const int rows = count / NotesPerRow + (count % NotesPerRow ? 1 : 0);
    grid.clearContents();
    grid.setColumnCount(NotesPerRow + 1);
    grid.setRowCount(rows);
    const bool isPublic = mode >= 30;
    for (int i = 0; !q.Eof(); q.Next(), ++i) {
        const QString writer = q.field(u"sUser").asString();
        const QString header = q.field(u"dDate").asDateTime().toString(QStringLiteral("yyyy-MM-dd")) + u':' +
                               (isPublic ? writer : QString()) + QStringLiteral("  ") +
                               q.field(u"sName").asString();
        const QString card = q.field(u"iID").asString() + u'\r' +
                             QString::number(q.field(u"iEmRead").asInteger()) + u'\r' + writer + u'\r' +
                             header + u'\r' + q.field(u"sMemo").asString();
        auto* item = new QTableWidgetItem(card);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
        grid.setItem(i / NotesPerRow, 1 + i % NotesPerRow, item);
    }
    // Empty cells and the spacer cannot be chosen.
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.columnCount(); ++c)
            if (!grid.item(r, c)) {
                auto* blank = new QTableWidgetItem;
                blank->setFlags(Qt::NoItemFlags);
                grid.setItem(r, c, blank);
            }
    q.Close();
    setUpColumns(grid);
    return true;
}

bool TFmMyNoteList::MarkAllReceivedRead() {
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral(
        "UPDATE tMemos SET iEmRead=:aiEmRead WHERE iEmRead=0 AND iIDEmRece=:aiMe AND iUserID<>:aiMe");
    q.param(u"aiEmRead") = 1;
    q.param(u"aiMe") = qint64(m_dm.CurrentUserId);
    return q.tryExecSQL(messaging::msg::NoteMarkAllFailed, this);
}

void TFmMyNoteList::Refresh() {
    switch (m_page) {
        case MyNotes:
            LoadNotes(*SG_MyNote, 10);
            break;
        case Received:
            CHb_UnReadNote->show();
            if (CHb_UnReadNote->isChecked()) SBtn_DelAllMyNote->setText(u8("一键清空留言"));
            if (LoadNotes(*SG_GetNote, CHb_UnReadNote->isChecked() ? 22 : 20)) MarkAllReceivedRead();
            break;
        default:
            LoadNotes(*SG_MyNote_Memo, 30);
            break;
    }
    drawTabStrip();
}

void TFmMyNoteList::drawTabStrip() {
    TdmNormal::DrawTabStrip(*Image5, u8("我的便签;收到留言;公有便签"), m_page);
}

void TFmMyNoteList::ChangePage(int page) {
    m_page = qBound(0, page, 2);
    PageControl1->setCurrentIndex(m_page);
    CHb_UnReadNote->hide();
    SBtn_DelAllMyNote->setText(u8("一键清空便签"));
    SBtn_DelAllMyNote->show();
    if (m_page == Received) {
        CHb_UnReadNote->show();
        SBtn_DelAllMyNote->setText(u8("一键清空留言"));
    } else if (m_page == Public) {
        SBtn_DelAllMyNote->setText(u8("一键清空备忘"));
        SBtn_DelAllMyNote->hide();
    }
    Refresh();
}

void TFmMyNoteList::Search() {
    if (CbB_SearchTxt->currentText().trimmed().isEmpty()) return;
    LoadNotes(*currentGrid(), m_page == MyNotes ? 11 : m_page == Received ? 21 : 31);
}

void TFmMyNoteList::cardSelected(QTableWidget& grid) {
    if (&grid != SG_GetNote) return;
    for (QTableWidgetItem* item : grid.selectedItems()) {
        const qint64 id = cardId(grid, item->row(), item->column());
        QStringList lines = cardLines(item->text());
        if (id <= 0 || lines.value(1) == QLatin1String("1")) continue;
        TClientQuery q(m_dm.dmNormal().pool());
        q.SQL = QStringLiteral("UPDATE tMemos SET iEmRead=:aiEmRead WHERE iID=:aiID");
        q.param(u"aiEmRead") = 1;
        q.param(u"aiID") = id;
        if (!q.tryExecSQL(messaging::msg::NoteMarkFailed, this)) return;
        lines[1] = QStringLiteral("1");
        item->setText(lines.join(u'\r'));
    }
}

QPoint TFmMyNoteList::pointUnder(QWidget* button) const {
    return button->mapToGlobal(QPoint(0, button->height()));
}

void TFmMyNoteList::editNote(bool isMemo, bool isPublic, qint64 id, QWidget* button) {
    const QPoint at = pointUnder(button);
    m_dm.dmNormal().EditMemoNote(isMemo, isPublic, id, at.x(), at.y());
    Refresh();
}

void TFmMyNoteList::NewNote() {
    if (!m_dm.HasRight(NoteRights, RecordSession::AddRight, 0, this)) return;
    const bool isPublic = m_page == Public;
    editNote(isPublic, isPublic, -1, btnNew);
}

void TFmMyNoteList::EditNote() {
    const QTableWidget* g = currentGrid();
    const QTableWidgetItem* item = g->currentItem();
    const qint64 id = item && item->isSelected() ? cardId(*g, item->row(), item->column()) : -1;
    if (id <= 0) {
        ui::Dialogs::show(this, messaging::msg::NoteSelectToEdit[m_page]);
        return;
    }
    editNote(false, false, id, SBtn_Edit);
}

bool TFmMyNoteList::deleteIds(const QList<qint64>& ids, bool stopAtFailure) {
    bool last = false;
    for (qint64 id : ids) {
        TClientQuery q(m_dm.dmNormal().pool());
        q.SQL = QStringLiteral("DELETE FROM tMemos WHERE iID=:aiID");
        q.param(u"aiID") = id;
        last = q.tryExecSQL(messaging::msg::NoteDeleteFailed, this);
        if (!last && stopAtFailure) return false;
    }
    return last;
}

void TFmMyNoteList::DeleteNote() {
    if (!m_dm.HasRight(NoteRights, RecordSession::DeleteRight, 0, this)) return;
    const QTableWidget* g = currentGrid();
    const QTableWidgetItem* item = g->currentItem();
    const qint64 id = item && item->isSelected() ? cardId(*g, item->row(), item->column()) : -1;
    if (id <= 0) {
        ui::Dialogs::show(this, messaging::msg::NoteSelectToDelete[m_page]);
        return;
    }
    if (!ui::Dialogs::ask(this, messaging::msg::NoteConfirmDelete)) return;
    if (m_page == Public && m_dm.CurrentUserName.compare(QLatin1String("admin"), Qt::CaseInsensitive) != 0) {
        ui::Dialogs::show(this, messaging::msg::NoteOnlyAdminDeletesPublic);
        return;
    }
    if (!deleteIds({id}, true)) return;
    m_dm.ShowDeleteTool();
    Refresh();
}

void TFmMyNoteList::DropSelectionOnBin() {
    if (!m_dm.HasRight(NoteRights, RecordSession::DeleteRight, 0, this)) return;
    if (m_page == Public) {
        ui::Dialogs::show(this, messaging::msg::NoteNoDragPublic);
        return;
    }
    const QList<qint64> ids = selectedIds();
    if (ids.isEmpty()) return;
    if (!deleteIds(ids, false)) return;
    m_dm.ShowDeleteTool();
    Refresh();
}

void TFmMyNoteList::ClearAll() {
    if (m_page == Public) return;
    if (!m_dm.HasRight(NoteRights, RecordSession::DeleteRight, 0, this)) return;
    if (!ui::Dialogs::ask(this, messaging::msg::NoteConfirmClear,
                          {m_page == MyNotes ? u8("我的便签") : u8("收到留言")}))
        return;
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = m_page == MyNotes ? QStringLiteral(
                                    "DELETE FROM tMemos WHERE iUserID=:aiMe AND  iIDEmRece=:aiMe AND  "
                                    "(iType<>1 OR iType IS NUll)")
                              : QStringLiteral(
                                    "DELETE FROM tMemos WHERE iIDEmRece=:aiMe AND iUserID<>:aiMe AND  "
                                    "(iType<>1 OR iType IS NUll)");
    q.param(u"aiMe") = qint64(m_dm.CurrentUserId);
    if (!q.tryExecSQL(messaging::msg::NoteClearFailed, this)) return;
    m_dm.ShowDeleteTool();
    Refresh();
}

void TFmMyNoteList::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    NoteRights = m_dm.GetModuleRights(ModuleCode);
    ChangePage(m_page);
}

bool TFmMyNoteList::event(QEvent* event) {
    if (event->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == "Page") {
        const int page = property("Page").toInt();
        if (isVisible())
            ChangePage(page);
        else
            m_page = qBound(0, page, 2);
    }
    return QWidget::event(event);
}

bool TFmMyNoteList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image5 && event->type() == QEvent::MouseButtonPress) {
        const int third = qMax(1, Image5->width() / 3);
        ChangePage(int(static_cast<QMouseEvent*>(event)->position().x()) / third);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
