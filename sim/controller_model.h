#pragma once
// A door controller's own state, from the device's side: a running clock, an event
// log with the read cursor the controller keeps, and the card table addressed by slot
// and by UID. Requests are taken apart by their byte offsets here; the tool's record
// builders are never used, so a fault in them shows up as a wrong answer.
#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <cstdint>
#include <map>
#include <unordered_map>
#include <optional>
#include <vector>

#include "sim_types.h"

class SimDevice;

class ControllerModel : public QObject {
    Q_OBJECT
public:
    static constexpr uint16_t kClock = 0x0501;
    static constexpr uint16_t kLog = 0x8061;
    static constexpr uint16_t kCapacity = 0x8062;
    static constexpr uint16_t kCardAdd = 0x8051;
    static constexpr uint16_t kCardGet = 0x8052;
    static constexpr uint16_t kCardDelete = 0x8053;
    static constexpr uint16_t kCardAutoAdd = 0x8057;
    static const uint16_t kCommands[7];

    explicit ControllerModel(QObject *parent = nullptr);

    // The controller state of a device: made on first use, owned by the device, and
    // answering the commands above from then on (again after any handler override).
    // Tests preset and inspect it here.
    static ControllerModel &attach(SimDevice &device);

    // Answers the commands above; nullopt for any other command.
    std::optional<SimAnswer> handle(const SimRequest &request);

    // ---- Clock: runs from the moment it is set ------------------------------------
    void setClock(const QDateTime &t);
    QDateTime clock() const;
    // Byte 7 of the clock record as the controller answers it (its day of the week).
    static uint8_t clockExtra(const QDateTime &t) { return uint8_t(t.date().dayOfWeek()); }

    // ---- Event log ------------------------------------------------------------------
    struct LogEvent {
        uint8_t type = 1;
        uint8_t format = 1;
        QDateTime time = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5));
        uint64_t uid = 0;
        uint8_t readerId = 1;
        uint8_t channel = 1;
        uint16_t status = 0;
        uint32_t index = 0;  // 0: the next one, as the controller would number it
    };
    // Appends an event and returns its index (1, 2, ... continuing after a delete).
    uint32_t addEvent(LogEvent e);
    int eventCount() const { return int(events_.size()); }
    // Position of the next record "Get LOG" answers with, 0-based into the stored events.
    int logCursor() const { return cursor_; }
    uint32_t logCapacity = 100000;
    uint16_t doorState = 0x0001, diState = 0x0000, doState = 0x0000;

    // ---- Card table -------------------------------------------------------------------
    struct Card {
        uint32_t slot = 0;
        QByteArray record;  // the 96-byte add record as stored
        uint64_t uid() const;
        uint8_t flags() const { return uint8_t(record[48]); }
        QString name() const;
    };
    std::optional<Card> card(uint32_t slot) const;
    std::optional<Card> cardByUid(uint64_t uid) const;
    int cardCount() const { return int(cards_.size()); }
    // Presets a card the way an add by slot would store it.
    void putCard(uint32_t slot, uint64_t uid, const QString &name = QString(), uint8_t flags = 0x11);
    uint32_t cardCapacity = 1000;
    uint32_t cardGroups = 32;
    uint8_t doors = 4, doorType = 1, floors = 0;
    // Newer controllers append to the card-get answer: 88, 104 or 136 bytes.
    int cardGetLength = 88;
    bool autoAddActive() const { return autoAdd_; }

    // A controller that has been in use: count cards in slots 1..count (the table grows
    // to hold them) and count log events, each generated from its number alone, so two
    // runs give the same table and log.
    void fillCards(int count);
    void fillLog(int count);

private:
    std::optional<SimAnswer> clockCommand(const QByteArray &d);
    std::optional<SimAnswer> logCommand(const QByteArray &d);
    std::optional<SimAnswer> capacityCommand(const QByteArray &d);
    std::optional<SimAnswer> cardAdd(const QByteArray &d);
    std::optional<SimAnswer> cardGet(const QByteArray &d);
    std::optional<SimAnswer> cardDelete(const QByteArray &d);
    std::optional<SimAnswer> autoAdd(const QByteArray &d);
    QByteArray logAnswer(int position) const;

    QDateTime clockBase_;
    QElapsedTimer clockRun_;
    std::vector<LogEvent> events_;
    int cursor_ = 0;
    uint32_t nextIndex_ = 1;
    // Every change of the card table goes through these two, which keep the UID index.
    void storeCard(uint32_t slot, const QByteArray &record);
    void eraseCard(uint32_t slot);
    std::map<uint32_t, QByteArray> cards_;  // slot -> record
    std::unordered_map<uint64_t, uint32_t> slotByUid_;
    uint32_t firstFreeHint_ = 1;  // no free slot below it
    bool autoAdd_ = false;
};
