#include "tfmeditproductinfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTreeWidget>
#include <array>
#include <span>

#include "attachments/attachmentlist.h"
#include "dm/dataversions.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/texthelpers.h"
#include "formlayout.h"
#include "formwidgets.h"
#include "industrysettingstab.h"
#include "lookup/categorycombo.h"
#include "productmessages.h"
#include "productrules.h"
#include "query/numbers.h"
#include "query/queryfailure.h"
#include "wireerror.h"

namespace {

const char* const ManualNumbersKey = "qdprodifounautno";
const char* const LowerLimitKey = "qdprofwhmin";
const char* const DiscountModeKey = "qdprodifofdisper";
const char* const DiscountRateKey = "qdprodifofdisperzl";

const QString OnSale = QStringLiteral("销售中");

constexpr FieldSpec Fields[] = {
    {.column = "sName",
     .widget = "Edt_sName",
     .kind = FieldKind::Lookup,
     .required = &products::msg::ProductNeedName,
     .lookupType = 7010,
     .picker = "Sbtn_sName"},
    // The mnemonic code follows the name; no editor shows it.
    {.column = "sSpelling"},
    {.column = "specif",
     .widget = "Cbb_specif",
     .kind = FieldKind::Lookup,
     .lookupType = 7005,
     .picker = "Sbtn_specif"},
    {.column = "smodel",
     .widget = "CBB_smodel",
     .kind = FieldKind::Lookup,
     .lookupType = 7006,
     .picker = "Sbtn_smodel",
     .since = dataversion::Feature::ColumnLayout},
    {.column = "sunit",
     .widget = "Cbb_sunit",
     .kind = FieldKind::Lookup,
     .lookupType = 6267,
     .picker = "Sbtn_sunit"},
    {.column = "fEachPrice", .widget = "Edt_fEachPrice", .kind = FieldKind::UnitPrice},
    {.column = "fdisprice", .widget = "Edt_fdisprice", .kind = FieldKind::UnitPrice},
    {.column = "fReserve1", .widget = "Edt_fReserve1", .kind = FieldKind::UnitPrice},
    // Booked by every stock document too: a stored row's save adds what was typed over the loaded figure.
    // Booked by vouchers; typed here, the stock counted, held to the one read.
    {.column = "fwhnow", .widget = "Edit_fwhnow", .kind = FieldKind::Quantity, .delta = true, .held = true},
    {.column = "fwhmin",
     .widget = "Edit_fwhmin",
     .kind = FieldKind::Quantity,
     .onNew = OnNew::Initial,
     .initial = "0"},
    {.column = "fwhmax",
     .widget = "Edit_fwhMax",
     .kind = FieldKind::Quantity,
     .onNew = OnNew::Initial,
     .initial = "-1"},
    {.column = "sReserve1",
     .widget = "Edit_sReserve1",
     .kind = FieldKind::Lookup,
     .lookupType = 6518,
     .picker = "Sbtn_sReserve1"},
    // "销售中" or "已停销": the form gives the box its two items.
    {.column = "sReserve2",
     .widget = "CBB_sReserve2",
     .kind = FieldKind::Lookup,
     .onNew = OnNew::Initial,
     .initial = "销售中"},
    {.column = "sBarcode", .widget = "Edt_sBarcode", .since = dataversion::Feature::ColumnLayout},
    // Loaded and written back as it was; no control shows it.
    {.column = "scomponent", .since = dataversion::Feature::ColumnLayout},
    {.column = "sColor",
     .widget = "Edt_sColor",
     .kind = FieldKind::Lookup,
     .lookupType = 7008,
     .picker = "Sbtn_sColor",
     .since = dataversion::Feature::ColumnLayout},
    {.column = "sSize",
     .widget = "Edt_sSize",
     .kind = FieldKind::Lookup,
     .lookupType = 7009,
     .picker = "Sbtn_sSize",
     .since = dataversion::Feature::ColumnLayout},
    {.column = "splace", .widget = "Edt_splace", .since = dataversion::Feature::ColumnLayout},
    {.column = "sfactory", .widget = "Edt_sfactory", .since = dataversion::Feature::ColumnLayout},
    {.column = "sBatchNo", .widget = "Edt_sBatchNo", .since = dataversion::Feature::ColumnLayout},
    {.column = "svalidity", .widget = "Edt_svalidity", .since = dataversion::Feature::ColumnLayout},
    {.column = "sSelf1",
     .widget = "Cbb_sByOneself1",
     .kind = FieldKind::Lookup,
     .lookupType = 7004,
     .picker = "Sbtn_sSelf1",
     .since = dataversion::Feature::ProductCustomFields},
    {.column = "sSelf2",
     .widget = "Cbb_sByOneself2",
     .kind = FieldKind::Lookup,
     .lookupType = 7094,
     .picker = "Sbtn_sSelf2",
     .since = dataversion::Feature::ProductCustomFields},
    {.column = "sSelf3",
     .widget = "Cbb_sByOneself3",
     .kind = FieldKind::Lookup,
     .lookupType = 7095,
     .picker = "Sbtn_sSelf3",
     .since = dataversion::Feature::ProductCustomFields},
    {.column = "sSelf4",
     .widget = "Cbb_sByOneself4",
     .kind = FieldKind::Lookup,
     .lookupType = 7096,
     .picker = "Sbtn_sSelf4",
     .since = dataversion::Feature::ProductCustomFields},
    {.column = "sSelf5",
     .widget = "Cbb_sByOneself5",
     .kind = FieldKind::Lookup,
     .lookupType = 7097,
     .picker = "Sbtn_sSelf5",
     .since = dataversion::Feature::ProductCustomFields},
    {.column = "sSelf6",
     .widget = "Cbb_sByOneself6",
     .kind = FieldKind::Lookup,
     .lookupType = 7098,
     .picker = "Sbtn_sSelf6",
     .since = dataversion::Feature::ProductCustomFields},
    {.column = "sSelf7",
     .widget = "Cbb_sByOneself7",
     .kind = FieldKind::Lookup,
     .lookupType = 7099,
     .picker = "Sbtn_sSelf7",
     .since = dataversion::Feature::ProductCustomFields},
    {.column = "sSelf8",
     .widget = "Cbb_sByOneself8",
     .kind = FieldKind::Lookup,
     .lookupType = 7080,
     .picker = "Sbtn_sSelf8",
     .since = dataversion::Feature::ProductCustomFields},
    {.column = "sSelf9",
     .widget = "Cbb_sByOneself9",
     .kind = FieldKind::Lookup,
     .lookupType = 7081,
     .picker = "Sbtn_sSelf9",
     .since = dataversion::Feature::ProductCustomFields},
    {.column = "sSelf10",
     .widget = "CBB_sByOneself10",
     .kind = FieldKind::Lookup,
     .lookupType = 7082,
     .picker = "Sbtn_sSelf10",
     .since = dataversion::Feature::ProductCustomFields},
    // The warehouse name again, the stock key with sNo: set from the category at saving.
    {.column = "swarehouse"},
    {.column = "dDate", .kind = FieldKind::Date},
    {.column = "sMemo", .widget = "Cbb_sMemo", .kind = FieldKind::Memo},
};

// The lists each "..." button edits, by column.
constexpr struct {
    const char16_t* column;
    int type;
    bool custom;
} Lists[] = {
    {u"sName", 7010, false},     {u"specif", 7005, false}, {u"smodel", 7006, false}, {u"sunit", 6267, false},
    {u"sReserve1", 6518, false}, {u"sColor", 7008, false}, {u"sSize", 7009, false},  {u"sSelf1", 7004, true},
    {u"sSelf2", 7094, true},     {u"sSelf3", 7095, true},  {u"sSelf4", 7096, true},  {u"sSelf5", 7097, true},
    {u"sSelf6", 7098, true},     {u"sSelf7", 7099, true},  {u"sSelf8", 7080, true},  {u"sSelf9", 7081, true},
    {u"sSelf10", 7082, true},
};

constexpr const char* CustomCaptions[] = {"自定义一：", "自定义二：", "自定义三：", "自定义四：",
                                          "自定义五：", "自定义六：", "自定义七：", "自定义八：",
                                          "自定义九：", "自定义十："};

// The box layout that holds the widget, looked for through the nested layouts.
QBoxLayout* boxHolding(QLayout& layout, QWidget& widget) {
    if (layout.indexOf(&widget) >= 0) return qobject_cast<QBoxLayout*>(&layout);
    for (int i = 0; i < layout.count(); ++i)
        if (QLayout* inner = layout.itemAt(i)->layout())
            if (QBoxLayout* found = boxHolding(*inner, widget)) return found;
    return nullptr;
}

// The grid layout that holds the widget, looked for through the nested layouts and widgets.
QGridLayout* gridHolding(QWidget& widget) {
    for (QWidget* w = widget.parentWidget(); w; w = w->parentWidget()) {
        for (QGridLayout* grid : w->findChildren<QGridLayout*>())
            if (grid->indexOf(&widget) >= 0) return grid;
        if (auto* grid = qobject_cast<QGridLayout*>(w->layout()); grid && grid->indexOf(&widget) >= 0)
            return grid;
    }
    return nullptr;
}

}  // namespace

