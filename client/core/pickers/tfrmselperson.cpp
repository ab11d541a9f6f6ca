#include "pickers/tfrmselperson.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QSplitter>
#include <QStyle>
#include <QTreeWidget>

#include "busycursor.h"
#include "dm/modulecatalogue.h"
#include "dm/rightscheck.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "gbk.h"
#include "lookup/categorycombo.h"
#include "media/sharedimages.h"
#include "pickers/pickermessages.h"
#include "query/queryfailure.h"
#include "query/sqlquote.h"
#include "record/fieldkind.h"
#include "registry/moduletraits.h"
#include "wholecolumns.h"
#include "wireerror.h"

namespace {

const QString AllCategories = QStringLiteral("|所有内容");
const QString NoGrant = QStringLiteral("没有任何授权");
const QString GrantDeletedCaption = QStringLiteral("没有任何授权：授权您管理的类别已被删除，请重新授权！");
constexpr int RowPicture = 125;
constexpr int PersonIdRole = Qt::UserRole;

// The three kinds of party and the module codes of their tables, their contacts and their own
// views (the last decides the new record's module when the table's own add right is missing).
struct PartyKind {
    int table, contacts, ownView;
};
constexpr PartyKind Parties[] = {{6061, 6067, 6104}, {6066, 6068, 6105}, {7002, 6069, 6106}};

int partyOfTable(int code) {
    for (int k = 0; k < 3; ++k)
        if (Parties[k].table == code) return k;
    return -1;
}

int partyOfContacts(int code) {
    for (int k = 0; k < 3; ++k)
        if (Parties[k].contacts == code) return k;
    return -1;
}

QStringList splitList(const QString& text) {
    return text.split(u',');
}

// 15 pixels a GBK byte of the caption: what a column without a given width gets.
int widthOfCaption(const QString& caption) {
    return 15 * int(gbk::encode(caption).size());
}

QTreeWidget* makeList(QWidget* parent, const char* name, const QColor& oddRows) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setAlternatingRowColors(true);
    QPalette pal = list->palette();
    pal.setColor(QPalette::AlternateBase, oddRows);
    list->setPalette(pal);
    list->setDragEnabled(true);
    list->setDragDropMode(QAbstractItemView::DragDrop);
    list->setDefaultDropAction(Qt::CopyAction);
    list->header()->setSectionsClickable(true);
    list->header()->setStretchLastSection(false);
    return list;
}

