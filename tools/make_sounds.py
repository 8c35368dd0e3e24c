#!/usr/bin/env python3
"""Synthesises the game's sounds into content/audio/*.ogg (Ogg Vorbis, mono, 22050 Hz).

Everything is made here from sine waves and seeded noise, then encoded with Debian's oggenc
(vorbis-tools) at a fixed quality and stream serial, so the same script always writes the
same files; nothing is downloaded. Run it after changing a sound:

    tools/make_sounds.py            # writes the files and prints a check of each
    tools/make_sounds.py --check    # only prints the check of the files already there

The check decodes each file again (oggdec) and gives its length, peak and loudness, and its
first and last samples: a one-shot sound starts and ends at silence (no click), a loop ends
where it starts, and the decoded sound is as long as the one synthesised.
"""

import argparse
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
# oggenc's quality, -1..10. A loop's coding noise shows where its end meets its start (the
# encoder does not know they join), so loops get a finer one.
QUALITY = 4  # about 40 kbit/s: the tones stay clean
LOOP_QUALITY = 6
# One-shots begin after this much silence, so the encoder's first block does not start on the
# sound's attack (that smears a click onto the first sample).
LEAD_IN = 0.005  # seconds
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "audio")

# Equal temperament, A4 = 440 Hz.
NOTES = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2, "G#": -1, "A": 0, "A#": 1, "B": 2}


def note(name):
    """'E4' -> 329.63 Hz."""
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2.0 ** ((NOTES[pitch] + 12 * (octave - 4)) / 12.0)


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix_into(track, sound, at_seconds, gain=1.0):
    start = int(round(at_seconds * RATE))
    if start + len(sound) > len(track):
        track.extend([0.0] * (start + len(sound) - len(track)))
    for i, value in enumerate(sound):
        track[start + i] += value * gain


def envelope(n, attack, release, hold=None):
    """Linear attack, then a held level, then a cosine release to exactly zero."""
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    h = n - a - r if hold is None else int(hold * RATE)
    out = []
    for i in range(n):
        if i < a:
            out.append(i / a)
        elif i < a + h:
            out.append(1.0)
        elif i < a + h + r:
            out.append(0.5 * (1.0 + math.cos(math.pi * (i - a - h) / r)))
        else:
            out.append(0.0)
    return out


def decaying(n, attack, half_life):
    """A quick attack, then exponential decay; the tail is bent to zero at the end."""
    a = max(1, int(attack * RATE))
    out = []
    for i in range(n):
        level = i / a if i < a else 0.5 ** ((i - a) / (half_life * RATE))
        tail = min(1.0, (n - 1 - i) / (0.01 * RATE))  # last 10 ms go to silence
        out.append(level * tail)
    return out


def voice(freq, seconds, harmonics=(1.0,), vibrato=0.0, vibrato_rate=5.5, glide_to=None):
    """A tone of a few harmonics; optional vibrato (in semitones) and a glide to another pitch."""
    n = int(round(seconds * RATE))
    phase = 0.0
    out = []
    for i in range(n):
        t = i / RATE
        f = freq if glide_to is None else freq * (glide_to / freq) ** (i / n)
        if vibrato:
            f *= 2.0 ** (vibrato * math.sin(2 * math.pi * vibrato_rate * t) / 12.0)
        phase += 2 * math.pi * f / RATE
        out.append(sum(h * math.sin((k + 1) * phase) for k, h in enumerate(harmonics)))
    return out


def noise(seconds, seed, smooth=0.0):
    """White noise through a one-pole low-pass (smooth 0 = none, 0.95 = dark)."""
    rng = random.Random(seed)
    out, y = [], 0.0
    for _ in range(int(round(seconds * RATE))):
        y = smooth * y + (1.0 - smooth) * rng.uniform(-1.0, 1.0)
        out.append(y)
    return out


def shaped(sound, env):
    return [s * e for s, e in zip(sound, env)]


