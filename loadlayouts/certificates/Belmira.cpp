// Belmira's two forms: products from row 15 (ten rows on the first plant's, fourteen on
// the second's, whose places are the first's moved a row down and two columns left), the
// observation in lines of 126 (the first plant's to its end, the second's three lines at
// most), the temperature on the row after it. Neither stamps lots.
#include "loadlayouts/certificates/Belmira.h"

#include "loadlayouts/MolduraCertificado.h"
#include "loadlayouts/certificates/Celulas.h"

namespace certificados::belmira {
namespace {

// One form's places. Corrida takes its columns and fixed rows from here, so most differences
// between the two forms are data, and a slot left at row 0 drops out of that form.
struct TMapaBelmira {
    int r0 = 0, n = 0;
    ColunasProduto produto;
    int continua = 0;    // the mark's column, on the page's last product row
    int observacao = 0;  // the "*", observation and temperature lines
    TCelula notas, serie, pesoPagina, quantidadePagina;
    TCelula remetente, consignatario, marca, estabelecimento, embarcador, veiculo, destino;
    TCelula horaLacre, numeroLacre;
    TCelula vias;           // at the job's pitch
    TCelula pontoEmbarque;  // in [normal], with the date
    TCelula dia, mes, ano;
};

constexpr TCelula kNenhuma{};

// With r0 = 15 and n = 10 the product area is rows 15 to 24, and the lower block starts on row 25.
constexpr TMapaBelmira kPrimeira{
    .r0 = 15, .n = 10,
    .produto = {.descricao = 6, .peso = 68, .quantidade = 92, .natureza = 110},
    .continua = 124, .observacao = 6,
    .notas = {25, 22}, .serie = {25, 52}, .pesoPagina = {25, 68}, .quantidadePagina = {25, 92},
    .remetente = {27, 90}, .consignatario = {28, 90}, .marca = {28, 28}, .estabelecimento = {29, 35},
    .embarcador = {29, 90}, .veiculo = {30, 52}, .destino = {30, 90},
    .horaLacre = {31, 35}, .numeroLacre = {31, 90},
    .vias = {33, 71}, .pontoEmbarque = {35, 54},
    .dia = {35, 92}, .mes = {35, 102}, .ano = {35, 132},
};

// The date's row and day column carry no offset.
constexpr TMapaBelmira kSegunda{
    .r0 = 15, .n = 14,
    .produto = {.descricao = 4, .peso = 66, .quantidade = 85, .natureza = 108},
    .continua = 122, .observacao = 4,
    .notas = {30, 23}, .serie = {30, 53}, .pesoPagina = {30, 66}, .quantidadePagina = {30, 85},
    .remetente = {32, 88}, .consignatario = {33, 88}, .marca = kNenhuma, .estabelecimento = {34, 36},
    .embarcador = {34, 88}, .veiculo = {35, 50}, .destino = {35, 88},
    .horaLacre = {36, 35}, .numeroLacre = {36, 88},
    .vias = kNenhuma, .pontoEmbarque = kNenhuma,
    .dia = {40, 75}, .mes = {40, 98}, .ano = {40, 125},
};

constexpr int kLarguraObservacao = 126;

// Where a lower block is printed: at a break among the products, at the break before the
// second plant's third observation line, at another break after the products, or at
// the end.
enum class TQuebra { Produtos, TerceiraLinha, Observacao, Final };

// One run over the report for either form. d_ walks down the area: products, the "*" line and
// observation lines ask Cheia before taking a row, and Quebra closes a full page with Bloco. It
// holds references to the window and its job, so it must not outlive them.
class Corrida {
public:
    Corrida(TF_CertificadoInspecao& w, bool segunda)
        : w_(w), segunda_(segunda), m_(segunda ? kSegunda : kPrimeira), rd_(segunda ? w.RDprint2 : w.RDprint1) {}

