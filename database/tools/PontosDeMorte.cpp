// Kill points, preloaded into a program (LD_PRELOAD) on either engine: it counts the
// statements that change the database as each begins (the embedded engine's steps that
// write; on a PostgreSQL server the INSERT, UPDATE, DELETE and MERGE sent through libpq),
// and
//   KORVA_MATA_NA_ESCRITA=N    kills the process (SIGKILL: nothing flushed, nothing
//                              rolled back by the program) as the N-th begins;
//   KORVA_ESCRITAS_CONTADAS=F  writes the count to F when the program ends on its own.
// A session killed at every such point shows whether each document it writes is written
// whole or not at all (host/scripts/PontosDeMorte.cmake).
#include <dlfcn.h>
#include <signal.h>
#include <sqlite3.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <utility>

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

void Escrita() {
    const long n = ++escritas;
    if (n == MataNa()) raise(SIGKILL);
}

// A statement's text that changes rows: its first word past blanks, comments and
// parentheses (a WITH that holds one too).
bool Escreve(const char* sql) {
    if (!sql) return false;
    std::string t;
    for (const char* c = sql; *c; ++c) t += static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    size_t i = 0;
    for (;;) {
        while (i < t.size() && (std::isspace(static_cast<unsigned char>(t[i])) || t[i] == '(')) ++i;
        if (t.compare(i, 2, "--") == 0) {
            i = t.find('\n', i);
            if (i == std::string::npos) return false;
        } else if (t.compare(i, 2, "/*") == 0) {
            i = t.find("*/", i);
            if (i == std::string::npos) return false;
            i += 2;
        } else {
            break;
        }
    }
    for (const char* w : {"INSERT", "UPDATE", "DELETE", "MERGE"})
        if (t.compare(i, std::char_traits<char>::length(w), w) == 0) return true;
    if (t.compare(i, 4, "WITH") == 0)
        for (const char* w : {" INSERT ", " UPDATE ", " DELETE "})
            if (t.find(w, i) != std::string::npos) return true;
    return false;
}

// The statements each connection prepared, by name, and whether they write.
std::mutex preparados_m;
std::map<std::pair<const void*, std::string>, bool> preparados;

template <class F>
F Real(const char* nome) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, nome));
}

}  // namespace

// libpq's, declared here so the shim needs no library of its own: PGconn and PGresult stay
// opaque, Oid is libpq's unsigned int.
struct pg_conn;
struct pg_result;

extern "C" int PQsendPrepare(pg_conn* conn, const char* nome, const char* sql, int n, const unsigned* tipos) {
    using F = int (*)(pg_conn*, const char*, const char*, int, const unsigned*);
    static const F real = Real<F>("PQsendPrepare");
    {
        std::lock_guard<std::mutex> g(preparados_m);
        preparados[{conn, nome ? nome : ""}] = Escreve(sql);
    }
    return real(conn, nome, sql, n, tipos);
}

extern "C" pg_result* PQprepare(pg_conn* conn, const char* nome, const char* sql, int n, const unsigned* tipos) {
    using F = pg_result* (*)(pg_conn*, const char*, const char*, int, const unsigned*);
    static const F real = Real<F>("PQprepare");
    {
        std::lock_guard<std::mutex> g(preparados_m);
        preparados[{conn, nome ? nome : ""}] = Escreve(sql);
    }
    return real(conn, nome, sql, n, tipos);
}

extern "C" int PQsendQueryPrepared(pg_conn* conn, const char* nome, int n, const char* const* valores,
                                   const int* tamanhos, const int* formatos, int formato) {
    using F = int (*)(pg_conn*, const char*, int, const char* const*, const int*, const int*, int);
    static const F real = Real<F>("PQsendQueryPrepared");
    bool escreve = false;
    {
        std::lock_guard<std::mutex> g(preparados_m);
        auto it = preparados.find({conn, nome ? nome : ""});
        escreve = it != preparados.end() && it->second;
    }
    if (escreve) Escrita();
    return real(conn, nome, n, valores, tamanhos, formatos, formato);
}

extern "C" pg_result* PQexecPrepared(pg_conn* conn, const char* nome, int n, const char* const* valores,
                                     const int* tamanhos, const int* formatos, int formato) {
    using F = pg_result* (*)(pg_conn*, const char*, int, const char* const*, const int*, const int*, int);
    static const F real = Real<F>("PQexecPrepared");
    bool escreve = false;
    {
        std::lock_guard<std::mutex> g(preparados_m);
        auto it = preparados.find({conn, nome ? nome : ""});
        escreve = it != preparados.end() && it->second;
    }
    if (escreve) Escrita();
    return real(conn, nome, n, valores, tamanhos, formatos, formato);
}

extern "C" int PQsendQueryParams(pg_conn* conn, const char* sql, int n, const unsigned* tipos,
                                 const char* const* valores, const int* tamanhos, const int* formatos, int formato) {
    using F = int (*)(pg_conn*, const char*, int, const unsigned*, const char* const*, const int*, const int*, int);
    static const F real = Real<F>("PQsendQueryParams");
    if (Escreve(sql)) Escrita();
    return real(conn, sql, n, tipos, valores, tamanhos, formatos, formato);
}

extern "C" pg_result* PQexec(pg_conn* conn, const char* sql) {
    using F = pg_result* (*)(pg_conn*, const char*);
    static const F real = Real<F>("PQexec");
    if (Escreve(sql)) Escrita();
    return real(conn, sql);
}

extern "C" int sqlite3_step(sqlite3_stmt* st) {
    using Step = int (*)(sqlite3_stmt*);
    static const Step real = reinterpret_cast<Step>(dlsym(RTLD_NEXT, "sqlite3_step"));
    if (st && !sqlite3_stmt_readonly(st)) Escrita();
    return real(st);
}
