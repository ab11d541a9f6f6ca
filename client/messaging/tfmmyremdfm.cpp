#include "tfmmyremdfm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/texthelpers.h"
#include "noticemessages.h"

namespace {

// The per-user values of the place the close button leaves.
inline constexpr const char* LeftKey = "qdmsgrl";
inline constexpr const char* TopKey = "qdmsgrt";

// From the right and bottom edges of the primary screen to the corner's top-left point.
constexpr int CornerRight = 263, CornerBottom = 200;
constexpr int HeaderHeight = 24;

// A window can be slid only where the platform lets a program place its windows.
bool windowsCanSlide() {
    const QString platform = QGuiApplication::platformName();
    return platform != u"offscreen" && platform != u"minimal" && !platform.startsWith(u"wayland");
}

// The background: a blue title band with the caption over the light grey body, a thin frame.
QPixmap noticeBackground(const QString& caption) {
    QPixmap picture(TFmMyRemdFm::FormWidth, TFmMyRemdFm::FormHeight);
    picture.fill(QColor(0xEF, 0xEF, 0xEF));
    QPainter p(&picture);
    QLinearGradient band(0, 0, 0, HeaderHeight);
    band.setColorAt(0, QColor(0x4A, 0x8B, 0xD6));
    band.setColorAt(1, QColor(0x1F, 0x5F, 0xB0));
    p.fillRect(0, 0, picture.width(), HeaderHeight, band);
    p.setPen(QColor(0x1F, 0x5F, 0xB0));
    p.drawRect(0, 0, picture.width() - 1, picture.height() - 1);
    QFont font = p.font();
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(8, 0, picture.width() - 40, HeaderHeight), Qt::AlignVCenter | Qt::AlignLeft, caption);
    return picture;
}

// The close button's cross.
QIcon closeGlyph() {
    QPixmap glyph(12, 12);
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(2, 2, 10, 10);
    p.drawLine(10, 2, 2, 10);
    return QIcon(glyph);
}

QLabel* noticeLinkLabel(QWidget* parent, const char* name, const char* caption, const char* colour) {
    auto* l = new QLabel(u8(caption), parent);
    l->setObjectName(QLatin1String(name));
    l->setCursor(Qt::PointingHandCursor);
    l->setStyleSheet(QStringLiteral("color: %1; text-decoration: underline;").arg(QLatin1String(colour)));
    return l;
}

}  // namespace

