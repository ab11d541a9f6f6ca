// VoiceCallWindow: what the connection data module asks of the voice window, which lives in the
// messaging library above the client's core. The library registers the window's maker under the
// tool name "ShowVoiceCall"; the shared data module keeps one window while it is open (closing
// frees it) and hands it every request through this interface, so a window that is already open
// hears a later invitation too.
#pragma once

#include <QString>

class VoiceCallWindow {
public:
    virtual ~VoiceCallWindow() = default;

    // A peer's name and a state ("CALL" to place a call, "REPC" for an invitation ringing here,
    // "SDBY" to open idle). The window takes them only while it is idle; otherwise it only shows.
    virtual void offerCall(const QString& peer, const QString& state) = 0;
};
