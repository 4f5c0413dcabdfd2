// The windows of other areas the workbench hands over to, each created, shown and
// released here; those not part of this version stop the action with a clear message.
#include "invoicing/workbench/U_FaturamentoJanelas.h"

#include "edoc/window/U_eDoc.h"
#include "freight/multicte/U_MultiCTe.h"
#include "integrations/U_FaturamentoConsultaClienteSefaz.h"
#include "integrations/trips/U_IntegracaoMonitoramentoViagens.h"
#include "integrations/U_Reclassificacao.h"
#include "invoicing/distribution/U_DistribuicaoMarchant.h"
#include "invoicing/distribution/U_DistribuicaoMarchantPeso.h"
#include "invoicing/workbench/U_Faturamento.h"
#include "invoicing/run/U_FaturamentoAntecipadoContainer.h"
#include "invoicing/workbench/U_Faturamento_Agrupar_Romaneios.h"
#include "invoicing/run/U_Faturamento_Consulta_Pedidos.h"
#include "invoicing/workbench/U_Faturamento_Detalhe.h"
#include "invoicing/closing/ContextoFechamento.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Application.h"
#include "receivables/U_eDocImpressaoBoleto.h"

namespace janelas {

namespace {

// Frees the window in the form variable when the scope ends, also after an error.
template <class T>
struct Libera {
    // A reference to the form variable itself, not a copy of the pointer, so the release also sets
    // that variable to null.
    T*& janela;
    ~Libera() { ui::FreeAndNil(janela); }
};

}  // namespace

// It always throws, so a caller needs no return after it. The class name goes into the message
// exactly as passed.
void NaoDisponivel(const std::string& classe) {
    throw core::Exception("A janela " + classe + " não está disponível nesta versão.");
}

// The answers are copied into a result of their own because the window holding them is freed on
// return.
ResultadoConsultaSefaz ConsultaClienteSefaz(std::int64_t romaneio) {
    ui::CreateForm<TF_FaturamentoConsultaClienteSefaz>(ui::Application, F_FaturamentoConsultaClienteSefaz);
    // Set up right after the creation, so that an exception in any later step still frees the
    // window. The functions below follow the same order.
    Libera<TF_FaturamentoConsultaClienteSefaz> libera{F_FaturamentoConsultaClienteSefaz};
    F_FaturamentoConsultaClienteSefaz->gerenciaConsultaClienteSefaz(romaneio);
    ResultadoConsultaSefaz r;
    r.bloqueado = F_FaturamentoConsultaClienteSefaz->bloqueado;
    r.sMsg = F_FaturamentoConsultaClienteSefaz->sMsg;
    r.qtdeNaoConsultado = F_FaturamentoConsultaClienteSefaz->qtdeNaoConsultado;
    return r;
}

bool ValidaPedidosSemConsulta() {
    ui::CreateForm<TF_FaturamentoConsultaClienteSefaz>(ui::Application, F_FaturamentoConsultaClienteSefaz);
    Libera<TF_FaturamentoConsultaClienteSefaz> libera{F_FaturamentoConsultaClienteSefaz};
    // The return value is computed before the guard frees the window, so the call can stand in the
    // return itself.
    return F_FaturamentoConsultaClienteSefaz->validarPedidosSemConsulta();
}

// The dialog gets the invoice run as a callback. It captures the workbench by reference, which
// holds because ShowModal returns, and the dialog is freed, before this function ends; the load
// list key is captured by value.
void ConsultaPedidos(TF_Faturamento& f, std::int64_t romaneio) {
    ui::CreateForm<TF_Faturamento_Consulta_Pedidos>(&f, F_Faturamento_Consulta_Pedidos,
                                                    TContextoConsultaPedidos{romaneio, [&f, romaneio] { f.execucao.Faturar(romaneio); }});
    Libera<TF_Faturamento_Consulta_Pedidos> libera{F_Faturamento_Consulta_Pedidos};
    F_Faturamento_Consulta_Pedidos->ShowModal();
}

// The company name stays without a value when the company query is closed, which the window can
// tell apart from an empty name.
TContextoFaturamentoAntecipado ContextoFaturamentoAntecipado(TF_Faturamento& f, std::int64_t romaneio) {
    TContextoFaturamentoAntecipado contexto{romaneio, std::nullopt};
    if (f.Q_Empresa->Active()) contexto.empresa = f.Q_Empresa->FieldByName("RAZAO_SOCIAL")->AsString();
    return contexto;
}

bool FaturamentoAntecipadoContainer(TF_Faturamento& f, std::int64_t romaneio, std::int64_t& notaAntecipada) {
    ui::CreateForm<TF_FaturamentoAntecipadoContainer>(&f, F_FaturamentoAntecipadoContainer,
                                                      ContextoFaturamentoAntecipado(f, romaneio));
    Libera<TF_FaturamentoAntecipadoContainer> libera{F_FaturamentoAntecipadoContainer};
    // On anything but OK the caller's notaAntecipada is left untouched, so it may be read only
    // after a true result.
    if (F_FaturamentoAntecipadoContainer->ShowModal() != ui::mrOk) return false;
    notaAntecipada = F_FaturamentoAntecipadoContainer->SequencialNotaFiscalAntecipada;
    return true;
}

// Both windows exist before homologados is asked, and nothing is generated when it answers false.
// The origin and company are set on the boleto window before the generation starts.
void GeraBoletos(TF_Faturamento& f, std::int64_t empresa, bool somenteLinhaDigitavel,
                 const std::function<bool()>& homologados) {
    ui::CreateForm<TF_eDocImpressaoBoleto>(ui::Application, F_eDocImpressaoBoleto);
    Libera<TF_eDocImpressaoBoleto> libera{F_eDocImpressaoBoleto};
    F_eDocImpressaoBoleto->Faturamento = 1;
    F_eDocImpressaoBoleto->Empresa = empresa;
    ui::CreateForm<TF_eDoc>(&f, F_eDoc);
    // Guards run in reverse order of declaration: the document manager is freed first, then the
    // boleto window.
    Libera<TF_eDoc> liberaEDoc{F_eDoc};
    // The run does not use the result: the typed lines follow in the database anyway.
    if (homologados()) F_eDocImpressaoBoleto->GerenciarGeracaoBoleto(opVisualizar, false, somenteLinhaDigitavel);
}

std::string PostReclassificacao(const std::string& id, const std::string& operacao, const std::string& jsonRetorno,
                                const std::string& tipo) {
    // No window here: the client lives only for this one call, and its answer is returned
    // unchanged.
    TReclassificacao cliente;
    return cliente.Post_Reclassificacao(id, operacao, jsonRetorno, tipo);
}

// Modal, so control returns to the workbench only after the detail is closed and freed.
void DetalheRomaneio(TF_Faturamento& f, std::int64_t romaneio) {
    ui::CreateForm<TF_Faturamento_Detalhe>(&f, F_Faturamento_Detalhe, romaneio);
    Libera<TF_Faturamento_Detalhe> libera{F_Faturamento_Detalhe};
    F_Faturamento_Detalhe->ShowModal();
}

// The window works on the workbench's own Q_Romaneio, so the load list being closed is the one the
// workbench stands on. AlteraRegistro runs the window; there is no ShowModal here.
void FechamentoRomaneio(TF_Faturamento& f) {
    ui::CreateForm<TF_Faturamento_Detalhe_Romaneio>(&f, F_Faturamento_Detalhe_Romaneio, ContextoFechamentoRomaneio(f));
    Libera<TF_Faturamento_Detalhe_Romaneio> libera{F_Faturamento_Detalhe_Romaneio};
    F_Faturamento_Detalhe_Romaneio->AlteraRegistro(f.Q_Romaneio);
}

void GerenciaRomaneio(TF_Faturamento& f, bool controleData, const std::string& dataFaturamento, std::int64_t empresa) {
    ui::CreateForm<TF_eDoc>(&f, F_eDoc);
    Libera<TF_eDoc> libera{F_eDoc};
    // Without the billing-date control the date and company arguments are ignored and the window
    // keeps its own initial values. With it, all three fields must be set before gerenciarRomaneio
    // runs.
    if (controleData) {
        F_eDoc->vParametroDataFaturamento = 1;
        F_eDoc->vDataFaturamento = dataFaturamento;
        F_eDoc->vCodigoEmpresa = empresa;
    }
    F_eDoc->gerenciarRomaneio();
}

// The dialog is handed the workbench's own data source, so it works on the same rows and not on a
// copy.
void AgrupaRomaneios(TF_Faturamento& f) {
    ui::CreateForm<TF_Faturamento_Agrupar_Romaneios>(&f, F_Faturamento_Agrupar_Romaneios, f.DS_AgruparRomaneios);
    Libera<TF_Faturamento_Agrupar_Romaneios> libera{F_Faturamento_Agrupar_Romaneios};
    F_Faturamento_Agrupar_Romaneios->ShowModal();
}

// The transport integration and trip monitoring keep the key as they were written.
void MultiCTe(TF_Faturamento& f, std::int64_t romaneio) {
    // Only the load list key is filled in; the other two members of the context start empty.
    ui::CreateForm<TF_MultiCTe>(&f, F_MultiCTe, TContextoMultiCTe{romaneio, {}, {}});
    Libera<TF_MultiCTe> libera{F_MultiCTe};
    F_MultiCTe->ShowModal();
}

// The context is moved into the window at creation, so the company and load list must be filled in
// before that.
void MonitoramentoViagens(TF_Faturamento&, std::int64_t empresa, std::int64_t romaneio, bool layoutX) {
    integrations::viagens::TContextoMonitoramento contexto;
    contexto.codigoEmpresa = empresa;
    contexto.sequencialRomaneio = romaneio;
    ui::CreateForm<TF_IntegracaoMonitoramentoViagens>(ui::Application, F_IntegracaoMonitoramentoViagens,
                                                      std::move(contexto));
    Libera<TF_IntegracaoMonitoramentoViagens> libera{F_IntegracaoMonitoramentoViagens};
    // The changes for this layout are made between creation and ShowModal, so the window first
    // appears with them already in place.
    if (layoutX) {
        F_IntegracaoMonitoramentoViagens->vForm = "Faturamento";
        // Cancela takes the hidden Resolve's place, beside Envia (not over it).
        F_IntegracaoMonitoramentoViagens->btnCorrige->SetVisible(false);
        // Hiding a control does not change its position, so the Left of btnCorrige can still be
        // read.
        F_IntegracaoMonitoramentoViagens->btnCancela->SetLeft(F_IntegracaoMonitoramentoViagens->btnCorrige->Left());
    }
    F_IntegracaoMonitoramentoViagens->ShowModal();
}

// The load list the workbench stands on, which the distribution windows work on.
static TContextoDistribuicao ContextoDistribuicao(TF_Faturamento& f) {
    db::Query* r = f.Q_Romaneio;
    // A closed or empty list gives 0, meaning no load list, since reading the field would have no
    // row to read from.
    return {r->Active() && !r->IsEmpty() ? r->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger() : 0};
}

// The load list key is taken once, when the window is created; both distribution windows get it
// through the same helper.
void DistribuicaoMarchantPeca(TF_Faturamento& f) {
    ui::CreateForm<TF_DistribuicaoMarchant>(ui::Application, F_DistribuicaoMarchant, ContextoDistribuicao(f));
    Libera<TF_DistribuicaoMarchant> libera{F_DistribuicaoMarchant};
    F_DistribuicaoMarchant->ShowModal();
}

void DistribuicaoMarchantPeso(TF_Faturamento& f) {
    ui::CreateForm<TF_DistribuicaoMarchantPeso>(ui::Application, F_DistribuicaoMarchantPeso, ContextoDistribuicao(f));
    Libera<TF_DistribuicaoMarchantPeso> libera{F_DistribuicaoMarchantPeso};
    F_DistribuicaoMarchantPeso->ShowModal();
}

}  // namespace janelas
