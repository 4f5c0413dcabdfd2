// Cormeta's form: products from row 15 to row 36 (a product's validity line may take row
// 37, below the area), observation and "*" lines 150 characters wide, the lower block on
// rows 38 to 51. The lots of the whole selection are stamped once.
#include "loadlayouts/certificates/Cormeta.h"

#include "loadlayouts/MolduraCertificado.h"
#include "loadlayouts/certificates/Celulas.h"
#include "shell/GlobalSessao.h"

namespace certificados::cormeta {
namespace {

// The places of the single form. Unlike the cells, the product columns have no row of their own:
// the run supplies it from d_.
struct TMapaCormeta {
    int r0 = 0, n = 0;
    int descricao = 0, peso = 0, quantidade = 0, natureza = 0;
    int largura = 0;     // the validity, observation and "*" lines, from the description's column
    int continua = 0;    // the mark's column
    TCelula notas, serie, pesoPagina, graus;
    TCelula pontoEmbarque, remetente, marca, consignatario, estabelecimento, embarcador, transporte, destino;
    TCelula horaLacre, numeroLacre, vias;
    TCelula local, dia, mes, ano;  // in [normal]
};

constexpr TMapaCormeta kCormeta{
    .r0 = 15, .n = 22,
    .descricao = 7, .peso = 93, .quantidade = 113, .natureza = 130,
    .largura = 150, .continua = 135,
    .notas = {38, 20}, .serie = {38, 78}, .pesoPagina = {38, 93}, .graus = {38, 130},
    .pontoEmbarque = {41, 29}, .remetente = {41, 96}, .marca = {42, 28}, .consignatario = {42, 98},
    .estabelecimento = {43, 35}, .embarcador = {43, 95}, .transporte = {44, 28}, .destino = {44, 93},
    .horaLacre = {45, 43}, .numeroLacre = {46, 25}, .vias = {47, 94},
    .local = {51, 67}, .dia = {51, 115}, .mes = {51, 124}, .ano = {51, 152},
};

// One run of the form on RDprint1: products, observation, then "*" lines down to the area's end,
// with Bloco closing each page. totais_ covers the current page only.
class Corrida {
public:
    explicit Corrida(TF_CertificadoInspecao& w) : w_(w), rd_(w.RDprint1) {}

    void Executa() {
        db::Query& q = *w_.Q_Relatorio;
        const TMapaCormeta& k = kCormeta;
        d_ = ultima_ = k.r0;
        q.First();
        consignatario_ = DigitadoOu(w_.edit_consignatario, Campo(w_, "CONSIGNATARIO"));
        remetente_ = DigitadoOu(w_.edit_remetente, Campo(w_, "REMETENTE"));
        embarcador_ = DigitadoOu(w_.edit_embarcador, Campo(w_, "EMBARCADOR"));
        data_ = DataDigitadaOu(w_, core::Date());
        // Destination and consignee are taken once from the first row and handed to the window
        // unchanged after every product.
        const std::string destino = Campo(w_, "DESTINO");
        // Stamped before the loop so that page breaks cannot repeat it, and skipped when the
        // report has no rows.
        if (!q.IsEmpty()) CarimbaLotes(w_, EscopoCertificado::Selecao, "PRG# 6111");
        while (!q.Eof()) {
            // The test is >= because a product with its validity line takes two rows: from row 36
            // it ends on 37 and leaves d_ at 38, which is 23 past r0 and would slip by an equality
            // test.
            if (d_ - k.r0 >= k.n) {
                // Bloco needs the page's totals, so it runs before Ejeta clears them. The mark
                // uses ultima_, so resetting d_ first does no harm.
                Bloco();
                d_ = k.r0;
                rd_.ImpF(ultima_, k.continua, "CONTINUA...", print::comp17);
                Ejeta();
            }
            // Both figures are kept in locals because they are printed and also added to the
            // totals.
            const double peso = Numero(w_, "PESO"), quantidade = Numero(w_, "QUANTIDADE");
            rd_.ImpF(d_, k.descricao, Campo(w_, "DESCRICAO"), print::comp17);
            rd_.ImpF(d_, k.peso, Alinhado(",0.000", peso, 15), print::comp17);
            rd_.ImpF(d_, k.quantidade, Alinhado(",0.00", quantidade, 12), print::comp17);
            rd_.ImpF(d_, k.natureza, Campo(w_, "NATUREZA_VOLUME"), print::comp17);
            const std::string validade = core::Trim(Campo(w_, "PRODUCAO_VALIDADE_PRODUTO"));
            // There is no break test between a product and its validity, so the two stay on the
            // same page.
            if (!validade.empty() && w_.CheckBox1->Checked()) {
                ++d_;
                rd_.ImpF(d_, k.descricao, Preenchida(validade), print::comp17);
            }
            totais_.peso += peso;
            totais_.quantidade += quantidade;
            q.Next();
            ultima_ = d_++;
            // These fields must be filled before VerificaDiversos runs. Consignatario_Primeiro and
            // Destino_Primeiro are references to the _Documento strings, so those change too; the
            // two totals restart with each page.
            w_.Consignatario_Primeiro = consignatario_;
            w_.Destino_Primeiro = destino;
            w_.Total_Quantidade = totais_.quantidade;
            w_.Total_Peso = totais_.peso;
            w_.VerificaDiversos();
        }
        std::string o = core::Trim(JuntaLinhas(core::Trim(w_.Memo1->Text())));
        // The prefix counts towards the width, so the first line holds 145 characters of the
        // observation and the following ones 150.
        if (!o.empty()) o = "OBS: " + o;
        while (!o.empty()) {
            if (d_ - k.r0 >= k.n) {
                Bloco();
                // Here the mark goes on d_, the row just below the area, so it has to be printed
                // before d_ returns to r0.
                rd_.ImpF(d_, k.continua, "CONTINUA...", print::comp17);
                d_ = k.r0;
                Ejeta();
            }
            rd_.ImpF(d_, k.descricao, Preenchida(core::Copy(o, 1, k.largura)), print::comp17);
            o = core::Copy(o, k.largura + 1, core::Length(o));
            ++d_;
        }
        // Five products without validity or observation leave d_ at 20, so rows 20 to 36 get 17
        // lines of "*"; a full area gets none.
        for (; d_ - k.r0 < k.n; ++d_) rd_.ImpF(d_, k.descricao, ReplicaCaractere(U'*', k.largura), print::comp17);
        Bloco();
    }

private:
    // The text followed by "*" to the line's width.
    static std::string Preenchida(const std::string& texto) {
        // A text of 30 characters is followed by 120 "*". Observation pieces are cut to the width
        // beforehand, so the count does not go below zero for them.
        return texto + ReplicaCaractere(U'*', kCormeta.largura - core::Length(texto));
    }

