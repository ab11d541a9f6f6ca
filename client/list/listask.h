// A question whose default button (Enter) is No: the warnings before a delete or a category move,
// where a stray Enter must not destroy anything. A dialog recorder answers it like any question.
#pragma once

#include "dialogs.h"

class QWidget;

namespace list {

bool askNoDefault(QWidget* parent, const ui::MessageText& m, const QStringList& args = {});

}  // namespace list
