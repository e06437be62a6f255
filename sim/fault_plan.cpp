/*
 * Turns the soak-run option texts into fault settings and draws faults from them.
 * ParseFaultOptions reads the texts into SimFaultPlanSettings. For each answer, SimFaultPlan's
 * draw() decides whether to fault it and which kind, writing the details into SimFaults, and
 * shapeFrame() then adds the details that need the frame size. All randomness comes from one
 * mt19937 seeded from the settings, so the number and order of next() calls fix every later draw.
 * Adding, removing or reordering a call changes what a given seed produces.
 */
#include "fault_plan.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace {

// Indexed by SimFaultKind's value. parseKinds turns a position here into the bit that has() tests,
// and FaultKindName indexes by kind, so the order must follow the enum.
constexpr std::array<const char *, kSimFaultKinds> kKindNames{
    "noise", "truncate", "silence", "badcrc", "echo", "late", "split", "drop"};

constexpr int kMaxNoise = 8;      // bytes of noise before or after an answer
constexpr int kMaxSplit = 4;      // pieces of a split answer
constexpr int kMaxSplitGapMs = 10;
constexpr int kMaxLateMs = 600000;

// Names are trimmed and compared in lower case. "all" sets every bit, a repeated name sets its bit
// again, and an unknown name fails the whole list. An empty text or a doubled comma yields an
// empty item, which matches no name and therefore fails.
std::optional<uint32_t> parseKinds(const QString &text)
{
    uint32_t kinds = 0;
    for (const QString &item : text.split(QLatin1Char(','))) {
        const QString name = item.trimmed().toLower();
        if (name == QLatin1String("all")) {
            kinds |= kAllFaultKinds;
            continue;
        }
        int found = -1;
        for (int k = 0; k < kSimFaultKinds; ++k)
            if (name == QLatin1String(kKindNames[size_t(k)])) found = k;
        if (found < 0) return std::nullopt;
        kinds |= 1u << found;
    }
    return kinds;
}

}  // namespace

const char *FaultKindName(SimFaultKind kind)
{
    return kKindNames[size_t(kind)];
}

quint64 SimCounters::faulted() const
{
    quint64 sum = 0;
    for (const quint64 n : faults) sum += n;
    return sum;
}

std::optional<SimFaultPlanSettings> ParseFaultOptions(const SimFaultOptionTexts &t, QString *error)
{
    // The message is written only when the caller passed a string. The lambda returns nullopt so
    // that each check can return it directly.
    auto fail = [error](const char *option, const QString &text, const QString &why) {
        if (error) *error = QStringLiteral("bad %1 '%2': %3").arg(QLatin1String(option), text, why);
        return std::nullopt;
    };
    SimFaultPlanSettings s;
    if (t.faults) {
        const std::optional<uint32_t> kinds = parseKinds(*t.faults);
        if (!kinds)
            return fail("--faults", *t.faults,
                        QStringLiteral("a comma-separated list of noise, truncate, silence, badcrc, echo, late, "
                                       "split, drop, or all"));
        s.kinds = *kinds;
    } else if (t.rate) {
        s.kinds = kAllFaultKinds;
    }
    if (t.rate) {
        bool ok = false;
        const double rate = t.rate->trimmed().toDouble(&ok);
        // The negated range test also rejects NaN, because every comparison with NaN is false.
        if (!ok || !(rate >= 0.0 && rate <= 1.0)) return fail("--fault-rate", *t.rate, QStringLiteral("a number from 0 to 1"));
        s.rate = rate;
    }
    if (t.seed) {
        bool ok = false;
        const qulonglong seed = t.seed->trimmed().toULongLong(&ok, 10);
        if (!ok || seed > 0xFFFFFFFFull) return fail("--seed", *t.seed, QStringLiteral("a number from 0 to 4294967295"));
        s.seed = uint32_t(seed);
    }
    if (t.lateMs) {
        // "MS", or "MIN-MAX" for a lateness drawn per late answer.
        const QStringList bounds = t.lateMs->split(QLatin1Char('-'));
        // E.g. "200-900" gives 200..900 and "1500" gives 1500..1500. "1-2-3" has three parts,
        // "900-200" has MIN above MAX, "0" is below 1 and "-5" has an empty first part; each of
        // these fails.
        qulonglong ms[2] = {0, 0};
        bool ok = bounds.size() <= 2;
        for (int i = 0; ok && i < int(bounds.size()); ++i)
            ms[i] = bounds[i].trimmed().toULongLong(&ok, 10);
        if (bounds.size() == 1) ms[1] = ms[0];
        if (!ok || ms[0] < 1 || ms[1] > kMaxLateMs || ms[0] > ms[1])
            return fail("--late-ms", *t.lateMs, QStringLiteral("MS or MIN-MAX, 1 to 600000 ms, MIN not above MAX"));
        s.lateMinMs = int(ms[0]);
        s.lateMaxMs = int(ms[1]);
    }
    return s;
}

