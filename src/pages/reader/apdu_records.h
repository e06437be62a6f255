#pragma once
// APDU and DESFire: activating an ISO14443A card and reading its UID, and passing
// command bytes typed as hexadecimal pairs through the reader to the card, its raw
// answer shown back. The tool moves bytes; it does not interpret them. Request
// builders and answer decoders, Qt-free.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/fields.h"

constexpr uint16_t kIso14443Activate = 0x0431;
constexpr uint16_t kApduPass = 0x0432;
constexpr uint16_t kIso14443Uid = 0x0433;
constexpr uint16_t kDesfireSelect = 0x0436;
constexpr uint16_t kDesfirePass = 0x0437;

constexpr size_t kActivateSize = 8;
constexpr size_t kUidAnswerSize = 8;
constexpr size_t kDesfireSelectAnswerSize = 8;
constexpr size_t kDesfireSelectShown = 7;
// The reader's request area holds this many command bytes after the count byte.
constexpr size_t kPassCommandMax = 66;
constexpr size_t kPassRequestMax = 1 + kPassCommandMax;
// UID after activation: a short pause, then the UID read.
constexpr int kActivatePauseMs = 50;

// 1, then seven zeros.
void BuildActivate(uint8_t out[kActivateSize]);
// All 8 bytes as "%02X ".
std::optional<std::string> DecodeIso14443Uid(const uint8_t *d, size_t length);
// Bytes 0-6 of the 8-byte answer as "%02X ".
std::optional<std::string> DecodeDesfireSelect(const uint8_t *d, size_t length);

// The count byte and the typed bytes (see ByteListCount and ParseByteList). More
// command bytes than the request area holds, a pair that does not convert or one that
// runs on into the next refuse the request, naming field.
RequestRecord<kPassRequestMax> BuildPassThrough(std::string_view text, std::string_view field = {});

// The card's answer: data byte 0 counts the bytes that follow it. Only what arrived
// is shown; complete is false when the count promises more than that, and the
// exchange then counts as failed although the bytes are shown.
struct PassThroughAnswer {
    std::string text;  // "%02X " per byte
    size_t count = 0;  // the count byte
    bool complete = true;
};
// Nothing for an answer without even the count byte.
std::optional<PassThroughAnswer> DecodePassThrough(const uint8_t *d, size_t length);

// The send buttons of both sub-pages, their command boxes with the designed texts and
// the boxes that show the answers.
struct PassThroughButton {
    const char *button;
    const char *commandBox;
    const char *defaultText;
    const char *answerBox;
    uint16_t command;
};
constexpr PassThroughButton kPassThroughButtons[] = {
    {"btnSendRATS", "edRATS_SEND", "E0 00", "edRATS_DATA", kApduPass},
    {"btnSendPPS", "edPPS_SEND", "D0 01", "edPPS_DATA", kApduPass},
    {"btnAPDU_Cmd1", "edAPDU_Cmd1_SEND", "0A 00 90 60 00 00 00", "edAPDU_Cmd1", kApduPass},
    {"btnAPDU_Cmd2", "edAPDU_Cmd2_SEND", "0B 00 90 AF 00 00 00", "edAPDU_Cmd2", kApduPass},
    {"btnAPDU_Cmd3", "edAPDU_Cmd3_SEND", "0A 00 90 AF 00 00 00", "edAPDU_Cmd3", kApduPass},
    {"btnSendAPDU", "edAPDUSend", "AB 00", "edAPDURecv", kApduPass},
    {"btnReaderDesfireCmd1", "edReaderDesfireCmd1", "90 5A 00 00 03 01 00 00 00",
     "edReaderDesfireRes1", kDesfirePass},
    {"btnReaderDesfireCmd2", "edReaderDesfireCmd2", "90 BD 00 00 07 01 00 00 00 10 00 00 00",
     "edReaderDesfireRes2", kDesfirePass},
    {"btnReaderDesfireCmd3", "edReaderDesfireCmd3", "90 BD 00 00 07 01 00 00 00 30 00 00 00",
     "edReaderDesfireRes3", kDesfirePass},
};
