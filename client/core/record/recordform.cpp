#include "record/recordform.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPicture>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "attachments/attachmentlist.h"
#include "busycursor.h"
#include "chinesefont.h"
#include "datetyping.h"
#include "dm/rightscheck.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formwidgets.h"
#include "hanface.h"
#include "lookup/categorycombo.h"
#include "query/clientbatch.h"
#include "query/clientbuild.h"
#include "query/clientcoremessages.h"
#include "query/numbers.h"
#include "query/queryfailure.h"
#include "readingorder.h"
#include "record/dateeditor.h"
#include "record/editorwidth.h"
#include "record/papertexts.h"
#include "record/recordlines.h"
#include "record/recordmessages.h"
#include "reports/pdftextlayer.h"
#include "reports/reportpreview.h"
#include "reports/widgetpicture.h"
#include "screenfit.h"
#include "windowsize.h"

namespace {

// Digits, "-" and at most one ".", as money and quantities are typed.
const char* const NumberPattern = "[-0-9]*\\.?[-0-9]*";
const char* const IntegerPattern = "-?[0-9]*";

QString codeBeforeBar(const QString& text) {
    const qsizetype bar = text.indexOf(u'|');
    return bar < 0 ? text : text.left(bar);
}

// The widest a filled editor grows to hold its text, in widths of a digit: a document, account or
// registration number, an e-mail address, a usual name. A longer text shows from its start.
constexpr int WidestFilledText = 32;

// An editor the form filled (not one a user types in) shows its text from the start, where
// QLineEdit leaves the end in view; one too narrow for a usual value grows within its layout.
void showFilledText(QLineEdit& e) {
    if (e.echoMode() != QLineEdit::Normal || e.isModified() || e.hasFocus() ||
        qobject_cast<QAbstractSpinBox*>(e.parentWidget()))
        return;
    e.setCursorPosition(0);
    const QFontMetrics fm = e.fontMetrics();
    const int textWidth = fm.horizontalAdvance(e.text());
    if (textWidth > fm.horizontalAdvance(u'0') * WidestFilledText) return;
    // The text, the two pixels a line edit keeps on each side and its cursor.
    const QMargins m = e.textMargins();
    const QSize text(textWidth + m.left() + m.right() + 5, fm.height());
    QWidget* box = &e;
    int needs = 0;
    if (auto* combo = qobject_cast<QComboBox*>(e.parentWidget())) {
        QStyleOptionComboBox o;
        o.initFrom(combo);
        o.editable = true;
        box = combo;
        needs = combo->style()->sizeFromContents(QStyle::CT_ComboBox, &o, text, combo).width();
    } else {
        QStyleOptionFrame o;
        o.initFrom(&e);
        o.lineWidth = e.hasFrame() ? e.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, &e) : 0;
        needs = e.style()->sizeFromContents(QStyle::CT_LineEdit, &o, text, &e).width();
    }
    editorwidth::growTo(*box, std::min(needs, box->maximumWidth()));
}

}  // namespace

RecordForm::RecordForm(TDM& dm, const RecordOpen& open, std::span<const FieldSpec> fields, RecordTable table,
                       QWidget* parent)
    : QDialog(parent), m_dm(dm), m_session(dm.recordServices(), open, fields, table) {
    if (!open.Caption.isEmpty()) setWindowTitle(open.Caption);
    // Grown for a while (its print panel laid out as tall as its sheets), the form takes its size
    // again after.
    ui::returnToSizeAfterGrowth(*this);
    Lbl_ID = FormWidgets::label("Lbl_ID", "0", this);
    Lbl_ID->setProperty("Tag", -1);
    Lbl_sSortNo = FormWidgets::label("Lbl_sSortNo", "0001", this);
    Cbb_sSortName = new CategoryCombo(this);
    Cbb_sSortName->setObjectName(QStringLiteral("Cbb_sSortName"));
    Cbb_sSortName->setProperty("Tag", open.CategoryTag);
    Cbb_sSortName->setMinimumWidth(180);
    Sbtn_sSortName = FormWidgets::button("Sbtn_sSortName", "...", this);
    Sbtn_sSortName->setFixedWidth(28);
    Edt_sNo = FormWidgets::lineEdit("Edt_sNo", this);
    SBtn_New = FormWidgets::button("SBtn_New", "新增", this);
    SBtn_Save = FormWidgets::button("SBtn_Save", "保存", this);
    SBtn_Save->setProperty("Tag", 0);
    SBtn_Close = FormWidgets::button("SBtn_Close", "关闭", this);
    Sbtn_Print = FormWidgets::button("Sbtn_Print", "打印", this);
    Lbl_SaveHit = FormWidgets::label("Lbl_SaveHit", "保存完毕", this);
    Lbl_SaveHit->setStyleSheet(QStringLiteral("color: #c00000;"));
    Lbl_SaveHit->hide();
    Pnl_Print = new QWidget(this);
    Pnl_Print->setObjectName(QStringLiteral("Pnl_Print"));
    Pnl_Print->setAutoFillBackground(true);

    auto* root = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    Lbl_Category = FormWidgets::label("Lbl_Category", "类别", this);
    head->addWidget(Lbl_Category);
    head->addWidget(Cbb_sSortName, 1);
    head->addWidget(Sbtn_sSortName);
    head->addWidget(Lbl_sSortNo);
    head->addSpacing(16);
    Lbl_sNo = FormWidgets::label("Lbl_sNo", "编号", this);
    head->addWidget(Lbl_sNo);
    head->addWidget(Edt_sNo, 1);
    head->addWidget(Lbl_ID);
    root->addLayout(head);
    m_head = head;
    // The category code and the record id are the form's state, not something a user reads: the
    // category box names the category, and the id means nothing outside the database.
    Lbl_sSortNo->hide();
    Lbl_ID->hide();
    // A table without category and number columns shows none of that head.
    if (!m_session.hasHead())
        for (QWidget* w :
             std::initializer_list<QWidget*>{Lbl_Category, Cbb_sSortName, Sbtn_sSortName, Lbl_sNo, Edt_sNo})
            w->hide();
    root->addWidget(Pnl_Print, 1);
    m_foot = new QHBoxLayout;
    m_foot->addWidget(Lbl_SaveHit);
    m_foot->addStretch();
    for (QPushButton* b : {SBtn_New, SBtn_Save, Sbtn_Print, SBtn_Close}) m_foot->addWidget(b);
    root->addLayout(m_foot);

    makeEditors();

    connect(SBtn_New, &QPushButton::clicked, this, [this] {
        if (m_dm.HasRight(m_session.open().Rights, RecordSession::AddRight, 0, this) && New())
            focusFirstField();
    });
    connect(SBtn_Save, &QPushButton::clicked, this, [this] { Save(); });
    connect(SBtn_Close, &QPushButton::clicked, this, &QDialog::accept);
    connect(Sbtn_Print, &QPushButton::clicked, this, &RecordForm::Print);
    connect(Cbb_sSortName, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { Lbl_sSortNo->setText(codeBeforeBar(text)); });
    connect(Sbtn_sSortName, &QPushButton::clicked, this, [this] {
        QString code;
        m_dm.dmNormal().FillBaseInfoCombo(*Cbb_sSortName, ViewCode(), TreeTypeId(), 3, false, code);
        if (!code.isEmpty()) Lbl_sSortNo->setText(code);
    });
}

RecordForm::~RecordForm() {
    // Focus moves while the widgets go (an editor then says its editing finished): nothing they say
    // reaches this form, a member's handlers included, once its parts are destroyed.
    disconnect(m_focusWatch);
    for (QObject* part : findChildren<QObject*>()) QObject::disconnect(part, nullptr, this, nullptr);
}

