// The invoice form's tax page (TributosNota.h).
#include "purchasing/invoice/TributosNota.h"

#include <cmath>
#include <memory>

#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "purchasing/EstadoImportacao.h"
#include "purchasing/invoice/LinhasSql.h"
#include "purchasing/invoice/TributosNota.sql.h"
#include "purchasing/invoice/editors/U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.h"
#include "purchasing/invoice/editors/U_Nota_Entrada_Detalhe_Tributacao_Novo.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"

namespace {

// Edit1KeyDown compares the key with this code, so F3 in the nature combo opens the same search as
// SpeedButton1.
constexpr ui::Word kTeclaF3 = 114;

// Brazil is 1058 here (the BACEN table), 55 in the numbering the tax page compares with.
int PaisDoTributo(std::int64_t pais) { return pais == 1058 ? 55 : static_cast<int>(pais); }

// Cents rounded with halves to the even cent, as the base's check compares them.
double CentavosPares(double v) {
    // The scaled value goes through DecimalValue first because the next lines compare the
    // remainder with exactly 0.5. Noise left by the multiplication would push a half to one side
    // or the other.
    const double c = core::DecimalValue(v * 100);
    double inteiro = std::floor(c);
    const double resto = c - inteiro;
    // A half goes up only from an odd cent: 10.125 gives 1012.5 and stays at 10.12, while 10.135
    // gives 1013.5 and becomes 10.14. Floor also keeps the rule for negatives: -10.125 floors to
    // -1013, which is odd, and ends at -10.12.
    if (resto > 0.5 || (resto == 0.5 && std::fmod(inteiro, 2) != 0)) inteiro += 1;
    return inteiro / 100;
}

}  // namespace

// Asks the context for the header query at each call instead of keeping a field pointer, so it
// reads whatever record that query stands on at that moment.
db::Field* TTributosNota::Campo(const char* nome) const { return c_.cabecalho()->FieldByName(nome); }

