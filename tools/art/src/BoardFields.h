#pragma once

// The level board's picture and the fields it paints for its four values. The board prints the
// values at 76 % of its width (the bonus at 70 %), their tops 41 % of its height down and then
// 4.5, 9.2 and 13.7 percent of the screen height lower: 54, 110 and 164 picture pixels on 4:3
// and 16:10 screens, 49, 99 and 148 on 16:9 ones. Each field holds its value at both.
namespace art::board {

inline constexpr int width = 1100;
inline constexpr int height = 700;

struct Field {
    float left, top, right, bottom; // picture pixels
};

// Level time, orders completed, orders failed, bonus. The time field fits "00:00:00"; the counts
// are centred for two digits and the bonus for three, each with room for one digit more.
inline constexpr Field fields[4] = {
    {824, 285, 1042, 331},
    {824, 335, 920, 383},
    {824, 387, 920, 436},
    {758, 440, 926, 499},
};

} // namespace art::board
