#!/usr/bin/env python3
"""Composes CityCab's music tracks into assets/sounds/NAME.ogg, tracker-style.

Each track is a song of sections (a chord progression, a drum pattern, instruments), played
bar by bar; the melody of every bar is drawn from a seeded random walk over the chord, so no
stretch of a track repeats, and every track lasts more than a minute. The song is rendered into a
ring as long as the track: notes that ring past the end wrap round to its start, so the track
loops without a gap or a click. The WAV is encoded with Debian's oggenc at a fixed quality and
serial number, so running the tool again gives the same files.

    python3 tools/make-music.py [--out DIR] [--keep-wav] [--list] [--only NAME]
"""

import argparse
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import wave

RATE = 22050
PEAK = 0.85


def note_freq(semitones_from_a4):
    return 440.0 * 2.0 ** (semitones_from_a4 / 12.0)


# ---------------------------------------------------------------------------------------------
# Instruments: a note is rendered once per (instrument, pitch, length) and reused.

class Instrument:
    def __init__(self, partials, attack, decay, sustain, release, vibrato=0.0, noise=0.0, drop=0.0):
        self.partials = partials
        self.attack, self.decay, self.sustain, self.release = attack, decay, sustain, release
        self.vibrato, self.noise, self.drop = vibrato, noise, drop
        self.cache = {}

    def note(self, semis, seconds):
        key = (semis, round(seconds, 4))
        if key not in self.cache:
            self.cache[key] = self.render(note_freq(semis), seconds)
        return self.cache[key]

    def render(self, freq, seconds):
        held = int(seconds * RATE)
        n = held + int(self.release * RATE)
        a = max(1, int(self.attack * RATE))
        d = max(1, int(self.decay * RATE))
        r = max(1, int(self.release * RATE))
        rng = random.Random(int(freq * 100))
        out = [0.0] * n
        phase = 0.0
        level_at_release = self.sustain
        for i in range(n):
            if i < a:
                level = i / a
            elif i < a + d:
                level = 1.0 - (1.0 - self.sustain) * (i - a) / d
            else:
                level = self.sustain
            if i == held:
                level_at_release = level
            if i >= held:
                level = level_at_release * max(0.0, 1.0 - (i - held) / r)
            f = freq * (1.0 + self.vibrato * math.sin(2 * math.pi * 5.5 * i / RATE))
            if self.drop:
                f *= math.exp(-self.drop * i / RATE)
            phase += 2 * math.pi * f / RATE
            s = 0.0
            for k, amp in self.partials:
                s += amp * math.sin(k * phase)
            if self.noise:
                s += self.noise * rng.uniform(-1, 1)
            out[i] = s * level
        return out


class Drum:
    """Short percussion: a falling sine for kicks and toms, filtered noise for snares and hats."""

    def __init__(self, pitch, drop, tone, noise, length, brightness, seed):
        self.samples = self.render(pitch, drop, tone, noise, length, brightness, seed)

    @staticmethod
    def render(pitch, drop, tone, noise, length, brightness, seed):
        rng = random.Random(seed)
        n = int(length * RATE)
        out, phase, y, prev = [], 0.0, 0.0, 0.0
        for i in range(n):
            t = i / RATE
            env = math.exp(-t * 6.0 / length)
            phase += 2 * math.pi * pitch * math.exp(-drop * t) / RATE
            white = rng.uniform(-1, 1)
            y += brightness * (white - y)
            hp = y - prev if brightness > 0.6 else y
            prev = y
            out.append((tone * math.sin(phase) + noise * hp) * env)
        return out


KIT = {
    "K": Drum(110, 18, 1.0, 0.08, 0.28, 0.3, 1),   # kick
    "S": Drum(190, 8, 0.35, 0.8, 0.2, 0.5, 2),     # snare
    "H": Drum(0, 0, 0.0, 0.35, 0.05, 0.9, 3),      # closed hat
    "O": Drum(0, 0, 0.0, 0.3, 0.22, 0.9, 4),       # open hat
    "T": Drum(140, 6, 0.9, 0.15, 0.25, 0.3, 5),    # tom
}

