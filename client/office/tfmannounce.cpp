#include "tfmannounce.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "announcementcards.h"
#include "announcerules.h"
#include "attachments/attachmentlist.h"
#include "busycursor.h"
#include "daterangerow.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formwidgets.h"
#include "lookup/categorycombo.h"
#include "lookup/lookuplists.h"
#include "officemessages.h"
#include "query/queryfailure.h"
#include "query/tclientquery.h"
#include "record/recordsession.h"
#include "tfmeditannounce.h"

namespace {

const QString CountSetting = QStringLiteral("iannocout");
const QString HeightSetting = QStringLiteral("iannoheight");
const QString SearchHint = QStringLiteral("查询内容");
constexpr int SinceDateMode = 1, LatestMode = 2, SearchMode = 3, CategoryMode = 4;

}  // namespace

TFmannounce::TFmannounce(TDM& dm, const ModuleContext& context, QWidget* parent) : QWidget(parent), m_dm(dm) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("内部公告"));
    if (context.baseCode > 0) ModuleCode = context.baseCode;
    if (context.treeType > 0) SortTypeId = context.treeType;
    RightsString = context.rights;

    SBtn_New = FormWidgets::button("SBtn_New", "新增", this);
    SBtn_Delete = FormWidgets::button("SBtn_Delete", "删除", this);
    Sbtn_Refresh = FormWidgets::button("Sbtn_Refresh", "刷新", this);
    SBtn_LV_Icon = FormWidgets::button("SBtn_LV_Icon", "设置", this);
    SBtn_LV_Icon->setCheckable(true);
    Sbtn_Print = FormWidgets::button("Sbtn_Print", "打印", this);
    Sbtn_Print->hide();
    SBtn_Exit = FormWidgets::button("SBtn_Exit", "退出", this);
    Edt_SearTxt = FormWidgets::lineEdit("Edt_SearTxt", this);
    Edt_SearTxt->setMaximumWidth(220);
    SBtn_SearchA = FormWidgets::button("SBtn_SearchA", "查询", this);
    // The search box gives its text back to its hint when it loses the focus: the button must not
    // take it.
    SBtn_SearchA->setFocusPolicy(Qt::NoFocus);
    Lbl_Count = FormWidgets::label("Lbl_Count", "", this);
    Llb_MySQSortNo = FormWidgets::label("Llb_MySQSortNo", "", this);
    Llb_MySQSortNo->setStyleSheet(QStringLiteral("color: #c00000;"));
    Llb_MySQSortNo->hide();

    PMN_delete = new QMenu(this);
    PMN_delete->setObjectName(QStringLiteral("PMN_delete"));
    MI_DeleteCancel = PMN_delete->addAction(QStringLiteral("取消操作"));
    MI_DeleteCancel->setObjectName(QStringLiteral("MI_DeleteCancel"));
    MI_DeleteConfirm = PMN_delete->addAction(QStringLiteral("确定删除"));
    MI_DeleteConfirm->setObjectName(QStringLiteral("MI_DeleteConfirm"));
    SBtn_Delete->setMenu(PMN_delete);

    Pnl_TopSet = new QWidget(this);
    Pnl_TopSet->setObjectName(QStringLiteral("Pnl_TopSet"));
    Pnl_TopSet->hide();
    SpEdt_RowHei = FormWidgets::spinBox("SpEdt_RowHei", 0, 2000, 10, Pnl_TopSet);
    Cbb_sSortName = new CategoryCombo(Pnl_TopSet);
    Cbb_sSortName->setObjectName(QStringLiteral("Cbb_sSortName"));
    Cbb_sSortName->setMinimumWidth(160);
    CbB_ListCout = FormWidgets::comboBox("CbB_ListCout", Pnl_TopSet);
    CbB_ListCout->setEditable(true);
    CbB_ListCout->addItems({QStringLiteral("20"), QStringLiteral("25"), QStringLiteral("30"),
                            QStringLiteral("35"), QStringLiteral("40"), QStringLiteral("45"),
                            QStringLiteral("50"), QStringLiteral("100")});
    CbB_ListCout->setCurrentIndex(0);
    RBtn_fliterByDate = FormWidgets::radio("RBtn_fliterByDate", "显示日期大于：", Pnl_TopSet);
    DTP_BegAnn = ui::dayEditor("DTP_BegAnn", m_dm.helpers().today().addDays(-5), Pnl_TopSet,
                               QStringLiteral("显示日期大于"));
    RBtn_fliterByListNo = FormWidgets::radio("RBtn_fliterByListNo", "显示最近记录：", Pnl_TopSet);

    auto* settings = new QHBoxLayout(Pnl_TopSet);
    settings->setContentsMargins(0, 0, 0, 0);
    settings->addWidget(new QLabel(QStringLiteral("行高："), Pnl_TopSet));
    settings->addWidget(SpEdt_RowHei);
    settings->addWidget(new QLabel(QStringLiteral("类别："), Pnl_TopSet));
    settings->addWidget(Cbb_sSortName);
    settings->addWidget(RBtn_fliterByListNo);
    settings->addWidget(CbB_ListCout);
    settings->addWidget(RBtn_fliterByDate);
    settings->addWidget(DTP_BegAnn);
    settings->addStretch();

    SG_Main = new QTableWidget(this);
    SG_Main->setObjectName(QStringLiteral("SG_Main"));
    SG_Main->setColumnCount(8);
    SG_Main->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SG_Main->setSelectionMode(QAbstractItemView::SingleSelection);
    SG_Main->setShowGrid(false);
    SG_Main->setWordWrap(true);
    SG_Main->horizontalHeader()->hide();
    SG_Main->verticalHeader()->hide();
    SG_Main->setItemDelegate(new AnnouncementCards(SG_Main));
    SG_Main->setProperty("Tag", 0);
    SG_Main->installEventFilter(this);

    Attachments = new AttachmentList(m_dm.dmNormal(), m_dm.dmNormal().LoginUserId, this);
    Attachments->setObjectName(QStringLiteral("Pnl_Attachments"));
    Attachments->setServerBuild(m_dm.ServerBuild);
    // The board only opens and saves attachments; adding and deleting are the editor's.
    Attachments->allowCommand = [](int command) { return command == 2 || command == 3; };
    for (QPushButton* b : {Attachments->btnAttAdd, Attachments->btnAttDelete, Attachments->btnAttUnlink})
        b->hide();
    // The panel's menu items carry their commands.
    for (QAction* a : Attachments->pmAtt->actions())
        if (const int command = a->data().toInt(); command == 1 || command == 4 || command == 5)
            a->setVisible(false);
    Attachments->lbAttHint->setText(QStringLiteral("双击打开附件，右键可另存附件"));

    auto* top = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{SBtn_New, SBtn_Delete, Sbtn_Refresh, Edt_SearTxt,
                                                      SBtn_SearchA, SBtn_LV_Icon, Sbtn_Print, SBtn_Exit})
        top->addWidget(w);
    top->addSpacing(12);
    top->addWidget(Llb_MySQSortNo);
    top->addStretch();
    top->addWidget(Lbl_Count);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("Splitter1"));
    split->addWidget(SG_Main);
    split->addWidget(Attachments);
    split->setStretchFactor(0, 4);
    split->setStretchFactor(1, 1);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(Pnl_TopSet);
    root->addWidget(split, 1);

    // The stored choices, before the handlers that store them are connected.
    (m_dm.ReadRegString(CountSetting) == QLatin1String("0") ? RBtn_fliterByDate : RBtn_fliterByListNo)
        ->setChecked(true);
    const QString height = m_dm.ReadRegString(HeightSetting);
    SpEdt_RowHei->setValue(height.isEmpty() ? office::announce::DefaultRowHeight
                                            : office::announce::rowHeight(height));
    Edt_SearTxt->setText(SearchHint);
    FormWidgets::setTextColour(Edt_SearTxt, Qt::gray);
    Edt_SearTxt->installEventFilter(this);

    connect(RBtn_fliterByDate, &QRadioButton::toggled, this, [this](bool on) {
        if (on) m_dm.WriteRegString(CountSetting, QStringLiteral("0"));
    });
    connect(RBtn_fliterByListNo, &QRadioButton::toggled, this, [this](bool on) {
        if (on) m_dm.WriteRegString(CountSetting, QStringLiteral("1"));
    });
    connect(SpEdt_RowHei, &QSpinBox::valueChanged, this, [this](int h) {
        if (SG_Main->rowCount() <= 1 || h <= 10) return;
        for (int r = 1; r < SG_Main->rowCount(); r += 2) SG_Main->setRowHeight(r, h);
    });
    connect(SBtn_LV_Icon, &QPushButton::toggled, Pnl_TopSet, &QWidget::setVisible);
    connect(Sbtn_Refresh, &QPushButton::clicked, this, &TFmannounce::Refresh);
    connect(SBtn_SearchA, &QPushButton::clicked, this, &TFmannounce::Search);
    connect(Edt_SearTxt, &QLineEdit::returnPressed, this, &TFmannounce::Search);
    connect(Cbb_sSortName, &QComboBox::activated, this, &TFmannounce::ChooseCategory);
    connect(SBtn_New, &QPushButton::clicked, this, &TFmannounce::NewAnnouncement);
    connect(MI_DeleteConfirm, &QAction::triggered, this, &TFmannounce::DeleteAnnouncement);
    connect(SBtn_Exit, &QPushButton::clicked, this, &QWidget::close);
    connect(SG_Main, &QTableWidget::cellClicked, this, &TFmannounce::showAttachments);
    connect(SG_Main, &QTableWidget::cellDoubleClicked, this, [this] { OpenEditor(currentId()); });
}

