// Kill points, preloaded into a program (LD_PRELOAD) that uses the embedded engine: it
// counts the statements that change the database as each begins, and
//   KORVA_MATA_NA_ESCRITA=N    kills the process (SIGKILL: nothing flushed, nothing
//                              rolled back by the program) as the N-th begins;
//   KORVA_ESCRITAS_CONTADAS=F  writes the count to F when the program ends on its own.
// A session killed at every such point shows whether each document it writes is written
// whole or not at all (host/scripts/PontosDeMorte.cmake).
#include <dlfcn.h>
#include <signal.h>
#include <sqlite3.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<long> escritas{0};

long MataNa() {
    static const long n = [] {
        const char* v = std::getenv("KORVA_MATA_NA_ESCRITA");
        return v && *v ? std::atol(v) : 0L;
    }();
    return n;
}

__attribute__((destructor)) void GravaContagem() {
    const char* arquivo = std::getenv("KORVA_ESCRITAS_CONTADAS");
    if (!arquivo || !*arquivo) return;
    if (FILE* f = std::fopen(arquivo, "w")) {
        std::fprintf(f, "%ld\n", escritas.load());
        std::fclose(f);
    }
}

}  // namespace

extern "C" int sqlite3_step(sqlite3_stmt* st) {
    using Step = int (*)(sqlite3_stmt*);
    static const Step real = reinterpret_cast<Step>(dlsym(RTLD_NEXT, "sqlite3_step"));
    if (st && !sqlite3_stmt_readonly(st)) {
        long n = ++escritas;
        if (n == MataNa()) raise(SIGKILL);
    }
    return real(st);
}
