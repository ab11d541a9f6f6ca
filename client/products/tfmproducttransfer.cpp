#include "tfmproducttransfer.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "busycursor.h"
#include "dm/savedtag.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formwidgets.h"
#include "lookup/categorycombo.h"
#include "producttransfer.h"
#include "query/clientbatch.h"
#include "query/numbers.h"
#include "query/queryfailure.h"
#include "query/recordids.h"
#include "record/recordform.h"
#include "transfermessages.h"
#include "wireerror.h"

namespace {

// Digits, "-" and at most one ".", as quantities are typed.
const QString TransferQuantityPattern = QStringLiteral("[-0-9]*\\.?[-0-9]*");

QLineEdit* transferSourceField(const char* name, QWidget* parent) {
    QLineEdit* e = FormWidgets::lineEdit(name, parent);
    e->setReadOnly(true);
    return e;
}

}  // namespace

TFmproducttransfer::TFmproducttransfer(TDM& dm, qint64 sourceId, QWidget* parent)
    : QDialog(parent), SourceId(sourceId), m_dm(dm) {
    setObjectName(QStringLiteral("Fmproducttransfer"));
    setWindowTitle(QStringLiteral("产品调拨"));
    Pnl_Print = new QWidget(this);
    Pnl_Print->setObjectName(QStringLiteral("Pnl_Print"));
    Pnl_Print->setAutoFillBackground(true);
    QWidget* p = Pnl_Print;

    Lbl_ID = FormWidgets::label("Lbl_ID", "", this);
    Lbl_ID->setProperty("Tag", -1);
    Lbl_ID->hide();
    Lbl_sSortNo_DC = FormWidgets::label("Lbl_sSortNo_DC", "", this);
    Lbl_sSortNo_DC->hide();
    Lbl_sSortNo_DR = FormWidgets::label("Lbl_sSortNo_DR", "", this);
    Lbl_sSortNo_DR->hide();
    Edit_ProNo = transferSourceField("Edit_ProNo", p);
    Edt_sName = transferSourceField("Edt_sName", p);
    Edit_specif = transferSourceField("Edit_specif", p);
    Edit_smodel = transferSourceField("Edit_smodel", p);
    Cbb_sSortName_Source = transferSourceField("Cbb_sSortName_Source", p);
    Edit_fwhnow = transferSourceField("Edit_fwhnow", p);
    Sbtn_SeleProduct = FormWidgets::button("Sbtn_SeleProduct", "...", p);
    Sbtn_SeleProduct->setToolTip(QStringLiteral("选择产品"));
    Sbtn_SeleProduct->setFixedWidth(28);
    Cbb_sSortName = new CategoryCombo(p);
    Cbb_sSortName->setObjectName(QStringLiteral("Cbb_sSortName"));
    Cbb_sSortName->setMinimumWidth(160);
    Sbtn_sSortName = FormWidgets::button("Sbtn_sSortName", "...", p);
    Sbtn_sSortName->setToolTip(QStringLiteral("选择仓库"));
    Sbtn_sSortName->setFixedWidth(28);
    Edit_Count_DR = FormWidgets::lineEdit("Edit_Count_DR", p, TransferQuantityPattern);
    Edit_Count_DR->setText(QStringLiteral("0"));
    // The target's stock only shows: the save moves by the quantity, not by this figure.
    Edit_fwhnow_Dr = FormWidgets::lineEdit("Edit_fwhnow_Dr", p, TransferQuantityPattern);
    Edit_fwhnow_Dr->setReadOnly(true);
    Lbl_Edit_fwhnow_Dr = FormWidgets::label("Lbl_Edit_fwhnow_Dr", "已有库存：", p);
    Lbl_fwhnow_Bh = FormWidgets::label("Lbl_fwhnow_Bh", "调出后：", p);
    LBl_fwhnow_Dr_bh = FormWidgets::label("LBl_fwhnow_Dr_bh", "调入后：", p);
    Lbl_date = FormWidgets::label("Lbl_date", "", p);
    Lbl_date->hide();
    Lbl_SaveHit = FormWidgets::label("Lbl_SaveHit", "保存完毕", this);
    Lbl_SaveHit->setStyleSheet(QStringLiteral("color: #c00000;"));
    Lbl_SaveHit->hide();
    SBtn_New = FormWidgets::button("SBtn_New", "新增", this);
    SBtn_Save = FormWidgets::button("SBtn_Save", "保存", this);
    SBtn_Save->setProperty("Tag", 0);
    Sbtn_Print = FormWidgets::button("Sbtn_Print", "打印", this);
    Sbtn_Print->setToolTip(QStringLiteral("打印当前表单"));
    SBtn_Close = FormWidgets::button("SBtn_Close", "关闭", this);

    auto* grid = new QGridLayout(p);
    auto caption = [p](const char* text) { return new QLabel(QString::fromUtf8(text), p); };
    auto* product = new QHBoxLayout;
    product->addWidget(Edit_ProNo, 1);
    product->addWidget(Sbtn_SeleProduct);
    auto* target = new QHBoxLayout;
    target->addWidget(Cbb_sSortName, 1);
    target->addWidget(Sbtn_sSortName);
    grid->addWidget(caption("产品编号："), 0, 0);
    grid->addLayout(product, 0, 1);
    grid->addWidget(caption("调出产品："), 0, 2);
    grid->addWidget(Edt_sName, 0, 3);
    grid->addWidget(caption("规格："), 1, 0);
    grid->addWidget(Edit_specif, 1, 1);
    grid->addWidget(caption("型号："), 1, 2);
    grid->addWidget(Edit_smodel, 1, 3);
    grid->addWidget(caption("调出仓库："), 2, 0);
    grid->addWidget(Cbb_sSortName_Source, 2, 1);
    grid->addWidget(caption("当前库存："), 2, 2);
    grid->addWidget(Edit_fwhnow, 2, 3);
    grid->addWidget(caption("调入仓库："), 3, 0);
    grid->addLayout(target, 3, 1);
    grid->addWidget(Lbl_Edit_fwhnow_Dr, 3, 2);
    grid->addWidget(Edit_fwhnow_Dr, 3, 3);
    grid->addWidget(caption("调入数量："), 4, 0);
    grid->addWidget(Edit_Count_DR, 4, 1);
    grid->addWidget(Lbl_fwhnow_Bh, 4, 2);
    grid->addWidget(LBl_fwhnow_Dr_bh, 4, 3);
    grid->addWidget(Lbl_date, 5, 3, Qt::AlignRight);

    auto* foot = new QHBoxLayout;
    foot->addWidget(Lbl_SaveHit);
    foot->addStretch();
    for (QPushButton* b : {SBtn_New, SBtn_Save, Sbtn_Print, SBtn_Close}) foot->addWidget(b);
    auto* root = new QVBoxLayout(this);
    root->addWidget(Pnl_Print, 1);
    root->addLayout(foot);
    FormWidgets::setDefaultButton(this, nullptr);
    resize(620, 260);

    showTargetStock(false);
    Lbl_fwhnow_Bh->hide();
    LBl_fwhnow_Dr_bh->hide();
    Edit_Count_DR->installEventFilter(this);

    connect(SBtn_New, &QPushButton::clicked, this, &TFmproducttransfer::SBtn_NewClick);
    connect(SBtn_Save, &QPushButton::clicked, this, &TFmproducttransfer::SBtn_SaveClick);
    connect(Sbtn_Print, &QPushButton::clicked, this, &TFmproducttransfer::Sbtn_PrintClick);
    connect(SBtn_Close, &QPushButton::clicked, this, &QDialog::accept);
    connect(Sbtn_SeleProduct, &QPushButton::clicked, this, &TFmproducttransfer::Sbtn_SeleProductClick);
    connect(Sbtn_sSortName, &QPushButton::clicked, this, &TFmproducttransfer::Sbtn_sSortNameClick);
    connect(Cbb_sSortName, &QComboBox::activated, this, [this] { targetChosen(); });
    connect(Edit_Count_DR, &QLineEdit::textChanged, this, [this] { updatePreview(); });
}

