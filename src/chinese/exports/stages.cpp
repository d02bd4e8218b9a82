// The C calls of the Mandarin module's stages, over the plain records of zuv/chinese_records.h:
// thin wrappers that copy the records to the stages' own types and back.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "chinese/cart.h"
#include "chinese/crf.h"
#include "chinese/english_data.h"
#include "chinese/exports/process_module.h"
#include "chinese/gb_text.h"
#include "chinese/normaliser.h"
#include "chinese/phone_labels.h"
#include "chinese/phonetic_string.h"
#include "chinese/phrase_breaks.h"
#include "chinese/pos_tagger.h"
#include "chinese/segmenter.h"
#include "chinese/word_phones.h"
#include "utilities/c_guard.h"
#include "utilities/utf8.h"
#include "voice/model_files.h"
#include "voice/voice_file.h"
#include "zuv/chinese.h"
#include "zuv/strings.h"
#include "zuv/unicode.h"

namespace zuv::chinese {

namespace {

constexpr int kFailed = -1;
constexpr int kNoPath = -1;
constexpr int kNotOpened = -2;
constexpr int kNoMemory = -3;
// 256 MiB, the most that is read for one model, from a file or from a stream.
constexpr uint64_t kMostModelBytes = 256 << 20;

std::string_view ViewOf(const char* text) {
  return text ? std::string_view(text) : std::string_view{};
}

// The longest start of a GB text that fits `size` bytes with its NUL, cut at a whole character.
std::string_view WholeGb(std::string_view text, size_t size) {
  size_t end = 0;
  while (end < text.size()) {
    // With room for 4 bytes, two two-byte characters do not fit beside the NUL: the first ends at
    // 2 and is kept, the second would end at 4 and stops the loop.
    const size_t next = end + (IsLeadByte(Byte(text, end)) ? 2 : 1);
    if (next >= size) break;
    end = next;
  }
  return text.substr(0, std::min(end, text.size()));
}

// The same for blank-separated units, cut after a whole unit: the blank that ends the last unit
// kept lies at size - 2 at the latest, leaving the last byte for the NUL.
std::string_view WholeUnits(std::string_view text, size_t size) {
  if (text.size() < size) return text;
  // With size 8, "b ii1 ai2 " is searched back from offset 6, finds the blank at 5 and keeps "b
  // ii1 ". A first unit that is too long on its own leaves nothing.
  const size_t blank = text.rfind(' ', size - 2);
  return text.substr(0, blank == std::string_view::npos ? 0 : blank + 1);
}

// Does no length check: the text must be at most N - 1 bytes, so callers cut it first with
// WholeGb, WholeUnits or StoreName.
template <size_t N>
void Store(char (&field)[N], std::string_view text) {
  std::memcpy(field, text.data(), text.size());
  field[text.size()] = '\0';
}

// The element size tells whether the array holds words. Null for any other array keeps ToSentence
// and FromSentence from reading foreign elements as records.
CHINESE_Word* Records(MyVector* sentence) {
  return sentence && sentence->elementSize == sizeof(CHINESE_Word)
             ? static_cast<CHINESE_Word*>(sentence->data)
             : nullptr;
}

Sentence ToSentence(const MyVector* sentence) {
  Sentence words;
  // The const_cast only lets Records serve both directions; nothing is written through this
  // pointer. A null sentence gives null records, so the loop never looks at its count.
  const CHINESE_Word* records = Records(const_cast<MyVector*>(sentence));
  for (int i = 0; records && i < sentence->count; ++i) {
    const CHINESE_Word& record = records[i];
    words.push_back({record.source, record.normalised, record.syllables, record.phones, record.tag,
                     record.breakLevel});
  }
  return words;
}

// Writes into records that already exist and does not grow the array, so a caller with a new
// number of words must call CHINESE_SetEojeolSize first. Texts too long for their fields are cut
// to whole characters or units.
void FromSentence(const Sentence& words, MyVector* sentence) {
  CHINESE_Word* records = Records(sentence);
  for (size_t i = 0; records && i < words.size() && i < size_t(sentence->count); ++i) {
    CHINESE_Word& record = records[i];
    const Word& word = words[i];
    Store(record.source, WholeGb(word.source, sizeof record.source));
    Store(record.normalised, WholeGb(word.normalised, sizeof record.normalised));
    Store(record.syllables, WholeUnits(word.syllables, sizeof record.syllables));
    Store(record.phones, WholeUnits(word.phones, sizeof record.phones));
    Store(record.tag, WholeGb(word.tag, sizeof record.tag));
    record.breakLevel = word.breakLevel;
  }
}

// A prefix of at most `size` - 1 bytes that ends at a whole UTF-8 character.
std::string_view WholeCharacters(std::string_view text, size_t size) {
  if (text.size() < size) return text;
  // `end` is the first byte dropped. If that byte continues a character, the cut moves back to the
  // character's start: two three-byte characters with size 6 start at 5, step back to 3 and keep
  // the first one.
  size_t end = size - 1;
  while (end > 0 && IsUtf8Continuation(text[end])) --end;
  return text.substr(0, end);
}

// A zero-filled record except for its break level, which is -1 so that it differs from a level of
// 0.
CHINESE_Word NewRecord() {
  CHINESE_Word record{};
  record.breakLevel = -1;
  return record;
}

constexpr uint64_t kBufferWord = 4;

// What the loader allocates for a load size: whole 32-bit words for the load size and 4 bytes,
// which is at least the file less its header.
uint64_t BufferBytes(int32_t loadSize) {
  // A load size of 10 gives (10 + 4) / 4 * 4 = 12 bytes. A negative load size gives 0, so a record
  // that carries one offers no bytes to view.
  return loadSize < 0 ? 0
                      : (static_cast<uint64_t>(loadSize) + kBufferWord) / kBufferWord * kBufferWord;
}

// The record's model, read in place from its buffer; none when it holds no model, or counts that
// its buffer cannot hold.
std::optional<CartModel> CartOf(const CART_Model* model) {
  if (!model || !model->buffer) return std::nullopt;
  CartModel cart;
  const CartModel::Counts counts{.letters = model->letterCount,
                                 .phones = model->phoneCount,
                                 .nodes = model->nodeCount,
                                 .links = model->linkCount};
  // The view points into the record's buffer, so the record must not be reloaded or finalized
  // while the returned model is in use. The callers here build it anew for each call.
  if (cart.View(counts, ByteSpan(model->buffer, BufferBytes(model->loadSize))) != 0) {
    return std::nullopt;
  }
  return cart;
}

// The pointer leads into the optional itself, which must therefore outlive whatever uses it, such
// as the reader from ReaderFor.
const CartModel* Pointer(const std::optional<CartModel>& cart) { return cart ? &*cart : nullptr; }

// The record stores its model as an untyped pointer. Null means that the record is null or that
// nothing is loaded.
const CrfModel* CrfOf(const CRFModel* model) {
  return model ? static_cast<const CrfModel*>(model->model) : nullptr;
}

constexpr uint8_t kNoFiller = 255;
constexpr int64_t kLoadSizeLess = 3;  // a model's load size is its file's size less 3

// Fills the record from a loaded model: its counts, a buffer of the load size holding the
// tables, and the tables' places in it.
int Show(CART_Model* model, const CartModel& loaded, uint64_t size) {
  const CartModel::Layout layout = loaded.layout();
  const int64_t loadSize = static_cast<int64_t>(size) - kLoadSizeLess;
  const uint64_t bytes = BufferBytes(static_cast<int32_t>(loadSize));
  // The tables must fit the buffer that the load size implies, since CartOf later works out the
  // same number of bytes from the record alone.
  if (bytes < layout.tables.size()) return kNoMemory;
  // Allocated and filled before the old buffer is released, so a shortage of memory leaves the
  // record's earlier model intact. The bytes after the tables stay zero.
  auto* buffer = static_cast<uint8_t*>(std::calloc(bytes / kBufferWord, kBufferWord));
  if (!buffer) return kNoMemory;
  std::memcpy(buffer, layout.tables.data(), layout.tables.size());
  CART_Finalize(model);
  // Carries a table's place over to the new buffer by its offset: one that starts 12 bytes into
  // the tables lands at buffer + 12.
  const auto at = [&](ByteSpan table) { return buffer + (table.data() - layout.tables.data()); };
  model->letterCount = layout.letters;
  model->phoneCount = layout.phones;
  model->nodeCount = layout.nodes;
  model->linkCount = layout.links;
  model->buffer = buffer;
  model->letterTable = at(layout.letterTable);
  model->phoneTable = at(layout.phoneTable);
  model->nodeTable = at(layout.nodeTable);
  model->rootTable = at(layout.rootTable);
  model->linkTable = at(layout.linkTable);
  model->loadSize = static_cast<int32_t>(loadSize);
  model->fillerPhoneId = layout.fillerPhone;
  model->fillerLetterPosition = layout.fillerPosition;
  model->fillerLetterId = layout.fillerLetter;
  return 0;
}

// The load size follows the bytes that were read, whatever size the caller gave.
int LoadCart(CART_Model* model, std::optional<Bytes> bytes) {
  // The record is changed only in Show, after the bytes have loaded, so a failed read or load
  // keeps the earlier model.
  if (!bytes) return kNotOpened;
  CartModel loaded;
  const int result = loaded.Load(*bytes);
  return result != 0 ? result : Show(model, loaded, bytes->size());
}

constexpr size_t kStreamChunk = 64 << 10;

// Appends up to `most` bytes of the stream to `bytes`, which grows only by what arrives.
void ReadUpTo(FILE* stream, uint64_t most, Bytes& bytes) {
  for (uint64_t left = most; left > 0;) {
    const size_t at = bytes.size();
    const auto chunk = static_cast<size_t>(std::min<uint64_t>(left, kStreamChunk));
    // Makes room for one chunk, then shrinks to what was read. A false size therefore costs at
    // most one chunk of 64 KiB beyond the real data, and a short read ends the loop.
    bytes.resize(at + chunk);
    const size_t read = std::fread(bytes.data() + at, 1, chunk, stream);
    bytes.resize(at + read);
    if (read < chunk) return;
    left -= read;
  }
}

// The header and the tables that it counts, as far as the stream holds them within `size` bytes,
// so that a size or a count that claims more than is there costs nothing; the stream is left
// after the model. None when the stream holds more of it than any model needs.
std::optional<Bytes> ReadCartStream(FILE* stream, uint32_t size) {
  Bytes bytes;
  ReadUpTo(stream, std::min<uint64_t>(size, CartModel::kHeaderBytes), bytes);
  const std::optional<CartModel::Counts> counts = CartModel::ReadCounts(bytes);
  // A header without readable counts is handed on as it is, and CartModel::Load then decides the
  // result code.
  if (!counts) return bytes;
  const uint64_t wanted = std::min<uint64_t>(size, CartModel::FileBytes(*counts));
  // The header is already in `bytes`, so its length is taken off what is still to be read. Reading
  // no further than `wanted` leaves the stream at whatever follows the model.
  ReadUpTo(stream, std::min(wanted, kMostModelBytes) - bytes.size(), bytes);
  // Only a stream that really filled the limit is refused. One that claims more but ends sooner
  // returns its short bytes to be judged by the loader.
  if (wanted > kMostModelBytes && bytes.size() == kMostModelBytes) return std::nullopt;
  return bytes;
}

// Zero is the first order and any other value the second; OutputOf treats its field the same way.
CartOrder OrderOf(const CART_Model& model) {
  return model.direction == 0 ? CartOrder::kFirstToLast : CartOrder::kLastToFirst;
}

CartOutput OutputOf(const CART_Model& model) {
  return model.outputForm == 0 ? CartOutput::kPhones : CartOutput::kPhonesAndValues;
}

std::optional<Bytes> ReadModel(_TypeModelFiles* files, _eTypeVoiceFile kind, const char* path) {
  std::optional<VoiceFile> file;
  // Open descriptors take precedence over the path, which is then ignored. With neither, the
  // result is none, just as when a file cannot be opened.
  if (files && files->byDescriptors()) {
    file = files->Open(kind);
  } else if (path) {
    file = VoiceFile::Open(path);
  }
  return file ? file->ReadAll(kMostModelBytes) : std::nullopt;
}

// The English road with the process module's English data and a letter-to-sound model.
EnglishReader ReaderFor(const CartModel* cart) {
  const CLanguageData& english = ProcessModule().english();
  // The reader keeps a reference to the process module's data and the bare `cart` pointer, so
  // `cart` must outlive it. Without usable English data the first function returns nullopt, which
  // sends the reader on to its tables; without a cart the second returns an empty string, which
  // gives no units.
  return EnglishReader(
      [&english](std::string_view word) -> std::optional<std::string> {
        if (!CanReadEnglish(english)) return std::nullopt;
        return ReadEnglishWithData(english, word);
      },
      [cart](std::string_view word) { return cart ? cart->Process(word) : std::string(); });
}

// Rows of feature names, each a MyVector of zero-terminated names.
std::vector<CrfModel::Row> RowsOf(const MyVectorAddr* rows) {
  std::vector<CrfModel::Row> features;
  for (int i = 0; i < rows->count; ++i) {
    const MyVector* row = rows->data[i];
    // A null row still adds an empty one, so the rows keep their positions and the decoded labels
    // stay in step with them.
    CrfModel::Row names;
    for (int j = 0; row && j < row->count; ++j) {
      const char* name = static_cast<const char*>(GetValueMyVector(row, j));
      // Bounded by the element size, since a name that fills its whole slot has no terminating
      // zero there.
      names.emplace_back(name, strnlen(name, row->elementSize));
    }
    features.push_back(std::move(names));
  }
  return features;
}

// False, with `labels` empty, when memory runs short.
bool StoreLabels(const std::vector<std::string>& decoded, MyVector* labels) {
  // Releases the old labels but keeps the element size, on which the pushes below rely.
  VECTOR_Finalize(labels);
  for (const std::string& label : decoded) {
    // Zero-filled, and at most CRF_LABEL_SLOT - 1 bytes are copied, so a stored label always ends
    // in a NUL even when it was cut.
    char slot[CRF_LABEL_SLOT] = {};
    std::memcpy(slot, label.data(), std::min(label.size(), sizeof slot - 1));
    if (PushBackMyVector(labels, slot) != 0) {
      VECTOR_Finalize(labels);
      return false;
    }
  }
  return true;
}

// For vectors whose own struct came from the heap, as in ForwardValues. One embedded in a context
// must get VECTOR_Finalize alone.
void FreeVector(MyVector* vector) {
  VECTOR_Finalize(vector);
  std::free(vector);
}

// A new MyVector of the forward values of labels 0 to 2 at `row`; null when memory runs short.
MyVector* ForwardValues(const CrfModel& crf, size_t row) {
  auto* values = static_cast<MyVector*>(std::calloc(1, sizeof(MyVector)));
  if (!values) return nullptr;
  VECTOR_Initialize(values, sizeof(float));
  // Reads three labels without asking how many there are; EvalCRFPB turns down models with fewer
  // before it gets here.
  for (size_t label = 0; label < 3; ++label) {
    if (PushBackMyVector(values, &crf.forward()[row][label]) != 0) {
      FreeVector(values);
      return nullptr;
    }
  }
  return values;
}

// Appends the forward values of each of `rows` rows to `forward`: all of them, or, when memory
// runs short, none, and false.
bool AppendForwardValues(const CrfModel& crf, size_t rows, MyVectorAddr* forward) {
  // Marks where this call's vectors begin. Those already in the array belong to the caller and
  // survive a failure.
  const int32_t before = forward->count;
  for (size_t row = 0; row < rows; ++row) {
    MyVector* values = ForwardValues(crf, row);
    // Once pushed, the vector belongs to `forward`. If the push fails it is still held only here,
    // so the next line frees it apart from the ones already appended.
    if (values && PushBackMyVectorAddr(forward, values) == 0) continue;
    if (values) FreeVector(values);
    for (int32_t i = before; i < forward->count; ++i) FreeVector(forward->data[i]);
    forward->count = before;
    return false;
  }
  return true;
}

template <size_t N>
void StoreName(char (&field)[N], std::string_view name) {
  Store(field, name.substr(0, N - 1));
}

// Fills one record from the phone at `i` and the names of two neighbours on each side. `i` must be
// a valid index, as records[i] is read without a check.
InfoLab ToInfoLab(const std::vector<PhoneRecord>& records, size_t i) {
  const auto nameAt = [&](ptrdiff_t offset) -> std::string_view {
    // Signed arithmetic, so that the first phone's offset -2 gives -2 and reads as "nil" instead
    // of wrapping to a huge index. Past the last record the name is "nil" too.
    const ptrdiff_t at = static_cast<ptrdiff_t>(i) + offset;
    return at >= 0 && static_cast<size_t>(at) < records.size() ? std::string_view(records[at].name)
                                                               : "nil";
  };
  const PhoneRecord& r = records[i];
  InfoLab lab{};
  StoreName(lab.twoBefore, nameAt(-2));
  StoreName(lab.before, nameAt(-1));
  StoreName(lab.name, nameAt(0));
  StoreName(lab.after, nameAt(1));
  StoreName(lab.twoAfter, nameAt(2));
  lab.tone = r.tone;
  // A plain narrowing cast: values beyond 16 bits would change silently, which is why
  // CHINESE_ProcessLingAnal calls CountsFitSixteenBits first.
  const auto n = [](int value) { return static_cast<int16_t>(value); };
  lab.previousWordClass = n(r.previousWordClass);
  lab.wordClass = n(r.wordClass);
  lab.nextWordClass = n(r.nextWordClass);
  lab.previousWordPhones = n(r.previousWordPhones);
  lab.wordPhones = n(r.wordPhones);
  lab.nextWordPhones = n(r.nextWordPhones);
  lab.minorPhraseSize = n(r.minorPhraseSize);
  lab.wordInMinorPhrase = n(r.wordInMinorPhrase);
  lab.wordFromMinorPhraseEnd = n(r.wordFromMinorPhraseEnd);
  lab.majorPhraseSize = n(r.majorPhraseSize);
  lab.wordInMajorPhrase = n(r.wordInMajorPhrase);
  lab.wordFromMajorPhraseEnd = n(r.wordFromMajorPhraseEnd);
  lab.sentenceSize = n(r.sentenceSize);
  lab.wordInSentence = n(r.wordInSentence);
  lab.wordFromSentenceEnd = n(r.wordFromSentenceEnd);
  lab.previousWordSyllables = n(r.previousWordSyllables);
  lab.wordSyllables = n(r.wordSyllables);
  lab.nextWordSyllables = n(r.nextWordSyllables);
  lab.syllableInWord = n(r.syllableInWord);
  lab.syllableFromWordEnd = n(r.syllableFromWordEnd);
  lab.breakLevel = n(r.breakLevel);
  lab.syllableIndex = n(r.syllable);
  lab.wordIndex = n(r.word);
  return lab;
}

}  // namespace
}  // namespace zuv::chinese

