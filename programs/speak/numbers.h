/* Whole numbers from the arithmetic of what a voice reaches, without the math library, which a
 * host that builds the program from its sources need not link. */
#ifndef ZUV_SPEAK_NUMBERS_H
#define ZUV_SPEAK_NUMBERS_H

/* The least whole number at or above `positive`. */
static inline int Ceiling(double positive) {
  const int whole = (int)positive;
  return whole + (positive > whole);
}

#endif
