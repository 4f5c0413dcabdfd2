#!/usr/bin/env python3
"""cmake/unity_batches.py on made-up folders: the files it must keep apart, the ones it may
put together, and each batch it writes compiled (with the pair it kept apart compiled as
one, to show the clash is real).

    unity_batches_test.py <c++ compiler>
"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import unity_batches  # noqa: E402

CXX = sys.argv[1] if len(sys.argv) > 1 else "c++"

# name: (files {name: text}, pairs that must share a batch, pairs that must not)
CASES = {
    "the same anonymous helper": (
        {"a.cpp": "namespace { int Helper() { return 1; } }\nint A() { return Helper(); }\n",
         "b.cpp": "namespace { int Helper() { return 2; } }\nint B() { return Helper(); }\n"},
        [], [("a.cpp", "b.cpp")]),
    "a helper another file's call would find": (
        {"a.cpp": "namespace { struct Button { int y = 0; }; }\nint A() { return Button{}.y; }\n",
         "b.cpp": "namespace ui { struct Button { int x = 1; }; }\nusing namespace ui;\n"
                  "int B() { Button b; return b.x; }\n"},
        [], [("a.cpp", "b.cpp")]),
    "namespace aliases of different statements": (
        {"a.cpp": "namespace A_sql { int Q() { return 1; } }\nnamespace sql = A_sql;\nint A() { return sql::Q(); }\n",
         "b.cpp": "namespace B_sql { int R() { return 1; } }\nnamespace sql = B_sql;\nint B() { return sql::R(); }\n"},
        [], [("a.cpp", "b.cpp")]),
    "a constant of each file": (
        {"a.cpp": "constexpr int kLimite = 3;\nint A() { return kLimite; }\n",
         "b.cpp": "constexpr int kLimite = 4;\nint B() { return kLimite; }\n"},
        [], [("a.cpp", "b.cpp")]),
    "the same alias, members, unrelated helpers": (
        {"a.cpp": "#include <filesystem>\nnamespace fs = std::filesystem;\nusing Num = long;\n"
                  "struct S { int f(); };\nint S::f() { return 1; }\n"
                  "namespace { Num Um() { return 1; } }\nbool A() { return fs::exists(\"/\") && Um(); }\n",
         "b.cpp": "#include <filesystem>\nnamespace fs = std::filesystem;\nusing Num = long;\n"
                  "struct T { int f(); };\nint T::f() { return 2; }\n"
                  "namespace { Num Dois() { return 2; } }\nbool B() { return fs::exists(\"/\") && Dois(); }\n"},
        [("a.cpp", "b.cpp")], []),
    "a helper named as another file's members": (
        {"a.cpp": "namespace { int Texto() { return 1; } }\nint A() { return Texto(); }\n",
         "b.cpp": "template <class Campo> int B(const Campo& c, const Campo* p) {\n"
                  "    return c.Texto() + p->Texto() + Campo::Um();\n}\n",
         "c.cpp": "namespace { int Um() { return 4; } }\nint C() { return Um(); }\n"},
        [("a.cpp", "b.cpp"), ("b.cpp", "c.cpp")], []),
    "a helper beside another file's qualified name": (
        {"a.cpp": "namespace k { namespace { int Texto() { return 1; } } int A() { return Texto(); } }\n",
         "k.h": "#pragma once\nnamespace k { int Texto(); }\n",
         "b.cpp": "#include \"k.h\"\nint B() { return k::Texto(); }\n"},
        [("a.cpp", "b.cpp")], []),
    "a constant initialised in parentheses": (
        {"p.h": "#pragma once\nstruct P { constexpr P(int a, int b) : x(a + b) {} int x; };\n",
         "a.cpp": "#include \"p.h\"\nconstexpr P kPagina(6, 8);\nint A() { return kPagina.x; }\n",
         "b.cpp": "#include \"p.h\"\nconstexpr P kPagina(1, 2);\nint B() { return kPagina.x; }\n"},
        [], [("a.cpp", "b.cpp")]),
    "no more than the batch size": (
        {"f%d.cpp" % i: "int F%d() { return %d; }\n" % (i, i) for i in range(10)},
        [("f0.cpp", "f7.cpp")], [("f0.cpp", "f8.cpp")]),
    # Each folder is a request line of its own (a folder per window, a tests/ folder of one
    # file): what a folder leaves alone goes on to a batch of the target's other folders,
    # which keeps the same rule.
    "the files their folders leave alone": (
        {"x/a.cpp": "namespace { int Helper() { return 1; } }\nint A() { return Helper(); }\n",
         "x/b.cpp": "namespace { int Helper() { return 2; } }\nint B() { return Helper(); }\n",
         "y/c.cpp": "int C() { return 3; }\n",
         "z/d.cpp": "namespace { int Helper() { return 4; } }\nint D() { return Helper(); }\n"},
        [("a.cpp", "c.cpp")], [("a.cpp", "b.cpp"), ("b.cpp", "d.cpp")]),
}


def compiles(path):
    r = subprocess.run([CXX, "-std=c++20", "-Wall", "-Werror", "-fsyntax-only", path],
                       capture_output=True, text=True)
    return r.returncode == 0, r.stderr


def main():
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        for n, (name, (files, together, apart)) in enumerate(CASES.items()):
            src = os.path.join(tmp, "src%d" % n)
            out = os.path.join(tmp, "out%d" % n)
            os.makedirs(src)
            paths = {}
            folders = {}
            for f, text in files.items():
                path = paths[os.path.basename(f)] = os.path.join(src, f)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w") as w:
                    w.write(text)
                if f.endswith(".cpp"):
                    folders.setdefault(os.path.dirname(f), []).append(path)
            request = os.path.join(tmp, "req%d.txt" % n)
            with open(request, "w") as w:
                for folder, cpps in sorted(folders.items()):
                    w.write("\t".join(["t", "8", out, "stem_" + (folder or "top"), "t"] + sorted(cpps)) + "\n")
            sys.argv = ["unity_batches.py", request, os.path.join(tmp, "ans%d.txt" % n)]
            unity_batches.main()
            answer = [entry for line in open(os.path.join(tmp, "ans%d.txt" % n)).read().split("\n") if line
                      for entry in line.split("\t")[1:]]
            batch_of = {}
            for i, entry in enumerate(answer):
                if "/out%d/" % n in entry:
                    for line in open(entry):
                        if line.startswith("#include"):
                            batch_of[os.path.basename(line.split('"')[1])] = i
                    ok, err = compiles(entry)
                    if not ok:
                        failures += 1
                        print("FALHOU %s: o lote %s não compila:\n%s" % (name, entry, err))
                else:
                    batch_of[os.path.basename(entry)] = i
            for a, b in together:
                if batch_of[a] != batch_of[b]:
                    failures += 1
                    print("FALHOU %s: %s e %s deviam ir no mesmo lote" % (name, a, b))
            for a, b in apart:
                if batch_of[a] == batch_of[b]:
                    failures += 1
                    print("FALHOU %s: %s e %s deviam ir em lotes diferentes" % (name, a, b))
                # Compiled as one they do clash: the rule keeps apart a real fault.
                both = os.path.join(tmp, "both%d.cpp" % n)
                with open(both, "w") as w:
                    w.write('#include "%s"\n#include "%s"\n' % (paths[a], paths[b]))
                if a.startswith("f"):
                    continue  # kept apart by the size alone
                ok, _ = compiles(both)
                if ok:
                    failures += 1
                    print("FALHOU %s: %s e %s compilam juntos; o caso não mostra nada" % (name, a, b))
            print("%s: %s" % ("ok" if not failures else "..", name))
    if failures:
        sys.exit(1)


if __name__ == "__main__":
    main()
