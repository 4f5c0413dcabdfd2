// The workbench's tests link no plug-in, so no entry-point table is generated for them:
// this one holds the recording layouts of TabelaEntradas.h.
#include "invoicing/tests/TabelaEntradas.h"

#include "invoicing/invoiced_notes/U_Nota_Faturada.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "shell/EntryPoints.h"
#include "shell/GlobalSessao.h"

// Each layout call appends one entry and nothing in this code empties the list, so a test compares
// against the size it had before or clears it first.
std::vector<ChamadaLayout> chamadasLayout;
std::vector<ChamadaBoleto> chamadasBoleto;

namespace {

// Sorted by NUMERO, so the recorded vector does not depend on the order in which the numbers were
// inserted.
std::vector<std::int64_t> Chave(int chave) {
    auto q = NovaQuery({"SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = " + std::to_string(chave) +
                        " ORDER BY NUMERO"});
    q->Open();
    std::vector<std::int64_t> v;
    for (q->First(); !q->Eof(); q->Next()) v.push_back(q->FieldByName("NUMERO")->AsInteger());
    return v;
}

// The parameter is a reference to pointer, so &F is the address of the caller's own variable, not
// of a local copy. A null F is recorded as an empty clause and number 0.
void Registra(const char* nome, TF_Nota_Faturada*& F) {
    chamadasLayout.push_back({nome, &F, F ? F->clausula_in : "", Chave(0), Chave(1), F ? F->numero_nota_inicial : 0});
}

void TesteNotaSaida(TF_Nota_Faturada*& F) { Registra("TesteNotaSaida", F); }
// Records and marks the notes of key 0 printed, as a layout does once its job printed.
void TesteNotaSaidaImprime(TF_Nota_Faturada*& F) {
    Registra("TesteNotaSaidaImprime", F);
    auto q = NovaQuery({"UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA IN "
                        "(SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)"});
    q->ExecSQL();
}
void TesteNotaSaidaAborta(TF_Nota_Faturada*& F) {
    // Recorded before the abort, because the exception leaves the function at once.
    Registra("TesteNotaSaidaAborta", F);
    core::Abort();
}
void TesteDuplicata(TF_Nota_Faturada*& F) { Registra("TesteDuplicata", F); }
void TesteBoleto(db::Query*& Titulos, print::TRDprint*& RDprint) {
    ChamadaBoleto c;
    c.job = RDprint;
    Titulos->Open();
    for (Titulos->First(); !Titulos->Eof(); Titulos->Next()) {
        c.titulos.push_back(Titulos->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsInteger());
        // Overwritten on each row, so the last title's number remains; with no titles it stays 0.
        c.primeiro = Titulos->FieldByName("NUMERO_PRIMEIRO_BOLETO")->AsInteger();
    }
    chamadasBoleto.push_back(c);
}

template <class T>
entrypoints::Endereco E(T* f) {
    return reinterpret_cast<entrypoints::Endereco>(f);
}

const entrypoints::EntryPoint tabela[] = {
    {"ex_teste_nota_saida", entrypoints::Familia::nota_saida, E(&TesteNotaSaida)},
    {"ex_teste_nota_saida_aborta", entrypoints::Familia::nota_saida, E(&TesteNotaSaidaAborta)},
    {"ex_teste_nota_saida_imprime", entrypoints::Familia::nota_saida, E(&TesteNotaSaidaImprime)},
    {"ex_teste_duplicata", entrypoints::Familia::duplicata, E(&TesteDuplicata)},
    {"ex_teste_boleto", entrypoints::Familia::boleto, E(&TesteBoleto)},
};

}  // namespace

namespace entrypoints {
std::span<const EntryPoint> Tabela() { return tabela; }
}  // namespace entrypoints
