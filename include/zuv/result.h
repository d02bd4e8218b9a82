/* The result codes of the engine, its synthesizers and its front end, in numeric order. */
#ifndef ZUV_RESULT_H
#define ZUV_RESULT_H

#include "zuv/api.h"

typedef enum _eTypeResult ZUV_U32 {
  kResultOk = 0,

  /* What a buffer of audio ends with or stands for */
  kResultEndOfText = 1,
  kResultEndOfSentence = 2,
  kResultEndOfLabel = 3,
  kResultNewText = 6, /* audio of a new piece of the text */
  kResultStopped = 7,
  kResultSentenceFailed = 8, /* a sentence could not be spoken and was passed over */

  /* Requests */
  kResultBadRequest = 10,
  kResultFileNotOpened = 11,

  /* Synthesizer state */
  kResultBusy = 54,
  kResultBadState = 55,
  kResultNotInitialized = 56,
  kResultEmptyText = 57,
  kResultNotSupported = 191,

  /* Voice configuration */
  kResultConfigNotOpened = 225,
  kResultConfigCorrupt = 226, /* its integrity check failed */
  kResultConfigMissing = 227,
  kResultConfigTooShort = 228,

  /* Parametric model files */
  kResultTreeFileNotOpened = 200,
  kResultTokenFileNotOpened = 201,
  kResultPdfFileNotOpened = 202,
  kResultModelAlreadyLoaded = 223,
  kResultTokensUnreadable = 230,
  kResultChunkTagMissing = 231,
  kResultChunkTagUnknown = 232, /* also when no tag has announced a pdf form */
  kResultChunkByteMissing = 233,
  kResultChunkSizeMissing = 234,
  kResultTreeChunkShort = 244,
  kResultBadSection = 246,
  kResultUnknownSection = 247,
  kResultBadQuestionsStart = 248,
  kResultBadQuestions = 249,
  kResultBadTreeStart = 251,
  kResultBadTree = 252,
  kResultPdfChunkEmpty = 301,
  kResultPdfChunkMisaligned = 303,
  /* Each is the first of a range that tells which field of a pdf chunk is missing or wrong. */
  kResultBadCompactPdfs = 400,           /* to 408 */
  kResultBadCompactPdfsOnDemand = 500,   /* to 508 */
  kResultBadQuantizedPdfs = 600,         /* to 616 */
  kResultBadQuantizedPdfsOnDemand = 700, /* to 716 */

  /* Label queue */
  kResultLabelQueueNotEmpty = 1310,
  kResultEmptyLabel = 1311, /* also a label format that asks for a value no unit has */
  kResultNoMoreLabels = 1320,
  kResultPhoneticStringNotStored = 1330,

  /* State stream and waveform generation */
  kResultSentenceNotFinalized = 1400,
  kResultNoLabels = 1401,
  kResultNoRoomForStates = 1402,
  kResultNoMoreChunks = 1410,
  kResultNoTrajectory = 1501,
  kResultWaveformFinished = 9010,
  kResultNoSampleBuffer = 9011, /* or another missing place for a result */
  kResultNoVocoder = 9012,

  /* Mandarin analysis */
  kResultAnalysisStarted = 11001, /* already initialised */
  kResultNoMemoryForAnalysis = 11002,
  kResultAnalysisNotSetUp = 11015, /* such as a phrase-break model that does not load */
  kResultNoWords = 11100,

  /* Label formats */
  kResultBadLabelFormat = 11109,

  /* Front end */
  kResultNotHandled = 12001, /* a language class leaves the step to the default */
  kResultLanguageNotSupported = 12100,
  kResultLanguageClassNotCreated = 12101,
  kResultFrontEndNotInitialized = 12102,
  kResultSentenceSkipped = 12103,
  kResultNoMemoryForText = 12104,
  kResultNoCurrentText = 12105,
  kResultInvalidUtf8 = 12106,
  kResultEmptySentence = 12107,

  /* Tokenizer and notation */
  kResultNotationUnexpectedByte = 12119,
  kResultNotationMalformed = 12120,
  kResultNoWordNotationTree = 12129,
  kResultNoWordNotation = 12130,
  kResultWordNotationWithoutCount = 12131,
  kResultWordNotationWithoutSlash = 12132,

  /* A sentence that cannot be labelled */
  kResultWordWithoutPhonemes = 12134, /* reached the syllables */
  kResultPhonemeWithoutSyllable = 12137,
  kResultSyllableWithoutWord = 12138,
  kResultWordWithoutPhrase = 12139,
  kResultPhraseWithoutIntonationPhrase = 12140,

  /* Input text, sentence break and SSML */
  kResultNoInputText = 13001,
  kResultNoMoreSentences = 13003,
  kResultMergeAfterIntonationPhrases = 13007,
  kResultMergeAfterAccentualPhrases = 13008,
  kResultMergeAfterSyllables = 13009,
  kResultMergeAfterPhonemes = 13010,
  kResultWordsNotAdjacent = 13011,
  kResultWordWithoutText = 13040,
  kResultPhonemeCountMismatch = 13041,

  /* Language classes */
  kResultItalianContraction = 14000, /* a contraction tag or prefix the data lacks */
  kResultBadProsodyTrees = 14003,
  kResultNoProsodyTrees = 14005,
  kResultNoTaggingTree = 14007,
  kResultBadTaggingLeaf = 14008,
  kResultMorphemeEndWithoutClass = 14009,
  kResultBadMorphemeLeaf = 14010,
  kResultNewWordsFromSeveralTokens = 14013, /* a language's word maker takes one token */
  kResultRunInvalidUtf8 = 14014,
  kResultNoMemoryForLattice = 14017,
  kResultEmptyKanaLeaf = 14019,
  kResultBadKanaLeaf = 14020, /* a count that is no number, or a stray control character */
  kResultKanaLeafWithoutText = 14021,
  kResultNoPhonemeInput = 14022,
  kResultNoKanaTree = 14023,
  kResultWordWithoutKana = 14027, /* a word with empty text reached the kana reading */
  kResultBadMultiWordLeaf = 14028,
  kResultEmptyReadingLeaf = 14031,
  /* A rule set that the Korean pronunciation needs */
  kResultNoExceptionRules = 14032,
  kResultNoFirstSyllableRules = 14033,
  kResultNoWordJoinRules = 14034,
  kResultNoLastFinalRules = 14038,
  kResultNoSyllableRules = 14039,
  kResultNoOpenVowelRules = 14040,
  kResultNoOpenSyllableRules = 14041,
  kResultNoOpenContextRules = 14042,
  kResultNoPairRules = 14043,
  kResultNoPairVowelRules = 14044,
  kResultNoClosedVowelRules = 14045,
  kResultNoClosedSyllableRules = 14046,
  kResultNoClosedContextRules = 14047,
  kResultNoBreakTree = 14054,
  kResultBadBreakLeaf = 14055,
  kResultNoProsodicWordTree = 14058,

  /* Language data */
  kResultLanguageFileNotOpened = 15001,
  kResultLanguageFileEmpty = 15002,
  kResultSectionTagUnreadable = 15003,
  kResultSectionRepeated = 15004,
  kResultSectionLengthUnreadable = 15005,
  kResultSectionEmpty = 15006,
  kResultNoMemoryForImage = 15007,
  kResultImageUnreadable = 15008, /* cut short or damaged */
  kResultNoPhonemeSet = 15011,
  kResultNoLabelSet = 15012,
  kResultNoPoSTagSet = 15013,

  /* Automata and token patterns */
  kResultNoTransition = 15015, /* a rewriting automaton cannot go on */
  kResultBadLexerOutput = 15017,
  kResultTextWithoutToken = 15018,
  kResultTokenNotAdded = 15019,
  kResultBadLexerAction = 15020,
  kResultUnknownTokenOpcode = 15036,
  kResultUnknownWordOpcode = 15038,
  kResultNoSuchWordList = 15040,
  kResultForwardScanStuck = 15042, /* the pronounceability automaton has no move for a byte */
  kResultBackwardScanStuck = 15043,

  /* Lexicons and models */
  kResultCartLengthUneven = 15045,
  kResultNoMemoryForCart = 15046,
  kResultCartUnreadable = 15047,
  kResultCrfVersionUnknown = 15049,
  kResultNoMemoryForCrf = 15052,
  kResultCrfLanguageNotSupported = 15053,
  kResultTreeNodeWithoutAnswers = 15054,
  kResultUnknownQuestionType = 15055,
  kResultNoTreeAnswer = 15056,
  kResultBadTreeNode = 15057,

  /* General */
  kResultOutOfMemory = 1000001,
  kResultNoCharacters = 1000002,
  kResultNotImplemented = 1000003,

  /* Engine configuration and properties */
  kResultPortVoiceNotInstalled = 1001005,
  kResultNoSynthesizer = 1001006,
  kResultConfigPathNotBuilt = 1001008,
  kResultLanguageDataPathNotBuilt = 1001009,
  kResultLanguageDataMissing = 1001010,
  kResultDatabasePathNotBuilt = 1001011,
  kResultDatabaseMissing = 1001012,
  kResultPropertiesReadOnly = 1001013,
  kResultPropertySizeUnreadable = 1001014,
  kResultPropertySizeInvalid = 1001015,
  kResultPropertyImageUnreadable = 1001017,
  kResultPropertySizeNotWritten = 1001024,
  kResultPropertyImageNotWritten = 1001025,
  kResultPropertyUnknown = 1001026,
  kResultPropertyKeysNull = 1001028,
  kResultPropertyValuesNull = 1001029,
  kResultPropertyKeyNull = 1001030,
  kResultPropertyOutputNull = 1001032,
  kResultPropertyArgumentNull = 1001033,
  kResultPropertyVoiceCodeUnknown = 1001034,
  kResultPropertyLocaleUnknown = 1001035,
  kResultPropertyConfigNotOpened = 1001037,
  kResultPropertyNotCopied = 1001038,
} _eTypeResult;

#endif