// The context must be complete before this runs: the owner, both grids and the header query are
// used right here. The queries, update objects and editors are created under the owner, and the
// event handlers capture this object by address, so it must stay in place for as long as those
// queries can fire events.
TTributosNota::TTributosNota(TContextoTributosNota contexto) : c_(std::move(contexto)) {
    Q_Grid_Tributacao = NovaQuery(c_.dono, "Q_Grid_Tributacao", TributosNota_sql::Q_Grid_Tributacao);
    Upd_Grid_Tributacao = NovaAtualizacao(c_.dono, "Upd_Grid_Tributacao", Q_Grid_Tributacao);
    compras::CarregaSql(Upd_Grid_Tributacao->InsertSQL(), TributosNota_sql::Upd_Grid_Tributacao_InsertSQL);
    compras::CarregaSql(Upd_Grid_Tributacao->ModifySQL(), TributosNota_sql::Upd_Grid_Tributacao_ModifySQL);
    compras::CarregaSql(Upd_Grid_Tributacao->DeleteSQL(), TributosNota_sql::Upd_Grid_Tributacao_DeleteSQL);
    ds_grid_tributacao = NovaFonte(c_.dono, "ds_grid_tributacao", Q_Grid_Tributacao);
    Q_Outra_Tributacao = NovaQuery(c_.dono, "Q_Outra_Tributacao", TributosNota_sql::Q_Outra_Tributacao);
    Upd_Outra_Tributacao = NovaAtualizacao(c_.dono, "Upd_Outra_Tributacao", Q_Outra_Tributacao);
    compras::CarregaSql(Upd_Outra_Tributacao->InsertSQL(), TributosNota_sql::Upd_Outra_Tributacao_InsertSQL);
    compras::CarregaSql(Upd_Outra_Tributacao->ModifySQL(), TributosNota_sql::Upd_Outra_Tributacao_ModifySQL);
    compras::CarregaSql(Upd_Outra_Tributacao->DeleteSQL(), TributosNota_sql::Upd_Outra_Tributacao_DeleteSQL);
    ds_outra_tributacao = NovaFonte(c_.dono, "ds_outra_tributacao", Q_Outra_Tributacao);
    c_.view_Tributacao->SetDataSource(ds_grid_tributacao);
    c_.view_OutrosImpostos->SetDataSource(ds_outra_tributacao);
    // The formats are applied at each opening, and the refresh methods close and reopen this query
    // often. Rates show four decimals and amounts two.
    Q_Grid_Tributacao->AfterOpen = [this](db::DataSet*) {
        for (const char* c : {"BASE_CALCULO", "IMPOSTO_CREDITADO"})
            Q_Grid_Tributacao->FieldByName(c)->SetDisplayFormat("#,###,###,##0.00");
        for (const char* c : {"ALIQUOTA", "ALIQUOTA_ICMS_CORRESP"})
            Q_Grid_Tributacao->FieldByName(c)->SetDisplayFormat("#,###,###,##0.0000");
    };
    // The delete button depends on the current line's ORIGEM, so it is worked out again whenever
    // the cursor moves.
    Q_Grid_Tributacao->AfterScroll = [this](db::DataSet*) { ds_grid_tributacaoDataChange(); };
    Q_Grid_Tributacao->AfterInsert = [this](db::DataSet* d) { Q_Grid_TributacaoAfterInsert(d); };
    Q_Grid_Tributacao->BeforePost = [this](db::DataSet* d) { Q_Grid_TributacaoBeforePost(d); };
    Q_Outra_Tributacao->AfterOpen = [this](db::DataSet*) {
        for (const char* c : {"BASE_CALCULO", "IMPOSTO_CREDITADO"}) {
            Q_Outra_Tributacao->FieldByName(c)->SetDisplayFormat("##,###,##0.00");
            Q_Outra_Tributacao->FieldByName(c)->SetEditMask("");
        }
        Q_Outra_Tributacao->FieldByName("ALIQUOTA")->SetDisplayFormat("##,###,##0.0000");
        Q_Outra_Tributacao->FieldByName("ALIQUOTA")->SetEditMask("");
    };
    Q_Outra_Tributacao->AfterInsert = [this](db::DataSet* d) { Q_Outra_TributacaoAfterInsert(d); };
    Q_Outra_Tributacao->BeforePost = [this](db::DataSet* d) { Q_Outra_TributacaoBeforePost(d); };
    Q_Outra_Tributacao->AfterPost = [this](db::DataSet* d) { Q_Outra_TributacaoAfterPost(d); };
    F_Nota_Entrada_Detalhe_Tributacao_Novo = new TF_Nota_Entrada_Detalhe_Tributacao_Novo(c_.dono);
    F_Nota_Entrada_Detalhe_Tributacao_Novo->Cabecalho = c_.cabecalho();
    // The nature is read from the combo when the editor asks, not when the editor is made. The
    // outcome of the parse is ignored, so unlike in Q_Grid_TributacaoBeforePost, text that is not
    // a number raises no error here. A null remark becomes an empty string.
    F_Nota_Entrada_Detalhe_Tributacao_Novo->Observacao = [this](std::int64_t tipo, std::int64_t tributacao) {
        std::int64_t natureza = 0;
        core::TryStrToInt64(core::Trim(c_.Edit1->Text()), natureza);
        const Variant v = c_.observacaoImposto(natureza, tipo, tributacao, Campo("CODIGO_EMPRESA")->AsInteger());
        return v.IsNull() ? std::string() : v.AsString();
    };
    F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo = new TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo(c_.dono);
    F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo->Cabecalho = c_.cabecalho();
}

// A company without a country gives 0. Country 1058 gives 55, the value RecusaOutraTributacao
// compares with to recognise Brazil.
int TTributosNota::PaisEmpresaNota() {
    const Variant v = BuscaValor("KORVA_FIS.EMPRESA", "CODIGO_PAIS", "CODIGO_EMPRESA",
                                 Variant(Campo("CODIGO_EMPRESA")->AsInteger()));
    return PaisDoTributo(v.IsNull() ? 0 : v.AsInteger());
}

