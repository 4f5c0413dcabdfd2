// Halvero's form: products on rows 12 to 21 (the description cut to 50 in [comp17], the
// figures at the default pitch), the lower block on rows 24 to 34; the issue date typed,
// else the company's billing date, else today.
#include "loadlayouts/certificates/Halvero.h"

#include "loadlayouts/certificates/CertificadoHalvero.sql.h"
#include "loadlayouts/certificates/Celulas.h"
#include "platform/core/Exceptions.h"
#include "shell/GlobalSessao.h"
#include "shell/forms/NumEdit.h"

namespace certificados::halvero {
namespace {

namespace sql = CertificadoHalvero_sql;

// Product columns take their row from the run; the cells carry fixed rows of the lower block.
struct TMapaHalvero {
    int r0 = 0, n = 0;
    int descricao = 0, larguraDescricao = 0, peso = 0, quantidade = 0, natureza = 0;
    int preenchimento = 0;   // the "*" line's column
    int observacao = 0;      // the observation lines' and "CONTINUA..."'s column
    int larguraObservacao = 0;
    TCelula notas, serie, graus, remetente, consignatario, inspecao, marca, empresa;
    TCelula veiculo, destino, horaLacre, numeroLacre, vias;
    TCelula pontoEmbarque;  // in [comp17]
    TCelula dia, mes, ano;
};

// The area is rows 12 to 21, which leaves rows 22 and 23 free above the lower block.
constexpr TMapaHalvero kHalvero{
    .r0 = 12, .n = 10,
    .descricao = 4, .larguraDescricao = 50, .peso = 55, .quantidade = 66, .natureza = 78,
    .preenchimento = 3, .observacao = 4, .larguraObservacao = 86,
    .notas = {24, 12}, .serie = {24, 45}, .graus = {24, 75},
    .remetente = {26, 18}, .consignatario = {26, 56}, .inspecao = {27, 17}, .marca = {28, 23}, .empresa = {28, 56},
    .veiculo = {29, 18}, .destino = {29, 53}, .horaLacre = {30, 24}, .numeroLacre = {31, 13}, .vias = {32, 55},
    .pontoEmbarque = {34, 47},
    .dia = {34, 66}, .mes = {34, 71}, .ano = {34, 89},
};

// The billing date of the first row's company; today when there is no row or the
// function answers nothing or fails, so the certificate always prints.
core::TDateTime DataFaturamento(TF_CertificadoInspecao& w) {
    if (w.Q_Relatorio->IsEmpty()) return core::Date();
    try {
        auto q = NovaQuery(sql::DataFaturamento);
        q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(w.Q_Relatorio->FieldByName("CODIGO_EMPRESA")->AsInteger());
        q->Open();
        // An empty result and a null value both count as no answer and fall through to today.
        if (!q->IsEmpty() && !q->FieldByName("DATA_FATURAMENTO")->IsNull())
            return q->FieldByName("DATA_FATURAMENTO")->AsDateTime();
    } catch (const std::exception&) {
    }
    return core::Date();
}

// One run on RDprint1. Rows are claimed as d_ advances, a full area goes through Quebra, and Bloco
// closes every page. This form prints no totals, so none are kept.
class Corrida {
public:
    explicit Corrida(TF_CertificadoInspecao& w) : w_(w), rd_(w.RDprint1) {}

