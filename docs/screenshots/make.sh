#!/usr/bin/env bash
# Renews the README's pictures by playing the game through the console.
# Usage: docs/screenshots/make.sh [path/to/reys]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
reys="${1:-$here/../../build/release/reys}"
save="$(mktemp -d)"
trap 'rm -rf "$save"' EXIT

shoot() {  # shoot NAME: runs the commands on standard input against a fresh save
    rm -rf "$save/data"
    if ! "$reys" --headless --seed 11 --data-dir "$save/data" --script - > "$save/out.txt" ||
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

shoot garage <<EOS
set activeCar8 true
tap Menu/ShowGarag
tap Gcar1
frames 5
screenshot $here/garage.png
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

for city in TAYGA PRIBREGHNIY; do
shoot "city-$city" <<EOS
set nameCity $city
load 0
frames 3
screenshot $here/hub-$city.png
EOS
done
echo "pictures written to $here"
