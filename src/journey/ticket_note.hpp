// How a traveller uses split tickets, shown under every answer of more than
// one ticket: the command line's text output writes it; the same lines are
// there for any other front end to show.
#pragma once

#include <array>
#include <string_view>

namespace mizor::journey {

inline constexpr std::string_view SplitTicketNoteTitle = "分割乗車券の使い方:";
inline constexpr std::array<std::string_view, 3> SplitTicketNote = {
    "分割した駅で降りずに、同じ列車に乗り続けられます。",
    "出口の改札ではすべての乗車券を渡します（自動改札機には 2 枚まで重ねて入れられます）。",
    "学割は、営業キロ 100 km を超える乗車券ごとに学割証が 1 枚要ります。",
};

}  // namespace mizor::journey
