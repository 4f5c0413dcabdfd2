#pragma once
// The pieces every outgoing-invoice form is made of: the text conventions (masks, the
// customer's tax number, the nature-of-operation code, the amount in words in pieces of
// 80), the three small routines each unit binds to its own column and piece length, the
// note's queries, and the blocks whose shape is the same on every form (remarks, the CIF
// freight line and the guard; the guideline prices; the fiscal classifications).
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "layouts/kit/Rodada.h"
#include "platform/db/Query.h"

namespace layouts {

// The platform's float formatting with the user's separators.
std::string Mascara(const char* mascara, double valor);
// A note's number as the forms print it ("000000": six digits at least), every digit kept.
std::string NumeroFormulario(std::int64_t numero);
// A product code as the forms print it: a number in `mascara` (made of '#' only: its digits
// without leading zeros, every digit kept however long), any other text as stored.
std::string CodigoProduto(const char* mascara, const std::string& codigo);
// The customer's tax number: a company's, a person's, or the literal of a foreign one.
std::string DocumentoCliente(const std::string& tipoPessoa, const std::string& cgc);
std::string InscricaoCliente(const TLinha& nota);
// "5101" prints as "5.101".
std::string CodigoNatureza(const std::string& codigo);
// The amount in words, upper case, in pieces of 80 (the empty ones left out).
std::vector<std::string> PedacosExtenso(double valor, std::string& extenso);
// The text broken into lines of at most `n` characters at blanks or tabs (the blank at a
// break is dropped); a word longer than `n` stays whole on its own line.
std::vector<std::string> QuebraTexto(const std::string& texto, int n);
// `texto` cut to its first `n` characters.
std::string Corta(std::string texto, int n);
// The producer of the additional data: the list row's company by its code or name.
std::string Produtor(const TJanelaNotas& janela);
bool Suframa(const TLinha& nota);

// A place on the form; row 0: the form has no such field.
struct TPos {
    int linha = 0, coluna = 0;
};
// The header's fields on a form: the exit mark, the number (and its copy on the stub), the
// nature of operation, the customer's name, tax number, dates, address and town lines.
struct TMapaCabecalho {
    TPos xx{}, numero{}, numeroCanhoto{}, natureza{}, codigoNatureza{}, cliente{}, documento{}, emissao{}, endereco{},
        bairro{}, cep{}, saida{}, cidade{}, fone{}, uf{}, inscricao{}, hora{};
    bool naturezaComp17 = true;  // the nature's description in 17 cpi, else the default pitch
    print::TTipoFonte fonteNumero = print::expandido;
    print::TTipoFonte fonteXX = print::normal;  // the exit mark in the default pitch, or in this font
};
void ImprimeCabecalho(print::TRDprint& job, const TMapaCabecalho& m, const TLinha& nota, std::int64_t numero);

// The routines each unit keeps under its own name, with its column and piece length.
std::string PreencheEsquerdaKit(std::string texto, int n);
void ImprimeObservacaoKit(TPagina& p, const std::string& texto, int coluna, int peca);
void ImprimeTextoCorpoKit(TPagina& p, const std::string& texto, int coluna);

// The note's queries.
std::vector<TLinha> Notas();  // key 0, in number order
std::int64_t EmpresaDaNota(std::int64_t nota);
std::string UfEmpresaDaNota(std::int64_t nota);  // "" without a row
std::vector<TLinha> Parcelas(std::int64_t nota, std::int64_t numero);
std::vector<TLinha> Itens(std::int64_t nota);
std::vector<std::string> Observacoes(std::int64_t nota, bool marchant);
TLinha Parametros();  // the connection's company
std::optional<TLinha> Frete(std::int64_t nota, const std::string& tipoFrete);
std::vector<TLinha> Resumo(std::int64_t nota);
// The table's prices of every product of the note's items, in one statement (a product
// without a price in the table is not there; its price may be null).
std::map<std::int64_t, std::optional<double>> PrecosPauta(std::int64_t nota, std::int64_t tabela);
std::int64_t TabelaPauta();
std::vector<std::string> Classificacoes(std::int64_t nota);  // "code-NCM"
std::string Motorista(std::int64_t romaneio);                 // "" without a driver

// What the kit's run reads once for a block of its notes (of those of key 0, as `Notas` read
// them, `kNotasPorBloco` at a time in the run's order) instead of once a note: each note's
// body, instalments, remarks, ICMS rows, guideline prices and classifications in one
// statement each, the drivers of their loads; the company's parameters and the guideline
// table once a run. The run tells it the note it reaches (`Alcanca`); a block is read when
// the run reaches one of its notes, each statement on the first question, and what was read
// of the block before is dropped, so what it holds is bounded by the block, not the run.
// While one lives (the run makes it on its thread), the queries above answer from it for the
// notes of the block reached; any other note is read on its own as before. Nothing the run
// records changes what these read, but a title renumbered under a negative number (see
// `NotaGravada`).
class TLeiturasDaRodada {
public:
    static constexpr std::size_t kNotasPorBloco = 200;

