// Fendrix's guide on the standalone certificate window, at nelpora's places: the typed
// items fifteen a page from row 12 on RDprint1, the observation in pieces of 126 over the
// fourteen rows above the block and "X" lines down to row 25, each block from the typed
// edits as typed. The window has no report and no DIVERSOS, so it runs its own loop.
#include <string>

#include "loadlayouts/MolduraCertificado.h"
#include "loadlayouts/U_CertificadoInspecaoAvulsa.h"
#include "loadlayouts/guias/FormaNelpora.h"
#include "loadlayouts/guias/Guias.h"
#include "loadlayouts/guias/SegundoJob.h"
#include "platform/core/DateTime.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "shell/GlobalTexto.h"

namespace guias {
namespace {

// The observation's rows: one fewer than the items'.
constexpr int kLinhasObservacaoAvulsa = 14;

struct TCorridaAvulsa {
    TF_CertificadoInspecaoAvulsa& w;
    print::TRDprint& rd;
    std::string consignatario, destino, remetente, embarcador;
    int linha = kPrimeiraNelpora;
    TotaisPagina totais;

    int Usadas() const { return linha - kPrimeiraNelpora; }
    void Rodape() {
        TTextosRodape t;
        t.notas = w.Edit8->Text();
        t.serie = w.Edit9->Text();
        t.graus = w.Edit10->Text() + " " + w.Edit11->Text();
        t.pontoEmbarque = w.Edit12->Text();
        t.remetente = remetente;
        t.marca = "CARIMBO OFICIAL";
        t.consignatario = consignatario;
        t.origem = w.Edit14->Text();
        t.embarcador = embarcador;
        t.transporte = w.Edit3->Text();
        t.destino = destino;
        t.horaLacre = w.Edit5->Text();
        t.numeroLacre = w.Edit6->Text() + " / " + w.Edit14->Text();
        t.vias = w.Edit7->Text();
        t.local = w.Q_Empresa->Active() ? w.Q_Empresa->FieldByName("DESCRICAO_CIDADE")->AsString() : std::string();
        t.data = core::Date();
        t.formatoAno = "yyyy";
        ImprimeTextosRodape(rd, kFormaNelpora, t, totais, {.meio = print::comp17, .local = print::comp17});
    }
    void FechaPagina() {
        Rodape();
        rd.Novapagina();
        linha = kPrimeiraNelpora;
        totais = {};
    }
};

}  // namespace
}  // namespace guias

using namespace guias;

void ImprimeGuiaTransitoAvulsoFendrix(TF_CertificadoInspecaoAvulsa*& Form) {
    TF_CertificadoInspecaoAvulsa& w = *Form;
    db::Query& q = *w.Q_Certificado_Avulsa;
    q.First();
    TCorridaAvulsa c{
        w, w.RDprint1, w.Edit2->Text(), w.Edit4->Text(), w.Edit13->Text(), w.Edit15->Text(), kPrimeiraNelpora, {}};
    while (!q.Eof()) {
        if (c.Usadas() == kLinhasNelpora) c.FechaPagina();
        const double peso = q.FieldByName("PESO")->AsFloat(), volume = q.FieldByName("VOLUME")->AsFloat();
        c.rd.ImpF(c.linha, kItemNelpora.descricao, q.FieldByName("DESCRICAO")->AsString(), print::comp17);
        c.rd.ImpF(c.linha, kItemNelpora.peso, Peso(peso), print::comp17);
        c.rd.ImpF(c.linha, kItemNelpora.quantidade, Quantidade(volume, ",0.00", 9), print::comp17);
        c.rd.ImpF(c.linha, kItemNelpora.natureza, q.FieldByName("NATUREZA")->AsString(), print::comp17);
        c.totais.quantidade += volume;
        c.totais.peso += peso;
        q.Next();
        ++c.linha;
    }
    if (!LinhasDoMemo(*w.Memo1).empty() || c.Usadas() < kLinhasNelpora) {
        if (c.Usadas() == kLinhasNelpora) c.FechaPagina();
        if (c.linha != kPrimeiraNelpora) {
            c.rd.ImpF(c.linha, 5, ReplicaCaractere(U'*', 74), print::normal);
            ++c.linha;
        }
    }
    std::string texto = core::Trim(w.Memo1->Text());
    if (!texto.empty()) texto = "OBS:" + texto;
    if (c.Usadas() < kLinhasObservacaoAvulsa) {
        while (!texto.empty() || c.Usadas() < kLinhasObservacaoAvulsa) {
            if (c.Usadas() == kLinhasObservacaoAvulsa) c.FechaPagina();
            PedacoNelpora(c.rd, c.linha++, texto);
        }
    }
    c.Rodape();
}
