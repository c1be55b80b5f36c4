#!/usr/bin/env python3
"""Compares text read from the screen by OCR with the text expected there.

usage: ocr_match.py EXPECTED READ
Exit status 0 when they match. Blanks are ignored (OCR does not keep their
width), letters that look alike in Latin and Cyrillic count as one (OCR
reads an X beside Cyrillic text as a Cyrillic Х), and so do round and curly
brackets (at 11 pixels OCR reads the one as the other); nothing else is forgiven,
so a missing character, the closing parenthesis of a read-out above all, is
a mismatch.
"""
import sys

LOOKALIKES = str.maketrans("ХхУуЕеОоСсАаРрВМНКТ{}", "XxYyEeOoCcAaPpBMHKT()")


def fold(text: str) -> str:
    return "".join(text.split()).translate(LOOKALIKES)


expected, read = sys.argv[1], sys.argv[2]
if fold(expected) != fold(read):
    print(f'expected "{expected}", the screen reads "{read}"', file=sys.stderr)
    sys.exit(1)
