#pragma once
// The full-page load certificates that keep rows at the foot of the product area for the
// observation (the quarvio plants, rivalta, pelunda): the page kind by the products of the
// order the host left current, a stamp on each product row's lots, the product lines, the
// observation under the first page's products and again at the foot of the last page,
// lines of "x" between, and on every page a lower block with that page's totals. A layout
// is its two page maps and, where its form differs, a hook.
#include <functional>
#include <string>

#include "platform/core/DateTime.h"

class TF_CertificadoInspecao;

namespace certificados {

// A place on the form; a row of 0 leaves the slot out.
struct TPosicao {
    int linha = 0, coluna = 0;
};

// One page kind: its product area, the product line and the lower block's slots.
struct TMapaReservado {
    int r0 = 0, n = 0;
    // The product line; the fill and observation lines start at `descricao` too.
    int descricao = 0, peso = 0, quantidade = 0, natureza = 0;
    TPosicao notas, serie, pesoPagina, quantidadePagina, graus;
    TPosicao pontoEmbarque, remetente, marca, consignatario, estabelecimento, embarcador, transporte, destino;
    TPosicao horaLacre, numeroLacre, vias;
    TPosicao local, dia, mes, ano;
};

// Where a lower block ends its page: at a break among the products, at a break of the
// closing's observation lines, or at the end of the certificate.
enum class TFimPagina { Produtos, Observacao, Final };

struct TCampoBloco {
    TPosicao pos;
    std::string texto;
};
// The lower block as it is about to print; a hook may change a text or a place.
struct TBlocoInferior {
    TCampoBloco notas, serie, pesoPagina, quantidadePagina, graus;
    TCampoBloco pontoEmbarque, remetente, marca, consignatario, estabelecimento, embarcador, transporte, destino;
    TCampoBloco horaLacre, numeroLacre, vias;
    TCampoBloco local, dia, mes, ano;
    // The consignee or destination is the clerk's typed text.
    bool consignatarioDigitado = false, destinoDigitado = false;
};

// What the certificate takes once, from the first row and the typed edits.
struct TValoresInicio {
    std::string consignatario, embarcador, remetente;
    core::TDateTime data = 0;
};

// The issue date without a typed one: the first row's invoice date, or today; `Parametro`
// prints the first when the company's IMPRIME_DADOS_CERTIFICADO is 1 and today otherwise,
// typed date or not.
enum class TDataEmissao { Relatorio, Hoje, Parametro };
// The memo trimmed before the order's observation is joined, or as typed.
enum class TObservacao { MemoAparado, MemoComoDigitado };

struct TCertificadoReservado {
    TMapaReservado comestivel, naoComestivel;
    const char* transporte = "PLACAS";  // the column after "ROD: "
    TDataEmissao data = TDataEmissao::Relatorio;
    TObservacao observacao = TObservacao::MemoAparado;
    const char* formatoAno = "yyyy";
    std::string etiqueta;        // the stamp's cursor tag
    std::string etiquetaUpdate;  // a second tag on the stamp's UPDATE, when the form has one
    // After the kind query answered, before anything is stamped or printed.
    std::function<void(TF_CertificadoInspecao&)> geometria;
    std::function<void(TF_CertificadoInspecao&, bool comestivel, TValoresInicio&)> inicio;
    std::function<void(TF_CertificadoInspecao&, bool comestivel, TFimPagina, TBlocoInferior&)> bloco;
};

// Prints the certificate on RDprint1; without products "Não há produtos para imprimir!"
// and the silent abort, before anything is set, stamped or printed.
void ImprimeCertificadoReservado(TF_CertificadoInspecao& Form, const TCertificadoReservado& c);

// The observation's width on these forms.
inline constexpr int kLarguraObservacao = 120;
// Rows kept for an observation of that many characters: one per started 120, at most
// eight; none for an empty one, nor for a longer one, whose lines then follow the last
// product directly, over further pages, until it is all printed.
int LinhasReservadas(int tamanho);

}  // namespace certificados
