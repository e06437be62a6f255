#pragma once
// DI/DO: modules with up to sixteen digital inputs and outputs, and the analogue
// variants. The sense of each input and output, the input and output modes and the
// input-to-output links; switching the outputs; and the live test that mirrors the
// inputs (and the analogue readings) while the user toggles outputs.
#include <array>
#include <span>

#include "dido_records.h"
#include "ui/page.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class DidoPage : public Page {
    Q_OBJECT
public:
    explicit DidoPage(PageHost &host, QWidget *parent = nullptr);
    void loadDefaults() override;

public slots:
    void btnGetDIDONoNcClick();
    void btnSetDIDONoNcClick();
    void btnDINONCClick();
    void btnDONONCClick();
    void btnDIDOLINKClick();
    void btnSetDOClick();
    void btnAutoDIDOClick();

private:
    using Row = std::array<QCheckBox *, kDidoChannels>;

    QWidget *buildNoNc();
    QWidget *buildTest();
    QWidget *buildAnalog(QWidget *parent);
    static CheckRow rowOf(const Row &boxes);
    static void setRow(const Row &boxes, const CheckRow &row);
    // The same for a device's answer, through the kit.
    static void showRow(const Row &boxes, const CheckRow &row);
    void noNcExchange(std::span<const uint8_t> record);
    // Lamp n shows bit n-1 of inputs: `set` when the bit is set, red when clear.
    void showInputs(uint16_t inputs, int set);
    void showTest(const DidoTestView &v);

    QGroupBox *gbDIDONoNc = nullptr;
    Row chkDI{};
    Row chkDON{};
    Row chkLINK{};
    QLabel *lblDIMode = nullptr;
    QComboBox *cmbDIMode = nullptr;
    QLabel *lblDOMode = nullptr;
    QComboBox *cmbDOMode = nullptr;
    QPushButton *btnDINONC = nullptr;
    QPushButton *btnDONONC = nullptr;
    QPushButton *btnDIDOLINK = nullptr;
    QPushButton *btnGetDIDONoNc = nullptr;
    QPushButton *btnSetDIDONoNc = nullptr;

    QGroupBox *gbDIDOTest = nullptr;
    QGroupBox *gbGetDI = nullptr;
    std::array<QLabel *, kDidoChannels> shDI{};
    std::array<QLabel *, kDidoChannels> lblDI{};
    QGroupBox *gbSetDO = nullptr;
    Row chkDO{};
    QPushButton *btnSetDO = nullptr;
    QLabel *lblAutoDelay = nullptr;
    QLineEdit *edAutoDelay = nullptr;
    QLabel *lblAutoDelayUnit = nullptr;
    QPushButton *btnAutoDIDO = nullptr;

    QGroupBox *gbAITest = nullptr;
    std::array<QLabel *, kAnalogChannels> lblAI{};
    std::array<QLineEdit *, kAnalogChannels> edAI{};
    std::array<QLineEdit *, kAnalogChannels> edAV{};
    std::array<QLabel *, kAnalogChannels> lblAV{};
};
