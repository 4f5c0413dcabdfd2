// Kelvara's, ordane's and tavessa's forms: one product line per report row from the first
// product row, the observation ("OBS: " and the window's three texts) and lines of "*" to
// the area's last row, right under it the lower block with the page's totals. The lots of
// the whole selection are stamped once.
#include "loadlayouts/certificates/Kelvara.h"

#include "loadlayouts/MolduraCertificado.h"
#include "loadlayouts/certificates/Celulas.h"
#include "shell/GlobalSessao.h"

namespace certificados::kelvara {
namespace {

// One page kind: its product area, the width of its observation and "*" lines (which
// start at the description's column) and the lower block's places.
struct TMapaPagina {
    // r0 is the first product row and n the number of rows, so a page is full when the next row
    // minus r0 equals n. Kelvara's edible page has 15 and 10: products, observation and "*" lines
    // use rows 15 to 24, and the lower block starts on 25. Row r0 + n - 1 must stay above the
    // block's first row, or the filling lines would print over it.
    int r0 = 0, n = 0;
    int descricao = 0, peso = 0, quantidade = 0, natureza = 0;
    // Must be above zero: Executa cuts this many characters off the observation on each pass, and
    // with 0 the text would never get shorter and its loop would not end.
    int largura = 0;
    TCelula continua;
    TCelula notas, serie, pesoPagina, quantidadePagina, graus;
    TCelula pontoEmbarque, remetente, marca, consignatario, estabelecimento, embarcador, transporte, destino;
    TCelula horaLacre, numeroLacre, vias, local;
    TCelula dia, mes, ano;  // in [normal]
};

// A slot the form does not have.
constexpr TCelula kNenhuma{};

constexpr TMapaPagina kKelvaraComestivel{
    .r0 = 15, .n = 10,
    .descricao = 4, .peso = 72, .quantidade = 92, .natureza = 109,
    .largura = 132,
    .continua = {25, 124},
    .notas = {25, 22}, .serie = {25, 55}, .pesoPagina = {25, 72}, .quantidadePagina = {25, 92}, .graus = {25, 109},
    .pontoEmbarque = {27, 33}, .remetente = {27, 89}, .marca = {28, 33}, .consignatario = {28, 89},
    .estabelecimento = {29, 33}, .embarcador = {29, 89}, .transporte = {30, 33}, .destino = {30, 89},
    .horaLacre = {31, 33}, .numeroLacre = {31, 89}, .vias = {33, 71}, .local = {35, 62},
    .dia = {35, 94}, .mes = {35, 107}, .ano = {35, 130},
};

// Without loading point, brand, origin, transport, copies and place.
constexpr TMapaPagina kKelvaraNaoComestivel{
    .r0 = 12, .n = 12,
    .descricao = 4, .peso = 76, .quantidade = 96, .natureza = 113,
    .largura = 132,
    .continua = {25, 124},
    .notas = {25, 22}, .serie = {25, 55}, .pesoPagina = {25, 76}, .quantidadePagina = {25, 96}, .graus = {25, 113},
    .pontoEmbarque = kNenhuma, .remetente = {27, 89}, .marca = kNenhuma, .consignatario = {28, 89},
    .estabelecimento = kNenhuma, .embarcador = {29, 89}, .transporte = kNenhuma, .destino = {30, 89},
    .horaLacre = {31, 33}, .numeroLacre = {31, 89}, .vias = kNenhuma, .local = kNenhuma,
    .dia = {35, 75}, .mes = {35, 103}, .ano = {35, 121},
};

// Product area on rows 14 to 23, totals on 24; "CONTINUA..." has row 25 to itself, before the
// loading point on 26.
constexpr TMapaPagina kOrdane{
    .r0 = 14, .n = 10,
    .descricao = 5, .peso = 78, .quantidade = 95, .natureza = 111,
    .largura = 132,
    .continua = {25, 125},
    .notas = {24, 20}, .serie = {24, 54}, .pesoPagina = {24, 78}, .quantidadePagina = {24, 95}, .graus = {24, 111},
    .pontoEmbarque = {26, 25}, .remetente = {26, 93}, .marca = {27, 24}, .consignatario = {27, 94},
    .estabelecimento = {28, 28}, .embarcador = {28, 93}, .transporte = {29, 25}, .destino = {29, 92},
    .horaLacre = {30, 29}, .numeroLacre = {30, 93}, .vias = {31, 61}, .local = kNenhuma,
    .dia = {33, 95}, .mes = {33, 105}, .ano = {33, 134},
};

constexpr TMapaPagina kTavessa{
    .r0 = 12, .n = 11,
    .descricao = 7, .peso = 75, .quantidade = 95, .natureza = 120,
    .largura = 130,
    .continua = {25, 125},
    .notas = {24, 25}, .serie = {24, 55}, .pesoPagina = {24, 75}, .quantidadePagina = {24, 95}, .graus = {24, 120},
    .pontoEmbarque = {26, 25}, .remetente = {26, 87}, .marca = {27, 23}, .consignatario = {27, 89},
    .estabelecimento = {28, 32}, .embarcador = {28, 88}, .transporte = {29, 25}, .destino = {29, 84},
    .horaLacre = {30, 32}, .numeroLacre = {30, 87}, .vias = {31, 64}, .local = kNenhuma,
    .dia = {34, 87}, .mes = {34, 95}, .ano = {34, 132},
};

// What sets a firm apart besides its places.
struct TFirma {
    // A firm with one page puts the same map in both, so Corrida can choose by kind without
    // knowing the firm.
    TMapaPagina comestivel, naoComestivel;
    // Kelvara: sender and shipper of the current row, the first row's consignee whatever is
    // typed, today's date, the copies always. Ordane and tavessa: the typed values taken
    // once, the typed issue date.
    bool valoresDigitados = false;
    // Goes between the three texts of the observation. When they are all blank, Observacao trims
    // the separators away, so they cannot produce an "OBS: " line by themselves.
    const char* separadorObservacao = "";
    // With tavessa's 34, a name of 40 characters prints its first 34. Both the stored consignee
    // and the one Bloco reads from the window pass through Corta, so the limit holds on either
    // route.
    int corteConsignatario = 0;  // a consignee cut to its box (0: whole)
};

constexpr TFirma kKelvara{.comestivel = kKelvaraComestivel, .naoComestivel = kKelvaraNaoComestivel};
constexpr TFirma kOrdaneFirma{
    .comestivel = kOrdane, .naoComestivel = kOrdane, .valoresDigitados = true, .separadorObservacao = " "};
constexpr TFirma kTavessaFirma{.comestivel = kTavessa,
                               .naoComestivel = kTavessa,
                               .valoresDigitados = true,
                               .separadorObservacao = " ",
                               .corteConsignatario = 34};

// Runs one certificate from start to end; the next row, the page totals and the texts taken at the
// start are its state. It keeps references to the window, the firm and one of the firm's maps, so
// the TFirma passed in must outlive it, as the constants above do.
class Corrida {
public:
    Corrida(TF_CertificadoInspecao& w, const TFirma& f, bool comestivel)
        : w_(w), f_(f), m_(comestivel ? f.comestivel : f.naoComestivel), rd_(w.RDprint1) {}

