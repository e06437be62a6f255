/*
 * Declares the LynxD page, a Page whose constructor builds a Set tab with five Set/Get rows and a
 * Status tab with state buttons and four address boxes. Each row's public slots feed one private
 * helper that sends the row's command, so a Set and a Get of the same value end in the same
 * display code. loadDefaults only refills the Set tab's inputs.
 */
#pragma once
// LynxD: the radio data-exchange node. Sub-page Set sets its network role, channel,
// PAN ID (typed in decimal), AES key and device type; sub-page Status shows its
// network state and addresses.
#include <array>

#include "lynx_records.h"
#include "ui/page.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

class LynxDPage : public Page {
    Q_OBJECT
public:
    explicit LynxDPage(PageHost &host, QWidget *parent = nullptr);
    // Overrides the Page hook. It resets the mode, channel, PAN ID and key texts but not the
    // device type.
    void loadDefaults() override;

public slots:
    void btnSetDeviceModeClick();
    void btnGetDeviceModeClick();
    void btnSetChannelClick();
    void btnGetChannelClick();
    void btnSetPanIdClick();
    void btnGetPanIdClick();
    void btnSetAesKeyClick();
    void btnGetAesKeyClick();
    void btnSetDeviceTypeClick();
    void btnGetDeviceTypeClick();
    void btnLynxDInfoClick();

private:
    void buildSet();
    void buildStatus();
    // Each helper takes a request of size bytes, nullptr and 0 for a Get, and shows the decoded
    // reply in its row.
    void role(const uint8_t *request, size_t size);
    void channel(const uint8_t *request, size_t size);
    void panId(const uint8_t *request, size_t size);
    void key(const uint8_t *request, size_t size);
    void deviceType(const uint8_t *request, size_t size);

    QGroupBox *gbLynxD = nullptr;
    QTabWidget *pcLynxD = nullptr;
    QWidget *tsLynxDSet = nullptr;
    // These are the two tabs of pcLynxD; buildSet and buildStatus fill them.
    QWidget *tsLynxDStatus = nullptr;

    QLabel *lblLynxDMode = nullptr;
    QComboBox *cmbZigbeeDeviceMode = nullptr;
    QPushButton *btnSetDeviceMode = nullptr;
    QPushButton *btnGetDeviceMode = nullptr;
    QLabel *lblLynxDChannel = nullptr;
    QLineEdit *edZigbeeChannel = nullptr;
    QPushButton *btnSetChannel = nullptr;
    QPushButton *btnGetChannel = nullptr;
    QLabel *lblLynxDPanID = nullptr;
    QLineEdit *edZigbeePanID = nullptr;
    QLabel *lblLynxDPanIDDec = nullptr;
    QPushButton *btnSetPanId = nullptr;
    QPushButton *btnGetPanId = nullptr;
    QLabel *lblLynxDKey = nullptr;
    QLineEdit *edZigbeeAesKey = nullptr;
    QPushButton *btnSetAesKey = nullptr;
    QPushButton *btnGetAesKey = nullptr;
    QLabel *lblLynxDType = nullptr;
    QComboBox *cmbZigbeeDeviceType = nullptr;
    QPushButton *btnSetDeviceType = nullptr;
    QPushButton *btnGetDeviceType = nullptr;

    QGroupBox *gbLynxDState = nullptr;
    std::array<QRadioButton *, kZigbeeStates> RadioButton{};  // RadioButton1 ... 11
    std::array<QLabel *, 4> lblEdit{};
    std::array<QLineEdit *, 4> Edit{};  // Edit1 PAN_ID, Edit2 Channel, Edit3 Parent, Edit4 Short
    QPushButton *btnLynxDInfo = nullptr;
};
