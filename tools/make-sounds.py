#!/usr/bin/env python3
"""Synthesises CityCab's sound effects into assets/sounds/ as mono 22050 Hz 16-bit WAV files.

Everything is built from sines, simple envelopes and a seeded noise source, so running the tool
again gives byte-identical files. Looping clips (engine hum, idle, squeal, siren) hold a whole
number of cycles of every partial and fade nothing at their ends, so they loop without a click.
The music is composed by tools/make-music.py.

    python3 tools/make-sounds.py [--out DIR] [--list]
"""

import argparse
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
PEAK = 0.89  # head room below full scale


# ---------------------------------------------------------------------------------------------
# Building blocks: a clip is a list of float samples in -1..1.

def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def note_freq(semitones_from_a4):
    return 440.0 * 2.0 ** (semitones_from_a4 / 12.0)


def envelope(n, attack, release, sustain=1.0, decay=0.0):
    """Attack, then a decay to `sustain`, held, then a release; lengths in seconds."""
    a = max(1, int(attack * RATE))
    d = int(decay * RATE)
    r = max(1, int(release * RATE))
    out = []
    for i in range(n):
        if i < a:
            level = i / a
        elif i < a + d:
            level = 1.0 - (1.0 - sustain) * (i - a) / max(1, d)
        else:
            level = sustain
        if i >= n - r:
            level *= max(0.0, (n - i) / r)
        out.append(level)
    return out


def tone(freq, seconds, harmonics=((1, 1.0),), attack=0.005, release=0.05, sustain=1.0, decay=0.0,
         vibrato=0.0, vibrato_rate=5.0):
    n = int(round(seconds * RATE))
    env = envelope(n, attack, release, sustain, decay)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1.0 + vibrato * math.sin(2 * math.pi * vibrato_rate * t))
        phase += 2 * math.pi * f / RATE
        s = sum(amp * math.sin(k * phase) for k, amp in harmonics)
        out.append(s * env[i])
    return out


def sweep(f0, f1, seconds, harmonics=((1, 1.0),), attack=0.01, release=0.05):
    """A tone gliding exponentially from f0 to f1."""
    n = int(round(seconds * RATE))
    env = envelope(n, attack, release)
    out = []
    phase = 0.0
    for i in range(n):
        f = f0 * (f1 / f0) ** (i / max(1, n - 1))
        phase += 2 * math.pi * f / RATE
        out.append(sum(a * math.sin(k * phase) for k, a in harmonics) * env[i])
    return out


def noise(seconds, seed, lowpass=0.2):
    rng = random.Random(seed)
    n = int(round(seconds * RATE))
    out, y = [], 0.0
    for _ in range(n):
        y += lowpass * (rng.uniform(-1, 1) - y)
        out.append(y)
    return out


def mix(*clips):
    n = max(len(c) for c in clips)
    out = [0.0] * n
    for c in clips:
        for i, s in enumerate(c):
            out[i] += s
    return out


def place(base, clip, at_seconds, gain=1.0):
    """Adds `clip` into `base` from `at_seconds` on (base grows if needed)."""
    start = int(round(at_seconds * RATE))
    if len(base) < start + len(clip):
        base.extend([0.0] * (start + len(clip) - len(base)))
    for i, s in enumerate(clip):
        base[start + i] += s * gain
    return base


def scale(clip, gain):
    return [s * gain for s in clip]


def normalise(clip, peak=PEAK):
    top = max((abs(s) for s in clip), default=0.0)
    return clip if top == 0 else [s * peak / top for s in clip]


def write_wav(path, clip):
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in clip)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


# ---------------------------------------------------------------------------------------------
# The clips.

BELL = ((1, 1.0), (2, 0.45), (3, 0.2), (4.2, 0.12))
SQUARE_ISH = ((1, 1.0), (3, 0.33), (5, 0.2), (7, 0.14))
SAW_ISH = ((1, 1.0), (2, 0.5), (3, 0.33), (4, 0.25), (5, 0.2))


