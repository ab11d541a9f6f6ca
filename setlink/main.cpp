// Setlink: edits the Settings.ini beside the program.
#include <QApplication>
#include "dialogs.h"
#include "keyboardwalk.h"
#include "processsetup.h"

#include "tfmmaininiset.h"

int main(int argc, char** argv) {
    processsetup::prepare();
    QApplication app(argc, argv);
    ui::installTranslations(app);
    ui::walkEveryWindowByKeyboard();
    setlink::TFmMainInISet window(QCoreApplication::applicationDirPath());
    window.show();
    return app.exec();
}
