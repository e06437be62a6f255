// The words of a refusal: the caption a field is named by, found from the layout the
// user sees, and the reason in the tool's three languages.
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include "ui/refusal_text.h"
#include "ui/ui_text.h"

class RefusalTextTests : public QObject {
    Q_OBJECT
private slots:
    void captionFromTheLayout();
    void reasonInEveryLanguage_data();
    void reasonInEveryLanguage();
};

namespace {

QLineEdit *Edit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

}  // namespace

void RefusalTextTests::captionFromTheLayout()
{
    QWidget page;
    auto *outer = new QVBoxLayout(&page);
    // Two channels, each in its group, with the same captions: the group tells them apart.
    QLineEdit *delay[2] = {};
    for (int ch = 0; ch < 2; ++ch) {
        auto *group = new QGroupBox(QStringLiteral("CH#%1").arg(ch + 1), &page);
        auto *g = new QGridLayout(group);
        g->addWidget(new QLabel(QStringLiteral("&Delay:"), group), 0, 0);
        delay[ch] = Edit(group, ch ? "edDelay2" : "edDelay1");
        g->addWidget(delay[ch], 0, 1);
        outer->addWidget(group);
    }
    // A time window: start and end share the caption left of the first; the next row has
    // none of its own.
    auto *windows = new QGroupBox(&page);
    auto *w = new QGridLayout(windows);
    w->addWidget(new QLabel(QStringLiteral("Timer:"), windows), 0, 0);
    QLineEdit *ts1 = Edit(windows, "edTS1");
    QLineEdit *te1 = Edit(windows, "edTE1");
    QLineEdit *ts2 = Edit(windows, "edTS2");
    w->addWidget(ts1, 0, 1);
    w->addWidget(te1, 0, 2);
    w->addWidget(ts2, 1, 1);
    outer->addWidget(windows);
    // A box switched by the check box before it.
    auto *row = new QHBoxLayout;
    auto *check = new QCheckBox(QStringLiteral("ID"), &page);
    QLineEdit *id = Edit(&page, "edID");
    row->addWidget(check);
    row->addSpacing(4);
    row->addWidget(id);
    outer->addLayout(row);
    // A box whose label is its buddy, wherever it stands.
    auto *buddy = new QLabel(QStringLiteral("Name:"), &page);
    QLineEdit *name = Edit(&page, "edName");
    buddy->setBuddy(name);
    outer->addWidget(name);
    outer->addWidget(buddy);

    QCOMPARE(FieldCaption(delay[0]), QStringLiteral("CH#1 Delay"));
    QCOMPARE(FieldCaption(delay[1]), QStringLiteral("CH#2 Delay"));
    QCOMPARE(FieldCaption(ts1), QStringLiteral("Timer"));
    QCOMPARE(FieldCaption(te1), QStringLiteral("Timer"));
    QCOMPARE(FieldCaption(ts2), QStringLiteral("Timer"));
    QCOMPARE(FieldCaption(id), QStringLiteral("ID"));
    QCOMPARE(FieldCaption(name), QStringLiteral("Name"));
    QCOMPARE(FieldCaption(check), QStringLiteral("ID"));
    QCOMPARE(FieldCaption(nullptr), QString());
}

void RefusalTextTests::reasonInEveryLanguage_data()
{
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("high");
    for (int rule = 0; rule < int(FieldRule::Other); ++rule)
        QTest::addRow("rule %d", rule) << rule << QString::fromUtf8("Z\xC3\xA4%1") << 65535;
}

void RefusalTextTests::reasonInEveryLanguage()
{
    QFETCH(int, rule);
    QFETCH(QString, typed);
    QFETCH(int, high);
    const FieldError e = Refusal("edX", FieldRule(rule), typed.toStdString(), 1, high);
    // English is the records' own message; the window and the command line say the same.
    QCOMPARE(RefusalText(e, QStringLiteral("Delay"), QString(), 0),
             QStringLiteral("Delay: ") + QString::fromStdString(e.message));
    for (int language : {1, 2}) {
        const QString text = RefusalText(e, QStringLiteral("Delay"), QString(), language);
        QVERIFY2(text.startsWith(QStringLiteral("Delay: ")), qPrintable(text));
        QVERIFY(!text.contains(QChar(0xFFFD)));
        QVERIFY(!text.contains(QLatin1String("%2")) && !text.contains(QLatin1String("%3")));
        if (FieldRule(rule) != FieldRule::Item)
            QVERIFY2(text.contains(typed), qPrintable(text));
        QCOMPARE(text == RefusalText(e, QStringLiteral("Delay"), QString(), 0), false);
    }
    // Without a caption the field's name stands in.
    QVERIFY(RefusalText(e, QString(), QString(), 0).startsWith(QStringLiteral("edX: ")));
}

QTEST_MAIN(RefusalTextTests)
#include "refusal_text_tests.moc"
