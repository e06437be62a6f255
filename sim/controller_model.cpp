/*
 * Plays a door controller for the simulator. attach hangs one ControllerModel under a SimDevice
 * and routes seven command codes to handle, which passes each request to one method per command.
 * Each method checks the request's exact size and selector bytes, changes the model's state and
 * builds a fixed-layout answer. Malformed card add, get and delete requests get an Ok answer with
 * a zero verdict; the others get a DataError status. Card records sit in cards_ by slot, with
 * slotByUid_ as the reverse index, and every change goes through storeCard and eraseCard to keep
 * the two in step. Event numbers come from nextIndex_, which clearing the log leaves alone.
 */
#include "controller_model.h"
#include "sim_bytes.h"

#include "sim_device.h"

const uint16_t ControllerModel::kCommands[7] = {kClock,   kLog,        kCapacity,   kCardAdd,
                                                kCardGet, kCardDelete, kCardAutoAdd};

namespace {

SimAnswer Data(const QByteArray &d) { return SimAnswer{SimStatus::Ok, d}; }
SimAnswer Refused() { return SimAnswer{SimStatus::DataError, {}}; }

// The 8-byte verdict of card adds and deletes: D[0] = 1 done, 0 refused.
SimAnswer Verdict(bool done, uint32_t slot = 0)
{
    QByteArray d(8, '\0');
    d[0] = char(done ? 1 : 0);
    Put32(d, 1, slot);
    return Data(d);
}

}  // namespace

ControllerModel::ControllerModel(QObject *parent) : QObject(parent)
{
    setClock(QDateTime::currentDateTime());
}

ControllerModel &ControllerModel::attach(SimDevice &device)
{
    // Only a direct child counts, which gives one model per device. The model is made with the
    // device as parent, so it lives as long as the device, and so does the pointer the handlers
    // capture.
    auto *model = device.findChild<ControllerModel *>(QString(), Qt::FindDirectChildrenOnly);
    if (!model)
        model = new ControllerModel(&device);
    // Installed again on every call, so attaching undoes a test's handler override.
    for (uint16_t command : kCommands)
        device.setHandler(command, [model](const SimRequest &r) { return model->handle(r); });
    return *model;
}

std::optional<SimAnswer> ControllerModel::handle(const SimRequest &r)
{
    switch (r.command) {
    case kClock: return clockCommand(r.data);
    case kLog: return logCommand(r.data);
    case kCapacity: return capacityCommand(r.data);
    case kCardAdd: return cardAdd(r.data);
    case kCardGet: return cardGet(r.data);
    case kCardDelete: return cardDelete(r.data);
    case kCardAutoAdd: return autoAdd(r.data);
    default: return std::nullopt;
    }
}

// ---- Clock -----------------------------------------------------------------------------

void ControllerModel::setClock(const QDateTime &t)
{
    clockBase_ = t;
    // Restarting the timer makes clock() count from this instant: set to 10:00:00 and read 2.5 s
    // later, it gives 10:00:02.500.
    clockRun_.start();
}

QDateTime ControllerModel::clock() const { return clockBase_.addMSecs(clockRun_.elapsed()); }

std::optional<SimAnswer> ControllerModel::clockCommand(const QByteArray &d)
{
    if (d.size() == 8) {
        const QDate date(U16(d, 0), At(d, 2), At(d, 3));
        const QTime time(At(d, 4), At(d, 5), At(d, 6));
        if (!date.isValid() || !time.isValid())
            return Refused();
        setClock(QDateTime(date, time));
    } else if (!d.isEmpty()) {
        return Refused();
    }
    const QDateTime now = clock();
    QByteArray a(8, '\0');
    Put16(a, 0, uint16_t(now.date().year()));
    a[2] = char(now.date().month());
    a[3] = char(now.date().day());
    a[4] = char(now.time().hour());
    a[5] = char(now.time().minute());
    a[6] = char(now.time().second());
    a[7] = char(clockExtra(now));
    return Data(a);
}

