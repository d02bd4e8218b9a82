// Each kernel does the plain one's operations in the plain one's order, eight rows at a time, and
// leaves the odd elements at the end to it.
#include <immintrin.h>

#include "port/neural/layers/approximations.h"
#include "port/neural/layers/kernels.h"

// The attribute names avx2 but not fma, so it gives the compiler no fused instruction into which
// it could contract a product and a sum. Such an instruction rounds once instead of twice and
// would change the bits. Functions without the mark are built for the baseline processor and hold
// no vector code of their own.
#define ZUV_AVX2 [[gnu::target("avx2")]]

namespace zuv::neural {
namespace {

// Eight floats fill one 256-bit register. Matrix pads its bands to the same number, so whole
// vectors can be read from a band up to its last row.
constexpr size_t kLanes = Matrix::kLanes;

// Loads and stores are the unaligned forms, because kernels are handed subspans and offsets that
// may start at any float.
ZUV_AVX2 inline __m256 Load(const float* from) { return _mm256_loadu_ps(from); }
ZUV_AVX2 inline void Store(float* to, __m256 values) { _mm256_storeu_ps(to, values); }
ZUV_AVX2 inline __m256 Splat(float value) { return _mm256_set1_ps(value); }

// The sums of kVectors * kLanes rows, which stay in registers while columns are added.
template <size_t kVectors>
struct RowSums {
  ZUV_AVX2 explicit RowSums(const float* y) {
#pragma GCC unroll 8
    for (size_t v = 0; v < kVectors; ++v) sums[v] = Load(y + v * kLanes);
  }
  // bias + diagonal x
  ZUV_AVX2 RowSums(const float* bias, const float* diagonal, const float* x) {
#pragma GCC unroll 8
    for (size_t v = 0; v < kVectors; ++v) {
      sums[v] = Load(bias + v * kLanes) + Load(diagonal + v * kLanes) * Load(x + v * kLanes);
    }
  }
  // One weight column times one input. Product and sum are separate operations on each row, as in
  // the plain kernel, and columns must be added in input order to keep the rounding.
  ZUV_AVX2 void add(const float* column, float input) {
#pragma GCC unroll 8
    for (size_t v = 0; v < kVectors; ++v) sums[v] += Load(column + v * kLanes) * input;
  }
  ZUV_AVX2 void add(const float* values) {
#pragma GCC unroll 8
    for (size_t v = 0; v < kVectors; ++v) sums[v] += Load(values + v * kLanes);
  }
  ZUV_AVX2 void store(float* y) const {
#pragma GCC unroll 8
    for (size_t v = 0; v < kVectors; ++v) Store(y + v * kLanes, sums[v]);
  }