TFmEditproductinfo::TFmEditproductinfo(TDM& dm, const RecordOpen& open, QWidget* parent)
    : RecordForm(
          dm, open, Fields,
          {.table = "qdhproductinfo", .prefix = "CP", .writeFailed = &products::msg::ProductWriteFailed},
          parent),
      calculator(dm.userSettings()) {
    setWindowTitle(QStringLiteral("编辑产品"));
    Lbl_Category->setText(QStringLiteral("仓库："));
    Lbl_sNo->setText(QStringLiteral("No."));
    makeControls();
    makeSettingsControls();
    layOut();
    connectControls();
    connectSettingsControls();
    applyIndustrySettings();
    if (!columnLayout()) hideForOlderData();
    // The warehouse name follows the chosen warehouse; the second "..." picks as the first does.
    connect(Cbb_sSortName, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        Edit_swarehouse->setEditText(CategoryCombo::nameOf(text).trimmed());
    });
    connect(SBtn_swarehouse, &QPushButton::clicked, Sbtn_sSortName, &QPushButton::click);
    // A switch of the industry tab moves the cost with the discount price and refits the height.
    industryTab->panelsShown = [this] {
        placeCost(!field("Edt_fdisprice")->isHidden());
        if (isVisible()) fitHeight();
    };
}

