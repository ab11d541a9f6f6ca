#include "sheets/sheetreader.h"

#include <fcntl.h>
#include <freexl.h>
#include <minizip/unzip.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "sheets/sheetcells.h"
#include "sheets/sheetmessages.h"
#include "sheets/xlsformats.h"

namespace sheets {

namespace {

// Thrown inside the reader and turned into the result at its door.
struct Refusal {
    const ui::MessageText* message;
    QString reason;
};

[[noreturn]] void refuse(const ui::MessageText& message, const QString& reason) {
    throw Refusal{&message, reason};
}
[[noreturn]] void broken(const QString& reason) {
    refuse(client::msg::ReadBroken, reason);
}
[[noreturn]] void tooLarge(const QString& reason) {
    refuse(client::msg::ReadTooLarge, reason);
}

const QByteArray XlsxMagic("PK\x03\x04", 4);
const QByteArray XlsMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

// The cells that hold a text, gathered in any order and laid out as a table at the end.
class CellCollector {
public:
    explicit CellCollector(const SheetLimits& limits) : m_limits(limits) {}

    // row and column from 0; the format's code, empty for none ("General").
    // shown: the text the cell shows in its format, where it has one (a number's).
    void add(qint64 row, qint64 column, QString text, QString format = QString(), QString shown = QString()) {
        if (row < 0 || column < 0) broken(QStringLiteral("单元格位置无效"));
        if (row >= m_limits.maxRows) tooLarge(QStringLiteral("超过%1行").arg(m_limits.maxRows));
        if (column >= m_limits.maxColumns) tooLarge(QStringLiteral("超过%1列").arg(m_limits.maxColumns));
        const bool formatted = !format.isEmpty() && format != General;
        if (text.isEmpty() && !formatted) return;
        if (qint64(m_cells.size()) >= m_limits.maxCells)
            tooLarge(QStringLiteral("超过%1个单元格").arg(m_limits.maxCells));
        // An empty cell with a format keeps it without making the table any larger.
        if (!text.isEmpty()) {
            m_rows = std::max(m_rows, int(row) + 1);
            m_columns = std::max(m_columns, int(column) + 1);
        }
        if (shown == text) shown.clear();
        m_cells.push_back({int(row), int(column), std::move(text), formatted ? std::move(format) : QString(),
                           std::move(shown)});
    }

    // A cell that holds a value the reader cannot read: it is in the table, empty, and listed.
    void addUnreadable(qint64 row, qint64 column) {
        add(row, column, QString());
        m_rows = std::max(m_rows, int(row) + 1);
        m_columns = std::max(m_columns, int(column) + 1);
        m_unreadable.append({int(row), int(column)});
    }

