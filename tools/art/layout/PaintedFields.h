#pragma once

// Fields that pictures paint for texts the game prints over them, in picture pixels. The layout
// test checks the printed texts against them.
namespace art {

struct Field {
    float left, top, right, bottom;
};

// The level board prints its values at 76 % of its width (the bonus at 70 %), their tops 41 % of
// its height down and then 4.5, 9.2 and 13.7 percent of the screen height lower: 54, 110 and 164
// picture pixels on 4:3 and 16:10 screens, 49, 99 and 148 on 16:9 ones. Each field holds its
// value at both.
namespace board {

inline constexpr int width = 1100;
inline constexpr int height = 700;

// Level time, orders completed, orders failed, bonus. The time field fits "00:00:00"; the counts
// are centred for two digits and the bonus for three, each with room for one digit more.
inline constexpr Field kFields[4] = {
    {824, 285, 1042, 331},
    {824, 335, 920, 383},
    {824, 387, 920, 436},
    {758, 440, 926, 499},
};

} // namespace board

// The menu background's name plate: the menu prints the current name with its top at 41 % of the
// background's height, centred at 51.5 % of its width.
namespace menu {

inline constexpr int width = 1920;
inline constexpr int height = 1200;
inline constexpr float kNameX = width * 0.515f;
inline constexpr float kNameTop = height * 0.41f;
inline constexpr Field kNameField = {kNameX - 114, kNameTop - 6, kNameX + 114, kNameTop + 48};

} // namespace menu

} // namespace art
