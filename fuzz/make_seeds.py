#!/usr/bin/env python3
"""Seed corpora for the harnesses, cut out of the project's SQL case files.

translator: every statement of platform/db/sql/tests/cases/*.case; block: the blocks
among them; free_condition and dataset_filter: their WHERE conditions; formatting: the
masks their TO_CHAR/TO_DATE/TO_NUMBER calls use. fuzz/seeds/<harness>/ adds inputs of
its own (edit masks, text lists, the hangs found before). Writes one file per input
into <out>/<harness>/, named by its hash so that reruns add nothing twice.

Usage: fuzz/make_seeds.py <source root> <out>
"""
import glob
import hashlib
import os
import re
import shutil
import sys

ROOT, OUT = sys.argv[1], sys.argv[2]


def statements():
    for path in sorted(glob.glob(os.path.join(ROOT, "platform/db/sql/tests/cases/*.case"))):
        record = None
        with open(path, encoding="utf-8") as f:
            for line in f.read().splitlines() + [""]:
                if record is None:
                    if re.match(r"(statement|query|error)\b", line):
                        record = []
                    continue
                if not line.strip() or line.startswith("----") or line.startswith(":"):
                    if record:
                        yield "\n".join(record)
                    record = None
                    continue
                record.append(line)


def conditions(sql):
    for m in re.finditer(r"\bWHERE\b(.*?)(?=\bORDER\s+BY\b|\bGROUP\s+BY\b|\)\s*$|$)", sql, re.I | re.S):
        text = m.group(1).strip()
        if text:
            yield text


def masks(sql):
    for m in re.finditer(r"\bTO_(?:CHAR|DATE|NUMBER)\s*\([^()']*'[^']*'\s*,\s*'([^']*)'", sql, re.I):
        yield m.group(1)
    for m in re.finditer(r"\bTO_CHAR\s*\([^()']*,\s*'([^']*)'", sql, re.I):
        yield m.group(1)


def write(harness, text):
    folder = os.path.join(OUT, harness)
    os.makedirs(folder, exist_ok=True)
    data = text.encode("utf-8") if isinstance(text, str) else text
    name = hashlib.sha1(data).hexdigest()
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


for sql in statements():
    write("translator", sql)
    if re.match(r"\s*(BEGIN|DECLARE)\b", sql, re.I):
        write("block", sql)
    for c in conditions(sql):
        write("free_condition", c)
        write("dataset_filter", c)
    for mask in masks(sql):
        # The harness reads the mask from the front and its choices from the end.
        for choice in range(8):
            write("formatting", mask.encode("utf-8") + b"\\\n12,5" + bytes([0x40, choice]))

# The templates the tests and the demo hold as raw strings, and the format's page.
for path in sorted(glob.glob(os.path.join(ROOT, "edoc/reports/tests/*.cpp")) +
                   glob.glob(os.path.join(ROOT, "database/demo/*.cpp")) + [os.path.join(ROOT, "docs/templates.md")]):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    for m in re.finditer(r'R"(\w*)\((KORVA-MODELO.*?)\)\1"', text, re.S):
        write("template_format", m.group(2))
    for m in re.finditer(r"```[a-z]*\n(KORVA-MODELO.*?)```", text, re.S):
        write("template_format", m.group(1))

# The scripted sessions, and the TX2 texts the writers' tests hold (the lot's kind as the
# harness's last byte: 0 NF-e, 1 CT-e, 2 MDF-e).
for path in sorted(glob.glob(os.path.join(ROOT, "host/scripts/*.korva"))):
    with open(path, "rb") as f:
        write("script_language", f.read())
for path in sorted(glob.glob(os.path.join(ROOT, "edoc/tx2/tests/golden/*.tx2"))):
    with open(path, "rb") as f:
        data = f.read()
    name = os.path.basename(path)
    kind = 1 if name.startswith("cte") else 2 if name.startswith("mdfe") else 0
    write("tx2_lot", data + bytes([kind]))

for folder in glob.glob(os.path.join(ROOT, "fuzz/seeds/*")):
    harness = os.path.basename(folder)
    for path in glob.glob(os.path.join(folder, "*")):
        with open(path, "rb") as f:
            write(harness, f.read())
