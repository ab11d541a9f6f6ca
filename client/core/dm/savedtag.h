// The save tag of a form that saved (its SBtn_Save.Tag): what OpenRecordEditor, the dispatcher and
// the tool openers hand back when the record was written; any other value means it was not.
#pragma once

inline constexpr int SavedTag = 10;
