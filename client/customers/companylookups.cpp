// The company form's option lists and their editor buttons, the province and city lists, and the
// actions that leave the form: the web browser, the mail program, the SMS window and the message to
// colleagues after a save.
//
// Web addresses are stored text that anyone may have typed or imported: only http and https
// addresses open (a text without a scheme gets "http://"), never a local path or another scheme.
// The mail link is built by the desktop helper, so no field of the record can add mail fields.
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>

#include "busycursor.h"
#include "companykinds.h"
#include "companymessages.h"
#include "customerkeys.h"
#include "desktopbrowser.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formlayout.h"
#include "formwidgets.h"
#include "provincecities.h"
#include "tfmcustomer_edit.h"

namespace {

constexpr int CountryType = 7074;

}  // namespace

void TFmCustomer_Edit::makeLookups() {
    QWidget* p = Pnl_Print;
    // An option list is read when its combo is first entered; its "..." opens the option editor.
    auto optionList = [this](QComboBox* c, int type, QPushButton* b) {
        c->setEditable(true);
        c->setProperty("optionType", type);
        c->installEventFilter(this);
        if (!b) return;
        connect(b, &QPushButton::clicked, this, [this, c, type] {
            const QString kept = c->currentText();
            QString ignored;
            // The editor "常用下拉选项设置" first, then the list again; the typed text stays.
            if (type == CountryType)
                dm().FillBaseInfoCombo(*c, TableCode(), type, 2, false, ignored);
            else
                dm().dmNormal().FillBaseInfoCombo(*c, CallerCode(), type, 2, false, ignored);
            c->setEditText(kept);
        });
    };
    for (const FieldSpec& f : session().fields())
        if (f.kind == FieldKind::Lookup && f.lookupType != 0)
            optionList(combo(QString::fromUtf8(f.column)), f.lookupType, picker(QString::fromUtf8(f.column)));
    // The main contact's department and duty: option lists that are no columns of the company.
    const struct {
        QComboBox* combo;
        const char* name;
        int type;
        const char* button;
        const char* box;
    } contactLists[] = {{Cbb_sDept, "Cbb_sDept", 6529, "SpeedButton1", "Box_Cbb_sDept"},
                        {Cbb_sDuty, "Cbb_sDuty", 6053, "SpeedButton3", "Box_Cbb_sDuty"}};
    for (const auto& o : contactLists) {
        QPushButton* b = FormWidgets::button(o.button, "...", p);
        ui::box(*p, o.box, {o.name, o.button});
        b->setFixedWidth(24);
        optionList(o.combo, o.type, b);
    }
    Sbtn_Web->setText(QStringLiteral("访问网站"));
    Sbtn_SendMail->setText(QStringLiteral("发送邮件"));
    Sbtn_MySendMbMsg = FormWidgets::button("Sbtn_MySendMbMsg", "发送手机短信", p);
    Sbtn_MySendMbMsgNo = FormWidgets::button("Sbtn_MySendMbMsgNo", "发送手机短信", p);
    Sbtn_MySendMbMsgNo->hide();
    SBtn_GetMsgLmLit = FormWidgets::button("SBtn_GetMsgLmLit", "...", p);
    SBtn_GetMsgLmLit->setFixedWidth(24);
    editor(u"sWeb")->setToolTip(QStringLiteral("双击鼠标访问网站"));
    for (const char16_t* column : {u"sWeb", u"sEmail"}) editor(column)->installEventFilter(this);
    ui::box(*p, "Box_sWeb", {"Edt_sWeb", "Sbtn_Web"});
    ui::box(*p, "Box_sEmail", {"Edt_sEmail", "Sbtn_SendMail"});
    ui::box(*p, "Box_sPhone", {"Edt_sPhone", "Sbtn_MySendMbMsgNo"});
    ui::box(*p, "Box_sMobel", {"Edt_sMobel", "Sbtn_MySendMbMsg"});
}

