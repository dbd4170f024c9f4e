/*
 * Rewrites text so that it stays on one line: a single test for control bytes serves both the
 * yes-or-no query and the escaping, so the two cannot disagree.
 */
#include "platform/printable.h"

#include <algorithm>

namespace platform {

namespace {
// The cast matters where char is signed: a UTF-8 byte such as 0xd0 would be negative there and
// pass for a control character.
bool isControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }
}  // namespace

bool hasControls(std::string_view text) { return std::any_of(text.begin(), text.end(), isControl); }

std::string escapeControls(std::string_view text) {
    if (!hasControls(text)) return std::string(text);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + 8);
    for (const char c : text) {
        if (!isControl(c)) {
            out += c;
            continue;
        }
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default: {
                const auto byte = static_cast<unsigned char>(c);
                out += "\\x";
                // High four bits first, then the low four: 0x1b gives "1" and "b", so \x1b.
                out += kHex[byte >> 4];
                out += kHex[byte & 0xf];
            }
        }
    }
    return out;
}

}  // namespace platform