    SheetTable table() {
        if (qint64(m_rows) * m_columns > m_limits.maxCells)
            tooLarge(QStringLiteral("%1行×%2列").arg(m_rows).arg(m_columns));
        SheetTable t;
        t.columnCount = m_columns;
        t.rows.reserve(m_rows);
        t.formats.reserve(m_rows);
        for (int r = 0; r < m_rows; ++r) {
            QStringList row;
            row.resize(m_columns);
            t.rows.append(row);
            t.formats.append(QStringList(m_columns, General));
        }
        for (Cell& c : m_cells) {
            if (c.row >= m_rows || c.column >= m_columns) continue;
            t.rows[c.row][c.column] = std::move(c.text);
            if (!c.format.isEmpty()) t.formats[c.row][c.column] = std::move(c.format);
            if (!c.shown.isEmpty()) t.shownTexts.insert({c.row, c.column}, std::move(c.shown));
        }
        m_cells.clear();
        t.unreadable = std::move(m_unreadable);
        return t;
    }

private:
    struct Cell {
        int row;
        int column;
        QString text;
        QString format;
        QString shown;
    };
    const QString General = QStringLiteral("General");
    const SheetLimits& m_limits;
    std::vector<Cell> m_cells;
    QList<std::pair<int, int>> m_unreadable;
    int m_rows = 0;
    int m_columns = 0;
};

// ---- .xlsx ----

// The zip archive in memory, for minizip's file functions.
struct MemoryStream {
    const QByteArray* data;
    ZPOS64_T pos = 0;
};

voidpf memoryOpen(voidpf, const void* stream, int) {
    return const_cast<void*>(stream);
}
uLong memoryRead(voidpf, voidpf stream, void* buf, uLong size) {
    auto* m = static_cast<MemoryStream*>(stream);
    const ZPOS64_T total = ZPOS64_T(m->data->size());
    const ZPOS64_T n = m->pos >= total ? 0 : std::min<ZPOS64_T>(size, total - m->pos);
    std::memcpy(buf, m->data->constData() + m->pos, size_t(n));
    m->pos += n;
    return uLong(n);
}
uLong memoryWrite(voidpf, voidpf, const void*, uLong) {
    return 0;
}
ZPOS64_T memoryTell(voidpf, voidpf stream) {
    return static_cast<MemoryStream*>(stream)->pos;
}
long memorySeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* m = static_cast<MemoryStream*>(stream);
    const ZPOS64_T total = ZPOS64_T(m->data->size());
    ZPOS64_T base = 0;
    switch (origin) {
        case ZLIB_FILEFUNC_SEEK_SET:
            base = 0;
            break;
        case ZLIB_FILEFUNC_SEEK_CUR:
            base = m->pos;
            break;
        case ZLIB_FILEFUNC_SEEK_END:
            base = total;
            break;
        default:
            return -1;
    }
    if (offset > total || base + offset > total) return -1;
    m->pos = base + offset;
    return 0;
}
int memoryClose(voidpf, voidpf) {
    return 0;
}
int memoryError(voidpf, voidpf) {
    return 0;
}

// The parts of the package, read through the bounds.
class Package {
public:
    Package(const QByteArray& bytes, const SheetLimits& limits) : m_stream{&bytes}, m_limits(limits) {
        zlib_filefunc64_def io{memoryOpen, memoryRead,  memoryWrite, memoryTell,
                               memorySeek, memoryClose, memoryError, nullptr};
        m_zip = unzOpen2_64(&m_stream, &io);
        if (!m_zip) broken(QStringLiteral("文件结构无法识别"));
        unz_global_info64 info;
        if (unzGetGlobalInfo64(m_zip, &info) != UNZ_OK) broken(QStringLiteral("压缩包的目录无法读取"));
        if (info.number_entry > ZPOS64_T(m_limits.maxEntries))
            tooLarge(QStringLiteral("压缩包有%1个条目").arg(info.number_entry));
    }
    ~Package() { unzClose(m_zip); }
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    // The expanded part; std::nullopt when the package has no such part. Names compare without
    // regard to case, as the package format has them.
    std::optional<QByteArray> part(const QString& name) {
        if (name.isEmpty() || unzLocateFile(m_zip, name.toUtf8().constData(), 2) != UNZ_OK)
            return std::nullopt;
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            broken(QStringLiteral("无法读取其中的部件：") + name);
        if (info.uncompressed_size > ZPOS64_T(m_limits.maxEntryBytes))
            tooLarge(QStringLiteral("部件解压后超出上限：") + name);
        if (unzOpenCurrentFile(m_zip) != UNZ_OK) broken(QStringLiteral("无法打开其中的部件：") + name);
        QByteArray data;
        data.reserve(qsizetype(info.uncompressed_size));
        char chunk[65536];
        for (;;) {
            const int n = unzReadCurrentFile(m_zip, chunk, sizeof chunk);
            if (n < 0) {
                unzCloseCurrentFile(m_zip);
                broken(QStringLiteral("部件已损坏：") + name);
            }
            if (n == 0) break;
            m_expanded += n;
            if (data.size() + n > m_limits.maxEntryBytes || m_expanded > m_limits.maxExpandedBytes) {
                unzCloseCurrentFile(m_zip);
                tooLarge(QStringLiteral("部件解压后超出上限：") + name);
            }
            data.append(chunk, n);
        }
        // Also where a damaged entry shows: its checksum does not match.
        if (unzCloseCurrentFile(m_zip) != UNZ_OK) broken(QStringLiteral("部件已损坏：") + name);
        return data;
    }

private:
    MemoryStream m_stream;
    const SheetLimits& m_limits;
    unzFile m_zip = nullptr;
    qint64 m_expanded = 0;
};

// An XML part: no document type declarations (none of a workbook's parts has one, and they are
// where entity tricks live).
class Xml : public QXmlStreamReader {
public:
    Xml(const QByteArray& data, QString name) : QXmlStreamReader(data), m_name(std::move(name)) {}

