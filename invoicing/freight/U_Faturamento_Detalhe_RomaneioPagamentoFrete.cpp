/*
 * Keeps the payments of a load list: it builds their query, opens the dialog that edits one
 * payment, and maintains that payment's components and instalments. The dialog works on the list's
 * own query through MainTable, and its two detail queries take the payment's key as a parameter.
 * Posts go through BeforePost, which refuses a row that fails its checks, and AfterPost, which
 * writes it to the database. The payment must be saved before a detail is added, and the totals
 * are compared with the contract when the dialog closes.
 */
#include "invoicing/freight/U_Faturamento_Detalhe_RomaneioPagamentoFrete.h"

#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "invoicing/freight/U_Faturamento_Detalhe_RomaneioCompPagFrete.h"
#include "invoicing/freight/U_Faturamento_Detalhe_RomaneioInfoPagPrazo.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalControles.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalValidacoes.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"

namespace sql = U_Faturamento_Detalhe_RomaneioPagamentoFrete_sql;

TF_Faturamento_Detalhe_RomaneioPagamentoFrete* F_Faturamento_Detalhe_RomaneioPagamentoFrete = nullptr;

namespace {

// Runs the query again with its current parameters, so the list shows what the database now holds.
void Reabre(db::DataSet* q) {
    q->Close();
    q->Open();
}

std::string Texto(db::DataSet* q, const char* campo) { return core::Trim(q->FieldByName(campo)->AsString()); }
// A field holding only blanks counts as empty here, and so in the checks and enabling rules built
// on it.
bool Vazio(db::DataSet* q, const char* campo) { return Texto(q, campo).empty(); }
// Null counts as zero, as an SQL sum over no rows gives null. Integers and floats are both
// accepted, and a value of another kind also gives zero.
core::Currency Dinheiro(const db::Value& v) {
    if (v.IsNull()) return core::Currency();
    return core::Currency(v.IsInteger() ? static_cast<double>(v.Integer()) : v.IsFloat() ? v.Float() : 0.0);
}
core::Currency Dinheiro(db::DataSet* q, const char* campo) {
    db::Field* f = q->FieldByName(campo);
    return f->IsNull() ? core::Currency() : f->AsCurrency();
}
// Amounts that differ by a cent at most count as equal.
bool ForaDaTolerancia(core::Currency a, core::Currency b) {
    core::Currency d = a - b;
    if (d < core::Currency()) d = -d;
    // Raw 100 is one cent: 1000.00 against 999.99 gives 100, which is not above the limit and
    // passes, while 999.98 gives 200 and counts as different.
    return d > core::Currency::FromRaw(100);
}

// A window lives in its form variable for the call and goes with it, also on an error.
template <class T, class F>
void ComDialogo(ui::Component* owner, T*& variavel, F&& f) {
    auto* d = new T(owner);
    variavel = d;
    // The release sits in a destructor because f may leave by an exception, such as the one
    // core::Abort raises. Deleting the window here also keeps repeated openings from piling up
    // under the owner.
    struct Libera {
        T*& v;
        T* d;
        ~Libera() {
            delete d;
            v = nullptr;
        }
    } libera{variavel, d};
    f(*d);
}

// With cached updates a post changes only the local cache. ApplyUpdates sends the change to the
// database and CommitUpdates then clears it from the cache, so the next post does not send it
// again. Deletes do not pass through this handler.
void EscreveAoPostar(db::Query* q) {
    q->AfterPost = [q](db::DataSet*) {
        q->ApplyUpdates();
        q->CommitUpdates();
    };
}

// Meant for BeforePost handlers: an empty message lets the post go on, while core::Abort stops it
// after the user has read the reason.
void Recusa(const std::string& mensagem) {
    if (mensagem.empty()) return;
    ui::MessageDlg(mensagem, ui::mtError, {ui::mbOK});
    core::Abort();
}

void Linhas(core::StringList& destino, const std::vector<std::string>& linhas) {
    for (const std::string& l : linhas) destino.Add(l);
}

// The statements and handlers of the dialog's component list, made by its form.
void PreparaQ_ComponentesPagFrete(db::Query* q, db::UpdateSQL* upd) {
    Linhas(upd->InsertSQL(), sql::UPD_ComponentesPagFrete_InsertSQL);
    Linhas(upd->ModifySQL(), sql::UPD_ComponentesPagFrete_ModifySQL);
    Linhas(upd->DeleteSQL(), sql::UPD_ComponentesPagFrete_DeleteSQL);
    q->AfterOpen = [q](db::DataSet*) { q->FieldByName("VALOR_COMPONENTE")->SetDisplayFormat(",0.00"); };
    q->AfterInsert = [q](db::DataSet*) {
        q->FieldByName("ID_ROM_COMPONENTES_PAG_FRETE")
            ->SetAsInteger(ProximaSequencia("KORVA_FIS.SQ_ROM_COMPONENTES_PAG_FRETE"));
        // The parent key comes from the query's own parameter, not from the dialog, so FormShow or
        // SalvaPagamento must have set it before a row is inserted.
        q->FieldByName("ID_ROMANEIO_PAGAMENTO_FRETE")->SetValue(q->ParamByName("ID_PAGAMENTO_FRETE")->Value());
    };
    q->BeforePost = [q](db::DataSet*) { Recusa(ConfereComponentePagFrete(q)); };
    EscreveAoPostar(q);
}

// The statements and handlers of the dialog's instalment list, made by its form.
void PreparaQ_InformacoesPagPrazo(db::Query* q, db::UpdateSQL* upd) {
    Linhas(upd->InsertSQL(), sql::UPD_InformacoesPagPrazo_InsertSQL);
    Linhas(upd->ModifySQL(), sql::UPD_InformacoesPagPrazo_ModifySQL);
    Linhas(upd->DeleteSQL(), sql::UPD_InformacoesPagPrazo_DeleteSQL);
    q->AfterOpen = [q](db::DataSet*) { q->FieldByName("VALOR_PARCELA")->SetDisplayFormat(",0.00"); };
    q->AfterInsert = [q](db::DataSet*) {
        q->FieldByName("ID_ROMANEIO_PAGAMENTO_PRAZO")
            ->SetAsInteger(ProximaSequencia("KORVA_FIS.SQ_ROMANEIO_PAGAMENTO_PRAZO"));
        // Same rule as for the components, but this query names its parameter
        // ID_ROMANEIO_PAGAMENTO_FRETE, not ID_PAGAMENTO_FRETE. ConfereParcelaPagamentoPrazo relies
        // on this key to find the payment's other due dates.
        q->FieldByName("ID_ROMANEIO_PAGAMENTO_FRETE")->SetValue(q->ParamByName("ID_ROMANEIO_PAGAMENTO_FRETE")->Value());
    };
    q->BeforePost = [q](db::DataSet*) { Recusa(ConfereParcelaPagamentoPrazo(q)); };
    EscreveAoPostar(q);
}

}  // namespace