QPushButton* noDefaultButton(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

bool TfrmSelPerson::ownFilterApplies(int tableCode) {
    return tableCode == 6017 || tableCode == 6061 || tableCode == 6066 || tableCode == 7001 ||
           tableCode == 7002;
}

bool TfrmSelPerson::isPlainName(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

bool TfrmSelPerson::acceptsDrop(const QWidget* target, const QObject* source) const {
    return (target == lvSeled && source == lvSomeOne) || (target == lvSomeOne && source == lvSeled);
}

TfrmSelPerson::TfrmSelPerson(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("frmSelPerson"));
    setWindowTitle(QStringLiteral("选择"));
    makeLayout();
}

TfrmSelPerson::~TfrmSelPerson() = default;

void TfrmSelPerson::makeLayout() {
    resize(720, 480);

    // The search bar: hint, search text, category, count, kinds of party, "新增".
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Lbl_Find = new QLabel(QStringLiteral("可以按编号或主题模糊查询"), Panel1);
    Lbl_Find->setObjectName(QStringLiteral("Lbl_Find"));
    edtFind = new QLineEdit(Panel1);
    edtFind->setObjectName(QStringLiteral("edtFind"));
    btnFind = noDefaultButton(Panel1, "btnFind", "查询");
    cbTree = new CategoryCombo(Panel1);
    cbTree->setObjectName(QStringLiteral("cbTree"));
    cbTree->setMinimumWidth(150);
    Lbl_Count = new QLabel(Panel1);
    Lbl_Count->setObjectName(QStringLiteral("Lbl_Count"));
    Lbl_Choice = new QLabel(Panel1);
    Lbl_Choice->setObjectName(QStringLiteral("Lbl_Choice"));
    Pal_Company = new QFrame(Panel1);
    Pal_Company->setObjectName(QStringLiteral("Pal_Company"));
    rbCustomer = new QRadioButton(QStringLiteral("选择客户"), Pal_Company);
    rbCustomer->setObjectName(QStringLiteral("rbCustomer"));
    rbDealer = new QRadioButton(QStringLiteral("经销商"), Pal_Company);
    rbDealer->setObjectName(QStringLiteral("rbDealer"));
    rbSupplier = new QRadioButton(QStringLiteral("供应商"), Pal_Company);
    rbSupplier->setObjectName(QStringLiteral("rbSupplier"));
    auto* kinds = new QHBoxLayout(Pal_Company);
    kinds->setContentsMargins(4, 0, 4, 0);
    kinds->addWidget(rbCustomer);
    kinds->addWidget(rbDealer);
    kinds->addWidget(rbSupplier);
    Pal_Company->hide();
    btnNew = noDefaultButton(Panel1, "btnNew", "新增");
    btnNew->hide();
    PMN_New = new QMenu(this);
    PMN_New->setObjectName(QStringLiteral("PMN_New"));
    N_NewCustomer = PMN_New->addAction(QStringLiteral("新增客户单位"));
    N_NewCustomer->setObjectName(QStringLiteral("新增_客户单位"));
    N_NewDealer = PMN_New->addAction(QStringLiteral("新增经销商"));
    N_NewDealer->setObjectName(QStringLiteral("新增_经销商"));
    N_NewSupplier = PMN_New->addAction(QStringLiteral("新增供应商"));
    N_NewSupplier->setObjectName(QStringLiteral("新增_供应商"));

    auto* bar = new QVBoxLayout(Panel1);
    bar->setContentsMargins(6, 4, 6, 4);
    auto* row1 = new QHBoxLayout;
    row1->addWidget(Lbl_Find);
    row1->addWidget(edtFind, 1);
    row1->addWidget(btnFind);
    row1->addWidget(cbTree);
    auto* row2 = new QHBoxLayout;
    row2->addWidget(Lbl_Choice);
    row2->addWidget(Lbl_Count);
    row2->addStretch(1);
    row2->addWidget(Pal_Company);
    row2->addWidget(btnNew);
    bar->addLayout(row1);
    bar->addLayout(row2);

    // The candidates, and the chosen list with its move buttons.
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setChildrenCollapsible(false);
    auto* candidates = new QWidget(Splitter1);
    Lbl_SomeOne = new QLabel(QStringLiteral("备选记录："), candidates);
    Lbl_SomeOne->setObjectName(QStringLiteral("Lbl_SomeOne"));
    lvSomeOne = makeList(candidates, "lvSomeOne", QColor(238, 238, 238));
    auto* candidateBox = new QVBoxLayout(candidates);
    candidateBox->setContentsMargins(0, 0, 0, 0);
    candidateBox->addWidget(Lbl_SomeOne);
    candidateBox->addWidget(lvSomeOne, 1);

    auto* chosenSide = new QWidget(Splitter1);
    chosenSide->setObjectName(QStringLiteral("Pnl_Seled"));
    Pnl_Buttons = new QWidget(chosenSide);
    Pnl_Buttons->setObjectName(QStringLiteral("Pnl_Buttons"));
    btnAdd = noDefaultButton(Pnl_Buttons, "btnAdd", "->选中");
    btnRemove = noDefaultButton(Pnl_Buttons, "btnRemove", "<-移除");
    btnAddAll = noDefaultButton(Pnl_Buttons, "btnAddAll", ">>全选");
    btnRemoveAll = noDefaultButton(Pnl_Buttons, "btnRemoveAll", "<<全除");
    auto* buttons = new QBoxLayout(QBoxLayout::TopToBottom, Pnl_Buttons);
    buttons->setContentsMargins(4, 24, 4, 4);
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnRemove);
    buttons->addWidget(btnAddAll);
    buttons->addWidget(btnRemoveAll);
    buttons->addStretch(1);
    auto* chosen = new QWidget(chosenSide);
    Pnl_SeledTop = new QLabel(QStringLiteral("已选记录："), chosen);
    Pnl_SeledTop->setObjectName(QStringLiteral("Pnl_SeledTop"));
    lvSeled = makeList(chosen, "lvSeled", QColor(255, 209, 132));
    // A number cut to "RK-261218-0000…" reads as the next voucher's: each column is as wide as its
    // longest value and caption, the list scrolling sideways where they pass its width.
    for (QTreeWidget* list : {lvSomeOne, lvSeled}) ui::keepColumnsWhole(*list);
    auto* chosenBox = new QVBoxLayout(chosen);
    chosenBox->setContentsMargins(0, 0, 0, 0);
    chosenBox->addWidget(Pnl_SeledTop);
    chosenBox->addWidget(lvSeled, 1);
    auto* side = new QBoxLayout(QBoxLayout::LeftToRight, chosenSide);
    side->setObjectName(QStringLiteral("sideLayout"));
    side->setContentsMargins(0, 0, 0, 0);
    side->addWidget(Pnl_Buttons);
    side->addWidget(chosen, 1);
    Splitter1->setStretchFactor(0, 3);
    Splitter1->setStretchFactor(1, 2);

    btnOK = noDefaultButton(this, "btnOK", "确定");
    btnClear = noDefaultButton(this, "btnClear", "清空");
    btnCancel = noDefaultButton(this, "btnCancel", "取消");
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(btnOK);
    bottom->addWidget(btnClear);
    bottom->addWidget(btnCancel);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(6, 6, 6, 6);
    main->addWidget(Panel1);
    main->addWidget(Splitter1, 1);
    main->addLayout(bottom);

    for (QTreeWidget* list : {lvSomeOne, lvSeled}) {
        list->viewport()->installEventFilter(this);
        connect(list->header(), &QHeaderView::sectionClicked, this,
                [this, list](int c) { sortBy(*list, c); });
    }
    connect(btnFind, &QPushButton::clicked, this, &TfrmSelPerson::search);
    connect(edtFind, &QLineEdit::returnPressed, this, &TfrmSelPerson::search);
    connect(cbTree, &QComboBox::activated, this, [this] { categoryChosen(); });
    connect(btnAdd, &QPushButton::clicked, this, &TfrmSelPerson::addSelected);
    connect(btnAddAll, &QPushButton::clicked, this, &TfrmSelPerson::addAll);
    connect(btnRemove, &QPushButton::clicked, this, &TfrmSelPerson::removeSelected);
    connect(btnRemoveAll, &QPushButton::clicked, this, &TfrmSelPerson::removeAll);
    connect(lvSomeOne, &QTreeWidget::itemDoubleClicked, this, [this] { addSelected(); });
    connect(lvSeled, &QTreeWidget::itemDoubleClicked, this, [this] { removeSelected(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { confirm(); });
    connect(btnClear, &QPushButton::clicked, this, &TfrmSelPerson::chooseNone);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(rbCustomer, &QRadioButton::clicked, this, [this] { switchKind(PartyCustomer); });
    connect(rbDealer, &QRadioButton::clicked, this, [this] { switchKind(PartyDealer); });
    connect(rbSupplier, &QRadioButton::clicked, this, [this] { switchKind(PartySupplier); });
    connect(N_NewCustomer, &QAction::triggered, this, &TfrmSelPerson::addCustomer);
    connect(N_NewDealer, &QAction::triggered, this, &TfrmSelPerson::addDealer);
    connect(N_NewSupplier, &QAction::triggered, this, &TfrmSelPerson::addSupplier);
    connect(btnNew, &QPushButton::clicked, this, [this] {
        if (!btnNew->menu()) addOwnRecord();
    });
}

void TfrmSelPerson::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    prepare();
}

bool TfrmSelPerson::eventFilter(QObject* watched, QEvent* event) {
    const bool onCandidates = watched == lvSomeOne->viewport();
    if (!onCandidates && watched != lvSeled->viewport()) return QDialog::eventFilter(watched, event);
    QWidget* target = onCandidates ? static_cast<QWidget*>(lvSomeOne) : lvSeled;
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            if (acceptsDrop(target, drag->source())) {
                drag->setDropAction(Qt::CopyAction);
                drag->accept();
            } else {
                drag->ignore();
            }
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (acceptsDrop(target, drop->source())) {
                // Copy, so that the list the drag left keeps its rows: this code moves them.
                drop->setDropAction(Qt::CopyAction);
                drop->accept();
                if (onCandidates)
                    removeSelected();
                else
                    addSelected();
            } else {
                drop->ignore();
            }
            return true;
        }
        default:
            return QDialog::eventFilter(watched, event);
    }
}