    // The next start element, or false at the end of the document.
    bool nextStart() {
        while (!atEnd()) {
            const TokenType t = readNext();
            if (t == DTD) broken(m_name + QStringLiteral("：含有文档类型声明"));
            if (t == StartElement) return true;
        }
        check();
        return false;
    }
    void check() const {
        if (hasError())
            // In one pass: a part's name holding "%2" stays as it is.
            broken(QStringLiteral("%1：XML格式错误（第%2行第%3列）")
                       .arg(m_name, QString::number(lineNumber()), QString::number(columnNumber())));
    }
    QString attr(QLatin1StringView name) const { return attributes().value(name).toString(); }
    // The relationship id of an element, whatever prefix its namespace has.
    QString relationshipId() const {
        for (const QXmlStreamAttribute& a : attributes())
            if (a.name() == QLatin1String("id") && !a.namespaceUri().isEmpty()) return a.value().toString();
        return QString();
    }
    // The text of the current element and its children, leaving out phonetic runs.
    QString elementText() {
        QString text;
        int depth = 1, skip = 0;
        while (depth > 0 && !atEnd()) {
            const TokenType t = readNext();
            if (t == DTD) broken(m_name + QStringLiteral("：含有文档类型声明"));
            if (t == StartElement) {
                ++depth;
                if (skip || name() == QLatin1String("rPh")) ++skip;
            } else if (t == EndElement) {
                --depth;
                if (skip) --skip;
            } else if (t == Characters && !skip) {
                text += QXmlStreamReader::text();
            }
        }
        check();
        return text;
    }

private:
    QString m_name;
};

// Texts in the parts escape characters XML cannot carry as _xHHHH_.
QString unescapeText(const QString& text) {
    if (!text.contains(QLatin1String("_x"))) return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('_') && i + 6 < text.size() && text.at(i + 1) == QLatin1Char('x') &&
            text.at(i + 6) == QLatin1Char('_')) {
            bool ok = false;
            const uint code = QStringView(text).mid(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                out += QChar(char16_t(code));
                i += 6;
                continue;
            }
        }
        out += text.at(i);
    }
    return out;
}

// Where a relationship's target lies in the package: relative to the folder of the part that
// names it, or from the root when it starts with '/'.
QString resolveTarget(const QString& base, const QString& target) {
    if (target.startsWith(QLatin1Char('/'))) return target.mid(1);
    QString folder = base.left(base.lastIndexOf(QLatin1Char('/')) + 1);
    const QStringList parts = QString(folder + target).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QStringList out;
    for (const QString& p : parts) {
        if (p == QLatin1String("..")) {
            if (!out.isEmpty()) out.removeLast();
        } else if (p != QLatin1String(".")) {
            out.append(p);
        }
    }
    return out.join(QLatin1Char('/'));
}

