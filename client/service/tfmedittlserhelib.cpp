#include "tfmedittlserhelib.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "attachments/attachmentlist.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formlayout.h"
#include "lookup/categorycombo.h"
#include "record/fieldkind.h"
#include "record/recordmessages.h"
#include "servicemessages.h"

namespace {

// The option lists of the entry, by column, with their list types.
struct KnowledgeList {
    const char16_t* column;
    int type;
};
constexpr KnowledgeList KnowledgeLists[] = {
    {u"sImport", 6581}, {u"sName", 6570}, {u"sSource", 6580}, {u"sMusttest", 6582}, {u"sHabitus", 6640},
};

constexpr FieldSpec KnowledgeFields[] = {
    {.column = "sName",
     .widget = "Cbb_sName",
     .kind = FieldKind::Lookup,
     .lookupType = 6570,
     .picker = "Sbtn_sName"},
    // Raised by the list window's reads only; a save must not write back the count it loaded.
    {.column = "iReadCou", .widget = "SEdt_iReadCou", .kind = FieldKind::Integer, .insertOnly = true},
    {.column = "sSource",
     .widget = "Cbb_sSource",
     .kind = FieldKind::Lookup,
     .lookupType = 6580,
     .picker = "Sbtn_sSource"},
    {.column = "dLastDate", .widget = "DTP_dLastDate", .kind = FieldKind::Date},
    {.column = "sKeyWord", .widget = "Edt_sKeyWord"},
    {.column = "sImport",
     .widget = "Cbb_sImport",
     .kind = FieldKind::Lookup,
     .lookupType = 6581,
     .picker = "Sbtn_sImport"},
    {.column = "sMusttest",
     .widget = "Cbb_sMusttest",
     .kind = FieldKind::Lookup,
     .lookupType = 6582,
     .picker = "Sbtn_sMusttest"},
    {.column = "sMemoCase", .widget = "Cbb_sMemoCase", .kind = FieldKind::Memo},
    {.column = "dDate", .widget = "DTP_dDate", .kind = FieldKind::Date},
    {.column = "sMemo", .widget = "Cbb_sMemo", .kind = FieldKind::Memo},
    {.column = "sHabitus",
     .widget = "Cbb_sHabitus",
     .kind = FieldKind::Lookup,
     .lookupType = 6640,
     .picker = "Sbtn_sHabitus"},
    {.column = "fmoney", .widget = "Edt_fMoney", .kind = FieldKind::Money},
};

}  // namespace

TFmEdittlserhelib::TFmEdittlserhelib(TDM& dm, const RecordOpen& open, QWidget* parent)
    : RecordForm(dm, open, KnowledgeFields,
                 {.table = "tlservhelplib",
                  .documentNumbers = false,
                  .prefix = "FZ-",
                  .loadFailed = &service::msg::ServiceLoadFailed},
                 parent) {
    setWindowTitle(QStringLiteral("服务知识库"));
    Lbl_Category->setText(QStringLiteral("类别:"));
    Lbl_SaveHit->setText(QStringLiteral("保存完毕"));
    Edt_fMoney = editor<QLineEdit>(u"fmoney");
    SEdt_iReadCou = editor<QLineEdit>(u"iReadCou");
    SEdt_iReadCou->setReadOnly(true);
    layOut();
    connectListEditors();
}

void TFmEdittlserhelib::layOut() {
    auto* unit = new QLabel(QStringLiteral("元"), Pnl_Print);
    unit->setObjectName(QStringLiteral("Lbl_fMoneyUnit"));
    ui::box(*Pnl_Print, "Box_fMoney", {"Edt_fMoney", "Lbl_fMoneyUnit"});
    // The attachment list its page holds, made before the page looks it up.
    attachments();
    setBody(ui::build(*this, ui::column({
                                 ui::grid({
                                     {{"主  题:", "Box_sName", 3}},
                                     {{"关键词:", "Edt_sKeyWord", 3}},
                                     {{"来源:", "Box_sSource"}, {"重要:", "Box_sImport"}},
                                     {{"必考核点:", "Box_sMusttest"}, {"状态:", "Box_sHabitus"}},
                                     {{"最近使用:", "DTP_dLastDate"}, {"编辑日:", "DTP_dDate"}},
                                     {{"与之相关服务费用：", "Box_fMoney"}, {"阅读数:", "SEdt_iReadCou"}},
                                 }),
                                 ui::tabs("PageControl1",
                                          {
                                              {"知识内容", "Cbb_sMemo"},
                                              {"应用案例", "Cbb_sMemoCase"},
                                              {"相关附件", "lvAttPanel"},
                                          },
                                          1),
                             })));
    PageControl1 = findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    PageControl1->setCurrentIndex(0);
    resize(603, 498);
}

void TFmEdittlserhelib::connectListEditors() {
    for (const KnowledgeList& l : KnowledgeLists) {
        auto* combo = editor<QComboBox>(l.column);
        const int type = l.type;
        connect(picker(l.column), &QPushButton::clicked, this, [this, combo, type] {
            QString ignored;
            this->dm().dmNormal().FillBaseInfoCombo(*combo, Module, type, 2, false, ignored);
        });
    }
}

bool TFmEdittlserhelib::beforeSave() {
    const int right = session().id() > 0 ? RecordSession::EditRight : RecordSession::AddRight;
    if (!dm().HasRight(open().Rights, right, 0, this)) return false;
    if (Cbb_sSortName->currentText().trimmed().isEmpty()) {
        ui::Dialogs::show(this, client::msg::RecordNeedCategory);
        return false;
    }
    // Checked before the base draws an id: a refused cost leaves the entry new and the counter as it was.
    if (!FieldKinds::isValidText(Edt_fMoney->text(), FieldKind::Money)) {
        ui::Dialogs::show(this, service::msg::ServiceNotMoney, {Edt_fMoney->text()});
        Edt_fMoney->setFocus();
        return false;
    }
    if (Edt_fMoney->text().trimmed().isEmpty()) Edt_fMoney->setText(QStringLiteral("0"));
    return true;
}
