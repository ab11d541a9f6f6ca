// The search panel: its widgets in their row, the typed search, the related switches bound to the
// list's state, and the combined condition. Nothing here loads except through the host.
#include "listsearchpanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include "busycursor.h"
#include "dialogs.h"
#include "dm/texthelpers.h"
#include "listmessages.h"
#include "liststate.h"
#include "media/sharedimages.h"
#include "readabletext.h"

namespace list {

namespace {

QToolButton* searchButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1StringView(name));
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// The watched widget's text turns red while it has the focus, black again when it leaves.
class FocusRed : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            auto* w = static_cast<QWidget*>(watched);
            QPalette p = w->palette();
            const QColor c = event->type() == QEvent::FocusIn ? ui::readableRed() : QColor(Qt::black);
            p.setColor(QPalette::Text, c);
            p.setColor(QPalette::ButtonText, c);
            w->setPalette(p);
        }
        return false;
    }
};

QString typedText(const QComboBox& box) {
    QString text = box.currentText().trimmed();
    if (text == u8("查询内容")) text.clear();
    return text;
}

}  // namespace

ListSearchPanel::ListSearchPanel(ListSearchPanelHost& host, QWidget* parent) : QWidget(parent), m_host(host) {
    setObjectName(QStringLiteral("Pnl_SearchList"));
    auto* row = new QHBoxLayout(this);
    CbB_ListTitleTextSet = new QComboBox(this);
    CbB_ListTitleTextSet->setObjectName(QStringLiteral("CbB_ListTitleTextSet"));
    CbB_ListTitleFieldSet = new QComboBox(this);
    CbB_ListTitleFieldSet->setObjectName(QStringLiteral("CbB_ListTitleFieldSet"));
    CbB_ListTitleFieldSet->hide();
    CbB_SearchTxt = new QComboBox(this);
    CbB_SearchTxt->setObjectName(QStringLiteral("CbB_SearchTxt"));
    CbB_SearchTxt->setEditable(true);
    CbB_SearchTxt->lineEdit()->setPlaceholderText(u8("查询内容"));
    CbB_SearchTxt->setMinimumWidth(160);
    RBtn_SearchM = new QRadioButton(u8("模糊"), this);
    RBtn_SearchM->setObjectName(QStringLiteral("RBtn_SearchM"));
    RBtn_SearchM->setChecked(true);
    RBtn_SearchJ = new QRadioButton(u8("精确"), this);
    RBtn_SearchJ->setObjectName(QStringLiteral("RBtn_SearchJ"));
    RBtn_SearchM->hide();
    RBtn_SearchJ->hide();
    Sbtn_searchshowMJ = searchButton(this, "Sbtn_searchshowMJ", u8("..."));
    Sbtn_searchshowMJ->setToolTip(u8("模糊/精确"));
    SBtn_ListSearch = searchButton(this, "SBtn_ListSearch", u8("查询"));
    SBtn_ListSearch_stat = searchButton(this, "SBtn_ListSearch_stat", u8("统计"));
    SBtn_ListSearch_stat->hide();
    SBtn_ListSearch_Close = searchButton(this, "SBtn_ListSearch_Close", u8("关闭查询"));
    Sbnt_ModMultiSql = searchButton(this, "Sbnt_ModMultiSql", u8("组合查询(过滤)"));
    ChB_RelSortNoSearch = new QCheckBox(u8("关联分类查询"), this);
    ChB_RelSortNoSearch->setObjectName(QStringLiteral("ChB_RelSortNoSearch"));
    Img_ChB_RelDateSearch = new QLabel(this);
    Img_ChB_RelDateSearch->setObjectName(QStringLiteral("Img_ChB_RelDateSearch"));
    Img_ChB_RelDateSearch->setPixmap(SharedImages::pixmap(51));
    Img_ChB_RelDateSearch->hide();
    ChB_RelDateSearch = new QCheckBox(u8("关联日期查询"), this);
    ChB_RelDateSearch->setObjectName(QStringLiteral("ChB_RelDateSearch"));
    CHb_RelMyMutiSql = new QCheckBox(u8("关联组合查询过滤"), this);
    CHb_RelMyMutiSql->setObjectName(QStringLiteral("CHb_RelMyMutiSql"));
    CHb_RelMyMutiSql->hide();
    Lbl_sMyMultiSql = new QLabel(this);
    Lbl_sMyMultiSql->setObjectName(QStringLiteral("Lbl_sMyMultiSql"));
    Lbl_sMyMultiSql->hide();
    Lbl_sMyMultiSqlTxt = new QLabel(this);
    Lbl_sMyMultiSqlTxt->setObjectName(QStringLiteral("Lbl_sMyMultiSqlTxt"));
    Lbl_sMyMultiSqlTxt->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{
             CbB_ListTitleTextSet, CbB_ListTitleFieldSet, CbB_SearchTxt, Sbtn_searchshowMJ, RBtn_SearchM,
             RBtn_SearchJ, SBtn_ListSearch, SBtn_ListSearch_stat, ChB_RelSortNoSearch, Img_ChB_RelDateSearch,
             ChB_RelDateSearch, Sbnt_ModMultiSql, CHb_RelMyMutiSql, SBtn_ListSearch_Close})
        row->addWidget(w);
    row->addStretch();

    // Whoever ticks them (a click, a shortcut, the window's code), the switches edit the state.
    ListState& state = m_host.listState();
    const auto bind = [this, &state](QCheckBox* box, bool ListState::*flag) {
        state.*flag = box->isChecked();
        connect(box, &QCheckBox::toggled, this, [this, flag](bool on) { m_host.listState().*flag = on; });
    };
    bind(ChB_RelSortNoSearch, &ListState::relatedCategory);
    bind(ChB_RelDateSearch, &ListState::relatedDate);

    connect(SBtn_ListSearch, &QToolButton::clicked, this, [this] { m_host.runSearch(); });
    connect(SBtn_ListSearch_stat, &QToolButton::clicked, SBtn_ListSearch, &QToolButton::click);
    connect(CbB_SearchTxt->lineEdit(), &QLineEdit::returnPressed, this, [this] { m_host.runSearch(); });
    connect(SBtn_ListSearch_Close, &QToolButton::clicked, this, [this] {
        if (isVisible()) m_host.closeSearch();
    });
    connect(Sbtn_searchshowMJ, &QToolButton::clicked, this, [this] {
        const bool show = RBtn_SearchM->isHidden();
        RBtn_SearchM->setVisible(show);
        RBtn_SearchJ->setVisible(show);
    });
    connect(ChB_RelSortNoSearch, &QCheckBox::clicked, this, [this](bool ticked) {
        if (!ticked) {
            ChB_RelSortNoSearch->setText(u8("关联[树型]类别查看记录"));
            return;
        }
        const QString node = m_host.selectedCategoryCaption();
        if (!node.isEmpty()) {
            ChB_RelSortNoSearch->setText(u8("关联：[") + node + u8("]察看"));
        } else {
            ui::Dialogs::show(this, list::msg::ListPickCategoryFirst);
            ChB_RelSortNoSearch->setChecked(false);
        }
    });
    connect(ChB_RelDateSearch, &QCheckBox::clicked, this, &ListSearchPanel::ChB_RelDateSearchClick);
    connect(CHb_RelMyMutiSql, &QCheckBox::clicked, this, [this](bool ticked) {
        if (ticked) return;
        setCombinedCondition(QString(), QString());
        CHb_RelMyMutiSql->hide();
    });
    connect(Sbnt_ModMultiSql, &QToolButton::clicked, this, &ListSearchPanel::editCombinedCondition);
    connect(CbB_ListTitleTextSet, &QComboBox::currentIndexChanged, CbB_ListTitleFieldSet,
            &QComboBox::setCurrentIndex);
    // A caption the user picks brings its column's values.
    connect(CbB_ListTitleTextSet, &QComboBox::activated, this, &ListSearchPanel::CbB_ListTitleTextSetChange);
    CbB_ListTitleTextSet->installEventFilter(new FocusRed(CbB_ListTitleTextSet));
    CbB_SearchTxt->lineEdit()->installEventFilter(new FocusRed(CbB_SearchTxt->lineEdit()));
}

