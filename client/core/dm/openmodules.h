// OpenModules: the module windows open in tabs of the main window, one entry per tab at the tab's
// index: the window, its module code, its caption and a handle given out here. The handle is how a
// window is named where a module code would stand (the dispatcher's "show this open window" call);
// handles start at FirstHandle, far from every module code, and are never reused in a run.
//
// The module codes are also kept as decimal text in the list TDM shows as OpenModuleList, always
// equal to the entries. A window that goes away (closed, deleted) takes its own entry and tab with
// it, whether or not it is in front: the tab in front stays in front unless it was the closing
// window's, in which case the last tab comes to the front, with its window.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class MainWindowHost;
class QWidget;

class OpenModules : public QObject {
    Q_OBJECT
public:
    static constexpr int FirstHandle = 0x100000;

    struct Entry {
        QPointer<QWidget> window;
        int moduleCode = 0;
        QString caption;
        int handle = 0;
    };

    // codeView: the list kept equal to the entries' codes.
    explicit OpenModules(QStringList& codeView);
    ~OpenModules() override;

    void setHost(MainWindowHost* host) { m_host = host; }
    MainWindowHost* host() const { return m_host; }

    // Adds the window's entry and its tab, which becomes current; the host shows the window. Returns
    // the window's handle; 0 (nothing added) without a host, with the tabs disabled, or when the window
    // has an entry already.
    int add(QWidget& window, int moduleCode, const QString& caption);
    // Removes the window's entry and tab; false when it has none or the tabs are disabled.
    bool remove(const QWidget& window);
    // Removes the current tab's entry, as a window that cannot name itself closes its tab.
    bool removeCurrent();

    const QList<Entry>& entries() const { return m_entries; }
    int count() const { return int(m_entries.size()); }
    int indexOf(const QWidget& window) const;
    int indexOfHandle(int handle) const;
    // The first entry of the module code, -1 for none.
    int indexOfCode(int moduleCode) const;
    QWidget* windowOfHandle(int handle) const;
    QWidget* windowAt(int index) const;

    // Selects the tab and shows its window.
    void activate(int index);

Q_SIGNALS:
    void changed();

private:
    void removeAt(int index);
    void syncView();

    QStringList& m_view;
    MainWindowHost* m_host = nullptr;
    QList<Entry> m_entries;
    int m_nextHandle = FirstHandle;
};
