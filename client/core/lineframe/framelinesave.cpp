// TFramEditSelPro's lines of its host in both layouts: laid out, started, loaded, imported and
// saved as the host's record form runs it (record/recordlines.h). What differs between the layouts
// (the fixed grid's frame and row count, its rows without an id, its own failure text, the
// sale-bill lines its stock-out lines already know) stays here, not in the documents.
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QSet>
#include <QTableView>
#include <utility>

#include "billconditions.h"
#include "dialogs.h"
#include "dm/recordservices.h"
#include "dm/tdm.h"
#include "lineframe/lineframemessages.h"
#include "lineframe/tframeditselpro.h"
#include "lines/fixedcolumns.h"
#include "lines/linemessages.h"
#include "lines/linestore.h"
#include "lines/linetables.h"
#include "lines/saleshipped.h"
#include "query/clientbatch.h"
#include "query/queryfailure.h"
#include "record/recordmessages.h"
#include "wireerror.h"

RecordLines& TFramEditSelPro::declare(lines::LinesDeclaration declaration) {
    m_declaration = std::move(declaration);
    return *this;
}

bool TFramEditSelPro::planSave(QWidget* parent) {
    forgetSave();
    if (m_declaration.hostCode == 0) return true;
    lines::SaveContext context = m_declaration.context ? m_declaration.context() : lines::SaveContext{};
    context.hostCode = m_declaration.hostCode;
    return planWith(std::move(context),
                    m_declaration.bookings ? m_declaration.bookings() : lines::LineBookings{}, parent);
}

bool TFramEditSelPro::planWith(lines::SaveContext context, const lines::LineBookings& bookings,
                               QWidget* parent) {
    using lines::LineOutcome;
    using Stock = lines::LineBookings::Stock;
    const bool fixed = fixedLayout();
    if (fixed && m_linesLoadFailed) {
        // Saving now would write the record and its totals from a grid without its lines.
        ui::Dialogs::show(parent, client::msg::FixedLinesNotLoaded);
        return false;
    }
    if (fixed) {
        // The fixed grid keeps every row: one with a product number and no id is a line to write.
        for (int r = 0; r < m_lines->rowCount(); ++r)
            if (m_lines->row(r).id < 0 &&
                !m_lines->displayText(r, lines::FixedProductNoColumn).trimmed().isEmpty())
                m_lines->setLineId(r, 0);
    }
    // A priced line whose discount price was left at 0 would store the document worth 0.
    if (const int line = m_lines->firstPriceWithoutDiscount(); line >= 0) {
        switch (ui::Dialogs::askYesNoCancel(parent, client::msg::LineNoDiscountPrice,
                                            {QString::number(line + 1)})) {
            case ui::Dialogs::Answer::Yes:
                m_lines->discountAtPrice();
                break;
            case ui::Dialogs::Answer::No:
                break;
            case ui::Dialogs::Answer::Cancel:
                return false;
        }
    }
    const RecordServices& services = m_dm.recordServices();
    auto save =
        std::make_unique<lines::LineSave>(services.pool, services.recordIds, *m_lines, std::move(context));
    save->setHolds(&m_holds);
    LineOutcome o = save->SaveLinesByColumns();
    // The fixed grid's stock-out lines know their sale-bill lines from the load; the column
    // layout's read them again and link a line without one by its product.
    if (o.ok() && bookings.shipsSaleBill)
        o = fixed ? save->UpdateSalesBillUnshipped(0, 0)
                  : save->UpdateSalesBillUnshipped(bookings.saleBill, 2);
    if (o.ok() && bookings.stock != Stock::None)
        o = save->UpdateStockByWarehouse(bookings.stock == Stock::In ? 0 : 1);
    if (!o.ok()) {
        if (fixed && o.message == &client::msg::SaveFailed)
            ui::Dialogs::show(parent, client::msg::FixedSaveFailed);
        else
            QueryFailure::showText(*o.message, o.args, parent);
        return false;
    }
    if (m_declaration.totals) save->setHeaderTotals(m_declaration.totals());
    m_save = std::move(save);
    m_bookings = bookings;
    return true;
}

void TFramEditSelPro::addSaveStatements(ClientBatch& batch, qint64 documentId, const QString& number) {
    if (m_save) {
        m_save->setNumber(number);
        m_save->addStatements(batch, documentId);
        m_saveDocument = documentId;
    }
    // Counted from the bill's completed vouchers, this one's lines written.
    if (m_bookings.shipsSaleBill && m_bookings.saleBill > 0) {
        lines::UpdateSaleBillShipped(batch, m_bookings.saleBill);
        // The bill this shipment settles is done with it, in its batch.
        batch.add(billconditions::completeSettledBill())[u"aiID"] = m_bookings.saleBill;
    }
}

