// The composition of the client: which libraries make up Ordixdesk, in one function that the program
// block (client/main.cpp) and the tests both call, so a test builds the registry the way the
// program does.
#pragma once

#include <QLatin1StringView>
#include <QStringList>
#include <span>

class QCoreApplication;
class TDM;
class WindowRegistry;

// The language and the fonts of the client's start-up, once the application object is made: the
// Chinese translations and locale with the application font of the programs' start-up, the
// desktop's Latin family before the suite's face for Chinese (ui::installTranslations, through
// chinesefont::setUpApplicationFont), the palette whose disabled and read-only text stays readable
// (ui::useReadableDisabledText), and every date editor as wide as its whole date in that font
// (dateeditor::fitEveryEditor), Tab going on from every memo box (ui::tabLeavesEveryMemo), and every
// window worked by the keyboard alone (ui::walkEveryWindowByKeyboard). What a
// header, a combo box or a label measures and shows follows from them, so the tests that look at
// windows as a user sees them set them up the same way.
void setUpClientText(QCoreApplication& app);

// Makes the record-form services of dm (registry/formservices.h) and lets every business library
// register its windows, tools, delete hooks and module rows. The result is the registrations the
// registry refused (a code or opener name registered twice); empty when the composition is sound.
QStringList registerClientModules(TDM& dm);
// The libraries' part of it alone, into a registry of its own: their windows, tools, delete hooks
// and trait rows, without a data module (the registry-wide checks of the traits).
QStringList registerClientWindows(WindowRegistry& registry);

// The opener names (registry/toolnames.h) whose tool window no library offers yet: they show the
// notice "该功能尚未提供". A library that brings one takes its name off this list.
std::span<const QLatin1StringView> toolsNotBuiltYet();
