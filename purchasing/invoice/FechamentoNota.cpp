#include "purchasing/invoice/FechamentoNota.h"

#include <memory>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "purchasing/ConsultaVinculada.h"
#include "purchasing/invoice/FechamentoNota.sql.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"

namespace compras {

namespace {

using vinculos::Bind;
using vinculos::Prepara;

bool Tem(const std::vector<std::string>& texto, std::int64_t nota) {
    return vinculos::Abre(texto, {{"SEQUENCIAL_NOTA", vinculos::Chave(nota)}})->FieldByName("TOTAL")->AsInteger() > 0;
}

db::Database& Conexao() {
    auto q = NovaQuery();
    db::Database* d = q->Database();
    if (!d) throw core::Exception("Database not assigned: " + q->DatabaseName());
    return *d;
}

void GravaSituacao(std::int64_t nota, const std::string& situacao, const db::Value& usuario, const db::Value& data,
                   const db::Value& justificativa) {
    vinculos::Executa(FechamentoNota_sql::GravaSituacao,
                      {{"SITUACAO", vinculos::Texto(situacao)},
                       {"USUARIO_BAIXA_DIVERGENCIA", usuario, db::FieldType::String},
                       {"DATA_BAIXA_DIVERGENCIA", data, db::FieldType::DateTime},
                       {"JUSTIFICATIVA_BAIXA_DIVERGEN", justificativa, db::FieldType::String},
                       {"SEQUENCIAL_NOTA", vinculos::Chave(nota)}});
}

}  // namespace

std::string ExtraiSituacaoSefaz(const std::string& texto) {
    const size_t p = texto.rfind('|');
    return p == std::string::npos ? "" : texto.substr(p + 1);
}

std::string SituacaoChaveSefaz(std::int64_t empresa, const std::string& especie, const std::string& chave) {
    auto q = vinculos::Abre(FechamentoNota_sql::SituacaoChave,
                            {{"pn_cod_empresa", vinculos::Texto(std::to_string(empresa))},
                             {"pv_tipo_consulta", vinculos::Texto(core::UpperCase(especie))},
                             {"pv_chave", vinculos::Texto(chave)}});
    return q->FieldByName("VV_RETORNO")->AsString();
}

std::string RecusaSituacaoSefaz(const std::string& numeroNota, const std::string& chave, const std::string& resposta) {
    if (resposta.find("AUTORIZADA") != std::string::npos) return "";
    return "Nota de Entrada " + numeroNota + ", Chave de Acesso " + chave +
           " não pode ser fechada, pois encontra-se com a situação na sefaz de: " + ExtraiSituacaoSefaz(resposta) + "!";
}

void RegistraManifesto(std::int64_t empresa, const std::string& especie, const std::string& chave, bool importacao) {
    if (!vinculos::Abre(FechamentoNota_sql::HistoricoManifesto, {{"chave", vinculos::Texto(chave)}})->IsEmpty()) return;
    vinculos::Executa(importacao ? FechamentoNota_sql::ManifestoSemCommit : FechamentoNota_sql::ManifestoComCommit,
                      {{"pv_manifesto_tipo", vinculos::Texto("1")},
                       {"pv_tipo_consulta", vinculos::Texto(core::UpperCase(especie))},
                       {"pv_chave", vinculos::Texto(chave)},
                       {"pv_codigo_empresa", vinculos::Texto(std::to_string(empresa))},
                       {"pv_justificativa", db::Value(), db::FieldType::String}});
}

std::string RecusaInventario(std::int64_t nota, const std::string& operacao) {
    std::vector<std::string> texto = FechamentoNota_sql::Inventario;
    const auto& data =
        operacao == "Fechar" ? FechamentoNota_sql::InventarioFechar : FechamentoNota_sql::InventarioReabrir;
    texto.insert(texto.end(), data.begin(), data.end());
    auto q = vinculos::Abre(texto, {{"P_SEQUENCIAL_NOTA_ENTRADA", vinculos::Chave(nota)}});
    if (q->IsEmpty()) return "";
    return "Atenção! Não é possível " + operacao + " a Nota pois existe o Inventário " +
           q->FieldByName("ID_INVENTARIO")->AsString() + " finalizado com data posterior a data de Entrada da Nota.";
}

std::string RecusaApuracaoFechada(std::int64_t nota, std::int64_t empresa) {
    auto q = vinculos::Abre(FechamentoNota_sql::ApuracaoFechada,
                            {{"CODIGO_EMPRESA", vinculos::Chave(empresa)}, {"SEQUENCIAL", vinculos::Chave(nota)}});
    const bool icms = q->FieldByName("APURACAO_ICMS_IPI")->AsInteger() > 0;
    const bool pis = q->FieldByName("APURACAO_PIS_COFINS")->AsInteger() > 0;
    if (icms && pis)
        return "Não é possível reabrir a nota porque as Apurações ICMS/IPI e PIS/COFINS deste período já estão fechadas. "
               "Por favor, reabra as apurações para prosseguir com a reabertura da Nota!";
    if (icms)
        return "Não é possível reabrir a nota porque a Apuração ICMS/IPI deste período já está fechada. Por favor, reabra "
               "a apuração para prosseguir com a reabertura da Nota!";
    if (pis)
        return "Não é possível reabrir a nota porque a Apuração PIS/COFINS deste período já está fechada. Por favor, "
               "reabra a apuração para prosseguir com a reabertura da Nota!";
    return "";
}

std::string RecusaTitulosAprovados(std::int64_t nota, std::int64_t empresa, const std::string& origem) {
    const db::Value aprovacao = LeConfiguracao("APROVACAO_PAGAMENTO").ToValue();
    if (!(aprovacao.IsInteger() ? aprovacao.Integer() == 1 : aprovacao.IsFloat() && aprovacao.Float() == 1)) return "";
    if (origem != "M" && origem != "D" && origem != "R") return "";
    LimpaClausulaIn(10);
    bool necessitaAprovacao = false;
    auto titulos = vinculos::Abre(FechamentoNota_sql::TitulosNota, {{"SEQUENCIAL_NOTA", vinculos::Chave(nota)}});
    const bool temTitulos = !titulos->IsEmpty();
    for (; !titulos->Eof(); titulos->Next()) {
        if (titulos->FieldByName("NECESSITA_APROVACAO")->AsInteger() == 1) necessitaAprovacao = true;
        InsereClausulaIn(10, Variant(titulos->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger()));
    }
    if (!temTitulos) return "";
    const bool aprovados = !vinculos::Abre(FechamentoNota_sql::TitulosAprovados, {})->IsEmpty();
    if (!aprovados) return "";
    auto p = vinculos::Abre(FechamentoNota_sql::ParametrosFinanceiro, {{"codigo_empresa", vinculos::Chave(empresa)}});
    const std::int64_t a = p->FieldByName("APROVA_TITULO_FECHAMENTO_NOTA")->AsInteger();
    const std::int64_t criador = p->FieldByName("PERMITE_APROVACAO_CRIADOR")->AsInteger();
    bool recusa = false;
    if (a == 0 && criador == 0 && !necessitaAprovacao) recusa = true;
    else if (a == 0 && criador == 1 && necessitaAprovacao)
        recusa = vinculos::Abre(FechamentoNota_sql::Aprovador, {})->IsEmpty();
    if (!recusa) return "";
    return "Os títulos a pagar dessa nota já passaram por aprovação financeira! Por favor efetue o cancelamento da "
           "aprovação para depois reabrir a nota!";
}

bool ListaLotesDevolucao(std::int64_t nota) {
    auto q = vinculos::Abre(FechamentoNota_sql::LotesDevolucao, {{"SEQUENCIAL_NOTA", vinculos::Chave(nota)}});
    if (q->IsEmpty()) return false;
    LimpaClausulaIn(80);
    for (; !q->Eof(); q->Next()) InsereClausulaIn(80, Variant(q->FieldByName("ID_LOTE_DEVOLUCAO")->AsInteger()));
    return true;
}

void MarcaLotesDevolucao(bool finaliza) {
    vinculos::Executa(finaliza ? FechamentoNota_sql::FinalizaLotes : FechamentoNota_sql::ReabreLotes, {});
}

void DesfazMarcasFechamento(std::int64_t nota, std::int64_t numeroNota, const std::string& serie) {
    vinculos::Executa(FechamentoNota_sql::ApagaItensObservacao, {{"SEQUENCIAL_NOTA", vinculos::Chave(nota)}});
    if (ListaLotesDevolucao(nota)) MarcaLotesDevolucao(false);
    vinculos::Executa(FechamentoNota_sql::ReabreRecepcao, {{"NOTA_ENTRADA", db::Value(numeroNota)},
                                                           {"SERIE", vinculos::Texto(serie), db::FieldType::String}});
}

TAvaliacaoNota AvaliaNota(std::int64_t nota) {
    vinculos::Executa(FechamentoNota_sql::ValidarNota, {{"SEQUENCIAL_NOTA", vinculos::Chave(nota)}});
    vinculos::Executa(FechamentoNota_sql::ConcatenaItensObservacao, {{"SEQUENCIAL_NOTA", vinculos::Chave(nota)}});
    TAvaliacaoNota a;
    a.divergencias = Tem(FechamentoNota_sql::Divergencias, nota);
    a.advertencias = Tem(FechamentoNota_sql::Advertencias, nota);
    if (a.divergencias) {
        a.situacao = "D";
        a.descricao = "DIVERGÊNCIAS";
    } else if (a.advertencias) {
        a.situacao = "V";
        a.descricao = "ADVERTÊNCIAS";
    } else {
        a.situacao = "F";
        a.descricao = "FECHADA";
    }
    return a;
}

TAvaliacaoNota FechaNota(std::int64_t nota) {
    db::Transaction t(Conexao());
    if (ListaLotesDevolucao(nota)) MarcaLotesDevolucao(true);
    TAvaliacaoNota a = AvaliaNota(nota);
    GravaSituacao(nota, a.situacao, {}, {}, {});
    t.Commit();
    return a;
}

void ReabreNota(std::int64_t nota) {
    db::Transaction t(Conexao());
    auto c = vinculos::Abre(FechamentoNota_sql::Cabecalho, {{"SEQUENCIAL_NOTA", vinculos::Chave(nota)}});
    DesfazMarcasFechamento(nota, c->FieldByName("NOTA_ENTRADA")->AsInteger(), c->FieldByName("SERIE")->AsString());
    GravaSituacao(nota, "A", {}, {}, {});
    t.Commit();
}

std::string BaixaDivergencias(std::int64_t nota, const std::string& justificativa) {
    if (justificativa.empty()) return "Justificativa inválida !";
    db::Transaction t(Conexao());
    vinculos::Executa(FechamentoNota_sql::ValidarNota, {{"SEQUENCIAL_NOTA", vinculos::Chave(nota)}});
    if (Tem(FechamentoNota_sql::Divergencias, nota)) return kDivergenciaObrigatoria;
    vinculos::Executa(
        FechamentoNota_sql::BaixaDireta,
        {{"JUSTIFICATIVA_BAIXA_DIVERGEN", vinculos::Texto(justificativa)}, {"SEQUENCIAL_NOTA", vinculos::Chave(nota)}});
    t.Commit();
    return "";
}

void PedeBaixaWorkflow(std::int64_t nota) {
    vinculos::Executa(FechamentoNota_sql::PedidoWorkflow,
                      {{"ID", db::Value(ProximaSequencia("KORVA_MAT.SQ_APROVACAO_DIVERG_WORKFLOW"))},
                       {"SEQUENCIAL_NOTA", vinculos::Chave(nota)},
                       {"DATA", db::Value(DataHoraServidor()), db::FieldType::DateTime},
                       {"USUARIO", vinculos::Texto(UsuarioAtual())}});
}

}  // namespace compras