def loop_tone(freq, seconds, harmonics):
    """A steady partial set with a whole number of cycles in `seconds`, for seamless loops."""
    n = int(round(seconds * RATE))
    cycles = max(1, round(freq * seconds))
    f = cycles / seconds
    return [sum(a * math.sin(2 * math.pi * k * f * i / RATE) for k, a in harmonics) for i in range(n)]


def engine_hum():
    # Firing pulses of a four-cylinder at 2400 rpm (80 Hz) over a low body rumble; loops.
    body = loop_tone(40, 1.0, ((1, 0.6), (2, 0.3)))
    firing = loop_tone(80, 1.0, ((1, 1.0), (2, 0.5), (3, 0.25), (5, 0.12)))
    wobble = loop_tone(6, 1.0, ((1, 0.15),))
    return normalise([(b + f) * (1.0 + w) for b, f, w in zip(body, firing, wobble)], 0.7)


def engine_idle():
    # A slower, softer firing (800 rpm) that loops.
    firing = loop_tone(27, 1.0, ((1, 1.0), (2, 0.6), (3, 0.3), (4, 0.2)))
    lope = loop_tone(2, 1.0, ((1, 0.25),))
    return normalise([f * (1.0 + l) for f, l in zip(firing, lope)], 0.55)


def engine_start():
    crank = []
    for k in range(5):  # starter motor turning the engine over, then it catches
        place(crank, scale(tone(55, 0.09, SAW_ISH, attack=0.005, release=0.04), 0.6), 0.11 * k)
    catch = sweep(30, 80, 0.3, SAW_ISH, attack=0.02, release=0.08)
    place(crank, catch, 0.55)
    return normalise(mix(crank, scale(noise(0.85, seed=11, lowpass=0.05), 0.3)), 0.75)


def engine_off():
    return normalise(mix(sweep(80, 22, 0.6, SAW_ISH, attack=0.005, release=0.25),
                         scale(noise(0.6, seed=12, lowpass=0.04), 0.2)), 0.7)


def horn():
    # Two detuned reeds a minor third apart, as on most city cars.
    return normalise(mix(tone(370, 0.6, SQUARE_ISH, attack=0.01, release=0.06),
                         tone(440, 0.6, SQUARE_ISH, attack=0.01, release=0.06)), 0.8)


def coin():
    clip = tone(note_freq(14), 0.08, BELL, attack=0.002, release=0.03)  # B5
    place(clip, tone(note_freq(19), 0.3, BELL, attack=0.002, release=0.25, sustain=0.4, decay=0.05), 0.07)  # E6
    return normalise(clip)


def button_click():
    return normalise(mix(tone(1800, 0.05, ((1, 1.0), (2.7, 0.3)), attack=0.001, release=0.045),
                         scale(noise(0.05, seed=3, lowpass=0.6), 0.3)), 0.7)


def checkpoint():
    clip = []
    for k, semis in enumerate((7, 11, 14)):  # E5 G#5 B5: a bright rising triad
        place(clip, tone(note_freq(semis), 0.22, BELL, attack=0.003, release=0.15), 0.09 * k)
    return normalise(clip)


def jingle(notes, step, tail):
    clip = []
    for k, semis in enumerate(notes):
        length = tail if k == len(notes) - 1 else step * 1.3
        place(clip, tone(note_freq(semis), length, SQUARE_ISH, attack=0.005, release=length * 0.5,
                         sustain=0.7, decay=0.05), step * k)
    return normalise(clip)


def level_complete():
    return jingle((3, 7, 10, 15, 19, 22), 0.13, 0.75)  # C major arpeggio up to a high G


def level_fail():
    return jingle((10, 9, 8, 7 - 12), 0.25, 0.7)  # G F# F, down to a low E