bool TFramEditSelPro::guardsStatement(qsizetype offset) const {
    return m_save && m_save->guardsStatement(offset);
}

QStringList TFramEditSelPro::computedColumns() const {
    return m_save ? m_save->headerTotals().columns() : QStringList();
}

void TFramEditSelPro::saveCommitted() {
    if (m_save) {
        // The user's place: the line he was on, wherever another user's lines put it now.
        const QModelIndex current = SG_Main->currentIndex();
        const int row = CurrentRow - firstLineRow();
        const qint64 line = row >= 0 && row < m_lines->rowCount() ? m_lines->row(row).id : -1;
        // Another user's lines saved meanwhile show too, and the figures moved in SQL: the grid shows
        // the document as stored, so its totals agree with the header read again after the save.
        m_save->committedAsStored(m_saveDocument);
        // The fixed grid counts its lines by grid row.
        linesReplaced();
        // Its stock-out lines show what their sale-bill lines have left to ship, as after a load.
        SyncUnshippedQuantities(0, 1);
        int now = -1;
        for (int r = 0; r < m_lines->rowCount() && line > 0; ++r)
            if (m_lines->row(r).id == line) now = r;
        if (now < 0 && row >= 0) now = std::min(row, m_lines->rowCount() - 1);
        if (now >= 0) {
            // Quietly: no editor opens over the cell.
            hideEditors();
            if (fixedLayout()) hideFixedEditors();
            m_removing = true;
            SG_Main->selectionModel()->setCurrentIndex(m_lines->index(now, std::max(current.column(), 0)),
                                                       QItemSelectionModel::NoUpdate);
            m_removing = false;
            CurrentRow = now + firstLineRow();
        }
    }
    forgetSave();
}

void TFramEditSelPro::forgetSave() {
    m_save.reset();
    m_bookings = {};
}

void TFramEditSelPro::markUnchanged() {
    m_unchangedRows = m_lines->rows();
    m_unchangedTypedTotal = m_lines->hasTypedTotal();
}

bool TFramEditSelPro::hasUnsavedChanges() const {
    if (!m_lines->replacedLines().isEmpty() || m_lines->hasTypedTotal() != m_unchangedTypedTotal) return true;
    QList<const lines::LineRow*> now, before;
    QSet<qint64> stillThere;
    for (const lines::LineRow& r : m_lines->rows())
        if (r.isLine()) {
            now.append(&r);
            stillThere.insert(r.id);
        }
    for (const lines::LineRow& r : m_unchangedRows)
        if (r.isLine() && (r.id <= 0 || stillThere.contains(r.id))) before.append(&r);
    if (now.size() != before.size()) return true;
    // Line numbers follow the places; what the user set is the line's product, figures and texts.
    for (qsizetype i = 0; i < now.size(); ++i)
        if (now.at(i)->id != before.at(i)->id || now.at(i)->cells != before.at(i)->cells) return true;
    return false;
}

void TFramEditSelPro::saveLost() {
    m_sentRows.reset();
    m_rowsSinceSent.reset();
    if (!m_save) return;
    const QList<lines::LineRow>& planned = m_save->plannedRows();
    for (int r = 0; r < m_lines->rowCount(); ++r)
        m_lines->setSentAs(
            r, r < planned.size() && m_lines->row(r).id <= 0 && planned.at(r).id > 0 ? planned.at(r).id : 0);
    m_sentRows = m_lines->rows();
    m_sentReplaced = m_lines->replacedLines();
}

bool TFramEditSelPro::typedLine(const lines::LineRow& row) const {
    const int productNo = m_lines->layout().productNo;
    return row.isLine() || (fixedLayout() && !row.cells.value(productNo).toString().trimmed().isEmpty());
}

QString TFramEditSelPro::lineName(const lines::LineRow& row, qsizetype at) const {
    const QString product = row.cells.value(m_lines->layout().productNo).toString().trimmed();
    return product.isEmpty() ? QStringLiteral("第%1行").arg(at + 1) : product;
}

bool TFramEditSelPro::changedSinceSent(const lines::LineRow& now) const {
    const qint64 key = sentKey(now);
    for (const lines::LineRow& sent : *m_sentRows)
        if (key > 0 && sentKey(sent) == key) return sent.cells != now.cells || sent.sourceId != now.sourceId;
    return true;
}

