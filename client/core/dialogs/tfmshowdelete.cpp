#include "dialogs/tfmshowdelete.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

#include "formwidgets.h"
#include "pictures.h"

namespace client {

namespace {
// The animation: a sheet sinking into the bin.
constexpr ui::Picture frames[] = {ui::Picture::Delete1, ui::Picture::Delete2, ui::Picture::Delete3,
                                  ui::Picture::Delete4};
}  // namespace

TFmshowdelete::TFmshowdelete(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog) {
    setWindowTitle(QString::fromUtf8("删除"));
    setFixedSize(195, 91);
    FormWidgets::fillBackground(this, Qt::white);

    Img_Animation = FormWidgets::picture("Img_Animation", ui::Pictures::get(frames[0], 80), this);
    Img_Animation->setFixedSize(80, 80);
    Img_Animation->setAlignment(Qt::AlignCenter);
    Lbl_Deleting = FormWidgets::label("Lbl_Deleting", "删除中……", this);
    QPalette blue = Lbl_Deleting->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    Lbl_Deleting->setPalette(blue);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Img_Animation);
    layout->addWidget(Lbl_Deleting, 1);

    m_frames = new QTimer(this);
    m_frames->setInterval(200);
    connect(m_frames, &QTimer::timeout, this, [this] {
        m_frame = (m_frame + 1) % int(std::size(frames));
        Img_Animation->setPixmap(ui::Pictures::get(frames[m_frame], 80));
    });
    m_frames->start();

    // Runs from creation, as the window's one second starts when it is made.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TFmshowdelete::Timer1Timer);
    Timer1->start();
}

void TFmshowdelete::showEvent(QShowEvent* event) {
    if (!m_waitCursor) QApplication::setOverrideCursor(Qt::WaitCursor);
    m_waitCursor = true;
    QDialog::showEvent(event);
}

void TFmshowdelete::Timer1Timer() {
    if (m_waitCursor) QApplication::restoreOverrideCursor();
    m_waitCursor = false;
    close();
}

}  // namespace client
