#include "dm/rightscheck.h"

#include "dm/dmmessages.h"

namespace {

struct Refusal {
    int position;
    const ui::MessageText* message;
};

const Refusal refusals[] = {
    {4, &client::msg::RightAudit},  {9, &client::msg::RightImport},  {10, &client::msg::RightUse},
    {11, &client::msg::RightAdd},   {12, &client::msg::RightEdit},   {13, &client::msg::RightDelete},
    {14, &client::msg::RightPrint}, {15, &client::msg::RightExport},
};

}  // namespace

bool RightsCheck::granted(QStringView rights, int position) {
    if (position < 1 || rights.trimmed().isEmpty() || rights.size() < position) return false;
    return rights.at(position - 1) == u'1';
}

const ui::MessageText* RightsCheck::refusalMessage(int position) {
    for (const Refusal& r : refusals)
        if (r.position == position) return r.message;
    return nullptr;
}

QString RightsCheck::refusalNotice(int position, int silent) {
    if (silent != 0) return QString();
    const ui::MessageText* m = refusalMessage(position);
    return m ? ui::Dialogs::format(*m, {}) : QString();
}

bool RightsCheck::HasModuleRight(const QList<int>& treeCodes, int moduleCode, int showMessage,
                                 QWidget* parent) {
    if (treeCodes.contains(moduleCode)) return true;
    if (showMessage == 1) ui::Dialogs::show(parent, client::msg::NoModuleRight);
    return false;
}

QString RightsCheck::GetModuleRights(const QList<int>& treeCodes, const QStringList& rightsList,
                                     int moduleCode) {
    const qsizetype node = treeCodes.indexOf(moduleCode);
    if (node < 0 || node >= rightsList.size()) return noRights();
    return rightsList.at(node);
}

QString RightsCheck::UpperCaseMbcs(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 0x20);
    return out;
}

bool RightsCheck::isAdministrator(const QString& userName) {
    return UpperCaseMbcs(userName) == QLatin1String("ADMIN");
}
