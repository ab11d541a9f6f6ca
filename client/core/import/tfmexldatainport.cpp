#include "import/tfmexldatainport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "busycursor.h"
#include "desktopbrowser.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formwidgets.h"
#include "import/importmessages.h"
#include "lookup/categorycombo.h"
#include "lookup/lookuplists.h"
#include "readabletext.h"
#include "sheets/sheetreader.h"
#include "sheets/sheetwriter.h"

namespace {

// Left edges of the arrow under each step of the step bar, in pixels.
constexpr int ArrowLeft[] = {31, 158, 285, 412};
// The ground of the bar of steps.
QColor stepBar() {
    return {0x2b, 0x57, 0x9a};
}
const char* const StepTexts[] = {"选择Excel", "格式扫描", "确定导入", "导入完成"};
constexpr int RowRole = Qt::UserRole;

QString saveDialog(QWidget* parent, const QString& proposed) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("生成导入模板"), proposed,
                                        QStringLiteral("Excel (*.xlsx)"));
}

QString openDialog(QWidget* parent, const QString& folder) {
    return QFileDialog::getOpenFileName(
        parent, QStringLiteral("选择已按模板做好的Excel"), folder,
        QStringLiteral("Excel格式文件 (*.xlsx *.xls *.XLSX *.XLS);;所有文件 (*)"));
}

QWidget* addPage(const char* name, QStackedWidget* stack) {
    auto* w = new QWidget(stack);
    w->setObjectName(QLatin1String(name));
    stack->addWidget(w);
    return w;
}

QTreeWidget* listView(const char* name, QWidget* parent) {
    auto* l = new QTreeWidget(parent);
    l->setObjectName(QLatin1String(name));
    l->setRootIsDecorated(false);
    l->setUniformRowHeights(true);
    l->setAllColumnsShowFocus(true);
    return l;
}

void setAllChecks(QTreeWidget* list, bool invert) {
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        const bool on = invert ? item->checkState(0) != Qt::Checked : true;
        item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }
}

// Makes a label run a function when clicked.
class ClickFilter : public QObject {
public:
    ClickFilter(QObject* parent, std::function<void()> run) : QObject(parent), m_run(std::move(run)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) m_run();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_run;
};

}  // namespace

TFmExlDataInport::TFmExlDataInport(TDM& dm, const QString& tableName, const QString& title,
                                   int categoryTypeId, int tableCode, int calledCode, QWidget* parent)
    : QDialog(parent),
      TableName(tableName),
      Title(title),
      CalledCode(calledCode),
      TableCode(tableCode),
      CategoryTypeId(categoryTypeId),
      chooseSaveFile(saveDialog),
      chooseOpenFile(openDialog),
      m_dm(dm) {
    setObjectName(QStringLiteral("TFmExlDataInport"));
    setWindowTitle(title + QStringLiteral("-数据导入"));
    m_import = std::make_unique<ExcelImport>(
        dm.recordServices(), ExcelImport::Setup{tableName, title, calledCode, tableCode, categoryTypeId},
        [&dm, tableCode] { return dm.lookups().readGrant(tableCode, -7); });
    m_import->parent = this;
    m_import->log = [this](const QString& line) { memo(line); };
    m_import->progress = [this](int done, int total) {
        PB_Inport->setMaximum(std::max(1, total));
        PB_Inport->setValue(std::min(done, std::max(1, total)));
        Lbl_InCount->setText(QStringLiteral("已导入:%1").arg(m_import->written));
        PB_Inport->repaint();
        Lbl_InCount->repaint();
    };
    m_import->heldBack = [this](const ImportRow& row) { addDuplicate(row); };
    buildLayout();
    setResult(0);

    m_import->loadColumns();
    for (int i = 0; i < m_import->columns.size(); ++i) {
        const ImportColumn& c = m_import->columns.at(i);
        auto* item = new QTreeWidgetItem(
            LV_InportFiled, {QString::number(i + 1), c.caption, c.upperName, QString::number(c.type),
                             QString(), QString::number(c.width)});
        item->setCheckState(0, Qt::Checked);
    }
    const int initialTest = m_import->testIndex;  // filling the combo moves it
    for (const importrules::DuplicateTest& t : m_import->tests) {
        CbB_ListTitleTextSet->addItem(t.caption);
        CbB_ListTitleFieldSet->addItem(t.column);
    }
    CbB_ListTitleTextSet->setCurrentIndex(initialTest);
    fillDuplicateColumns();
    fillCategories();
    if (calledCode == 6104) BitBtn_SelSort->hide();
    if (tableCode == 7001)
        memo(
            QStringLiteral("说明：销售合同导入，如果有甲方(相关客户)"
                           "单位，将默认关联客户单位，未关联营销任务计划和本单位管理"));
    if (tableCode == 7015)
        memo(QStringLiteral(
            "说明：采购合同导入，如果有乙方(相关供应商)单位，将默认关联供应商单位，未关联本单位管理"));
    ChB_MatchSalesman->setVisible(tableCode == 6067);
    const bool contactRecords = tableCode == 6019;
    RB_LinkCustomer->setVisible(contactRecords && dm.HasModuleRight(6061, 0, this));
    RB_LinkDealer->setVisible(contactRecords && dm.HasModuleRight(6066, 0, this));
    RB_LinkCustomer->setChecked(true);
    setPage(FilePage);
}

