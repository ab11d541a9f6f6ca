#include "reportrenderer.h"

#include <QBuffer>
#include <QDateTime>
#include <QFontMetricsF>
#include <QHash>
#include <QLocale>
#include <QPainter>
#include <QPicture>
#include <QRegularExpression>
#include <QtMath>
#include <cmath>

#include "chinesefont.h"

namespace {

constexpr double Unit = PreparedReport::UnitsPerMm;
// Pictures are kept at no more than this resolution: a scanned background would otherwise travel
// at full size on every page.
constexpr double PictureDpi = 300;

QRectF units(const QRectF& mm) {
    return {mm.x() * Unit, mm.y() * Unit, mm.width() * Unit, mm.height() * Unit};
}

struct PageRows {
    qsizetype first = 0;
    qsizetype count = 0;
};

// What one object's draw may add to its page's recording besides its text or image: the font, the
// pen, the state (a few hundred bytes in practice).
constexpr qint64 DrawOverhead = 16 * 1024;

class PagePainter {
public:
    // Asked before each object with the bytes the page's recording may reach once it is drawn;
    // false stops the page (why is the renderer's to say).
    using Before = std::function<bool(qint64 pageBytes)>;

    PagePainter(const ReportTemplate& layout, const Dataset& rows,
                const ReportRenderer::PictureSource& pictures, int pageCount, Before before)
        : m_layout(layout),
          m_rows(rows),
          m_pictures(pictures),
          m_pageCount(pageCount),
          m_now(QDateTime::currentDateTime()),
          m_before(std::move(before)) {}

    // The memory the cached pictures hold.
    qint64 imageBytes() const { return m_imageBytes; }

    // The page's recording; empty when stopped.
    std::optional<QByteArray> page(int index, const PageRows& rows) {
        QPicture picture;
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        m_page = index;
        m_picture = &picture;
        m_halted = false;
        const qsizetype bandRow = rows.count > 0 ? rows.first : (m_rows.rowCount() > 0 ? 0 : -1);
        double y = m_layout.top;
        auto place = [&](ReportBand::Kind kind, qsizetype row) {
            if (const ReportBand* b = m_layout.band(kind)) {
                drawBand(p, *b, y, row);
                y += b->heightMm;
            }
        };
        if (index == 0) place(ReportBand::Kind::Title, bandRow);
        place(ReportBand::Kind::PageHeader, bandRow);
        place(ReportBand::Kind::Header, bandRow);
        for (qsizetype r = rows.first; r < rows.first + rows.count && !m_halted; ++r)
            place(ReportBand::Kind::Detail, r);
        if (const ReportBand* f = m_layout.band(ReportBand::Kind::Footer))
            drawBand(p, *f, m_layout.pageMm.height() - m_layout.bottom - f->heightMm, bandRow);
        p.end();
        m_picture = nullptr;
        if (m_halted) return std::nullopt;
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        picture.save(&out);
        return bytes;
    }

private:
    // Whether the object may be drawn: what it may add at most is asked for first.
    bool mayDraw(qint64 adds) {
        if (!m_halted && !m_before(qint64(m_picture->size()) + adds + DrawOverhead)) m_halted = true;
        return !m_halted;
    }

    void drawBand(QPainter& p, const ReportBand& band, double top, qsizetype row) {
        for (const ReportObject& o : band.objects) {
            if (m_halted) return;
            const QRectF mm = o.rect.translated(m_layout.left, top);
            switch (o.kind) {
                case ReportObject::Kind::Text:
                case ReportObject::Kind::Field: {
                    const QFont font = fontOf(o);
                    // Recorded as UTF-16, and laid out no further than the rectangle shows.
                    const QString text = ReportRenderer::shownPart(
                        o.kind == ReportObject::Kind::Text ? expand(o.text, row)
                        : row < 0                          ? QString()
                                  : ReportRenderer::formatValue(m_rows.value(row, o.text), o),
                        o, units(mm).size(), font);
                    if (!mayDraw(2 * text.size())) return;
                    drawText(p, o, mm, text, font);
                    break;
                }
                case ReportObject::Kind::Line:
                    if (!mayDraw(0)) return;
                    p.setPen(pen(o));
                    p.drawLine(units(mm).topLeft(), units(mm).bottomRight());
                    break;
                case ReportObject::Kind::Rect:
                    if (!mayDraw(0)) return;
                    p.setPen(o.penMm > 0 ? pen(o) : QPen(Qt::NoPen));
                    p.setBrush(o.fill.isValid() ? QBrush(o.fill) : QBrush(Qt::NoBrush));
                    p.drawRect(units(mm));
                    p.setBrush(Qt::NoBrush);
                    break;
                case ReportObject::Kind::Picture:
                    drawPicture(p, o, units(mm));
                    break;
            }
        }
    }