bool TFmEditproductinfo::columnLayout() const {
    return dataversion::has(dm().DataVersion, dm().ColumnLayoutMode, dataversion::Feature::ColumnLayout);
}

void TFmEditproductinfo::hideForOlderData() {
    using dataversion::Feature;
    // The extended columns have no editor here; their captions go with them.
    for (const char* name : {"Lbl_sBarcode", "Lbl_smodel", "Lbl_sColor", "Lbl_sSize", "Lbl_splace",
                             "Lbl_sfactory", "Lbl_sBatchNo", "Lbl_svalidity"})
        field(name)->hide();
    if (!dataversion::has(dm().DataVersion, dm().ColumnLayoutMode, Feature::ProductCustomFields))
        for (int k = 1; k <= 10; ++k)
            field(QStringLiteral("Lbl_sSelf%1").arg(k).toLatin1().constData())->hide();
    // The industry settings (with the discount switch) belong to the column layout's databases.
    PageControl1->setTabVisible(PageControl1->indexOf(field("TabSheet_HY")), false);
    if (!dataversion::has(dm().DataVersion, dm().ColumnLayoutMode, Feature::ProductCustomFields))
        PageControl1->setTabVisible(PageControl1->indexOf(field("Pnl_Self")), false);
    if (!dataversion::has(dm().DataVersion, dm().ColumnLayoutMode, Feature::ProductClass)) {
        field("Box_sReserve1")->hide();
        field("Lbl_sReserve1")->hide();
    }
}