TFmExlDataInport::~TFmExlDataInport() = default;

void TFmExlDataInport::buildLayout() {
    resize(760, 600);
    auto* root = new QVBoxLayout(this);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("Pnl_Steps"));
    bar->setFixedHeight(46);
    FormWidgets::fillBackground(bar, stepBar());
    for (int i = 0; i < 4; ++i) {
        m_steps[i] = FormWidgets::place(new QLabel(QString::fromUtf8(StepTexts[i]), bar), ArrowLeft[i] - 11,
                                        4, 110, 22);
        m_steps[i]->setObjectName(QStringLiteral("Lbl_Step%1").arg(i + 1));
    }
    Img_Arrow = FormWidgets::place(FormWidgets::label("Img_Arrow", "▲", bar), ArrowLeft[0], 28, 20, 16);
    FormWidgets::setTextColour(Img_Arrow, Qt::white);
    auto* close = FormWidgets::button("BitBtn_Close", "退出", bar);
    FormWidgets::place(close, 650, 10, 80, 26);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    root->addWidget(bar);

    PC_Main = new QStackedWidget(this);
    PC_Main->setObjectName(QStringLiteral("PC_Main"));
    root->addWidget(PC_Main, 3);

    // "/": the workbook.
    {
        QWidget* p = addPage("TabS_File", PC_Main);
        auto* l = new QVBoxLayout(p);
        l->addWidget(FormWidgets::label(
            "Lbl_FileHint", "请先生成导入模板，按模板填写数据后，再选择已按模板做好的Excel文件", p));
        auto* make = FormWidgets::button("BitBtn_MakeTemplate", "第一步：生成导入模板", p);
        auto* open = FormWidgets::button("BitBtn_OpenExcel", "选择已按模板做好的Excel", p);
        Edt_FileName = FormWidgets::lineEdit("Edt_FileName", p);
        Edt_FileName->setReadOnly(true);
        BitBtn_Next1 = FormWidgets::button("BitBtn_Next1", "下一步", p);
        auto* row = new QHBoxLayout;
        row->addWidget(make);
        row->addWidget(open);
        row->addStretch();
        l->addLayout(row);
        l->addWidget(Edt_FileName);
        l->addWidget(BitBtn_Next1, 0, Qt::AlignRight);
        l->addStretch();
        connect(make, &QPushButton::clicked, this, &TFmExlDataInport::makeTemplate);
        connect(open, &QPushButton::clicked, this, &TFmExlDataInport::chooseWorkbook);
        connect(BitBtn_Next1, &QPushButton::clicked, this, [this] { setPage(ScanPage); });
    }
    // "格式扫描": the header against the columns.
    {
        QWidget* p = addPage("TabS_Scan", PC_Main);
        auto* l = new QGridLayout(p);
        auto* scanButton = FormWidgets::button("BitBtn_Scan", "格式扫描", p);
        auto* make = FormWidgets::button("BitBtn_MakeTemplate2", "生成模板", p);
        LV_InportFiled = listView("LV_InportFiled", p);
        LV_InportFiled->setHeaderLabels({QStringLiteral("打钩导入"), QStringLiteral("列头名称"), QString(),
                                         QString(), QString(), QString()});
        for (int c = 2; c < 6; ++c) LV_InportFiled->setColumnHidden(c, true);
        LV_InportFiled->setColumnWidth(0, 70);
        Lbl_ScanResult = FormWidgets::label("Lbl_ScanResult", "", p);
        Lbl_ScanResult->setWordWrap(true);
        auto* all = FormWidgets::button("BitBtn_CheckAll", "全选", p);
        auto* invert = FormWidgets::button("BitBtn_Invert", "反选", p);
        BitBtn_ScanBack = FormWidgets::button("BitBtn_ScanBack", "返回上一步", p);
        BitBtn_Next2 = FormWidgets::button("BitBtn_Next2", "下一步", p);
        l->addWidget(scanButton, 0, 0);
        l->addWidget(make, 0, 1);
        l->addWidget(LV_InportFiled, 1, 0, 4, 2);
        l->addWidget(Lbl_ScanResult, 1, 2);
        l->addWidget(all, 2, 2);
        l->addWidget(invert, 3, 2);
        auto* moves = new QHBoxLayout;
        moves->addWidget(BitBtn_ScanBack);
        moves->addWidget(BitBtn_Next2);
        l->addLayout(moves, 4, 2);
        l->setColumnStretch(1, 1);
        connect(scanButton, &QPushButton::clicked, this, &TFmExlDataInport::scan);
        connect(make, &QPushButton::clicked, this, &TFmExlDataInport::makeTemplate);
        connect(all, &QPushButton::clicked, this, [this] { setAllChecks(LV_InportFiled, false); });
        connect(invert, &QPushButton::clicked, this, [this] { setAllChecks(LV_InportFiled, true); });
        connect(BitBtn_ScanBack, &QPushButton::clicked, this, [this] { setPage(FilePage); });
        connect(BitBtn_Next2, &QPushButton::clicked, this, [this] { setPage(OptionsPage); });
    }
    // "导入数据": the options.
    {
        QWidget* p = addPage("TabS_Options", PC_Main);
        auto* l = new QGridLayout(p);
        ChB_AutoNo = FormWidgets::checkBox("ChB_AutoNo", "是", p);
        CbB_ListTitleTextSet = FormWidgets::comboBox("CbB_ListTitleTextSet", p);
        CbB_ListTitleFieldSet = FormWidgets::comboBox("CbB_ListTitleFieldSet", p);
        CbB_ListTitleFieldSet->hide();
        CbB_SortName = new CategoryCombo(p);
        CbB_SortName->setObjectName(QStringLiteral("CbB_SortName"));
        Lbl_SortGrant = FormWidgets::label("Lbl_SortGrant", "", p);
        BitBtn_SelSort = FormWidgets::button("BitBtn_SelSort", "选择类别", p);
        ChB_MatchSalesman = FormWidgets::checkBox("ChB_MatchSalesman", "高级设置:同时按业务员匹配", p);
        RB_LinkCustomer = FormWidgets::radio("RB_LinkCustomer", "选择关联客户单位", p);
        RB_LinkDealer = FormWidgets::radio("RB_LinkDealer", "选择关联经销商", p);
        l->addWidget(FormWidgets::label("", "导入记录自动编号：", p), 0, 0);
        l->addWidget(ChB_AutoNo, 0, 1);
        l->addWidget(FormWidgets::label("", "重复记录判断依据：", p), 1, 0);
        l->addWidget(CbB_ListTitleTextSet, 1, 1);
        l->addWidget(FormWidgets::label("", "导入到指定的类别：", p), 2, 0);
        l->addWidget(CbB_SortName, 2, 1);
        l->addWidget(BitBtn_SelSort, 2, 2);
        l->addWidget(Lbl_SortGrant, 3, 1);
        l->addWidget(ChB_MatchSalesman, 4, 1);
        l->addWidget(RB_LinkCustomer, 5, 1);
        l->addWidget(RB_LinkDealer, 6, 1);
        l->setColumnStretch(1, 1);
        l->setRowStretch(7, 1);
        connect(CbB_ListTitleTextSet, &QComboBox::currentIndexChanged, this, [this](int index) {
            CbB_ListTitleFieldSet->setCurrentIndex(index);
            m_import->testIndex = index;
            const QString caption = CbB_ListTitleTextSet->itemText(index);
            Lbl_OnlyBlank->setText(QStringLiteral("仅选[") + caption + QStringLiteral("]未填写的"));
            RB_DupContact->setVisible(TableCode == 6061 &&
                                      CbB_ListTitleFieldSet->itemText(index) == u"sName");
        });
        connect(CbB_SortName, &QComboBox::currentIndexChanged, this, [this](int index) {
            if (index >= 0) TargetSortNo = CbB_SortName->currentCode();
        });
        connect(BitBtn_SelSort, &QPushButton::clicked, this, &TFmExlDataInport::chooseCategory);
    }
    // "重复记录": the rows held back.
    {
        QWidget* p = addPage("TabS_Duplicates", PC_Main);
        auto* l = new QGridLayout(p);
        Lv_StoreInport = listView("Lv_StoreInport", p);
        auto* all = FormWidgets::button("BitBtn_DupCheckAll", "全选", p);
        auto* invert = FormWidgets::button("BitBtn_DupInvert", "反选", p);
        Lbl_OnlyBlank = FormWidgets::label("Lbl_OnlyBlank", "", p);
        Lbl_OnlyBlank->setCursor(Qt::PointingHandCursor);
        FormWidgets::setTextColour(Lbl_OnlyBlank, QColor(0, 0, 0xcc));
        Lbl_OnlyBlank->installEventFilter(new ClickFilter(Lbl_OnlyBlank, [this] { checkBlankTestValues(); }));
        Lbl_DupCount = FormWidgets::label("Lbl_DupCount", "", p);
        FormWidgets::setTextColour(Lbl_DupCount, Qt::red);
        RB_DupNew = FormWidgets::radio("RB_DupNew", "新建记录", p);
        RB_DupOverwrite = FormWidgets::radio("RB_DupOverwrite", "覆盖原记录", p);
        RB_DupContact = FormWidgets::radio("RB_DupContact", "追加为联系人", p);
        RB_DupNew->setChecked(true);
        auto* back = FormWidgets::button("BitBtn_DupBack", "上一步", p);
        auto* cancel = FormWidgets::button("BitBtn_DupCancel", "取消并退出", p);
        l->addWidget(Lbl_DupCount, 0, 0);
        l->addWidget(Lbl_OnlyBlank, 0, 1);
        l->addWidget(all, 0, 2);
        l->addWidget(invert, 0, 3);
        l->addWidget(Lv_StoreInport, 1, 0, 1, 4);
        auto* choices = new QHBoxLayout;
        choices->addWidget(RB_DupNew);
        choices->addWidget(RB_DupOverwrite);
        choices->addWidget(RB_DupContact);
        choices->addStretch();
        choices->addWidget(back);
        choices->addWidget(cancel);
        l->addLayout(choices, 2, 0, 1, 4);
        l->setColumnStretch(1, 1);
        connect(all, &QPushButton::clicked, this, [this] { setAllChecks(Lv_StoreInport, false); });
        connect(invert, &QPushButton::clicked, this, [this] { setAllChecks(Lv_StoreInport, true); });
        connect(back, &QPushButton::clicked, this, [this] { setPage(OptionsPage); });
        connect(cancel, &QPushButton::clicked, this, [this] {
            // Rows written before the duplicates were found stay written, as do those an earlier
            // press was found to have stored: the list must reload.
            if (m_import->written > 0 || m_import->storedEarlier() > 0) setResult(Imported);
            reject();
        });
    }
    // "导入完成".
    {
        QWidget* p = addPage("TabS_Done", PC_Main);
        auto* l = new QVBoxLayout(p);
        auto* done = FormWidgets::label("Lbl_Done", "导入完成", p);
        QFont f = done->font();
        f.setPointSize(f.pointSize() + 8);
        done->setFont(f);
        auto* again = FormWidgets::button("BitBtn_Again", "再次导入", p);
        auto* exit = FormWidgets::button("BitBtn_Exit", "退 出", p);
        l->addStretch();
        l->addWidget(done, 0, Qt::AlignCenter);
        auto* row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(again);
        row->addWidget(exit);
        row->addStretch();
        l->addLayout(row);
        l->addStretch();
        connect(again, &QPushButton::clicked, this, &TFmExlDataInport::importAgain);
        connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    }

    auto* bottom = new QHBoxLayout;
    Lbl_InCount = FormWidgets::label("Lbl_InCount", "已导入:0", this);
    PB_Inport = new QProgressBar(this);
    PB_Inport->setObjectName(QStringLiteral("PB_Inport"));
    PB_Inport->setValue(0);
    BitBtn_AddINportInfo = FormWidgets::button("BitBtn_AddINportInfo", "确定导入", this);
    bottom->addWidget(Lbl_InCount);
    bottom->addWidget(PB_Inport, 1);
    bottom->addWidget(BitBtn_AddINportInfo);
    root->addLayout(bottom);
    connect(BitBtn_AddINportInfo, &QPushButton::clicked, this, [this] {
        if (page() == DuplicatesPage)
            handleDuplicates();
        else
            runImport();
    });
    Memo_Hint = new QPlainTextEdit(this);
    Memo_Hint->setObjectName(QStringLiteral("Memo_Hint"));
    Memo_Hint->setReadOnly(true);
    root->addWidget(Memo_Hint, 2);
}