using namespace zuv;
using namespace zuv::chinese;

int CHINESE_InitSent(MyVector* sentence) {
  if (!sentence) return kFailed;
  // Overwrites the struct without freeing anything, so a sentence that holds records must go
  // through CHINESE_ClearSent first. The element size set here is what the other calls check.
  VECTOR_Initialize(sentence, sizeof(CHINESE_Word));
  return 0;
}

int CHINESE_ClearSent(MyVector* sentence) {
  VECTOR_Finalize(sentence);
  return 0;
}

int CHINESE_SetEojeolSize(MyVector* sentence, int count) {
  if (!sentence || sentence->elementSize != sizeof(CHINESE_Word)) return kFailed;
  // The old records go before the count is checked, so a count below 1 fails and leaves the
  // sentence empty.
  VECTOR_Finalize(sentence);
  if (count < 1) return kFailed;
  // One block of exactly `count` records: the pushes below need no more.
  const CHINESE_Word record = NewRecord();
  // Sizing an empty array sets its capacity but leaves its count at 0, since the count covers only
  // elements that were kept. The pushes then fill slots 0 to count - 1.
  bool made = SetSizeMyVector(sentence, count) == 0;
  for (int i = 0; made && i < count; ++i) made = PushBackMyVector(sentence, &record) == 0;
  if (made) return 0;
  VECTOR_Finalize(sentence);
  return kFailed;
}

