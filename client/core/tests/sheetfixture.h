// Workbooks for the reader's and the exports' tests, made here: written with libxlsxwriter, or a
// package rewritten part by part (a workbook in the 1904 date system, a zip bomb, a broken part).
#pragma once

#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <xlsxwriter.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QXmlStreamReader>
#include <functional>

#include "sheets/sheetreader.h"

namespace sheetfixture {

// Writes a one-sheet workbook; fill writes its cells.
inline bool writeBook(const QString& path, const std::function<void(lxw_workbook*, lxw_worksheet*)>& fill) {
    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    if (!book) return false;
    fill(book, workbook_add_worksheet(book, nullptr));
    return workbook_close(book) == LXW_NO_ERROR;
}

inline lxw_format* numberFormat(lxw_workbook* book, const char* code) {
    lxw_format* f = workbook_add_format(book);
    format_set_num_format(f, code);
    return f;
}

inline QMap<QString, QByteArray> readPackage(const QString& path) {
    QMap<QString, QByteArray> parts;
    unzFile zip = unzOpen64(QFile::encodeName(path).constData());
    if (!zip) return parts;
    for (int more = unzGoToFirstFile(zip); more == UNZ_OK; more = unzGoToNextFile(zip)) {
        char name[512];
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) break;
        if (unzOpenCurrentFile(zip) != UNZ_OK) break;
        QByteArray data;
        char chunk[65536];
        for (int n; (n = unzReadCurrentFile(zip, chunk, sizeof chunk)) > 0;) data.append(chunk, n);
        unzCloseCurrentFile(zip);
        parts.insert(QString::fromUtf8(name), data);
    }
    unzClose(zip);
    return parts;
}

inline bool writePackage(const QString& path, const QMap<QString, QByteArray>& parts) {
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip) return false;
    bool ok = true;
    for (auto it = parts.cbegin(); it != parts.cend() && ok; ++it) {
        zip_fileinfo info{};
        ok = zipOpenNewFileInZip64(zip, it.key().toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                   Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0) == ZIP_OK &&
             zipWriteInFileInZip(zip, it.value().constData(), unsigned(it.value().size())) == ZIP_OK &&
             zipCloseFileInZip(zip) == ZIP_OK;
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

inline QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// tests/data/customerformulas.xls (a customer row made in a spreadsheet program with formulas, saved
// in the older format) with the record that holds the phone's text result renamed, so the result
// is not there to read; empty when the file is not the one expected.
inline QByteArray formulasWithoutPhoneText(QByteArray book) {
    // STRING (0x0207), 15 bytes: 12 characters, "021-58880009".
    const qsizetype at = book.indexOf(QByteArray("\x07\x02\x0f\x00\x0c\x00", 6));
    if (at < 0) return QByteArray();
    book[at] = char(0xEF);
    book[at + 1] = 0;
    return book;
}

// The letters of a column counted from 0 ("A", "Z", "AA", "BA").
inline QString columnName(int column) {
    QString name;
    for (++column; column > 0; column = (column - 1) / 26) name.prepend(QChar(u'A' + (column - 1) % 26));
    return name;
}

// An older workbook whose worksheets' DIMENSIONS records (0x0200: first row, last row + 1, first
// column, last column + 1) claim rows by columns from A1, whatever the sheets hold; empty when the
// file has no such record.
inline QByteArray claimedSize(QByteArray book, quint32 rows, quint16 columns) {
    const QByteArray header("\x00\x02\x0e\x00\x00\x00\x00\x00", 8);
    bool found = false;
    for (qsizetype at = book.indexOf(header); at >= 0; at = book.indexOf(header, at + 1)) {
        if (at + 18 > book.size()) break;
        for (int i = 0; i < 4; ++i) book[at + 8 + i] = char((rows >> (8 * i)) & 0xFF);
        book[at + 14] = char(columns & 0xFF);
        book[at + 15] = char(columns >> 8);
        found = true;
    }
    return found ? book : QByteArray();
}

// The smallest package with one sheet whose part is sheetXml.
inline QMap<QString, QByteArray> minimalPackage(const QByteArray& sheetXml) {
    QMap<QString, QByteArray> p;
    p.insert(QStringLiteral("_rels/.rels"),
             "<?xml version=\"1.0\"?><Relationships "
             "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId1\" "
             "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
             "Target=\"xl/workbook.xml\"/>"
             "</Relationships>");
    p.insert(QStringLiteral("xl/workbook.xml"),
             "<?xml version=\"1.0\"?><workbook "
             "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
             "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
             "<sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    p.insert(QStringLiteral("xl/_rels/workbook.xml.rels"),
             "<?xml version=\"1.0\"?><Relationships "
             "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId1\" "
             "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
             "Target=\"worksheets/sheet1.xml\"/>"
             "</Relationships>");
    p.insert(QStringLiteral("xl/worksheets/sheet1.xml"), sheetXml);
    return p;
}

inline QByteArray sheetXml(const QByteArray& sheetData) {
    return "<?xml version=\"1.0\"?><worksheet "
           "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           "<sheetData>" +
           sheetData + "</sheetData></worksheet>";
}

// How the first sheet's cells that hold a value are written, by reference ("B2"): "n" a number (a
// date is one), "s" a shared string, "formula" a formula, else the type attribute as it stands.
// Blank cells are absent.
inline QMap<QString, QString> cellTypes(const QString& path) {
    QXmlStreamReader xml(readPackage(path).value(QStringLiteral("xl/worksheets/sheet1.xml")));
    QMap<QString, QString> types;
    QString ref, type;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"c") {
            ref = xml.attributes().value(QStringLiteral("r")).toString();
            type = xml.attributes().value(QStringLiteral("t")).toString();
            if (type.isEmpty()) type = QStringLiteral("n");
        } else if (xml.name() == u"f") {
            types.insert(ref, QStringLiteral("formula"));
        } else if ((xml.name() == u"v" || xml.name() == u"is") && !types.contains(ref)) {
            types.insert(ref, type);
        }
    }
    return types;
}

}  // namespace sheetfixture