int TFmExlDataInport::page() const {
    return PC_Main->currentIndex();
}

int TFmExlDataInport::result() const {
    return BitBtn_AddINportInfo->property("Tag").toInt();
}

void TFmExlDataInport::setResult(int tag) {
    BitBtn_AddINportInfo->setProperty("Tag", tag);
}

void TFmExlDataInport::setPage(int index) {
    PC_Main->setCurrentIndex(index);
    const int step = index == FilePage ? 0 : index == ScanPage ? 1 : index == DonePage ? 3 : 2;
    // The steps before and ahead muted, yet read on the bar's blue.
    static const QColor otherSteps = ui::readableOn(QColor(0xa0, 0xa0, 0xa0), stepBar());
    for (int i = 0; i < 4; ++i)
        FormWidgets::setTextColour(m_steps[i], i == step ? QColor(Qt::white) : otherSteps);
    Img_Arrow->move(ArrowLeft[step], Img_Arrow->y());
    BitBtn_AddINportInfo->setVisible(index == OptionsPage || index == DuplicatesPage);
    if (index == FilePage) BitBtn_Next1->setVisible(!m_file.isEmpty() && m_templateCounter > 0);
    if (index == ScanPage && !m_scanned) {
        LV_InportFiled->setVisible(false);
        BitBtn_Next2->hide();
        BitBtn_ScanBack->show();
        Lbl_ScanResult->clear();
    }
}

