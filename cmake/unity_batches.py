#!/usr/bin/env python3
"""Shares a folder's .cpp files of one target out into unity batches (cmake/Unity.cmake).

Two files whose file-level names meet (a helper of the same name in their anonymous
namespaces, a static function, a namespace-scope constant, a type defined in the .cpp, a
macro) never go into the same batch: in one translation unit they would be defined twice.
The scan is by reading, not compiling, so it errs on the side of seeing a clash; what it
misses fails the batch's compile, naming both files. The files a target's folders leave
alone (a folder's only file, or one that clashes with each of its neighbours) are batched
once more across that target's folders: <target>_folders_<n>.cpp.

    unity_batches.py <request> <answer>

Each line of <request>: "<key>\t<size>\t<folder for the batch files>\t<stem>\t<title>\t<file>..."
Each line of <answer>: "<key>\t<batch file or lone file>\t..." — the batch files are written
(only when their text changes, so nothing recompiles for nothing).
"""
import os
import re
import sys

KEYWORDS = {"if", "for", "while", "switch", "return", "catch", "sizeof", "decltype",
            "alignof", "static_assert", "operator", "noexcept", "requires", "void", "int",
            "bool", "char", "double", "auto", "const"}


def strip(src):
    src = re.sub(r'R"([^(\s]*)\((.*?)\)\1"', '""', src, flags=re.S)
    out, i, n = [], 0, len(src)
    while i < n:
        c = src[i]
        if src.startswith("//", i):
            j = src.find("\n", i)
            i = n if j < 0 else j
        elif src.startswith("/*", i):
            j = src.find("*/", i + 2)
            i = n if j < 0 else j + 2
            out.append(" ")
        elif c in "\"'":
            j = i + 1
            while j < n and src[j] != c and src[j] != "\n":
                j += 2 if src[j] == "\\" else 1
            out.append('""' if c == '"' else "0")
            i = j + 1
        else:
            out.append(c)
            i += 1
    text = "".join(out)
    return re.sub(r"^[ \t]*#[^\n]*(\\\n[^\n]*)*", "", text, flags=re.M)


def last_ident(text):
    ids = re.findall(r"[A-Za-z_]\w*", text)
    return ids[-1] if ids else None


def names(path):
    """The names a .cpp defines where another file of its batch could define them too."""
    try:
        raw = open(path, encoding="utf-8", errors="replace").read()
    except OSError:
        return set()
    found = set(re.findall(r"^[ \t]*#[ \t]*define[ \t]+(\w+)", raw, flags=re.M))
    s = strip(raw)
    # A member (`x.Texto()`, `p->Texto`) or a qualified name (`Campo::Texto`, `k::Texto`) is not
    # found by a plain lookup: qualified lookup in a namespace that declares the name itself does
    # not look into its anonymous namespace, so another file's helper cannot take its place.
    words = {m.group(0) for m in re.finditer(r"[A-Za-z_]\w*", s)
             if not re.search(r"(\.|->|\w\s*(<[^<>;{}]*>)?\s*::)\s*$", s[max(0, m.start() - 80):m.start()])}
    # Scopes: 'ns' (a named namespace or extern "C"), 'anon', 'block' (anything else).
    stack = []
    head_start = 0
    i, n = 0, len(s)
    while i < n:
        c = s[i]
        if c not in "{};":
            i += 1
            continue
        at_ns = all(k != "block" for k in stack)
        head = s[head_start:i].strip()
        if c == "{":
            kind = "block"
            if at_ns:
                if re.search(r"\bnamespace\s*$", head):
                    kind = "anon"
                elif re.search(r"\bnamespace\s+[\w:]+\s*$", head) or re.search(r'\bextern\s*""\s*$', head):
                    kind = "ns"
                else:
                    take(head, "{", "anon" in stack, found)
            stack.append(kind)
        elif c == "}":
            if stack:
                stack.pop()
        elif at_ns:
            take(head, ";", "anon" in stack, found)
        head_start = i + 1
        i += 1
    # Namespace aliases anywhere in the file, for the alias rule of clash().
    aliases = {"%s=%s" % (a, t.lstrip(":")) for a, t in
               re.findall(r"\bnamespace\s+(\w+)\s*=\s*([\w:]+)\s*;", s)}
    aliases |= {"%s=%s" % (a, re.sub(r"\s+", "", t).lstrip(":")) for a, t in
                re.findall(r"\busing\s+(\w+)\s*=\s*([^;{}]+);", s)}
    aliases |= {"%s=%s" % (n, q.lstrip(":")) for q, n in
                re.findall(r"\busing\s+(?:typename\s+)?([\w:]*::(\w+))\s*;", s)}
    return found, words, aliases


