// The colours of the program's screens: 0..7 the colours (7 the terminal's
// own default colours), plus 8 for reverse video and 16 for blinking.
#pragma once

namespace mizor::colour {

inline constexpr int Normal = 7;       // the terminal's default foreground on its default background
inline constexpr int Title = 15;       // the title row: the default colours, reversed
inline constexpr int JunctionTag = 4;  // 【経由: …】: red
inline constexpr int Trace = 6;        // the reject marks of a split trace: yellow
inline constexpr int Saving = 14;      // the saving of the cheapest split: yellow, reversed
inline constexpr int Highlight = 19;   // the split stations: cyan, blinking

// Whether the screens are drawn in colour, from the value of the environment
// variable NO_COLOR (null when unset): any non-empty value asks for none, and
// reverse video and blinking are all that is left.
inline bool wanted(const char* noColour) { return noColour == nullptr || *noColour == '\0'; }

}  // namespace mizor::colour
