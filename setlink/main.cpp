// Setlink: edits the Settings.ini beside the program.
#include "processsetup.h"
#include <QApplication>

#include "tfmmaininiset.h"

int main(int argc, char** argv) {
    processsetup::prepare();
    QApplication app(argc, argv);
    setlink::TFmMainInISet window(QCoreApplication::applicationDirPath());
    window.show();
    return app.exec();
}
