#include "invoicing/weighing/U_PesagemJustificativaDivergenciaCarregamento.h"

#include <cmath>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/core/Utf8.h"
#include "platform/net/Mail.h"
#include "platform/ui/Dialogs.h"
#include "shell/U_Global.h"

using ui::Make;

TF_PesagemJustificativaDivergenciaCarregamento* F_PesagemJustificativaDivergenciaCarregamento = nullptr;

namespace {

// The notice's body as the database builds it ("select " + this + " corpo from dual").
const char* const kModeloNotificacao[] = {
    "'Em ' || TO_CHAR(:DATA, 'dd/mm/yyyy hh24:mi:ss') || ' o usuário ' || :USUARIO ||",
    "', liberou para faturamento o romaneio ' || :ROMANEIO ||",
    "' que apresenta uma diferença de pesagem no Balanção de ' || TO_CHAR(:DIFERENCA, '999999D999') || ' kg. ' ||",
    "CHR(13) || CHR(13) ||",
    "'Peso Balanção:     ' || TO_CHAR(:BALANCAO, '999999') || ' kg ' || CHR(13) ||",
    "'Peso Carregamento: ' || TO_CHAR(:CARREGAMENTO, '999999D999') || ' kg ' || CHR(13) ||",
    "CHR(13) ||",
    "'Justificativa da liberação: ' || :JUSTIFICATIVA || CHR(13) ||",
    "CHR(13) ||",
    "'Para maiores detalhes sobre as diferenças apresentadas, utilizar o  ' ||",
    "'\"Relatório de Divergências Balanção X Carregamento\"'",
};

ui::Panel* Celula(ui::Component* owner, const char* nome, ui::WinControl* pai, bool titulo) {
    auto* p = Make<ui::Panel>(owner, nome, pai, {0, 0, 100, 28});
    p->SetCaption("");
    ui::TFont f = p->Font();
    f.Style = ui::fsBold;
    if (!titulo) f.Size = 12;
    p->SetFont(f);
    return p;
}

}  // namespace

TF_PesagemJustificativaDivergenciaCarregamento::TF_PesagemJustificativaDivergenciaCarregamento(ui::Component* AOwner)
    : TF_Single_Form5(AOwner) {
    SetName("F_PesagemJustificativaDivergenciaCarregamento");
    SetCaption("Justificativa Diferença de Peso");
    SetPosition(ui::TPosition::poScreenCenter);
    SetBounds(0, 0, 700, 400);

    btnGravar = forms::ToolBarButton(this, "btnGravar", ToolBar1, "&Gravar", "Gravar Justificativa", 80);

    pnlMensagemSuperior = Make<ui::Panel>(this, "pnlMensagemSuperior", this);
    pnlMensagemSuperior->SetAlign(ui::TAlign::alTop);
    pnlMensagemSuperior->SetHeight(34);
    ui::TFont fm = pnlMensagemSuperior->Font();
    fm.Style = ui::fsBold;
    fm.Size = 12;
    fm.Color = ui::clRed;
    pnlMensagemSuperior->SetFont(fm);

    // Under the message: aligned panels stack by their top.
    pnlGrade = Make<ui::Panel>(this, "pnlGrade", this, {0, 200, 700, 60});
    pnlGrade->SetAlign(ui::TAlign::alTop);
    pnlGrade->SetHeight(60);
    pnlGrade->SetBevelOuter(ui::Panel::TBevelCut::bvNone);
    pnlTitulos = Make<ui::Panel>(this, "pnlTitulos", pnlGrade);
    pnlTitulos->SetAlign(ui::TAlign::alTop);
    pnlTitulos->SetHeight(28);
    pnlTitulos->SetBevelOuter(ui::Panel::TBevelCut::bvNone);
    pnlValores = Make<ui::Panel>(this, "pnlValores", pnlGrade);
    pnlValores->SetAlign(ui::TAlign::alClient);
    pnlValores->SetBevelOuter(ui::Panel::TBevelCut::bvNone);
    pnlCol01 = Celula(this, "pnlCol01", pnlTitulos, true);
    pnlCol02 = Celula(this, "pnlCol02", pnlTitulos, true);
    pnlCol03 = Celula(this, "pnlCol03", pnlTitulos, true);
    pnlCol04 = Celula(this, "pnlCol04", pnlTitulos, true);
    pnlCol05 = Celula(this, "pnlCol05", pnlTitulos, true);
    pnlLin01 = Celula(this, "pnlLin01", pnlValores, false);
    pnlLin02 = Celula(this, "pnlLin02", pnlValores, false);
    pnlLin03 = Celula(this, "pnlLin03", pnlValores, false);
    pnlLin04 = Celula(this, "pnlLin04", pnlValores, false);
    pnlLin05 = Celula(this, "pnlLin05", pnlValores, false);

    pnlJustificatica = Make<ui::Panel>(this, "pnlJustificatica", this);
    pnlJustificatica->SetAlign(ui::TAlign::alClient);
    pnlJustificatica->SetBevelOuter(ui::Panel::TBevelCut::bvNone);
    lblJustifique = Make<ui::Label>(this, "lblJustifique", pnlJustificatica, "Justifique a diferença para continuar!",
                                    {8, 8, 400, 17});
    ui::TFont fj = lblJustifique->Font();
    fj.Style = ui::fsBold;
    lblJustifique->SetFont(fj);
    lblJustificativa = Make<ui::Label>(this, "lblJustificativa", pnlJustificatica, "Justificativa", {8, 30, 200, 15});
    memoJustificativa = Make<ui::Memo>(this, "memoJustificativa", pnlJustificatica, {8, 48, 676, 200});
    memoJustificativa->SetMaxLength(1020);
    memoJustificativa->SetScrollBars(ui::TScrollStyle::ssVertical);
    mmNotificacaoPeso = Make<ui::Memo>(this, "mmNotificacaoPeso", pnlJustificatica, {8, 48, 100, 40});
    mmNotificacaoPeso->SetVisible(false);
    for (const char* linha : kModeloNotificacao) mmNotificacaoPeso->Lines().Add(linha);

    OnShow = [this](ui::Component* s) { FormShow(s); };
    OnResize = [this](ui::Component* s) { FormResize(s); };
    OnClose = [this](ui::Component* s, ui::TCloseAction& a) { FormClose(s, a); };
    btnGravar->OnClick = [this](ui::Component* s) { btnGravarClick(s); };
}

