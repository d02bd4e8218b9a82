/*
 * Copies stored weights into the order in which the kernels walk through them, bands for a dense
 * matrix and runs of blocks for a sparse one, and rejects sizes and column numbers that do not
 * fit.
 */
#include "port/neural/layers/matrix.h"

namespace zuv::neural {

Matrix::Matrix(StoredWeights stored, size_t rows, size_t columns, Stored order)
    : rows_(rows), columns_(columns) {
  RequireFit(columns > 0 && stored.size() == rows * columns);
  weights_.resize(Padded(rows) * columns);
  const size_t rowStep = order == Stored::RowByRow ? columns : 1;
  const size_t columnStep = order == Stored::RowByRow ? 1 : rows;
  for (size_t first = 0; first < rows; first += kBandRows) {
    const Band shape = band(first);
    for (size_t column = 0; column < columns; ++column) {
      // With 70 rows the second band starts at weight 64 * columns, and its columns lie 8 apart
      // although only 6 rows are filled.
      float* out = &weights_[first * columns + column * shape.stride];
      for (size_t row = 0; row < shape.rows; ++row) {
        out[row] = stored[(first + row) * rowStep + column * columnStep];
      }
    }
  }
}

SparseMatrix::SparseMatrix(Table<int32_t> index, StoredWeights stored, size_t rows,
                           size_t columnCount, size_t blockRows)
    : blockRows(blockRows) {
  RequireFit(rows % blockRows == 0);
  RecordReader in(index.bytes());
  for (size_t row = 0; row < rows; row += blockRows) {
    // A negative count is taken as an empty run.
    counts.push_back(std::max(in.i32(), 0));
    for (const uint32_t column : in.integers(counts.back())) {
      Require(column < columnCount, "a sparse column is out of range");
      columns.push_back(column);
    }
  }
  // Weights beyond those of the listed blocks are accepted and dropped.
  RequireFit(columns.size() * blockRows <= stored.size());
  weights = stored.slice(0, columns.size() * blockRows).copy();
}

}  // namespace zuv::neural
