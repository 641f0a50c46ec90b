#!/usr/bin/env python3
"""Measures the level of every rendered sound: its peak, its RMS and the RMS of its loudest
100 ms, in dB below full scale, and flags the clips that clip or stand out from the others.

Run from the repository root after a build: python3 tools/sound_levels.py [--check]
It reads content/sounds/*.wav (rendered from the recipes by the build). With --check it exits
non-zero when a clip clips or is louder or quieter than its kind's band allows.

Effects and jingles are compared by their loudest 100 ms (what the ear notices in a short clip),
music and the sea by their RMS over the whole loop. The bands are what sits even in the mix.
"""
import array
import json
import math
import os
import sys
import wave

ROOT = os.path.join(os.path.dirname(__file__), "..")
SOUNDS = os.path.join(ROOT, "content", "sounds")

# dBFS: a peak above this is taken as clipping (the renderer writes 16 bits).
PEAK_LIMIT = -0.3
# (lowest, highest) dBFS of the measure each kind is compared by.
BANDS = {"sfx": (-19.0, -11.5), "loop": (-24.0, -13.0)}


def db(value):
    return 20 * math.log10(value) if value > 0 else -120.0


def measure(path):
    with wave.open(path) as w:
        if w.getsampwidth() != 2:
            raise ValueError(f"{path}: not 16-bit")
        rate, channels = w.getframerate(), w.getnchannels()
        samples = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        samples.byteswap()
    values = [s / 32768.0 for s in samples[::channels]]
    if not values:
        return None
    peak = max(abs(v) for v in values)
    full = sum(1 for v in values if abs(v) >= 32767 / 32768.0)
    rms = math.sqrt(sum(v * v for v in values) / len(values))
    window = max(1, rate // 10)
    loudest, acc = 0.0, 0.0
    squares = [v * v for v in values]
    for i, s in enumerate(squares):
        acc += s
        if i >= window:
            acc -= squares[i - window]
        if i >= window - 1 or i == len(squares) - 1:
            loudest = max(loudest, math.sqrt(max(acc, 0.0) / min(window, i + 1)))
    return {"peak": db(peak), "rms": db(rms), "loudest": db(loudest), "full": full,
            "seconds": len(values) / rate}


def kind(name):
    return "loop" if name.endswith("_Music") else "sfx"


def main():
    check = "--check" in sys.argv[1:]
    with open(os.path.join(SOUNDS, "soundConfig.json"), encoding="utf-8") as f:
        listed = json.load(f)["clips"]
    recipes = {n[:-5] for n in os.listdir(os.path.join(SOUNDS, "recipes")) if n.endswith(".json")}
    faults = [f"{c}: listed but has no recipe" for c in listed if c not in recipes]
    print(f"{'clip':40} {'secs':>5} {'peak':>6} {'rms':>6} {'loud':>6}  kind")
    for name in sorted(recipes):
        path = os.path.join(SOUNDS, name + ".wav")
        if not os.path.exists(path):
            faults.append(f"{name}: not rendered (build first)")
            continue
        m = measure(path)
        if m is None:
            faults.append(f"{name}: empty")
            continue
        k = kind(name)
        level = m["rms"] if k == "loop" else m["loudest"]
        low, high = BANDS[k]
        notes = []
        if m["peak"] > PEAK_LIMIT or m["full"]:
            notes.append(f"clips ({m['full']} samples at full scale)")
        if level < low:
            notes.append(f"quiet ({level:.1f} < {low})")
        if level > high:
            notes.append(f"loud ({level:.1f} > {high})")
        print(f"{name:40} {m['seconds']:5.2f} {m['peak']:6.1f} {m['rms']:6.1f} {m['loudest']:6.1f}  {k}"
              + ("  <- " + ", ".join(notes) if notes else ""))
        faults += [f"{name}: {n}" for n in notes]
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if check and faults else 0


if __name__ == "__main__":
    sys.exit(main())
