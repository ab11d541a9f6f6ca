// A workbook's first sheet read the way another program reads it: the package unzipped and its XML
// parts parsed here, without the client's sheet reader, so an export is checked by what the file
// holds and not by the reader that shares the writer's assumptions. Each cell with its reference
// ("B2"), its type as written ("n" a number, "s" a shared text, "str"/"inlineStr" a text), its
// value as stored (a number's digits, a text's characters) and its number format's code.
#pragma once

#include <minizip/unzip.h>

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace testkit {

struct RawCell {
    QString type;
    QString value;
    QString format;
};

inline QByteArray packagePart(const QString& path, const char* part) {
    QByteArray data;
    unzFile zip = unzOpen64(QFile::encodeName(path).constData());
    if (!zip) return data;
    if (unzLocateFile(zip, part, 1) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        char chunk[65536];
        for (int n; (n = unzReadCurrentFile(zip, chunk, sizeof chunk)) > 0;) data.append(chunk, n);
        unzCloseCurrentFile(zip);
    }
    unzClose(zip);
    return data;
}

// The cells of the first sheet that hold a value, by reference.
inline QMap<QString, RawCell> rawCells(const QString& path) {
    QStringList shared;
    {
        QXmlStreamReader xml(packagePart(path, "xl/sharedStrings.xml"));
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            if (xml.name() == u"si") shared << QString();
            if (xml.name() == u"t" && !shared.isEmpty()) shared.last() += xml.readElementText();
        }
    }
    const QMap<int, QString> builtin{{0, "General"}, {1, "0"},         {2, "0.00"},
                                     {3, "#,##0"},   {4, "#,##0.00"},  {9, "0%"},
                                     {10, "0.00%"},  {14, "m/d/yyyy"}, {49, "@"}};
    QMap<int, QString> codes = builtin;
    QList<int> styles;  // the number format of each cell style
    {
        QXmlStreamReader xml(packagePart(path, "xl/styles.xml"));
        bool inCellStyles = false;
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::EndElement && xml.name() == u"cellXfs") inCellStyles = false;
            if (token != QXmlStreamReader::StartElement) continue;
            if (xml.name() == u"numFmt")
                codes.insert(xml.attributes().value(QStringLiteral("numFmtId")).toInt(),
                             xml.attributes().value(QStringLiteral("formatCode")).toString());
            else if (xml.name() == u"cellXfs")
                inCellStyles = true;
            else if (inCellStyles && xml.name() == u"xf")
                styles << xml.attributes().value(QStringLiteral("numFmtId")).toInt();
        }
    }
    QMap<QString, RawCell> cells;
    QXmlStreamReader xml(packagePart(path, "xl/worksheets/sheet1.xml"));
    QString ref;
    RawCell cell;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"c") {
            ref = xml.attributes().value(QStringLiteral("r")).toString();
            cell = RawCell{xml.attributes().value(QStringLiteral("t")).toString(), QString(),
                           codes.value(styles.value(xml.attributes().value(QStringLiteral("s")).toInt()),
                                       QStringLiteral("General"))};
            if (cell.type.isEmpty()) cell.type = QStringLiteral("n");
        } else if (xml.name() == u"v") {
            cell.value = xml.readElementText();
            if (cell.type == u"s") cell.value = shared.value(cell.value.toInt());
            cells.insert(ref, cell);
        } else if (xml.name() == u"t" && cell.type == u"inlineStr") {
            cell.value = xml.readElementText();
            cells.insert(ref, cell);
        }
    }
    return cells;
}

// A column's letters and a row's number from 0: (0, 0) is "A1".
inline QString cellRef(int row, int column) {
    QString letters;
    for (int c = column + 1; c > 0; c = (c - 1) / 26) letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row + 1);
}

}  // namespace testkit
