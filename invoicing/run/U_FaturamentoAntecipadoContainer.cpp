/*
 * Lets the user pick one advance invoice for a load list, through the search dialog or by typing
 * its number, and keeps its key in SequencialNotaFiscalAntecipada for the caller. Both ways end in
 * LeNotaFiscal, which reads the invoice through the candidates' conditions and sets key, number
 * and description together. A key of 0 means no invoice stands chosen, which is the state on show,
 * after the exit button, after an emptied edit and after a failed lookup. The SQL is joined from
 * pieces of the query file, with the load list written in as text.
 */
#include "invoicing/run/U_FaturamentoAntecipadoContainer.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"

namespace {

// A piece of the candidates' text: one line of the query file.
std::string Peca(const std::vector<std::string>& linhas) {
    // Puts a line break between lines but none after the last, so the lines A and B give A, break,
    // B. Whatever is appended next continues on the piece's last line, which is how the load
    // list's number lands right behind the end of Candidatas.
    std::string texto;
    for (const std::string& l : linhas) texto += (texto.empty() ? "" : "\n") + l;
    return texto;
}

}  // namespace

TF_FaturamentoAntecipadoContainer* F_FaturamentoAntecipadoContainer = nullptr;

TF_FaturamentoAntecipadoContainer::TF_FaturamentoAntecipadoContainer(ui::Component* AOwner,
                                                                     TContextoFaturamentoAntecipado contexto)
    : TF_Single_Form5(AOwner), contexto_(std::move(contexto)) {
    CriaComponentes(this);
}

TF_FaturamentoAntecipadoContainer* TF_FaturamentoAntecipadoContainer::Exemplo(ui::Component* AOwner) {
    return new TF_FaturamentoAntecipadoContainer(AOwner, {});
}

void TF_FaturamentoAntecipadoContainer::FormShow(ui::Component*) {
    SequencialNotaFiscalAntecipada = 0;
    if (contexto_.empresa) txtEmpresa->SetText(*contexto_.empresa);
}

void TF_FaturamentoAntecipadoContainer::B_SairClick(ui::Component* Sender) {
    // Zeroed before the base handler runs, so a caller that reads the key after the user backed
    // out finds no invoice.
    SequencialNotaFiscalAntecipada = 0;
    TF_Single_Form5::B_SairClick(Sender);
}

// OK is taken without checking that an invoice was chosen. The key can still be 0 here, and the
// caller has to handle that.
void TF_FaturamentoAntecipadoContainer::B_ConfirmaClick(ui::Component*) { SetModalResult(ui::mrOk); }

void TF_FaturamentoAntecipadoContainer::ckbPeriodoClick(ui::Component*) {
    bool periodo = ckbPeriodo->Checked();
    for (ui::DateEdit* d : {edtDataInicial, edtDataFinal}) {
        d->SetReadOnly(!periodo);
        d->SetColor(periodo ? ui::clWindow : ui::clBtnFace);
        // Unticking wipes both dates, so ticking again starts from an empty period, which the
        // search refuses until both are filled.
        if (!periodo) d->Clear();
    }
}

// An advance invoice: authorised, or typed in contingency; never used by an advance
// invoicing; of a client of the load list's orders; its order without containers. The
// load list is a number the program read itself, written into the text.
std::string TF_FaturamentoAntecipadoContainer::Candidatas() const {
    return Peca(U_FaturamentoAntecipadoContainer_sql::Candidatas) + std::to_string(contexto_.romaneio) +
           Peca(U_FaturamentoAntecipadoContainer_sql::CandidatasFim);
}

