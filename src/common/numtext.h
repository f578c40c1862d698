#pragma once
// Locale-free number texts that match Python's, because hosts compare and parse them as Python would.
// Qt's formatting rounds differently (0.125 -> "0.13") and the C library's follows the process locale.

#include <QString>
#include <QStringView>

#include <optional>

namespace zentrix {

// Python's repr()/str() of a float: "2.0", "0.0001", "1e-05", "1e+16", "nan", "-inf".
QString pyRepr(double value);

// Python's "{:.Nf}".format(value): 0.125 -> "0.12", -0.004 -> "-0.00" (decimals 0..17).
QString pyFixed(double value, int decimals = 2);

// Python's round(value, ndigits) for a float: the value correctly rounded to `ndigits` decimals (exact ties to
// the even digit: 0.125 -> 0.12, and 2.675, stored just below, -> 2.67), read back as the nearest double. A
// value that is not finite comes back as it is (ndigits 0..17).
double pyRound(double value, int ndigits);

// Python's float(text): surrounding white space, a sign, digits with single underscores between them, a
// decimal point, an exponent, "inf"/"infinity"/"nan" in any case. No group separators, no hex. Decimal digits
// of every script count, as in Python ("１２" is 12).
// Empty when float() would raise ValueError.
std::optional<double> parsePyFloat(QStringView text);

} // namespace zentrix