void ListSearchPanel::setColumns(const QList<ColumnRow>& columns) {
    CbB_ListTitleTextSet->clear();
    CbB_ListTitleFieldSet->clear();
    for (const ColumnRow& c : columns) {
        CbB_ListTitleFieldSet->addItem(c.fieldName, c.lookupType());
        CbB_ListTitleTextSet->addItem(c.caption);
    }
    CbB_ListTitleTextSet->setCurrentIndex(0);
    CbB_ListTitleFieldSet->setCurrentIndex(0);
}

ListSelection ListSearchPanel::selection() const {
    return ListSelection::search(CbB_ListTitleFieldSet->currentText(), typedText(*CbB_SearchTxt),
                                 RBtn_SearchM->isChecked());
}

void ListSearchPanel::tidySearchText() {
    CbB_SearchTxt->setEditText(typedText(*CbB_SearchTxt));
}

QString ListSearchPanel::columnCaption() const {
    return CbB_ListTitleTextSet->currentText();
}

QString ListSearchPanel::searchCaption() const {
    QString caption;
    if (!CbB_ListTitleTextSet->currentText().trimmed().isEmpty())
        caption = CbB_ListTitleTextSet->currentText();
    const QString text = typedText(*CbB_SearchTxt);
    if (!text.isEmpty()) caption += u'-' + text;
    return caption;
}

