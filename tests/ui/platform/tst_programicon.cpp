// The program's icon has a drawn picture at every size a tray or a launcher
// asks for, also where no SVG image plugin is installed.
#include "ui/platform/ProgramIcon.h"

#include <QApplication>
#include <QImage>
#include <QtTest>

class TestProgramIcon : public QObject {
    Q_OBJECT
private slots:
    void everySizeIsDrawn_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            QTest::addRow("%dpx", size) << size;
    }
    void everySizeIsDrawn()
    {
        QFETCH(int, size);
        const QIcon icon = ProgramIcon();
        QVERIFY(icon.availableSizes().contains(QSize(size, size)));
        const QImage image = icon.pixmap(QSize(size, size)).toImage();
        QCOMPARE(image.size(), QSize(size, size));
        // opaque in the middle (the blue tile), transparent in the corner (its rounding)
        QCOMPARE(image.pixelColor(size / 2, size / 4).alpha(), 255);
        QVERIFY(image.pixelColor(size / 2, size / 4).blue() > image.pixelColor(size / 2, size / 4).red());
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    }
};

QTEST_MAIN(TestProgramIcon)
#include "tst_programicon.moc"
