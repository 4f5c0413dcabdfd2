// The invoice run of the workbench (TFaturamentoFaturar): "&Faturar" with its checks, the
// run itself in one transaction (the invoicing package, typed lines, title renumbering,
// marchant notes, MDF-e, reclassification notice), advance invoicing, the ICMS-ST check,
// order-export files and the boleto step.
#include "invoicing/run/U_FaturamentoFaturar.h"

#include <cmath>
#include <string>

#include "invoicing/run/FaturaRomaneio.h"
#include "invoicing/run/U_FaturamentoFaturar.sql.h"
#include "invoicing/weighing/U_FaturamentoPesagem.h"
#include "invoicing/workbench/U_FaturamentoJanelas.h"
#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/EntryPoints.h"
#include "shell/U_Global.h"

namespace {

const std::string kAspas = "\"";

// The module's own error for an order-export procedure it cannot call; caught per order.
class ErroCarregandoDll : public core::Exception {
public:
    ErroCarregandoDll() : core::Exception("erro tratado") {}
};

// Never returns to its caller: after the message is closed, Abort raises the silent EAbort. The
// checks in this unit rely on that and have no return of their own after a refusal.
void Aviso(const std::string& texto, ui::TMsgDlgType tipo = ui::mtWarning) {
    ui::MessageDlg(texto, tipo, {ui::mbOK});
    core::Abort();
}

// Only the Yes button counts as consent; any other way out of the dialog is a no.
bool Sim(const std::string& texto, ui::TMsgDlgType tipo = ui::mtConfirmation) {
    return ui::MessageDlg(texto, tipo, {ui::mbYes, ui::mbNo}) == ui::mrYes;
}

// No entry-point family of this module takes an order, so nothing found by name is
// an order-export procedure.
bool ExportaPedido(const entrypoints::EntryPoint*) { return false; }

// A null reads as 0, so callers can test a sum or a flag column with a plain comparison.
double Numero(db::Field* f) { return f->IsNull() ? 0 : f->AsFloat(); }

}  // namespace

// ---- queries -----------------------------------------------------------------------------

void TFaturamentoFaturar::Cria(TContextoFaturar contexto) {
    // The context is stored first and read from contexto_ afterwards, because the parameter is
    // empty-handed once moved from. The callbacks and pointers in it are used by every later step,
    // so Cria has to come before Fatura or Faturar.
    contexto_ = std::move(contexto);
    ui::Component* dono = contexto_.dono;
    Q_Notas = NovaQuery(dono, "Q_Notas", U_FaturamentoFaturar_sql::Q_Notas);
    Q_Documentos_Financeiros =
        NovaQuery(dono, "Q_Documentos_Financeiros", U_FaturamentoFaturar_sql::Q_Documentos_Financeiros);
    Q_Log_Korva = NovaQuery(dono, "Q_Log_Korva", U_FaturamentoFaturar_sql::Q_Log_Korva);
}

// ---- helpers -------------------------------------------------------------------------------

bool TFaturamentoFaturar::RamoFaturaComData(std::int64_t empresaRomaneio) {
    // Compared in upper case, so the case in which the line of business is stored does not matter.
    // The answer becomes the run's comData option in Faturar.
    std::string ramo = core::UpperCase(RamoAtividadeEmpresa(empresaRomaneio));
    return ramo == "FRIG" || ramo == "SOAP";
}

// The chosen billing date must be open for the company.
void TFaturamentoFaturar::VerificaDataFaturamento() {
    db::Query* q = contexto_.situacaoData;
    // Closed and opened again so that the state is the current one and not the one last shown on
    // the dashboard.
    q->Close();
    q->Open();
    std::string situacao = q->IsEmpty() ? "" : q->FieldByName("SITUACAO")->AsString();
    // No row for the date reads as empty text and is refused just like P. F has its own message,
    // and any other state lets the invoicing go on.
    if (situacao == "P" || situacao.empty())
        Aviso("Operação não permitida! A Data de Faturamento escolhida não foi aberta!");
    if (situacao == "F") Aviso("Operação não permitida! A Data de Faturamento escolhida está Fechada!");
}

// ---- "&Faturar" ----------------------------------------------------------------------------

