#include "tfmedittlmanagedoc.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTreeWidget>

#include "busycursor.h"
#include "dm/tdm.h"
#include "formlayout.h"
#include "formwidgets.h"
#include "record/printpanellayout.h"
#include "registermembers.h"

namespace {

// In the order the statements write them.
constexpr FieldSpec DocumentFields[] = {
    {.column = "sTitle", .widget = "Edt_sTitle"},
    {.column = "sRank",
     .widget = "Cbb_sRank",
     .kind = FieldKind::Lookup,
     .lookupType = 6156,
     .picker = "Sbtn_sRank"},
    {.column = "sComeFrom",
     .widget = "Cbb_sComeFrom",
     .kind = FieldKind::Lookup,
     .lookupType = 6157,
     .picker = "Sbtn_sComeFrom"},
    {.column = "sAuthor", .widget = "Edt_sAuthor", .picker = "Sbtn_sAuthor"},
    {.column = "donfile", .widget = "DTP_donfile", .kind = FieldKind::Date},
    {.column = "sHabitus",
     .widget = "Cbb_sHabitus",
     .kind = FieldKind::Lookup,
     .lookupType = 6158,
     .picker = "Sbtn_sHabitus"},
    {.column = "dlastedit", .widget = "DTP_dlastedit", .kind = FieldKind::Date},
    {.column = "sName", .widget = "Edt_sName"},
    {.column = "dDate", .widget = "DTP_dDate", .kind = FieldKind::Date},
    {.column = "sMemo", .widget = "Cbb_sMemo", .kind = FieldKind::Memo},
};

}  // namespace

TFmEdittlmanagedoc::TFmEdittlmanagedoc(TDM& dm, const RecordOpen& open, QWidget* parent)
    : OfficeRegister(dm, open, office::registers::Documents, DocumentFields, {}, parent) {
    Sbtn_sRank = picker(u"sRank");
    Sbtn_sComeFrom = picker(u"sComeFrom");
    Sbtn_sHabitus = picker(u"sHabitus");
    Sbtn_sAuthor = picker(u"sAuthor");
    for (const char16_t* column : {u"sRank", u"sComeFrom", u"sHabitus"}) wireOptions(QStringView(column));
    wirePeople(u"sAuthor", 0);

    LV_Print = FormWidgets::reportList("LV_Print", QStringList{QStringLiteral("文档内容")},
                                       {PrintColumnWidth}, Pnl_Print);
    LV_Print->setWordWrap(true);
    LV_Print->setRootIsDecorated(false);
    LV_Print->setHeaderHidden(true);
    LV_Print->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LV_Print->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LV_Print->hide();
    auto* grid =
        ui::layoutForm(*Pnl_Print, {
                                       {{"文档标题:", "Edt_sName", 3}},
                                       {{"关 键 词:", "Edt_sTitle", 3}},
                                       {{"保密等级:", "Box_sRank"}, {"文档来源:", "Box_sComeFrom"}},
                                       {{"文档作者:", "Box_sAuthor"}, {"文档状态:", "Box_sHabitus"}},
                                       {{"存档日期:", "DTP_donfile"}, {"最后编辑:", "DTP_dlastedit"}},
                                       {{"创建日期:", "DTP_dDate"}},
                                       {{"文档内容:", "Cbb_sMemo", 3}},
                                       {{"", "LV_Print", 3}},
                                   });
    grid->setRowStretch(6, 1);
    setRegisterBody(grid);

    disconnect(Sbtn_Print, &QPushButton::clicked, this, &RecordForm::Print);
    connect(Sbtn_Print, &QPushButton::clicked, this, &TFmEdittlmanagedoc::PrintDocument);
}

void TFmEdittlmanagedoc::registerNew() {
    LV_Print->clear();
}

void TFmEdittlmanagedoc::PrintDocument() {
    if (!dm().HasRight(open().Rights, RecordSession::PrintRight, 0, this)) return;
    const QRect placed = Pnl_Print->geometry();
    // The list stands in for the text box on paper, a row a line, so a text longer than a page goes
    // on onto the next between two lines.
    auto* text = editor<QPlainTextEdit>(u"sMemo");
    QList<QWidget*> hidden;
    printpanel::hide({text}, hidden);
    LV_Print->show();
    Pnl_Print->resize(qMax(Pnl_Print->width(), PrintColumnWidth + 120), Pnl_Print->height());
    Pnl_Print->layout()->activate();
    printpanel::fillWithLines(*LV_Print, text->toPlainText(), paperFont(LV_Print->font()));
    const auto fit = [this] { printpanel::fitToList(*LV_Print, *Pnl_Print, PrintColumnWidth + 120); };
    fit();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    {
        ui::BusyCursor busy;
        previewPrint(printer, printPage, fit);
    }
    printpanel::restore(*Pnl_Print, placed, hidden, {LV_Print});
}