QString relsOf(const QString& part) {
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

// Relationships of a part: id to target, and the target of the first of each type (by the last
// segment of the type's URI).
struct Relations {
    QHash<QString, QString> byId;
    QHash<QString, QString> byType;
    QHash<QString, QString> typeById;
};

Relations readRelations(Package& pkg, const QString& part) {
    Relations r;
    const QString name = relsOf(part);
    const std::optional<QByteArray> data = pkg.part(name);
    if (!data) return r;
    Xml xml(*data, name);
    while (xml.nextStart()) {
        if (xml.name() != QLatin1String("Relationship")) continue;
        if (xml.attr(QLatin1StringView("TargetMode")) == QLatin1String("External")) continue;
        const QString target = resolveTarget(part, xml.attr(QLatin1StringView("Target")));
        const QString type = xml.attr(QLatin1StringView("Type")).section(QLatin1Char('/'), -1);
        r.byId.insert(xml.attr(QLatin1StringView("Id")), target);
        r.typeById.insert(xml.attr(QLatin1StringView("Id")), type);
        if (!r.byType.contains(type)) r.byType.insert(type, target);
    }
    return r;
}

// The cell styles (the sheet's "s" attribute indexes them): what each shows of a number, and its
// number format's code.
struct CellStyle {
    DateKind kind = DateKind::None;
    QString format;
};

std::vector<CellStyle> readStyles(Package& pkg, const QString& name) {
    std::vector<CellStyle> styles;
    if (name.isEmpty()) return styles;
    const std::optional<QByteArray> data = pkg.part(name);
    if (!data) return styles;
    Xml xml(*data, name);
    QHash<int, QString> custom;
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType t = xml.readNext();
        if (t == QXmlStreamReader::DTD) broken(name + QStringLiteral("：含有文档类型声明"));
        if (t == QXmlStreamReader::EndElement && xml.name() == QLatin1String("cellXfs")) inCellXfs = false;
        if (t != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("numFmt")) {
            if (custom.size() >= 65536) tooLarge(QStringLiteral("数字格式过多"));
            custom.insert(xml.attr(QLatin1StringView("numFmtId")).toInt(),
                          xml.attr(QLatin1StringView("formatCode")));
        } else if (xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = true;
        } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
            if (styles.size() >= 65536) tooLarge(QStringLiteral("单元格样式过多"));
            const int id = xml.attr(QLatin1StringView("numFmtId")).toInt();
            if (custom.contains(id)) {
                const QString code = custom.value(id);
                styles.push_back({dateKindOfCode(code), code});
            } else {
                styles.push_back({builtinDateKind(id), builtinFormatCode(id)});
            }
        }
    }
    xml.check();
    return styles;
}

QStringList readSharedStrings(Package& pkg, const QString& name, const SheetLimits& limits) {
    QStringList strings;
    if (name.isEmpty()) return strings;
    const std::optional<QByteArray> data = pkg.part(name);
    if (!data) return strings;
    Xml xml(*data, name);
    while (xml.nextStart()) {
        if (xml.name() != QLatin1String("si")) continue;
        if (strings.size() >= limits.maxSharedStrings)
            tooLarge(QStringLiteral("超过%1个共享文本").arg(limits.maxSharedStrings));
        strings.append(unescapeText(xml.elementText()));
    }
    return strings;
}

// "B12" to row 11, column 1; false when it is no cell reference.
bool parseReference(QStringView ref, qint64& row, qint64& column) {
    qsizetype i = 0;
    qint64 col = 0;
    while (i < ref.size() && ref.at(i).isLetter() && ref.at(i).unicode() < 128) {
        col = col * 26 + (ref.at(i).toUpper().unicode() - 'A' + 1);
        if (col > (1 << 24)) return false;
        ++i;
    }
    if (i == 0 || i == ref.size()) return false;
    bool ok = false;
    const qint64 r = ref.mid(i).toLongLong(&ok);
    if (!ok || r < 1) return false;
    row = r - 1;
    column = col - 1;
    return true;
}

// The text of a text cell: shared, inline, or a formula's text result; nullopt for a cell of
// another type.
std::optional<QString> textOf(const QString& type, const QString& value, const QString& inlineText,
                              const QStringList& shared) {
    if (type == QLatin1String("s")) {
        bool ok = false;
        const int index = value.trimmed().toInt(&ok);
        if (!ok || index < 0 || index >= shared.size()) broken(QStringLiteral("共享文本的序号超出范围"));
        return shared.at(index);
    }
    if (type == QLatin1String("inlineStr")) return unescapeText(inlineText);
    if (type == QLatin1String("str")) return unescapeText(value);
    return std::nullopt;
}

