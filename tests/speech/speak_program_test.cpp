// zuv-speak run as a user runs it: what it leaves in files, and how it fails.
#include <fcntl.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <pwd.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <sched.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/folders.h"
#include "voicekit/common/files.h"

extern char** environ;

namespace zuv::test {
namespace {

namespace fs = std::filesystem;

constexpr char kText[] = "Appending to a new file.";
constexpr size_t kWaveHeaderBytes = 44;
constexpr size_t kRiffSizeAt = 4, kDataSizeAt = 40;
constexpr size_t kRiffSizeExcludes = 8;  // the tag and the size itself
constexpr uint32_t kUnknownSize = 0xFFFFFFFF;

struct Outcome {
  int status = -1;  // the exit status, or -1 when the program did not exit
  std::string errors;
};

// The program with the voices and its errors file, for a shell.
std::string Program(const TempFolder& folder) {
  return fmt::format("'{}' -r '{}' 2>'{}'", ZUV_SPEAK, VoiceRoot(), folder.path("errors.txt"));
}

Outcome Finished(const TempFolder& folder, int status) {
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
          voicekit::LoadText(folder.path("errors.txt"))};
}

// Runs `arguments` after the program in a shell, which gives them their redirections.
Outcome RunProgram(const TempFolder& folder, const std::string& arguments,
                   const std::string& before = "") {
  const std::string command = fmt::format("{} {} {}", before, Program(folder), arguments);
  return Finished(folder, std::system(command.c_str()));
}

// Runs a shell script in which {speak} stands for the program.
Outcome RunScript(const TempFolder& folder, const std::string& script) {
  const std::string command = fmt::format(fmt::runtime(script), fmt::arg("speak", Program(folder)));
  return Finished(folder, std::system(command.c_str()));
}

// The WAV of the text that `source` gives the program ("'TEXT'", or "-f 'FILE'") as it writes it
// into a new file, which the other places are compared with.
Bytes SpokenWave(const TempFolder& folder, const std::string& source) {
  const std::string own = folder.path("own.wav");
  EXPECT_EQ(RunProgram(folder, fmt::format("-o '{}' {}", own, source)).status, 0);
  return voicekit::LoadBytes(own);
}

Bytes ReferenceWave(const TempFolder& folder, const std::string& text = kText) {
  return SpokenWave(folder, fmt::format("'{}'", text));
}

// The same of the text in the file at `text`.
Bytes ReferenceWaveOfFile(const TempFolder& folder, const std::string& text) {
  return SpokenWave(folder, fmt::format("-f '{}'", text));
}

uint32_t U32At(const Bytes& bytes, size_t at) {
  uint32_t value = 0;
  std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

// The WAV as it goes to a pipe: its sizes say that its length is not known.
Bytes WithUnknownLength(Bytes wave) {
  std::memcpy(wave.data() + kRiffSizeAt, &kUnknownSize, sizeof kUnknownSize);
  std::memcpy(wave.data() + kDataSizeAt, &kUnknownSize, sizeof kUnknownSize);
  return wave;
}

Bytes Concatenated(const std::string& before, const Bytes& middle, const std::string& after) {
  Bytes all(before.begin(), before.end());
  all.insert(all.end(), middle.begin(), middle.end());
  all.insert(all.end(), after.begin(), after.end());
  return all;
}

std::set<std::string> Entries(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename());
  }
  return names;
}