int CHINESE_ExpandEojeol(MyVector* sentence, int count) {
  if (!sentence || sentence->elementSize != sizeof(CHINESE_Word)) return kFailed;
  // Only grows: a smaller, equal or negative count succeeds and changes nothing.
  if (count <= sentence->count) return 0;
  if (SetSizeMyVector(sentence, count) != 0) return kFailed;
  const CHINESE_Word record = NewRecord();
  // The resize kept the old count, so filling starts just after the existing words. There is
  // already room for each index, and every store raises the count by one.
  for (int i = sentence->count; i < count; ++i) SetValueMyVector(sentence, &record, i);
  return 0;
}

int CHINESE_FillSent(MyVector* sentence, const char* normalised, const char* source) {
  return Guard(kFailed, [&] {
    if (!sentence || sentence->elementSize != sizeof(CHINESE_Word)) return kFailed;
    // Emptied before the texts are checked, so a refused text does not leave the previous sentence
    // behind.
    VECTOR_Finalize(sentence);
    const std::string_view normalisedText = ViewOf(normalised);
    const std::string_view sourceText = ViewOf(source);
    if (normalisedText.size() > kMostTextBytes || sourceText.size() > kMostTextBytes) {
      return kFailed;  // not texts of the normaliser's buffers
    }
    const Sentence words = SegmentSentence(normalisedText, sourceText);
    // Texts without words are a success with an empty sentence. This must come before
    // CHINESE_SetEojeolSize, which fails on a count of 0.
    if (words.empty()) return 0;
    if (CHINESE_SetEojeolSize(sentence, static_cast<int>(words.size())) != 0) return kFailed;
    FromSentence(words, sentence);
    return 0;
  });
}