// Refills the list and takes its first nature only when the combo holds nothing but blanks, so a
// nature already typed is kept. Edit1Exit is not called from here, so the nature's name and the
// state check wait for the next call to it.
void TTributosNota::CarregaNaturezas() {
    auto q = NovaQuery(TributosNota_sql::NaturezasTributacao);
    q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
    q->Open();
    c_.Edit1->Items().Clear();
    for (q->First(); !q->Eof(); q->Next()) c_.Edit1->Items().Add(q->Fields(0)->AsString());
    if (core::Trim(c_.Edit1->Text()).empty() && c_.Edit1->Items().Count() > 0) c_.Edit1->SetText(c_.Edit1->Items()[0]);
}

// The query is closed before its parameters change, so opening it reads the rows of the current
// invoice. The country goes in the tax page's own numbering (55 for Brazil), and a null freight
// flag counts as 0.
void TTributosNota::AbreOutraTributacao() {
    Q_Outra_Tributacao->Close();
    Q_Outra_Tributacao->ParamByName("sequencial_nota_entrada")->SetAsInteger(Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
    Q_Outra_Tributacao->ParamByName("codigo_pais")->SetAsInteger(PaisEmpresaNota());
    Q_Outra_Tributacao->ParamByName("frete")->SetAsInteger(Campo("EH_FRETE")->IsNull() ? 0 : Campo("EH_FRETE")->AsInteger());
    Q_Outra_Tributacao->Open();
}

// Opens the main lines, then the other taxes, and lets the stored lines decide the nature: when
// there are any, the first line's nature replaces the combo's text and passes through Edit1Exit.
// With no lines, the typed nature stays as it is and is not checked here.
void TTributosNota::AtualizaTributacoes() {
    if (core::Trim(c_.Edit1->Text()).empty()) return;
    const std::int64_t nota = Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger();
    const std::int64_t frete = Campo("EH_FRETE")->IsNull() ? 0 : Campo("EH_FRETE")->AsInteger();
    Q_Grid_Tributacao->Close();
    Q_Grid_Tributacao->ParamByName("sequencial_nota_entrada")->SetAsInteger(nota);
    Q_Grid_Tributacao->ParamByName("frete")->SetAsInteger(frete);
    Q_Grid_Tributacao->Open();
    AbreOutraTributacao();
    c_.b_gera_tributacao->SetEnabled(c_.Edit1->Text() != "0" && !c_.Edit1->Text().empty());
    if (!Q_Grid_Tributacao->IsEmpty()) {
        Q_Grid_Tributacao->First();
        c_.Edit1->SetText(Q_Grid_Tributacao->FieldByName("CODIGO_NATUREZA_OPERACAO")->AsString());
        // Edit1Exit closes and opens Q_Grid_Tributacao again, so no row position or field value
        // taken before this call should be relied on after it. A refusal in there can also abort
        // this whole refresh.
        Edit1Exit(c_.Edit1);
    }
    // Works out the buttons once more after the reopening, which also covers an empty grid.
    ds_grid_tributacaoDataChange();
}

// Checks the nature in the combo, shows its name and reads the main lines again. An empty text
// only disables the generate button, and text that is not an integer raises a conversion error
// before the database is asked.
void TTributosNota::Edit1Exit(ui::Component*) {
    const std::string texto = c_.Edit1->Text();
    c_.b_gera_tributacao->SetEnabled(texto != "0" && !texto.empty());
    if (texto.empty()) return;
    std::int64_t codigo = 0;
    if (!core::TryStrToInt64(core::Trim(texto), codigo))
        throw core::EConvertError("'" + texto + "' is not a valid integer value");
    auto q = NovaQuery(TributosNota_sql::NaturezaOperacao);
    q->ParamByName("CODIGO_NATUREZA_OPERACAO")->SetAsInteger(codigo);
    q->Open();
    // Marks the divergence, shows the message and aborts only when the combo is on screen and can
    // take the focus. Otherwise it returns normally and the code after the call goes on, so a
    // caller that must stop needs its own return.
    auto recusa = [&](const char* mensagem) {
        if (c_.encontrouDivergencia) *c_.encontrouDivergencia = true;
        ui::MessageDlg(mensagem, ui::mtError, {ui::mbOK});
        if (c_.Edit1->Showing() && c_.Edit1->CanFocus()) {
            c_.Edit1->SetFocus();
            core::Abort();
        }
    };
    if (q->IsEmpty()) {
        recusa("CFOP inexistente !");
        // Needed for the case where recusa comes back without aborting: there is no record to read
        // the type and name from.
        return;
    }
    const std::string tipo = q->FieldByName("TIPO_NATUREZA")->AsString();
    const std::int64_t frete = Campo("EH_FRETE")->IsNull() ? 0 : Campo("EH_FRETE")->AsInteger();
    const Variant pais = LeConfiguracao("CODIGO_PAIS_EMPRESA");
    // Freight invoices skip the state check, and so does a configured country of 5860. A missing
    // country setting does not skip it.
    if (frete == 0 && (pais.IsNull() || pais.AsInteger() != 5860)) {
        const std::string ufEmpresa = Campo("UF_EMPRESA")->AsString();
        const std::string ufParte = Campo("UF_CLIENTE_FORNECEDOR")->AsString();
        // The company's state and the counterpart's decide the type required: SP with SP needs DE,
        // SP with EX needs EI, and SP with RJ needs FE. Equal states are tested first.
        if (ufEmpresa == ufParte && tipo != "DE")
            recusa("Não pode utilizar esta CFOP, pois não é de Dentro do Estado!");
        else if (ufParte == "EX" && tipo != "EI")
            recusa("Não pode utilizar esta CFOP, pois não é Exportação/Importação !");
        else if (ufEmpresa != ufParte && ufParte != "EX" && tipo != "FE") {
            // The tax page is brought forward before recusa tests whether the combo is showing,
            // since that test decides between aborting and going on.
            c_.PageControl1->SetActivePage(c_.TabSheetImpostos);
            recusa("Não pode utilizar esta CFOP, pois não é Fora do Estado!");
        }
    }
    // This caption is more than display: Q_Grid_TributacaoBeforePost stores it as the nature's
    // description in the line being posted.
    c_.Label32->SetCaption(q->FieldByName("NOME")->AsString());
    Q_Grid_Tributacao->Close();
    Q_Grid_Tributacao->ParamByName("sequencial_nota_entrada")->SetAsInteger(Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
    Q_Grid_Tributacao->ParamByName("frete")->SetAsInteger(frete);
    Q_Grid_Tributacao->Open();
}

void TTributosNota::Edit1KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == kTeclaF3 && c_.SpeedButton1->Enabled()) SpeedButton1Click(c_.SpeedButton1);
}