void TFmEditproductinfo::makeControls() {
    CHb_UnAotuNo = FormWidgets::checkBox("CHb_UnAotuNo", "手动编号", Pnl_Print);
    CHb_UnAotuNo->setChecked(dm().ReadRegString(QString::fromLatin1(ManualNumbersKey)) == u"1");
    Edt_sNo->setReadOnly(!CHb_UnAotuNo->isChecked());
    Chb_NewBl = FormWidgets::checkBox("Chb_NewBl", "保留新增", Pnl_Print);
    SBtn_RelCusCom = FormWidgets::button("SBtn_RelCusCom", "供应商", Pnl_Print);
    SBtn_RelCusCom->setEnabled(dm().HasModuleRight(7002, 0, this) || dm().HasModuleRight(6106, 0, this));
    SBtn_Calc = FormWidgets::button("SBtn_Calc", "计算器", Pnl_Print);
    calculator.attach(*SBtn_Calc);
    SBtn_SetSelfTitle = FormWidgets::button("SBtn_SetSelfTitle", "设置自定标题", Pnl_Print);

    // The warehouse: the head's "..." sets it, a second one beside it chooses it (both pick from the
    // warehouse tree); the name itself is kept in a box of its own that nobody sees.
    Sbtn_sSortName->setToolTip(QStringLiteral("设置仓库"));
    SBtn_swarehouse = FormWidgets::button("SBtn_swarehouse", "...", this);
    SBtn_swarehouse->setFixedWidth(Sbtn_sSortName->width());
    SBtn_swarehouse->setToolTip(QStringLiteral("选择仓库"));
    if (QBoxLayout* head = boxHolding(*layout(), *Sbtn_sSortName))
        head->insertWidget(head->indexOf(Sbtn_sSortName) + 1, SBtn_swarehouse);
    Edit_swarehouse = FormWidgets::comboBox("Edit_swarehouse", this);
    Edit_swarehouse->setEditable(true);
    Edit_swarehouse->hide();

    auto* status = editor<QComboBox>(u"sReserve2");
    status->setEditable(false);
    status->addItems({OnSale, QStringLiteral("已停销")});

    // Labels that change: the attribute captions, the custom captions, and what the settings hide.
    const std::pair<const char*, const char*> labels[] = {
        {"Lbl_sBarcode", "条码:"},       {"Lbl_fdisprice", "销售折扣单价："},
        {"Lbl_fReserve1", "成本单价："}, {"Lbl_CostNote", "(预设采购价)"},
        {"Lbl_PriceInfo", "价格信息"},   {"Lbl_DisZhe", "折"},
        {"Lbl_specif", "规格:"},         {"Lbl_smodel", "型号:"},
        {"Lbl_sColor", "颜色:"},         {"Lbl_sSize", "尺码:"},
        {"Lbl_splace", "产地:"},         {"Lbl_sfactory", "厂商品牌:"},
        {"Lbl_sBatchNo", "批号:"},       {"Lbl_svalidity", "有效期:"},
        {"Lbl_sReserve1", "分类："},
    };
    for (const auto& [name, text] : labels) FormWidgets::label(name, text, Pnl_Print);
    for (int k = 0; k < 10; ++k)
        FormWidgets::label(QStringLiteral("Lbl_sSelf%1").arg(k + 1).toLatin1().constData(), CustomCaptions[k],
                           Pnl_Print);

    Rbtn_AutoDis = new QRadioButton(QStringLiteral("自动按"), Pnl_Print);
    Rbtn_AutoDis->setObjectName(QStringLiteral("Rbtn_AutoDis"));
    Rbtn_HandDis = new QRadioButton(QStringLiteral("手动"), Pnl_Print);
    Rbtn_HandDis->setObjectName(QStringLiteral("Rbtn_HandDis"));
    Cbb_DisPer = FormWidgets::comboBox("Cbb_DisPer", Pnl_Print);
    Cbb_DisPer->setEditable(true);
    Cbb_DisPer->addItems(products::discountRates());
    Cbb_DisPer->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[-0-9]*\\.?[-0-9]*")), Cbb_DisPer));
    const bool typedByHand = dm().ReadRegString(QString::fromLatin1(DiscountModeKey)) == u"-1";
    Rbtn_HandDis->setChecked(typedByHand);
    Rbtn_AutoDis->setChecked(!typedByHand);
    // No rate chosen yet: the box stays empty and the discount price follows the price, never the
    // list's last rate (one tenth of it).
    Cbb_DisPer->setEditText(dm().ReadRegString(QString::fromLatin1(DiscountRateKey)).trimmed());
}