void TFmExlDataInport::memo(const QString& line) {
    Memo_Hint->appendPlainText(line);
}

void TFmExlDataInport::fillCategories() {
    const std::optional<LookupLists::Grant> grant = m_dm.lookups().readGrant(TableCode, -7);
    if (!grant) return;
    if (grant->code == LookupLists::NoCategory()) {
        Lbl_SortGrant->setText(LookupLists::NoGrantLabel());
        FormWidgets::setTextColour(Lbl_SortGrant, Qt::red);
        CbB_SortName->setEnabled(false);
        BitBtn_SelSort->setEnabled(false);
        TargetSortNo = LookupLists::NoCategory();
        return;
    }
    Lbl_SortGrant->setText(grant->label);
    QString selected;
    m_dm.dmNormal().FillBaseInfoCombo(*CbB_SortName, TableCode, CategoryTypeId, -7, false, selected);
    if (CbB_SortName->count() > 0) {
        CbB_SortName->setCurrentIndex(0);
        TargetSortNo = CbB_SortName->currentCode();
    }
}

void TFmExlDataInport::chooseCategory() {
    QString selected;
    m_dm.dmNormal().FillBaseInfoCombo(*CbB_SortName, TableCode, CategoryTypeId, 3, false, selected);
    if (!selected.isEmpty()) TargetSortNo = selected;
}