void TfrmSelPerson::listCurrentChoice() {
    if (ChosenTexts.isEmpty()) return;
    if (ChosenTexts.contains(u',')) {
        const QStringList names = splitList(ChosenTexts), ids = splitList(ChosenIds);
        for (qsizetype i = 0; i < names.size(); ++i) {
            const QString id = ids.value(i);
            addRow(*lvSeled, id.trimmed().toLongLong(), {names.at(i), id});
        }
    } else {
        addRow(*lvSeled, ChosenIds.trimmed().toLongLong(), {ChosenTexts, ChosenIds});
    }
    showChosenCount();
}

void TfrmSelPerson::prepare() {
    if (m_prepared) return;
    m_prepared = true;
    applyLayoutMode();
    showChoiceCount();
    showPartyKinds();
    loadModule();
    if (!m_grantDeleted) setCaption(Title.trimmed().isEmpty() ? QStringLiteral("选择") : u"选择: " + Title);
    if (cbTree->count() > 0) cbTree->setCurrentIndex(0);
    list(FilterText.trimmed().isEmpty() ? Listing::Opening : Listing::Category);
}

void TfrmSelPerson::applyLayoutMode() {
    auto* side = qobject_cast<QBoxLayout*>(lvSeled->parentWidget()->parentWidget()->layout());
    auto* buttons = qobject_cast<QBoxLayout*>(Pnl_Buttons->layout());
    if (LayoutMode == 1) {
        // The chosen list below the candidates, its move buttons in one row above it.
        Pnl_SeledTop->hide();
        Splitter1->setOrientation(Qt::Vertical);
        side->setDirection(QBoxLayout::TopToBottom);
        buttons->setDirection(QBoxLayout::LeftToRight);
        buttons->setContentsMargins(15, 3, 0, 0);
        buttons->setSpacing(15);
        Pnl_Buttons->setFixedHeight(25 + 3);
        for (QPushButton* b : {btnAdd, btnRemove, btnAddAll, btnRemoveAll}) b->setFixedHeight(22);
        Splitter1->setSizes({qMax(height() - 105 - 100, 120), 105 + 28});
    } else if (LayoutMode == 0) {
        Splitter1->setOrientation(Qt::Horizontal);
        side->setDirection(QBoxLayout::LeftToRight);
        buttons->setDirection(QBoxLayout::TopToBottom);
    }
}