// ---- Event log -------------------------------------------------------------------------

uint32_t ControllerModel::addEvent(LogEvent e)
{
    if (e.index == 0)
        e.index = nextIndex_;
    // The counter only moves up. With events 1 to 3 stored, adding index 10 makes the next
    // automatic index 11, and adding index 2 afterwards leaves it at 11.
    nextIndex_ = qMax(nextIndex_, e.index + 1);
    events_.push_back(e);
    return e.index;
}

QByteArray ControllerModel::logAnswer(int position) const
{
    const bool found = position >= 0 && position < int(events_.size());
    // A position outside the log still answers 24 bytes with the event count and the door, DI and
    // DO states. Only a found event adds its record from offset 24.
    QByteArray a(found ? 48 : 24, '\0');
    Put16(a, 6, uint16_t(events_.size()));
    Put16(a, 16, doorState);
    Put16(a, 18, diState);
    Put16(a, 20, doState);
    if (!found)
        return a;
    const LogEvent &e = events_[size_t(position)];
    a[0] = char(e.type);
    a[1] = 1;
    Put32(a, 2, e.index);
    a[24] = char(e.format);
    Put16(a, 25, uint16_t(e.time.date().year()));
    a[27] = char(e.time.date().month());
    a[28] = char(e.time.date().day());
    a[29] = char(e.time.time().hour());
    a[30] = char(e.time.time().minute());
    a[31] = char(e.time.time().second());
    PutUid(a, 32, e.uid);
    a[40] = char(e.readerId);
    a[41] = char(e.channel);
    Put16(a, 42, e.status);
    return a;
}

std::optional<SimAnswer> ControllerModel::logCommand(const QByteArray &d)
{
    if (d.size() != 8)
        return Refused();
    const int size = int(events_.size());
    // Byte 0 picks the operation. The cursor never passes the event count, so reading at the end
    // answers the not-found form.
    switch (At(d, 0)) {
    case 1: {  // the record at the cursor, then move on
        const QByteArray a = logAnswer(cursor_);
        // With 3 events and the cursor at 2, this answers the third event and moves the cursor to
        // 3. The next call answers not found and leaves the cursor at 3.
        if (cursor_ < size)
            ++cursor_;
        return Data(a);
    }
    case 2:
        return Data(logAnswer(cursor_));
    case 3: {  // by index; the cursor follows, so "Next" continues from there
        const uint32_t index = U32(d, 2);
        for (int p = 0; p < size; ++p) {
            if (events_[size_t(p)].index == index) {
                cursor_ = p;
                return Data(logAnswer(p));
            }
        }
        return Data(logAnswer(-1));
    }
    case 4:
        if (cursor_ < size)
            ++cursor_;
        return Data(logAnswer(cursor_));
    case 5: {
        static const QByteArray guard = QByteArray::fromHex("0155AA3399");
        if (d.mid(1, 5) != guard)
            return Refused();
        events_.clear();
        cursor_ = 0;
        return Data(logAnswer(-1));
    }
    default:
        return Refused();
    }
}

std::optional<SimAnswer> ControllerModel::capacityCommand(const QByteArray &d)
{
    if (d.size() != 8)
        return Refused();
    QByteArray a(56, '\0');
    Put32(a, 8, logCapacity);
    // Gives the last index handed out, or 0 before any event. Unlike the count at 16, it stays the
    // same after a clear.
    Put32(a, 12, nextIndex_ - 1);
    Put16(a, 16, uint16_t(events_.size()));
    Put32(a, 24, cardCapacity);
    Put32(a, 28, uint32_t(cards_.size()));
    Put32(a, 32, cardGroups);
    a[36] = char(doors);
    a[37] = char(doorType);
    a[38] = char(floors);
    return Data(a);
}

// ---- Card table ------------------------------------------------------------------------

