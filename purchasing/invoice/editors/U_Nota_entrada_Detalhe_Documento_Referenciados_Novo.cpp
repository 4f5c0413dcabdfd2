/*
 * Edits one document that an incoming invoice refers to: another incoming invoice, an outgoing
 * invoice, a cattle producer's invoice or a CT-e, with a tab for each kind. FormShow picks the tab
 * from the header's kind and from the links a stored row already has, then sets locks, defaults
 * and focus. In a typical lookup the Enter handler remembers the old value, the search writes the
 * chosen value into the edit's field, and the Exit handler loads the rest of the row from the
 * database. `result`, `seq_anterior` and `seq_atual` are shared by several tabs, so they only mean
 * something between entering and leaving one edit. Saving is left to the base grid form, with a
 * cleanup afterwards for the outgoing-invoice kind.
 */
#include "purchasing/invoice/editors/U_Nota_entrada_Detalhe_Documento_Referenciados_Novo.h"

#include "platform/core/Exceptions.h"
#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "purchasing/invoice/Recusas.h"
#include "purchasing/invoice/editors/U_Nota_entrada_Detalhe_Documento_Referenciados_Novo.sql.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"

namespace {

// Joins the lines of a query into the single text the search dialog takes. Each line gets its own
// line break, the last one too, so {"a", "b"} becomes "a\nb\n" and words of neighbouring lines
// cannot run together.
std::string TextoDaPesquisa(const std::vector<std::string>& linhas) {
    std::string texto;
    for (const std::string& l : linhas) texto += l + "\n";
    return texto;
}

// A field's value as a bound parameter: null stays null.
void LigaValor(db::Query& q, const char* nome, const Variant& v) {
    db::Param* p = q.ParamByName(nome);
    // Null and empty variants are treated alike, so callers need not tell them apart.
    if (v.IsNull() || v.IsEmpty()) {
        p->Clear();
        // Marks the cleared parameter as bound, so that null counts as a value given on purpose
        // and not as a parameter left out.
        p->SetBound(true);
    } else {
        AtribuiParametro(p, v);
    }
}

// Trims the text and turns a blank one into null: " 123 " gives "123", and "   " gives null.
// Queries and searches thus get a missing CNPJ as null, not as a string of spaces.
Variant TextoOuNulo(const std::string& s) { return core::Trim(s).empty() ? Variant::Null() : Variant(core::Trim(s)); }

}  // namespace

// The header query is kept as a plain pointer and read again whenever its values are needed, so it
// must outlive this form. It may be null: the helpers below and FormShow check for that.
TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo(
    ui::Component* AOwner, db::Query* cabecalho)
    : TF_DetailGrid5(AOwner), cabecalho_(cabecalho) {
    // The components have to exist before anything uses them; FirstTabField below already points
    // at one of the edits.
    CriaComponentes(this);
    TF_DetailGrid5::FormCreate(this);
    FirstTabField = edt_fornecedor_cliente_ne;
    result = Variant::Null();
}

// Read from the header at each call, not cached. The codes compared in this form are NE, NS, RG,
// NP and CT; FormShow maps each to a tab, and B_GravaClick treats NS specially.
std::string TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::Tipo() const {
    return cabecalho_ ? cabecalho_->FieldByName("TIPO_DOCUMENTOS_RELACIONADOS")->AsString() : "";
}
// Key of the invoice being edited, the one that refers to the document, not the key of the
// document itself. Without a header it is 0.
std::int64_t TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::ChaveNota() const {
    return cabecalho_ ? cabecalho_->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsInteger() : 0;
}
// The header's supplier code. It is not interchangeable with the row's CODIGO_FORNECEDOR, which on
// the incoming-invoice tab holds a CNPJ.
std::int64_t TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::Fornecedor() const {
    return cabecalho_ ? cabecalho_->FieldByName("CODIGO_FORNECEDOR")->AsInteger() : 0;
}

// Sets the enabled state and the colour together, so a locked edit also looks locked and unlocking
// it restores the normal window colour.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::Trava(ui::DBEdit* e, bool travada) {
    e->SetEnabled(!travada);
    e->SetColor(travada ? ui::clMenu : ui::clWindow);
}

