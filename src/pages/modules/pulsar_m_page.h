/*
 * Holds the page's widgets and the four button slots; the channel panels live by value in
 * channels_, one Channel of widget pointers per exciter channel, created by makeChannel and read
 * or filled by channelForms and showChannels.
 */
#pragma once
// EXCITER(PulsarM): the eight-channel exciter's operating mode and, per channel, its
// enable flag, ID, delay and power.
#include <array>

#include "exciter_records.h"
#include "ui/page.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class PulsarMPage : public Page {
    Q_OBJECT
public:
    explicit PulsarMPage(PageHost &host, QWidget *parent = nullptr);
    void loadDefaults() override;

public slots:
    void btnGetM8ModeClick();
    void btnSetM8ModeClick();
    void btnGetM8Click();
    void btnSetM8Click();

private:
    // One channel panel pnM8Ch<n>.
    struct Channel {
        QGroupBox *pnM8Ch = nullptr;
        QCheckBox *chkM8En = nullptr;
        QLabel *lblM8ID = nullptr;
        QLineEdit *edM8ID = nullptr;
        QLabel *lblM8Delay = nullptr;
        QLineEdit *edM8Delay = nullptr;
        QLabel *lblM8Power = nullptr;
        QLineEdit *edM8Power = nullptr;
    };
    // n is the 1-based channel number used in the widget names, the CH# title and the default ID.
    Channel makeChannel(QWidget *parent, int n);
    ExciterChannelForms channelForms() const;
    void showChannels(const ExciterChannelForms &f);
    void showMode(ListChoice mode);

    QGroupBox *gbM8Mode = nullptr;
    QComboBox *cmbM8Mode = nullptr;
    QPushButton *btnGetM8Mode = nullptr;
    QPushButton *btnSetM8Mode = nullptr;

    QGroupBox *gbM8Channel = nullptr;
    // Indexed from 0 while names and titles count from 1: channels_[0] holds the widgets of
    // pnM8Ch1.
    std::array<Channel, kExciterChannelCount> channels_;
    QLabel *lblM8Note = nullptr;
    QPushButton *btnGetM8 = nullptr;
    QPushButton *btnSetM8 = nullptr;
};