uint64_t ControllerModel::Card::uid() const { return UidAt(record, 12); }

QString ControllerModel::Card::name() const
{
    QString s;
    // Reads UTF-16 units from offset 64 up to the first zero. A 16-character name from putCard
    // runs to the end of the 96-byte record, so the loop stops there without a zero.
    for (int i = 64; i + 1 < record.size(); i += 2) {
        const char16_t c = char16_t(U16(record, i));
        if (c == 0)
            break;
        s += QChar(c);
    }
    return s;
}

std::optional<ControllerModel::Card> ControllerModel::card(uint32_t slot) const
{
    const auto it = cards_.find(slot);
    if (it == cards_.end())
        return std::nullopt;
    return Card{it->first, it->second};
}

std::optional<ControllerModel::Card> ControllerModel::cardByUid(uint64_t uid) const
{
    const auto it = slotByUid_.find(uid);
    if (it == slotByUid_.end())
        return std::nullopt;
    return card(it->second);
}

void ControllerModel::storeCard(uint32_t slot, const QByteArray &record)
{
    // Erasing first drops the old record's UID from the index. Overwriting a slot that held UID A
    // with UID B therefore leaves A unfindable instead of pointing at B's record.
    eraseCard(slot);
    cards_[slot] = record;
    slotByUid_[UidAt(record, 12)] = slot;
}

void ControllerModel::eraseCard(uint32_t slot)
{
    const auto it = cards_.find(slot);
    if (it == cards_.end())
        return;
    const auto indexed = slotByUid_.find(UidAt(it->second, 12));
    // The entry is removed only while it names this slot, so erasing a slot never unindexes a UID
    // that another slot now holds.
    if (indexed != slotByUid_.end() && indexed->second == slot)
        slotByUid_.erase(indexed);
    cards_.erase(it);
    firstFreeHint_ = std::min(firstFreeHint_, slot);
}

void ControllerModel::putCard(uint32_t slot, uint64_t uid, const QString &name, uint8_t flags)
{
    QByteArray rec(96, '\0');
    rec[0] = 1;
    Put32(rec, 8, slot);
    PutUid(rec, 12, uid);
    // No PIN; valid from 2000-01-01 00:00 to 2068-01-01 00:00.
    const QByteArray pinAndDates = QByteArray::fromHex("FFFFFFFFFFFFFFFF" "07D001010000" "081401010000");
    rec.replace(20, pinAndDates.size(), pinAndDates);
    Put16(rec, 41, 0x0FFF);
    rec[48] = char(flags);
    rec[49] = char(0xFF);
    rec[52] = 23;
    rec[53] = 59;
    for (int i = 0; i < name.size() && i < 16; ++i)
        Put16(rec, 64 + 2 * i, name.at(i).unicode());
    storeCard(slot, rec);
}

void ControllerModel::fillCards(int count)
{
    // A negative count raises nothing and adds no card. fillCards(1500) on the default table lifts
    // cardCapacity to 1500.
    cardCapacity = qMax(cardCapacity, uint32_t(qMax(count, 0)));
    for (int i = 1; i <= count; ++i) {
        // Distinct UIDs spread over the 8 bytes; every tenth card an administrator.
        const uint64_t uid = 0x1000000000000000ull + uint64_t(i) * 0x9E3779B1ull;
        const uint8_t flags = i % 10 == 0 ? 0x12 : 0x11;
        putCard(uint32_t(i), uid, QStringLiteral("Card %1").arg(i), flags);
    }
}

void ControllerModel::fillLog(int count)
{
    const QDateTime base(QDate(2026, 1, 1), QTime(8, 0, 0));
    for (int i = 0; i < count; ++i) {
        LogEvent e;
        e.type = uint8_t(1 + i % 4);
        e.format = 1;
        e.time = base.addSecs(qint64(i) * 37);
        // Uses the same UID formula as fillCards with card number i % 500 + 1. Events 0 and 500
        // both name card 1's UID, which matches a table filled with at least 500 cards.
        e.uid = 0x1000000000000000ull + uint64_t(i % 500 + 1) * 0x9E3779B1ull;
        e.readerId = uint8_t(1 + i % 4);
        e.channel = uint8_t(1 + i % 2);
        e.status = uint16_t(i % 3);
        addEvent(e);
    }
}