def normalised(sound, peak):
    top = max(abs(s) for s in sound) or 1.0
    return [s * peak / top for s in sound]


# --- the sounds ----------------------------------------------------------------------------

BELL = (1.0, 0.0, 0.35, 0.0, 0.12)  # odd harmonics: a soft, hollow chime
SOFT_SQUARE = (1.0, 0.0, 0.3, 0.0, 0.15, 0.0, 0.07)
WARM = (1.0, 0.5, 0.25, 0.12, 0.06)


def engine_hum():
    # One second that loops seamlessly: every partial is a whole number of hertz.
    partials = [(55, 1.0), (110, 0.6), (165, 0.35), (220, 0.25), (275, 0.12), (330, 0.08), (440, 0.04)]
    out = []
    for i in range(RATE):
        t = i / RATE
        pulse = 0.75 + 0.25 * math.sin(2 * math.pi * 27 * t)  # the cylinders' throb
        out.append(pulse * sum(a * math.sin(2 * math.pi * f * t) for f, a in partials))
    return normalised(out, 0.55)


def boost():
    seconds = 0.7
    n = int(seconds * RATE)
    whoosh = shaped(noise(seconds, seed=11, smooth=0.85), envelope(n, 0.05, 0.35))
    tone = shaped(voice(196.0, seconds, WARM, glide_to=784.0), envelope(n, 0.03, 0.3))
    return normalised([0.6 * w + 0.5 * t for w, t in zip(whoosh, tone)], 0.8)


def crash():
    seconds = 0.8
    n = int(seconds * RATE)
    burst = shaped(noise(seconds, seed=23, smooth=0.5), decaying(n, 0.002, 0.07))
    rumble = shaped(noise(seconds, seed=29, smooth=0.97), decaying(n, 0.004, 0.18))
    thump = shaped(voice(70.0, seconds, (1.0, 0.3), glide_to=40.0), decaying(n, 0.003, 0.09))
    return normalised([0.5 * b + 2.5 * r + 0.8 * t for b, r, t in zip(burst, rumble, thump)], 0.85)


def coin():
    # B5 then E6, a fourth up: the classic bright pick-up.
    track = silence(0.45)
    first = voice(note("B5"), 0.09, BELL)
    mix_into(track, shaped(first, decaying(len(first), 0.002, 0.03)), 0.0, 0.6)
    second = voice(note("E6"), 0.37, BELL)
    mix_into(track, shaped(second, decaying(len(second), 0.002, 0.08)), 0.075)
    return normalised(track[: int(0.45 * RATE)], 0.7)


def click():
    seconds = 0.04
    n = int(seconds * RATE)
    tick = voice(1800.0, seconds, (1.0, 0.0, 0.2))
    return normalised(shaped(tick, decaying(n, 0.001, 0.006)), 0.6)


def blips(freqs, step, length, timbre, peak, half_life=0.02):
    """Short tones one `step` apart, each decaying: the interface's little answers."""
    track = silence(step * (len(freqs) - 1) + length)
    for k, freq in enumerate(freqs):
        tone = voice(freq, length, timbre)
        mix_into(track, shaped(tone, decaying(len(tone), 0.002, half_life)), k * step)
    return normalised(track, peak)


def toggle():
    # A switch flicked: two quick blips, up a fifth.
    return blips([880.0, 1320.0], 0.045, 0.06, SOFT_SQUARE, 0.45, 0.015)


def tab():
    # A page turned: one soft pluck, quieter than a button's click.
    return blips([1175.0], 0.0, 0.07, BELL, 0.35, 0.012)


def locked():
    # "Nuh-uh": two low, buzzing notes, the second lower.
    return blips([196.0, 165.0], 0.11, 0.13, SOFT_SQUARE + (0.05, 0.0, 0.03), 0.5, 0.05)