// ---- checks -----------------------------------------------------------------------------

std::string ConferePagamentoFrete(db::DataSet* p) {
    if (p->FieldByName("ID_RESPONSAVEL_PAGAMENTO")->IsNull())
        return "É necessário informar o Responsável Pagamento. Por favor, verifique!";
    if (p->FieldByName("TIPO_PAGAMENTO")->IsNull())
        return "É necessário informar o Tipo do Pagamento. Por favor, verifique!";
    if (p->FieldByName("VALOR_TOTAL_FRETE")->IsNull())
        return "É necessário informar o Valor Total do Frete. Por favor, verifique!";
    const bool semBanco = Vazio(p, "CODIGO_BANCO"), semAgencia = Vazio(p, "AGENCIA"), semCnpj = Vazio(p, "CNPJ_EPEF"),
               semPix = Vazio(p, "CHAVE_PIX");
    // A PIX key alone is not enough: bank, agency and CNPJ_EPEF may not all be empty, and the next
    // test refuses all three filled together.
    if (semBanco && semAgencia && semCnpj) return "É necessário informar o CNPJ da IPEF. Por favor, verifique!";
    if (!semBanco && !semAgencia && !semCnpj)
        return "Atenção! O Campo \"CNPJ da IPEF\" só deverá ser informado quando os campo \"Banco\" e \"Agencia\" "
               "não forem informados. ";
    // Without a PIX key or CNPJ_EPEF, bank and agency are required as a pair. A bank code with no
    // agency passes the first two tests and is stopped here by the agency message.
    if (semPix) {
        if (semBanco && semCnpj) return "É obrigatório informar o Código do Banco. Por favor, verifique!";
        if (semAgencia && semCnpj) return "É obrigatório informar a Agência. Por favor, verifique!";
    }
    if (!semCnpj && semPix)
        return "Atenção! Quando o campo \"CNPJ da IPEF\" for informado é necessário informar o campo \"Chave PIX\".";
    if (!semCnpj && !CNPJValido(Texto(p, "CNPJ_EPEF"))) return "CNPJ Inválido. Por favor, verifique!";
    // Null is tested before the amount because Dinheiro turns null into zero, which would bring up
    // the wrong message. A new payment starts with a contract of 0, so it gets past this test and
    // is refused by the next until a value is typed.
    if (p->FieldByName("VALOR_CONTRATO")->IsNull())
        return "É necessário informar o Valor Contrato. Por favor, verifique!";
    if (Dinheiro(p, "VALOR_CONTRATO") <= core::Currency())
        return "É necessário que o Valor Contrato seja Maior que Zero. Por favor, verifique!";
    return "";
}

