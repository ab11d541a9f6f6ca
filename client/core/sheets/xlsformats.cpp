#include "sheets/xlsformats.h"

#include <QCryptographicHash>
#include <QList>
#include <QSet>
#include <QStringDecoder>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <functional>

#include "sheets/sheetcells.h"

namespace sheets {

namespace {

constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 FreeSector = 0xFFFFFFFF;

// Little-endian reads that answer false instead of reading past the data.
bool u16At(const QByteArray& data, qint64 at, quint16& out) {
    if (at < 0 || at + 2 > data.size()) return false;
    const auto* p = reinterpret_cast<const uchar*>(data.constData() + at);
    out = quint16(p[0] | (p[1] << 8));
    return true;
}

bool u32At(const QByteArray& data, qint64 at, quint32& out) {
    if (at < 0 || at + 4 > data.size()) return false;
    const auto* p = reinterpret_cast<const uchar*>(data.constData() + at);
    out = quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
    return true;
}

// The compound-document container: sectors, the sector allocation table (FAT), the directory.
class CompoundFile {
public:
    explicit CompoundFile(const QByteArray& file) : m_file(file) {}

    // The named stream's bytes (the name compared without regard to case).
    std::optional<QByteArray> stream(const QString& name) {
        if (!readHeader() || !readFat()) return std::nullopt;
        const std::optional<QByteArray> directory =
            chain(m_firstDirectory, m_fat, m_sectorSize, sectorReader());
        if (!directory) return std::nullopt;
        quint32 rootStart = 0, rootSize = 0;
        for (qint64 at = 0; at + 128 <= directory->size(); at += 128) {
            quint16 nameBytes = 0;
            quint32 start = 0, size = 0;
            if (!u16At(*directory, at + 0x40, nameBytes) || !u32At(*directory, at + 0x74, start) ||
                !u32At(*directory, at + 0x78, size))
                return std::nullopt;
            const char type = directory->at(at + 0x42);
            if (type == 5) {
                rootStart = start;
                rootSize = size;
                continue;
            }
            if (type != 2 || nameBytes < 2 || nameBytes > 64) continue;
            const QString entry = QString::fromUtf16(
                reinterpret_cast<const char16_t*>(directory->constData() + at), nameBytes / 2 - 1);
            if (entry.compare(name, Qt::CaseInsensitive) != 0) continue;
            std::optional<QByteArray> bytes;
            if (size < m_miniCutoff) {
                const std::optional<QByteArray> mini = chain(rootStart, m_fat, m_sectorSize, sectorReader());
                const std::optional<QList<quint32>> miniFat = table(m_firstMiniFat);
                if (!mini || !miniFat) return std::nullopt;
                const QByteArray ministream = mini->left(rootSize);
                bytes = chain(start, *miniFat, m_miniSectorSize,
                              [&](quint32 sector) -> std::optional<QByteArray> {
                                  const qint64 at = qint64(sector) * m_miniSectorSize;
                                  if (at + m_miniSectorSize > ministream.size()) return std::nullopt;
                                  return ministream.mid(at, m_miniSectorSize);
                              });
            } else {
                bytes = chain(start, m_fat, m_sectorSize, sectorReader());
            }
            if (!bytes || bytes->size() < qint64(size)) return std::nullopt;
            return bytes->left(size);
        }
        return std::nullopt;
    }

private:
    using SectorReader = std::function<std::optional<QByteArray>(quint32)>;

    SectorReader sectorReader() const {
        return [this](quint32 sector) -> std::optional<QByteArray> {
            const qint64 at = (qint64(sector) + 1) * m_sectorSize;
            if (at + m_sectorSize > m_file.size()) return std::nullopt;
            return m_file.mid(at, m_sectorSize);
        };
    }