TFmannounce::~TFmannounce() {
    m_dm.WriteRegString(HeightSetting, QString::number(SpEdt_RowHei->value()));
}

void TFmannounce::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_shown) return;
    m_shown = true;
    ItemNoun = QStringLiteral("公告");
    LoadGrantedCategory();
    QString ignored;
    m_dm.dmNormal().FillBaseInfoCombo(*Cbb_sSortName, Module, 6553, -6, false, ignored);
    Refresh();
}

int TFmannounce::textColumnWidth() const {
    return qMax(80, SG_Main->width() - 80);
}

bool TFmannounce::eventFilter(QObject* watched, QEvent* event) {
    // The text column follows the grid's panel, whatever resized it.
    if (watched == SG_Main && event->type() == QEvent::Resize) SG_Main->setColumnWidth(7, textColumnWidth());
    if (watched == Edt_SearTxt) {
        if (event->type() == QEvent::FocusIn) {
            Edt_SearTxt->clear();
            FormWidgets::setTextColour(Edt_SearTxt, Qt::black);
        } else if (event->type() == QEvent::FocusOut) {
            Edt_SearTxt->setText(SearchHint);
            FormWidgets::setTextColour(Edt_SearTxt, QColor(0xC0, 0xC0, 0xC0));
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFmannounce::LoadGrantedCategory() {
    const office::announce::BoardGrant grant =
        office::announce::boardGrant(m_dm.lookups().readGrant(ModuleCode, -6), ItemNoun);
    GrantedSortNo = grant.sortNo;
    GrantedSortName = grant.sortName;
    Llb_MySQSortNo->setText(grant.label);
    Llb_MySQSortNo->setVisible(!grant.label.isEmpty());
}

void TFmannounce::fill(int mode, const QString& search) {
    ui::BusyCursor busy;
    Lbl_Count->clear();
    SG_Main->clearContents();
    SG_Main->setRowCount(0);
    SG_Main->setProperty("Tag", 0);
    const int width = textColumnWidth(), height = SpEdt_RowHei->value();
    const int count = office::announce::listCount(CbB_ListCout->currentText());
    int total = 0;
    // A failed query is said and leaves what was listed before it.
    QueryFailure::guard(
        [&] {
            total += m_dm.FillAnnouncementGrid(*SG_Main, QString(), DTP_BegAnn->date(), width, height, count,
                                               0, GrantedSortNo);
            total += m_dm.FillAnnouncementGrid(*SG_Main, search, DTP_BegAnn->date(), width, height, count,
                                               mode, GrantedSortNo);
        },
        nullptr, this);
    Lbl_Count->setText(QStringLiteral("共[%1]条记录").arg(total));
}

void TFmannounce::Refresh() {
    fill(RBtn_fliterByDate->isChecked() ? SinceDateMode : LatestMode, QString());
}

void TFmannounce::Search() {
    fill(SearchMode, Edt_SearTxt->text());
}

void TFmannounce::ChooseCategory() {
    if (Cbb_sSortName->currentIndex() < 0) return;
    fill(CategoryMode, Cbb_sSortName->currentCode());
}

qint64 TFmannounce::currentId() const {
    const int row = SG_Main->currentRow();
    const QTableWidgetItem* cell = row >= 0 ? SG_Main->item(row, 0) : nullptr;
    bool ok = false;
    const qint64 id = cell ? cell->text().toLongLong(&ok) : -1;
    return ok ? id : -1;
}

void TFmannounce::showAttachments() {
    Attachments->setRecord(ModuleCode, currentId());
    Attachments->LoadAttachmentList();
}

void TFmannounce::OpenEditor(qint64 id) {
    RecordOpen open;
    open.TableCode = open.ViewCode = ModuleCode;
    open.TreeTypeId = SortTypeId;
    open.RecordId = qMax<qint64>(id, 0);
    open.DefaultCategory = Cbb_sSortName->currentText();
    open.Rights = RightsString;
    TFmEditannounce form(m_dm, open, this);
    if (runEditor)
        runEditor(form);
    else
        form.exec();
    if (form.saveTag() == RecordSession::SavedFlag) Refresh();
}

void TFmannounce::NewAnnouncement() {
    if (!m_dm.HasRight(RightsString, RecordSession::AddRight, 0, this)) return;
    OpenEditor(0);
}

void TFmannounce::DeleteAnnouncement() {
    if (!m_dm.HasRight(RightsString, RecordSession::DeleteRight, 0, this)) return;
    const qint64 id = currentId();
    if (id <= 0) {
        ui::Dialogs::show(this, office::msg::BoardSelectRecord);
        return;
    }
    m_dm.ShowDeleteTool();
    // The attachment rows of the announcement stay, as its files do.
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral("DELETE FROM tlannounce WHERE iID=:aiID");
    q.param(u"aiID") = id;
    if (!q.tryExecSQL(office::msg::BoardDeleteFailed, this)) return;
    Refresh();
}