def fireworks():
    # Three rockets: a rising whistle each, then a bang and a crackle of seeded noise.
    clip = silence(2.4)
    for k, (at, top) in enumerate(((0.0, 1800), (0.5, 2200), (1.0, 1600))):
        place(clip, scale(sweep(top / 3, top, 0.35, attack=0.05, release=0.05), 0.25), at)
        bang = [s * math.exp(-i / (0.12 * RATE)) for i, s in enumerate(noise(0.6, seed=20 + k, lowpass=0.5))]
        place(clip, bang, at + 0.35)
        rng = random.Random(40 + k)
        for _ in range(14):
            pop = [s * math.exp(-i / (0.01 * RATE)) for i, s in enumerate(noise(0.05, seed=rng.randrange(1000), lowpass=0.8))]
            place(clip, scale(pop, 0.4), at + 0.45 + rng.uniform(0, 0.5))
    return normalise(clip, 0.8)


def ring_tone(pattern_hz, burst, gap, repeats):
    clip = []
    t = 0.0
    for _ in range(repeats):
        for f in pattern_hz:
            place(clip, tone(f, burst, ((1, 1.0), (2, 0.2)), attack=0.004, release=0.01), t)
            t += burst
        t += gap
    return normalise(clip, 0.75)


def ringtone_first():
    # The first call of a run: the classic double trill of a desk phone, two tones at 25 Hz.
    return ring_tone((1000, 1250) * 10, 0.02, 0.4, 3)


def ringtone_usual():
    # Every later call: a little mobile melody.
    clip = []
    for k, semis in enumerate((19, 15, 17, 10, 0, 12, 15, 19)):
        place(clip, tone(note_freq(semis), 0.18, BELL, attack=0.003, release=0.12), 0.2 * k)
    return normalise(clip, 0.75)


def voice(formants, syllables, pitch):
    """A vowel-like buzz through formant-weighted harmonics, one burst per syllable."""
    clip = []
    for k, (length, bend) in enumerate(syllables):
        n = int(length * RATE)
        env = envelope(n, 0.02, 0.06)
        phase, out = 0.0, []
        for i in range(n):
            f = pitch * (1.0 + bend * i / n)
            phase += 2 * math.pi * f / RATE
            s = 0.0
            for h in range(1, 30):
                weight = sum(math.exp(-((h * f - fc) / 120.0) ** 2) for fc in formants)
                if weight > 1e-3:
                    s += weight * math.sin(h * phase) / h ** 0.3
            out.append(s * env[i])
        place(clip, out, sum(l for l, _ in syllables[:k]) + 0.04 * k)
    return normalise(clip, 0.7)


def voice_gogogo():
    return voice((500, 900), [(0.16, 0.1)] * 3, 150)


def voice_catch_car():
    return voice((700, 1200), [(0.2, 0.0), (0.3, -0.2)], 140)


def voice_in_hurry():
    return voice((400, 2000), [(0.15, 0.05), (0.15, 0.0), (0.25, -0.1)], 145)


def voice_keep_quiet():
    return voice((300, 2200), [(0.2, 0.0), (0.3, -0.15)], 120)


def voice_oh_yeah():
    return voice((600, 1000), [(0.25, 0.2), (0.35, -0.25)], 135)


def scroll():
    # A soft tick for a list or card moving on.
    return normalise(mix(tone(900, 0.03, ((1, 1.0), (2.3, 0.4)), attack=0.001, release=0.025),
                         scale(noise(0.03, seed=5, lowpass=0.5), 0.25)), 0.5)


