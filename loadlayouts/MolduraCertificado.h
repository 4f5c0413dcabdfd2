#pragma once
// What every load certificate and transit guide builds on: the kind of products that
// picks its page, the stamp of the printed document on the lots behind it, the product
// line, and the chunks of an observation printed in the product area.
#include <string>
#include <string_view>
#include <vector>

class TF_CertificadoInspecao;
namespace print {
class TRDprint;
}

// The selection (key 0) or the order of the report's current row.
enum class EscopoCertificado { Selecao, Pedido };

// 1 when the first answer of the products' kind is edible, 0 otherwise (a product without
// the flag is inedible); without products the error box "Não há produtos para
// imprimir!" and the silent abort, before anything is stamped or printed.
int TipoProdutosCertificado(TF_CertificadoInspecao& Form, EscopoCertificado escopo);
// The same without the message: -1 when there are no products.
int TipoProdutosOuNenhum(TF_CertificadoInspecao& Form, EscopoCertificado escopo);

// "G" for the transit guide (item 0 of the document radio group), "C" otherwise.
std::string LetraDocumento(const TF_CertificadoInspecao& Form);

// The document printed (letter and NumeroDocumento) written on the lots of the selection,
// or of the current report row's order and product, made under the order company's
// inspection number. It opens no transaction of its own. A form's program tags go on the
// cursor (`etiqueta`, "PRG# 6111") and on the UPDATE (`etiquetaUpdate`) when given.
void CarimbaLotes(TF_CertificadoInspecao& Form, EscopoCertificado escopo, std::string_view etiqueta = {},
                  std::string_view etiquetaUpdate = {});

// Where a layout prints the product line.
struct ColunasProduto {
    int descricao = 0, peso = 0, quantidade = 0, natureza = 0;
};
struct TotaisPagina {
    double peso = 0, quantidade = 0;
};
// DESCRICAO, PESO (",0.000" in 15 columns), QUANTIDADE (",0.00" in 10) and
// NATUREZA_VOLUME of the report's current row at the row given, in [comp17], each column
// moved by the offset; the row's weight and quantity are added to the page's totals.
void ImprimeLinhaProduto(TF_CertificadoInspecao& Form, print::TRDprint& rd, int linha, const ColunasProduto& colunas,
                         int deslocamento, TotaisPagina& totais);

// The observation in chunks of the width given, each trimmed and made one line; a chunk
// exists when the text reaches its first character (so one character makes one chunk).
std::vector<std::string> PedacosObservacao(std::string_view texto, int largura);