int TFmproducttransfer::resultTag() const {
    return SBtn_Save->property("Tag").toInt();
}

void TFmproducttransfer::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    prepare();
}

void TFmproducttransfer::prepare() {
    if (m_prepared) return;
    m_prepared = true;
    QString ignored;
    {
        const QSignalBlocker quiet(Cbb_sSortName);
        m_dm.dmNormal().FillBaseInfoCombo(*Cbb_sSortName, products::transfer::ProductModule,
                                          products::transfer::ProductModule, -6, false, ignored);
    }
    const qint64 id = SourceId;
    SBtn_NewClick();
    if (id > 0) {
        SourceId = id;
        loadSource(id);
    }
}

QString TFmproducttransfer::quantityText(double value) const {
    return numbers::formatFixed(value, m_dm.QuantityFormat);
}

void TFmproducttransfer::showTargetStock(bool shown) {
    Edit_fwhnow_Dr->setVisible(shown);
    Lbl_Edit_fwhnow_Dr->setVisible(shown);
}

void TFmproducttransfer::clearTarget() {
    const QSignalBlocker quiet(Cbb_sSortName);
    Cbb_sSortName->setCurrentIndex(-1);
    Lbl_sSortNo_DR->clear();
    m_targetId = -1;
    m_targetStock = 0;
    Edit_fwhnow_Dr->setText(QStringLiteral("0"));
    showTargetStock(false);
}