unsigned Permissions(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

// A text that takes the voices a while to speak: about `bytes` of sentences.
std::string LongText(size_t bytes) {
  constexpr char kSentence[] =
      "The quick brown fox jumps over the lazy dog while seven happy children watch the river. ";
  std::string text;
  while (text.size() < bytes) text += kSentence;
  return text;
}

// The environment of the test, but that AddressSanitizer keeps no freed blocks in quarantine: it
// keeps up to 256 MiB of them, which would count as memory that the program holds. A traced
// program leaves out LeakSanitizer, which cannot work under a tracer.
std::vector<std::string> Environment(bool traced = false) {
  constexpr std::string_view kSanitizer = "ASAN_OPTIONS=";
  const std::string kNoQuarantine =
      std::string("quarantine_size_mb=0") + (traced ? ":detect_leaks=0" : "");
  std::vector<std::string> variables;
  bool set = false;
  for (char** variable = environ; *variable; ++variable) {
    variables.emplace_back(*variable);
    if (variables.back().starts_with(kSanitizer)) {
      variables.back() += ":" + kNoQuarantine;
      set = true;
    }
  }
  if (!set) variables.push_back(std::string(kSanitizer) + kNoQuarantine);
  return variables;
}

std::vector<char*> Pointers(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (auto& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Who runs the program, when that is not the test's own user.
struct Account {
  uid_t user;
  gid_t group;
  std::vector<gid_t> groups;  // the others that it is in
};

// A copy of the program, its library and the parametric demo voice, in a folder that every user
// may read: the build tree may lie where only its owner can reach it, as under /root.
struct CopiedProgram {
  explicit CopiedProgram(const TempFolder& folder)
      : program(folder.path("program/zuv-speak")),
        libraries(folder.path("program/lib")),
        voices(folder.path("program/voices")) {
    fs::create_directories(libraries);
    fs::create_directories(voices);
    fs::copy_file(ZUV_SPEAK, program);
    fs::copy_file(ZUV_LIBRARY, libraries + "/" + fs::path(ZUV_LIBRARY).filename().string());
    for (const auto& entry : fs::directory_iterator(VoiceRoot())) {
      if (entry.is_regular_file() && entry.path().filename().string().starts_with(kVoiceFiles)) {
        fs::copy_file(entry.path(), voices / entry.path().filename());
      }
    }
    for (const fs::path& made : {fs::path(folder.path("program")), fs::path(libraries), voices}) {
      fs::permissions(made, fs::perms(0755));
    }
  }

  static constexpr std::string_view kVoiceFiles = "zuv_en_US";  // the language data and f00
  const std::string program, libraries;
  const fs::path voices;
};

// What the program starts with besides its arguments.
struct Conditions {
  const Account* account = nullptr;  // the test's own user when null
  int limited = -1;                  // a resource whose soft limit is set, or -1
  rlim_t limit = 0;
  const CopiedProgram* copy = nullptr;  // run in place of the built program when set
  std::string temporaryFolder = {};     // TMPDIR, when set
  // Run as the root of a user namespace of its own that maps it to `account`, as a container's
  // root may be: root to itself, and to the file system that user.
  bool rootOfItsOwnNamespace = false;
  // Run under strace, which tampers with `calls`: holds them back, say, or sends a signal as one
  // starts. LeakSanitizer cannot run under a tracer, so it is left out.
  std::string tamperedCalls = {}, tampering = {};
};

// The path of a program that the shell would find by its name.
std::string FoundInPath(const std::string& name) {
  std::string folders = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
  for (size_t at = 0, end; at <= folders.size(); at = end + 1) {
    end = std::min(folders.find(':', at), folders.size());
    const std::string path = folders.substr(at, end - at) + "/" + name;
    if (access(path.c_str(), X_OK) == 0) return path;
  }
  return name;
}

// The calls that rename a file.
constexpr char kRenames[] = "rename,renameat,renameat2";

std::vector<std::string> Tampered(const Conditions& conditions) {
  return {FoundInPath("strace"),
          "-f",
          "-qq",
          "-o",
          "/dev/null",
          fmt::format("-etrace={}", conditions.tamperedCalls),
          fmt::format("-einject={}:{}", conditions.tamperedCalls, conditions.tampering)};
}

// The program started with `arguments`, every signal at its default and none blocked, whatever the
// test inherited, and no core dumps; its standard output is a pipe that `output` reads.
struct Started {
  pid_t pid = -1;
  int output = -1;
};

constexpr int kCannotStart = 127;

// The maps of a user namespace whose root is `account`: its user, and its group.
struct NamespaceMaps {
  std::string users, groups;
};

// Writes `text` into the file at `path`; false if it cannot. Safe between fork and exec.
bool WriteWhole(const char* path, const std::string& text) {
  const int file = open(path, O_WRONLY | O_CLOEXEC);
  const bool written = file >= 0 && write(file, text.data(), text.size()) == ssize_t(text.size());
  if (file >= 0) close(file);
  return written;
}

// Between fork and exec: only calls that are safe there.
[[noreturn]] void Exec(int output, const char* errors, const Conditions& conditions,
                       const NamespaceMaps& maps, char* const* argv, char* const* environment) {
  const int errorFile = open(errors, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (dup2(output, STDOUT_FILENO) < 0 || errorFile < 0 || dup2(errorFile, STDERR_FILENO) < 0) {
    _exit(kCannotStart);
  }
  struct sigaction defaults {};
  defaults.sa_handler = SIG_DFL;
  for (int number = 1; number < NSIG; ++number) sigaction(number, &defaults, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  if (conditions.limited >= 0) {
    rlimit limit{};
    getrlimit(conditions.limited, &limit);
    limit.rlim_cur = conditions.limit;
    if (setrlimit(conditions.limited, &limit) != 0) _exit(kCannotStart);
  }
  if (const Account* account = conditions.account;
      account && (setgroups(account->groups.size(), account->groups.data()) != 0 ||
                  setgid(account->group) != 0 || setuid(account->user) != 0)) {
    _exit(kCannotStart);
  }
  // A process that has left root is not dumpable, and so may not write its own maps.
  if (conditions.rootOfItsOwnNamespace &&
      (prctl(PR_SET_DUMPABLE, 1) != 0 || unshare(CLONE_NEWUSER) != 0 ||
       !WriteWhole("/proc/self/setgroups", "deny") ||
       !WriteWhole("/proc/self/uid_map", maps.users) ||
       !WriteWhole("/proc/self/gid_map", maps.groups))) {
    _exit(kCannotStart);
  }
  execve(argv[0], argv, environment);
  _exit(kCannotStart);
}

Started Start(const TempFolder& folder, const std::vector<std::string>& arguments,
              const Conditions& conditions = {}) {
  const CopiedProgram* copy = conditions.copy;
  const bool traced = !conditions.tamperedCalls.empty();
  std::vector<std::string> words = traced ? Tampered(conditions) : std::vector<std::string>{};
  words.insert(words.end(), {copy ? copy->program : ZUV_SPEAK, "-r",
                             copy ? copy->voices.string() : VoiceRoot()});
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<std::string> variables = Environment(traced);
  // Found before the run path that points into the build tree.
  if (copy) variables.push_back("LD_LIBRARY_PATH=" + copy->libraries);
  if (!conditions.temporaryFolder.empty()) {
    std::erase_if(variables, [](const std::string& v) { return v.starts_with("TMPDIR="); });
    variables.push_back("TMPDIR=" + conditions.temporaryFolder);
  }
  const std::vector<char*> argv = Pointers(words), environment = Pointers(variables);
  const std::string errors = folder.path("errors.txt");
  const Account* account = conditions.account;
  const NamespaceMaps maps{fmt::format("0 {} 1", account ? account->user : getuid()),
                           fmt::format("0 {} 1", account ? account->group : getgid())};

  int pipe[2];
  if (::pipe2(pipe, O_CLOEXEC) != 0) return {};
  Started started;
  started.pid = fork();
  if (started.pid == 0) {
    Exec(pipe[1], errors.c_str(), conditions, maps, argv.data(), environment.data());
  }
  close(pipe[1]);
  started.output = pipe[0];
  return started;
}

// Every byte that the program writes to its pipe, read as it comes.
size_t Drain(int output, Bytes* start, size_t startBytes) {
  size_t total = 0;
  char buffer[1 << 16];
  for (ssize_t got; (got = read(output, buffer, sizeof buffer)) > 0;) {
    const size_t wanted = startBytes - std::min(startBytes, start->size());
    start->insert(start->end(), buffer, buffer + std::min(wanted, size_t(got)));
    total += size_t(got);
  }
  close(output);
  return total;
}

// Where the WAV goes decides its header: a file, or a standard output that can be rewritten in
// place, gets its true sizes, with the offset left at its end; a pipe, a FIFO or a file opened
// for appending get it as it is made, with a header that says the length is unknown, which sox
// reads whole from a pipe.
TEST(SpeakProgram, GivesEachPlaceItsWave) {
  const TempFolder folder;
  const Bytes wave = ReferenceWave(folder);
  ASSERT_GT(wave.size(), kWaveHeaderBytes);
  EXPECT_EQ(U32At(wave, kRiffSizeAt), wave.size() - kRiffSizeExcludes);
  EXPECT_EQ(U32At(wave, kDataSizeAt), wave.size() - kWaveHeaderBytes);
  const Bytes samples(wave.begin() + kWaveHeaderBytes, wave.end());
  const std::string out = folder.path("out.wav");

  const struct {
    std::string before, script;
    Bytes expected;
  } cases[] = {
      {"",
       fmt::format("{{{{ printf before; {{speak}} --stdout '{}'; printf after; }}}} >'{}'", kText,
                   out),
       Concatenated("before", wave, "after")},
      {"", fmt::format("{{speak}} -o /dev/stdout '{}' >'{}'", kText, out), wave},
      // A name of one of its own descriptors is written through it, as --stdout writes.
      {"held before\n", fmt::format("{{speak}} -o /dev/stdout '{}' >>'{}'", kText, out),
       Concatenated("held before\n", WithUnknownLength(wave), "")},
      {"held before\n", fmt::format("{{speak}} -o /dev/stderr '{}' 2>>'{}'", kText, out),
       Concatenated("held before\n", WithUnknownLength(wave), "")},
      {"",
       fmt::format("{{{{ printf before; {{speak}} -o /dev/fd/3 '{}' 3>&1; printf after; }}}} >'{}'",
                   kText, out),
       Concatenated("before", wave, "after")},
      {"held before\n", fmt::format("{{speak}} -o /proc/self/fd/4 '{}' 4>>'{}'", kText, out),
       Concatenated("held before\n", WithUnknownLength(wave), "")},
      // Another process's descriptor is reopened, as a file of its own.
      {"held before\n", fmt::format("exec 3>>'{}'; {{speak}} -o /proc/$$/fd/3 '{}'", out, kText),
       wave},
      {"held before\n", fmt::format("{{speak}} --stdout '{}' >>'{}'", kText, out),
       Concatenated("held before\n", WithUnknownLength(wave), "")},
      {"", fmt::format("{{speak}} --stdout '{}' | cat >'{}'", kText, out), WithUnknownLength(wave)},
      {"",
       fmt::format("rm '{0}'; mkfifo '{0}.fifo'; cat '{0}.fifo' >'{0}' & {{speak}} -o '{0}.fifo' "
                   "'{1}'; wait",
                   out, kText),
       WithUnknownLength(wave)},
      {"",
       fmt::format("{{speak}} --stdout '{}' | sox -t wav - -t raw '{}' 2>/dev/null", kText, out),
       samples},
  };
  for (const auto& row : cases) {
    folder.write("out.wav", row.before);
    const Outcome run = RunScript(folder, row.script);
    EXPECT_EQ(run.status, 0) << row.script << '\n' << run.errors;
    EXPECT_EQ(voicekit::LoadBytes(out), row.expected) << row.script;
  }
}

// Tells whether a file was opened for writing or written since the watch began; none is, when the
// path is empty.
class WriteWatch {
 public:
  explicit WriteWatch(const std::string& path)
      : watch_(path.empty() ? -1 : inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (watch_ >= 0) {
      EXPECT_GE(inotify_add_watch(watch_, path.c_str(), IN_CLOSE_WRITE | IN_MODIFY), 0) << path;
    }
  }
  ~WriteWatch() {
    if (watch_ >= 0) close(watch_);
  }
  WriteWatch(const WriteWatch&) = delete;
  WriteWatch& operator=(const WriteWatch&) = delete;

  bool SawAWrite() const {
    alignas(inotify_event) char events[4096];
    return watch_ >= 0 && read(watch_, events, sizeof events) > 0;
  }

 private:
  const int watch_;
};

// A run that fails leaves what -o named as it was, however far it got: no file, a file with its
// contents and its permissions, a link to such a file; it does not even open that file for
// writing, which a watcher would see. Nothing else is left in the folder.
TEST(SpeakProgram, FailedRunLeavesWhatWasThere) {
  const TempFolder folder;
  const std::string invalid = folder.write("invalid.txt", "caf\xC3(\n");
  const std::string secondBad = folder.write("second.txt", "Hello there. Bad \xFF byte.");
  // Writes beyond 4 KiB fail with EFBIG rather than ending the program.
  const std::string smallFiles = "trap '' XFSZ; ulimit -f 8;";
  const struct {
    std::string arguments, before, said;
  } cases[] = {
      {"''", "", "kResultEmptyText (57)"},
      {fmt::format("-f '{}'", invalid), "", "kResultInvalidUtf8 (12106)"},
      {fmt::format("-f '{}'", secondBad), "", "kResultInvalidUtf8 (12106)"},
      {"'A sentence long enough to make more than four kilobytes of sound.'", smallFiles,
       "File too large"},
  };
  enum class Was { kNothing, kFile, kLink };
  const std::string out = folder.path("out"), path = out + "/out.wav", real = out + "/real.wav";
  for (const auto& row : cases) {
    for (const Was was : {Was::kNothing, Was::kFile, Was::kLink}) {
      fs::remove_all(out);
      fs::create_directory(out);
      if (was != Was::kNothing) {
        const std::string file = was == Was::kFile ? path : real;
        voicekit::SaveBytes(file, AsBytes("kept"));
        fs::permissions(file, fs::perms(0640));
        if (was == Was::kLink) fs::create_symlink("real.wav", path);
      }
      const std::set<std::string> before = Entries(out);
      const WriteWatch watch(was == Was::kNothing ? "" : was == Was::kFile ? path : real);
      const Outcome run =
          RunProgram(folder, fmt::format("-o '{}' {}", path, row.arguments), row.before);
      const std::string where = fmt::format("{}, over {}", row.arguments, int(was));
      EXPECT_EQ(run.status, 1) << where;
      EXPECT_NE(run.errors.find(row.said), std::string::npos) << run.errors;
      EXPECT_EQ(Entries(out), before) << where;
      EXPECT_FALSE(watch.SawAWrite()) << where;
      if (was == Was::kNothing) continue;
      EXPECT_EQ(fs::is_symlink(path), was == Was::kLink) << where;
      EXPECT_EQ(voicekit::LoadText(path), "kept") << where;
      EXPECT_EQ(Permissions(path), 0640u) << where;
    }
  }
  // Nor does the standard output get a header for speech that did not come, a file or a pipe.
  const std::string redirected = folder.path("redirected.wav"), piped = folder.path("piped.wav");
  EXPECT_EQ(RunProgram(folder, fmt::format("--stdout '' >'{}'", redirected)).status, 1);
  EXPECT_EQ(fs::file_size(redirected), 0u);
  RunProgram(folder, fmt::format("--stdout '' | cat >'{}'", piped));
  EXPECT_EQ(fs::file_size(piped), 0u);
}

// An entry of an access control list, as the kernel keeps one in an extended attribute.
struct [[gnu::packed]] AclEntry {
  uint16_t tag, permissions;
  uint32_t id;
};
constexpr uint16_t kAclOwner = 0x01, kAclUser = 0x02, kAclGroup = 0x04, kAclMask = 0x10,
                   kAclOthers = 0x20;
constexpr uint16_t kReadWrite = 6, kRead = 4;
constexpr uint32_t kAclAnyone = 0xFFFFFFFF;
constexpr char kAccessAcl[] = "system.posix_acl_access", kDefaultAcl[] = "system.posix_acl_default";

// Sets the list `name` of a file or folder, as setfacl would.
void SetAcl(const std::string& path, const char* name, const std::vector<AclEntry>& entries) {
  constexpr uint32_t kVersion = 2;
  std::string value(reinterpret_cast<const char*>(&kVersion), sizeof kVersion);
  value.append(reinterpret_cast<const char*>(entries.data()), entries.size() * sizeof(AclEntry));
  ASSERT_EQ(setxattr(path.c_str(), name, value.data(), value.size(), 0), 0) << strerror(errno);
}

// A run that succeeds puts its WAV where -o points: a new file gets 0666 less the umask, a file
// that was there keeps its permissions, and a link keeps pointing where it did, also to a file yet
// to be made. Any name that the folder takes will do, up to its limit of 255 bytes. In a folder
// with a default access control list, which stands in for the umask, a new file gets what that
// gives, as the shell's > gives it: here its group may write it. Nothing else is left in the
// folder.
TEST(SpeakProgram, ReplacesWhatItNames) {
  const TempFolder folder;
  const Bytes wave = ReferenceWave(folder);
  const std::string out = folder.path("out");
  std::string longName;
  while (longName.size() < 250) longName += "\u00E9";  // two bytes each
  const std::string name = "out.wav";
  const struct {
    std::string name, link;  // where the name points, or "" for a file of its own
    bool existed;
    unsigned mode;             // of the file that gets the WAV
    bool groupWrites = false;  // by the folder's default access control list
  } cases[] = {
      {name, "", false, 0640},
      {name, "", false, 0664, true},
      {name, "", true, 0604},
      {name, "real.wav", true, 0600},
      {name, "sub/real.wav", false, 0640},
      {name, "sub/../sub/real.wav", true, 0664},
      {longName, "", false, 0640},
      {longName, "", true, 0600},
  };
  for (const auto& row : cases) {
    fs::remove_all(out);
    fs::create_directories(out + "/sub");
    if (row.groupWrites) {
      SetAcl(out, kDefaultAcl,
             {{kAclOwner, kReadWrite, kAclAnyone},
              {kAclGroup, kReadWrite, kAclAnyone},
              {kAclOthers, kRead, kAclAnyone}});
    }
    const std::string path = out + "/" + row.name;
    const std::string file = row.link.empty() ? path : out + "/" + row.link;
    if (!row.link.empty()) fs::create_symlink(row.link, path);
    if (row.existed) {
      voicekit::SaveBytes(file, AsBytes("kept"));
      fs::permissions(file, fs::perms(row.mode));
    }
    const std::set<std::string> before = Entries(out), beforeSub = Entries(out + "/sub");
    const Outcome run = RunProgram(folder, fmt::format("-o '{}' '{}'", path, kText), "umask 027;");
    const std::string where =
        fmt::format("a {}-byte name, {}{}{}", row.name.size(), row.link,
                    row.existed ? " there" : " new", row.groupWrites ? ", default ACL" : "");
    EXPECT_EQ(run.status, 0) << where << '\n' << run.errors;
    EXPECT_EQ(voicekit::LoadBytes(file), wave) << where;
    EXPECT_EQ(Permissions(file), row.mode) << where;
    if (!row.link.empty()) {
      EXPECT_EQ(fs::read_symlink(path), row.link) << where;
    }
    std::set<std::string> made = before, madeSub = beforeSub;
    (file.find("/sub/") == std::string::npos ? made : madeSub).insert(fs::path(file).filename());
    EXPECT_EQ(Entries(out), made) << where;
    EXPECT_EQ(Entries(out + "/sub"), madeSub) << where;
  }
}

// A path as long as the kernel takes, PATH_MAX bytes with its NUL, will do, for a new file as for
// one that is there, though the hidden file made beside it has a longer one.
TEST(SpeakProgram, WritesAtAPathAsLongAsTheKernelTakes) {
  const TempFolder folder;
  const Bytes wave = ReferenceWave(folder);
  constexpr size_t kLongestPath = PATH_MAX - 1, kLongestName = 200;
  const std::string name = "out.wav";
  std::string deep = folder.path("deep");
  for (size_t room; (room = kLongestPath - deep.size() - 1 - name.size()) > 1;) {
    deep += "/" + std::string(std::min(room - 1, kLongestName), 'd');
  }
  const std::string path = deep + "/" + name;
  ASSERT_GE(path.size(), kLongestPath - 1);
  fs::create_directories(deep);
  for (const bool existed : {false, true}) {
    if (existed) {
      voicekit::SaveBytes(path, AsBytes("kept"));
      fs::permissions(path, fs::perms(0644));
    }
    const Outcome run = RunProgram(folder, fmt::format("-o '{}' '{}'", path, kText), "umask 022;");
    EXPECT_EQ(run.status, 0) << existed << '\n' << run.errors;
    EXPECT_EQ(voicekit::LoadBytes(path), wave) << existed;
    EXPECT_EQ(Permissions(path), 0644u) << existed;
    EXPECT_EQ(Entries(deep), std::set<std::string>{name}) << existed;
    fs::remove(path);
  }
}

// The program run to its end under `conditions`.
Outcome RunUnder(const TempFolder& folder, const std::vector<std::string>& arguments,
                 const Conditions& conditions) {
  const Started run = Start(folder, arguments, conditions);
  if (run.pid < 0) return {};
  Bytes ignored;
  Drain(run.output, &ignored, 0);
  int status = 0;
  waitpid(run.pid, &status, 0);
  return Finished(folder, status);
}

// The extended attributes of a file, by name.
std::map<std::string, std::string> Attributes(const std::string& path) {
  std::map<std::string, std::string> attributes;
  std::string names(listxattr(path.c_str(), nullptr, 0), '\0');
  names.resize(std::max<ssize_t>(listxattr(path.c_str(), names.data(), names.size()), 0));
  for (size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
    const char* name = names.c_str() + at;
    std::string value(std::max<ssize_t>(getxattr(path.c_str(), name, nullptr, 0), 0), '\0');
    value.resize(std::max<ssize_t>(getxattr(path.c_str(), name, value.data(), value.size()), 0));
    attributes[name] = value;
  }
  return attributes;
}

// Gives a file an attribute of its own and an access control list that lets one more user read
// and write it, as setfacl -m u:12345:rw would; the mode still says what the group may do.
void AddAttributes(const std::string& path) {
  ASSERT_EQ(setxattr(path.c_str(), "user.zuv.note", "kept", 4, 0), 0) << strerror(errno);
  constexpr uint32_t kOtherUser = 12345;
  SetAcl(path, kAccessAcl,
         {{kAclOwner, kReadWrite, kAclAnyone},
          {kAclUser, kReadWrite, kOtherUser},
          {kAclGroup, kReadWrite, kAclAnyone},
          {kAclMask, kReadWrite, kAclAnyone},
          {kAclOthers, kRead, kAclAnyone}});
}

struct Ids {
  uid_t user;
  gid_t group;
  bool operator==(const Ids&) const = default;
};

blkcnt_t Blocks(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
  return status.st_blocks;
}

Ids IdsOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
  return {status.st_uid, status.st_gid};
}

// Whether the test may mount file systems that only it and its programs see: as root, in a mount
// namespace of its own, from which nothing that it mounts reaches the rest of the machine.
bool MayMount() {
  static const bool may = geteuid() == 0 && unshare(CLONE_NEWNS) == 0 &&
                          mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  return may;
}

// A file system mounted for as long as the object lives.
class Mounted {
 public:
  Mounted(const std::string& source, const std::string& at, const char* type, unsigned long flags,
          const char* options = nullptr)
      : at_(at), mounted_(mount(source.c_str(), at.c_str(), type, flags, options) == 0) {
    EXPECT_TRUE(mounted_) << at << ": " << strerror(errno);
  }
  ~Mounted() {
    if (mounted_) umount2(at_.c_str(), MNT_DETACH);
  }
  Mounted(const Mounted&) = delete;
  Mounted& operator=(const Mounted&) = delete;

 private:
  const std::string at_;
  const bool mounted_;
};

// Sets or clears the flags of a file or folder, as chattr would; only root may.
void SetFlags(const std::string& path, int flags, bool set) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  int now = 0;
  ASSERT_EQ(ioctl(descriptor, FS_IOC_GETFLAGS, &now), 0) << strerror(errno);
  now = set ? now | flags : now & ~flags;
  ASSERT_EQ(ioctl(descriptor, FS_IOC_SETFLAGS, &now), 0) << strerror(errno);
  close(descriptor);
}

constexpr gid_t kTeam = 100;  // a group that the ordinary user is in besides its own

// Who runs the program as an ordinary user: nobody when the test runs as root, also in a group of
// its own; the test's own user otherwise.
Account OrdinaryUser() {
  // A system without the account nobody still has its number, which needs no entry to be used.
  constexpr uid_t kNobody = 65534;
  if (geteuid() != 0) return {getuid(), getgid(), {kTeam}};
  const passwd* nobody = getpwnam("nobody");
  return {nobody ? nobody->pw_uid : kNobody, nobody ? nobody->pw_gid : kNobody, {kTeam}};
}

// The free bytes of the file system at `at`: those that any user may take, or all of them, those
// kept for root among them.
uint64_t FreeBytes(const std::string& at, bool keptForRoot) {
  struct statvfs disk {};
  EXPECT_EQ(statvfs(at.c_str(), &disk), 0);
  return uint64_t(keptForRoot ? disk.f_bfree : disk.f_bavail) * disk.f_frsize;
}

// Fills the file system at `at` with a file of its own until it has `room` free bytes or fewer,
// counted as FreeBytes counts them.
void Fill(const std::string& at, uint64_t room, bool keptForRoot) {
  const std::string filler = at + "/filler";
  const std::string block(4096, 'f');
  const int descriptor = open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  for (uint64_t free; (free = FreeBytes(at, keptForRoot)) > room;) {
    if (write(descriptor, block.data(), std::min<uint64_t>(block.size(), free - room)) <= 0) break;
  }
  close(descriptor);
}

// A file system of its own, in an image, mounted with a loop device for as long as the object
// lives, and filled so that it has `room` bytes or less.
class MountedImage {
 public:
  MountedImage(const std::string& image, const std::string& at, const std::string& type,
               uint64_t room)
      : at_(at) {
    // Small blocks, none kept for root, and no journal, to fit a small image.
    const std::string command = fmt::format(
        "truncate -s {} '{}' && mkfs.{} -q -F -m 0 -b 1024 -O ^has_journal '{}' && mount -o loop "
        "'{}' '{}'",
        kImageBytes, image, type, image, image, at);
    mounted_ = std::system(command.c_str()) == 0;
    EXPECT_TRUE(mounted_) << command;
    if (mounted_) Fill(at_, room, false);
  }
  ~MountedImage() {
    if (mounted_) umount2(at_.c_str(), MNT_DETACH);
  }
  MountedImage(const MountedImage&) = delete;
  MountedImage& operator=(const MountedImage&) = delete;

 private:
  static constexpr uint64_t kImageBytes = 1 << 20;

  const std::string at_;
  bool mounted_ = false;
};

// Who an ext4 keeps the blocks kept for root for, beside the default (root): what tune2fs sets
// ("-r 400 -u 65534", say), and the options that it is mounted with.
struct KeptBlocks {
  std::string tuning = {}, mountOptions = {};
};

// An ext2 of its own, in an image, in which `make` makes the files that keep the block maps of an
// ext2, filled so that it has `freeBlocks` or fewer, those kept for root among them, then turned
// into an ext4 (tune2fs -O extents) with `kept` and mounted as one for as long as the object lives.
// No room can be claimed ahead for those files, so it is counted; and ext4 keeps some clusters
// from every writer, which an ext2 has no need of. A mount that the kernel refuses for its options
// is told by mounted(), and is no failure.
class ConvertedExt4 {
 public:
  ConvertedExt4(const std::string& image, const std::string& at, const std::function<void()>& make,
                uint64_t freeBlocks, const KeptBlocks& kept = {})
      : at_(at) {
    const std::string made = fmt::format(
        "truncate -s {} '{}' && mkfs.ext2 -q -F -m {} -b {} '{}' && mount -o loop '{}' '{}'",
        kImageBytes, image, kRootsPercent, kBlockBytes, image, image, at);
    if (std::system(made.c_str()) != 0) {
      ADD_FAILURE() << made;
      return;
    }
    make();
    // Filled while root has the blocks kept for root, before they may be kept for another.
    Fill(at, freeBlocks * kBlockBytes, true);
    if (umount2(at.c_str(), 0) != 0) {
      ADD_FAILURE() << at << ": " << strerror(errno);
      umount2(at.c_str(), MNT_DETACH);
      return;
    }
    const std::string tuned =
        fmt::format("tune2fs -O extents {} '{}' >/dev/null", kept.tuning, image);
    if (std::system(tuned.c_str()) != 0) {
      ADD_FAILURE() << tuned;
      return;
    }
    const std::string options = kept.mountOptions.empty() ? "" : "," + kept.mountOptions;
    const std::string mounted =
        fmt::format("mount -t ext4 -o loop{} '{}' '{}' 2>/dev/null", options, image, at);
    mounted_ = std::system(mounted.c_str()) == 0;
    EXPECT_TRUE(mounted_ || !kept.mountOptions.empty()) << mounted;
  }
  ~ConvertedExt4() {
    if (mounted_) umount2(at_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  ConvertedExt4(const ConvertedExt4&) = delete;
  ConvertedExt4& operator=(const ConvertedExt4&) = delete;

  static constexpr uint64_t kImageBytes = 8 << 20, kBlockBytes = 1024;
  static constexpr int kRootsPercent = 5;  // as mkfs keeps by default

 private:
  const std::string at_;
  bool mounted_ = false;
};

// The folder of a file that the program writes over: the user's; the user's, giving its group to
// new files; the user's, where it may make no file (mode 0555); root's, where the user may make no
// file; root's, where all may make files but rename only their own; root's, on a file system that
// holds the file but not its audio: a small tmpfs, and full ext2 and ext4 images, of which ext2
// cannot claim room ahead, and ext4 keeps what it claimed of room that it did not have; root's, on
// a ramfs, which can neither claim room nor count it; the user's, append-only.
enum class Disk { kTests, kSmallTmpfs, kFullExt2, kFullExt4, kRamfs };
struct Folder {
  bool roots;
  unsigned mode;
  Disk disk = Disk::kTests;
  bool appendOnly = false;  // chattr +a: it takes new files, but renames and removes none
};
constexpr Folder kUsers{false, 0755}, kGivingItsGroup{false, 02775}, kUsersReadOnly{false, 0555},
    kRoots{true, 0755}, kSticky{true, 01777}, kRootsSmall{true, 0755, Disk::kSmallTmpfs},
    kRootsFullExt2{true, 0755, Disk::kFullExt2}, kRootsFullExt4{true, 0755, Disk::kFullExt4},
    kRootsRamfs{true, 0755, Disk::kRamfs}, kUsersAppendOnly{false, 0755, Disk::kTests, true};

// The room that a full image keeps: some, but less than the audio needs.
constexpr uint64_t kRoomLeft = 16 << 10;

// A file that the program is asked to write over, as root or as the ordinary user; run otherwise
// than as root, the test's own user is the ordinary one, and what needs root is passed over, as
// is what needs a mount where the test may not mount. What a row expects, it expects of the file
// that the name gives, and of another hard link to that file.
class SpeakProgramOverAFile : public testing::Test {
 protected:
  enum class Who { kRoot, kUser };
  struct Row {
    std::string what;
    Who runs;
    Ids was;  // the file's owner and group
    unsigned mode;
    Folder folder;
    bool mountedOnItsName;  // the file is another one, mounted on the name as containers do
    std::string refusal;    // why the file is refused and kept, or "" when it gets the audio
    bool writtenInto;       // it stays the file that it was: another hard link gets the audio too
    Ids is;
    // Calls of the run that strace tampers with: a signal as one starts, say, or its failure.
    std::string tamperedCalls = {}, tampering = {};
    bool leftPartWritten = false;  // a copy that failed changed the file's first bytes
  };

  SpeakProgramOverAFile()
      : account(OrdinaryUser()), user{account.user, account.group}, rootsInTeam{0, kTeam} {}

  void SetUp() override {
    wave = ReferenceWave(folder);
    fs::permissions(folder.path(), fs::perms(0755));
    fs::create_directory(apart);
    fs::permissions(apart, fs::perms(0777));
    if (isRoot) copy.emplace(folder);
    asRoot.temporaryFolder = asUser.temporaryFolder = apart;
    asUser.account = isRoot ? &account : nullptr;
    asUser.copy = copy ? &*copy : nullptr;
    const Outcome listed = RunUnder(folder, {"--list-voices"}, asUser);
    ASSERT_EQ(listed.status, 0) << "the ordinary user cannot run the program\n" << listed.errors;
  }

  void Check(const Row& row) {
    // A row that cannot run marks the test skipped; the rows after it still run.
    if (!isRoot && (row.runs == Who::kRoot || !(row.was == user) || row.folder.roots ||
                    row.folder.appendOnly)) {
      GTEST_SKIP() << "only root may set up: " << row.what;
    }
    if ((row.folder.disk != Disk::kTests || row.mountedOnItsName) && !MayMount()) {
      GTEST_SKIP() << "the test may mount nothing here: " << row.what;
    }
    const std::string base = folder.path("base"), out = base + "/out", path = out + "/out.wav";
    const std::string file = row.mountedOnItsName ? base + "/mounted.wav" : path;
    const std::string link = base + "/link.wav";
    fs::remove_all(base);
    fs::create_directory(base);
    std::optional<Mounted> small, onItsName;
    std::optional<MountedImage> image;
    if (row.folder.disk == Disk::kSmallTmpfs) {
      small.emplace("zuv-small", base, "tmpfs", 0, "size=16k");
    }
    if (row.folder.disk == Disk::kRamfs) small.emplace("zuv-ramfs", base, "ramfs", 0);
    if (row.folder.disk == Disk::kFullExt2 || row.folder.disk == Disk::kFullExt4) {
      // An image of its own for each: one that a loop device still holds may be found again.
      const std::string type = row.folder.disk == Disk::kFullExt2 ? "ext2" : "ext4";
      image.emplace(folder.path(type + ".img"), base, type, kRoomLeft);
    }
    fs::create_directory(out);
    const ByteSpan keptText = AsBytes("kept");
    const Bytes kept(keptText.begin(), keptText.end());
    voicekit::SaveBytes(file, kept);
    if (row.folder.disk != Disk::kRamfs) AddAttributes(file);  // which ramfs keeps none of
    if (isRoot) {
      if (!row.folder.roots) {
        ASSERT_EQ(chown(out.c_str(), user.user, user.group), 0);
      }
      ASSERT_EQ(chown(file.c_str(), row.was.user, row.was.group), 0);
    }
    fs::permissions(file, fs::perms(row.mode));
    ASSERT_EQ(::link(file.c_str(), link.c_str()), 0) << strerror(errno);
    if (row.mountedOnItsName) {
      voicekit::SaveBytes(path, {});
      onItsName.emplace(file, path, nullptr, MS_BIND);
    }
    fs::permissions(out, fs::perms(row.folder.mode));
    if (row.folder.appendOnly) SetFlags(out, FS_APPEND_FL, true);
    const auto attributes = Attributes(path);
    const blkcnt_t blocks = Blocks(path);

    Conditions conditions = row.runs == Who::kRoot ? asRoot : asUser;
    conditions.tamperedCalls = row.tamperedCalls;
    conditions.tampering = row.tampering;
    const Outcome run = RunUnder(folder, {"-o", path, kText}, conditions);
    if (row.folder.appendOnly) SetFlags(out, FS_APPEND_FL, false);
    const bool replaced = row.refusal.empty();
    EXPECT_EQ(run.status, replaced ? 0 : 1) << row.what << '\n' << run.errors;
    if (!replaced) {
      EXPECT_EQ(run.errors, fmt::format("zuv-speak: cannot write {}: {}\n", path, row.refusal))
          << row.what;
    }
    // Cut back to its own size, a file that was written holds the start of the audio.
    const Bytes left = row.leftPartWritten ? Bytes(wave.begin(), wave.begin() + kept.size()) : kept;
    EXPECT_EQ(voicekit::LoadBytes(path), replaced ? wave : left) << row.what;
    EXPECT_EQ(voicekit::LoadBytes(link), replaced ? (row.writtenInto ? wave : kept) : left)
        << row.what;
    EXPECT_TRUE(IdsOf(path) == row.is) << row.what;
    EXPECT_EQ(Permissions(path), row.mode) << row.what;
    EXPECT_EQ(Attributes(path), attributes) << row.what;
    EXPECT_EQ(Entries(out), std::set<std::string>{"out.wav"}) << row.what;
    EXPECT_EQ(Entries(apart), std::set<std::string>{}) << row.what;
    // The room that it claimed for the audio is given back.
    if (!replaced) {
      EXPECT_EQ(Blocks(path), blocks) << row.what;
    }
    fs::permissions(out, fs::perms(0755));
  }

  // That a run into FILE at `path`, which held `was`, left it holding the whole `audio` or, the
  // run refused for room, as it was; and the whole audio where `hasTheRoom`.
  static void ExpectWholeOrAsItWas(const std::string& what, const Outcome& run,
                                   const std::string& path, const Bytes& audio, const Bytes& was,
                                   bool hasTheRoom) {
    const Bytes got = voicekit::LoadBytes(path);
    const bool whole = got == audio;
    EXPECT_TRUE(whole || got == was) << what << ": FILE holds " << got.size() << " bytes\n"
                                     << run.errors;
    EXPECT_EQ(run.status, whole ? 0 : 1) << what << '\n' << run.errors;
    if (!whole) {
      EXPECT_EQ(run.errors,
                fmt::format("zuv-speak: cannot write {}: No space left on device\n", path))
          << what;
    }
    EXPECT_TRUE(whole || !hasTheRoom) << what << ", it lacks room";
  }

  const TempFolder folder;
  const std::string apart = folder.path("apart");  // the TMPDIR of the program
  const bool isRoot = geteuid() == 0;
  const Account account;
  const Ids root{0, 0}, user, rootsInTeam;
  Bytes wave;
  std::optional<CopiedProgram> copy;
  Conditions asRoot, asUser;
};

// A replaced file keeps its owner and group where the program may set them, as an editor that
// writes a new file does, its extended attributes and access control list, and its mode. It is a
// new file, so another hard link keeps the old audio.
TEST_F(SpeakProgramOverAFile, KeepsTheOwnerGroupModeAndAttributesOfWhatItReplaces) {
  const Row rows[] = {
      {"root over the user's file", Who::kRoot, user, 0640, kUsers, false, "", false, user},
      {"root over a file that no one may write", Who::kRoot, user, 0444, kUsers, false, "", false,
       user},
      {"the user over root's file of a group that it is in", Who::kUser, rootsInTeam, 0664, kUsers,
       false, "", false, Ids{account.user, kTeam}},
  };
  for (const Row& row : rows) Check(row);
}

TEST_F(SpeakProgramOverAFile, KeepsTheGroupOfAFileInAFolderThatGivesItsOwn) {
  Check({"root in a set-group-id folder", Who::kRoot, root, 0604, kGivingItsGroup, false, "", false,
         root});
}

// Where /proc is not mounted, as in a bare chroot, a replaced file keeps its extended attributes
// and access control list all the same.
TEST(SpeakProgram, KeepsTheAttributesOfWhatItReplacesWithoutProc) {
  if (!MayMount()) GTEST_SKIP() << "the test may not unmount /proc for the program here";
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "AddressSanitizer cannot run without /proc";
#endif
  const TempFolder folder;
  const Bytes wave = ReferenceWave(folder);
  const std::string path = folder.write("out.wav", "kept");
  AddAttributes(path);
  const auto attributes = Attributes(path);
  const Outcome run = RunScript(
      folder,
      fmt::format("unshare -m sh -c \"umount -l /proc && {{speak}} -o '{}' '{}'\"", path, kText));
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(voicekit::LoadBytes(path), wave);
  EXPECT_EQ(Attributes(path), attributes);
}

// As the shell's > refuses it, though the folder would let a new file take its place.
TEST_F(SpeakProgramOverAFile, RefusesAndKeepsAFileThatTheUserMayNotWrite) {
  Check({"the user over its own file that it may not write", Who::kUser, user, 0444, kUsers, false,
         "Permission denied", false, user});
}

// Where no new file can be renamed over it, the audio is made apart and written into the file once
// it is all spoken, so that the file stays the one it was, with its other names. A file system
// that has no room for it refuses before a byte of the file changes, also one that cannot claim
// room ahead, and keeps no room claimed; a disk that fails all the same leaves the file cut back to
// its size, and the run says that it is part written.
TEST_F(SpeakProgramOverAFile, WritesIntoWhatItCannotRenameOverOnceAllIsSpoken) {
  const Row rows[] = {
      {"the user over its own file in root's folder", Who::kUser, user, 0644, kRoots, false, "",
       true, user},
      {"the user over root's file in a sticky folder", Who::kUser, root, 0666, kSticky, false, "",
       true, root},
      {"root over a file mounted on its name", Who::kRoot, user, 0640, kUsers, true, "", true,
       user},
      {"the user over its own file in an append-only folder", Who::kUser, user, 0644,
       kUsersAppendOnly, false, "", true, user},
      {"the user over its own file in root's folder on a full file system", Who::kUser, user, 0644,
       kRootsSmall, false, "No space left on device", false, user},
      {"the user over its own file in root's folder on a full ext2", Who::kUser, user, 0644,
       kRootsFullExt2, false, "No space left on device", false, user},
      {"the user over its own file in root's folder on a full ext4", Who::kUser, user, 0644,
       kRootsFullExt4, false, "No space left on device", false, user},
      {"the user over its own file in root's folder on a ramfs", Who::kUser, user, 0644,
       kRootsRamfs, false, "", true, user},
      // The signals wait from the claim of room on.
      {"the user over its own file in a folder that it may not write, signalled as it claims room",
       Who::kUser, user, 0644, kUsersReadOnly, false, "", true, user, "fallocate",
       "signal=SIGTERM"},
      {"the user over its own file in a folder that it may not write, on a disk that fails",
       Who::kUser, user, 0644, kUsersReadOnly, false,
       "Input/output error, and it is left part written", true, user, "fsync", "error=EIO", true},
  };
  for (const Row& row : rows) Check(row);
}

// Where FILE keeps the block maps of an ext2 that became an ext4, no room can be claimed for it,
// and the writer counts what it may write into: the blocks kept for root where the kernel gives
// them to it, as it does to root, to the user that the file system keeps them for in place of root
// (tune2fs -u), or to one in the group that it keeps them for (-g), but not the clusters that ext4
// keeps from every writer. Root, where they are kept for another user and root lacks
// CAP_SYS_RESOURCE, the root of a user namespace that maps it to another user, and all where the
// mount keeps them strictly (resv_strict), get only what every user gets. At each free room, from
// too little for the audio to more than it needs besides all that is kept, FILE holds the whole
// audio or, the run refused, is as it was; and one who gets the blocks kept for root gets the
// audio wherever it has room for it, though others would have too little.
TEST_F(SpeakProgramOverAFile, CountsTheRoomThatTheWriterMayUseOnAnExt4ThatWasAnExt2) {
  if (!isRoot || !MayMount()) GTEST_SKIP() << "the test may mount nothing as root here";
  Conditions asNamespaceRoot = asUser;
  asNamespaceRoot.rootOfItsOwnNamespace = true;
  const bool namespaces = RunUnder(folder, {"--list-voices"}, asNamespaceRoot).status == 0;
  std::vector<std::string> passedOver;  // writers that cannot run here, which skip the test
  if (!namespaces) passedOver.push_back("the root of a user namespace, which is refused");
  const std::string text = LongText(100);
  const Bytes longer = ReferenceWave(folder, text);
  const ByteSpan keptText = AsBytes("kept");
  const Bytes kept(keptText.begin(), keptText.end());
  const std::string image = folder.path("converted.img"), base = folder.path("base");
  const std::string out = base + "/out", path = out + "/out.wav";
  const int64_t audioBlocks = int64_t(longer.size() / ConvertedExt4::kBlockBytes);
  // Blocks free beyond the audio's: ext4 keeps 2% of the image (163 blocks), and root 5% more (or
  // the 400 set here), so that from 280 to 572 beyond it only those given the blocks kept for root
  // have the room, and from then on all.
  const int64_t beyondTheAudio[] = {-40, 0, 40, 80, 120, 160, 200, 280, 400, 480, 600};
  const KeptBlocks forRoot{}, forTheUser{fmt::format("-r 400 -u {}", user.user)},
      forTheUserStrictly{forTheUser.tuning, "resv_strict"},
      forTheTeam{fmt::format("-r 400 -g {}", kTeam)};
  const struct {
    std::string who;
    const Conditions& runs;
    bool ownsTheFile;  // or root does
    const KeptBlocks& kept;
    int64_t hasTheRoomFrom;  // blocks beyond the audio's
  } writers[] = {
      {"the machine's root", asRoot, false, forRoot, 280},
      {"a namespace's root", asNamespaceRoot, true, forRoot, 600},
      {"the machine's root, the blocks kept for the user", asRoot, false, forTheUser, 600},
      {"the user that they are kept for", asUser, true, forTheUser, 280},
      {"the user, in the group that they are kept for", asUser, true, forTheTeam, 280},
      {"the machine's root, kept strictly for the user", asRoot, false, forTheUserStrictly, 600},
      {"the user that they are kept strictly for", asUser, true, forTheUserStrictly, 600},
  };
  for (const auto& writer : writers) {
    if (writer.runs.rootOfItsOwnNamespace && !namespaces) continue;
    for (const int64_t beyond : beyondTheAudio) {
      const uint64_t freeBlocks = uint64_t(audioBlocks + beyond);
      const std::string what = fmt::format("{} blocks free, as {}", freeBlocks, writer.who);
      fs::create_directory(base);
      bool refused = false;  // the mount, for its options
      {
        const ConvertedExt4 converted(
            image, base,
            [&] {
              fs::create_directory(out);
              voicekit::SaveBytes(path, kept);
            },
            freeBlocks, writer.kept);
        if (!converted.mounted() && writer.kept.mountOptions.empty()) return;
        refused = !converted.mounted();
        if (!refused && writer.ownsTheFile) {
          ASSERT_EQ(chown(out.c_str(), user.user, user.group), 0);
          ASSERT_EQ(chown(path.c_str(), user.user, user.group), 0);
        }
        if (!refused) {
          SetFlags(out, FS_APPEND_FL, true);
          const Outcome run = RunUnder(folder, {"-o", path, text}, writer.runs);
          SetFlags(out, FS_APPEND_FL, false);
          ExpectWholeOrAsItWas(what, run, path, longer, kept, beyond >= writer.hasTheRoomFrom);
        }
      }
      fs::remove_all(base);
      fs::remove(image);
      if (refused) {
        passedOver.push_back(
            fmt::format("{}, since the kernel refuses {}", writer.who, writer.kept.mountOptions));
        break;
      }
    }
  }
  if (!passedOver.empty()) GTEST_SKIP() << fmt::format("{}", fmt::join(passedOver, "; "));
}

// A FILE with a hole where the audio goes gets new blocks there, though it holds more than the
// audio needs past the hole: where room cannot be claimed (ext2), only the blocks that the copy
// rewrites are counted as FILE's own, and where it can (ext4), a claim that fails in the hole gives
// back what it took. At each free room, FILE holds the whole audio or, the run refused, is as it
// was with the room free that was free, and it gets the audio where there is room for the hole,
// where the file system tells holes.
TEST_F(SpeakProgramOverAFile, CountsOnlyTheBlocksThatItRewritesInASparseFile) {
  if (!isRoot || !MayMount()) GTEST_SKIP() << "the test may mount nothing as root here";
  const std::string text = LongText(100);
  const Bytes longer = ReferenceWave(folder, text);
  constexpr size_t kHoleBytes = 100 << 10, kFileBytes = 400 << 10, kBlockBytes = 1024;
  ASSERT_GT(longer.size(), kHoleBytes);  // it fills the hole and rewrites some of what follows
  ASSERT_LT(longer.size(), kFileBytes);
  Bytes sparse(kFileBytes, 0);
  std::fill(sparse.begin() + kHoleBytes, sparse.end(), 'k');
  const std::string image = folder.path("sparse.img"), base = folder.path("base");
  const std::string out = base + "/out", path = out + "/out.wav";
  // Blocks free: fewer than the hole's 100, as FILE holds more than the audio's; enough for the
  // hole and its pointers; and enough for the whole audio.
  const uint64_t holeBlocks = kHoleBytes / kBlockBytes, wholeBlocks = longer.size() / kBlockBytes;
  const uint64_t freeBlocks[] = {70, 80, 90, holeBlocks + 10, wholeBlocks + 10};
  for (const std::string type : {"ext2", "ext4"}) {
    for (const uint64_t free : freeBlocks) {
      const std::string what = fmt::format("{} blocks free on an {}", free, type);
      fs::create_directory(base);
      {
        const MountedImage disk(image, base, type, UINT64_MAX);
        fs::create_directory(out);
        const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(file, 0) << strerror(errno);
        const ssize_t data = ssize_t(kFileBytes - kHoleBytes);
        ASSERT_EQ(pwrite(file, sparse.data() + kHoleBytes, data, kHoleBytes), data);
        const bool tellsHoles = lseek(file, 0, SEEK_DATA) == off_t(kHoleBytes);
        close(file);
        ASSERT_EQ(chown(out.c_str(), user.user, user.group), 0);
        ASSERT_EQ(chown(path.c_str(), user.user, user.group), 0);
        Fill(base, free * kBlockBytes, false);
        const uint64_t freeBefore = FreeBytes(base, false);
        SetFlags(out, FS_APPEND_FL, true);
        const Outcome run = RunUnder(folder, {"-o", path, text}, asUser);
        SetFlags(out, FS_APPEND_FL, false);
        ExpectWholeOrAsItWas(what, run, path, longer, sparse,
                             free >= (tellsHoles ? holeBlocks + 10 : wholeBlocks + 10));
        if (run.status != 0) {
          EXPECT_EQ(FreeBytes(base, false), freeBefore) << what << ": the room claimed is kept";
        }
      }
      fs::remove_all(base);
      fs::remove(image);
    }
  }
}

// Whether the kernel runs file systems of `type`, as /proc tells it once one is mounted or its
// module is loaded.
bool KernelRuns(const std::string& type) {
  const std::string listed = voicekit::LoadText("/proc/filesystems");
  return listed.find("\t" + type + "\n") != std::string::npos;
}

// A file system of its own in an image of `bytes`, made by `make` ("mkfs.btrfs -q -f", say) and
// mounted with a loop device as `type` (or as what it is) for as long as the object lives.
class FormattedImage {
 public:
  FormattedImage(const std::string& image, const std::string& at, uint64_t bytes,
                 const std::string& make, const std::string& type = "auto")
      : at_(at) {
    const std::string command =
        fmt::format("truncate -s {} '{}' && {} '{}' >/dev/null && mount -t {} -o loop '{}' '{}'",
                    bytes, image, make, image, type, image, at);
    mounted_ = std::system(command.c_str()) == 0;
  }
  ~FormattedImage() {
    if (mounted_) umount2(at_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  FormattedImage(const FormattedImage&) = delete;
  FormattedImage& operator=(const FormattedImage&) = delete;

 private:
  const std::string at_;
  bool mounted_ = false;
};

// The blocks free to every user on the file system at `at`, as of its last commit (btrfs counts
// only what is committed).
uint64_t CommittedFreeBlocks(const std::string& at) {
  const int folder = open(at.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  EXPECT_GE(folder, 0) << at;
  syncfs(folder);
  struct statvfs disk {};
  EXPECT_EQ(fstatvfs(folder, &disk), 0);
  close(folder);
  return disk.f_bavail;
}

// Takes room on the file system at `at`, in files of its own, until `freeBlocks` are free to
// every user, or as near as it comes; gives the blocks that are then free. A large file takes the
// most, claimed where the file system can, written where it cannot, and leaves for its own
// pointers what a file in block maps of 1 KiB blocks needs at most; files of one block each take
// the rest.
uint64_t FillTo(const std::string& at, uint64_t freeBlocks) {
  struct statvfs disk {};
  EXPECT_EQ(statvfs(at.c_str(), &disk), 0);
  const uint64_t block = disk.f_frsize;
  constexpr uint64_t kMostPointersPer = 128, kPointerLevels = 4, kChunk = 1 << 20;
  const int large = open((at + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  EXPECT_GE(large, 0) << strerror(errno);
  const std::vector<char> zeros(kChunk, 0);
  off_t end = 0;
  for (uint64_t free; (free = CommittedFreeBlocks(at)) > freeBlocks + 2 * kPointerLevels;) {
    const uint64_t over = free - freeBlocks;
    const uint64_t take = (over - over / kMostPointersPer - kPointerLevels) * block;
    const off_t bytes = off_t(std::min<uint64_t>(take, kChunk));
    if (fallocate(large, 0, end, bytes) != 0 && pwrite(large, zeros.data(), bytes, end) != bytes) {
      break;
    }
    end += bytes;
  }
  close(large);
  const std::string one(block, 'f');
  for (int count = 0; CommittedFreeBlocks(at) > freeBlocks; ++count) {
    const int small = open(fmt::format("{}/filler.{}", at, count).c_str(),
                           O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    const bool written = small >= 0 && write(small, one.data(), one.size()) == ssize_t(block);
    if (small >= 0) close(small);
    if (!written) break;
  }
  return CommittedFreeBlocks(at);
}

// Where writing over FILE's blocks takes new ones, they give the copy no room: on btrfs, which
// writes anew whatever overwrites a file, FILE's own blocks as much as those that it shares with
// another file (cp --reflink), and on XFS those that a plain cp shares. FILE is in a folder that
// the user may not write. At each free room, from too little for the audio to more than enough,
// FILE holds the whole audio or, the run refused, is as it was with the room free that was free;
// and it gets the audio where there is room for all of it beside FILE.
TEST_F(SpeakProgramOverAFile, CountsNoRoomInBlocksThatAreWrittenAnew) {
  if (!isRoot || !MayMount()) GTEST_SKIP() << "the test may mount nothing as root here";
  const std::string text = LongText(100);
  const Bytes longer = ReferenceWave(folder, text);
  const Bytes was(380 << 10, 'k');
  ASSERT_LT(longer.size(), was.size());  // FILE's own blocks would hold the audio
  constexpr uint64_t kBtrfsBytes = 128 << 20, kXfsBytes = 300 << 20;  // XFS is 300 MB at least
  const struct {
    std::string what, type;
    uint64_t imageBytes;
    std::string copy;  // how FILE is made from a file of its bytes beside it
  } disks[] = {
      {"btrfs, FILE's own blocks", "btrfs", kBtrfsBytes, "cp --reflink=never"},
      {"btrfs, blocks shared by cp --reflink", "btrfs", kBtrfsBytes, "cp --reflink=always"},
      {"XFS, blocks shared by cp", "xfs", kXfsBytes, "cp"},
      {"XFS, FILE's own blocks", "xfs", kXfsBytes, "cp --reflink=never"},
  };
  constexpr int64_t kBlockBytes = 4096;
  const int64_t audioBlocks = (int64_t(longer.size()) + kBlockBytes - 1) / kBlockBytes;
  // Blocks free beyond the audio's: from 80 KiB free, to room for the audio and what maps it.
  const int64_t beyondTheAudio[] = {-audioBlocks + 20, -13, 0, 4, 16};
  constexpr int64_t kRoomForAll = 16;
  const std::string image = folder.path("anew.img"), base = folder.path("base");
  const std::string out = base + "/out", path = out + "/out.wav", source = base + "/source";
  std::vector<std::string> passedOver;  // file systems that the kernel does not run
  for (const auto& disk : disks) {
    for (const int64_t beyond : beyondTheAudio) {
      const std::string what = fmt::format("{}, {} blocks beyond the audio's", disk.what, beyond);
      fs::create_directory(base);
      {
        const FormattedImage mounted(image, base, disk.imageBytes,
                                     fmt::format("mkfs.{} -q -f", disk.type));
        if (!mounted.mounted() && !KernelRuns(disk.type)) {
          passedOver.push_back(disk.what);
          break;
        }
        ASSERT_TRUE(mounted.mounted()) << what;
        fs::create_directory(out);
        voicekit::SaveBytes(source, was);
        const std::string copy = fmt::format("{} '{}' '{}'", disk.copy, source, path);
        ASSERT_EQ(std::system(copy.c_str()), 0) << copy;
        ASSERT_EQ(chown(path.c_str(), user.user, user.group), 0);
        const uint64_t free = FillTo(base, uint64_t(audioBlocks + beyond));
        const Outcome run = RunUnder(folder, {"-o", path, text}, asUser);
        ExpectWholeOrAsItWas(what, run, path, longer, was,
                             free >= uint64_t(audioBlocks + kRoomForAll));
        if (run.status != 0) {
          EXPECT_EQ(CommittedFreeBlocks(base), free) << what << ": the room claimed is kept";
        }
      }
      fs::remove_all(base);
      fs::remove(image);
    }
  }
  if (!passedOver.empty()) {
    GTEST_SKIP() << "the kernel runs no file system for "
                 << fmt::format("{}", fmt::join(passedOver, "; "));
  }
}

// A FILE written a moment ago, whose data is not on the disk yet, counts the blocks that it holds
// once it is: an ext3 mounted as an ext4 gives a file in block maps its blocks of pointers only as
// it writes its data. FILE holds more than the audio, so it gets the audio with less room free.
TEST_F(SpeakProgramOverAFile, CountsTheBlocksOfAFileWrittenAMomentAgo) {
  if (!isRoot || !MayMount()) GTEST_SKIP() << "the test may mount nothing as root here";
  const std::string text = folder.write("text.txt", LongText(5'300));
  const Bytes longer = ReferenceWaveOfFile(folder, text);
  constexpr uint64_t kBlockBytes = 1024, kShort = 256;
  const Bytes was((longer.size() / kBlockBytes + kShort) * kBlockBytes, 'k');
  const uint64_t fileBlocks = was.size() / kBlockBytes, audioBlocks = longer.size() / kBlockBytes;
  // ext4 puts off giving a file its blocks only while the free blocks are twice as many as those
  // put off, and more than those by 128 for each processor; the blocks kept for root count among
  // the free there, but not for the user. FILE is written with that room, and leaves the user too
  // little for the audio.
  const uint64_t processors = std::max(1u, std::thread::hardware_concurrency());
  const uint64_t kept = 4 * std::max<uint64_t>(32, 2 * processors) * processors + 2 * fileBlocks;
  const uint64_t freeBefore = fileBlocks + audioBlocks - kShort;
  const uint64_t imageBlocks = 2 * fileBlocks + freeBefore + kept + (8 << 10);
  const uint64_t keptPercent = kept * 100 / imageBlocks + 1;
  const std::string image = folder.path("ext3.img"), base = folder.path("base");
  const std::string out = base + "/out", path = out + "/out.wav";
  fs::create_directory(base);
  const FormattedImage ext3(image, base, imageBlocks * kBlockBytes,
                            fmt::format("mkfs.ext3 -q -F -m {} -b 1024", keptPercent), "ext4");
  ASSERT_TRUE(ext3.mounted());
  fs::create_directory(out);
  FillTo(base, freeBefore);
  voicekit::SaveBytes(path, was);
  ASSERT_EQ(chown(path.c_str(), user.user, user.group), 0);
  if (uint64_t(Blocks(path)) * 512 / kBlockBytes != fileBlocks) {
    GTEST_SKIP() << "the kernel gave FILE its blocks at once";
  }
  struct statvfs disk {};
  ASSERT_EQ(statvfs(base.c_str(), &disk), 0);
  ASSERT_LT(disk.f_bavail, audioBlocks) << "the disk has room for the audio beside FILE";
  const Outcome run = RunUnder(folder, {"-o", path, "-f", text}, asUser);
  ExpectWholeOrAsItWas("FILE not yet on the disk", run, path, longer, was, true);
}

// A file in block maps reaches its blocks past the twelfth through trees of pointer blocks one,
// two and three deep, and a copy needs a new pointer block for each group of blocks that one
// maps, at each level. On an ext2 of 1 KiB blocks, a 68 MB audio reaches into the tree three
// deep, and FILE, 267 KiB, the end of the tree one deep: the room that the kernel gives a file of
// the audio, less what FILE holds, is the room that the copy needs. With exactly that free, FILE
// gets the audio; with a block less, the run is refused, and FILE and the room are kept. Root
// writes into FILE in an append-only folder; l01 makes so long an audio quickly.
TEST_F(SpeakProgramOverAFile, CountsEachBlockOfPointersThatTheCopyAdds) {
  if (!isRoot || !MayMount()) GTEST_SKIP() << "the test may mount nothing as root here";
  const std::string text = folder.write("long.txt", LongText(30'000));
  const Bytes longer = SpokenWave(folder, fmt::format("-v l01 -f '{}'", text));
  fs::remove(folder.path("own.wav"));
  constexpr uint64_t kBlockBytes = 1024, kThreeDeepFrom = 12 + 256 + 256 * 256;
  ASSERT_GT(longer.size() / kBlockBytes, kThreeDeepFrom);
  const Bytes was(267 * kBlockBytes, 'k');
  constexpr uint64_t kImageBytes = 80 << 20;
  const std::string image = folder.path("ext2.img"), base = folder.path("base");
  const std::string out = base + "/out", path = out + "/out.wav";
  const std::string make = "mkfs.ext2 -q -F -m 0 -b 1024";
  // The blocks that a file of `bytes` takes on the disk, its pointers among them.
  const auto heldBy = [&](const std::string& file, const Bytes& bytes) {
    voicekit::SaveBytes(file, bytes);
    struct stat status {};
    EXPECT_EQ(stat(file.c_str(), &status), 0);
    return uint64_t(status.st_blocks) * 512 / kBlockBytes;
  };
  uint64_t needed = 0;
  fs::create_directory(base);
  {
    const FormattedImage ext2(image, base, kImageBytes, make);
    ASSERT_TRUE(ext2.mounted());
    needed = heldBy(base + "/audio", longer) - heldBy(base + "/file", was);
  }
  fs::remove_all(base);
  fs::remove(image);
  for (const uint64_t free : {needed - 1, needed}) {
    const std::string what = fmt::format("{} blocks free, {} needed", free, needed);
    fs::create_directory(base);
    {
      const FormattedImage ext2(image, base, kImageBytes, make);
      ASSERT_TRUE(ext2.mounted());
      fs::create_directory(out);
      voicekit::SaveBytes(path, was);
      ASSERT_EQ(FillTo(base, free), free) << what;
      SetFlags(out, FS_APPEND_FL, true);
      const Outcome run = RunUnder(folder, {"-v", "l01", "-o", path, "-f", text}, asRoot);
      SetFlags(out, FS_APPEND_FL, false);
      ExpectWholeOrAsItWas(what, run, path, longer, was, free >= needed);
      EXPECT_EQ(run.status, free >= needed ? 0 : 1) << what;
      if (run.status != 0) {
        EXPECT_EQ(CommittedFreeBlocks(base), free) << what << ": the room claimed is kept";
      }
    }
    fs::remove_all(base);
    fs::remove(image);
  }
}

// Whether the program `pid` holds a file of `folder` open.
bool HoldsAFileIn(pid_t pid, const std::string& folder) {
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(fmt::format("/proc/{}/fd", pid), ignored)) {
    if (fs::read_symlink(entry.path(), ignored).string().starts_with(folder + "/")) return true;
  }
  return false;
}

// Sends `number` to `pid` only while it is the test's own child, not yet waited for: never to a
// pid that another process may have taken.
void SignalChild(pid_t pid, int number) {
  siginfo_t state{};
  ASSERT_GT(pid, 0);
  ASSERT_EQ(waitid(P_PID, id_t(pid), &state, WEXITED | WNOHANG | WNOWAIT), 0) << strerror(errno);
  ASSERT_EQ(state.si_pid, 0) << pid << " has ended";
  kill(pid, number);
}

// Waits while the program `pid` runs and `waiting` holds; false if it ends first or takes a
// minute.
bool WaitWhile(pid_t pid, const std::function<bool()>& waiting) {
  constexpr auto kPoll = std::chrono::milliseconds(5);
  constexpr int kMostPolls = 12'000;
  for (int polls = 0; waiting(); ++polls) {
    siginfo_t ended{};
    if (waitid(P_PID, id_t(pid), &ended, WEXITED | WNOHANG | WNOWAIT) != 0 || ended.si_pid != 0 ||
        polls == kMostPolls) {
      return false;
    }
    std::this_thread::sleep_for(kPoll);
  }
  return true;
}

// Two runs that copy into one file take turns: the file ends whole, with the audio of one of them,
// though the first is held back in the middle of its copy while the second is started.
TEST_F(SpeakProgramOverAFile, TwoRunsAtOnceLeaveTheWholeAudioOfOne) {
  const std::string sentence = LongText(1);
  const Bytes longer = ReferenceWave(folder, sentence);
  constexpr size_t kCopyBlock = 1 << 16;  // as the program copies
  ASSERT_GT(longer.size(), kCopyBlock) << "the first run's audio is copied in one block";
  const std::string out = folder.path("shared"), path = out + "/out.wav";
  fs::create_directory(out);
  voicekit::SaveBytes(path, AsBytes("kept"));
  if (isRoot) {
    ASSERT_EQ(chown(out.c_str(), user.user, user.group), 0);
    ASSERT_EQ(chown(path.c_str(), user.user, user.group), 0);
  }
  // Where it may make no file beside its own file, the user's run copies into it.
  fs::permissions(out, fs::perms(0555));
  // Its writes: the header of the audio apart, the first block of the copy, and then the second.
  Conditions heldBack = asUser;
  heldBack.tamperedCalls = "pwrite64";
  heldBack.tampering = "delay_enter=1000000:when=3";
  const Started first = Start(folder, {"-o", path, sentence}, heldBack);
  ASSERT_GT(first.pid, 0);
  const bool copying = WaitWhile(first.pid, [&] { return voicekit::LoadText(path) == "kept"; });
  const Started second = Start(folder, {"-o", path, kText}, asUser);
  ASSERT_GT(second.pid, 0);
  for (const Started& run : {first, second}) {
    Bytes ignored;
    Drain(run.output, &ignored, 0);
    int status = 0;
    ASSERT_EQ(waitpid(run.pid, &status, 0), run.pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << run.pid;
  }
  fs::permissions(out, fs::perms(0755));
  EXPECT_TRUE(copying) << "the first run never began its copy";
  const Bytes got = voicekit::LoadBytes(path);
  EXPECT_TRUE(got == wave || got == longer) << got.size() << " bytes";
}

// What the kernel would refuse only once all is spoken is refused before the text is read: an
// append-only or immutable file, which no new file may replace either, a new file in an
// append-only folder, into which none may be renamed, and, where the audio is copied into the
// file, a program's file that runs. As the shell's > refuses it, a socket, or first, where the
// user may not write it, as a file that it may not write.
TEST_F(SpeakProgramOverAFile, RefusesUpFrontWhatItCouldNotWriteAtTheEnd) {
  enum class Kind {
    kSocket,
    kRootsSocket,
    kRunning,
    kAppendOnly,
    kImmutable,
    kNewInAppendOnlyFolder
  };
  const struct {
    Kind kind;
    unsigned folderMode;
    std::string said;
  } cases[] = {
      {Kind::kSocket, 0755, "No such device or address"},
      {Kind::kRootsSocket, 0755, "Permission denied"},
      {Kind::kRunning, 0555, "Text file busy"},
      {Kind::kAppendOnly, 0755, "Operation not permitted"},
      {Kind::kImmutable, 0755, "Operation not permitted"},
      {Kind::kNewInAppendOnlyFolder, 0755, "Operation not permitted"},
  };
  const std::string out = folder.path("refused"), path = out + "/out.wav";
  for (const auto& row : cases) {
    // Only root may set a file's flags.
    const bool isNew = row.kind == Kind::kNewInAppendOnlyFolder;
    const bool flagged = row.kind == Kind::kAppendOnly || row.kind == Kind::kImmutable || isNew;
    const bool isSocket = row.kind == Kind::kSocket || row.kind == Kind::kRootsSocket;
    if ((flagged || row.kind == Kind::kRootsSocket) && !isRoot) continue;
    fs::remove_all(out);
    fs::create_directory(out);
    pid_t running = -1;
    if (isSocket) {
      const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      ASSERT_LT(path.size(), sizeof address.sun_path);
      std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
      ASSERT_EQ(bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
      close(socket);
    } else if (row.kind == Kind::kRunning) {
      fs::copy_file(FoundInPath("sleep"), path);
      fs::permissions(path, fs::perms(0755));
    } else if (!isNew) {
      voicekit::SaveBytes(path, AsBytes("kept"));
    }
    if (isRoot) {
      ASSERT_EQ(chown(out.c_str(), user.user, user.group), 0);
      ASSERT_TRUE(isNew || row.kind == Kind::kRootsSocket ||
                  lchown(path.c_str(), user.user, user.group) == 0);
    }
    const bool holdsBytes = !isSocket && !isNew;
    const Bytes kept = holdsBytes ? voicekit::LoadBytes(path) : Bytes{};
    if (row.kind == Kind::kRunning) {
      running = fork();
      if (running == 0) {
        execl(path.c_str(), "sleep", "60", static_cast<char*>(nullptr));
        _exit(kCannotStart);
      }
      ASSERT_GT(running, 0);
      ASSERT_TRUE(WaitWhile(running, [&] {
        std::error_code ignored;
        return fs::read_symlink(fmt::format("/proc/{}/exe", running), ignored) != path;
      })) << "the program never ran";
    }
    const int flags = row.kind == Kind::kImmutable ? FS_IMMUTABLE_FL : FS_APPEND_FL;
    const std::string flaggedPath = isNew ? out : path;
    fs::permissions(out, fs::perms(row.folderMode));
    if (flagged) SetFlags(flaggedPath, flags, true);

    const Outcome run = RunUnder(folder, {"-o", path, "-f", "/no-such-text"}, asUser);
    if (running > 0) {
      SignalChild(running, SIGKILL);
      waitpid(running, nullptr, 0);
    }
    if (flagged) SetFlags(flaggedPath, flags, false);
    fs::permissions(out, fs::perms(0755));
    EXPECT_EQ(run.status, 1) << row.said;
    EXPECT_EQ(run.errors, fmt::format("zuv-speak: cannot write {}: {}\n", path, row.said));
    if (holdsBytes) {
      EXPECT_EQ(voicekit::LoadBytes(path), kept) << row.said;
    }
    EXPECT_EQ(Entries(out), isNew ? std::set<std::string>{} : std::set<std::string>{"out.wav"})
        << row.said;
  }
}

// Ended by any signal whose default action ends it, sent from outside or by the kernel at a
// limit, the program removes its new file, leaves the one that was there as it was, and is ended
// by that signal, as the exit status tells; also where it makes its audio apart, since no file
// can be made beside the one that was there. A signal that comes as the new file is renamed into
// place ends nothing: the exit status says what the file holds.
TEST(SpeakProgram, InterruptedRunLeavesWhatWasThere) {
  const TempFolder folder;
  const Bytes wave = ReferenceWave(folder);
  const std::string text = folder.write("long.txt", LongText(200'000));
  const std::string out = folder.path("out"), path = out + "/out.wav", apart = folder.path("apart");
  constexpr rlim_t kMostFileBytes = 1 << 20, kMostSeconds = 1;
  const bool isRoot = geteuid() == 0;
  const Account user = OrdinaryUser();
  fs::permissions(folder.path(), fs::perms(0755));
  fs::permissions(text, fs::perms(0644));
  const std::optional<CopiedProgram> copy =
      isRoot ? std::optional<CopiedProgram>(std::in_place, folder) : std::nullopt;
  const Conditions asUser{
      .account = &user, .copy = copy ? &*copy : nullptr, .temporaryFolder = apart};
  enum class When { kWhileSpeaking, kInPlace };
  // Where the ordinary user's run meets the file: its own file in root's folder, where it may
  // make no file, or root's file in a sticky folder, where it may make one but not rename over it.
  enum class Place { kTestsOwn, kNoFileBeside, kSticky };
  struct Ending {
    int number;
    Conditions conditions;  // with no limit, the test sends the signal
    When when = When::kWhileSpeaking;
    Place place = Place::kTestsOwn;
  };
  std::vector<Ending> endings = {
      {SIGINT, {}},
      {SIGTERM, {}},
      {SIGHUP, {}},
      {SIGPIPE, {}},
      {SIGQUIT, {}},
      {SIGALRM, {}},
      {SIGUSR1, {}},
      {SIGUSR2, {}},
      {SIGVTALRM, {}},
      {SIGPROF, {}},
      {SIGABRT, {}},
      {SIGRTMIN + 1, {}},
      {SIGXFSZ, {.limited = RLIMIT_FSIZE, .limit = kMostFileBytes}},
      {SIGXCPU, {.limited = RLIMIT_CPU, .limit = kMostSeconds}},
      {SIGTERM, {.tamperedCalls = kRenames, .tampering = "signal=SIGTERM"}, When::kInPlace},
  };
  if (isRoot) {
    endings.push_back({SIGTERM, asUser, When::kWhileSpeaking, Place::kNoFileBeside});
    endings.push_back({SIGTERM, asUser, When::kWhileSpeaking, Place::kSticky});
  }
  // AddressSanitizer reports faults through handlers of its own, which the program leaves be.
#ifndef __SANITIZE_ADDRESS__
  endings.push_back({SIGSEGV, {}});
#endif
  for (const auto& [number, conditions, when, place] : endings) {
    // Where no new file can take the place of the one there, the audio is made apart.
    const bool noFileBeside = place == Place::kNoFileBeside, madeApart = place != Place::kTestsOwn;
    const std::string where =
        fmt::format("{}{}{}{}", strsignal(number), noFileBeside ? ", no file beside" : "",
                    place == Place::kSticky ? ", root's file in a sticky folder" : "",
                    when == When::kInPlace ? ", the new file in place" : "");
    fs::remove_all(out);
    fs::remove_all(apart);
    fs::create_directory(apart);
    fs::permissions(apart, fs::perms(0777));
    folder.write("out/out.wav", "kept");
    if (noFileBeside) {
      ASSERT_EQ(chown(path.c_str(), user.user, user.group), 0);
    }
    if (place != Place::kTestsOwn) {
      fs::permissions(path, fs::perms(0666));
      fs::permissions(out, fs::perms(noFileBeside ? 0555 : 01777));
    }
    const std::vector<std::string> speech = when == When::kInPlace
                                                ? std::vector<std::string>{kText}
                                                : std::vector<std::string>{"-f", text};
    std::vector<std::string> arguments = {"-o", path};
    arguments.insert(arguments.end(), speech.begin(), speech.end());
    const Started run = Start(folder, arguments, conditions);
    ASSERT_GT(run.pid, 0);
    if (when != When::kInPlace && conditions.limited < 0) {
      // The file that the audio goes into first exists while the text is spoken.
      const bool speaking = WaitWhile(run.pid, [&] {
        return madeApart ? !HoldsAFileIn(run.pid, apart) : Entries(out).size() < 2;
      });
      ASSERT_TRUE(speaking) << where << ": no new file "
                            << (madeApart ? "apart" : "beside out.wav");
      SignalChild(run.pid, number);
    }
    int status = 0;
    ASSERT_EQ(waitpid(run.pid, &status, 0), run.pid);
    Bytes ignored;
    Drain(run.output, &ignored, 0);
    if (when == When::kInPlace) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
          << where << '\n'
          << voicekit::LoadText(folder.path("errors.txt"));
      EXPECT_EQ(voicekit::LoadBytes(path), wave) << where;
    } else {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == number) << where;
      EXPECT_EQ(voicekit::LoadText(path), "kept") << where;
    }
    EXPECT_EQ(Entries(out), std::set<std::string>{"out.wav"}) << where;
    EXPECT_EQ(Entries(apart), std::set<std::string>{}) << where;
    fs::permissions(out, fs::perms(0755));
  }
}

struct StreamRun {
  size_t written = 0, peak = 0;  // bytes
  Bytes header;
};

StreamRun StreamText(const TempFolder& folder, size_t textBytes) {
  const std::string text = folder.write("long.txt", LongText(textBytes));
  const Started run = Start(folder, {"-v", "l01", "--stdout", "-f", text});
  StreamRun streamed;
  if (run.pid < 0) return streamed;
  streamed.written = Drain(run.output, &streamed.header, kWaveHeaderBytes);
  int status = 0;
  rusage usage{};
  EXPECT_EQ(wait4(run.pid, &status, 0, &usage), run.pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << voicekit::LoadText(folder.path("errors.txt"));
  constexpr size_t kKilobyte = 1024;
  streamed.peak = size_t(usage.ru_maxrss) * kKilobyte;
  return streamed;
}

// A WAV to a pipe is written as it is made: four times the text takes hardly more memory, where
// holding the WAV would take all of what it adds (about 140 MB).
TEST(SpeakProgram, StreamsWaveToAPipe) {
  const TempFolder folder;
  const StreamRun shorter = StreamText(folder, 20'000), longer = StreamText(folder, 80'000);
  ASSERT_EQ(longer.header.size(), kWaveHeaderBytes);
  EXPECT_EQ(U32At(longer.header, kDataSizeAt), kUnknownSize);
  const size_t added = longer.written - shorter.written;
  EXPECT_GT(added, 100'000'000u);
  EXPECT_LT(longer.peak, shorter.peak + added / 8)
      << shorter.peak << " and " << longer.peak << " bytes held to write " << shorter.written
      << " and " << longer.written;
}

TEST(SpeakProgram, FailsWhenWhatItPrintsCannotBeWritten) {
  const TempFolder folder;
  for (const char* option : {"--help", "--list-voices"}) {
    const Outcome run = RunProgram(folder, fmt::format("{} >/dev/full", option));
    EXPECT_EQ(run.status, 1) << option;
    EXPECT_EQ(run.errors, "zuv-speak: cannot write the standard output: No space left on device\n")
        << option;
  }
}

// What a new user gets wrong is refused, with a message that says what is wrong, and nothing on
// the standard output.
TEST(SpeakProgram, SaysWhatIsWrong) {
  const TempFolder folder;
  const std::string nul = folder.write("nul.txt", std::string("Hello\0there.", 12));
  const std::string empty = folder.path("empty");
  fs::create_directory(empty);
  const std::string printed = folder.path("printed.txt"), wave = folder.path("ph.wav");
  const struct {
    std::string arguments, said;
  } cases[] = {
      {"--stdout Hello >/dev/full", "cannot write the standard output: No space left on device"},
      {"--phonemes Hello >/dev/full", "cannot write the standard output: No space left on device"},
      {fmt::format("-f '{}' -o '{}'", nul, wave),
       fmt::format("{} holds a NUL byte at offset 5, which would end the text there", nul)},
      {fmt::format("--stdout <'{}'", nul),
       "the standard input holds a NUL byte at offset 5, which would end the text there"},
      {fmt::format("--phonemes -o '{}' Hello", wave),
       "--phonemes prints to the standard output, and takes no -o"},
      {fmt::format("--normalize --output '{}' Hello", wave),
       "--normalize prints to the standard output, and takes no --output"},
      {"--tags --stdout Hello", "--tags prints to the standard output, and takes no --stdout"},
      {"--raw --breaks Hello", "--breaks prints to the standard output, and takes no --raw"},
      {"-o '' Hello", "cannot write \"\": No such file or directory"},
      {"-o /dev/fd/987 Hello", "cannot write /dev/fd/987: No such file or directory"},
      // Where -o points is the first thing wrong that is told, before the text or the voice.
      {"-o /dev/fd/987 -f /no-such-text", "cannot write /dev/fd/987: No such file or directory"},
      {"-o /no-such-folder/out.wav -f /no-such-text",
       "cannot write /no-such-folder/out.wav: No such file or directory"},
      {fmt::format("-o /no-such-folder/out.wav -r '{}' Hello", empty),
       "cannot write /no-such-folder/out.wav: No such file or directory"},
      {fmt::format("-r '{}' --list-voices", empty),
       fmt::format("there are no voices in {}", empty)},
  };
  for (const auto& row : cases) {
    const std::string arguments = row.arguments.find('>') == std::string::npos
                                      ? fmt::format("{} >'{}'", row.arguments, printed)
                                      : row.arguments;
    fs::remove(printed);
    const Outcome run = RunProgram(folder, arguments);
    EXPECT_EQ(run.status, 1) << row.arguments;
    EXPECT_EQ(run.errors, "zuv-speak: " + row.said + "\n") << row.arguments;
    EXPECT_FALSE(fs::exists(wave)) << row.arguments;
    if (fs::exists(printed)) {
      EXPECT_EQ(fs::file_size(printed), 0u) << row.arguments;
    }
  }
}

// What --help says first is what a bare text is then asked for, and every line of it fits a
// terminal of 80 columns.
TEST(SpeakProgram, HelpNamesTheOutputThatSpeechNeeds) {
  const TempFolder folder;
  const std::string help = folder.path("help.txt");
  ASSERT_EQ(RunProgram(folder, fmt::format("--help >'{}'", help)).status, 0);
  const std::string text = voicekit::LoadText(help);
  const std::string usage = text.substr(0, text.find('\n'));
  EXPECT_NE(usage.find("-o FILE"), std::string::npos) << usage;
  constexpr size_t kColumns = 80;  // the help is ASCII: a byte is a column
  for (size_t at = 0, end; at < text.size(); at = end + 1) {
    end = std::min(text.find('\n', at), text.size());
    EXPECT_LE(end - at, kColumns) << text.substr(at, end - at);
  }

  const Outcome bare = RunProgram(folder, "Hello");
  EXPECT_EQ(bare.status, 1);
  EXPECT_NE(bare.errors.find("-o FILE"), std::string::npos) << bare.errors;
}

// A voice whose model file is cut short fails with the name of its result, wherever the cut is.
TEST(SpeakProgram, NamesTheResultOfACutModel) {
  const TempFolder folder;
  const std::string voices = folder.path("voices");
  fs::create_directories(voices);
  for (const char* name :
       {"zuv_en_US.lng", "zuv_en_US_f00.cfg", "zuv_en_US_f00.dt", "zuv_en_US_f00.qs"}) {
    fs::create_symlink(VoiceRoot() + "/" + name, voices + "/" + name);
  }
  const Bytes model = voicekit::LoadBytes(VoiceRoot() + "/zuv_en_US_f00.am");
  for (const size_t eighths : {1, 4, 7}) {
    voicekit::SaveBytes(voices + "/zuv_en_US_f00.am",
                        Bytes(model.begin(), model.begin() + model.size() * eighths / 8));
    // The later -r is the one that counts.
    const Outcome run =
        RunProgram(folder, fmt::format("-r '{}' -o '{}' Hello", voices, folder.path("cut.wav")));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("cannot load the voice: kResult"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("unknown"), std::string::npos) << run.errors;
  }
}

}  // namespace
}  // namespace zuv::test
