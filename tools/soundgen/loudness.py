#!/usr/bin/env python3
"""Checks the synthesised clips in a folder: every effect within 1 dB of the
same loudness, the background loop below them, and no peak above -1 dBFS.

Loudness is the root mean power of the clip's 50 ms windows, leaving out the
windows more than 20 dB below the loudest one, measured from the WAV files
themselves.

    loudness.py FOLDER [MUSIC_CLIP]
"""
import math
import struct
import sys
import wave
from pathlib import Path


def samples(path):
    with wave.open(str(path), "rb") as clip:
        if clip.getsampwidth() != 2 or clip.getnchannels() != 1:
            raise SystemExit(f"{path}: expected 16-bit mono")
        frames = clip.readframes(clip.getnframes())
        rate = clip.getframerate()
    values = struct.unpack(f"<{len(frames) // 2}h", frames)
    return [v / 32767.0 for v in values], rate


def loudness(values, rate):
    window = max(1, int(0.05 * rate))
    powers = []
    for start in range(0, len(values), window):
        part = values[start:start + window]
        powers.append(sum(v * v for v in part) / len(part))
    gate = max(powers) * 0.01
    kept = [p for p in powers if p >= gate]
    return math.sqrt(sum(kept) / len(kept))


def db(amplitude):
    return 20 * math.log10(amplitude) if amplitude > 0 else -math.inf


def main():
    if len(sys.argv) not in (2, 3):
        raise SystemExit(__doc__)
    folder = Path(sys.argv[1])
    music = sys.argv[2] if len(sys.argv) == 3 else "background"
    figures = {}
    for path in sorted(folder.glob("*.wav")):
        values, rate = samples(path)
        figures[path.stem] = (db(loudness(values, rate)), db(max(abs(v) for v in values)))
        print(f"{path.stem}: loudness {figures[path.stem][0]:.1f} dBFS, peak {figures[path.stem][1]:.1f} dBFS")
    effects = [loud for name, (loud, _) in figures.items() if name != music]
    failures = []
    if not effects:
        failures.append("no effect clips found")
    elif max(effects) - min(effects) > 1.0:
        failures.append(f"effects differ by {max(effects) - min(effects):.1f} dB in loudness (at most 1 dB)")
    failures += [f"{name} peaks at {peak:.1f} dBFS (at most -1)" for name, (_, peak) in figures.items() if peak > -0.95]
    if music in figures and effects and figures[music][0] > min(effects):
        failures.append(f"{music} is louder than the effects")
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
