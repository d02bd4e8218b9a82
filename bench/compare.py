"""Measures libzuv and its peers side by side, and prints the tables of the README.

Every speaker is timed on one core, in turns, so that a machine that drifts slows all alike.
Meanwhile other cores count instructions with callgrind and score word errors; once they are done,
another core keeps f00 speaking for twenty minutes to watch its memory. With --quick, every part is
cut short to try the script. With --loads it measures only how voices load, in a few seconds.
"""

import os
import re
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import time
import wave
from concurrent import futures
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

TOP = Path(__file__).resolve().parent.parent
RELEASE = TOP / "build/release"
BENCH = RELEASE / "bench"
VOICES = TOP / "build/voices"
SENTENCES = TOP / "tests/speech/sentences.txt"
LINES = SENTENCES.read_text().splitlines()
QUICK = "--quick" in sys.argv[1:]
ONLY_LOADS = "--loads" in sys.argv[1:]

# How much work each part does; --quick makes each a token of itself.
TIMED_PASSES = 2 if QUICK else 7
TIMED_TEXT = "\n".join(LINES[:8] if QUICK else LINES * 4)
PROCESS_RUNS = 3 if QUICK else 21
COUNTED_LINES = LINES[:2] if QUICK else LINES[:20]
SPEECH_MINUTES = 2 if QUICK else 20
SOAK_SECONDS = 20 if QUICK else 20 * 60
LOAD_ROUNDS = 3 if QUICK else 21

HOSTILE_TEXTS = {
    "1 MB without a space": "abcdefghij" * 100_000,
    "5,000 digits": "1234567890" * 500,
    "10,000 nested tags": "<speak>" + "<emphasis>" * 10_000 + "hello"
    + "</emphasis>" * 10_000 + "</speak>",
}


def choose_cores():
    """The core that times, the core that soaks, and the rest for work that runs beside them."""
    cores = sorted(os.sched_getaffinity(0))
    timing = int(os.environ.get("ZUV_BENCH_CORE", cores[-1]))
    spare = [core for core in cores if core != timing] or cores
    soak = spare[-1]
    return timing, soak, [core for core in spare if core != soak] or spare


TIMING_CORE, SOAK_CORE, OTHER_CORES = choose_cores()


def pinned(cores):
    return ["taskset", "--cpu-list", ",".join(str(core) for core in cores)]


ON_TIMING_CORE, ON_SOAK_CORE, ON_OTHER_CORES = (
    pinned([TIMING_CORE]), pinned([SOAK_CORE]), pinned(OTHER_CORES))


def output_of(command, text=""):
    return subprocess.run(command, input=text, text=True, check=True, stdout=subprocess.PIPE).stdout


def numbers_from(command, text=""):
    return [float(word) for word in output_of(command, text).split()]


def core_seconds(core):
    """The seconds that the core has been busy and that it has been up, from /proc/stat."""
    for line in Path("/proc/stat").read_text().splitlines():
        name, *fields = line.split()
        if name == f"cpu{core}":
            ticks = [int(field) for field in fields]
            idle = ticks[3] + ticks[4]  # idle, and waiting for input or output
            tick = os.sysconf("SC_CLK_TCK")
            return (sum(ticks) - idle) / tick, sum(ticks) / tick
    raise RuntimeError(f"no core {core} in /proc/stat")


def share_of_others(core, work, seconds_of_ours=lambda: 0):
    """The share of the core that processes other than ours took while `work` ran."""
    busy_before, up_before = core_seconds(core)
    work()
    busy_after, up_after = core_seconds(core)
    others = busy_after - busy_before - seconds_of_ours()
    return max(0.0, others) / max(1e-9, up_after - up_before)


def describe_machine():
    fields = dict(line.split(":", 1) for line in output_of(["lscpu"]).splitlines() if ":" in line)
    model, cores = fields["Model name"].strip(), fields["CPU(s)"].strip()
    busy = share_of_others(TIMING_CORE, lambda: time.sleep(1))
    print(f"machine: {model}, {cores} cores; timing on core {TIMING_CORE} ({100 * busy:.0f} % busy "
          f"just before), memory on core {SOAK_CORE}, callgrind and word errors on "
          f"{len(OTHER_CORES)} other cores\n", flush=True)