    // A page is tested for room before a line is printed, not after, so "CONTINUA..." appears only
    // when there is another line to place. On kelvara's edible page ten products without
    // observation leave d_ at 25 and go straight to the last Bloco; an eleventh makes Continua run
    // first and prints on row 15 of the new page.
    void Executa() {
        db::Query& q = *w_.Q_Relatorio;
        d_ = m_.r0;
        // Inicio keeps the consignee and destination of the row the cursor is on, so the cursor
        // goes to the first row before it runs.
        q.First();
        Inicio();
        if (!q.IsEmpty()) CarimbaLotes(w_, EscopoCertificado::Selecao);
        while (!q.Eof()) {
            if (d_ - m_.r0 == m_.n) Continua();
            const double peso = Numero(w_, "PESO"), quantidade = Numero(w_, "QUANTIDADE");
            rd_.ImpF(d_, m_.descricao, Campo(w_, "DESCRICAO"), print::comp17);
            rd_.ImpF(d_, m_.peso, Alinhado(",0.000", peso, 15), print::comp17);
            rd_.ImpF(d_, m_.quantidade, Alinhado(",0.00", quantidade, 9), print::comp17);
            rd_.ImpF(d_, m_.natureza, Campo(w_, "NATUREZA_VOLUME"), print::comp17);
            totais_.peso += peso;
            totais_.quantidade += quantidade;
            q.Next();
            ++d_;
            // Set after the cursor has moved on and before VerificaDiversos runs. Bloco later
            // reads ImprimeDiversos from the same window to choose between "DIVERSOS" and a name.
            w_.Consignatario_Primeiro = consignatario_;
            w_.Destino_Primeiro = destino_;
            w_.Total_Quantidade = totais_.quantidade;
            w_.Total_Peso = totais_.peso;
            w_.VerificaDiversos();
        }
        std::string o = Observacao();
        // Cuts the text into lines of largura characters and fills the last one with "*". With a
        // width of 132, a text of 305 characters including "OBS: " gives 132, 132 and 41
        // characters plus 91 "*". Lines that do not fit go on to a new page.
        while (!o.empty()) {
            if (d_ - m_.r0 == m_.n) Continua();
            const std::string linha = core::Copy(o, 1, m_.largura);
            rd_.ImpF(d_, m_.descricao, linha + ReplicaCaractere(U'*', m_.largura - core::Length(linha)), print::comp17);
            o = core::Copy(o, m_.largura + 1, core::Length(o));
            ++d_;
        }
        // Fills what is left of the area: three products and no observation on kelvara's edible
        // page leave "*" on rows 18 to 24. A full page gets none.
        for (; d_ - m_.r0 < m_.n; ++d_) rd_.ImpF(d_, m_.descricao, ReplicaCaractere(U'*', m_.largura), print::comp17);
        // Closes the last page. Its totals are that page's alone; if only observation lines went
        // over to it, they are zero.
        Bloco();
    }

private:
    void Inicio() {
        consignatario_ = Campo(w_, "CONSIGNATARIO");
        destino_ = Campo(w_, "DESTINO");
        data_ = core::Date();
        // Without typed values remetente_ and embarcador_ stay empty, and Bloco takes the sender
        // and shipper from the current row instead.
        if (!f_.valoresDigitados) return;
        consignatario_ = Corta(DigitadoOu(w_.edit_consignatario, consignatario_));
        remetente_ = DigitadoOu(w_.edit_remetente, Campo(w_, "REMETENTE"));
        embarcador_ = DigitadoOu(w_.edit_embarcador, Campo(w_, "EMBARCADOR"));
        data_ = DataDigitadaOu(w_, data_);
    }

