#include "connect/lanserversearch.h"

#include "connect/tfmmytlsearchidlan.h"

QString LanServerSearch::SearchServerOnLan(const QString& chatPort, const LanSearchOptions& options,
                                           QWidget* parent) {
    TFmMytlSearchIDLan window(options, parent);
    window.setPort(chatPort);
    return window.exec() == QDialog::Accepted ? window.Edit_SerIp->text().trimmed() : QString();
}
