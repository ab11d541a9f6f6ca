#include "dialogs/tfmlvdateprint.h"

#include <QCheckBox>
#include <QDate>
#include <QFileDialog>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "busycursor.h"
#include "dialogs/printtextmessages.h"
#include "dm/usersettings.h"
#include "formwidgets.h"
#include "modalcompanions.h"
#include "reports/pdftextlayer.h"

namespace client {

namespace {

// The module codes whose address lists name a recipient on every eighth line.
constexpr int ReplacementModules[] = {6061, 6066, 6104, 6105, 6106, 7002};
constexpr int SaleBillModule = 6025;
const QString Indent = QStringLiteral("        ");

QString key(const char* name) {
    return QString::fromLatin1(name);
}

}  // namespace

TFmLVDatePrint::TFmLVDatePrint(UserSettings& settings, QWidget* parent)
    : QWidget(parent), m_settings(settings) {
    setObjectName(QStringLiteral("FmLVDatePrint"));
    setWindowTitle(QString::fromUtf8("数据打印"));
    resize(760, 560);

    TBtn_Exit = FormWidgets::button("TBtn_Exit", "退出", this);
    TBtn_Print = FormWidgets::button("TBtn_Print", "打印", this);
    TBtn_Save = FormWidgets::button("TBtn_Save", "保存", this);
    TBtn_Copy = FormWidgets::button("TBtn_Copy", "复制", this);
    TBtn_SelAll = FormWidgets::button("TBtn_SelAll", "全选", this);
    auto* sizeLabel = FormWidgets::label("", "字体大小：", this);
    SpinEdit_FontSize = FormWidgets::spinBox("SpinEdit_FontSize", 1, 72, 1, this);

    Pnl_Extra = new QWidget(this);
    Pnl_Extra->setObjectName(QStringLiteral("Pnl_Extra"));
    Edt_SetInfo = FormWidgets::lineEdit("Edt_SetInfo", Pnl_Extra);
    Edt_SetInfo->setText(QString::fromUtf8("替换联系人名"));
    Edt_SetInfo->setMinimumWidth(160);
    CHB_OnlyNoContact = FormWidgets::checkBox("CHB_OnlyNoContact", "仅替换无联系人", Pnl_Extra);
    SBtn_Replace = FormWidgets::button("SBtn_Replace", "替换", Pnl_Extra);
    auto* extra = new QHBoxLayout(Pnl_Extra);
    extra->setContentsMargins(0, 0, 0, 0);
    extra->addWidget(Edt_SetInfo);
    extra->addWidget(CHB_OnlyNoContact);
    extra->addWidget(SBtn_Replace);

    auto* tools = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{TBtn_Exit, TBtn_Print, TBtn_Save, TBtn_Copy,
                                                      TBtn_SelAll, sizeLabel, SpinEdit_FontSize, Pnl_Extra})
        tools->addWidget(w);
    tools->addStretch(1);

    REM_Date = new QPlainTextEdit(this);
    REM_Date->setObjectName(QStringLiteral("REM_Date"));
    REM_Date->setLineWrapMode(QPlainTextEdit::NoWrap);
    REM_Date->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    REM_Date->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    Pnl_bot = new QWidget(this);
    Pnl_bot->setObjectName(QStringLiteral("Pnl_bot"));
    Edit_SaleBillMyinfo = FormWidgets::lineEdit("Edit_SaleBillMyinfo", Pnl_bot);
    SBtn_SaveSet = FormWidgets::button("SBtn_SaveSet", "保存设置", Pnl_bot);
    auto* bottom = new QHBoxLayout(Pnl_bot);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(FormWidgets::label("", "客户销售单信封底部附加信息：", Pnl_bot));
    bottom->addWidget(Edit_SaleBillMyinfo, 1);
    bottom->addWidget(SBtn_SaveSet);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(REM_Date, 1);
    layout->addWidget(Pnl_bot);
    Pnl_Extra->hide();
    Pnl_bot->hide();

    // The design value, unless the user's own size is a number.
    bool ok = false;
    const int stored = m_settings.readString(key(usersetting::PrintTextFontSize)).trimmed().toInt(&ok);
    SpinEdit_FontSize->setValue(ok && stored >= SpinEdit_FontSize->minimum() &&
                                        stored <= SpinEdit_FontSize->maximum()
                                    ? stored
                                    : DefaultFontSize);
    applyFontSize();

