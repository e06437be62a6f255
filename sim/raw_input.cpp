#include "raw_input.h"

namespace {

constexpr char kFrameStart = 0x05;

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

QByteArray SimRawInput::take(const QByteArray &bytes, QList<SimRawAnswer> &answers)
{
    const qsizetype frame = bytes.indexOf(kFrameStart);
    const QByteArray raw = frame < 0 ? bytes : bytes.left(frame);
    if (packetHandler_ && partial_.isEmpty() && !raw.isEmpty())
        if (auto answer = packetHandler_(raw)) {
            if (!answer->data.isEmpty()) answers.append(std::move(*answer));
            return bytes.mid(raw.size());
        }
    if (handlers_.isEmpty())
        return bytes;
    int i = 0;
    for (; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        // Text never holds 0x05: a frame starts here, and a line cut short before it
        // (noise, a line without its end) is dropped.
        if (c == kFrameStart) {
            partial_.clear();
            overlong_ = false;
            break;
        }
        if (!IsLineEnd(c)) {
            if (partial_.size() >= kMaxLine) {
                partial_.clear();
                overlong_ = true;
            }
            if (!overlong_)
                partial_.append(c);
            continue;
        }
        const bool dropped = overlong_;
        overlong_ = false;
        if (partial_.isEmpty() || dropped) {
            partial_.clear();
            continue;  // the LF of a CR LF, an empty line, or the end of an overlong one
        }
        const QByteArray line = partial_;
        partial_.clear();
        lines_.append(line);
        for (const SimRawHandler &handler : handlers_) {
            if (auto answer = handler(line)) {
                answers.append(std::move(*answer));
                break;
            }
        }
    }
    received_.append(bytes.left(i));
    if (received_.size() > kMaxReceived)
        received_.remove(0, received_.size() - kMaxReceived);
    return bytes.mid(i);
}
