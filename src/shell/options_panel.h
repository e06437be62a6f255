#pragma once
// The option panel (pnFlags): how every request is addressed and protected (ID, S/N,
// PIN, CRC, response, AES) and the routing through a controller (gbController). The
// exchange reads it once per request through snapshot().
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "link/exchange.h"
#include "ui/fields.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class OptionsPanel : public QWidget {
    Q_OBJECT
public:
    explicit OptionsPanel(QWidget *parent = nullptr);

    // The options of the next request. nullopt when a typed value does not convert or
    // does not fit (ID, S/N, PIN, AES key, routing ID); *refusal then names it.
    std::optional<RequestOptions> snapshot(FieldError *refusal) const;
    // Where the AES key text comes from; the built-in key when unset or empty.
    void setAesKeySource(std::function<QString()> source) { aesKeySource_ = std::move(source); }

    QString serialNumberText() const;  // edSN
    bool isDirect() const;             // rbMdNone checked
    void setSerialNumberText(const QString &text);
    void setDeviceIdText(const QString &text);
    // edPIN; a change of it ticks chkPIN.
    void setPinText(const QString &text);
    // Address by serial number: chkSN ticked, edSN set.
    void addressBySerialNumber(const QString &text);
    // The network-module and radio editions address by serial number with CRC.
    void useSerialNumberAndCrc();
    // The routing group closes and btnController names the choice in this language.
    void showRouting(const QString &directText);

private:
    void btnControllerClick();
    void routingChosen();
    void edPINChange();

    std::function<QString()> aesKeySource_;
    QString directText_;

    QCheckBox *chkID = nullptr;
    QLineEdit *edID = nullptr;
    QCheckBox *chkSN = nullptr;
    QLineEdit *edSN = nullptr;
    QCheckBox *chkPIN = nullptr;
    QLineEdit *edPIN = nullptr;
    QCheckBox *chkCRC = nullptr;
    QCheckBox *chkResponse = nullptr;
    QCheckBox *chkAES = nullptr;
    QPushButton *btnController = nullptr;
    QGroupBox *gbController = nullptr;
    QRadioButton *rbMdNone = nullptr;
    QRadioButton *rbMd4A = nullptr;
    QRadioButton *rbMd4R = nullptr;
    QCheckBox *chkMdID = nullptr;
    QLineEdit *edMdID = nullptr;
};
