// The screen: a pure grid of 80 columns by 25 (or 20) rows of cells, with the
// cursor and the current colour. No I/O: the back ends render it or log it.
//
// The text window is every row but the last; all output lands there and
// scrolls there. The cursor column runs from 1 to 81; column 81 is the full
// state: the row has been written up to column 80 and the move to the next
// row waits for the next character or line end.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mizor {

struct Cell {
  enum class Kind : std::uint8_t {
    Single,  // one column; `byte` holds the code (a blank when empty)
    Lead,    // first column of a double-byte code; `byte` and `trail` hold it
    Trail,   // second column of a double-byte code: a continuation, not drawn
  };
  std::uint8_t byte = ' ';
  std::uint8_t trail = 0;
  std::uint8_t colour = 7;
  Kind kind = Kind::Single;

  bool isBlank() const { return kind == Kind::Single && byte == ' '; }
  bool operator==(const Cell&) const = default;
};

// Told of the rows that leave the text window: the top row when the window
// scrolls up, and the whole window when it is cleared.
class ScreenListener {
 public:
  virtual ~ScreenListener() = default;
  virtual void rowLeaves(const std::array<Cell, 80>& row) = 0;
  virtual void windowCleared(const class Screen& screen) = 0;
};

class Screen {
 public:
  static constexpr int Columns = 80;
  static constexpr int FullState = Columns + 1;
  static constexpr std::uint8_t NormalColour = 7;
  using Row = std::array<Cell, Columns>;

  // `rows` is 25, or 20 for the 20-row mode.
  explicit Screen(int rows = 25);

  void setListener(ScreenListener* listener) { listener_ = listener; }

  int rows() const { return static_cast<int>(grid_.size()); }
  int windowRows() const { return rows() - 1; }
  const Cell& cell(int row, int column) const { return grid_[row - 1][column - 1]; }
  const Row& row(int row) const { return grid_[row - 1]; }

  // The raw cursor: row 1..windowRows, column 1..81.
  int row() const { return row_; }
  int column() const { return column_; }
  // The row and column the next character goes to: in the full state the
  // next row (the last row itself when the cursor is on it) and column 1.
  int cursorRow() const;
  int cursorColumn() const;

  std::uint8_t colour() const { return colour_; }
  void setColour(std::uint8_t colour) { colour_ = colour; }

  // Writes Shift-JIS text at the cursor in the current colour, wrapping at
  // column 80 (a double-byte code never straddles two rows).
  void write(std::string_view text);
  // Moves to column 1 of the next row, scrolling from the last row.
  void lineEnd();
  // Blanks the text window with the normal colour; cursor to row 1, column 1.
  void clear();
  // Moves the cursor along its row (in the full state, the row just written).
  void moveToColumn(int column);
  void moveTo(int row, int column);

  // How many times the text window has scrolled up: a row taken as row r
  // when the count was c stands at row r - (scrolls() - c) now.
  std::uint64_t scrolls() const { return scrolls_; }

  // The bytes of a row, continuation cells skipped, trailing blanks kept.
  std::string rowText(int row) const;
  bool rowIsBlank(int row) const;
  // The last row of the text window that holds a non-blank cell, or 0.
  int lastNonBlankRow() const;

 private:
  void put(int column, const Cell& cell);
  void breakCharacterAt(int column);
  void nextRow();

  std::vector<Row> grid_;
  int row_ = 1;
  int column_ = 1;
  std::uint8_t colour_ = NormalColour;
  ScreenListener* listener_ = nullptr;
  std::uint64_t scrolls_ = 0;
};

}  // namespace mizor