void RecordForm::makeEditors() {
    for (const FieldSpec& f : m_session.fields()) {
        if (!*f.widget) continue;
        QWidget* editor = nullptr;
        switch (f.kind) {
            case FieldKind::Text:
                editor = FormWidgets::lineEdit(f.widget, Pnl_Print);
                break;
            case FieldKind::Memo:
                editor = new QPlainTextEdit(Pnl_Print);
                break;
            case FieldKind::Integer:
                editor = FormWidgets::lineEdit(f.widget, Pnl_Print, QLatin1String(IntegerPattern));
                break;
            case FieldKind::Money:
            case FieldKind::Quantity:
            case FieldKind::UnitPrice:
            case FieldKind::Duration:
                editor = FormWidgets::lineEdit(f.widget, Pnl_Print, QLatin1String(NumberPattern));
                break;
            case FieldKind::Date:
            case FieldKind::DateTime:
                editor = dateeditor::make(QString::fromUtf8(f.widget), f.kind, Pnl_Print);
                break;
            case FieldKind::Lookup: {
                auto* c = new QComboBox(Pnl_Print);
                c->setEditable(true);
                editor = c;
                break;
            }
            case FieldKind::Category:
                editor = new CategoryCombo(Pnl_Print);
                break;
        }
        editor->setObjectName(QString::fromUtf8(f.widget));
        m_editors.insert(editor->objectName(), editor);
        if (!f.picker) continue;
        auto* box = new QWidget(Pnl_Print);
        box->setObjectName(u"Box_" + QString::fromUtf8(f.column));
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(2);
        row->addWidget(editor, 1);
        QPushButton* button = FormWidgets::button(f.picker, "...", box);
        button->setFixedWidth(28);
        row->addWidget(button);
    }
}

QWidget* RecordForm::editor(QStringView column) const {
    const FieldSpec* f = m_session.fieldOf(column);
    return f && *f->widget ? field(f->widget) : nullptr;
}

QPushButton* RecordForm::picker(QStringView column) const {
    const FieldSpec* f = m_session.fieldOf(column);
    return f && f->picker ? Pnl_Print->findChild<QPushButton*>(QString::fromUtf8(f->picker)) : nullptr;
}

QVariant RecordForm::value(QStringView column) const {
    const FieldSpec* f = m_session.fieldOf(column);
    const QWidget* w = f ? editor(column) : nullptr;
    if (!w) return m_session.value(column);
    const QVariant typed = editorValue(*f, w);
    const QString name = QString::fromUtf8(f->column);
    if (RecordSession::param(*f, typed) == RecordSession::param(*f, m_shownValues.value(name)))
        return m_session.value(name);
    return typed;
}

void RecordForm::setValue(QStringView column, const QVariant& value) {
    const FieldSpec* f = m_session.fieldOf(column);
    const QString name = f ? QString::fromUtf8(f->column) : column.toString();
    m_session.setValue(name, value);
    if (QWidget* w = f ? editor(column) : nullptr) showValue(*f, w, value);
    // What the member's end of a save shows (a figure read again, a state the save set) is the
    // record as saved, no work of the user's to lose.
    if (m_endingSave && f) m_unchangedValues.insert(name, RecordSession::param(*f, this->value(name)));
}

void RecordForm::setStoredValue(QStringView column, const QVariant& value) {
    setValue(column, value);
    const FieldSpec* f = m_session.fieldOf(column);
    const QString name = f ? QString::fromUtf8(f->column) : column.toString();
    m_session.setStoredValue(name, value);
    // Stored, so no work of the user's to lose.
    if (f) m_unchangedValues.insert(name, RecordSession::param(*f, this->value(name)));
}

void RecordForm::addFootButton(QPushButton* button) {
    m_foot->insertWidget(m_foot->indexOf(SBtn_New), button);
}

QWidget* RecordForm::field(const char* widgetName) const {
    const QString name = QString::fromUtf8(widgetName);
    if (QWidget* editor = m_editors.value(name)) return editor;
    return Pnl_Print->findChild<QWidget*>(name);
}

void RecordForm::setBody(QLayout* layout) {
    delete Pnl_Print->layout();
    Pnl_Print->setLayout(layout);
}

int RecordForm::saveTag() const {
    return SBtn_Save->property("Tag").toInt();
}

int RecordForm::recordTag() const {
    return Lbl_ID->property("Tag").toInt();
}

void RecordForm::showValue(const FieldSpec& f, QWidget* w, const QVariant& v) {
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(displayText(f, v));
    else if (auto* t = qobject_cast<QPlainTextEdit*>(w))
        t->setPlainText(v.toString());
    else if (auto* d = qobject_cast<QDateTimeEdit*>(w))
        dateeditor::show(*d, v, f.kind);
    else if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->isEditable())
            c->setEditText(v.toString());
        else
            c->setCurrentIndex(c->findText(v.toString()));
    }
    const QString column = QString::fromUtf8(f.column);
    m_shownValues.insert(column, editorValue(f, w));
    m_valuesBeforeEdit.remove(column);
}

QVariant RecordForm::editorValue(const FieldSpec& f, const QWidget* w) const {
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return FieldKinds::fromDisplay(e->text(), f.kind);
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w)) return t->toPlainText();
    if (auto* d = qobject_cast<const QDateTimeEdit*>(w)) return dateeditor::value(*d, f.kind);
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
    return {};
}

void RecordForm::toWidgets() {
    m_shownValues.clear();
    for (const FieldSpec& f : m_session.fields())
        if (QWidget* w = *f.widget ? field(f.widget) : nullptr)
            showValue(f, w, m_session.value(QString::fromUtf8(f.column)));
    m_shownNumber = m_session.value(u"sNo").toString();
    m_numberBeforeEdit.reset();
    Edt_sNo->setText(m_shownNumber);
}

void RecordForm::fromWidgets() {
    // An untouched editor leaves the session's value as it is: the shown text may round it (money
    // shows two decimals, a day-0 date shows blank), and writing that back would change the record.
    for (const FieldSpec& f : m_session.fields()) {
        const QWidget* w = *f.widget ? field(f.widget) : nullptr;
        if (!w) continue;
        const QString column = QString::fromUtf8(f.column);
        const QVariant typed = editorValue(f, w);
        if (RecordSession::param(f, typed) != RecordSession::param(f, m_shownValues.value(column))) {
            if (!m_valuesBeforeEdit.contains(column))
                m_valuesBeforeEdit.insert(column, m_session.value(column));
            m_session.setValue(column, typed);
        } else if (m_valuesBeforeEdit.contains(column)) {
            m_session.setValue(column, m_valuesBeforeEdit.take(column));
        }
    }
    const QString number = QStringLiteral("sNo");
    if (Edt_sNo->text() != m_shownNumber) {
        if (!m_numberBeforeEdit) m_numberBeforeEdit = m_session.value(number);
        m_session.setValue(number, Edt_sNo->text());
    } else if (m_numberBeforeEdit) {
        m_session.setValue(number, *m_numberBeforeEdit);
        m_numberBeforeEdit.reset();
    }
}

void RecordForm::showRecordState() {
    const qint64 id = m_session.id();
    Lbl_ID->setProperty("Tag", id);
    Lbl_ID->setText(QString::number(qMax<qint64>(id, 0)));
    if (m_session.saved()) SBtn_Save->setProperty("Tag", RecordSession::SavedFlag);
}

void RecordForm::showOutcome(const RecordOutcome& outcome) {
    if (!outcome.message) return;
    if (outcome.message == &client::msg::LostConnection) return QueryFailure::showLostConnection(this);
    if (outcome.result == RecordOutcome::Result::Refused)
        m_dm.dmNormal().ConfirmHint(ui::Dialogs::format(*outcome.message, {}), TdmNormal::RightsHintId, this);
    else if (outcome.message == &client::msg::RecordSaveUnsettled)
        ui::Dialogs::show(this, *outcome.message, {saveCaption()});
    else
        ui::Dialogs::show(this, *outcome.message, outcome.args);
}

QString RecordForm::saveCaption() const {
    const QString caption = SBtn_Save->text().remove(u'&').trimmed();
    return caption.isEmpty() ? QStringLiteral("保存") : caption;
}

void RecordForm::setVisible(bool visible) {
    if (visible && !isVisible()) {
        QPushButton* chosen = nullptr;
        for (QPushButton* b : findChildren<QPushButton*>())
            if (b->isDefault()) chosen = b;
        FormWidgets::setDefaultButton(this, chosen);
    }
    const bool first = visible && !m_shown;
    if (visible && !isVisible()) {
        if (!m_body) wrapBody();
        ui::fitToScreen(*this, m_body, m_ownSize);
    }
    QDialog::setVisible(visible);
    // What the member and its opener filled in as the form was first shown (links, a party named by
    // the opener, the lines) is how it starts, not the user's work.
    if (first && m_shown) markUnchanged();
}