  // At most eight of the sixteen AVX2 registers hold sums, which leaves the others for the input
  // and the products.
  __m256 sums[kVectors];
};

// A matrix larger than this is not in the core's own caches when it is next multiplied, and its
// weights are fetched ahead of the sums, which would otherwise wait on each line.
constexpr size_t kStreamedBytes = size_t{1} << 20;
// With 64 rows a column takes 256 bytes, so this is 48 columns ahead of the one being added.
constexpr size_t kFetchAheadBytes = 12 * 1024;
constexpr size_t kCacheLineBytes = 64;

// Gives one hint for each cache line's length of the column: four for 64 rows, one for 8. Near the
// end of a matrix the address lies past its weights, which a prefetch tolerates because it never
// faults.
ZUV_AVX2 inline void FetchAhead(const float* weights, size_t bytes) {
  const char* ahead = reinterpret_cast<const char*>(weights) + kFetchAheadBytes;
  for (size_t offset = 0; offset < bytes; offset += kCacheLineBytes) {
    _mm_prefetch(ahead + offset, _MM_HINT_T1);
  }
}

// Reads y once, adds every column and writes y once. Exactly kVectors * 8 values of y are read and
// written, so a shorter output has to be padded by the caller.
template <bool kStreamed, size_t kVectors>
ZUV_AVX2 void AddBand(float* y, const float* weights, In x) {
  RowSums<kVectors> sums(y);
  for (const float input : x) {
    if constexpr (kStreamed) FetchAhead(weights, kVectors * kLanes * sizeof(float));
    sums.add(weights, input);
    weights += kVectors * kLanes;
  }
  sums.store(y);
}

template <bool kStreamed>
void AddBandInSingle(float* y, const Matrix::Band& band, In x) {
  // The number of vectors is a template argument so that the sums can live in registers; the table
  // turns the band's height into the matching instance. The stride is a multiple of 8 from 8 to
  // 64: a stride of 24 gives index 2 and so AddBand with three vectors.
  static constexpr std::array kByVectors = {
      AddBand<kStreamed, 1>, AddBand<kStreamed, 2>, AddBand<kStreamed, 3>, AddBand<kStreamed, 4>,
      AddBand<kStreamed, 5>, AddBand<kStreamed, 6>, AddBand<kStreamed, 7>, AddBand<kStreamed, 8>};
  kByVectors[band.stride / kLanes - 1](y, band.weights, x);
}

// Sums of kVectors * 4 rows in double precision, which stay in registers while columns are added.
template <size_t kVectors>
ZUV_AVX2 void AddRowsInDouble(float* y, const float* weights, size_t stride, In x) {
  // A 256-bit register holds only four doubles, so each vector covers half of kLanes.
  constexpr size_t kHalf = kLanes / 2;
  __m256d sums[kVectors];
#pragma GCC unroll 8
  for (size_t v = 0; v < kVectors; ++v) sums[v] = _mm256_cvtps_pd(_mm_loadu_ps(y + v * kHalf));
  for (const float input : x) {
#pragma GCC unroll 8
    for (size_t v = 0; v < kVectors; ++v) {
      // The product is still rounded to single precision and widened afterwards; only the running
      // sum is double. Widening the factors first would give other bits.
      sums[v] += _mm256_cvtps_pd(_mm_loadu_ps(weights + v * kHalf) * input);
    }
    weights += stride;
  }
#pragma GCC unroll 8
  for (size_t v = 0; v < kVectors; ++v) _mm_storeu_ps(y + v * kHalf, _mm256_cvtpd_ps(sums[v]));
}

// Eight registers of doubles cover 32 rows, so a taller band is done in two passes over x. A
// stride of 40 takes rows 0 to 31 with eight vectors (index 3), then rows 32 to 39 with two (index
// 0). Both passes step through the weights by the full stride, since the columns are stored at the
// band's whole height.
void AddBandInDouble(float* y, const Matrix::Band& band, In x) {
  constexpr size_t kRowsAtOnce = 32;
  static constexpr std::array kByVectors = {AddRowsInDouble<2>, AddRowsInDouble<4>,
                                            AddRowsInDouble<6>, AddRowsInDouble<8>};
  for (size_t row = 0; row < band.stride; row += kRowsAtOnce) {
    const size_t rows = std::min(kRowsAtOnce, band.stride - row);
    kByVectors[rows / kLanes - 1](y + row, band.weights + row, band.stride, x);
  }
}

template <void (*kAddBand)(float*, const Matrix::Band&, In)>
void MultiplyAdd(float* y, const Matrix& w, const float* x) {
  for (size_t first = 0; first < w.rows(); first += Matrix::kBandRows) {
    const Matrix::Band band = w.band(first);
    // A band without padding can be added straight into y. Otherwise the vector code would write
    // past the end of y: with 70 rows the last band has 6 rows but a stride of 8. Its sums go
    // through a local array, and only the real rows are copied back.
    if (band.rows == band.stride) {
      kAddBand(y + first, band, {x, w.columns()});
    } else {
      float padded[Matrix::kBandRows] = {};
      std::copy_n(y + first, band.rows, padded);
      kAddBand(padded, band, {x, w.columns()});
      std::copy_n(padded, band.rows, y + first);
    }
  }
}

void MultiplyAddInSingle(float* y, const Matrix& w, const float* x) {
  // A matrix of 512 by 512 floats is exactly 1 MiB and is not yet streamed; one more row makes it
  // so. Both variants compute the same values and differ only in the hints.
  if (w.rows() * w.columns() * sizeof(float) > kStreamedBytes) {
    return MultiplyAdd<AddBandInSingle<true>>(y, w, x);
  }
  MultiplyAdd<AddBandInSingle<false>>(y, w, x);
}

// The weights and the column numbers are two streams read once from front to back; neither
// restarts at a new run of rows. A run with a count of 0 leaves its part of y as it was.
template <size_t kVectors>
ZUV_AVX2 void AddBlocks(float* y, const SparseMatrix& w, const float* x) {
  const float* weights = w.weights.data();
  const uint32_t* column = w.columns.data();
  for (const uint32_t count : w.counts) {
    RowSums<kVectors> sums(y);
    for (const uint32_t* end = column + count; column < end; ++column) {
      sums.add(weights, x[*column]);
      weights += kVectors * kLanes;
    }
    sums.store(y);
    y += kVectors * kLanes;
  }
}

// Starts each run from the bias and the diagonal instead of from y, which saves the separate
// passes over y. A run of y is stored while later runs still read x, so the two must not overlap.
template <size_t kVectors>
ZUV_AVX2 void AddBlocksToDiagonal(Out y, const SparseMatrix& w, const float* bias,
                                  const float* diagonal, In x) {
  constexpr size_t kRows = kVectors * kLanes;
  const float* weights = w.weights.data();
  const uint32_t* column = w.columns.data();
  size_t first = 0;
  for (const uint32_t count : w.counts) {
    // The remainder finds the part of x that belongs to these rows, since each part of the
    // diagonal starts again at x[0]. With 16 inputs and 48 outputs, row 24 takes x from 8 on.
    RowSums<kVectors> sums(bias + first, diagonal + first, &x[first % x.size()]);
    for (const uint32_t* end = column + count; column < end; ++column) {
      sums.add(weights, x[*column]);
      weights += kRows;
    }
    sums.store(&y[first]);
    first += kRows;
  }
}

// A run of rows must not straddle two parts of the diagonal.
void SparseRecurrent(Out y, const SparseMatrix& w, const float* bias, const float* diagonal, In x) {
  // The runs must also cover y exactly, because rows outside them would never receive their bias.
  // With 24 inputs and blocks of 16 rows, the second run would need x[16] to x[31], past the end,
  // so the plain kernel takes over.
  const bool fits = w.counts.size() * w.blockRows == y.size() && x.size() % w.blockRows == 0;
  if (fits && w.blockRows == kLanes) return AddBlocksToDiagonal<1>(y, w, bias, diagonal, x);
  if (fits && w.blockRows == 2 * kLanes) return AddBlocksToDiagonal<2>(y, w, bias, diagonal, x);
  if (fits && w.blockRows == 4 * kLanes) return AddBlocksToDiagonal<4>(y, w, bias, diagonal, x);
  kPlainKernels.sparseRecurrent(y, w, bias, diagonal, x);
}

// Only block heights of 8, 16 and 32 have a vector version. Any other height falls back to the
// plain kernel, with the same result.
void MultiplyAddSparse(float* y, const SparseMatrix& w, const float* x) {
  switch (w.blockRows) {
    case kLanes:
      return AddBlocks<1>(y, w, x);
    case 2 * kLanes:
      return AddBlocks<2>(y, w, x);
    case 4 * kLanes:
      return AddBlocks<4>(y, w, x);
    default:
      return kPlainKernels.calc_sparse(y, w, x);
  }
}

// Twenty values are two vectors and four odd elements, which the plain kernel gets with all
// pointers moved on equally. The other element-wise kernels split their work in the same way.
ZUV_AVX2 void Add(Out y, const float* x) {
  size_t i = 0;
  for (; i + kLanes <= y.size(); i += kLanes) Store(&y[i], Load(&y[i]) + Load(x + i));
  if (i < y.size()) kPlainKernels.vecadd(y.subspan(i), x + i);
}

ZUV_AVX2 void AddRows(Out y, const float* x, std::span<const float* const> rows) {
  constexpr size_t kVectors = 4, kStep = kVectors * kLanes;
  // The rows are picked by the sample just drawn from tables too large for the core's caches: ask
  // for all of them at once rather than wait for the processor to notice each stream.
  constexpr size_t kLineFloats = kCacheLineBytes / sizeof(float);
  for (const float* row : rows) {
    for (size_t i = 0; i < y.size(); i += kLineFloats) _mm_prefetch(row + i, _MM_HINT_T0);
  }
  size_t i = 0;
  // Taking 32 values through all rows at once loads and stores them a single time. In each of the
  // three loops a value starts from x and meets the rows in list order, so the rounding does not
  // depend on its position. Since x is read before y is stored at the same place, x may be y.
  for (; i + kStep <= y.size(); i += kStep) {
    RowSums<kVectors> sums(x + i);
    for (const float* row : rows) sums.add(row + i);
    sums.store(&y[i]);
  }
  for (; i + kLanes <= y.size(); i += kLanes) {
    __m256 sum = Load(x + i);
    for (const float* row : rows) sum += Load(row + i);
    Store(&y[i], sum);
  }
  // The plain kernel would need a new list of row pointers, each moved on by i, so the odd
  // elements are summed here.
  for (; i < y.size(); ++i) {
    float sum = x[i];
    for (const float* row : rows) sum += row[i];
    y[i] = sum;
  }
}

ZUV_AVX2 void AddProduct(Out y, const float* a, const float* b) {
  size_t i = 0;
  for (; i + kLanes <= y.size(); i += kLanes) Store(&y[i], Load(&y[i]) + Load(a + i) * Load(b + i));
  if (i < y.size()) kPlainKernels.addProduct(y.subspan(i), a + i, b + i);
}

ZUV_AVX2 void Blend(Out h, const float* keep, const float* fresh) {
  size_t i = 0;
  for (; i + kLanes <= h.size(); i += kLanes) {
    const __m256 kept = Load(keep + i);
    Store(&h[i], kept * Load(&h[i]) + (1.0f - kept) * Load(fresh + i));
  }
  if (i < h.size()) kPlainKernels.blend(h.subspan(i), keep + i, fresh + i);
}

// Works on the magnitude and puts the sign back at the end, since tanh is odd and the table then
// needs only one side. Around the nearest table value y, at distance r, it uses the Taylor series
// to the second order: y + r (1 - y^2) (1 - y r).
ZUV_AVX2 inline __m256 TanhOfEight(__m256 x, const float* table) {
  const __m256 signBit = Splat(-0.0f);
  // The limit keeps the index inside the table. It must be the second operand: this instruction
  // returns its second operand when either is NaN, so a NaN becomes the limit. The other way
  // round, NaN would reach the gather as an index far outside the table.
  const __m256 magnitude = _mm256_min_ps(_mm256_andnot_ps(signBit, x), Splat(kTanhLimit));
  // Adding a half before truncating rounds to the nearest entry, so that the rest is at most half
  // a step either way. A magnitude of 37.6 steps becomes 38.1, picks entry 38 and leaves a rest of
  // -0.4 steps.
  const __m256i index = _mm256_cvttps_epi32(kTanhStepsPerUnit * magnitude + 0.5f);
  const __m256 y = _mm256_i32gather_ps(table, index, sizeof(float));
  const __m256 rest = magnitude - kTanhStep * _mm256_cvtepi32_ps(index);
  return _mm256_or_ps(y + rest * (1.0f - y * y) * (1.0f - y * rest), _mm256_and_ps(signBit, x));
}

ZUV_AVX2 inline __m256 SigmoidOfEight(__m256 x, const float* table) {
  return 0.5f + 0.5f * TanhOfEight(0.5f * x, table);
}

ZUV_AVX2 void TanhOfAll(Out x) {
  const float* table = TanhTable().data();
  size_t i = 0;
  for (; i + kLanes <= x.size(); i += kLanes) Store(&x[i], TanhOfEight(Load(&x[i]), table));
  if (i < x.size()) kPlainKernels.tanh(x.subspan(i));
}

ZUV_AVX2 void SigmoidOfAll(Out x) {
  const float* table = TanhTable().data();
  size_t i = 0;
  for (; i + kLanes <= x.size(); i += kLanes) {
    Store(&x[i], SigmoidOfEight(Load(&x[i]), table));
  }
  if (i < x.size()) kPlainKernels.sigmoid(x.subspan(i));
}

// Units and values are taken a chunk of kVectors * 8 at a time, so that the processor has many
// independent table lookups in flight rather than one long chain per vector.
constexpr size_t kChunkVectors = 8;

// The gates of a chunk of units first and then their candidates.
template <size_t kVectors>
ZUV_AVX2 inline void GruChunk(float* h, const float* sums, const float* recurrent, size_t n,
                              const float* table) {
  // Gates are kept for the whole chunk because the second loop needs them. The offset between
  // gates is n, the size of the full state, and not the width of the chunk.
  __m256 update[kVectors], reset[kVectors];
#pragma GCC unroll 8
  for (size_t v = 0; v < kVectors; ++v) {
    const size_t at = v * kLanes;
    update[v] = SigmoidOfEight(Load(sums + at) + Load(recurrent + at), table);
    reset[v] = SigmoidOfEight(Load(sums + n + at) + Load(recurrent + n + at), table);
  }
#pragma GCC unroll 8
  for (size_t v = 0; v < kVectors; ++v) {
    const size_t at = v * kLanes;
    const __m256 candidate =
        TanhOfEight(Load(sums + 2 * n + at) + reset[v] * Load(recurrent + 2 * n + at), table);
    // The old state is read here for the last time and overwritten in place. That is possible
    // because no unit looks at the state of another.
    Store(h + at, update[v] * Load(h + at) + (1.0f - update[v]) * candidate);
  }
}

// With 100 units, one chunk takes 64, four single vectors take 32 and GruUnit does the last 4.
ZUV_AVX2 void GruGates(Out h, const float* sums, const float* recurrent) {
  constexpr size_t kChunk = kChunkVectors * kLanes;
  const float* table = TanhTable().data();
  const size_t n = h.size();
  size_t i = 0;
  for (; i + kChunk <= n; i += kChunk) {
    GruChunk<kChunkVectors>(&h[i], sums + i, recurrent + i, n, table);
  }
  for (; i + kLanes <= n; i += kLanes) GruChunk<1>(&h[i], sums + i, recurrent + i, n, table);
  for (; i < n; ++i) h[i] = GruUnit(h[i], &sums[i], &recurrent[i], n);
}

// A chunk of values, channel after channel.
template <size_t kVectors>
ZUV_AVX2 inline void MixChunk(float* out, const float* channels, const float* factors,
                              size_t channelCount, size_t n, const float* table) {
  __m256 sums[kVectors];
#pragma GCC unroll 8
  for (size_t v = 0; v < kVectors; ++v) sums[v] = _mm256_setzero_ps();
  // Channels form the outer loop so that each value adds them in the order that MixedTanh does.
  // The sums start from zero, so the old contents of `out` do not count.
  for (size_t c = 0; c < channelCount; ++c) {
#pragma GCC unroll 8
    for (size_t v = 0; v < kVectors; ++v) {
      const size_t at = c * n + v * kLanes;
      sums[v] += TanhOfEight(Load(channels + at), table) * Load(factors + at);
    }
  }
#pragma GCC unroll 8
  for (size_t v = 0; v < kVectors; ++v) Store(out + v * kLanes, sums[v]);
}

ZUV_AVX2 void MixTanh(Out out, const float* channels, const float* factors, size_t channelCount) {
  constexpr size_t kChunk = kChunkVectors * kLanes;
  const float* table = TanhTable().data();
  const size_t n = out.size();
  size_t i = 0;
  for (; i + kChunk <= n; i += kChunk) {
    MixChunk<kChunkVectors>(&out[i], channels + i, factors + i, channelCount, n, table);
  }
  for (; i + kLanes <= n; i += kLanes) {
    MixChunk<1>(&out[i], channels + i, factors + i, channelCount, n, table);
  }
  for (; i < n; ++i) out[i] = MixedTanh(&channels[i], &factors[i], channelCount, n);
}

// Rewrites e^(scale x) as 2^power and splits the power into a whole number and a fraction from 0
// up to 1. A polynomial gives 2^fraction, and the whole part goes straight into the exponent bits.
// A power of -2.25 splits into -3 and 0.75: about 1.682, divided by 8, is 0.210.
ZUV_AVX2 void Exponential(Out x, float scale) {
  size_t i = 0;
  for (; i + kLanes <= x.size(); i += kLanes) {
    // One below the lowest power is enough for the range test further down to fail, while the
    // conversion to an integer stays in bounds. A NaN also ends up here, as the maximum returns
    // its second operand, and so gives 0.
    const __m256 raised = _mm256_max_ps(Load(&x[i]) * scale * kLog2OfE, Splat(kLowestPower - 1));
    const __m256 power = _mm256_min_ps(raised, Splat(kHighestPower));
    const __m256 whole = _mm256_floor_ps(power);
    __m256 fraction = _mm256_setzero_ps();
#pragma GCC unroll 4
    // Horner's scheme: the first pass multiplies zero, so the coefficients run from the highest
    // power down to the constant.
    for (const float coefficient : kPowerPolynomial) {
      fraction = fraction * (power - whole) + coefficient;
    }
    // Adding to the exponent field as an integer multiplies by 2^whole and leaves the mantissa
    // alone. It works for negative numbers too, because the shifted value is in two's complement.
    const __m256i exponent = _mm256_slli_epi32(_mm256_cvttps_epi32(whole), kMantissaBits);
    const __m256i bits = _mm256_add_epi32(_mm256_castps_si256(fraction), exponent);
    const __m256 inRange = _mm256_cmp_ps(whole, Splat(kLowestPower), _CMP_GE_OQ);
    Store(&x[i], _mm256_and_ps(inRange, _mm256_castsi256_ps(bits)));
  }
  if (i < x.size()) kPlainKernels.exponential(x.subspan(i), scale);
}

}  // namespace

// Nothing here asks what the processor can do, so callers should take their set from kernels().
// Designated initializers must follow the order of the fields in Kernels.
const Kernels kAvx2Kernels = {.gemm8 = MultiplyAddInSingle,
                              .gemm_t = MultiplyAdd<AddBandInDouble>,
                              .calc_sparse = MultiplyAddSparse,
                              .sparseRecurrent = SparseRecurrent,
                              .vecadd = Add,
                              .addRows = AddRows,
                              .addProduct = AddProduct,
                              .blend = Blend,
                              .gruGates = GruGates,
                              .mixTanh = MixTanh,
                              .tanh = TanhOfAll,
                              .sigmoid = SigmoidOfAll,
                              .exponential = Exponential};

}  // namespace zuv::neural
