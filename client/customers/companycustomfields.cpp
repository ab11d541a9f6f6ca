// The company form's ten custom fields sSelf1..sSelf10: shown on the panel under the top tabs as the
// kind's settings say (in use and title, CustomFieldSettings), switched on and off and retitled on
// the tab "自定义", each with its own option list.
//
// Switching a field writes its catalogue row at once and changes the kind's settings for the rest
// of the run; a title goes through the custom-title dialog, which stores it. Outside the
// administrator, the own-records views may not switch or retitle.
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "companykinds.h"
#include "companymessages.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formwidgets.h"
#include "query/clientbatch.h"
#include "tfmcustomer_edit.h"

namespace {

constexpr int RowHeight = 25;
// The form's height without custom fields.
constexpr int BaseHeight = 640;
constexpr int FieldCount = 10;

const char* const DesignCaptions[FieldCount] = {"自定义一：", "自定义二：", "自定义三：", "自定义四：",
                                                "自定义五：", "自定义六：", "自定义七：", "自定义八：",
                                                "自定义九：", "自定义十："};

bool administrator(const QString& user) {
    return TDM::UpperCaseMbcs(user) == QLatin1String("ADMIN");
}

}  // namespace

int TFmCustomer_Edit::customOptionType(int tableCode, int n) {
    if (tableCode == 6066) return n == 1 ? 7084 : 6018 + n;
    if (tableCode == 7002) return n == 1 ? 6533 : 6028 + n;
    return n == 1 ? 7083 : 6008 + n;
}

QComboBox* TFmCustomer_Edit::customCombo(int n) const {
    return n >= 1 && n <= FieldCount ? combo(QStringLiteral("sSelf%1").arg(n)) : nullptr;
}