void TFaturamentoFaturar::Fatura() {
    db::Query* Q_Romaneio = contexto_.romaneios;
    // The checks below run from cheap to costly, and each refusal leaves through Aviso or Abort,
    // so nothing further down runs for a load list that failed one. The steps that write come
    // last.
    const int marcados = contexto_.quantidadeMarcados();
    if (marcados == 0) Aviso("Não foi selecionado um romaneio para gerar as notas fiscais.");
    if (marcados > 1) Aviso("É permitido selecionar apenas 1 romaneio para gerar as notas fiscais.");
    std::vector<TFaturamentoRomaneios::LinhaMarcada> linhas = contexto_.marcados();
    // Locate also moves the workbench's query onto the ticked row. All the field checks below, and
    // RomaneioFaturar later, read that current row, so the query must not be moved in between.
    if (linhas.empty() || !Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", db::Value(linhas.back().romaneio))) return;
    // Rounded to the nearest whole number and not cut, so a value held as 1204.9999999 would still
    // mean load list 1205.
    const std::int64_t romaneio = std::llround(linhas.back().romaneio);

    if (contexto_.parametroInt("HORA_SAIDA_FATURAMENTO") == 1) {
        std::string saida = core::Trim(Q_Romaneio->FieldByName("HORARIO_SAIDA")->AsString());
        // A time of 0 counts as not filled in, the same as blanks, which Trim reduces to empty
        // text.
        if (saida.empty() || saida == "0")
            Aviso("O horário de saída deve ser preenchido manualmente no Romaneio antes de faturar" + kAspas + ".");
        if (Q_Romaneio->FieldByName("EXPORTACAO")->AsInteger() == 1 &&
            core::Trim(Q_Romaneio->FieldByName("HORARIO_SAIDA_REMESSA")->AsString()).empty())
            Aviso("O horário de saída " + kAspas + "Simples Remessa" + kAspas +
                  " deve ser preenchido manualmente no Romaneio antes de faturar" + kAspas + ".");
    }
    if (Q_Romaneio->FieldByName("TIPO_ROMANEIO")->AsString() != "A")
        Aviso("Para faturar o Romaneio deve estar com a situação " + kAspas + "Apto a Faturar" + kAspas + ".");
    if (contexto_.controleData()) VerificaDataFaturamento();

    // The customers' taxpayer consultation, when a category of the orders asks for it.
    {
        auto q = NovaQuery(U_FaturamentoFaturar_sql::ConsultaSefaz);
        q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneio);
        q->Open();
        if (q->FieldByName("CONSULTA_SEFAZ")->AsFloat() > 0) {
            // A blocked customer ends the invoicing outright. Orders that merely could not be
            // consulted can be let through, but only when the user says Yes and
            // ValidaPedidosSemConsulta then agrees as well; with either one missing the run is
            // aborted.
            janelas::ResultadoConsultaSefaz r = janelas::ConsultaClienteSefaz(romaneio);
            if (r.bloqueado)
                Aviso("OPERAÇÃO NÃO PERMITIDA! O Romaneio (" + std::to_string(romaneio) +
                          ") possui Cliente(s) Bloqueado(s). \r" + r.sMsg,
                      ui::mtError);
            if (r.qtdeNaoConsultado > 0) {
                if (!Sim("Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio para "
                         "Faturar?"))
                    core::Abort();
                if (!janelas::ValidaPedidosSemConsulta()) core::Abort();
            }
        }
    }

    try {
        // Export files are a side product, so an ordinary error is shown and the invoicing goes
        // on.
        GeraArquivosExportacaoPedido(romaneio);
    } catch (const core::EAbort&) {
        // Caught ahead of the general handler so that an abort still ends the whole operation
        // instead of being shown as an export error.
        throw;
    } catch (const std::exception& e) {
        ui::MessageDlg(e.what(), ui::mtError, {ui::mbOK});
    }

    // Stays 0 when the query has no row or a null, which means the load list is invoiced the usual
    // way.
    double antecipado = 0;
    {
        auto q = NovaQuery(U_FaturamentoFaturar_sql::ContainerAntecipado);
        q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneio);
        q->Open();
        if (!q->IsEmpty()) antecipado = Numero(q->FieldByName("FATURAMENTO_ANTECIPADO"));
    }

    // The stock check runs only when the load list has items that use the retained tax. Too little
    // quantity is not a refusal: the user may go on, and GeraLogKorva is then called for the load
    // list.
    if (UtilizaICMSSTRet(romaneio) > 0 && !VerificaICMSRetido(romaneio)) {
        if (!Sim("O Romaneio selecionado possui ítens configurados para calcular o ICMS-ST Retido Anteriormente, porém "
                 "não foi encontrado quantidade suficiente destes produtos nas Notas de Entrada! Deseja continuar?"))
            core::Abort();
        GeraLogKorva(romaneio);
    }

    bool enviosLimpos = false;
    // One of three paths is taken. A non-zero advance flag wins over the configuration; otherwise
    // forma_faturamento decides, where P in either case opens the order query and any other value
    // runs Faturar directly. For example, a flagged load list goes to FaturamentoAntecipado even
    // when the configuration says P.
    if (antecipado != 0) {
        FaturamentoAntecipado(romaneio);
    } else if (core::UpperCase(LeConfiguracao("forma_faturamento").AsString()) != "P") {
        Faturar(romaneio);
        enviosLimpos = true;  // in the run's transaction, with its invoices
    } else {
        contexto_.consultaPedidos(romaneio);
        if (contexto_.controleData()) contexto_.atualizaPainel();
    }

    // Left for the advance and order-query paths, since Faturar clears the pending sends together
    // with its invoices. Doing it here for those would be a second, separate write.
    if (!enviosLimpos) LimpaEnviosArquivoFaturamento(romaneio);
    // The reread uses the number kept in romaneio and not the query's current row, because the
    // paths above may have closed and reopened the query. With the parameter at 1 the re-query
    // timer is let run instead.
    if (contexto_.parametroInt("PESQUISA_AUTOMATICA_ROMANEIO") != 1) contexto_.reabreRomaneios(romaneio);
    else contexto_.reconsulta(true);
}

