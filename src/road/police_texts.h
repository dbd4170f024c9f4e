#pragma once

#include <cstdint>
#include <string>

#include "platform/number_format.h"

// What the police say, shared by the posts and the inspection panel.
namespace police {

inline constexpr const char* kAllGood = "ВСЁ ХОРОШО!\nПРОЕЗЖАЙТЕ!";
inline constexpr const char* kDriveThrough = "ВЫ НЕ ПРОШЛИ ПРОВЕРКУ:\nШТРАФ 3.000 R";

inline std::string forbiddenCargo(int32_t price) {
    return "У ВАС ЗАПРЕЩЕННЫЙ ГРУЗ:\nШТРАФ " + platform::formatInt(price) + " R";
}
inline std::string haggled(int32_t half) {
    return "ДОГОВОРИЛИСЬ:\nШТРАФ " + platform::formatInt(half) + " R";
}
// The failed haggle names one and a half times the price as the float it is (451.5).
inline std::string haggleFailed(float oneAndAHalf) {
    return "НЕ ДОГОВОРИЛИСЬ:\nШТРАФ " + platform::formatGeneral(oneAndAHalf) + " R";
}

}  // namespace police
