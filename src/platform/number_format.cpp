/*
 * Turns numbers into display text. formatPattern rounds to the decimals its pattern asks for, the
 * integer formatters build on std::to_string, and the float ones print a fixed number of
 * significant digits. Zero never keeps a minus sign.
 */
#include "platform/number_format.h"

#include <cmath>
#include <cstdio>

namespace platform {

namespace {
std::string trimFloat(const char* buffer) {
    std::string s(buffer);
    if (s == "-0") s = "0";
    return s;
}
}  // namespace

// The leading "0" or "0.00" sets the decimals and the rest is a suffix: 0.125 under "0.00 s"
// scales to 12.5, rounds to 13 and gives "0.13 s".
std::string formatPattern(double value, std::string_view pattern) {
    size_t end = 0;
    int decimals = 0;
    if (end < pattern.size() && pattern[end] == '0') {
        ++end;
        // A dot counts only with a zero after it; otherwise it belongs to the suffix.
        if (end + 1 < pattern.size() && pattern[end] == '.' && pattern[end + 1] == '0') {
            ++end;
            while (end < pattern.size() && pattern[end] == '0') {
                ++decimals;
                ++end;
            }
        }
    }
    if (end == 0) return std::string(pattern);
    if (!std::isfinite(value)) {
        return (std::isnan(value) ? "NaN" : (value < 0 ? "-∞" : "∞")) +
               std::string(pattern.substr(end));
    }
    double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;  // std::round is half away from zero
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded);
    std::string out = buffer;
    if (out.size() > 1 && out[0] == '-' && out.find_first_not_of("-0.") == std::string::npos) {
        out.erase(0, 1);  // no "-0"
    }
    return out + std::string(pattern.substr(end));
}

std::string formatInt(int64_t value) { return std::to_string(value); }

std::string formatThousands(int64_t value) {
    const std::string digits = std::to_string(value);
    const size_t sign = digits[0] == '-' ? 1 : 0;
    std::string out = digits.substr(0, sign);
    for (size_t i = sign; i < digits.size(); ++i) {
        // Counts digits left: 1234567 is split before the 2 and the 5. The first test keeps a
        // separator from leading 123456.
        if (i > sign && (digits.size() - i) % 3 == 0) out += kThinSpace;
        out += digits[i];
    }
    return out;
}

std::string formatMoney(int64_t roubles) { return formatThousands(roubles) + " R"; }

std::string formatGeneral(float value) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.7g", double(value));
    return trimFloat(buffer);
}

std::string formatFloat9(float value) {
    char buffer[48];
    // Nine significant digits are enough to read the same finite float back.
    std::snprintf(buffer, sizeof buffer, "%.9g", double(value));
    return trimFloat(buffer);
}

}  // namespace platform