    bool readHeader() {
        static const char Magic[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
        if (m_file.size() < 512 || std::memcmp(m_file.constData(), Magic, 8) != 0) return false;
        quint16 shift = 0, miniShift = 0;
        if (!u16At(m_file, 0x1E, shift) || !u16At(m_file, 0x20, miniShift)) return false;
        if ((shift != 9 && shift != 12) || miniShift != 6) return false;
        m_sectorSize = 1 << shift;
        m_miniSectorSize = 1 << miniShift;
        return u32At(m_file, 0x2C, m_fatSectors) && u32At(m_file, 0x30, m_firstDirectory) &&
               u32At(m_file, 0x38, m_miniCutoff) && u32At(m_file, 0x3C, m_firstMiniFat) &&
               u32At(m_file, 0x44, m_firstDifat);
    }

    // The FAT from the sector list of the header and of the DIFAT sectors.
    bool readFat() {
        const qint64 most = m_file.size() / m_sectorSize + 1;
        if (qint64(m_fatSectors) > most) return false;
        QList<quint32> sectors;
        for (int i = 0; i < 109 && sectors.size() < qint64(m_fatSectors); ++i) {
            quint32 s = 0;
            if (!u32At(m_file, 0x4C + 4 * i, s)) return false;
            sectors << s;
        }
        quint32 difat = m_firstDifat;
        QSet<quint32> seen;
        while (sectors.size() < qint64(m_fatSectors)) {
            if (difat == EndOfChain || difat == FreeSector || seen.contains(difat)) return false;
            seen.insert(difat);
            const std::optional<QByteArray> block = sectorReader()(difat);
            if (!block) return false;
            const int entries = m_sectorSize / 4 - 1;
            for (int i = 0; i < entries && sectors.size() < qint64(m_fatSectors); ++i) {
                quint32 s = 0;
                u32At(*block, 4 * i, s);
                sectors << s;
            }
            u32At(*block, 4 * entries, difat);
        }
        for (const quint32 s : sectors) {
            const std::optional<QByteArray> block = sectorReader()(s);
            if (!block) return false;
            for (int i = 0; i < m_sectorSize / 4; ++i) {
                quint32 next = 0;
                u32At(*block, 4 * i, next);
                m_fat << next;
            }
        }
        return true;
    }

    // A table of sector numbers kept in a chain of sectors (the mini FAT).
    std::optional<QList<quint32>> table(quint32 start) {
        if (start == EndOfChain) return QList<quint32>();
        const std::optional<QByteArray> bytes = chain(start, m_fat, m_sectorSize, sectorReader());
        if (!bytes) return std::nullopt;
        QList<quint32> out;
        for (qint64 at = 0; at + 4 <= bytes->size(); at += 4) {
            quint32 v = 0;
            u32At(*bytes, at, v);
            out << v;
        }
        return out;
    }

    // The sectors of a chain, in order; a chain that loops or leaves its table is refused.
    std::optional<QByteArray> chain(quint32 start, const QList<quint32>& fat, int sectorSize,
                                    const SectorReader& read) const {
        QByteArray out;
        quint32 sector = start;
        const qint64 most = m_file.size() / sectorSize + 1;
        for (qint64 n = 0; sector != EndOfChain; ++n) {
            if (n > most || sector >= quint32(fat.size())) return std::nullopt;
            const std::optional<QByteArray> block = read(sector);
            if (!block) return std::nullopt;
            out += *block;
            sector = fat.at(sector);
        }
        return out;
    }

    const QByteArray& m_file;
    int m_sectorSize = 512, m_miniSectorSize = 64;
    quint32 m_fatSectors = 0, m_firstDirectory = 0, m_miniCutoff = 4096, m_firstMiniFat = 0, m_firstDifat = 0;
    QList<quint32> m_fat;
};

struct Record {
    quint16 type = 0;
    qint64 at = 0;  // of the record's data
    quint16 length = 0;
};

// The record at pos of the workbook stream, or none past its end.
std::optional<Record> recordAt(const QByteArray& book, qint64 pos) {
    Record r;
    if (!u16At(book, pos, r.type) || !u16At(book, pos + 2, r.length)) return std::nullopt;
    r.at = pos + 4;
    if (r.at + r.length > book.size()) return std::nullopt;
    return r;
}

// A BIFF8 unicode string at the offset: its count of characters (16-bit, or 8-bit in a sheet's
// name), its flags, its characters.
QString unicodeString(const QByteArray& data, qint64 at, qint64 end, bool shortCount = false) {
    quint16 count = 0;
    if (shortCount) {
        if (at + 2 > end) return QString();
        count = quint8(data.at(at++));
    } else if (!u16At(data, at, count) || at + 3 > end) {
        return QString();
    } else {
        at += 2;
    }
    const bool wide = (data.at(at) & 0x01) != 0;
    at += 1;
    QString text;
    for (int i = 0; i < count; ++i) {
        quint16 unit = 0;
        if (wide) {
            if (at + 2 > end || !u16At(data, at, unit)) break;
            at += 2;
        } else {
            if (at + 1 > end) break;
            unit = quint8(data.at(at));
            at += 1;
        }
        text += QChar(char16_t(unit));
    }
    return text;
}

// The byte strings of the BIFF5 format (Excel 5.0 and 95) are in the workbook's code page, which
// its CODEPAGE record names; without one they are in the Western Windows code page.
class CodePage {
public:
    explicit CodePage(quint16 page = 1252) {
        if (page == 1252 || page == 0x8001) return;  // the table below
        if (page == 0x8000) {
            m_decoder = QStringDecoder("macintosh");
        } else if (page == 367) {
            m_latin1 = true;
        } else {
            m_decoder = QStringDecoder(QByteArray("windows-" + QByteArray::number(page)).constData());
            if (!m_decoder.isValid())
                m_decoder = QStringDecoder(QByteArray("cp" + QByteArray::number(page)).constData());
        }
        // A code page no decoder knows reads as 1252: its ASCII range right at least.
    }

