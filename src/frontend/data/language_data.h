// All resources of one locale, from its language data file and any partial files of one section
// each. Once loaded it is only read, so front ends on several threads can share it.
#pragma once

#include <any>
#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "frontend/data/automaton.h"
#include "frontend/data/cart.h"
#include "frontend/data/crf.h"
#include "frontend/data/decision_tree.h"
#include "frontend/data/g2p_rules.h"
#include "frontend/data/lexicons.h"
#include "frontend/data/phrasing_model.h"
#include "frontend/data/sections.h"
#include "frontend/data/symbol_sets.h"
#include "frontend/data/token_pattern_image.h"
#include "voice/model_files.h"

namespace zuv {

template <typename T>
using Family = std::array<T, kFamilySize>;

// The pronunciation lexicons in use, null where there is none: the plain ones, or the compact ones
// if no plain one is loaded.
struct _sTypeG2PInfo {
  Family<const IG2PLexicon*> list1{};
  Family<const IG2PLexicon*> list2{};
  const IG2PLexicon* lexicon3 = nullptr;
};

class CLanguageData {
 public:
  // These replace everything. After a failure nothing is loaded.
  _eTypeResult Load(const std::string& path);
  _eTypeResult Load(_TypeModelFiles& files);

  // The one section of each of some partial files, read once, so that every language data that
  // takes them takes the same bytes. Reading stops at the first file that fails, which the load of
  // the parts then tells.
  class Parts;
  static Parts ReadParts(std::span<const char* const> paths);
  static Parts ReadParts(std::span<const _VoiceDataFdInfo> records);
  // The files that "manifest.txt" in `folder` lists.
  static Parts ReadManifest(std::string_view folder);

  // What loading some parts changes, made ready beside the data. Exchanged with the data it is in
  // place, and exchanged again it is undone; neither can fail.
  class Change;
  // Makes `change` ready, or fails: a file that does not open keeps what is loaded and makes ready
  // what came before it; memory running out changes nothing; any other failure unloads everything.
  // The result is that of the load.
  _eTypeResult Prepare(const Parts& parts, Change& change);
  void Exchange(Change& change) noexcept;

  // These add or replace one section for each file, by Prepare and Exchange.
  _eTypeResult Load(const Parts& parts);
  _eTypeResult Load(std::span<const char* const> paths);
  _eTypeResult Load(std::span<const _VoiceDataFdInfo> records);
  _eTypeResult Load_Manifest(std::string_view folder);

  void Unload();
  bool loaded() const { return phonemeSet_.loaded(); }

  const CPhonemeSet& phonemeSet() const { return phonemeSet_; }
  const CLabelSet& labelSet() const { return labelSet_; }
  const CPoSTagSet& posTagSet() const { return posTagSet_; }
  const CIPASet& ipaSet() const { return ipaSet_; }
  const CXSAMPASet& xsampaSet() const { return xsampaSet_; }

  const CDFA& sentenceRewriter() const { return sentenceRewriter_; }
  const CDFA& automaton(size_t index) const { return automata_.at(index); }
  const CDFA& tokenAutomaton() const { return tokenAutomaton_; }
  const CLexicon& wordLexicon() const { return wordLexicon_; }
  const TokenPatternImage* tokenPatterns() const { return tokenPatterns_.get(); }  // or null
  const CCompressedTrie& compressedTrie() const { return compressedTrie_; }
  const CGPoS& posDictionary(size_t index) const { return posDictionaries_.at(index); }

  const CG2PRules& g2pRules() const { return g2pRules_; }
  const CG2PCharReading& characterReading() const { return characterReading_; }
  const CG2PPronounceability& pronounceability() const { return pronounceability_; }
  const _sTypeG2PInfo& g2pInfo() const { return g2pInfo_; }
  // For the classes that ask one form of lexicon whatever else is loaded.
  const CG2PLexicon& plainWordLexicon(size_t index) const { return plain_.list2.at(index); }
  const CG2PLexicon& plainLexicon3() const { return plain_.lexicon3; }
  const CCART& cart(size_t slot) const { return carts_.at(slot); }

  const CPBCRF& phraseBreakCrf() const { return phraseBreakCrf_; }
  const CDecisionTree& decisionTree(size_t index) const { return decisionTrees_.at(index); }
  const Family<CDecisionTreeUTF32>& characterTrees() const { return characterTrees_; }
  const Family<CDecisionTreeUTF32>& notationTrees() const { return notationTrees_; }
  const CDecisionTreeUTF32& secondNotationTree() const { return secondNotationTree_; }
  const Family<CDecisionTreeUTF32>& notationLevelTrees() const { return notationLevelTrees_; }
  const CDecisionTreeUTF32& tokenRewriteTree() const { return tokenRewriteTrees_.front(); }
  const Family<CDecisionTreeUTF32>& wordNotationTrees() const { return wordNotationTrees_; }
  const CAdditionalBinary& additionalBinary() const { return additionalBinary_; }