// Picks the list of natures that suits the invoice, following the same state cases as Edit1Exit.
// Closing the search without a choice leaves the combo as it was.
void TTributosNota::SpeedButton1Click(ui::Component*) {
    if (c_.Edit1->Showing() && c_.Edit1->CanFocus()) c_.Edit1->SetFocus();
    const std::string ufEmpresa = Campo("UF_EMPRESA")->AsString();
    const std::string ufParte = Campo("UF_CLIENTE_FORNECEDOR")->AsString();
    // Out of state is the starting choice and the tests below replace it. Freight comes first, so
    // a freight invoice gets the freight list even when both states are equal.
    const std::vector<std::string>* texto = &TributosNota_sql::NaturezasForaEstado;
    if (!Campo("EH_FRETE")->IsNull() && Campo("EH_FRETE")->AsInteger() == 1) texto = &TributosNota_sql::NaturezasFrete;
    else if (ufEmpresa == ufParte) texto = &TributosNota_sql::NaturezasDentroEstado;
    else if (ufParte == "EX") texto = &TributosNota_sql::NaturezasExterior;
    std::string consulta;
    for (const std::string& l : *texto) consulta += l + "\n";
    const Variant v = PesquisaComCodigos(consulta, {}, 2, 1, 1);
    if (v.IsNull() || v.IsEmpty()) return;
    c_.Edit1->SetText(v.AsString());
    // The choice is set by code, so the check is called directly to validate it, show its name and
    // reload the lines.
    Edit1Exit(c_.Edit1);
}

void TTributosNota::b_gera_tributacaoClick(ui::Component*) {
    // During an automatic import the invoice comes from the import's shared key instead of the
    // header's current record.
    const std::int64_t nota = compras::ImportacaoAutomatica ? compras::SequenceNotaEntradaImportacao
                                                            : Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger();
    c_.geraTributacaoItens(nota);
    AtualizaTributacoes();
}