    static QPen pen(const ReportObject& o) {
        QPen pen(o.color, o.penMm * Unit);
        pen.setCapStyle(Qt::FlatCap);
        return pen;
    }

    QFont fontOf(const ReportObject& o) const {
        // The family as the machine writes it, Chinese in the face whose glyphs read back as typed.
        QFont font = chinesefont::withFamilies(QFont(), o.family.isEmpty() ? m_layout.family : o.family);
        const double pt = o.sizePt > 0 ? o.sizePt : m_layout.sizePt;
        font.setPixelSize(qMax(1, qRound(pt * 25.4 / 72 * Unit)));
        font.setBold(o.bold);
        font.setItalic(o.italic);
        // Shaped Latin runs of the CJK fonts take alternate digit glyphs that a PDF cannot map back to
        // text ("CP0001" would not be found in a saved PDF); plain glyphs read back as what was written.
        font.setStyleStrategy(QFont::PreferNoShaping);
        return font;
    }

    void drawText(QPainter& p, const ReportObject& o, const QRectF& mm, const QString& text,
                  const QFont& font) {
        const QRectF r = units(mm);
        if (o.frame) {
            p.setPen(pen(o));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r);
        }
        if (text.isEmpty()) return;
        p.setFont(font);
        p.setPen(o.color);
        int flags = o.align == ReportObject::HAlign::Left     ? Qt::AlignLeft
                    : o.align == ReportObject::HAlign::Center ? Qt::AlignHCenter
                                                              : Qt::AlignRight;
        flags |= o.valign == ReportObject::VAlign::Top      ? Qt::AlignTop
                 : o.valign == ReportObject::VAlign::Middle ? Qt::AlignVCenter
                                                            : Qt::AlignBottom;
        if (o.wrap) flags |= Qt::TextWordWrap;
        // A little room from a frame, as a cell's text has.
        const double pad = o.frame ? 0.5 * Unit : 0;
        p.drawText(r.adjusted(pad, 0, -pad, 0), flags, text);
    }

    void drawPicture(QPainter& p, const ReportObject& o, const QRectF& r) {
        if (!m_pictures) return;
        auto cached = m_images.find(o.name);
        if (cached == m_images.end()) {
            // A file is read and scaled in one step (Qt refuses one of more than 256 MB decoded):
            // the limits are asked before it too.
            if (!mayDraw(0)) return;
            QImage image = m_pictures(o);
            const QSize most(qCeil(r.width() / Unit / 25.4 * PictureDpi),
                             qCeil(r.height() / Unit / 25.4 * PictureDpi));
            if (!image.isNull() && (image.width() > most.width() || image.height() > most.height()))
                image = image.scaled(most, o.keepAspect ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio,
                                     Qt::SmoothTransformation);
            m_imageBytes += image.sizeInBytes();
            cached = m_images.insert(o.name, image);
        }
        const QImage& image = *cached;
        // Recorded compressed, never larger than its pixels by more than a little.
        if (!mayDraw(image.sizeInBytes())) return;
        if (image.isNull()) return;
        QRectF target = r;
        if (o.keepAspect) {
            const QSizeF fitted = QSizeF(image.size()).scaled(r.size(), Qt::KeepAspectRatio);
            target = QRectF(r.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
        }
        p.drawImage(target, image);
    }

    // The text with its placeholders replaced. Values are shared, not copied, so a text holding
    // long values costs no more than its pieces until shownPart() takes what shows.
    QString expand(const QString& text, qsizetype row) const {
        if (!text.contains(u'[')) return text;
        static const QRegularExpression placeholder(QStringLiteral("\\[([^\\[\\]]+)\\]"));
        QStringList pieces;
        qsizetype last = 0;
        for (const QRegularExpressionMatch& m : placeholder.globalMatch(text)) {
            pieces << text.mid(last, m.capturedStart() - last);
            last = m.capturedEnd();
            const QString name = m.captured(1);
            if (name == QLatin1String("Page"))
                pieces << QString::number(m_page + 1);
            else if (name == QLatin1String("Pages"))
                pieces << QString::number(m_pageCount);
            else if (name == QLatin1String("Date"))
                pieces << m_now.toString(QStringLiteral("yyyy-MM-dd"));
            else if (name == QLatin1String("Time"))
                pieces << m_now.toString(QStringLiteral("hh:mm:ss"));
            else if (const int c = m_rows.columnIndex(name); c >= 0) {
                ReportObject plain;
                if (row >= 0) pieces << ReportRenderer::formatValue(m_rows.value(row, c), plain);
            } else {
                pieces << m.captured(0);  // not ours: the text keeps it
            }
        }
        pieces << text.mid(last);
        if (pieces.size() == 1) return pieces.first();
        // Joined whole only when that is short; else only the ends and the middle can show, and
        // of those no more than the most one object draws.
        qsizetype length = 0;
        for (const QString& piece : std::as_const(pieces)) length += piece.size();
        if (length <= 3 * ReportRenderer::MostCharactersDrawn) return pieces.join(QString());
        const qsizetype keep = ReportRenderer::MostCharactersDrawn;
        const auto slice = [&pieces](qsizetype from, qsizetype count) {
            QString out;
            out.reserve(count);
            for (const QString& piece : std::as_const(pieces)) {
                if (count <= 0) break;
                if (from >= piece.size()) {
                    from -= piece.size();
                    continue;
                }
                const QStringView part = QStringView(piece).mid(from, count);
                out += part;
                count -= part.size();
                from = 0;
            }
            return out;
        };
        // The start, the middle and the end, at the lengths shownPart() cuts to, so what it takes of
        // the whole it takes of this.
        return slice(0, keep) + slice(length / 2 - keep / 2, keep) + slice(length - keep, keep);
    }

    const ReportTemplate& m_layout;
    const Dataset& m_rows;
    const ReportRenderer::PictureSource& m_pictures;
    const int m_pageCount;
    const QDateTime m_now;
    const Before m_before;
    int m_page = 0;
    QPicture* m_picture = nullptr;
    bool m_halted = false;
    QHash<QString, QImage> m_images;
    qint64 m_imageBytes = 0;
};

}  // namespace

