#pragma once
// Unframed text lines a device takes besides its frames: the AT commands of a module's
// radio chip ("at+rsi_scan=0"), a radio's test lines. Bytes that arrive while no frame
// is being collected and before the next frame start (0x05) are collected into lines
// ended by CR or LF (CR LF is one end); each complete line goes to the handler, whose
// answer the device sends back unframed. A 0x05 always starts a frame: text never
// holds one, so a line cut short before it is dropped. Without a handler every byte goes to the
// frame assembler, as for a device that knows no text commands.
#include <QByteArray>
#include <QList>

#include <functional>
#include <optional>

// What a device answers to one text line; it may go out in several pieces, as a
// module's radio chip delivers a long list.
struct SimRawAnswer {
    QByteArray data;
    int splitInto = 1;    // pieces
    int splitGapMs = 10;  // pause between the pieces
};

// nullopt: this handler does not answer the line.
using SimRawHandler = std::function<std::optional<SimRawAnswer>(const QByteArray &line)>;
// A radio in transparent mode forwards the unframed bytes of each write as they are,
// line ends or not. nullopt: not taken, the bytes are read as lines; empty data: taken
// without an answer.
using SimRawPacketHandler = std::function<std::optional<SimRawAnswer>(const QByteArray &bytes)>;

class SimRawInput {
public:
    // Longest line kept; a longer one is dropped whole, so noise cannot grow the buffer.
    static constexpr int kMaxLine = 1500;

    // Handlers are asked in the order they were added; the first answer goes out. A
    // line no handler answers is taken silently.
    void addHandler(SimRawHandler handler) { handlers_.append(std::move(handler)); }
    bool active() const { return !handlers_.isEmpty() || packetHandler_; }
    void setPacketHandler(SimRawPacketHandler handler) { packetHandler_ = std::move(handler); }

    // Takes the unframed bytes at the front of bytes (up to the first 0x05), runs the lines they complete through the handler into
    // answers, and returns the rest for the frame assembler.
    QByteArray take(const QByteArray &bytes, QList<SimRawAnswer> &answers);

    // Every complete line received, without its CR/LF, oldest first.
    const QList<QByteArray> &lines() const { return lines_; }
    // The unframed bytes taken as text, line ends included, as they arrived (the last
    // kMaxReceived of them), so a test can check what went out byte for byte.
    static constexpr int kMaxReceived = 16384;
    const QByteArray &received() const { return received_; }
    void clearLines()
    {
        lines_.clear();
        received_.clear();
    }
    // A half-collected line from a previous link is of no use to the next one.
    void reset() { partial_.clear(); }

private:
    QList<SimRawHandler> handlers_;
    SimRawPacketHandler packetHandler_;
    QByteArray partial_;
    bool overlong_ = false;
    QList<QByteArray> lines_;
    QByteArray received_;
};
