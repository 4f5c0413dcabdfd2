// The compact forms as value tables over the frame's band. Meroka and zentara move their
// band when the installation invoices by "METODO_C", read once per print.
#include "layouts/certificado/Compactos.h"

#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace layouts::certificado {
namespace {

// True only when the setting exists and, without surrounding blanks, matches exactly; a null
// setting or different letter case keeps the ordinary band.
bool MetodoC() {
    const Variant v = LeConfiguracao("calculo_faturamento");
    return !v.IsNull() && core::Trim(v.AsString()) == "METODO_C";
}

using MetodoRodape = void (TJanela::*)();

// Prints one form whose remarks are joined to the items. The footer arrives as a method of the
// window and is called by the frame, so it can be printed wherever the frame closes a page.
void Junta(TJanela& w, MetodoRodape rodape, bool guia) {
    TMoldura m(w,
               {.r0 = 15,
                .n = 22,
                .s = -5,
                .colunas = {.descricao = 12, .peso = 98, .quantidade = 118, .natureza = 135},
                .continua = 125},
               [&w, rodape] { (w.*rodape)(); });
    // The items come before the remarks, which continue on the same frame.
    m.Itens();
    m.ObservacaoJunta(150, 12, guia);
}

// The counterpart of Junta for forms that set a separator between items and remarks. It takes the
// footer as a ready function, so a form may supply one that isn't a method of the window.
void Separador(TJanela& w, const TFaixaCompacta& faixa, const TSeparador& s, std::function<void()> rodape) {
    TMoldura m(w, faixa, std::move(rodape));
    m.Itens();
    m.ObservacaoSeparador(s);
}

// Wraps a window method as the function Separador expects. The window is held by reference and
// must outlive the frame, which it does because the frame is a local of Separador.
std::function<void()> Metodo(TJanela& w, MetodoRodape rodape) {
    return [&w, rodape] { (w.*rodape)(); };
}

// Shared by meroka's certificate and zentara's transit guide; changing it moves both. Zentara
// ulvessa repeats these values with coluna 8 in place of 15.
const TSeparador kSeparador126{.largura = 70,
                               .coluna = 15,
                               .peca = 126,
                               .colunaPeca = 15,
                               .continuaSeparador = 125,
                               .continuaPecas = {125, 125, 125}};

bool ImprimeDadosEmpresa(TJanela& w) {
    db::Query& q = *w.Q_Verifica_Imprime_Dados;
    // A closed or empty query has no row to ask, so the answer is no.
    if (!q.Active() || q.IsEmpty()) return false;
    db::Field* f = q.FieldByName("IMPRIME_DADOS_CERTIFICADO");
    // Only 1 turns the company's data on; null and other numbers leave it off.
    return !f->IsNull() && f->AsInteger() == 1;
}

// Zentara ulvessa's own footer: fixed rows whatever the band's row, columns shifted by -5;
// fields that share a place print over one another in this order.
void ImprimeRodapeGuiaTransitoAvulsoZentaraUlvessa(TJanela& w) {
    // Added to each column below, so a field written at 25 prints at 20. To move one field, change
    // its own column; to move the whole footer, change this.
    constexpr int S = -5;
    db::Query& q = *w.Q_Relatorio;
    auto imp = [&](int linha, int coluna, const std::string& texto) {
        w.RDprint1.ImpF(linha, S + coluna, texto, print::comp17);
    };
    auto normal = [&](int linha, int coluna, const std::string& texto) {
        w.RDprint1.ImpF(linha, S + coluna, texto, print::normal);
    };
    auto campo = [&](const char* nome) { return q.FieldByName(nome)->AsString(); };
    // Read once, because three places below depend on it and must agree: the city, the company's
    // name and the transport line.
    const bool dados = ImprimeDadosEmpresa(w);
    imp(24, 25, campo("NOTAS"));
    imp(24, 55, w.edSerie->Text());
    imp(24, 73, Peso(w.Total_Peso));
    imp(24, 96, Quantidade(w.Total_Quantidade));
    imp(24, 112, w.edGrau1->Text() + " " + w.edGrau2->Text());
    imp(26, 26, campo("PONTO_EMBARQUE"));
    imp(26, 89, campo("REMETENTE"));
    imp(28, 89, core::Copy(campo("EMBARCADOR"), 1, 35));
    // The S.I.F text is appended even when the origin is blank.
    imp(28, 27, campo("ESTABELECIMENTO_ORIGEM") + "- S.I.F " + w.EdtSif->Text());
    if (dados) imp(28, 37, w.Contexto().cidade);
    imp(27, 25, "ZENTARA");
    // For mixed consignees the same flag replaces both this name and the destination on row 29.
    imp(27, 90, w.ImprimeDiversos ? "DIVERSOS" : w.Consignatario_Ini);
    // Lands on the row and column where the origin was printed above, and so goes over it; moving
    // this line up would change what ends on top.
    if (dados) imp(28, 27, core::Copy(w.Contexto().nomeEmpresa, 1, 35));
    // With the company's data on, the transport is taken to be by road with the plate; otherwise
    // the text typed in the window is used.
    imp(29, 26, dados ? "Rodoviário - " + w.edPlaca->Text() : w.edMeioTransporte->Text());
    imp(29, 87, w.ImprimeDiversos ? "DIVERSOS" : campo("DESTINO"));
    imp(30, 36, core::FormatDateTime(core::Settings().LongTimeFormat, w.edHoraLacre->Time()));
    imp(30, 87, w.edNumeroLacre->Text());
    // At least two digits: 3 copies print as 03.
    imp(31, 60, core::FormatFloat("00", w.edVias->Value()));
    // Taken once, so that day, month and year belong to the same date even if the print runs past
    // midnight.
    const core::TDateTime hoje = core::Date();
    // The name is aligned to the right in 24 characters so that the comma keeps its place for
    // cities of different lengths.
    normal(34, 25, AlinhaDireita(campo("CIDADE"), 24) + ",");
    normal(34, 75, core::FormatDateTime("dd", hoje));
    normal(34, 95, MesExtenso(DecodificaDataHora(hoje).Mes));
    // Two digits only: 2024 prints as 24.
    normal(34, 120, core::FormatDateTime("yy", hoje));
}

}  // namespace
}  // namespace layouts::certificado

