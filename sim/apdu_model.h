#pragma once
// An ISO14443A card behind the reader, from the device's side: the reader activates
// it and reports its UID, selects a DESFire card, and passes command bytes through
// to it. What the card answers is up to the test: answers are queued and used in
// order, and a default answer stands in when none is queued. Requests are read by
// their byte offsets; none of the tool's record builders is used.
#include <QByteArray>
#include <QList>
#include <QObject>

#include <cstdint>
#include <deque>
#include <optional>

#include "sim_types.h"

class SimDevice;

class ApduModel : public QObject {
    Q_OBJECT
public:
    static constexpr uint16_t kActivate = 0x0431;
    static constexpr uint16_t kApdu = 0x0432;
    static constexpr uint16_t kUid = 0x0433;
    static constexpr uint16_t kDesfireSelect = 0x0436;
    static constexpr uint16_t kDesfire = 0x0437;
    static const uint16_t kCommands[5];
    // The reader's request area: a count byte and at most this many command bytes.
    static constexpr int kCommandMax = 66;

    explicit ApduModel(QObject *parent = nullptr);

    // The card state of a device: made on first use, owned by the device, answering
    // the commands above from then on (again after a handler override).
    static ApduModel &attach(SimDevice &device);

    std::optional<SimAnswer> handle(const SimRequest &request);

    // Without a card in the field every command is refused (status 0x4000).
    void setCardInField(bool on) { inField_ = on; }
    // The 8 bytes 0x0433 answers after activation, and the 8 bytes of DESFire select.
    void setUidAnswer(const QByteArray &eight) { uid_ = eight; }
    void setDesfireSelectAnswer(const QByteArray &eight) { desfireSelect_ = eight; }
    // Activations received (0x0431 with byte 0 = 1).
    int activations() const { return activations_; }

    // The card's next answer to a pass-through command; the reader puts the count
    // byte in front.
    void pushAnswer(const QByteArray &cardAnswer);
    // The next answer's data exactly as given, count byte included (a count that
    // promises more than follows, or no data at all).
    void pushRawAnswer(const QByteArray &data) { answers_.push_back(data); }
    // What the card answers when nothing is queued ("90 00" until set).
    void setDefaultAnswer(const QByteArray &cardAnswer) { defaultAnswer_ = cardAnswer; }

    // Command bytes the card received, without the count byte, oldest first, with
    // the code they came with (0x0432 or 0x0437).
    struct Received {
        uint16_t command = 0;
        QByteArray bytes;
    };
    const QList<Received> &received() const { return received_; }

private:
    std::optional<SimAnswer> passThrough(uint16_t command, const QByteArray &d);

    bool inField_ = true;
    QByteArray uid_;
    QByteArray desfireSelect_;
    int activations_ = 0;
    std::deque<QByteArray> answers_;
    QByteArray defaultAnswer_;
    QList<Received> received_;
};
