// The file dialog's detail view at the size it opens at (600x416): every column after the name
// shows its caption and its values whole, the name keeps a readable width, and the dialog stays
// within the screen.
//
// Fixture: a folder with a subfolder and two files, one of them with a long name.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "filedialogs.h"
#include "testregistry.h"

class TestFileDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theColumnsAfterTheNameReadWhole() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("2026年度合同扫描件")));
        for (const QString& name :
             {QStringLiteral("客户资料导入模板（华东区域经销商及直营门店）.xlsx"), QStringLiteral("a.txt")}) {
            QFile f(QDir(folder.path()).filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(123456, 'x'));
        }
        ui::keepFileDialogsReadable();
        QFileDialog dialog(nullptr, QStringLiteral("打开"), folder.path());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setViewMode(QFileDialog::Detail);
        dialog.resize(600, 416);
        auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        auto* model = dialog.findChild<QFileSystemModel*>();
        QVERIFY(view && model);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QModelIndex root = view->rootIndex();
        QTRY_COMPARE(model->rowCount(root), 3);
        const QHeaderView* header = view->header();
        const QAbstractItemView& cells = *view;
        QStringList cut;
        // Once the rows are in and the dialog measured them: each column after the name as wide as its
        // caption and its widest value, the name at least 20 characters wide.
        const auto whole = [&] {
            cut.clear();
            for (int section = 1; section < header->count(); ++section) {
                if (header->isSectionHidden(section)) continue;
                const int need = qMax(header->sectionSizeHint(section), cells.sizeHintForColumn(section));
                if (header->sectionSize(section) < need)
                    cut << QStringLiteral("%1: %2 of %3")
                               .arg(model->headerData(section, Qt::Horizontal).toString())
                               .arg(header->sectionSize(section))
                               .arg(need);
            }
            const int name = header->sectionSize(0), least = view->fontMetrics().averageCharWidth() * 20;
            if (name < least) cut << QStringLiteral("name: %1 of %2").arg(name).arg(least);
            // What the view shows: no column past its right edge.
            const int right = header->sectionViewportPosition(header->logicalIndex(header->count() - 1)) +
                              header->sectionSize(header->logicalIndex(header->count() - 1));
            if (right > view->viewport()->width())
                cut << QStringLiteral("columns end at %1 of %2").arg(right).arg(view->viewport()->width());
            return cut.isEmpty();
        };
        QTRY_VERIFY2(whole(), qPrintable(cut.join(u'\n')));
        const QRect screen = dialog.screen()->availableGeometry();
        QVERIFY2(dialog.width() <= screen.width(), qPrintable(QString::number(dialog.width())));
        QCOMPARE(dialog.height(), 416);
    }
};

ORDIX_TEST(TestFileDialogs)
#include "test_filedialogs.moc"