void TfrmSelPerson::showChoiceCount() {
    if (MaxChoices == 1) {
        Lbl_Choice->setText(QStringLiteral("[只能选择一条记录]"));
        lvSomeOne->setSelectionMode(QAbstractItemView::SingleSelection);
        btnAddAll->hide();
        btnRemoveAll->hide();
        return;
    }
    Lbl_Choice->setText(MaxChoices == 0 ? QStringLiteral("[可以选择多条记录]")
                                        : QStringLiteral("[可以选择%1条记录]").arg(MaxChoices));
    Panel1->setAutoFillBackground(true);
    QPalette pal = Panel1->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 128));
    Panel1->setPalette(pal);
}

void TfrmSelPerson::showPartyKinds() {
    QRadioButton* radios[] = {rbCustomer, rbDealer, rbSupplier};
    QAction* adds[] = {N_NewCustomer, N_NewDealer, N_NewSupplier};
    bool shown[] = {true, true, true};
    int checked = -1;
    if (const int party = partyOfTable(TableCode); party >= 0) {
        btnNew->setMenu(PMN_New);
        btnNew->show();
        checked = party;
        if (party == PartySupplier) {
            shown[PartyCustomer] = shown[PartyDealer] = false;
        } else {
            // Suppliers only for users of the suppliers' module or of their own-view.
            shown[PartySupplier] = RightsCheck::granted(m_dm.GetModuleRights(7002), 10) ||
                                   RightsCheck::granted(m_dm.GetModuleRights(6106), 10);
            switch (CallerCode) {
                case 6017:
                case 6025:
                case 6072:
                case 6102:
                case 6103:
                    shown[PartySupplier] = false;
                    break;
                case 6061:
                    shown[PartySupplier] = shown[PartyDealer] = false;
                    break;
                case 6066:
                    shown[PartySupplier] = shown[PartyCustomer] = false;
                    break;
                case 7002:
                    shown[PartyCustomer] = shown[PartyDealer] = false;
                    break;
                default:
                    break;
            }
        }
    } else if (const int contacts = partyOfContacts(TableCode); contacts >= 0) {
        checked = contacts;
        for (int k = 0; k < 3; ++k) shown[k] = k == contacts;
    } else {
        if (TableCode == 6063 || TableCode == 6028) btnNew->show();
        return;
    }
    for (int k = 0; k < 3; ++k) {
        radios[k]->setVisible(shown[k]);
        adds[k]->setVisible(shown[k]);
    }
    // Checked without the switch: the module is loaded once, below, and the caller's current
    // choice stays listed.
    const QSignalBlocker block(radios[checked]);
    radios[checked]->setChecked(true);
    Pal_Company->show();
}

