// TDM's members that open the shared small dialogs, kept beside them: the data module's folder
// includes none of the windows built on it.
#include "dialogs/tfmabout.h"
#include "dialogs/tfmmyprintset.h"
#include "dialogs/tfmshowdelete.h"
#include "dm/tdm.h"

void TDM::ShowDeleteTool() {
    client::TFmshowdelete window;
    window.exec();
}

void TDM::ShowPrintSettings(int page) {
    client::TFmMyPrintSet dialog(userSettings(), PrintSetting, page);
    dialog.exec();
}

void TDM::ShowAboutBox() {
    client::TFmAbout window;
    window.exec();
}
