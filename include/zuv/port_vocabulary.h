/* Element and attribute names of the port engine's markup. Each holds its own name after the
 * prefix, with '-' for '_'. */
#ifndef ZUV_PORT_VOCABULARY_H
#define ZUV_PORT_VOCABULARY_H

#include "zuv/api.h"

ZUV_BEGIN_C

ZUV_API extern const char ssml_speak[];
ZUV_API extern const char ssml_s[];
ZUV_API extern const char ssml_sentence[];
ZUV_API extern const char ssml_p[];
ZUV_API extern const char ssml_paragraph[];
ZUV_API extern const char ssml_ss[];
ZUV_API extern const char ssml_sub[];
ZUV_API extern const char ssml_alias[];
ZUV_API extern const char ssml_phoneme[];
ZUV_API extern const char ssml_phrase[];
ZUV_API extern const char ssml_voice[];
ZUV_API extern const char ssml_markup[];
ZUV_API extern const char ssml_true[];
ZUV_API extern const char ssml_1[];
ZUV_API extern const char ssml_module[];
ZUV_API extern const char ssml_StructureAnalysis[];
ZUV_API extern const char ssml_writeDebugXML[];
ZUV_API extern const char ssml_writeDebugXMLFile[];
ZUV_API extern const char ssml_writeMarksTo[];
ZUV_API extern const char ssml_audio[];
ZUV_API extern const char ssml_break[];
ZUV_API extern const char ssml_emphasis[];
ZUV_API extern const char ssml_mark[];
ZUV_API extern const char ssml_say_as[];
ZUV_API extern const char ssml_prosody[];
ZUV_API extern const char ssml_w[];
ZUV_API extern const char ssml_token[];
ZUV_API extern const char xchar_lang[];
ZUV_API extern const char xchar_div[];

ZUV_END_C

#endif