    void Executa() {
        // RDprint2 is designed at 10 cpi, so the pitch is set on whichever job the run holds.
        rd_.SetFonteTamanhoPadrao(print::TFonteTamanhoPadrao::S17cpp);
        d_ = ultima_ = m_.r0;
        db::Query& q = *w_.Q_Relatorio;
        q.First();
        const std::string sif = Campo(w_, "SIF_EMPRESA");
        // A typed name replaces only the part after the SIF number, and both names fall back on
        // REMETENTE.
        remetente_ = sif + " - " + DigitadoOu(w_.edit_remetente, Campo(w_, "REMETENTE"));
        embarcador_ = sif + " - " + DigitadoOu(w_.edit_embarcador, Campo(w_, "REMETENTE"));
        const std::string digitado = core::Trim(w_.edit_consignatario->Text());
        consignatario_ = !digitado.empty() ? digitado : Campo(w_, "CONSIGNATARIO");
        // Without a typed date the first row's issue date counts, which is why First() has to run
        // before this.
        data_ = DataDigitadaOu(w_, q.IsEmpty() ? 0.0 : q.FieldByName("DATA_EMISSAO")->AsDateTime());
        std::string o;
        if (segunda_) o = Observacao();
        while (!q.Eof()) {
            // Tested before printing, not after: ten products fill the first form without a break,
            // and only an eleventh opens a new page.
            if (Cheia()) Quebra(TQuebra::Produtos);
            ImprimeLinhaProduto(w_, rd_, d_, m_.produto, 0, totais_);
            q.Next();
            // ultima_ keeps the row just printed and d_ moves to the next free one. Only this loop
            // moves ultima_, so "CONTINUA..." goes on a product row's number even when an
            // observation line causes the break.
            ultima_ = d_++;
            w_.VerificaDiversos();
        }
        const bool preenche = segunda_ ? !o.empty() : w_.Memo1->Lines().Count() > 0;
        // A full area with nothing more to print gets neither a "*" line nor an extra page. After
        // a break d_ is back at r0 and the "*" line is left out: seven products put it on row 22,
        // while ten products and an observation start the text on row 15 of the next page.
        if (preenche || !Cheia()) {
            if (Cheia()) Quebra(TQuebra::Observacao);
            if (d_ != m_.r0) {
                rd_.ImpF(d_, m_.observacao, ReplicaCaractere(U'*', 73), print::normal);
                ++d_;
            }
        }
        if (segunda_) {
            // Three lines; what lies past them is not printed.
            const int tamanho = core::Length(o);
            // Copy counts from 1, so the lines start at characters 1, 127 and 253; a text of 300
            // gives two full lines and one of 48.
            for (int linha = 0; linha < 3 && linha * kLarguraObservacao < tamanho; ++linha) {
                if (Cheia()) Quebra(linha == 2 ? TQuebra::TerceiraLinha : TQuebra::Observacao);
                LinhaObservacao(core::Copy(o, linha * kLarguraObservacao + 1, kLarguraObservacao));
            }
        } else {
            o = Observacao();
            while (!o.empty()) {
                if (Cheia()) Quebra(TQuebra::Observacao);
                LinhaObservacao(core::Copy(o, 1, kLarguraObservacao));
                // Trimming the rest keeps the next line from starting with blanks and ends the
                // loop when only blanks remain.
                o = core::Trim(core::Copy(o, kLarguraObservacao + 1, core::Length(o)));
            }
        }
        // No Cheia test here: after a full area the temperature goes just below it, on row 25 of
        // the first form or row 29 of the second.
        rd_.ImpF(d_, m_.observacao, "Temp.: " + Graus(w_), print::comp17);
        Bloco(TQuebra::Final);
    }

private:
    // Equality is enough only because each step tests first and then moves d_ by one row; a step
    // taking two rows could jump past the limit.
    bool Cheia() const { return d_ - m_.r0 == m_.n; }

    std::string Observacao() const {
        return core::Trim(w_.Memo1->Text() + " " + w_.Q_Pedidos->FieldByName("OBSERVACAO_CERTIFICADO")->AsString());
    }

    void LinhaObservacao(const std::string& pedaco) {
        // The memo's own line breaks are still in the piece and would upset the printed row, so
        // they become blanks.
        rd_.ImpF(d_, m_.observacao, TF_CertificadoInspecao::RemoveChar(core::Trim(pedaco)), print::comp17);
        ++d_;
    }

    // Bloco must come before the reset, since it prints totais_ and the next page starts again
    // from zero.
    void Quebra(TQuebra onde) {
        Bloco(onde);
        rd_.ImpF(ultima_, m_.continua, "CONTINUA...", print::comp17);
        rd_.Novapagina();
        d_ = m_.r0;
        totais_ = {};
    }

