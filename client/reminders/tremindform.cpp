#include "tremindform.h"

#include <QCloseEvent>
#include <QDate>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QToolButton>

namespace reminders {

namespace {

// The pop-up's background: a soft blue band behind the caption over a pale body.
QPixmap popUpBackground() {
    QPixmap picture(TRemindForm::Width, TRemindForm::Height);
    QPainter p(&picture);
    QLinearGradient body(0, 0, 0, TRemindForm::Height);
    body.setColorAt(0, QColor(0xDD, 0xEE, 0xFF));
    body.setColorAt(1, QColor(0xF7, 0xFB, 0xFF));
    p.fillRect(picture.rect(), body);
    QLinearGradient band(0, 0, 0, 24);
    band.setColorAt(0, QColor(0x5A, 0x9B, 0xE6));
    band.setColorAt(1, QColor(0x2F, 0x6F, 0xC8));
    p.fillRect(QRect(0, 0, TRemindForm::Width, 24), band);
    p.setPen(QColor(0x2F, 0x6F, 0xC8));
    p.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    return picture;
}

}  // namespace

TRemindForm::TRemindForm(const QString& text, const QDate& today, std::function<void()> ring)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_ring(std::move(ring)) {
    setObjectName(QStringLiteral("RemindForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("定时提醒:") + today.toString(QStringLiteral("yyyy-MM-dd")));
    setFixedSize(Width, Height);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, Width, Height);
    Image1->setPixmap(popUpBackground());
    Image1->installEventFilter(this);

    Label1 = new QLabel(QStringLiteral("定时提醒"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 3, 120, 18);
    Label1->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    Label1->setAttribute(Qt::WA_TransparentForMouseEvents);

    btnClose = new QToolButton(this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setText(QStringLiteral("×"));
    btnClose->setToolTip(QStringLiteral("关闭"));
    btnClose->setAutoRaise(true);
    btnClose->setGeometry(Width - 22, 3, 18, 18);
    btnClose->setEnabled(false);
    connect(btnClose, &QToolButton::clicked, this, &QWidget::close);

    memRemind = new QPlainTextEdit(this);
    memRemind->setObjectName(QStringLiteral("memRemind"));
    memRemind->setGeometry(8, 30, Width - 16, Height - 38);
    memRemind->setReadOnly(true);
    memRemind->setFrameShape(QFrame::NoFrame);
    memRemind->setStyleSheet(QStringLiteral("QPlainTextEdit { color: blue; background: transparent; }"));
    memRemind->clear();
    memRemind->setPlainText(text);

    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void TRemindForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (btnClose->isEnabled()) return;
    if (m_ring) m_ring();
    btnClose->setEnabled(true);
}

void TRemindForm::closeEvent(QCloseEvent* event) {
    if (!btnClose->isEnabled()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool TRemindForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Image1) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() != Qt::LeftButton) break;
            m_dragging = true;
            m_dragFrom = e->globalPosition().toPoint() - frameGeometry().topLeft();
            return true;
        }
        case QEvent::MouseMove:
            if (!m_dragging) break;
            move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - m_dragFrom);
            return true;
        case QEvent::MouseButtonRelease:
            m_dragging = false;
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace reminders