def take(head, end, in_anon, found):
    """Adds what a namespace-scope declaration (its text up to '{' or ';') defines."""
    head = re.sub(r"\s+", " ", head).strip()
    if not head:
        return
    head = re.sub(r"^(template\s*<.*?>\s*)+", "", head)
    internal = in_anon or re.match(r"(static|inline|const|constexpr)\b", head) is not None
    m = re.match(r"(?:typedef\b.*\b(\w+)$)", head)
    if m and end == ";":
        found.add(m.group(1))
        return
    m = re.match(r"namespace (\w+) = ([\w:]+)$", head)
    if m:
        found.add("%s=%s" % (m.group(1), m.group(2).lstrip(":")))
        return
    m = re.match(r"using (\w+) = (.+)$", head)
    if m and end == ";":
        found.add("%s=%s" % (m.group(1), re.sub(r"\s+", "", m.group(2)).lstrip(":")))
        return
    m = re.match(r"using (?:typename )?([\w:]*::(\w+))$", head)
    if m and in_anon and end == ";":
        found.add("%s=%s" % (m.group(2), m.group(1).lstrip(":")))
        return
    m = re.match(r"(?:struct|class|union|enum(?: class| struct)?) (?:\[\[.*?\]\] )?(\w+)(?: final)?\s*(?::(?!:).*)?$", head)
    if m:
        if end == "{":  # a definition; a declaration may come twice
            found.add(m.group(1))
        return
    if head.startswith(("using ", "namespace ", "extern ", "friend ", "return ")):
        return
    if "=" in head.split("(")[0] or ("=" in head and "(" not in head):
        name = last_ident(head.split("=")[0])
        if name and (internal or re.search(r"\bconst(expr)?\b", head)):
            found.add(name)
        return
    if "(" in head:
        before = head[:head.index("(")]
        name = last_ident(before)
        if not name or name in KEYWORDS or (re.fullmatch(r"[A-Z_0-9]+", name) and before.strip() == name):
            return  # a macro (TEST, TEST_F...) or not a definition
        if re.search(r"::\s*~?\s*" + re.escape(name) + r"\s*$", before):
            return  # a member of a class defined elsewhere
        # A definition, or with internal linkage a declaration too: `constexpr Pagina
        # kPagina(6, 8);` reads like one but defines a constant.
        if internal and (end == "{" or end == ";"):
            found.add(name)
        return
    # A variable at namespace scope, brace-initialised or not.
    if in_anon or (internal and re.search(r"\bconst(expr)?\b|^static\b", head)):
        name = last_ident(re.sub(r"\[.*?\]", "", head))
        if name and name not in KEYWORDS:
            found.add(name)


def pack(files, size):
    """First fit, in the files' order: a file joins the first batch with room where no
    file-level name of one file is a word of another (a helper defined twice, or one that
    a later file's unqualified use would find instead of its own)."""
    batches = []
    for f in files:
        mine = names(f)
        for b in batches:
            if len(b["files"]) < size and not any(clash(mine, o) or clash(o, mine) for o in b["scans"]):
                b["files"].append(f)
                b["scans"].append(mine)
                break
        else:
            batches.append({"files": [f], "scans": [mine]})
    return [b["files"] for b in batches]


def clash(a, b):
    """Whether what file a defines at file level meets file b. An alias of a
    (`namespace fs = std::filesystem;`, `using FT = db::FieldType;`, `using b::Scalar;`)
    may stand beside the same alias in b; beside another target of the name, or a use of the name that b does
    not alias, it clashes."""
    defs, _, _ = a
    _, words, aliases = b
    for d in defs:
        if "=" in d:
            name = d.split("=", 1)[0]
            theirs = {x for x in aliases if x.split("=", 1)[0] == name}
            if (theirs and theirs != {d}) or (not theirs and name in words):
                return True
        elif d in words:
            return True
    return False


def write_if_changed(path, text):
    try:
        if open(path, encoding="utf-8").read() == text:
            return
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def write_batch(udir, name, title, batch):
    text = ("/* Made by cmake/Unity.cmake: these files of %s compiled as one. A name\n"
            "   defined in two of them fails here: cmake/Unity.cmake says what to do. */\n" % title)
    for f in batch:
        text += '#include "%s"\n' % os.path.relpath(f, udir)
    path = os.path.join(udir, name)
    write_if_changed(path, text)
    return path


def main():
    request, answer = sys.argv[1], sys.argv[2]
    lines = []
    # A target's files left alone in their folders (the folder's only file, or one whose
    # names meet all its neighbours'): batched again across the target's folders, after them.
    alone = {}
    for line in open(request, encoding="utf-8"):
        fields = line.rstrip("\n").split("\t")
        if len(fields) < 6:
            continue
        key, size, udir, stem, title = fields[:5]
        files = sorted(set(fields[5:]))
        out = []
        for k, batch in enumerate(pack(files, int(size))):
            if len(batch) == 1:
                alone.setdefault(key, (int(size), udir, []))[2].append(batch[0])
                continue
            out.append(write_batch(udir, "%s_%d.cpp" % (stem, k), title, batch))
        if out:
            lines.append("\t".join([key] + out))
    for key, (size, udir, files) in alone.items():
        out = []
        for k, batch in enumerate(pack(sorted(files), size)):
            if len(batch) == 1:
                out.append(batch[0])
            else:
                out.append(write_batch(udir, "%s_folders_%d.cpp" % (re.sub(r"\W", "_", key), k),
                                       "%s from different folders" % key, batch))
        lines.append("\t".join([key] + out))
    write_if_changed(answer, "\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
