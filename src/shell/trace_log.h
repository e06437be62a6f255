#pragma once
// What went over the link, frame by frame: the last lines in memory (bounded, for the
// trace history and "Save trace..."), and every line in a trace file while one is on.
// A line is the trace file's line (link/trace_file.h), timestamp first.
#include <QFile>
#include <QObject>
#include <QStringList>
#include <deque>

#include "link/trace_file.h"

class TraceLog : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultMaxLines = 10000;

    explicit TraceLog(QObject *parent = nullptr);

    void add(const QDateTime &when, TraceDirection dir, const uint8_t *bytes, size_t n, const QString &verdict);
    // The lines kept in memory, oldest first; at most maxLines().
    QStringList lines() const;
    int maxLines() const { return maxLines_; }
    void setMaxLines(int n);

    // Writes the lines in memory to path (replacing it). False with *error set when
    // the file cannot be written.
    bool saveTo(const QString &path, QString *error) const;

    // From now on every line also goes to path (appended). False with *error set when
    // it cannot be opened. A later write that fails turns the file off and emits
    // fileFailed once.
    bool startFile(const QString &path, QString *error);
    void stopFile();
    bool fileOn() const { return file_.isOpen(); }
    QString filePath() const { return file_.fileName(); }

signals:
    void lineAdded(const QString &line);
    void fileFailed(const QString &path, const QString &reason);

private:
    std::deque<QString> lines_;
    int maxLines_ = kDefaultMaxLines;
    QFile file_;
};
