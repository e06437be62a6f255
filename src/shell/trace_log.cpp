/*
 * Keeps the link's trace lines. add formats each frame with TraceFileLine, writes it to the trace
 * file when one is open, then appends it to a deque trimmed from the front to maxLines_ and emits
 * lineAdded. startFile closes any earlier file before opening the new one for appending. A write
 * or flush that fails closes the file and emits fileFailed, so later lines reach memory only.
 * saveTo writes the lines in memory through QSaveFile.
 */
#include "trace_log.h"

#include <QSaveFile>

TraceLog::TraceLog(QObject *parent) : QObject(parent) {}

void TraceLog::add(const QDateTime &when, TraceDirection dir, const uint8_t *bytes, size_t n,
                   const QString &verdict)
{
    QString line = TraceFileLine(when, dir, bytes, n, verdict);
    if (file_.isOpen()) {
        const QByteArray out = line.toUtf8() + '\n';
        // Flushed line by line: the file holds every frame even if the tool is killed.
        if (file_.write(out) != out.size() || !file_.flush()) {
            // Path and reason are read before close so the signal names the file that failed and
            // why.
            const QString path = file_.fileName();
            const QString reason = file_.errorString();
            file_.close();
            emit fileFailed(path, reason);
        }
    }
    lines_.push_back(line);
    while (lines_.size() > size_t(maxLines_))
        lines_.pop_front();
    emit lineAdded(line);
}

QStringList TraceLog::lines() const
{
    return QStringList(lines_.begin(), lines_.end());
}

void TraceLog::setMaxLines(int n)
{
    // Zero or a negative count becomes 1, so the newest line is always kept. Shrinking the limit
    // drops the oldest lines at once.
    maxLines_ = qMax(1, n);
    while (lines_.size() > size_t(maxLines_))
        lines_.pop_front();
}

bool TraceLog::saveTo(const QString &path, QString *error) const
{
    // Written aside and renamed at the end, so a failed save leaves an older file whole.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) {
        *error = f.errorString();
        return false;
    }
    for (const QString &line : lines_)
        f.write(line.toUtf8() + '\n');
    if (!f.commit()) {
        *error = f.errorString();
        return false;
    }
    return true;
}

bool TraceLog::startFile(const QString &path, QString *error)
{
    stopFile();
    file_.setFileName(path);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        *error = file_.errorString();
        return false;
    }
    return true;
}

void TraceLog::stopFile()
{
    if (file_.isOpen())
        file_.close();
}
