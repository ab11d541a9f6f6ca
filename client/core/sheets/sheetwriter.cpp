#include "sheets/sheetwriter.h"

#include <sys/stat.h>
#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <cmath>
#include <cstdio>
#include <optional>

#include "query/numbers.h"

namespace sheets {

namespace {

constexpr int MaxCellText = 32767;

lxw_datetime toLxw(const QDate& d, const QTime& t) {
    lxw_datetime v{};
    v.year = d.year();
    v.month = d.month();
    v.day = d.day();
    v.hour = t.hour();
    v.min = t.minute();
    v.sec = t.second() + t.msec() / 1000.0;
    return v;
}

// Dates the workbook cannot hold as dates (before 1900) and the empty date.
bool emptyDate(const QDate& d) {
    return !d.isValid() || d == QDate(1899, 12, 30);
}

// "_xHHHH_" in a part's text is an escaped character; a literal one keeps its underscore as
// "_x005F_", the way the readers undo it.
QString escapedText(const QString& text) {
    if (!text.contains(QLatin1StringView("_x"))) return text;
    static const QRegularExpression escape(QStringLiteral("_(?=x[0-9A-Fa-f]{4}_)"));
    QString out = text;
    return out.replace(escape, QStringLiteral("_x005F_"));
}

// A figure as a list shows it with a sign or a unit: "99.7%", "¥1,234.50", "12.5元". Its value and
// the number format that shows it back as it stands; nothing for anything else.
struct ShownFigure {
    double value = 0;
    QByteArray format;
    // A rate: the figure and its percent sign, nothing else ("90%", "-12.5%").
    bool rate = false;
};

std::optional<ShownFigure> figureWithUnit(const QString& shown) {
    static const QString currencies = QStringLiteral("¥￥$");
    QStringView body(shown);
    QString prefix, suffix;
    if (!body.isEmpty() && currencies.contains(body.front())) {
        prefix = body.first(1).toString();
        body = body.mid(1);
    }
    const bool percent = body.endsWith(u'%');
    if (percent) {
        body.chop(1);
    } else {
        // A unit word after the figure ("元", "万元", "天"), not a Latin letter (no "1E5").
        qsizetype unit = 0;
        while (unit < 3 && unit < body.size() &&
               body.at(body.size() - 1 - unit).category() == QChar::Letter_Other)
            ++unit;
        suffix = body.last(unit).toString();
        body.chop(unit);
    }
    // Thousands in groups of three, only between digits of the whole part.
    static const QRegularExpression grouped(QStringLiteral("^-?[0-9]{1,3}(,[0-9]{3})+(\\.[0-9]+)?$"));
    const bool thousands = body.contains(u',');
    if (thousands && !grouped.match(body).hasMatch()) return std::nullopt;
    QString number = body.toString();
    number.remove(u',');
    if (prefix.isEmpty() && suffix.isEmpty() && !percent && !thousands) return std::nullopt;
    const std::optional<double> value = numbers::parse(number);
    const qsizetype point = number.indexOf(u'.');
    const int decimals = point < 0 ? 0 : int(number.size() - point - 1);
    if (!value || number.isEmpty() || numbers::formatFixed(*value, decimals) != number) return std::nullopt;
    const auto literal = [](const QString& text) {
        return text.isEmpty() ? QByteArray() : '"' + text.toUtf8() + '"';
    };
    QByteArray code = literal(prefix) + (thousands ? "#,##0" : "0");
    if (decimals > 0) code += '.' + QByteArray(decimals, '0');
    code += percent ? QByteArray("%") : literal(suffix);
    return ShownFigure{percent ? *value / 100 : *value, code, percent && prefix.isEmpty()};
}

}  // namespace

SheetWriter::SheetWriter(QString target) : m_target(std::move(target)) {}

SheetWriter::~SheetWriter() {
    abandon();
}

bool SheetWriter::begin(const QString& firstSheet) {
    const QFileInfo info(m_target);
    QTemporaryFile temp(info.absolutePath() + QStringLiteral("/.") + info.completeBaseName() +
                        QStringLiteral(".XXXXXX.tmp"));
    temp.setAutoRemove(false);
    if (!temp.open()) {
        // Missing, a file, or not ours to write: for the user the same.
        m_error = QStringLiteral("文件夹不能写入：%1").arg(QDir::toNativeSeparators(info.absolutePath()));
        return false;
    }
    m_temp = temp.fileName();
    temp.close();
    // The finished file gets the permissions a new file of the user gets, not the temporary's.
    const mode_t mask = umask(0);
    umask(mask);
    chmod(QFile::encodeName(m_temp).constData(), 0666 & ~mask);
    m_book = workbook_new(QFile::encodeName(m_temp).constData());
    if (m_book)
        m_sheet = workbook_add_worksheet(
            m_book, firstSheet.isEmpty() ? nullptr : firstSheet.left(31).toUtf8().constData());
    if (!m_book || !m_sheet) {
        m_error = QStringLiteral("无法新建工作簿。");
        abandon();
        return false;
    }
    return true;
}

bool SheetWriter::addSheet(const QString& name) {
    if (!m_book) return false;
    lxw_worksheet* sheet = workbook_add_worksheet(m_book, name.left(31).toUtf8().constData());
    if (!sheet) {
        if (m_error.isEmpty()) m_error = QStringLiteral("无法添加工作表：%1").arg(name);
        return false;
    }
    m_sheet = sheet;
    return true;
}

lxw_format* SheetWriter::format(const char* code) {
    const QByteArray key(code);
    if (lxw_format* f = m_formats.value(key)) return f;
    lxw_format* f = workbook_add_format(m_book);
    format_set_num_format(f, code);
    m_formats.insert(key, f);
    return f;
}

void SheetWriter::check(int result) {
    if (result != LXW_NO_ERROR && m_error.isEmpty())
        m_error = QStringLiteral("写入工作簿时出错（%1）。").arg(result);
}

void SheetWriter::setColumnWidth(int column, int pixels) {
    if (!m_sheet || pixels <= 0) return;
    check(worksheet_set_column_pixels(m_sheet, lxw_col_t(column), lxw_col_t(column), uint32_t(pixels),
                                      nullptr));
}

void SheetWriter::setRowHeight(int row, double points) {
    if (!m_sheet) return;
    check(worksheet_set_row(m_sheet, lxw_row_t(row), points, nullptr));
}

void SheetWriter::writeString(int row, int column, const QString& text, lxw_format* format) {
    QString cut = text;
    if (cut.size() > MaxCellText) {
        cut.truncate(MaxCellText);
        if (cut.back().isHighSurrogate()) cut.chop(1);
    }
    check(worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(column),
                                 escapedText(cut).toUtf8().constData(), format));
}

