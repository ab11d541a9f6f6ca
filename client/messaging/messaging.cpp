#include "messaging.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSet>
#include <memory>

#include "dm/messagewindow.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "qtvoiceaudio.h"
#include "query/tclientquery.h"
#include "registry/toolnames.h"
#include "registry/windowregistry.h"
#include "tfmeditmemonote.h"
#include "tfmmbmsgwind.h"
#include "tfmmynotelist.h"
#include "tfmmyqdmsg.h"
#include "tfmmyqdphone.h"
#include "tfmmyremdfm.h"
#include "wireerror.h"

namespace messaging {

void registerWindows(WindowRegistry& registry, MessageTiming timing) {
    registerModuleTraits(registry);
    registerRightsTraits(registry);
    registerRoleTraits(registry);
    registry.addToolWindow(tool::SendMessageToUsers, [timing](TDM& dm, const ModuleContext&) -> QWidget* {
        return new TFmMyQDMSG(dm, timing);
    });
    // The voice window, on the session's sound devices.
    registry.addToolWindow(
        tool::ShowVoiceCall,
        [audio = std::make_shared<QtVoiceAudio>()](TDM& dm, const ModuleContext&) -> QWidget* {
            return new TFmMyQdPhone(dm, audio);
        });

    // Notes: the editor of module 6075 for the record opener and the dispatcher, and the note list.
    registry.addRecordEditor({.tableCode = TFmEditMemoNote::ModuleCode,
                              .make = [](TDM& dm, const RecordOpen& open, QWidget* parent) {
                                  return std::unique_ptr<RecordForm>(new TFmEditMemoNote(dm, open, parent));
                              }});
    const ModuleWindowFactory noteList = [](TDM& dm, const ModuleContext& c) -> QWidget* {
        return new TFmMyNoteList(dm, c);
    };
    registry.addToolWindow(tool::OpenNoteList, noteList);
    registry.addListWindow(TFmMyNoteList::ModuleCode, noteList);

    // The SMS window (a dialog, run modally by TDM::ShowSendSms with the numbers and the text).
    registry.addToolWindow(tool::ShowSendSms, [](TDM& dm, const ModuleContext& c) -> QWidget* {
        return new TFmmbmsgwind(dm, c);
    });
}

namespace {

void runModal(TFmEditMemoNote& editor, const NoteOptions& options) {
    if (options.runModal)
        options.runModal(editor);
    else
        editor.exec();
}

bool sendNote(TDM& dm, const NoteOptions& options, const QString& ids, const QString& names,
              const QString& text, int mode) {
    if (mode != -2 && mode != -3 && mode != 0) return false;
    TFmEditMemoNote editor(dm, TFmEditMemoNote::openFor(dm, -1));
    editor.closeStepMs = options.closeStepMs;
    editor.ReceiverIds = ids;
    editor.presetNew(names, text);
    if (mode == 0) {
        runModal(editor, options);
        return editor.session().saved();
    }
    if (mode == -3) editor.CHB_AutoMsgRmd->setChecked(false);
    // Prepared as on showing, but never on screen.
    editor.setAttribute(Qt::WA_DontShowOnScreen);
    editor.show();
    const bool saved = editor.SaveNote();
    editor.hide();
    return saved;
}

void editNote(TDM& dm, const NoteOptions& options, bool memo, bool isPublic, qint64 noteId, int x, int y) {
    TFmEditMemoNote editor(dm, TFmEditMemoNote::openFor(dm, noteId));
    editor.closeStepMs = options.closeStepMs;
    editor.CHb_Memo->setChecked(memo);
    editor.CHb_Share->setChecked(isPublic);
    if (x > 0 || y > 0) editor.AnimationPoint = QPoint(x, y);
    runModal(editor, options);
}

}  // namespace

void installNoteHooks(TDM& dm, NoteOptions options) {
    TdmNormal& n = dm.dmNormal();
    n.memoNoteSender = [&dm, options](const QString& ids, const QString& names, const QString& text,
                                      int mode) { return sendNote(dm, options, ids, names, text, mode); };
    n.memoNoteEditor = [&dm, options](bool memo, bool isPublic, qint64 noteId, int x, int y) {
        editNote(dm, options, memo, isPublic, noteId, x, y);
    };
}

std::optional<QList<qint64>> usersGone(TDM& dm, const QList<qint64>& ids) {
    QList<qint64> gone;
    if (ids.isEmpty()) return gone;
    QStringList list;
    for (qint64 id : ids) list << QString::number(id);
    TClientQuery q(dm.dmNormal().pool());
    q.SQL = QStringLiteral("SELECT iUserID FROM tllSysUser WHERE iUserID IN (") + list.join(u',') + u')';
    try {
        q.Open();
    } catch (const WireError&) {
        return std::nullopt;
    }
    QSet<qint64> found;
    for (; !q.Eof(); q.Next()) found.insert(q.field(u"iUserID").asInteger());
    for (qint64 id : ids)
        if (!found.contains(id) && !gone.contains(id)) gone << id;
    return gone;
}

bool hideActiveNotice(TDM& dm) {
    MessageWindow* window = dm.dmNormal().messageWindow();
    const auto* messages = window ? qobject_cast<TFmMyQDMSG*>(window->widget()) : nullptr;
    TFmMyRemdFm* notice = messages ? messages->popup() : nullptr;
    if (!notice || !notice->isVisible() || !notice->isActiveWindow()) return false;
    notice->hide();
    return true;
}

}  // namespace messaging
