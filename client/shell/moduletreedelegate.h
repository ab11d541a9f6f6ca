// ModuleTreeDelegate: how the module tree paints its nodes. Groups (negative codes) sit on grey
// with a silver rounded frame, light orange when selected; modules sit on white and get an orange
// frame when selected. The system entries show their own pictures whatever the tree holds: -1001
// option lists 187, -1004 users 22, -1005 rights 165, -1006 data initialisation 173. Text is plain
// black, 9 points.
#pragma once

#include <QStyledItemDelegate>

class ModuleTreeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The picture a node shows in place of its own, -1 for none.
    static int entryImage(int code);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
