// The invoiced-note list's changing actions: the clerk's side (selection, questions,
// messages); each writes through one step of EdicaoNotas.h.
#include "invoicing/invoiced_notes/EdicaoNotas.h"
#include "invoicing/invoiced_notes/U_AtualizaObservacaoNota.h"
#include "invoicing/invoiced_notes/U_Nota_Faturada.h"
#include "invoicing/invoiced_notes/U_Nota_Fiscal_Cancela.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"

namespace {

using notas_faturadas::TAcaoNota;

std::string Texto(db::DataSet* d, const char* campo) {
    db::Field* f = d->FindField(campo);
    return f && !f->IsNull() ? f->AsString() : std::string();
}
std::int64_t Inteiro(db::DataSet* d, const char* campo) {
    db::Field* f = d->FindField(campo);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

struct Liberta {
    ui::Component* janela;
    ~Liberta() { ui::Free(janela); }
};

}  // namespace

void TF_Nota_Faturada::ExigeSelecao() {
    const bool cursorSelecionado = !Q_Nota_Fiscal->IsEmpty() && DBGrid1->RowSelected(Q_Nota_Fiscal->GetBookmark());
    if (DBGrid1->SelCount() == 0 || !cursorSelecionado) {
        ui::MessageDlg("ATENÇÃO: É necessário selecionar a(s) nota(s) !", ui::mtInformation, {ui::mbOK});
        if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
        core::Abort();
    }
}

std::vector<std::int64_t> TF_Nota_Faturada::ChavesSelecionadas() {
    std::vector<std::int64_t> chaves;
    for (const notas_faturadas::TLinhaNota& l : LinhasSelecionadas()) chaves.push_back(l.sequencial);
    return chaves;
}

// The current note's audit line, kept in Log_Korva and recorded.
void TF_Nota_Faturada::Audita(int acao) {
    const auto a = static_cast<TAcaoNota>(acao);
    const std::string nota = Texto(Q_Nota_Fiscal, "NOTA_SAIDA");
    const std::string total = Texto(Q_Nota_Fiscal, "VALOR_TOTAL");
    Log_Korva = notas_faturadas::TextoAuditoria(a, nota, total, UsuarioAtual(), DataHoraServidor());
    notas_faturadas::RegistraAuditoria(a, nota, total);
}

void TF_Nota_Faturada::AtualizaRodape() {
    lblQuantidade->SetCaption(Q_Nota_Fiscal->IsEmpty() ? "0" : Texto(Q_Nota_Fiscal, "LINHA"));
    lblValorTotal->SetCaption(core::FormatFloat("###,###,##0.00", Q_Total->FieldByName("VALOR_TOTAL")->AsFloat()));
}

// "&Exclui": the note and, for FRIG and SOAP, its loaded rows and titles, in one transaction.
void TF_Nota_Faturada::b_excluirClick(ui::Component*) {
    if (!b_excluir->Enabled() || Q_Nota_Fiscal->IsEmpty()) return;
    Audita(int(TAcaoNota::Exclusao));
    numero_nota = double(Inteiro(Q_Nota_Fiscal, "SEQUENCIAL_NOTA_SAIDA"));
    if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    const TBancadaNotas bancada = Bancada();
    const bool frigSoap = FrigSoap(Inteiro(Q_Nota_Fiscal, "CODIGO_EMPRESA"));
    notas_faturadas::ExcluiNota({std::int64_t(numero_nota), bancada.romaneio, frigSoap, bancada.Marchant()});
    Ativa_Query(bancada.romaneio);
    if (frigSoap && bancada.distribuido) b_Adiciona->SetEnabled(false);
    CalculaPeso();
}

void TF_Nota_Faturada::b_CancelarClick(ui::Component*) {
    if (!b_Cancelar->Enabled() || Q_Nota_Fiscal->IsEmpty()) return;
    if (auto recusa = notas_faturadas::RecusaCancelamento(utiliza_nfe, tipo_ambiente, tipo_emissor)) {
        ui::MessageDlg(*recusa, ui::mtInformation, {ui::mbOK});
        return;
    }
    Audita(int(TAcaoNota::Cancelamento));
    const TBancadaNotas bancada = Bancada();
    TContextoCancelaNota c;
    c.nota.nota = Inteiro(Q_Nota_Fiscal, "SEQUENCIAL_NOTA_SAIDA");
    c.nota.pedido = Inteiro(Q_Nota_Fiscal, "SEQUENCIAL_PEDIDO");
    c.nota.empresa = Inteiro(Q_Nota_Fiscal, "CODIGO_EMPRESA");
    c.nota.situacao = Texto(Q_Nota_Fiscal, "SITUACAO");
    c.nota.ramo = RamoAtividadeEmpresa(c.nota.empresa);
    const Variant calculo = LeConfiguracao("calculo_faturamento");
    c.nota.calculo = calculo.IsNull() || calculo.IsEmpty() ? std::string() : calculo.AsString();
    c.nota.marchant = bancada.marchant;
    c.nota.distribuir = bancada.distribuir;
    c.recarrega = [this, romaneio = bancada.romaneio] { Ativa_Query(romaneio); };
    auto* dialogo = ui::CreateForm<TF_Nota_Fiscal_Cancela>(this, F_Nota_Fiscal_Cancela, std::move(c));
    {
        Liberta l{dialogo};
        dialogo->ShowModal();
    }
    F_Nota_Fiscal_Cancela = nullptr;
    Ativa_Query(bancada.romaneio);
    CalculaPeso();
}

// "Alterar Obs".
void TF_Nota_Faturada::SpeedButton2Click(ui::Component*) {
    if (!SpeedButton2->Enabled()) return;
    TContextoObservacaoNota c{ChavesSelecionadas(), Texto(Q_Nota_Fiscal, "OBSERVACOES_CORPO")};
    auto* dialogo = ui::CreateForm<TF_AtualizaObservacaoNota>(this, F_AtualizaObservacaoNota, std::move(c));
    {
        Liberta l{dialogo};
        dialogo->ShowModal();
    }
    F_AtualizaObservacaoNota = nullptr;
    Ativa_Query(Bancada().romaneio);
}

// "Liberar Notas": only the printed notes of the selection are released.
void TF_Nota_Faturada::SpeedButton1Click(ui::Component*) {
    if (!SpeedButton1->Enabled()) return;
    ExigeSelecao();
    const std::vector<std::int64_t> chaves = ChavesSelecionadas();
    if (ui::MessageDlg("Deseja liberar as Notas Selecionadas para uma nova impressão? ", ui::mtConfirmation,
                       ui::mbYesNo) != ui::mrYes)
        return;
    Log_Korva = notas_faturadas::TextoAuditoria(TAcaoNota::Liberacao, Texto(Q_Nota_Fiscal, "NOTA_SAIDA"), "",
                                                UsuarioAtual(), DataHoraServidor());
    notas_faturadas::LiberaNotas(chaves);
    notas_faturadas::RegistraAuditoria(TAcaoNota::Liberacao, Texto(Q_Nota_Fiscal, "NOTA_SAIDA"), "");
    ui::MessageDlg("Processo concluído com sucesso!", ui::mtInformation, {ui::mbOK});
    Ativa_Query(Bancada().romaneio);
}

// "&Desfazer": the invoicing of the current note's order, in one transaction.
void TF_Nota_Faturada::B_DesfazerClick(ui::Component*) {
    if (!B_Desfazer->Enabled() || Q_Nota_Fiscal->IsEmpty()) return;
    if (ui::MessageDlg("Deseja desfazer faturamento?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) core::Abort();
    const std::int64_t romaneio = Bancada().romaneio;
    notas_faturadas::DesfazFaturamento(romaneio, Inteiro(Q_Nota_Fiscal, "SEQUENCIAL_PEDIDO"));
    ui::MessageDlg("Processamento Concluído!", ui::mtInformation, {ui::mbOK});
    Ativa_Query(romaneio);
    Q_Nota_Fiscal->Last();
    AtualizaRodape();
}
