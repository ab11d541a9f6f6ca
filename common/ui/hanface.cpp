#include "hanface.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace hanface {
namespace {

quint16 read16(const QByteArray& b, qsizetype at) {
    if (at < 0 || at + 2 > b.size()) return 0;
    return quint16(quint8(b[at]) << 8 | quint8(b[at + 1]));
}
quint32 read32(const QByteArray& b, qsizetype at) {
    return quint32(read16(b, at)) << 16 | read16(b, at + 2);
}
void put16(QByteArray& b, quint16 v) {
    b.append(char(v >> 8));
    b.append(char(v & 0xFF));
}
void put32(QByteArray& b, quint32 v) {
    put16(b, quint16(v >> 16));
    put16(b, quint16(v & 0xFFFF));
}

struct Mapping {
    char32_t code;
    quint32 glyph;
};

// The Unicode map of a cmap table: its full-range subtable (format 12) where it has one, else its
// basic-plane one (format 4). Sorted by code.
std::vector<Mapping> readCharacterMap(const QByteArray& cmap) {
    std::vector<Mapping> out;
    qsizetype full = -1, basic = -1;
    for (int i = 0, n = read16(cmap, 2); i < n; ++i) {
        const qsizetype record = 4 + 8 * qsizetype(i);
        const quint16 platform = read16(cmap, record), encoding = read16(cmap, record + 2);
        const qsizetype offset = read32(cmap, record + 4);
        if (!(platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10)))) continue;
        const quint16 format = read16(cmap, offset);
        if (format == 12 && full < 0) full = offset;
        if (format == 4 && basic < 0) basic = offset;
    }
    if (full >= 0) {
        const quint32 groups = read32(cmap, full + 12);
        for (quint32 g = 0; g < groups; ++g) {
            const qsizetype at = full + 16 + 12 * qsizetype(g);
            if (at + 12 > cmap.size()) break;
            const quint32 start = read32(cmap, at), end = read32(cmap, at + 4), glyph = read32(cmap, at + 8);
            if (end < start || end > 0x10FFFF) continue;
            for (quint32 c = start; c <= end; ++c) out.push_back({char32_t(c), glyph + (c - start)});
        }
    } else if (basic >= 0) {
        const int segments = read16(cmap, basic + 6) / 2;
        const qsizetype ends = basic + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                        ranges = deltas + 2 * segments;
        for (int s = 0; s < segments; ++s) {
            const quint16 end = read16(cmap, ends + 2 * s), start = read16(cmap, starts + 2 * s);
            const quint16 delta = read16(cmap, deltas + 2 * s), range = read16(cmap, ranges + 2 * s);
            for (quint32 c = start; c <= end && c < 0xFFFF; ++c) {
                quint32 glyph = 0;
                if (range == 0) {
                    glyph = quint16(c + delta);
                } else if (const quint16 g =
                               read16(cmap, ranges + 2 * s + range + 2 * qsizetype(c - start))) {
                    glyph = quint16(g + delta);
                }
                if (glyph) out.push_back({char32_t(c), glyph});
            }
        }
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Mapping& a, const Mapping& b) { return a.code < b.code; });
    out.erase(std::unique(out.begin(), out.end(),
                          [](const Mapping& a, const Mapping& b) { return a.code == b.code; }),
              out.end());
    return out;
}

// A cmap of one full-range subtable (format 12), under the Unicode platform and Windows' full
// Unicode encoding.
QByteArray writeCharacterMap(const std::vector<Mapping>& map) {
    std::vector<std::array<quint32, 3>> groups;  // first code, last code, first glyph
    for (const Mapping& m : map) {
        if (!groups.empty()) {
            auto& last = groups.back();
            if (last[1] + 1 == m.code && last[2] + (m.code - last[0]) == m.glyph) {
                last[1] = m.code;
                continue;
            }
        }
        groups.push_back({quint32(m.code), quint32(m.code), m.glyph});
    }
    QByteArray t;
    put16(t, 0);
    put16(t, 2);
    for (const auto& [platform, encoding] : {std::pair{0, 4}, std::pair{3, 10}}) {
        put16(t, quint16(platform));
        put16(t, quint16(encoding));
        put32(t, 20);
    }
    put16(t, 12);
    put16(t, 0);
    put32(t, quint32(16 + 12 * groups.size()));
    put32(t, 0);
    put32(t, quint32(groups.size()));
    for (const auto& g : groups)
        for (quint32 v : g) put32(t, v);
    return t;
}

