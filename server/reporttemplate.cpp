#include "reporttemplate.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <QStringList>

namespace {

struct Token {
    QString text;
    bool quoted = false;
};

// Blank-separated tokens; "..." quotes (with \" and \\) may stand alone or after "key=".
std::optional<QList<Token>> tokenize(QStringView line, QString* error) {
    QList<Token> out;
    qsizetype i = 0;
    while (i < line.size()) {
        if (line[i].isSpace()) {
            ++i;
            continue;
        }
        Token t;
        while (i < line.size() && !line[i].isSpace()) {
            if (line[i] != u'"') {
                t.text += line[i++];
                continue;
            }
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const QChar c = line[i++];
                if (c == u'"') {
                    closed = true;
                    break;
                }
                if (c == u'\\' && i < line.size()) {
                    t.text += line[i++];
                    continue;
                }
                t.text += c;
            }
            if (!closed) {
                *error = QStringLiteral("a quote is not closed");
                return std::nullopt;
            }
        }
        out.append(t);
    }
    return out;
}

class LineParser {
public:
    LineParser(QList<Token> tokens, QString* error) : m_tokens(std::move(tokens)), m_error(error) {}

    bool ok() const { return m_error->isEmpty(); }
    void fail(const QString& why) {
        if (m_error->isEmpty()) *m_error = why;
    }
    qsizetype count() const { return m_tokens.size(); }

    // Positional argument i as a number of millimetres (or points) at least min.
    double number(qsizetype i, const char* what, double min = 0, double max = 10000) {
        if (i >= m_tokens.size()) {
            fail(QStringLiteral("%1 is missing").arg(QLatin1StringView(what)));
            return 0;
        }
        bool good = false;
        const double v = QLocale::c().toDouble(m_tokens[i].text, &good);
        if (!good || v < min || v > max)
            fail(QStringLiteral("%1 \"%2\" is not a number from %3 to %4")
                     .arg(QLatin1StringView(what), m_tokens[i].text)
                     .arg(min)
                     .arg(max));
        return v;
    }
    QString text(qsizetype i, const char* what) {
        if (i >= m_tokens.size()) {
            fail(QStringLiteral("%1 is missing").arg(QLatin1StringView(what)));
            return {};
        }
        return m_tokens[i].text;
    }
    // Options from token `from` on: "flag" or "key=value".
    QHash<QString, QString> options(qsizetype from, const QStringList& flags, const QStringList& keys) {
        QHash<QString, QString> out;
        for (qsizetype i = from; i < m_tokens.size(); ++i) {
            const QString& t = m_tokens[i].text;
            const qsizetype eq = t.indexOf(u'=');
            const QString key = eq < 0 ? t : t.left(eq);
            if (eq < 0 ? !flags.contains(key) : !keys.contains(key)) {
                fail(QStringLiteral("unknown option \"%1\"").arg(t));
                continue;
            }
            out.insert(key, eq < 0 ? QString() : t.mid(eq + 1));
        }
        return out;
    }

private:
    QList<Token> m_tokens;
    QString* m_error;
};

std::optional<QColor> colour(const QString& text) {
    const QColor c = QColor::fromString(text);
    if (!c.isValid() || !text.startsWith(u'#')) return std::nullopt;
    return c;
}

bool validName(const QString& name) {
    if (name.isEmpty()) return false;
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() || c == u'_')) return false;
    return true;
}

const QHash<QString, ReportBand::Kind>& bandKinds() {
    static const QHash<QString, ReportBand::Kind> kinds{
        {QStringLiteral("title"), ReportBand::Kind::Title},
        {QStringLiteral("pageheader"), ReportBand::Kind::PageHeader},
        {QStringLiteral("header"), ReportBand::Kind::Header},
        {QStringLiteral("detail"), ReportBand::Kind::Detail},
        {QStringLiteral("footer"), ReportBand::Kind::Footer}};
    return kinds;
}

const QHash<QString, ReportObject::Kind>& objectKinds() {
    static const QHash<QString, ReportObject::Kind> kinds{
        {QStringLiteral("text"), ReportObject::Kind::Text},
        {QStringLiteral("field"), ReportObject::Kind::Field},
        {QStringLiteral("line"), ReportObject::Kind::Line},
        {QStringLiteral("rect"), ReportObject::Kind::Rect},
        {QStringLiteral("picture"), ReportObject::Kind::Picture}};
    return kinds;
}