void TFmproducttransfer::SBtn_NewClick() {
    SourceId = -1;
    SBtn_Save->setEnabled(true);
    Lbl_SaveHit->hide();
    Lbl_ID->setProperty("Tag", -1);
    Lbl_sSortNo_DC->clear();
    for (QLineEdit* e : {Edit_ProNo, Edt_sName, Edit_specif, Edit_smodel, Cbb_sSortName_Source}) e->clear();
    m_sourceStock = 0;
    Edit_fwhnow->setText(QStringLiteral("0"));
    clearTarget();
    Lbl_fwhnow_Bh->hide();
    LBl_fwhnow_Dr_bh->hide();
    Lbl_fwhnow_Bh->setText(QStringLiteral("调出后："));
    LBl_fwhnow_Dr_bh->setText(QStringLiteral("调入后："));
}

bool TFmproducttransfer::loadSource(qint64 id) {
    std::optional<products::transfer::ProductRow> row;
    try {
        row = products::transfer::readRow(m_dm.dmNormal().pool(), id);
    } catch (const WireError& e) {
        QueryFailure::show(e, &products::msg::TransferToolLoadFailed, this);
        return false;
    }
    if (!row) return false;
    SourceId = row->id;
    Lbl_ID->setProperty("Tag", row->id);
    Lbl_sSortNo_DC->setText(row->code);
    Edit_ProNo->setText(row->number);
    Edt_sName->setText(row->name);
    Edit_specif->setText(row->specif);
    Edit_smodel->setText(row->model);
    Cbb_sSortName_Source->setText(row->warehouse);
    m_sourceStock = row->stock;
    Edit_fwhnow->setText(quantityText(row->stock));
    // A target chosen for the product before is checked and looked up again for this one.
    if (Cbb_sSortName->currentIndex() >= 0) targetChosen();
    updatePreview();
    return true;
}

void TFmproducttransfer::Sbtn_SeleProductClick() {
    const PickedRecords picked = m_dm.dmNormal().PickRecords({.table = products::transfer::ProductModule,
                                                              .columns = {{"sNo", "产品编号"},
                                                                          {"sName", "产品名称"},
                                                                          {"specif", "规格"},
                                                                          {"smodel", "型号"},
                                                                          {"fEachPrice", "单价"},
                                                                          {"fdisprice", "折扣价"},
                                                                          {"fwhnow", "库存量"},
                                                                          {"swarehouse", "所属仓库"},
                                                                          {"sSpelling", "助记码"}},
                                                              .returns = {1, 2, 3, 4, 5, 6},
                                                              .maxChoices = 1,
                                                              .title = QStringLiteral("选择产品"),
                                                              .caller = 0},
                                                             this);
    bool ok = false;
    const qint64 id = picked.ids.section(u',', 0, 0).trimmed().toLongLong(&ok);
    if (!ok || id <= 0) return;
    ui::BusyCursor busy;
    loadSource(id);
}

void TFmproducttransfer::Sbtn_sSortNameClick() {
    const QString before = Cbb_sSortName->currentText();
    QString code;
    {
        const QSignalBlocker quiet(Cbb_sSortName);
        m_dm.dmNormal().FillBaseInfoCombo(*Cbb_sSortName, products::transfer::ProductModule,
                                          products::transfer::ProductModule, 3, false, code);
        if (code.isEmpty()) Cbb_sSortName->setCurrentIndex(Cbb_sSortName->findText(before));
    }
    if (!code.isEmpty()) targetChosen();
}