// Runs on opening and again from B_NovoClick for each further row, so it has to undo what an
// earlier row left behind: hidden tabs, locks and the close-after-save flag.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::FormShow(ui::Component* Sender) {
    DS_Documento->SetDataSet(MainTable);
    fechaAposGravar = false;
    TF_DetailGrid5::FormShow(Sender);
    if (!MainTable || !cabecalho_) return;
    // Starts with the tabs hidden, so that the branches below only need to show the ones that
    // apply.
    for (ui::TabSheet* t : {ts_nota_entrada, ts_nota_saida, TabNFP, TabNP, TabCTe}) t->SetTabVisible(false);
    // A link counts as present only when it is neither null nor 0; a stored 0 means there is no
    // linked document.
    auto chave = [this](const char* campo) { return !Campo(campo)->IsNull() && Campo(campo)->AsInteger() != 0; };
    const std::string tipo = Tipo();
    if (MainTable->State() == db::DataSetState::Edit) {
        // A stored row is looked at, or has only its apportionment changed.
        const bool saida = chave("NOTA_SAIDA_RELACIONADA"), entrada = chave("NOTA_ENTRADA_RELACIONADA");
        const bool produtor = chave("ID_NOTA_FISCAL_PRODUTOR");
        // The three link tests exclude one another: a branch is taken only when its link is the
        // sole one set. With both an outgoing and an incoming link, none of the three applies, and
        // the tab comes from the header's kind further down.
        if (produtor && !saida && !entrada) {
            TabNFP->SetTabVisible(true);
            pc_Notas->SetActivePage(TabNFP);
            B_Grava->SetEnabled(true);
            B_Novo->SetEnabled(true);
        } else if (saida && !entrada && !produtor) {
            ts_nota_saida->SetTabVisible(true);
            pc_Notas->SetActivePage(ts_nota_saida);
            // A stored outgoing invoice can only be viewed, so saving is off as well as the edits
            // and their search buttons.
            B_Grava->SetEnabled(false);
            B_Novo->SetEnabled(false);
            for (ui::DBEdit* e : {edt_romaneio_ns, edt_numero_nota_ns}) Trava(e, true);
            for (ui::SpeedButton* b : {b_romaneio_ns, b_numero_nota_ns}) b->SetEnabled(false);
        } else if (entrada && !saida && !produtor) {
            ts_nota_entrada->SetTabVisible(true);
            pc_Notas->SetActivePage(ts_nota_entrada);
            // Saving stays on here, unlike for an outgoing invoice, because the apportioned value
            // can still be changed. Supplier and number are locked, which lets the focus chain at
            // the end reach the value edit.
            B_Grava->SetEnabled(true);
            B_Novo->SetEnabled(false);
            for (ui::DBEdit* e : {edt_fornecedor_cliente_ne, edt_numero_nota_ne}) Trava(e, true);
            for (ui::SpeedButton* b : {b_fornecedor_cliente_ne, b_numero_nota_ne}) b->SetEnabled(false);
        } else if (tipo == "NP") {
            TabNP->SetTabVisible(true);
            pc_Notas->SetActivePage(TabNP);
            B_Grava->SetEnabled(true);
            B_Novo->SetEnabled(true);
        }
    } else {
        for (ui::TabSheet* t : {ts_nota_entrada, ts_nota_saida, TabNFP}) t->SetTabVisible(true);
        B_Grava->SetEnabled(true);
        B_Novo->SetEnabled(true);
        // Reverses the locks that showing a stored row may have set on these same controls.
        for (ui::DBEdit* e : {edt_romaneio_ns, edt_numero_nota_ns, edt_fornecedor_cliente_ne, edt_numero_nota_ne,
                              DBEditValorRateio})
            Trava(e, false);
        for (ui::SpeedButton* b : {b_romaneio_ns, b_numero_nota_ns, b_fornecedor_cliente_ne, b_numero_nota_ne})
            b->SetEnabled(true);
        // Empties the document fields of the new row. This has to come before the producer
        // defaults below, which fill ESPECIE again.
        for (const char* c : {"ID_NOTA_FISCAL_PRODUTOR", "NUMERO_DOCUMENTO", "SEQUENCIAL_ROMANEIO", "CODIGO_FORNECEDOR",
                              "SERIE", "CHAVE_ACESSO", "ESPECIE"})
            Campo(c)->Clear();
    }
    // A known kind overrides the tabs chosen above and leaves just its own visible. An unknown
    // kind gives nullptr and keeps the earlier choice. The state of the save buttons set above is
    // not touched here.
    ui::TabSheet* pagina = tipo == "NE"   ? ts_nota_entrada
                           : tipo == "NS" ? ts_nota_saida
                           : tipo == "RG" ? TabNFP
                           : tipo == "NP" ? TabNP
                           : tipo == "CT" ? TabCTe
                                          : nullptr;
    if (pagina) {
        for (ui::TabSheet* t : {ts_nota_entrada, ts_nota_saida, TabNFP, TabNP, TabCTe}) t->SetTabVisible(t == pagina);
        pc_Notas->SetActivePage(pagina);
    }
    if (pagina == TabNP) {
        // Closing first forces the list of document models to be read again at each showing.
        Q_modeloDocumentoFiscal->Close();
        Q_modeloDocumentoFiscal->Open();
        // Forgets the rancher of the previous row. Since DBEdit2Exit returns early for code 0, the
        // first real code typed on a new row always counts as changed.
        vPecuaristaOld = 0;
        if (MainTable->State() == db::DataSetState::Insert) {
            // Whatever the list's new-row step put there: today, a producer's own invoice.
            Campo("DATA_EMISSAO")->SetAsDateTime(core::DateOf(DataHoraServidor()));
            // Sets both the combo box and, below, the row's field to 4. With the key locked and
            // ESPECIE at NFP, this is the state DBLookupComboBox1CloseUp gives for model 4, so the
            // two places must be changed together.
            DBLookupComboBox1->SetKeyValue(db::Value(4));
            Trava(DBEdit10ChaveAcesso, true);
            Campo("ESPECIE")->SetAsString("NFP");
            Campo("NP_MODELO_DOCUMENTO_FISCAL")->SetAsInteger(4);
        } else {
            // The access key can be edited only for NFe, the ESPECIE that DBLookupComboBox1CloseUp
            // writes for model 5.
            Trava(DBEdit10ChaveAcesso, Campo("ESPECIE")->AsString() != "NFe");
            // The row must be in edit state before the exit handlers can write to its fields.
            if (MainTable->State() != db::DataSetState::Edit) MainTable->Edit();
        }
    }
    // The apportioned value is shown only when the header asks for manual apportionment. This must
    // be settled before the focus chain below, which tests whether the edit is visible.
    const bool rateio = cabecalho_->FieldByName("RATEIO_MANUAL")->AsInteger() == 1;
    lblValorRateio->SetVisible(rateio);
    DBEditValorRateio->SetVisible(rateio);
    // Focus goes to the first usable edit of the visible tab. For a stored incoming invoice the
    // supplier edit is locked, so the chain falls through to the apportioned value when that is
    // shown.
    if (ts_nota_entrada->TabVisible() && edt_fornecedor_cliente_ne->Enabled() && edt_fornecedor_cliente_ne->CanFocus())
        edt_fornecedor_cliente_ne->SetFocus();
    else if (ts_nota_saida->TabVisible() && edt_romaneio_ns->Enabled() && edt_romaneio_ns->CanFocus())
        edt_romaneio_ns->SetFocus();
    else if (TabNFP->TabVisible() && edtforn->Enabled() && edtforn->CanFocus())
        edtforn->SetFocus();
    else if (ts_nota_entrada->TabVisible() && DBEditValorRateio->Visible() && DBEditValorRateio->CanFocus())
        DBEditValorRateio->SetFocus();
}