void TFmExlDataInport::fillDuplicateColumns() {
    QStringList headers{QStringLiteral("选择")};
    for (const ImportColumn& c : m_import->columns) headers << c.caption;
    Lv_StoreInport->setHeaderLabels(headers);
    Lv_StoreInport->setColumnWidth(0, 50);
    for (int i = 0; i < m_import->columns.size(); ++i)
        Lv_StoreInport->setColumnWidth(i + 1, m_import->columns.at(i).width);
}

void TFmExlDataInport::addDuplicate(const ImportRow& row) {
    if (page() != DuplicatesPage) setPage(DuplicatesPage);
    auto* item = new QTreeWidgetItem(
        Lv_StoreInport, QStringList{QString::number(Lv_StoreInport->topLevelItemCount() + 1)} + row.values);
    item->setCheckState(0, Qt::Unchecked);
    item->setData(0, RowRole, int(m_import->duplicates.size() - 1));
    Lbl_DupCount->setText(QStringLiteral("未导入重复记录:%1").arg(Lv_StoreInport->topLevelItemCount()));
}

void TFmExlDataInport::makeTemplate() {
    ++m_templateCounter;
    const QString base = Title + QStringLiteral("Excel数据导入模版.xlsx");
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    QString path = chooseSaveFile(this, QDir(folder).filePath(base));
    if (path.isEmpty()) return;
    if (QFile::exists(path)) path = QFileInfo(path).dir().filePath(QString::number(m_templateCounter) + base);
    sheets::SheetWriter writer(path);
    bool ok = writer.begin();
    if (ok) {
        for (int i = 0; i < m_import->columns.size(); ++i) {
            writer.writeText(0, i, m_import->columns.at(i).caption);
            writer.setColumnWidth(i, m_import->columns.at(i).width);
        }
        ok = writer.commit();
    }
    if (!ok) {
        ui::Dialogs::show(this, client::msg::ImportTemplateFailed, {path, writer.error()});
        return;
    }
    if (!ui::DesktopBrowser::openFile(path))
        ui::Dialogs::show(this, client::msg::ImportTemplateNotOpened, {path});
    if (QFile::exists(path)) {
        m_file = path;
        Edt_FileName->setText(path);
        m_scanned = false;
        BitBtn_Next1->show();
    }
}

