#pragma once

#include "content/panel_kit.h"

namespace content::ui {

// The player's money in a window's title bar, "ДЕНЬГИ: 5 000 R", at the top left and kept up to
// date: the shops that take money show it the same way, in red while it is below zero.
Element moneyLine(SceneObject& window, float width, float height, TextStyle style);

// Keeps a label that shows the player's money in its own colour, or red while the money is
// below zero. Its text is left to whoever writes it.
void redWhileInDebt(platform::Label& label);

}  // namespace content::ui