SimFaultPlan::SimFaultPlan(const SimFaultPlanSettings &settings) : settings_(settings), rng_(settings.seed) {}

QByteArray SimFaultPlan::noise()
{
    // 1 to 8 bytes, with one draw for the length and one for each byte.
    QByteArray bytes(1 + int(next() % kMaxNoise), '\0');
    for (char &b : bytes) b = char(next());
    // Half the time a start byte hides in the noise: a receiver that takes the first
    // 0x06 it sees for the answer must find its way back to the real one.
    if (next() & 1) bytes[int(next() % uint32_t(bytes.size()))] = char(0x06);
    return bytes;
}

std::optional<SimFaultKind> SimFaultPlan::draw(uint16_t command, SimFaults &faults)
{
    if (!active()) return std::nullopt;
    // rate 1 puts the threshold above every 32-bit draw.
    const auto threshold = uint64_t(settings_.rate * 4294967296.0);
    if (uint64_t(next()) >= threshold) return std::nullopt;

    // Collects the kinds that are switched on, in enum order. E.g. kinds 0b101 gives {Noise,
    // Silence}, and one more draw picks between them.
    SimFaultKind on[kSimFaultKinds];
    int count = 0;
    for (int k = 0; k < kSimFaultKinds; ++k)
        if (settings_.has(SimFaultKind(k))) on[count++] = SimFaultKind(k);
    const SimFaultKind kind = on[next() % uint32_t(count)];

    switch (kind) {
    case SimFaultKind::Noise:
        // Before the answer, after it (where the next exchange meets it), or both.
        switch (next() % 3) {
        case 0: faults.noise += noise(); break;
        case 1: faults.trailer += noise(); break;
        default:
            faults.noise += noise();
            faults.trailer += noise();
            break;
        }
        break;
    // Truncate and BadCrc leave their details to shapeFrame, because these details depend on the
    // size of the answer frame.
    case SimFaultKind::Truncate:
    case SimFaultKind::BadCrc:
        break;  // shapeFrame
    case SimFaultKind::Silence: faults.silent = true; break;
    // Flips one of the command's 16 bits, so the echoed command always differs from the one
    // requested.
    case SimFaultKind::Echo: faults.echoCommand = uint16_t(command ^ (1u << (next() % 16))); break;
    case SimFaultKind::Late: {
        // A single lateness draws nothing, so a seed faults as it did before ranges.
        const int span = settings_.lateMaxMs - settings_.lateMinMs;
        // E.g. min 200 and max 900 give span 700 and late = 200 + draw % 701, from 200 to 900.
        const int late = settings_.lateMinMs + (span > 0 ? int(next() % uint32_t(span + 1)) : 0);
        // A negative delayMs counts as none, and the lateness adds to any delay already set.
        faults.delayMs = std::max(0, faults.delayMs) + late;
        break;
    }
    case SimFaultKind::Split:
        // 2 to 4 pieces, with gaps of 1 to 10 ms.
        faults.splitInto = 2 + int(next() % (kMaxSplit - 1));
        faults.splitGapMs = 1 + int(next() % kMaxSplitGapMs);
        break;
    case SimFaultKind::Drop: faults.dropLink = true; break;
    }
    return kind;
}

void SimFaultPlan::shapeFrame(SimFaultKind kind, int frameSize, SimFaults &faults)
{
    // A frame under 2 bytes has nothing after its start byte to cut or flip.
    if (frameSize < 2) return;
    if (kind == SimFaultKind::Truncate) {
        // From 1 to frameSize-1: the start byte is always kept and at least one byte is lost; e.g.
        // a 10-byte frame ends after 1 to 9 bytes.
        faults.truncateTo = 1 + int(next() % uint32_t(frameSize - 1));
    } else if (kind == SimFaultKind::BadCrc) {
        // Anywhere after the start byte: header, data or the CRC itself.
        faults.flipByte = 1 + int(next() % uint32_t(frameSize - 1));
        // Exactly one bit of the chosen byte flips.
        faults.flipMask = uint8_t(1u << (next() % 8));
    }
}
