/*
 * Reorders dense row-major grids into the column-wise and block-sparse layouts that the writers
 * need.
 */
#include "voicekit/neural/weights.h"

#include <algorithm>

namespace zuv::voicekit::nn {

// A grid with rows 1 2 and 3 4 gives 1 3 2 4.
Values Grid::byColumns() const {
  Values transposed;
  for (size_t column = 0; column < columns; ++column) {
    for (size_t row = 0; row < rows; ++row) transposed.push_back(at(row, column));
  }
  return transposed;
}

// For each row of blocks the index holds a count, then the columns kept. With blocks of 2 rows
// over 3 columns, of which the middle one is zero, it gets 2, 0, 2 and the weights get 4 values.
// The height must divide the grid's rows and not be 0.
SparseBlocks::SparseBlocks(const Grid& grid, size_t blockRows) {
  Values block(blockRows);
  for (size_t first = 0; first < grid.rows; first += blockRows) {
    const size_t countAt = index.size();
    index.push_back(0);
    for (size_t column = 0; column < grid.columns; ++column) {
      for (size_t row = 0; row < blockRows; ++row) block[row] = grid.at(first + row, column);
      if (std::ranges::all_of(block, [](float weight) { return weight == 0; })) continue;
      ++index[countAt];
      index.push_back(static_cast<int32_t>(column));
      weights.insert(weights.end(), block.begin(), block.end());
    }
  }
}

}  // namespace zuv::voicekit::nn
