/*
 * Fills in the post's two hooks, run before and after its event.
 */
#include "road/warned_police_post.h"

#include "platform/show.h"

void WarnedPolicePost::beforeEvent() { platform::setShown(panelPredup, false); }

void WarnedPolicePost::signalGo() { platform::setShown(znakStop, false); }
