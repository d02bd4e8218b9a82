/* The Mandarin module of parametric voices: a UTF-8 sentence in, full-context labels and pinyin
 * out. These calls work on one module of the process, apart from the one that each synthesizer
 * owns; they are not re-entrant, and are used from one thread at a time.
 *
 * GB text is GB18030 with two-byte characters. A marked run is the byte 0xFF, characters that are
 * not plain Chinese (or their readings), and another 0xFF. */
#ifndef ZUV_CHINESE_H
#define ZUV_CHINESE_H

#include <stdint.h>
#include <stdio.h>

#include "zuv/api.h"
#include "zuv/chinese_records.h"
#include "zuv/label.h"
#include "zuv/result.h"

#ifdef __cplusplus
namespace zuv {
class _TypeModelFiles;
}
using zuv::_TypeModelFiles;
#else
typedef struct _TypeModelFiles _TypeModelFiles;
#endif

ZUV_BEGIN_C

/* The library's shared scratch buffer, pointers to its start as bytes and as 16-bit units, and its
 * size in bytes: hosts may hand it to calls such as GetPhoneticString. Nothing guards it and
 * nothing in it outlasts a call. */
#define ZUV_SCRATCH_BYTES 102400
ZUV_API extern char gTemporaryBuffer[ZUV_SCRATCH_BYTES];
ZUV_API extern char* const gpBuffer_CHAR;
ZUV_API extern uint16_t* const gpBuffer_WORD;
ZUV_API extern const int gsBuffer;

/* A unit and its reading, GB; the first and the last row are empty. */
typedef struct CNMeasureRow {
  const char* written;
  int writtenLength;
  const char* reading;
  int readingLength;
} CNMeasureRow;

/* Units after numbers ("ｋｍ" 千米), and units written with symbols ("℃" 摄氏度). */
ZUV_API extern const CNMeasureRow CNMeasure[];
ZUV_API extern const CNMeasureRow CNMeasureMark[];
/* Product names and how they are read: pairs of GB texts with their marks, ended by empty ones. */
ZUV_API extern const char* const convertPattern[][2];
ZUV_API extern const char* const convertPatternI[][2];
/* English words read with Chinese syllables ("TIME", "tai4 muu3"), ended by an empty row. */
ZUV_API extern const char* const CHINESE_english_words_CART[][2];

/* Loads the voice's ".pb" and ".cart" files. kResultAnalysisStarted when already initialised, also
 * after a failed start: CHINESE_Finalize comes first. kResultAnalysisNotSetUp when the phrase-break
 * model does not load. */
ZUV_API int CHINESE_Initialize(_TypeModelFiles* files);

/* Analyses one sentence into `queue`: its labels when `labelFlag` is set, its phonetic string when
 * `phoneticFlag` is. kResultFrontEndNotInitialized before CHINESE_Initialize; kResultNoWords for a
 * null or empty text, one without words, and one too long for the analysis, which is refused whole
 * (see CHINESE_ProcessLingAnal); kResultNoMemoryForText when memory runs short; the queue's results
 * pass through. Once the queue has taken the sentence (its listeners told OnInitialize), any
 * failure leaves nothing of it there, no labels and no phonetic string: what had been added is
 * released and the listeners are told OnFinalize, as the queue ends any sentence, also one refused
 * or one that fails before its first label. Before CHINESE_Initialize, for a null or empty text and
 * with kResultLabelQueueNotEmpty the queue is not taken: it and its listeners hear nothing of the
 * call, and an earlier sentence stays as it was. */
ZUV_API int CHINESE_Process(const char* text, CLabel* queue, int labelFlag, int phoneticFlag);

/* Forgets the sentence's records. */
ZUV_API int CHINESE_Clean(void);

/* Releases everything; CHINESE_Initialize may follow. */
ZUV_API int CHINESE_Finalize(void);

/* The name of syllable `id`, "aa1" for 1 up to "nab4" for 1620; null for 0 and above 1620. The
 * string lives as long as the library. */
ZUV_API const char* CHINESE_GetPszPhoneme(unsigned short id);

/* The reading of one GB character (two bytes) in a word tagged `tag` (which may be null) into
 * `out`, at least 5 bytes; the empty string when it has none. */
ZUV_API void CHINESE__Predictg2p(const char* character, const char* tag, char* out);

/* The part of speech of a word that the dictionary left untagged, into `tag`, at least 4 bytes. */
ZUV_API void CHINESE__PredictPosTag(const char* word, char* tag);

ZUV_API int ChinesePreprocess_Initialize(void);
ZUV_API void ChinesePreprocess_Finalize(void);

/* The normalised and the source text of a GB sentence, into buffers of 10,240 bytes each. Texts
 * that do not fit are cut at a whole character or run, in both alike, and no more of the input is
 * read than its marked form fits the source buffer: the rest of a long input is not looked at.
 * Returns 0; or -1, with each buffer given left empty, for a null buffer or when memory runs
 * short. */