bool TFramEditSelPro::holdWorkSinceLostSave() {
    m_rowsSinceSent.reset();
    if (!m_sentRows) return false;
    m_rowsSinceSent = m_lines->rows();
    QSet<qint64> there;
    for (const lines::LineRow& now : *m_rowsSinceSent) {
        if (!typedLine(now)) continue;
        if (changedSinceSent(now)) return true;
        there.insert(sentKey(now));
    }
    // A line the save sent new and the user removed since.
    for (const lines::LineRow& sent : std::as_const(*m_sentRows))
        if (sent.sentAs > 0 && !there.contains(sent.sentAs)) return true;
    return false;
}

QStringList TFramEditSelPro::restoreWorkSinceLostSave() {
    if (!m_rowsSinceSent || !m_sentRows) return {};
    const QList<lines::LineRow> since = *std::exchange(m_rowsSinceSent, std::nullopt);
    // The stored lines that save deleted in its batch are gone with it: the next save has none of
    // them to delete.
    QList<qint64> stillReplaced = m_lines->replacedLines();
    stillReplaced.removeIf([this](qint64 id) { return m_sentReplaced.contains(id); });
    m_lines->clearReplacedLines();
    m_lines->addReplacedLines(stillReplaced);
    QList<lines::LineRow> rows = m_lines->rows();
    const auto storedAt = [&rows](qint64 id) -> qsizetype {
        for (qsizetype r = 0; id > 0 && r < rows.size(); ++r)
            if (rows.at(r).id == id) return r;
        return -1;
    };
    QStringList added, changed, removed;
    QList<lines::LineRow> newLines;
    QSet<qint64> there;
    for (qsizetype r = 0; r < since.size(); ++r) {
        const lines::LineRow& now = since.at(r);
        if (!typedLine(now)) continue;
        const qint64 key = sentKey(now);
        there.insert(key);
        const bool changedSince = changedSinceSent(now);
        const qsizetype at = storedAt(key);
        if (at < 0) {
            // Not among the stored lines: typed since, or sent by a save that stored nothing (where
            // the server could no longer tell), or a line of the record another user deleted
            // meanwhile, which stays deleted unless the user changed it since.
            if (now.id > 0 && !changedSince) continue;
            lines::LineRow line = now;
            line.id = 0;
            line.sentAs = 0;
            line.stored.reset();
            newLines << line;
            added << lineName(now, r);
            continue;
        }
        if (!changedSince) continue;
        // The cells changed since, over the stored line: another user's change of the rest stays.
        const lines::LineRow* sent = nullptr;
        for (const lines::LineRow& s : std::as_const(*m_sentRows))
            if (sentKey(s) == key) sent = &s;
        lines::LineRow& stored = rows[at];
        for (qsizetype c = 0; c < now.cells.size() && c < stored.cells.size(); ++c)
            if (!sent || c >= sent->cells.size() || sent->cells.at(c) != now.cells.at(c))
                stored.cells[c] = now.cells.at(c);
        if (!sent || sent->sourceId != now.sourceId) stored.sourceId = now.sourceId;
        changed << lineName(now, r);
    }
    // The lines that save stored new which the user removed since: the next save deletes them.
    QList<qint64> gone;
    for (const lines::LineRow& sent : std::as_const(*m_sentRows)) {
        const qsizetype at = sent.sentAs > 0 && !there.contains(sent.sentAs) ? storedAt(sent.sentAs) : -1;
        if (at < 0) continue;
        // One that may not leave the document (shipped meanwhile) stays, as a delete would keep it.
        int inModel = 0;
        while (m_lines->row(inModel).id != sent.sentAs) ++inModel;
        if (m_lines->removalRefusal(inModel)) continue;
        removed << lineName(rows.at(at), at);
        gone << sent.sentAs;
        rows.removeAt(at);
    }
    m_sentRows.reset();
    if (added.isEmpty() && changed.isEmpty() && removed.isEmpty()) return {};
    // The new lines after the stored ones, before the empty rows below them.
    qsizetype end = 0;
    while (end < rows.size() && typedLine(rows.at(end))) ++end;
    for (qsizetype i = 0; i < newLines.size(); ++i) {
        rows.insert(end + i, newLines.at(i));
        rows[end + i].rowNo = int(end + i + 1);
    }
    hideEditors();
    if (fixedLayout()) hideFixedEditors();
    m_lines->setRows(rows);
    m_lines->addReplacedLines(gone);
    m_lines->RecalcLineTotals(1);
    linesReplaced();
    QStringList named;
    for (const QString& n : std::as_const(added)) named << QStringLiteral("新增产品") + n;
    for (const QString& n : std::as_const(changed)) named << QStringLiteral("修改产品") + n;
    for (const QString& n : std::as_const(removed)) named << QStringLiteral("删除产品") + n;
    return named;
}

