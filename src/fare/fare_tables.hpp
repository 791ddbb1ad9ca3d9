// The built-in distance-to-fare tables and the lookup that turns a distance
// in tenths of a kilometre (km10) into a fare in yen.
//
// A table is a sequence of rows, each covering the distances above the
// previous row's kilometres up to and including its own (the first row also
// covers everything below it). Rows are grouped into blocks; a search may start
// at the first row of any block. Each built-in table also holds, made at
// compile time, the row every whole kilometre falls in; the fares are one
// array a table with the fare of every tenth of a kilometre, which is what a
// look-up reads. Nothing here allocates, prints or changes after start-up.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace mizor {

struct FareRow {
  std::int16_t km;    // upper distance of the row, whole kilometres
  std::int16_t fare;  // yen
};

struct FareTable {
  std::span<const FareRow> rows;
  // The index in `rows` of each block's first row: block 1 (T1, L1, Z1, Y1)
  // starts at blockStarts[0].
  std::span<const std::int16_t> blockStarts;
  // For each whole km from 0, the index of the first row whose km is at least
  // it, up to the km of the last row whose km * 10 fits 16 bits; the rows
  // after that one overflow when a search reaches them. Empty: search the rows.
  std::span<const std::int8_t> rowAtKm = {};
};

// The km of the last row whose km * 10 is at most 32767.
constexpr int lastFittingKm(std::span<const FareRow> rows) {
  int km = 0;
  for (const FareRow& row : rows) {
    if (row.km * 10 <= 32767) km = row.km;
  }
  return km;
}

// The index of the first row at or above each whole km 0..Km.
template <int Km>
constexpr std::array<std::int8_t, Km + 1> rowsAtKm(std::span<const FareRow> rows) {
  std::array<std::int8_t, Km + 1> at{};
  std::size_t row = 0;
  for (int km = 0; km <= Km; ++km) {
    while (rows[row].km < km) ++row;
    at[static_cast<std::size_t>(km)] = static_cast<std::int8_t>(row);
  }
  return at;
}

// The whole km that a distance in tenths rounds up to; 0 for anything below.
constexpr int kmAbove(std::int16_t km10) { return km10 <= 0 ? 0 : (km10 + 9) / 10; }

// Limits of the ordinary tables, in km10. The trunk table stops pricing at
// 3240.0 km although its rows go on to 3400 km.
inline constexpr std::int16_t trunkLimitKm10 = 32400;
inline constexpr std::int16_t localLimitKm10 = 12000;

// ---------------------------------------------------------------------------
// Trunk-line table, blocks T1 to T21.
inline constexpr FareRow trunkFareRows[] = {
    {3, 140},      {6, 180},      {10, 190},     {15, 230},     {20, 310},     {25, 390},  {30, 470},
    {35, 560},     {40, 640},                                                                            // T1
    {45, 720},     {50, 800},     {60, 930},     {70, 1090},    {80, 1260},    {90, 1420}, {100, 1590},  // T2
    {120, 1850},   {140, 2160},   {160, 2470},   {180, 2880},   {200, 3190},                             // T3
    {220, 3500},   {240, 3810},   {260, 4220},   {280, 4530},   {300, 4840},                             // T4
    {320, 5150},   {340, 5360},   {360, 5670},   {380, 5970},   {400, 6180},                             // T5
    {420, 6490},   {440, 6700},   {460, 7000},   {480, 7210},   {500, 7520},                             // T6
    {520, 7830},   {540, 8030},   {560, 8340},   {580, 8550},   {600, 8860},                             // T7
    {640, 9170},   {680, 9370},   {720, 9680},   {760, 9990},   {800, 10300},                            // T8
    {840, 10610},  {880, 10820},  {920, 11120},  {960, 11430},  {1000, 11740},                           // T9
    {1040, 12050}, {1080, 12360}, {1120, 12570}, {1160, 12880}, {1200, 13180},                           // T10
    {1240, 13490}, {1280, 13800}, {1320, 14110}, {1360, 14320}, {1400, 14630},                           // T11
    {1440, 14940}, {1480, 15240}, {1520, 15550}, {1560, 15760}, {1600, 16070},                           // T12
    {1640, 16380}, {1680, 16690}, {1720, 17000}, {1760, 17300}, {1800, 17510},                           // T13
    {1840, 17820}, {1880, 18130}, {1920, 18440}, {1960, 18750}, {2000, 18950},                           // T14
    {2040, 19260}, {2080, 19570}, {2120, 19880}, {2160, 20190}, {2200, 20500},                           // T15
    {2240, 20700}, {2280, 21010}, {2320, 21320}, {2360, 21630}, {2400, 21940},                           // T16
    {2440, 22150}, {2480, 22450}, {2520, 22760}, {2560, 23070}, {2600, 23380},                           // T17
    {2640, 23690}, {2680, 23900}, {2720, 24210}, {2760, 24510}, {2800, 24820},                           // T18
    {2840, 25130}, {2880, 25340}, {2920, 25650}, {2960, 25960}, {3000, 26270},                           // T19
    {3040, 26570}, {3080, 26880}, {3120, 27090}, {3160, 27400}, {3200, 27710},                           // T20
    {3240, 28020}, {3280, 28330}, {3320, 28630}, {3360, 28840}, {3400, 29150},                           // T21
};
inline constexpr std::int16_t trunkBlockStarts[] = {
    0, 9, 16, 21, 26, 31, 36, 41, 46, 51, 56, 61, 66, 71, 76, 81, 86, 91, 96, 101, 106,
};
inline constexpr auto trunkRowAtKm = rowsAtKm<lastFittingKm(trunkFareRows)>(trunkFareRows);
inline constexpr FareTable trunkFareTable{trunkFareRows, trunkBlockStarts, trunkRowAtKm};