    connect(SpinEdit_FontSize, &QSpinBox::valueChanged, this, [this] {
        m_settings.writeString(key(usersetting::PrintTextFontSize), SpinEdit_FontSize->text());
        applyFontSize();
    });
    connect(TBtn_Exit, &QPushButton::clicked, this, &QWidget::close);
    connect(TBtn_Print, &QPushButton::clicked, this, &TFmLVDatePrint::Print);
    connect(TBtn_Save, &QPushButton::clicked, this, &TFmLVDatePrint::Save);
    connect(TBtn_Copy, &QPushButton::clicked, REM_Date, &QPlainTextEdit::copy);
    connect(TBtn_SelAll, &QPushButton::clicked, REM_Date, &QPlainTextEdit::selectAll);
    connect(SBtn_Replace, &QPushButton::clicked, this, &TFmLVDatePrint::ReplaceRecipients);
    connect(Edt_SetInfo, &QLineEdit::returnPressed, this, &TFmLVDatePrint::ReplaceRecipients);
    connect(SBtn_SaveSet, &QPushButton::clicked, this, [this] {
        m_settings.writeString(key(usersetting::PrintTextSaleBillInfo), Edit_SaleBillMyinfo->text());
    });
    connect(REM_Date, &QPlainTextEdit::textChanged, this, [this] { m_noLines = false; });

    chooseSaveFile = [this](const QString& suggested) {
        return QFileDialog::getSaveFileName(this, QString(), suggested, QString::fromUtf8("文本(*.txt)"));
    };
    runPrintDialog = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted;
    };
}

void TFmLVDatePrint::applyFontSize() {
    QFont font = REM_Date->font();
    font.setPointSize(SpinEdit_FontSize->value());
    REM_Date->setFont(font);
}

void TFmLVDatePrint::setModuleCode(int moduleCode) {
    ModuleCode = moduleCode;
    if (isVisible()) showPanels();
}

void TFmLVDatePrint::showPanels() {
    const bool replacement = std::find(std::begin(ReplacementModules), std::end(ReplacementModules),
                                       ModuleCode) != std::end(ReplacementModules);
    Pnl_Extra->setVisible(replacement);
    if (ModuleCode == SaleBillModule) {
        Edit_SaleBillMyinfo->setText(m_settings.readString(key(usersetting::PrintTextSaleBillInfo)));
        Pnl_bot->show();
    } else {
        Pnl_bot->hide();
    }
}

void TFmLVDatePrint::showEvent(QShowEvent* event) {
    showPanels();
    QWidget::showEvent(event);
}

void TFmLVDatePrint::clear() {
    REM_Date->clear();
    m_noLines = true;
}

void TFmLVDatePrint::appendLine(const QString& line) {
    QString text = line;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    QTextCursor cursor(REM_Date->document());
    cursor.movePosition(QTextCursor::End);
    const bool first = m_noLines;
    if (!first) cursor.insertBlock();
    cursor.insertText(text);
    m_noLines = false;
}

void TFmLVDatePrint::showText() {
    // Open already behind the modal form that writes into it now: usable beside that form too.
    ui::joinModalWindow(*this);
    show();
    showNormal();
    raise();
    activateWindow();
}

void TFmLVDatePrint::Print() {
    QPrinter printer(QPrinter::HighResolution);
    if (!runPrintDialog(printer)) return;
    printer.setDocName(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    // The edit shows each line unwrapped, to be scrolled; paper cannot scroll, so a line wider than
    // the page goes on under itself (between words, else anywhere in a word) and onto the next page.
    const std::unique_ptr<QTextDocument> paper(REM_Date->document()->clone());
    QTextOption wrapped = paper->defaultTextOption();
    wrapped.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    paper->setDefaultTextOption(wrapped);
    paper->setDefaultFont(REM_Date->font());
    paper->print(&printer);
    pdftextlayer::complete(printer);
}

QString TFmLVDatePrint::textFileName(const QString& chosen) {
    return chosen.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive) ? chosen
                                                                        : chosen + QStringLiteral(".txt");
}

bool TFmLVDatePrint::Save() {
    const QString chosen = chooseSaveFile(windowTitle() + QStringLiteral(".txt"));
    if (chosen.isEmpty()) return false;
    const QString name = textFileName(chosen);
    // Written whole or not at all: a failed write leaves the file that was there.
    QSaveFile file(name);
    QString text = REM_Date->toPlainText();
    if (!text.isEmpty() || !m_noLines) text += u'\n';
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        ui::Dialogs::show(this, msg::PrintTextSaveFailed, {name, file.errorString()});
        return false;
    }
    return true;
}

QStringList TFmLVDatePrint::replaceRecipients(QStringList lines, const QString& name, bool onlyBlank) {
    if (lines.size() <= 4) return lines;
    for (qsizetype i = 5; i < lines.size() - 1; i += 8) {
        if (onlyBlank && !lines[i].trimmed().isEmpty()) continue;
        lines[i] = Indent + name;
    }
    return lines;
}

void TFmLVDatePrint::ReplaceRecipients() {
    ui::BusyCursor busy;
    const QString text = REM_Date->toPlainText();
    const QStringList lines = text.split(u'\n');
    if (lines.size() <= 4) return;
    const QStringList replaced =
        replaceRecipients(lines, Edt_SetInfo->text(), CHB_OnlyNoContact->isChecked());
    if (replaced == lines) return;
    // One edit step, so the user can take the whole replacement back.
    QTextCursor cursor(REM_Date->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(replaced.join(u'\n'));
    cursor.endEditBlock();
}

}  // namespace client
