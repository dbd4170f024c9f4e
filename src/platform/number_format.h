#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// A numeric label pattern: the leading "0" or "0.0"... stands for the value rounded half away
// from zero to that many decimals; the rest of the pattern is copied as it stands.
// formatPattern(259, "0 KM ") == "259 KM ", formatPattern(4.23, "0.0 R ЗА КМ") == "4.2 R ЗА КМ".
std::string formatPattern(double value, std::string_view pattern);

// Plain decimal integer with a minus sign when negative.
std::string formatInt(int64_t value);

// The thin space (U+2009) that sets thousands apart in the numbers a player reads.
inline constexpr std::string_view kThinSpace = "\u2009";

// A whole number with its thousands set apart by thin spaces, a minus sign when negative:
// formatThousands(-12600) == "-12 600", formatThousands(999) == "999".
std::string formatThousands(int64_t value);

// Roubles as the game writes them where no label fixes its own text: formatThousands and " R".
// formatMoney(10000) == "10 000 R" (thin space between the groups, plain space before R).
std::string formatMoney(int64_t roubles);

// A float in general form with up to seven significant digits: 130, 130.5, 451.5.
std::string formatGeneral(float value);

// Nine significant digits, as the console prints stored floats.
std::string formatFloat9(float value);

}  // namespace platform
