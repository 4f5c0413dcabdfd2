// The document manager's tests link no plug-in, so no entry-point table is generated for
// them: this one holds certificate and guide layouts that print a little and record what
// the window handed them.
#include "edoc/tests/TabelaCertificados.h"

#include "edoc/window/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "shell/EntryPoints.h"

std::vector<ChamadaCertificado> chamadasCertificado;

namespace {

void Registra(const char* nome, TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F) {
    ChamadaCertificado c{nome, &F};
    if (F) {
        c.linhas = F->RDprint1.TamanhoQteLinhas();
        c.colunas = F->RDprint1.TamanhoQteColunas();
        c.lpp = F->RDprint1.TamanhoQteLPP();
        c.cpp = F->RDprint1.FonteTamanhoPadrao();
        c.aberto = F->RDprint1.Aberto();
        c.comestivel = F->layout_comestivel;
        c.linhasRelatorio = F->Q_Relatorio->RecordCount();
        c.temCodigoProdutoSif = F->Q_Relatorio->FindField("CODIGO_PRODUTO_SIF") != nullptr;
    }
    chamadasCertificado.push_back(c);
}

// As the certificate layouts walk the report query: one line per product, the running sums
// in the window's fields, VerificaDiversos after each row, the remarks on one line.
void Corpo(TF_Rel_Nota_Avulsa_Certificado_Inspecao& w) {
    db::Query& q = *w.Q_Relatorio;
    q.First();
    w.Consignatario_Ini = q.FieldByName("CONSIGNATARIO")->AsString();
    w.Destino_Ini = q.FieldByName("DESTINO")->AsString();
    double quantidade = 0, peso = 0;
    int linha = 5;
    while (!q.Eof()) {
        w.RDprint1.Imp(linha++, 5, q.FieldByName("DESCRICAO")->AsString());
        quantidade += q.FieldByName("QUANTIDADE")->AsFloat();
        peso += q.FieldByName("PESO")->AsFloat();
        q.Next();
        w.Total_Quantidade = quantidade;
        w.Total_Peso = peso;
        w.VerificaDiversos();
    }
    w.RDprint1.Imp(linha, 5, TF_Rel_Nota_Avulsa_Certificado_Inspecao::RemoveChar(w.Memo1->Text()));
}

void TesteCertificado(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F) {
    Registra("TesteCertificado", F);
    Corpo(*F);
    F->ImprimeTotaisCertificadoSanitario();
}
void TesteGuiaTransito(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F) {
    Registra("TesteGuiaTransito", F);
    Corpo(*F);
    F->ImprimeTotaisGuiaTransitoAstrelo();
}
// A layout that fails half-way, after it printed.
void TesteGuiaQuebra(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F) {
    Registra("TesteGuiaQuebra", F);
    Corpo(*F);
    throw core::Exception("Falha no layout");
}

template <class T>
entrypoints::Endereco E(T* f) {
    return reinterpret_cast<entrypoints::Endereco>(f);
}

const entrypoints::EntryPoint tabela[] = {
    {"ex_teste_certificado", entrypoints::Familia::certificado_sanitario, E(&TesteCertificado)},
    {"ex_teste_guia_transito", entrypoints::Familia::guia_transito, E(&TesteGuiaTransito)},
    {"ex_teste_guia_quebra", entrypoints::Familia::guia_transito, E(&TesteGuiaQuebra)},
};

}  // namespace

namespace entrypoints {
std::span<const EntryPoint> Tabela() { return tabela; }
}  // namespace entrypoints