void TFmExlDataInport::chooseWorkbook() {
    const QString path = chooseOpenFile(this, m_dm.dmNormal().AppDir);
    if (!path.isEmpty()) setWorkbook(path);
}

bool TFmExlDataInport::setWorkbook(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != u"xls" && suffix != u"xlsx") {
        ui::Dialogs::show(this, client::msg::ImportWrongExtension);
        return false;
    }
    m_file = path;
    Edt_FileName->setText(path);
    m_scanned = false;
    BitBtn_AddINportInfo->setEnabled(false);
    setPage(ScanPage);
    return true;
}

void TFmExlDataInport::scan() {
    if (m_file.isEmpty()) {
        ui::Dialogs::show(this, client::msg::ImportNoFileToScan);
        return;
    }
    sheets::SheetReadResult read;
    {
        ui::BusyCursor busy;
        read = sheets::SheetReader().read(m_file);
    }
    if (!read.ok) {
        read.showError(this);
        return;
    }
    Memo_Hint->clear();
    // A workbook may hold more sheets than the one read (hidden ones among them): say which it is.
    if (!read.table.sheetName.isEmpty()) memo(QStringLiteral("读取的工作表：") + read.table.sheetName);
    const QStringList wrong = m_import->scanHeader(read.table);
    for (int i = 0; i < LV_InportFiled->topLevelItemCount() && i < m_import->columns.size(); ++i)
        LV_InportFiled->topLevelItem(i)->setCheckState(
            0, m_import->columns.at(i).checked ? Qt::Checked : Qt::Unchecked);
    for (const QString& line : wrong) memo(line);
    m_scanned = wrong.isEmpty() && !m_import->columns.isEmpty();
    if (m_scanned) {
        BitBtn_AddINportInfo->setEnabled(true);
        Memo_Hint->setPlainText(QStringLiteral("====扫描结束，数据符合导入格式要求，可以导入====\n") +
                                Memo_Hint->toPlainText());
        LV_InportFiled->setVisible(true);
        Lbl_ScanResult->setText(
            QStringLiteral("格式符合要求，可以导入！\n\n请在需要导入的列头(项目)前打钩，\n\n然后点下一步"));
        FormWidgets::setTextColour(Lbl_ScanResult, Qt::gray);
        BitBtn_Next2->show();
        BitBtn_ScanBack->hide();
    } else {
        Lbl_ScanResult->setText(QStringLiteral("格式不符合要求，请使用导入模板"));
        FormWidgets::setTextColour(Lbl_ScanResult, Qt::red);
        BitBtn_Next2->hide();
        BitBtn_ScanBack->show();
    }
}