TFmMyRemdFm::TFmMyRemdFm(TDM& dm, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_dm(dm) {
    setObjectName(QStringLiteral("FmMyRemdFm"));
    setWindowTitle(u8("内部消息"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(FormWidth, FormHeight);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xEF, 0xEF, 0xEF));
    setPalette(colours);
    buildControls();

    QList<QRect> screens;
    for (const QScreen* s : QGuiApplication::screens()) screens << s->geometry();
    const QScreen* primary = QGuiApplication::primaryScreen();
    m_planned =
        plannedPosition(m_dm.ReadRegString(QLatin1String(LeftKey)), m_dm.ReadRegString(QLatin1String(TopKey)),
                        screens, primary ? primary->geometry() : QRect(0, 0, 1024, 768));
    move(m_planned);
}

TFmMyRemdFm::~TFmMyRemdFm() = default;

void TFmMyRemdFm::buildControls() {
    // First made, so every other control lies above it.
    Img_bg = new QLabel(this);
    Img_bg->setObjectName(QStringLiteral("Img_bg"));
    Img_bg->setGeometry(0, 0, FormWidth, FormHeight);
    Img_bg->setPixmap(noticeBackground(windowTitle()));
    Img_bg->installEventFilter(this);

    Lbl_Remdinfo = new QLabel(this);
    Lbl_Remdinfo->setObjectName(QStringLiteral("Lbl_Remdinfo"));
    Lbl_Remdinfo->setGeometry(70, 4, 160, HeaderHeight - 8);
    Lbl_Remdinfo->hide();
    Lbl_Remdinfo->installEventFilter(this);

    SBtn_Close = new QToolButton(this);
    SBtn_Close->setObjectName(QStringLiteral("SBtn_Close"));
    SBtn_Close->setIcon(closeGlyph());
    SBtn_Close->setAutoRaise(true);
    SBtn_Close->setToolTip(u8("关闭窗口并下次从现在位置打开"));
    SBtn_Close->setGeometry(FormWidth - 22, 3, 18, 18);
    connect(SBtn_Close, &QToolButton::clicked, this, &TFmMyRemdFm::SBtn_CloseClick);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, HeaderHeight + 3, 6, 4);
    column->setSpacing(3);
    MemMain = new QPlainTextEdit(u8("内容："), this);
    MemMain->setObjectName(QStringLiteral("MemMain"));
    MemMain->setReadOnly(true);
    column->addWidget(MemMain, 1);

    auto* quick = new QHBoxLayout;
    quick->setSpacing(7);
    Label1 = new QLabel(u8("快捷："), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    quick->addWidget(Label1);
    const char* const blue = "#1A5FB4";
    Lbl_sd = noticeLinkLabel(this, "Lbl_sd", "收到", blue);
    Lbl_hd = noticeLinkLabel(this, "Lbl_hd", "好的", blue);
    Lbl_lj = noticeLinkLabel(this, "Lbl_lj", "了解", blue);
    Lbl_qsd = noticeLinkLabel(this, "Lbl_qsd", "请稍等", blue);
    Lbl_xx = noticeLinkLabel(this, "Lbl_xx", "谢谢", blue);
    Lbl_byx = noticeLinkLabel(this, "Lbl_byx", "不用谢", blue);
    Lbl_hd->hide();
    m_quickReplies = {Lbl_sd, Lbl_hd, Lbl_lj, Lbl_qsd, Lbl_xx, Lbl_byx};
    for (QLabel* l : std::as_const(m_quickReplies)) {
        l->installEventFilter(this);
        quick->addWidget(l);
    }
    quick->addStretch();
    column->addLayout(quick);

    auto* bottom = new QHBoxLayout;
    Lbl_reMsg = noticeLinkLabel(this, "Lbl_reMsg", "回复", "#D00000");
    Lbl_reMsg->installEventFilter(this);
    SBtn_OpenMsg = new QToolButton(this);
    SBtn_OpenMsg->setObjectName(QStringLiteral("SBtn_OpenMsg"));
    SBtn_OpenMsg->setText(u8("打开消息通"));
    SBtn_OpenMsg->setToolTip(u8("打开消息管理"));
    SBtn_OpenMsg->setAutoRaise(true);
    connect(SBtn_OpenMsg, &QToolButton::clicked, this, &TFmMyRemdFm::SBtn_OpenMsgClick);
    bottom->addWidget(Lbl_reMsg);
    bottom->addStretch();
    bottom->addWidget(SBtn_OpenMsg);
    column->addLayout(bottom);
}

QPoint TFmMyRemdFm::plannedPosition(const QString& storedLeft, const QString& storedTop,
                                    const QList<QRect>& screens, const QRect& primary) {
    bool leftOk = false, topOk = false;
    const QPoint stored(storedLeft.trimmed().toInt(&leftOk), storedTop.trimmed().toInt(&topOk));
    if (leftOk && topOk)
        for (const QRect& screen : screens)
            if (screen.contains(stored)) return stored;
    return {primary.x() + primary.width() - CornerRight, primary.y() + primary.height() - CornerBottom};
}

void TFmMyRemdFm::showLine(const QString& sender, const QString& body, const QString& line,
                           const QString& stamp) {
    ReplyToName = sender;
    ++RemdinfoTag;
    Lbl_Remdinfo->setText(u'(' + QString::number(RemdinfoTag) + QStringLiteral(")>>> ") + body);
    MemMain->setPlainText(line + QStringLiteral("\n----------------\n") + stamp);
}

void TFmMyRemdFm::ShowAnimated() {
    finishSlide();
    move(m_planned);
    if (SlideInTime > 0 && windowsCanSlide()) {
        m_slide = new QPropertyAnimation(this, "pos", this);
        m_slide->setDuration(SlideInTime);
        m_slide->setStartValue(m_planned + QPoint(0, height()));
        m_slide->setEndValue(m_planned);
        m_slide->setEasingCurve(QEasingCurve::OutCubic);
        connect(m_slide, &QAbstractAnimation::finished, this, [this] { m_slide = nullptr; });
        move(m_slide->startValue().toPoint());
        show();
        m_slide->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        show();
    }
    raise();
    activateWindow();
}

// A slide still running ends at its place at once: what follows reads or changes the position.
void TFmMyRemdFm::finishSlide() {
    if (!m_slide) return;
    const QPoint end = m_slide->endValue().toPoint();
    m_slide->stop();  // deletes it later
    m_slide = nullptr;
    move(end);
}

bool TFmMyRemdFm::reply(const QString& text) {
    if (ReplyToName.isEmpty() || text.trimmed().isEmpty()) return false;
    QString failure;
    if (sendReply)
        failure = sendReply(text, ReplyToName);
    else
        m_dm.dmNormal().SendMessageToUsers(text, ReplyToName, -1, -2);
    if (!failure.isEmpty()) {
        // The text waits in the free reply's box for the user to send it again.
        m_unsent = {ReplyToName, text};
        MemMain->appendPlainText(u8(" [未发送:") + ReplyToName + QStringLiteral("]:") + text + u8("（") +
                                 failure + u8("；点“回复”可再次发送）"));
        return false;
    }
    m_unsent = {};
    MemMain->appendPlainText(u8(" [回复:") + ReplyToName + QStringLiteral("]:") + text);
    return true;
}

QString TFmMyRemdFm::unsentReply() const {
    return m_unsent.to == ReplyToName ? m_unsent.text : QString();
}

void TFmMyRemdFm::SBtn_CloseClick() {
    finishSlide();
    m_dm.WriteRegString(QLatin1String(LeftKey), QString::number(x()));
    m_dm.WriteRegString(QLatin1String(TopKey), QString::number(y()));
    hide();
}

void TFmMyRemdFm::SBtn_OpenMsgClick() {
    m_dm.dmNormal().SendMessageToUsers(QString(), ReplyToName, -1, -1);
}

void TFmMyRemdFm::Lbl_reMsgClick() {
    std::optional<QString> typed;
    const QString preset = unsentReply().isEmpty() ? PresetReply : unsentReply();
    if (askReply) {
        typed = askReply(preset);
    } else {
        bool ok = false;
        const QString text =
            QInputDialog::getText(this, u8("回复内容"), QStringLiteral(" "), QLineEdit::Normal, preset, &ok);
        if (ok) typed = text;
    }
    if (!typed) return;
    if (typed->trimmed().isEmpty()) {
        QApplication::beep();
        ui::Dialogs::show(this, messaging::msg::BlankReply);
        return;
    }
    reply(*typed);
}

void TFmMyRemdFm::closeEvent(QCloseEvent* event) {
    finishSlide();
    event->accept();
    Q_EMIT systemClosed();
}

bool TFmMyRemdFm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Img_bg || watched == Lbl_Remdinfo) {
        if (dragEvent(event)) return true;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        auto* label = qobject_cast<QLabel*>(watched);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (label && mouse->button() == Qt::LeftButton &&
            label->rect().contains(mouse->position().toPoint())) {
            if (label == Lbl_reMsg) {
                Lbl_reMsgClick();
                return true;
            }
            if (m_quickReplies.contains(label)) {
                reply(label->text());
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Dragging by the background or the counter label: the left button alone, without Shift.
bool TFmMyRemdFm::dragEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton || mouse->buttons() != Qt::LeftButton ||
                (mouse->modifiers() & Qt::ShiftModifier))
                return false;
            finishSlide();
            m_dragOffset = mouse->globalPosition().toPoint() - pos();
            return true;
        }
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (!m_dragOffset || !(mouse->buttons() & Qt::LeftButton)) return false;
            move(mouse->globalPosition().toPoint() - *m_dragOffset);
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (!m_dragOffset || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
            m_dragOffset.reset();
            return true;
        default:
            return false;
    }
}
