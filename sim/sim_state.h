#pragma once
// The settings a simulated device keeps, as a plain value that a file holds between
// runs: the model code and every settings record by a key a person can read
// ("0x0301 keypad", "0x8031 door 2"), each as the bytes its Get answers where the
// device has a Get for it. The records come from the device's Get/Set rule and from
// the models, each of which lists its own (SimDevice::addStateRecords).
//
// The file is UTF-8 JSON:
//   {
//       "format": 1,
//       "model": "0x0103",
//       "records": {
//           "0x0203 card mode": "0001000A00030000",
//           "0x0301 keypad": "04000005021E0000"
//       }
//   }
#include <QByteArray>
#include <QMap>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

class SimDevice;

struct SimState {
    static constexpr int kFormat = 1;

    uint16_t model = 0;
    std::map<QString, QByteArray> records;  // key -> bytes, in key order
    // Where each record (and "model") stood in the file it was read from, for messages;
    // empty for a state made in memory. Not part of the value.
    QMap<QString, int> lines;

    bool operator==(const SimState &o) const { return model == o.model && records == o.records; }
};

// Why a state was refused: the file's line (0 when unknown) and the reason.
struct SimStateError {
    int line = 0;
    QString reason;

    // "FILE:LINE: reason", or "FILE: reason" without a line.
    QString text(const QString &file) const;
};

// One settings record a model keeps: its key, its size in bytes, how to read it and how
// to put it back (false when the device refuses those bytes).
struct SimStateRecord {
    QString key;
    int size = 8;
    std::function<QByteArray()> get;
    std::function<bool(const QByteArray &)> set;
};

// "0x0301 keypad": the command in four hexadecimal digits, then the name, if any.
QString SimStateKey(uint16_t command, const QString &name = QString());

// A record whose Set takes the bytes its Get answers: saved by a Get carrying getData,
// put back by a Set, both through the device's own answer to that command, so a
// value the device would refuse over the wire is refused here too.
SimStateRecord SimWireRecord(SimDevice &device, const QString &name, uint16_t command, int size,
                             const QByteArray &getData = {});

// The file form. Reading checks the form only (JSON, format, model, hexadecimal
// records); which records a device keeps is for SimDevice::loadState to say.
QByteArray SimStateToJson(const SimState &state);
std::optional<SimState> SimStateFromJson(const QByteArray &json, SimStateError *error);

// Whole-file reads and writes. A write replaces the file in one step, so a program
// killed while writing leaves the previous file.
std::optional<SimState> ReadSimStateFile(const QString &path, SimStateError *error);
bool WriteSimStateFile(const QString &path, const SimState &state, QString *error);
