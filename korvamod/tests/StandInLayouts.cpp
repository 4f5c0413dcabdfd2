// Layouts of the certificate families that print a little, stamp the lots as the real ones
// do and record what the window handed them; two of them stop half-way after stamping.
#include "korvamod/tests/StandInLayouts.h"

#include "loadlayouts/MolduraCertificado.h"
#include "loadlayouts/U_CertificadoInspecao.h"
#include "loadlayouts/U_CertificadoInspecaoAvulsa.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "shell/EntryPoints.h"
#include "shell/GlobalSessao.h"

// Keeps a record of what the window passed to a certificate layout, so tests can compare it later.
// The load layouts first call Registra, which appends a snapshot to chamadasCarga, and only then
// stamp the lots and print; the two standalone layouts print one text and record nothing. The list
// is shared by the whole test program and is not emptied here, so entries stay in call order until
// someone clears them.
std::vector<ChamadaCarga> chamadasCarga;

namespace {

// Must run before the layout changes the window: the counters, flags and print job are copied as
// they were handed over. Key list 0 is read back from the database in ascending order, so the
// recorded keys do not depend on insertion order.
void Registra(const char* nome, TF_CertificadoInspecao& w) {
    ChamadaCarga c;
    c.layout = nome;
    auto q = NovaQuery({"SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY NUMERO"});
    q->Open();
    for (; !q->Eof(); q->Next()) c.chave0.push_back(q->FieldByName("NUMERO")->AsInteger());
    c.linhasRelatorio = w.Q_Relatorio->RecordCount();
    c.contagem = w.QuantidadeDocumentos;
    c.comestivel = w.layout_comestivel;
    c.col = w.Col;
    c.numero = w.NumeroDocumento;
    c.checou = w.ChecouDiversos;
    c.jobAberto = w.RDprint1.Aberto();
    c.linhasJob = w.RDprint1.TamanhoQteLinhas();
    c.colunasJob = w.RDprint1.TamanhoQteColunas();
    c.consignatarioIni = w.Consignatario_Ini;
    chamadasCarga.push_back(c);
}

// The product loop of the frame: one line a row, the totals kept, DIVERSOS decided.
void Corpo(TF_CertificadoInspecao& w) {
    TotaisPagina totais;
    int linha = 5;
    db::Query& q = *w.Q_Relatorio;
    // The loop header has no step because the row advances inside the body, before
    // VerificaDiversos, which therefore sees the query already on the next row or at its end.
    for (q.First(); !q.Eof();) {
        ImprimeLinhaProduto(w, w.RDprint1, linha++, {5, 60, 80, 95}, 0, totais);
        q.Next();
        w.Total_Quantidade = w.Total_Formulario_Qtde = totais.quantidade;
        w.Total_Peso = w.Total_Formulario_Peso = totais.peso;
        w.VerificaDiversos();
    }
}

}  // namespace

void TesteCertificadoCarga(TF_CertificadoInspecao*& F) {
    Registra("TesteCertificadoCarga", *F);
    TipoProdutosCertificado(*F, EscopoCertificado::Selecao);
    CarimbaLotes(*F, EscopoCertificado::Selecao);
    Corpo(*F);
}

void TesteGuiaCarga(TF_CertificadoInspecao*& F) {
    Registra("TesteGuiaCarga", *F);
    CarimbaLotes(*F, EscopoCertificado::Selecao);
    Corpo(*F);
}

void TesteCertificadoErro(TF_CertificadoInspecao*& F) {
    Registra("TesteCertificadoErro", *F);
    CarimbaLotes(*F, EscopoCertificado::Selecao);
    // By now the call is recorded and the lots are stamped, so the exception leaves both a
    // half-printed job and stamps behind.
    F->RDprint1.Imp(5, 5, "METADE");
    throw core::Exception("Falha do layout no meio da impressão.");
}

void TesteCertificadoRecusa(TF_CertificadoInspecao*& F) {
    Registra("TesteCertificadoRecusa", *F);
    CarimbaLotes(*F, EscopoCertificado::Selecao);
    F->RDprint1.Imp(5, 5, "METADE");
    core::ShowAndAbort("Layout recusou a impressão.", core::MsgKind::Error);
}

void TesteCertificadoAvulso(TF_CertificadoInspecaoAvulsa*& F) { F->RDprint1.Imp(1, 1, "AVULSO"); }
void TesteGuiaAvulsa(TF_CertificadoInspecaoAvulsa*& F) { F->RDprint1.Imp(1, 1, "GUIA AVULSA"); }