def buy():
    # A car bought: a quick run up the G major chord and a bright chime over it.
    track = silence(0.75)
    for k, name in enumerate(["G5", "B5", "D6", "G6"]):
        tone = voice(note(name), 0.3, BELL)
        mix_into(track, shaped(tone, decaying(len(tone), 0.002, 0.05)), 0.05 * k, 0.8)
    chime = voice(note("D7"), 0.5, BELL)
    mix_into(track, shaped(chime, decaying(len(chime), 0.003, 0.09)), 0.2, 0.5)
    return normalised(track, 0.7)


def coins():
    # A reward paid: a shower of coin pings, each a fourth up like the pick-up's.
    track = silence(0.9)
    rng = random.Random(41)
    for k in range(6):
        at = 0.07 * k + rng.uniform(0.0, 0.02)
        lift = 2.0 ** (rng.choice([0, 2, 4]) / 12.0)
        first = voice(note("B5") * lift, 0.06, BELL)
        mix_into(track, shaped(first, decaying(len(first), 0.002, 0.02)), at, 0.4)
        second = voice(note("E6") * lift, 0.3, BELL)
        mix_into(track, shaped(second, decaying(len(second), 0.002, 0.06)), at + 0.05, 0.6)
    return normalised(track, 0.7)


def next_level():
    # Off to the next level: a whoosh rising under two notes, a fifth up.
    seconds = 0.5
    n = int(seconds * RATE)
    whoosh = shaped(noise(seconds, seed=53, smooth=0.9), envelope(n, 0.12, 0.3))
    sweep = shaped(voice(330.0, seconds, WARM, glide_to=990.0), envelope(n, 0.05, 0.25))
    track = [0.5 * w + 0.25 * t for w, t in zip(whoosh, sweep)]
    for k, name in enumerate(["C5", "G5"]):
        tone = voice(note(name), 0.3, SOFT_SQUARE)
        mix_into(track, shaped(tone, decaying(len(tone), 0.004, 0.07)), 0.08 + 0.12 * k, 0.5)
    return normalised(track, 0.7)


def retry():
    # Again: a short spring down and back up.
    seconds = 0.35
    n = int(seconds * RATE)
    down = voice(620.0, seconds / 2, WARM, glide_to=300.0)
    up = voice(300.0, seconds / 2, WARM, glide_to=660.0)
    return normalised(shaped(down + up, envelope(n, 0.01, 0.12)), 0.55)


def hit():
    # A knock against a barrier or a block: a short, dull thud.
    seconds = 0.3
    n = int(seconds * RATE)
    thud = shaped(voice(95.0, seconds, (1.0, 0.4), glide_to=50.0), decaying(n, 0.002, 0.05))
    scuff = shaped(noise(seconds, seed=61, smooth=0.8), decaying(n, 0.001, 0.025))
    return normalised([t + 0.6 * s for t, s in zip(thud, scuff)], 0.75)


def land():
    # Back on the road after a fall: a heavier, lower thump with a rumble under it.
    seconds = 0.45
    n = int(seconds * RATE)
    thump = shaped(voice(70.0, seconds, (1.0, 0.5, 0.2), glide_to=38.0), decaying(n, 0.003, 0.08))
    rumble = shaped(noise(seconds, seed=67, smooth=0.96), decaying(n, 0.004, 0.1))
    return normalised([t + 2.0 * r for t, r in zip(thump, rumble)], 0.8)


def knockout():
    # An opponent knocked flying: a metal clang (partials out of tune with each other) over
    # a crunch.
    seconds = 0.6
    n = int(seconds * RATE)
    clang = [0.0] * n
    for freq, amp, half in ((410.0, 1.0, 0.09), (1130.0, 0.6, 0.05), (1870.0, 0.35, 0.03), (2950.0, 0.2, 0.02)):
        mix_into(clang, shaped(voice(freq, seconds), decaying(n, 0.001, half)), 0.0, amp)
    crunch = shaped(noise(seconds, seed=71, smooth=0.4), decaying(n, 0.001, 0.04))
    thump = shaped(voice(120.0, seconds, (1.0, 0.3), glide_to=55.0), decaying(n, 0.002, 0.06))
    return normalised([0.6 * c + 0.5 * k + 0.8 * t for c, k, t in zip(clang, crunch, thump)], 0.8)


