#include "foldingbar.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace ui {

FoldingBar::FoldingBar(QWidget* parent) : QWidget(parent) {
    // The view clips the row at the fold; the row inside it keeps the width it asks for.
    m_view = new QWidget(this);
    m_content = new QWidget(m_view);
    m_row = new QHBoxLayout(m_content);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_more = new QToolButton(this);
    m_more->setObjectName(QStringLiteral("Tbtn_More"));
    m_more->setText(QStringLiteral("»"));
    m_more->setToolTip(QStringLiteral("更多"));
    m_more->setPopupMode(QToolButton::InstantPopup);
    m_more->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    m_menu = new QMenu(m_more);
    m_more->setMenu(m_menu);
    m_more->hide();
    connect(m_menu, &QMenu::aboutToShow, this, [this] { fillMenu(); });
    m_content->installEventFilter(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize FoldingBar::sizeHint() const {
    QSize s = m_content->sizeHint();
    s.setHeight(std::max(s.height(), m_more->sizeHint().height()));
    return s;
}

QSize FoldingBar::minimumSizeHint() const {
    return {m_more->sizeHint().width(),
            std::max(m_content->minimumSizeHint().height(), m_more->sizeHint().height())};
}

void FoldingBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

bool FoldingBar::eventFilter(QObject* watched, QEvent* event) {
    // A widget of the row shown, hidden or given another text: the row asks for another width.
    if (watched == m_content && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        QMetaObject::invokeMethod(
            this, [this] { place(); }, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void FoldingBar::place() {
    const int w = width(), h = height();
    const int whole = m_content->sizeHint().width();
    const int laidOut = std::max(w, whole);
    m_content->setGeometry(0, 0, laidOut, h);
    m_row->setGeometry(QRect(0, 0, laidOut, h));
    if (whole <= w) {
        m_foldAt = laidOut;
        m_view->setGeometry(0, 0, w, h);
        m_more->hide();
        return;
    }
    const QSize more = m_more->sizeHint();
    const int room = w - more.width();
    // The first widget that would not be whole folds, and every one after it.
    m_foldAt = laidOut;
    for (int i = 0; i < m_row->count(); ++i) {
        const QWidget* item = m_row->itemAt(i)->widget();
        if (item && !item->isHidden() && item->geometry().right() >= room)
            m_foldAt = std::min(m_foldAt, item->geometry().left());
    }
    m_view->setGeometry(0, 0, std::max(0, std::min(m_foldAt, room)), h);
    m_more->setGeometry(room, (h - more.height()) / 2, more.width(), more.height());
    m_more->show();
    m_more->raise();
}

void FoldingBar::fillMenu() {
    m_menu->clear();
    for (int i = 0; i < m_row->count(); ++i) {
        auto* button = qobject_cast<QAbstractButton*>(m_row->itemAt(i)->widget());
        if (!button || button->isHidden() || button->geometry().left() < m_foldAt) continue;
        const QString text = button->text().isEmpty() ? button->toolTip() : button->text();
        QMenu* own = nullptr;
        if (auto* tool = qobject_cast<QToolButton*>(button)) own = tool->menu();
        if (auto* push = qobject_cast<QPushButton*>(button)) own = push->menu();
        QAction* entry = nullptr;
        if (own) {
            entry = m_menu->addMenu(own);
        } else {
            entry = m_menu->addAction(text);
            const QPointer<QAbstractButton> target(button);
            connect(entry, &QAction::triggered, this, [target] {
                if (target) target->click();
            });
        }
        entry->setText(text);
        entry->setIcon(button->icon());
        entry->setEnabled(button->isEnabled());
        if (!own && button->isCheckable()) {
            entry->setCheckable(true);
            entry->setChecked(button->isChecked());
        }
    }
}

}  // namespace ui