void TFmEditproductinfo::layOut() {
    QWidget* rate =
        ui::box(*Pnl_Print, "Box_DisRate", {"Rbtn_AutoDis", "Cbb_DisPer", "Lbl_DisZhe", "Rbtn_HandDis"});
    // "自动按 [1] 折" is one choice, "手动" the other: a gap between them.
    auto* rateRow = static_cast<QHBoxLayout*>(rate->layout());
    rateRow->insertSpacing(rateRow->indexOf(Rbtn_HandDis), 12);
    ui::box(*Pnl_Print, "Box_fReserve1", {"Edt_fReserve1", "Lbl_CostNote"});
    attachments();
    // An older database's product has no extended columns, nor custom fields before 1009: their
    // rows have no editor to lay out.
    const bool extended = editor(u"smodel") != nullptr;
    const bool custom = editor(u"sSelf1") != nullptr;
    const ui::Layout attributes =
        extended
            ? ui::column({
                  ui::grid({{{.widget = "Edt_sBarcode", .label = "Lbl_sBarcode"}}}),
                  ui::group("Pnl_SpecModel", "",
                            ui::grid({{{.widget = "Box_specif", .label = "Lbl_specif"},
                                       {.widget = "Box_smodel", .label = "Lbl_smodel"}}})),
                  ui::group("Pnl_dress", "",
                            ui::grid({{{.widget = "Box_sColor", .label = "Lbl_sColor"},
                                       {.widget = "Box_sSize", .label = "Lbl_sSize"}}})),
                  ui::group("Pnl_fact", "",
                            ui::grid({{{.widget = "Edt_splace", .label = "Lbl_splace"},
                                       {.widget = "Edt_sfactory", .label = "Lbl_sfactory"}}})),
                  ui::group("Pnl_medicine", "",
                            ui::grid({{{.widget = "Edt_sBatchNo", .label = "Lbl_sBatchNo"},
                                       {.widget = "Edt_svalidity", .label = "Lbl_svalidity"}}})),
              })
            : ui::group("Pnl_SpecModel", "", ui::grid({{{.widget = "Box_specif", .label = "Lbl_specif"}}}));
    const ui::Layout customFields = custom ? ui::grid({
                                                 {{.widget = "Box_sSelf1", .label = "Lbl_sSelf1"},
                                                  {.widget = "Box_sSelf2", .label = "Lbl_sSelf2"}},
                                                 {{.widget = "Box_sSelf3", .label = "Lbl_sSelf3"},
                                                  {.widget = "Box_sSelf4", .label = "Lbl_sSelf4"}},
                                                 {{.widget = "Box_sSelf5", .label = "Lbl_sSelf5"},
                                                  {.widget = "Box_sSelf6", .label = "Lbl_sSelf6"}},
                                                 {{.widget = "Box_sSelf7", .label = "Lbl_sSelf7"},
                                                  {.widget = "Box_sSelf8", .label = "Lbl_sSelf8"}},
                                                 {{.widget = "Box_sSelf9", .label = "Lbl_sSelf9"},
                                                  {.widget = "Box_sSelf10", .label = "Lbl_sSelf10"}},
                                             })
                                           : ui::stretch();
    setBody(ui::build(
        *this,
        ui::column({
            ui::grid({
                {{"产品名称：", "Box_sName", 3}},
                {{.widget = "Box_sReserve1", .label = "Lbl_sReserve1"}, {"状态：", "CBB_sReserve2"}},
                {{"单位：", "Box_sunit"}, {"当前库存：", "Edit_fwhnow"}},
                {{"销售单价：", "Edt_fEachPrice"}, {.widget = "Box_DisRate", .label = "Lbl_PriceInfo"}},
                {{.widget = "Edt_fdisprice", .label = "Lbl_fdisprice"},
                 {.widget = "Box_fReserve1", .label = "Lbl_fReserve1"}},
            }),
            attributes,
            ui::tabs("PageControl1",
                     {
                         {"备注", "Cbb_sMemo"},
                         {"自定义",
                          ui::column({
                              customFields,
                              ui::row({ui::stretch(), "SBtn_SetSelfTitle"}),
                              ui::stretch(),
                          }),
                          "Pnl_Self"},
                         {"警戒与小数位数",
                          ui::column({
                              ui::grid({{{.widget = "Edit_fwhmin", .label = "Lbl_fwhmin"},
                                         {.widget = "Edit_fwhMax", .label = "Lbl_fwhMax"}}}),
                              "Lbl_WarnNote",
                              "Pnl_Decimals",
                              ui::stretch(),
                          }),
                          "Pnl_Limits"},
                         {"附件", "lvAttPanel"},
                         {"行业设置", "TabSheet_HY"},
                     },
                     1),
            ui::row({"CHb_UnAotuNo", "Chb_NewBl", ui::stretch(), "SBtn_RelCusCom", "SBtn_Calc"}),
        })));
    PageControl1 = findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    resize(640, 600);
}

