#include "lines/linetables.h"

namespace lines {

namespace {

constexpr LineTable LineTables[] = {
    {6017, 6018, "tlsalchprolit"}, {6023, 6024, "tlbackprolit"},   {6025, 6026, "tlsaleprolit"},
    {6071, 7011, "tjInpoProLit"},  {6072, 7012, "tjExpoProLit"},   {6100, 6101, "tlpriformprolit"},
    {7001, 7010, "tjConProLit"},   {7015, 7016, "tjBuyConProLit"},
};

}  // namespace

const LineTable* lineTableOf(int hostCode) {
    if (hostCode == 6102) hostCode = 6025;
    for (const LineTable& l : LineTables)
        if (l.hostCode == hostCode) return &l;
    return nullptr;
}

const LineTable* lineTableNamed(QStringView table) {
    for (const LineTable& l : LineTables)
        if (table.compare(QLatin1String(l.table), Qt::CaseInsensitive) == 0) return &l;
    return nullptr;
}

QString lineTable(int baseCode) {
    const LineTable* l = baseCode == 6102 ? nullptr : lineTableOf(baseCode);
    return l ? l->name() : QString();
}

}  // namespace lines
