#include "purchasing/invoice/editors/U_Nota_Entrada_Detalhe_Custo_Novo.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/invoice/CamposNota.h"
#include "purchasing/invoice/DistribuicaoFinanceira.sql.h"
#include "purchasing/invoice/editors/U_Nota_Entrada_Detalhe_Custo_Novo.sql.h"
#include "shell/GlobalControles.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"

namespace editor_custo {

[[noreturn]] void Recusa(const std::string& texto, ui::WinControl* foco) {
    ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK});
    if (foco && foco->CanFocus()) foco->SetFocus();
    core::Abort();
}

double CodigoOuZero(const db::Field* f) { return f->IsNull() ? 0 : static_cast<double>(f->AsInteger()); }

}  // namespace editor_custo

using namespace editor_custo;

TF_Nota_Entrada_Detalhe_Custo_Novo::TF_Nota_Entrada_Detalhe_Custo_Novo(ui::Component* AOwner, db::Query* cabecalho,
                                                                       db::DataSource* totais)
    : TF_DetailGrid2(AOwner), cabecalho_(cabecalho) {
    CriaComponentes(this);
    TF_DetailGrid2::FormCreate(this);
    Q_ContaContabil = NovaQuery(this, "Q_ContaContabil", DistribuicaoFinanceira_sql::Q_ContaContabilNota);
    DBText5->SetDataSource(totais);
    DBText4->SetDataSource(totais);
    FirstTabField = DBEdit4;
}

TF_Nota_Entrada_Detalhe_Custo_Novo* TF_Nota_Entrada_Detalhe_Custo_Novo::Exemplo(ui::Component* AOwner) {
    db::Query* linhas = NovaQuery(AOwner, "Q_DistribuicaoCusto", DistribuicaoFinanceira_sql::Q_DistribuicaoCusto);
    linhas->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(0);
    linhas->Open();
    auto* f = new TF_Nota_Entrada_Detalhe_Custo_Novo(AOwner, nullptr, nullptr);
    f->MainTable = linhas;
    return f;
}