def fixed_point_voice(folder):
    """A copy of the parametric voice with the default vocoder, and so without its integrity hash."""
    vocoder_kind_offset, default_kind, has_hash_offset = 112, 4, 570
    for file in VOICES.glob("zuv_en_US*"):
        shutil.copy(file, folder)
    config = bytearray((folder / "zuv_en_US_f00.cfg").read_bytes())
    struct.pack_into("<i", config, vocoder_kind_offset, default_kind)
    config[has_hash_offset] = 0
    (folder / "zuv_en_US_f00.cfg").write_bytes(config)
    return folder


def waited(process):
    """The exit code and the resource usage of a process, once it has ended."""
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)  # so that subprocess leaves it be
    return process.returncode, usage


def wave_length(file):
    """The samples and the seconds of a WAV file."""
    with wave.open(str(file)) as audio:
        return audio.getnframes(), audio.getnframes() / audio.getframerate()


class Run:
    """What one process took and made."""

    def __init__(self, text, file, usage, clock, peak_kib):
        self.characters = len(text)
        self.samples, self.audio = wave_length(file)
        self.cpu = usage.ru_utime + usage.ru_stime
        self.clock = clock
        self.peak_mib = peak_kib / 1024


class Speaker:
    """A program that speaks the file after -f into the file after `output_option`."""

    def __init__(self, name, scratch, command, output_option="-o"):
        self.name = name
        self.folder = Path(tempfile.mkdtemp(dir=scratch))
        self.start = [*command, output_option]
        self.timed, self.started = [], []

    def command(self, text, stem="speech"):
        source, target = self.folder / f"{stem}.txt", self.folder / f"{stem}.wav"
        source.write_text(text + "\n")
        return [*self.start, target, "-f", source], target

    def run(self, text, cores=ON_TIMING_CORE, stem="speech", with_peak=True):
        """Speaks the text in a process of its own. Its peak comes from `time`, which forks: the
        kernel's count for a process that Python starts would begin with Python's own."""
        command, file = self.command(text, stem)
        peak = self.folder / f"{stem}.peak"
        if with_peak:
            command = ["time", "--format=%M", f"--output={peak}", *command]
        start = time.perf_counter()
        status, usage = waited(subprocess.Popen([*cores, *command]))
        clock = time.perf_counter() - start
        if status != 0:
            raise RuntimeError(f"{self.name} failed")
        return Run(text, file, usage, clock, int(peak.read_text()) if with_peak else 0)

    def word_errors(self):
        files = []
        for i, line in enumerate(LINES):
            self.run(line, ON_OTHER_CORES, f"line{i}")
            files.append(self.folder / f"line{i}.wav")
        return 100 * numbers_from([*ON_OTHER_CORES, BENCH / "word_errors", SENTENCES, *files])[0]

    def instructions_per_sample(self):
        """Callgrind's count of instructions per sample, beyond those of speaking one word."""
        counts = [self.counted(text, stem) for text, stem in
                  (("Hello.", "word"), ("\n".join(COUNTED_LINES), "counted"))]
        (word_instructions, word_samples), (instructions, samples) = counts
        return (instructions - word_instructions) / (samples - word_samples)

    def counted(self, text, stem):
        command, file = self.command(text, stem)
        profile = self.folder / f"{stem}.callgrind"
        subprocess.run([*ON_OTHER_CORES, "valgrind", "--tool=callgrind", "--quiet",
                        f"--callgrind-out-file={profile}", *command], check=True)
        totals = re.search(r"^totals: (\d+)", profile.read_text(), re.MULTILINE)
        return int(totals.group(1)), wave_length(file)[0]

    # The medians of the turns on the timing core.
    def audio_per_cpu(self):
        return statistics.median(run.audio / run.cpu for run in self.timed)

    def characters_per_cpu(self):
        return statistics.median(run.characters / run.cpu for run in self.timed)

    def process_ms(self):
        return 1000 * statistics.median(run.clock for run in self.started)

    def peak_mib(self):
        return max(run.peak_mib for run in self.timed)


def take_turns(speakers, text, runs, into, with_peak=True):
    """Runs every speaker once per round, round after round, so that each round sees one machine."""
    for _ in range(runs):
        for speaker in speakers:
            getattr(speaker, into).append(speaker.run(text, with_peak=with_peak))


def print_table(heading, rows):
    for row in [heading, ["---"] * len(heading), *rows]:
        print("| " + " | ".join(row) + " |")
    print(flush=True)