void TF_PesagemJustificativaDivergenciaCarregamento::FormShow(ui::Component* Sender) {
    const TDadosJustificativa& d = dadosJustificativa;
    pnlMensagemSuperior->SetCaption(d.strMensagem);
    const char* titulos[] = {"Pesagem Caminhão", "Peso Carregamento", "Diferença", "Limite Maior", "Limite Menor"};
    ui::Panel* colunas[] = {pnlCol01, pnlCol02, pnlCol03, pnlCol04, pnlCol05};
    for (int i = 0; i < 5; ++i) colunas[i]->SetCaption(titulos[i]);
    pnlLin01->SetCaption(core::FormatFloat("###,###,##0", d.pesagem1) + " Kg");
    pnlLin02->SetCaption(core::FormatFloat("###,###,##0.000", d.pesagem2) + " Kg");
    pnlLin03->SetCaption(core::FormatFloat("###,###,##0.000", d.diferenca) + " Kg");
    pnlLin04->SetCaption(core::FormatFloat("###,###,##0", d.limiteMaior) + " Kg");
    pnlLin05->SetCaption(core::FormatFloat("###,###,##0", d.limiteMenor) + " Kg");
    FormResize(Sender);
    if (memoJustificativa->CanFocus()) memoJustificativa->SetFocus();
}

void TF_PesagemJustificativaDivergenciaCarregamento::FormResize(ui::Component*) {
    ui::Panel* linhas[2][5] = {{pnlCol01, pnlCol02, pnlCol03, pnlCol04, pnlCol05},
                               {pnlLin01, pnlLin02, pnlLin03, pnlLin04, pnlLin05}};
    ui::Panel* recipientes[2] = {pnlTitulos, pnlValores};
    for (int r = 0; r < 2; ++r) {
        const int largura = recipientes[r]->Width();
        const int parte = static_cast<int>(std::lround(largura / 5.0));
        for (int i = 0; i < 5; ++i)
            linhas[r][i]->SetBounds(i * parte, 0, i < 4 ? parte : largura - 4 * parte, recipientes[r]->Height());
    }
}

void TF_PesagemJustificativaDivergenciaCarregamento::FormClose(ui::Component*, ui::TCloseAction&) {
    pnlMensagemSuperior->SetCaption("");
    for (ui::Panel* p :
         {pnlCol01, pnlCol02, pnlCol03, pnlCol04, pnlCol05, pnlLin01, pnlLin02, pnlLin03, pnlLin04, pnlLin05})
        p->SetCaption("");
    memoJustificativa->Clear();
}