int CHINESE_InitPosTag(void) { return 0; }

int CHINESE_ClearPosTag(void) { return 0; }

int CHINESE_TaggingPosTag(MyVector* sentence) {
  return Guard(kFailed, [&] {
    // A null sentence or one with another element size gives no words here and is left alone on
    // the way back; the call still returns 0.
    Sentence words = ToSentence(sentence);
    TagUntaggedWords(words);
    FromSentence(words, sentence);
    return 0;
  });
}

// The two sides differ in kind, as in a bsearch callback: `key` is the string itself, while `row`
// points to a table entry that holds a pointer to its string. A null side sorts before one that is
// not null.
int CHINESE_word_casecmp(const void* key, const void* row) {
  if (!key || !row) return key ? 1 : row ? -1 : 0;
  return STRICMP(static_cast<const char*>(key), *static_cast<const char* const*>(row));
}

int CHINESE_word_cmp(const void* key, const void* row) {
  if (!key || !row) return key ? 1 : row ? -1 : 0;
  const int order =
      std::strcmp(static_cast<const char*>(key), *static_cast<const char* const*>(row));
  // Reduces strcmp's result, of which only the sign is defined, to -1, 0 or 1: for 5 it is 1 - 0,
  // for -7 it is 0 - 1.
  return (order > 0) - (order < 0);
}

