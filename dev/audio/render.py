#!/usr/bin/env python3
"""Renders assets/Audio from effects.txt and the .abc tunes beside this script, and prints what each file measures.

    dev/audio/render.py [NAME...]      such as core/bubble_clear or bgm/map; all when none is named

Needs Debian's sox, vorbis-tools, abcmidi, fluidsynth and timgm6mb-soundfont. The game's build does not run it.
"""
import math
import random
import re
import subprocess
import sys
import tempfile
from array import array
from pathlib import Path

HERE = Path(__file__).resolve().parent
AUDIO = HERE.parents[1] / "assets" / "Audio"
SOUND_FONT = "/usr/share/sounds/sf2/TimGM6mb.sf2"
RATE = 44100
CEILING = -3  # dB; room for the codec's overshoot and for sounds that overlap
MUSIC_LEVEL = -20
TAU = 2 * math.pi


def hertz(pitch):
    """"A4", "F#5" or a number."""
    note = re.fullmatch(r"([A-G])(#?)(\d)", pitch)
    if not note:
        return float(pitch)
    return 440 * 2 ** (("C D EF G A B".index(note[1]) + len(note[2]) - 9) / 12 + int(note[3]) - 4)


def struck(partials, attack=0.004):
    """An instrument of decaying partials, each a frequency ratio, a strength and a speed of decay."""
    def play(pitches, seconds):
        phase = 0
        for i, pitch in enumerate(pitches):
            phase += TAU * pitch / RATE
            t = i / RATE
            tone = sum(gain * math.exp(-decay * t / seconds) * math.sin(ratio * phase)
                       for ratio, gain, decay in partials if ratio * pitch < 12000)
            yield tone * min(1, t / attack) * (1 - (t / seconds) ** 4)
    return play


def sing(pitches, seconds):
    """A wordless voice: a soft tone that swells and wavers."""
    phase = 0
    for i, pitch in enumerate(pitches):
        t = i / RATE
        phase += TAU * pitch * (1 + 0.012 * min(1, t / 0.2) * math.sin(TAU * 6 * t)) / RATE
        tone = math.sin(phase) + 0.25 * math.sin(2 * phase) + 0.08 * math.sin(3 * phase)
        yield 0.6 * tone * math.sin(math.pi * (t / seconds) ** 0.6)


def rushing(envelope):
    """Water: noise through a band-pass filter that follows the pitch."""
    def play(pitches, seconds):
        low = band = 0
        for i, pitch in enumerate(pitches):
            step = 2 * math.sin(math.pi * pitch / RATE)
            low += step * band
            band += step * (random.uniform(-1, 1) - low - 0.35 * band)
            yield band * envelope(i / RATE / seconds) * math.sqrt(600 / pitch) * 1.6
    return play


INSTRUMENTS = {
    "drop": struck([(1, 1, 3.5)], attack=0.003),
    "thump": struck([(1, 1, 4), (2, 0.45, 6), (3, 0.2, 9)]),
    "wood": struck([(1, 1, 5), (3.93, 0.25, 18), (9.2, 0.05, 40)], attack=0.002),
    "harp": struck([(1, 0.8, 4), (2, 0.35, 6), (3, 0.15, 9), (4, 0.06, 13)]),
    "bell": struck([(1, 0.7, 4), (1.003, 0.2, 3.5), (2, 0.18, 6), (4.1, 0.08, 12)], attack=0.002),
    "glass": struck([(1, 0.6, 5), (2.76, 0.3, 8), (5.4, 0.12, 14)], attack=0.001),
    "sing": sing,
    "swell": rushing(lambda x: math.sin(math.pi * x) ** 2),
    "splash": rushing(lambda x: min(1, x * 30) * (1 - x) ** 3),
}


def notes(instrument, pitches, seconds, gap):
    """The notes of one line of effects.txt: delay, instrument, first and last pitch, length."""
    if instrument != "fizz":
        for n, pitch in enumerate(pitches.split(",")):
            glide = [hertz(end) for end in pitch.split(">")]
            yield n * gap, instrument, glide[0], glide[-1], seconds
        return
    first, last = (hertz(end) for end in pitches.split(">"))
    for n in range(round(seconds / gap)):
        pitch = first * (last / first) ** (n * gap / seconds) * random.uniform(0.75, 1.33)
        yield (n + random.random()) * gap, "drop", pitch, pitch * 1.7, random.uniform(0.04, 0.08)