// Makes the combo and the name follow the clicked line. It sets them directly, because Edit1Exit
// would close and reopen the grid under the click. A line with no nature, or with the one already
// shown, changes nothing.
void TTributosNota::view_TributacaoCellClick(ui::Component*, ui::GridColumn*) {
    if (!Q_Grid_Tributacao->Active() || Q_Grid_Tributacao->IsEmpty()) return;
    db::Field* n = Q_Grid_Tributacao->FieldByName("CODIGO_NATUREZA_OPERACAO");
    if (n->IsNull()) return;
    std::int64_t atual = 0;
    core::TryStrToInt64(core::Trim(c_.Edit1->Text()), atual);
    if (n->AsInteger() == atual) return;
    c_.Edit1->SetText(n->AsString());
    const Variant nome = BuscaValor("KORVA_MAT.Natureza_Operacao", "Nome", "Codigo_Natureza_Operacao", Variant(n->AsInteger()));
    c_.Label32->SetCaption(nome.IsNull() ? "" : nome.AsString());
}

// Decides when a main line may be deleted. With the items tab visible, lines of origin "A" are
// protected and an empty grid disables the button. Without that tab, deleting stays enabled, and
// an empty grid also enables adding. Adding is never disabled here.
void TTributosNota::ds_grid_tributacaoDataChange() {
    if (!Q_Grid_Tributacao->Active()) return;
    if (c_.TabSheetItens->TabVisible()) {
        c_.b_exclui_tributacao->SetEnabled(!Q_Grid_Tributacao->IsEmpty() &&
                                           Q_Grid_Tributacao->FieldByName("ORIGEM")->AsString() != "A");
    } else {
        c_.b_exclui_tributacao->SetEnabled(true);
        if (Q_Grid_Tributacao->IsEmpty()) {
            c_.b_adiciona_tributacao->SetEnabled(true);
            c_.MenuItem1->SetEnabled(true);
        }
    }
    // The menu entry copies the button's final state, so this has to come after both branches.
    c_.MenuItem3->SetEnabled(c_.b_exclui_tributacao->Enabled());
}

void TTributosNota::b_exclui_tributacaoClick(ui::Component*) {
    if (!c_.b_exclui_tributacao->Enabled()) return;
    // Reachable with an empty grid, because without the items tab the delete button stays enabled
    // even when there are no lines.
    if (!Q_Grid_Tributacao->Active() || Q_Grid_Tributacao->IsEmpty()) {
        ui::Application->MessageBox("Não existe Tributação gerada para ser removida!", ".:: Advertência ::.",
                                    ui::MB_OK | ui::MB_ICONWARNING);
        core::Abort();
    }
    c_.excluiRegistro(Q_Grid_Tributacao);
    // The header is put back on its record before the lines are read again and the page is
    // refreshed, since both the grid's button rules and Campo work from the form's current state.
    c_.retomaCabecalho();
    Q_Grid_Tributacao->Close();
    Q_Grid_Tributacao->Open();
    c_.paginaMudou();
}

// Requires a nature first, because Q_Grid_TributacaoBeforePost copies it from the combo into the
// line and raises an error when it is not a number.
void TTributosNota::b_adiciona_tributacaoClick(ui::Component*) {
    if (!c_.b_adiciona_tributacao->Enabled()) return;
    if (c_.Edit1->Text().empty()) {
        ui::MessageDlg("Informe a Natureza de Operação!", ui::mtError, {ui::mbOK});
        if (c_.Edit1->CanFocus()) c_.Edit1->SetFocus();
        return;
    }
    // The header is put in edit mode if it was not, saved so that the new line has a stored
    // invoice to belong to, and then put in edit mode again for the editor that follows.
    if (!c_.emEdicao()) c_.cabecalho()->Edit();
    c_.grava();
    c_.cabecalho()->Edit();
    // The editor inserts into this query, so it is opened first when no refresh has done so yet.
    if (!Q_Grid_Tributacao->Active()) AtualizaTributacoes();
    F_Nota_Entrada_Detalhe_Tributacao_Novo->rtipoimposto->SetEnabled(true);
    F_Nota_Entrada_Detalhe_Tributacao_Novo->PnlTributacao->SetVisible(true);
    F_Nota_Entrada_Detalhe_Tributacao_Novo->NovoRegistro(Q_Grid_Tributacao);
    c_.retomaCabecalho();
    c_.paginaMudou();
}

