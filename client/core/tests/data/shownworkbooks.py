#!/usr/bin/env python3
# Writes the sources of the customer workbooks of the import template, which LibreOffice Calc then
# opens and saves in both formats (the files the tests read; CI does not need it):
#
#   python3 shownworkbooks.py
#   soffice --headless --convert-to xlsx --outdir out *-src.xlsx
#   soffice --headless --convert-to xls --outdir out *-src.xlsx
#   (then out/NAME-src.xlsx becomes NAME.xlsx, out/NAME-src.xls NAME.xls)
#
# customershown: one row per kind of format a text column must read as the sheet shows it (an
# elapsed time, weekdays, Chinese numerals, quoted text with date letters), the same cells also in
# figure and date columns. hiddenfirstsheet: a hidden first sheet of old rows before the visible,
# active sheet 客户. customertext: texts in formats with a section for text, and numbers in them,
# and a lap time in mm:ss.0; where a script library is at hand (openpyxl, the Debian package
# python3-openpyxl), it writes the same rows as customertext-lib.xlsx itself, without Calc.
# notesheetactive: the rows on the first sheet 客户, a second sheet 说明 left active.
# customerrows: five customers down to row 6, each with a value in the last column (BA, 自定义十),
# which the tests give a DIMENSIONS record (a <dimension> element) that claims less. manystrings
# (openpyxl, then Calc to .xls only): 800 texts in column A of sheet 文本, "第n号客户" in odd rows and
# "customer number n of the list" in even ones, so many that the older format's shared strings run
# on into CONTINUE records, some split inside a text. Calc keeps the
# formats, rewriting some codes in its own words ([$-804]aaaa as [$-804]dddd, aaaa as AAAA).
import zipfile
from xml.sax.saxutils import escape

CAPTIONS = (
    "客户单位 类别 主联系人 电话 手机 地址 业务员 上次联系日期 下次回访日期 来源 行业 录入日期 类别编码 编号 "
    "企业简称 助记码 单位性质 信誉 重要 法人 开户银行 银行账号 税号 国家 所在地区 省份 城市 邮编 传真 邮件 网址 "
    "备注 审核 客服 营业执照 注册资金 注册地址 人员规模 主营 业内名气 老总姓名 自定义一 发票类型 开票抬头 自定义二 "
    "自定义三 自定义四 自定义五 自定义六 自定义七 自定义八 自定义九 自定义十").split()
COLUMN = {c: i for i, c in enumerate(CAPTIONS)}
NOTE = "说明"
HIDDEN = ' state="hidden"'
SELECTED = ' tabSelected="1"'


def ref(row, column):
    name, column = "", column + 1
    while column:
        column, rest = divmod(column - 1, 26)
        name = chr(65 + rest) + name
    return f"{name}{row + 1}"


def workbook(path, sheets, formats, active):
    """sheets: (name, hidden, rows); a row maps captions to (value, format code or None). A sheet
    named 说明 is a note: its rows are lines of text in column A, with no caption row."""
    ids = {f: 164 + i for i, f in enumerate(formats)}
    quote = {'"': "&quot;"}
    styles = (
        '<?xml version="1.0" encoding="UTF-8"?>'
        '<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
        f'<numFmts count="{len(formats)}">'
        + "".join(f'<numFmt numFmtId="{ids[f]}" formatCode="{escape(f, quote)}"/>' for f in formats)
        + '</numFmts><fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts>'
        '<fills count="2"><fill><patternFill patternType="none"/></fill>'
        '<fill><patternFill patternType="gray125"/></fill></fills>'
        '<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>'
        '<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>'
        f'<cellXfs count="{len(formats) + 1}"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>'
        + "".join(f'<xf numFmtId="{ids[f]}" fontId="0" fillId="0" borderId="0" xfId="0" '
                  'applyNumberFormat="1"/>' for f in formats)
        + '</cellXfs><cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>'
        '</styleSheet>')
    main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
    rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
    n = len(sheets)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr(
            "[Content_Types].xml",
            '<?xml version="1.0" encoding="UTF-8"?>'
            '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
            '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
            '<Default Extension="xml" ContentType="application/xml"/>'
            '<Override PartName="/xl/workbook.xml" '
            'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
            '<Override PartName="/xl/styles.xml" '
            'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>'
            + "".join(f'<Override PartName="/xl/worksheets/sheet{i + 1}.xml" ContentType="application/'
                      'vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>' for i in range(n))
            + "</Types>")
        z.writestr(
            "_rels/.rels",
            '<?xml version="1.0" encoding="UTF-8"?>'
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            f'<Relationship Id="rId1" Type="{rel}/officeDocument" Target="xl/workbook.xml"/></Relationships>')
        z.writestr(
            "xl/workbook.xml",
            f'<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="{main}" xmlns:r="{rel}">'
            f'<bookViews><workbookView activeTab="{active}"/></bookViews><sheets>'
            + "".join(f'<sheet name="{s[0]}" sheetId="{i + 1}"{HIDDEN if s[1] else ""} r:id="rId{i + 1}"/>'
                      for i, s in enumerate(sheets))
            + "</sheets></workbook>")
        z.writestr(
            "xl/_rels/workbook.xml.rels",
            '<?xml version="1.0" encoding="UTF-8"?>'
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            + "".join(f'<Relationship Id="rId{i + 1}" Type="{rel}/worksheet" '
                      f'Target="worksheets/sheet{i + 1}.xml"/>' for i in range(n))
            + f'<Relationship Id="rId{n + 1}" Type="{rel}/styles" Target="styles.xml"/></Relationships>')
        z.writestr("xl/styles.xml", styles)
        for i, (name, hidden, rows) in enumerate(sheets):
            xml = [f'<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="{main}">'
                   f'<sheetViews><sheetView workbookViewId="0"{SELECTED if i == active else ""}/>'
                   '</sheetViews><sheetData>']
            note = name == NOTE
            for r, row in enumerate(rows if note else [{c: (c, None) for c in CAPTIONS}] + rows):
                xml.append(f'<row r="{r + 1}">')
                for caption in ([0] if note else sorted(row, key=COLUMN.get)):
                    value, code = (row, None) if note else row[caption]
                    style = f' s="{formats.index(code) + 1}"' if code else ""
                    cell = ref(r, 0 if note else COLUMN[caption])
                    if isinstance(value, str):
                        xml.append(f'<c r="{cell}" t="inlineStr"{style}><is><t>{escape(value)}</t></is></c>')
                    else:
                        xml.append(f'<c r="{cell}"{style}><v>{value}</v></c>')
                xml.append("</row>")
            xml.append("</sheetData></worksheet>")
            z.writestr(f"xl/worksheets/sheet{i + 1}.xml", "".join(xml))