ZUV_API int ChinesePreprocess_Do(char* normalised, char* source, const char* input);
/* Replaces in place each pair of reading tags of a marked GB text, [Ph_#] [DG_#] [PN_#] ...
 * [/..] in their full-width forms, by the reading of what it holds: a telephone number with 幺
 * for 1, digits one by one, or (a short [Ph_#] that opens a run) a cardinal. The text never
 * grows. */
ZUV_API void CHINESE__ExpandTags(char* text);

/* Readers of marked runs: each writes its GB reading, zero-terminated, into `out` of 1,280 bytes,
 * cut at a whole character. Digits are full-width; other characters are skipped. */
ZUV_API void CHINESE__ReadDigits(char* out, const char* text);
ZUV_API void CHINESE__ReadDigitsTel(char* out, const char* text);
ZUV_API void CHINESE__ReadCardinal(char* out, const char* digits);
ZUV_API void CHINESE__ReadNumberInContext(char* out, const char* digits, const char* context);
ZUV_API void CHINESE__ReadDecimal(char* out, const char* number, const char* context);
ZUV_API void CHINESE__ReadPercent(char* out, const char* run);
ZUV_API void CHINESE__ReadClockTime(char* out, const char* run);
ZUV_API void CHINESE__ReadColonPair(char* out, const char* run);
/* A whole run with the character after it as context. When only a start of the run is read, a
 * 0xFF is put into `run` where the reading stopped; `run` has room for one more byte. */
ZUV_API void CHINESE__ReadRun(char* out, char* run, const char* context);
/* The row of CNMeasure or CNMeasureMark whose unit starts `text`; 0 for none. */
ZUV_API int _GetCNMeasureIndex(const char* text);
ZUV_API int _GetCNMeasureMarkIndex(const char* text);

/* The stages, over a sentence held as a MyVector of CHINESE_Word records. Each returns 0, or -1
 * for a bad argument or when memory runs short, which leaves the sentence as it was unless said
 * otherwise. Those that tag, convert or break take a null sentence, or a vector of other elements,
 * as an empty one; clearing a null one does nothing. */
ZUV_API int CHINESE_InitSent(MyVector* sentence);
ZUV_API int CHINESE_ClearSent(MyVector* sentence);
/* `count` new records (-1 and empty below 1 or when memory runs short). */
ZUV_API int CHINESE_SetEojeolSize(MyVector* sentence, int count);
/* Grows the sentence to `count` records with new ones. */
ZUV_API int CHINESE_ExpandEojeol(MyVector* sentence, int count);
/* The words of the two texts of ChinesePreprocess_Do, with the dictionary's tags. -1, with the
 * sentence empty, for a text longer than those buffers hold or when memory runs short. */
ZUV_API int CHINESE_FillSent(MyVector* sentence, const char* normalised, const char* source);
ZUV_API int CHINESE_InitPosTag(void);
ZUV_API int CHINESE_ClearPosTag(void);
/* Tags the words that have no tag yet. */
ZUV_API int CHINESE_TaggingPosTag(MyVector* sentence);
/* Comparisons for bisection over tables whose rows begin with a pointer to a word. */
ZUV_API int CHINESE_word_casecmp(const void* key, const void* row);
ZUV_API int CHINESE_word_cmp(const void* key, const void* row);
/* CART_Initialize and CART_Load of the record's ".cart" file; 0 whatever the load gives. */
ZUV_API int CHINESE_InitG2P(_TypeModelFiles* files, CART_Model* model);
ZUV_API int CHINESE_ClearG2P(CART_Model* model);
/* Syllables and phones of every word; Latin words through the English road. */
ZUV_API int CHINESE_ConversionG2P(CART_Model* model, MyVector* sentence);
/* InitCRF and LoadCRF of the record's ".pb" file (or `path`); -1 when it does not load. */
ZUV_API int CHINESE_InitPhraseBreak(_TypeModelFiles* files, CRFModel* model, const char* path);
ZUV_API int CHINESE_ClearPhraseBreak(CRFModel* model);
/* The break level of every word. */
ZUV_API int CHINESE_PredictPhraseBreak(CRFModel* model, MyVector* sentence);

/* Direction and output form 0, no buffer, the filler ids 255; the counts and tables untouched. */
ZUV_API int CART_Initialize(CART_Model* model);
/* From the record's kind-6 descriptor in descriptor mode, else from `path`: 0, or -1 (no path),
 * -2 (does not open), -3 (no memory), -4 to -9 (the header or a table is short). */
ZUV_API int CART_Load(CART_Model* model, const char* path, _TypeModelFiles* files);
/* From an open stream positioned at a model of `size` bytes, which stays open. Reads the header
 * and the tables it counts, no further than `size` bytes or the stream's end, and leaves the
 * stream after them; memory follows what was read, and the load size is that less 3. A stream
 * shorter than `size` loads when it holds all the tables, and otherwise gets the code of the first
 * one that is short: 0, or -3 to -9 as CART_Load (-3 also when the stream holds more than 256 MiB
 * of what the header counts). A load that fails, by either call, leaves the model as it was: after
 * CART_Initialize, with a null buffer. */