bool TFramEditSelPro::saveLinesAlone(qint64 documentId, QWidget* parent, const QString& pressedCaption,
                                     const std::function<void(ClientBatch&)>& withLines) {
    ConnectionPool& pool = m_dm.recordServices().pool;
    // A save of the lines whose answer was lost, what the server did with it not learnt then: found
    // out first, so that lines stored meanwhile are not stored again.
    if (m_lostLines > 0) {
        BatchOutcome found;
        try {
            found = ClientBatch::outcome(pool, m_lostLines);
        } catch (const WireError&) {
            ui::Dialogs::show(parent, client::msg::RecordSaveUnsettled, {pressedCaption});
            return false;
        }
        m_lostLines = 0;
        if (found.state == BatchOutcome::State::Done || found.state == BatchOutcome::State::Forgotten) {
            // Shown as stored; where the server no longer knows, for the user to check.
            // What was done to the lines since stays over them, named, for the next press.
            const bool stored = found.state == BatchOutcome::State::Done;
            holdWorkSinceLostSave();
            if (!loadLines(documentId, parent)) return false;
            markUnchanged();
            const QStringList kept = restoreWorkSinceLostSave();
            if (kept.isEmpty())
                ui::Dialogs::show(parent,
                                  stored ? client::msg::RecordSavedEarlier : client::msg::RecordSaveUnknown);
            else
                ui::Dialogs::show(parent,
                                  stored ? client::msg::RecordSavedEarlierEditsKept
                                         : client::msg::RecordSaveUnknownEditsKept,
                                  {kept.join(QStringLiteral("、")), pressedCaption});
            return stored;
        }
    }
    if (!planSave(parent)) return false;
    ClientBatch batch(pool);
    const lines::SaveContext context = m_save ? m_save->context() : lines::SaveContext{};
    addSaveStatements(batch, documentId, context.number);
    const qsizetype linesEnd = batch.count();
    if (withLines) withLines(batch);
    try {
        batch.Exec();
    } catch (const WireError& e) {
        // Only its own batch: an earlier one found open before it left is not these lines'.
        m_lostLines = e.unsettledBatch() == batch.sentId() ? e.unsettledBatch() : 0;
        if (m_lostLines > 0) saveLost();
        const qsizetype failed = ClientBatch::failedStatement(e);
        const bool changed = e.errorClass() == WireError::Class::NothingChanged &&
                             (failed >= linesEnd || guardsStatement(failed));
        forgetSave();
        if (m_lostLines == 0 && m_holds.showRefusal(pool, e, parent)) return false;
        QueryFailure::showText(m_lostLines > 0 ? client::msg::RecordSaveUnsettled
                               : changed       ? client::msg::DocumentChanged
                                               : QueryFailure::siteText(e, client::msg::SaveFailed),
                               m_lostLines > 0 ? QStringList{pressedCaption} : QStringList{}, parent);
        return false;
    }
    saveCommitted();
    // The lines shown are those stored now.
    markUnchanged();
    return true;
}

const QList<lines::LineRow>* TFramEditSelPro::plannedRows() const {
    return m_save ? &m_save->plannedRows() : nullptr;
}

// ---- The host's lines in both layouts ----

void TFramEditSelPro::setUpLines(const Presentation& presentation) {
    const int host = m_declaration.hostCode;
    if (fixedLayout()) {
        ModuleCode = presentation.fixedCode > 0 ? presentation.fixedCode : host;
        InitFrame(host, 0);
        return;
    }
    ModuleCode = presentation.columnsCode > 0 ? presentation.columnsCode : host;
    if (!presentation.currency) CBB_MoneyType->hide();
    const lines::LineTable* table = lines::lineTableOf(host);
    SetupLinesGrid(lines::lineTable(host), table ? table->lineCode : 0, 0);
}

void TFramEditSelPro::newLines(bool relayOut) {
    m_lostLines = 0;
    const int host = m_declaration.hostCode;
    if (fixedLayout()) {
        if (relayOut) InitFrame(host, 0);
        LoadDocument(0, host, lines::lineTable(host));
        return;
    }
    if (!relayOut) return;
    const lines::LineTable* table = lines::lineTableOf(host);
    SetupLinesGrid(lines::lineTable(host), table ? table->lineCode : 0, 1);
}