BASS_ROUND = Instrument(((1, 1.0), (2, 0.35), (3, 0.12)), 0.005, 0.12, 0.6, 0.05)
BASS_PLUCK = Instrument(((1, 1.0), (2, 0.5), (3, 0.33), (4, 0.25), (5, 0.15)), 0.003, 0.09, 0.35, 0.04)
PAD_SOFT = Instrument(((1, 1.0), (2, 0.25), (3, 0.1)), 0.25, 0.4, 0.7, 0.4, vibrato=0.002)
PAD_ORGAN = Instrument(((1, 1.0), (2, 0.6), (4, 0.3)), 0.02, 0.2, 0.8, 0.1)
KEYS = Instrument(((1, 1.0), (2, 0.4), (3, 0.15), (4.1, 0.05)), 0.004, 0.35, 0.25, 0.2)
BELL = Instrument(((1, 1.0), (2, 0.45), (3, 0.2), (4.2, 0.12)), 0.003, 0.3, 0.2, 0.3)
LEAD_SQUARE = Instrument(((1, 1.0), (3, 0.33), (5, 0.2), (7, 0.14)), 0.01, 0.1, 0.7, 0.06, vibrato=0.004)
LEAD_SAW = Instrument(((1, 1.0), (2, 0.5), (3, 0.33), (4, 0.25), (5, 0.2), (6, 0.16)), 0.01, 0.15, 0.6, 0.08,
                      vibrato=0.005)
FLUTE = Instrument(((1, 1.0), (2, 0.15), (3, 0.05)), 0.04, 0.1, 0.85, 0.12, vibrato=0.006, noise=0.02)

# Chords as semitones from A4; a progression is a list of chords, one a bar.
C, Dm, Em, F, G, Am, Bb = (3, 7, 10), (5, 8, 12), (7, 10, 14), (8, 12, 15), (10, 14, 17), (0, 3, 7), (1, 5, 8)
E, Gm, Cm, D, Fm, Ab, Eb = (7, 11, 14), (-2, 1, 5), (3, 6, 10), (5, 9, 12), (-4, -1, 3), (-1, 3, 6), (-6, -2, 1)


class Section:
    def __init__(self, chords, drums, bass, pad=None, lead=None, bass_line="roots", lead_density=0.6,
                 lead_octave=12, arp=None, repeat=1):
        self.chords = chords * repeat
        self.drums, self.bass, self.pad, self.lead = drums, bass, pad, lead
        self.bass_line, self.lead_density, self.lead_octave, self.arp = bass_line, lead_density, lead_octave, arp