void RecordForm::wrapBody() {
    auto* root = qobject_cast<QBoxLayout*>(layout());
    if (!root) return;
    // Made inside the form before anything moves in, so the widgets stay in the form's focus chain
    // in their order.
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("Pnl_Body"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(root->spacing());
    m_body = new ui::ScrolledBody(body, this);
    m_body->setObjectName(QStringLiteral("Scr_Body"));
    for (int i = 0; i < root->count();) {
        if (root->itemAt(i)->layout() == m_foot) {
            ++i;
            continue;
        }
        const int stretch = root->stretch(i);
        QLayoutItem* item = root->takeAt(i);
        if (QWidget* w = item->widget()) {
            const Qt::Alignment alignment = item->alignment();
            delete item;
            column->addWidget(w, stretch, alignment);
        } else if (QLayout* l = item->layout()) {
            l->setParent(nullptr);
            column->addLayout(l, stretch);
        } else {
            column->addItem(item);
            column->setStretch(column->count() - 1, stretch);
        }
    }
    root->insertWidget(0, m_body, 1);
}

void RecordForm::setOwnSize(const QSize& size) {
    m_ownSize = size;
    resize(size);
}

void RecordForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Inside the area, and again once the window system framed it and the record is shown.
    ui::fitToScreen(*this, m_body, m_ownSize);
    const bool first = !m_shown;
    QTimer::singleShot(0, this, [this, first] {
        if (!isVisible()) return;
        ui::fitToScreen(*this, m_body, m_ownSize);
        // Again where the window system's framing moved the fields: the user has not moved on yet.
        if (first && m_startFocus && focusWidget() == m_startFocus) focusFirstField();
    });
    if (m_shown) return;
    m_shown = true;
    // The member's own date editors as well as the base's.
    for (QDateTimeEdit* d : findChildren<QDateTimeEdit*>()) ui::DateTyping::install(*d);
    // A member that hides the number box or lays it out elsewhere leaves no caption behind in the head.
    if (m_head->indexOf(Lbl_sNo) >= 0 && (Edt_sNo->isHidden() || m_head->indexOf(Edt_sNo) < 0))
        Lbl_sNo->hide();
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        showFilledText(*e);
        connect(e, &QLineEdit::textChanged, e, [e] { showFilledText(*e); });
    }
    watchUserEdits();
    QString ignored;
    if (m_session.hasHead())
        m_dm.dmNormal().FillBaseInfoCombo(*Cbb_sSortName, ViewCode(), TreeTypeId(), -6, false, ignored);
    for (const FieldSpec& f : m_session.fields())
        if (f.kind == FieldKind::Lookup && f.lookupType != 0)
            if (auto* c = qobject_cast<QComboBox*>(field(f.widget)))
                m_dm.dmNormal().FillBaseInfoCombo(*c, TableCode(), f.lookupType, f.lookupMode, false,
                                                  ignored);
    ui::BusyCursor busy;
    // What the form starts with: nothing of the user's is in it yet.
    m_firstShowing = true;
    const auto started = qScopeGuard([this] { m_firstShowing = false; });
    if (open().RecordId > 0) {
        // A record that could not be read is not shown as an empty one: the form closes again (once
        // its opener's loop runs), after the one message of the failure.
        if (!Load(open().RecordId)) {
            SBtn_Save->setEnabled(false);
            QMetaObject::invokeMethod(
                this, [this] { closeWithoutAsking(QDialog::Rejected); }, Qt::QueuedConnection);
        }
    } else {
        // A table without the head gains nothing from the showing: a new record its member started
        // before (editors shown, a dialog its caller fills in ahead of showing it) keeps what was put in.
        if (m_session.hasHead() || m_shownValues.isEmpty()) New();
        for (auto it = open().WidgetTexts.cbegin(); it != open().WidgetTexts.cend(); ++it)
            if (auto* edit = findChild<QLineEdit*>(it.key())) edit->setText(it.value());
    }
    focusFirstField();
}

bool RecordForm::focusNextPrevChild(bool next) {
    return ui::focusInReadingOrder(*this, next) || QDialog::focusNextPrevChild(next);
}

void RecordForm::focusFirstField() {
    if (layout()) layout()->activate();
    if (m_body && m_body->widget() && m_body->widget()->layout()) m_body->widget()->layout()->activate();
    if (Pnl_Print->layout()) Pnl_Print->layout()->activate();
    QWidget* first = ui::firstField(*Pnl_Print);
    if (!first) first = ui::firstField(*this);
    if (!first) return;
    first->setFocus(Qt::TabFocusReason);
    m_startFocus = first;
}

bool RecordForm::Load(qint64 id) {
    // Whether the record as loaded takes a save is the member's to say as it loads it.
    m_saveWaits = false;
    const RecordOutcome loaded = m_session.load(id);
    if (!loaded.ok()) {
        showOutcome(loaded);
    } else {
        toWidgets();
        Lbl_sSortNo->setText(m_session.value(u"sSortNo").toString());
        Cbb_sSortName->setCurrentIndex(Cbb_sSortName->findCategory(m_session.value(u"sSortNo").toString(),
                                                                   m_session.value(u"sSortName").toString()));
        afterLoad();
        markUnchanged();
    }
    showRecordState();
    if (m_attachments) {
        m_attachments->setRecord(TableCode(), m_session.id());
        m_attachments->LoadAttachmentList();
    }
    return loaded.ok();
}

bool RecordForm::New() {
    // The work in the window (typed, or left after a save whose answer was lost, its fate not yet
    // told) is the user's to give up, not cleared unasked.
    if (isVisible() && !m_firstShowing && (m_session.lostSaveOpen() || hasUnsavedChanges()) &&
        !ui::Dialogs::ask(this,
                          m_session.lostSaveOpen() ? client::msg::RecordNewWhileSaveUnsettled
                                                   : client::msg::RecordDiscardChanges,
                          {saveCaption()}))
        return false;
    m_saveWaits = false;
    beforeNew();
    Lbl_SaveHit->hide();
    m_session.newRecord();
    Lbl_ID->setProperty("Tag", -1);
    Lbl_ID->setText(QStringLiteral("0"));
    Lbl_sSortNo->setText(QStringLiteral("0001"));
    if (!Cbb_sSortName->currentText().isEmpty()) {
        Lbl_sSortNo->setText(codeBeforeBar(Cbb_sSortName->currentText()));
    } else if (Cbb_sSortName->count() > 0) {
        Cbb_sSortName->setCurrentIndex(0);
        Lbl_sSortNo->setText(QStringLiteral("0001"));
        const QString preset = open().DefaultCategory;
        const int at = preset.isEmpty() ? -1 : Cbb_sSortName->findText(preset);
        if (at > 0) {
            Cbb_sSortName->setCurrentIndex(at);
            Lbl_sSortNo->setText(codeBeforeBar(preset));
        }
    }
    toWidgets();
    afterNew();
    markUnchanged();
    return true;
}

QString RecordForm::displayText(const FieldSpec& field, const QVariant& value) const {
    FieldKinds::DisplayContext shown(FieldKinds::FormOption);
    shown.moneyFormat = m_dm.MoneyFormat;
    return FieldKinds::toDisplay(value, field.kind, shown);
}

QString RecordForm::categoryText() const {
    return Cbb_sSortName->currentText();
}

bool RecordForm::planLines() {
    if (!m_lines || m_linesPlanned) return true;
    m_linesPlanned = m_lines->planSave(this);
    return m_linesPlanned;
}

bool RecordForm::figuresHeld() {
    for (const FieldSpec& f : m_session.fields()) {
        if (!FieldKinds::isDecimal(f.kind)) continue;
        const QString column = QString::fromUtf8(f.column);
        QWidget* editor = *f.widget ? field(f.widget) : nullptr;
        const int decimals = f.kind == FieldKind::Quantity   ? numbers::QuantityDecimals
                             : f.kind == FieldKind::Duration ? FieldKinds::DurationDecimals
                                                             : numbers::MoneyDecimals;
        // What the editor shows as well: a figure typed there may be written beside the record's
        // own value (a receivable typed over the lines' sum).
        const double figures[] = {m_session.value(column).toDouble(),
                                  editor ? editorValue(f, editor).toDouble() : 0.0};
        const auto over = std::find_if(std::begin(figures), std::end(figures),
                                       [decimals](double v) { return !numbers::heldExactly(v, decimals); });
        if (over == std::end(figures)) continue;
        ui::Dialogs::show(this, client::msg::RecordFigureTooLarge,
                          {fieldCaption(editor, column), numbers::formatFixed(*over, decimals)});
        if (editor) editor->setFocus();
        return false;
    }
    return true;
}

