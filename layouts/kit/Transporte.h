#pragma once
// The carry-over of a body over further forms, one for every form that has one, its
// differences as data (`TRegraTransporte`): the units a form holds, how its pages are
// counted, the carried and brought lines' label, mask and column, the rows of a further
// form and the marks a form that goes on prints in its totals and carrier boxes.
//
// A line opens one row on; on a form after a carried one it first takes the amount brought
// ("DE TRANSPORTE") on a row of its own, once there is an amount. A form is full when its
// units reach what it holds (one less on a form that opened with the amount brought) and the
// document is longer than a form: the amount to carry ("A TRANSPORTAR") goes on the next row
// and, while forms are left of the count, the marks, the unit's break (its footer, `Novapagina`,
// the next header) and the further form's row. Past the count the lines go on on the same form.
// A form that counts its body lines instead breaks as soon as a line passes its limit
// (`QuebraNoLimite`).
#include <functional>
#include <string>
#include <vector>

namespace print {
class TRDprint;
}

namespace layouts {

struct TRotuloTransporte {
    int coluna = 0;
    const char* texto = "";    // before the amount
    const char* mascara = "";  // the amount's
    // A form that prints the amount at a column of its own, right-aligned in `largura`
    // (0: right after the text, as the mask writes it).
    int colunaValor = 0, largura = 0;
};

struct TMarcaTransporte {
    int linha, coluna;
    std::string texto;
};

struct TRegraTransporte {
    int porPagina = 0;    // the units a form holds
    int paginasPor = 0;   // the units the page count is reckoned by (0: porPagina)
    TRotuloTransporte aTransportar, deTransporte;
    bool trazNegativo = false;  // the amount brought also when below zero (not zero)
    bool soComTotal = false;    // QuebraNoLimite, Carrega, Traz: both lines only once there is an amount
    bool trazidoOcupa = true;   // the amount brought takes one of the form's units
    int linhaContinuacao = 0;   // the row counter on a further form before its first line
    std::vector<TMarcaTransporte> marcas;  // on a form that goes on
};

// One step of a carry-over, as it printed.
struct TPassoTransporte {
    enum class Tipo { Item, DeTransporte, ATransportar, Quebra } tipo = Tipo::Item;
    int linha = 0;     // Item, DeTransporte, ATransportar: the print row
    int item = -1;     // Item: the row's index
    double total = 0;  // DeTransporte, ATransportar: the running total
    int pagina = 0;    // Quebra: the form it ends (from 1) of `paginas`
    int paginas = 0;
};

// The units divided by what a page holds, raised to the next whole number.
int PaginasTransporte(int unidades, int porPagina);

class TTransportador {
public:
    // `job` null: the steps are only planned (`Passos`).
    TTransportador(const TRegraTransporte& regra, int unidades, print::TRDprint* job = nullptr);

    int Paginas() const { return paginas_; }
    double Total() const { return total_; }

    // Before a line: one row on, the amount brought first where it is due.
    void AbreLinha(int& linha);
    // The line's units and value.
    void Conta(int unidades, double valor);
    // A full form (of a document `longo`: longer than a form) carried over; `quebra` is the
    // unit's break with the form it ends and the count.
    void FechaSeCheia(int& linha, bool longo, const std::function<void(int pagina, int paginas)>& quebra);
    // The forms that count their body lines instead of their pages: once `contadas` pass
    // what a form holds, the amount carried on the line's own row, the marks, the unit's
    // break, and on the further form's next row the amount brought at once; the line then
    // prints on the row after it, the brought line and itself counted.
    void QuebraNoLimite(int& linha, int& contadas, const std::function<void(int pagina, int paginas)>& quebra);
    // The two lines on their own, for a form that breaks by its own rule: the amount to
    // carry on `linha`, the amount brought on `linha`. True when printed.
    bool Carrega(int linha);
    bool Traz(int linha);
    // Planning: an item line at `linha`.
    void Item(int linha, int indice) { passos_.push_back({TPassoTransporte::Tipo::Item, linha, indice, 0, 0, 0}); }
    const std::vector<TPassoTransporte>& Passos() const { return passos_; }

    std::string TextoATransportar() const;
    std::string TextoDeTransporte() const;

private:
    void ImprimeRotulo(int linha, const TRotuloTransporte& rotulo, const std::string& texto) const;

    const TRegraTransporte& r_;
    print::TRDprint* job_;
    int paginas_, restantes_, pagina_ = 0, unidades_ = 0, trazido_ = 0;
    bool transportar_ = false;
    double total_ = 0;
    std::vector<TPassoTransporte> passos_;
};

}  // namespace layouts
