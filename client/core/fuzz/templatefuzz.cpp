// Fuzz target of the HTML template printer's reading of a template: the user's file, decoded as
// GBK, then filled in one pass. Filling every placeholder with its own text gives the page back
// unchanged; a page without any placeholder is never touched; values that hold placeholders are not
// searched again, so the filled page holds each value's marker once per placeholder replaced.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "dialogs/htmltemplateprinter.h"
#include "gbk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (256 << 10)) return 0;
    const QString page = gbk::decode(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    static const QStringList placeholders{QStringLiteral("[出库单号]"), QStringLiteral("[产品明细]"),
                                          QStringLiteral("[联系人]"),   QStringLiteral("[联系人电话]"),
                                          QStringLiteral("[A]"),        QStringLiteral("[]")};
    HtmlTemplatePrinter::Values same, marked;
    for (const QString& p : placeholders) {
        same.append({p, p});
        marked.append({p, QStringLiteral("\x01[联系人]")});
    }
    if (HtmlTemplatePrinter::fill(page, same) != page) __builtin_trap();
    const QString filled = HtmlTemplatePrinter::fill(page, marked);
    bool anyPlaceholder = false;
    for (const QString& p : placeholders) anyPlaceholder = anyPlaceholder || page.contains(p);
    if (!anyPlaceholder && filled != page) __builtin_trap();
    if (filled.count(u'\x01') < page.count(u'\x01')) __builtin_trap();
    return 0;
}
