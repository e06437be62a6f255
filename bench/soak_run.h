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
    // Late answers come this much after the exchange gave up on them, drawn per late
    // answer; 0: from 20 ms to twice the time-out.
    int lateMinMs = 0;
    int lateMaxMs = 0;
};

// How late the stale answers taken for a success came, counted from when the
// exchange they belonged to gave up: below 20 ms, 20-45, 45-150, 150-300, beyond.
constexpr int kStaleBuckets = 5;
constexpr int kStaleBucketEdgesMs[kStaleBuckets - 1] = {20, 45, 150, 300};

struct SoakResult {
    QString error;  // set when the run could not be carried out
    int exchanges = 0;
    int succeeded = 0;        // with the right answer
    int failed = 0;
    // Reported as success with a wrong answer, by where the answer came from.
    int staleAsSuccess = 0;    // an earlier exchange's answer (a late one)
    int staleByOne = 0;        //   of them: the answer of the exchange just before
    int staleByLateness[kStaleBuckets] = {};  //   of them: by how late they came
    int flippedAsSuccess = 0;  // the right answer with one bit damaged
    int otherAsSuccess = 0;    // anything else: spliced from pieces of answers
    QMap<QString, int> failures;  // by how the engine says the exchange ended
    int reconnects = 0;
    quint64 droppedBytes = 0;  // what the engine read and dropped while no exchange waited
    double longestMs = 0;
    QString longestResult;  // how the longest exchange ended
    QStringList otherExamples;  // the first few wrong answers that are neither stale nor one bit off
    QStringList staleExamples;  // the first few stale answers: which exchange's, how late
    quint64 answersAfterSuccess = 0;  // frames the engine heard while idle right after an answer
    int latestLateMs = -1;            // the latest late answer the engine heard
    int learnedAt = -1;               // the exchange after which the engine had heard one
    int overTimeout = 0;  // exchanges longer than time-out + 50 ms
    // The exchanges right after one that failed: they carry the wait after a time-out.
    int afterFailure = 0;
    double afterFailureMedianMs = 0;
    double afterFailureLongestMs = 0;
    long rssBeforeKb = 0, rssAfterKb = 0;
    long simRssBeforeKb = 0, simRssAfterKb = 0;
    QString simCounters;
    double seconds = 0;

    int wrongAsSuccess() const { return staleAsSuccess + flippedAsSuccess + otherAsSuccess; }
};

SoakResult RunSoak(const SoakSettings &settings);