std::optional<SimAnswer> ControllerModel::cardAdd(const QByteArray &d)
{
    // Every refusal here answers an Ok status carrying the 8-byte verdict with byte 0 = 0, not an
    // error status.
    if (d.size() != 96 || At(d, 0) != 1)
        return Verdict(false);
    const uint64_t uid = UidAt(d, 12);
    if (uid == 0)
        return Verdict(false);
    const auto holder = cardByUid(uid);
    uint32_t slot = U32(d, 8);
    if (slot == 0) {
        // By UID: the card keeps its slot, a new card takes the first free one.
        if (holder) {
            slot = holder->slot;
        } else {
            // Scans from the hint up to cardCapacity inclusive and stops at the first empty slot:
            // with slots 1, 2 and 4 taken and the hint at 1, it picks 3.
            for (uint32_t s = firstFreeHint_; s <= cardCapacity && slot == 0; ++s)
                if (!cards_.count(s))
                    slot = s;
            // Every slot below the slot found is taken, so the hint stays true. On a full table
            // the hint moves past capacity, and later searches skip the scan until eraseCard frees
            // a slot.
            firstFreeHint_ = slot == 0 ? cardCapacity + 1 : slot;
            if (slot == 0)
                return Verdict(false);
        }
    } else if (slot > cardCapacity || (holder && holder->slot != slot)) {
        // One UID, one card: a second slot for the same card is refused.
        return Verdict(false);
    }
    QByteArray rec = d;
    // The stored record is the request with the chosen slot written at offset 8, so an add by UID
    // reads back with its real slot.
    Put32(rec, 8, slot);
    storeCard(slot, rec);
    return Verdict(true, slot);
}

std::optional<SimAnswer> ControllerModel::cardGet(const QByteArray &d)
{
    if (d.size() != 8 || At(d, 0) != 1)
        return Verdict(false);
    const auto it = cards_.find(U32(d, 1));
    if (it == cards_.end())
        return Verdict(false);
    // Dropping the first 8 bytes of a 96-byte record leaves 88, the default length. A length of
    // 104 or 136 pads with zeros, and a smaller one never shortens the answer.
    QByteArray a = it->second.mid(8);
    a.resize(qMax(cardGetLength, int(a.size())), '\0');
    return Data(a);
}

std::optional<SimAnswer> ControllerModel::cardDelete(const QByteArray &d)
{
    if (d.size() == 8 && At(d, 0) == 0) {
        // Emptying the table needs its guard bytes; anything else leaves it alone.
        if (At(d, 5) != 0x55 || At(d, 6) != 0xAA)
            return Verdict(false);
        cards_.clear();
        slotByUid_.clear();
        firstFreeHint_ = 1;
        return Verdict(true);
    }
    if (d.size() == 8 && At(d, 0) == 1) {
        const bool held = cards_.count(U32(d, 1)) > 0;
        eraseCard(U32(d, 1));
        return Verdict(held);
    }
    if (d.size() == 16 && At(d, 0) == 1) {
        const auto c = cardByUid(UidAt(d, 8));
        if (c)
            eraseCard(c->slot);
        return Verdict(c.has_value(), c ? c->slot : 0);
    }
    return Verdict(false);
}

std::optional<SimAnswer> ControllerModel::autoAdd(const QByteArray &d)
{
    if (d.size() != 8 || At(d, 0) != 2)
        return Refused();
    autoAdd_ = true;
    QByteArray a(24, '\0');
    a[0] = 1;
    return Data(a);
}
