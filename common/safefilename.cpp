#include "safefilename.h"

QString SafeFileName::reduce(const QString& name, const QString& fallback) {
    QString base = name;
    const qsizetype cut = qMax(base.lastIndexOf(u'\\'), base.lastIndexOf(u'/'));
    if (cut >= 0) base = base.mid(cut + 1);
    // "C:evil" is a drive-relative name where such names mean anything.
    if (base.size() >= 2 && base.at(1) == u':' && base.at(0).isLetter()) base = base.mid(2);
    QString clean;
    clean.reserve(base.size());
    for (const QChar c : std::as_const(base))
        if (c.unicode() >= 0x20 && c.unicode() != 0x7f) clean.append(c);
    clean = clean.trimmed();
    bool onlyDots = true;
    for (const QChar c : std::as_const(clean)) onlyDots = onlyDots && c == u'.';
    return onlyDots ? fallback : clean;
}