// Reads an object's arguments and options; p's error says what is wrong.
ReportObject parseObject(ReportObject::Kind kind, LineParser& p) {
    ReportObject o;
    o.kind = kind;
    o.name = p.text(1, "the name");
    if (p.ok() && !validName(o.name))
        p.fail(QStringLiteral("\"%1\" is not a name (letters, digits, _)").arg(o.name));
    const double x = p.number(2, "x"), y = p.number(3, "y");
    const double w = p.number(4, kind == ReportObject::Kind::Line ? "x2" : "the width");
    const double h = p.number(5, kind == ReportObject::Kind::Line ? "y2" : "the height");
    o.rect = kind == ReportObject::Kind::Line ? QRectF(QPointF(x, y), QPointF(w, h)) : QRectF(x, y, w, h);
    qsizetype next = 6;
    if (kind == ReportObject::Kind::Text) o.text = p.text(next++, "the text");
    if (kind == ReportObject::Kind::Field) {
        o.text = p.text(next++, "the column");
        if (p.ok() && o.text.isEmpty()) p.fail(QStringLiteral("the column is empty"));
    }
    if (!p.ok()) return o;

    const QStringList textFlags{QStringLiteral("bold"), QStringLiteral("italic"), QStringLiteral("wrap"),
                                QStringLiteral("frame")};
    const QStringList textKeys{QStringLiteral("size"),   QStringLiteral("font"),  QStringLiteral("align"),
                               QStringLiteral("valign"), QStringLiteral("color"), QStringLiteral("width")};
    QHash<QString, QString> opts;
    switch (kind) {
        case ReportObject::Kind::Text:
            opts = p.options(next, textFlags, textKeys);
            break;
        case ReportObject::Kind::Field:
            opts = p.options(next, textFlags,
                             textKeys + QStringList{QStringLiteral("decimals"), QStringLiteral("format")});
            break;
        case ReportObject::Kind::Line:
            opts = p.options(next, {}, {QStringLiteral("width"), QStringLiteral("color")});
            break;
        case ReportObject::Kind::Rect:
            opts = p.options(next, {},
                             {QStringLiteral("width"), QStringLiteral("color"), QStringLiteral("fill")});
            break;
        case ReportObject::Kind::Picture:
            opts = p.options(next, {QStringLiteral("keep-aspect")}, {QStringLiteral("file")});
            break;
    }
    if (!p.ok()) return o;

    o.bold = opts.contains(QStringLiteral("bold"));
    o.italic = opts.contains(QStringLiteral("italic"));
    o.wrap = opts.contains(QStringLiteral("wrap"));
    o.frame = opts.contains(QStringLiteral("frame"));
    o.keepAspect = opts.contains(QStringLiteral("keep-aspect"));
    o.family = opts.value(QStringLiteral("font"));
    o.file = opts.value(QStringLiteral("file"));
    o.format = opts.value(QStringLiteral("format"));
    auto numberOption = [&](const QString& key, double min, double max, double def) {
        if (!opts.contains(key)) return def;
        bool good = false;
        const double v = QLocale::c().toDouble(opts.value(key), &good);
        if (!good || v < min || v > max)
            p.fail(QStringLiteral("%1=%2 is not a number from %3 to %4")
                       .arg(key, opts.value(key))
                       .arg(min)
                       .arg(max));
        return v;
    };
    o.sizePt = numberOption(QStringLiteral("size"), 1, 400, 0);
    o.penMm = numberOption(QStringLiteral("width"), 0, 50, o.penMm);
    o.decimals = int(numberOption(QStringLiteral("decimals"), 0, 12, -1));
    for (const QString& key : {QStringLiteral("color"), QStringLiteral("fill")}) {
        if (!opts.contains(key)) continue;
        const std::optional<QColor> c = colour(opts.value(key));
        if (!c)
            p.fail(QStringLiteral("%1=%2 is not a colour #rrggbb").arg(key, opts.value(key)));
        else
            (key == QLatin1String("color") ? o.color : o.fill) = *c;
    }
    static const QHash<QString, ReportObject::HAlign> aligns{
        {QStringLiteral("left"), ReportObject::HAlign::Left},
        {QStringLiteral("center"), ReportObject::HAlign::Center},
        {QStringLiteral("right"), ReportObject::HAlign::Right}};
    static const QHash<QString, ReportObject::VAlign> valigns{
        {QStringLiteral("top"), ReportObject::VAlign::Top},
        {QStringLiteral("middle"), ReportObject::VAlign::Middle},
        {QStringLiteral("bottom"), ReportObject::VAlign::Bottom}};
    if (opts.contains(QStringLiteral("align"))) {
        const QString a = opts.value(QStringLiteral("align"));
        if (!aligns.contains(a)) p.fail(QStringLiteral("align=%1 is not left, center or right").arg(a));
        o.align = aligns.value(a);
    }
    if (opts.contains(QStringLiteral("valign"))) {
        const QString a = opts.value(QStringLiteral("valign"));
        if (!valigns.contains(a)) p.fail(QStringLiteral("valign=%1 is not top, middle or bottom").arg(a));
        o.valign = valigns.value(a);
    }
    return o;
}

}  // namespace

const ReportBand* ReportTemplate::band(ReportBand::Kind kind) const {
    for (const ReportBand& b : bands)
        if (b.kind == kind) return &b;
    return nullptr;
}

const ReportObject* ReportTemplate::object(const QString& name) const {
    for (const ReportBand& b : bands)
        for (const ReportObject& o : b.objects)
            if (o.name == name) return &o;
    return nullptr;
}