namespace cert = layouts::certificado;

// Shares its band with the transit guide below; the two differ in the footer method and in the
// last argument.
void ImprimeCertificadoAvulsoCormeta(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado) {
    cert::Junta(*F_Certificado, &TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisCertificadoSanitarioCormeta,
                false);
}

void ImprimeGuiaTransitoAvulsoCormeta(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado) {
    cert::Junta(*F_Certificado, &TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoCormeta, true);
}

void ImprimeCertificadoAvulsoMeroka(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado) {
    // Kept in one variable because two values follow it: r0 goes from 12 to 13 and s from 0 to
    // -10. Columns, separator and footer are the same either way.
    const bool m = cert::MetodoC();
    cert::Separador(
        *F_Certificado,
        {.r0 = m ? 13 : 12,
         .n = 10,
         .s = m ? -10 : 0,
         .colunas = {.descricao = 15, .peso = 76, .quantidade = 97, .natureza = 113},
         .continua = 125},
        cert::kSeparador126,
        cert::Metodo(*F_Certificado, &TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisCertificadoSanitario));
}

// Has fixed positions and doesn't read the invoicing method. Its separator values are temporaries
// that last until Separador returns, which is as long as the frame needs them.
void ImprimeGuiaTransitoAvulsoAstrelo(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado) {
    cert::Separador(
        *F_Certificado,
        {.r0 = 14,
         .n = 10,
         .s = -3,
         .colunas = {.descricao = 8, .peso = 73, .quantidade = 89, .natureza = 113},
         .continua = 125},
        {.largura = 74,
         .coluna = 8,
         .peca = 119,
         .colunaPeca = 15,
         .continuaSeparador = 63,
         .continuaPecas = {100, 90, 90}},
        cert::Metodo(*F_Certificado, &TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoAstrelo));
}

void ImprimeGuiaTransitoAvulsoZentara(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado) {
    // Here METODO_C takes r0 from 12 down to 11, the opposite direction from meroka's, and s from
    // 0 to -5.
    const bool m = cert::MetodoC();
    cert::Separador(
        *F_Certificado,
        {.r0 = m ? 11 : 12,
         .n = 12,
         .s = m ? -5 : 0,
         .colunas = {.descricao = 15, .peso = 76, .quantidade = 97, .natureza = 113},
         .continua = 125},
        cert::kSeparador126,
        cert::Metodo(*F_Certificado, &TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoZentara));
}

void ImprimeGuiaTransitoAvulsoZentaraUlvessa(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado) {
    // Bound to the window itself, so the footer function below doesn't depend on the caller's
    // pointer.
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& w = *F_Certificado;
    // Uses the r0, n and s that zentara has under METODO_C, but whatever the setting says, and
    // with its own columns for description and weight.
    cert::Separador(w,
                    {.r0 = 11,
                     .n = 12,
                     .s = -5,
                     .colunas = {.descricao = 7, .peso = 73, .quantidade = 97, .natureza = 113},
                     .continua = 125},
                    {.largura = 70,
                     .coluna = 8,
                     .peca = 126,
                     .colunaPeca = 15,
                     .continuaSeparador = 125,
                     .continuaPecas = {125, 125, 125}},
                    [&w] { cert::ImprimeRodapeGuiaTransitoAvulsoZentaraUlvessa(w); });
}
