#!/usr/bin/env python3
"""Writes the game's sound clips: short synthesised blips and noise bursts.

Everything is computed from fixed numbers (the noise comes from a generator of our own with
a fixed seed), so running it again writes the same bytes. Standard library only.

    scripts/sounds/make_sounds.py [OUTPUT_FOLDER]   (default: content/sounds)
"""

import math
import os
import struct
import sys
import wave

RATE = 22050  # mono, 16-bit


class Noise:
    """White noise in -1 .. 1 from a 32-bit linear congruential generator: the same numbers
    on every machine and every Python version."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0


def envelope(t, length, attack=0.004, decay=8.0):
    """A fast rise, then an exponential fall that reaches silence at the end."""
    rise = min(1.0, t / attack) if attack > 0 else 1.0
    fade = min(1.0, (length - t) / 0.01)  # no click at the end
    return rise * math.exp(-decay * t / length) * max(0.0, fade)


def tone(freq_at, length, shape="sine", decay=6.0, attack=0.004):
    """A tone whose frequency may change over time; the phase is integrated so sweeps stay
    smooth."""
    out = []
    phase = 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        phase += 2 * math.pi * freq_at(t) / RATE
        if shape == "square":
            # A square softened by its first three odd harmonics: bright, not harsh.
            v = math.sin(phase) + math.sin(3 * phase) / 3 + math.sin(5 * phase) / 5
            v *= 0.8
        else:
            v = math.sin(phase)
        out.append(v * envelope(t, length, attack, decay))
    return out


def noise_burst(length, seed, smoothing, decay):
    """Noise through a one-pole low-pass: `smoothing` near 1 rumbles, near 0 hisses."""
    rng = Noise(seed)
    out = []
    held = 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        held = smoothing * held + (1 - smoothing) * rng.next()
        out.append(held * envelope(t, length, 0.002, decay))
    return out


def mix(*parts):
    """Sums (offset seconds, gain, samples) parts into one clip."""
    length = max(int(offset * RATE) + len(samples) for offset, _, samples in parts)
    out = [0.0] * length
    for offset, gain, samples in parts:
        start = int(offset * RATE)
        for i, v in enumerate(samples):
            out[start + i] += gain * v
    return out


def normalise(samples, peak=0.8):
    top = max(abs(v) for v in samples) or 1.0
    return [v * peak / top for v in samples]


def gate():
    # Two quick rising blips: "more cars".
    first = tone(lambda t: 660 + 900 * t, 0.09, "square", decay=4)
    second = tone(lambda t: 990 + 1200 * t, 0.14, "square", decay=5)
    return mix((0.0, 1.0, first), (0.07, 1.0, second))


def crash():
    # A rumbling burst over a thump that drops in pitch.
    rumble = noise_burst(0.38, seed=7, smoothing=0.85, decay=6)
    hiss = noise_burst(0.12, seed=11, smoothing=0.2, decay=10)
    thump = tone(lambda t: 140 - 200 * t, 0.25, decay=7)
    return mix((0.0, 1.0, rumble), (0.0, 0.35, hiss), (0.0, 0.9, thump))


def coin():
    # The classic pickup: B5 then a held E6.
    low = tone(lambda t: 988, 0.07, "square", decay=1.5)
    high = tone(lambda t: 1319, 0.22, "square", decay=5)
    return mix((0.0, 1.0, low), (0.065, 1.0, high))


def finish():
    # A rising C major arpeggio ending on a held octave.
    notes = [523.25, 659.25, 783.99]
    parts = [(0.1 * i, 1.0, tone(lambda t, f=f: f, 0.14, "square", decay=3))
             for i, f in enumerate(notes)]
    parts.append((0.3, 1.0, tone(lambda t: 1046.5, 0.36, "square", decay=4)))
    parts.append((0.3, 0.5, tone(lambda t: 523.25, 0.36, decay=4)))
    return mix(*parts)


def button():
    # A short, soft click.
    click = tone(lambda t: 1400 - 4000 * t, 0.05, decay=9, attack=0.001)
    tick = noise_burst(0.015, seed=3, smoothing=0.5, decay=10)
    return mix((0.0, 1.0, click), (0.0, 0.3, tick))


def start():
    # A rising whoosh: off they go.
    sweep = tone(lambda t: 280 + 1800 * t * t, 0.4, "square", decay=2.5, attack=0.03)
    air = noise_burst(0.4, seed=5, smoothing=0.6, decay=3)
    return mix((0.0, 0.8, sweep), (0.0, 0.4, air))


def fall():
    # A whistle dropping away, then a dull thud far below: a car over the edge.
    whistle = tone(lambda t: 900 - 1500 * t, 0.4, decay=2.0, attack=0.01)
    thud = tone(lambda t: 110 - 120 * t, 0.18, decay=6)
    dust = noise_burst(0.18, seed=13, smoothing=0.9, decay=6)
    return mix((0.0, 0.6, whistle), (0.34, 1.0, thud), (0.34, 0.5, dust))


def hum():
    # The peloton's engines: a buzzing 90 Hz saw (its first eight harmonics) beating slowly
    # against one at 91 Hz. Every partial makes whole cycles in the clip's one second, so it
    # loops without a seam; the game bends its pitch with speed.
    out = []
    for i in range(RATE):
        t = i / RATE
        v = 0.0
        for base, gain in ((90, 1.0), (91, 0.6)):
            for k in range(1, 9):
                v += gain * math.sin(2 * math.pi * base * k * t) / k
        out.append(v)
    return out


SOUNDS = {
    "gate": gate,
    "crash": crash,
    "coin": coin,
    "finish": finish,
    "button": button,
    "start": start,
    "fall": fall,
    "hum": hum,
}


def write_wav(path, samples):
    frames = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, v)) * 32767)))
                      for v in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = argv[1] if len(argv) > 1 else os.path.join(here, "..", "..", "content", "sounds")
    os.makedirs(out_dir, exist_ok=True)
    for name, make in SOUNDS.items():
        path = os.path.join(out_dir, name + ".wav")
        write_wav(path, normalise(make()))
        print("wrote", os.path.normpath(path))


if __name__ == "__main__":
    main(sys.argv)
