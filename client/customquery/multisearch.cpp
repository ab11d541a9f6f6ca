#include "multisearch.h"

#include <QDate>
#include <QRegularExpression>

#include "query/sqlquote.h"

namespace customquery {

namespace {

const QString DateFormat = QStringLiteral("yyyy-MM-dd");

QChar firstLetter(const QString& fieldName) {
    return fieldName.isEmpty() ? QChar() : fieldName.front();
}

bool isBlank(QChar c) {
    return c.unicode() >= 1 && c.unicode() <= 32;
}

// The rights string's position (1-based) is '1'.
bool granted(QStringView rights, int position) {
    return rights.size() >= position && rights[position - 1] == u'1';
}

struct Operator {
    const char16_t* word;
    const char16_t* sql;
    const char16_t* before;
    const char16_t* after;
};

constexpr Operator Operators[] = {
    {u"全等于", u"LIKE", u"", u""},  {u"全模糊", u"LIKE", u"%", u"%"}, {u"左模糊", u"LIKE", u"%", u""},
    {u"右模糊", u"LIKE", u"", u"%"}, {u"等于", u"=", u"", u""},        {u"大于", u">", u"", u""},
    {u"小于", u"<", u"", u""},       {u"大于等于", u">=", u"", u""},   {u"小于等于", u"<=", u"", u""},
    {u"不等于", u"<>", u"", u""},
};

const Operator* findOperator(const QString& word) {
    for (const Operator& o : Operators)
        if (word == QStringView(o.word)) return &o;
    return nullptr;
}

QString text16(const char16_t* s) {
    return QString::fromUtf16(s);
}

QString joiningSql(const QString& word) {
    if (word == u"结束") return QStringLiteral(" ");
    if (word == u"并且") return QStringLiteral("AND");
    if (word == u"或者") return QStringLiteral("OR");
    return QString();
}

bool isInteger(const QString& v) {
    static const QRegularExpression re(QStringLiteral("^-?[0-9]+$"));
    return re.match(v).hasMatch();
}

bool isNumber(const QString& v) {
    static const QRegularExpression re(QStringLiteral("^-?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    return re.match(v).hasMatch();
}

QString quoted(const QString& item) {
    bool needs = false;
    for (QChar c : item)
        if (isBlank(c) || c == u',' || c == u'"') {
            needs = true;
            break;
        }
    if (!needs) return item;
    QString inner = item;
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

}  // namespace

QStringList operatorsFor(const QString& fieldName) {
    const QChar c = firstLetter(fieldName);
    if (c == u's')
        return {QStringLiteral("全等于"), QStringLiteral("全模糊"), QStringLiteral("右模糊"),
                QStringLiteral("左模糊")};
    if (c == u'i' || c == u'f' || c == u'd')
        return {QStringLiteral("等于"),     QStringLiteral("大于"),     QStringLiteral("小于"),
                QStringLiteral("大于等于"), QStringLiteral("小于等于"), QStringLiteral("不等于")};
    return {};
}

BuiltCondition buildCondition(const QList<QStringList>& rows, const QSet<QString>& knownFields) {
    BuiltCondition b;
    QString pieces;
    QStringList saved;
    for (qsizetype n = 0; n < rows.size(); ++n) {
        QStringList cells = rows[n];
        while (cells.size() < MultiSearchColumns) cells << QString();
        const auto fail = [&b, n](BuiltCondition::Fault fault) {
            b.fault = fault;
            b.faultRow = int(n) + 1;
            b.condition.clear();
            b.savedRows.clear();
            b.sqlRows.clear();
            return b;
        };
        const QString field = cells[7].trimmed();
        if (cells[2].trimmed().isEmpty() || field.isEmpty() || !knownFields.contains(field))
            return fail(BuiltCondition::Field);
        const QChar letter = firstLetter(field);
        const Operator* op = findOperator(cells[3]);
        const QString value = cells[4];
        const QString join = joiningSql(cells[6]);
        QString piece;
        QString used = value;
        if (letter == u's' || letter == u'i' || letter == u'f' || letter == u'd') {
            if (!op || !operatorsFor(field).contains(cells[3])) return fail(BuiltCondition::Operator);
            used = text16(op->before) + value + text16(op->after);
        }
        const QString tail = QStringLiteral(" ") + join + QStringLiteral(" ");
        if (letter == u's') {
            piece = sqlquote::likeTerm(field, QString::fromUtf16(op->before), value,
                                       QString::fromUtf16(op->after));
        } else if (letter == u'i' || letter == u'f') {
            const QString number = value.trimmed();
            if (!(letter == u'i' ? isInteger(number) : isNumber(number))) return fail(BuiltCondition::Value);
            used = number;
            piece = u'(' + field + u' ' + text16(op->sql) + u' ' + number + u')';
        } else if (letter == u'd') {
            const QString text = value.trimmed();
            const QDate day = QDate::fromString(text, DateFormat);
            if (!day.isValid() || day.toString(DateFormat) != text) return fail(BuiltCondition::Value);
            used = text;
            if (cells[3] == u"等于")
                piece = u'(' + field + QStringLiteral(" >= #") + text + QStringLiteral("# AND ") + field +
                        QStringLiteral(" < #") + day.addDays(1).toString(DateFormat) + QStringLiteral("#)");
            else
                piece = u'(' + field + u' ' + text16(op->sql) + QStringLiteral(" #") + text +
                        QStringLiteral("#)");
        }
        if (!piece.isEmpty()) pieces += piece + tail;
        b.sqlRows << QStringList{cells[0], cells[1], field, op ? text16(op->sql) : QString(),
                                 used,     cells[5], join,  cells[7],
                                 cells[8]};
        saved << cells.mid(0, MultiSearchColumns);
    }
    b.condition = u'(' + pieces + u')';
    QStringList items;
    for (const QString& cell : saved) items << quoted(cell);
    b.savedRows = items.join(u',');
    return b;
}

QString encodeSavedRows(const QList<QStringList>& rows) {
    QStringList items;
    for (const QStringList& row : rows)
        for (int c = 0; c < MultiSearchColumns; ++c) items << quoted(c < row.size() ? row[c] : QString());
    return items.join(u',');
}

QStringList splitDelimited(const QString& text) {
    QStringList items;
    const qsizetype n = text.size();
    qsizetype p = 0;
    const auto skipBlanks = [&] {
        while (p < n && isBlank(text[p])) ++p;
    };
    skipBlanks();
    while (p < n && text[p] != QChar(0)) {
        QString item;
        if (text[p] == u'"') {
            ++p;
            while (p < n) {
                if (text[p] == u'"') {
                    ++p;
                    if (p >= n || text[p] != u'"') break;
                }
                item += text[p];
                ++p;
            }
        } else {
            const qsizetype start = p;
            while (p < n && !isBlank(text[p]) && text[p] != u',' && text[p] != QChar(0)) ++p;
            item = text.mid(start, p - start);
        }
        items << item;
        skipBlanks();
        if (p < n && text[p] == u',') {
            if (p + 1 >= n) items << QString();
            ++p;
            skipBlanks();
        }
    }
    return items;
}

QList<QStringList> decodeSavedRows(const QString& text) {
    QList<QStringList> rows;
    if (!text.contains(u',')) return rows;
    const QStringList items = splitDelimited(text);
    for (qsizetype i = 0; i < items.size(); i += MultiSearchColumns) {
        QStringList row = items.mid(i, MultiSearchColumns);
        while (row.size() < MultiSearchColumns) row << QString();
        rows << row;
    }
    return rows;
}

QString columnStatement(int moduleCode, QStringView rights, int dataVersion) {
    QString withheld;
    const auto without = [&withheld](std::initializer_list<const char*> fields) {
        for (const char* f : fields)
            withheld += QStringLiteral(" AND (sFieldName<>'") + QLatin1StringView(f) + QStringLiteral("')");
    };
    if ((moduleCode == 6025 || moduleCode == 6012) && !granted(rights, 6)) without({"fReserve1"});
    if (moduleCode == 6072 && !granted(rights, 17)) without({"fMoney"});
    if (moduleCode == 7012 && !granted(rights, 17))
        without({"fEachPrice", "fTotalPrice", "fdisprice", "fRealTotalPrice"});
    if ((moduleCode == 7001 || moduleCode == 7015) && dataVersion > 1006 && !granted(rights, 6))
        without({"fpromoney", "fbusinmoney", "fGrossprofit"});
    return QStringLiteral("SELECT * FROM TllMyFiled_f WHERE (iUnshowD<>1) AND (iSerNo=") +
           QString::number(moduleCode) + QStringLiteral(") AND (iFieldInput=0)") + withheld +
           QStringLiteral(" ORDER BY iNo");
}

}  // namespace customquery
