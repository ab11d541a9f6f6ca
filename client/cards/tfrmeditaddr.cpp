#include "tfrmeditaddr.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <array>
#include <functional>

#include "cardbook.h"
#include "cardmessages.h"
#include "categorynamecombo.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/texthelpers.h"
#include "formlayout.h"
#include "provincecities.h"
#include "tfracustoms.h"

namespace {

constexpr const char* ValueColumns[CardBook::Slots] = {
    "sValue1", "sValue2",  "sValue3",  "sValue4",  "sValue5",  "sValue6",  "sValue7", "sValue8",
    "sValue9", "sValue10", "sValue11", "sValue12", "sValue13", "sValue14", "sValue15"};
constexpr const char* LabelColumns[CardBook::Slots] = {"sDef1",  "sDef2",  "sDef3",  "sDef4",  "sDef5",
                                                       "sDef6",  "sDef7",  "sDef8",  "sDef9",  "sDef10",
                                                       "sDef11", "sDef12", "sDef13", "sDef14", "sDef15"};

constexpr FieldSpec OwnFields[] = {
    {.column = "sName", .widget = "edtName"},
    {.column = "sCom", .widget = "edtCom"},
    {.column = "sCountry", .widget = "cbCountry", .kind = FieldKind::Lookup},
    {.column = "sProvence", .widget = "cbProvence", .kind = FieldKind::Lookup},
    {.column = "sCity", .widget = "cbCity", .kind = FieldKind::Lookup},
    // The category box is the card's own (names shown by depth); the columns are set from it.
    {.column = "sSortNo"},
    {.column = "sSortName"},
    {.column = "sUser"},
    {.column = "sPinyin"},
    {.column = "ilmID", .kind = FieldKind::Integer},
    {.column = "sType", .onNew = OnNew::Initial, .initial = "99", .insertOnly = true},
    {.column = "dtCreate", .kind = FieldKind::Date, .insertOnly = true},
};

// The card's own columns, then its entry slots: values, then labels, set from the entry lines.
constexpr auto CardFields = [] {
    constexpr auto own = std::size(OwnFields);
    std::array<FieldSpec, own + 2 * CardBook::Slots> f{};
    for (std::size_t i = 0; i < own; ++i) f[i] = OwnFields[i];
    for (std::size_t n = 0; n < CardBook::Slots; ++n) {
        f[own + n] = {.column = ValueColumns[n], .nullWhenEmpty = true};
        f[own + CardBook::Slots + n] = {.column = LabelColumns[n], .nullWhenEmpty = true};
    }
    return f;
}();

void setUpOptions(QComboBox& box, const QStringList& items) {
    // The three place boxes share the row's width.
    box.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    box.setInsertPolicy(QComboBox::NoInsert);
    box.addItems(items);
    box.setCurrentIndex(-1);
}

QLabel* heading(QWidget& owner, const char* name, const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text), &owner);
    l->setObjectName(QLatin1String(name));
    l->setStyleSheet(QStringLiteral("background:#2E5B85;color:white;font-weight:bold;padding:3px"));
    return l;
}

}  // namespace

QStringList TfrmEditAddr::countries() {
    return {QStringLiteral("中国"),     QStringLiteral("日本"),     QStringLiteral("美国"),
            QStringLiteral("加拿大"),   QStringLiteral("澳大利亚"), QStringLiteral("印度"),
            QStringLiteral("马来西亚"), QStringLiteral("新加坡"),   QStringLiteral("日本"),
            QStringLiteral("韩国")};
}

QStringList TfrmEditAddr::menuLabels() {
    return {QStringLiteral("电话："),     QStringLiteral("传真："),     QStringLiteral("地址："),
            QStringLiteral("邮编："),     QStringLiteral("网址："),     QStringLiteral("邮箱："),
            QStringLiteral("公司帐号："), QStringLiteral("开户银行："), QStringLiteral("公司税号："),
            QStringLiteral("其他：")};
}

QStringList TfrmEditAddr::newCardLabels() {
    return {QStringLiteral("电话:"), QStringLiteral("传真:"), QStringLiteral("地址:"),
            QStringLiteral("邮编:"), QStringLiteral("网址:")};
}

