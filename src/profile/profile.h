#pragma once
// Device settings profiles: a device's settings records saved to a file, compared with a
// device, and written to the next device with every record read back. The file and the
// steps are QtCore only, so the window and gen2ctl share them; each drives the device
// through its own ProfileLink.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <variant>

struct WireRecord;

// ---- The file ------------------------------------------------------------------------
struct ProfileField {
    QString name;   // the caption on the page
    QString value;  // as the page shows it (numbers in decimal, lists by item index, texts, hex pairs)
};

struct ProfileEntry {
    QString name;            // the catalogue record's name
    uint16_t command = 0;
    bool read = true;        // false: the record could not be read; `reason` says why
    QString reason;
    QByteArray bytes;        // what is written; empty when not read
    QList<ProfileField> fields;  // decoded from `bytes`, for reading
};

struct Profile {
    static constexpr int kFormat = 1;
    uint16_t model = 0;
    QString modelName;
    QString firmwareName;
    QString firmwareVersion;
    uint32_t serial = 0;
    QDateTime readAt;  // UTC
    QList<ProfileEntry> entries;
};

// A file refused before anything is sent: where and why.
struct ProfileFileError {
    int line = 0;  // 1-based; 0 when the whole file is meant
    QString reason;
};

// The file as written: UTF-8 JSON, indented, one entry per record.
QByteArray WriteProfile(const Profile &profile);
// Reads and checks every entry: format, known record names, bytes of the record's size,
// each field fitting its width and agreeing with the bytes.
std::variant<Profile, ProfileFileError> ReadProfile(const QByteArray &json);
// The fields of a record's bytes, by the catalogue's layout.
QList<ProfileField> DecodeFields(const WireRecord &record, const QByteArray &bytes);

// ---- The device ----------------------------------------------------------------------
struct ProfileAnswer {
    bool ok = false;
    bool lost = false;   // the link is gone: stop at once
    bool refused = false;  // the device answered with a status: it did not take the request
    QString reason;      // why not ok ("time-out", "status 0x4000 Data Error", ...)
    QByteArray data;     // the answer's data when ok
};

// How the steps reach the device and report progress; the window and gen2ctl each
// give one.
class ProfileLink {
public:
    virtual ~ProfileLink() = default;
    virtual ProfileAnswer ask(uint16_t command, const QByteArray &data) = 0;
    // Checked between exchanges: Stop pressed, Ctrl-C, the window closing.
    virtual bool stopRequested() { return false; }
    virtual void progress(int done, int total, const QString &record) { (void)done, (void)total, (void)record; }
};

// The records the model's pages offer, in the catalogue's order.
QList<const WireRecord *> ProfileRecordsFor(uint16_t model);

// Save: one Get per record; a record that fails is listed as not read, with the reason.
struct SaveIdentity {
    uint16_t model = 0;
    QString modelName, firmwareName, firmwareVersion;
    uint32_t serial = 0;
};
Profile SaveProfile(ProfileLink &link, const SaveIdentity &identity);

// Compare: record by record, field by field.
struct FieldDifference {
    QString field, fileValue, deviceValue;
};
struct RecordComparison {
    QString record;
    bool perUnit = false;
    bool deviceRead = true;   // false: the device's record could not be read (`reason`)
    bool fileRead = true;     // false: the file lists the record as not read
    QString reason;
    QByteArray fileBytes, deviceBytes;
    QList<FieldDifference> differences;  // empty when equal
    bool differs() const { return !deviceRead || !fileRead || fileBytes != deviceBytes; }
};
// Before anything is sent: the records of the file that the model's pages lack.
QStringList RecordsTheModelLacks(const Profile &profile, uint16_t model);
QList<RecordComparison> CompareProfile(ProfileLink &link, const Profile &profile, uint16_t model);

// Apply: writes the differing records of `toWrite` (names), reads each back.
enum class ApplyOutcome { Verified, ReadBackDifferent, Refused, NotTried, Unchanged };
struct ApplyReport {
    QString record;
    ApplyOutcome outcome = ApplyOutcome::NotTried;
    QString reason;
};
// The records an apply would write: those that differ, without the per-unit ones unless
// `include` names them. Refused records of another model are the caller's to check first.
QStringList RecordsToWrite(const QList<RecordComparison> &comparison, const QStringList &include);
QList<ApplyReport> ApplyProfile(ProfileLink &link, const Profile &profile, const QStringList &toWrite);
const char *ApplyOutcomeName(ApplyOutcome outcome);
