/* The plain records of the Mandarin module's C calls: growable arrays and a string map.
 *
 * A MyVector holds elements of a fixed size by value; a MyVectorAddr holds pointers to MyVector
 * records allocated with malloc, which it owns; a MyMap maps keys of up to 15 bytes to integers
 * and never grows. Each record is set up by its Init call and released by its Finalize or Clear
 * call, after which it may be used again. Calls return 0, or -1 for a bad argument or no memory,
 * which changes nothing. */
#ifndef ZUV_CHINESE_RECORDS_H
#define ZUV_CHINESE_RECORDS_H

#include <stdint.h>

#include "zuv/api.h"

typedef struct MyVector {
  int32_t count;        /* elements in use */
  void* data;           /* capacity * elementSize bytes, zero where not written; null if none */
  uint64_t elementSize; /* fixed by VECTOR_Initialize */
  uint64_t capacity;
} MyVector;

typedef struct MyVectorAddr {
  int32_t count;
  MyVector** data;
  uint64_t capacity;
} MyVectorAddr;

#define MYMAP_KEY_SIZE 16
#define MYMAP_SLOTS 3

typedef struct MyMapSlot {
  char key[MYMAP_KEY_SIZE]; /* zero-filled when free; the empty key has a 1 after its zero */
  int32_t value;            /* -1 when free */
} MyMapSlot;

typedef struct MyMapBucket {
  MyMapSlot slots[MYMAP_SLOTS];
} MyMapBucket;

typedef struct MyMap {
  uint64_t bucketCount;
  MyMapBucket** buckets;
} MyMap;

/* One word of a sentence, as the stage calls fill it in. Text fields are GB, zero-terminated; text
 * that does not fit is cut at a whole character. */
#define CHINESE_TEXT_FIELD 1280
#define CHINESE_PHONE_FIELD 5120

typedef struct CHINESE_Word {
  char source[CHINESE_TEXT_FIELD];     /* as written */
  char normalised[CHINESE_TEXT_FIELD]; /* as the dictionary saw it */
  char syllables[CHINESE_TEXT_FIELD];  /* units separated by blanks */
  char phones[CHINESE_PHONE_FIELD];    /* each phone followed by a blank */
  char tag[CHINESE_TEXT_FIELD];        /* part of speech; empty until tagged */
  char spare[CHINESE_PHONE_FIELD];     /* read by no stage */
  int32_t breakLevel;                  /* 1 none, 3 a long pause; -1 until predicted */
} CHINESE_Word;

/* The module's letter-to-sound model. Set up by CART_Initialize, released by CART_Finalize. The
 * counts and tables are the file's, for reading only: phoneCount is the phone table's entries
 * less one, and the tables lie back to back in `buffer` as in the file (letters of 3 bytes,
 * phones of 10, nodes of 34, roots of 4, links of 8). CART_Process reads the counts, `buffer` and
 * `loadSize`, besides the direction and the output form. */
typedef struct CART_Model {
  uint32_t letterCount, phoneCount, nodeCount, linkCount;
  const uint8_t* letterTable; /* each table null until loaded */
  const uint8_t* phoneTable;
  const uint8_t* nodeTable;
  const uint8_t* rootTable;
  const uint8_t* linkTable;
  uint32_t direction;    /* 0: the first letter is decided first; else the last */
  uint32_t outputForm;   /* 0: phone names; else a line of phone and leaf value per letter */
  uint8_t* buffer;       /* owned, from malloc; (loadSize + 4) / 4 words; null until loaded */
  int32_t loadSize;      /* the file's size less 3 */
  uint8_t fillerPhoneId; /* of "~" among the phones; 255 until loaded */
  uint8_t fillerLetterPosition; /* of "~" in the letter table, from 1; 255 until loaded */
  uint8_t fillerLetterId;       /* letterCount + 1, the letter outside the word; 255 until loaded */
} CART_Model;

/* The phrase-break model, a CRF. Set up by InitCRF, released by ClearCRF. */
typedef struct CRFModel {
  char defaultLabel[256];    /* "O", which frames every sequence */
  int64_t defaultLabelIndex; /* its place among the labels; the last when the file lacks it */
  char transitionPrefix[256];
  int32_t weightCount;
  uint64_t labelCount; /* the file's labels and, when it lacks it, "O" */
  void* model;         /* owned; null until loaded */
} CRFModel;

