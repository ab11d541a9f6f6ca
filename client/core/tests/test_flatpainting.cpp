// The flat look measured in pixels: tab strip separators and the active tab's gradient, the
// splitter grip's strokes, the panels' borders; the owner-painted panel's events.
#include <QImage>
#include <QPainter>
#include <QTest>

#include "draw/flatpainting.h"
#include "draw/tmypanel.h"
#include "testregistry.h"

namespace {

QColor at(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

QImage white(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

}  // namespace

class TestFlatPainting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void storedColoursAreBlueGreenRed() {
        QCOMPARE(FlatPainting::storedColour(0xFFF0E1), QColor(0xE1, 0xF0, 0xFF));
    }

    void tabStripSeparatorsAndActiveTab() {
        QImage strip = white(301, 50);
        FlatPainting::drawTabStrip(strip, QStringLiteral("一;二;三"), 1);
        const QColor separator = FlatPainting::storedColour(0xCBCBCB);
        for (int x : {0, 100, 200, 300}) QCOMPARE(at(strip, x, 40), separator);
        QCOMPARE(at(strip, 50, 40), QColor(Qt::white));
        QCOMPARE(at(strip, 150, 0), FlatPainting::tabLineColour(0));
        QCOMPARE(at(strip, 150, 24), FlatPainting::tabLineColour(24));
        QCOMPARE(at(strip, 101, 12), FlatPainting::tabEdgeColour(12));
        QCOMPARE(at(strip, 199, 12), FlatPainting::tabEdgeColour(12));
        QCOMPARE(at(strip, 150, 25), QColor(Qt::white));
    }

    void splitterStrokesStartAtTheirCentre() {
        QImage grip = white(5, 200);
        QPainter p(&grip);
        FlatPainting::paintSplitterGrip(p, 5, 200);
        p.end();
        const QColor stroke = FlatPainting::storedColour(0x969696);
        for (int y = 0; y < 85; ++y)
            for (int x = 0; x < 5; ++x) QCOMPARE(at(grip, x, y), QColor(Qt::white));
        QCOMPARE(at(grip, 1, 85), stroke);
        // Eleven strokes of three rows each end before row 118.
        QCOMPARE(at(grip, 3, 117), stroke);
        for (int x = 0; x < 5; ++x) QCOMPARE(at(grip, x, 118), QColor(Qt::white));
    }

    void flatPanelBorders() {
        QImage panel(40, 20, QImage::Format_RGB32);
        panel.fill(Qt::black);
        QPainter p(&panel);
        FlatPainting::paintFlatPanel(p, 40, 20);
        p.end();
        QCOMPARE(at(panel, 0, 10), FlatPainting::storedColour(0xFDFDFD));
        QCOMPARE(at(panel, 1, 10), FlatPainting::storedColour(0x989898));
        QCOMPARE(at(panel, 10, 0), FlatPainting::storedColour(0xCBCBCB));
        QCOMPARE(at(panel, 10, 10), QColor(Qt::white));
        // The outer rectangle stops at W-2, H-2: the last column and row stay unpainted.
        QCOMPARE(at(panel, 39, 10), QColor(Qt::black));
    }

    void panelReportsEnterAndLeaveOnce() {
        QWidget window;
        window.resize(200, 100);
        auto* panel = new TMyPanel(&window);
        panel->setGeometry(50, 0, 50, 100);
        int entered = 0, left = 0, painted = 0;
        panel->OnMouseEnter = [&](QWidget* sender) { entered += sender == panel; };
        panel->OnMouseLeave = [&](QWidget* sender) { left += sender == panel; };
        panel->OnPaint = [&](QWidget*) { ++painted; };
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (int x : {10, 60, 70, 80, 150}) {
            QTest::mouseMove(&window, QPoint(x, 50));
            QCoreApplication::processEvents();
        }
        QCOMPARE(entered, 1);
        QCOMPARE(left, 1);
        QVERIFY(painted > 0);
    }
};

ORDIX_TEST(TestFlatPainting)
#include "test_flatpainting.moc"
