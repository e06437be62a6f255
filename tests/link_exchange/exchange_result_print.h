#pragma once
// Lets QCOMPARE print an ExchangeResult by name.
#include <QtTest>

#include "exchange.h"

namespace QTest {
template <>
inline char *toString(const ExchangeResult &r)
{
    return qstrdup(ExchangeResultName(r));
}
}  // namespace QTest
