// Round trip over the pages' Get/Set pairs: the simulated device holds every field at
// its widest (5-digit 16-bit numbers, FFFF masks, the last item of each list, full-length
// texts); Get then Set must send back byte for byte what the device gave, so no page cuts,
// re-encodes or replaces a value on its way through the boxes.
//
// Beside it, every edit box of the window shows a text longer than its typing limit whole,
// and still takes no more than its limit when typed into.
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

#include "sweep_values_support.h"
#include "sweep_values_table.h"
#include "ui/device_values.h"

class SweepValuesRoundTrip : public QObject {
    Q_OBJECT
private slots:
    void getThenSetSendsTheDevicesBytes_data();
    void getThenSetSendsTheDevicesBytes();
    void everyEditBoxShowsALongerValueWhole();
};

void SweepValuesRoundTrip::getThenSetSendsTheDevicesBytes_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < ValueReads().size(); ++i)
        if (ValueReads()[i].set)
            QTest::newRow(ValueReads()[i].name) << i;
}

void SweepValuesRoundTrip::getThenSetSendsTheDevicesBytes()
{
    QFETCH(int, row);
    const ValueRead &r = ValueReads()[row];
    SweepWindow w(r.model);
    r.load(w.f.device);
    QVERIFY(w.open(r.page));
    if (r.get) {
        w.f.click(QLatin1String(r.get));
        QVERIFY2(w.resultOk(), qPrintable(w.f.message()));
    }
    w.f.clearRequests();
    w.f.click(QLatin1String(r.set));
    QVERIFY2(w.resultOk(), qPrintable(w.f.message()));
    QCOMPARE(w.lastOf(r.command).data.toHex(), r.sent.toHex());
    QVERIFY(w.f.messageBoxes.isEmpty());
}

void SweepValuesRoundTrip::everyEditBoxShowsALongerValueWhole()
{
    // Every page built: all the window's edit boxes, limited or not.
    SweepWindow w(0x0101);
    auto *pages = w.f.control<QTabWidget>(QStringLiteral("pcCommand"));
    pages->setEnabled(true);  // as while a link is open: boxes take typing
    const QList<QLineEdit *> boxes = pages->findChildren<QLineEdit *>();
    int limited = 0;
    int whole = 0;
    for (QLineEdit *box : boxes) {
        const int limit = box->property("typingLimit").toInt();
        if (limit <= 0)
            continue;
        ++limited;
        const QString value = QString(limit + 3, QLatin1Char('7'));
        box->setText(value);  // the plain path, as any code may take it
        if (box->text() == value)
            ++whole;
        else
            qWarning("%s cuts %s to %s", qPrintable(box->objectName()), qPrintable(value), qPrintable(box->text()));
        ShowDevice(box, value + value);  // the kit's path
        if (box->text() != value + value)
            qWarning("%s: ShowDevice cuts", qPrintable(box->objectName()));
        QCOMPARE(box->text(), value + value);
        // Typing is still limited.
        if (box->isEnabled() && !box->isReadOnly()) {
            box->clear();
            QTest::keyClicks(box, value);
            QCOMPARE(box->text(), value.left(limit));
        }
    }
    qInfo("%d edit boxes on the pages, %d with a typing limit, %d of them show a longer value whole", int(boxes.size()),
          limited, whole);
    QVERIFY(limited > 0);
    QCOMPARE(whole, limited);
}

QTEST_MAIN(SweepValuesRoundTrip)
#include "sweep_values_round_trip.moc"
