#include "liststatement.h"

#include "query/sqlquote.h"

namespace list {

namespace {
const QString OrderBy = QStringLiteral(" ORDER BY ");
}

ListSelection ListSelection::category(const QString& column, const QString& code) {
    return {column, QString(), code, QStringLiteral("%")};
}

ListSelection ListSelection::search(const QString& column, const QString& text, bool fuzzy) {
    return fuzzy ? ListSelection{column, QStringLiteral("%"), text, QStringLiteral("%")}
                 : ListSelection{column, QString(), text, QString()};
}

ListSelection ListSelection::value(const QString& column, const QString& value) {
    return {column, QString(), value, QString()};
}

ListSelection ListSelection::allCategories() {
    return {QStringLiteral("sSortNo"), QStringLiteral("%%"), QString(), QString()};
}

QString jetDate(const QDate& date) {
    return u'#' + date.toString(QStringLiteral("yyyy-MM-dd")) + u'#';
}

ListStatement::ListStatement(const ListStatementState& state, const ListSelection& selection)
    : m_state(state), m_selection(selection) {}

QString ListStatement::dateColumn() const {
    return m_state.recordDateColumn.isEmpty() ? m_state.dateColumn : m_state.recordDateColumn;
}

QString ListStatement::grantedPiece() const {
    if (m_state.grantedSortNo.trimmed().isEmpty()) return QString();
    return QStringLiteral(" AND ") + sqlquote::likeTerm(QStringLiteral("sSortNo"), QString(),
                                                        m_state.grantedSortNo, QStringLiteral("%"));
}

QString ListStatement::conditionPiece() const {
    QString c;
    if (!m_state.filterText.trimmed().isEmpty()) c = QStringLiteral(" AND ") + m_state.filterText;
    if (!m_state.combinedCondition.trimmed().isEmpty())
        c += QStringLiteral(" AND ") + m_state.combinedCondition;
    return c;
}

QString ListStatement::datePiece() const {
    if (!m_state.dateRange) return QString();
    const QString t = dateColumn();
    QString d = QStringLiteral(" AND (") + t + QStringLiteral(">=") + jetDate(m_state.rangeBegin) +
                QStringLiteral(")") + QStringLiteral(" AND (") + t + u'<' +
                jetDate(m_state.rangeEnd.addDays(1)) + u')';
    if (m_state.followUpRange && t.compare(u"DRESERVE1", Qt::CaseInsensitive) == 0)
        d += QStringLiteral(" AND ((dReserve2<DRESERVE1) OR (dReserve2 is null))");
    return d;
}

QString ListStatement::relatedPiece() const {
    if (!m_state.relatedCategory) return QString();
    return QStringLiteral(" AND ") +
           sqlquote::likeTerm(QStringLiteral("sSortNo"), QString(), m_state.relatedCode, QStringLiteral("%"));
}

QString ListStatement::heatPiece() const {
    if (!m_state.heat) return QString();
    return QStringLiteral(" AND (DRESERVE2<=") + jetDate(m_state.heatCutoff) +
           QStringLiteral(" OR DRESERVE2 IS null)");
}

QString ListStatement::selectionTerm() const {
    return sqlquote::likeTerm(m_selection.column, m_selection.before, m_selection.text, m_selection.after) +
           u' ';
}

QString ListStatement::wherePieces() const {
    return QStringLiteral(" WHERE ") + selectionTerm() + grantedPiece() + conditionPiece() + datePiece() +
           relatedPiece() + heatPiece();
}

QString ListStatement::mainStatement() const {
    return QStringLiteral("SELECT ") + m_state.selectList + QStringLiteral(" FROM ") + m_state.tableName +
           wherePieces() + OrderBy + m_state.orderColumn + QStringLiteral(" DESC");
}

QString ListStatement::countStatement() const {
    return QStringLiteral("SELECT iID FROM ") + m_state.tableName + wherePieces() +
           QStringLiteral(" GROUP BY ") + m_state.orderColumn;
}

QString ListStatement::pageStatement(int pageEnd) const {
    return QStringLiteral("SELECT TOP ") + QString::number(pageEnd) + u' ' + m_state.selectList +
           QStringLiteral(" FROM ") + m_state.tableName + wherePieces() + OrderBy + m_state.orderColumn +
           QStringLiteral(" DESC");
}

QString ListStatement::storedStatement() const {
    const QString qualified = m_state.tableName + u'.';
    QString s = m_state.filterText + QStringLiteral(" AND ") +
                sqlquote::likeTerm(qualified + m_selection.column, m_selection.before, m_selection.text,
                                   m_selection.after);
    if (!m_state.grantedSortNo.trimmed().isEmpty())
        s += QStringLiteral(" AND ") + sqlquote::likeTerm(qualified + QStringLiteral("sSortNo"), QString(),
                                                          m_state.grantedSortNo, QStringLiteral("%"));
    return s + OrderBy + m_state.orderColumn;
}

QString ListStatement::firstStatement(int viewPage) const {
    if (m_state.filterMode == 1) return storedStatement();
    return viewPage == 0 ? mainStatement() : countStatement();
}

QString titleSortStatement(const QString& held, const QString& column, int& titleSortFlag) {
    if (held.trimmed().isEmpty()) return QString();
    // The builder's own ORDER BY is always the last one: a search text or a column holding "ORDER"
    // sits before it.
    const qsizetype cut = held.lastIndexOf(OrderBy);
    const QString base = cut >= 0 ? held.left(cut) : held;
    QString direction;
    if (titleSortFlag) {
        titleSortFlag = 0;
        direction = QStringLiteral("DESC");
    } else {
        titleSortFlag = 1;
        direction = QStringLiteral("ASC");
    }
    return base + OrderBy + column + u' ' + direction;
}

QString heatCaption(const QString& moduleCaption, const QString& dayCountText,
                    const QString& selectionCaption) {
    return moduleCaption + QStringLiteral("热度分析：已经") + dayCountText + QStringLiteral("天没有") +
           QStringLiteral("[联系记录]") + QStringLiteral("的") + selectionCaption;
}

}  // namespace list