// A cell's text, and in shown what a text or a number shows in the cell's format.
QString valueText(const QString& type, const QString& value, const QString& inlineText, int style,
                  const QStringList& shared, const std::vector<CellStyle>& styles, DateSystem system,
                  QString& shown) {
    const bool styled = style >= 0 && size_t(style) < styles.size();
    if (const std::optional<QString> text = textOf(type, value, inlineText, shared)) {
        if (styled) shown = formattedText(*text, styles[size_t(style)].format);
        return *text;
    }
    if (type == QLatin1String("e")) return unescapeText(value);
    if (type == QLatin1String("b"))
        return value.trimmed() == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    if (type == QLatin1String("d")) {
        const QDateTime at = QDateTime::fromString(value.trimmed(), Qt::ISODate);
        if (!at.isValid()) return value;
        return at.time() == QTime(0, 0) ? at.date().toString(QStringLiteral("yyyy-MM-dd"))
                                        : at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    if (value.isEmpty()) return QString();
    bool ok = false;
    const double number = value.trimmed().toDouble(&ok);
    if (!ok) return value;
    const DateKind kind = styled ? styles[size_t(style)].kind : DateKind::None;
    // A built-in format known only by its id (the East Asian dates) shows as its kind says.
    if (styled && !styles[size_t(style)].format.isEmpty())
        shown = formattedNumber(number, styles[size_t(style)].format, system);
    return kind != DateKind::None ? dateText(number, system, kind) : numberText(number);
}

void readSheet(Package& pkg, const QString& name, const QStringList& shared,
               const std::vector<CellStyle>& styles, DateSystem system, CellCollector& cells) {
    const std::optional<QByteArray> data = pkg.part(name);
    if (!data) broken(QStringLiteral("缺少部件：") + name);
    Xml xml(*data, name);
    qint64 row = -1, column = -1;
    while (xml.nextStart()) {
        if (xml.name() == QLatin1String("row")) {
            const QString r = xml.attr(QLatin1StringView("r"));
            bool ok = false;
            const qint64 n = r.toLongLong(&ok);
            row = ok && n >= 1 ? n - 1 : row + 1;
            column = -1;
            continue;
        }
        if (xml.name() != QLatin1String("c")) continue;
        qint64 r = std::max<qint64>(row, 0), c = column + 1;
        const QString ref = xml.attr(QLatin1StringView("r"));
        if (!ref.isEmpty() && !parseReference(ref, r, c)) broken(QStringLiteral("单元格位置无效：") + ref);
        column = c;
        const QString type = xml.attr(QLatin1StringView("t"));
        const QString s = xml.attr(QLatin1StringView("s"));
        const int style = s.isEmpty() ? 0 : s.toInt();
        QString value, inlineText;
        int depth = 1;
        while (depth > 0 && !xml.atEnd()) {
            const QXmlStreamReader::TokenType t = xml.readNext();
            if (t == QXmlStreamReader::StartElement) {
                if (xml.name() == QLatin1String("v")) {
                    value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                } else if (xml.name() == QLatin1String("is")) {
                    inlineText = xml.elementText();
                } else {
                    ++depth;
                }
            } else if (t == QXmlStreamReader::EndElement) {
                --depth;
            } else if (t == QXmlStreamReader::DTD) {
                broken(name + QStringLiteral("：含有文档类型声明"));
            }
        }
        xml.check();
        QString shown;
        QString text = valueText(type, value, inlineText, style, shared, styles, system, shown);
        cells.add(r, c, std::move(text),
                  style >= 0 && size_t(style) < styles.size() ? styles[size_t(style)].format : QString(),
                  std::move(shown));
    }
}

SheetTable readXlsxPackage(const QByteArray& bytes, const SheetLimits& limits, int sheetIndex) {
    Package pkg(bytes, limits);
    const Relations root = readRelations(pkg, QString());
    QString workbook = root.byType.value(QStringLiteral("officeDocument"));
    if (workbook.isEmpty()) workbook = QStringLiteral("xl/workbook.xml");
    const std::optional<QByteArray> wbData = pkg.part(workbook);
    if (!wbData) broken(QStringLiteral("缺少工作簿部件"));

    DateSystem system = DateSystem::From1900;
    QStringList sheetIds, sheetNames;
    QList<bool> visible;
    {
        Xml xml(*wbData, workbook);
        while (xml.nextStart()) {
            if (xml.name() == QLatin1String("workbookPr")) {
                const QString v = xml.attr(QLatin1StringView("date1904")).toLower();
                if (v == QLatin1String("1") || v == QLatin1String("true")) system = DateSystem::From1904;
            } else if (xml.name() == QLatin1String("sheet")) {
                sheetIds << xml.relationshipId();
                sheetNames << xml.attr(QLatin1StringView("name"));
                const QString state = xml.attr(QLatin1StringView("state"));
                visible << (state.isEmpty() || state == QLatin1String("visible"));
                if (sheetIds.last().isEmpty()) broken(QStringLiteral("工作表没有对应的部件"));
            }
        }
    }
    if (sheetIds.isEmpty()) broken(QStringLiteral("工作簿中没有工作表"));
    const Relations rels = readRelations(pkg, workbook);
    // Chart sheets hold no cells: the sheet read is a worksheet.
    QList<bool> worksheets;
    for (const QString& id : std::as_const(sheetIds))
        worksheets << (rels.typeById.value(id) != QLatin1String("chartsheet"));
    if (sheetIndex < 0) sheetIndex = shownSheet(visible, worksheets);
    if (sheetIndex < 0 || sheetIndex >= sheetIds.size()) broken(QStringLiteral("没有指定的工作表"));
    const QString sheet = rels.byId.value(sheetIds.at(sheetIndex));
    if (sheet.isEmpty()) broken(QStringLiteral("工作表没有对应的部件"));
    const std::vector<CellStyle> styles = readStyles(pkg, rels.byType.value(QStringLiteral("styles")));
    const QStringList shared =
        readSharedStrings(pkg, rels.byType.value(QStringLiteral("sharedStrings")), limits);
    CellCollector cells(limits);
    readSheet(pkg, sheet, shared, styles, system, cells);
    SheetTable table = cells.table();
    table.sheetNames = sheetNames;
    table.sheetName = sheetNames.at(sheetIndex);
    return table;
}

// ---- .xls ----

class XlsFile {
public:
    ~XlsFile() {
        if (m_handle) freexl_close(m_handle);
    }
    const void* m_handle = nullptr;
};

// The library's value of a cell as its text.
QString xlsText(const FreeXL_CellValue& cell) {
    switch (cell.type) {
        case FREEXL_CELL_INT:
            return QString::number(cell.value.int_value);
        case FREEXL_CELL_DOUBLE:
            return numberText(cell.value.double_value);
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
            return cell.value.text_value ? QString::fromUtf8(cell.value.text_value) : QString();
        default:
            return QString();
    }
}

// The table of the cells the file's own records give.
SheetTable xlsTable(const XlsCells& own, const SheetLimits& limits) {
    CellCollector cells(limits);
    QList<qint64> keys = own.formats.keys() + own.values.keys();
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    for (const qint64 key : std::as_const(keys)) {
        const qint64 row = key / 65536, column = key % 65536;
        const QString format = own.formats.value(key);
        const auto value = own.values.constFind(key);
        if (value == own.values.cend())
            cells.add(row, column, QString(), format);
        else if (value->has_value())
            cells.add(row, column, **value, format, own.shown.value(key));
        else
            cells.addUnreadable(row, column);
    }
    SheetTable table = cells.table();
    table.sheetNames = own.sheetNames;
    table.sheetName = own.sheetName;
    return table;
}

// Refuses a compound file that is locked: by a password to open it, or by an encryption this
// reader does not undo. A workbook encrypted with the format's default password is not locked.
void refuseLocked(const QByteArray& file) {
    switch (xlsLock(file)) {
        case XlsLock::None:
            return;
        case XlsLock::Password:
            refuse(client::msg::ReadProtected, QString());
        case XlsLock::EncryptedPackage:
            refuse(client::msg::ReadEncrypted, QStringLiteral("这是加密保存的Excel工作簿（.xlsx）"));
        case XlsLock::Obfuscated:
            refuse(client::msg::ReadEncrypted, QStringLiteral("这是用Excel 95的方式加密的工作簿"));
        case XlsLock::Unsupported:
            refuse(client::msg::ReadEncrypted, QStringLiteral("工作簿的加密方式无法识别"));
    }
}

SheetTable readXlsFile(const QString& path, const SheetLimits& limits) {
    QByteArray raw;
    {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly) && f.size() <= limits.maxFileBytes) raw = f.readAll();
    }
    // A password hides the cells from the library, which then calls the file broken.
    refuseLocked(raw);
    // The cells come from the file's own records; the library reads only a workbook they do not
    // give: its first sheet, its cells as "General".
    if (const std::optional<XlsCells> own = raw.isEmpty() ? std::nullopt : readXlsCells(raw))
        return xlsTable(*own, limits);
    if (!raw.isEmpty() && isOldExcelVersion(raw)) refuse(client::msg::ReadOldVersion, QString());
    if (const QString reason = raw.isEmpty() ? QString() : xlsUnreadableReason(raw); !reason.isEmpty())
        broken(reason);
    XlsFile file;
    const QByteArray local = QFile::encodeName(path);
    if (freexl_open(local.constData(), &file.m_handle) != FREEXL_OK) broken(QStringLiteral("工作簿无法读取"));
    unsigned int info = 0;
    if (freexl_get_info(file.m_handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
        info == FREEXL_BIFF_OBFUSCATED)
        refuse(client::msg::ReadProtected, QString());
    unsigned int sheets = 0;
    if (freexl_get_info(file.m_handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
        broken(QStringLiteral("工作簿中没有工作表"));
    if (freexl_select_active_worksheet(file.m_handle, 0) != FREEXL_OK)
        broken(QStringLiteral("工作表无法读取"));
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(file.m_handle, &rows, &columns) != FREEXL_OK)
        broken(QStringLiteral("工作表无法读取"));
    // The format itself keeps a sheet within 65536 rows by 256 columns.
    CellCollector cells(limits);
    if (qint64(rows) * columns > limits.maxCells)
        tooLarge(QStringLiteral("%1行×%2列").arg(rows).arg(columns));
    if (qint64(rows) > limits.maxRows) tooLarge(QStringLiteral("超过%1行").arg(limits.maxRows));
    if (int(columns) > limits.maxColumns) tooLarge(QStringLiteral("超过%1列").arg(limits.maxColumns));
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(file.m_handle, r, c, &cell) != FREEXL_OK)
                broken(QStringLiteral("单元格无法读取"));
            cells.add(r, c, xlsText(cell));
        }
    }
    SheetTable table = cells.table();
    const char* name = nullptr;
    if (freexl_get_worksheet_name(file.m_handle, 0, &name) == FREEXL_OK && name)
        table.sheetName = QString::fromUtf8(name);
    return table;
}

