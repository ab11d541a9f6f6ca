#include "messagepopup.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

MessagePopup::MessagePopup(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("FmMyRemdFm"));
    setWindowTitle(QString::fromUtf8("内部消息"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(300, 190);
    auto* column = new QVBoxLayout(this);
    Lbl_Count = new QLabel(this);
    Lbl_Count->setObjectName(QStringLiteral("Lbl_Count"));
    Lbl_Count->setWordWrap(true);
    Memo_Msg = new QPlainTextEdit(this);
    Memo_Msg->setObjectName(QStringLiteral("Memo_Msg"));
    Memo_Msg->setReadOnly(true);
    auto* buttons = new QHBoxLayout;
    SBtn_Reply = new QPushButton(QString::fromUtf8("回复"), this);
    SBtn_Reply->setObjectName(QStringLiteral("SBtn_Reply"));
    SBtn_Close = new QPushButton(QString::fromUtf8("关闭"), this);
    SBtn_Close->setObjectName(QStringLiteral("SBtn_Close"));
    buttons->addStretch();
    buttons->addWidget(SBtn_Reply);
    buttons->addWidget(SBtn_Close);
    column->addWidget(Lbl_Count);
    column->addWidget(Memo_Msg, 1);
    column->addLayout(buttons);
    connect(SBtn_Close, &QPushButton::clicked, this, &QWidget::hide);
    connect(SBtn_Reply, &QPushButton::clicked, this, [this] {
        hide();
        if (reply) reply(ReplyTo);
    });
}

void MessagePopup::addLine(const QString& sender, const QString& body, const QString& line,
                           const QString& stamp) {
    ReplyTo = sender;
    ++Count;
    Lbl_Count->setText(u'(' + QString::number(Count) + QStringLiteral(")>>> ") + body);
    Memo_Msg->setPlainText(line + QStringLiteral("\n----------------\n") + stamp);
}

void MessagePopup::showNotice() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.right() - width() - 8, area.bottom() - height() - 8);
    }
    show();
    raise();
}