void TFmCustomer_Edit::makeCustomFields() {
    Pnl_ByCustomSet = new QWidget(Pnl_Print);
    Pnl_ByCustomSet->setObjectName(QStringLiteral("Pnl_ByCustomSet"));
    auto* grid = new QGridLayout(Pnl_ByCustomSet);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    for (int n = 1; n <= FieldCount; ++n) {
        QLabel* label = FormWidgets::label(("Lbl_sSelf" + std::to_string(n)).c_str(), DesignCaptions[n - 1],
                                           Pnl_ByCustomSet);
        label->installEventFilter(this);
        QPushButton* button =
            FormWidgets::button(("Sbtn_sByOneself" + std::to_string(n)).c_str(), "...", Pnl_ByCustomSet);
        button->setFixedWidth(24);
        if (n == 1) button->setToolTip(QStringLiteral("设置自定义选项内容"));
        QComboBox* c = customCombo(n);
        c->setEditable(true);
        c->installEventFilter(this);
        const int row = (n - 1) / 2, column = ((n - 1) % 2) * 3;
        grid->addWidget(label, row, column);
        grid->addWidget(c, row, column + 1);
        grid->addWidget(button, row, column + 2);
        for (QWidget* w :
             {static_cast<QWidget*>(label), static_cast<QWidget*>(c), static_cast<QWidget*>(button)})
            w->setFixedHeight(RowHeight - 2);
        Lbl_sSelf[size_t(n - 1)] = label;
        Sbtn_sByOneself[size_t(n - 1)] = button;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    Lbl_moreself = FormWidgets::label("Lbl_moreself", "+更多", Pnl_ByCustomSet);
    Lbl_moreself->setCursor(Qt::PointingHandCursor);
    Lbl_moreself->installEventFilter(this);
    grid->addWidget(Lbl_moreself, 0, 6);
    Lbl_moreself->hide();

    Sbtn_Set = FormWidgets::button("Sbtn_Set", "自定义", Pnl_Print);
    Sbtn_Set->setToolTip(QStringLiteral("设置自定义标题等"));
    // Set in the corner of PgeCol_Customer once the layout has made it.

    // The tab "自定义": its widgets here, its layout in the form's declared one.
    QLabel* explanation = FormWidgets::label(
        "Lbl_ZDYHint",
        "说明：鼠标双击下面，启用后的[自定义]标题可以修改;设置后,请退出客户模块,重新打开后生效", Pnl_Print);
    explanation->setWordWrap(true);
    FormWidgets::label("Lbl_ZDYTitles", "自定义标题(10个)", Pnl_Print);
    for (int n = 1; n <= FieldCount; ++n)
        Chb_Self[size_t(n - 1)] = FormWidgets::checkBox(
            ("Chb_Self" + std::to_string(n)).c_str(), ("启用自定义" + std::to_string(n)).c_str(), Pnl_Print);
    FormWidgets::label("Lbl_ZDYWho",
                       "一般用户在[所有客户单位]模块中可以设置（在我的客户单位中不能）或用admin可以自由设置",
                       Pnl_Print);
}

void TFmCustomer_Edit::connectCustomFields() {
    connect(Sbtn_Set, &QPushButton::clicked, this, &TFmCustomer_Edit::Sbtn_SetClick);
    for (int n = 1; n <= FieldCount; ++n) {
        connect(Chb_Self[size_t(n - 1)], &QCheckBox::toggled, this, [this, n] { CustomSwitchClicked(n); });
        connect(Sbtn_sByOneself[size_t(n - 1)], &QPushButton::clicked, this, [this, n] {
            QComboBox* c = customCombo(n);
            const QString kept = c->currentText();
            QString ignored;
            dm().dmNormal().FillBaseInfoCombo(*c, TableCode(), c->property("Tag").toInt(), 2, false, ignored);
            if (c->currentText().isEmpty()) c->setEditText(kept);
            ReloadOptionList(*c, c->property("Tag").toInt());
        });
    }
    connect(PgeCol_Customer, &QTabWidget::currentChanged, this, [this] {
        if (PgeCol_Customer->currentWidget() != TabSheet_ZDY || m_customTabFilled) return;
        const auto& fields = dm().CustomFieldSettings[size_t(m_kind.index)].fields;
        for (int n = 1; n <= FieldCount; ++n)
            Chb_Self[size_t(n - 1)]->setChecked(fields[size_t(n - 1)].inUse);
        m_customTabFilled = true;
    });
}

// The show handler's part.
void TFmCustomer_Edit::startCustomFields() {
    const auto& fields = dm().CustomFieldSettings[size_t(m_kind.index)].fields;
    for (int n = 1; n <= FieldCount; ++n) {
        const bool shown = fields[size_t(n - 1)].inUse;
        QLabel* label = Lbl_sSelf[size_t(n - 1)];
        label->setText(fields[size_t(n - 1)].caption);
        customCombo(n)->setProperty("Tag", customOptionType(TableCode(), n));
        for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(customCombo(n)),
                           static_cast<QWidget*>(Sbtn_sByOneself[size_t(n - 1)])})
            w->setVisible(shown);
    }
    const bool locked = !administrator(dm().CurrentUserName) && ownView();
    for (QCheckBox* box : Chb_Self) box->setEnabled(!locked);
    LayoutCustomFields();
}

void TFmCustomer_Edit::LayoutCustomFields() {
    const auto& fields = dm().CustomFieldSettings[size_t(m_kind.index)].fields;
    int rows = 0;
    for (int n = 1; n <= FieldCount; ++n)
        if (fields[size_t(n - 1)].inUse) rows = (n + 1) / 2;
    // "+更多" beside the last shown of fields 1, 3, 5 and 7; none once field 9 is shown.
    int moreRow = -1;
    for (int n : {1, 3, 5, 7})
        if (fields[size_t(n - 1)].inUse) moreRow = (n - 1) / 2;
    auto* grid = static_cast<QGridLayout*>(Pnl_ByCustomSet->layout());
    grid->removeWidget(Lbl_moreself);
    grid->addWidget(Lbl_moreself, qMax(0, moreRow), 6);
    Lbl_moreself->setVisible(moreRow >= 0 && !fields[8].inUse);
    Pnl_ByCustomSet->setFixedHeight(rows * RowHeight);
    Pnl_ByCustomSet->show();
    // The form grows by the rows, so the tabs above keep their room.
    resize(width(), BaseHeight + rows * RowHeight);
}