void TF_PesagemJustificativaDivergenciaCarregamento::btnGravarClick(ui::Component*) {
    const std::string texto = memoJustificativa->Text();
    if (core::CodePointCount(core::Trim(texto)) < 10) {
        ui::MessageDlg("A justificativa deverá conter pelo menos 10 (Dez) caracteres!", ui::mtWarning, {ui::mbOK});
        if (memoJustificativa->CanFocus()) memoJustificativa->SetFocus();
        core::Abort();
    }

    // The release is committed before anybody is told about it; a failed update tells nobody.
    auto q = NovaQuery({"UPDATE /*PRG#8978*/ KORVA_VEN.ROMANEIO SET", "       DATA_LIBERACAO_PESO = SYSDATE,",
                        "       USUARIO_LIBERACAO_PESO = :USUARIO,",
                        "       JUSTIFICATIVA_LIBERACAO_PESO = :JUSTIFICATIVA", " WHERE ID_PESAGEM = :ID_PESAGEM"});
    q->ParamByName("USUARIO")->SetAsString(dadosJustificativa.usuario);
    q->ParamByName("JUSTIFICATIVA")->SetAsString(texto);
    q->ParamByName("ID_PESAGEM")->SetAsFloat(dadosJustificativa.idPesagem);
    db::Database* banco = q->Database();
    const bool transacaoPropria = banco && !banco->InTransaction();
    try {
        if (transacaoPropria) banco->StartTransaction();
        q->ExecSQL();
        if (transacaoPropria) banco->Commit();
    } catch (const std::exception& e) {
        if (transacaoPropria && banco->InTransaction()) banco->Rollback();
        ui::MessageDlg(std::string("Operação Cancelada! Erro ao gravar justificativa. ") + "\r" + e.what(), ui::mtError,
                       {ui::mbOK});
        return;
    }
    SetModalResult(ui::mrOk);
    Notifica();
}

void TF_PesagemJustificativaDivergenciaCarregamento::Notifica() {
    TDadosJustificativa& d = dadosJustificativa;
    auto empresa = NovaQuery({"SELECT E.SMTP, E.POP3, E.MAIL_FATURAMENTO_SAIDA, E.SENHA_FATURAMENTO, E.PORTA,",
                              "       E.POSSUI_CONEXAO_SEGURA_SSL, E.UTILIZA_AUTENTICACAO_SERVIDOR",
                              "  FROM KORVA_FIS.EMPRESA E", " WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA"});
    empresa->ParamByName("CODIGO_EMPRESA")->SetAsFloat(d.codigoEmpresa);
    empresa->Open();
    if (empresa->IsEmpty()) core::Abort();

    auto superiores =
        NovaQuery({"SELECT E.EMAIL", "  FROM KORVA_RH.FUNCIONARIO SUB, KORVA_RH.FUNCIONARIO_SUBORDINADO S,",
                   "       KORVA_RH.FUNCIONARIO F, KORVA_VEN.ENTIDADE_EMAIL E", " WHERE SUB.USERNAME = :USERNAME",
                   "   AND S.CODIGO_FUNCIONARIO_SUBORDINADO = SUB.CODIGO_FUNCIONARIO",
                   "   AND F.CODIGO_FUNCIONARIO = S.CODIGO_FUNCIONARIO", "   AND E.ID_ENTIDADE = F.ID_ENTIDADE",
                   "   and e.tipo_mail   = 'PE'", " ORDER BY E.ID_ENTIDADE_EMAIL"});
    superiores->ParamByName("USERNAME")->SetAsString(core::Trim(d.usuario));
    superiores->Open();
    std::vector<std::string> enderecos;
    for (; !superiores->Eof(); superiores->Next()) enderecos.push_back(superiores->Fields(0)->AsString());
    const std::string destinatarios = net::JuntaEnderecos(enderecos);
    if (destinatarios.empty()) core::Abort();

    d.strJustificativa = core::Trim(memoJustificativa->Text());
    auto corpo = NovaQuery({"select " + mmNotificacaoPeso->Text() + " corpo from dual"});
    corpo->ParamByName("DATA")->SetAsDateTime(DataHoraServidor());
    corpo->ParamByName("USUARIO")->SetAsString(d.usuario);
    corpo->ParamByName("ROMANEIO")->SetAsString(d.romaneio);
    corpo->ParamByName("DIFERENCA")->SetAsFloat(d.diferenca);
    corpo->ParamByName("BALANCAO")->SetAsFloat(d.pesagem1);
    corpo->ParamByName("CARREGAMENTO")->SetAsFloat(d.pesagem2);
    corpo->ParamByName("JUSTIFICATIVA")->SetAsString(d.strJustificativa);
    corpo->Open();
    const std::string assunto = "Liberação Romaneio " + d.romaneio + " com divergência de peso";

    auto texto = [&](const char* c) { return empresa->FieldByName(c)->AsString(); };
    auto inteiro = [&](const char* c) {
        db::Field* f = empresa->FieldByName(c);
        return f->IsNull() ? 0 : static_cast<int>(f->AsInteger());
    };
    net::Enviar(texto("SMTP"), inteiro("POP3"), texto("MAIL_FATURAMENTO_SAIDA"), 1, 0, "text/plain",
                inteiro("POSSUI_CONEXAO_SEGURA_SSL"), inteiro("UTILIZA_AUTENTICACAO_SERVIDOR"),
                corpo->FieldByName("corpo")->AsString(), "", assunto, destinatarios, "",
                texto("MAIL_FATURAMENTO_SAIDA"), texto("SENHA_FATURAMENTO"), texto("MAIL_FATURAMENTO_SAIDA"),
                inteiro("PORTA"), texto("SMTP"), texto("SENHA_FATURAMENTO"));
}