void TFmproducttransfer::targetChosen() {
    if (Cbb_sSortName->currentIndex() < 0) return;
    const QString code = Cbb_sSortName->currentCode();
    if (!Lbl_sSortNo_DC->text().isEmpty() && code == Lbl_sSortNo_DC->text()) {
        ui::Dialogs::show(this, products::msg::TransferToolSameWarehouse);
        clearTarget();
        updatePreview();
        return;
    }
    Lbl_sSortNo_DR->setText(code);
    m_targetId = -1;
    m_targetStock = 0;
    if (!Edit_ProNo->text().trimmed().isEmpty()) {
        ui::BusyCursor busy;
        try {
            if (const auto row = products::transfer::findStockRow(m_dm.dmNormal().pool(), Edit_ProNo->text(),
                                                                  Cbb_sSortName->currentName())) {
                m_targetId = row->id;
                m_targetStock = row->stock;
            }
        } catch (const WireError& e) {
            QueryFailure::show(e, &products::msg::TransferToolTargetFailed, this);
        }
    }
    Edit_fwhnow_Dr->setText(quantityText(m_targetStock));
    showTargetStock(m_targetId > 0);
    updatePreview();
}

void TFmproducttransfer::updatePreview() {
    const QString typed = Edit_Count_DR->text().trimmed();
    if (typed == u"-") return;
    const std::optional<double> quantity = numbers::parse(typed);
    if (!quantity) return;
    Lbl_fwhnow_Bh->setText(QStringLiteral("调出后：") + quantityText(m_sourceStock - *quantity));
    LBl_fwhnow_Dr_bh->setText(QStringLiteral("调入后：") + quantityText(m_targetStock + *quantity));
}

bool TFmproducttransfer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit_Count_DR && event->type() == QEvent::FocusIn) {
        Lbl_fwhnow_Bh->show();
        LBl_fwhnow_Dr_bh->setVisible(Edit_fwhnow_Dr->isVisibleTo(Pnl_Print));
    }
    return QDialog::eventFilter(watched, event);
}