void TFmCustomer_Edit::connectLookups() {
    auto* province = combo(u"sProvince");
    auto* city = combo(u"sCity");
    province->setEditable(true);
    city->setEditable(true);
    {
        QSignalBlocker quiet(province);
        province->addItems(provincecities::provinces());
        province->setEditText(QString());
    }
    connect(province, &QComboBox::editTextChanged, this, [this, city](const QString& text) {
        if (!text.trimmed().isEmpty()) FillCityList(text, *city);
    });
    connect(Sbtn_Web, &QPushButton::clicked, this, [this] { OpenWebAddress(false); });
    connect(Sbtn_SendMail, &QPushButton::clicked, this, &TFmCustomer_Edit::SendMail);
    auto* web = qobject_cast<QLineEdit*>(editor(u"sWeb"));
    auto* mail = qobject_cast<QLineEdit*>(editor(u"sEmail"));
    auto* phone = qobject_cast<QLineEdit*>(editor(u"sPhone"));
    connect(web, &QLineEdit::textChanged, this, [this] { showOutsideButtons(); });
    connect(mail, &QLineEdit::textChanged, this, [this] { showOutsideButtons(); });
    connect(phone, &QLineEdit::textChanged, this, [this] { showOutsideButtons(); });
    connect(Sbtn_MySendMbMsg, &QPushButton::clicked, this, [this] {
        dm().ShowSendSms(qobject_cast<QLineEdit*>(editor(u"sReserve1"))->text().trimmed(), QString(), this);
    });
    connect(Sbtn_MySendMbMsgNo, &QPushButton::clicked, this,
            [this, phone] { dm().ShowSendSms(phone->text().trimmed(), QString(), this); });
    connect(CHB_AutoMsgRmd, &QCheckBox::clicked, this, [this](bool on) {
        Edt_RemdSenPro->setVisible(on);
        SBtn_GetMsgLmLit->setVisible(on);
        dm().WriteRegString(QLatin1StringView(customerkeys::CompanyAutoMessage),
                            on ? QStringLiteral("1") : QStringLiteral("0"));
    });
    connect(SBtn_GetMsgLmLit, &QPushButton::clicked, this, &TFmCustomer_Edit::PickMessageUsers);
}

// The show handler's part, after the message option was read.
void TFmCustomer_Edit::startLookups() {
    Edt_RemdSenPro->setVisible(CHB_AutoMsgRmd->isChecked());
    SBtn_GetMsgLmLit->setVisible(CHB_AutoMsgRmd->isChecked());
}

void TFmCustomer_Edit::showOutsideButtons() {
    Sbtn_Web->setVisible(!text(u"sWeb").trimmed().isEmpty());
    Sbtn_SendMail->setVisible(!text(u"sEmail").trimmed().isEmpty());
    Sbtn_MySendMbMsgNo->setVisible(TDM::IsMobileNumber(text(u"sPhone").trimmed()));
}

void TFmCustomer_Edit::FillCityList(const QString& province, QComboBox& cities) {
    const QStringList names = provincecities::citiesOf(province, provincecities::Variant::CompanyForm);
    const QString kept = cities.currentText();
    {
        QSignalBlocker quiet(&cities);
        cities.clear();
        cities.addItems(names);
        cities.setEditText(kept);
    }
    // Dropped open for the user's choice of a province, not for a loaded one.
    if (!names.isEmpty() && combo(u"sProvince")->hasFocus()) cities.showPopup();
}

QUrl TFmCustomer_Edit::webAddress(const QString& text) {
    const QString address = text.trimmed();
    if (address.isEmpty()) return QUrl();
    // A scheme is letters before a colon; "host:port" is no scheme.
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):(?!\\d+(/|$))"));
    const QRegularExpressionMatch m = scheme.match(address);
    QUrl url(m.hasMatch() ? address : QStringLiteral("http://") + address, QUrl::StrictMode);
    const QString s = url.scheme().toLower();
    if (!url.isValid() || (s != u"http" && s != u"https") || url.host().isEmpty()) return QUrl();
    return url;
}

void TFmCustomer_Edit::OpenWebAddress(bool homePage) {
    QWidget* edit = editor(u"sWeb");
    const QUrl url = webAddress(text(u"sWeb"));
    if (!url.isValid()) {
        ui::Dialogs::show(this, customers::msg::CompanyNeedWeb);
        edit->setFocus();
        return;
    }
    ui::BusyCursor busy;
    if (homePage) {
        dm().SelectFirstTopTab();
        dm().ShowModuleGuidePage(url.toString(), 1);
        return;
    }
    ui::DesktopBrowser::open(url);
}

void TFmCustomer_Edit::SendMail() {
    QWidget* edit = editor(u"sEmail");
    const QUrl url = ui::DesktopBrowser::mailto(text(u"sEmail").trimmed(),
                                                text(u"sMainlm").trimmed() + QStringLiteral(",您好！"),
                                                QStringLiteral("致礼！\r") + dm().CurrentUserName);
    if (!url.isValid()) {
        ui::Dialogs::show(this, customers::msg::CompanyNeedMail);
        edit->setFocus();
        return;
    }
    ui::BusyCursor busy;
    ui::DesktopBrowser::open(url);
}

void TFmCustomer_Edit::PickMessageUsers() {
    QString chosen;
    dm().dmNormal().SelectLoginUsers(Edt_RemdSenPro->text(), 0, -100, QString(), chosen, this);
    Edt_RemdSenPro->setText(chosen);
    // Only a picked list is kept for the next form of this kind; typed names serve this form alone.
    dm().WriteRegString(QString::fromLatin1(m_kind.messageUsers), chosen.trimmed());
}
