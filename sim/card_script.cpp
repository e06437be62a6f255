/*
 * Feeds a simulated device one read at a time, cycling through the read kinds a model's pages call
 * for. ReadsForPages always starts the list with a card read, and the constructor falls back to
 * card reads alone when given an empty list. Each timer tick presents the next read only when the
 * reader has nothing pending. Every read takes the next running number from number_, and the
 * Wiegand channel, MIFARE UID and PIN are derived from it.
 */
#include "card_script.h"

#include <QString>
#include <QStringList>

#include "card_tech_model.h"
#include "reader_model.h"
#include "sim_device.h"
#include "wiegand_model.h"

std::vector<CardScript::Read> CardScript::ReadsForPages(const char *pages)
{
    // A null page list reads as empty, which gives card reads only.
    const QStringList names = QString::fromLatin1(pages ? pages : "").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::vector<Read> reads{Read::Card};
    if (names.contains(QLatin1String("tsMifareBlock")))
        reads.push_back(Read::Mifare);
    if (names.contains(QLatin1String("tsWiegand")))
        reads.push_back(Read::Wiegand);
    // The keypad page adds two reads: a key sequence first, then a PIN.
    if (names.contains(QLatin1String("tsKeypad"))) {
        reads.push_back(Read::Keys);
        reads.push_back(Read::Pin);
    }
    if (names.contains(QLatin1String("tsDIDO")))
        reads.push_back(Read::Inputs);
    return reads;
}

CardScript::CardScript(SimDevice &device, std::vector<Read> reads, QObject *parent)
    : QObject(parent), device_(device), reads_(std::move(reads))
{
    if (reads_.empty())
        reads_.push_back(Read::Card);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (ReaderModel::attach(device_).pending() == 0)
            presentNext();
    });
}

void CardScript::presentNext()
{
    ReaderModel &reader = ReaderModel::attach(device_);
    const Read read = reads_[next_];
    next_ = (next_ + 1) % reads_.size();
    const uint64_t number = number_++;
    switch (read) {
    case Read::Card: reader.pushCard(number); break;
    case Read::Mifare: {
        CardTechModel &card = CardTechModel::attach(device_);
        card.setMifareInField(true);
        // The number fills the UID's low bytes: 0x1000 gives 0x04A1B2C3D41000. Numbers past 0xFFFF
        // overlap the fixed bytes.
        card.presentMifare(0x04A1B2C3D40000ull | number);
        break;
    }
    case Read::Wiegand: {
        const int channel = int(number % WiegandModel::kChannels) + 1;
        WiegandModel::attach(device_).pushCard(WiegandModel::channelMask(channel), number);
        break;
    }
    case Read::Keys: reader.pushKeys("1234#"); break;
    // The PIN is the number's last four decimal digits, zero-padded: 4096 gives "4096" and 12
    // gives "0012".
    case Read::Pin: reader.pushPin(QByteArray::number(qulonglong(number % 10000)).rightJustified(4, '0')); break;
    case Read::Inputs:
        // Only bit 0 is flipped, so successive input reads alternate between 1 and 0.
        inputs_ ^= 0x0001;
        reader.pushInputs(inputs_);
        break;
    }
}
