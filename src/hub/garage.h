#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/scene_ref.h"
#include "state/catalog.h"

// The garage panel: one button per owned vehicle, and for the vehicle chosen one button per
// trailer it can pull; choosing writes the active car number at once and puts a preview of the
// vehicle into the world. Selling gives back part of the price.
class GarazhMenu : public platform::Component {
public:
    REYS_COMPONENT(GarazhMenu)

    static constexpr int kCars = 57;

    // Scene references, indexed by car number 1 to 57; [0] stays empty.
    platform::RefArray<platform::SceneObject, kCars + 1> Gcar{this, "Gcar", 1};  // ChangeCar(n)
    std::array<platform::Prefab, kCars + 1> Icar{};  // the previews, each with two sounds
    REYS_REF(platform::SceneObject, ActivButton);
    REYS_REF(platform::SceneObject, CustomButton);
    REYS_REF(platform::SceneObject, SellButton);
    REYS_REF(platform::SceneObject, btn_STO_KAS);
    REYS_REF(platform::SceneObject, STO_KAS);  // the special vehicle's service panel

    // Button operations.
    void ChangeCar(int32_t i);
    void ShowImageCar(int32_t i);
    void DeactiveButtons();
    void SellCar();
    void DestroyCarClose();
    void OpenStoKAS();

    // The preview standing in the garage, or null.
    platform::SceneObject* preview() const { return prefcarclon.get(); }

    void Update() override;

private:
    platform::ObjectRef prefcarclon;
    std::vector<platform::AudioSource*> carSound;
};

namespace garage {

// What selling car number n gives back: the item it designates (the trailer of a combination,
// else the vehicle) and the refund; nullptr and 0 for numbers outside 1 ... 56.
struct Sale {
    const catalog::Item* item = nullptr;
    int32_t refund = 0;
};
Sale saleOf(int carnumber);

// Where ShowImageCar puts the preview of car number n (z = 0); none outside 1 ... 57.
std::optional<platform::Vec3> previewPosition(int carnumber);

// Whether choosing car number n offers trailers beside it (the tractors).
bool pullsTrailers(int carnumber);
// The combination buttons that choosing car number n shows: its trailers that are owned.
std::vector<int> ownedCombinations(int carnumber);

}  // namespace garage
