#pragma once
// What every standalone certificate and transit guide shares: the edible check, the item
// line, and the band of the compact forms (items with page breaks and page totals handed
// to the window, then the observation as a separator and chunks or joined into lines with
// filler), each page closed by the member's footer. A layout never opens or closes the
// window's job: it prints on RDprint1 and returns.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "edoc/window/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

namespace layouts::certificado {

using TJanela = TF_Rel_Nota_Avulsa_Certificado_Inspecao;

// 1 for the edible pages, any other value for the inedible ones; `etiqueta` is the form's
// program tag ("/*PRG#8156*/ ") or empty. A note without a registered product shows "Não
// há produtos para imprimir!" and aborts silently, before anything is printed.
int Comestivel(TJanela& w, std::string_view etiqueta);
// The flag of an open edible check: 1 when any of its rows is edible, else its first row's.
int ComestivelDaNota(db::Query& q);

// The band's numbers: weight ",0.000" in 15 columns, quantity ",0.00" in 10.
std::string Peso(double valor);
std::string Quantidade(double valor);

// Columns of an item line, before the form's shift; a form that names its products by
// code and plant (`CODIGO_PRODUTO_SIF`) gives that column too.
struct TColunas {
    int descricao, peso, quantidade, natureza;
    int codigo = 0;
};
// The item line of the row Q_Relatorio stands on.
void ImprimeItem(TJanela& w, int linha, int desvio, const TColunas& c);

// The compact forms' band: first item row, capacity, shift, item columns, the mark's
// column at an item break (before the shift).
struct TFaixaCompacta {
    int r0, n, s;
    TColunas colunas;
    int continua = 125;
};

// The separator and up to three chunks of the remarks; the marks' columns of the breaks
// before the separator and before each chunk.
struct TSeparador {
    int largura, coluna;
    int peca, colunaPeca;
    int continuaSeparador;
    std::array<int, 3> continuaPecas;
};

class TMoldura {
public:
    TMoldura(TJanela& w, TFaixaCompacta p, std::function<void()> rodape);

    // Every item of Q_Relatorio, from its first row; after each the first consignee and
    // destination and the page's sums go to the window, then VerificaDiversos.
    void Itens();
    // The separator scheme, then the last page's footer.
    void ObservacaoSeparador(const TSeparador& s);
    // The remarks joined into "OBS: " lines of `peca` characters filled with asterisks,
    // asterisk lines down to the band's end, then the last page's footer. A guide first
    // breaks a full band when the memo has lines.
    void ObservacaoJunta(int peca, int colunaPeca, bool guia);

    int Linha() const { return linha_; }
    bool Cheia() const { return linha_ - p_.r0 >= p_.n; }

private:
    // Footer, the mark at the last item row (when `continua` is not negative), new page.
    void Quebra(int continua);
    void Imprime(int coluna, const std::string& texto);

    TJanela& w_;
    TFaixaCompacta p_;
    std::function<void()> rodape_;
    int linha_ = 0;
    int ultimaLinha_ = 0;
    double somaQuantidade_ = 0, somaPeso_ = 0;
};

// The memo's whole text, line breaks as CR LF.
std::string TextoMemo(TJanela& w);

}  // namespace layouts::certificado