bool TFmCustomer_Edit::SaveCustomFieldShown(bool shown, int n, int tableCode) {
    ClientBatch batch(dm().dmNormal().pool());
    ClientParams& p = batch.add(QStringLiteral(
        "UPDATE TllMyFiled_f SET  iFieldshow=:aiFieldshow WHERE (iSerNo=:aiSerNo) AND (iCustomField=1) AND "
        "(sFieldName=:asFieldName)"));
    p[u"aiFieldshow"] = shown ? 0 : 1;
    p[u"aiSerNo"] = tableCode;
    p[u"asFieldName"] = QStringLiteral("sSelf%1").arg(n);
    return batch.tryExec(customers::msg::CustomShownFailed, this);
}

bool TFmCustomer_Edit::CanEditCustomFields() {
    if (administrator(dm().CurrentUserName)) return true;
    const ui::MessageText* refusal = nullptr;
    if (CallerCode() == 6104) refusal = &customers::msg::CustomOwnCustomers;
    if (CallerCode() == 6105) refusal = &customers::msg::CustomOwnDealers;
    if (CallerCode() == 6106) refusal = &customers::msg::CustomOwnSuppliers;
    if (!refusal) return true;
    ui::Dialogs::show(this, *refusal);
    return false;
}

void TFmCustomer_Edit::ReloadOptionList(QComboBox& combo, int type) {
    TMyClientQuery& q = dm().query(4);
    q.Close();
    q.SQL = QStringLiteral("SELECT * FROM TllMyBaseInfo WHERE iTypeID=:aiType");
    q.param(u"aiType") = type;
    if (!q.tryOpen(customers::msg::CustomOptionsFailed, this)) return;
    const QString kept = combo.currentText();
    QStringList names;
    while (!q.Eof()) {
        names << q.field(u"sName").asString();
        q.Next();
    }
    q.Close();
    QSignalBlocker quiet(&combo);
    combo.clear();
    combo.addItems(names);
    combo.setEditText(kept);
}

void TFmCustomer_Edit::Sbtn_SetClick() {
    if (PgeCol_Customer->currentWidget() == TabSheet_ZDY) {
        PgeCol_Customer->setCurrentIndex(0);
        setTabVisible(PgeCol_Customer, TabSheet_ZDY, false);
        return;
    }
    setTabVisible(PgeCol_Customer, TabSheet_ZDY, true);
    PgeCol_Customer->setCurrentWidget(TabSheet_ZDY);
}

void TFmCustomer_Edit::CustomSwitchClicked(int n) {
    auto& field = dm().CustomFieldSettings[size_t(m_kind.index)].fields[size_t(n - 1)];
    const bool on = Chb_Self[size_t(n - 1)]->isChecked();
    field.inUse = on;
    QLabel* label = Lbl_sSelf[size_t(n - 1)];
    for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(customCombo(n)),
                       static_cast<QWidget*>(Sbtn_sByOneself[size_t(n - 1)])})
        w->setVisible(on);
    label->setText(field.caption);
    // A failed write is reported; the setting stays changed for this run.
    SaveCustomFieldShown(on, n, TableCode());
    if (m_customTabFilled && on && CanEditCustomFields()) CustomTitleAsked(n);
    LayoutCustomFields();
}

void TFmCustomer_Edit::CustomTitleAsked(int n) {
    const QString title = dm().AskCustomTitle(TableCode(), n, QString());
    if (title.isEmpty()) return;
    Lbl_sSelf[size_t(n - 1)]->setText(title);
    dm().CustomFieldSettings[size_t(m_kind.index)].fields[size_t(n - 1)].caption = title;
}