    QString decode(QByteArrayView bytes) {
        if (m_decoder.isValid()) {
            m_decoder.resetState();
            return m_decoder.decode(bytes);
        }
        QString out;
        out.reserve(bytes.size());
        for (const char b : bytes) {
            const quint8 c = quint8(b);
            out += QChar(!m_latin1 && c >= 0x80 && c < 0xA0 ? Windows1252[c - 0x80] : char16_t(c));
        }
        return out;
    }

private:
    // Where Windows-1252 differs from Latin-1; unassigned bytes read as themselves.
    static constexpr char16_t Windows1252[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QStringDecoder m_decoder;
    bool m_latin1 = false;
};

// A BIFF5 byte string at the offset: its count of bytes (8- or 16-bit), then the bytes, cut at end.
QString byteString(const QByteArray& data, qint64 at, qint64 end, bool shortCount, CodePage& page) {
    quint16 count = 0;
    if (shortCount) {
        if (at + 1 > end || at + 1 > data.size()) return QString();
        count = quint8(data.at(at++));
    } else if (!u16At(data, at, count) || at + 2 > end) {
        return QString();
    } else {
        at += 2;
    }
    const qint64 n = std::max<qint64>(0, std::min<qint64>({qint64(count), end - at, data.size() - at}));
    return page.decode(QByteArrayView(data.constData() + at, n));
}

constexpr quint16 StringRecord = 0x0207, Continue = 0x003C;

// The shared strings of an SST record and the CONTINUE records after it. Each string is a count of
// characters, flags (wide characters, rich-text runs, phonetic data), then the characters, which a
// CONTINUE record may split, starting again with a flags byte of its own, then the runs and the
// phonetic data, which are skipped. Nothing when they do not add up.
class SharedStrings {
public:
    SharedStrings(const QByteArray& book, const Record& sst)
        : m_book(book), m_at(sst.at), m_end(sst.at + sst.length) {}

    std::optional<QStringList> read() {
        quint32 total = 0, unique = 0;
        if (!u32(total) || !u32(unique)) return std::nullopt;
        QStringList strings;
        // Each string takes at least three bytes of the stream.
        if (qint64(unique) > m_book.size() / 3) return std::nullopt;
        strings.reserve(qsizetype(unique));
        for (quint32 i = 0; i < unique; ++i) {
            quint16 count = 0, runs = 0;
            quint8 flags = 0;
            quint32 phonetic = 0;
            if (!u16(count) || !byte(flags)) return std::nullopt;
            if ((flags & 0x08) && !u16(runs)) return std::nullopt;
            if ((flags & 0x04) && !u32(phonetic)) return std::nullopt;
            QString text;
            if (!characters(count, (flags & 0x01) != 0, text) || !skip(qint64(runs) * 4) || !skip(phonetic))
                return std::nullopt;
            strings << text;
        }
        return strings;
    }

private:
    // Moves into the next CONTINUE record when the current one is used up.
    bool more() {
        while (m_at >= m_end) {
            const std::optional<Record> r = recordAt(m_book, m_end);
            if (!r || r->type != Continue) return false;
            m_at = r->at;
            m_end = r->at + r->length;
        }
        return true;
    }
    bool byte(quint8& out) {
        if (!more()) return false;
        out = quint8(m_book.at(m_at++));
        return true;
    }
    bool u16(quint16& out) {
        quint8 a = 0, b = 0;
        if (!byte(a) || !byte(b)) return false;
        out = quint16(a | (b << 8));
        return true;
    }
    bool u32(quint32& out) {
        quint16 a = 0, b = 0;
        if (!u16(a) || !u16(b)) return false;
        out = quint32(a) | (quint32(b) << 16);
        return true;
    }
    bool skip(qint64 n) {
        while (n > 0) {
            if (!more()) return false;
            const qint64 step = std::min(n, m_end - m_at);
            m_at += step;
            n -= step;
        }
        return true;
    }
    bool characters(int count, bool wide, QString& out) {
        out.reserve(count);
        while (out.size() < count) {
            if (m_at >= m_end) {
                quint8 flags = 0;
                if (!byte(flags)) return false;
                wide = (flags & 0x01) != 0;
                continue;
            }
            if (wide) {
                quint16 unit = 0;
                if (!u16At(m_book, m_at, unit) || m_at + 2 > m_end) return false;
                m_at += 2;
                out += QChar(char16_t(unit));
            } else {
                out += QChar(char16_t(quint8(m_book.at(m_at++))));
            }
        }
        return true;
    }