// Why a file could not be opened or read, in the words of the messages.
QString openFailure(const QFile& file) {
    const QFileInfo info(file.fileName());
    if (!info.exists()) return QStringLiteral("文件不存在");
    if (info.isDir()) return QStringLiteral("这是一个文件夹");
    if (!info.isReadable()) return QStringLiteral("没有读取该文件的权限");
    return QStringLiteral("读取文件时出错");
}

// The refusals the .xls reader's child hands back, by their number from 1.
const ui::MessageText* const ChildRefusals[] = {&client::msg::ReadBroken, &client::msg::ReadTooLarge,
                                                &client::msg::ReadProtected, &client::msg::ReadEncrypted,
                                                &client::msg::ReadOldVersion};

SheetReadResult refused(const Refusal& r, const QString& name) {
    SheetReadResult result;
    result.error = r.message;
    result.args = r.reason.isEmpty() ? QStringList{name} : QStringList{name, r.reason};
    return result;
}

SheetReadResult accepted(SheetTable table) {
    SheetReadResult result;
    result.ok = true;
    result.table = std::move(table);
    return result;
}

}  // namespace

void SheetReadResult::showError(QWidget* parent) const {
    if (!ok && error) ui::Dialogs::show(parent, *error, args);
}

SheetReadResult SheetReader::read(const QString& path) const {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused({&client::msg::ReadCannotOpen, openFailure(file)}, path);
    if (file.size() > m_limits.maxFileBytes)
        return refused({&client::msg::ReadTooLarge, QStringLiteral("%1字节").arg(file.size())}, path);
    if (file.peek(8).startsWith(XlsMagic)) {
        file.close();
        return readXls(path);
    }
    QByteArray bytes;
    try {
        bytes = file.readAll();
    } catch (const std::bad_alloc&) {
        return refused({&client::msg::ReadTooLarge, QStringLiteral("内存不足")}, path);
    }
    if (file.error() != QFileDevice::NoError)
        return refused({&client::msg::ReadCannotOpen, openFailure(file)}, path);
    return readXlsx(bytes, path);
}

