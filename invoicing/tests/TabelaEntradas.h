#pragma once
// The entry points linked into the workbench's tests: recording layouts of the
// outgoing-invoice and trade-bill kinds, and one that stops with the silent abort. Each
// records what the list handed it and what the key lists held during the call.
#include <cstdint>
#include <string>
#include <vector>

class TF_Nota_Faturada;

struct ChamadaLayout {
    std::string layout;
    TF_Nota_Faturada** lista = nullptr;
    std::string clausula_in;
    std::vector<std::int64_t> chave0, chave1;
    std::int64_t numero_nota_inicial = 0;
};
extern std::vector<ChamadaLayout> chamadasLayout;

namespace db {
class Query;
}
namespace print {
class TRDprint;
}
// What the recording bank-slip layout saw: the titles of the query it was handed (opened
// there, in its order), the first slip number and the window's job.
struct ChamadaBoleto {
    std::vector<std::int64_t> titulos;
    std::int64_t primeiro = 0;
    print::TRDprint* job = nullptr;
};
extern std::vector<ChamadaBoleto> chamadasBoleto;