// ---- the run -------------------------------------------------------------------------------

// The load list's row as the list shows it, for the run without the window.
TRomaneioFaturar TFaturamentoFaturar::RomaneioFaturar(std::int64_t romaneio) {
    // Reads whatever row the query stands on; the number passed in is only copied and not searched
    // for. The caller must have positioned the query on that load list, or the result would mix
    // one number with another row's data.
    db::Query* Q_Romaneio = contexto_.romaneios;
    TRomaneioFaturar r;
    r.romaneio = romaneio;
    r.empresa = Q_Romaneio->FieldByName("CODIGO_EMPRESA")->AsInteger();
    r.modalidadeFrete = Q_Romaneio->FieldByName("CODIGO_MODALIDADE_FRETE")->AsInteger();
    // The freight counts as closed as soon as a closing date exists, whatever the date is.
    r.freteFechado = !Q_Romaneio->FieldByName("DATA_FECHAMENTO_FRETE")->IsNull();
    r.marchant = Numero(Q_Romaneio->FieldByName("MARCHANT")) > 0;
    r.distribuirC = Q_Romaneio->FieldByName("DISTRIBUIR")->AsString() == "C";
    db::Field* pesagem = Q_Romaneio->FieldByName("ID_PESAGEM");
    // A load list without a weighing leaves the optional unset, which keeps it distinct from a
    // weighing numbered 0.
    if (!pesagem->IsNull()) r.pesagem = pesagem->AsInteger();
    r.obrigaPesagem = Numero(Q_Romaneio->FieldByName("OBRIGA_CONFERENCIA_PESAGEM")) > 0;
    r.quantidadeBoletos = Numero(Q_Romaneio->FieldByName("QUANTIDADE_BOLETOS"));
    return r;
}

