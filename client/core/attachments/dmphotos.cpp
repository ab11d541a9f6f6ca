// The data modules' members that show a user's photo, kept beside the photo cache: the data
// module's folder includes none of the windows built on it.
#include <QDialog>

#include "attachments/userphotos.h"
#include "dialogs/tfmmymessagedlg.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "pictures.h"

bool TDM::LoadUserPhoto(QLabel& image, const QString& userName, int mode) {
    return UserPhotos(m_dmNormal.pool(), m_dmNormal.cltFile, m_dmNormal.UserDataDir, m_dmNormal.AppDir)
        .LoadUserPhoto(image, userName, mode);
}

// The rights notice (RightsHintId) shows the administrator's photo beside the text and has only
// "确定"; every other notice asks.
bool TdmNormal::ConfirmHint(const QString& text, int messageId, QWidget* parent) {
    const bool okOnly = messageId == RightsHintId;
    if (const std::optional<bool> answer =
            ui::Dialogs::recorded(okOnly ? ui::MessageKind::Information : ui::MessageKind::Question,
                                  QString::fromUtf8(ui::CaptionNotice), text, QString::number(messageId)))
        return *answer;
    client::TFMMyMessageDlg dialog(text, messageId, userSettings(), parent ? parent : m_options.parent);
    // The administrator's photo from the cache, else downloaded; the placeholder when there is none.
    if (okOnly && !UserPhotos(m_pool, cltFile, UserDataDir, AppDir)
                       .LoadUserPhoto(*dialog.Img_LoginUserImg, QStringLiteral("admin"), 0))
        dialog.Img_LoginUserImg->setPixmap(
            ui::Pictures::get(ui::Picture::User, dialog.Img_LoginUserImg->size()));
    return dialog.exec() == QDialog::Accepted;
}
