#include "receivables/titles/U_Titulo_Receber_Novo_Detalhe.h"

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "shell/Variant.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Abas.h"
#include "receivables/titles/U_GerarParcelasContasReceber.h"
#include "receivables/titles/U_Titulo_Receber_Novo.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Detalhe.sql.h"
#include "shell/GlobalSessao.h"

TF_Titulo_Receber_Novo_Detalhe* F_Titulo_Receber_Novo_Detalhe = nullptr;

namespace sql = U_Titulo_Receber_Novo_Detalhe_sql;

namespace {

std::string Campo(db::DataSet* d, const char* nome) {
    db::Field* f = d ? d->FindField(nome) : nullptr;
    return f && !f->IsNull() ? f->AsString() : std::string();
}

std::int64_t Inteiro(db::DataSet* d, const char* nome) {
    db::Field* f = d ? d->FindField(nome) : nullptr;
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

[[noreturn]] void Mostra(const titulos::RecusaTitulo& r) {
    using T = titulos::RecusaTitulo::Tipo;
    switch (r.tipo) {
        case T::Mensagem: ui::ShowMessage(r.mensagem); break;
        case T::Informacao: ui::MessageDlg(r.mensagem, ui::mtInformation, {ui::mbOK}); break;
        case T::Erro: ui::MessageDlg(r.mensagem, ui::mtError, {ui::mbOK}); break;
        case T::Aviso: ui::MessageDlgCaption("Atenção", r.mensagem, ui::mtWarning, {ui::mbOK}, ui::mbOK); break;
    }
    core::Abort();
}

}  // namespace

TF_Titulo_Receber_Novo_Detalhe::TF_Titulo_Receber_Novo_Detalhe(ui::Component* AOwner, TF_Titulo_Receber_Novo* lista)
    : TF_DetailGrid2(AOwner), lista_(lista) {
    CriaComponentes(this);
    if (lista_) DS_Titulo->SetDataSet(lista_->Q_Titulo_Receber);
    // The origins in the order the codes are kept; tuition titles are not offered here.
    for (auto [texto, codigo] : {std::pair{"Diversos", "D"}, {"Previsões", "P"}, {"Faturamento", "F"},
                                 {"Contrato", "T"}, {"Adiantamento", "A"}, {"Conversão", "O"}}) {
        RG_Origem->Items().Add(texto);
        RG_Origem->Values().Add(codigo);
    }
    FirstTabField = E_Local;
    parcelas = new TF_GerarParcelasContasReceber(
        this, {[this] { return Inteiro(MainTable, "CHAVE"); },
               [this] {
                   return MainTable && (MainTable->State() == db::DataSetState::Insert ||
                                        MainTable->State() == db::DataSetState::Edit);
               },
               [this] { Grava(); },
               [this] {
                   db::Field* f = MainTable ? MainTable->FindField("DATA_VENCIMENTO_ORIGINAL") : nullptr;
                   return f && !f->IsNull() ? f->AsDateTime() : core::Date();
               }});
    abas = new TAbasTituloReceber(
        this, PageControl1,
        {[this] { return Inteiro(MainTable, "CHAVE"); }, [this] { return Inteiro(MainTable, "CODIGO_EMPRESA"); },
         [this] { return lista_ && lista_->Contexto().consulta; },
         [this] { return MainTable && MainTable->State() == db::DataSetState::Insert; },
         [this] { return lista_ && lista_->Contexto().tituloDevolucao && lista_->Contexto().tituloDevolucao(); },
         [this] {
             if (MainTable && (MainTable->State() == db::DataSetState::Insert || MainTable->Modified())) {
                 Grava();
                 MainTable->Edit();
             }
         },
         [this] { RecarregaTitulo(); }});
}

TF_Titulo_Receber_Novo_Detalhe::~TF_Titulo_Receber_Novo_Detalhe() { delete abas; }

// The title as the database has it now (an instruction changed it), in editing.
void TF_Titulo_Receber_Novo_Detalhe::RecarregaTitulo() {
    db::Query* q = MainTable;
    if (!q || !lista_) return;
    const std::int64_t chave = Inteiro(q, "CHAVE");
    if (q->State() == db::DataSetState::Insert || q->State() == db::DataSetState::Edit) q->Cancel();
    lista_->Abre(0, chave);
    MainTable->Locate("CHAVE", db::Value(chave));
    MainTable->Edit();
}

TF_Titulo_Receber_Novo_Detalhe* TF_Titulo_Receber_Novo_Detalhe::Exemplo(ui::Component* AOwner) {
    return new TF_Titulo_Receber_Novo_Detalhe(AOwner, nullptr);
}

void TF_Titulo_Receber_Novo_Detalhe::Novo(db::Query* titulos) {
    b_parcela->SetEnabled(true);
    NovoRegistro(titulos);
}

void TF_Titulo_Receber_Novo_Detalhe::Altera(db::Query* titulos) {
    b_parcela->SetEnabled(false);
    AlteraRegistro(titulos);
}

void TF_Titulo_Receber_Novo_Detalhe::b_parcelaClick(ui::Component*) {
    if (core::Trim(E_Valor->Text()).empty()) {
        ui::MessageDlg("Valor deve ser digitado !", ui::mtError, {ui::mbOK});
        E_Valor->SetFocus();
        return;
    }
    db::Query* q = MainTable;
    if (q->State() == db::DataSetState::Insert || q->State() == db::DataSetState::Edit) {
        Grava();
        q = MainTable;
    }
    parcelas->Label3->SetCaption(E_VencimentoOriginal->Text());
    parcelas->Label7->SetCaption(core::FormatFloat("##,###,##0.00", q->FieldByName("VALOR")->AsFloat()));
    parcelas->Edit1->SetText("1");
    parcelas->RG_Prazo->SetItemIndex(1);
    parcelas->ShowModal();
    const std::int64_t chave = parcelas->v_new_sequencial != 0 ? static_cast<std::int64_t>(parcelas->v_new_sequencial)
                                                               : Inteiro(q, "CHAVE");
    lista_->Abre(0, chave);
    MainTable->Locate("CHAVE", db::Value(chave));
    MainTable->Edit();
    PageControl1->SetActivePage(ts_Documento);
    gerou_parcela = 1;
}

// A new title's defaults: the next key, the holder's (or the session's) company, a pending
// miscellaneous manual title issued today.
void TF_Titulo_Receber_Novo_Detalhe::Novo() {
    novoPendente_ = false;
    MainTable->Insert();
    db::Query* q = MainTable;
    const double chave = ProximaSequencia("KORVA_FIN.SQ_TITULO_RECEBER");
    q->FieldByName("CHAVE")->SetAsFloat(chave);
    q->FieldByName("SEQUENCIAL_TITULO_RECEBER")->SetAsFloat(chave);
    const db::Value& e = lista_ ? lista_->DBLookupComboBox1->KeyValue() : db::Value();
    std::int64_t empresa = e.IsInteger() ? e.Integer() : e.IsFloat() ? static_cast<std::int64_t>(e.Float()) : 0;
    if (empresa == 0) empresa = EmpresaAtual().AsInteger();
    q->FieldByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    q->FieldByName("CODIGO_EMPRESA_LOCAL")->SetAsInteger(empresa);
    q->FieldByName("ORIGEM")->SetAsString("D");
    q->FieldByName("MANUAL")->SetAsInteger(1);
    q->FieldByName("SITUACAO_APROVACAO")->SetAsString("P");
    q->FieldByName("DESCRICAO_SITUACAO_APROVACAO")->SetAsString("Pendente");
    q->FieldByName("DATA_EMISSAO")->SetAsDateTime(core::DateOf(core::Now()));
    q->FieldByName("VALOR_FECHAMENTO_CAMBIO")->SetAsFloat(0);
    q->FieldByName("NUMERO_TITULO_BANCO")->SetAsString(".");
}

titulos::ContextoGravacao TF_Titulo_Receber_Novo_Detalhe::ContextoDaGravacao() const {
    titulos::ContextoGravacao c;
    if (!lista_) return c;
    const TContextoTituloReceber& l = lista_->Contexto();
    c.editorNotaAberto = l.editorNotaAberto;
    c.notaSaida = l.notaSaida;
    c.pedido = l.pedido;
    c.planoContasUnificado = plano_contas_unificado != 0;
    return c;
}

// The checks, then the writes; a refusal leaves the row as typed, in editing, and nothing
// written. The saved title is read again from the database (a moved due date shows).
void TF_Titulo_Receber_Novo_Detalhe::Grava() {
    ExecutaOnExit();
    db::Query* q = MainTable;
    if (q->State() != db::DataSetState::Insert && q->State() != db::DataSetState::Edit) return;
    // Posting hands every control's text to the row; the row stays in the cache, unwritten,
    // until the checks pass.
    const bool novo = q->State() == db::DataSetState::Insert || novoPendente_;
    q->Post();
    titulos::TituloReceber titulo = titulos::TituloDe(*q);
    titulo.novo = novo;
    if (auto r = titulos::RecusaGravacao(titulo, ContextoDaGravacao(), core::Now())) {
        novoPendente_ = novo;
        q->Edit();
        Mostra(*r);
    }
    const std::int64_t chave = titulos::GravaTitulo(*q->Database(), titulo, ContextoDaGravacao());
    novoPendente_ = false;
    q->CancelUpdates();
    q->Close();
    q->Open();
    q->Locate("CHAVE", db::Value(chave));
    lista_->id_adiantamento_fornecedor = 0;
    old_banco = static_cast<double>(titulo.banco);
    old_conta = static_cast<double>(titulo.contaCorrente);
}

void TF_Titulo_Receber_Novo_Detalhe::B_GravaClick(ui::Component*) {
    Grava();
    Close();
}

void TF_Titulo_Receber_Novo_Detalhe::FormShow(ui::Component* Sender) {
    Q_Config->Open();
    plano_contas_unificado = static_cast<int>(Q_Config->FieldByName("PLANO_CONTAS_UNIFICADO")->AsInteger());
    Label_Empenho->SetCaption(plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");
    TF_DetailGrid2::FormShow(Sender);
    if (lista_) MainTable = lista_->Q_Titulo_Receber;
    gerou_parcela = 0;
    PageControl1->SetActivePage(ts_Documento);
    ConfiguraEdicao();
    ConfiguraAprovacao();
    abas->Abre();
}

void TF_Titulo_Receber_Novo_Detalhe::FormClose(ui::Component* Sender, ui::TCloseAction& Action) {
    TF_DetailGrid2::FormClose(Sender, Action);
    if (Action == ui::TCloseAction::caNone) return;
    novoPendente_ = false;
    if (!lista_) return;
    if (gerou_parcela == 1) lista_->RefazPesquisa();
    lista_->id_adiantamento_fornecedor = 0;
}

void TF_Titulo_Receber_Novo_Detalhe::Escreve(ui::CustomEdit* e, bool escreve) {
    e->SetReadOnly(!escreve);
    e->SetColor(escreve ? ui::clWindow : ui::clBtnFace);
}

void TF_Titulo_Receber_Novo_Detalhe::HabilitaCamposTitulo(bool todos) {
    db::DataSet* d = MainTable;
    if (todos) {
        for (ui::CustomEdit* e : std::initializer_list<ui::CustomEdit*>{E_EspecieCobranca, E_Banco, E_Multa, E_Mora, E_Desconto,
                                  E_Despesas, E_Empresa, E_Especie, E_Numero, E_Agente, E_Empenho, E_Valor, E_Moeda,
                                  E_Emissao, E_VencimentoOriginal, E_Vencimento})
            Escreve(e, true);
        E_Moeda->SetEnabled(true);
        for (ui::Control* b : std::initializer_list<ui::Control*>{B_Banco, B_EspecieCobranca, B_Empresa, B_Especie, B_Agente,
                               B_Empenho, B_Moeda})
            b->SetEnabled(true);
        const bool cliente = !(lista_ && lista_->Contexto().adiantamentoFornecedor);
        Escreve(E_Cliente, cliente);
        B_Cliente->SetEnabled(cliente);
        return;
    }
    const bool replica = Q_Config->Active() && Q_Config->FieldByName("UTILIZA_REPLICACAO_DADOS")->AsInteger() == 1;
    Escreve(E_Banco, true);
    B_Banco->SetEnabled(true);
    Escreve(E_Empresa, !replica);
    B_Empresa->SetEnabled(!replica);
    Escreve(E_Valor, lista_ && lista_->Contexto().editorNotaAberto);
    for (ui::CustomEdit* e : std::initializer_list<ui::CustomEdit*>{E_Numero, E_Agente, E_Cliente, E_Empenho, E_Emissao,
                              E_VencimentoOriginal, E_Vencimento})
        Escreve(e, false);
    E_Moeda->SetEnabled(false);
    for (ui::Control* b : std::initializer_list<ui::Control*>{B_Agente, B_Cliente, B_Empenho, B_Moeda}) b->SetEnabled(false);
    (void)d;
}

void TF_Titulo_Receber_Novo_Detalhe::ConfiguraEdicao() {
    db::DataSet* d = MainTable;
    if (!d || !d->Active()) return;
    const bool consulta = lista_ && lista_->Contexto().consulta;
    const std::string origem = Campo(d, "ORIGEM");
    const bool aprovacaoFechada = Inteiro(d, "MANUAL") == 1 && origem == "D" && Campo(d, "SITUACAO_APROVACAO") != "P";
    if (d->State() == db::DataSetState::Insert) {
        HabilitaCamposTitulo(true);
    } else if (consulta) {
        // Consulting changes nothing here.
    } else if (origem == "F" || origem == "M" || aprovacaoFechada) {
        HabilitaCamposTitulo(false);
    } else {
        Q_Funcionario->Close();
        Q_Funcionario->Open();
        const bool direito = Q_Funcionario->FieldByName("ALTERAR_TITULO")->AsString() == "1";
        const bool escreve = origem == "P" || direito;
        for (ui::CustomEdit* e : std::initializer_list<ui::CustomEdit*>{E_Numero, E_Agente, E_Empenho, E_Moeda, E_Valor, E_Mora,
                                  E_EspecieCobranca, E_Emissao, E_VencimentoOriginal, E_Vencimento})
            Escreve(e, escreve);
        E_Moeda->SetEnabled(escreve);
        for (ui::Control* b : std::initializer_list<ui::Control*>{B_EspecieCobranca, B_Agente, B_Empenho, B_Moeda})
            b->SetEnabled(escreve);
        if (origem == "P" || direito) {
            Escreve(E_Especie, true);
            B_Especie->SetEnabled(true);
        }
        // A forecast keeps its customer; the right opens it for the other origins.
        Escreve(E_Cliente, direito && origem != "P");
        B_Cliente->SetEnabled(direito && origem != "P");
        const bool replica = Q_Config->FieldByName("UTILIZA_REPLICACAO_DADOS")->AsInteger() == 1;
        Escreve(E_Empresa, !replica);
        B_Empresa->SetEnabled(!replica);
    }
    // Receipts fix the currency.
    Q_Recebimentos->Close();
    Q_Recebimentos->ParamByName("CHAVE")->SetAsInteger(Inteiro(d, "CHAVE"));
    Q_Recebimentos->Open();
    if (Q_Recebimentos->FieldByName("QTDE")->AsInteger() > 0) {
        E_Moeda->SetEnabled(false);
        B_Moeda->SetEnabled(false);
    }
    // A new title offers the miscellaneous and forecast origins only; others none.
    RG_Origem->SetReadOnly(!(d->State() == db::DataSetState::Insert && origem != "F"));
    // A title of a load list keeps its origin, customer, local and company.
    if (Inteiro(d, "SEQUENCIAL_ROMANEIO") > 0) {
        RG_Origem->SetEnabled(false);
        for (ui::Control* c : std::initializer_list<ui::Control*>{E_Cliente, B_Cliente, E_Local, E_Empresa, B_Empresa})
            c->SetEnabled(false);
    }
    // The issue date is typed only where its window applies.
    titulos::TituloReceber t = titulos::TituloDe(*d);
    t.novo = d->State() == db::DataSetState::Insert;
    Escreve(E_Emissao, titulos::InicioJanelaEmissao(t, core::Now()).has_value());
}

void TF_Titulo_Receber_Novo_Detalhe::ConfiguraAprovacao() {
    db::DataSet* d = MainTable;
    if (!d || !d->Active()) return;
    Q_Parametro->Close();
    Q_Parametro->ParamByName("CODIGO_EMPRESA")->SetAsInteger(Inteiro(d, "CODIGO_EMPRESA"));
    Q_Parametro->Open();
    const bool mostra = !Q_Parametro->IsEmpty() &&
                        Q_Parametro->FieldByName("OBRIG_APROV_RECEBER_MANUAIS")->AsInteger() == 1 &&
                        Inteiro(d, "MANUAL") == 1 && RG_Origem->ItemIndex() == 0;
    B_EnviarAprovacao->SetVisible(mostra);
    P_Aprovacao->SetVisible(mostra);
    if (!mostra) return;
    const std::string situacao = Campo(d, "SITUACAO_APROVACAO");
    B_EnviarAprovacao->SetCaption(situacao == "P" ? "Enviar Aprovação" : "Retornar Edição");
    B_EnviarAprovacao->SetHint(situacao == "P" ? "Enviar Título para Aprovação" : "Retornar Enviar Título Edição");
    T_SituacaoAprovacao->SetFontColor(situacao == "N" ? ui::clBlack : ui::clWhite);
    P_Aprovacao->SetColor(situacao == "N"   ? ui::clYellow
                          : situacao == "A" ? ui::TColor(0x0F9E00)
                          : situacao == "R" ? ui::clRed
                                            : ui::TColor(0xE4782B));
}

void TF_Titulo_Receber_Novo_Detalhe::B_EnviarAprovacaoClick(ui::Component*) {
    db::Query* q = MainTable;
    if (q->State() == db::DataSetState::Edit || q->State() == db::DataSetState::Insert) {
        if (q->Modified()) {
            Grava();
            q->Edit();
        }
    }
    if (!Campo(q, "DATA_BAIXA").empty()) {
        ui::MessageDlg("Operação não permitida! O Título já foi baixado.", ui::mtError, {ui::mbOK});
        core::Abort();
    }
    const std::string situacao = Campo(q, "SITUACAO_APROVACAO");
    if (situacao == "N") {
        ui::MessageDlg("Existem Solicitações Pendentes de Aprovação para este Título! Aguarde passar pelo processo de "
                       "Aprovação para Reabrir e realizar novas alterações!.",
                       ui::mtError, {ui::mbOK});
        core::Abort();
    }
    const bool envia = B_EnviarAprovacao->Caption() == "Enviar Aprovação";
    const std::string pergunta =
        situacao == "A" ? "Título a Receber já Aprovado! Deseja Deseja remover a aprovação?"
                        : std::string("Deseja ") + (envia ? "Enviar para Aprovação" : "Retornar para Edição") +
                              " o Título à Receber?";
    if (ui::MessageDlg(pergunta, ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    const std::int64_t chave = Inteiro(q, "CHAVE");
    try {
        {
            db::Transaction t(*q->Database());
            auto u = NovaQuery(sql::SituacaoAprovacao);
            u->ParamByName("SITUACAO")->SetAsString(envia ? "N" : "P");
            u->ParamByName("CHAVE")->SetAsInteger(chave);
            u->ExecSQL();
            t.Commit();
        }
        if (envia) lista_->GeraRelatorio(1, chave, core::DateOf(DataHoraServidor()));
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        ui::MessageDlg(std::string("Falha ao enviar o Título à Receber para Aprovação. Erro: ") + e.what(), ui::mtError,
                       {ui::mbOK});
        return;
    }
    // The row as the database has it now, in editing, with the set its situation allows.
    q->Cancel();
    q->Close();
    q->Open();
    q->Locate("CHAVE", db::Value(chave));
    q->Edit();
    ConfiguraEdicao();
    ConfiguraAprovacao();
}