// Saves the header and returns it to edit mode as b_adiciona_tributacaoClick does, but without
// demanding a nature: Q_Outra_TributacaoAfterInsert leaves that field unset when the combo is
// empty.
void TTributosNota::b_add_tributacaoClick(ui::Component*) {
    if (!c_.b_add_tributacao->Enabled()) return;
    if (!c_.emEdicao()) c_.cabecalho()->Edit();
    c_.grava();
    c_.cabecalho()->Edit();
    if (!Q_Outra_Tributacao->Active()) AtualizaTributacoes();
    F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo->NovoRegistro(Q_Outra_Tributacao);
}

// Works on a row already in the grid and, unlike adding, does not save the header first.
void TTributosNota::b_modifica_tributacaoClick(ui::Component*) {
    if (!c_.b_modifica_tributacao->Enabled() || !Q_Outra_Tributacao->Active() || Q_Outra_Tributacao->IsEmpty()) return;
    // Changing a tax by hand ends the automatic import mode, so a later b_gera_tributacaoClick
    // takes the invoice from the header and not from the import's key.
    compras::ImportacaoAutomatica = false;
    F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo->AlteraRegistro(Q_Outra_Tributacao);
}

void TTributosNota::b_del_tributacaoClick(ui::Component*) {
    if (!c_.b_del_tributacao->Enabled() || !Q_Outra_Tributacao->Active() || Q_Outra_Tributacao->IsEmpty()) return;
    F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo->ExcluiRegistro(Q_Outra_Tributacao);
}

void TTributosNota::view_OutrosImpostosDblClick(ui::Component* Sender) {
    if (c_.b_modifica_tributacao->Enabled()) b_modifica_tributacaoClick(Sender);
}

// Gives a new main line its key, its invoice and zero amounts before the editor shows it. Both
// grids take their keys from the same query.
void TTributosNota::Q_Grid_TributacaoAfterInsert(db::DataSet* DataSet) {
    auto q = NovaQuery(TributosNota_sql::ProximaTributacao);
    q->Open();
    DataSet->FieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA")->SetAsInteger(q->Fields(0)->AsInteger());
    DataSet->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
    for (const char* c : {"IMPOSTO_CREDITADO", "ALIQUOTA", "BASE_CALCULO", "REDUCAO_BASE_ICMS", "IMPOSTO_CALCULADO"})
        DataSet->FieldByName(c)->SetAsInteger(0);
    // Origin "M" sets a typed line apart from those of origin "A", which
    // ds_grid_tributacaoDataChange protects from deletion while the items tab is visible.
    DataSet->FieldByName("ORIGEM")->SetAsString("M");
}

// Runs for new and changed lines alike, so a line that is edited and posted takes the nature now
// in the combo, whatever it had before.
void TTributosNota::Q_Grid_TributacaoBeforePost(db::DataSet* DataSet) {
    std::int64_t natureza = 0;
    if (!core::TryStrToInt64(core::Trim(c_.Edit1->Text()), natureza))
        throw core::EConvertError("'" + c_.Edit1->Text() + "' is not a valid integer value");
    DataSet->FieldByName("CODIGO_NATUREZA_OPERACAO")->SetAsInteger(natureza);
    DataSet->FieldByName("DESCRICAO_NATUREZA_OPERACAO")->SetAsString(c_.Label32->Caption());
    db::Field* tributacao = DataSet->FieldByName("CODIGO_TIPO_TRIBUTACAO");
    const std::int64_t kind = tributacao->IsNull() ? 0 : tributacao->AsInteger();
    static const char* const textos[] = {"Tributado", "Isentas", "Outras", "Diferença"};
    // The kinds count from 1 and the array from 0, so kind 3 reads position 2, "Outras". Any other
    // kind, including a null read as 0, leaves the text untouched.
    if (kind >= 1 && kind <= 4) DataSet->FieldByName("TRIBUTACAO")->SetAsString(textos[kind - 1]);
    // The suggested remark goes only into a new line that has none, so a typed remark is kept and
    // one cleared on an existing line is not filled in again.
    if (DataSet->FieldByName("OBSERVACOES")->IsNull() && DataSet->State() == db::DataSetState::Insert) {
        db::Field* tipo = DataSet->FieldByName("CODIGO_TIPO_IMPOSTO");
        const Variant v = c_.observacaoImposto(natureza, tipo->IsNull() ? 0 : tipo->AsInteger(), kind,
                                               Campo("CODIGO_EMPRESA")->AsInteger());
        if (!v.IsNull() && !v.AsString().empty()) DataSet->FieldByName("OBSERVACOES")->SetAsString(v.AsString());
    }
}

