/*
 * Builds the exciter page from a mode group and a grid of per-channel panels, and wires two
 * get/set button pairs to exchanges through host_.ask. A set first passes the form to a builder
 * from exciter_records, which either fills a fixed-size record or returns the refused field. On a
 * refusal the error is shown and nothing is sent. A get sends only the command, or a small read
 * header for the channels. Gets and sets decode the answer with the same decoder, so after a set
 * the controls show what the device reports back.
 */
#include "pulsar_m_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/controls.h"
#include "ui/device_values.h"
#include "ui/page_layout.h"

namespace {

// Appends n in decimal, so Numbered("edM8ID", 3) gives "edM8ID3"; this gives each channel's
// widgets a distinct object name.
QByteArray Numbered(const char *name, int n) { return QByteArray(name) + QByteArray::number(n); }

}  // namespace

PulsarMPage::PulsarMPage(PageHost &host, QWidget *parent) : Page(host, "tsPulsarM", parent)
{
    gbM8Mode = MakeGroup(this, "gbM8Mode", QString());
    // Index 0 is "Loop", the same index loadDefaults restores, and it is the index passed to
    // BuildExciterM8Mode.
    cmbM8Mode = MakeCombo(gbM8Mode, "cmbM8Mode", {QStringLiteral("Loop"), QStringLiteral("Synchronous")}, 0);
    btnGetM8Mode = MakeButton(gbM8Mode, "btnGetM8Mode", QStringLiteral("Get"));
    btnSetM8Mode = MakeButton(gbM8Mode, "btnSetM8Mode", QStringLiteral("Set Exciter Mode"));
    auto *mode = new QHBoxLayout(gbM8Mode);
    mode->addWidget(cmbM8Mode);
    mode->addWidget(btnGetM8Mode);
    mode->addWidget(btnSetM8Mode);
    mode->addStretch(1);

    gbM8Channel = MakeGroup(this, "gbM8Channel", QStringLiteral("Channel paramater"));
    auto *grid = new QGridLayout(gbM8Channel);
    for (int i = 0; i < int(kExciterChannelCount); ++i) {
        channels_[size_t(i)] = makeChannel(gbM8Channel, i + 1);
        // Channel i goes to row i / 4, column i % 4: i = 4 (CH#5) lands at row 1, column 0, so the
        // panels fill rows four across.
        grid->addWidget(channels_[size_t(i)].pnM8Ch, i / 4, i % 4);
    }
    lblM8Note = MakeLabel(gbM8Channel, "lblM8Note", QStringLiteral("Delay unit is 10ms , Power level is 0~9 ."));
    btnGetM8 = MakeButton(gbM8Channel, "btnGetM8", QStringLiteral("Get"));
    btnSetM8 = MakeButton(gbM8Channel, "btnSetM8", QStringLiteral("Set channel parameter"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lblM8Note);
    buttons->addStretch(1);
    buttons->addWidget(btnGetM8);
    buttons->addWidget(btnSetM8);
    // Row 2 is the row below two rows of four panels, and the button row spans all four columns.
    grid->addLayout(buttons, 2, 0, 1, 4);

    auto *outer = new QVBoxLayout(ScrollBody(this));
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(gbM8Mode);
    outer->addWidget(gbM8Channel);
    outer->addStretch(1);

    BindGet(this, btnGetM8Mode, [this] { btnGetM8ModeClick(); });
    BindSet(this, btnSetM8Mode, [this] { btnSetM8ModeClick(); });
    BindGet(this, btnGetM8, [this] { btnGetM8Click(); });
    BindSet(this, btnSetM8, [this] { btnSetM8Click(); });
}

PulsarMPage::Channel PulsarMPage::makeChannel(QWidget *parent, int n)
{
    Channel c;
    c.pnM8Ch = MakeGroup(parent, Numbered("pnM8Ch", n).constData(), QStringLiteral("CH#%1").arg(n));
    QWidget *p = c.pnM8Ch;
    c.chkM8En = MakeCheck(p, Numbered("chkM8En", n).constData(), QStringLiteral("Enabled"), true);
    c.lblM8ID = MakeLabel(p, Numbered("lblM8ID", n).constData(), QStringLiteral("ID:"));
    // At construction the ID is the bare channel number ("3"), while loadDefaults pads it to four
    // digits ("0003").
    c.edM8ID = MakeEdit(p, Numbered("edM8ID", n).constData(), QString::number(n), 4);
    c.lblM8Delay = MakeLabel(p, Numbered("lblM8Delay", n).constData(), QStringLiteral("Delay:"));
    c.edM8Delay = MakeEdit(p, Numbered("edM8Delay", n).constData(), QStringLiteral("15"), 3);
    c.lblM8Power = MakeLabel(p, Numbered("lblM8Power", n).constData(), QStringLiteral("Power:"));
    c.edM8Power = MakeEdit(p, Numbered("edM8Power", n).constData(), QStringLiteral("5"), 1);
    c.edM8ID->setMaximumWidth(50);
    c.edM8Delay->setMaximumWidth(50);
    c.edM8Power->setMaximumWidth(50);
    // Two rows per channel, so eight channels fit the page's height.
    auto *grid = new QGridLayout(c.pnM8Ch);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(4);
    grid->addWidget(c.chkM8En, 0, 0, 1, 2);
    grid->addWidget(c.lblM8ID, 0, 2);
    grid->addWidget(c.edM8ID, 0, 3);
    grid->addWidget(c.lblM8Delay, 1, 0);
    grid->addWidget(c.edM8Delay, 1, 1);
    grid->addWidget(c.lblM8Power, 1, 2);
    grid->addWidget(c.edM8Power, 1, 3);
    return c;
}

void PulsarMPage::loadDefaults()
{
    cmbM8Mode->setCurrentIndex(0);
    for (int i = 0; i < int(kExciterChannelCount); ++i) {
        const Channel &c = channels_[size_t(i)];
        c.chkM8En->setChecked(true);
        // The width 4, base 10 and fill '0' pad the 1-based number: i = 0 gives "0001", i = 11
        // gives "0012".
        c.edM8ID->setText(QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0')));
        c.edM8Delay->setText(QStringLiteral("15"));
        c.edM8Power->setText(QStringLiteral("5"));
    }
}

// ---- Mode ----------------------------------------------------------------------------

void PulsarMPage::showMode(ListChoice mode) { host_.ShowListChoice(cmbM8Mode, mode); }

void PulsarMPage::btnGetM8ModeClick()
{
    // A read sends the command without a record; when the decoder yields nothing, the list keeps
    // its current selection.
    if (const auto m = host_.ask(kExciterM8Mode, DecodeExciterM8Mode))
        showMode(*m);
}

void PulsarMPage::btnSetM8ModeClick()
{
    uint8_t rec[kExciterRecordSize];
    // The builder refuses the index or fills rec; returning here means a refused form never
    // reaches the device.
    if (const auto bad = BuildExciterM8Mode(cmbM8Mode->currentIndex(), rec))
        return host_.ShowConversionError(*bad);
    if (const auto m = host_.ask(kExciterM8Mode, rec, DecodeExciterM8Mode))
        showMode(*m);
}

// ---- Channels ------------------------------------------------------------------------

ExciterChannelForms PulsarMPage::channelForms() const
{
    // Each panel's check state and raw edit texts are copied unparsed; range checks happen only in
    // BuildExciterChannels.
    ExciterChannelForms f;
    for (size_t i = 0; i < f.size(); ++i) {
        const Channel &c = channels_[i];
        f[i] = ExciterChannelForm{c.chkM8En->isChecked(), S(c.edM8ID), S(c.edM8Delay), S(c.edM8Power)};
    }
    return f;
}

void PulsarMPage::showChannels(const ExciterChannelForms &f)
{
    for (size_t i = 0; i < f.size(); ++i) {
        const Channel &c = channels_[i];
        ShowDevice(c.chkM8En, f[i].enabled);
        ShowDevice(c.edM8ID, Q(f[i].id));
        ShowDevice(c.edM8Delay, Q(f[i].delay));
        ShowDevice(c.edM8Power, Q(f[i].power));
    }
}

void PulsarMPage::btnGetM8Click()
{
    uint8_t header[kExciterRecordSize];
    // Unlike the mode read, the channel read carries a header record of kExciterRecordSize built
    // here.
    BuildExciterChannelsRead(header);
    if (const auto f = host_.ask(kExciterChannels, header, DecodeExciterChannels))
        showChannels(*f);
}

void PulsarMPage::btnSetM8Click()
{
    // The set record has its own size, kExciterChannelsSize, since it carries every channel's
    // fields in one request.
    uint8_t rec[kExciterChannelsSize];
    if (const auto bad = BuildExciterChannels(channelForms(), rec))
        return host_.ShowConversionError(*bad);
    if (const auto f = host_.ask(kExciterChannels, rec, DecodeExciterChannels))
        showChannels(*f);
}