namespace {

// A caption as a message names its field: without its colon, the "&" of a shortcut and the blanks
// that space its characters out in the layout ("联 系 人：" is 联系人).
QString bareCaption(QString caption) {
    caption = caption.remove(u'&').trimmed();
    while (caption.endsWith(u'：') || caption.endsWith(u':')) caption.chop(1);
    caption = caption.trimmed();
    QString bare;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (c.isSpace() && !bare.isEmpty() && bare.back().unicode() > 0x7f) {
            qsizetype next = i;
            while (next < caption.size() && caption.at(next).isSpace()) ++next;
            if (next < caption.size() && caption.at(next).unicode() > 0x7f) {
                i = next - 1;
                continue;
            }
        }
        bare += c;
    }
    return bare;
}

}  // namespace

QString RecordForm::fieldCaption(const QWidget* editor, const QString& column) const {
    // The label whose buddy is the editor, or the box it stands in with its "..." button or a
    // second editor (a money figure beside its button, a date beside its time).
    const QList<QLabel*> labels = findChildren<QLabel*>();
    for (const QWidget* w = editor; w && w != this && w != Pnl_Print; w = w->parentWidget())
        for (const QLabel* label : labels)
            if (label->buddy() == w)
                if (QString caption = bareCaption(label->text()); !caption.isEmpty()) return caption;
    // An editor on a page of tabs without a caption of its own (the sale bill's memo) is named by
    // its tab.
    for (const QWidget* w = editor; w && w != this; w = w->parentWidget())
        if (const auto* tabs = w->parentWidget()
                                   ? qobject_cast<const QTabWidget*>(w->parentWidget()->parentWidget())
                                   : nullptr) {
            const int at = tabs->indexOf(const_cast<QWidget*>(w));
            if (QString caption = at < 0 ? QString() : bareCaption(tabs->tabText(at)); !caption.isEmpty())
                return caption;
        }
    return column;
}

RecordForm::LostSaveFound RecordForm::findOutLostSave() {
    if (!m_session.lostSaveOpen()) return LostSaveFound::None;
    // What the user typed since that save: the fields holding another value than it took, in
    // editors holding another value than they held then (a figure the form set follows the session).
    QMap<QString, QVariant> typedSince;
    for (const FieldSpec& f : m_session.fields()) {
        const QString column = QString::fromUtf8(f.column);
        const QWidget* w = *f.widget ? field(f.widget) : nullptr;
        if (!w) continue;
        const QVariant now = value(column);
        const auto then = m_editorsAtLostSave.constFind(column);
        if (then != m_editorsAtLostSave.cend() &&
            RecordSession::param(f, editorValue(f, w)) == RecordSession::param(f, *then))
            continue;
        if (RecordSession::param(f, now) != RecordSession::param(f, m_session.value(column)))
            typedSince.insert(column, now);
    }
    // And to the lines: held before a load replaces them.
    const bool linesSince = m_lines && m_lines->holdWorkSinceLostSave();
    RecordOutcome settled;
    {
        ui::BusyCursor busy;
        settled = m_session.settleLostSave();
    }
    if (settled.ok() && !settled.message) return LostSaveFound::NotStored;
    // Stored after all, or not known for a record that was there: the form shows the record as
    // stored, and a save that was stored ends as every save does.
    const bool stored = settled.message == &client::msg::RecordSavedEarlier;
    if (!settled.ok()) {
        showOutcome(settled);
        return settled.message == &client::msg::RecordSaveUnsettled ? LostSaveFound::StillOpen
                                                                    : LostSaveFound::Unknown;
    }
    Load(m_session.id());
    const bool workSince = !typedSince.isEmpty() || linesSince;
    // Whether this window takes a save of the record as it is stored now (a member locks a finished
    // one as it loads it).
    const bool saveTaken = SBtn_Save->isEnabled() && !SBtn_Save->isHidden();
    Lbl_SaveHit->setVisible(stored && !workSince);
    if (stored) {
        // The member's end of a save runs on the record as stored; with work done since, the
        // window stays open over that work and keeps taking a save.
        m_closeHeld = workSince;
        endSave();
        m_closeHeld = false;
        if (workSince && saveTaken) {
            m_saveWaits = false;
            SBtn_Save->setEnabled(true);
        }
    }
    // What was done since stays over the stored record, as the user's work not yet saved.
    QStringList captions;
    for (auto it = typedSince.cbegin(); it != typedSince.cend(); ++it) {
        const FieldSpec& f = *m_session.fieldOf(it.key());
        QWidget* w = field(f.widget);
        const QVariant shown = m_shownValues.value(it.key());
        showValue(f, w, it.value());
        m_shownValues.insert(it.key(), shown);
        captions << fieldCaption(w, it.key());
    }
    if (m_lines) captions << m_lines->restoreWorkSinceLostSave();
    m_workKept = !captions.isEmpty();
    const QStringList args{captions.join(QStringLiteral("、")), saveCaption()};
    if (!captions.isEmpty())
        ui::Dialogs::show(this,
                          !stored     ? client::msg::RecordSaveUnknownEditsKept
                          : saveTaken ? client::msg::RecordSavedEarlierEditsKept
                                      : client::msg::RecordSavedEarlierEditsNotSaved,
                          args);
    else
        showOutcome(settled);
    return stored ? LostSaveFound::Stored : LostSaveFound::Unknown;
}

bool RecordForm::Save() {
    // A date still being typed is read first: one that is none stops the save, named.
    if (!ui::DateTyping::finish(*this)) return false;
    // Before the member's checks, which would take a record stored meanwhile for another one
    // holding the number.
    switch (findOutLostSave()) {
        case LostSaveFound::Stored:
            return true;
        case LostSaveFound::StillOpen:
        case LostSaveFound::Unknown:
            return false;
        case LostSaveFound::None:
        case LostSaveFound::NotStored:
            break;
    }
    m_linesPlanned = false;
    m_linesFrom = m_linesEnd = -1;
    const auto forgetLines = [this] {
        if (m_lines) m_lines->forgetSave();
        m_linesPlanned = false;
    };
    if (!beforeSave()) {
        forgetLines();
        return false;
    }
    fromWidgets();
    if (!beforeWrite() || !planLines() || !figuresHeld()) {
        forgetLines();
        return false;
    }
    if (m_lines) m_lines->tellRefusals(m_session, m_dm.dmNormal().pool());
    if (m_lines)
        // A document with lines that another user deleted, booked or whose booked lines he changed
        // since it was loaded: the batch stopped at the record's own statement or at a guard of
        // its lines.
        m_session.setChangedText([this](qsizetype statement) -> const ui::MessageText* {
            const bool inLines = m_linesFrom >= 0 && statement >= m_linesFrom && statement < m_linesEnd;
            if (statement == 0 || (inLines && m_lines->guardsStatement(statement - m_linesFrom)))
                return &client::msg::DocumentChanged;
            return nullptr;
        });
    // Asked once the lines are planned: their header totals are the save's.
    const QStringList computed = computedColumns();
    m_session.setComputedColumns(computed);
    RecordOutcome outcome;
    {
        ui::BusyCursor busy;
        outcome = m_session.save(categoryText(), [this](ClientBatch& batch, qint64 id, bool inserting) {
            m_linesFrom = batch.count();
            // A blank number became the id's only as the batch is built.
            if (m_lines) m_lines->addSaveStatements(batch, id, m_session.value(u"sNo").toString().trimmed());
            m_linesEnd = batch.count();
            extraStatements(batch, id, inserting);
        });
    }
    showRecordState();
    if (!outcome.ok()) {
        // Its answer lost: the editors and the lines keep what it went with, to tell what is done
        // to them since.
        if (m_session.lostSaveOpen()) {
            m_editorsAtLostSave.clear();
            for (const FieldSpec& f : m_session.fields())
                if (const QWidget* w = *f.widget ? field(f.widget) : nullptr)
                    m_editorsAtLostSave.insert(QString::fromUtf8(f.column), editorValue(f, w));
            if (m_lines) m_lines->saveLost();
        }
        forgetLines();
        if (outcome.result == RecordOutcome::Result::Failed) Lbl_SaveHit->hide();
        showOutcome(outcome);
        afterFailedSave();
        return false;
    }
    if (m_lines) m_lines->saveCommitted();
    m_linesPlanned = false;
    Lbl_sSortNo->setText(m_session.value(u"sSortNo").toString());
    m_shownNumber = m_session.value(u"sNo").toString();
    m_numberBeforeEdit.reset();
    m_valuesBeforeEdit.clear();
    Edt_sNo->setText(m_shownNumber);
    // What the editors hold now is what was written; a delta column and one the statements computed
    // show the figure read again: what is stored, not what the form reckoned.
    for (const FieldSpec& f : m_session.fields()) {
        QWidget* w = *f.widget ? field(f.widget) : nullptr;
        if (!w) continue;
        const QString column = QString::fromUtf8(f.column);
        if (f.delta || computed.contains(column, Qt::CaseInsensitive))
            showValue(f, w, m_session.value(column));
        else
            m_shownValues.insert(column, editorValue(f, w));
    }
    Lbl_SaveHit->show();
    if (m_attachments) m_attachments->setRecord(TableCode(), m_session.id());
    // A form that keeps its number to itself (a note) has no number the user could have noted down.
    if (const QString taken = m_session.renumberedFrom(); !taken.isEmpty() && !Edt_sNo->isHidden())
        ui::Dialogs::show(this, client::msg::RecordRenumbered, {taken, m_shownNumber});
    markUnchanged();
    endSave();
    return true;
}

