#include "industrysettingstab.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formwidgets.h"
#include "query/clientbatch.h"
#include "settingsmessages.h"

namespace {

constexpr int BoxesPerRow = 4;

// The form's panels and controls each switch shows, by the switches' field names: a panel shows
// when any of its switches is ticked.
struct SwitchedControls {
    std::initializer_list<const char*> fields;
    std::initializer_list<const char*> widgets;
};
const SwitchedControls Switched[] = {
    {{"specif", "smodel"}, {"Pnl_SpecModel"}},
    {{"sColor", "sSize"}, {"Pnl_dress"}},
    {{"sBatchNo", "svalidity"}, {"Pnl_medicine"}},
    {{"splace", "sfactory"}, {"Pnl_fact"}},
    {{"sBarcode"}, {"Edt_sBarcode", "Lbl_sBarcode"}},
    {{"fdisPrice"}, {"Box_DisRate", "Lbl_PriceInfo", "Edt_fdisprice", "Lbl_fdisprice"}},
};

}  // namespace

IndustrySettingsTab::IndustrySettingsTab(TDM& dm, QWidget& form, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_form(form) {
    setObjectName(QStringLiteral("TabSheet_HY"));
    auto* grid = new QGridLayout;
    const auto& switches = products::industrySwitches();
    for (size_t k = 0; k < switches.size(); ++k) {
        m_boxes[k] = FormWidgets::checkBox(switches[k].checkBox, switches[k].caption, this);
        m_boxes[k]->setProperty("Tag", 0);
        grid->addWidget(m_boxes[k], int(k) / BoxesPerRow, int(k) % BoxesPerRow);
        connect(m_boxes[k], &QCheckBox::toggled, this, [this, k](bool on) { ticked(k, on); });
    }
    SBtn_SaveSetHY = FormWidgets::button("SBtn_SaveSetHY", "保存设置", this);
    SBtn_SaveSetHY->setProperty("Tag", 0);
    SBtn_RefreshSetHY = FormWidgets::button("SBtn_RefreshSetHY", "刷新设置", this);
    connect(SBtn_SaveSetHY, &QPushButton::clicked, this, [this] { SBtn_SaveSetHYClick(); });
    connect(SBtn_RefreshSetHY, &QPushButton::clicked, this, &IndustrySettingsTab::SBtn_RefreshSetHYClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SBtn_RefreshSetHY);
    buttons->addWidget(SBtn_SaveSetHY);
    auto* page = new QVBoxLayout(this);
    page->addLayout(grid);
    page->addLayout(buttons);
    page->addStretch();
}

int IndustrySettingsTab::changeMark() const {
    return SBtn_SaveSetHY->property("Tag").toInt();
}

void IndustrySettingsTab::setChangeMark(int tag) {
    SBtn_SaveSetHY->setProperty("Tag", tag);
}

void IndustrySettingsTab::setMuted(bool on) {
    const auto& switches = products::industrySwitches();
    for (size_t k = 0; k < switches.size(); ++k)
        if (switches[k].attributeCaption) m_boxes[k]->setProperty("Tag", on ? 1 : 0);
}

bool IndustrySettingsTab::muted(size_t index) const {
    return m_boxes[index]->property("Tag").toInt() == 1;
}

void IndustrySettingsTab::showPage() {
    if (auto* label = m_form.findChild<QLabel*>(QStringLiteral("Lbl_specif")))
        label->setText(QStringLiteral("规格:"));
    if (QWidget* model = m_form.findChild<QWidget*>(QStringLiteral("Box_smodel"))) model->show();
    // Ticks the user changed and has not saved stay as they are: read again they were gone, and the
    // close no longer asked about them.
    if (hasChanges()) return;
    setMuted(true);
    SBtn_RefreshSetHYClick();
    setMuted(false);
}

void IndustrySettingsTab::SBtn_RefreshSetHYClick() {
    // Setting the attribute boxes from memory must not ask for titles, whoever clicked.
    const bool wasMuted = muted(2);
    setMuted(true);
    TProlitTypeRecord& settings = m_dm.ProductLineSettings;
    const auto& switches = products::industrySwitches();
    for (size_t k = 0; k < switches.size(); ++k) {
        const products::IndustrySwitch& s = switches[k];
        if (s.attributeCaption) {
            m_boxes[k]->setChecked(settings.*s.setting);
            m_boxes[k]->setText(settings.*s.attributeCaption);
        } else {
            m_boxes[k]->setChecked(
                m_dm.IsModuleFieldEnabled(QLatin1String(s.field), products::ProductModule));
        }
    }
    for (size_t k = 0; k < switches.size(); ++k)
        if (!switches[k].attributeCaption) settings.*switches[k].setting = m_boxes[k]->isChecked();
    setMuted(wasMuted);
    m_kept = values();
    m_titled = false;
}

bool IndustrySettingsTab::hasChanges() const {
    return m_titled || values() != m_kept;
}

void IndustrySettingsTab::ticked(size_t index, bool on) {
    showPanels();
    const products::IndustrySwitch& s = products::industrySwitches()[index];
    if (s.attributeCaption && on && !muted(index)) {
        const QString title = m_dm.AskCustomTitle(products::ProductModule, 0, QLatin1String(s.field));
        if (!title.isEmpty()) {
            m_boxes[index]->setText(title);
            if (auto* label = m_form.findChild<QLabel*>(QStringLiteral("Lbl_") + QLatin1String(s.field)))
                label->setText(title + u':');
            m_dm.ProductLineSettings.*s.attributeCaption = title;
            m_titled = true;
            setChangeMark(1);
        }
    }
    fitHeight();
}

void IndustrySettingsTab::showPanels() {
    // A settings window shows the tab alone: the record's controls stay hidden.
    if (m_panelsKept) return;
    const auto& switches = products::industrySwitches();
    const auto ticked = [&](const char* field) {
        for (size_t k = 0; k < switches.size(); ++k)
            if (qstrcmp(switches[k].field, field) == 0) return m_boxes[k]->isChecked();
        return false;
    };
    for (const SwitchedControls& c : Switched) {
        bool on = false;
        for (const char* field : c.fields) on = on || ticked(field);
        for (const char* name : c.widgets)
            if (QWidget* w = m_form.findChild<QWidget*>(QLatin1String(name))) w->setVisible(on);
    }
    if (panelsShown) panelsShown();
}

void IndustrySettingsTab::fitHeight() {
    if (m_panelsKept || !m_form.isVisible()) return;
    m_form.resize(m_form.width(), m_form.sizeHint().height());
}

products::SwitchValues IndustrySettingsTab::values() const {
    products::SwitchValues v{};
    for (size_t k = 0; k < v.size(); ++k) v[k] = m_boxes[k]->isChecked();
    return v;
}

bool IndustrySettingsTab::SBtn_SaveSetHYClick() {
    if (!ui::Dialogs::ask(this, products::msg::IndustrySaveAsk)) return false;
    const products::SwitchValues v = values();
    ClientBatch batch(m_dm.dmNormal().pool());
    products::addIndustryStatements(batch, v);
    if (!batch.tryExec(products::msg::IndustrySaveFailed, this)) return false;
    products::applySwitches(m_dm.ProductLineSettings, v);
    setChangeMark(0);
    m_kept = v;
    m_titled = false;
    ui::Dialogs::show(this, products::msg::IndustrySaved);
    return true;
}
