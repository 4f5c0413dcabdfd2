#include "korvamod/CertificadoCarga.h"

#include <array>
#include <string>

#include "loadlayouts/MolduraCertificado.h"
#include "loadlayouts/U_CertificadoInspecao.h"
#include "loadlayouts/U_CertificadoInspecao.sql.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/EntryPoints.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/module/Modulo.h"

namespace korvamod {

namespace {

namespace sql = U_CertificadoInspecao_sql;

// The configured layouts that read another report text or print on RDprint2; each
// layout adds its row with its entry point.
// The full-page certificates print down to row 53 and out to column 157 at 17 cpi: an
// eleven-inch form on a wide carriage. Pelunda sets its own job.
constexpr int kLinhasPaginaInteira = 66, kColunasPaginaInteira = 160;
constexpr int kColunasNelpora = 136;
constexpr std::array kLayoutsCarga{
    LayoutCarga{"ex_impressao_certificado_sanitario_quarvio", TextoRelatorio::Frig, 1, kLinhasPaginaInteira,
                kColunasPaginaInteira},
    LayoutCarga{"ex_impressao_certificado_sanitario_quarvio_dornela", TextoRelatorio::Frig, 1, kLinhasPaginaInteira,
                kColunasPaginaInteira},
    LayoutCarga{"ex_impressao_certificado_sanitario_quarvio_olvena", TextoRelatorio::Frig, 1, kLinhasPaginaInteira,
                kColunasPaginaInteira},
    LayoutCarga{"ex_ImpressaoCertificadoSanitarioQuarvioParvela", TextoRelatorio::Frig, 1, kLinhasPaginaInteira,
                kColunasPaginaInteira},
    LayoutCarga{"ex_impressao_certificado_sanitario_rivalta", TextoRelatorio::Frig, 1, kLinhasPaginaInteira,
                kColunasPaginaInteira},
    LayoutCarga{"ex_impressao_certificado_sanitario_pelunda", TextoRelatorio::Frig, 1},
    // Nelpora's form on the second job, out to column 135 at the job's pitch; the northern
    // plant and fendrix open their own report.
    LayoutCarga{"ex_impressao_certificado_sanitario_nelpora", TextoRelatorio::Padrao, 2, 0, kColunasNelpora},
    LayoutCarga{"ex_impressao_certificado_sanitario_nelporanorte", TextoRelatorio::Padrao, 2, 0, kColunasNelpora},
    LayoutCarga{"ex_impressao_certificado_sanitario_fendrix", TextoRelatorio::Padrao, 2, 0, kColunasNelpora},
    // Kelvara's, ordane's and tavessa's forms fit the first job's design (rows to 35,
    // columns to 134).
    LayoutCarga{"ex_impressao_certificado_sanitario_kelvara", TextoRelatorio::Frig, 1},
    LayoutCarga{"ex_impressao_certificado_sanitario_ordane", TextoRelatorio::Frig, 1},
    LayoutCarga{"ex_impressao_certificado_sanitario_tavessa", TextoRelatorio::Frig, 1},
    // Meroka's footer prints out to column 153 under "METODO_C".
    LayoutCarga{"ex_impressao_certificado_sanitario_meroka", TextoRelatorio::Frig, 1, 0, kColunasPaginaInteira},
    // The transit guides on RDprint1. Zentara's plants and cormeta read the report by plant
    // (cormeta its validity lines). Parvela prints every item on its one page and its
    // footer's year at column 143, cormeta's form runs to row 51 and column 155, ordane's
    // edible page dates it on row 49.
    LayoutCarga{"ex_ImpressaoGuiaTransitoZentara", TextoRelatorio::Zentara},
    LayoutCarga{"ex_impressao_guia_transito_zentara_ulvessa", TextoRelatorio::Zentara},
    LayoutCarga{"ex_impressao_guia_transito_parvela", TextoRelatorio::Padrao, 1, kLinhasPaginaInteira,
                kColunasPaginaInteira},
    LayoutCarga{"ex_impressao_guia_transito_cormeta", TextoRelatorio::Zentara, 1, kLinhasPaginaInteira,
                kColunasPaginaInteira},
    LayoutCarga{"ex_impressao_guia_transito_meroka", TextoRelatorio::Padrao},
    LayoutCarga{"ex_impressao_guia_transito_ordane", TextoRelatorio::Padrao, 1, kLinhasPaginaInteira},
    LayoutCarga{"ex_impressao_guia_transito_tavessa", TextoRelatorio::Padrao},
    LayoutCarga{"ex_ImpressaoGuiaTransitoKelvara", TextoRelatorio::Padrao},
    // Cormeta's form prints down to row 51 and out to column 155, the products' production
    // and validity dates from the plants' report.
    LayoutCarga{"ex_impressao_certificado_sanitario_cormeta", TextoRelatorio::Zentara, 1, kLinhasPaginaInteira,
                kColunasPaginaInteira},
    // Quarvio's guides read each row's order and product (their kind, their lots) and print
    // down to row 51 and out to column 153; tomazio sets its own page.
    LayoutCarga{"ex_impressao_guia_transito_quarvio", TextoRelatorio::Frig, 1, kLinhasPaginaInteira,
                kColunasPaginaInteira},
    LayoutCarga{"ex_impressao_guia_transito_quarvio_dornela", TextoRelatorio::Frig, 1, kLinhasPaginaInteira,
                kColunasPaginaInteira},
    LayoutCarga{"ex_ImpressaoGuiaTransitoQuarvioParvela", TextoRelatorio::Frig, 1, kLinhasPaginaInteira,
                kColunasPaginaInteira},
    LayoutCarga{"ex_impressao_guia_transito_tomazio", TextoRelatorio::Frig, 1, 48, 136, true},
    // The guides on RDprint2 at the 17 cpi they set, out to column 135; lotavia's form is 68
    // lines at 8 lpi.
    LayoutCarga{"ex_impressao_guia_transito_lotavia", TextoRelatorio::Padrao, 2, 68, kColunasNelpora, true, true},
    LayoutCarga{"ex_impressao_guia_transito_astrelo", TextoRelatorio::Padrao, 2, 0, kColunasNelpora, false, true},
    LayoutCarga{"ex_impressao_guia_transito_belmira", TextoRelatorio::Padrao, 2, 0, kColunasNelpora, false, true},
    LayoutCarga{"ex_impressao_guia_transito_belmira_para", TextoRelatorio::Padrao, 2, 0, kColunasNelpora, false, true},
    // Nelpora's form on the second job, out to column 131 at the host's pitch; nelpora and
    // fendrix open their own report.
    LayoutCarga{"ex_impressao_guia_transito_nelpora", TextoRelatorio::Padrao, 2, 0, kColunasNelpora},
    LayoutCarga{"ex_impressao_guia_transito_nelporanorte", TextoRelatorio::Padrao, 2, 0, kColunasNelpora},
    LayoutCarga{"ex_impressao_guia_transito_fendrixbeef", TextoRelatorio::Padrao, 2, 0, kColunasNelpora},
    LayoutCarga{"ex_impressao_guia_transito_fendrixrix", TextoRelatorio::Padrao, 2, 0, kColunasNelpora},
    // Halvero sets its own 44 x 94 page.
    LayoutCarga{"ex_impressao_certificado_sanitario_halvero", TextoRelatorio::Frig, 1},
    // Belmira's first plant fits the first job's design; the second plant's form is on the
    // second job, out to column 132 at the 17 cpi it sets.
    LayoutCarga{"ex_impressao_certificado_sanitario_belmira", TextoRelatorio::Frig, 1},
    LayoutCarga{"ex_impressao_certificado_sanitario_belmira_para", TextoRelatorio::Frig, 2, 0, kColunasNelpora},
};

const std::vector<std::string>& Texto(TextoRelatorio texto) {
    switch (texto) {
        case TextoRelatorio::Frig: return sql::Q_RelatorioFrig;
        case TextoRelatorio::Zentara: return sql::Q_RelatorioZentara;
        case TextoRelatorio::Padrao: break;
    }
    return sql::Q_Relatorio;
}

std::string NomeConfigurado(const char* coluna) {
    const Variant v = LeConfiguracao(coluna);
    return v.IsNull() ? std::string() : core::Trim(v.AsString());
}

void AbreRelatorio(TF_CertificadoInspecao& w, TextoRelatorio texto) {
    db::Query& q = *w.Q_Relatorio;
    q.Close();
    q.SQL().Clear();
    for (const std::string& linha : Texto(texto)) q.SQL().Add(linha);
    if (db::Param* p = q.Params().FindParam("P_NUMERO_LACRE")) p->SetAsString(w.edtNLacre->Text());
    q.Open();
    q.First();
}

template <entrypoints::Familia F>
void Chama(const char* coluna, TF_CertificadoInspecao& w) {
    auto* layout = entrypoints::DaConfiguracao<F>(coluna);
    // The layout takes the host's variable of the window; a window opened otherwise
    // still hands itself over.
    TF_CertificadoInspecao* propria = &w;
    layout(F_CertificadoInspecao == &w ? F_CertificadoInspecao : propria);
}

}  // namespace

LayoutCarga LayoutDaCarga(std::string_view nome) {
    for (const LayoutCarga& l : kLayoutsCarga)
        if (l.nome == nome) return l;
    return LayoutCarga{nome};
}

void ImprimeCertificadoCarga(TF_CertificadoInspecao& w, bool visualiza) {
    const std::int64_t empresa = w.EmpresaEscolhida();
    if (empresa == 0) {
        ui::MessageDlg("Informe a empresa!", ui::mtInformation, {ui::mbOK});
        return;
    }
    const std::vector<std::int64_t> pedidos = w.PedidosSelecionados();
    if (pedidos.empty()) {
        ui::MessageDlg("Selecione o(s) pedido(s) do romaneio para imprimir!", ui::mtInformation, {ui::mbOK});
        return;
    }
    const bool guia = w.TervanRadioGroup1->ItemIndex() == 0;
    const char* coluna = guia ? "imprime_guia_transito" : "imprime_certificado_inspecao";
    const LayoutCarga layout = LayoutDaCarga(NomeConfigurado(coluna));

    db::Transaction tx(*w.Q_Relatorio->Database());
    LimpaClausulaIn(0);
    for (std::int64_t pedido : pedidos) InsereClausulaIn(0, Variant(pedido));

    AbreRelatorio(w, layout.texto);
    w.Q_Verifica_Imprime_Dados->Close();
    w.Q_Verifica_Imprime_Dados->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    w.Q_Verifica_Imprime_Dados->Open();
    w.Q_SIF->Close();

    // The document starts afresh: its first row's consignee and destination, no totals.
    w.ChecouDiversos = false;
    w.ImprimeDiversos = false;
    w.Consignatario_Ini = w.Q_Relatorio->IsEmpty() ? "" : w.Q_Relatorio->FieldByName("CONSIGNATARIO")->AsString();
    w.Destino_Ini = w.Q_Relatorio->IsEmpty() ? "" : w.Q_Relatorio->FieldByName("DESTINO")->AsString();
    w.Consignatario_Fim = w.Destino_Fim = "";
    w.Consignatario_Documento = w.Destino_Documento = "";
    w.Total_Quantidade = w.Total_Peso = 0;
    w.Total_Formulario_Qtde = w.Total_Formulario_Peso = 0;
    w.NumeroDocumento = static_cast<int>(w.edCertificado->Value());
    w.ContagemDiversos = static_cast<int>(pedidos.size());
    w.layout_comestivel = TipoProdutosOuNenhum(w, EscopoCertificado::Selecao) == 1 ? 1 : 0;
    w.Col = 0;

    print::TRDprint& rd = layout.job == 2 ? w.RDprint2 : w.RDprint1;
    w.GeometriaProjeto(rd);
    if (layout.oitoLpp) rd.SetTamanhoQteLPP(print::TTamanhoQteLPP::Oito);
    if (layout.cpi17) rd.SetFonteTamanhoPadrao(print::TFonteTamanhoPadrao::S17cpp);
    if (layout.linhas > 0) rd.SetTamanhoQteLinhas(layout.linhas);
    if (layout.colunas > 0) rd.SetTamanhoQteColunas(layout.colunas);
    rd.OpcoesPreview().SetPreview(visualiza);
    rd.Abrir();
    try {
        if (guia) Chama<entrypoints::Familia::guia_carga>(coluna, w);
        else Chama<entrypoints::Familia::certificado_carga>(coluna, w);
    } catch (...) {
        // Half a document never reaches a form, and what the layout stamped is undone.
        if (rd.Aberto()) rd.Descarta();
        throw;
    }
    if (rd.Fechar().Impresso()) tx.Commit();
}

void ExecutaCertificado(bool Modal) {
    const Variant empresa = EmpresaAtual();
    TContextoCertificadoCarga contexto;
    contexto.empresa = empresa.IsNull() ? 0 : empresa.AsInteger();
    contexto.imprime = [](TF_CertificadoInspecao& w, bool visualiza) { ImprimeCertificadoCarga(w, visualiza); };
    F_CertificadoInspecao = new TF_CertificadoInspecao(ui::Application, std::move(contexto));
    modulo::ExibeJanela(F_CertificadoInspecao, Modal);
}

}  // namespace korvamod