// The checks refuse with their message; the weighing is compared (and its difference
// written) between them; the user confirms; the write runs without the window but for
// the boletos and a distribution by hand, which it asks the window for.
void TFaturamentoFaturar::Faturar(std::int64_t romaneio) {
    db::Query* Q_Romaneio = contexto_.romaneios;
    ui::Label* LblMensagem = contexto_.mensagem;
    // The timer is held before the row is read, so the list is not queried again while the dialogs
    // below wait for an answer.
    contexto_.reconsulta(false);
    // From here on the run works on this copy, so later movements of the list do not change what
    // is checked or written.
    const TRomaneioFaturar dados = RomaneioFaturar(romaneio);
    TOpcoesFaturamento opcoes;
    opcoes.comData = RamoFaturaComData(dados.empresa);
    // Only the day is kept; a time of day in the control's value is dropped.
    opcoes.dataFaturamento = core::DateOf(contexto_.dataFaturamento());
    opcoes.fechamentoFrete = contexto_.parametroInt("FECHAMENTO_FRETE_FATURAMENTO") == 1;
    opcoes.distribuicaoAutomatica = contexto_.parametroStr("DISTRIBUICAO_MARCHANT") == "A";
    // This parameter switches the check off, so it is tested against 0, unlike its neighbours. A
    // company without a parameter row reads 0 and therefore has the weighing checked, while the
    // options tested against 1 stay off.
    opcoes.conferePesagem = contexto_.parametroInt("DESABILITAR_PESAGEM_BALANCAO") == 0;
    opcoes.linhaDigitavel = contexto_.parametroInt("INCLUIR_LINHA_DIGITAVEL_DANFE") == 1;
    FaturaRomaneio run(*Q_Romaneio->Database(), dados, opcoes);

    // A refusal is shown as its kind says and ends the run.
    auto recusa = [](const std::optional<TRecusa>& r) {
        // An empty optional means the check passed, and the run carries on with the next one.
        if (!r) return;
        if (r->tipo == TRecusa::Tipo::Mensagem) {
            ui::ShowMessage(r->mensagem);
            core::Abort();
        }
        Aviso(r->mensagem, r->tipo == TRecusa::Tipo::Erro ? ui::mtError : ui::mtWarning);
    };
    recusa(run.Recusa());
    // The weighing against what was loaded on it: outside the tolerance the difference
    // is kept on every load list of the weighing until someone releases it.
    if (!contexto_.pesagem->ConfereDiferencaPeso(romaneio)) core::Abort();
    // Asked after the weighing, so a weight difference has already been recorded when pending
    // orders stop the run.
    recusa(run.RecusaPedidosPendentes());

    // The last point at which the user can back out before Grava starts writing invoices.
    if (ui::MessageDlg("Confirma a geração do Faturamento ?", ui::mtInformation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
        core::Abort();

    TPassosFaturamento passos;
    // The run keeps the window's thread busy, so the caption would not be repainted without
    // ProcessMessages. That call also lets other waiting events of the application through.
    passos.andamento = [LblMensagem](const std::string& texto) {
        LblMensagem->SetCaption(texto);
        ui::Application->ProcessMessages();
    };
    // Passes true for somenteLinhaDigitavel, so this step asks for the typed lines only.
    passos.boletos = [this, romaneio] { GeraBoletosRomaneio(true, romaneio); };
    // Returns whether the distribution by hand was started. The workbench is told first and the
    // outgoing note is opened after that; a No leaves both untouched.
    passos.distribui = [this] {
        if (!Sim("Deseja distribuir?")) return false;
        contexto_.distribuido(true);
        contexto_.geraNotaSaida();
        return true;
    };
    LblMensagem->SetVisible(opcoes.linhaDigitavel);
    // The progress line is hidden on any failure, aborts included, and the exception goes on
    // unchanged so that Fatura skips its closing steps.
    try {
        TResultadoFaturamento feito = run.Grava(passos);
        // Set only when the run itself has something to report about the distribution; otherwise
        // the workbench keeps the state it had.
        if (feito.distribuido) contexto_.distribuido(*feito.distribuido);
    } catch (...) {
        LblMensagem->SetVisible(false);
        throw;
    }

    LblMensagem->SetCaption("Processamento Concluído!");
    ui::MessageDlg("Processamento Concluído!", ui::mtInformation, {ui::mbOK});
    LblMensagem->SetVisible(false);
    // Reopened so that the list shows what the run has just written.
    Q_Romaneio->Close();
    Q_Romaneio->Open();
}

void TFaturamentoFaturar::FaturamentoAntecipado(std::int64_t romaneio) {
    db::Query* Q_Romaneio = contexto_.romaneios;
    std::int64_t nota = 0;
    // Cancelling the window leaves before anything is written or read again. The callback fills
    // nota only as an out parameter, so its starting 0 stands for no invoice.
    if (!contexto_.faturamentoAntecipado(romaneio, nota)) return;
    // OK without an invoice arrives here as 0. The message does not raise an abort, so control
    // returns normally to Fatura and its closing steps still run.
    if (nota <= 0) {
        ui::MessageDlg("ATENÇÃO! Nota Fiscal Antecipada não informada. O Faturamento será abortado.", ui::mtError,
                       {ui::mbOK});
    } else {
        auto q = NovaQuery(U_FaturamentoFaturar_sql::FaturamentoAntecipado);
        q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneio);
        q->ParamByName("NOTA_ANTECIPADA")->SetAsInteger(nota);
        q->ExecSQL();
    }
    Q_Romaneio->Close();
    Q_Romaneio->Open();
}

// ---- ICMS-ST retained before ---------------------------------------------------------------

int TFaturamentoFaturar::UtilizaICMSSTRet(std::int64_t ARomaneio) {
    auto q = NovaQuery(U_FaturamentoFaturar_sql::UtilizaICMSSTRet);
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(ARomaneio);
    q->Open();
    // A null count reads as 0, which makes Fatura skip the stock check.
    return int(Numero(q->FieldByName("QTDE")));
}

bool TFaturamentoFaturar::VerificaICMSRetido(std::int64_t ASequencial) {
    auto q = NovaQuery(U_FaturamentoFaturar_sql::QuantidadesRomaneio);
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(ASequencial);
    q->Open();
    // Stops at the first item whose material falls short, so one missing quantity is enough for
    // false. A load list without rows gives true.
    for (q->First(); !q->Eof(); q->Next()) {
        const std::int64_t material = RetornaMaterial(q->FieldByName("SEQUENCIAL_PRODUTO")->AsInteger());
        // The company is the one chosen in the workbench, where 0 stands for every company, and
        // not the company of the load list's row.
        if (!ExisteQtdSuficiente(Numero(q->FieldByName("QUANTIDADE")), material, contexto_.empresa()))
            return false;
    }
    return true;
}

bool TFaturamentoFaturar::ExisteQtdSuficiente(double AQtd, std::int64_t AMaterial, std::int64_t AEmpresa) {
    auto q = NovaQuery(U_FaturamentoFaturar_sql::ExisteQtdSuficiente);
    q->ParamByName("EMPRESA")->SetAsInteger(AEmpresa);
    q->ParamByName("MATERIAL")->SetAsInteger(AMaterial);
    q->Open();
    double total = q->IsEmpty() ? 0 : Numero(q->FieldByName("QUANTIDADE_TOTAL"));
    // Both sides are turned into decimal values so that the comparison does not hang on binary
    // rounding. Equal is enough: 100 available covers 100 needed, while 99.5 does not. Without any
    // entry the total is 0.
    return core::DecimalValue(total) >= core::DecimalValue(AQtd);
}

std::int64_t TFaturamentoFaturar::RetornaMaterial(std::int64_t ASequencial) {
    auto q = NovaQuery(U_FaturamentoFaturar_sql::RetornaMaterial);
    q->ParamByName("PRODUTO")->SetAsInteger(ASequencial);
    q->Open();
    db::Field* material = q->FieldByName("CODIGO_MATERIAL");
    // A product that is unknown or has no material gives 0, and the quantity check then goes on
    // with material 0.
    return q->IsEmpty() || material->IsNull() ? 0 : material->AsInteger();
}

bool TFaturamentoFaturar::GeraLogKorva(std::int64_t sequencial) {
    Variant ativa = LeConfiguracao("ativa_log_auditoria");
    if (!ativa.IsNull() && !ativa.IsEmpty() && ativa.AsFloat() == 0) {
        Q_Log_Korva->ParamByName("FORM")->SetAsString("F_Faturamento");
        Q_Log_Korva->ParamByName("ACTION")->SetAsString("Insert");
        Q_Log_Korva->ParamByName("OBSERVACAO")
            ->SetAsString("SEQUENCIAL_ROMANEIO " + std::to_string(sequencial) +
                          " - ICMS-ST Retido Anteriormente não foi gerado para alguns itens porque não foi encontrado "
                          "quantidade suficiente de alguns produtos nas Notas de Entrada.");
        Q_Log_Korva->ExecSQL();
    }
    return false;
}

// ---- order-export files -----------------------------------------------------------------------

// The order-export procedures are looked up among this module's own entry points only.
// The module exports none of that kind, so a name found there belongs to another
// family (a print layout, DBSync...) and is refused like a missing one.
void TFaturamentoFaturar::GeraArquivosExportacaoPedido(std::int64_t romaneio) {
    auto q = NovaQuery(U_FaturamentoFaturar_sql::ExportacaoPedido);
    q->ParamByName("DIRETORIO")->SetAsString(DiretorioTemporarioWindows());
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneio);
    q->Open();
    for (q->First(); !q->Eof(); q->Next()) {
        // The try sits inside the loop, so a refused procedure costs one message and the next row
        // is still handled. Any other exception leaves the loop and is shown by Fatura.
        try {
            std::string nome = core::Trim(q->FieldByName("COMANDO")->AsString());
            // A blank command is not looked up at all; it is refused through the null pointer,
            // like a name that was not found.
            const entrypoints::EntryPoint* ep = nome.empty() ? nullptr : entrypoints::Procura(nome);
            if (!ExportaPedido(ep)) throw ErroCarregandoDll();
        } catch (const ErroCarregandoDll&) {
            ui::MessageDlg("Não foi possível gerar os arquivos de Exportação de Pedido!", ui::mtError, {ui::mbOK});
        }
    }
}

