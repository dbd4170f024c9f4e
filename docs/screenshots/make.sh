#!/usr/bin/env bash
# Renews the README's pictures by playing the game through the console. Every picture is taken
# at three sizes: NAME.png at 1280x720, NAME-wide.png at 2520x1080 (a 21:9 phone) and
# NAME-4x3.png at 1024x768 (a tablet), each window with the most a player can have in it.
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

# The three pictures of what is on the screen now.
pictures() {
    echo "screenshot $here/$1.png"
    echo "screenshot $here/$1-wide.png 2520x1080"
    echo "screenshot $here/$1-4x3.png 1024x768"
}

# Everything the dealership sells is owned and every licence is held.
everything() {
    for flag in activeCar2 activeCar3 activeCar4 activeCar5 activeCar6 activeCar7 activeCar8 \
        activeCar9 activeCar10 activeCar11 activeCar12 activeCar13 activeCarVIS500 \
        activeCarVIS516 activeCarVIS504 activeCarVIS515 activeCarclimber452 activeCarHarker322 \
        activeCarzac3201 activeCarKzac685 activeCarzac3205 activeCarliaz activeCarikarus \
        activeCarAMOF15 activePr7 activePr8 activePr9 activePr10 activePr11 activePr12 activePr13; do
        echo "set $flag true"
    done
    for licence in actg bctg cctg dctg bectg cectg; do echo "set $licence 1"; done
}

# The hub of a player as deep in debt as the money goes, after a long career on the АМОФ-15.
shoot hub <<EOS
set money -2147483648
set bank_xp_kas 1500000
frames 3
$(pictures hub)
EOS

for city in TAYGA PRIBREGHNIY; do
shoot "city-$city" <<EOS
set nameCity $city
load 0
frames 3
$(pictures "hub-$city")
EOS
done

shoot dealership <<EOS
set money 250000
tap Menu/ShowAvtosalon
$(pictures dealership-categories)
tap CatBShow
tap Car2
$(pictures dealership)
EOS

# The buses, every licence held and nothing of them bought yet; the special vehicle's page.
shoot dealership-buses <<EOS
set money 250000
set dctg 1
tap Menu/ShowAvtosalon
tap CatDShow
tap Car24
$(pictures dealership-buses)
tap CloseAllpanelSalon
tap KASshow
$(pictures dealership-xp)
EOS

# The category-A page: what its licence offers, and the card of what its buy button buys.
shoot dealership-a <<EOS
set money 250000
set actg 1
set activeCar1 false
tap Menu/ShowAvtosalon
tap CatAShow
$(pictures dealership-a)
EOS

# Everything the dealership sells is owned: the vehicles page in the strip, under the preview;
# then the tractor with the most trailers, all of them bought.
shoot garage <<EOS
$(everything)
tap Menu/ShowGarag
tap Garag/Gcar23
tap Garag/Gcar24
frames 5
$(pictures garage)
tap Garag/Gcar3
tap Garag/Gcar51
frames 5
$(pictures garage-trailers)
EOS

# The bank over the brightest of the cities, with the largest debt a save can hold.
shoot bank <<EOS
set nameCity PRIBREGHNIY
set money -2147483648
set coinsDolg 2147483647
load 0
frames 3
tap Menu/ShowBank
$(pictures bank)
EOS

# Repaying a debt the money does not cover: the notice over the bank.
shoot bank-no-money <<EOS
set money 2500
set coinsDolg 7500
tap Menu/ShowBank
tap returndebt
$(pictures bank-no-money)
EOS

# The longest name a vehicle has, filling up; then the money runs out.
shoot fuel-station <<EOS
$(everything)
set carnumber 51
set fuelUazkomandos 10
tap Menu/ShowAZS
tap AZS/Buytoplivo
frames 30
$(pictures fuel-station)
EOS

shoot fuel-no-money <<EOS
$(everything)
set carnumber 51
set money 300
set fuelUazkomandos 10
tap Menu/ShowAZS
tap AZS/Buytoplivo
frames 30
$(pictures fuel-no-money)
EOS

shoot service-station <<EOS
$(everything)
set carnumber 51
set money -12600
set motorResCurr3 2500
set kolodkiResCurr3 1200
tap Menu/ShowAvtoservice
$(pictures service-station)
EOS

