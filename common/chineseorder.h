// The order in which a Chinese desktop sorts text, for every place that shows sorted text: the
// server's ORDER BY and the client's lists sorted by a clicked title. Marks and blanks come first,
// then digits, then Latin letters without regard to case, then Chinese characters by pinyin (the
// Chinese locale's order, QCollator) and other scripts. Text is compared run by run of one such
// class, so "B2" and "b10" compare by their letters, then their digits.
#pragma once

#include <QStringView>
#include <memory>

class QCollator;

namespace chineseorder {

// A collator for the Chinese locale, case ignored; one per thread (a collator is not shared).
std::unique_ptr<QCollator> newCollator();

// Negative, 0 or positive, with the given collator from newCollator().
int compare(const QCollator& collator, QStringView a, QStringView b);
// The same with a collator of the calling thread.
int compare(QStringView a, QStringView b);

}  // namespace chineseorder
