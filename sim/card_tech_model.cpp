#include "card_tech_model.h"

#include "reader_model.h"
#include "sim_device.h"

const uint16_t CardTechModel::kCommands[5] = {kEepromKey, kReadBlock, kWriteBlock, kVicinityRead,
                                              kVicinityWrite};
const QByteArray CardTechModel::kDefaultCardKey = QByteArray::fromHex("A0B1C2D3E4F5");
const QByteArray CardTechModel::kBlankEepromKey = QByteArray(6, char(0xFF));

namespace {

constexpr uint8_t kKeyA = 0x60;
constexpr uint8_t kKeyB = 0x61;
constexpr int kBlockSize = 16;
constexpr int kKeySize = 6;
constexpr int kAccessEeprom = 16;  // block request with the key taken from EEPROM
constexpr int kAccessKey = 24;     // with the key in bytes 16-21
constexpr int kVicinityBlockSize = 4;
// Access bits of a trailer as cards leave the factory: key B readable, keys change
// with key B.
const QByteArray kAccessBits = QByteArray::fromHex("FF078069");

uint8_t At(const QByteArray &d, int i) { return uint8_t(d.at(i)); }

SimAnswer Refused() { return SimAnswer{SimStatus::DataError, {}}; }

int Index(int sector, int block) { return sector * CardTechModel::kBlocksPerSector + block; }

bool ValidBlock(int sector, int block)
{
    return sector >= 0 && sector < CardTechModel::kSectors && block >= 0 &&
           block < CardTechModel::kBlocksPerSector;
}

}  // namespace

CardTechModel::CardTechModel(QObject *parent) : QObject(parent)
{
    for (int s = 0; s < kSectors; ++s) {
        for (int b = 0; b < kBlocksPerSector - 1; ++b)
            blocks_[size_t(Index(s, b))] = QByteArray(kBlockSize, '\0');
        blocks_[size_t(Index(s, kBlocksPerSector - 1))] = kDefaultCardKey + kAccessBits + kDefaultCardKey;
    }
    eepromKeys_.fill(kBlankEepromKey);
    setMifareUid(mifareUid_);
    vicinityUid_ = QByteArray::fromHex("E004015012345678");
    vicinity_ = QByteArray(kVicinityBlocks * kVicinityBlockSize, '\0');
}

CardTechModel &CardTechModel::attach(SimDevice &device)
{
    auto *model = device.findChild<CardTechModel *>(QString(), Qt::FindDirectChildrenOnly);
    if (!model) {
        model = new CardTechModel(&device);
        model->reader_ = &ReaderModel::attach(device);
        // Where the reader finds the card number: key A, sector 0, block 0, start 0,
        // 4 bytes, not reversed, LED on a key error.
        if (device.record(kIdSector) == QByteArray(8, '\0'))
            device.setRecord(kIdSector, QByteArray::fromHex("0000000004000100"));
        device.nameRecord(kIdSector, QStringLiteral("ID sector"));
        // Keys A and B of each sector, as loaded into the reader's EEPROM.
        device.addStateRecords(model, [model] {
            QList<SimStateRecord> list;
            for (int s = 0; s < kSectors; ++s) {
                list.append({SimStateKey(kEepromKey, QString::asprintf("EEPROM keys sector %02d", s)), 2 * kKeySize,
                             [model, s] { return model->eepromKey(s, false) + model->eepromKey(s, true); },
                             [model, s](const QByteArray &d) {
                                 model->setEepromKey(s, false, d.left(kKeySize));
                                 model->setEepromKey(s, true, d.mid(kKeySize));
                                 return true;
                             }});
            }
            return list;
        });
    }
    for (uint16_t command : kCommands)
        device.setHandler(command, [model](const SimRequest &r) { return model->handle(r); });
    return *model;
}

std::optional<SimAnswer> CardTechModel::handle(const SimRequest &r)
{
    switch (r.command) {
    case kEepromKey: return eepromKeyCommand(r.data);
    case kReadBlock: return blockAccess(r.data, false);
    case kWriteBlock: return blockAccess(r.data, true);
    case kVicinityRead: return vicinity(r.data, false);
    case kVicinityWrite: return vicinity(r.data, true);
    default: return std::nullopt;
    }
}

// ---- MIFARE card ---------------------------------------------------------------------

void CardTechModel::presentMifare(uint64_t uid)
{
    setMifareUid(uid);
    if (reader_)
        reader_->pushCard(uid, kTypeMifare);
}

QByteArray CardTechModel::block(int sector, int block) const
{
    return ValidBlock(sector, block) ? blocks_[size_t(Index(sector, block))] : QByteArray();
}

void CardTechModel::setBlock(int sector, int block, const QByteArray &sixteen)
{
    if (ValidBlock(sector, block))
        blocks_[size_t(Index(sector, block))] = sixteen.left(kBlockSize).leftJustified(kBlockSize, '\0');
}

void CardTechModel::setSectorKeys(int sector, const QByteArray &keyA, const QByteArray &keyB)
{
    QByteArray t = block(sector, kBlocksPerSector - 1);
    if (t.isEmpty())
        return;
    t.replace(0, kKeySize, keyA.left(kKeySize).leftJustified(kKeySize, '\0'));
    t.replace(10, kKeySize, keyB.left(kKeySize).leftJustified(kKeySize, '\0'));
    setBlock(sector, kBlocksPerSector - 1, t);
}

