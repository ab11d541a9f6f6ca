// Setlink: edits the Settings.ini beside the program.
#include "dialogs.h"
#include "processsetup.h"
#include <QApplication>

#include "tfmmaininiset.h"

int main(int argc, char** argv) {
    processsetup::prepare();
    QApplication app(argc, argv);
    ui::installTranslations(app);
    setlink::TFmMainInISet window(QCoreApplication::applicationDirPath());
    window.show();
    return app.exec();
}
