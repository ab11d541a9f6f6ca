#include "processsetup.h"

#include <QByteArray>
#include <QFile>
#include <QtGlobal>
#include <ctime>

namespace processsetup {

void prepare() {
    if (!qEnvironmentVariableIsSet("TZ") && QFile::exists(QStringLiteral("/etc/localtime"))) {
        qputenv("TZ", ":/etc/localtime");
        tzset();
    }
}

}  // namespace processsetup