QByteArray writeNames(const QString& family, bool bold) {
    const QString style = bold ? QStringLiteral("Bold") : QStringLiteral("Regular");
    const QString postscript = QString(family).remove(u' ') + u'-' + style;
    const std::pair<quint16, QString> names[] = {
        {1, family}, {2, style}, {3, postscript}, {4, family + u' ' + style}, {6, postscript}};
    QByteArray records, strings;
    for (const auto& [id, text] : names) {
        QByteArray utf16;
        for (QChar ch : text) put16(utf16, ch.unicode());
        for (quint16 v :
             {quint16(3), quint16(1), quint16(0x409), id, quint16(utf16.size()), quint16(strings.size())})
            put16(records, v);
        strings += utf16;
    }
    QByteArray t;
    put16(t, 0);
    put16(t, quint16(std::size(names)));
    put16(t, quint16(6 + records.size()));
    return t + records + strings;
}

quint32 checksum(const QByteArray& data) {
    quint32 sum = 0;
    const auto* bytes = reinterpret_cast<const quint8*>(data.constData());
    const qsizetype whole = data.size() / 4 * 4;
    for (qsizetype i = 0; i < whole; i += 4)
        sum +=
            quint32(bytes[i]) << 24 | quint32(bytes[i + 1]) << 16 | quint32(bytes[i + 2]) << 8 | bytes[i + 3];
    quint32 tail = 0;
    for (qsizetype i = whole; i < whole + 4; ++i) tail = tail << 8 | (i < data.size() ? bytes[i] : 0);
    return sum + (whole < data.size() ? tail : 0);
}

// The tables as one font file, in tag order, each on a four-byte boundary.
QByteArray assemble(std::map<QByteArray, QByteArray> tables) {
    const bool outlinesInCff = tables.count("CFF ") || tables.count("CFF2");
    const auto count = quint16(tables.size());
    quint16 power = 1, log = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log;
    }
    if (auto head = tables.find("head"); head != tables.end() && head->second.size() >= 12)
        head->second.replace(8, 4, QByteArray(4, '\0'));
    qsizetype size = 12 + 16 * qsizetype(count);
    for (const auto& entry : tables) size += (entry.second.size() + 3) / 4 * 4;
    QByteArray file;
    file.reserve(size);
    put32(file, outlinesInCff ? 0x4F54544F : 0x00010000);
    for (quint16 v : {count, quint16(power * 16), log, quint16(count * 16 - power * 16)}) put16(file, v);
    qsizetype offset = 12 + 16 * qsizetype(count), headOffset = -1;
    quint32 whole = 0;
    for (const auto& [tag, data] : tables) {
        const quint32 sum = checksum(data);
        whole += sum;
        file += tag;
        put32(file, sum);
        put32(file, quint32(offset));
        put32(file, quint32(data.size()));
        if (tag == "head") headOffset = offset;
        offset += (data.size() + 3) / 4 * 4;
    }
    whole += checksum(file);
    for (const auto& entry : tables) {
        file += entry.second;
        file.append((4 - entry.second.size() % 4) % 4, '\0');
    }
    if (headOffset >= 0) {
        QByteArray adjustment;
        put32(adjustment, 0xB1B0AFBA - whole);
        file.replace(headOffset + 8, 4, adjustment);
    }
    return file;
}