void TFmEditproductinfo::connectControls() {
    for (const auto& l : Lists) {
        auto* combo = editor<QComboBox>(l.column);
        // A column an older database lacks has no list to edit.
        if (!combo) continue;
        const int type = l.type;
        const bool custom = l.custom;
        connect(picker(l.column), &QPushButton::clicked, this, [this, combo, type, custom] {
            const QString typed = combo->currentText();
            QString ignored;
            this->dm().dmNormal().FillBaseInfoCombo(*combo, Module, type, 2, false, ignored);
            // A custom list is refilled around what the user typed; the others take the option chosen.
            if (custom) combo->setEditText(typed);
        });
    }
    auto* name = editor<QComboBox>(u"sName");
    const auto spell = [this](const QString& text) {
        setValue(u"sSpelling", PinyinInitials(text.trimmed()));
    };
    connect(name->lineEdit(), &QLineEdit::textEdited, this, spell);
    connect(name, &QComboBox::activated, this, [name, spell] { spell(name->currentText()); });

    connect(CHb_UnAotuNo, &QCheckBox::clicked, this, [this](bool byHand) {
        dm().WriteRegString(QString::fromLatin1(ManualNumbersKey),
                            byHand ? QStringLiteral("1") : QStringLiteral("0"));
        Edt_sNo->setReadOnly(!byHand);
        if (!byHand)
            Edt_sNo->setText(session().previewNumber());
        else if (session().id() <= 0)
            Edt_sNo->clear();
    });
    connect(Chb_NewBl, &QCheckBox::toggled, this, [this] { showNumberColour(); });

    auto* price = editor<QLineEdit>(u"fEachPrice");
    connect(price, &QLineEdit::textEdited, this, &TFmEditproductinfo::UpdateDiscountPrice);
    const auto rateChosen = [this] {
        dm().WriteRegString(QString::fromLatin1(DiscountModeKey), QStringLiteral("1"));
        dm().WriteRegString(QString::fromLatin1(DiscountRateKey), Cbb_DisPer->currentText().trimmed());
        Rbtn_AutoDis->setChecked(true);
        UpdateDiscountPrice();
    };
    connect(Cbb_DisPer, &QComboBox::textActivated, this, rateChosen);
    connect(Cbb_DisPer->lineEdit(), &QLineEdit::textEdited, this, rateChosen);
    connect(Rbtn_AutoDis, &QRadioButton::clicked, this, [this] {
        dm().WriteRegString(QString::fromLatin1(DiscountModeKey), QStringLiteral("1"));
        UpdateDiscountPrice();
    });
    connect(Rbtn_HandDis, &QRadioButton::clicked, this,
            [this] { dm().WriteRegString(QString::fromLatin1(DiscountModeKey), QStringLiteral("-1")); });

    connect(editor<QLineEdit>(u"fwhmin"), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!text.trimmed().isEmpty())
            dm().WriteRegString(QString::fromLatin1(LowerLimitKey), text.trimmed());
    });
    connect(SBtn_RelCusCom, &QPushButton::clicked, this, &TFmEditproductinfo::PickSuppliers);
    connect(SBtn_SetSelfTitle, &QPushButton::clicked, this,
            [this] { this->dm().EditCustomFieldCaptions(Module, *this, 10); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
        // An older database keeps no captions, decimal places or attachments of products.
        if (!columnLayout()) return;
        const QWidget* shown = PageControl1->widget(page);
        if (shown && shown->objectName() == u"Pnl_Self" && !m_customCaptionsShown) {
            m_customCaptionsShown = true;
            this->dm().ApplyCustomFieldCaptions(Module, *this, 1);
        }
        if (shown == attachments() && session().id() > 0) {
            attachments()->setRecord(Module, session().id());
            attachments()->LoadAttachmentList();
        }
    });
}

void TFmEditproductinfo::applyIndustrySettings() {
    const TProlitTypeRecord& s = dm().ProductLineSettings;
    // An older database's form has no barcode editor.
    for (const char* name : {"Edt_sBarcode", "Lbl_sBarcode"})
        if (QWidget* w = field(name)) w->setVisible(s.barcodeShown);
    const bool discount = s.discountPriceShown;
    for (const char* name : {"Box_DisRate", "Lbl_PriceInfo", "Edt_fdisprice", "Lbl_fdisprice"})
        field(name)->setVisible(discount);
    const std::pair<const char*, bool> groups[] = {{"Pnl_dress", s.colourShown || s.sizeShown},
                                                   {"Pnl_fact", s.placeShown || s.brandShown},
                                                   {"Pnl_medicine", s.batchShown || s.validityShown}};
    for (const auto& [group, shown] : groups)
        if (QWidget* w = field(group)) w->setVisible(shown);
    const std::pair<const char*, const QString*> captions[] = {
        {"Lbl_sColor", &s.colourCaption},  {"Lbl_sSize", &s.sizeCaption},
        {"Lbl_splace", &s.placeCaption},   {"Lbl_sfactory", &s.brandCaption},
        {"Lbl_sBatchNo", &s.batchCaption}, {"Lbl_svalidity", &s.validityCaption},
    };
    for (const auto& [label, caption] : captions)
        qobject_cast<QLabel*>(field(label))->setText(*caption + u':');
    // A "1" at position 6 of the product rights withholds the cost.
    const bool costWithheld = session().granted(6);
    for (const char* name : {"Box_fReserve1", "Lbl_fReserve1"}) field(name)->setVisible(!costWithheld);
    placeCost(discount);
}

