// How a workbook's cell values become the texts a user sees in the spreadsheet program, shared by
// the readers of both file formats.
//
// Numbers: integral values below 10^15 as plain integers ("13800138000123", never "1.38E+12" nor
// "5.0"); other values with up to 15 significant digits, without an exponent while they are
// below 10^15 and not smaller than 10^-9. Dates are day serials counted in one of the workbook's two
// systems: the 1900 system counts 1900-01-01 as day 1 and keeps the fictitious 1900-02-29 (day
// 60), so days from 61 on are one day off the calendar; the 1904 system counts 1904-01-01 as day 0.
// A date format shows "yyyy-MM-dd", a time format "hh:mm:ss", a format with both
// "yyyy-MM-dd hh:mm:ss", whatever the format's own pattern (the texts are read back as dates), with
// the decimals of a second the format shows ("00:01:02.5" for 62.5 s in mm:ss.0); a format that
// shows only the weekday of its date ("aaaa", "[$-804]ddd") shows that weekday. An
// elapsed time ([h]:mm, [mm]:ss) is a duration, not a date: its value stays a number and it shows
// its hours (minutes, seconds) as its format lays them out, "36:00" for 1.5 in [h]:mm.
#pragma once

#include <QList>
#include <QString>

namespace sheets {

enum class DateSystem { From1900, From1904 };

// What a number format shows of a number: the number itself, or a date, a time or both.
enum class DateKind { None, Date, Time, DateTime };

QString numberText(double value);
// A serial out of the systems' range (negative, past 9999-12-31) shows as a number.
QString dateText(double serial, DateSystem system, DateKind kind);
// The built-in formats by id (with those of the East Asian editions).
DateKind builtinDateKind(int id);
// The code of a built-in number format by id, as the spreadsheet program lists it ("General" for
// id 0, "0.00" for 2, "@" for 49); empty for an id it does not define.
QString builtinFormatCode(int id);
// A custom format by its code: y, d and the weekday's aaa make a date, h, s and AM/PM a time, m a
// month unless the format has an h or s and no y or d; text in quotes, escaped characters and
// colour, locale or numeral brackets do not count. A format with an elapsed-time bracket ([h],
// [mm], [ss]) is no date (DateKind::None). Only the first section decides.
DateKind dateKindOfCode(const QString& code);

// The text a number shows in a cell of that number format, the cell wide enough: the section for
// its sign (positive;negative;zero, or the sections' own conditions such as [>=100]), digits
// rounded half away from zero at 15 significant digits, zero padding ("000000" shows 1234 as
// "001234"), optional digits (#, and ? as a space), thousands separators, commas that scale by a
// thousand, percent, exponents, quoted and escaped text, currency brackets ([$¥-804]). A date or
// time format shows dateText (a weekday or an elapsed time as the format lays it out), a General
// section numberText; [DBNum1] and [DBNum2] spell the digits in Chinese numerals (一百二十三,
// 壹佰贰拾叁); colour and locale brackets and the padding of _ and * draw nothing; fractions
// (# ?/?) show the number as General. A section for text (the fourth, or one with an @) is not a
// number's: 12 in "编号："@ shows "12". Leading and trailing spaces are dropped. A code longer than
// 255 characters shows the number as General.
QString formattedNumber(double value, const QString& code, DateSystem system);

// The text a text cell shows in a cell of that number format: through the format's section for
// text (the fourth, else the only one with an @), each @ the text, quoted and escaped text as it
// stands ("ABC" in "编号："@ shows "编号：ABC", "12" in @"号" "12号"); a _x pads one space between what
// the section shows and nothing at its edges, as in a number's section ("12" in @_)"号" shows "12 号",
// "ab" in "<"_-@_-">" "< ab >"); colour brackets and the fill of * draw nothing. A format without a
// section for text shows the text as it is.
QString formattedText(const QString& text, const QString& code);

// The sheet a workbook is read from, counted from 0 among all its sheets: its first visible
// worksheet, whichever sheet was left active (a note such as "说明" often is); a hidden sheet, old
// data put out of sight, and a chart sheet are never read in its place. -1 when the workbook has no
// worksheet.
int shownSheet(const QList<bool>& visible, const QList<bool>& worksheets);

}  // namespace sheets