def make_speakers(scratch):
    ours = [RELEASE / "zuv-speak", "-r"]
    return [
        Speaker("zuv f00", scratch, [*ours, VOICES]),
        Speaker("zuv f00, fixed point", scratch, [*ours, fixed_point_voice(scratch)]),
        Speaker("zuv l01", scratch, [*ours, VOICES, "-v", "l01"]),
        Speaker("flite slt", scratch, ["flite", "-voice", "slt"]),
        Speaker("flite kal16", scratch, ["flite", "-voice", "kal16"]),
        Speaker("espeak-ng", scratch, ["espeak-ng", "-v", "en-us"], "-w"),
    ]


def print_speed_table(speakers, errors):
    slt, kal = speakers[3].audio_per_cpu(), speakers[4].audio_per_cpu()
    print_table(
        ["", "word errors", "audio s per CPU s", "to flite slt", "to flite kal16",
         "characters per CPU s", "process, one sentence", "peak memory"],
        [[speaker.name, f"{error:.1f} %", f"{speaker.audio_per_cpu():.0f}",
          f"{speaker.audio_per_cpu() / slt:.1f}", f"{speaker.audio_per_cpu() / kal:.2f}",
          f"{speaker.characters_per_cpu():,.0f}", f"{speaker.process_ms():.0f} ms",
          f"{speaker.peak_mib():.1f} MiB"]
         for speaker, error in zip(speakers, errors)])


def print_instruction_table(counted, instructions):
    slt = instructions[counted.index(next(s for s in counted if s.name == "flite slt"))]
    print_table(["callgrind, " + f"{len(COUNTED_LINES)} sentences", "instructions per output sample",
                 "to flite slt"],
                [[speaker.name, f"{count:,.0f}", f"{count / slt:.2f}"]
                 for speaker, count in zip(counted, instructions)])


def measure_first_audio(peer_ms):
    texts = {"one sentence": LINES[0], **HOSTILE_TEXTS}
    rows = []
    for name, text in texts.items():
        ms, result = numbers_from([*ON_TIMING_CORE, BENCH / "first_audio_bench", VOICES, "5"], text)
        stopped_at_first_audio = result == 7
        rows.append([name, f"{ms:.1f} ms", f"{ms / peer_ms:.2f}",
                     "audio" if stopped_at_first_audio else f"result {result:.0f}"])
    print_table(["zuv f00, warm", "first answer", "to flite slt's process", "with"], rows)


def measure_tasks():
    folder, text = VOICES / "en_US_l01", " ".join(LINES[:10])
    all_but_soak = pinned([TIMING_CORE, *OTHER_CORES])
    task_bench = [*all_but_soak, BENCH / "task_bench", folder]
    one, eight = (max(numbers_from([*task_bench, threads], text)[0] for _ in range(3))
                  for threads in ("1", "8"))
    mib, waiting = numbers_from([*task_bench, "waiting"], text)
    print_table(["tasks, voice l01", ""], [
        ["throughput of 8 threads to that of 1", f"{eight / one:.1f} ({eight:.0f} to {one:.0f} a second)"],
        [f"resident memory with {waiting:,.0f} waiting", f"{mib:.0f} MiB"]])


def print_small_benches():
    """The benches that print their own lines, each on the timing core."""
    languages = VOICES / "languages"
    print("tagger: " + output_of([*ON_TIMING_CORE, BENCH / "tagger_bench"]), end="")
    for command in (["neural_bench"], ["front_end_bench", languages],
                    ["mandarin_bench", languages], ["mandarin_long_text_bench", "10"],
                    ["mandarin_long_text_bench", "1024"]):
        print(output_of([*ON_TIMING_CORE, BENCH / command[0], *command[1:]]), end="")
    print(flush=True)


def measure_loads():
    """load_bench's pairs, and zuv-speak --phonemes of one sentence with f00: the median time of its
    process, with the middle half of the times, and its peak."""
    print(output_of([*ON_TIMING_CORE, BENCH / "load_bench", VOICES, str(LOAD_ROUNDS)]), end="")
    command = [*ON_TIMING_CORE, RELEASE / "zuv-speak", "-r", VOICES, "--phonemes", LINES[0]]
    clocks, peaks = [], []
    with tempfile.TemporaryDirectory() as folder:
        peak = Path(folder) / "peak"
        for _ in range(PROCESS_RUNS):
            start = time.perf_counter()
            subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
            clocks.append(1000 * (time.perf_counter() - start))
            # Apart from the timed run, as `time` forks once more.
            subprocess.run(["time", "--format=%M", f"--output={peak}", *command], check=True,
                           stdout=subprocess.DEVNULL)
            peaks.append(int(peak.read_text()) / 1024)
    low, _, high = statistics.quantiles(clocks, n=4)
    print(f"zuv-speak --phonemes, one sentence, {PROCESS_RUNS} runs: {statistics.median(clocks):.1f} "
          f"ms [{low:.1f}-{high:.1f}], peak {max(peaks):.1f} MiB\n", flush=True)