class Song:
    def __init__(self, name, bpm, sections, seed, gains=(0.5, 0.25, 0.3, 0.35, 0.2)):
        self.name, self.bpm, self.sections, self.seed = name, bpm, sections, seed
        self.drum_gain, self.pad_gain, self.lead_gain, self.bass_gain, self.arp_gain = gains

    def render(self):
        beat = 60.0 / self.bpm
        bar = 4 * beat
        bars = sum(len(s.chords) for s in self.sections)
        total = int(round(bars * bar * RATE))
        ring = [0.0] * total
        rng = random.Random(self.seed)
        at = 0.0
        melody_note = 0
        for section in self.sections:
            for index, chord in enumerate(section.chords):
                last_of_section = index == len(section.chords) - 1
                self.play_drums(ring, at, beat, section.drums, last_of_section, rng)
                self.play_bass(ring, at, beat, chord, section, rng)
                if section.pad:
                    for semis in chord:
                        add(ring, section.pad.note(semis - 12, bar * 0.95), at, self.pad_gain / 3)
                if section.arp:
                    self.play_arp(ring, at, beat, chord, section.arp)
                if section.lead:
                    melody_note = self.play_lead(ring, at, beat, chord, section, rng, melody_note)
                at += bar
        return normalise(ring)

    def play_drums(self, ring, at, beat, pattern, fill, rng):
        steps = len(pattern)
        step = 4 * beat / steps
        if fill:  # the last bar of a section rolls into the next on the toms
            pattern = pattern[: steps // 2] + "".join(rng.choice("TTS.") for _ in range(steps - steps // 2))
        for k, hit in enumerate(pattern):
            if hit in KIT:
                add(ring, KIT[hit].samples, at + k * step, self.drum_gain * (0.8 + 0.2 * rng.random()))

    def play_bass(self, ring, at, beat, chord, section, rng):
        root = chord[0] - 24
        if section.bass_line == "roots":
            notes = [(0, root, 2 * beat), (2 * beat, root, beat), (3 * beat, root + 7 if rng.random() < 0.5 else root, beat)]
        elif section.bass_line == "eighths":
            notes = [(k * beat / 2, root + (12 if k % 4 == 3 else 0), beat / 2) for k in range(8)]
        else:  # "walk": root, fifth, and a step towards the next bar
            steps = [0, 7, 12, rng.choice((10, 5, 2))]
            notes = [(k * beat, root + steps[k], beat) for k in range(4)]
        for offset, semis, length in notes:
            add(ring, section.bass.note(semis, length * 0.85), at + offset, self.bass_gain)

    def play_arp(self, ring, at, beat, chord, instrument):
        order = (0, 1, 2, 1, 0, 2, 1, 2)
        for k, i in enumerate(order):
            add(ring, instrument.note(chord[i] + 12 * (k // 4), beat * 0.45), at + k * beat / 2, self.arp_gain)

    def play_lead(self, ring, at, beat, chord, section, rng, previous):
        """A random walk over the chord's notes and their neighbours in the scale, in eighths."""
        tones = sorted({c + o for c in chord for o in (0, 12)} | {chord[0] + 2, chord[1] + 2 if chord[1] - chord[0] == 4 else chord[1] + 1})
        k = 0
        while k < 8:
            if rng.random() > section.lead_density:
                k += 1
                continue
            length = rng.choice((1, 1, 2, 2, 3, 4))
            length = min(length, 8 - k)
            nearest = min(range(len(tones)), key=lambda i: abs(tones[i] - previous))
            choice = max(0, min(len(tones) - 1, nearest + rng.choice((-2, -1, -1, 0, 1, 1, 2))))
            previous = tones[choice]
            add(ring, section.lead.note(previous + section.lead_octave, length * beat / 2 * 0.9), at + k * beat / 2,
                self.lead_gain)
            k += length
        return previous


def add(ring, samples, at_seconds, gain):
    """Adds a note into the ring; what runs past the end wraps round to the start."""
    n = len(ring)
    start = int(round(at_seconds * RATE)) % n
    first = min(len(samples), n - start)
    for i in range(first):
        ring[start + i] += samples[i] * gain
    for i in range(first, len(samples)):
        ring[(start + i) % n] += samples[i] * gain


def normalise(clip, peak=PEAK):
    top = max((abs(s) for s in clip), default=0.0)
    return clip if top == 0 else [s * peak / top for s in clip]


def write_wav(path, clip):
    frames = struct.pack("<%dh" % len(clip), *(int(max(-1.0, min(1.0, s)) * 32767) for s in clip))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


# ---------------------------------------------------------------------------------------------
# The songs. Drum patterns are sixteenths: K kick, S snare, H closed hat, O open hat, T tom.

BEAT = "K...S...K.K.S..."
HATS = "K.H.S.H.K.HHS.H."
FOUR = "K.H.K.H.K.H.K.HO"
DRIVE = "KHHHSHHKKHHHSHSH"
SOFT = "H.......H......."
NONE = "................"


def menu():
    verse = Section([F, Dm, Bb, C], SOFT, BASS_ROUND, pad=PAD_SOFT, lead=BELL, lead_density=0.45, repeat=2)
    bridge = Section([Dm, Am, Bb, F, Gm, C, F, C], HATS, BASS_ROUND, pad=PAD_SOFT, lead=FLUTE, bass_line="walk",
                     lead_density=0.55)
    outro = Section([Bb, C, Am, Dm, Gm, Bb, C, C], SOFT, BASS_ROUND, pad=PAD_SOFT, arp=KEYS, lead=BELL,
                    lead_density=0.35)
    return Song("menu_music", 96, [verse, bridge, verse, outro], seed=101)


def garage():
    groove = Section([G, Em, C, D], HATS, BASS_PLUCK, pad=PAD_ORGAN, lead=KEYS, bass_line="walk", lead_density=0.5,
                     repeat=2)
    turn = Section([C, D, Em, Em, C, D, G, G], FOUR, BASS_PLUCK, arp=KEYS, lead=LEAD_SQUARE, lead_density=0.45)
    return Song("garage_music", 100, [groove, turn, groove, turn], seed=202, gains=(0.45, 0.22, 0.25, 0.38, 0.18))


def city_one():
    a = Section([C, Am, F, G], BEAT, BASS_ROUND, pad=PAD_SOFT, lead=LEAD_SQUARE, bass_line="eighths", repeat=2)
    b = Section([F, G, Em, Am, F, G, C, C], HATS, BASS_ROUND, arp=KEYS, lead=FLUTE, bass_line="walk")
    c = Section([Am, F, C, G, Am, F, G, G], FOUR, BASS_PLUCK, pad=PAD_ORGAN, lead=LEAD_SQUARE, bass_line="eighths")
    return Song("gameplay_music", 118, [a, b, a, c], seed=303)


def city_two():
    a = Section([Dm, Bb, F, C], HATS, BASS_PLUCK, pad=PAD_ORGAN, lead=KEYS, bass_line="walk", repeat=2)
    b = Section([Gm, Dm, Bb, C, Gm, Dm, Eb, C], BEAT, BASS_PLUCK, arp=BELL, lead=LEAD_SAW, bass_line="eighths",
                lead_density=0.5)
    c = Section([Bb, C, Dm, Dm, Bb, C, F, F], FOUR, BASS_ROUND, pad=PAD_SOFT, lead=FLUTE)
    return Song("gameplay_music_2", 124, [a, b, c, b], seed=404, gains=(0.5, 0.22, 0.28, 0.36, 0.2))


def chase():
    a = Section([Am, Am, Ab, Ab], DRIVE, BASS_PLUCK, lead=LEAD_SAW, bass_line="eighths", lead_density=0.7, repeat=2)
    b = Section([Fm, Fm, Eb, E, Fm, Ab, E, E], DRIVE, BASS_PLUCK, pad=PAD_ORGAN, lead=LEAD_SQUARE,
                bass_line="eighths", lead_density=0.75)
    c = Section([Am, F, E, E, Am, F, E, E], BEAT, BASS_PLUCK, arp=BELL, lead=LEAD_SAW, bass_line="eighths")
    return Song("chase_music", 150, [a, b, a, c, b, c], seed=505, gains=(0.55, 0.2, 0.3, 0.4, 0.2))


def stunt():
    a = Section([Em, C, G, D], FOUR, BASS_PLUCK, pad=PAD_ORGAN, lead=LEAD_SQUARE, bass_line="eighths", repeat=2)
    b = Section([C, D, Em, Em, C, D, G, D], DRIVE, BASS_PLUCK, arp=BELL, lead=LEAD_SAW, bass_line="eighths",
                lead_density=0.7)
    c = Section([Am, C, D, D, Am, C, E, E], BEAT, BASS_ROUND, pad=PAD_SOFT, lead=FLUTE, bass_line="walk")
    return Song("stunt_music", 138, [a, b, c, a, b], seed=606, gains=(0.55, 0.2, 0.3, 0.38, 0.2))


SONGS = {song.__name__: song for song in (menu, garage, city_one, city_two, chase, stunt)}
SERIAL = 20260  # oggenc's stream serial number, fixed so the files come out the same each run


def encode(wav_path, ogg_path, serial):
    oggenc = shutil.which("oggenc")
    if not oggenc:
        sys.exit("make-music: oggenc not found (Debian package vorbis-tools)")
    subprocess.run([oggenc, "-Q", "-q", "3", "-s", str(serial), "--discard-comments", "-o", ogg_path, wav_path],
                   check=True)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "sounds"))
    parser.add_argument("--keep-wav", action="store_true", help="also leave the uncompressed WAV")
    parser.add_argument("--only", help="one track's file name")
    parser.add_argument("--list", action="store_true", help="print the track names and exit")
    args = parser.parse_args()
    songs = [make() for make in SONGS.values()]
    if args.list:
        print("\n".join(s.name for s in songs))
        return 0
    os.makedirs(args.out, exist_ok=True)
    for index, song in enumerate(songs):
        if args.only and song.name != args.only:
            continue
        clip = song.render()
        wav = os.path.join(args.out, song.name + ".wav")
        ogg = os.path.join(args.out, song.name + ".ogg")
        write_wav(wav, clip)
        encode(wav, ogg, SERIAL + index)
        if not args.keep_wav:
            os.remove(wav)
        print(f"{song.name:18s} {len(clip) / RATE:6.2f} s  {os.path.getsize(ogg) / 1024:5.0f} KiB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