int CHINESE_InitG2P(_TypeModelFiles* files, CART_Model* model) {
  CART_Initialize(model);
  // The result of the load is not passed on. Without a model the calls that convert words still
  // run, with an empty answer from letter to sound.
  if (files) CART_Load(model, files->path(kVoiceFileCart).c_str(), files);
  return 0;
}

int CHINESE_ClearG2P(CART_Model* model) { return CART_Finalize(model); }

int CHINESE_ConversionG2P(CART_Model* model, MyVector* sentence) {
  return Guard(kFailed, [&] {
    Sentence words = ToSentence(sentence);
    // Declared before the reader, which holds a pointer to it, and so destroyed after it.
    const std::optional<CartModel> cart = CartOf(model);
    const EnglishReader reader = ReaderFor(Pointer(cart));
    ConvertWordsToPhones(words, reader);
    FromSentence(words, sentence);
    return 0;
  });
}

int CHINESE_InitPhraseBreak(_TypeModelFiles* files, CRFModel* model, const char* path) {
  // Must precede the load: LoadCRF deletes the model that the record points to, and in a fresh
  // record that pointer could be anything.
  InitCRF(model);
  return LoadCRF(files, model, path);
}

int CHINESE_ClearPhraseBreak(CRFModel* model) { return ClearCRF(model); }

