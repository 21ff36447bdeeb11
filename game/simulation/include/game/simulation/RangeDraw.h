#pragma once

namespace game {

// A script range min..max drawn as min + rand() % (max - min): the maximum is excluded, and a
// range whose maximum is not above its minimum yields the minimum.
int drawRange(int min, int max);

// A speed from min in steps of 0.1 below max; a range narrower than 0.1 yields min.
float drawTenths(float min, float max);

}  // namespace game