bool TFmproducttransfer::SBtn_SaveClick() {
    const QString number = Edit_ProNo->text().trimmed();
    if (number.isEmpty() || SourceId <= 0) {
        ui::Dialogs::show(this, products::msg::TransferToolNeedProduct);
        return false;
    }
    if (Cbb_sSortName->currentText().trimmed().isEmpty() || Lbl_sSortNo_DR->text().trimmed().isEmpty()) {
        ui::Dialogs::show(this, products::msg::TransferToolNeedTarget);
        return false;
    }
    if (Lbl_sSortNo_DR->text() == Lbl_sSortNo_DC->text()) {
        ui::Dialogs::show(this, products::msg::TransferToolSameWarehouse);
        return false;
    }
    const QString typed = Edit_Count_DR->text().trimmed();
    const std::optional<double> quantity =
        typed.isEmpty() || typed == u"-" ? std::nullopt : numbers::parse(typed);
    if (!quantity) {
        ui::Dialogs::show(this, products::msg::TransferToolBadQuantity);
        Edit_Count_DR->setFocus();
        return false;
    }

    ui::BusyCursor busy;
    const QString targetName = Cbb_sSortName->currentName();
    ConnectionPool& pool = m_dm.dmNormal().pool();
    products::transfer::StockMove move{.sourceId = SourceId,
                                       .number = number,
                                       .targetCode = Lbl_sSortNo_DR->text(),
                                       .targetName = targetName,
                                       .quantity = *quantity,
                                       .today = m_dm.helpers().today()};
    try {
        // Looked up again: the target row may have come or gone since it was chosen.
        if (const auto row = products::transfer::findStockRow(pool, number, targetName))
            move.targetId = row->id;
    } catch (const WireError& e) {
        QueryFailure::show(e, &products::msg::TransferToolTargetFailed, this);
        return false;
    }
    if (move.targetId <= 0) {
        move.newRowId = m_dm.recordIds().reserveOrTell(products::transfer::ProductModule, 1,
                                                       products::msg::TransferToolWriteFailed, this);
        if (move.newRowId <= 0) return false;
    }
    ClientBatch batch(pool);
    // Pressed again, the same press: what it books is worked out again from what is stored now.
    batch.setSubject(ClientBatch::subjectOf(this, u"transfer"));
    // A new row in the target warehouse tells what became of it where the server can no longer say.
    if (move.newRowId > 0)
        batch.insertsRow(QStringLiteral("qdhproductinfo"), QStringLiteral("iID"), move.newRowId);
    // Moved out of the stock shown: another user's booking since may not take it lower than that
    // would have.
    m_holds.clear();
    if (const double out = numbers::roundTo(*quantity, numbers::QuantityDecimals); out > 0)
        m_holds.add(
            batch, {.table = QStringLiteral("qdhproductinfo"),
                    .id = SourceId,
                    .condition = booking::coversSql(u"fwhnow", u":ahTake", numbers::QuantityDecimals),
                    .params = {{QStringLiteral("ahTake"), out},
                               {QStringLiteral("ahTakeFloor"),
                                qMin(0.0, numbers::roundTo(m_sourceStock - out, numbers::QuantityDecimals))}},
                    .refusal = &products::msg::TransferToolStockMoved,
                    .figure = QStringLiteral("fwhnow"),
                    .figureDecimals = numbers::QuantityDecimals});
    products::transfer::addStockMove(batch, move);
    try {
        batch.Exec();
    } catch (const WireError& e) {
        if (m_holds.showRefusal(pool, e, this)) {
            try {
                if (const auto source = products::transfer::readRow(pool, SourceId))
                    m_sourceStock = source->stock;
            } catch (const WireError&) {
            }
            Edit_fwhnow->setText(quantityText(m_sourceStock));
            updatePreview();
            return false;
        }
        QueryFailure::show(e, &products::msg::TransferToolWriteFailed, this);
        // What became of a press before this one could not be told (nothing tells it any more):
        // the stocks as they stand now, for the user to look at before he presses again.
        if (e.errorClass() == WireError::Class::EarlierUnknown) {
            try {
                if (const auto source = products::transfer::readRow(pool, SourceId))
                    m_sourceStock = source->stock;
                if (const auto target = products::transfer::readRow(pool, move.targetId)) {
                    m_targetId = move.targetId;
                    m_targetStock = target->stock;
                }
            } catch (const WireError&) {
                return false;
            }
            Edit_fwhnow->setText(quantityText(m_sourceStock));
            Edit_fwhnow_Dr->setText(quantityText(m_targetStock));
            showTargetStock(m_targetId > 0);
            updatePreview();
        }
        // A press before this one whose answer was lost was stored after all: this one moved
        // nothing, and the stocks are shown as they stand.
        if (e.errorClass() != WireError::Class::EarlierStored) return false;
    }

    // Both sides as they stand now, with everyone's bookings.
    m_targetId = move.targetId > 0 ? move.targetId : move.newRowId;
    try {
        if (const auto source = products::transfer::readRow(pool, SourceId)) m_sourceStock = source->stock;
        if (const auto target = products::transfer::readRow(pool, m_targetId)) m_targetStock = target->stock;
    } catch (const WireError&) {
        m_sourceStock -= numbers::roundTo(*quantity, numbers::QuantityDecimals);
        m_targetStock += numbers::roundTo(*quantity, numbers::QuantityDecimals);
    }
    Edit_fwhnow->setText(quantityText(m_sourceStock));
    Edit_fwhnow_Dr->setText(quantityText(m_targetStock));
    showTargetStock(true);
    Lbl_SaveHit->show();
    SBtn_Save->setEnabled(false);
    Lbl_fwhnow_Bh->hide();
    LBl_fwhnow_Dr_bh->hide();
    SBtn_Save->setProperty("Tag", SavedTag);
    return true;
}

void TFmproducttransfer::Sbtn_PrintClick() {
    Lbl_date->setText(QStringLiteral("日期：") +
                      m_dm.helpers().today().toString(QStringLiteral("yyyy-MM-dd")));
    QPrinter printer(QPrinter::HighResolution);
    ui::BusyCursor busy;
    // The date goes on the page only.
    Lbl_date->show();
    const RecordForm::PanelPage page{.size = {PageWidth, PageHeight}, .footer = false};
    if (runPrintPreview)
        runPrintPreview(
            printer, [this, &page](QPrinter& target) { RecordForm::printPanel(target, *Pnl_Print, page); });
    else
        RecordForm::previewPanel(printer, *Pnl_Print, page, {}, this);
    Lbl_date->hide();
}
