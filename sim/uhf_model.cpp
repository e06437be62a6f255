/*
 * Simulates a UHF reader's two commands on a SimDevice. attach() makes one model per device, sends
 * both command codes to handle(), and exposes the ID block, power and band as state records.
 * handle() answers the ID-block Get/Set itself. For text commands it checks the carrying rules,
 * records the text, passes it to run() and wraps run()'s reply with Framed(). run() parses read,
 * write, power and band commands against the three banks and the power and band fields. Any parse
 * failure yields nullopt, which handle() turns into a data error.
 */
#include "uhf_model.h"
#include "sim_bytes.h"

#include "sim_device.h"

#include <QString>

namespace {

constexpr int kIdBlockSize = 8;
constexpr int kBlock = 8;
// Words each bank holds: the EPC bank with CRC and PC words, a TID, a user area
// reaching the last address the tool offers plus its longest read.
constexpr int kEpcWords = 32, kTidWords = 12, kUserWords = 1044;

SimAnswer refused() { return SimAnswer{SimStatus::DataError, {}}; }

// The answer as the module frames it: count, text, CR LF, zeros to whole blocks.
QByteArray Framed(const QByteArray &text)
{
    const QByteArray t = text + "\r\n";
    QByteArray a;
    appendU16(a, uint16_t(t.size()));
    a += t;
    // Pads to the next multiple of 8. For example "W0" gives t of 4 bytes and a of 6, so 2 zeros
    // are added for 8. A size already on a block boundary gets (8 - 0) % 8 = 0 zeros.
    a.append(QByteArray((kBlock - int(a.size()) % kBlock) % kBlock, '\0'));
    return a;
}

// A decimal number as the module takes it: digits only, no leading zero.
std::optional<int> Decimal(const QByteArray &t)
{
    // At most 5 digits keeps v at or below 99999, well inside int. "0" alone is accepted, "01" is
    // not.
    if (t.isEmpty() || t.size() > 5 || (t.size() > 1 && t[0] == '0'))
        return std::nullopt;
    int v = 0;
    for (char c : t) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

bool IsHex(const QByteArray &t)
{
    for (char c : t)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')))
            return false;
    // An empty string passes the loop untouched, so it is rejected here.
    return !t.isEmpty();
}

}  // namespace

UhfModel::UhfModel(QObject *parent) : QObject(parent)
{
    // EPC reading of 4 words from word 2, 8 bytes reported, same-tag delay 50, LED.
    idBlock_ = QByteArray::fromHex("0002040008000132");
    QByteArray epc(kEpcWords * 2, '\0');
    // These 16 bytes fill the first 8 words of the 32-word bank; the rest stays zero.
    epc.replace(0, 16, QByteArray::fromHex("A1B23000E2003412013AF00000001234"));
    memory_[Epc] = epc;
    QByteArray tid(kTidWords * 2, '\0');
    tid.replace(0, 8, QByteArray::fromHex("E2003412013AF000"));
    memory_[Tid] = tid;
    memory_[User] = QByteArray(kUserWords * 2, '\0');
}

UhfModel &UhfModel::attach(SimDevice &device)
{
    // A second attach on the same device returns the first model, so the handlers and state
    // records are registered once per device.
    if (auto *existing = device.findChild<UhfModel *>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    auto *model = new UhfModel(&device);
    // Both codes share handle(), which tells them apart by command. The lambda holds the raw model
    // pointer; the model is a child of the device.
    for (uint16_t command : {kIdBlock, kText})
        device.setHandler(command, [model](const SimRequest &r) { return model->handle(r); });
    // Power and band are set with text commands; they are kept as one byte each.
    device.addStateRecords(model, [model, &device] {
        const auto byte = [model](const char *name, int UhfModel::*value, int lo, int hi) {
            return SimStateRecord{SimStateKey(kText, QLatin1String(name)), 1, [=] { return QByteArray(1, char(model->*value)); },
                                  [=](const QByteArray &d) {
                                      // A value outside lo..hi is rejected and the field keeps its
                                      // value. For example power 0x1C fails against kPowerMax
                                      // 0x1B.
                                      if (At(d, 0) < lo || At(d, 0) > hi) return false;
                                      model->*value = At(d, 0);
                                      return true;
                                  }};
        };
        return QList<SimStateRecord>{SimWireRecord(device, QStringLiteral("ID block"), kIdBlock, kIdBlockSize),
                                     byte("power", &UhfModel::power_, 0, kPowerMax), byte("band", &UhfModel::band_, 1, kBands)};
    });
    return *model;
}

std::optional<SimAnswer> UhfModel::handle(const SimRequest &r)
{
    const QByteArray &d = r.data;
    if (r.command == kIdBlock) {
        // An 8-byte payload is a Set and an empty one a Get. Both answer with the block as it now
        // stands. A Set whose byte 0, 5 or 6 exceeds 3 is refused and stores nothing.
        if (d.size() == kIdBlockSize) {
            if (At(d, 0) > 3 || At(d, 5) > 3 || At(d, 6) > 3)
                return refused();
            idBlock_ = d;
        } else if (!d.isEmpty()) {
            return refused();
        }
        return SimAnswer{SimStatus::Ok, idBlock_};
    }
    if (r.command != kText)
        return std::nullopt;

    // Carrying rules: count, text ending in CR, then only zeros up to whole blocks.
    if (d.size() < kBlock || d.size() % kBlock != 0)
        return refused();
    // For example, "R1,2,4" plus CR is 7 bytes, so count is 7 and end is 9; a 16-byte payload then
    // ends in 7 zeros. Eight or more trailing bytes mean a whole spare block, which is refused.
    const int count = U16(d, 0);
    const int end = 2 + count;
    if (count < 1 || end > int(d.size()) || (int(d.size()) - end) >= kBlock || d[end - 1] != '\r')
        return refused();
    for (int i = end; i < int(d.size()); ++i)
        if (d[i] != '\0')
            return refused();
    // The text is cut before its CR (count - 1 bytes) and recorded before it runs, so refused
    // texts appear in texts() too.
    const QByteArray text = d.mid(2, count - 1);
    texts_.append(text);
    const auto answer = run(text);
    if (!answer)
        return refused();
    return SimAnswer{SimStatus::Ok, Framed(*answer)};
}

std::optional<QByteArray> UhfModel::run(const QByteArray &text)
{
    // Shorter than two characters cannot be any command, and text[0] is then in range.
    if (text.size() < 2)
        return std::nullopt;
    const char op = text[0];
    if (op == 'R' || op == 'W') {
        // For example, "R2,0,4" splits into "2", "0", "4". Character '2' gives bank index 1 (TID),
        // and words 0-3 are 8 bytes from byte 0. The answer is R0 followed by 16 upper-case hex
        // digits.
        const QList<QByteArray> parts = text.mid(1).split(',');
        if (parts.size() != (op == 'R' ? 3 : 4) || parts[0].size() != 1)
            return std::nullopt;
        const int bank = parts[0][0] - '1';
        const auto address = Decimal(parts[1]);
        const auto length = Decimal(parts[2]);
        if (bank < 0 || bank > 2 || !address || !length || *length < 1)
            return std::nullopt;
        QByteArray &mem = memory_[size_t(bank)];
        const int from = *address * 2, bytes = *length * 2;
        // A read or write must lie wholly inside the bank. Decimal caps both numbers at 99999, so
        // from + bytes cannot overflow.
        if (from + bytes > int(mem.size()))
            return std::nullopt;
        if (op == 'R')
            return "R0" + mem.mid(from, bytes).toHex().toUpper();
        // A write needs exactly four hex digits per word, so fromHex yields exactly `bytes` bytes
        // and the bank keeps its size.
        if (!IsHex(parts[3]) || parts[3].size() != bytes * 2)
            return std::nullopt;
        mem.replace(from, bytes, QByteArray::fromHex(parts[3]));
        return QByteArray("W0");
    }
    // Power is answered as two upper-case hex digits, band as two decimal digits.
    if (text == "N0,00")
        return "N0" + QString::asprintf("%02X", power_).toLatin1();
    if (text == "N4,00")
        return "N4" + QString::asprintf("%02d", band_).toLatin1();
    // "N1,hh" sets power from two hex digits. For example "N1,1B" stores 27, which equals
    // kPowerMax, and answers N11B; "N1,1C" is refused.
    if (text.startsWith("N1,") && text.size() == 5 && IsHex(text.mid(3))) {
        const int p = text.mid(3).toInt(nullptr, 16);
        if (p > kPowerMax)
            return std::nullopt;
        power_ = p;
        return "N1" + QString::asprintf("%02X", power_).toLatin1();
    }
    // "N5,0d" accepts d from '1' to '5' (kBands) and stores 1..5. The answer repeats it as two
    // decimal digits, e.g. N505.
    if (text.startsWith("N5,0") && text.size() == 5 && text[4] >= '1' && text[4] < '1' + kBands) {
        band_ = text[4] - '0';
        return "N5" + QString::asprintf("%02d", band_).toLatin1();
    }
    return std::nullopt;
}
