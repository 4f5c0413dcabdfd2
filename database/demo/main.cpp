// korva-demo-db: writes the demo database to a new file.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "database/demo/DemoDatabase.h"
#include "database/routines/Routines.h"
#include "platform/core/Format.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "uso: korva-demo-db --out ARQUIVO [--size small|large|huge] [--seed N] [--today dd/mm/aaaa]\n"
                 "Cria ARQUIVO (que não pode existir) com o esquema de referência e os dados de demonstração.\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    demo::Options options;
    std::string out;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") return Usage(), 0;
        if (i + 1 >= argc) return Usage();
        std::string v = argv[++i];
        if (a == "--out") {
            out = v;
        } else if (a == "--size") {
            if (!demo::ParseSize(v, options.size)) return Usage();
        } else if (a == "--seed") {
            char* end = nullptr;
            options.seed = std::strtoull(v.c_str(), &end, 10);
            if (v.empty() || *end) return Usage();
        } else if (a == "--today") {
            try {
                options.today = core::StrToDate(v);
            } catch (const std::exception&) {
                return Usage();
            }
        } else {
            return Usage();
        }
    }
    if (out.empty()) return Usage();
    try {
        database::RegisterRoutines();
        demo::Summary s = demo::CreateDemoDatabase(out, options);
        std::printf("%s: %d empresas, %d clientes, %d romaneios, %d pedidos, %d itens, %d notas, %d CT-e, %d MDF-e\n",
                    out.c_str(), s.companies, s.customers, s.loadLists, s.orders, s.items, s.invoices, s.ctes,
                    s.manifests);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korva-demo-db: %s\n", e.what());
        return 1;
    }
}
