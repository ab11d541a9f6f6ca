#include "chineseorder.h"

#include <QCollator>
#include <QLocale>

namespace {

// The classes a Chinese desktop sorts apart, in their order: marks and blanks, digits, Latin
// letters (case ignored), then Chinese and every other script (Chinese by pinyin).
enum TextClass { Marks, Digits, Latin, Other };

TextClass textClass(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80) {
        if (u >= u'0' && u <= u'9') return Digits;
        if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z')) return Latin;
        return Marks;
    }
    if (c.isSurrogate()) return Other;
    if (c.isDigit()) return Digits;
    if (c.isLetter()) return c.script() == QChar::Script_Latin ? Latin : Other;
    return c.isLetterOrNumber() ? Other : Marks;
}

qsizetype runEnd(QStringView s, qsizetype from, TextClass cls) {
    while (from < s.size() && textClass(s[from]) == cls) ++from;
    return from;
}

}  // namespace

namespace chineseorder {

std::unique_ptr<QCollator> newCollator() {
    auto collator = std::make_unique<QCollator>(QLocale(QLocale::Chinese, QLocale::China));
    collator->setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

// Where the classes differ the lower class comes first, within a run the locale's collator
// decides. A run that the other run only continues is decided by what follows the shorter one:
// "Lia" before "Li张" (a letter before a Chinese character), "Li 3" before "Lia" (a blank before a
// letter), "Li" before both.
int compare(const QCollator& collator, QStringView a, QStringView b) {
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const TextClass ca = textClass(a[i]), cb = textClass(b[j]);
        if (ca != cb) return ca < cb ? -1 : 1;
        const qsizetype ie = runEnd(a, i, ca), je = runEnd(b, j, cb);
        const QStringView ra = a.sliced(i, ie - i), rb = b.sliced(j, je - j);
        const int r = collator.compare(ra, rb);
        if (r != 0) {
            if (ra.size() < rb.size() && collator.compare(ra, rb.first(ra.size())) == 0)
                return ie == a.size() || textClass(a[ie]) < ca ? -1 : 1;
            if (rb.size() < ra.size() && collator.compare(rb, ra.first(rb.size())) == 0)
                return je == b.size() || textClass(b[je]) < cb ? 1 : -1;
            return r < 0 ? -1 : 1;
        }
        i = ie;
        j = je;
    }
    return i < a.size() ? 1 : j < b.size() ? -1 : 0;
}

int compare(QStringView a, QStringView b) {
    thread_local const std::unique_ptr<QCollator> collator = newCollator();
    return compare(*collator, a, b);
}

}  // namespace chineseorder