    void Bloco(TQuebra onde) {
        const bool transferencia = w_.CheckBox2->Checked();
        // On a transfer the window's field is taken as it stands, without the SIF prefix; a blank
        // one prints nothing instead of falling back on the report.
        auto daJanelaOu = [&](const ui::Edit* edit, std::string valor) {
            return transferencia ? edit->Text() : std::move(valor);
        };
        Imprime(rd_, m_.notas, Campo(w_, "NOTAS"));
        Imprime(rd_, m_.serie, w_.edSerie->Text());
        // The first plant's totals only close the certificate.
        if (segunda_ || onde == TQuebra::Final) {
            Imprime(rd_, m_.pesoPagina, Alinhado(",0.000", totais_.peso, 15));
            Imprime(rd_, m_.quantidadePagina, Alinhado(",0.00", totais_.quantidade, 10));
        }
        Imprime(rd_, m_.remetente, daJanelaOu(w_.edtRemetente, remetente_));
        // "DIVERSOS" wins even over a typed consignee.
        Imprime(rd_, m_.consignatario, w_.ImprimeDiversos ? "DIVERSOS" : consignatario_);
        Imprime(rd_, m_.marca,
                daJanelaOu(w_.edtMarca, Campo(w_, "NOME_FANTASIA") + " - S.I.F.: " + Campo(w_, "SIF_EMPRESA")));
        Imprime(rd_, m_.estabelecimento, daJanelaOu(w_.edtEstabelecimentoOrigem, Campo(w_, "ESTABELECIMENTO_ORIGEM")));
        // The block before the third observation line names the company itself as shipper,
        // ignoring edit_embarcador; a transfer still overrides it.
        const std::string embarcador =
            onde == TQuebra::TerceiraLinha
                ? Campo(w_, "SIF_EMPRESA") + " - " + w_.Q_Empresa->FieldByName("NOME_EMPRESA")->AsString()
                : embarcador_;
        Imprime(rd_, m_.embarcador, daJanelaOu(w_.edtEmbarcador, embarcador));
        Imprime(rd_, m_.veiculo, Campo(w_, "PLACA_VEICULO"));
        Imprime(rd_, m_.destino, w_.ImprimeDiversos ? "DIVERSOS" : Campo(w_, "DESTINO"));
        Imprime(rd_, m_.horaLacre, HoraLacre(w_));
        Imprime(rd_, m_.numeroLacre, Campo(w_, "NUMERO_LACRE"));
        // Imp is called directly here, without the row test inside Imprime, so the missing slot of
        // the second form has to be caught first.
        if (m_.vias.linha > 0 && w_.edVias->Value() > 0) rd_.Imp(m_.vias.linha, m_.vias.coluna, Vias(w_));
        const bool pontoDigitado = transferencia && onde == TQuebra::Produtos;
        Imprime(rd_, m_.pontoEmbarque,
                core::Copy(pontoDigitado ? w_.edtPontoEmbarque->Text() : Campo(w_, "PONTO_EMBARQUE"), 1, 21),
                print::normal);
        Imprime(rd_, m_.dia, Dia(data_), print::normal);
        Imprime(rd_, m_.mes, Mes(data_), print::normal);
        Imprime(rd_, m_.ano, core::FormatDateTime(segunda_ ? "yyyy" : "yy", data_), print::normal);
    }

    TF_CertificadoInspecao& w_;
    const bool segunda_;
    const TMapaBelmira& m_;
    print::TRDprint& rd_;
    int d_ = 0, ultima_ = 0;
    TotaisPagina totais_;
    std::string remetente_, embarcador_, consignatario_;
    core::TDateTime data_ = 0;
};

}  // namespace
}  // namespace certificados::belmira

// Form is dereferenced at once, so it must point to a live window with its report query ready.
void ImprimeCertificadoSanitarioBelmira(TF_CertificadoInspecao*& Form) {
    certificados::belmira::Corrida(*Form, false).Executa();
}

void ImprimeCertificadoSanitarioBelmiraPara(TF_CertificadoInspecao*& Form) {
    certificados::belmira::Corrida(*Form, true).Executa();
}
