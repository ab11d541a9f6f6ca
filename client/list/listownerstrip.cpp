// The list window's user filter: the owner strip at the top of the left pane and its buttons. It
// does not reload the list: the owner filter it sets takes effect at the next load.
#include <QCheckBox>
#include <QLabel>
#include <QToolButton>
#include <QTreeWidget>

#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/texthelpers.h"
#include "media/sharedimages.h"
#include "tfmmyformmodal_f2.h"
#include "userfilter.h"

bool TFmMyFormModal_f2::ownRecordsForced() const {
    // Set at show for the modules with owners when the rights grant position 5.
    return !Chb_ExtraGL->isEnabled();
}

void TFmMyFormModal_f2::setExtraGL(bool ticked) {
    // Ticking from code runs the click handler as a user's click does, unless guarded.
    if (Chb_ExtraGL->isChecked() == ticked) return;
    Chb_ExtraGL->setChecked(ticked);
    if (Pnl_bg_Chb_ExtraGL->property("Tag").toInt() != 1) ApplyUserFilter();
}

void TFmMyFormModal_f2::showUserStrip(const QString& names) {
    Chb_ExtraGL->setText(u8("按[") + names + u8("]过滤"));
    Lbl_LeftTop_GL_EmsaleNa->setText(names);
    Lbl_LeftTop_GL_Emsale->setText(list::userFilterSubject(ModuleCode, ModuleCaption));
    Lbl_LeftTop_GL_Emsale->show();
    Img_ExtraGL->show();
}

void TFmMyFormModal_f2::ApplyUserFilter() {
    if (Pnl_bg_Chb_ExtraGL->property("Tag").toInt() == 1) return;
    // Own records only: the filter stays on the user himself whatever is clicked.
    if (ownRecordsForced()) return;
    const int tag = Chb_ExtraGL->property("Tag").toInt();
    const bool manager = tag >= -9;
    const QString plainCaption =
        ModuleCode == modulecode::StaffExtra ? u8("按人员附加记录过滤") : u8("按业务员等过滤");
    const auto guarded = [this](bool ticked) {
        Pnl_bg_Chb_ExtraGL->setProperty("Tag", 1);
        Chb_ExtraGL->setChecked(ticked);
        Pnl_bg_Chb_ExtraGL->setProperty("Tag", 0);
    };
    const auto askGroup = [this, tag] {
        QString answer;
        m_dm.dmNormal().SelectLoginUsers(QString(), 0, tag, m_dm.CurrentUser.groupName, answer, this);
        return answer.trimmed();
    };
    QString names;
    Lbl_LeftTop_GL_Emsale->hide();
    if (Chb_ExtraGL->isChecked()) {
        if (ModuleCode == modulecode::StaffExtra) {
            QString ids;
            m_dm.dmNormal().SelectPersons(names, ids, u8("人员编号,人员姓名,所属部门"),
                                          QStringLiteral("sNo,sName,sSortName"), QStringLiteral("sName"),
                                          modulecode::Staff, 1, QString(), u8("选择人员"), QString(), 0, 0,
                                          ModuleCode, 100, this);
        } else {
            m_dm.dmNormal().SelectLoginUsers(QString(), manager ? 0 : 1, tag, m_dm.CurrentUser.groupName,
                                             names, this);
        }
        names = names.trimmed();
        if (!names.isEmpty()) {
            if (!m_dm.LoadUserPhoto(*Img_ExtraGL, names, 0))
                Img_ExtraGL->setPixmap(SharedImages::pixmap(0, SharedImages::Large));
            m_state.ownerFilter = list::BuildUserFilter(names, ModuleCode);
            showUserStrip(names);
        } else {
            setExtraGL(false);
            Chb_ExtraGL->setText(plainCaption);
            m_state.ownerFilter.clear();
        }
    } else {
        Chb_ExtraGL->setText(plainCaption);
        m_state.ownerFilter.clear();
        if (manager) {
            // A sales manager is asked at once for members of his group.
            const QString answer = askGroup();
            m_state.ownerFilter = answer.isEmpty() ? QString() : list::BuildUserFilter(answer, ModuleCode);
            if (!answer.isEmpty()) {
                names = answer;
                showUserStrip(answer);
                guarded(true);
            }
        }
    }
    Tbtn_FilterbyUser->setVisible(!Chb_ExtraGL->isChecked());
    if (manager && (names.trimmed().isEmpty() || m_state.ownerFilter.trimmed().isEmpty())) {
        // A manager sees chosen members of his group or himself, never everybody.
        m_state.ownerFilter = list::BuildUserFilter(m_dm.CurrentUserName, ModuleCode);
        showUserStrip(m_dm.CurrentUserName);
        guarded(true);
    }
    m_dm.ListFilterUserName = names;
    const bool ticked = Chb_ExtraGL->isChecked();
    Pnl_LeftTop2->setVisible(ticked);
    if (ticked) Pnl_LeftTop2->setFixedHeight(76);
    Img_ExtraGL->setVisible(ticked);
    ArrangePagingBar();
}

void TFmMyFormModal_f2::Tbtn_FilterbyUserClick() {
    if (ownRecordsForced()) return;
    if (Chb_ExtraGL->isChecked())
        ApplyUserFilter();
    else
        setExtraGL(true);
    const bool ticked = Chb_ExtraGL->isChecked();
    Tbtn_FilterbyUser->setVisible(!ticked);
    Pnl_LeftTop2->setVisible(ticked);
    if (ticked) {
        Pnl_Left->show();
        Tbtn_ViewLeftTree->hide();
    }
}

void TFmMyFormModal_f2::Sbtn_selectUserClick() {
    if (ownRecordsForced()) return;
    // One pick: ticking runs the filter itself; an already ticked box picks again.
    if (!Chb_ExtraGL->isChecked())
        setExtraGL(true);
    else
        ApplyUserFilter();
}

void TFmMyFormModal_f2::Sbtn_selectUserCloseClick() {
    if (ownRecordsForced()) return;
    if (Chb_ExtraGL->property("Tag").toInt() < -9) {
        setExtraGL(false);
        return;
    }
    m_state.ownerFilter = list::BuildUserFilter(m_dm.CurrentUserName, ModuleCode);
    showUserStrip(m_dm.CurrentUserName);
    Pnl_bg_Chb_ExtraGL->setProperty("Tag", 1);
    Chb_ExtraGL->setChecked(true);
    Pnl_bg_Chb_ExtraGL->setProperty("Tag", 0);
    Pnl_LeftTop2->hide();
    Tbtn_FilterbyUser->show();
}
