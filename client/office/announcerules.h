// What the announcement windows decide without a widget: the board's count of latest announcements
// and row height as typed or stored, the category grant as the board shows it, and the texts the
// editor sends and prints.
//
// Counts and heights are whole numbers; a height is in pixels. Dates of the texts are the editor's
// own (its date picker), times the moment of sending.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "lookup/lookuplists.h"

namespace office::announce {

// The latest-N count of the board: a whole number from 1 to 1000, else 20 (the text reaches the
// statement only as that number).
int listCount(const QString& text);
inline constexpr int DefaultListCount = 20;

// The text-row height stored as "iannoheight": its number, else 120.
int rowHeight(const QString& stored);
inline constexpr int DefaultRowHeight = 120;

// The category the board limits every query to, and the label above the grid.
struct BoardGrant {
    // Prefix of every listed category code; empty: all. NoCategory() lists nothing.
    QString sortNo = LookupLists::NoCategory();
    QString sortName = LookupLists::NoGrantLabel();
    // Shown only when the group's grant names a category (found or not).
    QString label;
};
// grant: what LookupLists::readGrant found; nullopt when it could not be read (the defaults stay).
BoardGrant boardGrant(const std::optional<LookupLists::Grant>& grant, const QString& itemNoun);

// "<publisher> yy-MM-dd hh:mm 发布公告:<title>", the notice sent to every user after a save.
QString noticeText(const QString& publisher, const QDateTime& when, const QString& title);

// The fields of an announcement as "导为文本" writes them before its text.
struct PrintedFields {
    QString number, status, categoryName, title, urgency, importance, department, publisher;
    QDate date;
};
// The header block: four lines, with line breaks between them.
QString printHeader(const PrintedFields& f);

}  // namespace office::announce