void RecordForm::endSave() {
    m_saveWaits = false;
    {
        const QScopedValueRollback ending(m_endingSave, true);
        afterSave();
    }
    // Work done in the window from now on (a field the user or a pick changes, a line) turns a save
    // its member turned off back on.
    if (!m_saveWaits) return;
    if (!m_focusWatch)
        m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (m_saveWaits && now && isAncestorOf(now)) takeSaveAgain();
        });
}

void RecordForm::extraStatements(ClientBatch&, qint64, bool) {}

QStringList RecordForm::computedColumns() const {
    return m_lines ? m_lines->computedColumns() : QStringList();
}

bool RecordForm::askTakenNumber(int moduleCode) {
    const QString number = Edt_sNo->text().trimmed();
    if (m_session.id() > 0 || number.isEmpty()) return true;
    const std::optional<QString> found =
        m_dm.dmNormal().CheckNumberExists(number, m_session.table(), moduleCode ? moduleCode : TableCode());
    if (!found || found->isEmpty()) return true;
    ui::Dialogs::Answer answer = ui::Dialogs::Answer::Cancel;
    if (!m_session.keepsNumbersUnique()) {
        answer = ui::Dialogs::askYesNoCancel(this, client::msg::RecordNumberRepeatAsk, {*found});
    } else {
        // Yes and Cancel only: the save stores no number twice, so there is no keeping it.
        const ui::MessageText& ask = client::msg::RecordNumberTakenAsk;
        const QString caption = QString::fromUtf8(ask.caption) + *found,
                      text = ui::Dialogs::format(ask, {*found});
        std::optional<bool> yes = ui::Dialogs::recorded(ask.kind, caption, text, ui::messageId(ask));
        if (!yes) {
            const auto box = ui::Dialogs::makeBox(this, ask.kind, caption, text);
            box->setStandardButtons(QMessageBox::Yes | QMessageBox::Cancel);
            box->setDefaultButton(QMessageBox::Cancel);
            box->setEscapeButton(QMessageBox::Cancel);
            yes = box->exec() == QMessageBox::Yes;
        }
        answer = *yes ? ui::Dialogs::Answer::Yes : ui::Dialogs::Answer::Cancel;
    }
    if (answer == ui::Dialogs::Answer::Cancel) return false;
    if (answer == ui::Dialogs::Answer::Yes) Edt_sNo->clear();
    if (answer == ui::Dialogs::Answer::No) m_session.keepShownNumber();
    return true;
}

