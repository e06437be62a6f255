#pragma once
// Literal request and answer bytes in the records tables.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// "00 0A FF" -> bytes; blanks are for reading only.
inline Bytes Hex(const char *text)
{
    Bytes out;
    std::string digits;
    for (const char *p = text; *p; ++p)
        if (*p != ' ')
            digits += *p;
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        out.push_back(uint8_t(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return out;
}

inline Bytes Of(const uint8_t *p, size_t n) { return Bytes(p, p + n); }

inline Bytes Text(const std::string &s) { return Bytes(s.begin(), s.end()); }

inline Bytes Cat(Bytes a, const Bytes &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
