// A CBOR encoder appending straight to a byte array, for the payloads that carry many values (a
// dataset's cells): no value tree and no device in between. Lengths are always definite and
// numbers take their shortest form, as QCborValue::toCbor writes them; doubles take 8 bytes.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>

class CborWriter {
public:
    explicit CborWriter(QByteArray& out) : m_out(out) {}

    void integer(qint64 v) { v >= 0 ? head(0, quint64(v)) : head(1, ~quint64(v)); }
    void text(QStringView s) {
        const QByteArray utf8 = s.toUtf8();
        head(3, quint64(utf8.size()));
        m_out.append(utf8);
    }
    // Text already in UTF-8 (the caller has checked that it is well-formed).
    void utf8(const char* data, qsizetype size) {
        head(3, quint64(size));
        m_out.append(data, size);
    }
    void text(QLatin1StringView s) {  // ASCII keys
        head(3, quint64(s.size()));
        m_out.append(s.data(), s.size());
    }
    void bytes(QByteArrayView b) {
        head(2, quint64(b.size()));
        m_out.append(b.data(), b.size());
    }
    void array(qsizetype n) { head(4, quint64(n)); }
    void map(qsizetype n) { head(5, quint64(n)); }
    void tag(quint64 t) { head(6, t); }
    void boolean(bool b) { m_out.append(char(b ? 0xf5 : 0xf4)); }
    void null() { m_out.append(char(0xf6)); }
    void real(double d) {
        char b[9];
        b[0] = char(0xfb);
        qToBigEndian(qFromUnaligned<quint64>(&d), b + 1);
        m_out.append(b, 9);
    }
    // An item encoded elsewhere (QCborValue::toCbor).
    void raw(const QByteArray& item) { m_out.append(item); }

private:
    void head(quint8 major, quint64 n) {
        char b[9];
        const char m = char(major << 5);
        if (n < 24) {
            m_out.append(char(m | char(n)));
        } else if (n <= 0xff) {
            b[0] = char(m | 24);
            b[1] = char(n);
            m_out.append(b, 2);
        } else if (n <= 0xffff) {
            b[0] = char(m | 25);
            qToBigEndian(quint16(n), b + 1);
            m_out.append(b, 3);
        } else if (n <= 0xffffffffu) {
            b[0] = char(m | 26);
            qToBigEndian(quint32(n), b + 1);
            m_out.append(b, 5);
        } else {
            b[0] = char(m | 27);
            qToBigEndian(n, b + 1);
            m_out.append(b, 9);
        }
    }

    QByteArray& m_out;
};