std::string TF_Nota_Entrada_Detalhe_Custo_Novo::Situacao() const {
    return cabecalho_ ? cabecalho_->FieldByName("SITUACAO")->AsString().substr(0, 1) : std::string();
}
std::int64_t TF_Nota_Entrada_Detalhe_Custo_Novo::Empresa() const {
    return cabecalho_ ? cabecalho_->FieldByName("CODIGO_EMPRESA")->AsInteger() : 0;
}
std::int64_t TF_Nota_Entrada_Detalhe_Custo_Novo::Nota() const {
    return cabecalho_ ? cabecalho_->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsInteger() : 0;
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::FormShow(ui::Component* Sender) {
    DS_Custo->SetDataSet(MainTable);
    FirstTabField = DBEdit4;
    new_conta = old_conta = CodigoOuZero(Linha("CODIGO_EMPENHO"));
    const std::string situacao = Situacao();
    const bool bloqueada = situacao == "C" || situacao == "F" || situacao == "R";
    if (!bloqueada) {
        HabilitaControles(Panel2, true);
        HabilitaControles(GroupBox1, true);
    }
    if (!vchecaFormShow) {
        if (DBEdit4->CanFocus()) DBEdit4->SetFocus();
        vchecaFormShow = true;
    }
    TF_DetailGrid2::FormShow(Sender);
    const Variant modo = LeConfiguracao("plano_contas_unificado");
    plano_contas_unificado =
        modo.IsNull() || modo.IsEmpty() || core::Trim(modo.AsString()).empty() ? 0 : static_cast<int>(modo.AsInteger());
    if (plano_contas_unificado == 1 && MainTable->State() == db::DataSetState::Edit)
        verifica_conta_contabil(Empenho());
    L_Empenho->SetCaption(plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");
    Panel1->SetVisible(plano_contas_unificado != 1);
    if (situacao == "F") {
        HabilitaControles(Panel2, false);
        HabilitaControles(GroupBox1, false);
    }
    B_Novo->SetEnabled(situacao != "F");
    B_Grava->SetEnabled(situacao != "F");
}

bool TF_Nota_Entrada_Detalhe_Custo_Novo::MudandoConta() const {
    return MainTable->State() == db::DataSetState::Insert ||
           (MainTable->State() == db::DataSetState::Edit && new_conta != old_conta);
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::TravaObjeto(bool livre) {
    DBEdit1->SetReadOnly(!livre);
    DBEdit1->SetEnabled(livre);
    b_ObjetoCusto->SetEnabled(livre);
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::verifica_conta_contabil(const Variant& codigo_empenho) {
    Q_ContaContabil->Close();
    AtribuiParametro(Q_ContaContabil->ParamByName("CODIGO_EMPENHO"), codigo_empenho);
    Q_ContaContabil->ParamByName("CODIGO_EMPRESA")->SetAsInteger(Empresa());
    Q_ContaContabil->Open();
    const std::string situacao = Situacao();
    if (situacao == "C" || situacao == "F" || situacao == "R") return;
    const bool mudando = MudandoConta();
    if (mudando) Linha("CONTA")->SetAsVariant(codigo_empenho.ToValue());
    const bool achou = !Q_ContaContabil->IsEmpty();
    const std::int64_t centro = achou ? Q_ContaContabil->FieldByName("POSSUI_CENTRO_CUSTO")->AsInteger() : 0;
    const std::int64_t objetos = achou ? Q_ContaContabil->FieldByName("POSSUI_OBJETO_CUSTO")->AsInteger() : 0;
    if (centro == 1 && objetos == 1) {
        if (mudando) {
            Linha("CODIGO_OBJETO_CUSTO")->SetAsVariant(Q_ContaContabil->FieldByName("CODIGO_OBJETO_CUSTO")->Value());
            Linha("DESCRICAO_OBJETO_CUSTO")->SetAsVariant(Q_ContaContabil->FieldByName("DESCRICAO")->Value());
        }
        TravaObjeto(false);
    } else if (centro != 0) {
        TravaObjeto(true);
    } else {
        if (mudando) {
            Linha("CODIGO_OBJETO_CUSTO")->Clear();
            Linha("DESCRICAO_OBJETO_CUSTO")->Clear();
        }
        TravaObjeto(false);
    }
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::DBEdit2Enter(ui::Component*) {
    old_conta = CodigoOuZero(Linha("CODIGO_EMPENHO"));
}

// The account the commitment proposes goes on the row and is checked as if typed.
void TF_Nota_Entrada_Detalhe_Custo_Novo::PropoeConta() {
    auto q = NovaQuery(U_Nota_Entrada_Detalhe_Custo_Novo_sql::Q_ConsultaConta);
    compras::LigaCodigoOuNulo(*q, "CODIGO_EMPENHO", Linha("CODIGO_EMPENHO"));
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(Empresa());
    compras::LigaCodigoOuNulo(*q, "CODIGO_OBJETO_CUSTO", Linha("CODIGO_OBJETO_CUSTO"));
    q->Open();
    if (q->IsEmpty()) return;
    Linha("CONTA")->SetAsInteger(q->FieldByName("CONTA")->AsInteger());
    DBEdit3Exit(DBEdit3);
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::DBEdit2Exit(ui::Component*) {
    if (!vchecaFormShow) return;
    new_conta = CodigoOuZero(Linha("CODIGO_EMPENHO"));
    if (core::Trim(DBEdit2->Text()).empty() || !DBEdit1->Enabled()) return;
    if (plano_contas_unificado == 1) verifica_conta_contabil(Empenho());
    else PropoeConta();
    auto q = NovaQuery(plano_contas_unificado != 0 ? U_Nota_Entrada_Detalhe_Custo_Novo_sql::EmpenhoConta
                                                   : U_Nota_Entrada_Detalhe_Custo_Novo_sql::EmpenhoUsuario);
    compras::LigaCodigoOuNulo(*q, "EMPENHO", Linha("CODIGO_EMPENHO"));
    q->ParamByName("EMPRESA")->SetAsInteger(Empresa());
    if (plano_contas_unificado != 0) {
        q->ParamByName("REFERENCIADA")->SetAsInteger(referenciada);
        q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(Nota());
    } else {
        q->ParamByName("USUARIO")->SetAsString(core::UpperCase(core::Trim(UsuarioAtual())));
    }
    q->Open();
    if (q->IsEmpty())
        Recusa(plano_contas_unificado != 0
                   ? "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada como "
                     "visível para o módulo financeiro! Verifique o cadastro de Conta Contábil!"
                   : "Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar "
                     "ativo ou não ser um empenho financeiro! Verifique no cadastro de empenho!",
               DBEdit2);
    Linha("DESCRICAO_EMPENHO")->SetAsString(q->FieldByName("DESCRICAO")->AsString());
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::DBEdit1Exit(ui::Component*) {
    if (!vchecaFormShow || core::Trim(DBEdit1->Text()).empty() || !DBEdit1->Enabled()) return;
    if (plano_contas_unificado == 1) verifica_conta_contabil(Empenho());
    const bool varios = plano_contas_unificado == 1 && Q_ContaContabil->Active() && !Q_ContaContabil->IsEmpty() &&
                        Q_ContaContabil->FieldByName("POSSUI_OBJETO_CUSTO")->AsInteger() > 1;
    auto q = NovaQuery(U_Nota_Entrada_Detalhe_Custo_Novo_sql::ObjetoUsuario);
    compras::LigaCodigoOuNulo(*q, "OBJETO_CUSTO", Linha("CODIGO_OBJETO_CUSTO"));
    q->ParamByName("USUARIO")->SetAsString(core::UpperCase(core::Trim(UsuarioAtual())));
    q->ParamByName("MODO")->SetAsInteger(plano_contas_unificado == 0 ? 0 : varios ? 1 : 2);
    compras::LigaCodigoOuNulo(*q, "CODIGO_EMPENHO", Linha("CODIGO_EMPENHO"));
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(Empresa());
    db::Param* conta = q->ParamByName("CODIGO_CONTA");
    if (varios) conta->SetAsInteger(Q_ContaContabil->FieldByName("CODIGO_CONTA_CONTABIL")->AsInteger());
    else conta->SetAsInteger(0);
    q->Open();
    if (q->IsEmpty()) Recusa("Objeto Custo não cadastrado ou não permitido para o usuário!", DBEdit1);
    if (q->FieldByName("ATIVO")->AsInteger() == 0) Recusa("Objeto de Custo não esta Ativo!!", DBEdit1);
    Linha("DESCRICAO_OBJETO_CUSTO")->SetAsString(q->FieldByName("DESCRICAO")->AsString());
    if (plano_contas_unificado == 0) PropoeConta();
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::DBEdit3Exit(ui::Component*) {
    if (!vchecaFormShow || Linha("CONTA")->IsNull() || core::Trim(Linha("CONTA")->AsString()).empty()) return;
    auto q = NovaQuery(U_Nota_Entrada_Detalhe_Custo_Novo_sql::ContaAtiva);
    q->ParamByName("CONTA")->SetAsInteger(Linha("CONTA")->AsInteger());
    q->ParamByName("EMPRESA")->SetAsInteger(Empresa());
    q->Open();
    if (q->IsEmpty()) Recusa("Conta contábil não cadastrada ou inativa!", DBEdit3);
    Linha("CODIGO_CONTA_CONTABIL")->SetAsInteger(q->FieldByName("CODIGO_CONTA_CONTABIL")->AsInteger());
    Linha("DESCRICAO_CONTA_CONTABIL")->SetAsString(q->FieldByName("DESCRICAO")->AsString());
}

// ---- the searches ------------------------------------------------------------------------

namespace editor_custo {

std::string TextoPesquisaCusto(const std::vector<std::string>& linhas) {
    std::string texto;
    for (const std::string& l : linhas) texto += l + "\n";
    return texto;
}

Variant CodigoDaLinha(const db::Field* f) {
    return f->IsNull() ? Variant::Null() : Variant(static_cast<std::int64_t>(f->AsInteger()));
}

}  // namespace editor_custo

void TF_Nota_Entrada_Detalhe_Custo_Novo::EditKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    if (Key != ui::VK_F3) return;
    ui::Control* botao = Sender == DBEdit2 ? static_cast<ui::Control*>(b_empenho)
                         : Sender == DBEdit1 ? static_cast<ui::Control*>(b_ObjetoCusto)
                         : Sender == DBEdit3 ? static_cast<ui::Control*>(b_ContaContabil)
                                             : nullptr;
    if (botao && botao->Enabled() && botao->OnClick) botao->OnClick(botao);
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::b_empenhoClick(ui::Component*) {
    if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
    const Variant empresa(static_cast<std::int64_t>(Empresa()));
    const Variant v =
        plano_contas_unificado != 0
            ? PesquisaGlobal2().Open(TextoPesquisaCusto(U_Nota_Entrada_Detalhe_Custo_Novo_sql::PesquisaEmpenhoConta),
                                     {{"EMPRESA", empresa},
                                      {"REFERENCIADA", Variant(static_cast<std::int64_t>(referenciada))},
                                      {"SEQUENCIAL_NOTA_ENTRADA", Variant(static_cast<std::int64_t>(Nota()))}},
                                     2, 1, 1, pgWordSearch)
            : PesquisaGlobal2().Open(
                  TextoPesquisaCusto(U_Nota_Entrada_Detalhe_Custo_Novo_sql::PesquisaEmpenhoUsuario),
                  {{"EMPRESA", empresa}, {"USUARIO", Variant(core::UpperCase(core::Trim(UsuarioAtual())))}}, 2, 1, 1,
                  pgWordSearch);
    if (v.IsNull() || v.IsEmpty()) return;
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    Linha("CODIGO_EMPENHO")->SetAsInteger(v.AsInteger());
    DBEdit2Exit(DBEdit2);
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::b_ObjetoCustoClick(ui::Component*) {
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    if (plano_contas_unificado == 1) verifica_conta_contabil(Empenho());
    const bool varios = plano_contas_unificado == 1 && Q_ContaContabil->Active() && !Q_ContaContabil->IsEmpty() &&
                        Q_ContaContabil->FieldByName("POSSUI_OBJETO_CUSTO")->AsInteger() > 1;
    const Variant conta = varios ? Variant(static_cast<std::int64_t>(
                                       Q_ContaContabil->FieldByName("CODIGO_CONTA_CONTABIL")->AsInteger()))
                                 : Variant(static_cast<std::int64_t>(0));
    const Variant v =
        PesquisaGlobal2().Open(TextoPesquisaCusto(U_Nota_Entrada_Detalhe_Custo_Novo_sql::PesquisaObjetoUsuario),
                               {{"USUARIO", Variant(core::UpperCase(core::Trim(UsuarioAtual())))},
                                {"MODO", Variant(static_cast<std::int64_t>(plano_contas_unificado == 0 ? 0
                                                                           : varios                    ? 1
                                                                                                       : 2))},
                                {"CODIGO_EMPENHO", CodigoDaLinha(Linha("CODIGO_EMPENHO"))},
                                {"CODIGO_EMPRESA", Variant(static_cast<std::int64_t>(Empresa()))},
                                {"CODIGO_CONTA", conta}},
                               2, 1, 1, pgWordSearch);
    if (v.IsNull() || v.IsEmpty()) return;
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    Linha("CODIGO_OBJETO_CUSTO")->SetAsInteger(v.AsInteger());
    DBEdit1Exit(DBEdit1);
}

void TF_Nota_Entrada_Detalhe_Custo_Novo::b_ContaContabilClick(ui::Component*) {
    if (DBEdit3->CanFocus()) DBEdit3->SetFocus();
    const Variant v = PesquisaGlobal2().Open(TextoPesquisaCusto(U_Nota_Entrada_Detalhe_Custo_Novo_sql::PesquisaConta),
                                             {{"EMPRESA", Variant(static_cast<std::int64_t>(Empresa()))},
                                              {"REFERENCIADA", Variant(static_cast<std::int64_t>(referenciada))},
                                              {"SEQUENCIAL_NOTA_ENTRADA", Variant(static_cast<std::int64_t>(Nota()))}},
                                             1, 3, 1, pgWordSearch);
    if (v.IsNull() || v.IsEmpty()) return;
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    Linha("CONTA")->SetAsInteger(v.AsInteger());
    DBEdit3Exit(DBEdit3);
}
