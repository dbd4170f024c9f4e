#pragma once

#include <string>
#include <string_view>

#include "state/catalog.h"

// The names the player reads for the dealership's items, and for every car number the vehicle's
// name with its trailer's ("УАЗ + ПРИЦЕП ЛЁГКИЙ").
namespace content {

struct ItemName {
    std::string_view item;
    std::string_view name;
};

// clang-format off
//   item      name
inline constexpr ItemName kItemNames[] = {
    {"car1",  "ИЖ-2715"},
    {"car2",  "УАЗ"},
    {"car3",  "УАЗ КОММАНДОС"},
    {"car4",  "ГАЗЕЛЬ"},
    {"car5",  "ГАЗ-53"},
    {"car6",  "ЗИЛ-130"},
    {"car7",  "ЗИЛ-130 Б1"},
    {"car8",  "ПРИЦЕП ЛЁГКИЙ"},
    {"car9",  "ПРИЦЕП ТЕНТОВАННЫЙ"},
    {"car10", "ПРИЦЕП-ПЛАТФОРМА"},
    {"car11", "ПРИЦЕП БОРТОВОЙ"},
    {"car12", "ПРИЦЕП-ФУРГОН"},
    {"car13", "ПОЛУПРИЦЕП-ТРАЛ"},
    {"car14", "ВИС-500"},
    {"car15", "ВИС-516"},
    {"car16", "ВИС-504"},
    {"car17", "ВИС-515"},
    {"car18", "ПОЛУПРИЦЕП ШТОРНЫЙ"},
    {"car19", "ПОЛУПРИЦЕП-ЦИСТЕРНА"},
    {"car20", "ПОЛУПРИЦЕП-ЗЕРНОВОЗ"},
    {"car21", "ПОЛУПРИЦЕП-АВТОВОЗ"},
    {"car22", "ПРИЦЕП-ЛЕСОВОЗ"},
    {"car23", "ПРИЦЕП-КОНТЕЙНЕРОВОЗ"},
    {"car24", "КЛАЙМБЕР-452"},
    {"car25", "ХАРКЕР-322"},
    {"car26", "ЗАК-3201"},
    {"car27", "КЗАК-685"},
    {"car28", "ЗАК-3205"},
    {"car29", "ЛИАЗ"},
    {"car30", "ИКАРУС"},
    {"car31", "ПРИЦЕП-СКОТОВОЗ"},
    {"car32", "АМОФ-15"},
};
// clang-format on

// "" for a name that is no item.
inline std::string_view itemName(std::string_view item) {
    for (const ItemName& n : kItemNames) {
        if (n.item == item) return n.name;
    }
    return {};
}

// The vehicle of car number n, with " + " and its trailer for a combination; "" for a number
// that names no vehicle.
inline std::string carName(int carnumber) {
    const catalog::Car* car = catalog::car(carnumber);
    if (!car || car->model.empty()) return {};
    const catalog::Model* model = catalog::model(car->model);
    std::string name(model ? itemName(model->item) : std::string_view{});
    if (name.empty()) name = std::string(car->model);  // a model no dealership sells
    if (!car->trailer.empty()) name += " + " + std::string(itemName(car->trailer));
    return name;
}

}  // namespace content