    const QByteArray& m_book;
    qint64 m_at, m_end;
};

// The text result of a formula: the STRING record after it (past a shared formula's, an array's or
// a table's record), its characters continued in CONTINUE records each starting with its own
// flags. Nothing when it is not there or does not add up.
std::optional<QString> formulaText(const QByteArray& book, qint64 pos, CodePage* bytePage) {
    constexpr quint16 SharedFormula = 0x04BC, Array = 0x0221, Table = 0x0236;
    std::optional<Record> r = recordAt(book, pos);
    while (r && (r->type == SharedFormula || r->type == Array || r->type == Table))
        r = recordAt(book, r->at + r->length);
    quint16 count = 0;
    if (!r || r->type != StringRecord || r->length < 2 || !u16At(book, r->at, count)) return std::nullopt;
    if (bytePage) {
        // BIFF5: a count of bytes and the bytes, continued without flags.
        QByteArray bytes;
        qint64 at = r->at + 2, end = r->at + r->length;
        while (bytes.size() < count) {
            if (at >= end) {
                r = recordAt(book, end);
                if (!r || r->type != Continue || r->length < 1) return std::nullopt;
                at = r->at;
                end = r->at + r->length;
            }
            const qint64 n = std::min<qint64>(count - bytes.size(), end - at);
            bytes.append(book.constData() + at, n);
            at += n;
        }
        return bytePage->decode(bytes);
    }
    if (r->length < 3) return std::nullopt;
    QString text;
    text.reserve(count);
    qint64 at = r->at + 2, end = r->at + r->length;
    bool wide = (book.at(at++) & 0x01) != 0;
    while (text.size() < count) {
        if (at >= end) {
            r = recordAt(book, end);
            if (!r || r->type != Continue || r->length < 1) return std::nullopt;
            at = r->at;
            end = r->at + r->length;
            wide = (book.at(at++) & 0x01) != 0;
            continue;
        }
        quint16 unit = 0;
        if (wide) {
            if (at + 2 > end || !u16At(book, at, unit)) return std::nullopt;
            at += 2;
        } else {
            unit = quint8(book.at(at++));
        }
        text += QChar(char16_t(unit));
    }
    return text;
}

QString errorText(quint8 code) {
    switch (code) {
        case 0x00:
            return QStringLiteral("#NULL!");
        case 0x07:
            return QStringLiteral("#DIV/0!");
        case 0x0F:
            return QStringLiteral("#VALUE!");
        case 0x17:
            return QStringLiteral("#REF!");
        case 0x1D:
            return QStringLiteral("#NAME?");
        case 0x24:
            return QStringLiteral("#NUM!");
        case 0x2A:
            return QStringLiteral("#N/A");
        default:
            return QString();
    }
}

// A number's text by its cell's format, and in shown what the format shows of it (a format known
// only by its id, as the East Asian dates are, shows as its kind says).
QString numberCell(double value, DateKind kind, const QString& code, DateSystem system, QString& shown) {
    if (!code.isEmpty()) shown = formattedNumber(value, code, system);
    return kind == DateKind::None ? numberText(value) : dateText(value, system, kind);
}

// The number of an RK value: a 30-bit integer or the top of a double, either perhaps a hundredth.
double rkValue(quint32 rk) {
    double value = 0;
    if (rk & 0x02) {
        value = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return rk & 0x01 ? value / 100 : value;
}

// The result a FORMULA record keeps, as the spreadsheet program shows it in the cell's format; a
// number's or a text's look in the format goes to shown.
std::optional<QString> formulaResult(const QByteArray& book, const Record& r, DateKind kind,
                                     const QString& code, DateSystem system, CodePage* bytePage,
                                     QString& shown) {
    quint16 marker = 0;
    if (r.length < 14 || !u16At(book, r.at + 12, marker)) return std::nullopt;
    if (marker != 0xFFFF) {
        const quint64 bits = qFromLittleEndian<quint64>(book.constData() + r.at + 6);
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) return std::nullopt;
        return numberCell(value, kind, code, system, shown);
    }
    const quint8 type = quint8(book.at(r.at + 6)), value = quint8(book.at(r.at + 8));
    switch (type) {
        case 0: {
            const std::optional<QString> text = formulaText(book, r.at + r.length, bytePage);
            if (text) shown = formattedText(*text, code);
            return text;
        }
        case 1:
            return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        case 2: {
            const QString error = errorText(value);
            if (error.isEmpty()) return std::nullopt;
            return error;
        }
        case 3:
            return QString();
        default:
            return std::nullopt;
    }
}

// ---- Encryption ----
//
// A workbook of the binary format may be encrypted, as its FILEPASS record (right after the global
// part's BOF) says. The spreadsheet program encrypts a workbook whose structure or windows are
// protected with a password, and one marked read-only with a password to modify, with the format's
// default password, and opens it without asking; only a workbook with a password to open needs
// one. Both RC4 variants are read: the original one, keyed by MD5, and the CryptoAPI one, keyed by
// SHA-1. Each is checked with the verifier the file keeps before a byte is decrypted.

constexpr quint16 BofRecord = 0x0809, EofRecord = 0x000A, FilePassRecord = 0x002F, BoundSheetRecord = 0x0085;

const QString DefaultPassword = QStringLiteral("VelvetSweatshop");

class Rc4 {
public:
    explicit Rc4(const QByteArray& key) {
        for (int i = 0; i < 256; ++i) m_s[i] = quint8(i);
        for (int i = 0, j = 0; i < 256; ++i) {
            j = (j + m_s[i] + quint8(key.at(i % key.size()))) & 0xFF;
            std::swap(m_s[i], m_s[j]);
        }
    }
    quint8 next() {
        m_i = quint8(m_i + 1);
        m_j = quint8(m_j + m_s[m_i]);
        std::swap(m_s[m_i], m_s[m_j]);
        return m_s[quint8(m_s[m_i] + m_s[m_j])];
    }
    QByteArray apply(QByteArray data) {
        for (char& c : data) c = char(quint8(c) ^ next());
        return data;
    }

private:
    quint8 m_s[256];
    quint8 m_i = 0, m_j = 0;
};

QByteArray le32(quint32 v) {
    const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
    return QByteArray(b, 4);
}

QByteArray utf16le(const QString& text) {
    QByteArray out;
    for (const QChar c : text) out += char(c.unicode() & 0xFF) + QByteArray(1, char(c.unicode() >> 8));
    return out;
}

// The RC4 keys of a FILEPASS record: one for each 1024-byte block of the stream.
class Rc4Keys {
public:
    // From the record's data; isValid() false when it is no RC4 record this reader knows, and
    // verified() true when the password opens it.
    Rc4Keys(const QByteArray& book, const Record& filePass, const QString& password) {
        const QByteArray data = book.mid(filePass.at, filePass.length);
        quint16 type = 0, major = 0, minor = 0;
        if (!u16At(data, 0, type) || type != 1 || !u16At(data, 2, major) || !u16At(data, 4, minor)) return;
        if (major == 1 && minor == 1 && data.size() >= 54) {
            // Salt, verifier and its MD5, each 16 bytes.
            const QByteArray salt = data.mid(6, 16);
            const QByteArray first =
                QCryptographicHash::hash(utf16le(password), QCryptographicHash::Md5).left(5);
            QByteArray buffer;
            for (int i = 0; i < 16; ++i) buffer += first + salt;
            m_base = QCryptographicHash::hash(buffer, QCryptographicHash::Md5).left(5);
            m_valid = true;
            Rc4 rc4(key(0));
            const QByteArray verifier = rc4.apply(data.mid(22, 16));
            m_verified =
                QCryptographicHash::hash(verifier, QCryptographicHash::Md5) == rc4.apply(data.mid(38, 16));
        } else if ((major == 2 || major == 3 || major == 4) && minor == 2) {
            // Flags, the header's size, the header (its key size in bits at 16), then the salt's
            // size, the salt, the verifier, the hash's size and the SHA-1 of the verifier.
            quint32 headerSize = 0, keyBits = 0, saltSize = 0, hashSize = 0;
            if (!u32At(data, 10, headerSize) || headerSize > quint32(data.size())) return;
            const qint64 verifierAt = 14 + qint64(headerSize);
            if (!u32At(data, 14 + 16, keyBits) || !u32At(data, verifierAt, saltSize) || saltSize != 16 ||
                !u32At(data, verifierAt + 36, hashSize) || hashSize != 20 || data.size() < verifierAt + 60)
                return;
            if (keyBits == 0) keyBits = 40;
            if (keyBits < 40 || keyBits > 128 || keyBits % 8) return;
            m_keyBytes = int(keyBits / 8);
            m_cryptoApi = true;
            const QByteArray salt = data.mid(verifierAt + 4, 16);
            m_base = QCryptographicHash::hash(QByteArray(salt + utf16le(password)), QCryptographicHash::Sha1);
            m_valid = true;
            const auto verify = [&] {
                Rc4 rc4(key(0));
                const QByteArray verifier = rc4.apply(data.mid(verifierAt + 20, 16));
                return QCryptographicHash::hash(verifier, QCryptographicHash::Sha1) ==
                       rc4.apply(data.mid(verifierAt + 40, 20));
            };
            m_verified = verify();
            // A 40-bit key is 128 bits whose last 88 are zero; some writers use the whole hash.
            if (!m_verified && m_keyBytes == 5) {
                m_keyBytes = 16;
                m_verified = verify();
            }
        }
    }

