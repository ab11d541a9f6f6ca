#include "tfmeditcalllist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "customermessages.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formlayout.h"
#include "formwidgets.h"
#include "jetdate.h"
#include "lookup/categorycombo.h"

namespace {

const QString NotHandled = QStringLiteral("未处理");

constexpr FieldSpec CallListFields[] = {
    // The title: the content's first line, set at saving.
    {.column = "sName"},
    {.column = "sEmSer", .widget = "Edt_sEmSer"},
    {.column = "sEmSale", .widget = "Edt_sEmSale", .picker = "SBtn_sEmSale"},
    {.column = "sEmClr", .widget = "Edt_sEmClr", .picker = "SBtn_sEmClr"},
    {.column = "dDateCl",
     .widget = "Dtp_dDateCl",
     .kind = FieldKind::DateTime,
     .onNew = OnNew::Empty,
     .zeroWhenEmpty = true},
    // "未处理" or "已处理" only: the form gives the box its two items.
    {.column = "sHabitus",
     .widget = "Edt_sHabitus",
     .kind = FieldKind::Lookup,
     .onNew = OnNew::Initial,
     .initial = "未处理"},
    {.column = "sImport",
     .widget = "Edt_sImport",
     .kind = FieldKind::Lookup,
     .onNew = OnNew::Initial,
     .initial = "一般",
     .lookupType = -3002},
    {.column = "sPri",
     .widget = "Edt_sPri",
     .kind = FieldKind::Lookup,
     .onNew = OnNew::Initial,
     .initial = "一般",
     .lookupType = -3003},
    {.column = "sPhoneNo", .widget = "Edt_sPhoneNo"},
    {.column = "sResultCl",
     .widget = "Cbb_sResultCl",
     .kind = FieldKind::Lookup,
     .lookupType = 6882,
     .picker = "Sbtn_sResultCl"},
    {.column = "dDate", .widget = "Dtp_dDate", .kind = FieldKind::DateTime},
    {.column = "sMemo", .widget = "Mem_sMemo", .kind = FieldKind::Memo},
};

// The text up to the first line end, whichever kind it is.
QString firstLine(const QString& text) {
    qsizetype end = 0;
    while (end < text.size() && text.at(end) != u'\n' && text.at(end) != u'\r' &&
           text.at(end) != QChar::ParagraphSeparator)
        ++end;
    return text.left(end);
}

}  // namespace

TFmEditCalllist::TFmEditCalllist(TDM& dm, const RecordOpen& open, QWidget* parent)
    : RecordForm(dm, open, CallListFields,
                 {.table = "tlcalllist",
                  .documentNumbers = false,
                  .prefix = "SJ-",
                  .writeFailed = &customers::msg::CallWriteFailed,
                  .loadFailed = &customers::msg::CallLoadFailed},
                 parent) {
    setWindowTitle(QStringLiteral("来电速记"));
    SBtn_viewLDSJ = FormWidgets::button("SBtn_viewLDSJ", "查看来电记录", this);
    SBtn_sEmSale = picker(u"sEmSale");
    SBtn_sEmClr = picker(u"sEmClr");
    Sbtn_sResultCl = picker(u"sResultCl");
    CHB_AutoMsgRmd = FormWidgets::checkBox("CHB_AutoMsgRmd", "自动发消息给相关人员", Pnl_Print);
    CHB_AutoMsgRmd->setChecked(true);

    auto* status = editor<QComboBox>(u"sHabitus");
    status->setEditable(false);
    status->addItems({NotHandled, QStringLiteral("已处理")});
    editor<QDateTimeEdit>(u"dDateCl")->setDisplayFormat(QStringLiteral("yyyy-MM-dd hh:mm:ss"));

    auto* grid =
        ui::layoutForm(*Pnl_Print, {
                                       {{"记录日期：", "Dtp_dDate"}, {"记录人：", "Edt_sEmSer"}},
                                       {{"电话号码：", "Edt_sPhoneNo"}, {"咨询对象：", "Box_sEmSale"}},
                                       {{"重要：", "Edt_sImport"}, {"紧急：", "Edt_sPri"}},
                                       {{"速记内容：", "Mem_sMemo", 3}},
                                       {{"处理状态：", "Edt_sHabitus"}, {"处理人：", "Box_sEmClr"}},
                                       {{"处理时间：", "Dtp_dDateCl"}, {"处理结果：", "Box_sResultCl"}},
                                       {{"", "CHB_AutoMsgRmd", 3}},
                                   });
    grid->setRowStretch(3, 1);
    setBody(grid);
    addFootButton(SBtn_viewLDSJ);

    connect(SBtn_viewLDSJ, &QPushButton::clicked, this, &TFmEditCalllist::ViewCallList);
    connect(SBtn_sEmSale, &QPushButton::clicked, this, [this] { pickUser(u"sEmSale"); });
    connect(SBtn_sEmClr, &QPushButton::clicked, this, [this] { pickUser(u"sEmClr"); });
    connect(Sbtn_sResultCl, &QPushButton::clicked, this, [this] {
        QString ignored;
        this->dm().dmNormal().FillBaseInfoCombo(*editor<QComboBox>(u"sResultCl"), Module, 6882, 2, false,
                                                ignored);
    });
}

