/*
 * Keeps the road's panels from piling up on the canvas. gather() sorts the canvas's objects into
 * lists by name once, and Update() then compares what is shown with what it remembered from the
 * frame before. Anything newly opened closes older notices, a panel that opens over another is
 * queued until that one is answered, and notices close by themselves after a time. The finish
 * panel overrides all of this.
 */
#include "content/routes/road_notices.h"

#include <algorithm>
#include <string_view>

#include "platform/engine.h"
#include "platform/show.h"

namespace content {

namespace {

bool shownNow(platform::SceneObject* o) { return o && o->activeInHierarchy(); }

bool isIn(const std::vector<platform::ObjectRef>& list, const platform::SceneObject* o) {
    return std::any_of(list.begin(), list.end(), [o](const auto& r) { return r.get() == o; });
}

// Names must match exactly, and hidden objects are visited too. If several objects are called
// PanelFinish, the last one found is kept.
void gather(platform::SceneObject& o, RoadNotices& n) {
    constexpr std::string_view kNotices[] = {"prefantimoney", "panelShtraf", "panelPredup"};
    constexpr std::string_view kPanels[] = {"panelProverki", "panelAvtostop", "Spinoffpanel",
                                            "pnlShip"};
    constexpr std::string_view kOthers[] = {"Sospanel", "panelVGarage", "PausePanel",
                                            "GiveUpPanel"};
    const std::string_view name = o.name;
    if (std::find(std::begin(kNotices), std::end(kNotices), name) != std::end(kNotices))
        n.notices.emplace_back(&o);
    if (std::find(std::begin(kPanels), std::end(kPanels), name) != std::end(kPanels))
        n.panels.emplace_back(&o);
    if (std::find(std::begin(kOthers), std::end(kOthers), name) != std::end(kOthers))
        n.others.emplace_back(&o);
    if (name == "PanelFinish") n.finish = &o;
    for (auto& child : o.children()) gather(*child, n);
}

}  // namespace

void RoadNotices::Update() {
    // Records what is already open on the first frame, so that it is not mistaken for something
    // just opened.
    if (!started_) {
        started_ = true;
        for (auto* list : {&notices, &panels})
            for (auto& r : *list)
                if (auto* o = r.get()) seen_.push_back({o, shownNow(o)});
    }
    if (shownNow(finish.get())) {
        for (auto* list : {&notices, &panels, &others})
            for (auto& r : *list) platform::setShown(r.get(), false);
        // Emptied so that no queued panel opens over the finish.
        waiting_.clear();
        for (Seen& s : seen_) s.shown = false;
        return;
    }

    // What opened this frame, and what was open before it.
    platform::SceneObject* opened = nullptr;
    bool panelWasOpen = false;
    for (Seen& s : seen_) {
        const bool now = shownNow(s.object);
        if (now && !s.shown && !opened) opened = s.object;
        if (s.shown && now && isIn(panels, s.object)) panelWasOpen = true;
    }
    if (opened) {
        // Whatever opens closes the notices before it.
        for (Seen& s : seen_)
            if (s.object != opened && s.shown && isIn(notices, s.object))
                platform::setShown(s.object, false);
        // A panel waits while another waits for its answer.
        if (isIn(panels, opened) && panelWasOpen) {
            // Hidden in the same update that noticed it. The queue is first in, first out, and
            // releases one panel at a time.
            opened->setActive(false);
            waiting_.emplace_back(opened);
        }
    }
    // A waiting panel opens once the open one is answered.
    bool anyPanel = false;
    for (auto& r : panels) anyPanel = anyPanel || shownNow(r.get());
    if (!anyPanel) {
        while (!waiting_.empty() && !waiting_.front().get()) waiting_.erase(waiting_.begin());
        if (!waiting_.empty()) {
            waiting_.front()->setActive(true);
            waiting_.erase(waiting_.begin());
        }
    }
    const float dt = float(engine().deltaTime());
    for (Seen& s : seen_) {
        // Refreshed after the queue has acted, so a panel released above does not count as newly
        // opened on the next frame.
        s.shown = shownNow(s.object);
        s.age = s.shown ? s.age + dt : 0;
        if (s.shown && s.age >= noticeSeconds && isIn(notices, s.object)) {
            platform::setShown(s.object, false);
            s.shown = false;
            s.age = 0;
        }
    }
}

// Call it once the panels are on the canvas, because the lists are filled here and not updated
// later.
RoadNotices& buildRoadNotices(platform::SceneObject& canvas) {
    auto& n = canvas.add<RoadNotices>();
    gather(canvas, n);
    return n;
}

}  // namespace content
