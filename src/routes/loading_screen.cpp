/*
 * Shows a random picture while the next scene loads, then holds that scene at a gate until GoLevel
 * opens it. The routine begun by Start keeps the load's handle in async, which GoLevel shares.
 * busOnTrip stands apart and reads only the state and the tables.
 */
#include "routes/loading_screen.h"

#include "platform/scene.h"
#include "platform/show.h"
#include "routes/route_table.h"
#include "routes/scene_manager.h"
#include "state/catalog.h"
#include "state/main_state.h"

int32_t GameLoading::busOnTrip() {
    if (!routes::byIndex(GameMenedjer::levelName)) return 0;
    const int32_t n = Main::carnumber;
    const catalog::Car* car = catalog::car(n);
    const catalog::Model* model = car ? catalog::model(car->model) : nullptr;
    return model && model->category == catalog::Category::D ? n : 0;
}

std::array<platform::SceneObject*, 15> GameLoading::pictures() const {
    return {ImgLoad1, ImgLoad2,  ImgLoad3,  ImgLoad4,  ImgLoad5,  ImgLoad6,  ImgLoad7, ImgLoad8,
            ImgLoad9, ImgLoad10, ImgLoad11, ImgLoad12, ImgLoad13, ImgLoad14, ImgLoad15};
}

void GameLoading::Start() { scene().startRoutine(*this, load()); }

platform::Routine GameLoading::load() {
    r = engine().random().range(0, kPictures);
    // r counts from 0 and the pictures from 1: 12 shows ImgLoad13.
    platform::setShown(pictures()[size_t(r)], true);
    // An index that names no scene would leave the screen waiting for ever: it leads home.
    int32_t target = GameMenedjer::levelName;
    if (!engine().hasScene(target)) target = 0;
    async = engine().loadSceneAsync(target);
    platform::setShown(loadingInfo, false);
    co_await platform::nextFrame();
    // From now on the loaded scene waits for the player.
    async->allowSceneActivation = false;
    platform::setShown(loadingInfo, true);
}

void GameLoading::GoLevel() {
    // Before the routine has begun the load there is no gate, and the tap does nothing.
    if (async) async->allowSceneActivation = true;
}