namespace {

// The screen's scroll bars left off the page for the print: a page shows what a view holds, not where
// the screen had scrolled to. Put back when the guard goes.
auto withoutScrollBars(QWidget& panel) {
    struct Kept {
        QPointer<QAbstractScrollArea> area;
        Qt::ScrollBarPolicy across, down;
    };
    QList<Kept> kept;
    for (QAbstractScrollArea* area : panel.findChildren<QAbstractScrollArea*>()) {
        if (!area->isVisibleTo(&panel)) continue;
        kept.append({area, area->horizontalScrollBarPolicy(), area->verticalScrollBarPolicy()});
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    return qScopeGuard([kept] {
        for (const Kept& k : kept)
            if (k.area) {
                k.area->setHorizontalScrollBarPolicy(k.across);
                k.area->setVerticalScrollBarPolicy(k.down);
            }
    });
}

// The column captions of a list on the panel, in the panel's pixels: a page that starts among its
// rows carries them again at its top.
struct ListCaptions {
    QPointer<QWidget> header;
    QPoint at;        // the captions' top left
    int rowsTop = 0;  // where the rows start (the captions' foot)
    int bottom = 0;   // the list's foot
};

QList<ListCaptions> listCaptions(QWidget& panel) {
    QList<ListCaptions> out;
    for (QAbstractItemView* view : panel.findChildren<QAbstractItemView*>()) {
        if (!view->isVisibleTo(&panel) || qobject_cast<QHeaderView*>(view)) continue;
        QWidget* header = nullptr;
        if (auto* table = qobject_cast<QTableView*>(view); table && table->horizontalHeader()->isVisible())
            header = table->horizontalHeader();
        if (auto* tree = qobject_cast<QTreeView*>(view); tree && !tree->isHeaderHidden())
            header = tree->header();
        if (!header || header->height() <= 0) continue;
        const QPoint at = header->mapTo(&panel, QPoint(0, 0));
        out.append(
            {header, at, at.y() + header->height(), view->mapTo(&panel, QPoint(0, view->height())).y()});
    }
    return out;
}

// The captions a page starting at top carries: those of the list whose rows it starts among.
const ListCaptions* captionsAt(const QList<ListCaptions>& captions, int top) {
    for (const ListCaptions& c : captions)
        if (c.header && c.rowsTop < top && top < c.bottom) return &c;
    return nullptr;
}

}  // namespace

QFont RecordForm::paperFont(const QFont& screen) {
    QFont paper = screen;
    paper.setStyleStrategy(QFont::PreferNoShaping);
    if (const QString han = hanface::family(); !han.isEmpty())
        paper.setFamilies(QStringList{han} + screen.families());
    return paper;
}

int RecordForm::PanelPage::printableWidth() const {
    const double across = size.width() - (sides.isNull() ? 2 * margin : sides.left() + sides.right());
    return qMax(1, int(across / 254.0 * 96.0));
}

QString RecordForm::footerText(int page) {
    return ClientBuild::PrintFooterPrefix() + QStringLiteral(" 第%1页").arg(page);
}

void RecordForm::printPanel(QPrinter& printer, QWidget& panel, const PanelPage& paper) {
    const bool landscape = paper.size.width() > paper.size.height();
    const QSizeF portraitMm = (landscape ? paper.size.transposed() : paper.size) / 10.0;
    printer.setPageSize(QPageSize(portraitMm, QPageSize::Millimeter));
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    const double marginMm = paper.margin / 10.0;
    const QMarginsF margins =
        paper.sides.isNull() ? QMarginsF(marginMm, marginMm, marginMm, marginMm) : paper.sides / 10.0;
    printer.setPageMargins(margins, QPageLayout::Millimeter);
    printer.setDocName(QStringLiteral("打印"));
    panel.ensurePolished();
    // Unshaped on paper: digits that a Chinese family shapes come out as glyphs a PDF cannot read
    // back as digits (a number read as "No.XS-"). And one family for Latin and Chinese alike: in two
    // families the played page sets the digits higher than the Chinese beside them and cuts the
    // Chinese at the foot of a cell. The face's Latin is narrower than the screen's, so nothing is cut.
    // Set on each widget: under a style sheet (the main window's) a font set on the panel reaches
    // none of its children.
    struct Kept {
        QPointer<QWidget> widget;
        QFont font;
        bool own;
    };
    QList<Kept> kept{{&panel, panel.font(), panel.testAttribute(Qt::WA_SetFont)}};
    for (QWidget* w : panel.findChildren<QWidget*>())
        kept.append({w, w->font(), w->testAttribute(Qt::WA_SetFont)});
    for (const Kept& k : std::as_const(kept)) k.widget->setFont(paperFont(k.font));
    // Each widget's font as it was. One without a font of its own inherits again, unless what it
    // inherits now differs (a style sheet's child inherits the application font, not the font it was
    // polished with): then it keeps the font it had.
    const auto restoreFont = qScopeGuard([&] {
        for (const Kept& k : std::as_const(kept)) {
            if (!k.widget) continue;
            k.widget->setFont(k.own ? k.font : QFont());
            if (k.widget->font() == k.font) continue;
            QFont screen = k.font;
            screen.setResolveMask(QFont::AllPropertiesResolved);
            k.widget->setFont(screen);
            k.widget->setAttribute(Qt::WA_SetFont, k.own);
        }
    });
    // The print's faces ask the panel's layouts to lay it out again: done now, inside the panel (the
    // panel keeps the size its form gave it), so every widget is drawn where the layout puts it for
    // these faces. Drawn while its layout still waited, a caption came out clipped to where the
    // screen's face had it, which on paper hid most of it ("位" for "客户单位"). The innermost first,
    // each widget's before its parent's, which then lays out from what they need now: the other way
    // round the parent took the sizes of before, and the next painting (the printer's after the
    // preview's) laid the panel out a pixel otherwise.
    const auto restoreScrollBars = withoutScrollBars(panel);
    const auto layOutNow = [&panel] {
        const QList<QWidget*> inside = panel.findChildren<QWidget*>();
        for (auto w = inside.crbegin(); w != inside.crend(); ++w)
            QCoreApplication::sendPostedEvents(*w, QEvent::LayoutRequest);
        QCoreApplication::sendPostedEvents(&panel, QEvent::LayoutRequest);
    };
    layOutNow();
    // A panel laid out for paper in the screen's faces can be shorter than its layout needs in the
    // paper's, whose lines are taller: squeezed, its widgets overlapped (the sale bill's totals over
    // its last line). It gets that room for the print and its size back after.
    const QSize given = panel.size();
    const auto giveBackSize = qScopeGuard([&panel, given] { panel.resize(given); });
    const auto growToLayout = [&panel] {
        QLayout* layout = panel.layout();
        if (!layout) return;
        const QSize now = panel.size(), least = layout->totalMinimumSize();
        const int width = qMax(now.width(), least.width());
        const int height =
            qMax(least.height(), layout->hasHeightForWidth() ? layout->totalMinimumHeightForWidth(width) : 0);
        if (width > now.width() || height > now.height()) panel.resize(now.expandedTo(QSize(width, height)));
    };
    // Nothing a user typed is cut on paper: a text its widget cannot show whole is drawn wrapped in
    // its place, as tall as it needs, measured where the layout has put it in the paper's faces; the
    // panel grows with it. A long value in a label wraps rather than widen the panel past the page,
    // which would print every text of it smaller; the panel those labels widened before the print
    // (a form grows to what its layout needs once they show) is laid out as wide as the page again.
    PaperTexts whole(panel);
    if (const int across = paper.printableWidth();
        whole.wrapLabelsWithin(across, layOutNow) && panel.width() > across)
        panel.resize(across, panel.height());
    layOutNow();
    growToLayout();
    // Until every text fits where the layout puts it: a text that grows takes room from those beside
    // it, which then grow in turn. Each round stands one in or makes one taller, so it ends; the bound
    // only guards against a layout that never settles.
    const int rounds = int(panel.findChildren<QWidget*>().size()) + 4;
    for (int round = 0; round < rounds && whole.growToLines(); ++round) {
        layOutNow();
        growToLayout();
    }
    const QSize source = panel.size();
    QPainter p(&printer);
    const QRect page = printer.pageLayout()
                           .paintRectPixels(printer.resolution())
                           .translated(-printer.pageLayout().paintRectPixels(printer.resolution()).topLeft());
    QFont footerFont = chinesefont::withFamilies(QFont(), QStringLiteral("宋体"));
    footerFont.setPointSize(9);
    const double scale = qMin(1.0 * page.width() / qMax(1, source.width()), printer.resolution() / 96.0);
    // A picture plays scaled by the device's resolution over its own.
    const double playScale = scale * QPicture().logicalDpiX() / printer.logicalDpiX();
    const auto pagesWith = [&](int footerHeight) {
        return pageTops(panel, qMax(1, int((page.height() - footerHeight) / scale)));
    };
    // A paper without the footer still numbers its sheets when the panel takes more than one.
    const int footerLine = QFontMetrics(footerFont, &printer).height() * 2;
    QList<int> tops = pagesWith(paper.footer ? footerLine : 0);
    const bool numbered = paper.footer || tops.size() > 1;
    if (numbered && !paper.footer) tops = pagesWith(footerLine);
    const int footerHeight = numbered ? footerLine : 0;
    const QList<ListCaptions> captions = listCaptions(panel);
    for (int pageNo = 1; pageNo <= tops.size(); ++pageNo) {
        if (pageNo > 1) printer.newPage();
        const int top = tops.at(pageNo - 1);
        const int bottom = pageNo < tops.size() ? tops.at(pageNo) : source.height();
        const QRect slice(0, top, source.width(), qMax(0, bottom - top));
        // A sheet that goes on with a list's rows starts with the list's captions.
        const ListCaptions* carried = pageNo > 1 ? captionsAt(captions, top) : nullptr;
        const int captionsHeight = carried ? carried->rowsTop - carried->at.y() : 0;
        // Each page's part recorded on its own (a long panel is not played once per page), and
        // recorded at all: a widget rendered straight onto a printer is drawn into a pixmap, which
        // a PDF would hold as a picture without its text.
        QPicture recorded;
        if (!slice.isEmpty()) {
            WidgetPicture device(recorded);
            QPainter into(&device);
            if (carried)
                carried->header->render(&into, QPoint(carried->at.x(), 0), QRegion(carried->header->rect()),
                                        QWidget::DrawWindowBackground | QWidget::DrawChildren);
            panel.render(&into, QPoint(0, captionsHeight), QRegion(slice),
                         QWidget::DrawWindowBackground | QWidget::DrawChildren);
        }
        p.save();
        p.translate((page.width() - source.width() * scale) / 2, 0);
        p.setClipRect(QRectF(0, 0, source.width() * scale, (captionsHeight + slice.height()) * scale));
        p.scale(playScale, playScale);
        p.drawPicture(0, 0, recorded);
        p.restore();
        if (numbered) {
            p.setFont(footerFont);
            p.drawText(QRect(0, page.height() - footerHeight, page.width(), footerHeight),
                       Qt::AlignHCenter | Qt::AlignBottom, footerText(pageNo));
        }
    }
    if (p.end()) pdftextlayer::complete(printer);
}

namespace {

// The vertical spans of the panel, in its pixels, that a page break must not cut: each shown widget
// without shown widgets of its own (a label, an edit: one line of text), and the header and each
// row of a list or grid.
QList<std::pair<int, int>> unbrokenSpans(QWidget& panel) {
    QList<std::pair<int, int>> spans;
    QList<const QWidget*> boxes;
    const auto add = [&](const QWidget& w, const QRect& r) {
        if (r.height() <= 0) return;
        const int top = w.mapTo(&panel, r.topLeft()).y();
        spans.append({top, top + r.height()});
    };
    const auto insideView = [&panel](const QWidget* w) {
        for (const QWidget* up = w->parentWidget(); up && up != &panel; up = up->parentWidget())
            if (qobject_cast<const QAbstractItemView*>(up)) return true;
        return false;
    };
    for (QWidget* w : panel.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&panel) || insideView(w)) continue;
        if (auto* view = qobject_cast<QAbstractItemView*>(w); view && !qobject_cast<QHeaderView*>(w)) {
            if (auto* table = qobject_cast<QTableView*>(view);
                table && table->horizontalHeader()->isVisible())
                add(*table->horizontalHeader(), table->horizontalHeader()->rect());
            if (auto* tree = qobject_cast<QTreeView*>(view); tree && !tree->isHeaderHidden())
                add(*tree->header(), tree->header()->rect());
            const qsizetype firstRow = spans.size();
            if (QAbstractItemModel* model = view->model())
                for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
                    add(*view->viewport(), view->visualRect(model->index(row, 0, view->rootIndex())));
            // The list's frame and captions go with its first row: a page never ends on captions
            // that head nothing.
            if (spans.size() > firstRow)
                spans.append({view->mapTo(&panel, QPoint(0, 0)).y(), spans.at(firstRow).second});
            continue;
        }
        // A text drawn wrapped breaks between its lines.
        if (const auto* text = qobject_cast<const PaperText*>(w)) {
            const int top = w->mapTo(&panel, QPoint(0, 0)).y();
            for (const auto& [from, to] : text->lineSpans()) spans.append({top + from, top + to});
            continue;
        }
        bool leaf = true;
        for (const QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            leaf = leaf && !child->isVisibleTo(&panel);
        if (leaf)
            add(*w, w->rect());
        else if (const auto* frame = qobject_cast<const QFrame*>(w);
                 qobject_cast<const QGroupBox*>(w) || (frame && frame->frameShape() != QFrame::NoFrame))
            boxes << w;
    }
    // A box (a frame, a group box) goes on with its first line: a page never ends on the top of an
    // empty box whose content is on the next one.
    for (const QWidget* box : std::as_const(boxes)) {
        const int top = box->mapTo(&panel, QPoint(0, 0)).y(), bottom = top + box->height();
        std::pair<int, int> first{bottom, bottom};
        for (const auto& span : std::as_const(spans))
            if (span.first >= top && span.second <= bottom && span.first < first.first) first = span;
        if (first.first < bottom) spans.append({top, first.second});
    }
    return spans;
}

}  // namespace