void SheetWriter::writeText(int row, int column, const QString& text) {
    if (!m_sheet || text.isEmpty()) return;
    writeString(row, column, text, nullptr);
}

void SheetWriter::writeNumber(int row, int column, double value) {
    if (!m_sheet) return;
    if (!std::isfinite(value)) return writeText(row, column, QString::number(value));
    // The decimals the value's text has, fixed: "General" writes a figure past eleven digits in
    // exponent form (1E+15).
    const QString text = numbers::plainText(value);
    const qsizetype point = text.indexOf(u'.');
    const QByteArray code = point < 0 ? QByteArray("0") : "0." + QByteArray(text.size() - point - 1, '0');
    check(
        worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(column), value, format(code.constData())));
}

void SheetWriter::writeDate(int row, int column, const QDate& date) {
    if (!m_sheet || emptyDate(date)) return;
    if (date.year() < 1900 || date.year() > 9999) return writeText(row, column, date.toString(Qt::ISODate));
    lxw_datetime v = toLxw(date, QTime(0, 0));
    check(worksheet_write_datetime(m_sheet, lxw_row_t(row), lxw_col_t(column), &v, format("yyyy-mm-dd")));
}

void SheetWriter::writeDateTime(int row, int column, const QDateTime& dateTime) {
    if (!m_sheet || !dateTime.isValid() || emptyDate(dateTime.date())) return;
    const QDate d = dateTime.date();
    if (d.year() < 1900 || d.year() > 9999)
        return writeText(row, column, dateTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    lxw_datetime v = toLxw(d, dateTime.time());
    check(worksheet_write_datetime(m_sheet, lxw_row_t(row), lxw_col_t(column), &v,
                                   format("yyyy-mm-dd hh:mm:ss")));
}

void SheetWriter::writeNumber(int row, int column, double value, const QString& formatCode) {
    if (!m_sheet) return;
    if (!std::isfinite(value)) return writeText(row, column, QString::number(value));
    const QByteArray code = formatCode.isEmpty() ? QByteArray("General") : formatCode.toUtf8();
    check(
        worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(column), value, format(code.constData())));
}

void SheetWriter::writeTextCell(int row, int column, const QString& text) {
    if (!m_sheet) return;
    if (text.isEmpty()) {
        check(worksheet_write_blank(m_sheet, lxw_row_t(row), lxw_col_t(column), format("@")));
        return;
    }
    writeString(row, column, text, format("@"));
}

