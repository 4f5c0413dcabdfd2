// korva-demo-db: writes the demo database to a new file.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "database/demo/DemoDatabase.h"
#include "database/demo/DemoPesagem.h"
#include "database/routines/Routines.h"
#include "platform/core/Format.h"
#include "platform/db/Connect.h"

namespace {

// Turns the command line into demo::Options, an output path and an optional weight-file folder,
// then creates the database and, if a folder was given, reopens it to write the weight files.
// Arguments are checked in full first, so a bad command line ends with status 2 before any
// database work starts. An exception during creation or the weight files ends with status 1.
const char* const kUsage =
    "uso: korva-demo-db --out ARQUIVO [--size small|large|huge] [--seed N] [--today dd/mm/aaaa] [--pesos PASTA]\n"
    "Cria ARQUIVO (que não pode existir) com o esquema de referência e os dados de demonstração.\n"
    "Com --pesos (ou $KORVA_PASTA_PESOS), grava em PASTA os arquivos de peso (.EXP) das balanças\n"
    "para os pedidos dos romaneios pendentes de hoje e de ontem.\n";

int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

// A command-line error: what is wrong, named, then the usage.
int Refuse(const std::string& why) {
    std::fprintf(stderr, "korva-demo-db: %s\n", why.c_str());
    return Usage();
}

// Only plain decimal digits: strtoull would take "-1" as the largest number, a blank
// or a sign in front, and saturate past 64 bits; each would be a seed nobody asked for.
bool ParseSeed(const std::string& v, std::uint64_t& seed) {
    // The largest 64-bit number, 18446744073709551615, has 20 digits. A larger one of the same
    // length, such as 99999999999999999999, passes here and is caught by ERANGE below.
    if (v.empty() || v.size() > 20) return false;
    for (char c : v)
        if (c < '0' || c > '9') return false;
    // strtoull does not clear errno on success, so an old ERANGE would refuse a good seed.
    errno = 0;
    char* end = nullptr;
    seed = std::strtoull(v.c_str(), &end, 10);
    return errno != ERANGE && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
    demo::Options options;
    std::string out;
    // Where the scales' weight files go; the closing window reads the same setting.
    const char* pastaConfigurada = std::getenv("KORVA_PASTA_PESOS");
    // getenv gives null for an unset variable, which std::string cannot take. An empty folder
    // means no weight files, so --pesos with an empty value overrides the variable and turns them
    // off.
    std::string pesos = pastaConfigurada ? pastaConfigurada : "";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // Checked before the value, so an unknown option in last place is reported as unknown, not
        // as lacking a value.
        if (a != "--out" && a != "--size" && a != "--seed" && a != "--today" && a != "--pesos")
            return Refuse("opção desconhecida: " + a);
        if (i + 1 >= argc) return Refuse("a opção " + a + " precisa de um valor");
        std::string v = argv[++i];
        if (a == "--out") {
            out = v;
        } else if (a == "--pesos") {
            pesos = v;
        } else if (a == "--size") {
            if (!demo::ParseSize(v, options.size))
                return Refuse("tamanho inválido para --size: " + v + " (use small, large ou huge)");
        } else if (a == "--seed") {
            if (!ParseSeed(v, options.seed))
                return Refuse("semente inválida para --seed: " + v + " (use um número inteiro de 0 a " +
                              std::to_string(UINT64_MAX) + ")");
        } else {
            // Caught here because the try around the creation starts only after the loop.
            try {
                options.today = core::StrToDate(v);
            } catch (const std::exception&) {
                return Refuse("data inválida para --today: " + v + " (use dd/mm/aaaa)");
            }
        }
    }
    if (out.empty()) return Refuse("falta --out ARQUIVO");
    try {
        database::RegisterRoutines();
        demo::Summary s = demo::CreateDemoDatabase(out, options);
        std::printf("%s: %d empresas, %d clientes, %d romaneios, %d pedidos, %d itens, %d notas, %d CT-e, %d MDF-e\n",
                    out.c_str(), s.companies, s.customers, s.loadLists, s.orders, s.items, s.invoices, s.ctes,
                    s.manifests);
        if (!pesos.empty()) {
            auto engine = db::OpenEngine(out);
            // Takes the same day as the generation, since the files cover load lists pending
            // relative to it.
            int n = demo::EscreveArquivosPeso(*engine, pesos, options.today);
            std::printf("%s: %d arquivos de peso\n", pesos.c_str(), n);
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korva-demo-db: %s\n", e.what());
        return 1;
    }
}