    std::string Corta(const std::string& texto) const {
        return f_.corteConsignatario > 0 ? core::Copy(texto, 1, f_.corteConsignatario) : texto;
    }

    // The outer Trim runs before the prefix is added, so a blank observation returns an empty
    // string and Executa prints "*" lines only.
    std::string Observacao() const {
        const std::string sep = f_.separadorObservacao;
        const std::string o = core::Trim(JuntaLinhas(core::Trim(w_.edObsGeral->Text()) + sep +
                                                     core::Trim(w_.Memo1->Text()) + sep +
                                                     core::Trim(w_.DBMemo1->Text())));
        return o.empty() ? o : "OBS: " + o;
    }

    // The order matters: Bloco prints totais_ and so must run before they are cleared, and both
    // the block and the mark belong to the old page, so they come before Novapagina.
    void Continua() {
        Bloco();
        rd_.ImpF(m_.continua.linha, m_.continua.coluna, "CONTINUA...", print::comp17);
        rd_.Novapagina();
        d_ = m_.r0;
        totais_ = {};
    }

    // Prints the lower block from the state of the moment: the page totals, the window's edits and
    // the row the cursor is on. It runs once for each page, from Continua or at the end of
    // Executa.
    void Bloco() {
        const bool transferencia = w_.CheckBox2->Checked();
        // With CheckBox2 checked the window's edit replaces the value even when the edit is empty;
        // unchecked, the edit is ignored.
        auto daJanelaOu = [&](const ui::Edit* edit, std::string valor) {
            return transferencia ? edit->Text() : std::move(valor);
        };
        // A typed invoice text goes before the row's, whatever the state of CheckBox2.
        Imprime(rd_, m_.notas, !w_.edit_notas->Text().empty() ? w_.edit_notas->Text() : Campo(w_, "NOTAS"));
        Imprime(rd_, m_.serie, w_.edSerie->Text());
        Imprime(rd_, m_.pesoPagina, Alinhado(",0.000", totais_.peso, 15));
        Imprime(rd_, m_.quantidadePagina, Alinhado(",0.000", totais_.quantidade, 9));
        Imprime(rd_, m_.graus, Graus(w_));
        Imprime(rd_, m_.pontoEmbarque, daJanelaOu(w_.edtPontoEmbarque, Campo(w_, "PONTO_EMBARQUE")));
        Imprime(rd_, m_.remetente,
                daJanelaOu(w_.edtRemetente, f_.valoresDigitados ? remetente_ : Campo(w_, "REMETENTE")));
        Imprime(rd_, m_.marca, daJanelaOu(w_.edtMarca, Campo(w_, "MARCA")));
        // Text in edit_consignatario comes first for each firm, then "DIVERSOS", then the
        // consignee stored by Inicio.
        const std::string digitado = w_.edit_consignatario->Text();
        Imprime(rd_, m_.consignatario,
                !digitado.empty()    ? Corta(digitado)
                : w_.ImprimeDiversos ? "DIVERSOS"
                                     : consignatario_);
        // Without an origin the brand and its S.I.F number stand in for it: brand "ABC" and number
        // 12 give "ABC - S.I.F 12".
        std::string origem = Campo(w_, "ESTABELECIMENTO_ORIGEM");
        if (origem.empty()) origem = Campo(w_, "MARCA") + " - S.I.F " + Campo(w_, "SIF");
        Imprime(rd_, m_.estabelecimento, daJanelaOu(w_.edtEstabelecimentoOrigem, origem));
        Imprime(rd_, m_.embarcador,
                daJanelaOu(w_.edtEmbarcador, f_.valoresDigitados ? embarcador_ : Campo(w_, "EMBARCADOR")));
        Imprime(rd_, m_.transporte, "RODOVIARIO - " + Campo(w_, "PLACA_VEICULO"));
        // Same order of choice as the consignee, but the last resort is the current row's
        // destination; destino_ only feeds the window's Destino_Primeiro.
        Imprime(rd_, m_.destino,
                !w_.edit_destino->Text().empty() ? w_.edit_destino->Text()
                : w_.ImprimeDiversos             ? "DIVERSOS"
                                                 : Campo(w_, "DESTINO"));
        Imprime(rd_, m_.horaLacre, HoraLacre(w_));
        Imprime(rd_, m_.numeroLacre, Campo(w_, "NUMERO_LACRE"));
        Imprime(rd_, m_.vias, Vias(w_, !f_.valoresDigitados));
        // Right-aligned in 30 characters so that the city and its comma end just before the day:
        // on kelvara's edible page the slot starts at column 62 and the day is at 94.
        Imprime(rd_, m_.local, AlinhaDireita(w_.Q_Empresa->FieldByName("CIDADE")->AsString() + ",", 30));
        Imprime(rd_, m_.dia, Dia(data_), print::normal);
        Imprime(rd_, m_.mes, Mes(data_), print::normal);
        Imprime(rd_, m_.ano, core::FormatDateTime("yy", data_), print::normal);
    }