void TfrmSelPerson::loadModule() {
    ui::BusyCursor busy;
    m_categoryType = 0;
    try {
        if (const std::optional<ModuleCatalogue::Row> row = m_dm.catalogue().row(TableCode)) {
            m_categoryType = row->iSortTypeNo;
            TableName = row->sTableName;
        }
    } catch (const WireError& e) {
        QueryFailure::show(e, nullptr, this);
        return;
    }
    lvSomeOne->clear();
    const QStringList captions = splitList(CaptionList), widths = splitList(WidthList);
    const bool givenWidths = !WidthList.trimmed().isEmpty();
    for (QTreeWidget* list : {lvSomeOne, lvSeled}) {
        list->setColumnCount(int(captions.size()));
        list->setHeaderLabels(captions);
        for (int c = 0; c < captions.size(); ++c) {
            // A column the caller gave no width (or 0) is as wide as its caption asks.
            const int given = givenWidths ? widths.value(c).trimmed().toInt() : 0;
            list->setColumnWidth(c, given > 0 ? given : widthOfCaption(captions.at(c)));
        }
        ui::widenToContents(*list);
    }
    if (readGrant()) fillCategoryCombo(m_categoryType);
}

bool TfrmSelPerson::readGrant() {
    GrantedSortNo = QStringLiteral("XTenjMLKtlidl03");
    GrantedLabel = NoGrant;
    m_grantDeleted = false;
    TClientQuery& q = m_dm.dmNormal().cltQuery1;
    q.Close();
    q.SQL = QStringLiteral(
        "SELECT a.*,b.iReserve2 FROM TllMyBaseInfo as a RIGHT JOIN tllSysUserLicense as b On "
        "(a.IDinfo=b.iReserve2) WHERE  (b.iUserGroupNo=:aiUserGroupNo) AND (b.iSerNo=:aiSerNo)");
    q.param(u"aiUserGroupNo") = m_dm.CurrentUser.userGroupNo;
    q.param(u"aiSerNo") = TableCode;
    if (!q.tryOpen(client::msg::PickGrantFailed, this)) return false;
    QString caption;
    if (q.Eof()) {
        GrantedSortNo.clear();
        GrantedLabel = caption = QStringLiteral("可选择[全部类别]");
    } else if (q.field(u"iReserve2").asInteger() <= 0) {
        GrantedSortNo.clear();
        GrantedLabel = caption = QStringLiteral("授权管理[全部类别]");
    } else if (const QString code = q.field(u"sSortNo").asString(); !code.trimmed().isEmpty()) {
        GrantedSortNo = code;
        GrantedLabel = q.field(u"sName").asString();
        caption = u" 您被授权管理[" + GrantedLabel + u']';
    } else {
        // The granted category was deleted: the "none" values stay, so every listing is empty.
        m_grantDeleted = true;
        caption = GrantDeletedCaption;
    }
    q.Close();
    setWindowTitle(caption);
    QPalette pal = palette();
    const QColor text = m_grantDeleted ? QColor(Qt::red) : QColor(Qt::black);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(role, text);
    setPalette(pal);
    return true;
}

