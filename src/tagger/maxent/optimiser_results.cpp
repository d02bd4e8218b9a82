/*
 * Translates the result codes of libLBFGS into texts for people. A constant table pairs the
 * library's own enumerators with their texts, and a look-up scans it from the top until a code
 * matches. A code that is not in the table gets a general text, so the caller has a string to
 * print in every case.
 */
#include <lbfgs.h>

#include "tagger/maxent/trainer.h"

namespace zuv::maxent {
namespace {

// One row of the table. Rows are matched by code and not by position, because the library's error
// codes are negative and could not serve as indexes; a new row may therefore go anywhere.
struct ResultText {
  int code;
  const char* text;
};

// Scripts may look for these texts in a training log, so their spelling stays.
constexpr ResultText kResultTexts[] = {
    {LBFGS_SUCCESS, "Success"},
    {LBFGS_STOP, "Stopped"},
    {LBFGS_ALREADY_MINIMIZED, "The initial variables already minimize the objective function"},
    {LBFGSERR_UNKNOWNERROR, "Unknown error (maybe error with reading file)"},
    {LBFGSERR_LOGICERROR, "Logic error"},
    {LBFGSERR_OUTOFMEMORY, "Ran out of memory"},
    {LBFGSERR_CANCELED, "Canceled minimalization process"},
    {LBFGSERR_INVALID_N, "Invalid number of variables specified"},
    {LBFGSERR_INVALID_N_SSE, "Invalid number of variables scpecified (for SSE)"},
    {LBFGSERR_INVALID_X_SSE, "X array is not aligned to 16"},
    {LBFGSERR_INVALID_EPSILON, "Invalid parameter: epsilon"},
    {LBFGSERR_INVALID_TESTPERIOD, "Invalid parameter: past"},
    {LBFGSERR_INVALID_DELTA, "Invalid parameter: delta"},
    {LBFGSERR_INVALID_LINESEARCH, "Invalid parameter: linesearch"},
    {LBFGSERR_INVALID_MINSTEP, "Invalid parameter: min step"},
    {LBFGSERR_INVALID_MAXSTEP, "Invalid parameter: max step"},
    {LBFGSERR_INVALID_FTOL, "Invalid parameter: ftol"},
    {LBFGSERR_INVALID_WOLFE, "Invalid parameter: wolfe"},
    {LBFGSERR_INVALID_GTOL, "Invalid parameter: gtol"},
    {LBFGSERR_INVALID_XTOL, "Invalid parameter: xtol"},
    {LBFGSERR_INVALID_MAXLINESEARCH, "Invalid parameter: max linesearch"},
    {LBFGSERR_INVALID_ORTHANTWISE, "Invalid parameter: orthanwise_c"},
    {LBFGSERR_INVALID_ORTHANTWISE_START, "Invalid parameter: orthanwise_start"},
    {LBFGSERR_INVALID_ORTHANTWISE_END, "Invalid parameter: orthanwise_end"},
    {LBFGSERR_OUTOFINTERVAL, "Linesearch step went out of interval of uncertainty"},
    {LBFGSERR_INCORRECT_TMINMAX, "Interval of uncertainty became too small"},
    {LBFGSERR_ROUNDING_ERROR,
     "Rounding error or lineserach step does not satisfy the sufficient decrease "
     "and curvature conditions"},
    {LBFGSERR_MINIMUMSTEP, "Linesearch step is smallet than min step"},
    {LBFGSERR_MAXIMUMSTEP, "Linesearch step is larger than max step"},
    {LBFGSERR_MAXIMUMLINESEARCH, "Maximum number of evaluations reached"},
    {LBFGSERR_MAXIMUMITERATION, "Maximum number of iterations reached"},
    {LBFGSERR_WIDTHTOOSMALL, "Relative width of the interval of uncertainty is at most xtol"},
    {LBFGSERR_INVALIDPARAMETERS, "Negative line search step occured - logic error"},
    {LBFGSERR_INCREASEGRADIENT, "Current search direction increases the objective function value"},
};

}  // namespace

// Returns a string literal, which is never null, lives as long as the program and must not be
// freed. A text from here need not mean failure: the library also reports a run that used up its
// allowed iterations with one of its LBFGSERR_ codes, while LBFGS_SUCCESS gives "Success".
const char* lbfgsGetError(int code) {
  for (const ResultText& result : kResultTexts) {
    if (result.code == code) return result.text;
  }
  // Reached for a code without a row, such as one that another release of the library might add.
  return "Random error occured";
}

}  // namespace zuv::maxent
