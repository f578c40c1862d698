#include "common/numtext.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace zentrix {

namespace {

// The characters that Python's str.isspace() and float() take for white space.
bool isPySpace(char32_t c)
{
    switch (c) {
    case 0x09: case 0x0a: case 0x0b: case 0x0c: case 0x0d:
    case 0x1c: case 0x1d: case 0x1e: case 0x1f: case 0x20:
    case 0x85: case 0xa0: case 0x1680:
    case 0x2028: case 0x2029: case 0x202f: case 0x205f: case 0x3000:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200a;
    }
}

QString nonFinite(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
}

} // namespace

QString pyRepr(double value)
{
    if (!std::isfinite(value))
        return nonFinite(value);

    // Shortest round-trip digits in scientific form: "-d.ddde+XX".
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string sci(buf, res.ptr);

    const bool negative = sci.front() == '-';
    if (negative)
        sci.erase(0, 1);
    const auto ePos = sci.find('e');
    std::string digits = sci.substr(0, ePos);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const int exponent = std::stoi(sci.substr(ePos + 1));
    const int decimalPoint = exponent + 1; // digits d1 d2 ... with the point after `decimalPoint` of them
    const int n = int(digits.size());

    std::string out = negative ? "-" : "";
    if (decimalPoint > -4 && decimalPoint <= 16) {
        if (decimalPoint <= 0) {
            out += "0." + std::string(size_t(-decimalPoint), '0') + digits;
        } else if (decimalPoint >= n) {
            out += digits + std::string(size_t(decimalPoint - n), '0') + ".0";
        } else {
            out += digits.substr(0, size_t(decimalPoint)) + "." + digits.substr(size_t(decimalPoint));
        }
    } else {
        out += digits.substr(0, 1);
        if (n > 1)
            out += "." + digits.substr(1);
        const int e = decimalPoint - 1;
        out += e < 0 ? "e-" : "e+";
        const std::string mag = std::to_string(std::abs(e));
        out += (mag.size() < 2 ? "0" : "") + mag;
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

QString pyFixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    char buf[400]; // enough for the largest double in fixed notation
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    return QString::fromLatin1(buf, qsizetype(res.ptr - buf));
}

double pyRound(double value, int ndigits)
{
    if (!std::isfinite(value))
        return value;
    // to_chars rounds the exact binary value to `ndigits` decimals as Python's round() does; reading that text
    // back gives the double that round() returns.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, ndigits);
    double rounded = value;
    std::from_chars(buf, res.ptr, rounded);
    return rounded;
}

std::optional<double> parsePyFloat(QStringView text)
{
    // As Python does first: every white space becomes a blank and every decimal digit of any script
    // ("１２" is 12) its ASCII digit; any other character outside ASCII makes the text no number.
    std::string s;
    s.reserve(size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (isPySpace(c)) {
            s.push_back(' ');
        } else if (c < 0x80) {
            s.push_back(char(c));
        } else if (QChar::category(c) == QChar::Number_DecimalDigit && QChar::digitValue(c) >= 0) {
            s.push_back(char('0' + QChar::digitValue(c)));
        } else {
            return std::nullopt;
        }
    }
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::nullopt;
    s = s.substr(first, s.find_last_not_of(' ') - first + 1);

    size_t i = 0;
    bool negative = false;
    if (s[i] == '+' || s[i] == '-') {
        negative = s[i] == '-';
        ++i;
    }

    std::string rest = s.substr(i);
    std::string lower;
    for (char c : rest)
        lower.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    if (lower == "inf" || lower == "infinity")
        return negative ? -HUGE_VAL : HUGE_VAL;
    if (lower == "nan")
        return std::nan("");

    // [digits][.digits][(e|E)[sign]digits], at least one digit in the mantissa; an underscore only between
    // two digits.
    std::string clean;
    auto readDigits = [&](size_t &pos) {
        size_t count = 0;
        while (pos < rest.size()) {
            const char c = rest[pos];
            if (c >= '0' && c <= '9') {
                clean.push_back(c);
                ++count;
                ++pos;
            } else if (c == '_' && count > 0 && pos + 1 < rest.size() && rest[pos + 1] >= '0'
                       && rest[pos + 1] <= '9') {
                ++pos;
            } else {
                break;
            }
        }
        return count;
    };

    size_t pos = 0;
    size_t mantissaDigits = readDigits(pos);
    if (pos < rest.size() && rest[pos] == '.') {
        clean.push_back('.');
        ++pos;
        mantissaDigits += readDigits(pos);
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (pos < rest.size() && (rest[pos] == 'e' || rest[pos] == 'E')) {
        clean.push_back('e');
        ++pos;
        if (pos < rest.size() && (rest[pos] == '+' || rest[pos] == '-'))
            clean.push_back(rest[pos++]);
        if (readDigits(pos) == 0)
            return std::nullopt;
    }
    if (pos != rest.size())
        return std::nullopt;

    double value = 0.0;
    const auto res = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    if (res.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone here; Python gives inf on overflow and 0.0 on underflow.
        const auto ePos = clean.find('e');
        const bool tiny = ePos != std::string::npos && clean.compare(ePos + 1, 1, "-") == 0;
        value = tiny ? 0.0 : HUGE_VAL;
    } else if (res.ec != std::errc() || res.ptr != clean.data() + clean.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

} // namespace zentrix
