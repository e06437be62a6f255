#pragma once
// The window against the simulated device: link strip, identification and the pages
// each model calls for, the result line, languages, settings, editions, the Default
// button, and what happens when an exchange is interrupted.
#include <QObject>
#include <QString>
#include <QStringList>

class GuiFixture;

class ShellGuiTests : public QObject {
    Q_OBJECT
private slots:
    void connectOverTcpAndIdentify();

    // shell_link_tests.cpp
    void openLink_data();
    void openLink();
    void failedOpen_data();
    void failedOpen();
    void openingWhileOpenClosesFirst();
    void openSavesLinkSettings_data();
    void openSavesLinkSettings();
    void settingsAtStart_data();
    void settingsAtStart();
    void editions_data();
    void editions();

    // shell_identify_tests.cpp
    void identify_data();
    void identify();
    void routedIdentifyAndSetIdKeepTheTypedAddress();
    void addressFields_data();
    void addressFields();
    void getVersionTraceWhileTracePanelCollapsed();
    void resultLine_data();
    void resultLine();
    void resultLineClearsThreeSecondsAfterTheLastResult();
    void defaultButton_data();
    void defaultButton();

    // shell_lifecycle_tests.cpp
    void languageSwitch_data();
    void languageSwitch();
    void interruptedExchange_data();
    void interruptedExchange();
    void droppedLinkIsReportedAndCanBeReopened_data();
    void droppedLinkIsReportedAndCanBeReopened();
};

// Window state of a closed link: only the connection controls usable.
void VerifyClosedState(GuiFixture &f);
// Window state of an open link.
void VerifyOpenState(GuiFixture &f);
// "name=value" pairs: edit text, combo "#index", check box "1"/"0".
void ApplyValues(GuiFixture &f, const QStringList &values);
void VerifyValues(GuiFixture &f, const QStringList &values);
