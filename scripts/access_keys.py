#!/usr/bin/env python3
"""Lists the fiscal documents' access keys of the demo, the tests and the fuzz
seeds whose check digit is wrong, so that no fixture teaches a road to take a
key the tax authority would never issue.

    python3 scripts/access_keys.py            lists them, with where they are
    python3 scripts/access_keys.py --check    the same, failing when there is one
    python3 scripts/access_keys.py --fix KEY  prints KEY with its right digit

A key is 44 digits: the state's code, year and month, the issuer's CNPJ or
CPF, the model (55, 57, 58, 59, 65, 66, 67), series, number, emission form,
the random code and the check digit (modulus 11 over the 43 digits before it,
weights 2 to 9 from the right, cycling; 0 when the rest is 0 or 1). A bank
slip's bar code is 44 digits too: one whose own check digit (the fifth) is
right is not a key. A key that a test keeps wrong on purpose (a refusal case)
says so on its line or the line before it: "check digit wrong on purpose".
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
FOLDERS = ("demo", "tests", "fuzz")
MARK = "check digit wrong on purpose"
STATES = {11, 12, 13, 14, 15, 16, 17, 21, 22, 23, 24, 25, 26, 27, 28, 29,
          31, 32, 33, 35, 41, 42, 43, 50, 51, 52, 53, 91}
MODELS = {"55", "57", "58", "59", "65", "66", "67"}
KEY = re.compile(rb"(?<![0-9])[0-9]{44}(?![0-9])")


def modulus11(digits):
    total, weight = 0, 2
    for c in reversed(digits):
        total += int(c) * weight
        weight = 2 if weight == 9 else weight + 1
    rest = total % 11
    return 0 if rest < 2 else 11 - rest


def slip_bar_code(digits):
    if digits[3] != "9":
        return False
    total, weight = 0, 2
    for c in reversed(digits[:4] + digits[5:]):
        total += int(c) * weight
        weight = 2 if weight == 9 else weight + 1
    dv = 11 - total % 11
    return int(digits[4]) == (1 if dv in (0, 10, 11) else dv)


def looks_like_key(digits):
    return int(digits[:2]) in STATES and digits[20:22] in MODELS and not slip_bar_code(digits)


def right_key(digits):
    return digits[:43] + str(modulus11(digits[:43]))


def wrong_keys():
    for folder in FOLDERS:
        for path in sorted((ROOT / folder).rglob("*")):
            if not path.is_file():
                continue
            data = path.read_bytes()
            lines = data.split(b"\n")
            for m in KEY.finditer(data):
                digits = m.group(0).decode()
                if not looks_like_key(digits) or right_key(digits) == digits:
                    continue
                n = data.count(b"\n", 0, m.start())
                near = b"\n".join(lines[max(0, n - 1):n + 1]).decode("utf-8", "replace")
                if MARK in near:
                    continue
                yield path.relative_to(ROOT), n + 1, digits


def main(args):
    if args[:1] == ["--fix"]:
        for digits in args[1:]:
            print(right_key(digits))
        return 0
    found = list(wrong_keys())
    for path, line, digits in found:
        print(f"{path}:{line}: {digits} (check digit {digits[43]}, should be {right_key(digits)[43]})")
    if "--check" in args and found:
        print(f"{len(found)} access keys with a wrong check digit; mend them, or mark a refusal case "
              f"with \"{MARK}\"", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