def trail_bike():
    # A single-cylinder motorbike blipping its throttle: firing rate up and back down.
    n = int(1.4 * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = 30 + 70 * math.exp(-((t - 0.45) / 0.2) ** 2) + 25 * math.exp(-((t - 1.0) / 0.12) ** 2)
        phase += 2 * math.pi * f / RATE
        out.append(sum(a * math.sin(k * phase) for k, a in SAW_ISH))
    env = envelope(n, 0.03, 0.25)
    grit = noise(1.4, seed=13, lowpass=0.1)
    return normalise([(s + 0.3 * g) * e for s, g, e in zip(out, grit, env)], 0.75)


def tyre_squeal():
    # Rubber scrubbing sideways: a howl near 1.1 kHz that wavers, over hiss; loops, so the car
    # holds it for as long as it slides.
    howl = loop_tone(1100, 1.0, ((1, 1.0), (2.02, 0.3), (3.1, 0.1)))
    waver = loop_tone(7, 1.0, ((1, 0.35), (3, 0.1)))
    # The noise runs on past the end, and its start fades in from that run-on: the last sample
    # leads straight into the first, so the loop has no click.
    n = len(howl)
    seam = int(0.05 * RATE)
    hiss = noise(1.05, seed=21, lowpass=0.7)
    for i in range(seam):
        w = i / seam
        hiss[i] = hiss[i] * w + hiss[n + i] * (1 - w)
    hiss = hiss[:n]
    return normalise([(h * (1.0 + w) + 0.35 * s) for h, w, s in zip(howl, waver, hiss)], 0.6)


def crash_thump():
    # A body panel and the chassis taking a blow: a low falling thud, a crack of noise, a rattle.
    thud = sweep(120, 40, 0.35, ((1, 1.0), (2, 0.3)), attack=0.002, release=0.25)
    crack = scale(noise(0.12, seed=22, lowpass=0.8), 0.6)
    rattle = scale(noise(0.4, seed=23, lowpass=0.3), 0.25)
    clip = mix(thud, crack)
    place(clip, [s * math.exp(-i / (0.08 * RATE)) for i, s in enumerate(rattle)], 0.05)
    return normalise(clip, 0.9)


def police_siren():
    # A two-tone wail rising and falling over two seconds, a whole number of cycles: it loops.
    n = int(2.0 * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = 750 + 350 * math.sin(2 * math.pi * 0.5 * t - math.pi / 2)
        phase += 2 * math.pi * f / RATE
        out.append(sum(a * math.sin(k * phase) for k, a in ((1, 1.0), (2, 0.35), (3, 0.15))))
    return normalise(out, 0.55)


def parking_tick():
    # One soft wooden tick as the parking ring fills.
    return normalise(mix(tone(2400, 0.025, ((1, 1.0), (1.5, 0.4)), attack=0.001, release=0.02),
                         scale(noise(0.025, seed=24, lowpass=0.5), 0.2)), 0.45)


CLIPS = {
    "engine_start": engine_start,
    "engine_running": engine_hum,
    "engine_off": engine_off,
    "engine_idle": engine_idle,
    "car_horn": horn,
    "coin": coin,
    "button_click": button_click,
    "checkpoint": checkpoint,
    "level_complete": level_complete,
    "level_fail": level_fail,
    "fireworks": fireworks,
    "ringtone_first": ringtone_first,
    "ringtone_usual": ringtone_usual,
    "scroll": scroll,
    "trail_bike": trail_bike,
    "voice_gogogo": voice_gogogo,
    "voice_catch_car": voice_catch_car,
    "voice_in_hurry": voice_in_hurry,
    "voice_keep_quiet": voice_keep_quiet,
    "voice_oh_yeah": voice_oh_yeah,
    "tyre_squeal": tyre_squeal,
    "crash_thump": crash_thump,
    "police_siren": police_siren,
    "parking_tick": parking_tick,
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "sounds"))
    parser.add_argument("--list", action="store_true", help="print the clip names and exit")
    args = parser.parse_args()
    if args.list:
        print("\n".join(CLIPS))
        return 0
    os.makedirs(args.out, exist_ok=True)
    total = 0
    for name, build in CLIPS.items():
        path = os.path.join(args.out, name + ".wav")
        clip = build()
        write_wav(path, clip)
        total += os.path.getsize(path)
        print(f"{name:18s} {len(clip) / RATE:5.2f} s")
    print(f"{len(CLIPS)} clips, {total / 1024:.0f} KiB in {os.path.normpath(args.out)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