// Empties the fields listed and the two remembered links of the row, so that a document picked on
// one tab does not linger when another tab is chosen.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::limparCampos() {
    for (const char* c : {"ID_NOTA_FISCAL_PRODUTOR", "NUMERO_DOCUMENTO", "SEQUENCIAL_ROMANEIO", "CODIGO_FORNECEDOR",
                          "SERIE", "CHAVE_ACESSO", "ESPECIE", "ID_RECEBIMENTO_GADO", "DESCRICAO_FORNECEDOR",
                          "DESCRICAO_NOTA", "VALOR_FRETE", "CLIENTE_FORNECEDOR", "DATA_ENTRADA", "ID_CTE"})
        Campo(c)->Clear();
    // These links live outside the row's fields, so clearing the fields alone would leave the key
    // of the former document behind.
    nota_entrada_relacionada = Variant::Null();
    nota_saida_relacionada = Variant::Null();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::pc_NotasChange(ui::Component*) { limparCampos(); }

// F3 in an edit does what the search button beside it does. An edit with a new search needs its
// own entry here, as there is no general link between edits and buttons.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::EditKeyDown(ui::Component* Sender, ui::Word& Key,
                                                                       ui::ShiftState) {
    if (Key != ui::VK_F3) return;
    if (Sender == edt_fornecedor_cliente_ne) b_fornecedor_cliente_neClick(b_fornecedor_cliente_ne);
    else if (Sender == edt_numero_nota_ne) b_numero_nota_neClick(b_numero_nota_ne);
    else if (Sender == edt_romaneio_ns) b_romaneio_nsClick(b_romaneio_ns);
    else if (Sender == edt_numero_nota_ns) b_numero_nota_nsClick(b_numero_nota_ns);
    else if (Sender == edtforn) B_FORNClick(B_FORN);
    else if (Sender == EDTnfp) BT_NFPClick(BT_NFP);
    else if (Sender == edtRecebimento) b_recebimentoClick(b_recebimento);
    else if (Sender == DBEdit2) SpeedButton3Click(SpeedButton3);
    else if (Sender == DBEdit3) SpeedButton12Click(SpeedButton12);
    else if (Sender == edtNumeroCTe) spbBuscaCTeClick(spbBuscaCTe);
}

// Shared path of the searches: opens the dialog, puts the chosen value in the field the edit is
// bound to, and then runs the edit's OnExit as if the value had been typed. The caller chooses the
// Sender that OnExit receives; edt_numero_nota_nsExit relies on it to tell a search from typing.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_pesquisaClick(
    ui::DBEdit* Edit, const std::vector<std::string>& SQL, const std::vector<std::pair<std::string, Variant>>& parametros,
    ui::Component* Sender, int ResultField, int operador, int campoPadrao) {
    // Focus comes first because entering the edit runs its Enter handler, which records the old
    // value and, on the incoming tab, resets `result`. Done after the search, that would wipe the
    // choice.
    if (Edit->CanFocus()) Edit->SetFocus();
    // The dialog takes campoPadrao before operador, the reverse of this method's own parameter
    // order.
    const Variant v =
        PesquisaGlobal2().Open(TextoDaPesquisa(SQL), parametros, ResultField, campoPadrao, operador, pgWordSearch);
    // An empty answer is stored as null, so the exit handlers only have to test IsNull.
    result = v.IsEmpty() ? Variant::Null() : v;
    db::Field* campo = Campo(Edit->DataField().c_str());
    // With nothing chosen the field is emptied and the exit handler is not run.
    if (result.IsNull()) {
        campo->Clear();
        return;
    }
    // Must be written before OnExit runs, since the exit handlers read the field to see whether
    // the value changed.
    campo->SetAsString(result.AsString());
    if (Edit->OnExit) Edit->OnExit(Sender);
}

