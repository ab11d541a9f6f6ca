#include "reports/pdftextlayer.h"

#include <zlib.h>

#include <QBuffer>
#include <QFile>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QHash>
#include <QMap>
#include <QMutex>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QtEndian>
#include <optional>

namespace pdftextlayer {

namespace {

// The writer's files: one cross-reference table, objects "N 0 obj", fonts of type 0 whose
// descendant embeds a TrueType program and whose text map is a plain stream.
class Pdf {
public:
    explicit Pdf(QByteArray bytes) : m_bytes(std::move(bytes)) {}

    bool readIndex() {
        const qsizetype start = m_bytes.lastIndexOf("startxref");
        if (start < 0) return false;
        bool ok = false;
        m_xref = m_bytes.mid(start + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
        if (!ok || m_xref <= 0 || m_xref >= m_bytes.size() || !m_bytes.mid(m_xref).startsWith("xref"))
            return false;
        static const QRegularExpression section(QStringLiteral("^xref\\s+(\\d+)\\s+(\\d+)\\s+"));
        const QString head = QString::fromLatin1(m_bytes.mid(m_xref, 64));
        const QRegularExpressionMatch m = section.match(head);
        if (!m.hasMatch() || m.captured(1).toInt() != 0) return false;
        const int count = m.captured(2).toInt();
        qsizetype at = m_xref + m.capturedLength();
        for (int n = 0; n < count; ++n, at += 20) {
            const QByteArray entry = m_bytes.mid(at, 20);
            if (entry.size() < 18) return false;
            if (entry.at(17) == 'n') m_offsets.insert(n, entry.left(10).toLongLong());
        }
        const qsizetype trailer = m_bytes.indexOf("trailer", at);
        if (trailer < 0) return false;
        m_trailer = dictionaryAt(trailer + 7);
        return !m_offsets.isEmpty();
    }

    // The dictionary of object n, empty when there is none.
    QByteArray dictionary(int n) const {
        const qsizetype at = m_offsets.value(n, -1);
        if (at < 0) return {};
        const qsizetype open = m_bytes.indexOf("<<", at);
        const qsizetype end = m_bytes.indexOf("endobj", at);
        if (open < 0 || (end >= 0 && open > end)) return {};
        return dictionaryAt(open);
    }
    // The object a key of a dictionary refers to ("/Key 12 0 R"), -1 without one.
    static int reference(const QByteArray& dict, const char* key) {
        const QRegularExpression ref(
            QStringLiteral("/%1\\s*\\[?\\s*(\\d+)\\s+0\\s+R").arg(QLatin1String(key)));
        const QRegularExpressionMatch m = ref.match(QString::fromLatin1(dict));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
    static QString name(const QByteArray& dict, const char* key) {
        const QRegularExpression re(QStringLiteral("/%1\\s*/([^\\s/<>\\[\\]()]+)").arg(QLatin1String(key)));
        const QRegularExpressionMatch m = re.match(QString::fromLatin1(dict));
        return m.hasMatch() ? m.captured(1) : QString();
    }
    // The data of stream object n, inflated where it is compressed.
    std::optional<QByteArray> stream(int n) const {
        const qsizetype at = m_offsets.value(n, -1);
        if (at < 0) return std::nullopt;
        const QByteArray dict = dictionary(n);
        qsizetype data = m_bytes.indexOf("stream", at);
        if (data < 0) return std::nullopt;
        data += 6;
        if (m_bytes.mid(data, 2) == "\r\n")
            data += 2;
        else if (data < m_bytes.size() && m_bytes.at(data) == '\n')
            ++data;
        qint64 length = -1;
        const int lengthObject = reference(dict, "Length");
        static const QRegularExpression direct(QStringLiteral("/Length\\s+(\\d+)\\s*(?:/|>>)"));
        const QRegularExpressionMatch m = direct.match(QString::fromLatin1(dict));
        if (lengthObject >= 0) {
            const qsizetype o = m_offsets.value(lengthObject, -1);
            if (o < 0) return std::nullopt;
            const QList<QByteArray> words = m_bytes.mid(o, 64).simplified().split(' ');
            length = words.value(3).toLongLong();
        } else if (m.hasMatch()) {
            length = m.captured(1).toLongLong();
        }
        if (length < 0 || data + length > m_bytes.size()) return std::nullopt;
        const QByteArray raw = m_bytes.mid(data, length);
        if (!dict.contains("/FlateDecode")) return raw;
        return inflate(raw);
    }

    // What to append to the file to give the objects new contents: the objects, a table for them
    // and a trailer that points back to the table of before.
    QByteArray update(const QMap<int, QByteArray>& objects) const {
        QByteArray out;
        if (!m_bytes.endsWith('\n')) out += '\n';
        QMap<int, qsizetype> at;
        for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
            at.insert(it.key(), m_bytes.size() + out.size());
            out += QByteArray::number(it.key()) + " 0 obj\n" + it.value() + "\nendobj\n";
        }
        const qsizetype xref = m_bytes.size() + out.size();
        out += "xref\n0 1\n0000000000 65535 f \n";
        for (auto it = at.cbegin(); it != at.cend(); ++it)
            out += QByteArray::number(it.key()) + " 1\n" +
                   QByteArray::number(it.value()).rightJustified(10, '0') + " 00000 n \n";
        static const QRegularExpression prev(QStringLiteral("/Prev\\s+\\d+"));
        const QString rest = QString::fromLatin1(m_trailer.mid(2, m_trailer.size() - 4)).remove(prev);
        out += "trailer\n<<" + rest.trimmed().toLatin1() + "\n/Prev " + QByteArray::number(m_xref) +
               "\n>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
        return out;
    }

    QList<int> objects() const { return m_offsets.keys(); }

private:
    QByteArray dictionaryAt(qsizetype open) const {
        open = m_bytes.indexOf("<<", open);
        if (open < 0) return {};
        int depth = 0;
        for (qsizetype i = open; i + 1 < m_bytes.size(); ++i) {
            if (m_bytes.at(i) == '<' && m_bytes.at(i + 1) == '<') {
                ++depth;
                ++i;
            } else if (m_bytes.at(i) == '>' && m_bytes.at(i + 1) == '>') {
                ++i;
                if (--depth == 0) return m_bytes.mid(open, i + 1 - open);
            }
        }
        return {};
    }

    static std::optional<QByteArray> inflate(const QByteArray& raw) {
        z_stream z{};
        if (inflateInit(&z) != Z_OK) return std::nullopt;
        QByteArray out;
        char chunk[65536];
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.constData()));
        z.avail_in = uInt(raw.size());
        int result = Z_OK;
        while (result == Z_OK) {
            z.next_out = reinterpret_cast<Bytef*>(chunk);
            z.avail_out = sizeof chunk;
            result = ::inflate(&z, Z_NO_FLUSH);
            out.append(chunk, qsizetype(sizeof chunk - z.avail_out));
            if (out.size() > (64 << 20)) result = Z_DATA_ERROR;
        }
        inflateEnd(&z);
        if (result != Z_STREAM_END) return std::nullopt;
        return out;
    }