void TfrmSelPerson::fillCategoryCombo(int categoryType) {
    TClientQuery& q = m_dm.dmNormal().cltQuery1;
    q.Close();
    QString sql = QStringLiteral("SELECT sSortNo,sName FROM TllMyBaseInfo WHERE iTypeID=:aiTypeID");
    if (!GrantedSortNo.trimmed().isEmpty()) sql += QStringLiteral(" AND (sSortNo LIKE :asSortNo)");
    q.SQL = sql + QStringLiteral(" ORDER BY sSortNo");
    q.param(u"aiTypeID") = categoryType;
    if (!GrantedSortNo.trimmed().isEmpty()) q.param(u"asSortNo") = QString(GrantedSortNo + u'%');
    if (!q.tryOpen()) return;
    cbTree->clear();
    cbTree->addItem(AllCategories);
    for (; !q.Eof(); q.Next())
        cbTree->addItem(q.field(u"sSortNo").asString() + u'|' + q.field(u"sName").asString());
    q.Close();
}

void TfrmSelPerson::setCaption(const QString& caption) {
    // A deleted grant keeps its warning in the caption for as long as the window is open.
    if (!m_grantDeleted) setWindowTitle(caption);
}

void TfrmSelPerson::categoryChosen() {
    if (GrantedLabel != NoGrant)
        setCaption(GrantedLabel + (Title.trimmed().isEmpty() ? QStringLiteral(" 选择") : u" 选择: " + Title));
    list(Listing::Category);
}

void TfrmSelPerson::search() {
    if (!Title.trimmed().isEmpty()) setCaption(QStringLiteral("选择"));
    list(Listing::Search);
}