std::string ConfereFechamentoPagamentoFrete(db::DataSet* p) {
    // The totals are read from the database, so details count once they are written, while the
    // contract, type and advance come from the row in the dialog.
    auto soma = NovaQuery(sql::SomaDetalhes);
    soma->ParamByName("ID")->SetValue(p->FieldByName("ID_ROMANEIO_PAGAMENTO_FRETE")->Value());
    soma->Open();
    const core::Currency contrato = Dinheiro(p, "VALOR_CONTRATO");
    if (ForaDaTolerancia(contrato, Dinheiro(soma->FieldByName("COMPONENTES")->Value())))
        return "O Valor Total dos Componentes deve ser igual ao Valor do Contrato. Por favor, verifique!";
    // Type 1 is the term payment. With a contract of 1000.00 and an advance of 200.00, the
    // instalments must total 800.00, give or take a cent. Other types are held only to the
    // component total above.
    if (p->FieldByName("TIPO_PAGAMENTO")->AsInteger() == 1) {
        // At least one instalment is required even when the advance alone covers the contract.
        if (soma->FieldByName("PARCELAS")->AsInteger() == 0)
            return "Quando o Tipo Pagamento for a Prazo é Necessário ter Pelo Menos uma Parcela. Por favor, verifique!";
        if (ForaDaTolerancia(
                contrato, Dinheiro(soma->FieldByName("VALOR_PARCELAS")->Value()) + Dinheiro(p, "VALOR_ADIANTAMENTO")))
            return "Quando o Tipo Pagamento for a Prazo é Necessário que a Somatória do Valor Parcelas mais o "
                   "Adiantamento ser igual ao Valor do Contrato. Por favor, verifique!";
    }
    return "";
}

void ExcluiDetalhesPagamentoFrete(std::int64_t idPagamento) {
    // Both statements run straight on the database, past the cached updates of the detail queries,
    // so a detail list that is already open keeps showing the rows until it is reopened.
    for (const std::vector<std::string>* texto : {&sql::ExcluiComponentes, &sql::ExcluiParcelas}) {
        auto q = NovaQuery(*texto);
        q->ParamByName("ID_ROMANEIO_PAGAMENTO_FRETE")->SetAsInteger(idPagamento);
        q->ExecSQL();
    }
}

// ---- the list of the closing window -----------------------------------------------------

