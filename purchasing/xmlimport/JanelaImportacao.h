#pragma once
// What the import windows of both layout generations share: their in-memory tables, how the
// load's titles, grid rows and carried documents are shown in them, and the grid read back
// into the rows the save takes.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/MemoryTable.h"
#include "platform/ui/Editors.h"
#include "platform/ui/Grids.h"
#include "platform/ui/StdCtrls.h"
#include "purchasing/xmlimport/CargaDocumentoFornecedor.h"
#include "purchasing/xmlimport/GravaImportacao.h"
#include "purchasing/xmlimport/LinhasImportacao.h"
#include "shell/Variant.h"

namespace xmlimport {

// The caption of the import windows' information boxes.
inline constexpr const char* kInformacao = ".:: Informação ::.";

// The item grid's, titles' and carried documents' fields; `adiantamento` adds the titles'
// advance column, which the older window does not have; `notaRemessa` the items' outgoing
// remittance ("NotaRemessa", its key "SequencialNotaSaida"), the purchase quantity, boxes or
// pieces, ICMS reduction and retained-ST format ("QuantidadeCompra", "QtdeCxPc", "ReducaoIcms",
// "FORMATO_ICMS_ST_RETIDO"), the newest window's only.
void DefineTabelasImportacao(db::MemoryTable& itens, db::MemoryTable& titulos, db::MemoryTable& documentos,
                             bool adiantamento, bool notaRemessa = false);
void MostraTitulos(db::MemoryTable& tabela, const TitulosImportacao& t, bool adiantamento);
// The titles as the grid holds them after the user's edits, in the grid's order.
TitulosImportacao TitulosDaGrade(db::DataSet& tabela, bool adiantamento);
// "Inclui Titulo" of a CT-e: a title of 0.00 numbered "0", due on the issue date.
void InsereTituloManual(db::DataSet& tabela, std::int64_t fornecedor, const std::string& razaoSocial,
                        const std::string& vencimento);
// A title's supplier typed or chosen: its name, or "Fornecedor não existe!" raised.
void FornecedorDoTitulo(db::DataSet& tabela);
void MostraLinhas(db::MemoryTable& tabela, const GradeImportacao& g);
void MostraDocumentosRelacionados(db::MemoryTable& tabela, const DocumentoFornecedor& d, std::int64_t empresa);
// The loaded rows in grid order with the PARA codes typed over them.
std::vector<LinhaImportacao> LinhasDaGrade(const GradeImportacao& g, db::DataSet& tabela, std::int64_t empresa);

// The financial distribution of direct-application items: its fields, a row by hand for the
// current item, the descriptions of a typed account and cost object (or their refusals), the
// check before a row is posted ("" when it passes) and the rows as the save takes them.
void DefineDistribuicao(db::MemoryTable& tabela);
void InsereDistribuicaoManual(db::DataSet& tabela, const LinhaImportacao& item);
void ContaDaDistribuicao(db::DataSet& tabela, std::int64_t empresa);
void ObjetoDaDistribuicao(db::DataSet& tabela);
std::string ConfereValorDistribuicao(db::DataSet& tabela);
std::vector<DistribuicaoCusto> DistribuicaoDaGrade(db::DataSet& tabela);

// What the grids' searches read of the window and its current row.
struct ContextoPesquisa {
    std::int64_t empresa = 0, categoria = 0;
    Especie especie = Especie::NFe;
    std::string produtoPara, cfopDe, ufEmitente, ufDestinatario;
    bool excecaoInterestadual = false;
    // The oldest window's typed orders (key 0 of the key list): their items first in kind 0.
    bool itensDasOrdens = false;
    // The NF-e 3.10 window's memo lines ("<year>/<number>"): put under key 0 by the search
    // itself, their items first in kind 0.
    std::vector<std::string> ordens;
    // The distribution row's account (kind 9).
    std::int64_t conta = 0;
    // The invoice's supplier, whose own entity the remittances went to (kind 10).
    std::int64_t fornecedor = 0;
};
// pesquisaPorTipo: the search of a grid column by its kind (0 materials, the typed orders'
// items first with `itensDasOrdens`, 1 entry natures
// allowed for the row, 2 ICMS, 3 IPI, 4 PIS/COFINS situations, 5 the company's warehouses
// keeping the material, 6 suppliers, 7 the units the material converts to, 8 the accounts the
// material's group may charge, 9 the user's active cost objects, only the account's own when
// it has several, 10 the printed storage remittances to the supplier's own entity holding the
// material); the chosen code, "" when cancelled or for another kind.
std::string PesquisaPorTipo(int tipo, const ContextoPesquisa& c);
// The natures kind 1 offers for a row, as the window's CFOP check takes them: the first
// digit the row allows (0 none) or, without one, the kind of nature ("DE", "FE"; "-" any).
std::pair<int, std::string> NaturezasPermitidas(const ContextoPesquisa& c);

// The item grid's search buttons (materials, natures, the three situations and the units on
// their PARA columns) and F3, which opens the current column's search for an NF-e whose codes
// are not the rules'; a code chosen is written into the row (posted but for a material).
// `escolhido` runs with the search's kind after a chosen code is written, before the row is
// posted.
void LigaPesquisasGrade(ui::DBGrid& grade, db::DataSet& itens, std::function<ContextoPesquisa()> contexto,
                        std::function<bool()> automatico, std::function<bool()> nfe,
                        std::function<void(int tipo)> escolhido = nullptr);
// Whether the item grid's current row is of direct application; the distribution then shows
// that material's rows only.
bool ItemDeAplicacaoDireta(db::DataSet& itens);
void FiltraDistribuicaoDoItem(db::DataSet& distribuicao, db::DataSet& itens);
// "Inclui Distribuição Financeira": a row for the current item's material and warehouse.
void IncluiDistribuicaoDoItem(db::DataSet& distribuicao, db::DataSet& itens, const GradeImportacao& g);

// A typed material's rules written into the item grid's current row: its name, receiving
// unit, stock quantity, direct application and warehouse; where the grid has them, its stock
// unit and its factor with the purchase quantity.
void EscreveMaterialNaLinha(db::DataSet& itens, const LinhaImportacao& l);
// Holds a window's flag up while its rows are written by the window itself (not checked).
class Escrevendo {
public:
    explicit Escrevendo(bool& flag) : flag_(flag) { flag_ = true; }
    ~Escrevendo() { flag_ = false; }
    Escrevendo(const Escrevendo&) = delete;
    Escrevendo& operator=(const Escrevendo&) = delete;

private:
    bool& flag_;
};

// The check of a PARA code written into the item grid's row `l` (`campo` one of "CfopPara",
// "IcmsPara", "IpiPara", "CofinsPara", its new value already in `l`): "" when it passes, else
// the message. `anterior`: the older window's CFOP rule (the supplier's CFOP for a CT-e too).
std::string ValidaCodigoPara(const std::string& campo, const LinhaImportacao& l, const ContextoPesquisa& c,
                             bool anterior);
// The item grid's current row: the row the load built at its position, with the codes the
// grid holds typed over it.
LinhaImportacao LinhaDaGrade(const GradeImportacao& g, db::DataSet& tabela);

// ExecutaWS of both windows: the XML read as "NFE" (any other kind a CT-e), and its two
// parties' documents as the windows keep them.
DocumentoFornecedor LeDocumentoJanela(const std::string& xml, const std::string& especie, std::string& cnpjEmitente,
                                      std::string& cnpjDestinatario);
// Whether the entry-tax rules replace what the categories learned, for the entry date; with
// `exigeData` an empty date keeps them off.
bool DecideImpostoAutomatico(const ui::DateEdit& entrada, bool exigeData);

// The issue date the XML gives ("dd/mm/yyyy"), none when it has no valid one.
std::optional<core::TDateTime> DataDocumento(const std::string& ddmmyyyy);

// What the header of a window holds for the save.
struct CabecalhoJanela {
    std::string xml, chave, tipoDocumento;  // tipoDocumento "NFe" or "CTe"
    std::int64_t empresa = 0;
    std::string ufEmpresa;
    const ui::DateEdit* entrada = nullptr;
    const ui::DateEdit* emissao = nullptr;
    std::string categoria;  // as typed
    bool automatico = false;
};
// The save's data of a window: its header, the issuer, the titles and the grid's rows.
DadosImportacao DadosDaJanela(const CabecalhoJanela& c, const EmitenteImportacao& emitente,
                              const TitulosImportacao& titulos, const GradeImportacao& grade, db::MemoryTable& tabela);
// The purchase-order memo of the older window. Its lines name orders as "<year>/<number>",
// the form the save and the distribution read; a document's reference (`xPed`, year in its
// first four characters, number from the sixth on) becomes that line when the order exists,
// "" otherwise (a quotation's number links nothing).
std::string NumeroOrdemCompra(const std::string& referencia);
// The memo after the merge: each distinct line of the memo and of the document's references
// that name an order, once, in ascending order.
std::vector<std::string> ConsolidaOrdensCompra(const std::vector<std::string>& memo,
                                               const std::vector<std::string>& referencias);
// The open orders of the issuer's supplier family in the company, searched: the chosen one's
// line and payment terms, an empty line when the search was cancelled.
struct OrdemPesquisada {
    std::string linha, prazoPagamento;
};
OrdemPesquisada PesquisaOrdemCompra(const std::string& cnpjEmitente, std::optional<core::TDateTime> entrada,
                                    std::int64_t empresa);
// A memo's lines as they stand.
std::vector<std::string> LinhasMemo(ui::Memo& memo);

// The Yes/No question of the save.
bool ConfirmaImportacao(const std::string& pergunta);

// The entry category's search of "..." and F3, the same in the three import windows: the
// chosen category written trimmed into `campo`, or false when none was chosen.
bool PesquisaCategoriaEntrada(ui::Edit& campo);

// What an import window's opener sets (company, its state, kind, key, the issuer's supplier
// code and the XML) and what its load writes of the document's header.
struct AberturaImportacao {
    std::int64_t CodigoEmpresa = 0;
    std::string UfEmpresa, nEspecie, nChaveAcesso;
    std::int64_t codigo_fornecedor = 0;
    std::string XMLDocument1;
    std::string CNPJEmitente, CNPJDestinatario;
    Variant SeqCategoriaEntrada = Variant::Null();
    std::string vTipoDocumento;  // "NFe" or "CTe"
};

// The search context of the older windows' grids: the supplier's CFOP rule for a CT-e too and
// no interstate exception; the current row's material and CFOP.
ContextoPesquisa ContextoPesquisaAnterior(const AberturaImportacao& a, std::int64_t categoria,
                                          const std::string& ufEmitente, db::DataSet& itens);

// The older windows' checks of a PARA code written into the item grid: while `ativo()`, a
// refused code is shown by `recusa(campo, erro)` and the write aborted, the field keeping
// what it held.
void LigaCodigosParaAnterior(db::DataSet& itens, const GradeImportacao& g, std::function<bool()> ativo,
                             std::function<ContextoPesquisa()> contexto,
                             std::function<void(const std::string& campo, const std::string& erro)> recusa);
// A material written into the item grid while `ativo()`: its rules in the row; one not
// available is shown by `recusa` and the row left without material, the edit going on.
// `mostrando` is held up while the row is written; `ordens`, the linked orders that decide
// the material's warehouse and direct application (none without it).
void LigaMaterialAnterior(db::DataSet& itens, const GradeImportacao& g, const std::int64_t& empresa,
                          std::function<bool()> ativo, bool& mostrando,
                          std::function<void(const std::string&)> recusa,
                          std::function<std::vector<std::string>()> ordens = nullptr);
// The maturities grid's supplier: one not registered shown by `recusa` and the write aborted;
// the column's button searches suppliers (kind 6) and writes the chosen one.
void LigaFornecedorTitulos(db::DataSet& titulos, ui::GridColumn& botao, std::function<void(const std::string&)> recusa);
void LigaPesquisaFornecedorTitulo(db::DataSet& titulos, ui::GridColumn& botao);
// The handlers the two above bind, cleared before the window that bound them goes.
void DesligaGradesAnterior(db::DataSet& itens, db::DataSet& titulos);
// "Exclui Titulo" of a CT-e: the current title out; nothing for an NF-e.
void ExcluiTituloCte(db::DataSet& titulos, const std::string& tipoDocumento);
// The linked orders changed: every row of the item grid with a material (with `semMaterial`,
// every row) gets its material's rules again, the orders deciding its warehouse and direct
// application. A row whose material is refused is told through `recusa` and left without
// material. A direct-application row is handed to `direta` (its position in the grid, its
// rules) once it is written. The grid's current row is kept. The caller keeps its checks off.
void RevalidaMateriais(db::DataSet& itens, GradeImportacao& g, std::int64_t empresa,
                       const std::vector<std::string>& ordens, bool semMaterial,
                       const std::function<void(const std::string&)>& recusa,
                       const std::function<void(const LinhaImportacao&)>& direta);
// The distribution grid's searches: the account (kind 8, for the item's material) and the
// cost object (kind 9, for the row's account); a code chosen is written into the row.
void LigaPesquisasDistribuicao(ui::GridTableView& grade, db::DataSet& distribuicao,
                               std::function<ContextoPesquisa()> contexto);
// The rate columns after a PARA situation was written into the item grid's current row: an
// NF-e's rates are the XML's and read-only; a CT-e's may be typed while the situation is taxed
// (type 1), else they are 0 and read-only. `permiteAlterar`: the company lets PIS/COFINS
// rates be typed whatever the situation.
void AjustaAliquotaIcms(db::DataSet& itens, ui::GridColumn& aliquota, bool nfe);
void AjustaAliquotaIpi(db::DataSet& itens, ui::GridColumn& aliquota, bool nfe);
void AjustaAliquotasPisCofins(db::DataSet& itens, ui::GridColumn& pis, ui::GridColumn& cofins, bool nfe,
                              bool permiteAlterar);

// The distribution of a direct-application item's material by what the linked orders charged
// it, one row per account and cost object, each with its description; nothing when the
// material already has rows. `impostos`: the IPI and retained ST are shared too.
void DistribuiCustoMaterialOrdem(db::DataSet& distribuicao, const LinhaImportacao& item,
                                 const std::vector<std::string>& ordens, bool impostos);

// The focus over the item grid's twelve tax columns: without automatic entry taxes each takes
// it in turn and the last ("CofinsDe") keeps it; with them it leaves whichever held it.
void FocoColunasImposto(ui::DBGrid& grade, bool automatico);
// "Regras de Impostos": the entry-tax rules the item grid's current row took.
void MostraRegrasDaLinha(const GradeImportacao& g, db::DataSet& itens);

// The units, the factor and the stock quantity as the item grid shows them (typed by the clerk
// or set by the grid's rules) over the rows read back in grid order; where the grid has them,
// the purchase quantity and the "Agrupar Qtde*" mark ("True") too. A grid without a
// "FatorConversao" column keeps the rows' factors.
void UnidadesDaGrade(std::vector<LinhaImportacao>& linhas, db::DataSet& tabela);
// The retained-ST format each row of the item grid holds ("Formato", chosen from the window's
// list), into the rows the save takes (grid order). A grid without the column keeps the rows'.
void FormatosDaGrade(std::vector<LinhaImportacao>& linhas, db::DataSet& itens);
// The outgoing remittance typed into the item grid's current row: it must be a printed storage
// remittance to the supplier's own entity holding the row's material, whose key the row then
// keeps; an empty number clears the key. "" when it passes, else the refusal (the key cleared).
std::string ValidaNotaRemessa(db::DataSet& itens, std::int64_t fornecedor);
// The remittance keys the grid rows hold, into the rows the save takes (grid order).
void NotasRemessaDaGrade(std::vector<LinhaImportacao>& linhas, db::DataSet& itens);

}  // namespace xmlimport
