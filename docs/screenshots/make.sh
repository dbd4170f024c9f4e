#!/usr/bin/env bash
# Renews the README's pictures by playing the game through the console.
# Usage: docs/screenshots/make.sh [path/to/reys]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
reys="${1:-$here/../../build/release/reys}"
save="$(mktemp -d)"
trap 'rm -rf "$save"' EXIT

shoot() {  # shoot NAME [SEED]: runs the commands on standard input against a fresh save
    rm -rf "$save/data"
    if ! "$reys" --headless --seed "${2:-11}" --data-dir "$save/data" --script - > "$save/out.txt" ||
        grep -q '^error' "$save/out.txt"; then
        echo "screenshot script for $1 failed:" >&2
        cat "$save/out.txt" >&2
        exit 1
    fi
}

shoot hub <<EOS
frames 3
screenshot $here/hub.png
EOS

shoot dealership <<EOS
set money 250000
tap Menu/ShowAvtosalon
tap CatBShow
tap Car2
screenshot $here/dealership.png
EOS

# The category-A page: no motorbikes yet, and the card of what its buy button buys.
shoot dealership-a <<EOS
set money 250000
set actg 1
set activeCar1 false
tap Menu/ShowAvtosalon
tap CatAShow
screenshot $here/dealership-a.png
screenshot $here/dealership-a-wide.png 2520x1080
EOS

# Everything the dealership sells is owned: the vehicles page in the strip, under the preview.
shoot garage <<EOS
set activeCar2 true
set activeCar3 true
set activeCar4 true
set activeCar5 true
set activeCar6 true
set activeCar7 true
set activeCarVIS500 true
set activeCarVIS516 true
set activeCarVIS504 true
set activeCarVIS515 true
set activeCarclimber452 true
set activeCarHarker322 true
set activeCarzac3201 true
set activeCarKzac685 true
set activeCarzac3205 true
set activeCarliaz true
set activeCarikarus true
set activeCarAMOF15 true
set activeCar8 true
set activeCar9 true
set activeCar10 true
set activeCar11 true
set activeCar12 true
set activeCar13 true
set activePr7 true
set activePr8 true
set activePr9 true
set activePr10 true
set activePr11 true
set activePr12 true
set activePr13 true
tap Menu/ShowGarag
tap Garag/Gcar23
tap Garag/Gcar24
frames 5
screenshot $here/garage.png
screenshot $here/garage-wide.png 2520x1080
EOS

# The bank over the brightest of the cities.
shoot bank <<EOS
set nameCity PRIBREGHNIY
set coinsDolg 7500
load 0
frames 3
tap Menu/ShowBank
screenshot $here/bank.png
screenshot $here/bank-wide.png 2520x1080
EOS

shoot fuel-station <<EOS
set fuelIzh2715 10
tap Menu/ShowAZS
tap AZS/Buytoplivo
frames 30
screenshot $here/fuel-station.png
EOS

shoot service-station <<EOS
set motorResCurr1 2500
set kolodkiResCurr1 1200
tap Menu/ShowAvtoservice
screenshot $here/service-station.png
EOS

# The parts shop, one family at a time, with an item chosen: picture, family, item.
for page in pads:Kol:NKol2 tanks:Bak:NBak2 springs:Res:NRes1 engines:Motors:NMot2; do
IFS=: read -r name family item <<< "$page"
shoot "shop-$name" <<EOS
set money 60000
tap Menu/ShowAvtoservice
tap AvtoServise/ShowMagazin
tap AvtoServise/Show$family
tap AvtoServise/$item
screenshot $here/shop-$name.png
EOS
done

shoot board <<EOS
tap Menu/ShowZagruzka
frames 2
screenshot $here/board.png
tap Zagruzka/KemerovoC
frames 1
screenshot $here/board-info.png
screenshot $here/board-wide.png 2520x1080
EOS

shoot board-locked <<EOS
set nameCity BLIZKIY
tap Menu/ShowZagruzka
frames 2
screenshot $here/board-locked.png
EOS

shoot trip <<EOS
tap Menu/ShowZagruzka
tap Zagruzka/Kemerovo
tap Zagruzka/GoButton
until shown loadingInfo max 5
screenshot $here/loading.png
tap GoLevel
tap OnZazhiganie
press Acceler
# The post at km 83 fines the vehicle that drives through; the fine is acknowledged.
until shown panelShtraf max 40000
tap ClosePanelShtraf
until shown PanelFinish max 40000
release Acceler
frames 30
screenshot $here/finish.png
EOS

shoot road <<EOS
load 1
frames 5
tap OnZazhiganie
press Acceler
frames 300
screenshot $here/road.png
screenshot $here/road-wide.png 2520x1080
EOS

shoot ferry <<EOS
load 17
tap OnZazhiganie
press Canvas/Acceler
until shown pnlShip
frames 180
tap goShip
tap ShipControls/Acceler
frames 240
screenshot $here/ferry.png
EOS

# Road events. The post on the road from Dalniy to Bolota (its area from x 100 to 120) stops a
# vehicle with forbidden cargo; the camera 40 at km 90 fines it on the way on.
shoot road-post <<EOS
set nameCity DALYNIY
set cost 8000
set contrGruz 1
load 13
tap OnZazhiganie
press Acceler
until x >= 101.5
release Acceler
press Braker
until speed <= 0.5
frames 20
screenshot $here/road-post.png
screenshot $here/road-post-wide.png 2520x1080
tap btnOplata
release Braker
press Acceler
until shown SpeedFine/prefantimoney
frames 12
screenshot $here/road-camera.png
EOS

# A hitchhiker waits by the road from the capital to Blizkiy on this seed's trip.
shoot road-hitchhiker 4 <<EOS
load 1
tap OnZazhiganie
press Acceler
until x >= 98
release Acceler
press Braker
until shown panelAvtostop
frames 20
screenshot $here/road-hitchhiker.png
EOS

# Money by the same road at km 136, and then the emergency panel. The post at km 59 fines the
# vehicle that drives through it; its notice is put away.
shoot road-money <<EOS
load 1
tap OnZazhiganie
press Acceler
until shown panelShtraf
tap ClosePanelShtraf
until x >= 512
release Acceler
press Braker
until shown Spinoffpanel
frames 20
screenshot $here/road-money.png
tap TakeMoney
frames 12
tap OpenSospanel
screenshot $here/road-help.png
EOS

# The bus station from a city with a road not bought yet, a trip to the capital chosen.
shoot bus-station <<EOS
set activeCarliaz true
set carnumber 48
set nameCity BLIZKIY
load 0
frames 3
tap Menu/ShowAvtoVokzal
tap AvtoVokzal/TripStolica
frames 2
screenshot $here/bus-station.png
EOS

# The career ledger after a while on the roads.
shoot statistics <<EOS
set statTrips 23
set statTripsGivenUp 4
set statKm 7412.5
set statEarned 186340
set statFinesPost 12000
set statFinesDriveThrough 6000
set statFinesCamera 2500
set statFuel 31280
set statRepairs 9450
set statBestTrip 20090
set statBestWay 6
frames 3
tap ShowStatistika
screenshot $here/statistics.png
EOS

for city in TAYGA PRIBREGHNIY; do
shoot "city-$city" <<EOS
set nameCity $city
load 0
frames 3
screenshot $here/hub-$city.png
EOS
done
echo "pictures written to $here"
