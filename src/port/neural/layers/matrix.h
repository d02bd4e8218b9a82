// Weight matrices, laid out at load time so that the kernels read them strictly in sequence.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "port/neural/layers/record_reader.h"

namespace zuv::neural {

// Rows are outputs and columns inputs. The rows are cut into bands whose sums fit the vector
// registers; a band is stored column by column, its height padded with zeros to whole vectors.
class Matrix {
 public:
  static constexpr size_t kLanes = 8;
  static constexpr size_t kBandRows = 64;

  struct Band {
    const float* weights;
    size_t rows;
    size_t stride;
  };

  enum class Stored { RowByRow, ColumnByColumn };

  Matrix() = default;
  Matrix(StoredWeights stored, size_t rows, size_t columns, Stored order);

  size_t rows() const { return rows_; }
  size_t columns() const { return columns_; }
  // `firstRow` is a multiple of kBandRows.
  Band band(size_t firstRow) const {
    const size_t rows = std::min(kBandRows, rows_ - firstRow);
    return {&weights_[firstRow * columns_], rows, Padded(rows)};
  }

 private:
  static size_t Padded(size_t rows) { return (rows + kLanes - 1) / kLanes * kLanes; }

  size_t rows_ = 0;
  size_t columns_ = 0;
  Floats weights_;
};

// A matrix of which only some blocks, each one column wide, are not zero.
struct SparseMatrix {
  SparseMatrix() = default;
  // `index` gives, for each run of `blockRows` rows, a count and that many column numbers.
  SparseMatrix(Table<int32_t> index, StoredWeights stored, size_t rows, size_t columnCount,
               size_t blockRows);

  size_t blockRows = 0;
  std::vector<uint32_t> counts;   // of blocks, per run of rows
  std::vector<uint32_t> columns;  // per block
  Floats weights;                 // blockRows per block
};

}  // namespace zuv::neural
