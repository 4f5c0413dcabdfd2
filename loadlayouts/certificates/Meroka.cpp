// Meroka's form: products on rows 12 to 21, every column 10 to the left under
// "METODO_C"; the lower block is the window's meroka certificate footer, which prints the
// page totals the layout keeps on the window.
#include "loadlayouts/certificates/Meroka.h"

#include "loadlayouts/MolduraCertificado.h"
#include "loadlayouts/certificates/Celulas.h"
#include "shell/GlobalSessao.h"

namespace certificados::meroka {
namespace {

// The form's places before the "METODO_C" shift.
struct TMapaMeroka {
    int r0 = 0, n = 0;
    int descricao = 0, peso = 0, quantidade = 0, natureza = 0;
    int marca = 0;        // "CONTINUA..." and "FINALIZADO   ", on the last product's row
    int observacao = 0;   // the "*" line and the memo lines
    int larguraMemo = 0;  // a memo line's characters; three at most
};

constexpr TMapaMeroka kMeroka{
    .r0 = 12, .n = 10,
    .descricao = 20, .peso = 98, .quantidade = 117, .natureza = 137,
    .marca = 140, .observacao = 15, .larguraMemo = 126,
};

class Corrida {
public:
    explicit Corrida(TF_CertificadoInspecao& w) : w_(w), rd_(w.RDprint1) {
        const Variant metodo = LeConfiguracao("calculo_faturamento");
        m_ = !metodo.IsNull() && metodo.AsString() == "METODO_C" ? -10 : 0;
    }

    void Executa() {
        db::Query& q = *w_.Q_Relatorio;
        const TMapaMeroka& k = kMeroka;
        d_ = ultima_ = k.r0;
        q.First();
        const std::string consignatario = Campo(w_, "CONSIGNATARIO"), destino = Campo(w_, "DESTINO");
        if (!q.IsEmpty()) CarimbaLotes(w_, EscopoCertificado::Selecao, "PRG# 6111");
        int produtos = 0;
        while (!q.Eof()) {
            if (Cheia()) Quebra();
            const double peso = Numero(w_, "PESO"), quantidade = Numero(w_, "QUANTIDADE");
            rd_.ImpF(d_, k.descricao + m_, Campo(w_, "DESCRICAO"), print::comp17);
            rd_.ImpF(d_, k.peso + m_, Alinhado(",0.000", peso, 15), print::comp17);
            rd_.ImpF(d_, k.quantidade + m_, Alinhado(",0.00", quantidade, 12), print::comp17);
            rd_.ImpF(d_, k.natureza + m_, Campo(w_, "NATUREZA_VOLUME"), print::comp17);
            totais_.peso += peso;
            totais_.quantidade += quantidade;
            q.Next();
            ultima_ = d_++;
            ++produtos;
            w_.Consignatario_Primeiro = consignatario;
            w_.Destino_Primeiro = destino;
            GuardaTotais();
            w_.VerificaDiversos();
        }
        if (produtos >= k.n) rd_.ImpF(ultima_, k.marca + m_, "FINALIZADO   ", print::comp17);
        if (w_.Memo1->Lines().Count() > 0 || !Cheia()) {
            if (Cheia()) Quebra();
            if (d_ != k.r0) {
                rd_.ImpF(d_, k.observacao + m_, ReplicaCaractere(U'*', 89), print::normal);
                ++d_;
            }
        }
        // Three lines cut from the memo as typed; what lies past them is not printed.
        const std::string memo = w_.Memo1->Text();
        const int tamanho = core::Length(core::Trim(memo));
        for (int inicio = 1; inicio <= 2 * k.larguraMemo + 1 && inicio <= tamanho; inicio += k.larguraMemo) {
            if (Cheia()) Quebra();
            rd_.ImpF(d_, k.observacao + m_,
                     TF_CertificadoInspecao::RemoveChar(core::Trim(core::Copy(memo, inicio, k.larguraMemo))),
                     print::comp17);
            ++d_;
        }
        w_.ImprimeTotaisCertificadoSanitarioMeroka();
    }

private:
    bool Cheia() const { return d_ - kMeroka.r0 == kMeroka.n; }

    // The page totals on the window, in the certificate's fields and in the guide's the
    // footer prints under "METODO_C".
    void GuardaTotais() {
        w_.Total_Quantidade = w_.Total_Formulario_Qtde = totais_.quantidade;
        w_.Total_Peso = w_.Total_Formulario_Peso = totais_.peso;
    }

    void Quebra() {
        w_.ImprimeTotaisCertificadoSanitarioMeroka();
        d_ = kMeroka.r0;
        rd_.ImpF(ultima_, kMeroka.marca + m_, "CONTINUA...", print::comp17);
        rd_.Novapagina();
        // A page of memo lines only closes with its own (zero) totals, not the last
        // product page's again.
        totais_ = {};
        GuardaTotais();
    }

    TF_CertificadoInspecao& w_;
    print::TRDprint& rd_;
    int m_ = 0;
    int d_ = 0, ultima_ = 0;
    TotaisPagina totais_;
};

}  // namespace
}  // namespace certificados::meroka

void ImprimeCertificadoSanitarioMeroka(TF_CertificadoInspecao*& Form) {
    certificados::meroka::Corrida(*Form).Executa();
}
