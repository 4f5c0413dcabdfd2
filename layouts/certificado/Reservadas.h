#pragma once
// The full-page forms' band: items from the first item row, the remarks in rows reserved
// at the foot of the band (one per line width, eight at most) with lines of "x" between
// the last item and them, and the footer below the band on every page with that page's own
// sums. The remarks come once under the first page's items and again at the foot of the
// last page when the items run past them.
#include <functional>

#include "layouts/certificado/Moldura.h"

namespace layouts::certificado {

struct TBandaReservada {
    int r0;          // first item row
    int capacidade;  // rows of the band
    int desvio;      // added to every column
    TColunas colunas;
    int largura = 120;  // of a remark line and a filler line
};

// Remarks beyond eight lines are cut, so every print ends.
inline constexpr int kLinhasObservacao = 8;

// Where a footer ends its page: at a break among the items, at a break after them, or at
// the end of the document.
enum class TFimPagina { Itens, Observacao, Final };
using TRodapeReservado = std::function<void(double peso, double quantidade, TFimPagina fim)>;

// Prints every page; `rodape` ends a page with its weight and quantity sums.
void ImprimeReservadas(TJanela& w, const TBandaReservada& b, const TRodapeReservado& rodape);

// One print's walk over the band, for the forms that end it their own way: the items with
// their page breaks and the first page's remarks, the sums of the page, the remark lines.
class TCorridaReservada {
public:
    TCorridaReservada(TJanela& w, const TBandaReservada& b, TRodapeReservado rodape);
    // Every item; a page breaks before an item that would reach row `limite`.
    void Itens(int limite);
    // Footer, first item row, new page, sums 0.
    void Quebra(TFimPagina onde);
    void LinhaObservacao();
    void Filler(int coluna);

    const TBandaReservada b;
    const int fim;  // the first row below the band
    int linha;
    int itens = 0;
    double peso = 0, quantidade = 0;
    std::string observacao;
    const int reservadas, inicio, itensPrimeiraPagina;

private:
    TJanela& w_;
    TRodapeReservado rodape_;
};

// The remarks' reserved rows for a text: one per started line of `largura`.
int LinhasReservadas(const std::string& observacao, int largura);

// The remarks as the band takes them: the memo trimmed, cut at eight lines of `largura`.
std::string ObservacaoReservada(TJanela& w, int largura);

}  // namespace layouts::certificado
