// Setlink: edits the Settings.ini beside the program.
#include <QApplication>

#include "tfmmaininiset.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    setlink::TFmMainInISet window(QCoreApplication::applicationDirPath());
    window.show();
    return app.exec();
}
