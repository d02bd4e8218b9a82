"""Measures libzuv and its peers side by side, and prints the tables of the README."""

import os
import shutil
import statistics
import struct
import subprocess
import tempfile
import time
import wave
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

TOP = Path(__file__).resolve().parent.parent
RELEASE = TOP / "build/release"
VOICES = TOP / "build/voices"
SENTENCES = TOP / "tests/speech/sentences.txt"
LINES = SENTENCES.read_text().splitlines()
ONE_CORE = ["taskset", "--cpu-list", str(max(os.sched_getaffinity(0)))]

HOSTILE_TEXTS = {
    "1 MB without a space": "abcdefghij" * 100_000,
    "5,000 digits": "1234567890" * 500,
    "10,000 nested tags": "<speak>" + "<emphasis>" * 10_000 + "hello"
    + "</emphasis>" * 10_000 + "</speak>",
}


def output_of(command, text=""):
    return subprocess.run(command, input=text, text=True, check=True, stdout=subprocess.PIPE).stdout


def numbers_from(program, *arguments, text=""):
    return [float(word) for word in output_of([RELEASE / "bench" / program, *arguments], text).split()]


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


class Speaker:
    """A program that speaks the file after -f into the file after `output_option`."""

    def __init__(self, name, scratch, command, output_option="-o"):
        self.name = name
        self.folder = Path(tempfile.mkdtemp(dir=scratch))
        self.start = [*command, output_option]

    def command(self, text, stem="speech"):
        source, target = self.folder / f"{stem}.txt", self.folder / f"{stem}.wav"
        source.write_text(text + "\n")
        return [*self.start, target, "-f", source], target

    def word_errors(self):
        commands, files = zip(*(self.command(line, i) for i, line in enumerate(LINES)))
        for command in commands:
            output_of(command)
        return 100 * numbers_from("word_errors", SENTENCES, *files)[0]

    def run(self, text):
        """The seconds of audio, of CPU time and of the clock for one process."""
        command, file = self.command(text)
        start = time.perf_counter()
        _, status, usage = os.wait4(subprocess.Popen(ONE_CORE + command).pid, 0)
        clock = time.perf_counter() - start
        if status != 0:
            raise RuntimeError(f"{self.name} failed")
        with wave.open(str(file)) as audio:
            return audio.getnframes() / audio.getframerate(), usage.ru_utime + usage.ru_stime, clock

    def speed(self, text):
        return max(audio / cpu for audio, cpu, _ in (self.run(text) for _ in range(3)))

    def process_ms(self):
        return 1000 * statistics.median(self.run(LINES[0])[2] for _ in range(21))

    def peak_mib(self, text):
        report = self.folder / "memory"
        output_of(["time", "--format=%M", f"--output={report}", *self.command(text)[0]])
        return int(report.read_text()) / 1024


def print_table(heading, rows):
    for row in [heading, ["---"] * len(heading), *rows]:
        print("| " + " | ".join(row) + " |")
    print(flush=True)


def compare_speakers(scratch):
    ours = [RELEASE / "zuv-speak", "-r"]
    speakers = [
        Speaker("zuv f00", scratch, [*ours, VOICES]),
        Speaker("zuv f00, fixed point", scratch, [*ours, fixed_point_voice(scratch)]),
        Speaker("zuv l01", scratch, [*ours, VOICES, "-v", "l01"]),
        slt := Speaker("flite slt", scratch, ["flite", "-voice", "slt"]),
        kal := Speaker("flite kal16", scratch, ["flite", "-voice", "kal16"]),
        Speaker("espeak-ng", scratch, ["espeak-ng", "-v", "en-us"], "-w"),
    ]
    five_minutes = "\n".join(LINES * 2 + LINES[:10])
    with ThreadPoolExecutor() as pool:
        errors = list(pool.map(Speaker.word_errors, speakers))
    speed = {speaker: speaker.speed(five_minutes) for speaker in speakers}
    start = {speaker: speaker.process_ms() for speaker in speakers}
    print_table(
        ["", "word errors", "audio s per CPU s", "to flite slt", "to flite kal16",
         "process, one sentence", "peak memory, 5 min", "20 min"],
        [[speaker.name, f"{error:.1f} %", f"{speed[speaker]:.0f}",
          f"{speed[speaker] / speed[slt]:.1f}", f"{speed[speaker] / speed[kal]:.2f}",
          f"{start[speaker]:.0f} ms", f"{speaker.peak_mib(five_minutes):.1f} MiB",
          f"{speaker.peak_mib(' '.join([five_minutes] * 4)):.1f} MiB"]
         for speaker, error in zip(speakers, errors)])
    return start[slt]


def measure_first_audio(peer_ms):
    texts = {"one sentence": LINES[0], **HOSTILE_TEXTS}
    rows = []
    for name, text in texts.items():
        ms, result = numbers_from("first_audio_bench", VOICES, "5", text=text)
        stopped_at_first_audio = result == 7
        rows.append([name, f"{ms:.1f} ms", f"{ms / peer_ms:.2f}",
                     "audio" if stopped_at_first_audio else f"result {result:.0f}"])
    print_table(["zuv f00, warm", "first answer", "to flite slt's process", "with"], rows)


def measure_tasks():
    folder, text = VOICES / "en_US_l01", " ".join(LINES[:10])
    one, eight = (max(numbers_from("task_bench", folder, threads, text=text)[0] for _ in range(3))
                  for threads in ("1", "8"))
    mib, waiting = numbers_from("task_bench", folder, "waiting", text=text)
    print_table(["tasks, voice l01", ""], [
        ["throughput of 8 threads to that of 1", f"{eight / one:.1f} ({eight:.0f} to {one:.0f} a second)"],
        [f"resident memory with {waiting:,.0f} waiting", f"{mib:.0f} MiB"]])


if __name__ == "__main__":
    with tempfile.TemporaryDirectory() as scratch_folder:
        measure_first_audio(compare_speakers(Path(scratch_folder)))
    measure_tasks()
