// The trace file's line, character for character: other programs and scripts read it.
#include <QtTest>

#include "link/trace_file.h"

// Checks TraceFileLine's output character for character.
class TraceFileTests : public QObject {
    Q_OBJECT
private slots:
    void line_data();
    void line();
};

// Expected line: time to the millisecond, tab, TX or RX, tab, upper-case hex bytes separated by
// blanks, then a tab and the verdict only when there is one.
void TraceFileTests::line_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<bool>("request");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("expected");
    const QByteArray getVersion = QByteArray::fromHex("05000480000003");
    QTest::newRow("request, no verdict, no trailing tab")
        << QTime(13, 45, 12, 345) << true << getVersion << QString()
        << "2024-05-01 13:45:12.345\tTX\t05 00 04 80 00 00 03";
    // Small fields are zero-padded: 9:5:3 and 7 ms become 09:05:03.007.
    QTest::newRow("answer ok, small fields padded")
        << QTime(9, 5, 3, 7) << false << QByteArray::fromHex("06000080ff0a") << "ok"
        << "2024-05-01 09:05:03.007\tRX\t06 00 00 80 FF 0A\tok";
    // With no bytes the field stays empty, giving two tabs in a row before the verdict.
    QTest::newRow("no answer: empty bytes field")
        << QTime(23, 59, 59, 999) << false << QByteArray() << "time-out"
        << "2024-05-01 23:59:59.999\tRX\t\ttime-out";
    // The blank inside the verdict is kept as is.
    QTest::newRow("status verdict with blanks")
        << QTime(0, 0, 0, 0) << false << QByteArray::fromHex("00") << "status 0x1000"
        << "2024-05-01 00:00:00.000\tRX\t00\tstatus 0x1000";
}

void TraceFileTests::line()
{
    QFETCH(QTime, time);
    QFETCH(bool, request);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, verdict);
    QFETCH(QString, expected);
    // Every row uses the same day, so only the row's time changes the line.
    const QDateTime when(QDate(2024, 5, 1), time);
    const QString got = TraceFileLine(when, request ? TraceDirection::Request : TraceDirection::Answer,
                                      reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()),
                                      verdict);
    QCOMPARE(got, expected);
}

QTEST_GUILESS_MAIN(TraceFileTests)
#include "trace_file_tests.moc"
