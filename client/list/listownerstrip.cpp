// The owner strip and its user filter (listownerstrip.h).
#include "listownerstrip.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "dm/rightscheck.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/texthelpers.h"
#include "liststate.h"
#include "media/sharedimages.h"
#include "registry/moduletraits.h"
#include "registry/windowregistry.h"
#include "userfilter.h"

namespace list {

ListOwnerStrip::ListOwnerStrip(TDM& dm, ListOwnerStripHost& host, int moduleCode,
                               const QString& moduleCaption, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_host(host), m_moduleCode(moduleCode), m_moduleCaption(moduleCaption) {
    setObjectName(QStringLiteral("Pnl_LeftTop2"));
    auto* strip = new QHBoxLayout(this);
    strip->setContentsMargins(2, 2, 2, 2);
    Img_ExtraGL = new QLabel(this);
    Img_ExtraGL->setObjectName(QStringLiteral("Img_ExtraGL"));
    Img_ExtraGL->setFixedSize(64, 64);
    Img_ExtraGL->setScaledContents(true);
    Img_ExtraGL->hide();
    auto* stripText = new QVBoxLayout;
    Chb_ExtraGL = new QCheckBox(u8("按业务员等过滤"), this);
    Chb_ExtraGL->setObjectName(QStringLiteral("Chb_ExtraGL"));
    Chb_ExtraGL->setProperty("Tag", -100);
    Pnl_bg_Chb_ExtraGL = new QLabel(this);
    Pnl_bg_Chb_ExtraGL->setObjectName(QStringLiteral("Pnl_bg_Chb_ExtraGL"));
    Pnl_bg_Chb_ExtraGL->hide();
    Lbl_LeftTop_GL_EmsaleNa = new QLabel(this);
    Lbl_LeftTop_GL_EmsaleNa->setObjectName(QStringLiteral("Lbl_LeftTop_GL_EmsaleNa"));
    Lbl_LeftTop_GL_Emsale = new QLabel(this);
    Lbl_LeftTop_GL_Emsale->setObjectName(QStringLiteral("Lbl_LeftTop_GL_Emsale"));
    Lbl_LeftTop_GL_Emsale->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{Chb_ExtraGL, Pnl_bg_Chb_ExtraGL})
        stripText->addWidget(w);
    // The names and what of theirs is listed read as one phrase: "admin的我的服务单".
    auto* whose = new QHBoxLayout;
    whose->setSpacing(0);
    whose->addWidget(Lbl_LeftTop_GL_EmsaleNa);
    whose->addWidget(Lbl_LeftTop_GL_Emsale);
    whose->addStretch();
    stripText->addLayout(whose);
    strip->addWidget(Img_ExtraGL);
    strip->addLayout(stripText, 1);
    auto* buttons = new QHBoxLayout;
    Sbtn_selectUser = new QToolButton(this);
    Sbtn_selectUser->setObjectName(QStringLiteral("Sbtn_selectUser"));
    Sbtn_selectUser->setText(u8("选业务员"));
    Sbtn_selectUserClose = new QToolButton(this);
    Sbtn_selectUserClose->setObjectName(QStringLiteral("Sbtn_selectUserClose"));
    Sbtn_selectUserClose->setText(u8("关闭按业务员过滤"));
    buttons->addWidget(Sbtn_selectUser);
    buttons->addWidget(Sbtn_selectUserClose);
    buttons->addStretch();
    auto* column = new QVBoxLayout;
    column->addLayout(buttons);
    strip->addLayout(column);
    // Hidden until a module with owners shows it.
    hide();
    connect(Sbtn_selectUser, &QToolButton::clicked, this, &ListOwnerStrip::Sbtn_selectUserClick);
    connect(Sbtn_selectUserClose, &QToolButton::clicked, this, &ListOwnerStrip::Sbtn_selectUserCloseClick);
    connect(Chb_ExtraGL, &QCheckBox::clicked, this, &ListOwnerStrip::ApplyUserFilter);
}

const char* ListOwnerStrip::plainCaption() const {
    return m_dm.windows().traits().has(m_moduleCode, trait::StaffOwner) ? "按人员附加记录过滤"
                                                                        : "按业务员等过滤";
}

void ListOwnerStrip::atShow(const QString& rightsString) {
    const int code = m_moduleCode;
    const ModuleTraits& traits = m_dm.windows().traits();
    Chb_ExtraGL->setProperty("Tag", -100);
    const auto showStrip = [this](const QString& names) {
        Chb_ExtraGL->setText(u8("按[") + names + u8("]过滤"));
        Lbl_LeftTop_GL_EmsaleNa->setText(names);
        Lbl_LeftTop_GL_Emsale->setText(
            userFilterSubject(m_dm.windows().traits(), m_moduleCode, m_moduleCaption));
        Lbl_LeftTop_GL_Emsale->show();
        if (!m_dm.LoadUserPhoto(*Img_ExtraGL, names, 0))
            Img_ExtraGL->setPixmap(SharedImages::pixmap(0, SharedImages::Large));
        Img_ExtraGL->show();
    };
    const bool owners = traits.has(code, trait::OwnerFilter);
    if (owners) m_host.showOwnerFilterButton(true);
    if (traits.has(code, trait::OwnerNamed)) {
        // The own views: the strip names the user whose records they are.
        show();
        showStrip(m_dm.CurrentUserName);
        Chb_ExtraGL->hide();
        Pnl_bg_Chb_ExtraGL->hide();
        m_host.showOwnerFilterButton(false);
        if (m_dm.CurrentUser.title == u8("销售主管")) {
            // A sales manager sees his own records until he picks members of his group.
            Chb_ExtraGL->setProperty("Tag", m_dm.CurrentUser.userGroupNo);
            Chb_ExtraGL->show();
            Chb_ExtraGL->setChecked(true);
            m_host.showOwnerFilterButton(true);
            hide();
        } else {
            // Anyone else's own view is his own records and no one else's: the picker would open
            // any user's records in it, and edit them by the rights of the view.
            Chb_ExtraGL->setEnabled(false);
        }
    }
    if (owners) {
        hide();
        const bool staff = traits.has(code, trait::StaffOwner);
        if (staff) Chb_ExtraGL->setText(u8("按人员附加记录过滤"));
        // Own records only: position 5 forces the user's own records in the modules that have owners.
        if (!traits.has(code, trait::OwnerNotForced) && RightsCheck::granted(rightsString, 5)) {
            Chb_ExtraGL->setEnabled(false);
            m_host.listState().ownerFilter =
                BuildUserFilter(m_dm.windows().traits(), m_dm.CurrentUserName, code);
            showStrip(m_dm.CurrentUserName);
        }
        if (Chb_ExtraGL->isEnabled() && !m_dm.ListFilterUserName.isEmpty() && !staff) {
            // The user filter of the last list window applies here too.
            m_host.showOwnerFilterButton(false);
            show();
            Chb_ExtraGL->setChecked(true);
            m_host.listState().ownerFilter =
                BuildUserFilter(m_dm.windows().traits(), m_dm.ListFilterUserName, code);
            showStrip(m_dm.ListFilterUserName);
        } else if (!Chb_ExtraGL->isEnabled()) {
            show();
            Pnl_bg_Chb_ExtraGL->setText(Chb_ExtraGL->text());
            Pnl_bg_Chb_ExtraGL->show();
            Chb_ExtraGL->hide();
            Img_ExtraGL->show();
        }
    }
    if (ownRecordsForced()) {
        m_host.showOwnerFilterButton(false);
        Sbtn_selectUser->hide();
        Sbtn_selectUserClose->hide();
    }
}

bool ListOwnerStrip::ownRecordsForced() const {
    // Set at show: the modules with owners when the rights grant position 5, the own views of anyone
    // but a sales manager.
    return !Chb_ExtraGL->isEnabled();
}

void ListOwnerStrip::setExtraGL(bool ticked) {
    // Ticking from code runs the click handler as a user's click does, unless guarded.
    if (Chb_ExtraGL->isChecked() == ticked) return;
    Chb_ExtraGL->setChecked(ticked);
    if (Pnl_bg_Chb_ExtraGL->property("Tag").toInt() != 1) ApplyUserFilter();
}

void ListOwnerStrip::showUserStrip(const QString& names) {
    Chb_ExtraGL->setText(u8("按[") + names + u8("]过滤"));
    Lbl_LeftTop_GL_EmsaleNa->setText(names);
    Lbl_LeftTop_GL_Emsale->setText(userFilterSubject(m_dm.windows().traits(), m_moduleCode, m_moduleCaption));
    Lbl_LeftTop_GL_Emsale->show();
    Img_ExtraGL->show();
}

void ListOwnerStrip::ApplyUserFilter() {
    if (Pnl_bg_Chb_ExtraGL->property("Tag").toInt() == 1) return;
    // Own records only: the filter stays on the user himself whatever is clicked.
    if (ownRecordsForced()) return;
    QString& ownerFilter = m_host.listState().ownerFilter;
    const int tag = Chb_ExtraGL->property("Tag").toInt();
    const bool manager = tag >= -9;
    const QString caption = u8(plainCaption());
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
        if (m_dm.windows().traits().has(m_moduleCode, trait::StaffOwner)) {
            // The staff list the people are picked from (the module whose list facts say so).
            const int staff = m_dm.windows().traits().listCodesWith(&ListTraitRow::staffPicker).value(0);
            names =
                m_dm.dmNormal()
                    .PickRecords(
                        {.table = staff,
                         .columns = {{"sNo", "人员编号"}, {"sName", "人员姓名"}, {"sSortName", "所属部门"}},
                         // The owner columns and the photo hold the person's name, not
                         // the staff number.
                         .returns = {1},
                         .maxChoices = 1,
                         .title = u8("选择人员"),
                         .caller = m_moduleCode},
                        this)
                    .names;
        } else {
            m_dm.dmNormal().SelectLoginUsers(QString(), manager ? 0 : 1, tag, m_dm.CurrentUser.groupName,
                                             names, this);
        }
        names = names.trimmed();
        if (!names.isEmpty()) {
            if (!m_dm.LoadUserPhoto(*Img_ExtraGL, names, 0))
                Img_ExtraGL->setPixmap(SharedImages::pixmap(0, SharedImages::Large));
            ownerFilter = BuildUserFilter(m_dm.windows().traits(), names, m_moduleCode);
            showUserStrip(names);
        } else {
            setExtraGL(false);
            Chb_ExtraGL->setText(caption);
            ownerFilter.clear();
        }
    } else {
        Chb_ExtraGL->setText(caption);
        ownerFilter.clear();
        if (manager) {
            // A sales manager is asked at once for members of his group.
            const QString answer = askGroup();
            ownerFilter =
                answer.isEmpty() ? QString() : BuildUserFilter(m_dm.windows().traits(), answer, m_moduleCode);
            if (!answer.isEmpty()) {
                names = answer;
                showUserStrip(answer);
                guarded(true);
            }
        }
    }
    m_host.showOwnerFilterButton(!Chb_ExtraGL->isChecked());
    if (manager && (names.trimmed().isEmpty() || ownerFilter.trimmed().isEmpty())) {
        // A manager sees chosen members of his group or himself, never everybody.
        ownerFilter = BuildUserFilter(m_dm.windows().traits(), m_dm.CurrentUserName, m_moduleCode);
        showUserStrip(m_dm.CurrentUserName);
        guarded(true);
    }
    m_dm.ListFilterUserName = names;
    const bool ticked = Chb_ExtraGL->isChecked();
    setVisible(ticked);
    if (ticked) setFixedHeight(76);
    Img_ExtraGL->setVisible(ticked);
    m_host.ownerStripChanged();
}

