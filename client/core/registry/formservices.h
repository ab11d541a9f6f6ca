// The record-form services of a shared data module (TDM::FormServices): made above dm/, so that
// dm/ calls nothing of the folders built on it.
#pragma once

class TDM;

// Makes the lookup lists, the window registry, the record-editor opener and the module dispatcher
// of dm and hands them to it; called once per TDM, before any library registers its windows.
void installFormServices(TDM& dm);