QByteArray CardTechModel::sectorKey(int sector, bool keyB) const
{
    return block(sector, kBlocksPerSector - 1).mid(keyB ? 10 : 0, kKeySize);
}

QByteArray CardTechModel::eepromKey(int sector, bool keyB) const
{
    if (sector < 0 || sector >= kSectors)
        return {};
    return eepromKeys_[size_t(sector * 2 + (keyB ? 1 : 0))];
}

void CardTechModel::setEepromKey(int sector, bool keyB, const QByteArray &key)
{
    if (sector >= 0 && sector < kSectors)
        eepromKeys_[size_t(sector * 2 + (keyB ? 1 : 0))] = key.left(kKeySize).leftJustified(kKeySize, '\0');
}

// Key type 0x60/0x61, sector, then the six key bytes.
std::optional<SimAnswer> CardTechModel::eepromKeyCommand(const QByteArray &d)
{
    if (d.size() != 8 || (At(d, 0) != kKeyA && At(d, 0) != kKeyB) || At(d, 1) >= kSectors)
        return Refused();
    setEepromKey(At(d, 1), At(d, 0) == kKeyB, d.mid(2, kKeySize));
    return SimAnswer{SimStatus::Ok, d};
}

// A card shows key A of a trailer as zeros; everything else as it is.
QByteArray CardTechModel::readBlockAsCardShowsIt(int sector, int block) const
{
    QByteArray b = this->block(sector, block);
    if (block == kBlocksPerSector - 1)
        b.replace(0, kKeySize, QByteArray(kKeySize, '\0'));
    return b;
}

// Key type, sector and block as asked, the card's UID in 8-15, the block in 16-31.
QByteArray CardTechModel::blockAnswer(const QByteArray &d, const QByteArray &data) const
{
    QByteArray a(16, '\0');
    a[0] = d[0];
    a[1] = d[1];
    a[2] = d[2];
    for (int k = 0; k < 8; ++k)
        a[8 + k] = char(mifareUid_ >> (8 * k));
    return a + data;
}

// Key type 0x60/0x61, sector, block, zeros to byte 15; the key in 16-21 unless the
// reader takes it from EEPROM (16 bytes); a write adds the 16 block bytes.
std::optional<SimAnswer> CardTechModel::blockAccess(const QByteArray &d, bool write)
{
    const int extra = write ? kBlockSize : 0;
    const bool eeprom = d.size() == kAccessEeprom + extra;
    if (!eeprom && d.size() != kAccessKey + extra)
        return Refused();
    const uint8_t type = At(d, 0);
    const int sector = At(d, 1);
    const int blk = At(d, 2);
    if ((type != kKeyA && type != kKeyB) || !ValidBlock(sector, blk))
        return Refused();
    if (!mifareInField_)
        return Refused();
    const bool keyB = type == kKeyB;
    const QByteArray key = eeprom ? eepromKey(sector, keyB) : d.mid(kAccessEeprom, kKeySize);
    const bool authenticated = key == sectorKey(sector, keyB);
    appendBounded(accesses_, Access{write, keyB, eeprom, sector, blk, authenticated});
    if (!authenticated)
        return Refused();
    if (write) {
        // The manufacturer block cannot be written.
        if (sector == 0 && blk == 0)
            return Refused();
        setBlock(sector, blk, d.right(kBlockSize));
    }
    return SimAnswer{SimStatus::Ok, blockAnswer(d, readBlockAsCardShowsIt(sector, blk))};
}

void CardTechModel::setMifareUid(uint64_t uid)
{
    mifareUid_ = uid;
    // Block 0 starts with the UID and its check byte.
    QByteArray b0 = blocks_[0];
    uint8_t bcc = 0;
    for (int k = 0; k < 4; ++k) {
        b0[k] = char(uid >> (8 * k));
        bcc ^= uint8_t(b0[k]);
    }
    b0[4] = char(bcc);
    blocks_[0] = b0;
}

// ---- ISO15693 card --------------------------------------------------------------------

QByteArray CardTechModel::vicinityBlock(int block) const
{
    if (block < 0 || block >= kVicinityBlocks)
        return {};
    return vicinity_.mid(block * kVicinityBlockSize, kVicinityBlockSize);
}

void CardTechModel::setVicinityBlock(int block, const QByteArray &four)
{
    if (block >= 0 && block < kVicinityBlocks)
        vicinity_.replace(block * kVicinityBlockSize, kVicinityBlockSize,
                          four.left(kVicinityBlockSize).leftJustified(kVicinityBlockSize, '\0'));
}

// First block, count minus one, six zeros; a write adds count x 4 bytes. Both answer
// the header, the card's UID in 8-15 and the blocks from 16 on.
std::optional<SimAnswer> CardTechModel::vicinity(const QByteArray &d, bool write)
{
    if (d.size() < 8)
        return Refused();
    const int first = At(d, 0);
    const int count = At(d, 1) + 1;
    const int expected = 8 + (write ? count * kVicinityBlockSize : 0);
    if (d.size() != expected || first + count > kVicinityBlocks || !vicinityInField_)
        return Refused();
    if (write)
        vicinity_.replace(first * kVicinityBlockSize, count * kVicinityBlockSize, d.mid(8));
    QByteArray a = d.left(8);
    for (int k = 2; k < 8; ++k)
        a[k] = 0;
    return SimAnswer{SimStatus::Ok, a + vicinityUid_ + vicinity_.mid(first * kVicinityBlockSize,
                                                                     count * kVicinityBlockSize)};
}
