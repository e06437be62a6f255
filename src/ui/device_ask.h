#pragma once
// The pieces of PageHost::ask: which command with which time-out, and the decoders for
// answers that a page only checks. A records file's decoder has the same shape:
// std::optional<T>(const uint8_t *data, size_t length), nullopt when the answer does not
// fit the command.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>

// The command code; the time-out in ms where it is not the default (0).
struct AskCommand {
    AskCommand(uint16_t commandCode, int timeout = 0) : code(commandCode), timeoutMs(timeout) {}
    uint16_t code;
    int timeoutMs;
};

// The raw answer data, valid until the next exchange.
struct AnswerBytes {
    const uint8_t *data = nullptr;
    size_t length = 0;
};

// Any answer counts: the exchange's success is the result.
inline std::optional<AnswerBytes> AnyAnswer(const uint8_t *data, size_t length)
{
    return AnswerBytes{data, length};
}

// An answer of exactly this many bytes.
struct AnswerOfLength {
    size_t length;
    std::optional<AnswerBytes> operator()(const uint8_t *data, size_t n) const
    {
        if (n != length)
            return std::nullopt;
        return AnswerBytes{data, n};
    }
};

// A decoded value with a member `accepted` carries the device's verdict: when it is
// false the device refused, the page shows the refusal and the result line says
// "Command error!".
template <class T>
concept DeviceVerdict = requires(const T &v) {
    { v.accepted } -> std::convertible_to<bool>;
};

template <class T>
bool AcceptedByDevice(const T &value)
{
    if constexpr (DeviceVerdict<T>)
        return bool(value.accepted);
    else
        return true;
}