void TTributosNota::Q_Outra_TributacaoAfterInsert(db::DataSet* DataSet) {
    auto q = NovaQuery(TributosNota_sql::ProximaTributacao);
    q->Open();
    DataSet->FieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA")->SetAsInteger(q->Fields(0)->AsInteger());
    DataSet->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
    std::int64_t natureza = 0;
    if (!c_.Edit1->Text().empty() && core::TryStrToInt64(core::Trim(c_.Edit1->Text()), natureza))
        DataSet->FieldByName("CODIGO_NATUREZA_OPERACAO")->SetAsInteger(natureza);
    // Highlighted is only the starting value: RecusaOutraTributacao sets it to 0 before the post
    // when the tax type is withheld at source.
    DataSet->FieldByName("DESTACADO")->SetAsInteger(1);
    DataSet->FieldByName("LIBERADO_IMPOSTO_CREDITADO")->SetAsInteger(0);
}

// The checks run in order and stop at the first refusal, but changes already made to the row stay,
// such as DESTACADO set to 0 before a missing withholding code is refused. The row must therefore
// be in insert or edit state. Q_Outra_TributacaoBeforePost recognises two of the messages by their
// text, so rewording them here means changing it there too.
std::string TTributosNota::RecusaOutraTributacao(db::DataSet& row, bool exigeCodigoRetencao) {
    const std::int64_t tipo = row.FieldByName("CODIGO_TIPO_IMPOSTO")->IsNull() ? 0 : row.FieldByName("CODIGO_TIPO_IMPOSTO")->AsInteger();
    // 1. Of the company's country's list, allowed for entries, for the category and, in
    // Brazil, not a main tax.
    {
        auto q = NovaQuery(TributosNota_sql::TipoImpostoPermitido);
        q->ParamByName("CODIGO_TIPO_IMPOSTO")->SetAsInteger(tipo);
        q->ParamByName("SEQUENCIAL_CATEGORIA_ENTRADA")->SetAsInteger(
            Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->IsNull() ? 0 : Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->AsInteger());
        // The country is read again here because this query takes the stored code, not the
        // converted one. For a company in Brazil it receives CODIGO_PAIS 1058 together with BRASIL
        // 1.
        const Variant pais = BuscaValor("KORVA_FIS.EMPRESA", "CODIGO_PAIS", "CODIGO_EMPRESA",
                                        Variant(Campo("CODIGO_EMPRESA")->AsInteger()));
        q->ParamByName("CODIGO_PAIS")->SetAsInteger(pais.IsNull() ? 0 : pais.AsInteger());
        q->ParamByName("BRASIL")->SetAsInteger(PaisEmpresaNota() == 55 ? 1 : 0);
        q->ParamByName("FRETE")->SetAsInteger(Campo("EH_FRETE")->IsNull() ? 0 : Campo("EH_FRETE")->AsInteger());
        q->Open();
        if (q->IsEmpty()) return "Tipo imposto inválido !";
    }
    // 2. A tax withheld at source is never highlighted.
    int cumulativa = 0;
    {
        auto q = NovaQuery(TributosNota_sql::TipoImposto);
        q->ParamByName("CODIGO_TIPO_IMPOSTO")->SetAsInteger(tipo);
        q->Open();
        if (!q->IsEmpty() && !q->FieldByName("RETENCAO_FONTE")->IsNull() && q->FieldByName("RETENCAO_FONTE")->AsInteger() == 1)
            row.FieldByName("DESTACADO")->SetAsInteger(0);
        // A type without this setting keeps 0, so the limit by the invoice's total applies unless
        // the type says otherwise.
        if (!q->IsEmpty() && !q->FieldByName("BASE_CALCULO_CUMULATIVA")->IsNull())
            cumulativa = static_cast<int>(q->FieldByName("BASE_CALCULO_CUMULATIVA")->AsInteger());
    }
    // 3-4. The withholding code, when the type asks one, permitted for the type.
    db::Field* codigo = row.FieldByName("CODIGO_RETENCAO");
    if (exigeCodigoRetencao && codigo->IsNull())
        return "Atenção! É obrigatório informar o Código de Retenção. Por favor verifique.";
    if (codigo->IsNull()) {
        // Without a withholding code the key derived from it is cleared too, so a row whose code
        // was removed does not keep the old key.
        row.FieldByName("ID_TIPO_RETENCAO_IRRF")->Clear();
    } else {
        auto q = NovaQuery(TributosNota_sql::RetencaoPermitida);
        q->ParamByName("CODIGO_RETENCAO")->SetAsInteger(codigo->AsInteger());
        q->ParamByName("CODIGO_TIPO_IMPOSTO")->SetAsInteger(tipo);
        q->Open();
        if (q->IsEmpty())
            return "Atenção! Este tipo de retenção não é permitido para este imposto! Verifique o cadastro de Tipo Imposto!";
        row.FieldByName("ID_TIPO_RETENCAO_IRRF")->SetAsInteger(q->Fields(0)->AsInteger());
    }
    // 5. A base that may not pass the invoice's total, compared in cents.
    if (cumulativa == 0) {
        // Both sides are rounded before comparing, so a base of 100.004 passes a total of 100.00
        // and 100.01 is refused. Nulls count as 0, which means an invoice without a total refuses
        // a base of one cent or more.
        const double base = CentavosPares(row.FieldByName("BASE_CALCULO")->IsNull() ? 0 : row.FieldByName("BASE_CALCULO")->AsFloat());
        const double total = CentavosPares(Campo("VALOR_TOTAL")->IsNull() ? 0 : Campo("VALOR_TOTAL")->AsFloat());
        if (base > total)
            return "ATENÇÃO: a base de cálculo informada (" + core::FormatFloat("#.00########", base) +
                   ") está maior que o total da nota (" + core::FormatFloat("#.00########", total) + ")";
    }
    return "";
}