ELAPSED, WEEKDAY, SHORT_WEEKDAY, ENGLISH_WEEKDAY, PLAIN_WEEKDAY = (
    "[h]:mm", "[$-804]aaaa", "[$-804]aaa", "dddd", "aaaa")
LOWER, UPPER, MODEL = "[DBNum1][$-804]General", "[DBNum2][$-804]General", '"Model-"0'
NUMBERED, NUMBER_SIGN, TRANSFER, CITY, FOURTH, LAP = (
    '"编号："@', '@"号"', '"转"@', '@"市"', '0.00;-0.00;0.00;"备注："@', "mm:ss.0")
FORMATS = [ELAPSED, WEEKDAY, SHORT_WEEKDAY, ENGLISH_WEEKDAY, PLAIN_WEEKDAY, LOWER, UPPER, MODEL,
           NUMBERED, NUMBER_SIGN, TRANSFER, CITY, FOURTH, LAP]
WEDNESDAY = 45721  # 2025-03-05

workbook("customershown-src.xlsx", [("客户", False, [
    {"客户单位": ("工时客户", None), "自定义一": (1.5, ELAPSED), "注册资金": (1.5, ELAPSED)},
    {"客户单位": ("星期客户", None), "自定义一": (WEDNESDAY, WEEKDAY), "自定义二": (WEDNESDAY, SHORT_WEEKDAY),
     "自定义三": (WEDNESDAY, ENGLISH_WEEKDAY), "自定义四": (WEDNESDAY, PLAIN_WEEKDAY),
     "录入日期": (WEDNESDAY, WEEKDAY)},
    {"客户单位": ("大写客户", None), "自定义一": (123, LOWER), "自定义二": (500000, UPPER),
     "注册资金": (500000, UPPER)},
    {"客户单位": ("型号客户", None), "自定义一": (8, MODEL), "人员规模": (8, MODEL)},
])], FORMATS, 0)

workbook("hiddenfirstsheet-src.xlsx", [
    ("隐藏的旧数据", True, [{"客户单位": ("旧客户", None)}]),
    ("客户", False, [{"客户单位": ("新客户", None)}]),
], FORMATS, 1)

TEXT_ROWS = [
    {"客户单位": ("文本客户", None), "备注": ("ABC", NUMBERED), "自定义一": ("12", NUMBER_SIGN),
     "自定义二": ("8001", TRANSFER), "自定义三": ("北京", CITY), "自定义四": (12, NUMBERED),
     "自定义五": ("甲", FOURTH), "自定义六": (5, FOURTH)},
    {"客户单位": ("圈速客户", None), "自定义一": (62.5 / 86400, LAP)},
]
workbook("customertext-src.xlsx", [("客户", False, TEXT_ROWS)], FORMATS, 0)

workbook("notesheetactive-src.xlsx", [
    ("客户", False, [{"客户单位": ("新客户", None)}]),
    (NOTE, False, ["说明", "客户表的第一行是列头，请勿改动"]),
], FORMATS, 1)

workbook("customerrows-src.xlsx", [("客户", False, [
    {"客户单位": (f"第{n}客户", None), "自定义十": (f"十{n}", None)} for n in "一二三四五"])], FORMATS, 0)

# customerpadding: texts in formats whose section for text pads with _x, a space where the sheet
# shows one.
PADDED, BRACKETED = '@_)"号"', '"<"_-@_-">"'
workbook("customerpadding-src.xlsx", [("客户", False, [
    {"客户单位": ("留白客户", None), "自定义一": ("12", PADDED), "自定义二": ("ab", BRACKETED)}])],
    FORMATS + [PADDED, BRACKETED], 0)

try:
    import openpyxl
except ImportError:
    openpyxl = None
if openpyxl:
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "客户"
    sheet.append(CAPTIONS)
    for r, row in enumerate(TEXT_ROWS, start=2):
        for caption, (value, code) in row.items():
            cell = sheet.cell(row=r, column=COLUMN[caption] + 1, value=value)
            if code:
                cell.number_format = code
    book.save("customertext-lib.xlsx")

    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "文本"
    for n in range(1, 801):
        sheet.cell(row=n, column=1, value=f"第{n}号客户" if n % 2 else f"customer number {n} of the list")
    book.save("manystrings-src.xlsx")