void TFmEditproductinfo::showEvent(QShowEvent* event) {
    RecordForm::showEvent(event);
    // The record's window takes the height its visible panels need; a settings window sizes itself.
    if (m_heightFitted || !Sbtn_okSetxsw->isHidden()) return;
    m_heightFitted = true;
    fitHeight();
}

void TFmEditproductinfo::placeCost(bool besideDiscount) {
    QWidget* const discountLabel = field("Lbl_fdisprice");
    QWidget* const discountPrice = field("Edt_fdisprice");
    QWidget* const costLabel = field("Lbl_fReserve1");
    QWidget* const cost = field("Box_fReserve1");
    QGridLayout* grid = gridHolding(*discountPrice);
    if (!grid || grid->indexOf(cost) < 0) return;
    const auto cell = [grid](QWidget* w) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(w), &row, &column, &rows, &columns);
        return std::array<int, 4>{row, column, rows, columns};
    };
    const bool costLeft = cell(costLabel)[1] < cell(discountLabel)[1];
    if (costLeft != besideDiscount) return;
    // The two pairs change places.
    const std::array<QWidget*, 4> widgets{discountLabel, discountPrice, costLabel, cost};
    std::array<std::array<int, 4>, 4> cells{};
    for (size_t i = 0; i < widgets.size(); ++i) cells[i] = cell(widgets[i]);
    for (QWidget* w : widgets) grid->removeWidget(w);
    for (size_t i = 0; i < widgets.size(); ++i) {
        const std::array<int, 4>& to = cells[(i + 2) % 4];
        grid->addWidget(widgets[i], to[0], to[1], to[2], to[3]);
    }
}

void TFmEditproductinfo::fitHeight() {
    layout()->activate();
    resize(width(), qMax(minimumSizeHint().height(), layout()->totalSizeHint().height()));
}

bool TFmEditproductinfo::manualNumbers() const {
    return CHb_UnAotuNo->isChecked();
}

bool TFmEditproductinfo::useDiscountPrice() const {
    return dm().ProductLineSettings.discountPriceShown;
}

QString TFmEditproductinfo::warehouseName() const {
    // The combo's choice when it has one, else the name the row was loaded with.
    const QString chosen = CategoryCombo::nameOf(Cbb_sSortName->currentText()).trimmed();
    return chosen.isEmpty() ? Edit_swarehouse->currentText().trimmed() : chosen;
}

void TFmEditproductinfo::showNumberColour() {
    const bool copying = Chb_NewBl->isChecked() && session().id() <= 0;
    Edt_sNo->setStyleSheet(copying ? QStringLiteral("color: #ff0000;") : QString());
}

void TFmEditproductinfo::UpdateDiscountPrice() {
    // An older database's discount price is the user's own: never taken from the price.
    if (!columnLayout()) return;
    auto* price = editor<QLineEdit>(u"fEachPrice");
    auto* discounted = editor<QLineEdit>(u"fdisprice");
    if (!useDiscountPrice()) {
        discounted->setText(price->text());
        return;
    }
    if (!Rbtn_AutoDis->isChecked()) return;
    if (price->text().trimmed().isEmpty()) price->setText(QStringLiteral("0"));
    discounted->setText(products::discountPriceText(price->text(), Cbb_DisPer->currentText()));
}

void TFmEditproductinfo::PickSuppliers() {
    const PickedRecords picked = dm().dmNormal().PickRecords({.table = 7002,
                                                              .columns = {{"sName", "单位名称"},
                                                                          {"sAddress", "地址信息"},
                                                                          {"sPhone", "联系电话"},
                                                                          {"sMainlm", "联系人"},
                                                                          {"sNo", "单位编号"}},
                                                              .caller = Module},
                                                             this);
    if (picked.table == -1 || picked.names.trimmed().isEmpty()) return;
    const QString prefix = picked.table == 6061   ? QStringLiteral("[客户单位]：")
                           : picked.table == 6066 ? QStringLiteral("[经销商单位]：")
                                                  : QStringLiteral("[供应商单位]：");
    auto* memo = editor<QPlainTextEdit>(u"sMemo");
    const QString text = memo->toPlainText();
    memo->setPlainText(text.isEmpty() ? QString(prefix + picked.names)
                                      : QString(text + u'\n' + prefix + picked.names));
}

void TFmEditproductinfo::beforeNew() {
    m_copy.clear();
    if (!Chb_NewBl->isChecked() || !isVisible()) return;
    for (const FieldSpec& f : session().fields()) {
        const QString column = QString::fromUtf8(f.column);
        m_copy.insert(column, value(column));
    }
}

