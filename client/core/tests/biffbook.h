// Workbooks of the binary format written byte by byte, as its description lays them out: the
// BIFF5 of Excel 5.0 and 95 (byte strings in a code page, a "Book" stream) and BIFF8 encrypted
// with the format's default password, as the spreadsheet program saves a workbook whose structure
// is protected. No program at hand writes either; the tests compare what the reader makes of them
// with the texts the spreadsheet program shows.
#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QList>
#include <QString>
#include <QStringEncoder>
#include <cstring>
#include <utility>

namespace biffbook {

inline QByteArray u16(quint16 v) {
    return QByteArray(1, char(v & 0xFF)) + char(v >> 8);
}
inline QByteArray u32(quint32 v) {
    return u16(quint16(v & 0xFFFF)) + u16(quint16(v >> 16));
}
inline QByteArray f64(double v) {
    QByteArray b(8, '\0');
    std::memcpy(b.data(), &v, 8);  // little-endian machines only, as the tests run on
    return b;
}
inline QByteArray utf16(const QString& text) {
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// A cell of the sheet: a text (LABEL, or a shared string in BIFF8), a number (NUMBER, or RK where
// rk is set), a formula with a text or number result, in a cell style (0 General, 1 a date format
// yyyy-mm-dd, 2 the format 0.00).
struct Cell {
    enum Kind { Text, Number, Rk, RichText, FormulaText, FormulaNumber } kind;
    int row;
    int column;
    QString text;
    double number = 0;
    int style = 0;
};

enum class Version { Biff5, Biff8 };
// Xor: the FILEPASS record of Excel 95's XOR obfuscation, its key and its password's verifier; the
// data itself is left as it is, since a reader refuses the workbook at the record.
enum class Encryption { None, Rc4, CryptoApiRc4, Xor };

struct Book {
    Version version = Version::Biff8;
    // The code page of BIFF5's byte strings (936, 1252...).
    int codePage = 1252;
    QString sheetName = QStringLiteral("Sheet1");
    QList<Cell> cells;
    Encryption encryption = Encryption::None;
    QString password = QStringLiteral("VelvetSweatshop");
    // The key size CryptoAPI's header names; the key is the hash's first 128 bits whatever it
    // says, as the spreadsheet program reads it.
    int keyBits = 128;
};

// A compound file of 512-byte sectors, one FAT, a directory of the root and one stream.
inline QByteArray compoundFile(QByteArray stream, const QString& name) {
    // A stream below 4096 bytes would live in the mini stream; it is padded past that instead.
    if (stream.size() < 4096) stream += QByteArray(4096 - stream.size(), '\0');
    const quint32 streamSectors = quint32((stream.size() + 511) / 512);
    stream += QByteArray(qsizetype(streamSectors) * 512 - stream.size(), '\0');
    quint32 fatSectors = 1;
    while (fatSectors * 128 < fatSectors + 1 + streamSectors) ++fatSectors;
    QList<quint32> fat;
    for (quint32 i = 0; i < fatSectors; ++i) fat << 0xFFFFFFFD;
    fat << 0xFFFFFFFE;  // the directory
    const quint32 first = fatSectors + 1;
    for (quint32 i = 0; i < streamSectors; ++i) fat << (i + 1 < streamSectors ? first + i + 1 : 0xFFFFFFFE);
    while (fat.size() < qsizetype(fatSectors) * 128) fat << 0xFFFFFFFF;

    QByteArray header("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header +=
        QByteArray(16, '\0') + u16(0x003E) + u16(3) + u16(0xFFFE) + u16(9) + u16(6) + QByteArray(6, '\0');
    header += u32(0) + u32(fatSectors) + u32(fatSectors) + u32(0) + u32(4096) + u32(0xFFFFFFFE) + u32(0) +
              u32(0xFFFFFFFE) + u32(0);
    for (quint32 i = 0; i < 109; ++i) header += u32(i < fatSectors ? i : 0xFFFFFFFF);

    const auto entry = [](const QString& entryName, char type, quint32 child, quint32 start, quint32 size) {
        QByteArray e = utf16(entryName) + u16(0);
        e += QByteArray(64 - e.size(), '\0');
        e += u16(quint16((entryName.size() + 1) * 2)) + type + char(1) + u32(0xFFFFFFFF) + u32(0xFFFFFFFF) +
             u32(child) + QByteArray(16 + 4 + 16, '\0') + u32(start) + u32(size) + u32(0);
        return e;
    };
    QByteArray directory = entry(QStringLiteral("Root Entry"), 5, 1, 0xFFFFFFFE, 0) +
                           entry(name, 2, 0xFFFFFFFF, first, quint32(stream.size()));
    for (int i = 0; i < 2; ++i) {
        QByteArray unused(128, '\0');
        unused.replace(0x44, 12, QByteArray(12, char(0xFF)));
        directory += unused;
    }
    QByteArray fatBytes;
    for (const quint32 v : fat) fatBytes += u32(v);
    return header + fatBytes + directory + stream;
}

class Writer {
public:
    explicit Writer(const Book& book) : m_book(book) {
        if (book.version == Version::Biff5) {
            m_encoder =
                QStringEncoder(QByteArray("windows-" + QByteArray::number(book.codePage)).constData());
        }
    }

    // The compound file.
    QByteArray file() {
        return compoundFile(stream(), biff5() ? QStringLiteral("Book") : QStringLiteral("Workbook"));
    }

    QByteArray stream() {
        m_out.clear();
        const quint16 version = biff5() ? 0x0500 : 0x0600;
        const QByteArray bofTail = biff5() ? QByteArray() : u32(0) + u32(0x0106);
        record(0x0809, u16(version) + u16(0x0005) + u16(0x0DBB) + u16(0x07CC) + bofTail);
        const qint64 filePassAt = m_out.size();
        if (m_book.encryption != Encryption::None) record(0x002F, filePass());
        record(0x0042, u16(biff5() ? quint16(m_book.codePage) : 1200));
        // One font, the formats, the style records a reader expects (15 of styles, then cells).
        const QByteArray fontName = biff5() ? byteString("Arial", 1) : unicodeString("Arial", 1);
        for (int i = 0; i < 5; ++i)
            record(0x0031,
                   u16(200) + u16(0) + u16(0x7FFF) + u16(400) + u16(0) + QByteArray(4, '\0') + fontName);
        record(0x041E,
               u16(164) + (biff5() ? byteString("yyyy\\-mm\\-dd", 1) : unicodeString("yyyy\\-mm\\-dd", 2)));
        for (int i = 0; i < 16; ++i) record(0x00E0, xf(0, i < 15));
        record(0x00E0, xf(164, false));
        record(0x00E0, xf(2, false));
        record(0x0022, u16(0));
        const qint64 boundSheetAt = m_out.size() + 4;
        record(0x0085, u32(0) + u16(0) +
                           (biff5() ? byteString(m_book.sheetName, 1) : unicodeString(m_book.sheetName, 1)));
        QStringList shared;
        if (!biff5()) {
            for (const Cell& c : m_book.cells)
                if (c.kind == Cell::Text && !shared.contains(c.text)) shared << c.text;
            QByteArray sst = u32(quint32(shared.size())) + u32(quint32(shared.size()));
            for (const QString& s : shared) sst += unicodeString(s, 2);
            record(0x00FC, sst);
        }
        record(0x000A, {});

        const QByteArray offset = u32(quint32(m_out.size()));
        m_out.replace(boundSheetAt, 4, offset);
        record(0x0809, u16(version) + u16(0x0010) + u16(0x0DBB) + u16(0x07CC) + bofTail);
        int rows = 0, columns = 0;
        for (const Cell& c : m_book.cells) {
            rows = std::max(rows, c.row + 1);
            columns = std::max(columns, c.column + 1);
        }
        record(0x0200, biff5() ? u16(0) + u16(quint16(rows)) + u16(0) + u16(quint16(columns)) + u16(0)
                               : u32(0) + u32(quint32(rows)) + u16(0) + u16(quint16(columns)) + u16(0));
        for (const Cell& c : m_book.cells) {
            const QByteArray at = u16(quint16(c.row)) + u16(quint16(c.column)) + u16(quint16(15 + c.style));
            switch (c.kind) {
                case Cell::Text:
                    if (biff5())
                        record(0x0204, at + byteString(c.text, 2));
                    else
                        record(0x00FD, at + u32(quint32(shared.indexOf(c.text))));
                    break;
                case Cell::RichText:
                    // Two runs of fonts after the characters: BIFF5 one byte each, BIFF8 two.
                    if (biff5())
                        record(0x00D6,
                               at + byteString(c.text, 2) + char(2) + char(0) + char(0) + char(1) + char(1));
                    else
                        record(0x00D6,
                               at + unicodeString(c.text, 2) + u16(2) + u16(0) + u16(0) + u16(1) + u16(1));
                    break;
                case Cell::Number:
                    record(0x0203, at + f64(c.number));
                    break;
                case Cell::Rk:
                    // An integer RK: the value shifted left by two, bit 1 set.
                    record(0x027E, at + u32((quint32(qint32(c.number)) << 2) | 0x02));
                    break;
                case Cell::FormulaNumber:
                    record(0x0006, at + f64(c.number) + u16(0) + u32(0) + u16(3) + char(0x1E) +
                                       u16(quint16(c.number)));
                    break;
                case Cell::FormulaText: {
                    // The formula is the text as a constant; its result follows in a STRING record.
                    const QByteArray text = biff5() ? byteString(c.text, 1) : unicodeString(c.text, 1);
                    record(0x0006, at + QByteArray(6, '\0') + u16(0xFFFF) + u16(0) + u32(0) +
                                       u16(quint16(1 + text.size())) + char(0x17) + text);
                    record(0x0207, biff5() ? byteString(c.text, 2) : unicodeString(c.text, 2));
                    break;
                }
            }
        }
        record(0x000A, {});
        if (m_book.encryption == Encryption::Rc4 || m_book.encryption == Encryption::CryptoApiRc4)
            encrypt(filePassAt);
        return m_out;
    }

private:
    bool biff5() const { return m_book.version == Version::Biff5; }

    void record(quint16 type, const QByteArray& data) {
        m_out += u16(type) + u16(quint16(data.size())) + data;
    }

    // A byte string with a count of 1 or 2 bytes, in the code page.
    QByteArray byteString(const QString& text, int countBytes) {
        const QByteArray bytes = m_encoder(text);
        return (countBytes == 1 ? QByteArray(1, char(bytes.size())) : u16(quint16(bytes.size()))) + bytes;
    }
    // A BIFF8 string of UTF-16 characters, with a count of 1 or 2 bytes and its flags.
    static QByteArray unicodeString(const QString& text, int countBytes) {
        return (countBytes == 1 ? QByteArray(1, char(text.size())) : u16(quint16(text.size()))) + char(1) +
               utf16(text);
    }

    QByteArray xf(quint16 format, bool styleXf) const {
        const QByteArray head = u16(0) + u16(format) + u16(styleXf ? 0xFFF5 : 0x0001);
        return head + QByteArray(biff5() ? 10 : 14, '\0');
    }

    // ---- The encryption, as the format describes it ----

    static QByteArray md5(const QByteArray& b) {
        return QCryptographicHash::hash(b, QCryptographicHash::Md5);
    }
    static QByteArray sha1(const QByteArray& b) {
        return QCryptographicHash::hash(b, QCryptographicHash::Sha1);
    }

    static QByteArray rc4(const QByteArray& key, const QByteArray& data) {
        quint8 s[256];
        for (int i = 0; i < 256; ++i) s[i] = quint8(i);
        for (int i = 0, j = 0; i < 256; ++i) {
            j = (j + s[i] + quint8(key.at(i % key.size()))) % 256;
            std::swap(s[i], s[j]);
        }
        QByteArray out = data;
        for (int n = 0, i = 0, j = 0; n < out.size(); ++n) {
            i = (i + 1) % 256;
            j = (j + s[i]) % 256;
            std::swap(s[i], s[j]);
            out[n] = char(quint8(out.at(n)) ^ s[(s[i] + s[j]) % 256]);
        }
        return out;
    }

    QByteArray key(quint32 block) const {
        if (m_book.encryption == Encryption::Rc4) {
            const QByteArray h0 = md5(utf16(m_book.password)).left(5);
            QByteArray buffer;
            for (int i = 0; i < 16; ++i) buffer += h0 + m_salt;
            return md5(md5(buffer).left(5) + u32(block));
        }
        // CryptoAPI: a 128-bit key, as the spreadsheet program's default provider makes.
        return sha1(sha1(m_salt + utf16(m_book.password)) + u32(block)).left(16);
    }

    // The XOR obfuscation's verifier: the password's bytes, its length first, folded from the last.
    quint16 xorVerifier() const {
        const QByteArray bytes = char(m_book.password.size()) + m_book.password.toLatin1();
        quint16 v = 0;
        for (qsizetype i = bytes.size() - 1; i >= 0; --i)
            v = quint16(((v >> 14) & 1) | ((v << 1) & 0x7FFF)) ^ quint8(bytes.at(i));
        return v ^ 0xCE4B;
    }

    QByteArray filePass() const {
        if (m_book.encryption == Encryption::Xor)
            return (biff5() ? QByteArray() : u16(0)) + u16(0x1234) + u16(xorVerifier());
        const QByteArray verifier = QByteArray("0123456789abcdef");
        if (m_book.encryption == Encryption::Rc4) {
            const QByteArray sealed = rc4(key(0), verifier + md5(verifier));
            return u16(1) + u16(1) + u16(1) + m_salt + sealed;
        }
        const QByteArray provider =
            utf16(QStringLiteral("Microsoft Enhanced Cryptographic Provider v1.0")) + u16(0);
        const QByteArray header = u32(0x04) + u32(0) + u32(0x6801) + u32(0x8004) +
                                  u32(quint32(m_book.keyBits)) + u32(1) + u32(0) + u32(0) + provider;
        const QByteArray sealed = rc4(key(0), verifier + sha1(verifier));
        return u16(1) + u16(4) + u16(2) + u32(0x04) + u32(quint32(header.size())) + header + u32(16) +
               m_salt + sealed.left(16) + u32(20) + sealed.mid(16);
    }

    // Every record's data past the FILEPASS record, but for the BOF records and a BOUNDSHEET's
    // offset, by the key of its 1024-byte block at its place in the stream.
    void encrypt(qint64 filePassAt) {
        QByteArray keystream;
        for (quint32 block = 0; qint64(block) * 1024 < m_out.size(); ++block)
            keystream += rc4(key(block), QByteArray(1024, '\0'));
        for (qint64 pos = 0; pos + 4 <= m_out.size();) {
            const quint16 type = quint16(quint8(m_out.at(pos)) | (quint8(m_out.at(pos + 1)) << 8));
            const quint16 length = quint16(quint8(m_out.at(pos + 2)) | (quint8(m_out.at(pos + 3)) << 8));
            const qint64 data = pos + 4;
            pos = data + length;
            if (data <= filePassAt || type == 0x0809 || type == 0x002F) continue;
            for (qint64 at = data + (type == 0x0085 ? 4 : 0); at < pos; ++at)
                m_out[at] = char(quint8(m_out.at(at)) ^ quint8(keystream.at(at)));
        }
    }

    const Book& m_book;
    QStringEncoder m_encoder{QStringEncoder::Latin1};
    const QByteArray m_salt = QByteArray("saltsaltsaltsalt");
    QByteArray m_out;
};

inline QByteArray workbook(const Book& book) {
    return Writer(book).file();
}

// A customer sheet: the captions in row 1, the customer in row 2 with a value of each kind under
// the captions it is written for (地址 a text, 电话 a rich text, 录入日期 a date, 注册资金 a number
// in 0.00, 人员规模 an RK integer, 自定义一 and 自定义二 formulas with a text and a number result).
inline QList<Cell> customerCells(const QStringList& captions, const QString& name) {
    QList<Cell> cells;
    for (int c = 0; c < captions.size(); ++c) cells.append({Cell::Text, 0, c, captions.at(c)});
    const auto at = [&captions](const char* caption) {
        return int(captions.indexOf(QString::fromUtf8(caption)));
    };
    cells.append({Cell::Text, 1, at("客户单位"), name});
    cells.append({Cell::Text, 1, at("地址"), QStringLiteral("上海市浦东新区世纪大道100号")});
    cells.append({Cell::RichText, 1, at("电话"), QStringLiteral("021-58880009")});
    cells.append({Cell::Number, 1, at("录入日期"), {}, 45356, 1});
    cells.append({Cell::Number, 1, at("注册资金"), {}, 1234567.5, 2});
    cells.append({Cell::Rk, 1, at("人员规模"), {}, 25});
    cells.append({Cell::FormulaText, 1, at("自定义一"), QStringLiteral("甲级")});
    cells.append({Cell::FormulaNumber, 1, at("自定义二"), {}, 8});
    return cells;
}

}  // namespace biffbook