int CHINESE_PredictPhraseBreak(CRFModel* model, MyVector* sentence) {
  return Guard(kFailed, [&] {
    const CrfModel* crf = CrfOf(model);
    // Unlike the conversion to phones, which works without its model, this step fails when none is
    // loaded, and the sentence stays as it was.
    if (!crf) return kFailed;
    Sentence words = ToSentence(sentence);
    PredictPhraseBreaks(*crf, words);
    FromSentence(words, sentence);
    return 0;
  });
}

// The counts and table pointers are left as they are: a record inside a zero-filled context
// starts with none.
int CART_Initialize(CART_Model* model) {
  if (!model) return kFailed;
  model->direction = 0;
  model->outputForm = 0;
  // Set without freeing, so a record that owns a buffer needs CART_Finalize first. A new record
  // needs this call before its first load, because Show frees whatever the pointer holds.
  model->buffer = nullptr;
  model->loadSize = 0;
  model->fillerPhoneId = model->fillerLetterPosition = model->fillerLetterId = kNoFiller;
  return 0;
}

int CART_Load(CART_Model* model, const char* path, _TypeModelFiles* files) {
  return Guard(kNoMemory, [&] {
    if (!model) return kFailed;
    // A path is required only when the files are not given by descriptors; a path that cannot be
    // opened ends as kNotOpened instead.
    if (!(files && files->byDescriptors()) && !path) return kNoPath;
    return LoadCart(model, ReadModel(files, kVoiceFileCart, path));
  });
}

int CART_Load1(CART_Model* model, FILE* stream, uint32_t size) {
  return Guard(kNoMemory, [&] {
    if (!model || !stream) return kFailed;
    std::optional<Bytes> bytes = ReadCartStream(stream, size);
    // No bytes here means that the stream went over the size limit, so it is reported as
    // kNoMemory; passing it to LoadCart would report kNotOpened.
    return bytes ? LoadCart(model, std::move(bytes)) : kNoMemory;
  });
}

int CART_Finalize(CART_Model* model) {
  if (!model) return kFailed;
  // Freeing null does nothing, so the call can be repeated. The counts stay in the record, but
  // CartOf looks at the buffer first and takes the record as having no model.
  std::free(model->buffer);
  model->buffer = nullptr;
  model->letterTable = model->phoneTable = model->nodeTable = nullptr;
  model->rootTable = model->linkTable = nullptr;
  return 0;
}

int CART_Process(CART_Model* model, const char* word, char* out) {
  // A null or empty word returns before `out` is touched, so the buffer keeps what it held.
  if (!out || !word || !*word) return 0;
  out[0] = '\0';
  return Guard(0, [&] {
    const std::optional<CartModel> cart = CartOf(model);
    // `model` is dereferenced only when a cart was made from it, which rules out null.
    const std::string phones =
        cart ? cart->Process(word, OrderOf(*model), OutputOf(*model)) : std::string();
    // `out` must have room for all the phones and the NUL. The return value is 0 with or without a
    // model, so the outcome shows only in `out`, which is empty when nothing was read.
    std::memcpy(out, phones.c_str(), phones.size() + 1);
    return 0;
  });
}

int _cmp(const char* a, const char* b) { return STRCMP(a, b); }

// Resets the whole record without deleting a model it may hold, so ClearCRF has to come first on a
// loaded one, as in LoadCRF.
int InitCRF(CRFModel* model) {
  if (!model) return kFailed;
  *model = {};
  std::strcpy(model->defaultLabel, "O");
  std::strcpy(model->transitionPrefix, "@@@edge=");
  return 0;
}

