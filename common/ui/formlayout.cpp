#include "formlayout.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTabWidget>

Q_LOGGING_CATEGORY(lcFormLayout, "ordix.ui.layout", QtWarningMsg)

namespace ui {

namespace {

QWidget* named(QWidget& owner, const char* name) {
    QWidget* w = owner.findChild<QWidget*>(QString::fromUtf8(name));
    if (!w) qCWarning(lcFormLayout) << "no widget named" << name;
    return w;
}

template <typename Rows>
QGridLayout* gridOf(QWidget& owner, const Rows& rows) {
    auto* grid = new QGridLayout;
    int r = 0;
    for (const auto& row : rows) {
        int c = 0;
        for (const FormCell& cell : row) {
            if (QWidget* w = named(owner, cell.widget)) {
                // A caption is its widget's buddy: a message about the widget's value names it so.
                if (*cell.label) {
                    if (QWidget* label = named(owner, cell.label)) {
                        grid->addWidget(label, r, c);
                        if (auto* text = qobject_cast<QLabel*>(label)) text->setBuddy(w);
                    }
                } else if (*cell.caption) {
                    auto* caption = new QLabel(QString::fromUtf8(cell.caption), &owner);
                    caption->setBuddy(w);
                    grid->addWidget(caption, r, c);
                }
                grid->addWidget(w, r, c + 1, 1, cell.span);
            }
            c += 1 + cell.span;
        }
        ++r;
    }
    return grid;
}

QWidget* widgetOf(QWidget& owner, const Layout& node);

QLayout* layoutOf(QWidget& owner, const Layout& node) {
    if (node.kind == Layout::Kind::Grid) return gridOf(owner, node.rows);
    if (node.kind != Layout::Kind::Row && node.kind != Layout::Kind::Column) return nullptr;
    auto* box =
        new QBoxLayout(node.kind == Layout::Kind::Row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    for (const Layout& item : node.items) {
        switch (item.kind) {
            case Layout::Kind::Stretch:
                box->addStretch(item.factor);
                break;
            case Layout::Kind::Spacing:
                box->addSpacing(item.factor);
                break;
            case Layout::Kind::Grid:
            case Layout::Kind::Row:
            case Layout::Kind::Column:
                box->addLayout(layoutOf(owner, item), item.factor);
                break;
            default:
                if (QWidget* w = widgetOf(owner, item)) box->addWidget(w, item.factor);
        }
    }
    return box;
}

QWidget* widgetOf(QWidget& owner, const Layout& node) {
    switch (node.kind) {
        case Layout::Kind::Widget:
            return named(owner, node.name);
        case Layout::Kind::Tabs: {
            auto* tabs = new QTabWidget(&owner);
            tabs->setObjectName(QString::fromUtf8(node.name));
            for (const Tab& tab : node.pages) {
                QWidget* page = widgetOf(owner, tab.page);
                if (!page) continue;
                if (*tab.name) page->setObjectName(QString::fromUtf8(tab.name));
                tabs->addTab(page, QString::fromUtf8(tab.caption));
            }
            return tabs;
        }
        case Layout::Kind::Group: {
            auto* group = new QGroupBox(QString::fromUtf8(node.caption), &owner);
            group->setObjectName(QString::fromUtf8(node.name));
            if (!node.items.empty()) group->setLayout(layoutOf(owner, node.items.front()));
            return group;
        }
        case Layout::Kind::Grid:
        case Layout::Kind::Row:
        case Layout::Kind::Column: {
            auto* page = new QWidget(&owner);
            page->setLayout(layoutOf(owner, node));
            return page;
        }
        default:
            return nullptr;
    }
}

}  // namespace

QGridLayout* layoutForm(QWidget& owner, std::initializer_list<FormRow> rows) {
    return gridOf(owner, rows);
}

Layout Layout::stretched(int f) const {
    Layout copy = *this;
    copy.factor = f;
    return copy;
}

Layout grid(std::initializer_list<FormRow> rows) {
    Layout node(Layout::Kind::Grid);
    for (const FormRow& row : rows) node.rows.emplace_back(row);
    return node;
}

Layout row(std::initializer_list<Layout> items) {
    Layout node(Layout::Kind::Row);
    node.items = items;
    return node;
}

Layout column(std::initializer_list<Layout> items) {
    Layout node(Layout::Kind::Column);
    node.items = items;
    return node;
}

Layout tabs(const char* name, std::initializer_list<Tab> pages, int factor) {
    Layout node(Layout::Kind::Tabs, name, factor);
    node.pages = pages;
    return node;
}

Layout group(const char* name, const char* title, Layout body) {
    Layout node(Layout::Kind::Group, name);
    node.caption = title;
    node.items.push_back(std::move(body));
    return node;
}

Layout stretch(int factor) {
    return Layout(Layout::Kind::Stretch, "", factor);
}

Layout spacing(int pixels) {
    return Layout(Layout::Kind::Spacing, "", pixels);
}

QWidget* box(QWidget& owner, const char* name, std::initializer_list<const char*> widgets) {
    auto* holder = new QWidget(&owner);
    holder->setObjectName(QString::fromUtf8(name));
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    int stretch = 1;
    const QWidget* before = nullptr;
    for (const char* widget : widgets) {
        QWidget* w = named(owner, widget);
        if (!w) continue;
        if (auto* button = qobject_cast<QPushButton*>(w); button && button->text() == QStringLiteral("..."))
            button->setFixedWidth(28);
        // A text beside an editor ("(预设采购价)", "折", "至") stands apart from its frame as a caption
        // does from its box; a button keeps close to the editor it serves.
        if (before && (qobject_cast<QLabel*>(w) || qobject_cast<const QLabel*>(before))) row->addSpacing(4);
        row->addWidget(w, stretch);
        stretch = 0;
        before = w;
    }
    return holder;
}

QLayout* build(QWidget& owner, const Layout& root) {
    return layoutOf(owner, root);
}

}  // namespace ui
