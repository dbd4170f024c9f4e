#pragma once

#include <string>
#include <string_view>

// What the player reads for the fuel kinds and the parts of the service station.
namespace content {

// The fuel a model burns, the kinds no pump sells included.
inline std::string fuelName(std::string_view kind) {
    if (kind == "M") return "МЕТАН";
    if (kind == "B") return "БЕНЗИН";
    if (kind == "G") return "ПРОПАН";
    if (kind == "D") return "ДИЗЕЛЬ";
    if (kind == "AI80") return "АИ-80";
    if (kind == "Dizel") return "ДИЗТОПЛИВО";
    return std::string(kind);
}

inline std::string engineName(int number) { return "ДВИГАТЕЛЬ №" + std::to_string(number); }

// Brake pads by their marker or selection, 1 to 3.
inline const char* padName(int level) {
    static const char* const names[] = {"КОЛОДКИ", "СТАНДАРТНЫЕ", "УСИЛЕННЫЕ", "СПОРТИВНЫЕ"};
    return names[level >= 1 && level <= 3 ? level : 0];
}

// Tanks by their size, springs by selection (1 or 2): a bought tank is not always bigger than
// the one a vehicle came with, nor bought springs always stronger.
inline std::string tankName(float litres) { return "БАК НА " + std::to_string(int(litres)) + " Л"; }
inline std::string springName(int level) { return "РЕССОРЫ №" + std::to_string(level); }

}  // namespace content