TfrmEditAddr::TfrmEditAddr(TDM& dm, QWidget* parent)
    : CardRecordForm(dm, "tComs", CardBook::ModuleCode, CardFields, parent) {
    setObjectName(QStringLiteral("frmEditAddr"));
    setWindowTitle(QStringLiteral("新增名片信息"));
    edtName = editor<QLineEdit>(u"sName");
    // The blank key is refused in the short name.
    refuseTypedKeys(*edtName, QStringLiteral(" "));
    edtCom = editor<QLineEdit>(u"sCom");
    cbCountry = editor<QComboBox>(u"sCountry");
    setUpOptions(*cbCountry, countries());
    cbProvence = editor<QComboBox>(u"sProvence");
    setUpOptions(*cbProvence, provincecities::provinces());
    cbCity = editor<QComboBox>(u"sCity");
    setUpOptions(*cbCity, {});
    cbSortName = new CategoryNameCombo(Pnl_Print);
    cbSortName->setObjectName(QStringLiteral("cbSortName"));
    SpeedButton2 = new QToolButton(Pnl_Print);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("…"));
    SpeedButton2->setToolTip(QStringLiteral("选择类别"));
    Lbl_SortNo = new QLabel(QStringLiteral("0001"), Pnl_Print);
    Lbl_SortNo->setObjectName(QStringLiteral("Lbl_SortNo"));
    Lbl_SortNo->hide();
    SpeedButton1 = new QToolButton(Pnl_Print);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("新增条目"));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    pmTel = new QMenu(this);
    pmTel->setObjectName(QStringLiteral("pmTel"));
    int item = 0;
    for (const QString& label : menuLabels()) {
        QAction* a = pmTel->addAction(label);
        a->setObjectName(QStringLiteral("N%1").arg(++item));
        connect(a, &QAction::triggered, this, [this, label] { AddEntryLine(label, QString()); });
    }
    auto* entries = new QWidget(Pnl_Print);
    entries->setObjectName(QStringLiteral("pnlEntries"));
    m_lines = new QGridLayout(entries);
    m_lines->setContentsMargins(0, 0, 0, 0);
    m_lines->setVerticalSpacing(4);
    m_lines->setColumnStretch(1, 1);
    fraCustoms1 = new TfraCustoms(dm, Pnl_Print);
    session().writeAlso(fraCustoms1->record());
    heading(*Pnl_Print, "lblComHeading", "  单位信息");

    ui::box(*Pnl_Print, "Box_sSortName", {"cbSortName", "SpeedButton2"});
    setBody(ui::build(
        *Pnl_Print, ui::column({
                        "lblComHeading",
                        ui::grid({
                            {{"单位简称：", "edtName"}, {"类别：", "Box_sSortName"}},
                            {{"单位名称：", "edtCom", 3}},
                        }),
                        ui::grid({{{"国家：", "cbCountry"}, {"省区：", "cbProvence"}, {"城市：", "cbCity"}}}),
                        "pnlEntries",
                        ui::row({ui::stretch(), "SpeedButton1"}),
                        ui::spacing(6),
                        "fraCustoms1",
                        ui::stretch(),
                    })));
    alignLabelColumns();
    resize(560, 560);
    // The category comes right after the short name, as it stands beside it.
    setTabOrder(edtName, cbSortName);
    setTabOrder(cbSortName, SpeedButton2);
    setTabOrder(SpeedButton2, edtCom);

    connect(SpeedButton1, &QToolButton::clicked, this,
            [this] { pmTel->popup(SpeedButton1->mapToGlobal(QPoint(0, SpeedButton1->height()))); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(cbSortName, &QComboBox::activated, this,
            [this] { Lbl_SortNo->setText(cbSortName->currentText().section(u'|', 0, 0)); });
    connect(cbProvence, &QComboBox::activated, this, [this] { FillCities(cbProvence->currentText()); });
    connect(cbProvence->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { FillCities(cbProvence->currentText()); });

    QString unused;
    dm.dmNormal().FillBaseInfoCombo(*cbSortName, CardBook::ModuleCode, CardBook::ModuleCode, -6, false,
                                    unused);
    cbSortName->setCurrentIndex(-1);
    fraCustoms1->FillOptions();
    New();
}

void TfrmEditAddr::showEvent(QShowEvent* event) {
    CardRecordForm::showEvent(event);
    FormShow();
}

void TfrmEditAddr::FormShow() {
    if (m_shown) return;
    m_shown = true;
    if (EditMode == 1) {
        setWindowTitle(QStringLiteral("修改名片资料"));
        // A card that could not be read is not saved over.
        if (!Load(CardId)) btnOK->setEnabled(false);
        return;
    }
    for (const QString& label : newCardLabels()) AddEntryLine(label, QString());
    if (cbSortName->count() > 0 && cbSortName->currentIndex() < 0) cbSortName->setCurrentIndex(0);
}

void TfrmEditAddr::afterLoad() {
    const QString city = value(u"sCity").toString();
    m_citiesOf = value(u"sProvence").toString().trimmed();
    cbCity->addItems(provincecities::citiesOf(m_citiesOf, provincecities::Variant::CardEditor));
    cbCity->setEditText(city);
    selectCategory(value(u"sSortNo").toString(), value(u"sSortName").toString());
    for (int n = 0; n < CardBook::Slots; ++n) {
        const QString text = value(QString::fromLatin1(ValueColumns[n])).toString();
        if (!text.isEmpty()) AddEntryLine(value(QString::fromLatin1(LabelColumns[n])).toString(), text);
    }
    MainContactId = value(u"ilmID").toLongLong();
    fraCustoms1->ContactId = MainContactId;
    fraCustoms1->CardId = CardId;
    fraCustoms1->EditMode = 1;
    fraCustoms1->LoadContact();
}

void TfrmEditAddr::selectCategory(const QString& code, const QString& name) {
    Lbl_SortNo->setText(code);
    cbSortName->setCurrentIndex(cbSortName->indexOfText(code + QStringLiteral("|") + name));
}

void TfrmEditAddr::alignLabelColumns() {
    // The blocks' captions ("单位简称：", "国家：", the entries' "电话：" and every label an entry
    // line may take) in one column: every box of the card starts at one left edge.
    QList<QGridLayout*> grids;
    const std::function<void(QLayout&)> walk = [&](QLayout& l) {
        if (auto* g = qobject_cast<QGridLayout*>(&l)) grids << g;
        for (int i = 0; i < l.count(); ++i)
            if (QLayout* inner = l.itemAt(i)->layout()) walk(*inner);
    };
    walk(*Pnl_Print->layout());
    if (grids.isEmpty()) return;
    int width = 0;
    for (const QGridLayout* g : std::as_const(grids))
        for (int r = 0; r < g->rowCount(); ++r)
            if (const QLayoutItem* item = g->itemAtPosition(r, 0); item && item->widget())
                width = std::max(width, item->widget()->sizeHint().width());
    const QFontMetrics fm(font());
    for (const QString& label : menuLabels()) width = std::max(width, fm.horizontalAdvance(label) + 4);
    grids << m_lines;
    for (QGridLayout* g : std::as_const(grids)) {
        g->setColumnMinimumWidth(0, width);
        g->setHorizontalSpacing(grids.first()->horizontalSpacing());
    }
}

bool TfrmEditAddr::AddEntryLine(const QString& label, const QString& value) {
    if (EntryLines.size() >= MaxEntryLines) {
        ui::Dialogs::show(this, cards::msg::CardTooManyLines);
        return false;
    }
    const int n = int(EntryLines.size()) + 1;
    auto* l = new QLabel(label, m_lines->parentWidget());
    l->setObjectName(QStringLiteral("lblEntry%1").arg(n));
    auto* e = new QLineEdit(value, m_lines->parentWidget());
    e->setObjectName(QStringLiteral("edtEntry%1").arg(n));
    m_lines->addWidget(l, n - 1, 0);
    m_lines->addWidget(e, n - 1, 1);
    EntryLines.append({l, e});
    // The dialog grows with its lines while it stays clear of the screen's bottom.
    if (isVisible()) {
        const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
        if (s && frameGeometry().bottom() < s->availableGeometry().bottom() - 50)
            resize(width(), height() + 24);
    }
    return true;
}

void TfrmEditAddr::FillCities(const QString& province) {
    const QString name = province.trimmed();
    if (name == m_citiesOf) return;
    m_citiesOf = name;
    cbCity->clear();
    cbCity->addItems(provincecities::citiesOf(name, provincecities::Variant::CardEditor));
    cbCity->setCurrentIndex(-1);
}

void TfrmEditAddr::SpeedButton2Click() {
    const QString previous = cbSortName->currentText();
    QString code;
    dm().dmNormal().FillBaseInfoCombo(*cbSortName, CardBook::ModuleCode, CardBook::ModuleCode, 3, false,
                                      code);
    // A cancelled pick keeps the card where it was.
    if (code.isEmpty()) {
        cbSortName->setCurrentIndex(cbSortName->indexOfText(previous));
        return;
    }
    Lbl_SortNo->setText(code);
    for (int i = 0; i < cbSortName->count(); ++i)
        if (cbSortName->itemText(i).section(u'|', 0, 0) == code) cbSortName->setCurrentIndex(i);
}

bool TfrmEditAddr::beforeSave() {
    return fraCustoms1->ValidateContact();
}

bool TfrmEditAddr::beforeWrite() {
    m_contactId = MainContactId;
    // A new card, or a stored one without a main contact, gets its contact now.
    if (m_contactId <= 0) {
        const std::optional<qint64> contact = CardBook(dm()).nextId(CardBook::ContactCounter, this);
        if (!contact) return false;
        m_contactId = *contact;
    }
    setValue(u"sUser", dm().CurrentUserName);
    setValue(u"sPinyin", PinyinInitials(value(u"sName").toString().trimmed()));
    setValue(u"ilmID", m_contactId);
    const QString sortText = cbSortName->currentText();
    setValue(u"sSortNo", Lbl_SortNo->text());
    setValue(u"sSortName", sortText.contains(u'|') ? sortText.section(u'|', 1) : sortText);
    for (int n = 0; n < CardBook::Slots; ++n) {
        const QString text = n < EntryLines.size() ? EntryLines.at(n).edit->text() : QString();
        const bool line = !text.trimmed().isEmpty();
        setValue(QString::fromLatin1(ValueColumns[n]), text);
        setValue(QString::fromLatin1(LabelColumns[n]), line ? EntryLines.at(n).label->text() : QString());
    }
    return true;
}

void TfrmEditAddr::extraStatements(ClientBatch& batch, qint64 id, bool) {
    fraCustoms1->ContactId = m_contactId;
    fraCustoms1->CardId = id;
    fraCustoms1->SaveContact(batch);
}

void TfrmEditAddr::afterFailedSave() {
    fraCustoms1->ContactId = MainContactId;
    fraCustoms1->CardId = CardId;
}

void TfrmEditAddr::afterSave() {
    CardId = session().id();
    MainContactId = m_contactId;
    EditMode = 1;
    fraCustoms1->contactStored();
}