// The tables a font file may hold: the required ones, those of either kind of outline, and the
// positioning, vertical and bitmap ones; not the substitutions (GSUB).
constexpr const char* FaceTables[] = {
    "BASE", "CFF ", "CFF2", "COLR", "CPAL", "EBDT", "EBLC", "GDEF", "GPOS", "JSTF", "MATH", "OS/2", "STAT",
    "SVG ", "VORG", "VVAR", "HVAR", "avar", "CBDT", "CBLC", "cvt ", "fpgm", "fvar", "gasp", "glyf", "gvar",
    "hdmx", "head", "hhea", "hmtx", "kern", "loca", "maxp", "post", "prep", "vhea", "vmtx"};

}  // namespace

QByteArray withoutSharedRadicals(const QRawFont& face, const QString& familyName, bool bold) {
    std::vector<Mapping> map = readCharacterMap(face.fontTable("cmap"));
    if (map.empty()) return {};
    // The glyphs some other character maps to.
    std::vector<bool> shared;
    for (const Mapping& m : map) {
        if (isRadical(m.code) || m.glyph > 0xFFFF) continue;
        if (m.glyph >= shared.size()) shared.resize(m.glyph + 1);
        shared[m.glyph] = true;
    }
    std::erase_if(map, [&](const Mapping& m) {
        return isRadical(m.code) && m.glyph < shared.size() && shared[m.glyph];
    });

    std::map<QByteArray, QByteArray> tables;
    for (const char* tag : FaceTables) {
        const QByteArray data = face.fontTable(tag);
        if (!data.isEmpty()) tables[QByteArray(tag)] = data;
    }
    if (!tables.count("head") || !tables.count("maxp") || !tables.count("hhea")) return {};
    tables["cmap"] = writeCharacterMap(map);
    tables["name"] = writeNames(familyName, bold);
    return assemble(std::move(tables));
}

QString sourceFamily() {
    // The face the machine gives simplified Chinese in, its own simplified-Chinese family first.
    static const QString source = [] {
        const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
        const auto own = std::find_if(chinese.cbegin(), chinese.cend(), [](const QString& f) {
            return f.endsWith(QStringLiteral(" SC")) && !f.contains(QStringLiteral("Mono"));
        });
        return own != chinese.cend() ? *own : chinese.value(0);
    }();
    return source;
}

QString family() {
    static const QString registered = [] {
        const QStringList chinese{sourceFamily()};
        if (chinese.first().isEmpty()) return QString();
        const QString name = QStringLiteral("Ordixdesk Han");
        // Made once per face and kept in the cache folder: reading and writing the face costs a
        // few hundred milliseconds, loading the kept file a few.
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                               QStringLiteral("/ordixdesk");
        QString family;
        QStringList kept;
        for (bool bold : {false, true}) {
            QFont font(chinese.first());
            font.setBold(bold);
            font.setPixelSize(16);
            const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::SimplifiedChinese);
            if (!raw.isValid()) continue;
            // The source's head table holds its whole-file checksum: another face, another file.
            const QByteArray key =
                QCryptographicHash::hash(QByteArray(raw.fontTable("head") + name.toUtf8() + "2"),
                                         QCryptographicHash::Sha1)
                    .toHex()
                    .left(16);
            const QString path = folder + QStringLiteral("/han-%1.otf").arg(QString::fromLatin1(key));
            kept << QFileInfo(path).fileName();
            int id = QFileInfo(path).size() > 0 ? QFontDatabase::addApplicationFont(path) : -1;
            if (id < 0) {
                const QByteArray data = withoutSharedRadicals(raw, name, bold);
                if (data.isEmpty()) continue;
                QDir().mkpath(folder);
                QSaveFile file(path);
                if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size()) file.commit();
                id = QFontDatabase::addApplicationFontFromData(data);
            }
            if (id >= 0 && family.isEmpty()) family = QFontDatabase::applicationFontFamilies(id).value(0);
        }
        // Faces kept for another installed face or an earlier making of ours are no longer read.
        QDir cache(folder);
        for (const QString& stale : cache.entryList({QStringLiteral("han-*.otf")}, QDir::Files))
            if (!kept.contains(stale)) cache.remove(stale);
        return family;
    }();
    return registered;
}

}  // namespace hanface
