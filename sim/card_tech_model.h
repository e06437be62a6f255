#pragma once
// The cards a reader holds in its field, from the device's side: a MIFARE Classic card
// (40 sectors of 4 blocks, keys A and B in each sector trailer), the sector keys the
// reader keeps in its EEPROM, and an ISO15693 vicinity card of 4-byte blocks. The
// reader's ID sector setting is a settings record of the Get/Set rule. Requests are
// read by their byte offsets; none of the tool's record builders is used.
#include <QByteArray>
#include <QList>
#include <QObject>

#include <array>
#include <cstdint>
#include <optional>

#include "sim_types.h"

class ReaderModel;
class SimDevice;

class CardTechModel : public QObject {
    Q_OBJECT
public:
    static constexpr uint16_t kIdSector = 0x0401;
    static constexpr uint16_t kEepromKey = 0x0402;
    static constexpr uint16_t kReadBlock = 0x0403;
    static constexpr uint16_t kWriteBlock = 0x0404;
    static constexpr uint16_t kVicinityRead = 0x0411;
    static constexpr uint16_t kVicinityWrite = 0x0412;
    static const uint16_t kCommands[5];

    // The poll record type of a MIFARE card (answer to 0x0101).
    static constexpr uint16_t kTypeMifare = 0x0201;

    static constexpr int kSectors = 40;
    static constexpr int kBlocksPerSector = 4;
    static constexpr int kVicinityBlocks = 64;
    // The key the tool offers by default; the simulated card leaves the factory with it.
    static const QByteArray kDefaultCardKey;
    // An EEPROM slot never written holds the transport key.
    static const QByteArray kBlankEepromKey;

    explicit CardTechModel(QObject *parent = nullptr);

    // The card state of a device: made on first use, owned by the device, answering
    // the commands above from then on (again after a handler override).
    static CardTechModel &attach(SimDevice &device);

    std::optional<SimAnswer> handle(const SimRequest &request);

    // ---- MIFARE card ----------------------------------------------------------------
    // Without a card in the field block access is refused (status 0x4000).
    void setMifareInField(bool on) { mifareInField_ = on; }
    bool mifareInField() const { return mifareInField_; }
    // The card's UID, also in bytes 8-15 of every block answer (least significant
    // first, as in the poll record).
    void setMifareUid(uint64_t uid);
    uint64_t mifareUid() const { return mifareUid_; }
    // A MIFARE card shows up: the next poll that reaches it in the reader's queue
    // answers record type 0x0201 with this UID, and the card in the field gets it.
    void presentMifare(uint64_t uid);

    // 16 bytes of one block as the card holds it (the trailer with both keys).
    QByteArray block(int sector, int block) const;
    void setBlock(int sector, int block, const QByteArray &sixteen);
    // Keys A and B of a sector: 6 bytes each, kept in the sector trailer.
    void setSectorKeys(int sector, const QByteArray &keyA, const QByteArray &keyB);
    QByteArray sectorKey(int sector, bool keyB) const;

    // Keys the reader keeps for a sector (6 bytes).
    QByteArray eepromKey(int sector, bool keyB) const;
    void setEepromKey(int sector, bool keyB, const QByteArray &key);

    // Block accesses that reached the card, oldest first.
    struct Access {
        bool write = false;
        bool keyB = false;
        bool eeprom = false;
        int sector = 0;
        int block = 0;
        bool authenticated = false;
    };
    const QList<Access> &accesses() const { return accesses_; }

    // ---- ISO15693 card --------------------------------------------------------------
    void setVicinityInField(bool on) { vicinityInField_ = on; }
    void setVicinityUid(const QByteArray &eight) { vicinityUid_ = eight.left(8).leftJustified(8, '\0'); }
    QByteArray vicinityUid() const { return vicinityUid_; }
    QByteArray vicinityBlock(int block) const;
    void setVicinityBlock(int block, const QByteArray &four);

private:
    std::optional<SimAnswer> blockAccess(const QByteArray &d, bool write);
    std::optional<SimAnswer> eepromKeyCommand(const QByteArray &d);
    std::optional<SimAnswer> vicinity(const QByteArray &d, bool write);
    QByteArray blockAnswer(const QByteArray &d, const QByteArray &data) const;
    QByteArray readBlockAsCardShowsIt(int sector, int block) const;

    ReaderModel *reader_ = nullptr;
    bool mifareInField_ = true;
    uint64_t mifareUid_ = 0x0000000012345678ull;
    std::array<QByteArray, kSectors * kBlocksPerSector> blocks_;
    std::array<QByteArray, kSectors * 2> eepromKeys_;
    QList<Access> accesses_;
    bool vicinityInField_ = true;
    QByteArray vicinityUid_;
    QByteArray vicinity_;
};