ZUV_API int CART_Load1(CART_Model* model, FILE* stream, uint32_t size);
ZUV_API int CART_Finalize(CART_Model* model);
/* The phones of `word` into `out`, decided in the record's direction. Output form 0: a tab and the
 * phone names ("\tk ae t", 2 + 10 bytes a letter), empty when no phone results or unloaded; else
 * a line break and a line "name value" per letter whose leaf value is not 0 (2 + 14 bytes a
 * letter). A phone name is read as its first 9 bytes even where a table entry lacks its zero.
 * Words are cut at 127 bytes. An empty word leaves `out` as it was; it is left empty when memory
 * runs short. */
ZUV_API int CART_Process(CART_Model* model, const char* word, char* out);
ZUV_API int _cmp(const char* a, const char* b);

/* Sets up every stage of a zero-filled context: -1 when the phrase-break model does not load. */
ZUV_API int CHINESE_InitLingAnal(_TypeModelFiles* files, CHINESE_Context* context);
ZUV_API int CHINESE_ClearLingAnal(CHINESE_Context* context);
/* All stages on a GB sentence, then one record per phone into `records` (emptied first): 0 (no
 * records when no word has phones), or -1, with no records and the sentence empty, when it has no
 * words, when memory runs short, or when it is too long. Too long is a sentence whose marked form,
 * normalised text or source text would not fit 10,240 bytes with the terminating zero (at most
 * 5,119 Chinese characters; fewer where spaces, digits, symbols or Latin letters are marked or read
 * out), or one whose counts would not fit the records' 16 bits: more than 32,767 words,
 * syllables, or phones in one word (a long Latin word whose letters the voice's English data reads
 * as many phones each). Such a sentence is refused, not cut, so that no speech is lost without a
 * word: split long text at its punctuation before passing it on. */
ZUV_API int CHINESE_ProcessLingAnal(CHINESE_Context* context, const char* text,
                                    InfoLabRecords* records);
/* The pinyin of the sentence that CHINESE_ProcessLingAnal left in `context`, into `out` of `size`
 * bytes, cut at a whole character; `last` is the text's last UTF-8 character, which ends the
 * string when it is a full stop, a question or an exclamation mark (else "\r\n" does). Returns the
 * length written plus one; 0, with `out` empty, for a null context. */
ZUV_API int GetPhoneticString(char* out, int size, const CHINESE_Context* context,
                              const char* last);
ZUV_API int CHINESE_InitInfoLab(InfoLabRecords* records);
ZUV_API int CHINESE_ClearInfoLab(InfoLabRecords* records);

ZUV_API int InitCRF(CRFModel* model);
/* 0 loaded, -1 not: a file that is cut short or breaks its own counts is refused. */
ZUV_API int LoadCRF(_TypeModelFiles* files, CRFModel* model, const char* path);
ZUV_API int ClearCRF(CRFModel* model);
/* Labels rows of feature names (each a MyVector of zero-terminated names) into `labels`, a
 * MyVector of CRF_LABEL_SLOT-byte slots; returns the best path's probability. When memory runs
 * short, 0 with `labels` empty. */
ZUV_API float EvalCRF(CRFModel* model, const MyVectorAddr* rows, MyVector* labels);
/* As EvalCRF, each predecessor label's value also multiplied by its factor (one per label); for
 * each row appends to `forward` a MyVector of the normalised forward values of labels 0 to 2.
 * When memory runs short, 0 with `labels` empty and nothing appended to `forward`. */
ZUV_API float EvalCRFPB(CRFModel* model, const MyVectorAddr* rows, MyVectorAddr* forward,
                        MyVector* labels, const float* factors);
/* Decode again what the last EvalCRF or EvalCRFPB left in the model: its potentials and scale
 * factors. `path`, a MyVector of 8-byte elements, is emptied and receives one label index (a
 * uint64_t) per row; `score` the best path's scaled score, which divided by the normaliser is what
 * EvalCRF returned. Before any evaluation, and when memory runs short, the path is empty and the
 * score is 0. */
ZUV_API void ViterbiCRF(CRFModel* model, float* score, MyVector* path);
/* The same with EvalCRFPB's predecessor factors, one per label. */
ZUV_API void ViterbiCRFPB(CRFModel* model, float* score, MyVector* path, const float* factors);

/* The English language data with which Latin words are read, as CHINESE_Initialize loads it: 0 or
 * the loader's result. */
ZUV_API int CHINESE_ENGLISH_G2P_Initialize(_TypeModelFiles* files);
ZUV_API int CHIENSE_ENGLISH_G2P_Finalize(void);
/* Non-zero when that data has a letter-to-sound model, without which it is not used. */
ZUV_API int CHIENSE_ENGLISH_G2P_IsValid(void);
/* The English phone units of an ASCII word ("EHH EAH EL EOW") into `out` of 1,280 bytes, cut at a
 * whole unit; returns their length, 0 with `out` empty when memory runs short. */
ZUV_API int CHINESE_ENGLISH_G2P_Process(char* out, const char* word);

ZUV_END_C

#endif