QList<int> RecordForm::pageTops(QWidget& panel, int sliceHeight) {
    const QList<std::pair<int, int>> spans = unbrokenSpans(panel);
    const QList<ListCaptions> captions = listCaptions(panel);
    QList<int> tops{0};
    for (int top = 0;;) {
        // A page that starts among a list's rows gives the list's captions room at its top.
        const ListCaptions* carried = top > 0 ? captionsAt(captions, top) : nullptr;
        const int room = qMax(1, sliceHeight - (carried ? carried->rowsTop - carried->at.y() : 0));
        if (top + room >= panel.height()) break;
        int cut = top + room;
        // Up to the top of what the cut would go through, as long as that fits on a page and leaves
        // the page something.
        for (bool moved = true; moved;) {
            moved = false;
            for (const auto& [from, to] : spans)
                if (from < cut && cut < to && from > top && to - from <= room) {
                    cut = from;
                    moved = true;
                }
        }
        tops.append(cut);
        top = cut;
    }
    return tops;
}

void RecordForm::printPanel(QPrinter& printer, QWidget& panel) {
    printPanel(printer, panel, PanelPage{});
}

void RecordForm::paintPrint(QPrinter& printer) {
    printPanel(printer, *Pnl_Print, printPage);
}

void RecordForm::Print() {
    if (!m_dm.HasRight(open().Rights, RecordSession::PrintRight, 0, this)) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    ui::BusyCursor busy;
    previewPrint(printer, printPage);
}

namespace {

// A panel laid out for paper (a list grown to every row, a text to every line) needs far more room
// than its window has: the window's layout would raise the window's least size and the window grow
// with it, during the print and, as the size it then had, after (the service order went from 680 to
// 796 pixels). The window keeps its size: its layout sets no least size on it until the print is
// over and the caller has put the panel back, which it does before any event runs. The scrolled body
// around the panel shows no scroll bars meanwhile: a bar shown for the tall panel narrows the body,
// whose wrapped texts then need more height than it has, so the bar stayed once the panel was back.
// Let go, the window has the size it had before the print, or its least size where that is more.
class SizeHold : public QObject {
public:
    explicit SizeHold(QWidget& panel) {
        QWidget* window = panel.window();
        QLayout* layout = window ? window->layout() : nullptr;
        if (!layout || layout->sizeConstraint() == QLayout::SetNoConstraint) return;
        m_window = window;
        m_size = window->size();
        m_constraint = layout->sizeConstraint();
        layout->setSizeConstraint(QLayout::SetNoConstraint);
        for (QWidget* up = panel.parentWidget(); up && up != window; up = up->parentWidget())
            if (auto* area = qobject_cast<QAbstractScrollArea*>(up)) {
                m_bars.append({area, area->horizontalScrollBarPolicy(), area->verticalScrollBarPolicy()});
                area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            }
    }
    // At the print's end: let go at the window's next layout, which comes once the caller has put
    // the panel back, or when the program is back in its event loop, whichever is first.
    static void releaseAfter(std::unique_ptr<SizeHold> hold) {
        if (!hold->m_window) return;
        SizeHold* held = hold.release();
        held->setParent(held->m_window);
        held->m_window->installEventFilter(held);
        QTimer::singleShot(0, held, [held] { held->release(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::LayoutRequest) release();
        return false;
    }

private:
    void release() {
        if (m_released) return;
        m_released = true;
        if (!m_window) {
            deleteLater();
            return;
        }
        m_window->removeEventFilter(this);
        // The layouts inside the window done first, each widget's before its parent's: the caller's
        // changes (a list shown for paper hidden again) still waited in posted requests, and the
        // window's layout took the panel's least size on paper for its own, which grew the window
        // (the service order to 705 and, where its body scrolls, 778x768 pixels) and left it so.
        const QList<QWidget*> inside = m_window->findChildren<QWidget*>();
        for (auto w = inside.crbegin(); w != inside.crend(); ++w)
            QCoreApplication::sendPostedEvents(*w, QEvent::LayoutRequest);
        // Each area fits its widget to itself again: a widget laid out anew tells its area nothing,
        // and the body would stay as tall as the print made it.
        for (const Bars& b : std::as_const(m_bars))
            if (b.area) {
                b.area->setHorizontalScrollBarPolicy(b.across);
                b.area->setVerticalScrollBarPolicy(b.down);
                QEvent request(QEvent::LayoutRequest);
                QCoreApplication::sendEvent(b.area, &request);
            }
        if (QLayout* own = m_window->layout()) {
            own->setSizeConstraint(m_constraint);
            own->activate();
        }
        // Whatever a layout asked for on the way: the size of before, as far as the least size lets.
        if (const QSize kept = m_size.expandedTo(m_window->minimumSize()); kept != m_window->size())
            m_window->resize(kept);
        deleteLater();
    }

    struct Bars {
        QPointer<QAbstractScrollArea> area;
        Qt::ScrollBarPolicy across, down;
    };
    QPointer<QWidget> m_window;
    QSize m_size;
    QLayout::SizeConstraint m_constraint = QLayout::SetDefaultConstraint;
    QList<Bars> m_bars;
    bool m_released = false;
};

auto holdWindowSize(QWidget& panel) {
    return qScopeGuard([hold = std::make_shared<std::unique_ptr<SizeHold>>(std::make_unique<SizeHold>(
                            panel))] { SizeHold::releaseAfter(std::move(*hold)); });
}

}  // namespace

void RecordForm::previewPrint(QPrinter& printer, const PanelPage& page,
                              const std::function<void()>& beforePaint) {
    const auto held = holdWindowSize(*Pnl_Print);
    if (runPrintPreview) {
        runPrintPreview(printer, *Pnl_Print);
        return;
    }
    previewPanel(printer, *Pnl_Print, page, beforePaint, this);
}

void RecordForm::previewPanel(QPrinter& printer, QWidget& panel, const PanelPage& page,
                              const std::function<void()>& beforePaint, QWidget* parent) {
    const auto held = holdWindowSize(panel);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(QStringLiteral("打印"));
    ReportPreview::sizeToScreen(preview);
    // The preview paints the pages, and the print paints them again after the preview's events ran:
    // among them the form's layout, which put a panel laid out for paper back to its size on screen
    // (the sale bill's totals went onto a page of their own on the printer only). Both paint the
    // panel as it was laid out for the print.
    const QRect laidOut = panel.geometry();
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* target) {
        panel.setGeometry(laidOut);
        if (beforePaint) beforePaint();
        printPanel(*target, panel, page);
    });
    preview.exec();
}

AttachmentList* RecordForm::attachments() {
    if (m_attachments) return m_attachments;
    m_attachments = new AttachmentList(m_dm.dmNormal(), m_dm.dmNormal().LoginUserId, this);
    m_attachments->setObjectName(QStringLiteral("lvAttPanel"));
    m_attachments->setServerBuild(m_dm.ServerBuild);
    m_attachments->allowCommand = [this](int command) { return allowAttachment(command); };
    m_attachments->lvAtt->viewport()->installEventFilter(this);
    if (m_session.id() > 0) m_attachments->setRecord(TableCode(), m_session.id());
    return m_attachments;
}

