#pragma once
// The run of a standalone-invoice layout on pre-printed forms (invoices typed by hand,
// ORIGEM 'M'), without a firm's name: what it takes from the owner (the print dialog,
// found by name, for the forms that confirm first), the routing of a whole run by the
// highest company of the selection, the invoices of key 0 in one print job, the body
// guard, the queries and the blocks the plant forms share.
//
// An invoice is recorded ('I', its titles under its number, the company's series at that
// number) only after the job's Fechar() said printed, one transaction each; a preview
// closed, a failed delivery, the guard or an error record nothing and put no partial form
// on paper.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "layouts/kit/Blocos.h"
#include "layouts/kit/Rodada.h"
#include "platform/print/RDprint.h"

namespace ui {
class Component;
class PrintDialog;
}  // namespace ui

namespace layouts::avulsa {

// What the run takes from the owner, read once when it starts.
struct TJanelaAvulsa {
    ui::PrintDialog* dialogo = nullptr;  // the owner's PrintDialog1 (a confirming form only)
    print::TRDprint* job = nullptr;
};
// A missing job, or a missing PrintDialog1 on a form that confirms, is refused by name
// before anything opens.
TJanelaAvulsa LeJanela(ui::Component* owner, print::TRDprint* job, bool confirma);

// One invoice on its job: its number, the row counter and the lines its guard counts.
struct TPaginaAvulsa {
    print::TRDprint& job;
    const TLinha& nota;
    std::int64_t numero = 0;
    int linha = 0;
    int linhasCorpo = 0;
};

struct TLayoutAvulsa {
    std::string nome;  // as the load's refusal names it
    // The fields it prints from the invoice query, refused when the layout is loaded if a
    // column is missing or a field lies outside the form (layouts/kit/Campos.h).
    std::vector<TCampo> campos;
    TGeometria geometria;
    bool setup = true;       // the printer set-up after Abrir
    bool confirma = false;   // the owner's print dialog confirms the run first
    bool previa = false;     // the job opens in the preview
    bool semEmpresa = false; // also the invoices of a company that is not registered
    // Prints one invoice (its pages); raises EGuardaCorpo when its body is too long.
    std::function<void(TPaginaAvulsa&)> imprime;
};

// The whole run: every standalone invoice of key 0 in one job.
void ImprimeAvulsas(const TJanelaAvulsa& janela, const TLayoutAvulsa& layout);

// --- the router ---
using TRamo = void (*)(ui::Component* AOwner, print::TRDprint* RDprint);
// The highest company of key 0 (0 when empty).
std::int64_t EmpresaDaSelecao();
// On the first route of that company the branch prints the whole run with the router's
// own arguments and the call ends with the silent abort; without one it returns.
void Roteia(ui::Component* owner, print::TRDprint* job, const std::vector<std::pair<std::int64_t, TRamo>>& rotas);

// --- the statements ---
std::vector<TLinha> NotasAvulsas(bool semEmpresa);  // key 0, ORIGEM 'M'
std::vector<TLinha> Itens(std::int64_t nota);
std::vector<TLinha> ItensDoTipo(std::int64_t nota, const std::string& tipo);  // 'P' or 'S'
// Each line with its own unit and its kind (TIPO).
std::vector<TLinha> ItensUnidadeDaLinha(std::int64_t nota);
// The instalments under the names the recording gives them with `numero`.
std::vector<TLinha> Titulos(std::int64_t nota, std::int64_t numero);
std::vector<std::string> ObservacoesIcms(std::int64_t nota);
std::vector<std::string> Classificacoes(std::int64_t nota);  // "code-NCM"
// The invoice's services: their total, highest ISS rate and the ISS its taxes hold.
struct TIss {
    double totalServicos = 0, aliquota = 0, valor = 0;
};
TIss Iss(std::int64_t nota);

// A printed invoice is recorded unless it is printed ('I') already.
bool SeraGravada(const TLinha& nota);
struct TGravacaoAvulsa {
    std::int64_t nota = 0, empresa = 0;
    std::int64_t numero = 0;
};
// 'I', the titles renamed and the company's series at the number: one transaction.
void GravaAvulsa(db::Database& banco, const TGravacaoAvulsa& g);

// --- the text conventions ---
// The pieces of `n` characters from positions 1, 1 + n, ..., at most `maximo`, the empty
// ones left out.
std::vector<std::string> Pedacos(const std::string& texto, int n, int maximo);
// A line's description as the forms print it: accents removed, its lines joined.
std::string Descricao(const TLinha& item);
// The producer of the additional data: a fixed name for companies 2 and 6, else the
// company's own.
std::string ProdutorAvulsa(const TLinha& nota);
// "MERCADORIA PRODUZIDA POR ... SIF ..." when the company has a SIF, else "".
std::string LinhaProdutor(const TLinha& nota);
// The CIF freight line ("" unless freight 1 with an amount).
std::string LinhaFreteCif(const TLinha& nota);

// --- the blocks of the plant forms ---
// Instalment k (from 0) at its row and the columns of its number, due date and amount.
struct TPosTitulo {
    int linha, numero, vencimento, valor;
};
void ImprimeTitulos(print::TRDprint& job, const std::vector<TLinha>& titulos, const std::vector<TPosTitulo>& posicoes);

// The item columns, the remarks' pieces and columns of the body.
struct TMapaCorpo {
    int primeiraLinha;  // the row above the first item row
    int codigo, descricao, quantidade, classificacao, situacao, unidade, peso, unitario, larguraUnitario, total, icms,
        ipi;               // classificacao, ipi 0: the form has none
    int pecaCorpo, colunaCorpo;  // the body remark: two pieces
    // Each ICMS remark: three pieces, the first at colunaIcms, the others at colunaIcmsDemais.
    int pecaIcms, colunaIcms, colunaIcmsDemais;
    int colunaFrete;
};
// The unit's right-justify routine (PreencheEsquerda or CompletaEsquerda).
using TPreenche = std::string (*)(const std::string& texto, int n);
// The items (a description over up to four rows of 50), one row on, the remarks, a blank
// row while fewer than 19 lines are used, the CIF freight line and the guard of 20.
void ImprimeCorpo(TPaginaAvulsa& p, const TMapaCorpo& m, const std::vector<TLinha>& itens, TPreenche preenche);

struct TMapaTransporteAvulsa {
    TPos razao, tipoFrete, placa, cgc, endereco, cidade, uf, inscricao, volumes, especie, bruto, liquido;
    const char* mascaraPeso;
    bool placaComp12;
};
void ImprimeTransporteAvulsa(print::TRDprint& job, const TMapaTransporteAvulsa& m, const TLinha& nota);
// Its fields where the map places them.
std::vector<TCampo> CamposTransporteAvulsa(const TMapaTransporteAvulsa& m);

// The classifications, four to a row on the rows given (at most 8).
void ImprimeClassificacoesAvulsa(print::TRDprint& job, std::int64_t nota, const std::vector<int>& linhas,
                                 const std::vector<int>& colunas);

}  // namespace layouts::avulsa