// The private temporary folder of the settings, never the shared one.
std::string TFaturamentoFaturar::DiretorioTemporarioWindows() {
    std::string pasta = PastaPreferencias();
    return pasta.size() > 260 ? pasta.substr(0, 260) : pasta;
}

// What was invoiced before it is committed: a failure here (the lock held by another
// station past the time-out) is told as what it is, never as a failed invoicing.
void TFaturamentoFaturar::LimpaEnviosArquivoFaturamento(std::int64_t romaneio) {
    // Only database errors are turned into a warning, after which Fatura still rereads the list.
    // Other exceptions pass through to the caller.
    try {
        FaturaRomaneio::LimpaEnvios(*contexto_.romaneios->Database(), romaneio);
    } catch (const db::EDatabaseError& e) {
        ui::MessageDlg("Os envios pendentes de arquivo de faturamento do romaneio " + std::to_string(romaneio) +
                           " não foram removidos: " + e.Message(),
                       ui::mtWarning, {ui::mbOK});
    }
}

// ---- boletos -------------------------------------------------------------------------------

void TFaturamentoFaturar::GeraBoletosRomaneio(bool somenteLinhaDigitavel, std::int64_t romaneio) {
    Q_Notas->Close();
    Q_Notas->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneio);
    Q_Notas->Open();
    // The two key lists are shared with the boleto step, so keys left from an earlier use are
    // removed before this load list's invoices go in; otherwise they would be billed along with
    // them.
    LimpaClausulaIn(7);
    LimpaClausulaIn(9);
    try {
        for (Q_Notas->First(); !Q_Notas->Eof(); Q_Notas->Next()) {
            InsereClausulaIn(7, Variant(Q_Notas->FieldByName("ID_NOTA_FISCAL")->AsInteger()));
            InsereClausulaIn(9, Variant(Q_Notas->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsInteger()));
        }
        // Opened only now, after the lists are filled, and closed first so that a result from an
        // earlier load list is not reused.
        Q_Documentos_Financeiros->Close();
        Q_Documentos_Financeiros->Open();
        std::int64_t empresaNotas =
            Q_Documentos_Financeiros->IsEmpty() ? 0 : Q_Documentos_Financeiros->FieldByName("CODIGO_EMPRESA")->AsInteger();
        // Nothing is asked for when the load list has no invoices. The approval check is handed
        // over as a function, so it runs only if and when the boleto step calls it. The lists must
        // stay filled until this call returns.
        if (!Q_Notas->IsEmpty())
            contexto_.geraBoletos(empresaNotas, somenteLinhaDigitavel, [this] { return BoletosHomologados(); });
    } catch (...) {
        // The lists are emptied on failure too, before the exception goes on, so the next use does
        // not start with these invoices.
        LimpaClausulaIn(7);
        LimpaClausulaIn(9);
        throw;
    }
    LimpaClausulaIn(7);
    LimpaClausulaIn(9);
}

bool TFaturamentoFaturar::BoletosHomologados() {
    auto q = NovaQuery(U_FaturamentoFaturar_sql::BoletosHomologados);
    q->Open();
    // One account that is not approved is enough for false, and the rest are then not asked. With
    // no accounts to check the answer is true.
    for (q->First(); !q->Eof(); q->Next())
        if (!BoletoHomologado(q->FieldByName("CONTA")->AsString(), true, q->FieldByName("ID_ESPECIE_COBRANCA")->AsInteger(),
                              q->FieldByName("SEQUENCIAL_CONTA_CORRENTE")->AsInteger()))
            return false;
    return true;
}
