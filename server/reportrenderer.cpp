#include "reportrenderer.h"

#include <QBuffer>
#include <QDateTime>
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

class PagePainter {
public:
    PagePainter(const ReportTemplate& layout, const Dataset& rows,
                const ReportRenderer::PictureSource& pictures, int pageCount)
        : m_layout(layout),
          m_rows(rows),
          m_pictures(pictures),
          m_pageCount(pageCount),
          m_now(QDateTime::currentDateTime()) {}

    QByteArray page(int index, const PageRows& rows) {
        QPicture picture;
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        m_page = index;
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
        for (qsizetype r = rows.first; r < rows.first + rows.count; ++r) place(ReportBand::Kind::Detail, r);
        if (const ReportBand* f = m_layout.band(ReportBand::Kind::Footer))
            drawBand(p, *f, m_layout.pageMm.height() - m_layout.bottom - f->heightMm, bandRow);
        p.end();
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        picture.save(&out);
        return bytes;
    }

private:
    void drawBand(QPainter& p, const ReportBand& band, double top, qsizetype row) {
        for (const ReportObject& o : band.objects) {
            const QRectF mm = o.rect.translated(m_layout.left, top);
            switch (o.kind) {
                case ReportObject::Kind::Text:
                    drawText(p, o, mm, expand(o.text, row));
                    break;
                case ReportObject::Kind::Field:
                    drawText(p, o, mm,
                             row < 0 ? QString() : ReportRenderer::formatValue(m_rows.value(row, o.text), o));
                    break;
                case ReportObject::Kind::Line:
                    p.setPen(pen(o));
                    p.drawLine(units(mm).topLeft(), units(mm).bottomRight());
                    break;
                case ReportObject::Kind::Rect:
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

    void drawText(QPainter& p, const ReportObject& o, const QRectF& mm, const QString& text) {
        const QRectF r = units(mm);
        if (o.frame) {
            p.setPen(pen(o));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r);
        }
        if (text.isEmpty()) return;
        // The family as the machine writes it, Chinese in the face whose glyphs read back as typed.
        QFont font = chinesefont::withFamilies(QFont(), o.family.isEmpty() ? m_layout.family : o.family);
        const double pt = o.sizePt > 0 ? o.sizePt : m_layout.sizePt;
        font.setPixelSize(qMax(1, qRound(pt * 25.4 / 72 * Unit)));
        font.setBold(o.bold);
        font.setItalic(o.italic);
        // Shaped Latin runs of the CJK fonts take alternate digit glyphs that a PDF cannot map back to
        // text ("CP0001" would not be found in a saved PDF); plain glyphs read back as what was written.
        font.setStyleStrategy(QFont::PreferNoShaping);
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
            QImage image = m_pictures(o);
            const QSize most(qCeil(r.width() / Unit / 25.4 * PictureDpi),
                             qCeil(r.height() / Unit / 25.4 * PictureDpi));
            if (!image.isNull() && (image.width() > most.width() || image.height() > most.height()))
                image = image.scaled(most, o.keepAspect ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio,
                                     Qt::SmoothTransformation);
            cached = m_images.insert(o.name, image);
        }
        const QImage& image = *cached;
        if (image.isNull()) return;
        QRectF target = r;
        if (o.keepAspect) {
            const QSizeF fitted = QSizeF(image.size()).scaled(r.size(), Qt::KeepAspectRatio);
            target = QRectF(r.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
        }
        p.drawImage(target, image);
    }

    QString expand(const QString& text, qsizetype row) const {
        if (!text.contains(u'[')) return text;
        static const QRegularExpression placeholder(QStringLiteral("\\[([^\\[\\]]+)\\]"));
        QString out;
        qsizetype last = 0;
        for (const QRegularExpressionMatch& m : placeholder.globalMatch(text)) {
            out += QStringView(text).mid(last, m.capturedStart() - last);
            last = m.capturedEnd();
            const QString name = m.captured(1);
            if (name == QLatin1String("Page"))
                out += QString::number(m_page + 1);
            else if (name == QLatin1String("Pages"))
                out += QString::number(m_pageCount);
            else if (name == QLatin1String("Date"))
                out += m_now.toString(QStringLiteral("yyyy-MM-dd"));
            else if (name == QLatin1String("Time"))
                out += m_now.toString(QStringLiteral("hh:mm:ss"));
            else if (const int c = m_rows.columnIndex(name); c >= 0) {
                ReportObject plain;
                if (row >= 0) out += ReportRenderer::formatValue(m_rows.value(row, c), plain);
            } else {
                out += m.captured(0);  // not ours: the text keeps it
            }
        }
        out += QStringView(text).mid(last);
        return out;
    }

    const ReportTemplate& m_layout;
    const Dataset& m_rows;
    const ReportRenderer::PictureSource& m_pictures;
    const int m_pageCount;
    const QDateTime m_now;
    int m_page = 0;
    QHash<QString, QImage> m_images;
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

ReportRenderer::Result ReportRenderer::render(const ReportTemplate& layout, const Dataset& rows,
                                              const QString& title, int maxPages,
                                              const PictureSource& pictures) {
    Result result;
    // A field that names no column of the rows is a template that does not fit its statement.
    for (const ReportBand& b : layout.bands)
        for (const ReportObject& o : b.objects)
            if (o.kind == ReportObject::Kind::Field && rows.columnIndex(o.text) < 0) {
                result.error = QStringLiteral("line %1: the statement's rows have no column \"%2\"")
                                   .arg(o.line)
                                   .arg(o.text);
                return result;
            }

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
        if (pages.size() > maxPages) {
            result.tooManyPages = true;
            result.error = QStringLiteral("the report has more than %1 pages (ReportMaxPages)").arg(maxPages);
            return result;
        }
    } while (next < total);

    PagePainter painter(layout, rows, pictures, int(pages.size()));
    PreparedReport report;
    report.pageSizeMm = layout.pageMm;
    report.title = title;
    for (int i = 0; i < pages.size(); ++i) report.pages.append(painter.page(i, pages[i]));
    result.report = std::move(report);
    return result;
}