void TF_FaturamentoAntecipadoContainer::btnNotaFiscalClick(ui::Component*) {
    bool periodo = ckbPeriodo->Checked();
    if (periodo && (edtDataInicial->IsEmpty() || edtDataFinal->IsEmpty())) {
        ui::MessageDlg("ATENÇÃO! É necessário preencher a Data Inicial e a Data Final. Por favor verifique.",
                       ui::mtWarning, {ui::mbOK});
        edtDataInicial->SetFocus();
        return;
    }
    edtNotaFiscal->SetFocus();
    std::string sql = Peca(U_FaturamentoAntecipadoContainer_sql::PesquisaCampos) + Candidatas();
    if (periodo && !edtDataInicial->IsEmpty() && !edtDataFinal->IsEmpty())
        sql += Peca(U_FaturamentoAntecipadoContainer_sql::PeriodoDe) +
               core::FormatDateTime("dd/mm/yyyy", edtDataInicial->Date()) +
               Peca(U_FaturamentoAntecipadoContainer_sql::PeriodoAte) +
               core::FormatDateTime("dd/mm/yyyy", edtDataFinal->Date()) +
               Peca(U_FaturamentoAntecipadoContainer_sql::PeriodoFim);
    sql += Peca(U_FaturamentoAntecipadoContainer_sql::Ordem);
    Variant rowid = PesquisaGlobal5().Open(sql, 1, 2, 3, pgWordSearch);
    // Without a row from the search, the invoice chosen earlier keeps its key, number and
    // description.
    if (rowid.IsNull()) return;
    // The search gives back a ROWID while the window works with the key, so one is traded for the
    // other. A key not found becomes 0 and still goes through LeNotaFiscal.
    Variant chave = BuscaValor("KORVA_MAT.NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA", "ROWID", rowid);
    SequencialNotaFiscalAntecipada = chave.IsNull() ? 0 : chave.AsInteger();
    LeNotaFiscal(true);
}

void TF_FaturamentoAntecipadoContainer::edtNotaFiscalKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3) btnNotaFiscalClick(Sender);
}

void TF_FaturamentoAntecipadoContainer::edtNotaFiscalExit(ui::Component*) { LeNotaFiscal(false); }

// From the search the chosen key decides, otherwise the typed number; the period does
// not apply. When two candidates share the number the first one found is taken.
void TF_FaturamentoAntecipadoContainer::LeNotaFiscal(bool daPesquisa) {
    // Leaving an empty edit (as when the search button takes the focus) looks nothing up.
    if (!daPesquisa && edtNotaFiscal->Value() == 0) {
        SequencialNotaFiscalAntecipada = 0;
        txtNotaFiscal->SetCaption("");
        return;
    }
    auto q = NovaQuery();
    q->SQL().SetText(Peca(U_FaturamentoAntecipadoContainer_sql::LeituraCampos) + Candidatas() +
                     Peca(daPesquisa ? U_FaturamentoAntecipadoContainer_sql::PorChave
                                     : U_FaturamentoAntecipadoContainer_sql::PorNumero));
    // The bind CHAVE carries the invoice key after a search and the invoice number after typing,
    // matching the condition appended above.
    if (daPesquisa) q->ParamByName("CHAVE")->SetAsInteger(SequencialNotaFiscalAntecipada);
    else q->ParamByName("CHAVE")->SetAsInteger(edtNotaFiscal->AsInteger());
    q->Open();
    if (!q->IsEmpty()) {
        edtNotaFiscal->SetAsInteger(q->FieldByName("NOTA_SAIDA")->AsInteger());
        SequencialNotaFiscalAntecipada = q->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsInteger();
        txtNotaFiscal->SetCaption(q->FieldByName("DESCRICAO")->AsString());
        return;
    }
    // All three are cleared before the warning, so no stale description stays beside an unknown
    // number. With the edit at 0, leaving it again takes the early return and does not warn twice.
    SequencialNotaFiscalAntecipada = 0;
    edtNotaFiscal->SetValue(0);
    txtNotaFiscal->SetCaption("");
    ui::MessageDlg("ATENÇÃO! Nota Fiscal não localizada. Por favor verifique.", ui::mtWarning, {ui::mbOK});
}
