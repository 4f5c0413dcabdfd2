/*
 * Links a customer's return bulletins to the invoice in the header and keeps the header's money
 * fields in step with them. Adding runs from the search through an items check to PreencherDados,
 * which changes the header in memory, then to Liga, which writes the link in the database, and
 * ends by reading the list again. Removing goes the other way round: the link first, then the
 * value. Q_BO, the list of linked bulletins, is shared state: until Abre reloads it, it tells
 * PreencherDados whether the bulletin being added is the first. AjustaRegra asks the database, not
 * the list, so it has to run after the link is written.
 */
#include "purchasing/invoice/BoletinsNota.h"

#include <exception>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/invoice/BoletinsNota.sql.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"

namespace {

// PesquisaComCodigos takes its SQL as one string, while the SQL constants are lists of lines. The
// line break keeps the last word of a line apart from the first of the next.
std::string TextoBoletins(const std::vector<std::string>& linhas) {
    std::string texto;
    for (const std::string& l : linhas) texto += l + "\n";
    return texto;
}

// The first row of a bulletin's goods value: the value and the bulletin's customer.
struct ValorDoBoletim {
    core::Currency valor;
    db::Value cliente;
};
// A bulletin without a row gives zero and a null customer; a row whose total is null also counts
// as zero, so callers can add or subtract the result without testing it.
ValorDoBoletim LeValorBoletim(std::int64_t BO) {
    auto q = NovaQuery(BoletinsNota_sql::ValorBoletim);
    q->ParamByName("ID_BOLETIM_OCORRENCIA_DEV")->SetAsInteger(BO);
    q->Open();
    if (q->IsEmpty()) return {};
    return {q->FieldByName("TOTAL_PRODUTOS")->IsNull() ? core::Currency() : q->FieldByName("TOTAL_PRODUTOS")->AsCurrency(),
            q->FieldByName("CODIGO_CLIENTE")->Value()};
}

core::Currency MoedaDoCampo(db::Field* f) { return f->IsNull() ? core::Currency() : f->AsCurrency(); }

}  // namespace

TBoletinsNota::TBoletinsNota(ui::Component* dono, ui::WinControl* bloco, TContextoBoletinsNota contexto)
    : contexto_(std::move(contexto)) {
    // The components have to exist before the next line binds GRB_RegraFinanceira to the header's
    // data source.
    CriaComponentes(this, dono, bloco);
    GRB_RegraFinanceira->SetDataSource(contexto_.dsCabecalho);
}

// Compares whole days: with a start on the 10th, an entry on the 10th at 08:00 already uses the
// new rule. A missing setting or an empty entry date means the old one.
bool TBoletinsNota::UtilizaNovaDevolucaoFinanceira(db::Field* dataEntrada) {
    const Variant inicio = LeConfiguracao("INICIO_NOVA_DEV_FINANCEIRA");
    if (inicio.IsNull() || inicio.IsEmpty() || dataEntrada->IsNull()) return false;
    return core::DateOf(dataEntrada->AsDateTime()) >= core::DateOf(inicio.AsDateTime());
}

// AjustaRegra does nothing while the rule is hidden, so call this before Abre when both are
// needed.
void TBoletinsNota::MostraGrupo(bool boletins) {
    GroupBox6->SetVisible(boletins);
    GRB_RegraFinanceira->SetVisible(boletins && UtilizaNovaDevolucaoFinanceira(Cabecalho("DATA_ENTRADA")));
}

void TBoletinsNota::Abre() {
    Q_BO->Close();
    Q_BO->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(Chave());
    Q_BO->Open();
    AjustaRegra();
}

bool TBoletinsNota::PossuiBOPedidoCartao(std::int64_t notaEntrada) {
    auto q = NovaQuery(BoletinsNota_sql::PossuiBOPedidoCartao);
    q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(notaEntrada);
    q->Open();
    return q->FieldByName("QTDE")->AsInteger() > 0;
}

core::Currency TBoletinsNota::ValorBoletim(std::int64_t BO) { return LeValorBoletim(BO).valor; }

// A new invoice stays in insert; calling Edit is kept for a header that is in neither state.
void TBoletinsNota::EmEdicao() {
    const auto s = contexto_.cabecalho->State();
    if (s != db::DataSetState::Edit && s != db::DataSetState::Insert) contexto_.cabecalho->Edit();
}

// A card order's return is always a refund; otherwise the clerk chooses.
void TBoletinsNota::AjustaRegra() {
    if (!GRB_RegraFinanceira->Visible()) return;
    // Unlocked first, so that the rule is free again once the last card bulletin has been
    // unlinked.
    GRB_RegraFinanceira->SetEnabled(true);
    if (!PossuiBOPedidoCartao(Chave())) return;
    EmEdicao();
    Cabecalho("REGRA_FINANCEIRA_DEVOLUCAO")->SetAsString("R");
    GRB_RegraFinanceira->SetEnabled(false);
}

// Shared by the linking and unlinking statements. The invoice parameter is set just for linking;
// the form's flag switches the ATUALIZA block in either case.
void TBoletinsNota::Liga(const std::vector<std::string>& linhas, std::int64_t BO, bool liga) {
    auto q = NovaQuery(linhas);
    AtivaBlocosSQL(q.get(), {"ATUALIZA"}, Atualiza());
    if (liga) q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(Chave());
    q->ParamByName("ID_BOLETIM_OCORRENCIA_DEV")->SetAsInteger(BO);
    q->ExecSQL();
}