    TLeiturasDaRodada();
    ~TLeiturasDaRodada();
    TLeiturasDaRodada(const TLeiturasDaRodada&) = delete;
    TLeiturasDaRodada& operator=(const TLeiturasDaRodada&) = delete;
    static TLeiturasDaRodada* Atual();
    // The notes of a block of the runs made from now on on any thread (0: `kNotasPorBloco`);
    // tests make it small.
    static void NotasPorBloco(std::size_t n);

    // The run's notes, once its list is read.
    void Notas(const std::vector<TLinha>& notas);
    // The run reaches its note of this place in its order (before printing it).
    void Alcanca(std::size_t indice);
    // After a note was recorded under `numero`: a negative number moves the first hyphen of
    // its titles' numbers, from which the instalments take theirs, so they are read again.
    void NotaGravada(std::int64_t numero);

    // Each answers none for a note not of the block reached (a body taken once already: none).
    std::optional<std::vector<TLinha>> Itens(std::int64_t nota);
    std::optional<std::vector<TLinha>> Parcelas(std::int64_t nota, std::int64_t numero);
    std::optional<std::vector<std::string>> Observacoes(std::int64_t nota, bool marchant);
    std::optional<std::vector<TLinha>> Resumo(std::int64_t nota);
    std::optional<std::map<std::int64_t, std::optional<double>>> PrecosPauta(std::int64_t nota, std::int64_t tabela);
    std::optional<std::vector<std::string>> Classificacoes(std::int64_t nota);
    std::optional<std::string> Motorista(std::int64_t romaneio);
    const TLinha& Parametros();
    std::int64_t TabelaPauta();

private:
    struct TDados;
    std::unique_ptr<TDados> d_;
    TLeiturasDaRodada* anterior_;
};

// Freight of the totals block: "0,00" unless the company prints it or its price is of type 1.
std::string FreteTotais(const TNotaImpressa& n, const TLinha& parametros, const std::vector<TLinha>& itens);

// The remarks at `coluna`, the empty row when fewer than `vazioAbaixo` body lines are used,
// the CIF freight line, then the guard.
template <class ImprimeObservacao>
void ObservacoesFreteGuarda(TNotaImpressa& n, int coluna, int limite, ImprimeObservacao imprimeObservacao,
                            int vazioAbaixo = 19) {
    TPagina& p = n.pagina;
    p.linha++;
    for (const std::string& o : Observacoes(n.nota.Chave("SEQUENCIAL_NOTA_SAIDA"),
                                            n.janela.marchant))
        imprimeObservacao(o);
    if (p.linhasCorpo < vazioAbaixo) p.linha++;
    if (n.nota.Numero("FRETE") > 0) {
        p.linhasCorpo++;
        p.job.Imp(p.linha, coluna,
                  "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ " +
                      Mascara("#,###,##0.00", n.nota.Numero("FRETE")));
    }
    VerificaCorpo(p, limite);
}

// The guideline-price list: entries whose price is above the item's, at most 12, in three
// list columns of four rows.
struct TMapaPauta {
    int linhaRotulo, colunaRotulo;  // "Pauta Fiscal:"
    int linhaCabecalho;             // "Produto   Valor Pauta"
    int primeiraLinha, ultimaLinha; // entries of a list column
    int codigo[3], preco[3];        // code and price position of each list column
    int linhaVolta;                 // the row counter after a full list column
    bool cabecalhoEmTodas;          // every list column has its heading
};
// `itens`: the note's (`Itens(nota)`).
void ImprimePauta(TPagina& p, std::int64_t nota, const std::vector<TLinha>& itens, const TMapaPauta& mapa);

// The totals' two rows at five columns: ICMS base and tax, the substitution's base and tax
// (or "0,00" on a form that prints none), the products; the freight text, "0,00", the
// accessory expenses, the IPI and the note's total.
struct TMapaTotais {
    int linha1, linha2;
    int colunas[5];
    bool substituicao;
};
void ImprimeTotais(print::TRDprint& job, const TMapaTotais& m, const TLinha& nota, const std::string& frete);

// The carrier's two rows (name, freight type, plate in 12 cpi, tax number; address, town,
// state, registration) and the volumes' row (count when not 0, kind, mark, gross and net
// weight in "###.00"). The carrier's tax number prints as stored unless the form masks it.
struct TMapaTransporte {
    int linha, razao, tipoFrete, placa, cgc;
    int linhaEndereco, endereco, cidade, uf, inscricao;
    int linhaVolumes, quantidade, especie, marca, bruto, liquido;
    std::string (*documento)(const TLinha& nota) = nullptr;
};
void ImprimeTransporte(print::TRDprint& job, const TMapaTransporte& m, const TLinha& nota);

// The ICMS summary from `linha` down, one row each: the nature's code, base, remark
// (left-aligned in `larguraObservacao`), tax and rate at the five columns.
struct TMapaResumo {
    int linha;
    int colunas[5];
    int larguraObservacao;
};
// Returns the rows printed.
int ImprimeResumo(print::TRDprint& job, std::int64_t nota, const TMapaResumo& mapa);

// An instalment's row: the title's number, due date and value (right-aligned in 10).
struct TMapaParcela {
    int numero, vencimento, valor;
};

// The plant forms' stub row (issue date, customer, total, number) and colvera's copy of the
// product list for the load below it: its heading row (customer, number, issue date), then a
// row per product from the row after the next. Outgoing, standalone and return forms alike.
struct TMapaCanhotoPlanta {
    int emissao, cliente, valor, numero;
};
inline constexpr TMapaCanhotoPlanta kCanhotoPlanta{.emissao = 20, .cliente = 36, .valor = 90, .numero = 118};
struct TMapaCopiaCarga {
    int linha, cliente, numero, emissao;
    int codigo, descricao, peso, unitario, total;
};
inline constexpr TMapaCopiaCarga kCopiaColvera{.linha = 70,
                                               .cliente = 11,
                                               .numero = 75,
                                               .emissao = 114,
                                               .codigo = 9,
                                               .descricao = 17,
                                               .peso = 101,
                                               .unitario = 108,
                                               .total = 122};

// The rows of a statement of a unit's own query file, with its binds.
std::vector<TLinha> Consulta(const std::vector<std::string>& texto,
                             const std::vector<std::pair<const char*, db::Value>>& binds);

// Binds named values of their own types on a query.
void AtribuiBinds(db::Query& q, const std::vector<std::pair<const char*, db::Value>>& binds);

// Entries a row of `colunas` at a time on the rows given; the rest is not printed.
void ImprimeLista(print::TRDprint& job, const std::vector<std::string>& entradas, const std::vector<int>& linhas,
                  const std::vector<int>& colunas);
// Classifications, `porLinha` a row on the rows given, at most 8.
void ImprimeClassificacoes(TPagina& p, std::int64_t nota, const std::vector<int>& linhas,
                           const std::vector<int>& colunas);

}  // namespace layouts