// Turns a refusal into a message and an abort, which keeps the row from being posted and leaves it
// open for correction. The withholding code is demanded exactly when the editor is showing its
// panel.
void TTributosNota::Q_Outra_TributacaoBeforePost(db::DataSet* DataSet) {
    TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo* editor = F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo;
    const std::string recusa = RecusaOutraTributacao(*DataSet, editor->PanelCodigoRetencao->Visible());
    if (recusa.empty()) return;
    if (recusa == "Tipo imposto inválido !") {
        ui::MessageDlg(recusa, ui::mtError, {ui::mbOK});
        if (editor->Showing() && editor->DBEdit4->CanFocus()) editor->DBEdit4->SetFocus();
        core::Abort();
    }
    ui::MessageDlg(recusa, ui::mtWarning, {ui::mbOK});
    // The base that passes the total is typed again.
    if (recusa.rfind("ATENÇÃO: a base", 0) == 0 && editor->Showing() && editor->DBEdit1->CanFocus())
        editor->DBEdit1->SetFocus();
    core::Abort();
}

// After another tax is stored, the automatic lines are generated again for the invoice and the
// entry date is locked or released.
void TTributosNota::Q_Outra_TributacaoAfterPost(db::DataSet*) {
    const Variant corte = LeConfiguracao("DATA_SISTEMA_CUSTO_NE");
    // The date is locked only when the cutoff is strictly later than the entry: a cutoff one day
    // after it locks, and one at the same moment does not. If either date is missing, the field
    // stays enabled.
    const bool trava = !corte.IsNull() && !Campo("DATA_ENTRADA")->IsNull() &&
                       corte.AsDateTime() > Campo("DATA_ENTRADA")->AsDateTime();
    c_.DBDateEdit1->SetEnabled(!trava);
    c_.geraTributacaoItens(Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
}
