#pragma once
// What the window knows of the connected device. Identification fills it, the pages
// that read or write identity fields update it, and every page is told of each change
// (Page::identityChanged) instead of writing another page's panels.
#include <QString>
#include <cstdint>

struct DeviceIdentity {
    uint16_t model = 0;  // 0 until a device has been identified
    uint32_t serial = 0;
    uint16_t id = 0;
    QString name;     // firmware name
    QString version;  // firmware version, "%04X"
    QString pin;      // the PIN last written, "%04X"

    // As identification shows them: "%04X", "%08X", "%d".
    QString modelText() const { return QStringLiteral("%1").arg(model, 4, 16, QLatin1Char('0')).toUpper(); }
    QString serialText() const { return QStringLiteral("%1").arg(serial, 8, 16, QLatin1Char('0')).toUpper(); }
    QString idText() const { return QString::number(id); }
};

enum class IdentityChange {
    Cleared,        // identification starts: the identity panels go blank
    Identified,     // model, serial and ID read (command 0x0001)
    Version,        // name and version read, or blanked before the read
    SerialWritten,  // the factory wrote serial and ID; the answer shows the ID "%04X"
    NameWritten,    // the factory wrote the model name; name and version from its answer
    PinWritten,     // the factory wrote the PIN
};
