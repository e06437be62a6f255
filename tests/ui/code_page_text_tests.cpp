// Device texts as bytes in the language's character set, in the three languages:
// what goes out for a typed text, the refusal of a character the set lacks (never a
// '?' or UTF-8 in its place), and bytes read from a device that go back byte for byte,
// also the bytes the set does not define.
#include <QtTest>

#include "pages/modules/lynx_records.h"
#include "ui/code_page_text.h"

class CodePageTextTests : public QObject {
    Q_OBJECT
private slots:
    void encodes_data();
    void encodes();
    void readBytesGoBack_data();
    void readBytesGoBack();
    void everyPairGoesBack_data();
    void everyPairGoesBack();
    void testSentencesRoundTrip_data();
    void testSentencesRoundTrip();
    void languages();
};

namespace {
QString U(const char *s) { return QString::fromUtf8(s); }
QString Undefined(uint8_t b) { return QString(QChar(UndefinedByteChar(b))); }
}  // namespace

void CodePageTextTests::encodes_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<QByteArray>("bytes");  // what goes out
    QTest::addColumn<QString>("refused");   // or the start of the refusal

    const int any = 1000;
    const QString notIn = QStringLiteral("' cannot be sent in the ");
    QTest::newRow("English ascii") << 0 << U("ABC 12") << any << QByteArray("ABC 12") << QString();
    QTest::newRow("English door name") << 0 << U("Tür") << any << QByteArray::fromHex("54FC72") << QString();
    QTest::newRow("English network name") << 0 << U("Café") << any << QByteArray::fromHex("436166E9") << QString();
    QTest::newRow("English euro") << 0 << U("1€") << any << QByteArray::fromHex("3180") << QString();
    QTest::newRow("English CJK") << 0 << U("AB中") << any << QByteArray() << U("'中") + notIn + "windows-1252";
    // A private-use stand-in only for a byte the set does not define: in English every
    // byte is a character.
    QTest::newRow("English stand-in") << 0 << Undefined(0xE9) << any << QByteArray() << "'" + Undefined(0xE9) + notIn;
    QTest::newRow("Simplified") << 1 << U("欢迎A") << any << QByteArray::fromHex("BBB6D3AD41") << QString();
    QTest::newRow("Simplified euro") << 1 << U("€") << any << QByteArray::fromHex("80") << QString();
    QTest::newRow("Simplified traditional") << 1 << U("A歡") << any << QByteArray::fromHex("419A67") << QString();
    QTest::newRow("Simplified umlaut") << 1 << U("Tür") << any << QByteArray::fromHex("54A8B972") << QString();
    QTest::newRow("Simplified emoji") << 1 << U("A😀") << any << QByteArray() << U("'😀' 无法以 GBK 字符集发送");
    QTest::newRow("Simplified e acute") << 1 << U("é") << any << QByteArray::fromHex("A8A6") << QString();
    QTest::newRow("Simplified stand-in") << 1 << Undefined(0x81) + " " << any << QByteArray::fromHex("8120")
                                         << QString();
    QTest::newRow("Traditional") << 2 << U("歡迎A") << any << QByteArray::fromHex("C577AAEF41") << QString();
    QTest::newRow("Traditional simplified") << 2 << U("A欢") << any << QByteArray() << U("'欢' 無法以 Big5 字元集傳送");
    QTest::newRow("lone surrogate") << 0 << QString(QChar(0xD800)) << any << QByteArray()
                                    << "'" + QString(QChar(0xD800)) + notIn;
    QTest::newRow("fills the field") << 1 << U("门禁门禁") << 8 << QByteArray::fromHex("C3C5BDFBC3C5BDFB") << QString();
    QTest::newRow("a byte too long") << 1 << U("门禁门禁A") << 8 << QByteArray() << U("文字占 9 字节, 栏位只容 8 字节");
    QTest::newRow("too long in English") << 0 << U("Türen 123") << 8 << QByteArray()
                                         << QStringLiteral("The text takes 9 bytes; the field holds 8");
    QTest::newRow("message in Chinese") << 2 << U("ü") << any << QByteArray() << U("'ü' 無法以 Big5 字元集傳送");
    QTest::newRow("empty") << 2 << QString() << any << QByteArray() << QString();
}

void CodePageTextTests::encodes()
{
    QFETCH(int, language);
    QFETCH(QString, text);
    QFETCH(int, maxBytes);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, refused);
    const CodePageBytes b = EncodeDeviceText(text, language, size_t(maxBytes));
    if (refused.isEmpty()) {
        QVERIFY2(b.ok(), qPrintable(b.error));
        QCOMPARE(QByteArray::fromStdString(b.bytes).toHex(' '), bytes.toHex(' '));
        QCOMPARE(DecodeDeviceText(b.bytes, language), text);
    } else {
        QVERIFY(!b.ok());
        QVERIFY(b.bytes.empty());
        QVERIFY2(b.error.startsWith(refused), qPrintable(b.error));
    }
}