db::Query* CriaQ_PagamentoFrete(ui::Component* owner, const std::string& mascaraCnpj) {
    db::Query* q = NovaQuery(owner, "Q_PagamentoFrete", sql::Q_PagamentoFrete);
    auto* upd = NovaAtualizacao(owner, "UPD_PagamentoFrete", q);
    Linhas(upd->InsertSQL(), sql::UPD_PagamentoFrete_InsertSQL);
    Linhas(upd->ModifySQL(), sql::UPD_PagamentoFrete_ModifySQL);
    Linhas(upd->DeleteSQL(), sql::UPD_PagamentoFrete_DeleteSQL);
    // The mask is captured by value because the handler runs at each opening, long after the
    // caller's string may be gone. The formats are set here because the fields are at hand once
    // the query is open.
    q->AfterOpen = [q, mascaraCnpj](db::DataSet*) {
        for (const char* campo : {"VALOR_TOTAL_FRETE", "VALOR_CONTRATO", "VALOR_ADIANTAMENTO"})
            q->FieldByName(campo)->SetDisplayFormat(",0.00");
        q->FieldByName("CNPJ_EPEF")->SetEditMask(mascaraCnpj);
    };
    q->AfterInsert = [q](db::DataSet*) {
        q->FieldByName("ID_ROMANEIO_PAGAMENTO_FRETE")
            ->SetAsInteger(ProximaSequencia("KORVA_FIS.SQ_ROMANEIO_PAGAMENTO_FRETE"));
        q->FieldByName("SEQUENCIAL_ROMANEIO")->SetValue(q->ParamByName("SEQUENCIAL_ROMANEIO")->Value());
        // These fields start at zero, not null. TIPO_PAGAMENTO and ID_RESPONSAVEL_PAGAMENTO are
        // not filled, so ConferePagamentoFrete refuses the row until both are chosen.
        for (const char* campo : {"VALOR_CONTRATO", "VALOR_ADIANTAMENTO", "TRANSPORTE_ALTO_DESEMPENHO",
                                  "PERMITE_ANTECIPAR_ADIANTAMENTO", "ANTECIPACAO_PARCELA"})
            q->FieldByName(campo)->SetAsInteger(0);
    };
    q->BeforePost = [q](db::DataSet*) { Recusa(ConferePagamentoFrete(q)); };
    // The key is read before the delete, while the payment is still the current row.
    q->BeforeDelete = [q](db::DataSet*) {
        ExcluiDetalhesPagamentoFrete(q->FieldByName("ID_ROMANEIO_PAGAMENTO_FRETE")->AsInteger());
    };
    EscreveAoPostar(q);
    return q;
}

void InserePagamentoFrete(ui::Component* owner, db::Query* Q_PagamentoFrete) {
    ComDialogo(owner, F_Faturamento_Detalhe_RomaneioPagamentoFrete,
               [&](TF_Faturamento_Detalhe_RomaneioPagamentoFrete& d) { d.NovoRegistro(Q_PagamentoFrete); });
    // Runs after the dialog is gone and replaces the edited cache with the stored rows. An
    // exception leaving the dialog skips it.
    Reabre(Q_PagamentoFrete);
}

void AlteraPagamentoFrete(ui::Component* owner, db::Query* Q_PagamentoFrete) {
    // Active is tested first, so a closed query is never asked whether it is empty.
    if (!Q_PagamentoFrete->Active() || Q_PagamentoFrete->IsEmpty()) return;
    ComDialogo(owner, F_Faturamento_Detalhe_RomaneioPagamentoFrete,
               [&](TF_Faturamento_Detalhe_RomaneioPagamentoFrete& d) { d.AlteraRegistro(Q_PagamentoFrete); });
    Reabre(Q_PagamentoFrete);
}

void ExcluiPagamentoFrete(ui::Component* owner, db::Query* Q_PagamentoFrete) {
    if (!Q_PagamentoFrete->Active() || Q_PagamentoFrete->IsEmpty()) return;
    ComDialogo(owner, F_Faturamento_Detalhe_RomaneioPagamentoFrete,
               [&](TF_Faturamento_Detalhe_RomaneioPagamentoFrete& d) { d.ExcluiRegistro(Q_PagamentoFrete); });
    Reabre(Q_PagamentoFrete);
}

// ---- the payment dialog -----------------------------------------------------------------