    bool isValid() const { return m_valid; }
    bool verified() const { return m_verified; }

    QByteArray key(quint32 block) const {
        if (!m_cryptoApi)
            return QCryptographicHash::hash(QByteArray(m_base + le32(block)), QCryptographicHash::Md5);
        QByteArray k = QCryptographicHash::hash(QByteArray(m_base + le32(block)), QCryptographicHash::Sha1)
                           .left(m_keyBytes);
        if (m_keyBytes == 5) k += QByteArray(11, '\0');
        return k;
    }

private:
    QByteArray m_base;
    bool m_cryptoApi = false;
    int m_keyBytes = 16;
    bool m_valid = false;
    bool m_verified = false;
};

// The stream decrypted in place. The records' headers are not encrypted, nor the data of the
// records a reader needs before it has the key (BOF, FILEPASS and the ones that tell who has the
// file open), nor a BOUNDSHEET's offset of its sheet; everything else is, each byte by the key of
// its 1024-byte block at its place in the stream.
void decryptStream(QByteArray& book, const Rc4Keys& keys) {
    constexpr quint16 Clear[] = {BofRecord, FilePassRecord, 0x0194, 0x0195, 0x00E1, 0x0196, 0x0138};
    constexpr qint64 Block = 1024;
    std::optional<Rc4> rc4;
    qint64 block = -1, position = 0;  // the keystream's place in its block
    for (qint64 pos = 0;;) {
        const std::optional<Record> r = recordAt(book, pos);
        if (!r) return;
        pos = r->at + r->length;
        if (std::find(std::begin(Clear), std::end(Clear), r->type) != std::end(Clear)) continue;
        for (qint64 at = r->at + (r->type == BoundSheetRecord ? 4 : 0); at < pos; ++at) {
            if (at / Block != block || at % Block < position) {
                block = at / Block;
                rc4.emplace(keys.key(quint32(block)));
                position = 0;
            }
            for (; position < at % Block; ++position) rc4->next();
            book[at] = char(quint8(book.at(at)) ^ rc4->next());
            ++position;
        }
    }
}

// The 16-bit verifier the XOR obfuscation keeps of its password (the password's bytes).
quint16 xorVerifier(const QByteArray& password) {
    quint16 verifier = 0;
    const QByteArray bytes = QByteArray(1, char(password.size())) + password;
    for (qsizetype i = bytes.size() - 1; i >= 0; --i) {
        const quint16 top = (verifier & 0x4000) ? 1 : 0;
        verifier = quint16((((verifier << 1) & 0x7FFF) | top) ^ quint8(bytes.at(i)));
    }
    return verifier ^ 0xCE4B;
}

// The workbook stream of a compound file, BIFF5's "Book" where there is no BIFF8 "Workbook".
std::optional<QByteArray> workbookStream(CompoundFile& container) {
    std::optional<QByteArray> book = container.stream(QStringLiteral("Workbook"));
    if (!book) book = container.stream(QStringLiteral("Book"));
    return book;
}

// The FILEPASS record of the global part, if it has one.
std::optional<Record> filePass(const QByteArray& book) {
    for (qint64 pos = 0;;) {
        const std::optional<Record> r = recordAt(book, pos);
        if (!r || r->type == EofRecord) return std::nullopt;
        if (r->type == FilePassRecord) return r;
        pos = r->at + r->length;
    }
}

// How a FILEPASS record locks its workbook.
XlsLock lockOf(const QByteArray& book, const Record& r) {
    quint16 type = 0;
    // BIFF5's record holds only the XOR obfuscation's key and verifier; BIFF8's starts with its type.
    const bool biff5 = r.length == 4;
    if (!biff5 && !u16At(book, r.at, type)) return XlsLock::Unsupported;
    if (biff5 || type == 0) {
        quint16 verifier = 0;
        if (!u16At(book, r.at + (biff5 ? 2 : 4), verifier)) return XlsLock::Unsupported;
        return verifier == xorVerifier(DefaultPassword.toLatin1()) ? XlsLock::Obfuscated : XlsLock::Password;
    }
    const Rc4Keys keys(book, r, DefaultPassword);
    if (!keys.isValid()) return XlsLock::Unsupported;
    return keys.verified() ? XlsLock::None : XlsLock::Password;
}

}  // namespace

XlsLock xlsLock(const QByteArray& file) {
    CompoundFile container(file);
    // A workbook of the newer format with a password, or with the default one, is its zip
    // package encrypted inside a compound file.
    if (container.stream(QStringLiteral("EncryptedPackage"))) return XlsLock::EncryptedPackage;
    const std::optional<QByteArray> book = workbookStream(container);
    if (!book) return XlsLock::None;
    const std::optional<Record> r = filePass(*book);
    return r ? lockOf(*book, *r) : XlsLock::None;
}

QString xlsUnreadableReason(const QByteArray& file) {
    CompoundFile container(file);
    if (!workbookStream(container)) return QStringLiteral("文件中没有工作簿数据，不是Excel工作簿");
    return QString();
}

bool isOldExcelVersion(const QByteArray& file) {
    // BIFF2 to BIFF4 start with BOF records of their own types.
    const auto oldBof = [](const QByteArray& stream) {
        const std::optional<Record> first = recordAt(stream, 0);
        quint16 version = 0;
        return first && (first->type == 0x0009 || first->type == 0x0209 || first->type == 0x0409 ||
                         (first->type == BofRecord && u16At(stream, first->at, version) && version < 0x0500));
    };
    if (oldBof(file)) return true;
    CompoundFile container(file);
    const std::optional<QByteArray> book = workbookStream(container);
    return book && oldBof(*book);
}

std::optional<XlsCells> readXlsCells(const QByteArray& file) {
    CompoundFile container(file);
    std::optional<QByteArray> book = workbookStream(container);
    if (!book) return std::nullopt;
    std::optional<Record> first = recordAt(*book, 0);
    quint16 version = 0;
    if (!first || first->type != BofRecord || !u16At(*book, first->at, version) ||
        (version != 0x0600 && version != 0x0500))
        return std::nullopt;
    // BIFF5 (Excel 5.0 and 95) keeps its texts as byte strings in its code page; BIFF8's are
    // Unicode.
    const bool biff5 = version == 0x0500;
    if (const std::optional<Record> pass = filePass(*book)) {
        if (lockOf(*book, *pass) != XlsLock::None) return std::nullopt;
        decryptStream(*book, Rc4Keys(*book, *pass, DefaultPassword));
    }
    CodePage page;
    const auto label = [&](qint64 at, qint64 end) {
        return biff5 ? byteString(*book, at, end, false, page) : unicodeString(*book, at, end);
    };

    // The global part: the workbook's own formats, the cell styles, the date system, the sheets
    // and the shared strings.
    constexpr quint16 Bof = BofRecord, Eof = EofRecord, Format = 0x041E, Xf = 0x00E0,
                      BoundSheet = BoundSheetRecord, DateMode = 0x0022, Sst = 0x00FC, CodePageRecord = 0x0042;
    QHash<int, QString> formats;
    QList<int> styleFormats;
    DateSystem system = DateSystem::From1900;
    QList<qint64> sheetOffsets;
    QList<bool> visible, worksheets;
    QStringList sheetNames, shared;
    qint64 pos = first->at + first->length;
    for (;;) {
        const std::optional<Record> r = recordAt(*book, pos);
        if (!r) return std::nullopt;
        pos = r->at + r->length;
        if (r->type == Eof) break;
        quint16 a = 0;
        if (r->type == CodePageRecord && u16At(*book, r->at, a)) {
            if (biff5) page = CodePage(a);
        } else if (r->type == Format && u16At(*book, r->at, a)) {
            formats.insert(a, biff5 ? byteString(*book, r->at + 2, r->at + r->length, true, page)
                                    : unicodeString(*book, r->at + 2, r->at + r->length));
        } else if (r->type == Xf && r->length >= 4 && u16At(*book, r->at + 2, a)) {
            styleFormats << a;
        } else if (r->type == DateMode && u16At(*book, r->at, a)) {
            system = a == 1 ? DateSystem::From1904 : DateSystem::From1900;
        } else if (r->type == Sst) {
            std::optional<QStringList> strings = SharedStrings(*book, *r).read();
            if (!strings) return std::nullopt;
            shared = std::move(*strings);
        } else if (r->type == BoundSheet && r->length >= 6) {
            if (sheetOffsets.size() >= 65536) return std::nullopt;
            quint32 offset = 0;
            u32At(*book, r->at, offset);
            sheetOffsets << offset;
            visible << ((book->at(r->at + 4) & 0x03) == 0);
            worksheets << (book->at(r->at + 5) == 0);
            sheetNames << (biff5 ? byteString(*book, r->at + 6, r->at + r->length, true, page)
                                 : unicodeString(*book, r->at + 6, r->at + r->length, true));
        }
    }
    const int read = shownSheet(visible, worksheets);
    if (read < 0) return std::nullopt;
    const qint64 sheetAt = sheetOffsets.at(read);

    struct Style {
        QString code;
        DateKind kind = DateKind::None;
    };
    const auto styleOf = [&](int style) -> Style {
        if (style < 0 || style >= styleFormats.size()) return {};
        const int id = styleFormats.at(style);
        if (formats.contains(id)) {
            const QString code = formats.value(id);
            return {code, dateKindOfCode(code)};
        }
        return {builtinFormatCode(id), builtinDateKind(id)};
    };
    XlsCells cells;
    cells.system = system;
    cells.sheetNames = sheetNames;
    cells.sheetName = sheetNames.at(read);
    // The format of a cell; false for a cell beyond the format's 256 columns, which is not read.
    const auto note = [&](int row, int column, int style) {
        if (column >= 256) return false;
        const QString code = styleOf(style).code;
        if (!code.isEmpty() && code != QLatin1String("General"))
            cells.formats.insert(xlsCellKey(row, column), code);
        return true;
    };
    const auto value = [&](qint64 key, std::optional<QString> text, const QString& shown = QString()) {
        cells.values.insert(key, std::move(text));
        if (!shown.isEmpty()) cells.shown.insert(key, shown);
    };
    const auto number = [&](qint64 key, double v, int style) {
        const Style s = styleOf(style);
        QString shown;
        QString text = numberCell(v, s.kind, s.code, system, shown);
        value(key, std::move(text), shown);
    };
    const auto text = [&](qint64 key, const QString& t, int style) {
        value(key, t, formattedText(t, styleOf(style).code));
    };
    // The worksheet's cell records, each with its row, column and style: every one is read,
    // whatever its DIMENSIONS record claims of the sheet's size.
    std::optional<Record> sheetBof = recordAt(*book, sheetAt);
    if (!sheetBof || sheetBof->type != Bof) return std::nullopt;
    pos = sheetBof->at + sheetBof->length;
    constexpr quint16 Number = 0x0203, Rk = 0x027E, LabelSst = 0x00FD, Label = 0x0204, RString = 0x00D6,
                      Blank = 0x0201, Formula = 0x0006, BoolErr = 0x0205, MulRk = 0x00BD, MulBlank = 0x00BE;
    for (;;) {
        const std::optional<Record> r = recordAt(*book, pos);
        if (!r) return std::nullopt;
        pos = r->at + r->length;
        if (r->type == Eof) break;
        quint16 row = 0, column = 0, style = 0;
        switch (r->type) {
            case Number:
            case Rk:
            case LabelSst:
            case Label:
            case RString:
            case Blank:
            case Formula:
            case BoolErr: {
                if (r->length < 6 || !u16At(*book, r->at, row) || !u16At(*book, r->at + 2, column) ||
                    !u16At(*book, r->at + 4, style) || !note(row, column, style))
                    break;
                const qint64 key = xlsCellKey(row, column);
                const qint64 end = r->at + r->length;
                if (r->type == Rk && r->length >= 10) {
                    quint32 rkBits = 0;
                    u32At(*book, r->at + 6, rkBits);
                    number(key, rkValue(rkBits), style);
                } else if (r->type == Number && r->length >= 14) {
                    const quint64 bits = qFromLittleEndian<quint64>(book->constData() + r->at + 6);
                    double v = 0;
                    std::memcpy(&v, &bits, sizeof v);
                    if (std::isfinite(v))
                        number(key, v, style);
                    else
                        value(key, std::nullopt);
                } else if (r->type == LabelSst) {
                    quint32 index = 0;
                    if (u32At(*book, r->at + 6, index) && index < quint32(shared.size()))
                        text(key, shared.at(qsizetype(index)), style);
                    else
                        value(key, std::nullopt);
                } else if (r->type == Label || r->type == RString) {
                    text(key, label(r->at + 6, end), style);
                } else if (r->type == Formula) {
                    QString shown;
                    std::optional<QString> result =
                        formulaResult(*book, *r, styleOf(style).kind, styleOf(style).code, system,
                                      biff5 ? &page : nullptr, shown);
                    value(key, std::move(result), shown);
                } else if (r->type == BoolErr && r->length >= 8) {
                    // A boolean's text is its number, as a figure column takes it; it shows TRUE or FALSE.
                    const quint8 v = quint8(book->at(r->at + 6));
                    if (book->at(r->at + 7) == 0) {
                        value(key, QString::number(v ? 1 : 0),
                              v ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
                    } else {
                        const QString error = errorText(v);
                        value(key, error.isEmpty() ? std::nullopt : std::optional<QString>(error));
                    }
                }
                break;
            }
            case MulRk:
            case MulBlank: {
                // Row, first column, then a style (and for MULRK a 4-byte value) per column.
                const int step = r->type == MulRk ? 6 : 2;
                if (r->length < 6 || !u16At(*book, r->at, row) || !u16At(*book, r->at + 2, column)) break;
                const int count = (r->length - 6) / step;
                for (int i = 0; i < count; ++i) {
                    const qint64 at = r->at + 4 + qint64(i) * step;
                    if (!u16At(*book, at, style) || !note(row, column + i, style)) continue;
                    quint32 rkBits = 0;
                    if (r->type == MulRk && u32At(*book, at + 2, rkBits))
                        number(xlsCellKey(row, column + i), rkValue(rkBits), style);
                }
                break;
            }
            default:
                break;
        }
    }
    return cells;
}

}  // namespace sheets