# The parts shop, one family at a time, with an item chosen: picture, family, item.
for page in pads:Kol:NKol8 tanks:Bak:NBak6 springs:Res:NRes6 engines:Motors:NMot8; do
IFS=: read -r name family item <<< "$page"
shoot "shop-$name" <<EOS
$(everything)
set carnumber 51
set money 60000
tap Menu/ShowAvtoservice
tap AvtoServise/ShowMagazin
tap AvtoServise/Show$family
tap AvtoServise/$item
$(pictures "shop-$name")
EOS
done

shoot school <<EOS
set money -2147483648
set cctg 1
tap Menu/ShowAvtoshkola
$(pictures school)
EOS

# The bus station from a city with a road not bought yet, a trip to the capital chosen.
shoot bus-station <<EOS
$(everything)
set carnumber 48
set nameCity BLIZKIY
load 0
frames 3
tap Menu/ShowAvtoVokzal
tap AvtoVokzal/TripStolica
frames 2
$(pictures bus-station)
EOS

# A long career's ledger, every figure at its widest.
shoot statistics <<EOS
set statTrips 12345
set statTripsGivenUp 678
set statKm 987654
set statEarned 2147483647
set statFinesPost 1250000
set statFinesDriveThrough 345000
set statFinesCamera 98500
set statFuel 2147483647
set statRepairs 1750000
set statBestTrip 185400
set statBestWay 28
tap ShowStatistika
$(pictures statistics)
EOS

shoot exit <<EOS
tap Menu/OpenExitPanel
$(pictures exit)
EOS

shoot board <<EOS
tap Menu/ShowZagruzka
frames 2
$(pictures board)
tap Zagruzka/KemerovoC
frames 1
$(pictures board-info)
EOS

shoot board-locked <<EOS
set nameCity BLIZKIY
tap Menu/ShowZagruzka
frames 2
$(pictures board-locked)
EOS

shoot trip <<EOS
tap Menu/ShowZagruzka
tap Zagruzka/Kemerovo
tap Zagruzka/GoButton
until shown loadingInfo max 5
$(pictures loading)
tap GoLevel
tap OnZazhiganie
press Acceler
# The post at km 83 fines the vehicle that drives through; the fine is acknowledged.
until shown panelShtraf max 40000
tap ClosePanelShtraf
until shown PanelFinish max 40000
release Acceler
frames 30
$(pictures finish)
EOS

# On this seed the loading screen shows its rainy picture: the rain stays inside the frame.
shoot loading-rain 7 <<EOS
load Loading
frames 2
$(pictures loading-rain)
EOS

shoot road <<EOS
load 1
frames 5
tap OnZazhiganie
press Acceler
frames 300
$(pictures road)
EOS

# The kilometre post at km 130 of the road from the capital to Blizkiy.
shoot road-km-post <<EOS
load 1
frames 5
tap OnZazhiganie
press Acceler
until shown panelShtraf
tap ClosePanelShtraf
until x >= 484
release Acceler
press Braker
until speed <= 0.5
frames 10
$(pictures road-km-post)
EOS

# A billboard by the road into the capital, and the signs of the towns a road leaves.
shoot road-billboard <<EOS
load 5
frames 5
tap OnZazhiganie
press Canvas/Acceler
until x >= 50
release Canvas/Acceler
press Canvas/Braker
until speed <= 0.5
frames 10
$(pictures road-billboard)
EOS

for road in 27:taiga 19:coast; do
IFS=: read -r index name <<< "$road"
shoot "road-$name" <<EOS
load $index
frames 5
tap OnZazhiganie
press Canvas/Acceler
until x >= 8
release Canvas/Acceler
press Canvas/Braker
until speed <= 0.5
$(pictures "road-$name")
EOS
done

shoot ferry <<EOS
load 17
tap OnZazhiganie
press Canvas/Acceler
until shown pnlShip
frames 180
tap goShip
tap ShipControls/Acceler
frames 240
$(pictures ferry)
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
$(pictures road-post)
tap btnOplata
release Braker
press Acceler
until shown SpeedFine/prefantimoney
frames 12
$(pictures road-camera)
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
$(pictures road-hitchhiker)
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
$(pictures road-money)
tap TakeMoney
frames 12
tap OpenSospanel
$(pictures road-help)
EOS
echo "pictures written to $here"