def gate():
    # Through a multiplier gate: a bright two-note chime.
    track = silence(0.5)
    for k, name in enumerate(["E6", "B6"]):
        tone = voice(note(name), 0.45 - 0.06 * k, BELL)
        mix_into(track, shaped(tone, decaying(len(tone), 0.002, 0.07)), 0.06 * k, 0.7)
    return normalised(track, 0.6)


def jingle(notes, step, last_hold, timbre, vibrato=0.0, release=0.35):
    """Notes one `step` apart, the last held; each note rings over the next."""
    track = silence(step * (len(notes) - 1) + last_hold + release)
    for k, name in enumerate(notes):
        last = k == len(notes) - 1
        length = (last_hold if last else step * 1.5) + release
        tone = voice(note(name), length, timbre, vibrato=vibrato if last else 0.0)
        env = envelope(len(tone), 0.008, release)
        mix_into(track, shaped(tone, env), k * step, 1.0 if last else 0.8)
    return normalised(track, 0.75)


def win():
    # Up the C major chord to the octave, ending on a held, bright C6.
    return jingle(["C5", "E5", "G5", "C6"], 0.11, 0.55, SOFT_SQUARE)


def lose():
    # Down by semitones, the last note sagging with a slow vibrato: "wah, wah, wah, waaah".
    return jingle(["G4", "F#4", "F4", "E4"], 0.3, 0.8, WARM, vibrato=0.35, release=0.4)


def music_loop():
    """Eight bars at 120 beats a minute (16 s) of I-vi-IV-V in C, made to loop seamlessly."""
    beat = 0.5
    bar = 4 * beat
    bars = 8
    chords = [("C3", ["C4", "E4", "G4", "C5"]), ("A2", ["A3", "C4", "E4", "A4"]),
              ("F2", ["F3", "A3", "C4", "F4"]), ("G2", ["G3", "B3", "D4", "G4"])] * 2
    length = bars * bar
    track = silence(length)
    for b, (root, tones) in enumerate(chords):
        start = b * bar
        for q in range(4):  # bass on every beat, the fifth on beats 2 and 4
            freq = note(root) * (1.5 if q % 2 else 1.0)
            tone = voice(freq, beat * 0.9, WARM)
            mix_into(track, shaped(tone, envelope(len(tone), 0.01, 0.15)), start + q * beat, 0.55)
        pattern = [0, 1, 2, 3, 2, 1, 2, 1]  # an eighth-note arpeggio up and back
        for e, index in enumerate(pattern):
            tone = voice(note(tones[index]) * 2, beat * 0.45, BELL)
            mix_into(track, shaped(tone, decaying(len(tone), 0.004, 0.09)), start + e * beat / 2, 0.22)
        pad_tones = [voice(note(t), bar, (1.0, 0.2)) for t in tones[:3]]
        pad = [sum(values) / 3 for values in zip(*pad_tones)]
        mix_into(track, shaped(pad, envelope(len(pad), 0.3, 0.5)), start, 0.18)
        for q in range(4):  # a soft kick on 1 and 3, a hat on every off-beat
            if q % 2 == 0:
                kick = voice(90.0, 0.18, (1.0,), glide_to=45.0)
                mix_into(track, shaped(kick, decaying(len(kick), 0.002, 0.04)), start + q * beat, 0.6)
            hat = noise(0.05, seed=100 + b * 4 + q, smooth=0.0)
            mix_into(track, shaped(hat, decaying(len(hat), 0.001, 0.008)), start + q * beat + beat / 2, 0.08)
    # Whatever rings past the end is folded onto the start, so the loop joins without a seam.
    n = int(round(length * RATE))
    for i in range(n, len(track)):
        track[i - n] += track[i]
    return normalised(track[:n], 0.7)