void TFmEditproductinfo::afterNew() {
    if (attachments()->lvAtt->topLevelItemCount() > 0) attachments()->lvAtt->clear();
    if (manualNumbers()) Edt_sNo->clear();
    if (!m_copy.isEmpty()) {
        // A copy of the product shown, under a new number.
        for (auto it = m_copy.cbegin(); it != m_copy.cend(); ++it) setValue(it.key(), it.value());
        m_copy.clear();
    } else {
        const QString preset = dm().ReadRegString(QString::fromLatin1(LowerLimitKey)).trimmed();
        if (!preset.isEmpty() && numbers::parse(preset)) setValue(u"fwhmin", *numbers::parse(preset));
        editor(u"sName")->setFocus();
    }
    Edit_swarehouse->setEditText(CategoryCombo::nameOf(Cbb_sSortName->currentText()).trimmed());
    Chb_NewBl->setVisible(Chb_NewBl->isChecked());
    showNumberColour();
}

void TFmEditproductinfo::afterLoad() {
    Edit_swarehouse->setEditText(session().loadedValue(u"swarehouse").toString().trimmed());
    Chb_NewBl->show();
    showNumberColour();
}

bool TFmEditproductinfo::beforeSave() {
    const bool inserting = session().id() <= 0;
    if (!dm().HasRight(open().Rights, inserting ? RecordSession::AddRight : RecordSession::EditRight, 0,
                       this))
        return false;
    if (warehouseName().isEmpty()) {
        ui::Dialogs::show(this, products::msg::ProductNeedWarehouse);
        Cbb_sSortName->setFocus();
        return false;
    }
    if (Edt_sNo->text().trimmed().isEmpty()) {
        if (manualNumbers()) {
            ui::Dialogs::show(this, products::msg::ProductNeedNumber);
            Edt_sNo->setFocus();
            return false;
        }
        // A new row is numbered from its id at the write; a stored one gets the next number now.
        if (!inserting) Edt_sNo->setText(session().previewNumber());
    }
    const QString name = value(u"sName").toString().trimmed();
    if (name.isEmpty()) {
        ui::Dialogs::show(this, products::msg::ProductNeedName);
        editor(u"sName")->setFocus();
        return false;
    }
    if (value(u"sSpelling").toString().trimmed().isEmpty()) setValue(u"sSpelling", PinyinInitials(name));

    for (const char16_t* column : {u"fEachPrice", u"fdisprice", u"fReserve1", u"fwhnow"}) {
        auto* e = editor<QLineEdit>(column);
        if (e->text().trimmed().isEmpty()) e->setText(QStringLiteral("0"));
    }
    if (columnLayout() && !useDiscountPrice()) setValue(u"fdisprice", value(u"fEachPrice"));
    if (columnLayout() && value(u"fEachPrice").toDouble() > 0 && value(u"fdisprice").toDouble() == 0) {
        if (!ui::Dialogs::ask(this, products::msg::ProductNoDiscountPrice)) {
            ui::Dialogs::show(this, products::msg::ProductSaveFailed);
            return false;
        }
        setValue(u"fdisprice", value(u"fEachPrice"));
    }
    if (!checkStockKey(inserting)) return false;
    return !inserting || manualNumbers() || askTakenNumber(Module);
}

bool TFmEditproductinfo::checkStockKey(bool inserting) {
    const QString number = Edt_sNo->text().trimmed();
    if (!products::needsStockKeyLookup(inserting, session().loadedValue(u"sNo").toString(), number,
                                       session().loadedValue(u"swarehouse").toString(), warehouseName()))
        return true;
    std::optional<products::StockRow> found;
    try {
        // An older database knows a number once, in whichever warehouse.
        found = products::findStockRow(dm().dmNormal().pool(), number,
                                       columnLayout() ? warehouseName() : QString());
    } catch (const WireError& e) {
        // The look-up is a courtesy: when it fails the save goes on.
        QueryFailure::show(e, &products::msg::ProductLookupFailed, this);
        return true;
    }
    if (!found) return true;
    if (ui::Dialogs::ask(
            this, products::msg::ProductExistsInWarehouse,
            {found->number, found->name, found->warehouse, numbers::formatFixed(found->stock, 1)}))
        Load(found->id);
    else
        ui::Dialogs::show(this, products::msg::ProductGaveUp);
    return false;
}

bool TFmEditproductinfo::beforeWrite() {
    setValue(u"swarehouse", warehouseName());
    return true;
}

void TFmEditproductinfo::afterSave() {
    dm().ProductLineSettings.productsExist = true;
    Chb_NewBl->show();
    showNumberColour();
}
