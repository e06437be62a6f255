/*
 * Adapts the window's exchange engine to the profile steps. ask() sends one command and turns the
 * engine's result into a ProfileAnswer, stopRequested() lets the steps end early, and progress()
 * shows how far they are. lost_ is sticky, so once set, every later answer reports the link as
 * lost.
 */
#include "profile_link.h"

#include "ui/page_host.h"

namespace {

// The status code's name as the result line gives it.
QString StatusText(StatusCode code, const PageHost &host)
{
    // None and Other have no name, so the reason stays the bare status number.
    switch (code) {
    case StatusCode::CrcBcc: return host.Text(TextId::ResultCrc);
    case StatusCode::NotSupported: return host.Text(TextId::ResultNotSupported);
    case StatusCode::Command: return host.Text(TextId::ResultCommand);
    case StatusCode::Data: return host.Text(TextId::ResultData);
    case StatusCode::Pin: return host.Text(TextId::ResultPin);
    case StatusCode::Encrypt: return host.Text(TextId::ResultEncrypt);
    case StatusCode::None:
    case StatusCode::Other: break;
    }
    return {};
}

}  // namespace

ProfileAnswer WindowProfileLink::ask(uint16_t command, const QByteArray &data)
{
    ProfileAnswer answer;
    Exchange &exchange = host_.exchange();
    // The whole buffer is sent, starting at offset 0.
    const ExchangeResult result = exchange.send(command, reinterpret_cast<const uint8_t *>(data.constData()), 0,
                                                int(data.size()));
    switch (result) {
    case ExchangeResult::Ok: {
        const ResponseBuffer &r = exchange.response();
        answer.ok = true;
        answer.data = QByteArray(reinterpret_cast<const char *>(r.data), int(r.dataLength));
        break;
    }
    case ExchangeResult::Timeout:
        answer.reason = host_.Text(TextId::CommunicationTimeout);
        break;
    case ExchangeResult::Status: {
        answer.refused = true;
        // The status is written as four lowercase hex digits: status 26 gives "status 0x001a",
        // followed by its name if it has one.
        answer.reason = QStringLiteral("status 0x%1").arg(uint16_t(exchange.lastStatus()), 4, 16, QLatin1Char('0'));
        const QString name = StatusText(exchange.lastStatus(), host_);
        if (!name.isEmpty())
            answer.reason += QLatin1Char(' ') + name;
        break;
    }
    default:
        answer.reason = QString::fromLatin1(ExchangeResultName(result));
        break;
    }
    // A link that closed under the exchange takes no more requests: the steps stop at
    // once. (A loss still waiting to be reported stops them through stopRequested().)
    if (result == ExchangeResult::LinkLost || result == ExchangeResult::NotOpen || !exchange.port().isOpen())
        lost_ = true;
    answer.lost = lost_;
    return answer;
}

bool WindowProfileLink::stopRequested()
{
    // Stop pressed and a window loop told to end both count.
    return host_.StopRequested() || host_.LoopMustEnd();
}

void WindowProfileLink::progress(int done, int total, const QString &record)
{
    host_.ShowProgress(done, total);
    // Record "X" at 3 of 10 shows "X 3/10" in the status line.
    host_.ShowStatus(record + QStringLiteral(" %1/%2").arg(done).arg(total));
}