  // A language class's own model, such as its tagger; null unless one of that type was set. It must
  // not point into a section, since a partial load may replace that.
  template <typename Model>
  const Model* model() const {
    const auto* held = std::any_cast<std::shared_ptr<const Model>>(&model_);
    return held ? held->get() : nullptr;
  }
  template <typename Model>
  void setModel(std::unique_ptr<Model> model) {
    model_ = std::shared_ptr<const Model>(std::move(model));
  }

 private:
  class TokenPatterns : public CLanguageData_base {
   public:
    const TokenPatternImage* get() const { return view_ ? &*view_ : nullptr; }

   private:
    void Index(ByteReader& in) override;
    std::optional<TokenPatternImage> view_;
  };

  template <typename Lexicon>
  struct Lexicons {
    Family<Lexicon> list1;
    Family<Lexicon> list2;
    Lexicon lexicon3;
  };

  class SectionReader;
  // Files opened by path are mapped; the host's descriptors are read into blocks of our own.
  enum class Placement { Copied, Mapped };

  // Calls visit(tag, resource) for all but the CART slots, which have several tags each.
  template <typename Data, typename Visit>
  static void ForEachResource(Data& data, Visit visit);
  // Whether a section of `tag` fills a resource; other sections are skipped.
  static bool Holds(_eTypeLanguageData tag);
  _eTypeResult LoadSection(SectionReader& in, _eTypeLanguageData tag);
  _eTypeResult _Load(const std::optional<VoiceFile>& file, Placement placement);
  // What `read` reads into parts, until it stops. Memory running out stops it too, with nothing
  // read.
  template <typename Read>
  static Parts ReadEach(Read read);
  static Parts ReadRecords(std::span<DescriptorRecord> records);
  _eTypeResult PrepareSections(const Parts& parts, Change& change);
  _eTypeResult RequiredSetsAfter(const Parts& parts) const;
  _eTypeResult CheckRequiredSets();
  void Summarize() noexcept;

  CPhonemeSet phonemeSet_;
  CLabelSet labelSet_;
  CPoSTagSet posTagSet_;
  CIPASet ipaSet_;
  CXSAMPASet xsampaSet_;
  CPropertySet propertySet_;
  CDFA sentenceRewriter_;
  Family<CDFA> automata_;
  CDFA tokenAutomaton_;
  CLexicon wordLexicon_;
  TokenPatterns tokenPatterns_;
  CCompressedTrie compressedTrie_;
  std::array<CGPoS, 2> posDictionaries_;
  CG2PRules g2pRules_;
  CG2PCharReading characterReading_;
  CG2PPronounceability pronounceability_;
  Lexicons<CG2PLexicon> plain_;
  Lexicons<CG2PLexicon_opt256> compact_;
  Family<CCART> carts_;
  CPBCRF phraseBreakCrf_;
  Family<CDecisionTree> decisionTrees_;
  Family<CDecisionTreeUTF32> characterTrees_;
  Family<CDecisionTreeUTF16> utf16Trees_;
  Family<CDecisionTreeUTF32> notationTrees_;
  CDecisionTreeUTF32 secondNotationTree_;
  Family<CDecisionTreeUTF32> notationLevelTrees_;
  Family<CDecisionTreeUTF32> tokenRewriteTrees_;
  Family<CDecisionTreeUTF32> wordNotationTrees_;
  CAdditionalBinary additionalBinary_;
  std::any model_;
  _sTypeG2PInfo g2pInfo_;
};

class CLanguageData::Parts {
 private:
  friend class CLanguageData;

  struct Section {
    _eTypeLanguageData tag;
    uint32_t length;
    SharedBytes payload;  // empty if the file does not hold that much
  };

  // Reads the section of one more file; false if reading stops there.
  bool Read(const std::optional<VoiceFile>& file, bool empty, Placement placement);
  bool Stop(_eTypeResult result) {
    end_ = result;
    return false;
  }
  static Parts OutOfMemory() {
    Parts parts;
    parts.end_ = kResultNoMemoryForImage;
    return parts;
  }

  std::vector<Section> sections_;
  _eTypeResult end_ = kResultOk;  // why reading stopped
};

class CLanguageData::Change {
 public:
  Change() = default;
  Change(const Change&) = delete;
  Change& operator=(const Change&) = delete;

  bool ready() const { return ready_; }

 private:
  friend class CLanguageData;

  class Replacement {
   public:
    virtual ~Replacement() = default;
    // The resource of the data and the one made ready exchange places.
    virtual void Exchange() noexcept = 0;
  };
  template <typename Resource>
  class ReplacementOf;

  std::vector<std::unique_ptr<Replacement>> replacements_;
  // The language class's own model, which it builds anew after a load.
  std::any model_;
  bool ready_ = false;
  bool exchanged_ = false;
};

}  // namespace zuv
