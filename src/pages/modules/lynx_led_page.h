#pragma once
// LYNX, sub-pages LED (Vela) and LED (8NUM): text and digits for the LED display
// boards behind the radio, sent to one board through the transceiver's command or to
// every board as raw radio data ("Send All").
//
// The Vela board takes its text as bytes in the character set of the tool's language;
// the "Test GB" and "Test BIG5" sentences keep their own set until the text is typed
// over.
#include <QWidget>
#include <optional>

#include "ui/code_page_text.h"

class PageHost;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class LynxVelaPage : public QWidget {
    Q_OBJECT
public:
    LynxVelaPage(PageHost &host, QWidget *parent = nullptr);

public slots:
    void btnLED1ShowOneClick();
    void btnLED1ShowAllClick();
    void btnLEDDPT1Click();
    void btnLEDDPT2Click();

private:
    CodePage messageCodePage() const;
    // The message as it goes out; nullopt (and the message shown) when it cannot.
    std::optional<std::string> messageBytes();

    PageHost &host_;
    std::optional<CodePage> testCodePage_;
    QGroupBox *gbLED1Show = nullptr;
    QLabel *lblLED1Message = nullptr;
    QLineEdit *edLEDDP1 = nullptr;
    QPushButton *btnLED1ShowOne = nullptr;
    QPushButton *btnLED1ShowAll = nullptr;
    QPushButton *btnLEDDPT1 = nullptr;
    QPushButton *btnLEDDPT2 = nullptr;
};

class LynxNumberPage : public QWidget {
    Q_OBJECT
public:
    LynxNumberPage(PageHost &host, QWidget *parent = nullptr);

public slots:
    void btnLED2ShowOneClick();
    void btnLED2ShowAllClick();

private:
    std::optional<std::string> numberBytes();

    PageHost &host_;
    QGroupBox *gbLED2Show = nullptr;
    QLabel *lblLED2Number = nullptr;
    QLineEdit *edLED2Number = nullptr;
    QCheckBox *chkLED2Twinkling = nullptr;
    QPushButton *btnLED2ShowOne = nullptr;
    QPushButton *btnLED2ShowAll = nullptr;
};
