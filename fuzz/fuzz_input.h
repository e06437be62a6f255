#pragma once
// What every fuzz target shares: a reader that takes the choices of a run from the
// front of the input, copies of input pieces into buffers of exactly their size (so
// AddressSanitizer sees a read one byte past them), and a check that holds in release
// builds too.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#define FUZZ_CHECK(cond)                                                                  \
    do {                                                                                  \
        if (!(cond)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                 \
        }                                                                                 \
    } while (0)

class FuzzInput {
public:
    FuzzInput(const uint8_t *data, size_t size) : p_(data), n_(size) {}

    size_t left() const { return n_ - pos_; }
    // 0 once the input is used up.
    uint8_t byte() { return pos_ < n_ ? p_[pos_++] : 0; }
    uint16_t u16() { return uint16_t(byte() << 8 | byte()); }
    bool flag() { return byte() & 1; }
    // Up to n bytes, as an exactly-sized copy.
    std::vector<uint8_t> take(size_t n)
    {
        n = n < left() ? n : left();
        std::vector<uint8_t> v(p_ + pos_, p_ + pos_ + n);
        pos_ += n;
        return v;
    }
    std::vector<uint8_t> rest() { return take(left()); }
    // Up to n bytes as text, held on the heap without a terminator (a short
    // std::string would sit inside its object, where a read past it goes unseen).
    std::vector<char> text(size_t n)
    {
        const std::vector<uint8_t> v = take(n);
        return std::vector<char>(v.begin(), v.end());
    }

private:
    const uint8_t *p_;
    size_t n_;
    size_t pos_ = 0;
};

// Chunk sizes 1..64 from a seed, so one input is fed the same way on every run.
class ChunkSizes {
public:
    explicit ChunkSizes(uint8_t seed) : state_(seed | 1u) {}
    size_t next()
    {
        state_ = state_ * 1103515245u + 12345u;
        return 1 + (state_ >> 16) % 64;
    }

private:
    uint32_t state_;
};

inline std::string_view View(const std::vector<char> &v) { return std::string_view(v.data(), v.size()); }

// A copy of [p, p + n) on the heap with nothing after it.
inline std::vector<uint8_t> Exact(const uint8_t *p, size_t n)
{
    return std::vector<uint8_t>(p, p + n);
}
