// The owner strip at the top of the left pane (Pnl_LeftTop2) and the user filter it sets: whose
// records the list shows, the filtered user's picture and name, the pickers behind its buttons.
//
// The strip writes ListState::ownerFilter and the remembered name (TDM::ListFilterUserName); it
// never reloads, the filter takes effect at the next load. Which modules have owners, name their
// user or pick staff comes from the module traits. The tool bar's "查看下属" and the pane are the
// host's; the strip reads no other region's widgets.
#pragma once

#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QToolButton;
class TDM;

namespace list {

struct ListState;

// What the owner strip needs of its window.
class ListOwnerStripHost {
public:
    virtual ~ListOwnerStripHost() = default;
    virtual ListState& listState() = 0;
    // The tool bar's "查看下属", offered while the strip is closed.
    virtual void showOwnerFilterButton(bool shown) = 0;
    // The left pane the strip lives in, opened.
    virtual void showOwnerPane() = 0;
    // The strip opened, closed or changed its size.
    virtual void ownerStripChanged() = 0;
};

class ListOwnerStrip : public QWidget {
    Q_OBJECT
public:
    ListOwnerStrip(TDM& dm, ListOwnerStripHost& host, int moduleCode, const QString& moduleCaption,
                   QWidget* parent = nullptr);

    // At show: the strip of the module (own views name their user, the modules with owners offer
    // the filter, position 5 of the rights forces the user's own records) and the remembered user
    // filter of the last list window.
    void atShow(const QString& rightsString);
    // The user's own records and no one else's, whatever is clicked: position 5 of the rights in
    // the modules with owners, and the own views ("我的...") to anyone but a sales manager.
    bool ownRecordsForced() const;

    // The filter box as it now stands: picks users while ticked, drops the filter when not (a
    // sales manager is asked at once for members of his group).
    void ApplyUserFilter();
    // The tool bar's "查看下属".
    void Tbtn_FilterbyUserClick();
    void Sbtn_selectUserClick();
    void Sbtn_selectUserCloseClick();

    QLabel *Img_ExtraGL, *Lbl_LeftTop_GL_EmsaleNa, *Lbl_LeftTop_GL_Emsale, *Pnl_bg_Chb_ExtraGL;
    QCheckBox* Chb_ExtraGL;
    QToolButton *Sbtn_selectUser, *Sbtn_selectUserClose;

private:
    void setExtraGL(bool ticked);
    void showUserStrip(const QString& names);
    const char* plainCaption() const;

    TDM& m_dm;
    ListOwnerStripHost& m_host;
    int m_moduleCode;
    QString m_moduleCaption;
};

}  // namespace list
