#pragma once
// Closing, reopening and writing off a purchase invoice without the form: the checks answer
// the refusal's text (empty: it passes), the evaluation says which situation the database's
// validation leaves, and the write steps put a stored invoice in its new situation, each in
// one transaction. The invoice form runs the same checks and evaluation around its own save.
#include <cstdint>
#include <string>

#include "platform/core/DateTime.h"

namespace compras {

// What the validation left: open mandatory divergences, open warnings, and the situation
// they give ("D" "DIVERGÊNCIAS", "V" "ADVERTÊNCIAS", "F" "FECHADA").
struct TAvaliacaoNota {
    bool divergencias = false;
    bool advertencias = false;
    std::string situacao;
    std::string descricao;
};

// The part of the text after its last "|" (empty without one).
std::string ExtraiSituacaoSefaz(const std::string& texto);

// The tax authority's answer for the key ("...AUTORIZADA..." or "<code>|<situation>").
std::string SituacaoChaveSefaz(std::int64_t empresa, const std::string& especie, const std::string& chave);
// The refusal of an answer that is not an authorisation ("" when it is one).
std::string RecusaSituacaoSefaz(const std::string& numeroNota, const std::string& chave, const std::string& resposta);
// The recipient's manifest of type 1 registered once for the key (the block commits itself
// unless an import's transaction covers it).
void RegistraManifesto(std::int64_t empresa, const std::string& especie, const std::string& chave, bool importacao);

// A finished inventory counted after the entry ("Fechar" or "Reabrir").
std::string RecusaInventario(std::int64_t nota, const std::string& operacao);
// A closed ICMS/IPI or PIS/COFINS assessment of the entry's period (reopening).
std::string RecusaApuracaoFechada(std::int64_t nota, std::int64_t empresa);
// Approved payable titles (reopening; only with "aprovacao_pagamento" 1 and ORIGEM M, D or R).
// Fills key list 10 with the invoice's titles.
std::string RecusaTitulosAprovados(std::int64_t nota, std::int64_t empresa, const std::string& origem);
// The invoice's return batches put in key list 80; false when it has none.
bool ListaLotesDevolucao(std::int64_t nota);
// The end marks of the batches in key list 80: now and the user (closing) or emptied.
void MarcaLotesDevolucao(bool finaliza);
// What a reopen undoes besides the situation: the item lines in the titles' remarks, the
// batches' and the reception's end marks. Runs inside the caller's transaction.
void DesfazMarcasFechamento(std::int64_t nota, std::int64_t numeroNota, const std::string& serie);

// VALIDAR_NOTA, the item lines into the titles' remarks, then the counts of what is open.
TAvaliacaoNota AvaliaNota(std::int64_t nota);

// The write steps on a stored invoice, each in one transaction (joined when one runs).
// Closing: the return batches marked finished, the evaluation written as the situation.
TAvaliacaoNota FechaNota(std::int64_t nota);
// Reopening: the marks undone, "A" with the write-off columns emptied.
void ReabreNota(std::int64_t nota);
// The direct write-off of warnings: "F" with the user, the server's time and the reason.
// Refused (the text) while a mandatory divergence is open or without a reason.
std::string BaixaDivergencias(std::int64_t nota, const std::string& justificativa);

// A pending request to write the invoice's warnings off through the workflow.
void PedeBaixaWorkflow(std::int64_t nota);

// Refusals of the write-off.
constexpr const char* kSemPermissaoBaixa =
    "ATENÇÃO! Usuário sem permissão para Baixar Divergência!\rVerifique em Parâmetros de Materiais, aba Compras, "
    "sub-aba Usuários!";
constexpr const char* kDivergenciaObrigatoria = "É necessário resolver todas as divergências do tipo \"Obrigatório!\"";
constexpr const char* kDivergenciaObrigatoriaWorkflow =
    "Para baixar divergências pelo workflow é necessário resolver todas as divergências do tipo \"Obrigatório!\"";
constexpr const char* kRecepcaoFisica = "Não é possível baixar divergências do tipo Recepção Física.";

}  // namespace compras
