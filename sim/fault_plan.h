#pragma once
// Faults drawn at random, for soak runs: each answer is faulted with a given
// probability, with one kind chosen among those switched on. Every draw comes from
// one generator seeded once, so the same seed and the same requests fault the same
// answers in the same way.
#include <QString>

#include <cstdint>
#include <optional>
#include <random>

#include "sim_types.h"

// The command-line name of a kind ("noise", "badcrc", ...).
const char *FaultKindName(SimFaultKind kind);

constexpr int kDefaultLateMs = 1500;  // past the tool's default time-out of 1200 ms

struct SimFaultPlanSettings {
    uint32_t kinds = 0;  // bit (1 << int(kind)) for each kind switched on; 0 = no faults
    double rate = 0.2;   // share of the answers faulted, 0..1
    uint32_t seed = 1;
    // A late answer comes this much after its normal time, drawn anew for each late
    // answer from lateMinMs to lateMaxMs (both included).
    int lateMinMs = kDefaultLateMs;
    int lateMaxMs = kDefaultLateMs;

    bool has(SimFaultKind kind) const { return kinds & (1u << int(kind)); }
};
constexpr uint32_t kAllFaultKinds = (1u << kSimFaultKinds) - 1;

// The texts of the command-line options; an option not given is nullopt.
struct SimFaultOptionTexts {
    std::optional<QString> faults;  // "noise,truncate,..." or "all"
    std::optional<QString> rate;    // decimal 0..1
    std::optional<QString> seed;    // 0..4294967295
    std::optional<QString> lateMs;  // MS or MIN-MAX, 1..600000
};

// A rate without a list faults with every kind; a list without a rate faults 20% of
// the answers. nullopt with *error naming the option when a text does not read.
std::optional<SimFaultPlanSettings> ParseFaultOptions(const SimFaultOptionTexts &texts, QString *error);

class SimFaultPlan {
public:
    SimFaultPlan() = default;
    explicit SimFaultPlan(const SimFaultPlanSettings &settings);

    bool active() const { return settings_.kinds != 0 && settings_.rate > 0; }
    const SimFaultPlanSettings &settings() const { return settings_; }

    // Decides for one answer to command: no fault, or a kind with its details written
    // into faults (on top of what they hold already).
    std::optional<SimFaultKind> draw(uint16_t command, SimFaults &faults);
    // The details that depend on the size of the answer frame: where a truncated
    // answer ends, which bit of a damaged one flips.
    void shapeFrame(SimFaultKind kind, int frameSize, SimFaults &faults);

private:
    uint32_t next() { return uint32_t(rng_()); }
    QByteArray noise();

    SimFaultPlanSettings settings_;
    std::mt19937 rng_;
};