void TfrmSelPerson::list(Listing mode) {
    const QStringList fields = splitList(FieldList);
    const bool whole = mode == Listing::Category && FilterIsStatement == 1;
    const bool cardBook = mode == Listing::Search && TableCode == 5001;
    if (!whole) {
        QStringList names = fields;
        if (!cardBook) names << TableName;
        for (const QString& name : names)
            if (!isPlainName(name)) {
                ui::Dialogs::show(this, client::msg::PickBadName, {name});
                return;
            }
    }
    const QString head =
        QStringLiteral("SELECT TOP %1 iID,").arg(RowLimit) + FieldList + QStringLiteral(" FROM ");
    const bool granted = !GrantedSortNo.trimmed().isEmpty();
    const QString rights = granted ? QStringLiteral(" AND (sSortNo LIKE :asGranted)") : QString();
    const QString text = edtFind->text().trimmed();
    QString sql;
    bool category = false, dated = false;
    if (whole) {
        sql = FilterText;
    } else if (mode != Listing::Search) {
        category = true;
        // A row without a category (imported, or written by an older client) belongs to the root:
        // LIKE never matches a null.
        const bool root = cbTree->currentCode().isEmpty();
        sql = head + TableName + QStringLiteral(" WHERE ") + FilterText +
              (root ? QStringLiteral(" (sSortNo LIKE :asCategory OR sSortNo Is Null)")
                    : QStringLiteral(" (sSortNo LIKE :asCategory)"));
        dated = mode == Listing::Opening && TableCode == 6061;
        // Customers open with those whose next follow-up is today.
        if (dated) sql += QStringLiteral("  AND (dReserve1 BETWEEN :adToday AND :adToday) ");
        sql += rights;
    } else if (cardBook) {
        sql = head + QStringLiteral("tComs WHERE ") +
              sqlquote::likeTerm(QStringLiteral("sNo"), QString(), text, QStringLiteral("%")) +
              QStringLiteral(" OR ") +
              sqlquote::likeTerm(QStringLiteral("sPinyin"), QString(), text, QStringLiteral("%")) +
              QStringLiteral(" OR ") +
              sqlquote::likeTerm(QStringLiteral("sName"), QString(), text, QStringLiteral("%")) +
              QStringLiteral(" OR ") +
              sqlquote::likeTerm(QStringLiteral("sCom"), QStringLiteral("%"), text, QStringLiteral("%"));
    } else {
        QStringList terms;
        for (const QString& f : fields)
            terms << sqlquote::likeTerm(f, QStringLiteral("%"), text, QStringLiteral("%"));
        const QString own =
            m_dm.OwnCustomersOnly != 0 && ownFilterApplies(TableCode) ? FilterText : QString();
        sql = head + TableName + QStringLiteral(" WHERE ") + own + QStringLiteral(" ((") +
              terms.join(QStringLiteral(" OR ")) + QStringLiteral(") or ") +
              sqlquote::likeTerm(QStringLiteral("sNo"), QString(), text, QStringLiteral("%")) + u')' + rights;
    }

    ui::BusyCursor busy;
    TClientQuery& q = m_dm.dmNormal().cltQuery1;
    q.Close();
    q.SQL = sql;
    if (category) q.param(u"asCategory") = QString(cbTree->currentCode() + u'%');
    if (dated) q.param(u"adToday") = today();
    if (granted && !whole && !cardBook) q.param(u"asGranted") = QString(GrantedSortNo + u'%');
    if (!q.tryOpen()) return;
    const qsizetype count = qMin<qsizetype>(q.RecordCount(), RowLimit);
    Lbl_Count->setText(count < RowLimit ? QStringLiteral("[%1]条记录").arg(count)
                                        : QStringLiteral("[%1/%2]条记录").arg(count).arg(RowLimit));
    lvSomeOne->setUpdatesEnabled(false);
    lvSomeOne->clear();
    const int columns = q.FieldCount();
    // Each column shown by its kind's rule for lists, as the module's list window shows it: an empty
    // date (a bill without a deadline) blank.
    QList<FieldKind> kinds;
    for (int c = 1; c < columns; ++c)
        kinds << ModuleTraits::columnKind(TableCode, q.fieldName(c), ColumnViews::Lists);
    for (qsizetype n = 0; n < count && !q.Eof(); ++n, q.Next()) {
        QStringList texts;
        for (int c = 1; c < columns; ++c)
            texts << FieldKinds::toDisplay(q.field(c).value(), kinds.at(c - 1), FieldKinds::ListOption);
        addRow(*lvSomeOne, q.field(0).asInteger(), texts);
    }
    lvSomeOne->setUpdatesEnabled(true);
    q.Close();
}

void TfrmSelPerson::addRow(QTreeWidget& list, qint64 id, const QStringList& texts) {
    auto* item = new QTreeWidgetItem(texts);
    item->setData(0, PersonIdRole, id);
    item->setIcon(0, SharedImages::icon(RowPicture));
    list.addTopLevelItem(item);
    QString tip = TDM::ListViewInfoTip(*item);
    tip.replace(u'\r', u'\n');
    for (int c = 0; c < qMax(1, int(texts.size())); ++c) item->setToolTip(c, tip);
}

void TfrmSelPerson::showChosenCount() {
    Pnl_SeledTop->setText(QStringLiteral("已选记录[%1]").arg(lvSeled->topLevelItemCount()));
}

void TfrmSelPerson::addSelected() {
    const QList<QTreeWidgetItem*> selected = lvSomeOne->selectedItems();
    if (TableCode == 6025)
        for (const QTreeWidgetItem* item : selected) {
            const QString mark = item->text(0);
            if (mark == QStringLiteral("不可开票") || mark == QStringLiteral("不可发货")) {
                ui::Dialogs::show(this, client::msg::PickSaleBillBlocked, {mark});
                return;
            }
        }
    if (MaxChoices == 1 && !selected.isEmpty()) lvSeled->clear();
    // In list order, as the user sees them.
    for (int i = 0; i < lvSomeOne->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvSomeOne->topLevelItem(i);
        if (!item->isSelected()) continue;
        const qint64 id = item->data(0, PersonIdRole).toLongLong();
        bool present = false;
        for (int j = 0; j < lvSeled->topLevelItemCount() && !present; ++j)
            present = lvSeled->topLevelItem(j)->data(0, PersonIdRole).toLongLong() == id;
        if (present) continue;
        QStringList texts;
        for (int c = 0; c < item->columnCount(); ++c) texts << item->text(c);
        addRow(*lvSeled, id, texts);
        if (MaxChoices == 1) break;
    }
    showChosenCount();
}

