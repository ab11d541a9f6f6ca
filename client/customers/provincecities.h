// The provinces and their cities that the company form and the card editor offer: program data,
// one table of 34 provinces. The two windows differ in two cities only: the company form lists
// 敦化 last under 吉林, the card editor lists 秦皇岛 last under 河北. Names are kept exactly as the
// users have always seen and stored them (毫州, 咯什, 荷泽).
#pragma once

#include <QStringList>

namespace provincecities {

enum class Variant { CompanyForm, CardEditor };

// The 34 provinces in the order of the province lists (the same in both windows).
QStringList provinces();

// The cities of a province in list order; the province is matched after trimming its blanks. A
// name not in the table gives an empty list.
QStringList citiesOf(const QString& province, Variant variant);

}  // namespace provincecities
