// Ties a language class to its exported factory.
#pragma once

#include "frontend/pipeline/language_dependent.h"
#include "zuv/languages.h"

// Outside any namespace: ZUV_DEFINE_LANGUAGE(en_US, CUSEnglish)
#define ZUV_DEFINE_LANGUAGE(name, Class)                                             \
  void* LANGUAGE_DEPENDENT_CREATE_##name(void* owner, void* utterance, void* data) { \
    using namespace zuv;                                                             \
    return CreateLanguage<Class>(owner, utterance, data);                            \
  }