// ---------------------------------------------------------------------------
// Local-line table, blocks L1 to L11.
inline constexpr FareRow localFareRows[] = {
    {3, 140},      {6, 180},      {10, 200},     {15, 230},     {20, 310},
    {23, 390},     {28, 470},     {32, 560},     {37, 640},  // L1
    {41, 720},     {46, 800},     {55, 930},     {64, 1090},    {73, 1260},
    {82, 1420},    {91, 1590},    {100, 1760},                                  // L2
    {110, 1850},   {128, 2160},   {146, 2470},   {164, 2880},   {182, 3190},    // L3
    {200, 3500},   {219, 3810},   {237, 4220},   {255, 4530},   {273, 4840},    // L4
    {291, 5150},   {310, 5360},   {328, 5670},   {346, 5970},   {364, 6180},    // L5
    {382, 6490},   {400, 6700},   {419, 7000},   {437, 7210},   {455, 7520},    // L6
    {473, 7830},   {491, 8030},   {510, 8340},   {528, 8550},   {546, 8860},    // L7
    {582, 9060},   {619, 9370},   {655, 9680},   {691, 9990},   {728, 10300},   // L8
    {764, 10510},  {800, 10820},  {837, 11120},  {873, 11430},  {910, 11740},   // L9
    {946, 12050},  {982, 12260},  {1019, 12570}, {1055, 12880}, {1091, 13180},  // L10
    {1128, 13490}, {1164, 13700}, {1200, 14010},                                // L11
};
inline constexpr std::int16_t localBlockStarts[] = {0, 9, 17, 22, 27, 32, 37, 42, 47, 52, 57};
inline constexpr auto localRowAtKm = rowsAtKm<lastFittingKm(localFareRows)>(localFareRows);
inline constexpr FareTable localFareTable{localFareRows, localBlockStarts, localRowAtKm};

// ---------------------------------------------------------------------------
// Train-zone table, blocks Z1 to Z3.
inline constexpr FareRow trainZoneFareRows[] = {
    {3, 120},    {6, 150},    {10, 160}, {15, 210},  {20, 290},  {25, 370},  {30, 440},   {35, 530}, {40, 610},  // Z1
    {45, 680},   {50, 760},   {60, 880}, {70, 1030}, {80, 1180}, {90, 1350}, {100, 1500},                        // Z2
    {120, 1750}, {140, 2060},                                                                                    // Z3
};
inline constexpr std::int16_t trainZoneBlockStarts[] = {0, 9, 16};
inline constexpr auto trainZoneRowAtKm = rowsAtKm<lastFittingKm(trainZoneFareRows)>(trainZoneFareRows);
inline constexpr FareTable trainZoneFareTable{trainZoneFareRows, trainZoneBlockStarts, trainZoneRowAtKm};

// ---------------------------------------------------------------------------
// Loop table, block Y1.
inline constexpr FareRow loopFareRows[] = {
    {3, 120}, {6, 150}, {10, 160}, {15, 190}, {20, 250},  // Y1
};
inline constexpr std::int16_t loopBlockStarts[] = {0};
inline constexpr auto loopRowAtKm = rowsAtKm<lastFittingKm(loopFareRows)>(loopFareRows);
inline constexpr FareTable loopFareTable{loopFareRows, loopBlockStarts, loopRowAtKm};

// The fare of every distance 0 .. `LimitKm10` km10: the fare of the row a
// search from row 1 finds, so that a look-up is one array read.
template <std::int16_t LimitKm10>
constexpr std::array<std::int16_t, LimitKm10 + 1> faresAtKm10(const FareTable& table) {
  std::array<std::int16_t, LimitKm10 + 1> fares{};
  for (int km10 = 0; km10 <= LimitKm10; ++km10) {
    fares[static_cast<std::size_t>(km10)] =
        table
            .rows[static_cast<std::size_t>(
                table.rowAtKm[static_cast<std::size_t>(kmAbove(static_cast<std::int16_t>(km10)))])]
            .fare;
  }
  return fares;
}

static_assert(trunkRowAtKm.size() > trunkLimitKm10 / 10 && localRowAtKm.size() > localLimitKm10 / 10,
              "the limits lie within the rows that fit 16 bits");
inline constexpr auto trunkFares = faresAtKm10<trunkLimitKm10>(trunkFareTable);
inline constexpr auto localFares = faresAtKm10<localLimitKm10>(localFareTable);
// The two special tables up to their last rows (140.0 and 20.0 km), every
// distance they are asked.
inline constexpr auto trainZoneFares = faresAtKm10<1400>(trainZoneFareTable);
inline constexpr auto loopFares = faresAtKm10<200>(loopFareTable);

// A distance as an index of those arrays: below 0 prices as 0.
constexpr std::size_t fareIndex(std::int16_t km10) { return km10 < 0 ? 0 : static_cast<std::size_t>(km10); }

// The fare of `km10` on the train-zone table, for km10 <= 1400.
inline std::int16_t trainZoneFare(std::int16_t km10) { return trainZoneFares[fareIndex(km10)]; }
// The fare of `km10` on the loop table, for km10 <= 200.
inline std::int16_t loopFare(std::int16_t km10) { return loopFares[fareIndex(km10)]; }

}  // namespace mizor
