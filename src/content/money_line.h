#pragma once

#include "content/panel_kit.h"

namespace content::ui {

// The player's money in a window's title bar, "ДЕНЬГИ: 5000 R", at the top left and kept up to
// date: the shops that take money show it the same way.
Element moneyLine(SceneObject& window, float width, float height, TextStyle style);

}  // namespace content::ui