    TF_CertificadoInspecao& w_;
    const TFirma& f_;
    const TMapaPagina& m_;
    print::TRDprint& rd_;
    // The next free row. It runs from r0 to r0 + n, and the upper end means a full page, not a row
    // to print on.
    int d_ = 0;
    TotaisPagina totais_;
    std::string consignatario_, destino_, remetente_, embarcador_;
    core::TDateTime data_ = 0;
};

// A kind of 1 selects the edible map and any other result the inedible one.
void ImprimeFirma(TF_CertificadoInspecao& Form, const TFirma& f) {
    // Ordane and tavessa print both kinds on their one page: the kind only checks that
    // there are products.
    const bool comestivel = TipoProdutosCertificado(Form, EscopoCertificado::Selecao) == 1;
    Corrida(Form, f, comestivel).Executa();
}

}  // namespace
}  // namespace certificados::kelvara

using namespace certificados::kelvara;

// Form is dereferenced at once, so it must point to an open window; the pointer itself is not
// changed.
void ImprimeCertificadoSanitarioKelvara(TF_CertificadoInspecao*& Form) { ImprimeFirma(*Form, kKelvara); }
void ImprimeCertificadoSanitarioOrdane(TF_CertificadoInspecao*& Form) { ImprimeFirma(*Form, kOrdaneFirma); }
void ImprimeCertificadoSanitarioTavessa(TF_CertificadoInspecao*& Form) { ImprimeFirma(*Form, kTavessaFirma); }