ReportObject* ReportTemplate::object(const QString& name) {
    return const_cast<ReportObject*>(std::as_const(*this).object(name));
}

std::optional<ReportTemplate> ReportTemplate::parse(const QByteArray& bytes, QString* error) {
    QString why;
    int lineNo = 0;
    auto fail = [&](const QString& message) -> std::optional<ReportTemplate> {
        *error = lineNo > 0 ? QStringLiteral("line %1: %2").arg(lineNo).arg(message) : message;
        return std::nullopt;
    };
    if (bytes.size() > MaxBytes) return fail(QStringLiteral("larger than %1 bytes").arg(MaxBytes));
    if (bytes.contains('\0')) return fail(QStringLiteral("not a text file"));

    ReportTemplate t;
    bool signed_ = false;
    QSet<QString> names;
    const QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    for (const QString& raw : lines) {
        ++lineNo;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const std::optional<QList<Token>> tokens = tokenize(line, &why);
        if (!tokens) return fail(why);
        if (!signed_) {
            if (line.simplified() != signature())
                return fail(QStringLiteral("not a report template of this server"));
            signed_ = true;
            continue;
        }
        const QString keyword = tokens->first().text;
        LineParser p(*tokens, &why);
        if (keyword == QLatin1String("page")) {
            t.pageMm =
                QSizeF(p.number(1, "the page width", 10, 2000), p.number(2, "the page height", 10, 2000));
            if (p.count() > 3) p.fail(QStringLiteral("page takes a width and a height"));
        } else if (keyword == QLatin1String("margins")) {
            t.left = p.number(1, "the left margin", 0, 500);
            t.top = p.number(2, "the top margin", 0, 500);
            t.right = p.number(3, "the right margin", 0, 500);
            t.bottom = p.number(4, "the bottom margin", 0, 500);
            if (p.count() > 5) p.fail(QStringLiteral("margins takes left, top, right and bottom"));
        } else if (keyword == QLatin1String("font")) {
            t.family = p.text(1, "the font family");
            t.sizePt = p.number(2, "the font size", 1, 400);
            if (p.count() > 3) p.fail(QStringLiteral("font takes a family and a size"));
        } else if (keyword == QLatin1String("band")) {
            const QString kind = p.text(1, "the band kind");
            if (p.ok() && !bandKinds().contains(kind))
                p.fail(QStringLiteral("\"%1\" is no band kind (title, pageheader, header, detail, footer)")
                           .arg(kind));
            ReportBand b;
            b.kind = bandKinds().value(kind);
            b.heightMm = p.number(2, "the band height", 0.1, 2000);
            b.line = lineNo;
            if (p.ok() && p.count() > 3) p.fail(QStringLiteral("band takes a kind and a height"));
            if (p.ok() && t.band(b.kind)) p.fail(QStringLiteral("a second %1 band").arg(kind));
            if (p.ok()) t.bands.append(b);
        } else if (objectKinds().contains(keyword)) {
            if (t.bands.isEmpty()) return fail(QStringLiteral("an object before the first band"));
            ReportObject o = parseObject(objectKinds().value(keyword), p);
            o.line = lineNo;
            // Looked up in a set: a template of tens of thousands of objects parses in a moment.
            if (p.ok() && names.contains(o.name))
                p.fail(QStringLiteral("a second object named \"%1\"").arg(o.name));
            names.insert(o.name);
            if (p.ok()) t.bands.last().objects.append(o);
        } else {
            return fail(QStringLiteral("unknown keyword \"%1\"").arg(keyword));
        }
        if (!p.ok()) return fail(why);
    }
    lineNo = 0;
    if (!signed_) return fail(QStringLiteral("not a report template of this server (empty)"));

    // The bands must leave room for at least one detail row on every page, or the rows never end.
    if (t.left + t.right >= t.pageMm.width() || t.top + t.bottom >= t.pageMm.height())
        return fail(QStringLiteral("the margins leave no room on the page"));
    auto height = [&t](ReportBand::Kind k) {
        const ReportBand* b = t.band(k);
        return b ? b->heightMm : 0.0;
    };
    const ReportBand* detail = t.band(ReportBand::Kind::Detail);
    const double fixed = height(ReportBand::Kind::PageHeader) + height(ReportBand::Kind::Header) +
                         height(ReportBand::Kind::Footer);
    const double first = fixed + height(ReportBand::Kind::Title) + (detail ? detail->heightMm : 0);
    const double later = fixed + (detail ? detail->heightMm : 0);
    if (first > t.usableHeight() + 1e-6 || later > t.usableHeight() + 1e-6) {
        lineNo = detail ? detail->line : t.bands.isEmpty() ? 0 : t.bands.last().line;
        return fail(QStringLiteral("the bands are %1 mm high and the page holds %2 mm between its margins")
                        .arg(qMax(first, later))
                        .arg(t.usableHeight()));
    }
    return t;
}
