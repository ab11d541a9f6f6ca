// A CBOR encoder appending straight to a byte array, for the payloads that carry many values (a
// dataset's cells): no value tree and no device in between. Lengths are always definite and
// numbers take their shortest form, as QCborValue::toCbor writes them; doubles take 8 bytes.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>
#include <cstring>

class CborWriter {
public:
    // Writes after what `out` holds. The array is grown ahead of the writing and cut back to what
    // was written by flush() or the destructor: read or change it only after one of them.
    explicit CborWriter(QByteArray& out) : m_out(out), m_size(out.size()) {}
    ~CborWriter() { flush(); }
    CborWriter(const CborWriter&) = delete;
    CborWriter& operator=(const CborWriter&) = delete;

    // The bytes written so far, with what `out` held before.
    qsizetype size() const { return m_size; }
    void flush() {
        if (m_out.size() != m_size) m_out.truncate(m_size);
    }

    void integer(qint64 v) { v >= 0 ? head(0, quint64(v)) : head(1, ~quint64(v)); }
    void text(QStringView s) {
        const QByteArray utf8 = s.toUtf8();
        head(3, quint64(utf8.size()));
        put(utf8.constData(), utf8.size());
    }
    // Text already in UTF-8 (the caller has checked that it is well-formed).
    void utf8(const char* data, qsizetype size) {
        head(3, quint64(size));
        put(data, size);
    }
    void text(QLatin1StringView s) {  // ASCII keys
        head(3, quint64(s.size()));
        put(s.data(), s.size());
    }
    void bytes(QByteArrayView b) {
        head(2, quint64(b.size()));
        put(b.data(), b.size());
    }
    void array(qsizetype n) { head(4, quint64(n)); }
    void map(qsizetype n) { head(5, quint64(n)); }
    void tag(quint64 t) { head(6, t); }
    void boolean(bool b) { *room(1) = char(b ? 0xf5 : 0xf4); }
    void null() { *room(1) = char(0xf6); }
    void real(double d) {
        char* b = room(9);
        b[0] = char(0xfb);
        qToBigEndian(qFromUnaligned<quint64>(&d), b + 1);
    }
    // Items encoded elsewhere (QCborValue::toCbor, or a run of this writer's own).
    void raw(QByteArrayView items) { put(items.data(), items.size()); }

private:
    // n bytes to write at the end of what is written, the array grown when it is short.
    Q_ALWAYS_INLINE char* room(qsizetype n) {
        if (m_out.size() - m_size < n) grow(n);
        char* const at = m_data + m_size;
        m_size += n;
        return at;
    }
    Q_NEVER_INLINE void grow(qsizetype n) {
        m_out.resize(qMax(m_size + n, qMax<qsizetype>(m_out.capacity(), 2 * m_out.size() + 64)));
        m_data = m_out.data();
    }
    void put(const char* data, qsizetype n) {
        if (n > 0) memcpy(room(n), data, size_t(n));
    }
    Q_ALWAYS_INLINE void head(quint8 major, quint64 n) {
        const char m = char(major << 5);
        if (n < 24) {
            *room(1) = char(m | char(n));
        } else if (n <= 0xff) {
            char* b = room(2);
            b[0] = char(m | 24);
            b[1] = char(n);
        } else if (n <= 0xffff) {
            char* b = room(3);
            b[0] = char(m | 25);
            qToBigEndian(quint16(n), b + 1);
        } else if (n <= 0xffffffffu) {
            char* b = room(5);
            b[0] = char(m | 26);
            qToBigEndian(quint32(n), b + 1);
        } else {
            char* b = room(9);
            b[0] = char(m | 27);
            qToBigEndian(n, b + 1);
        }
    }

    QByteArray& m_out;
    qsizetype m_size;        // bytes written, with what the array held before
    char* m_data = nullptr;  // the array's bytes, once grown
};
