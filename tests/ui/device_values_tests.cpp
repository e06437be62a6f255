// The page kit's device values: a typing limit that limits typing only, boxes that know
// they hold a device's answer, the clearing before a read and the reset for a new device.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

#include "ui/controls.h"
#include "ui/device_values.h"

class DeviceValuesTests : public QObject {
    Q_OBJECT
private slots:
    void typingLimitLimitsTypingOnly_data();
    void typingLimitLimitsTypingOnly();
    void writingOverADeviceValueDropsTheMark();
    void clearForReadBlanksOnlyDeviceValues();
    void newDeviceGivesBackTheFirstValues();
    void barsAndExclusiveButtonsHoldDeviceValues();
    void boundGetClearsItsRowFieldsFirst();
};

void DeviceValuesTests::typingLimitLimitsTypingOnly_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    // A 3-digit box: typing stops at 3, a paste that would pass 3 is refused whole
    // (never cut to a different number), a device value of 5 digits stays whole and
    // can be edited.
    QTest::newRow("typed past the limit") << ""
                                          << "12345"
                                          << ""
                                          << "123";
    QTest::newRow("paste that fits") << ""
                                     << ""
                                     << "99"
                                     << "99";
    QTest::newRow("paste past the limit") << "1"
                                          << ""
                                          << "2345"
                                          << "1";
    QTest::newRow("device value, then typed") << "65535"
                                              << "9"
                                              << ""
                                              << "655359";
}

void DeviceValuesTests::typingLimitLimitsTypingOnly()
{
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QWidget parent;
    QLineEdit *box = MakeEdit(&parent, "edBox", QString(), 3);
    ShowDevice(box, start);
    box->setFocus();
    box->end(false);
    QTest::keyClicks(box, typed);
    if (!pasted.isEmpty()) {
        QGuiApplication::clipboard()->setText(pasted);
        box->paste();
    }
    QCOMPARE(box->text(), shown);
    QCOMPARE(box->property("typingLimit").toInt(), 3);
}

void DeviceValuesTests::writingOverADeviceValueDropsTheMark()
{
    QWidget parent;
    QLineEdit *edit = MakeEdit(&parent, "edValue", QStringLiteral("5"), 2);
    QComboBox *combo = MakeCombo(&parent, "cmbValue", {QStringLiteral("a"), QStringLiteral("b")});
    QCheckBox *check = MakeCheck(&parent, "chkValue", QStringLiteral("c"));
    ShowDevice(edit, QStringLiteral("12345"));
    ShowDevice(combo, 1);
    ShowDevice(check, true);
    QVERIFY(HoldsDeviceValue(edit) && HoldsDeviceValue(combo) && HoldsDeviceValue(check));

    // The user typing, or the page's Default, makes the value theirs.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Backspace);
    combo->setCurrentIndex(0);
    check->setChecked(false);
    QVERIFY(!HoldsDeviceValue(edit) && !HoldsDeviceValue(combo) && !HoldsDeviceValue(check));
    QCOMPARE(edit->text(), QStringLiteral("1234"));
}

void DeviceValuesTests::clearForReadBlanksOnlyDeviceValues()
{
    QWidget group;
    QLineEdit *answer = MakeEdit(&group, "edAnswer", QStringLiteral("1"));
    QLineEdit *request = MakeEdit(&group, "edRequest", QStringLiteral("2"));
    QComboBox *list = MakeCombo(&group, "cmbAnswer", {QStringLiteral("a"), QStringLiteral("b")});
    QCheckBox *flag = MakeCheck(&group, "chkAnswer", QStringLiteral("f"));
    QLabel *panel = MakePanel(&group, "pnAnswer");
    ShowDevice(answer, QStringLiteral("100"));
    ShowDevice(list, 1);
    ShowDevice(flag, true);
    ShowDevice(panel, QStringLiteral("OK"));

    ClearForRead({&group});
    QCOMPARE(answer->text(), QString());
    QCOMPARE(list->currentIndex(), -1);
    QVERIFY(!flag->isChecked());
    QCOMPARE(panel->text(), QString());
    QCOMPARE(request->text(), QStringLiteral("2"));  // typed, not read
    QVERIFY(HoldsDeviceValue(answer));               // still the device's box

    // A list byte outside the list shows no selection.
    ShowDevice(list, 7);
    QCOMPARE(list->currentIndex(), -1);
}

void DeviceValuesTests::newDeviceGivesBackTheFirstValues()
{
    QWidget window;
    QLineEdit *edit = MakeEdit(&window, "edValue", QStringLiteral("30"), 2);
    QComboBox *combo = MakeCombo(&window, "cmbValue", {QStringLiteral("a"), QStringLiteral("b")}, 1);
    QCheckBox *check = MakeCheck(&window, "chkValue", QStringLiteral("c"), true);
    QLabel *panel = MakePanel(&window, "pnValue");
    QLineEdit *userOwned = MakeEdit(&window, "edUser", QStringLiteral("1"));
    edit->setText(QStringLiteral("40"));  // the page's or the user's value before any answer

    ShowDevice(edit, QStringLiteral("1000"));
    ShowDevice(edit, QStringLiteral("2000"));
    ShowDevice(combo, 0);
    ShowDevice(check, false);
    ShowDevice(panel, QStringLiteral("OK"));
    ShowDevice(userOwned, QStringLiteral("5"));
    userOwned->setText(QStringLiteral("6"));  // typed over the answer

    ResetDeviceValues(&window);
    QCOMPARE(edit->text(), QStringLiteral("40"));
    QCOMPARE(combo->currentIndex(), 1);
    QVERIFY(check->isChecked());
    QCOMPARE(panel->text(), QStringLiteral("____"));
    QCOMPARE(userOwned->text(), QStringLiteral("6"));
    QVERIFY(!HoldsDeviceValue(edit) && !HoldsDeviceValue(panel));
}