int LoadCRF(_TypeModelFiles* files, CRFModel* model, const char* path) {
  return Guard(kFailed, [&] {
    if (!model) return kFailed;
    const auto bytes = ReadModel(files, kVoiceFilePhraseBreak, path);
    auto loaded = bytes ? CrfModel::Load(*bytes) : std::nullopt;
    // The new model is complete before the old one is deleted, so a missing or unreadable file
    // leaves the record usable as it was.
    if (!loaded) return kFailed;
    ClearCRF(model);
    InitCRF(model);
    // The counts are taken before the move below, after which `loaded` no longer holds the model.
    // The record then owns the new object until ClearCRF deletes it.
    model->labelCount = loaded->labelCount();
    model->weightCount = static_cast<int32_t>(loaded->weightCount());
    model->defaultLabelIndex = static_cast<int64_t>(loaded->defaultLabel());
    model->model = new CrfModel(std::move(*loaded));
    return 0;
  });
}

int ClearCRF(CRFModel* model) {
  if (!model) return kFailed;
  // Deleting null does nothing, and the pointer is reset below, so clearing twice is harmless.
  delete CrfOf(model);
  model->model = nullptr;
  return 0;
}

float EvalCRF(CRFModel* model, const MyVectorAddr* rows, MyVector* labels) {
  return Guard(0.0f, [&] {
    const CrfModel* crf = CrfOf(model);
    // The label array must have slots of exactly CRF_LABEL_SLOT bytes, because PushBackMyVector
    // copies as many bytes as the element size says. A score of 0 is also the answer to unusable
    // arguments.
    if (!crf || !rows || !labels || labels->elementSize != CRF_LABEL_SLOT) return 0.0f;
    VECTOR_Finalize(labels);
    const std::vector<CrfModel::Row> features = RowsOf(rows);
    std::vector<std::string> decoded;
    const float score = crf->Evaluate(features, decoded);
    // The score counts only together with its labels: when they cannot be stored, the array is
    // left empty and the result is 0.
    return StoreLabels(decoded, labels) ? score : 0.0f;
  });
}

namespace {

constexpr uint64_t kPathElement = sizeof(uint64_t);

// Stores the label indexes of a decoded path; false, with the path empty, when memory runs short.
bool StorePath(const std::vector<size_t>& labels, MyVector* path) {
  VECTOR_Finalize(path);
  for (const size_t label : labels) {
    // Copied into 64 bits first, since the push copies kPathElement bytes and size_t may be
    // narrower on some platforms.
    const uint64_t index = label;
    if (PushBackMyVector(path, &index) != 0) {
      VECTOR_Finalize(path);
      return false;
    }
  }
  return true;
}

// The best path and its score, or, when memory runs short at any step, a score of 0 and an empty
// path: a path with a gap would move every label after it.
void DecodeAgain(const CRFModel* model, float* score, MyVector* path, const float* factors) {
  const CrfModel* crf = CrfOf(model);
  // Set before the checks, so that a refused call also gives the caller a defined score.
  if (score) *score = 0.0f;
  if (!crf || !path || path->elementSize != kPathElement) return;
  VECTOR_Finalize(path);
  const float best = Guard(0.0f, [&] {
    std::vector<size_t> labels;
    // No feature rows are passed, so decoding works on what the model object already holds. When
    // given, `factors` must point to one float per label.
    const float found = crf->Viterbi(
        labels, factors ? std::span(factors, crf->labelCount()) : std::span<const float>());
    return StorePath(labels, path) ? found : 0.0f;
  });
  if (score) *score = best;
}

}  // namespace

void ViterbiCRF(CRFModel* model, float* score, MyVector* path) {
  DecodeAgain(model, score, path, nullptr);
}

void ViterbiCRFPB(CRFModel* model, float* score, MyVector* path, const float* factors) {
  // Checked here because DecodeAgain takes null as "no factors" and would run the plain decoding.
  // The path is left as it was.
  if (!factors) {
    if (score) *score = 0.0f;
    return;
  }
  DecodeAgain(model, score, path, factors);
}

int CHINESE_InitInfoLab(InfoLabRecords* records) {
  if (!records) return kFailed;
  *records = {0, nullptr};
  return 0;
}

int CHINESE_ClearInfoLab(InfoLabRecords* records) {
  if (!records) return kFailed;
  // The records are one block, freed as a whole. The struct must have been set by
  // CHINESE_InitInfoLab or an earlier call, since its pointer is freed unseen.
  std::free(records->records);
  *records = {0, nullptr};
  return 0;
}