void ListSearchPanel::CbB_ListTitleTextSetChange() {
    const int index = CbB_ListTitleTextSet->currentIndex();
    CbB_ListTitleFieldSet->setCurrentIndex(index);
    if (index <= 0) return;
    const int type = CbB_ListTitleFieldSet->itemData(index).toInt();
    if (type <= 0) {
        CbB_SearchTxt->clear();
        return;
    }
    ui::BusyCursor busy;
    // Values that could not be read leave the box as it was.
    if (const auto names = m_host.lookupValues(type)) {
        CbB_SearchTxt->clear();
        CbB_SearchTxt->addItems(*names);
    }
}

void ListSearchPanel::editCombinedCondition() {
    CHb_RelMyMutiSql->show();
    CHb_RelMyMutiSql->setChecked(true);
    QString rows = m_host.listState().combinedRows;
    const QString condition = m_host.editCombinedCondition(rows);
    if (!condition.trimmed().isEmpty()) {
        setCombinedCondition(condition, rows);
    } else {
        CHb_RelMyMutiSql->setChecked(false);
        CHb_RelMyMutiSql->hide();
        setCombinedCondition(QString(), QString());
    }
    ChB_RelDateSearch->hide();
    Img_ChB_RelDateSearch->setVisible(ChB_RelDateSearch->isChecked());
}

void ListSearchPanel::setCombinedCondition(const QString& condition, const QString& rows) {
    ListState& state = m_host.listState();
    state.combinedCondition = condition;
    state.combinedRows = rows;
    Lbl_sMyMultiSql->setText(condition);
    Lbl_sMyMultiSqlTxt->setText(rows);
}

void ListSearchPanel::ChB_RelDateSearchClick() {
    if (ChB_RelDateSearch->isChecked())
        setRelatedDateCaption(m_host.datePeriodCaption());
    else
        ChB_RelDateSearch->setText(u8("关联[日期]查询"));
    Img_ChB_RelDateSearch->setVisible(ChB_RelDateSearch->isChecked());
}

void ListSearchPanel::setRelatedDateCaption(const QString& period) {
    ChB_RelDateSearch->setText(u8("关联[") + period + u8("]查询"));
}

void ListSearchPanel::dropRelatedDate() {
    if (!ChB_RelDateSearch->isChecked()) return;
    ChB_RelDateSearch->setChecked(false);
    ChB_RelDateSearchClick();
}

void ListSearchPanel::setOpen(bool open) {
    setVisible(open);
    if (!open) {
        ChB_RelSortNoSearch->setChecked(false);
        ChB_RelDateSearch->setChecked(false);
        ChB_RelDateSearchClick();
    } else {
        // Reopening the panel drops the combined condition.
        CHb_RelMyMutiSql->setChecked(false);
        CHb_RelMyMutiSql->hide();
        setCombinedCondition(QString(), QString());
    }
    Img_ChB_RelDateSearch->setVisible(open && ChB_RelDateSearch->isChecked());
    ChB_RelDateSearch->setVisible(open);
}

void ListSearchPanel::showRelatedDateSwitch() {
    ChB_RelDateSearch->setVisible(isVisible());
    Img_ChB_RelDateSearch->setVisible(ChB_RelDateSearch->isChecked());
}

void ListSearchPanel::setStatisticsFace(bool face) {
    SBtn_ListSearch->setVisible(!face);
    SBtn_ListSearch_stat->setVisible(face);
}

}  // namespace list