    void Ejeta() {
        rd_.Novapagina();
        totais_ = {};
    }

    void Bloco() {
        const TMapaCormeta& k = kCormeta;
        const bool transferencia = w_.CheckBox2->Checked();
        const Variant metodo = LeConfiguracao("calculo_faturamento");
        // A setting that is null counts as any other method; the null test comes first so that
        // AsString is not asked of it.
        const bool metodoC = !metodo.IsNull() && metodo.AsString() == "METODO_C";
        // With the transfer box checked the window's text replaces the report's even when blank,
        // and the slot then stays empty.
        auto daJanelaOu = [&](const ui::Edit* edit, std::string valor) {
            return transferencia ? edit->Text() : std::move(valor);
        };
        Imprime(rd_, k.notas, !w_.edit_notas->Text().empty() ? w_.edit_notas->Text() : Campo(w_, "NOTAS"));
        Imprime(rd_, k.serie, w_.edSerie->Text());
        Imprime(rd_, k.pesoPagina, Alinhado(",0.000", totais_.peso, 15));
        Imprime(rd_, k.graus, Graus(w_));
        Imprime(rd_, k.pontoEmbarque, daJanelaOu(w_.edtPontoEmbarque, Campo(w_, "PONTO_EMBARQUE")));
        Imprime(rd_, k.remetente, daJanelaOu(w_.edtRemetente, remetente_));
        Imprime(rd_, k.marca, daJanelaOu(w_.edtMarca, Campo(w_, "MARCA")));
        // Typed text comes first, then "DIVERSOS", then the first row's consignee. The test does
        // not trim, so a field holding only blanks still counts as typed.
        const std::string digitado = w_.edit_consignatario->Text();
        Imprime(rd_, k.consignatario,
                !digitado.empty()    ? digitado
                : w_.ImprimeDiversos ? "DIVERSOS"
                                     : consignatario_);
        // Under "METODO_C" the origin is only the transfer's.
        std::string origem;
        if (transferencia) {
            origem = w_.edtEstabelecimentoOrigem->Text();
        } else if (!metodoC) {
            origem = Campo(w_, "ESTABELECIMENTO_ORIGEM");
            // When the report has no origin it is put together from the brand and the inspection
            // number, as in "MARCA - S.I.F 12".
            if (origem.empty()) origem = Campo(w_, "MARCA") + " - S.I.F " + Campo(w_, "SIF");
        }
        Imprime(rd_, k.estabelecimento, origem);
        Imprime(rd_, k.embarcador, daJanelaOu(w_.edtEmbarcador, embarcador_));
        Imprime(rd_, k.transporte, Campo(w_, "MEIO_TRANSPORTE"));
        Imprime(rd_, k.destino,
                !w_.edit_destino->Text().empty() ? w_.edit_destino->Text()
                : w_.ImprimeDiversos             ? "DIVERSOS"
                                                 : Campo(w_, "DESTINO"));
        Imprime(rd_, k.horaLacre, HoraLacre(w_));
        Imprime(rd_, k.numeroLacre, Campo(w_, "NUMERO_LACRE"));
        Imprime(rd_, k.vias, Vias(w_));
        // Right-justified to 24 so that city names of different lengths end at the same place
        // before the date.
        Imprime(rd_, k.local, AlinhaDireita(Campo(w_, "CIDADE"), 24), print::normal);
        Imprime(rd_, k.dia, Dia(data_), print::normal);
        Imprime(rd_, k.mes, Mes(data_), print::normal);
        Imprime(rd_, k.ano, core::FormatDateTime("yyyy", data_), print::normal);
    }

    TF_CertificadoInspecao& w_;
    print::TRDprint& rd_;
    int d_ = 0, ultima_ = 0;
    TotaisPagina totais_;
    std::string consignatario_, remetente_, embarcador_;
    core::TDateTime data_ = 0;
};

}  // namespace
}  // namespace certificados::cormeta

// Form must point to a live window; the run is a temporary that ends with the call and leaves the
// last page's totals in the window's fields.
void ImprimeCertificadoSanitarioCormeta(TF_CertificadoInspecao*& Form) {
    certificados::cormeta::Corrida(*Form).Executa();
}