void TBoletinsNota::PreencherDados(std::int64_t BO, bool Adiciona) {
    const ValorDoBoletim v = LeValorBoletim(BO);
    EmEdicao();
    db::Field* produtos = Cabecalho("TOTAL_PRODUTOS");
    if (!Adiciona) {
        // Takes off what adding put in: with 150.00 in products and a bulletin of 50.00, 100.00 is
        // left.
        produtos->SetAsCurrency(MoedaDoCampo(produtos) - v.valor);
    } else if (Q_BO->Active() && !Q_BO->IsEmpty()) {
        produtos->SetAsCurrency(MoedaDoCampo(produtos) + v.valor);
    } else {
        // The first bulletin replaces the products value instead of adding to it: 80.00 typed by
        // hand and a bulletin of 50.00 give 50.00. A second one of 30.00 then gives 80.00.
        Cabecalho("CODIGO_CLIENTE")->SetValue(v.cliente);
        if (contexto_.saiDoCliente) contexto_.saiDoCliente();
        // The callback is form code that may leave the header out of edit, and the writes below
        // need it in edit.
        EmEdicao();
        if (Cabecalho("DATA_EMISSAO")->IsNull()) Cabecalho("DATA_EMISSAO")->SetAsDateTime(core::DateOf(DataHoraServidor()));
        produtos->SetAsCurrency(v.valor);
    }
    Cabecalho("VALOR_TOTAL")->SetAsCurrency(MoedaDoCampo(produtos));
}

void TBoletinsNota::SpeedButton8Click(ui::Component*) {
    // The closing steps run on each way out, after a cancelled search and before an exception goes
    // on to the caller as well.
    auto fecha = [this] {
        if (contexto_.atualizaValores) contexto_.atualizaValores();
        AjustaRegra();
    };
    try {
        const Variant escolha = PesquisaComCodigos(
            TextoBoletins(BoletinsNota_sql::PesquisaBoletim),
            {{"CODIGO_EMPRESA", Variant(Cabecalho("CODIGO_EMPRESA")->AsInteger())},
             {"CODIGO_CLIENTE",
              Cabecalho("CODIGO_CLIENTE")->IsNull() ? Variant() : Variant(Cabecalho("CODIGO_CLIENTE")->AsInteger())}},
            1, 1, 1);
        if (!escolha.IsNull()) {
            const std::int64_t BO = escolha.AsInteger();
            if (contexto_.valorProdutos && contexto_.valorServicos && contexto_.valorProdutos->Focused() &&
                contexto_.valorServicos->CanFocus())
                contexto_.valorServicos->SetFocus();
            auto itens = NovaQuery(BoletinsNota_sql::ItensBoletim);
            itens->ParamByName("ID_BOLETIM_OCORRENCIA_DEV")->SetAsInteger(BO);
            itens->Open();
            if (itens->FieldByName("ITENS")->AsInteger() == 0) {
                ui::MessageDlg("Não foram encontrados itens para este B.O. selecionado ! Favor verificar este B.O. ",
                               ui::mtWarning, {ui::mbOK});
            } else {
                // Copies taken before PreencherDados changes the header; desfaz puts them back.
                const db::Value produtos = Cabecalho("TOTAL_PRODUTOS")->Value();
                const db::Value total = Cabecalho("VALOR_TOTAL")->Value();
                auto desfaz = [&] {
                    Liga(BoletinsNota_sql::DesligaBoletimAdicionado, BO, false);
                    EmEdicao();
                    Cabecalho("TOTAL_PRODUTOS")->SetValue(produtos);
                    Cabecalho("VALOR_TOTAL")->SetValue(total);
                };
                try {
                    // Noted before anything changes. For the first bulletin the header is saved
                    // ahead of the link, so that LigaBoletim writes the key of a stored invoice;
                    // the save can end the edit, hence EmEdicao after it.
                    const bool haviaBoletins = Q_BO->Active() && !Q_BO->IsEmpty();
                    PreencherDados(BO, true);
                    if (!haviaBoletins && contexto_.gravaCabecalho) {
                        contexto_.gravaCabecalho();
                        EmEdicao();
                    }
                    Liga(BoletinsNota_sql::LigaBoletim, BO, true);
                    Abre();
                } catch (const core::EAbort&) {
                    // A refusal of the header's save has shown its own box.
                    desfaz();
                    throw;
                } catch (const std::exception& e) {
                    desfaz();
                    ui::MessageDlg(std::string("Problemas ao adicionar o B.O.! ") + e.what(), ui::mtError, {ui::mbOK});
                }
            }
        }
    } catch (...) {
        fecha();
        throw;
    }
    fecha();
}

void TBoletinsNota::SpeedButton9Click(ui::Component*) {
    if (!SpeedButton9->Enabled() || !Q_BO->Active() || Q_BO->IsEmpty()) return;
    if (ui::MessageDlg("Deseja excluir o registro selecionado?", ui::mtConfirmation, ui::mbYesNo) == ui::mrYes) {
        const std::int64_t BO = Q_BO->FieldByName("ID_BOLETIM_OCORRENCIA_DEV")->AsInteger();
        try {
            Liga(BoletinsNota_sql::DesligaBoletim, BO, false);
            PreencherDados(BO, false);
        } catch (const std::exception& e) {
            // The link was already removed when the header update failed, so it is made again.
            Liga(BoletinsNota_sql::LigaBoletim, BO, true);
            ui::MessageDlg(std::string("Problemas ao excluir o B.O.! ") + e.what(), ui::mtError, {ui::mbOK});
        }
    }
    // Also runs after a "No" or a failure, so the list and the rule follow what the database
    // holds.
    Abre();
}