QString ReportRenderer::formatValue(const QVariant& value, const ReportObject& field) {
    if (!value.isValid() || value.isNull()) return {};
    switch (value.typeId()) {
        case QMetaType::QDateTime: {
            const QDateTime dt = value.toDateTime();
            if (!field.format.isEmpty()) return dt.toString(field.format);
            return dt.toString(dt.time() == QTime(0, 0) ? QStringLiteral("yyyy-MM-dd")
                                                        : QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        }
        case QMetaType::QDate:
            return value.toDate().toString(field.format.isEmpty() ? QStringLiteral("yyyy-MM-dd")
                                                                  : field.format);
        case QMetaType::Double:
        case QMetaType::Float:
            if (field.decimals >= 0) return QLocale::c().toString(value.toDouble(), 'f', field.decimals);
            return QLocale::c().toString(value.toDouble(), 'g', 15);
        case QMetaType::LongLong:
        case QMetaType::Int:
            if (field.decimals > 0) return QLocale::c().toString(value.toDouble(), 'f', field.decimals);
            return QString::number(value.toLongLong());
        case QMetaType::Bool:
            return value.toBool() ? QStringLiteral("是") : QStringLiteral("否");
        case QMetaType::QByteArray:
            return {};
        default:
            return value.toString();
    }
}

QString ReportRenderer::shownPart(const QString& text, const ReportObject& object, const QSizeF& size,
                                  const QFont& font) {
    // No glyph of a report's text is narrower than a tenth of its size, and no line is closer to the
    // next than its line spacing: what more lines or characters than these would hold lies outside
    // the rectangle, which clips it.
    const double pixels = qMax(1, font.pixelSize());
    const double perLine = std::ceil(qMax(0.0, size.width()) / (pixels / 10)) + 1;
    const double lines =
        std::ceil(qMax(0.0, size.height()) / qMax(1.0, QFontMetricsF(font).lineSpacing())) + 1;
    const qsizetype most = qsizetype(qMin(double(MostCharactersDrawn), perLine * lines));
    if (text.size() <= most) return text;
    // Which part shows: a wrapped text's lines by its vertical alignment, one line by its horizontal.
    enum { Start, Middle, End } part;
    if (object.wrap)
        part = object.valign == ReportObject::VAlign::Top      ? Start
               : object.valign == ReportObject::VAlign::Bottom ? End
                                                               : Middle;
    else
        part = object.align == ReportObject::HAlign::Left    ? Start
               : object.align == ReportObject::HAlign::Right ? End
                                                             : Middle;
    qsizetype from = part == Start ? 0 : part == End ? text.size() - most : (text.size() - most) / 2;
    qsizetype count = most;
    // Never half a surrogate pair.
    if (from > 0 && text.at(from).isLowSurrogate()) {
        ++from;
        --count;
    }
    if (count > 0 && text.at(from + count - 1).isHighSurrogate()) --count;
    return text.mid(from, count);
}

ReportRenderer::Result ReportRenderer::render(const ReportTemplate& layout, const Dataset& rows,
                                              const QString& title, const Limits& limits,
                                              const PictureSource& pictures) {
    Result result;
    const auto fail = [&result](Outcome outcome, const QString& error) {
        result.outcome = outcome;
        result.error = error;
        result.encoded = QByteArray();
        return result;
    };
    // A field that names no column of the rows is a template that does not fit its statement.
    for (const ReportBand& b : layout.bands)
        for (const ReportObject& o : b.objects)
            if (o.kind == ReportObject::Kind::Field && rows.columnIndex(o.text) < 0)
                return fail(Outcome::Unfit,
                            QStringLiteral("line %1: the statement's rows have no column \"%2\"")
                                .arg(o.line)
                                .arg(o.text));

    auto height = [&layout](ReportBand::Kind k) {
        const ReportBand* b = layout.band(k);
        return b ? b->heightMm : 0.0;
    };
    const ReportBand* detail = layout.band(ReportBand::Kind::Detail);
    const double fixed = height(ReportBand::Kind::PageHeader) + height(ReportBand::Kind::Header) +
                         height(ReportBand::Kind::Footer);
    QList<PageRows> pages;
    const qsizetype total = detail ? rows.rowCount() : 0;
    qsizetype next = 0;
    do {
        const double room =
            layout.usableHeight() - fixed - (pages.isEmpty() ? height(ReportBand::Kind::Title) : 0);
        // The parser made sure that at least one row fits; the small allowance keeps a row that fits
        // exactly from being pushed over by rounding.
        const qsizetype fits =
            detail ? qMax<qsizetype>(1, qsizetype(std::floor(room / detail->heightMm + 1e-6))) : 0;
        const qsizetype count = qMin(fits, total - next);
        pages.append({next, count});
        next += count;
        if (pages.size() > limits.maxPages)
            return fail(
                Outcome::TooManyPages,
                QStringLiteral("the report has more than %1 pages (ReportMaxPages)").arg(limits.maxPages));
    } while (next < total);

    // The pages are encoded as they are drawn, into a buffer grown by doubling and counted twice
    // (see Limits::hold); a page is asked for before each of its objects is drawn.
    QByteArray& out = result.encoded;
    out = PreparedReport::encodeHead(layout.pageMm, title, pages.size());
    qint64 held = 0;
    const auto hold = [&](qint64 bytes) {
        if (bytes <= held) return true;
        // A step ahead, so the memory is not asked for at every object.
        const qint64 wanted = bytes + qMin<qint64>(bytes / 4 + 256 * 1024, 8 * 1024 * 1024);
        if (limits.hold && !limits.hold(wanted)) return false;
        held = wanted;
        return true;
    };
    Outcome halted = Outcome::Done;
    PagePainter* current = nullptr;
    const auto before = [&](qint64 pageBytes) {
        if (limits.stopped && limits.stopped()) {
            halted = Outcome::Stopped;
            return false;
        }
        // A page recorded is copied once more into its bytes before it joins the others.
        if (qint64(out.size()) + pageBytes > limits.maxBytes) {
            halted = Outcome::TooLarge;
            return false;
        }
        if (!hold(2 * qint64(out.capacity()) + 2 * pageBytes + current->imageBytes())) {
            halted = Outcome::NoMemory;
            return false;
        }
        return true;
    };
    PagePainter painter(layout, rows, pictures, int(pages.size()), before);
    current = &painter;
    for (int i = 0; i < pages.size(); ++i) {
        const std::optional<QByteArray> page = painter.page(i, pages[i]);
        if (!page) break;
        const qint64 needed = qint64(out.size()) + page->size() + 16;
        if (needed > limits.maxBytes) {
            halted = Outcome::TooLarge;
            break;
        }
        if (needed > out.capacity()) {
            const qint64 grown = qMin(qMax(needed, 2 * qint64(out.capacity())), limits.maxBytes + 16);
            // The old buffer and the new one, at the moment of the copy.
            if (!hold(2 * grown + 2 * page->size() + painter.imageBytes())) {
                halted = Outcome::NoMemory;
                break;
            }
            out.reserve(grown);
        }
        PreparedReport::appendPage(out, *page);
    }
    switch (halted) {
        case Outcome::Done:
            break;
        case Outcome::Stopped:
            return fail(halted, QStringLiteral("the report's pages were stopped"));
        case Outcome::TooLarge:
            return fail(halted, QStringLiteral("the report's pages passed the limit of %1 MiB")
                                    .arg((limits.maxBytes + (1 << 20) - 1) >> 20));
        default:
            return fail(halted, QStringLiteral("no room for the report's pages"));
    }
    result.pages = int(pages.size());
    // The pages and the answer's frame they are copied into; the pictures and the page are gone.
    if (limits.hold) limits.hold(qint64(out.capacity()) + out.size() + 64 * 1024);
    return result;
}
