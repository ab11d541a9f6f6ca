#include "runcounter.h"

#include <QSettings>
#include <memory>

namespace {
std::unique_ptr<QSettings> open(const QString& file) {
    if (file.isEmpty())
        return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                           QStringLiteral("Quillary"), QStringLiteral("ordix-server"));
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
}
const QString Key = QStringLiteral("setnuscount");
}  // namespace

RunCounter::RunCounter(QString file) : m_file(std::move(file)) {}

int RunCounter::value() const {
    return open(m_file)->value(Key, QStringLiteral("0")).toString().toInt();
}

int RunCounter::increment() {
    auto s = open(m_file);
    const int n = s->value(Key, QStringLiteral("0")).toString().toInt() + 1;
    s->setValue(Key, QString::number(n));
    s->sync();
    return n;
}
