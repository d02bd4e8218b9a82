// Weights as a training program hands them over: dense, and in no file's order.
#pragma once

#include <cstddef>
#include <vector>

#include "voicekit/common/byte_writer.h"

namespace zuv::voicekit::nn {

using Values = std::vector<float>;

// As a matrix its rows are outputs and its columns inputs; as an embedding its rows are ids.
struct Grid {
  float& at(size_t row, size_t column) { return values[row * columns + column]; }
  float at(size_t row, size_t column) const { return values[row * columns + column]; }
  bool empty() const { return values.empty(); }
  Values byColumns() const;

  size_t rows = 0;
  size_t columns = 0;
  Values values = {};
};

// The blocks of a grid that are not all zero, as both model formats store them.
struct SparseBlocks {
  SparseBlocks(const Grid& grid, size_t blockRows);

  std::vector<int32_t> index;
  Values weights;
};

}  // namespace zuv::voicekit::nn
