// Texts as bytes in the language's character set: Western, GB2312 and Big5 both ways,
// and the refusal of a character the set lacks (never a '?' in its place).
#include <QtTest>

#include "pages/modules/lynx_records.h"
#include "ui/code_page_text.h"

class CodePageTextTests : public QObject {
    Q_OBJECT
private slots:
    void encodes_data();
    void encodes();
    void testSentencesRoundTrip_data();
    void testSentencesRoundTrip();
    void languages();
};

Q_DECLARE_METATYPE(CodePage)

void CodePageTextTests::encodes_data()
{
    QTest::addColumn<CodePage>("page");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");  // empty: refused
    QTest::addColumn<QString>("refused");   // the character the message names

    const auto u = [](const char *s) { return QString::fromUtf8(s); };
    QTest::newRow("ascii western") << CodePage::Western << u("ABC 12") << QByteArray("ABC 12") << QString();
    QTest::newRow("ascii gb2312") << CodePage::Gb2312 << u("ABC") << QByteArray("ABC") << QString();
    QTest::newRow("ascii big5") << CodePage::Big5 << u("ABC") << QByteArray("ABC") << QString();
    QTest::newRow("latin western") << CodePage::Western << u("Café") << QByteArray::fromHex("436166E9") << QString();
    QTest::newRow("simplified gb2312") << CodePage::Gb2312 << u("欢迎A") << QByteArray::fromHex("BBB6D3AD41")
                                       << QString();
    QTest::newRow("traditional big5") << CodePage::Big5 << u("歡迎A") << QByteArray::fromHex("C577AAEF41") << QString();
    QTest::newRow("simplified in big5") << CodePage::Big5 << u("A欢") << QByteArray() << u("欢");
    QTest::newRow("cjk in western") << CodePage::Western << u("AB中") << QByteArray() << u("中");
    QTest::newRow("euro in gb2312") << CodePage::Gb2312 << u("1€") << QByteArray() << u("€");
    QTest::newRow("emoji in gb2312") << CodePage::Gb2312 << u("A😀") << QByteArray() << u("😀");
    QTest::newRow("empty") << CodePage::Gb2312 << QString() << QByteArray() << QString();
}

void CodePageTextTests::encodes()
{
    QFETCH(CodePage, page);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, refused);
    const CodePageBytes b = EncodeCodePage(text, page);
    if (refused.isEmpty()) {
        QVERIFY2(b.ok(), qPrintable(b.error));
        QCOMPARE(QByteArray::fromStdString(b.bytes).toHex(), bytes.toHex());
        QCOMPARE(DecodeCodePage(b.bytes, page), text);
    } else {
        QVERIFY(!b.ok());
        QVERIFY(b.bytes.empty());
        QVERIFY2(b.error.startsWith(QLatin1Char('\'') + refused + QLatin1Char('\'')), qPrintable(b.error));
        QVERIFY(b.error.contains(QLatin1String(CodePageName(page))));
    }
}

// "Test GB" and "Test BIG5" show their sentence and send it back byte for byte.
void CodePageTextTests::testSentencesRoundTrip_data()
{
    QTest::addColumn<CodePage>("page");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("gb") << CodePage::Gb2312
                        << QByteArray(reinterpret_cast<const char *>(kVelaTestGb.data()), int(kVelaTestGb.size()));
    QTest::newRow("big5") << CodePage::Big5
                          << QByteArray(reinterpret_cast<const char *>(kVelaTestBig5.data()), int(kVelaTestBig5.size()));
}

void CodePageTextTests::testSentencesRoundTrip()
{
    QFETCH(CodePage, page);
    QFETCH(QByteArray, bytes);
    const QString text = DecodeCodePage(bytes.toStdString(), page);
    QCOMPARE(text.size(), 16);
    QVERIFY(!text.contains(QChar(0xFFFD)));
    const CodePageBytes back = EncodeCodePage(text, page);
    QVERIFY(back.ok());
    QCOMPARE(QByteArray::fromStdString(back.bytes), bytes);
}

void CodePageTextTests::languages()
{
    QCOMPARE(CodePageOfLanguage(0), CodePage::Western);
    QCOMPARE(CodePageOfLanguage(1), CodePage::Gb2312);
    QCOMPARE(CodePageOfLanguage(2), CodePage::Big5);
    QCOMPARE(CodePageOfLanguage(7), CodePage::Western);
}

QTEST_GUILESS_MAIN(CodePageTextTests)
#include "code_page_text_tests.moc"