def memory_bench(minutes, *options):
    """memory_bench's figures for f00 on the soak core, and the seconds that it took."""
    start = time.perf_counter()
    figures = numbers_from([*ON_SOAK_CORE, BENCH / "memory_bench", VOICES, f"{minutes:.0f}",
                            *options], "\n".join(LINES))
    return figures, time.perf_counter() - start


def measure_memory(after):
    """f00's private memory beside a second process of f00: after a sentence, after SPEECH_MINUTES
    of speech and after speaking for about SOAK_SECONDS; and its peak.

    It begins once the work in `after` is done, so that the pace of the soak, which two shorter
    runs find, does not change when that work ends. Their difference leaves out the time to start.
    """
    futures.wait(after)
    (first, after_speech, peak), short_seconds = memory_bench(SPEECH_MINUTES)
    longer = 10 * SPEECH_MINUTES
    _, long_seconds = memory_bench(longer)
    soak_minutes = (longer - SPEECH_MINUTES) / (long_seconds - short_seconds) * SOAK_SECONDS
    (_, after_soak, soak_peak), soak_seconds = memory_bench(soak_minutes)
    return [["after one sentence", f"{first:.1f} MiB"],
            [f"after {SPEECH_MINUTES} minutes of speech", f"{after_speech:.1f} MiB"],
            [f"after {soak_seconds / 60:.1f} minutes of speaking ({soak_minutes / 60:,.1f} hours of "
             "speech)", f"{after_soak:.1f} MiB"],
            ["peak resident", f"{max(peak, soak_peak):.1f} MiB"]]


def print_memory_table(beside):
    """The soak's figures beside those of f00 alone, measured when nothing else maps its files."""
    (first, after_speech, _), _ = memory_bench(SPEECH_MINUTES, "--alone")
    alone = [f"{first:.1f} MiB", f"{after_speech:.1f} MiB", "", ""]
    print_table(["zuv f00, private memory", "beside a second process of f00", "alone"],
                [[*row, figure] for row, figure in zip(beside, alone)])


def main(scratch):
    describe_machine()
    speakers = make_speakers(scratch)
    counted = [speakers[i] for i in (0, 1, 2, 3)]
    beside = ThreadPoolExecutor(max_workers=max(1, len(OTHER_CORES)))
    errors = [beside.submit(Speaker.word_errors, speaker) for speaker in speakers]
    instructions = [beside.submit(Speaker.instructions_per_sample, speaker) for speaker in counted]

    soak = ThreadPoolExecutor(max_workers=1).submit(measure_memory, [*errors, *instructions])
    others = share_of_others(
        TIMING_CORE, lambda: take_turns(speakers, TIMED_TEXT, TIMED_PASSES, "timed"),
        lambda: sum(run.cpu for speaker in speakers for run in speaker.timed))
    take_turns(speakers, LINES[0], PROCESS_RUNS, "started", with_peak=False)
    print_small_benches()
    measure_loads()
    measure_first_audio(speakers[3].process_ms())

    print_speed_table(speakers, [error.result() for error in errors])
    print(f"Timed over {TIMED_PASSES} turns of {len(TIMED_TEXT):,} characters each, the median "
          f"counting, while other processes took {100 * others:.1f} % of the core; the process over "
          f"{PROCESS_RUNS} turns of one sentence.\n")
    print_instruction_table(counted, [count.result() for count in instructions])
    measure_tasks()
    print_memory_table(soak.result())


if __name__ == "__main__":
    os.sched_setaffinity(0, [SOAK_CORE, *OTHER_CORES])  # keeps this script off the timing core
    if ONLY_LOADS:
        measure_loads()
    else:
        with tempfile.TemporaryDirectory() as scratch_folder:
            main(Path(scratch_folder))
