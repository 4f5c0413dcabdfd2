#pragma once
// The checks and writes of a purchase-invoice header's save (the list's header dataset's
// before-post hook), in their fixed order. Each refusal shows its box and ends in the silent
// abort, so the post does not happen and the row stays in edit; what earlier steps wrote
// into the row stays there. The hook keeps no state: it reads the row and what the list and
// the invoice form hand it in the context, and writes back only the two fields it names.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/db/Query.h"

namespace compras {

// One link of a complement chain (the record the walk back to the first invoice carries).
struct TRetornoNFOrigem {
    std::int64_t codigo_empresa = 0;
    std::int64_t sequencial_nota_entrada = 0;
    std::int64_t cod_cli_for = 0;
    int devolucao = 0;
    std::int64_t Nota_Entrada = 0;
    std::string Serie;
    std::int64_t Nota_Complemento = 0;
    std::string Serie_Complemento;
};

// What the list window and the invoice form hand the hook, read when the row is posted.
struct TContextoGravacaoCabecalho {
    db::Query* nota = nullptr;  // the header row being posted (Q_Nota_Entrada)
    // The list window's.
    std::string fluxoEntrada;           // vFluxoEntrada: "EN" checks the goods reception
    int utilizaNfe = 0;                 // utiliza_nfe
    int tipoAmbiente = 0;               // tipo_ambiente: 1 production
    int codigoPaisEmpresa = 0;          // Q_ConfigKorva.CODIGO_PAIS_EMPRESA
    std::int64_t empresaPosicionada = 0;  // the company positioned in the list's Q_Empresa
    bool* encontrouDivergencia = nullptr;
    bool* exibeMensagem = nullptr;      // v_ExibeMensagem
    // The invoice form's.
    std::string erroChaveAcessoSefaz = "N";
    int nfeProdutorRural = 0;           // vNFE_Produtor_Rural
    int planoContasUnificado = 0;
    int contratoDespesa = 0;
    bool validaOrdemCompraAnimais = false;
    bool formularioVisivel = false;     // the invoice form is showing
    bool notaFechada = false;           // b_conferir_nota reads "&Reabrir Nota"
    std::string rotuloParte = "Fornecedor";           // Label1's caption
    std::string campoParte = "CODIGO_FORNECEDOR";     // the column DBEdit1 is bound to
    bool chaveHabilitada = true;        // DBEdit_ChaveAcessoNFe is enabled
    std::function<bool()> ordensCompraAnimaisVazias;  // qryOrdCompAnimais is empty
    std::function<void(const std::string& controle)> foca;  // focuses a control of the form
    std::function<void()> mostraPaginaItens;               // PageControl1 shows TabSheetItens
};

// Q_Nota_EntradaBeforePost: ends normally (the post goes on) or by the silent abort.
void GravaCabecalho(TContextoGravacaoCabecalho& c);

// From NF back to the first invoice of its complement chain: NF itself when it complements
// nothing stored. A chain that comes back to an invoice already seen stops there.
TRetornoNFOrigem BuscaNFOrigem(const TRetornoNFOrigem& NF);

// True when the row's document model is electronic and the key edit is enabled.
bool ExigeChaveAcesso(db::Query* nota, bool chaveHabilitada);

}  // namespace compras