void SheetWriter::writeShown(int row, int column, const QString& shown, ColumnKind kind) {
    if (!m_sheet) return;
    if (shown.isEmpty() && kind != ColumnKind::Text) return;
    if (kind == ColumnKind::Figure) {
        // Only a text the number shows back as it stands: no lost leading zero, no digit past what a
        // double holds, no exponent.
        const std::optional<double> value = numbers::parse(shown);
        const qsizetype point = shown.indexOf(u'.');
        const int decimals = point < 0 ? 0 : int(shown.size() - point - 1);
        if (value && numbers::formatFixed(*value, decimals) == shown) {
            const QByteArray code = decimals == 0 ? QByteArray("0") : "0." + QByteArray(decimals, '0');
            check(worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(column), *value,
                                         format(code.constData())));
            return;
        }
    }
    if (kind == ColumnKind::Date) {
        // The date and the time apart: a day's midnight need not exist in the local time zone.
        const QDate day = QDate::fromString(shown.left(10), QStringLiteral("yyyy-MM-dd"));
        const QStringView rest = QStringView(shown).mid(10);
        QTime time(0, 0);
        const char* code = "yyyy-mm-dd";
        if (rest.size() == 6 && rest.front() == u' ') {
            time = QTime::fromString(rest.mid(1), QStringLiteral("hh:mm"));
            code = "yyyy-mm-dd hh:mm";
        } else if (rest.size() == 9 && rest.front() == u' ') {
            time = QTime::fromString(rest.mid(1), QStringLiteral("hh:mm:ss"));
            code = "yyyy-mm-dd hh:mm:ss";
        } else if (!rest.isEmpty()) {
            time = QTime();
        }
        if (day.isValid() && time.isValid() && shown.size() >= 10) {
            if (emptyDate(day)) return;
            if (day.year() >= 1900) {
                lxw_datetime v = toLxw(day, time);
                check(worksheet_write_datetime(m_sheet, lxw_row_t(row), lxw_col_t(column), &v, format(code)));
                return;
            }
        }
    } else {
        // A rate, an amount with its currency or its unit: the number, shown as the list shows it. A
        // rate is a figure wherever it is held: a text column of rates ("90%") would leave a
        // spreadsheet nothing to average.
        const std::optional<ShownFigure> figure = figureWithUnit(shown);
        if (figure && (kind == ColumnKind::Figure || figure->rate)) {
            check(worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(column), figure->value,
                                         format(figure->format.constData())));
            return;
        }
    }
    writeTextCell(row, column, shown);
}

void SheetWriter::setColumnChars(int column, double characters) {
    if (!m_sheet || characters <= 0) return;
    check(worksheet_set_column(m_sheet, lxw_col_t(column), lxw_col_t(column), characters, nullptr));
}

void SheetWriter::writeValue(int row, int column, const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Double:
        case QMetaType::Float:
            return writeNumber(row, column, value.toDouble());
        case QMetaType::QDate:
            return writeDate(row, column, value.toDate());
        case QMetaType::QDateTime:
            return writeDateTime(row, column, value.toDateTime());
        default:
            return writeText(row, column, value.toString());
    }
}

bool SheetWriter::commit() {
    if (!m_book) {
        if (m_error.isEmpty()) m_error = QStringLiteral("the workbook was not started");
        return false;
    }
    if (!m_error.isEmpty()) {
        abandon();
        return false;
    }
    const lxw_error closed = workbook_close(m_book);
    m_book = nullptr;
    m_sheet = nullptr;
    m_formats.clear();
    if (closed != LXW_NO_ERROR) {
        m_error = QStringLiteral("工作簿没有写完，磁盘可能已满（%1）。").arg(int(closed));
        abandon();
        return false;
    }
    if (std::rename(QFile::encodeName(m_temp).constData(), QFile::encodeName(m_target).constData()) != 0) {
        m_error = QFileInfo(m_target).isDir() ? QStringLiteral("同名的文件夹已经存在。")
                                              : QStringLiteral("文件不能写入。");
        abandon();
        return false;
    }
    m_temp.clear();
    return true;
}

void SheetWriter::abandon() {
    if (m_book) lxw_workbook_free(m_book);
    m_book = nullptr;
    m_sheet = nullptr;
    m_formats.clear();
    if (!m_temp.isEmpty()) QFile::remove(m_temp);
    m_temp.clear();
}

}  // namespace sheets
