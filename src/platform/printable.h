#pragma once

#include <string>
#include <string_view>

namespace platform {

// Text as it may stand in one line of an answer or of standard error: each control character
// (below 0x20, and 0x7f) is written as an escape, \n, \r and \t by name and the others as \xHH,
// so that a name from outside (a path, a key, an argument) can neither split the line nor move
// a terminal's cursor. Every other byte, UTF-8 included, is kept.
std::string escapeControls(std::string_view text);

// Whether the text holds a control character that escapeControls would write as an escape.
bool hasControls(std::string_view text);

}  // namespace platform