void DeviceValuesTests::barsAndExclusiveButtonsHoldDeviceValues()
{
    // A scroll bar with its mirrored number, and a pair of exclusive buttons.
    QWidget group;
    QLabel *number = MakePanel(&group, "pnBar");
    QScrollBar *bar = MakeMirroredScroll(&group, "sbBar", 0, 39, 2, number, 100);
    QRadioButton *keyA = MakeRadio(&group, "rbKeyA", QStringLiteral("A"), true);
    QRadioButton *keyB = MakeRadio(&group, "rbKeyB", QStringLiteral("B"));
    auto *stateBox = new QWidget(&group);
    QButtonGroup states;  // buttons an exclusive group holds
    QRadioButton *state0 = MakeRadio(stateBox, "rbState0", QStringLiteral("0"), true);
    QRadioButton *state1 = MakeRadio(stateBox, "rbState1", QStringLiteral("1"));
    states.addButton(state0);
    states.addButton(state1);

    ShowDevice(bar, 39);
    ShowDevice(keyB, true);
    ShowDevice(keyA, false);
    ShowDevice(state1, true);
    ShowDevice(state0, false);
    QCOMPARE(number->text(), QStringLiteral("39"));
    QVERIFY(HoldsDeviceValue(bar) && HoldsDeviceValue(number) && HoldsDeviceValue(keyB));

    // A read clears them: the bar has no blank position, its number goes blank, and
    // neither button stays ticked.
    ClearForRead({&group});
    QCOMPARE(bar->value(), 0);
    QCOMPARE(number->text(), QString());
    QVERIFY(!keyA->isChecked() && !keyB->isChecked());
    QVERIFY(!state0->isChecked() && !state1->isChecked());

    // A new device gives back the page's own values, the number following its bar.
    ShowDevice(bar, 17);
    ResetDeviceValues(&group);
    QCOMPARE(bar->value(), 2);
    QCOMPARE(number->text(), QStringLiteral("2"));
    QVERIFY(keyA->isChecked() && !keyB->isChecked());

    // Moving the bar makes the value and its number the user's.
    ShowDevice(bar, 30);
    bar->setValue(31);
    QVERIFY(!HoldsDeviceValue(bar) && !HoldsDeviceValue(number));
    QCOMPARE(number->text(), QStringLiteral("31"));
}

// A Get bound through its catalogue row clears what the row fills before its handler
// runs, also the boxes of another page the row names (the exciter's message mode fills
// READER's delays) and nothing the row does not name; a Set is found as a row's Set; a
// button without a row still runs its handler and is marked unbound.
void DeviceValuesTests::boundGetClearsItsRowFieldsFirst()
{
    QWidget window;
    QWidget *exciter = new QWidget(&window);
    exciter->setObjectName(QStringLiteral("tsPulsarS"));
    QWidget *sub = new QWidget(exciter);  // a button may sit in a sub-page
    QWidget *reader = new QWidget(&window);
    reader->setObjectName(QStringLiteral("tsReader"));
    QComboBox *led = MakeCombo(exciter, "cmbMessageLed2", {QStringLiteral("a"), QStringLiteral("b")});
    QCheckBox *active = MakeCheck(exciter, "chkActiveLed2", QStringLiteral("a"));
    QLineEdit *other = MakeEdit(exciter, "edExciterDelay", QString());
    QLineEdit *ledDelay = MakeEdit(reader, "edMessageLedDelay", QString());
    QLineEdit *beepDelay = MakeEdit(reader, "edMessageBeepDelay", QString());
    for (QLineEdit *e : {other, ledDelay, beepDelay})
        ShowDevice(e, QStringLiteral("1000"));
    ShowDevice(led, 1);
    ShowDevice(active, true);

    QPushButton *get = MakeButton(sub, "btnGetMessageMode2", QStringLiteral("Get"));
    QPushButton *set = MakeButton(sub, "btnSetMessageMode2", QStringLiteral("Set"));
    QPushButton *stray = MakeButton(sub, "btnGetNothing", QStringLiteral("Get"));
    QStringList seen;
    BindGet(sub, get, [&] {
        seen << QStringLiteral("%1 %2 %3 %4").arg(led->currentIndex()).arg(active->isChecked()).arg(ledDelay->text(),
                                                                                                 beepDelay->text());
    });
    BindSet(sub, set, [&] { seen << QStringLiteral("set"); });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("btnGetNothing")));
    BindGet(sub, stray, [&] { seen << QStringLiteral("stray"); });

    QVERIFY(BoundRow(get) && BoundRow(get) == BoundRow(set));
    QVERIFY(!BoundRow(stray));
    get->click();
    set->click();
    stray->click();
    QCOMPARE(seen, QStringList({QStringLiteral("-1 0  "), QStringLiteral("set"), QStringLiteral("stray")}));
    QCOMPARE(other->text(), QStringLiteral("1000"));  // another read's box
}

QTEST_MAIN(DeviceValuesTests)
#include "device_values_tests.moc"