bool RecordForm::allowAttachment(int command) {
    switch (command) {
        case 1:
        case 101:
            if (m_session.id() <= 0) {
                ui::Dialogs::show(this, client::msg::RecordAttachNeedsSave);
                return false;
            }
            return m_dm.HasRight(open().Rights, RecordSession::EditRight, 0, this);
        case 4:
        case -4:
        case 5:
            return m_dm.HasRight(open().Rights, RecordSession::DeleteRight, 0, this);
        default:
            return true;
    }
}

bool RecordForm::eventFilter(QObject* watched, QEvent* event) {
    if (m_attachments && watched == m_attachments->lvAtt->viewport() &&
        event->type() == QEvent::MouseButtonDblClick &&
        !m_attachments->lvAtt->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        m_attachments->AttachmentAction(1);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void RecordForm::watchUserEdits() {
    // The lines answer for their own changes; an attachment is stored as soon as it is added, and
    // so is what a member keeps apart.
    QList<const QObject*> apart{dynamic_cast<QWidget*>(m_lines), m_attachments};
    for (const QPointer<QWidget>& part : std::as_const(m_keptApart)) apart << part.data();
    const auto own = [&apart](const QWidget* w) {
        for (const QObject* o : std::as_const(apart))
            for (const QObject* up = w; o && up; up = up->parent())
                if (up == o) return false;
        return true;
    };
    // A field's editor counts through the value it gives the field (fieldValues()); the form's other
    // editors (the number, the category, a member's own boxes) by what they show.
    QList<const QWidget*> fieldEditors;
    for (const FieldSpec& f : m_session.fields())
        if (const QWidget* e = *f.widget ? editor(QString::fromUtf8(f.column)) : nullptr) fieldEditors << e;
    const auto ofField = [&fieldEditors](const QWidget* w) {
        for (const QWidget* e : std::as_const(fieldEditors))
            if (e == w || e->isAncestorOf(w)) return true;
        return false;
    };
    const auto edited = [this](QWidget* w) { return [this, w] { workDone(w); }; };
    // Only what a user does: textEdited, activated and clicked come from the keyboard and the mouse
    // alone, so the program's own filling (a load, a pick's follow-up, a default) counts for nothing.
    // A date's arrows, wheel and calendar, and a memo, change while the user is at them. Whether that
    // is work to lose is what the editor holds then against what it held when the record was shown
    // or saved: a box left as it was (a combo box Tab took its own text from) is none.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (!own(w)) continue;
        QWidget* watched = ofField(w) ? nullptr : w;
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            connect(e, &QLineEdit::textEdited, this, edited(watched));
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            connect(c, &QComboBox::activated, this, edited(watched));
        } else if (auto* d = qobject_cast<QDateTimeEdit*>(w)) {
            connect(d, &QDateTimeEdit::dateTimeChanged, this, [this, d, watched] {
                if (d->hasFocus() || QApplication::activePopupWidget()) workDone(watched);
            });
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
            connect(t, &QPlainTextEdit::textChanged, this, [this, t, watched] {
                if (t->hasFocus()) workDone(watched);
            });
        } else if (auto* b = qobject_cast<QAbstractButton*>(w);
                   b && b->isCheckable() && (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b))) {
            // A push button held down shows a part of the form (设置's panel), no value of the record.
            connect(b, &QAbstractButton::clicked, this, edited(watched));
        } else {
            continue;
        }
        if (watched) m_otherEditors.append({watched, shownByEditor(*watched)});
    }
}

QVariant RecordForm::shownByEditor(const QWidget& w) {
    if (auto* e = qobject_cast<const QLineEdit*>(&w)) return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(&w)) return c->currentText();
    if (auto* d = qobject_cast<const QDateTimeEdit*>(&w)) return d->dateTime();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(&w)) return t->toPlainText();
    if (auto* b = qobject_cast<const QAbstractButton*>(&w)) return b->isChecked();
    return {};
}

void RecordForm::workDone(QWidget* editor) {
    for (OtherEditor& other : m_otherEditors)
        if (editor && other.editor == editor) other.worked = true;
    takeSaveAgain();
}

void RecordForm::takeSaveAgain() {
    if (!m_saveWaits || !hasUnsavedChanges()) return;
    m_saveWaits = false;
    SBtn_Save->setEnabled(true);
}

void RecordForm::waitForWork() {
    SBtn_Save->setEnabled(false);
    m_saveWaits = true;
}

void RecordForm::markUnchanged() {
    for (OtherEditor& other : m_otherEditors) {
        other.worked = false;
        if (other.editor) other.unchanged = shownByEditor(*other.editor);
    }
    m_workKept = false;
    m_unchangedValues = fieldValues();
    if (m_lines) m_lines->markUnchanged();
}

QMap<QString, QVariant> RecordForm::fieldValues() const {
    QMap<QString, QVariant> values;
    for (const FieldSpec& f : m_session.fields()) {
        const QString column = QString::fromUtf8(f.column);
        values.insert(column, RecordSession::param(f, value(column)));
    }
    return values;
}

bool RecordForm::hasUnsavedChanges() const {
    for (const OtherEditor& other : m_otherEditors)
        if (other.worked && other.editor && shownByEditor(*other.editor) != other.unchanged) return true;
    return fieldValues() != m_unchangedValues || (m_lines && m_lines->hasUnsavedChanges());
}

void RecordForm::keepApart(QWidget& part) {
    m_keptApart << &part;
}

void RecordForm::closeWithoutAsking(int result) {
    m_closeUnasked = true;
    done(result);
}

bool RecordForm::confirmClose() {
    const bool unasked = std::exchange(m_closeUnasked, false);
    // The end of a save found stored, with work typed since in the window: it stays open over it.
    if (m_closeHeld) return false;
    bool asked = unasked || m_closing || !isVisible();
    if (!asked && m_session.lostSaveOpen()) {
        // The window's record may be stored or not: it is not called unsaved, and finding out first
        // ends a save found stored as saves end (its notices sent) before the window closes.
        switch (
            ui::Dialogs::askYesNoCancel(this, client::msg::RecordCloseWhileSaveUnsettled, {saveCaption()})) {
            case ui::Dialogs::Answer::Cancel:
                return false;
            case ui::Dialogs::Answer::No:
                asked = true;
                break;
            case ui::Dialogs::Answer::Yes:
                switch (findOutLostSave()) {
                    case LostSaveFound::Stored:
                        // Closed by the member's end of the save, or kept open over work done since.
                        if (!isVisible() || m_workKept) return false;
                        break;
                    case LostSaveFound::None:
                    case LostSaveFound::NotStored:
                        break;
                    case LostSaveFound::StillOpen:
                    case LostSaveFound::Unknown:
                        return false;
                }
                break;
        }
    }
    return asked || !hasUnsavedChanges() || ui::Dialogs::ask(this, client::msg::RecordDiscardChanges);
}

void RecordForm::done(int result) {
    if (!confirmClose()) return;
    if (m_closing || !m_session.saved() || closeStepMs <= 0 || !isVisible()) {
        QDialog::done(result);
        return;
    }
    m_closing = true;
    glideToMainWindow();
    QDialog::done(result);
}

void RecordForm::glideToMainWindow() {
    QWidget* main = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible()) main = w;
    if (!main) return;
    const int targetTop = main->y() + closeTarget.y(), targetLeft = main->x() + closeTarget.x();
    if (targetTop <= 0) return;
    QRect g = geometry();
    const int stepY = qMax(1, (g.top() - targetTop) / 20);
    const int stepX = (g.left() - targetLeft) / 25 == 0 ? 1 : (g.left() - targetLeft) / 25;
    if (g.top() < targetTop) g.moveTop(targetTop + 10);
    auto frame = [this, &g] {
        setGeometry(g);
        QEventLoop wait;
        QTimer::singleShot(closeStepMs, &wait, &QEventLoop::quit);
        wait.exec();
    };
    setMinimumSize(0, 0);
    while (g.top() > targetTop) {
        g.moveTopLeft(QPoint(g.left() - stepX, g.top() - stepY));
        frame();
    }
    g.moveLeft(targetLeft);
    while (g.width() > 5) {
        g.setSize(QSize(g.width() - closeShrink.width(), qMax(0, g.height() - closeShrink.height())));
        frame();
    }
}
