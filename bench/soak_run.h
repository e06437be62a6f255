#pragma once
// One soak run: N echo exchanges through the exchange engine against a faulting
// gen2sim, each with data no other exchange carries, so the soak knows the right
// answer and can tell where a wrong one came from.
#include <QMap>
#include <QStringList>
#include <QString>

#include "soak_sim.h"

struct SoakSettings {
    QString simProgram;
    SoakTransport transport = SoakTransport::Tcp;
    bool crc = false;
    bool aes = false;
    int exchanges = 10000;
    double faultRate = 0.2;
    QString faults = QStringLiteral("all");
    uint32_t seed = 1;
    int timeoutMs = 150;
    int lateMs = 0;  // 0: the time-out + 20 ms, so late answers land in the exchanges after
};

struct SoakResult {
    QString error;  // set when the run could not be carried out
    int exchanges = 0;
    int succeeded = 0;        // with the right answer
    int failed = 0;
    // Reported as success with a wrong answer, by where the answer came from.
    int staleAsSuccess = 0;    // an earlier exchange's answer (a late one)
    int staleByOne = 0;        //   of them: the answer of the exchange just before
    int flippedAsSuccess = 0;  // the right answer with one bit damaged
    int otherAsSuccess = 0;    // anything else: spliced from pieces of answers
    QMap<QString, int> failures;  // by how the engine says the exchange ended
    int reconnects = 0;
    double longestMs = 0;
    QString longestResult;  // how the longest exchange ended
    QStringList otherExamples;  // the first few wrong answers that are neither stale nor one bit off
    int overTimeout = 0;  // exchanges longer than time-out + 50 ms
    long rssBeforeKb = 0, rssAfterKb = 0;
    long simRssBeforeKb = 0, simRssAfterKb = 0;
    QString simCounters;
    double seconds = 0;

    int wrongAsSuccess() const { return staleAsSuccess + flippedAsSuccess + otherAsSuccess; }
};

SoakResult RunSoak(const SoakSettings &settings);
