#!/usr/bin/python3
"""Writes the two beeps of the run's countdowns: bipp.wav (short) and bipg.wav (long).

16-bit mono PCM at 22050 Hz, a 1000 Hz tone with 5 ms fades so it does not click.
Run from this folder: /usr/bin/python3 gerar-sons.py
"""
import math
import struct
import wave

TAXA = 22050


def gravar(nome, segundos, frequencia=1000.0, volume=0.5):
    n = int(TAXA * segundos)
    rampa = int(TAXA * 0.005)
    quadros = bytearray()
    for i in range(n):
        env = min(1.0, i / rampa, (n - 1 - i) / rampa)
        v = volume * env * math.sin(2 * math.pi * frequencia * i / TAXA)
        quadros += struct.pack("<h", int(round(v * 32767)))
    with wave.open(nome, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(TAXA)
        w.writeframes(bytes(quadros))


if __name__ == "__main__":
    gravar("bipp.wav", 0.15)
    gravar("bipg.wav", 0.8)
