/*
 * Splits a voice file into its text header and binary data, then builds the decision trees and
 * their pdfs from the blocks that the header locates. For each stream the trees must be read
 * before the pdfs, because the pdf block opens with one count for each tree. One TreeReader serves
 * all streams, so that tree nodes can refer to a single list of questions by index.
 */
#include "voicekit/demo/hts_voice.h"

#include <map>
#include <sstream>
#include <stdexcept>

namespace zuv::voicekit {
namespace {

void Require(bool condition, std::string_view what) {
  if (!condition) throw std::runtime_error("unreadable .htsvoice file: " + std::string(what));
}

// Lines of "KEY:value", then the blocks whose places some of them give.
class Container {
 public:
  // Keeps views into `file`, whose bytes must outlive the container. Block positions count from
  // the byte after the "[DATA]" line.
  explicit Container(ByteSpan file) {
    constexpr std::string_view kDataLine = "[DATA]\n";
    const size_t at = AsText(file).find(kDataLine);
    Require(at != std::string_view::npos, kDataLine);
    header_ = AsText(file.first(at));
    data_ = file.subspan(at + kDataLine.size());
  }

  // What follows `start` on the line that begins with it.
  std::string Value(const std::string& start) const {
    // The line break in front keeps a key from matching in the middle of a line; it also means
    // that a key on the very first line is not found.
    const size_t at = header_.find('\n' + start);
    Require(at != std::string_view::npos, start);
    const std::string_view rest = header_.substr(at + 1 + start.size());
    return std::string(rest.substr(0, rest.find('\n')));
  }

  // The value is "first-last", both included.
  ByteSpan Block(const std::string& key) const {
    const std::string range = Value(key + ":");
    // The conversion stops at the hyphen, so "0-99" gives 0 here and 99 below, a block of 100
    // bytes.
    const size_t first = std::stoul(range);
    const size_t last = std::stoul(range.substr(range.find('-') + 1));
    Require(first <= last && last < data_.size(), key);
    return data_.subspan(first, last + 1 - first);
  }

 private:
  std::string_view header_;
  ByteSpan data_;
};

// Reads the trees of one stream after another, which share the questions of one name.
class TreeReader {
 public:
  explicit TreeReader(std::vector<Question>& questions) : questions_(questions) {}

  std::vector<ModelTree> Read(ByteSpan block) {
    std::vector<ModelTree> trees;
    std::istringstream in{std::string(AsText(block))};
    // Words other than "QS" and "{" are passed over, among them whatever names a tree.
    for (std::string word; in >> word;) {
      if (word == "QS") {
        ReadQuestion(in);
      } else if (word == "{") {
        // The pdfs stay empty until ReadPdfs fills them.
        trees.push_back({ReadNodes(in), {}});
      }
    }
    return trees;
  }

 private:
  // name { "pattern","pattern" }
  void ReadQuestion(std::istream& in) {
    Question question;
    std::string line;
    in >> question.name;
    std::getline(in, line);
    std::istringstream pieces(line);
    // Each round takes the text before a quote, then the pattern up to the next quote. After the
    // last pattern only the closing brace is left, and the second read fails.
    for (std::string between, pattern;
         std::getline(pieces, between, '"') && std::getline(pieces, pattern, '"');) {
      question.patterns.push_back(pattern);
    }
    // A name met before keeps its first index and patterns; the repeated question is dropped.
    if (indexes_.emplace(question.name, questions_.size()).second) questions_.push_back(question);
  }

  // Up to the closing brace: index, question, no child, yes child.
  std::vector<TreeNode> ReadNodes(std::istream& in) const {
    std::vector<TreeNode> nodes;
    for (std::string index, question, no, yes; in >> index && index != "}";) {
      in >> question >> no >> yes;
      // A question must therefore be defined before the first tree that uses it.
      Require(indexes_.contains(question), question);
      // A child "-3" stays -3, while a leaf "dur_s2_12" in quotes gives 12, as the number ends at
      // the closing quote.
      nodes.push_back({std::stoi(index), indexes_.at(question), Child(no), Child(yes)});
    }
    return nodes;
  }

  // A node's index, or a leaf's quoted name, which ends in "_" and its pdf number.
  static int Child(const std::string& word) { return std::stoi(word.substr(word.rfind('_') + 1)); }

  std::vector<Question>& questions_;
  // Positions in questions_ by name. They stay valid because the reader only appends.
  std::map<std::string, size_t> indexes_;
};

// After the counts come the pdfs, tree by tree: `size` means, `size` variances and, with voicing,
// one more float. A size of 3 with voicing takes 7 floats.
void ReadPdfs(ByteSpan block, size_t size, bool hasVoicing, std::vector<ModelTree>& trees) {
  ByteReader in(block);
  const auto counts = in.table<uint32_t>(trees.size());
  for (size_t tree = 0; tree < counts.size(); ++tree) {
    // Checking the reader here ends the loop early when a count promises more than the block
    // holds.
    for (size_t i = 0; i < counts[tree] && in.ok(); ++i) {
      // The braces guarantee evaluation from left to right, which the reading order depends on.
      trees[tree].pdfs.push_back(
          {in.table<float>(size).copy(), in.table<float>(size).copy(), hasVoicing ? in.f32() : 0});
    }
  }
  // Leftover bytes are refused too, as they mean that `size` or the voicing flag does not fit the
  // data.
  Require(in.ok() && in.atEnd(), "pdfs");
}

}  // namespace

HtsVoice ReadHtsVoice(ByteSpan file) {
  const Container source(file);
  HtsVoice voice{std::stoi(source.Value("SAMPLING_FREQUENCY:")),
                 std::stoi(source.Value("FRAME_PERIOD:")),
                 std::stod(source.Value("OPTION[MCP]:ALPHA=")),
                 {}};
  TreeReader reader(voice.model.questions);

  auto& durations = voice.model.streams[kDurationStream];
  durations = reader.Read(source.Block("DURATION_TREE"));
  ReadPdfs(source.Block("DURATION_PDF"), kStatesPerLabel, false, durations);

  for (const _etypeMODEL stream : {kSpectrumStream, kLogF0Stream}) {
    const std::string name = stream == kSpectrumStream ? "[MCP]" : "[LF0]";
    // Each pdf covers every window: 25 values with 3 windows make 75 means.
    const size_t size = std::stoul(source.Value("VECTOR_LENGTH" + name + ":")) *
                        std::stoul(source.Value("NUM_WINDOWS" + name + ":"));
    auto& trees = voice.model.streams[stream];
    trees = reader.Read(source.Block("STREAM_TREE" + name));
    ReadPdfs(source.Block("STREAM_PDF" + name), size, stream == kLogF0Stream, trees);
  }
  return voice;
}

}  // namespace zuv::voicekit
