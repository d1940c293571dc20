"""Sound effects (made with sox) and the looping background tune (synthesised
here), all encoded to MP3 with lame. sox runs in repeatable mode (-R) so the
noise it makes is the same on every run."""
import math
import os
import random
import struct
import subprocess
import tempfile
import wave

RATE = 44100


def _sox(args):
    subprocess.run(["sox", "-R"] + args, check=True)


def _tone(path, freq, dur, wave_kind="sine", vol=0.6, fade_out=None, pad=0.0):
    fade_out = dur * 0.8 if fade_out is None else fade_out
    _sox(["-n", "-r", str(RATE), "-c", "1", "-b", "16", path, "synth", "%.3f" % dur, wave_kind, str(freq),
          "fade", "q", "0.004", "%.3f" % dur, "%.3f" % fade_out, "vol", str(vol), "pad", "%.3f" % pad, "0"])


def _notes(tmp, name, notes, kind="sine", vol=0.5):
    """notes: (start s, freq, duration s); mixed into one file."""
    parts = []
    for i, (start, freq, dur) in enumerate(notes):
        p = os.path.join(tmp, "%s_%d.wav" % (name, i))
        _tone(p, freq, dur, kind, vol, pad=start)
        parts.append(p)
    out = os.path.join(tmp, name + ".wav")
    if len(parts) == 1:
        os.replace(parts[0], out)
    else:
        _sox(["-m"] + parts + [out, "norm", "-2"])
    return out


def _mp3(src, dst, kbps=64, mono=True):
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    subprocess.run(["lame", "--quiet", "-m", "m" if mono else "j", "-b", str(kbps), "--noreplaygain", src, dst],
                   check=True)


def note(n):
    """Frequency of MIDI note n."""
    return 440.0 * 2 ** ((n - 69) / 12.0)


def effects(tmp):
    C5, E5, G5, B5, C6, D6, E6, G6, C7 = (note(n) for n in (72, 76, 79, 83, 84, 86, 88, 91, 96))
    made = {}
    made["coin"] = _notes(tmp, "coin", [(0, note(83), 0.09), (0.08, note(88), 0.42)], "square", 0.25)
    made["nice"] = _notes(tmp, "nice", [(0, C5, 0.2), (0.14, G5, 0.45)], "triangle", 0.5)
    made["pretty"] = _notes(tmp, "pretty", [(0, G5, 0.18), (0.12, B5, 0.18), (0.24, D6, 0.5)], "triangle", 0.5)
    made["amazing"] = _notes(tmp, "amazing", [(0, C5, 0.16), (0.11, E5, 0.16), (0.22, G5, 0.16),
                                              (0.33, C6, 0.6)], "triangle", 0.5)
    arp = [(i * 0.07, f, 0.25) for i, f in enumerate((C5, E5, G5, C6, E6, G6))] + [(0.45, C7, 0.8), (0.45, C6, 0.8)]
    made["contnuousMatch"] = _notes(tmp, "contnuousMatch", arp, "triangle", 0.45)
    made["readygo"] = _notes(tmp, "readygo", [(0, note(69), 0.18), (0.55, note(69), 0.18),
                                              (1.1, note(81), 0.55), (1.1, note(76), 0.55)], "square", 0.22)
    pang = os.path.join(tmp, "pang.wav")
    _sox(["-n", "-r", str(RATE), "-c", "1", "-b", "16", pang, "synth", "0.08", "sine", "900-260",
          "synth", "0.08", "pinknoise", "mix", "fade", "q", "0.002", "0.08", "0.07", "vol", "0.7"])
    made["pang"] = pang
    pop = os.path.join(tmp, "pop.wav")
    _sox(["-n", "-r", str(RATE), "-c", "1", "-b", "16", pop, "synth", "0.06", "sine", "500-1500",
          "fade", "q", "0.001", "0.06", "0.045", "vol", "0.7"])
    made["pop"] = pop
    return made