void TFmEditCalllist::pickUser(QStringView column) {
    auto* edit = editor<QLineEdit>(column);
    QString chosen;
    dm().dmNormal().SelectLoginUsers(edit->text(), 1, -100, QString(), chosen, this);
    edit->setText(chosen);
}

void TFmEditCalllist::afterNew() {
    Edt_sNo->setText(dm().MakeDocumentNo(QStringLiteral("SJ-"), Module, 0, 0));
    editor<QLineEdit>(u"sEmSer")->setText(dm().CurrentUserName);
}

bool TFmEditCalllist::beforeSave() {
    const int right = session().id() > 0 ? RecordSession::EditRight : RecordSession::AddRight;
    if (!dm().HasRight(open().Rights, right, 0, this)) return false;
    auto* content = editor<QPlainTextEdit>(u"sMemo");
    if (content->toPlainText().trimmed().isEmpty()) {
        ui::Dialogs::show(this, customers::msg::CallNeedContent);
        content->setFocus();
        return false;
    }
    if (Cbb_sSortName->currentText().isEmpty()) {
        ui::Dialogs::show(this, customers::msg::CallNeedCategory);
        Sbtn_sSortName->click();
        return false;
    }
    if (editor<QComboBox>(u"sHabitus")->currentText() == NotHandled) {
        editor<QComboBox>(u"sResultCl")->setEditText(QString());
        auto* handled = editor<QDateTimeEdit>(u"dDateCl");
        handled->setDateTime(QDateTime(handled->minimumDate(), QTime(0, 0)));
    }
    setValue(u"sName", firstLine(content->toPlainText()));
    return true;
}

QString TFmEditCalllist::noticeText() {
    return QStringLiteral("来电速记:") + session().value(u"sName").toString().trimmed() +
           session().value(u"dDate").toDateTime().toString(QStringLiteral("yy-MM-dd hh:mm")) + u' ' +
           session().value(u"sEmSer").toString().trimmed();
}

void TFmEditCalllist::afterSave() {
    ui::Dialogs::show(this, customers::msg::CallSaved);
    const QString to = session().value(u"sEmSale").toString().trimmed();
    if (!CHB_AutoMsgRmd->isChecked() || to.isEmpty() || to == dm().CurrentUserName) return;
    dm().dmNormal().SendMessageToUsers(noticeText(), to, -1, -3);
}

void TFmEditCalllist::ViewCallList() {
    dm().OpenModule(0, dm().CurrentUserId, dm().CurrentUserName, ViewCode(), -1, QString(), QString(), 0, 0,
                    1, 1);
    accept();
}