bool TFramEditSelPro::loadLines(qint64 documentId, QWidget* parent) {
    m_lostLines = 0;
    const int host = m_declaration.hostCode;
    if (fixedLayout()) return LoadDocument(documentId, host, lines::lineTable(host));
    const lines::LineOutcome loaded = lines::LoadLinesByColumns(
        m_dm.recordServices().pool, *m_lines, documentId, host, lines::lineTable(host), 1, 0);
    if (loaded.ok()) return true;
    QueryFailure::showText(*loaded.message, loaded.args, parent);
    return false;
}

bool TFramEditSelPro::importLines(qint64 sourceId, int sourceCode, int mode, QWidget* parent, int startRow) {
    const QString table = lines::lineTable(sourceCode);
    if (fixedLayout()) return LoadLinesFromTable(sourceId, sourceCode, mode, table);
    const lines::LineOutcome o = lines::LoadLinesByColumns(m_dm.recordServices().pool, *m_lines, sourceId,
                                                           sourceCode, table, startRow, mode);
    if (o.ok()) return true;
    QueryFailure::showText(*o.message, o.args, parent);
    return false;
}

bool TFramEditSelPro::replaceLines(qint64 sourceId, int sourceCode, int mode, QWidget* parent) {
    if (fixedLayout()) {
        LoadDocument(-1, m_declaration.hostCode, lines::lineTable(m_declaration.hostCode));
        return importLines(sourceId, sourceCode, mode, parent);
    }
    return importLines(sourceId, sourceCode, mode, parent, 1);
}

void TFramEditSelPro::useStoredDiscountSwitch() {
    if (fixedLayout()) m_dm.ShowDiscounts = m_dm.ReadRegString(QStringLiteral("qdsyzkjg")) == u"0" ? 0 : 1;
}

bool TFramEditSelPro::hasLines() const {
    if (fixedLayout()) return LastLineRow >= lines::FixedFirstLineRow;
    return m_lines->rowCount() > 0 && m_lines->row(0).isLine();
}

void TFramEditSelPro::linesReplaced() {
    if (fixedLayout()) LastLineRow = lines::FixedFirstLineRow - 1 + m_lines->rowCount();
}

std::optional<bool> TFramEditSelPro::showDiscountSwitch(QCheckBox& box, bool shownHere) {
    if (fixedLayout()) {
        if (shownHere) {
            box.setText(QStringLiteral("不显示折扣"));
            box.setVisible(true);
        }
        box.setChecked(m_dm.ReadRegString(QStringLiteral("qdsyzkjg")) == u"0");
        m_dm.ShowDiscounts = box.isChecked() ? 0 : 1;
        return std::nullopt;
    }
    const bool shown = m_dm.ProductLineSettings.discountPriceShown;
    if (shownHere) box.setVisible(shown);
    box.setText(QStringLiteral("不打印折扣价"));
    return shown;
}

bool TFramEditSelPro::discountSwitchClicked(bool ticked) {
    if (!fixedLayout()) return false;
    m_dm.ShowDiscounts = ticked ? 0 : 1;
    m_dm.WriteRegString(QStringLiteral("qdsyzkjg"), ticked ? QStringLiteral("0") : QStringLiteral("1"));
    FitColumnWidths(m_dm.ShowDiscounts);
    return true;
}

bool TFramEditSelPro::discountsPrinted(bool hostsChoice) const {
    return fixedLayout() ? m_dm.ShowDiscounts == 1 : hostsChoice;
}

QList<TFramEditSelPro::PrintColumn> TFramEditSelPro::printColumns(
    const std::function<bool(const QString& caption)>& discountCaption) const {
    QList<PrintColumn> out;
    if (fixedLayout()) {
        for (int c = lines::FixedRowNoColumn; c <= lines::FixedDiscountTotalColumn; ++c)
            out << PrintColumn{c,
                               c == lines::FixedDiscountPriceColumn || c == lines::FixedDiscountTotalColumn};
        return out;
    }
    // The column layout is read by caption, as the grid shows its columns.
    const lines::LineGridModel& model = *m_lines;
    for (int c = model.layout().rowNo; c < model.columnCount(); ++c) {
        if (SG_Main->isColumnHidden(c) || (c != model.layout().rowNo && model.columns().at(c).width < 1))
            continue;
        out << PrintColumn{c, discountCaption(model.headerData(c, Qt::Horizontal).toString())};
    }
    return out;
}