void TfrmSelPerson::addAll() {
    lvSomeOne->selectAll();
    addSelected();
}

void TfrmSelPerson::removeSelected() {
    qDeleteAll(lvSeled->selectedItems());
    showChosenCount();
}

void TfrmSelPerson::removeAll() {
    lvSeled->clear();
    showChosenCount();
}

bool TfrmSelPerson::confirm() {
    const int count = lvSeled->topLevelItemCount();
    if (count == 0) {
        ui::Dialogs::show(this, client::msg::PickNothingChosen);
        return false;
    }
    if (MaxChoices > 0 && count > MaxChoices) {
        ui::Dialogs::show(this, client::msg::PickTooMany,
                          {QString::number(MaxChoices), QString::number(count - MaxChoices)});
        return false;
    }
    QList<int> columns;
    if (MaxChoices == 1 && ReturnColumns.contains(u','))
        for (const QString& k : splitList(ReturnColumns)) columns << k.trimmed().toInt();
    else
        columns << splitList(ReturnColumns).value(0).trimmed().toInt();
    // The result replaces what the caller passed in, which the chosen list already shows.
    QString texts, ids;
    ChosenColumns.clear();
    for (int i = 0; i < count; ++i) {
        const QTreeWidgetItem* row = lvSeled->topLevelItem(i);
        QStringList values;
        for (int k : columns) {
            texts += row->text(k) + u',';
            values << row->text(k);
        }
        ChosenColumns << values;
        ids += QString::number(row->data(0, PersonIdRole).toLongLong()) + u',';
    }
    for (QString* t : {&texts, &ids}) {
        if (t->endsWith(u';')) t->chop(1);
        if (t->endsWith(u',')) t->chop(1);
    }
    ChosenTexts = texts;
    ChosenIds = ids;
    accept();
    return true;
}

void TfrmSelPerson::chooseNone() {
    lvSeled->clear();
    showChosenCount();
    ChosenTexts.clear();
    ChosenIds.clear();
    ChosenColumns.clear();
    accept();
}

void TfrmSelPerson::switchKind(int kind) {
    if (kind < 0 || kind > 2) return;
    if (partyOfContacts(TableCode) >= 0)
        TableCode = Parties[kind].contacts;
    else
        TableCode = Parties[kind].table;
    lvSomeOne->clear();
    lvSeled->clear();
    showChosenCount();
    Lbl_Count->clear();
    loadModule();
}

void TfrmSelPerson::addParty(Party party) {
    const PartyKind& kind = Parties[party];
    int code = 0;
    if (RightsCheck::granted(m_dm.GetModuleRights(kind.table), 11))
        code = kind.table;
    else if (RightsCheck::granted(m_dm.GetModuleRights(kind.ownView), 11))
        code = kind.ownView;
    if (code == 0) {
        ui::Dialogs::show(this, client::msg::PickNoAddRight);
        return;
    }
    QString name;
    m_dm.dmNormal().NewPartyRecord(code, QString(), m_dm.GetModuleRights(code), name, this);
    if (name.trimmed().isEmpty()) return;
    edtFind->setText(name);
    search();
}

void TfrmSelPerson::addOwnRecord() {
    if (!RightsCheck::granted(m_dm.GetModuleRights(TableCode), 11)) {
        ui::Dialogs::show(this, client::msg::PickNoAddRight);
        return;
    }
    m_dm.OpenModule(0, m_dm.CurrentUserId, m_dm.CurrentUserName, TableCode, 0, cbTree->currentText(),
                    QString(), 0, 0, 1, 0);
}

void TfrmSelPerson::sortBy(QTreeWidget& list, int column) {
    const bool candidates = &list == lvSomeOne;
    int& sortColumn = candidates ? m_candidateSortColumn : m_chosenSortColumn;
    bool& ascending = candidates ? m_candidateAscending : m_chosenAscending;
    TDM::ListViewColumnClick(sortColumn, ascending, list, column);
    list.headerItem()->setIcon(column,
                               style()->standardIcon(ascending ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown));
}
