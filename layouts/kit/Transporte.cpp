// The one carry-over of a body over further forms (Transporte.h).
#include "layouts/kit/Transporte.h"

#include "layouts/kit/Blocos.h"
#include "platform/core/Decimal.h"
#include "platform/print/RDprint.h"

namespace layouts {

// Keeps a body's running total over its forms, prints the carried and brought lines, and notes
// each as a step, so a plan can be made without a job. A line goes through AbreLinha, Conta and
// FechaSeCheia in that order; they share the unit count, the total and the flag that an amount is
// still to be brought. QuebraNoLimite, Carrega and Traz leave that flag alone. Page counts round
// up: 21 units at 10 a form give 3.
int PaginasTransporte(int unidades, int porPagina) {
    return porPagina > 0 ? (unidades + porPagina - 1) / porPagina : 0;
}

// `regra` is held by reference, so it must outlive this object.
TTransportador::TTransportador(const TRegraTransporte& regra, int unidades, print::TRDprint* job)
    : r_(regra),
      job_(job),
      paginas_(PaginasTransporte(unidades, regra.paginasPor ? regra.paginasPor : regra.porPagina)),
      restantes_(paginas_) {}

std::string TTransportador::TextoATransportar() const {
    return std::string(r_.aTransportar.texto) + Mascara(r_.aTransportar.mascara, total_);
}

std::string TTransportador::TextoDeTransporte() const {
    return std::string(r_.deTransporte.texto) + Mascara(r_.deTransporte.mascara, total_);
}

void TTransportador::ImprimeRotulo(int linha, const TRotuloTransporte& rotulo, const std::string& texto) const {
    if (!job_) return;
    if (!rotulo.colunaValor) {
        job_->Imp(linha, rotulo.coluna, texto);
        return;
    }
    job_->Imp(linha, rotulo.coluna, rotulo.texto);
    job_->Imp(linha, rotulo.colunaValor, PreencheEsquerdaKit(Mascara(rotulo.mascara, total_), rotulo.largura));
}

// While no amount is due the flag stays set, and the brought line waits for a later call. When it
// is due and `linha` comes in as 9, the label takes row 10 and the item gets row 11.
void TTransportador::AbreLinha(int& linha) {
    linha++;
    const bool traz = r_.trazNegativo ? total_ != 0 : total_ > 0;
    if (!transportar_ || !traz) return;
    ImprimeRotulo(linha, r_.deTransporte, TextoDeTransporte());
    passos_.push_back({TPassoTransporte::Tipo::DeTransporte, linha, -1, total_, 0, 0});
    trazido_ = 1;
    transportar_ = false;
    linha++;
}

void TTransportador::Conta(int unidades, double valor) {
    unidades_ += unidades;
    total_ = core::DecimalValue(total_ + valor);
}

void TTransportador::FechaSeCheia(int& linha, bool longo,
                                  const std::function<void(int pagina, int paginas)>& quebra) {
    const int trazido = r_.trazidoOcupa ? trazido_ : 0;
    // With 10 units a form and the brought line occupying one, the form is full at 9.
    if (unidades_ < r_.porPagina - trazido || !longo) return;
    transportar_ = true;
    linha++;
    ImprimeRotulo(linha, r_.aTransportar, TextoATransportar());
    passos_.push_back({TPassoTransporte::Tipo::ATransportar, linha, -1, total_, 0, 0});
    if (restantes_ == 0) return;
    pagina_++;
    if (job_)
        for (const TMarcaTransporte& m : r_.marcas) job_->Imp(m.linha, m.coluna, m.texto);
    passos_.push_back({TPassoTransporte::Tipo::Quebra, 0, -1, total_, pagina_, paginas_});
    if (quebra) quebra(pagina_, paginas_);
    linha = r_.linhaContinuacao;
    restantes_--;
    // Only the units start again; `total_` runs on, so the next carried amount includes the
    // earlier forms.
    unidades_ = 0;
}

bool TTransportador::Carrega(int linha) {
    if (r_.soComTotal && !(total_ > 0)) return false;
    ImprimeRotulo(linha, r_.aTransportar, TextoATransportar());
    passos_.push_back({TPassoTransporte::Tipo::ATransportar, linha, -1, total_, 0, 0});
    return true;
}

bool TTransportador::Traz(int linha) {
    if (r_.soComTotal && !(total_ > 0)) return false;
    ImprimeRotulo(linha, r_.deTransporte, TextoDeTransporte());
    passos_.push_back({TPassoTransporte::Tipo::DeTransporte, linha, -1, total_, 0, 0});
    return true;
}

// With `porPagina` 10 the eleventh line breaks. A `linhaContinuacao` of 5 then puts the brought
// amount on row 6 and leaves `linha` at 7 for the line itself.
void TTransportador::QuebraNoLimite(int& linha, int& contadas,
                                    const std::function<void(int pagina, int paginas)>& quebra) {
    if (contadas <= r_.porPagina) return;
    Carrega(linha);
    pagina_++;
    if (job_)
        for (const TMarcaTransporte& m : r_.marcas) job_->Imp(m.linha, m.coluna, m.texto);
    passos_.push_back({TPassoTransporte::Tipo::Quebra, 0, -1, total_, pagina_, paginas_});
    if (quebra) quebra(pagina_, paginas_);
    linha = r_.linhaContinuacao + 1;
    Traz(linha);
    // Row and count move on even when Traz prints nothing: the brought line's row is kept for it.
    contadas = 2;
    linha++;
}

}  // namespace layouts