// What a device holds is shown, and goes back unchanged when the text was not edited.
void CodePageTextTests::readBytesGoBack_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");

    QTest::newRow("English network name") << 0 << QByteArray::fromHex("436166E9") << U("Café");
    // The five bytes the Western set leaves open are kept as the controls they decode to.
    QTest::newRow("English open bytes") << 0 << QByteArray::fromHex("818D8F909D")
                                        << QString::fromUtf16(u"\u0081\u008D\u008F\u0090\u009D");
    QTest::newRow("Simplified name") << 1 << QByteArray::fromHex("C3C5BDFB31") << U("门禁1");
    QTest::newRow("Simplified lead byte and blank") << 1 << QByteArray::fromHex("8120") << Undefined(0x81) + " ";
    QTest::newRow("Simplified lead byte at the end") << 1 << QByteArray::fromHex("4181") << "A" + Undefined(0x81);
    QTest::newRow("Simplified lead byte and no trail") << 1 << QByteArray::fromHex("FEFE81FF")
                                                   << U("\uE4C5") + Undefined(0x81) + U("\uF8F5");
    QTest::newRow("Simplified western name") << 1 << QByteArray::fromHex("436166E9") << "Caf" + Undefined(0xE9);
    QTest::newRow("Traditional name") << 2 << QByteArray::fromHex("AAF9B854") << U("門禁");
    QTest::newRow("Traditional western name") << 2 << QByteArray::fromHex("436166E9") << "Caf" + Undefined(0xE9);
    // A pair whose character the set writes with other bytes keeps its own two.
    QTest::newRow("Traditional second form") << 2 << QByteArray::fromHex("A2A441") << Undefined(0xA2) + Undefined(0xA4)
                                                                                        + "A";
    QTest::newRow("Traditional lead and ascii trail") << 2 << QByteArray::fromHex("A220") << Undefined(0xA2) + " ";
}

void CodePageTextTests::readBytesGoBack()
{
    QFETCH(int, language);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    const QString text = DecodeDeviceText(bytes.toStdString(), language);
    QCOMPARE(text, shown);
    QVERIFY(!text.contains(QChar(QChar::ReplacementCharacter)));
    const CodePageBytes back = EncodeDeviceText(text, language);
    QVERIFY2(back.ok(), qPrintable(back.error));
    QCOMPARE(QByteArray::fromStdString(back.bytes).toHex(' '), bytes.toHex(' '));
    // A field is read up to its first zero byte.
    QCOMPARE(DecodeDeviceText(bytes.toStdString() + std::string(3, '\0') + "junk", language), shown);
}

// Every byte and every pair of bytes that starts above ASCII, in each language.
void CodePageTextTests::everyPairGoesBack_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("English") << 0;
    QTest::newRow("Simplified") << 1;
    QTest::newRow("Traditional") << 2;
}

void CodePageTextTests::everyPairGoesBack()
{
    QFETCH(int, language);
    int failures = 0;
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
        for (int trail = -1; trail <= 0xFF; ++trail) {
            std::string bytes(1, char(lead));
            if (trail >= 0)
                bytes += char(trail);
            const CodePageBytes back = EncodeDeviceText(DecodeCodePage(bytes, CodePageOfLanguage(language)), language);
            if (back.bytes != bytes && ++failures <= 5)
                qWarning("%02X %02X: %s", lead, trail, qPrintable(back.error));
        }
    }
    QCOMPARE(failures, 0);
}

// "Test GB" and "Test BIG5" show their sentence and send it back byte for byte.
void CodePageTextTests::testSentencesRoundTrip_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("gb") << 1 << QByteArray(reinterpret_cast<const char *>(kVelaTestGb.data()), int(kVelaTestGb.size()));
    QTest::newRow("big5") << 2
                          << QByteArray(reinterpret_cast<const char *>(kVelaTestBig5.data()), int(kVelaTestBig5.size()));
}

void CodePageTextTests::testSentencesRoundTrip()
{
    QFETCH(int, language);
    QFETCH(QByteArray, bytes);
    const QString text = DecodeDeviceText(bytes.toStdString(), language);
    QCOMPARE(text.size(), 16);
    for (QChar c : text)
        QVERIFY(c.unicode() < kUndefinedByteFirst || c.unicode() > UndefinedByteChar(0xFF));
    const CodePageBytes back = EncodeDeviceText(text, language);
    QVERIFY(back.ok());
    QCOMPARE(QByteArray::fromStdString(back.bytes), bytes);
}

void CodePageTextTests::languages()
{
    QCOMPARE(CodePageOfLanguage(0), CodePage::Western);
    QCOMPARE(CodePageOfLanguage(1), CodePage::Gbk);
    QCOMPARE(CodePageOfLanguage(2), CodePage::Big5);
    QCOMPARE(CodePageOfLanguage(7), CodePage::Western);
}

QTEST_GUILESS_MAIN(CodePageTextTests)
#include "code_page_text_tests.moc"
