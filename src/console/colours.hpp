// The colours of the program's screens: 0..7 the colours (7 white), plus 8
// for reverse video and 16 for blinking.
#pragma once

namespace mizor::colour {

inline constexpr int Normal = 7;       // white
inline constexpr int Title = 15;       // the title row: white, reversed
inline constexpr int JunctionTag = 4;  // 【経由: …】: red
inline constexpr int Trace = 6;        // the reject marks of a split trace: yellow
inline constexpr int Saving = 14;      // the saving of the cheapest split: yellow, reversed
inline constexpr int Highlight = 19;   // the split stations: cyan, blinking

}  // namespace mizor::colour
