// A CBOR reader walking a byte array item by item, the counterpart of CborWriter for the payloads
// that carry many values (a dataset's cells). It reads what CborWriter writes: definite lengths and
// strings not split in chunks. Anything else (an indefinite length, a simple value it does not know,
// an item running past the end) makes it fail, and the caller reads the payload again with
// QCborStreamReader, which takes every form and names the fault.
#pragma once

#include <QByteArrayView>
#include <QtEndian>
#include <cstring>
#include <limits>

class CborCursor {
public:
    CborCursor(const char* begin, const char* end)
        : m_p(reinterpret_cast<const uchar*>(begin)), m_end(reinterpret_cast<const uchar*>(end)) {}

    bool atEnd() const { return m_p == m_end; }
    // Where the next item starts.
    const char* at() const { return reinterpret_cast<const char*>(m_p); }
    qsizetype left() const { return m_end - m_p; }

    // The major type (0-7) of the next item, -1 at the end.
    int major() const { return m_p < m_end ? *m_p >> 5 : -1; }
    // The next byte as it stands: 0xf4 false, 0xf5 true, 0xf6 null, 0xfb a double...
    int initial() const { return m_p < m_end ? *m_p : -1; }
    void skipInitial() { ++m_p; }

    // The head of an item of major type `m`: its argument (a length, a count, a tag number or an
    // unsigned integer). False, without moving, when the next item is of another type or its head
    // is not a definite one.
    bool head(int m, quint64& argument) {
        if (m_p >= m_end || (*m_p >> 5) != m) return false;
        const uchar info = *m_p & 0x1f;
        if (info < 24) {
            argument = info;
            ++m_p;
            return true;
        }
        if (info > 27) return false;
        const qsizetype size = qsizetype(1) << (info - 24);
        if (m_end - m_p < 1 + size) return false;
        const uchar* at = m_p + 1;
        switch (size) {
            case 1:
                argument = *at;
                break;
            case 2:
                argument = qFromBigEndian<quint16>(at);
                break;
            case 4:
                argument = qFromBigEndian<quint32>(at);
                break;
            default:
                argument = qFromBigEndian<quint64>(at);
        }
        m_p += 1 + size;
        return true;
    }

    // An integer (major type 0 or 1) that fits a qint64.
    bool integer(qint64& value) {
        const uchar* const start = m_p;
        quint64 n = 0;
        const bool negative = major() == 1;
        if (!head(negative ? 1 : 0, n)) return false;
        if (n > quint64(std::numeric_limits<qint64>::max())) {
            m_p = start;
            return false;
        }
        value = negative ? -1 - qint64(n) : qint64(n);
        return true;
    }

    // A double (0xfb) or a single-precision float (0xfa).
    bool real(double& value) {
        if (m_p >= m_end) return false;
        if (*m_p == 0xfb && m_end - m_p >= 9) {
            const quint64 bits = qFromBigEndian<quint64>(m_p + 1);
            memcpy(&value, &bits, sizeof value);
            m_p += 9;
            return true;
        }
        if (*m_p == 0xfa && m_end - m_p >= 5) {
            const quint32 bits = qFromBigEndian<quint32>(m_p + 1);
            float f;
            memcpy(&f, &bits, sizeof f);
            value = double(f);
            m_p += 5;
            return true;
        }
        return false;
    }

    // The bytes of a text (major type 3) or byte string (2), of definite length.
    bool string(int m, QByteArrayView& bytes) {
        const uchar* const start = m_p;
        quint64 n = 0;
        if (!head(m, n)) return false;
        if (n > quint64(m_end - m_p)) {
            m_p = start;
            return false;
        }
        bytes = QByteArrayView(reinterpret_cast<const char*>(m_p), qsizetype(n));
        m_p += n;
        return true;
    }

    // A text that is the ASCII key `key`.
    bool key(QLatin1StringView key) {
        const uchar* const start = m_p;
        QByteArrayView b;
        if (string(3, b) && b == QByteArrayView(key.data(), key.size())) return true;
        m_p = start;
        return false;
    }

private:
    const uchar* m_p;
    const uchar* m_end;
};
