#pragma once
// The settings records of the catalogue as they travel: for each record a page reads and
// writes, the command, the data of its Get request, the record's size and the layout of
// its fields, named by their captions on the page. A device answers a Get with the
// record, and a Set carries the same record back, so a copy of a device's settings is
// the list of its records' bytes; the layout is for reading them and for checking a
// hand-edited copy. Qt-free data, beside the catalogue rows it belongs to.
#include <cstdint>
#include <span>
#include <string_view>

enum class WireKind : uint8_t {
    Number,  // unsigned, `width` bytes (1, 2 or 4)
    Flag,    // one bit (`bit`) of the byte at `offset`; width 1
    List,    // an item index of a list box, `width` bytes
    Text,    // a device text of up to `width` bytes, zero-padded, in the device's code page
    Hex,     // `width` bytes shown as hexadecimal pairs (keys, masks, raw blocks)
};

struct WireField {
    const char *name;  // the caption of the field on its page
    uint8_t offset;
    uint8_t width;
    WireKind kind;
    uint8_t bit = 0;            // Flag only
    bool littleEndian = false;  // Number and List wider than a byte: most devices send big-endian
};

// The tables' field makers.
namespace wire {
// A number of `width` bytes, big-endian.
constexpr WireField Num(const char *name, uint8_t offset, uint8_t width = 2)
{
    return WireField{name, offset, width, WireKind::Number};
}
constexpr WireField Item(const char *name, uint8_t offset, uint8_t width = 1)
{
    return WireField{name, offset, width, WireKind::List};
}
constexpr WireField Tick(const char *name, uint8_t offset, uint8_t bit = 0)
{
    return WireField{name, offset, 1, WireKind::Flag, bit};
}
constexpr WireField Pairs(const char *name, uint8_t offset, uint8_t width)
{
    return WireField{name, offset, width, WireKind::Hex};
}
constexpr WireField Chars(const char *name, uint8_t offset, uint8_t width)
{
    return WireField{name, offset, width, WireKind::Text};
}
}  // namespace wire

struct WireRecord {
    const char *name;     // unique; the key of the record in a settings file ("Card mode")
    const char *page;     // the tab page that reads and writes it
    const char *get;      // the catalogue row's Get button (with the page, the row)
    uint16_t command;     // the Get and the Set use the same command
    const char *getData;  // the Get request's data as hexadecimal pairs; "" for none
    uint8_t size;         // bytes of the record: the Get's answer and the Set's data
    bool perUnit;         // an identity or per-unit record: copied to another device only when named
    std::span<const WireField> fields;
    // The Set's first byte where it is not the answer's: the display's parameters are read
    // with 00 and written with 01, the rest of the record alike. -1: the answer as it is.
    int16_t setFirstByte = -1;
};

// A catalogue row's Set that a copy of settings does not carry, and why (its Set sends
// another layout than its Get answers). `command` 0 means every command of the row.
struct WireLeftOut {
    const char *page;
    const char *get;
    uint16_t command;
    const char *reason;
};
std::span<const WireLeftOut> WireRecordsLeftOut();

// Every record, in the order a settings copy reads and writes them.
std::span<const WireRecord> WireRecords();
// The record of that name; nullptr when there is none.
const WireRecord *FindWireRecord(std::string_view name);

// The two halves of the table, in their own source files.
std::span<const WireRecord> WireRecordsReaderAndModules();
std::span<const WireRecord> WireRecordsMore();