SOUNDS = {
    "engine": (engine_hum, True),
    "boost": (boost, False),
    "crash": (crash, False),
    "coin": (coin, False),
    "click": (click, False),
    "win": (win, False),
    "lose": (lose, False),
    "music": (music_loop, True),
    "toggle": (toggle, False),
    "tab": (tab, False),
    "locked": (locked, False),
    "buy": (buy, False),
    "coins": (coins, False),
    "next": (next_level, False),
    "retry": (retry, False),
    "hit": (hit, False),
    "land": (land, False),
    "knockout": (knockout, False),
    "gate": (gate, False),
}


def write_wav(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, s)) * 32767))) for s in samples))


def read_wav(path):
    with wave.open(path, "rb") as wav:
        frames = wav.readframes(wav.getnframes())
        rate = wav.getframerate()
    values = struct.unpack("<%dh" % (len(frames) // 2), frames)
    return rate, [v / 32768.0 for v in values]


def encode(samples, path, serial, quality):
    """The sound as Ogg Vorbis at `path`: the same bytes for the same samples."""
    with tempfile.TemporaryDirectory() as work:
        wav = os.path.join(work, "sound.wav")
        write_wav(wav, samples)
        subprocess.run(["oggenc", "--quiet", "--quality", str(quality), "--serial", str(serial), "--output", path, wav],
                       check=True)


def decode(path):
    with tempfile.TemporaryDirectory() as work:
        wav = os.path.join(work, "sound.wav")
        subprocess.run(["oggdec", "--quiet", "--output", wav, path], check=True)
        return read_wav(wav)


def check(name, loops, expected_length=None):
    rate, samples = decode(os.path.join(OUT, name + ".ogg"))
    peak = max(abs(s) for s in samples)
    rms = math.sqrt(sum(s * s for s in samples) / len(samples))
    jump = max(abs(samples[i] - samples[i - 1]) for i in range(1, len(samples)))
    # A one-shot must start and end at silence; a loop's seam must be no bigger a step than
    # the sound takes anywhere else.
    ends = abs(samples[-1] - samples[0]) if loops else max(abs(samples[0]), abs(samples[-1]))
    length_ok = expected_length is None or expected_length == len(samples)
    good = peak < 0.99 and (ends <= jump if loops else ends < 0.01) and length_ok
    print("%-8s %5.2f s  peak %5.1f dBFS  rms %5.1f dBFS  %s %.4f  largest step %.3f  %6d bytes  %s%s" % (
        name, len(samples) / rate, 20 * math.log10(peak), 20 * math.log10(rms),
        "seam" if loops else "ends", ends, jump, os.path.getsize(os.path.join(OUT, name + ".ogg")),
        "ok" if good else "CHECK", "" if length_ok else " (decoded %d frames of %d)" % (len(samples), expected_length)))
    return good


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only check the files already written")
    args = parser.parse_args()
    for tool in ("oggenc", "oggdec"):
        if not shutil.which(tool):
            print("make_sounds.py: %s is missing: apt-get install vorbis-tools (scripts/setup does)" % tool,
                  file=sys.stderr)
            return 2
    os.makedirs(OUT, exist_ok=True)
    good = True
    for serial, (name, (make, loops)) in enumerate(SOUNDS.items(), start=1):
        length = None
        if not args.check:
            samples = make() if loops else silence(LEAD_IN) + make()
            length = len(samples)
            encode(samples, os.path.join(OUT, name + ".ogg"), serial, LOOP_QUALITY if loops else QUALITY)
        good = check(name, loops, length) and good
    return 0 if good else 1


if __name__ == "__main__":
    sys.exit(main())