# ---- background tune -------------------------------------------------------
MUSIC_RATE = 22050
BPM = 112
BEAT = 60.0 / BPM
BARS = 16                              # 16 bars of 4/4 at 112 bpm = 34.3 s
CHORDS = [(60, 64, 67), (55, 59, 62), (57, 60, 64), (53, 57, 60)]   # C G Am F
MELODY = [  # (beat in the 4-bar phrase, midi note, beats)
    (0, 76, 1), (1, 79, 1), (2, 81, 0.5), (2.5, 79, 0.5), (3, 76, 1),
    (4, 74, 1), (5, 71, 1), (6, 74, 1.5), (7.5, 76, 0.5),
    (8, 72, 1), (9, 76, 1), (10, 79, 1), (11, 76, 1),
    (12, 77, 1), (13, 76, 0.5), (13.5, 74, 0.5), (14, 72, 1.5),
]
MELODY_B = [
    (0, 79, 0.5), (0.5, 81, 0.5), (1, 79, 1), (2, 76, 1), (3, 72, 1),
    (4, 74, 0.5), (4.5, 76, 0.5), (5, 74, 1), (6, 71, 2),
    (8, 72, 0.5), (8.5, 74, 0.5), (9, 76, 1), (10, 81, 1), (11, 79, 1),
    (12, 77, 1), (13, 74, 1), (14, 72, 2),
]


def _pluck(buf, start, freq, dur, vol, harmonics=((1, 1.0), (2, 0.35), (3, 0.12)), decay=3.0):
    n0 = int(start * MUSIC_RATE)
    n = int((dur + 0.6) * MUSIC_RATE)
    total = len(buf)
    w = [2 * math.pi * freq * h / MUSIC_RATE for h, _ in harmonics]
    amps = [a for _, a in harmonics]
    for i in range(n):
        t = i / MUSIC_RATE
        env = math.exp(-decay * t) * min(1.0, t * 200)
        if t > dur:
            env *= max(0.0, 1 - (t - dur) / 0.6)
        s = 0.0
        for k in range(len(w)):
            s += amps[k] * math.sin(w[k] * i)
        buf[(n0 + i) % total] += vol * env * s      # tails wrap: the loop is seamless


def tune():
    total = int(BARS * 4 * BEAT * MUSIC_RATE)
    buf = [0.0] * total
    rnd = random.Random(1003)
    for bar in range(BARS):
        root = CHORDS[bar % 4]
        t0 = bar * 4 * BEAT
        _pluck(buf, t0, note(root[0] - 12), 1.8 * BEAT, 0.22, decay=1.5)
        _pluck(buf, t0 + 2 * BEAT, note(root[0] - 12 + 7), 1.8 * BEAT, 0.18, decay=1.5)
        for beat in range(4):
            for j, m in enumerate(root):
                _pluck(buf, t0 + (beat + 0.5) * BEAT + j * 0.01, note(m), 0.35 * BEAT, 0.05, decay=6)
        # a soft shaker on every eighth
        for e in range(8):
            n0 = int((t0 + e * BEAT / 2) * MUSIC_RATE)
            for i in range(int(0.03 * MUSIC_RATE)):
                buf[(n0 + i) % total] += 0.025 * (1 - i / (0.03 * MUSIC_RATE)) * rnd.uniform(-1, 1)
    for phrase in range(BARS // 4):
        mel = MELODY if phrase % 2 == 0 else MELODY_B
        for beat, m, length in mel:
            _pluck(buf, (phrase * 16 + beat) * BEAT, note(m), length * BEAT * 0.9, 0.16,
                   harmonics=((1, 1.0), (2, 0.2), (4, 0.05)), decay=2.2)
    peak = max(abs(v) for v in buf) or 1.0
    return [v / peak * 0.8 for v in buf]


def _write_wav(path, samples, rate):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32767)) for s in samples))


def write(out):
    with tempfile.TemporaryDirectory() as tmp:
        for name, wav in sorted(effects(tmp).items()):
            _mp3(wav, out.path("music/%s.mp3" % name), kbps=64)
        wav = os.path.join(tmp, "1003.wav")
        _write_wav(wav, tune(), MUSIC_RATE)
        _mp3(wav, out.path("music/1003.mp3"), kbps=64)