#define CRF_LABEL_SLOT 32 /* the element size of a label output */

/* One phone of a sentence, with its context and its place in syllable, word and phrases. Names
 * have at most four characters; "nil" where a neighbour does not exist. */
typedef struct InfoLab {
  char twoBefore[5], before[5], name[5], after[5], twoAfter[5];
  char tone; /* '1' to '9', or 'x' */
  int16_t previousWordClass, wordClass, nextWordClass;
  int16_t previousWordPhones, wordPhones, nextWordPhones;
  int16_t minorPhraseSize, wordInMinorPhrase, wordFromMinorPhraseEnd;
  int16_t majorPhraseSize, wordInMajorPhrase, wordFromMajorPhraseEnd;
  int16_t sentenceSize, wordInSentence, wordFromSentenceEnd;
  int16_t previousWordSyllables, wordSyllables, nextWordSyllables;
  int16_t syllableInWord, syllableFromWordEnd;
  int16_t breakLevel, syllableIndex, wordIndex;
} InfoLab;

typedef struct InfoLabRecords {
  int32_t count;
  InfoLab* records; /* from malloc; null when count is 0 */
} InfoLabRecords;

/* The stages' context: the sentence, both models and the path of the phrase-break model. */
typedef struct CHINESE_Context {
  MyVector sentence;
  CART_Model letterToSound;
  CRFModel phraseBreaks;
  const char* phraseBreakPath; /* into the voice's model-file record */
} CHINESE_Context;

ZUV_BEGIN_C

ZUV_API void VECTOR_Initialize(MyVector* vector, uint64_t elementSize);
ZUV_API void VECTOR_Finalize(MyVector* vector);
/* Null for an index that is negative or not below the count. */
ZUV_API void* GetValueMyVector(const MyVector* vector, int index);
ZUV_API int GetSizeMyVector(const MyVector* vector);
/* Makes room for `size` elements; below the count, the count drops to `size`, so that no index
 * below the count lies outside the block. */
ZUV_API int SetSizeMyVector(MyVector* vector, int size);
/* Appends a copy of elementSize bytes; the capacity runs 10, 20, 40 ... */
ZUV_API int PushBackMyVector(MyVector* vector, const void* element);
/* Copies into slot `index`, growing as needed; the slots skipped over stay zero. -1 for index
 * INT32_MAX, whose count would not fit. */
ZUV_API int SetValueMyVector(MyVector* vector, const void* element, int index);

ZUV_API int InitMyVectorAddr(MyVectorAddr* vector);
/* Finalises and frees every element, then the array. */
ZUV_API int ClearMyVectorAddr(MyVectorAddr* vector);
ZUV_API MyVector* GetValueMyVectorAddr(const MyVectorAddr* vector, int index);
ZUV_API int GetSizeMyVectorAddr(const MyVectorAddr* vector);
/* Below the count, the count drops to `size`; the elements dropped go back to the caller, who
 * frees them. */
ZUV_API int SetSizeMyVectorAddr(MyVectorAddr* vector, int size);
/* The vector takes `element`, which must come from malloc. */
ZUV_API int PushBackMyVectorAddr(MyVectorAddr* vector, MyVector* element);
/* The vector takes `element`; an element it replaces in slot `index` goes back to the caller.
 * -1 for index INT32_MAX, as for SetValueMyVector. */
ZUV_API int SetValueMyVectorAddr(MyVectorAddr* vector, MyVector* element, int index);

ZUV_API int InitMyMap(MyMap* map);
/* size / 2 buckets of three slots each: room for about size keys. */
ZUV_API int AllocateMyMap(MyMap* map, int size);
/* Keeps the first 15 bytes of `key`, the empty key too; -1 when no slot is free among the 257
 * buckets searched. */
ZUV_API int InsertMyMap(MyMap* map, const char* key, int value);
/* The value of the first slot met whose key agrees with `key` on its first 15 bytes, or -1; an
 * absent key costs all 257 buckets searched. */
ZUV_API int SearchMyMap(const MyMap* map, const char* key);
ZUV_API int ClearMyMap(MyMap* map);

ZUV_END_C

#endif
