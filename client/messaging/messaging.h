// The messaging library's windows for the client's registry: the session's instant-message window
// under the tool name "SendMessageToUsers" (TdmNormal makes it through messagewindow.h), the voice
// window under "ShowVoiceCall" (voicecallwindow.h) on the Qt sound devices, the note
// editor for module 6075, the note list (tool "OpenNoteList" and the list of module 6075) and the
// SMS back-end window under "ShowSmsCenter".
// installNoteHooks gives the data module's note entries (TdmNormal::SendMemoNote and
// TdmNormal::EditMemoNote) their editor. hideActiveNotice is the main window's step on every
// showing: the session's pop-up notice steps back when it is in front.
#pragma once

#include <QList>
#include <functional>
#include <optional>

#include "messagetiming.h"

class QDialog;
class TDM;
class WindowRegistry;

namespace messaging {

void registerWindows(WindowRegistry& registry, MessageTiming timing = {});
// The rows of the modules this library brings (registerWindows adds them).
void registerModuleTraits(WindowRegistry& registry);
// Their rows of the rights page (registerWindows adds them).
void registerRightsTraits(WindowRegistry& registry);
// The shell's roles of its modules (registerWindows adds them).
void registerRoleTraits(WindowRegistry& registry);

struct NoteOptions {
    // Runs a modal note editor; empty: exec(). Tests put their own.
    std::function<void(QDialog&)> runModal;
    // The closing glide's step in milliseconds; 0 closes at once.
    int closeStepMs = 10;
};

// SendMemoNote(ids, names, text, mode): a new note for the receivers; mode -2 saved without showing
// the editor, -3 the same without the instant message to the receivers, 0 in the editor shown
// modally. True only when the note was saved.
// EditMemoNote(memo, public, note id, x, y): the editor on the note (-1 or 0: a new one with the
// two flags), modal, gliding towards the screen point (x, y) as it closes.
void installNoteHooks(TDM& dm, NoteOptions options = {});

// The ids of the list that name no user any more (deleted meanwhile); nothing when the server
// could not be asked. A disabled user still exists: his notes wait for him.
std::optional<QList<qint64>> usersGone(TDM& dm, const QList<qint64>& ids);

// Hides the session's pop-up notice when it exists and is the active window; true when it did.
bool hideActiveNotice(TDM& dm);

}  // namespace messaging