// ---- "Nota Entrada" ----------------------------------------------------------------------

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_fornecedor_cliente_neEnter(ui::Component*) {
    if (!MainTable) return;  // no row being edited (the window opened alone)
    // Remembers the CNPJ for the comparison on leaving. On this tab CODIGO_FORNECEDOR holds a
    // CNPJ, not a supplier code.
    cgc_anterior = Campo("CODIGO_FORNECEDOR")->AsString();
    result = Variant::Null();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_fornecedor_cliente_neExit(ui::Component*) {
    if (!MainTable) return;  // no row being edited (the window opened alone)
    cgc_atual = Campo("CODIGO_FORNECEDOR")->AsString();
    // Merely passing through the edit must not wipe the invoice already chosen, so nothing is
    // cleared unless the CNPJ changed.
    if (cgc_atual == cgc_anterior) return;
    Campo("CLIENTE_FORNECEDOR")->SetAsString("");
    // The invoice data belonged to the former CNPJ. It is cleared before the blank test below, so
    // erasing the CNPJ also erases the invoice.
    for (const char* c : {"NUMERO_DOCUMENTO", "SERIE", "ESPECIE", "CHAVE_ACESSO", "DATA_ENTRADA"}) Campo(c)->Clear();
    if (core::Trim(cgc_atual).empty()) return;
    auto q = NovaQuery(U_Nota_entrada_Detalhe_Documento_Referenciados_Novo_sql::RazaoPorCnpj);
    q->ParamByName("CGC")->SetAsString(core::Trim(cgc_atual));
    q->Open();
    // An unknown CNPJ leaves the name blank, as set above, and raises no message.
    if (!q->IsEmpty()) Campo("CLIENTE_FORNECEDOR")->SetAsString(q->FieldByName("RAZAO_SOCIAL")->AsString());
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_fornecedor_cliente_neClick(ui::Component*) {
    b_pesquisaClick(edt_fornecedor_cliente_ne, U_Nota_entrada_Detalhe_Documento_Referenciados_Novo_sql::PesquisaCnpj,
                    {}, nullptr, 2);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_numero_nota_neEnter(ui::Component*) {
    if (!MainTable) return;  // no row being edited (the window opened alone)
    // A null `result` on leaving means the number was typed; a search fills it with the invoice's
    // key in between.
    result = Variant::Null();
    seq_anterior = Campo("NUMERO_DOCUMENTO")->AsString();
}

// The value returned is the invoice's key, which b_pesquisaClick also writes into the number
// field. For an invoice with key 9001 and number 123 the field briefly holds 9001, until
// edt_numero_nota_neExit replaces it with 123.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_numero_nota_neClick(ui::Component*) {
    b_pesquisaClick(edt_numero_nota_ne, U_Nota_entrada_Detalhe_Documento_Referenciados_Novo_sql::PesquisaNotaEntrada,
                    {{"CGC", TextoOuNulo(Campo("CODIGO_FORNECEDOR")->AsString())},
                     {"SEQUENCIAL_NOTA_ENTRADA", Variant(ChaveNota())}},
                    nullptr, 5);
}

// Serves both ways of naming an invoice. After a search `result` already holds the key; after
// typing, the key is first looked up from CNPJ and number. From there both load the row by key.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_numero_nota_neExit(ui::Component*) {
    if (!MainTable) return;  // no row being edited (the window opened alone)
    seq_atual = Campo("NUMERO_DOCUMENTO")->AsString();
    if (result.IsNull() && !Campo("NUMERO_DOCUMENTO")->IsNull()) {
        // Typed: the number of the CNPJ's invoices (none without a CNPJ).
        auto q = NovaQuery(U_Nota_entrada_Detalhe_Documento_Referenciados_Novo_sql::Q_BuscaNota);
        LigaValor(*q, "CGC", TextoOuNulo(Campo("CODIGO_FORNECEDOR")->AsString()));
        q->ParamByName("NOTA_ENTRADA")->SetAsInteger(Campo("NUMERO_DOCUMENTO")->AsInteger());
        q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(ChaveNota());
        q->Open();
        // When several invoices match, the key of the first row returned is taken.
        if (!q->IsEmpty()) result = Variant(q->Fields(0)->AsInteger());
    }
    // With the same content as on entering, the link and the fields loaded earlier stay as they
    // are.
    if (seq_atual == seq_anterior) return;
    // Assigned even when null, so typing a number that matches no invoice also drops the former
    // link.
    nota_entrada_relacionada = result;
    if (result.IsNull()) {
        for (const char* c : {"SERIE", "ESPECIE", "CHAVE_ACESSO", "DATA_ENTRADA"}) Campo(c)->Clear();
        return;
    }
    auto q = NovaQuery(U_Nota_entrada_Detalhe_Documento_Referenciados_Novo_sql::NotaEntradaRelacionada);
    q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(result.AsInteger());
    q->Open();
    if (q->IsEmpty()) return;
    Campo("CODIGO_FORNECEDOR")->SetAsString(q->FieldByName("CGC")->AsString());
    Campo("CLIENTE_FORNECEDOR")->SetAsString(q->FieldByName("RAZAO_SOCIAL")->AsString());
    // Puts the invoice's number where a search had left its key. `result` still holds the key, so
    // when the user then really leaves the edit the same invoice is loaded again.
    Campo("NUMERO_DOCUMENTO")->SetAsInteger(q->FieldByName("NOTA_ENTRADA")->AsInteger());
    for (const char* c : {"SERIE", "ESPECIE", "CHAVE_ACESSO", "DATA_ENTRADA"}) Campo(c)->SetValue(q->FieldByName(c)->Value());
}

// ---- "Nota Saída" ------------------------------------------------------------------------

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_romaneio_nsEnter(ui::Component*) {
    if (!MainTable) return;  // no row being edited (the window opened alone)
    rom_anterior = Campo("SEQUENCIAL_ROMANEIO")->AsString();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_romaneio_nsExit(ui::Component*) {
    if (!MainTable) return;  // no row being edited (the window opened alone)
    rom_atual = Campo("SEQUENCIAL_ROMANEIO")->AsString();
    // A load list is optional: blank skips the check. A given one is checked against the header's
    // supplier on each exit, even when unchanged.
    if (!core::Trim(rom_atual).empty()) {
        auto q = NovaQuery(U_Nota_entrada_Detalhe_Documento_Referenciados_Novo_sql::RomaneioDoFornecedor);
        q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(Campo("SEQUENCIAL_ROMANEIO")->AsInteger());
        q->ParamByName("CODIGO_FORNECEDOR")->SetAsInteger(Fornecedor());
        q->Open();
        if (q->IsEmpty()) {
            ui::MessageDlg("O Romaneio informado não foi transportado pela transportadora informada na nota \n"
                           "ou não possue nenhum nota saída para o fornecedor informado na nota! Por Favor verifique!",
                           ui::mtError, {ui::mbOK});
            // The refused number is removed and the focus sent back before the abort, which ends
            // the handler so that nothing below it runs.
            Campo("SEQUENCIAL_ROMANEIO")->Clear();
            if (edt_romaneio_ns->CanFocus()) edt_romaneio_ns->SetFocus();
            core::Abort();
        }
    }
    // A different load list invalidates the invoice picked under the old one, so its fields are
    // cleared; an unchanged one keeps them.
    if (rom_atual == rom_anterior) return;
    for (const char* c : {"NUMERO_DOCUMENTO", "CLIENTE_FORNECEDOR", "SERIE", "ESPECIE"}) Campo(c)->Clear();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_romaneio_nsClick(ui::Component*) {
    b_pesquisaClick(edt_romaneio_ns, U_Nota_entrada_Detalhe_Documento_Referenciados_Novo_sql::PesquisaRomaneio,
                    {{"CODIGO_FORNECEDOR", Variant(Fornecedor())}}, nullptr, 1);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_numero_nota_nsEnter(ui::Component*) {
    if (!MainTable) return;  // no row being edited (the window opened alone)
    // Unlike edt_numero_nota_neEnter, this leaves `result` alone, because the exit handler tells a
    // search from typing by its Sender.
    seq_anterior = Campo("NUMERO_DOCUMENTO")->AsString();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_numero_nota_nsClick(ui::Component*) {
    // Prefers the row's value and falls back to the text in the edit while the field is still
    // null. With the field null and "57" in the edit, 57 is passed; with both blank, null.
    const Variant romaneio = Campo("SEQUENCIAL_ROMANEIO")->IsNull()
                                 ? TextoOuNulo(edt_romaneio_ns->Text())
                                 : Variant(Campo("SEQUENCIAL_ROMANEIO")->AsInteger());
    // Passes the button as Sender, which tells edt_numero_nota_nsExit that the value chosen is a
    // key and not an invoice number.
    b_pesquisaClick(edt_numero_nota_ns, U_Nota_entrada_Detalhe_Documento_Referenciados_Novo_sql::PesquisaNotaSaida,
                    {{"SEQUENCIAL_NOTA_ENTRADA", Variant(ChaveNota())},
                     {"SEQUENCIAL_ROMANEIO", romaneio.IsNull() ? romaneio : Variant(romaneio.AsInteger())},
                     {"CODIGO_FORNECEDOR", Variant(Fornecedor())}},
                    b_numero_nota_ns, 6);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_numero_nota_nsExit(ui::Component* Sender) {
    if (!MainTable) return;  // no row being edited (the window opened alone)
    const bool busca = Sender == b_numero_nota_ns;
    seq_atual = Campo("NUMERO_DOCUMENTO")->AsString();
    // A search goes on even when the texts match, since a key can equal the old number: with
    // number 500 in the field, choosing the invoice whose key is 500 is still a new choice.
    if (seq_atual == seq_anterior && !busca) return;
    // Typed input is an invoice number and replaces any key left in `result` by an earlier search.
    if (!busca)
        result = Campo("NUMERO_DOCUMENTO")->IsNull() ? Variant::Null()
                                                     : Variant(Campo("NUMERO_DOCUMENTO")->AsInteger());
    if (result.IsNull()) {
        for (const char* c : {"SERIE", "ESPECIE", "CLIENTE_FORNECEDOR"}) Campo(c)->Clear();
        return;
    }
    auto q = NovaQuery(U_Nota_entrada_Detalhe_Documento_Referenciados_Novo_sql::NotaSaidaRelacionada);
    // Says how to read NOTA_SAIDA: as the invoice's key after a search (1), or as its number when
    // typed (0).
    q->ParamByName("POR_CHAVE")->SetAsInteger(busca ? 1 : 0);
    q->ParamByName("NOTA_SAIDA")->SetAsInteger(result.AsInteger());
    // Without a load list the parameter is null, not 0, so the query can tell a missing list from
    // a numbered one.
    LigaValor(*q, "SEQUENCIAL_ROMANEIO",
         Campo("SEQUENCIAL_ROMANEIO")->IsNull() ? Variant::Null() : Variant(Campo("SEQUENCIAL_ROMANEIO")->AsInteger()));
    q->ParamByName("CODIGO_FORNECEDOR")->SetAsInteger(Fornecedor());
    q->Open();
    if (q->IsEmpty()) return;
    nota_saida_relacionada = Variant(q->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsInteger());
    // The load list is taken from the invoice found, so the two agree even if only the invoice was
    // given.
    Campo("SEQUENCIAL_ROMANEIO")->SetValue(q->FieldByName("SEQUENCIAL_ROMANEIO")->Value());
    Campo("NUMERO_DOCUMENTO")->SetAsInteger(q->FieldByName("NOTA_SAIDA")->AsInteger());
    for (const char* c : {"SERIE", "ESPECIE", "CHAVE_ACESSO"}) Campo(c)->SetValue(q->FieldByName(c)->Value());
    Campo("CLIENTE_FORNECEDOR")->SetAsString(q->FieldByName("RAZAO_SOCIAL")->AsString());
    // Takes the number now shown as the old value. Without this, leaving the edit after a search
    // would see a change from the value on entry and look the invoice up again by number, where
    // the search had used its key.
    seq_anterior = Campo("NUMERO_DOCUMENTO")->AsString();
}

// ---- "Recebimento de Gado" ---------------------------------------------------------------

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::B_FORNClick(ui::Component*) {
    b_pesquisaClick(edtforn, U_Nota_entrada_Detalhe_Documento_Referenciados_Novo_sql::PesquisaFornecedorRecebimento, {},
                    nullptr, 1);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edtfornExit(ui::Component*) {
    if (!MainTable) return;  // no row being edited (the window opened alone)
    const std::string codigo = core::Trim(Campo("CODIGO_FORNECEDOR")->AsString());
    // On this tab CODIGO_FORNECEDOR holds a supplier code. Blank and "0" both mean no particular
    // supplier.
    if (!codigo.empty() && codigo != "0") {
        auto q = NovaQuery(U_Nota_entrada_Detalhe_Documento_Referenciados_Novo_sql::RazaoFornecedor);
        std::int64_t n = 0;
        core::TryStrToInt64(codigo, n);
        q->ParamByName("CODIGO_FORNECEDOR")->SetAsInteger(n);
        q->Open();
        Campo("DESCRICAO_FORNECEDOR")->SetAsString(q->IsEmpty() ? std::string() : q->Fields(0)->AsString());
    } else {
        Campo("CODIGO_FORNECEDOR")->SetAsString("0");
        Campo("DESCRICAO_FORNECEDOR")->SetAsString("<Todos>");
    }
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::BT_NFPClick(ui::Component*) {
    // The supplier code enters the search only as a whole number.
    const std::string texto = core::Trim(Campo("CODIGO_FORNECEDOR")->AsString());
    std::int64_t fornecedor = 0;
    if (!texto.empty() && !core::TryStrToInt64(texto, fornecedor)) {
        ui::MessageDlg("O código do fornecedor \"" + texto + "\" não é um número inteiro válido!", ui::mtError,
                       {ui::mbOK});
        core::Abort();
    }
    const Variant recebimento = Campo("ID_RECEBIMENTO_GADO")->IsNull()
                                    ? Variant::Null()
                                    : Variant(Campo("ID_RECEBIMENTO_GADO")->AsInteger());
    // A receipt chosen earlier goes along with the supplier; b_recebimentoClick does the reverse,
    // passing the producer's invoice to the search for receipts.
    b_pesquisaClick(EDTnfp, U_Nota_entrada_Detalhe_Documento_Referenciados_Novo_sql::PesquisaNotaProdutor,
                    {{"CODIGO_FORNECEDOR", Variant(fornecedor)}, {"ID_RECEBIMENTO_GADO", recebimento}}, nullptr, 1);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::EDTnfpExit(ui::Component*) {
    if (!MainTable || Campo("ID_NOTA_FISCAL_PRODUTOR")->IsNull()) return;
    auto q = NovaQuery(U_Nota_entrada_Detalhe_Documento_Referenciados_Novo_sql::NotaProdutor);
    q->ParamByName("ID_NOTA_FISCAL_PRODUTOR")->SetAsInteger(Campo("ID_NOTA_FISCAL_PRODUTOR")->AsInteger());
    q->Open();
    if (q->IsEmpty()) return;
    Campo("ID_NOTA_FISCAL_PRODUTOR")->SetAsInteger(q->FieldByName("ID_NOTA_FISCAL_PRODUTOR")->AsInteger());
    // Shows number and issue date as one text in the form "123 - dd/mm/yyyy".
    Campo("DESCRICAO_NOTA")->SetAsString(q->FieldByName("NUMERO_NOTA_FISCAL_PRODUTOR")->AsString() + " - " +
                                         core::FormatDateTime("dd/mm/yyyy", q->FieldByName("DATA_EMISSAO")->AsDateTime()));
    Campo("SERIE")->SetValue(q->FieldByName("SERIE")->Value());
    // The series, and below it the value and the receipt search, are closed to the user once they
    // have been filled from the producer's invoice.
    edtSerie->SetEnabled(false);
    // The freight value of the producer's invoice fills both the row's total and its freight.
    Campo("VALOR_TOTAL")->SetValue(q->FieldByName("VALOR_FRETE")->Value());
    Campo("VALOR_FRETE")->SetValue(q->FieldByName("VALOR_FRETE")->Value());
    Editvalor->SetEnabled(false);
    // A receipt the user already chose is kept; the invoice's own receipt only fills a gap.
    if (Campo("ID_RECEBIMENTO_GADO")->IsNull())
        Campo("ID_RECEBIMENTO_GADO")->SetValue(q->FieldByName("ID_RECEBIMENTO_GADO")->Value());
    b_recebimento->SetEnabled(false);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_recebimentoClick(ui::Component*) {
    const Variant nota = Campo("ID_NOTA_FISCAL_PRODUTOR")->IsNull()
                             ? Variant::Null()
                             : Variant(Campo("ID_NOTA_FISCAL_PRODUTOR")->AsInteger());
    b_pesquisaClick(edtRecebimento, U_Nota_entrada_Detalhe_Documento_Referenciados_Novo_sql::PesquisaRecebimento,
                    {{"ID_NOTA_FISCAL_PRODUTOR", nota}}, nullptr, 1);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edtRecebimentoExit(ui::Component*) {
    if (!MainTable || Campo("ID_RECEBIMENTO_GADO")->IsNull()) return;
    auto q = NovaQuery(U_Nota_entrada_Detalhe_Documento_Referenciados_Novo_sql::FreteRecebimento);
    q->ParamByName("ID_RECEBIMENTO_GADO")->SetAsInteger(Campo("ID_RECEBIMENTO_GADO")->AsInteger());
    q->Open();
    // The freight always follows the receipt: when the query finds none, the old value is cleared,
    // not kept.
    if (q->IsEmpty()) Campo("VALOR_FRETE")->Clear();
    else Campo("VALOR_FRETE")->SetValue(q->Fields(0)->Value());
}

// ---- "Nota Fiscal Produtor" --------------------------------------------------------------

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::DBLookupComboBox1CloseUp(ui::Component*) {
    if (!MainTable) return;  // no row being edited (the window opened alone)
    const std::int64_t modelo = Campo("NP_MODELO_DOCUMENTO_FISCAL")->AsInteger();
    // Model 5 is the only one with an access key, so it opens that edit and moves the focus there.
    if (modelo == 5) {
        Trava(DBEdit10ChaveAcesso, false);
        Campo("ESPECIE")->SetAsString("NFe");
        if (DBEdit10ChaveAcesso->CanFocus()) DBEdit10ChaveAcesso->SetFocus();
        return;
    }
    // The key is emptied before the edit is locked, since the user could not remove it afterwards.
    // Model 6 gives NF, 7 gives GTA and the rest NFP.
    Campo("CHAVE_ACESSO")->Clear();
    Trava(DBEdit10ChaveAcesso, true);
    Campo("ESPECIE")->SetAsString(modelo == 6 ? "NF" : modelo == 7 ? "GTA" : "NFP");
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::DBEdit2Enter(ui::Component*) {
    if (!MainTable) return;  // no row being edited (the window opened alone)
    // Kept as a double, so DBEdit2Exit casts the new code the same way before comparing; whole
    // codes compare exactly up to 2^53.
    vPecuaristaOld = static_cast<double>(Campo("CODIGO_ENTIDADE")->AsInteger());
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::DBEdit2Exit(ui::Component*) {
    if (!MainTable) return;  // no row being edited (the window opened alone)
    const std::int64_t codigo = Campo("CODIGO_ENTIDADE")->AsInteger();
    // Code 0 means no rancher: the name is emptied and neither lookup runs.
    if (codigo == 0) {
        Campo("CLIENTE_FORNECEDOR")->SetAsString("");
        return;
    }
    auto pecuarista = NovaQuery(U_Nota_entrada_Detalhe_Documento_Referenciados_Novo_sql::Pecuarista);
    // The fixed 5 goes into CODIGO_ENTIDADE and the typed code into CODIGO_PECUARISTA.
    // SpeedButton3Click passes the same 5 as CODIGO_TIPO_ENTIDADE; keep the two equal, or the
    // search could offer codes this check refuses.
    pecuarista->ParamByName("CODIGO_ENTIDADE")->SetAsInteger(5);
    pecuarista->ParamByName("CODIGO_PECUARISTA")->SetAsInteger(codigo);
    pecuarista->Open();
    if (!pecuarista->IsEmpty()) {
        Campo("CLIENTE_FORNECEDOR")->SetAsString(pecuarista->FieldByName("NOME")->AsString());
        // SpeedButton12Click and DBEdit3Exit depend on this id to tie a rural property to its
        // rancher.
        Campo("NP_ID_ENTIDADE")->SetAsInteger(pecuarista->FieldByName("ID_ENTIDADE")->AsInteger());
    } else {
        ui::MessageDlg("O Código selecionado não é um pecuarista válido! ", ui::mtInformation, {ui::mbOK});
        if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
        Campo("CLIENTE_FORNECEDOR")->Clear();
    }
    // A property is proposed only on a new row and only for a changed code, so a stored row keeps
    // its property and a second pass over the same code does not replace the one the user picked.
    if (MainTable->State() != db::DataSetState::Insert || static_cast<double>(codigo) == vPecuaristaOld) return;
    auto propriedade = NovaQuery(U_Nota_entrada_Detalhe_Documento_Referenciados_Novo_sql::PrimeiraPropriedade);
    propriedade->ParamByName("CODIGO_PECUARISTA")->SetAsInteger(codigo);
    propriedade->Open();
    if (!propriedade->IsEmpty()) {
        // The first property found is only a starting value; the user can choose another through
        // DBEdit3.
        Campo("NP_ID_PROPRIEDADE_RURAL")->SetAsInteger(propriedade->FieldByName("ID_PROPRIEDADE_RURAL")->AsInteger());
        Campo("DESC_PROPRIEDADE_RURAL")->SetAsString(propriedade->FieldByName("DESCRICAO")->AsString());
    } else {
        ui::MessageDlg("Não existe Propriedade Rural cadastrada para o Pecuarista! ", ui::mtInformation, {ui::mbOK});
        if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
        Campo("CLIENTE_FORNECEDOR")->Clear();
        Campo("DESC_PROPRIEDADE_RURAL")->Clear();
        Campo("NP_ID_PROPRIEDADE_RURAL")->Clear();
    }
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::SpeedButton3Click(ui::Component*) {
    // The last arguments are ResultField 1, operador 3 and campoPadrao 2. Only this search and the
    // property search give the last two; the others use the defaults.
    b_pesquisaClick(DBEdit2, U_Nota_entrada_Detalhe_Documento_Referenciados_Novo_sql::PesquisaPecuarista,
                    {{"CODIGO_TIPO_ENTIDADE", Variant(std::int64_t{5})}}, nullptr, 1, 3, 2);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::SpeedButton12Click(ui::Component*) {
    b_pesquisaClick(DBEdit3, U_Nota_entrada_Detalhe_Documento_Referenciados_Novo_sql::PesquisaPropriedade,
                    {{"ID_ENTIDADE", Variant(Campo("NP_ID_ENTIDADE")->AsInteger())}}, nullptr, 1, 3, 2);
}

// Without a property id there is nothing to describe, and the text shown is left as it is.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::DBEdit3Exit(ui::Component*) {
    if (!MainTable || Campo("NP_ID_PROPRIEDADE_RURAL")->IsNull()) return;
    auto q = NovaQuery(U_Nota_entrada_Detalhe_Documento_Referenciados_Novo_sql::DescricaoPropriedade);
    q->ParamByName("ID_PROPRIEDADE_RURAL")->SetAsInteger(Campo("NP_ID_PROPRIEDADE_RURAL")->AsInteger());
    q->ParamByName("ID_ENTIDADE")->SetAsInteger(Campo("NP_ID_ENTIDADE")->AsInteger());
    q->Open();
    // A property of another entity has no description here.
    Campo("DESC_PROPRIEDADE_RURAL")->SetAsString(q->IsEmpty() ? std::string() : q->Fields(0)->AsString());
}

// ---- "CT-e" ------------------------------------------------------------------------------

std::int64_t TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::EntidadeDaNota() const {
    if (!cabecalho_) return 0;
    auto q = NovaQuery(U_Nota_entrada_Detalhe_Documento_Referenciados_Novo_sql::EntidadeDaNota);
    q->ParamByName("CODIGO_FORNECEDOR")->SetAsInteger(cabecalho_->FieldByName("CODIGO_FORNECEDOR")->AsInteger());
    q->ParamByName("CODIGO_CLIENTE")->SetAsInteger(cabecalho_->FieldByName("CODIGO_CLIENTE")->AsInteger());
    q->Open();
    return q->IsEmpty() ? 0 : q->Fields(0)->AsInteger();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::spbBuscaCTeClick(ui::Component*) {
    b_pesquisaClick(edtNumeroCTe, U_Nota_entrada_Detalhe_Documento_Referenciados_Novo_sql::PesquisaCTe,
                    {{"ID_ENTIDADE", Variant(EntidadeDaNota())}, {"SEQUENCIAL_NOTA_ENTRADA", Variant(ChaveNota())}},
                    nullptr, 1);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edtNumeroCTeEnter(ui::Component*) {
    // Compares the text in the edit, not a field of the row, so it needs no row to be open.
    seq_anterior = edtNumeroCTe->Text();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edtNumeroCTeExit(ui::Component*) {
    if (!MainTable) return;  // no row being edited (the window opened alone)
    seq_atual = edtNumeroCTe->Text();
    if (seq_atual == seq_anterior) return;
    // The number alone does not identify a CT-e; the lookup goes by ID_CTE. If either is missing,
    // the data of the former document is cleared.
    if (core::Trim(seq_atual).empty() || Campo("ID_CTE")->IsNull()) {
        for (const char* c : {"SERIE", "ESPECIE", "CHAVE_ACESSO", "DATA_EMISSAO", "TIPO"}) Campo(c)->Clear();
        return;
    }
    auto q = NovaQuery(U_Nota_entrada_Detalhe_Documento_Referenciados_Novo_sql::CTeDaNota);
    q->ParamByName("ID_CTE")->SetAsInteger(Campo("ID_CTE")->AsInteger());
    q->ParamByName("ID_ENTIDADE")->SetAsInteger(EntidadeDaNota());
    q->ParamByName("SEQ_NOTA_ENTRADA")->SetAsInteger(ChaveNota());
    q->Open();
    if (q->IsEmpty()) return;
    Campo("CLIENTE_FORNECEDOR")->SetAsString(q->FieldByName("NOME")->AsString());
    for (const char* c : {"NUMERO_DOCUMENTO", "SERIE", "ESPECIE", "CHAVE_ACESSO", "DATA_EMISSAO"})
        Campo(c)->SetValue(q->FieldByName(c)->Value());
    // Marks the row as a CT-e; the clearing branch above removes this mark together with the
    // document's data.
    Campo("TIPO")->SetAsString("C");
}

// ---- saving --------------------------------------------------------------------------------

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::B_GravaClick(ui::Component* Sender) {
    // Kind and key are read before the save, so the cleanup does not depend on what the save does
    // to the header or the form.
    const std::string tipo = Tipo();
    const std::int64_t nota = ChaveNota();
    TF_DetailGrid5::B_GravaClick(Sender);
    // Rows of the other kinds carry no outgoing invoice by nature, so running the delete for them
    // would remove valid rows.
    if (tipo != "NS") return;
    // The outgoing-invoice kind keeps only rows that carry an outgoing invoice (a load list's
    // save posts one without).
    auto q = NovaQuery(U_Nota_entrada_Detalhe_Documento_Referenciados_Novo_sql::ExcluiSemNotaSaida);
    // The delete is bound to the invoice and not to the row just saved, so it must run after the
    // save has posted that row.
    q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(nota);
    q->ExecSQL();
}

// Saves the current row and goes on to another in the same window.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::B_NovoClick(ui::Component* Sender) {
    // Moving the focus to the tab's first edit makes the edit being left run its exit handler, so
    // what was just typed is processed before the save.
    if (ts_nota_entrada->TabVisible() && edt_fornecedor_cliente_ne->Enabled() && edt_fornecedor_cliente_ne->CanFocus())
        edt_fornecedor_cliente_ne->SetFocus();
    else if (ts_nota_saida->TabVisible() && edt_romaneio_ns->Enabled() && edt_romaneio_ns->CanFocus())
        edt_romaneio_ns->SetFocus();
    else if (TabNFP->TabVisible() && edtforn->Enabled() && edtforn->CanFocus())
        edtforn->SetFocus();
    // Must come before Grava, since exit handlers fill fields and links that belong to the row
    // being saved.
    ExecutaOnExit();
    Grava();
    // When the form is set to close after saving, no further row is started.
    if (fechaAposGravar) {
        Close();
        return;
    }
    Novo();
    // Prepares the new row as if the form had just been opened: tabs, locks, cleared fields,
    // defaults and focus. It needs the row from Novo, as it branches on the state of MainTable.
    FormShow(Sender);
}