void TFmExlDataInport::runImport() {
    if (!m_scanned) {
        ui::Dialogs::show(this, client::msg::ImportNeedHeader);
        return;
    }
    bool any = false;
    for (int i = 0; i < LV_InportFiled->topLevelItemCount() && i < m_import->columns.size(); ++i) {
        m_import->columns[i].checked = LV_InportFiled->topLevelItem(i)->checkState(0) == Qt::Checked;
        any = any || m_import->columns.at(i).checked;
    }
    if (!any) {
        ui::Dialogs::show(this, client::msg::ImportNeedHeader);
        return;
    }
    // The marker of a group granted nothing is no category to import into.
    if (TargetSortNo.isEmpty() || TargetSortNo == LookupLists::NoCategory()) {
        ui::Dialogs::show(this, client::msg::ImportNeedCategory);
        return;
    }
    if (m_file.isEmpty()) {
        ui::Dialogs::show(this, client::msg::ImportNoFile);
        return;
    }
    ui::BusyCursor busy;
    // Read again: the workbook may have changed since the scan. A refused one writes nothing.
    const sheets::SheetReadResult read = sheets::SheetReader().read(m_file);
    if (!read.ok) {
        read.showError(this);
        return;
    }
    Lv_StoreInport->clear();
    Lbl_DupCount->clear();
    if (!read.table.sheetName.isEmpty()) memo(QStringLiteral("导入的工作表：") + read.table.sheetName);
    m_import->autoNumber = ChB_AutoNo->isChecked();
    m_import->testIndex = CbB_ListTitleTextSet->currentIndex();
    m_import->targetSortNo = TargetSortNo;
    m_import->targetSortName =
        CbB_SortName->currentCode() == TargetSortNo ? CbB_SortName->currentName() : QString();
    m_import->matchSalesman = ChB_MatchSalesman->isVisible() && ChB_MatchSalesman->isChecked();
    m_import->linkDealer = TableCode == 6019 && RB_LinkDealer->isChecked();
    const ExcelImport::Outcome o = m_import->run(read.table);
    Lbl_InCount->setText(QStringLiteral("已导入:%1").arg(m_import->written));
    PB_Inport->setValue(0);
    if (!o.ran) return;
    if (m_import->duplicates.isEmpty()) {
        setPage(DonePage);
        setResult(Imported);
    } else {
        setPage(DuplicatesPage);
    }
}

QList<ImportRow> TFmExlDataInport::checkedDuplicates() const {
    QList<ImportRow> rows;
    for (int i = 0; i < Lv_StoreInport->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = Lv_StoreInport->topLevelItem(i);
        const int index = item->data(0, RowRole).toInt();
        if (item->checkState(0) == Qt::Checked && index >= 0 && index < m_import->duplicates.size())
            rows << m_import->duplicates.at(index);
    }
    return rows;
}

void TFmExlDataInport::handleDuplicates() {
    const QList<ImportRow> rows = checkedDuplicates();
    const bool emptyList = Lv_StoreInport->topLevelItemCount() == 0;
    if (rows.isEmpty() && !emptyList) {
        ui::Dialogs::show(this, client::msg::ImportNeedChecked);
        return;
    }
    if (RB_DupOverwrite->isChecked() && !ui::Dialogs::ask(this, client::msg::ImportConfirmOverwrite)) return;
    ui::BusyCursor busy;
    PB_Inport->setMaximum(200);
    int count = 0;
    if (RB_DupOverwrite->isChecked())
        count = m_import->overwriteRows(rows);
    else if (RB_DupContact->isChecked() && !RB_DupContact->isHidden())
        count = m_import->addContacts(rows);
    else
        count = m_import->insertRows(rows);
    PB_Inport->setValue(std::min(200, int(rows.size())));
    finishDuplicates(count, emptyList);
}

void TFmExlDataInport::finishDuplicates(int count, bool emptyList) {
    Lv_StoreInport->clear();
    Lbl_DupCount->clear();
    PB_Inport->setValue(0);
    Lbl_InCount->setText(QStringLiteral("已导入:%1").arg(m_import->written));
    memo(emptyList ? QStringLiteral("*** 无记录，导入结束 ***")
                   : QStringLiteral("===== 记录数：%1 =====").arg(count));
    setPage(DonePage);
    setResult(Imported);
}

void TFmExlDataInport::checkBlankTestValues() {
    for (int i = 0; i < Lv_StoreInport->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = Lv_StoreInport->topLevelItem(i);
        const int index = item->data(0, RowRole).toInt();
        const bool blank = index >= 0 && index < m_import->duplicates.size() &&
                           m_import->testValue(m_import->duplicates.at(index)).trimmed().isEmpty();
        item->setCheckState(0, blank ? Qt::Checked : Qt::Unchecked);
    }
}

void TFmExlDataInport::importAgain() {
    m_file.clear();
    Edt_FileName->clear();
    m_scanned = false;
    setPage(FilePage);
}