    void Executa() {
        const TMapaHalvero& k = kHalvero;
        // The job's design is 136 columns at 17 cpi, but this map counts in columns of 10 cpi, so
        // the geometry must be changed before anything prints; GeometriaProjeto is the window's
        // way back.
        rd_.SetTamanhoQteLinhas(44);
        rd_.SetTamanhoQteColunas(94);
        rd_.SetFonteTamanhoPadrao(print::TFonteTamanhoPadrao::S10cpp);
        d_ = ultima_ = k.r0;
        db::Query& q = *w_.Q_Relatorio;
        q.First();
        const core::TDateTime digitada = w_.edit_data_emissao->Date();
        // Written out instead of calling DataDigitadaOu, whose second argument would be evaluated
        // every time: here the billing date is queried only when no date is typed.
        data_ = digitada > 0 ? digitada : DataFaturamento(w_);
        std::string o = core::Trim(w_.Memo1->Text() + " " +
                                   w_.Q_Pedidos->FieldByName("OBSERVACAO_CERTIFICADO")->AsString());
        remetente_ = DigitadoOu(w_.edit_remetente, Campo(w_, "REMETENTE"));
        consignatario_ = DigitadoOu(w_.edit_consignatario, Campo(w_, "CONSIGNATARIO"));
        while (!q.Eof()) {
            if (Cheia()) Quebra();
            rd_.ImpF(d_, k.descricao, core::Copy(Campo(w_, "DESCRICAO"), 1, k.larguraDescricao), print::comp17);
            // The widths keep the figures apart: the weight takes columns 55 to 64 and the
            // quantity 66 to 72, clear of the volume's nature at 78.
            rd_.Imp(d_, k.peso, Alinhado(",0.000", Numero(w_, "PESO"), 10));
            rd_.Imp(d_, k.quantidade, Alinhado(",0.00", Numero(w_, "QUANTIDADE"), 7));
            Imp({d_, k.natureza}, Campo(w_, "NATUREZA_VOLUME"));
            q.Next();
            ultima_ = d_++;
            w_.VerificaDiversos();
        }
        // Ten products without an observation end the page as it is. With one, the break puts d_
        // back at r0, and the "*" line, which only separates text from products above it, is left
        // out.
        if (!o.empty() || !Cheia()) {
            if (Cheia()) Quebra();
            if (d_ != k.r0) {
                rd_.Imp(d_, k.preenchimento, ReplicaCaractere(U'*', 90));
                ++d_;
            }
        }
        // Three lines of 86; what lies past them is not printed.
        const int tamanho = core::Length(o);
        // Lines start at characters 1, 87 and 173, the last being 2 * 86 + 1; a text of 200
        // characters leaves 28 for the third.
        for (int inicio = 1; inicio <= 2 * k.larguraObservacao + 1 && inicio <= tamanho;
             inicio += k.larguraObservacao) {
            if (Cheia()) Quebra();
            Imp({d_, k.observacao},
                TF_CertificadoInspecao::RemoveChar(core::Trim(core::Copy(o, inicio, k.larguraObservacao))));
            // The row is used up even when the piece was blank and nothing was printed.
            ++d_;
        }
        Bloco();
    }

private:
    // Equality holds as a limit because every step tests before printing and then moves d_ by one.
    bool Cheia() const { return d_ - kHalvero.r0 == kHalvero.n; }

    // The counterpart of Imprime at the job's default pitch, with the same rule that a missing
    // slot or an empty text prints nothing.
    void Imp(TCelula c, const std::string& texto) {
        if (c.linha > 0 && !texto.empty()) rd_.Imp(c.linha, c.coluna, texto);
    }

    void Quebra() {
        Bloco();
        // After ten products the mark falls on row 22, between the area and the lower block.
        rd_.Imp(ultima_ + 1, kHalvero.observacao, "CONTINUA...");
        rd_.Novapagina();
        d_ = kHalvero.r0;
    }

    void Bloco() {
        const TMapaHalvero& k = kHalvero;
        Imp(k.notas, Campo(w_, "NOTAS"));
        Imp(k.serie, w_.edSerie->Text());
        Imp(k.graus, Graus(w_));
        Imp(k.remetente, remetente_);
        // "DIVERSOS" replaces a typed consignee as well.
        Imp(k.consignatario, w_.ImprimeDiversos ? "DIVERSOS" : consignatario_);
        Imp(k.inspecao, "HALVERO - SIF " + Campo(w_, "SIF"));
        Imp(k.marca, "HALVERO");
        Imp(k.empresa, w_.Q_Empresa->FieldByName("NOME_EMPRESA")->AsString());
        Imp(k.veiculo, Campo(w_, "PLACA_VEICULO"));
        Imp(k.destino, w_.ImprimeDiversos ? "DIVERSOS" : Campo(w_, "DESTINO"));
        Imp(k.horaLacre, HoraLacre(w_));
        Imp(k.numeroLacre, Campo(w_, "NUMERO_LACRE"));
        // Without this test a zero would reach the form as formatted text.
        if (w_.edVias->Value() > 0) Imp(k.vias, w_.edVias->FormattedText());
        // At 10 cpi, 21 characters from column 47 would reach column 67 and run into the day at
        // 66; in comp17 they end before it.
        Imprime(rd_, k.pontoEmbarque, core::Copy(Campo(w_, "PONTO_EMBARQUE"), 1, 21));
        Imp(k.dia, Dia(data_));
        Imp(k.mes, Mes(data_));
        Imp(k.ano, core::FormatDateTime("yy", data_));
    }

    TF_CertificadoInspecao& w_;
    print::TRDprint& rd_;
    int d_ = 0, ultima_ = 0;
    std::string remetente_, consignatario_;
    core::TDateTime data_ = 0;
};

}  // namespace
}  // namespace certificados::halvero

// Form must point to a live window. RDprint1 keeps the geometry set by the run when this returns.
void ImprimeCertificadoSanitarioHalvero(TF_CertificadoInspecao*& Form) {
    certificados::halvero::Corrida(*Form).Executa();
}
