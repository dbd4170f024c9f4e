#pragma once

#include "platform/scene_object.h"

class BrinoCity;

namespace content {

// The hub's own interface on the canvas: the top bar (money, XP points, the music switch), the
// service menu along the bottom and the exit question. Each returns what it built.
void buildTopBar(platform::SceneObject& canvas, BrinoCity& hub);
platform::SceneObject& buildMenu(platform::SceneObject& canvas, BrinoCity& hub);
platform::SceneObject& buildExitPanel(platform::SceneObject& canvas, BrinoCity& hub);

}  // namespace content
