#pragma once

// Horizontal world units driven per kilometre on the odometer: the finish of a road stands its
// distance times this right of the spawn, and the vehicle controller counts kilometres by it.
inline constexpr float kUnitsPerKm = 3.807f;