void ListOwnerStrip::Tbtn_FilterbyUserClick() {
    if (ownRecordsForced()) return;
    if (Chb_ExtraGL->isChecked())
        ApplyUserFilter();
    else
        setExtraGL(true);
    const bool ticked = Chb_ExtraGL->isChecked();
    m_host.showOwnerFilterButton(!ticked);
    setVisible(ticked);
    if (ticked) m_host.showOwnerPane();
}

void ListOwnerStrip::Sbtn_selectUserClick() {
    if (ownRecordsForced()) return;
    // One pick: ticking runs the filter itself; an already ticked box picks again.
    if (!Chb_ExtraGL->isChecked())
        setExtraGL(true);
    else
        ApplyUserFilter();
}

void ListOwnerStrip::Sbtn_selectUserCloseClick() {
    if (ownRecordsForced()) return;
    if (Chb_ExtraGL->property("Tag").toInt() < -9) {
        setExtraGL(false);
        return;
    }
    m_host.listState().ownerFilter =
        BuildUserFilter(m_dm.windows().traits(), m_dm.CurrentUserName, m_moduleCode);
    showUserStrip(m_dm.CurrentUserName);
    Pnl_bg_Chb_ExtraGL->setProperty("Tag", 1);
    Chb_ExtraGL->setChecked(true);
    Pnl_bg_Chb_ExtraGL->setProperty("Tag", 0);
    hide();
    m_host.showOwnerFilterButton(true);
}

}  // namespace list