int CHINESE_InitLingAnal(_TypeModelFiles* files, CHINESE_Context* context) {
  if (!files || !context) return kFailed;
  context->phraseBreakPath = files->path(kVoiceFilePhraseBreak).c_str();
  CHINESE_InitSent(&context->sentence);
  CHINESE_InitG2P(files, &context->letterToSound);
  // Decides the result of the whole call: CHINESE_InitG2P returns 0 whether or not its model
  // loads, while a missing phrase-break model is a failure.
  return CHINESE_InitPhraseBreak(files, &context->phraseBreaks, context->phraseBreakPath);
}

int CHINESE_ClearLingAnal(CHINESE_Context* context) {
  if (!context) return kFailed;
  CHINESE_ClearG2P(&context->letterToSound);
  CHINESE_ClearPhraseBreak(&context->phraseBreaks);
  CHINESE_ClearSent(&context->sentence);
  return 0;
}

int CHINESE_ProcessLingAnal(CHINESE_Context* context, const char* text, InfoLabRecords* records) {
  return Guard(kFailed, [&] {
    if (!context || !records) return kFailed;
    // Earlier results are dropped before any check that can fail, so after a failure neither the
    // records nor the sentence shows the previous text.
    CHINESE_ClearInfoLab(records);
    VECTOR_Finalize(&context->sentence);  // a sentence refused leaves none behind
    const CrfModel* crf = CrfOf(&context->phraseBreaks);
    if (!crf) return kFailed;
    const auto texts = Normalise(ViewOf(text), LongSentence::kRefused);
    if (!texts) return kFailed;
    Sentence words = SegmentSentence(texts->normalised, texts->source);
    if (words.empty()) return kFailed;
    TagUntaggedWords(words);
    const std::optional<CartModel> cart = CartOf(&context->letterToSound);
    const EnglishReader reader = ReaderFor(Pointer(cart));
    ConvertWordsToPhones(words, reader);
    PredictPhraseBreaks(*crf, words);
    // Made last because a phone record combines the phones with the break levels, and both must
    // already be in the words.
    const std::vector<PhoneRecord> phones = MakePhoneRecords(words);
    // InfoLab keeps its counts in 16 bits. The test comes before anything is stored in the
    // context, so the sentence stays empty on refusal.
    if (!CountsFitSixteenBits(phones)) return kFailed;
    if (CHINESE_SetEojeolSize(&context->sentence, static_cast<int>(words.size())) != 0) {
      return kFailed;
    }
    FromSentence(words, &context->sentence);
    // Words without phones are a success: the sentence is filled and the records stay empty.
    if (phones.empty()) return 0;
    auto* labs = static_cast<InfoLab*>(std::calloc(phones.size(), sizeof(InfoLab)));
    if (!labs) {
      // The sentence and the records are handed over together or not at all, so the sentence
      // already stored is taken back.
      VECTOR_Finalize(&context->sentence);
      return kFailed;
    }
    for (size_t i = 0; i < phones.size(); ++i) labs[i] = ToInfoLab(phones, i);
    *records = {static_cast<int32_t>(phones.size()), labs};
    return 0;
  });
}

float EvalCRFPB(CRFModel* model, const MyVectorAddr* rows, MyVectorAddr* forward, MyVector* labels,
                const float* factors) {
  return Guard(0.0f, [&] {
    const CrfModel* crf = CrfOf(model);
    // ForwardValues reads labels 0 to 2 of each row, hence the minimum of 3. `factors` is required
    // here and must hold one float per label.
    if (!crf || !rows || !forward || !labels || !factors || crf->labelCount() < 3 ||
        labels->elementSize != CRF_LABEL_SLOT) {
      return 0.0f;
    }
    VECTOR_Finalize(labels);
    const std::vector<CrfModel::Row> features = RowsOf(rows);
    std::vector<std::string> decoded;
    const float score = crf->Evaluate(features, decoded, std::span(factors, crf->labelCount()));
    if (!StoreLabels(decoded, labels)) return 0.0f;
    // Adds one vector per decoded label to whatever `forward` already holds; the caller owns them.
    // On failure AppendForwardValues has undone its own additions, and the labels are emptied to
    // match.
    if (AppendForwardValues(*crf, decoded.size(), forward)) return score;
    VECTOR_Finalize(labels);
    return 0.0f;
  });
}

int GetPhoneticString(char* out, int size, const CHINESE_Context* context, const char* last) {
  return Guard(0, [&] {
    // At least one byte is needed for the NUL that every later path writes.
    if (!out || size < 1) return 0;
    out[0] = '\0';
    if (!context) return 0;
    const std::string text = PhoneticString(ToSentence(&context->sentence), ViewOf(last));
    const std::string_view kept = WholeCharacters(text, static_cast<size_t>(size));
    std::memcpy(out, kept.data(), kept.size());
    out[kept.size()] = '\0';
    // The length returned includes the NUL: three bytes of text give 4 and an empty text gives 1,
    // so 0 is left to mean that no string was made.
    return static_cast<int>(kept.size()) + 1;
  });
}