    QByteArray m_bytes;
    QHash<int, qsizetype> m_offsets;
    QByteArray m_trailer;
    qint64 m_xref = 0;
};

// The outline of each glyph of a TrueType program, by glyph index.
QList<QByteArray> glyphOutlines(const QByteArray& font) {
    QHash<QByteArray, std::pair<quint32, quint32>> tables;
    if (font.size() < 12) return {};
    const int count = qFromBigEndian<quint16>(font.constData() + 4);
    for (int i = 0; i < count && 12 + 16 * (i + 1) <= font.size(); ++i) {
        const char* entry = font.constData() + 12 + 16 * i;
        tables.insert(QByteArray(entry, 4),
                      {qFromBigEndian<quint32>(entry + 8), qFromBigEndian<quint32>(entry + 12)});
    }
    const auto table = [&](const char* tag) {
        const auto t = tables.value(tag, {0, 0});
        return qint64(t.first) + t.second <= font.size() ? font.mid(t.first, t.second) : QByteArray();
    };
    const QByteArray head = table("head"), loca = table("loca"), glyf = table("glyf");
    if (head.size() < 54) return {};
    const bool longOffsets = qFromBigEndian<qint16>(head.constData() + 50) != 0;
    const int step = longOffsets ? 4 : 2;
    QList<QByteArray> outlines;
    for (qsizetype i = 0; (i + 2) * step <= loca.size(); ++i) {
        const char* p = loca.constData() + i * step;
        const quint32 from =
            longOffsets ? qFromBigEndian<quint32>(p) : quint32(qFromBigEndian<quint16>(p)) * 2;
        const quint32 to =
            longOffsets ? qFromBigEndian<quint32>(p + step) : quint32(qFromBigEndian<quint16>(p + step)) * 2;
        outlines << (to > from && to <= quint32(glyf.size()) ? glyf.mid(from, to - from) : QByteArray());
    }
    return outlines;
}

// The codes a text map gives characters.
QSet<int> mappedCodes(const QByteArray& cmap) {
    QSet<int> codes;
    const QString text = QString::fromLatin1(cmap);
    static const QRegularExpression block(QStringLiteral("beginbf(char|range)(.*?)endbf\\1"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression hex(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>"));
    for (auto b = block.globalMatch(text); b.hasNext();) {
        const QRegularExpressionMatch m = b.next();
        const bool range = m.captured(1) == QLatin1String("range");
        for (const QString& line : m.captured(2).split(u'\n')) {
            const QRegularExpressionMatch h = hex.match(line);
            if (!h.hasMatch()) continue;
            const int first = h.captured(1).toInt(nullptr, 16);
            const int last = range ? h.captured(2).toInt(nullptr, 16) : first;
            for (int c = first; c <= last && c - first < 65536; ++c) codes.insert(c);
        }
    }
    return codes;
}

// The characters beyond the Basic Multilingual Plane a face maps, with their glyphs (its
// character map's segmented coverage, format 12).
QList<std::pair<char32_t, quint32>> wideCharacters(const QRawFont& face) {
    QList<std::pair<char32_t, quint32>> found;
    const QByteArray cmap = face.fontTable("cmap");
    if (cmap.size() < 4) return found;
    const int count = qFromBigEndian<quint16>(cmap.constData() + 2);
    for (int i = 0; i < count && 4 + 8 * (i + 1) <= cmap.size(); ++i) {
        const quint32 offset = qFromBigEndian<quint32>(cmap.constData() + 4 + 8 * i + 4);
        if (offset + 16 > quint32(cmap.size()) || qFromBigEndian<quint16>(cmap.constData() + offset) != 12)
            continue;
        const quint32 groups = qFromBigEndian<quint32>(cmap.constData() + offset + 12);
        for (quint32 g = 0; g < groups && offset + 16 + 12 * (g + 1) <= quint32(cmap.size()); ++g) {
            const char* p = cmap.constData() + offset + 16 + 12 * g;
            const quint32 first = qFromBigEndian<quint32>(p), last = qFromBigEndian<quint32>(p + 4),
                          glyph = qFromBigEndian<quint32>(p + 8);
            for (quint32 c = std::max<quint32>(first, 0x10000); c <= last && c <= 0x10FFFF; ++c)
                if (found.size() < 100000) found.append({char32_t(c), glyph + (c - first)});
        }
        break;
    }
    return found;
}

// The face of the machine whose PostScript name the PDF gives its font.
std::optional<QRawFont> faceNamed(const QString& postscriptName) {
    static QMutex lock;
    static QHash<QString, QRawFont> faces;
    const QMutexLocker locked(&lock);
    if (faces.isEmpty()) {
        for (const QString& family : QFontDatabase::families()) {
            for (const QString& style : QFontDatabase::styles(family)) {
                const QRawFont face = QRawFont::fromFont(QFontDatabase::font(family, style, 12));
                if (!face.isValid()) continue;
                const QByteArray names = face.fontTable("name");
                if (names.size() < 6) continue;
                const int count = qFromBigEndian<quint16>(names.constData() + 2);
                const int strings = qFromBigEndian<quint16>(names.constData() + 4);
                for (int i = 0; i < count && 6 + 12 * (i + 1) <= names.size(); ++i) {
                    const char* r = names.constData() + 6 + 12 * i;
                    if (qFromBigEndian<quint16>(r + 6) != 6) continue;
                    const int platform = qFromBigEndian<quint16>(r);
                    const int length = qFromBigEndian<quint16>(r + 8),
                              offset = qFromBigEndian<quint16>(r + 10);
                    if (strings + offset + length > names.size()) continue;
                    const QByteArray raw = names.mid(strings + offset, length);
                    QString ps;
                    if (platform == 3 || platform == 0)
                        for (qsizetype k = 0; k + 1 < raw.size(); k += 2)
                            ps += QChar(qFromBigEndian<quint16>(raw.constData() + k));
                    else
                        ps = QString::fromLatin1(raw);
                    if (!ps.isEmpty() && !faces.contains(ps)) faces.insert(ps, face);
                }
            }
        }
    }
    const auto it = faces.constFind(postscriptName);
    if (it == faces.cend()) return std::nullopt;
    return *it;
}

// The characters of the face's glyphs beyond the plane, by the outline the writer gives each.
QHash<QByteArray, char32_t> probeOutlines(const QRawFont& face, const QString& baseFont) {
    const QList<std::pair<char32_t, quint32>> wide = wideCharacters(face);
    QHash<QByteArray, char32_t> byOutline;
    if (wide.isEmpty()) return byOutline;
    QList<quint32> glyphs;
    QList<char32_t> characters;
    QSet<quint32> seen;
    for (const auto& [c, g] : wide) {
        if (g == 0 || seen.contains(g)) continue;
        seen.insert(g);
        glyphs << g;
        characters << c;
    }
    QByteArray probe;
    {
        QBuffer out(&probe);
        out.open(QIODevice::WriteOnly);
        QPdfWriter writer(&out);
        QPainter painter(&writer);
        QGlyphRun run;
        run.setRawFont(face);
        run.setGlyphIndexes(glyphs);
        run.setPositions(QList<QPointF>(glyphs.size(), QPointF(100, 100)));
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
    Pdf pdf(probe);
    if (!pdf.readIndex()) return byOutline;
    for (int n : pdf.objects()) {
        const QByteArray font = pdf.dictionary(n);
        if (!font.contains("/Type0") || Pdf::name(font, "BaseFont") != baseFont) continue;
        const int descriptor =
            Pdf::reference(pdf.dictionary(Pdf::reference(font, "DescendantFonts")), "FontDescriptor");
        const std::optional<QByteArray> program =
            pdf.stream(Pdf::reference(pdf.dictionary(descriptor), "FontFile2"));
        if (!program) continue;
        // The writer numbers a font's glyphs in the order they are first drawn, after glyph 0.
        const QList<QByteArray> outlines = glyphOutlines(*program);
        for (qsizetype k = 1; k < outlines.size() && k - 1 < characters.size(); ++k)
            if (!outlines.at(k).isEmpty() && !byOutline.contains(outlines.at(k)))
                byOutline.insert(outlines.at(k), characters.at(k - 1));
    }
    return byOutline;
}

// The probe of each face once.
QHash<QByteArray, char32_t> probed(const QRawFont& face, const QString& baseFont) {
    static QMutex lock;
    static QHash<QString, QHash<QByteArray, char32_t>> probes;
    const QMutexLocker locked(&lock);
    const auto it = probes.constFind(baseFont);
    if (it != probes.cend()) return *it;
    return *probes.insert(baseFont, probeOutlines(face, baseFont));
}

QByteArray utf16Hex(char32_t c) {
    const char16_t units[2] = {QChar::highSurrogate(c), QChar::lowSurrogate(c)};
    QByteArray hex;
    for (char16_t u : units) hex += QByteArray::number(u, 16).rightJustified(4, '0').toUpper();
    return hex;
}

}  // namespace

bool complete(const QString& pdfPath) {
    QFile file(pdfPath);
    if (!file.open(QIODevice::ReadOnly)) return false;
    Pdf pdf(file.readAll());
    file.close();
    if (!pdf.readIndex()) return false;
    QMap<int, QByteArray> updated;
    for (int n : pdf.objects()) {
        const QByteArray font = pdf.dictionary(n);
        if (!font.contains("/Type0")) continue;
        const int toUnicode = Pdf::reference(font, "ToUnicode");
        const int descriptor =
            Pdf::reference(pdf.dictionary(Pdf::reference(font, "DescendantFonts")), "FontDescriptor");
        const std::optional<QByteArray> map = pdf.stream(toUnicode);
        const std::optional<QByteArray> program =
            pdf.stream(Pdf::reference(pdf.dictionary(descriptor), "FontFile2"));
        if (!map || !program || !map->contains("endcmap")) continue;
        const QSet<int> mapped = mappedCodes(*map);
        const QList<QByteArray> outlines = glyphOutlines(*program);
        QList<int> missing;
        for (qsizetype g = 1; g < outlines.size(); ++g)
            if (!mapped.contains(int(g)) && !outlines.at(g).isEmpty()) missing << int(g);
        if (missing.isEmpty()) continue;
        const QString baseFont = Pdf::name(font, "BaseFont");
        const std::optional<QRawFont> face = faceNamed(baseFont);
        if (!face) continue;
        const QHash<QByteArray, char32_t> byOutline = probed(*face, baseFont);
        QByteArrayList entries;
        for (int g : missing) {
            const auto it = byOutline.constFind(outlines.at(g));
            if (it == byOutline.cend()) continue;
            entries << "<" + QByteArray::number(g, 16).rightJustified(4, '0').toUpper() + "> <" +
                           utf16Hex(*it) + ">";
        }
        if (entries.isEmpty()) continue;
        QByteArray added;
        // A block holds at most 100 entries.
        for (qsizetype from = 0; from < entries.size(); from += 100) {
            const QByteArrayList part = entries.mid(from, 100);
            added += QByteArray::number(part.size()) + " beginbfchar\n" + part.join('\n') + "\nendbfchar\n";
        }
        QByteArray text = *map;
        text.insert(text.lastIndexOf("endcmap"), added);
        updated.insert(toUnicode, "<< /Length " + QByteArray::number(text.size()) + " >>\nstream\n" + text +
                                      "\nendstream");
    }
    if (updated.isEmpty()) return true;
    QFile out(pdfPath);
    const QByteArray bytes = pdf.update(updated);
    return out.open(QIODevice::Append) && out.write(bytes) == bytes.size();
}

void complete(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        complete(printer.outputFileName());
}

}  // namespace pdftextlayer