SheetReadResult SheetReader::readXlsx(const QByteArray& bytes, const QString& name) const {
    if (bytes.size() > m_limits.maxFileBytes)
        return refused({&client::msg::ReadTooLarge, QStringLiteral("%1字节").arg(bytes.size())}, name);
    if (!bytes.startsWith(XlsxMagic)) {
        try {
            if (bytes.startsWith(XlsMagic)) refuseLocked(bytes);
            // Excel 4.0 and older saved plain record streams, which other spreadsheets still open.
            if (isOldExcelVersion(bytes)) refuse(client::msg::ReadOldVersion, QString());
        } catch (const Refusal& r) {
            return refused(r, name);
        }
        return refused({&client::msg::ReadBroken, QStringLiteral("无法识别的文件格式")}, name);
    }
    try {
        return accepted(readXlsxPackage(bytes, m_limits, m_sheet));
    } catch (const Refusal& r) {
        return refused(r, name);
    } catch (const std::bad_alloc&) {
        return refused({&client::msg::ReadTooLarge, QStringLiteral("内存不足")}, name);
    }
}

// The .xls library trusts lengths it reads from the file (a crafted file makes it read far past
// its buffers), so it runs in a child process that hands the table back through a pipe: a file
// that crashes it is refused like any broken one, and the client's memory is never at stake.
SheetReadResult SheetReader::readXls(const QString& path) const {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return refused({&client::msg::ReadCannotOpen, QStringLiteral("系统资源不足")}, path);
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return refused({&client::msg::ReadCannotOpen, QStringLiteral("系统资源不足")}, path);
    }
    if (child == 0) {
        close(fds[0]);
        QByteArray out;
        {
            QDataStream stream(&out, QIODevice::WriteOnly);
            try {
                const SheetTable table = readXlsFile(path, m_limits);
                stream << qint32(0) << qint32(table.columnCount) << table.rows << table.formats
                       << table.unreadable << table.shownTexts << table.sheetNames << table.sheetName;
            } catch (const Refusal& r) {
                const auto kind = std::find(std::begin(ChildRefusals), std::end(ChildRefusals), r.message);
                stream << qint32(kind == std::end(ChildRefusals) ? 1 : kind - std::begin(ChildRefusals) + 1)
                       << r.reason;
            } catch (const std::bad_alloc&) {
                stream << qint32(2) << QStringLiteral("内存不足");
            }
        }
        for (qsizetype done = 0; done < out.size();) {
            const ssize_t n = ::write(fds[1], out.constData() + done, size_t(out.size() - done));
            if (n <= 0) _exit(1);
            done += n;
        }
        _exit(0);
    }
    close(fds[1]);
    QByteArray in;
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fds[0], chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        in.append(chunk, qsizetype(n));
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return refused({&client::msg::ReadBroken, QStringLiteral("工作簿无法读取")}, path);
    QDataStream stream(in);
    qint32 kind = -1;
    stream >> kind;
    if (kind == 0) {
        SheetTable table;
        qint32 columns = 0;
        stream >> columns >> table.rows >> table.formats >> table.unreadable >> table.shownTexts >>
            table.sheetNames >> table.sheetName;
        table.columnCount = columns;
        if (stream.status() == QDataStream::Ok) return accepted(std::move(table));
    } else if (kind >= 1 && kind <= qint32(std::size(ChildRefusals))) {
        QString reason;
        stream >> reason;
        return refused({ChildRefusals[kind - 1], reason}, path);
    }
    return refused({&client::msg::ReadBroken, QStringLiteral("工作簿无法读取")}, path);
}

}  // namespace sheets
