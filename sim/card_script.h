#pragma once
// gen2sim --cards: something to read every few seconds, of every kind the tool's live
// tests show for the simulated model: card numbers always, and as the model's pages
// call for them MIFARE cards (whose blocks the BLOCK test reads), Wiegand reads by
// channel, key presses, PIN entries and input changes. One read waits at a time, so an
// idle tool does not pile them up.
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <vector>

class SimDevice;

class CardScript : public QObject {
    Q_OBJECT
public:
    enum class Read { Card, Mifare, Wiegand, Keys, Pin, Inputs };

    // The kinds a model with these pages (space-separated page names) shows.
    static std::vector<Read> ReadsForPages(const char *pages);

    CardScript(SimDevice &device, std::vector<Read> reads, QObject *parent = nullptr);
    void start(int ms) { timer_.start(ms); }
    // Puts the next read of the cycle in the reader's queue (what the timer does).
    void presentNext();

private:
    SimDevice &device_;
    std::vector<Read> reads_;
    size_t next_ = 0;
    uint64_t number_ = 0x1000;
    uint16_t inputs_ = 0;
    QTimer timer_;
};
