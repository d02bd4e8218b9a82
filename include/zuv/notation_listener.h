/* Lets a C++ host follow the analysis of each sentence. */
#ifndef ZUV_NOTATION_LISTENER_H
#define ZUV_NOTATION_LISTENER_H

#include "zuv/result.h"

#ifdef __cplusplus

/* Each call follows the step of its name, on the thread that analyses. `language` is the front end,
   valid during the call. Results are ignored. The host owns the listener. */
class INotationListener {
 public:
  virtual _eTypeResult Token_Notation(void* language) = 0;
  virtual _eTypeResult Word_Notation(void* language) = 0;
  virtual _eTypeResult PoS_Notation(void* language) = 0;
  virtual _eTypeResult Phoneme_Notation(void* language) = 0;
  virtual _eTypeResult Phrasing_Notation(void* language) = 0;

 protected:
  ~INotationListener() = default;
};

#endif

#endif