TF_Faturamento_Detalhe_RomaneioPagamentoFrete::TF_Faturamento_Detalhe_RomaneioPagamentoFrete(ui::Component* AOwner)
    : TF_DetailGrid5(AOwner) {
    // CriaComponentes has to come first: it makes the queries and update objects that the next two
    // calls fill with statements and handlers.
    CriaComponentes(this);
    PreparaQ_ComponentesPagFrete(Q_ComponentesPagFrete, UPD_ComponentesPagFrete);
    PreparaQ_InformacoesPagPrazo(Q_InformacoesPagPrazo, UPD_InformacoesPagPrazo);
    FormCreate(this);
    FirstTabField = DBEResponsavel;
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::FormShow(ui::Component* Sender) {
    // The lists first, so the lookups find the payment's codes when they bind.
    Reabre(Q_Tipo);
    Reabre(QR_AntecipacaoParcela);
    DS_PagamentoFrete->SetDataSet(MainTable);
    PageControl1->SetActivePage(tbsComponentes);
    if (!MainTable) return;  // opened with no payment to edit
    const db::Value id = MainTable->FieldByName("ID_ROMANEIO_PAGAMENTO_FRETE")->Value();
    // Both detail lists are closed, given this payment's key and opened before the rules below,
    // since RegraTipoPagamento and HabilitaBotoes ask whether they are empty.
    Q_ComponentesPagFrete->Close();
    Q_ComponentesPagFrete->ParamByName("ID_PAGAMENTO_FRETE")->SetValue(id);
    Q_ComponentesPagFrete->Open();
    Q_InformacoesPagPrazo->Close();
    Q_InformacoesPagPrazo->ParamByName("ID_ROMANEIO_PAGAMENTO_FRETE")->SetValue(id);
    Q_InformacoesPagPrazo->Open();
    // Fills in the name of the stored entity. It also puts MainTable in edit state, so
    // RegraTipoPagamento, which changes values only while editing, can already act as the dialog
    // opens.
    if (!MainTable->FieldByName("ID_RESPONSAVEL_PAGAMENTO")->IsNull()) DBEResponsavelExit(DBEResponsavel);
    RegraTipoPagamento();
    // The two groups lock each other: a filled CNPJ_EPEF disables the bank fields, and a filled
    // bank code disables DBECNPJ.
    HabilitaDadosBancarios(Vazio(MainTable, "CNPJ_EPEF"));
    HabilitaCNPJIPEF(Vazio(MainTable, "CODIGO_BANCO"));
    HabilitaBotoes();
    TF_DetailGrid5::FormShow(Sender);
}

// The stored components and instalments must add up to the contract before the dialog
// closes, whichever way it is closed.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::FormClose(ui::Component* Sender, ui::TCloseAction& Action) {
    if (MainTable && MainTable->Active()) {
        const std::string erro = ConfereFechamentoPagamentoFrete(MainTable);
        if (!erro.empty()) {
            ui::MessageDlg(erro, ui::mtError, {ui::mbOK});
            // The row goes back to edit so the user can correct it, and caNone keeps the window
            // open. The inherited FormClose is not reached in this case.
            if (!MainTable->Editing()) MainTable->Edit();
            Action = ui::TCloseAction::caNone;
            return;
        }
    }
    TF_DetailGrid5::FormClose(Sender, Action);
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::HabilitaCNPJIPEF(bool habilita) {
    DBECNPJ->SetEnabled(habilita);
    DBECNPJ->SetColor(habilita ? ui::clWindow : ui::clBtnFace);
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::HabilitaDadosBancarios(bool habilita) {
    B_Banco->SetEnabled(habilita);
    for (ui::DBEdit* e : {DBEBanco, DBEAgencia, DBEDigito}) {
        e->SetEnabled(habilita);
        e->SetColor(habilita ? ui::clWindow : ui::clBtnFace);
    }
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::HabilitaAntecipaAdiantamento(bool habilita) {
    DBCkB_AntecipaAdiantamento->SetEnabled(habilita);
    // A disabled check box must not leave its flag at 1, so the flag is reset as well, but only on
    // a row in edit; a row that is merely shown keeps its value.
    if (!habilita && MainTable->FieldByName("PERMITE_ANTECIPAR_ADIANTAMENTO")->AsInteger() == 1 && MainTable->Editing())
        MainTable->FieldByName("PERMITE_ANTECIPAR_ADIANTAMENTO")->SetAsInteger(0);
}

// A payment at sight has no instalments and no advance.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::RegraTipoPagamento() {
    db::Field* tipo = MainTable->FieldByName("TIPO_PAGAMENTO");
    // Going to type 0 with instalments present needs the user's consent, as they are deleted from
    // the database and not merely hidden.
    if (!tipo->IsNull() && tipo->AsInteger() == 0 && MainTable->Editing() && !Q_InformacoesPagPrazo->IsEmpty()) {
        if (ui::MessageDlg("Deseja realmente Mudar o Tipo Pagamento? Pois Existe Lançamentos de Parcela. Se Continuar "
                           "Será Apagada.",
                           ui::mtConfirmation, {ui::mbYes, ui::mbNo}) == ui::mrYes) {
            // The first row is deleted until none is left. Each delete is written explicitly
            // because EscreveAoPostar covers posts only.
            while (!Q_InformacoesPagPrazo->IsEmpty()) {
                Q_InformacoesPagPrazo->First();
                Q_InformacoesPagPrazo->Delete();
                Q_InformacoesPagPrazo->ApplyUpdates();
                Q_InformacoesPagPrazo->CommitUpdates();
            }
        } else {
            // A "No" puts the type back to 1, which is why the type is read again below: the
            // instalment tab then stays visible and the advance is kept.
            tipo->SetAsInteger(1);
        }
    }
    // A type not yet chosen counts as not term, so the tab is hidden and the advance locked, but
    // its amount is zeroed only for type 0.
    const bool prazo = !tipo->IsNull() && tipo->AsInteger() == 1;
    tbsPrazo->SetTabVisible(prazo);
    HabilitaEdicao(DBEVALORADIANTAMENTO, prazo);
    if (!tipo->IsNull() && tipo->AsInteger() == 0 && MainTable->Editing() &&
        Dinheiro(MainTable, "VALOR_ADIANTAMENTO") > core::Currency())
        MainTable->FieldByName("VALOR_ADIANTAMENTO")->SetAsInteger(0);
    // Comes last because it depends on the advance that may just have been zeroed: changing to
    // type 0 with an advance of 200.00 clears the amount, then disables the check box and resets
    // its flag.
    HabilitaAntecipaAdiantamento(Dinheiro(MainTable, "VALOR_ADIANTAMENTO") > core::Currency());
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBLK_TipoPagamentoCloseUp(ui::Component*) { RegraTipoPagamento(); }

// Leaving the bank code checks the bank, then the account against the institution's CNPJ.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBEBancoExitDadosBancarios(ui::Component* Sender) {
    // On an unknown bank DBEBancoExit aborts, so the second step is skipped and CNPJ_EPEF is not
    // touched.
    DBEBancoExit(Sender);
    DadosBancariosExit(Sender);
}

namespace {
Variant Pesquisa(const std::string& sql) {
    return PesquisaGlobal5().Open(sql, 1, 2, 1, pgWordSearch);
}
}  // namespace

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_EntidadeClick(ui::Component*) {
    const Variant escolha = Pesquisa(sql::PesquisaEntidade.front());
    // Null means nothing was chosen; the row is left as it was and is not even put in edit.
    if (escolha.IsNull()) return;
    if (!MainTable->Editing()) MainTable->Edit();
    MainTable->FieldByName("ID_RESPONSAVEL_PAGAMENTO")->SetAsInteger(escolha.AsInteger());
    // The code was set from here and not typed, so the exit check is called directly to look up
    // the entity and show its name.
    DBEResponsavelExit(DBEResponsavel);
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_BancoClick(ui::Component*) {
    const Variant escolha = Pesquisa(sql::PesquisaBanco.front());
    if (escolha.IsNull()) return;
    if (!MainTable->Editing()) MainTable->Edit();
    MainTable->FieldByName("CODIGO_BANCO")->SetAsInteger(escolha.AsInteger());
    // The same two steps as DBEBancoExitDadosBancarios, in the same order. DBEBanco is passed on
    // because DadosBancariosExit reads the text of its Sender.
    DBEBancoExit(DBEBanco);
    DadosBancariosExit(DBEBanco);
}

// An unknown entity is cleared, but the focus may go on.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBEResponsavelExit(ui::Component*) {
    db::Field* codigo = MainTable->FieldByName("ID_RESPONSAVEL_PAGAMENTO");
    if (codigo->IsNull()) return;
    // An entity without a trade name exists all the same: its name is shown.
    auto q = NovaQuery(sql::Entidade);
    q->ParamByName("ID_ENTIDADE")->SetAsInteger(codigo->AsInteger());
    q->Open();
    // Both outcomes below write to the row, so it must be in edit before the result is examined.
    if (!MainTable->Editing()) MainTable->Edit();
    if (q->IsEmpty()) {
        ui::MessageDlg("Entidade não encontrada. Por favor, verifique!", ui::mtError, {ui::mbOK});
        codigo->Clear();
        MainTable->FieldByName("FANTASIA")->Clear();
        return;
    }
    MainTable->FieldByName("FANTASIA")->SetValue(q->FieldByName("FANTASIA")->Value());
}

// An unknown bank keeps the focus; an empty one clears the name shown.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBEBancoExit(ui::Component*) {
    db::Field* codigo = MainTable->FieldByName("CODIGO_BANCO");
    if (codigo->IsNull()) {
        // The name is cleared only if there is one and the row is in edit, so passing through an
        // empty field does not start an edit.
        if (!MainTable->FieldByName("NOME_BANCO")->IsNull() && MainTable->Editing())
            MainTable->FieldByName("NOME_BANCO")->Clear();
        return;
    }
    const Variant nome = BuscaValor("KORVA_FIN.BANCO", "NOME", "CODIGO_BANCO", Variant(codigo->AsInteger()));
    if (!MainTable->Editing()) MainTable->Edit();
    if (nome.IsNull()) {
        ui::MessageDlg("Banco não encontrado. Por favor, verifique!", ui::mtError, {ui::mbOK});
        codigo->Clear();
        MainTable->FieldByName("NOME_BANCO")->Clear();
        // The fields are cleared before the abort, which ends the method at once and leaves the
        // name assignment below unreached.
        core::Abort();
    }
    MainTable->FieldByName("NOME_BANCO")->SetAsString(nome.AsString());
}

// An institution by CNPJ and a bank account exclude each other.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBECNPJExit(ui::Component*) {
    // The CNPJ just entered wins: if bank, agency or digit holds something, all of them are
    // cleared, and NOME_BANCO with them because it is derived from the bank code.
    if (!Vazio(MainTable, "CNPJ_EPEF") && MainTable->Editing() &&
        !(Vazio(MainTable, "CODIGO_BANCO") && Vazio(MainTable, "AGENCIA") && Vazio(MainTable, "DIGITO_AGENCIA")))
        for (const char* campo : {"CODIGO_BANCO", "NOME_BANCO", "AGENCIA", "DIGITO_AGENCIA"})
            MainTable->FieldByName(campo)->Clear();
    // The earlier state is kept so that the focus moves only when the bank fields change from
    // disabled to enabled, as when CNPJ_EPEF is emptied. If they were enabled already, the user's
    // own move stands.
    const bool antes = DBEBanco->Enabled();
    HabilitaDadosBancarios(Vazio(MainTable, "CNPJ_EPEF"));
    if (!antes && DBEBanco->Enabled() && DBEBanco->CanFocus()) DBEBanco->SetFocus();
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DadosBancariosExit(ui::Component* Sender) {
    // The Sender must be a DBEdit, since the cast is not checked at run time.
    auto* e = static_cast<ui::DBEdit*>(Sender);
    // The opposite direction of DBECNPJExit: text in the bank field just left wins and clears
    // CNPJ_EPEF.
    if (!core::Trim(e->Text()).empty() && MainTable->Editing() && !Vazio(MainTable, "CNPJ_EPEF"))
        MainTable->FieldByName("CNPJ_EPEF")->Clear();
    // One filled field of the three is enough to lock DBECNPJ: with only an agency entered it
    // stays disabled until that is emptied too.
    HabilitaCNPJIPEF(Vazio(MainTable, "CODIGO_BANCO") && Vazio(MainTable, "AGENCIA") &&
                     Vazio(MainTable, "DIGITO_AGENCIA"));
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::DBEVALORADIANTAMENTOExit(ui::Component*) {
    // As in DBECNPJExit, the focus moves only on a change: an advance going from 0 to 200.00
    // enables the check box and takes the user to it, while 200.00 to 300.00 does not.
    const bool antes = DBCkB_AntecipaAdiantamento->Enabled();
    HabilitaAntecipaAdiantamento(Dinheiro(MainTable, "VALOR_ADIANTAMENTO") > core::Currency());
    if (!antes && DBCkB_AntecipaAdiantamento->Enabled() && DBCkB_AntecipaAdiantamento->CanFocus())
        DBCkB_AntecipaAdiantamento->SetFocus();
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::HabilitaBotoes() {
    // The result depends on the rows currently loaded, so the handlers below call this after
    // reopening a list.
    B_ModComp->SetEnabled(!Q_ComponentesPagFrete->IsEmpty());
    B_ExcComp->SetEnabled(!Q_ComponentesPagFrete->IsEmpty());
    B_ModPrazo->SetEnabled(!Q_InformacoesPagPrazo->IsEmpty());
    B_ExcPrazo->SetEnabled(!Q_InformacoesPagPrazo->IsEmpty());
}

// A component or instalment belongs to a stored payment: the payment is saved first
// (with its checks) and the details follow its key.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::SalvaPagamento() {
    if (MainTable->Editing()) {
        // If the payment's checks refuse the post, the abort leaves this method and the detail
        // window never opens. After a successful save the row returns to edit, so the dialog can
        // go on changing it.
        Grava();
        MainTable->Edit();
    }
    const db::Value id = MainTable->FieldByName("ID_ROMANEIO_PAGAMENTO_FRETE")->Value();
    // The AfterInsert handlers copy these parameters into new details, so both must hold the saved
    // payment's key before a detail window starts an insert.
    Q_ComponentesPagFrete->ParamByName("ID_PAGAMENTO_FRETE")->SetValue(id);
    Q_InformacoesPagPrazo->ParamByName("ID_ROMANEIO_PAGAMENTO_FRETE")->SetValue(id);
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_AddCompClick(ui::Component*) {
    SalvaPagamento();
    ComDialogo(this, F_Faturamento_Detalhe_RomaneioCompPagFrete,
               [&](TF_Faturamento_Detalhe_RomaneioCompPagFrete& d) { d.NovoRegistro(Q_ComponentesPagFrete); });
    Reabre(Q_ComponentesPagFrete);
    HabilitaBotoes();
}
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_ModCompClick(ui::Component*) {
    // The test repeats the button's state, so a call made while it is disabled does nothing. The
    // payment is not saved first, as a listed component already carries its key.
    if (!B_ModComp->Enabled() || Q_ComponentesPagFrete->IsEmpty()) return;
    ComDialogo(this, F_Faturamento_Detalhe_RomaneioCompPagFrete,
               [&](TF_Faturamento_Detalhe_RomaneioCompPagFrete& d) { d.AlteraRegistro(Q_ComponentesPagFrete); });
    Reabre(Q_ComponentesPagFrete);
    HabilitaBotoes();
}
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_ExcCompClick(ui::Component*) {
    if (!B_ExcComp->Enabled() || Q_ComponentesPagFrete->IsEmpty()) return;
    ExcluiRegistro(Q_ComponentesPagFrete);
    // ExcluiRegistro is run on this dialog with the component list as its table, so MainTable is
    // pointed back at the payment, which DS_PagamentoFrete has held since FormShow. Without this
    // the other handlers could look for payment fields in the component list.
    MainTable = static_cast<db::Query*>(DS_PagamentoFrete->DataSet());
    Reabre(Q_ComponentesPagFrete);
    HabilitaBotoes();
}
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_AddPrazoClick(ui::Component*) {
    // Saving first also gives the new instalment a stored payment, against whose other instalments
    // its due date is checked.
    SalvaPagamento();
    ComDialogo(this, F_Faturamento_Detalhe_RomaneioInfoPagPrazo,
               [&](TF_Faturamento_Detalhe_RomaneioInfoPagPrazo& d) { d.NovoRegistro(Q_InformacoesPagPrazo); });
    Reabre(Q_InformacoesPagPrazo);
    HabilitaBotoes();
}
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_ModPrazoClick(ui::Component*) {
    if (!B_ModPrazo->Enabled() || Q_InformacoesPagPrazo->IsEmpty()) return;
    ComDialogo(this, F_Faturamento_Detalhe_RomaneioInfoPagPrazo,
               [&](TF_Faturamento_Detalhe_RomaneioInfoPagPrazo& d) { d.AlteraRegistro(Q_InformacoesPagPrazo); });
    Reabre(Q_InformacoesPagPrazo);
    HabilitaBotoes();
}
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_ExcPrazoClick(ui::Component*) {
    if (!B_ExcPrazo->Enabled() || Q_InformacoesPagPrazo->IsEmpty()) return;
    ExcluiRegistro(Q_InformacoesPagPrazo);
    // MainTable returns to the payment here too, before FormClose or an exit handler needs it
    // again.
    MainTable = static_cast<db::Query*>(DS_PagamentoFrete->DataSet());
    Reabre(Q_InformacoesPagPrazo);
    HabilitaBotoes();
}