def synthesise(lines):
    samples = []
    for start, instrument, pitches, seconds, gain, *gap in lines:
        for delay, voice, first, last, length in notes(instrument, pitches, float(seconds), float(gap[0]) if gap else 0):
            at, count = round((float(start) + delay) * RATE), round(length * RATE)
            samples += [0.0] * (at + count - len(samples))
            glide = (first * (last / first) ** (i / count) for i in range(count))
            for i, value in enumerate(INSTRUMENTS[voice](glide, length), at):
                samples[i] += 0.1 * float(gain) * value
    return samples


def raw(channels):
    return ["-t", "f32", "-r", str(RATE), "-c", str(channels)]


def run(*command, data=None):
    return subprocess.run([str(word) for word in command], input=data, stdout=subprocess.PIPE, check=True).stdout


def decode(file, channels):
    return array("f", run("sox", file, *raw(channels), "-"))


def measure(samples, channels):
    """In dB: the peak, and the power of the loudest tenth of a second."""
    size = RATE * channels // 10
    power = max(sum(x * x for x in samples[at:at + size]) / size for at in range(0, len(samples), size // 4))
    return 20 * math.log10(max(map(abs, samples))), 10 * math.log10(power)


def write(name, samples, channels, level):
    peak, loudness = measure(samples, channels)
    gain = 10 ** (min(level - loudness, CEILING - peak) / 20)
    file = AUDIO / f"{name}.ogg"
    file.parent.mkdir(parents=True, exist_ok=True)
    run("oggenc", "--quiet", "--raw", "--raw-chan", channels, "--raw-rate", RATE, "--quality", 2, "--serial", 1,
        "--output", file, "-", data=array("h", (round(x * gain * 32767) for x in samples)).tobytes())
    peak, loudness = measure(decode(file, channels), channels)
    print(f"{name:36} {len(samples) / channels / RATE:5.2f} s  peak {peak:5.1f} dB  loudest {loudness:5.1f} dB")
    if peak > -1:
        sys.exit(f"{name} comes too close to clipping")


def looped(samples, length):
    """Lets what rings on after the end sound over the beginning, so that the seam cannot be heard."""
    loop = list(samples[:length]) + [0.0] * (length - len(samples))
    for i, value in enumerate(samples[length:]):
        loop[i % length] += value
    return loop


def render_effect(name, level, room, loop, lines):
    random.seed(name)
    dry = array("f", synthesise(lines)).tobytes()
    wet = array("f", run("sox", *raw(1), "-", *raw(1), "-", "pad", 0, 2, "reverb", room, 60, 70, 0, 10, -5,
                         "lowpass", 7000, "highpass", 45, data=dry))
    if loop:
        return write(name, looped(wet, round(loop * RATE)), 1, level)
    floor = max(map(abs, wet)) / 1000
    end = max(i for i, x in enumerate(wet) if abs(x) > floor)
    write(name, wet[:end], 1, level)


def render_music(name, tune):
    seconds = float(re.search(r"^% loop (\S+)", tune.read_text(), re.M)[1])
    with tempfile.TemporaryDirectory() as folder:
        midi, wave = Path(folder, "tune.mid"), Path(folder, "tune.wav")
        complaints = run("abc2midi", tune, "-o", midi).decode()
        if re.search("Error|Warning", complaints):
            sys.exit(complaints)
        run("fluidsynth", "-niq", "-g", 0.4, "-r", RATE, "-R", 0, "-C", 0, "-F", wave, SOUND_FONT, midi)
        samples = array("f", run("sox", wave, *raw(2), "-", "remix", "1v0.6,2v0.4", "1v0.4,2v0.6", "pad", 0, 3,
                                 "reverb", 65, 60, 90, "lowpass", 6000))
    write(name, looped(samples, 2 * round(seconds * RATE)), 2, MUSIC_LEVEL)


def read_effects():
    effects = {}
    for line in (HERE / "effects.txt").read_text().splitlines():
        words = line.split()
        if not words or words[0] == "#":
            continue
        if line[0].isspace():
            lines.append(words)
        else:
            lines = []
            effects[words[0]] = (float(words[1]), words[2], float(words[3]) if words[3:] else 0, lines)
    return effects


def main(wanted):
    for name, effect in read_effects().items():
        if not wanted or name in wanted:
            render_effect(name, *effect)
    for tune in sorted(HERE.glob("*.abc")):
        if not wanted or f"bgm/{tune.stem}" in wanted:
            render_music(f"bgm/{tune.stem}", tune)


if __name__ == "__main__":
    main(sys.argv[1:])
