/*
 * Keeps the list of documents related to a purchase invoice and writes its rows. Abre and each
 * command end in Atualiza, which reads the list again and frees the document kind and the
 * apportionment flag only while it is empty. Adding or changing goes through a modal-life editor
 * created by Edita; the dataset handlers reach back into that editor's active page and typed
 * values to decide what a row becomes. BeforePost is the gate: it resolves the typed number to an
 * invoice key, refuses duplicates, checks the apportioned value and then the producer-invoice
 * data. The header query is shared state, supplying the invoice key, the kind and the flag.
 */
#include "purchasing/invoice/DocumentosRelacionados.h"

#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/invoice/DocumentosRelacionados.sql.h"
#include "purchasing/invoice/LinhasSql.h"
#include "purchasing/invoice/Recusas.h"
#include "purchasing/invoice/editors/U_Nota_entrada_Detalhe_Documento_Referenciados_Novo.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"
#include "shell/GlobalValidacoes.h"

namespace {

// Shows the text and leaves by exception, so callers write no return after it: a later check runs
// only when the earlier ones passed, and a BeforePost that calls it stops the post.
[[noreturn]] void InformaEAborta(const std::string& texto) {
    ui::MessageDlg(texto, ui::mtInformation, {ui::mbOK});
    core::Abort();
}

bool CabecalhoEmEdicao(const db::DataSet& d) {
    return d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert;
}

// A text of the row as a bound value: blank binds null (the statement then ignores it).
void LigaTextoOuNulo(db::Query& q, const char* nome, const std::string& valor) {
    db::Param* p = q.ParamByName(nome);
    if (core::Trim(valor).empty()) {
        // A null goes through no typed setter, so the type and the bound mark are given by hand.
        p->Clear();
        p->SetDataType(db::FieldType::String);
        p->SetBound(true);
    } else {
        p->SetAsString(core::Trim(valor));
    }
}

}  // namespace

// The context is moved into contexto_ in the initialiser list, so the body must read contexto_ and
// not the parameter, which is already emptied.
TDocumentosRelacionados::TDocumentosRelacionados(ui::Component* dono, ui::WinControl* pagina,
                                                 TContextoDocumentosRelacionados contexto)
    : contexto_(std::move(contexto)) {
    CriaComponentes(this, dono, pagina);
    compras::CarregaSql(UPD_DocumentosRelacionados->InsertSQL(),
                        DocumentosRelacionados_sql::UPD_DocumentosRelacionados_InsertSQL);
    compras::CarregaSql(UPD_DocumentosRelacionados->ModifySQL(),
                        DocumentosRelacionados_sql::UPD_DocumentosRelacionados_ModifySQL);
    for (ui::GridColumn* c : {colRateio, colValorDocumento, colValorFrete})
        c->SetFooter(ui::FooterKind::Sum, " ,0.00;- ,0.00");
    // The kind and the flag are edited straight in the header's record, which is why the other
    // methods read them from header fields and not from the controls.
    dbcomboTipo->SetDataSource(contexto_.dsCabecalho);
    checkRateioManual->SetDataSource(contexto_.dsCabecalho);
}

TDocumentosRelacionados::~TDocumentosRelacionados() = default;

void TDocumentosRelacionados::Abre() {
    // Opened once, and before Atualiza, because dbcomboTipoCloseUp falls back on this list's
    // current record when the header has no kind yet.
    if (!Q_TipoDocRelacionados->Active()) Q_TipoDocRelacionados->Open();
    // The screen state has just locked or freed the page (the category's manual typing, the
    // invoice's situation): the kind and the flag follow it too.
    permitido_ = b_addDocumentosRelacionados->Enabled();
    Atualiza();
    // Atualiza reaches this handler only for an empty list; called here, it also sets the
    // apportionment column when the invoice already has documents.
    checkRateioManualClick(checkRateioManual);
}

// After each command: the kind and the apportionment flag change only while the list is empty.
void TDocumentosRelacionados::Atualiza() {
    // Closed first, so that the reopening runs with the key of the header's present invoice.
    q_DocumentosRelacionados->Close();
    q_DocumentosRelacionados->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(Chave());
    q_DocumentosRelacionados->Open();
    const bool vazia = q_DocumentosRelacionados->IsEmpty();
    dbcomboTipo->SetEnabled(vazia && permitido_);
    checkRateioManual->SetEnabled(vazia && permitido_);
    // With rows in the list the kind is locked, so its consequences are worked out again only when
    // there are none.
    if (vazia) dbcomboTipoCloseUp(dbcomboTipo);
}

// Applies the consequences of the document kind: a blank header kind counts as the current one of
// the kinds list. Manual apportionment belongs to "NE" alone. For example, going from "NE" to "NS"
// with the flag at 1 hides and disables the check box, sets the flag to 0 and, through the last
// call, hides the apportionment column.
void TDocumentosRelacionados::dbcomboTipoCloseUp(ui::Component*) {
    std::string codigo = Cabecalho("TIPO_DOCUMENTOS_RELACIONADOS")->AsString();
    if (codigo.empty() && Q_TipoDocRelacionados->Active() && !Q_TipoDocRelacionados->IsEmpty())
        codigo = Q_TipoDocRelacionados->FieldByName("CODIGO")->AsString();
    const bool entrada = codigo == "NE";
    checkRateioManual->SetVisible(entrada);
    if (!entrada) {
        checkRateioManual->SetEnabled(false);
        // The flag is written only while the header is in edit or insert, and only when it differs
        // from 0, so merely showing an invoice does not alter its record.
        if (CabecalhoEmEdicao(*contexto_.cabecalho) && Cabecalho("RATEIO_MANUAL")->AsInteger() != 0)
            Cabecalho("RATEIO_MANUAL")->SetAsInteger(0);
    } else {
        // The list may still be closed when the kind is handled, hence the test for an open
        // dataset before asking whether it is empty.
        checkRateioManual->SetEnabled(permitido_ && q_DocumentosRelacionados->Active() &&
                                      q_DocumentosRelacionados->IsEmpty());
    }
    auto q = NovaQuery(DocumentosRelacionados_sql::FechamentoFreteFaturamento);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(Cabecalho("CODIGO_EMPRESA")->AsInteger());
    q->Open();
    const bool fechamentoFaturamento = !q->IsEmpty() && q->Fields(0)->AsInteger() == 1;
    // The freight column needs three things at once: kind "NS", a header marked as freight, and a
    // company whose setting reads 1. A company without a row counts as not having the setting.
    colValorFrete->SetVisible(codigo == "NS" && Cabecalho("EH_FRETE")->AsInteger() == 1 && fechamentoFaturamento);
    checkRateioManualClick(checkRateioManual);
}

// Goes by the header field, not by the check box, so it gives the right answer when called from
// code as well as from a click.
void TDocumentosRelacionados::checkRateioManualClick(ui::Component*) {
    colRateio->SetVisible(Cabecalho("RATEIO_MANUAL")->AsInteger() == 1);
}

void TDocumentosRelacionados::q_DocumentosRelacionadosAfterOpen(db::DataSet* DataSet) {
    for (const char* c : {"VALOR_TOTAL", "VALOR_FRETE", "VALOR_RATEIO"})
        DataSet->FieldByName(c)->SetDisplayFormat("0.00");
    // The groups of the mask add up to the 44 digits of an access key: 2 + 4 + 14 + 2 + 3 + 9 + 9
    // + 1. The third group, shaped as a CNPJ, is the issuer that ValidaNotaProdutor compares.
    DataSet->FieldByName("CHAVE_ACESSO")->SetEditMask("99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_");
}

// ---- commands ------------------------------------------------------------------------------

void TDocumentosRelacionados::PreparaCabecalho(bool sempre) {
    db::Query& c = *contexto_.cabecalho;
    if (!CabecalhoEmEdicao(c)) {
        // With sempre false a header that is only being browsed is left as it is; with true it is
        // put in edit and saved too.
        if (!sempre) return;
        c.Edit();
    }
    // Saving comes before the editor opens, so a header still being inserted is handed to the
    // form's save before document rows refer to its key.
    if (contexto_.gravaCabecalho) contexto_.gravaCabecalho();
    // The save may leave the header in browse; it goes back to edit so that the clerk can carry on
    // with the invoice.
    if (!CabecalhoEmEdicao(c)) c.Edit();
}

// Runs the editor for one row, new or existing, and then refreshes the list. An exception from the
// editor skips the refresh but not the release, which the local struct's destructor does on every
// way out.
void TDocumentosRelacionados::Edita(bool novo) {
    struct Libera {
        TDocumentosRelacionados* p;
        ~Libera() {
            ui::Free(p->F_Nota_entrada_Detalhe_Documento_Referenciados_Novo);
            // Other methods test this pointer to learn whether an editor is open, so it must not
            // outlive the object.
            p->F_Nota_entrada_Detalhe_Documento_Referenciados_Novo = nullptr;
        }
    } libera{this};
    // The pointer is set before the editor receives the dataset, because BeforePost and
    // verificaNotaRelacionada read the active page through it.
    F_Nota_entrada_Detalhe_Documento_Referenciados_Novo =
        new TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo(ui::Application, contexto_.cabecalho);
    if (novo) F_Nota_entrada_Detalhe_Documento_Referenciados_Novo->NovoRegistro(q_DocumentosRelacionados);
    else F_Nota_entrada_Detalhe_Documento_Referenciados_Novo->AlteraRegistro(q_DocumentosRelacionados);
    Atualiza();
}

void TDocumentosRelacionados::b_addDocumentosRelacionadosClick(ui::Component*) {
    // The lock is tested here as well, so a call that does not come from the button itself obeys
    // it.
    if (!b_addDocumentosRelacionados->Enabled()) return;
    PreparaCabecalho(false);
    Edita(true);
}

void TDocumentosRelacionados::B_modificaRefClick(ui::Component*) {
    if (!B_modificaRef->Enabled() || !q_DocumentosRelacionados->Active() || q_DocumentosRelacionados->IsEmpty())
        return;
    if (Linha("TIPO")->AsString() == "Inconsistência" && CabecalhoEmEdicao(*contexto_.cabecalho))
        compras::Aviso("Operação Não Permitida! Não é possível alterar este registro pois não foi encontrado no "
                       "sistema após a importação!Por favor, exclua e lance-o novamente!");
    // Unlike adding, changing a row always puts the header in edit, even if it was only being
    // browsed.
    PreparaCabecalho(true);
    Edita(false);
}

// Deletes by the row's key with a statement of its own, not through the dataset, so the list shows
// the result only after Atualiza. Removing the last document frees the kind and the flag again.
void TDocumentosRelacionados::b_delDocumentosRelacionadosClick(ui::Component*) {
    if (!b_delDocumentosRelacionados->Enabled() || !q_DocumentosRelacionados->Active() ||
        q_DocumentosRelacionados->IsEmpty())
        return;
    if (ui::MessageDlg("Confirma exclusão do registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    auto q = NovaQuery(DocumentosRelacionados_sql::ExcluiDocumento);
    q->ParamByName("ID_NOTA_ENTRADA_DOCUMENTOS")->SetAsInteger(Linha("ID_NOTA_ENTRADA_DOCUMENTOS")->AsInteger());
    q->ExecSQL();
    Atualiza();
}

// ---- the row -------------------------------------------------------------------------------

void TDocumentosRelacionados::q_DocumentosRelacionadosAfterInsert(db::DataSet* DataSet) {
    // The key is taken at insert and not at post, so validaValorRateioDocRel already has one to
    // pass for a row that is not stored yet. A cancelled insert leaves a gap in the sequence.
    DataSet->FieldByName("ID_NOTA_ENTRADA_DOCUMENTOS")
        ->SetAsInteger(ProximaSequencia("KORVA_MAT.SQ_NOTA_ENTRADA_DOCUMENTOS"));
    // Under manual apportionment the row starts with what is still pending, which the clerk may
    // change.
    if (Cabecalho("RATEIO_MANUAL")->AsInteger() == 1)
        DataSet->FieldByName("VALOR_RATEIO")->SetAsFloat(retornaValorPendenteRel());
    if (Cabecalho("TIPO_DOCUMENTOS_RELACIONADOS")->AsString() != "NP") return;
    // A producer invoice typed by hand starts as the header's breeder and property.
    DataSet->FieldByName("ESPECIE")->SetAsString("NFP");
    // FindField gives null when the header query has no such column, and the description then
    // becomes an empty text.
    db::Field* descricaoCabecalho = contexto_.cabecalho->FindField("DESC_PROPRIEDADE_RURAL");
    // Breeder and property are proposed only as a pair; with either one missing the clerk starts
    // from blank fields.
    if (Cabecalho("CODIGO_FORNECEDOR")->IsNull() || Cabecalho("ID_PROPRIEDADE_RURAL")->IsNull()) {
        for (const char* c : {"CODIGO_FORNECEDOR", "CLIENTE_FORNECEDOR", "NP_ID_PROPRIEDADE_RURAL", "DESC_PROPRIEDADE_RURAL"})
            DataSet->FieldByName(c)->Clear();
    } else {
        DataSet->FieldByName("CODIGO_ENTIDADE")->SetAsInteger(Cabecalho("CODIGO_FORNECEDOR")->AsInteger());
        DataSet->FieldByName("CLIENTE_FORNECEDOR")->SetAsString(Cabecalho("RAZAO_SOCIAL_FORNECEDOR")->AsString());
        DataSet->FieldByName("NP_ID_PROPRIEDADE_RURAL")->SetAsInteger(Cabecalho("ID_PROPRIEDADE_RURAL")->AsInteger());
        DataSet->FieldByName("DESC_PROPRIEDADE_RURAL")
            ->SetAsString(descricaoCabecalho ? descricaoCabecalho->AsString() : std::string());
    }
    // Copied as a variant so that a header without an issue date leaves the row's date null, which
    // ValidaNotaProdutor later refuses.
    DataSet->FieldByName("DATA_EMISSAO")->SetValue(Cabecalho("DATA_EMISSAO")->Value());
    DataSet->FieldByName("TIPO")->SetAsString("P");
    DataSet->FieldByName("NP_MODELO_DOCUMENTO_FISCAL")->SetAsInteger(4);
}

// The value still to be apportioned, never below zero: a pending 400.00 gives 400, while -50.00,
// an empty result or a null gives 0. A row left at 0 is refused by BeforePost while the flag is
// on.
double TDocumentosRelacionados::retornaValorPendenteRel() {
    auto q = NovaQuery(DocumentosRelacionados_sql::ValorPendenteRateio);
    q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(Chave());
    q->Open();
    if (q->IsEmpty() || q->Fields(0)->IsNull()) return 0;
    const core::Currency pendente = q->Fields(0)->AsCurrency();
    return pendente > core::Currency() ? pendente.ToDouble() : 0;
}

// Adds the value now in the row to the query's sum, which receives this row's key. With an invoice
// of 1,000.00 and 600.00 in the query, a row of 450.00 makes 1,050.00 and is refused; reaching the
// total exactly is accepted.
void TDocumentosRelacionados::validaValorRateioDocRel() {
    auto q = NovaQuery(DocumentosRelacionados_sql::RateioOutrosDocumentos);
    q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(Chave());
    q->ParamByName("ID_NOTA_ENTRADA_DOCUMENTOS")->SetAsInteger(Linha("ID_NOTA_ENTRADA_DOCUMENTOS")->AsInteger());
    q->Open();
    // Cents compared exactly: 600.00 + 400.00 equals an invoice of 1,000.00.
    const core::Currency soma = Linha("VALOR_RATEIO")->AsCurrency() + q->Fields(0)->AsCurrency();
    if (Cabecalho("VALOR_TOTAL")->AsCurrency() < soma)
        compras::Erro("Atenção! O valor do Rateio dos documentos referenciados de Entrada R$ " +
                      core::FloatToStr(soma.ToDouble()) + " ultrapassou o valor da nota Fiscal R$ " +
                      Cabecalho("VALOR_TOTAL")->AsString() + "! Por Favor Verifique!");
}

// True when the invoice may be related. The editor's active page picks the incoming or outgoing
// query; without an editor the outgoing one is used. The message is shown here, so callers only
// have to abort.
bool TDocumentosRelacionados::verificaNotaRelacionada(std::int64_t nota_relacionada) {
    auto* ed = F_Nota_entrada_Detalhe_Documento_Referenciados_Novo;
    const bool entrada = ed && ed->pc_Notas->ActivePage() == ed->ts_nota_entrada;
    auto q = NovaQuery(entrada ? DocumentosRelacionados_sql::JaRelacionadaEntrada
                               : DocumentosRelacionados_sql::JaRelacionadaSaida);
    q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(Chave());
    q->ParamByName("NOTA")->SetAsInteger(nota_relacionada);
    q->Open();
    if (q->Fields(0)->AsInteger() == 0) return true;
    ui::MessageDlg("Documento já relacionado!", ui::mtInformation, {ui::mbOK});
    return false;
}

// Finds the key of the invoice typed by number, series and species, or returns -1 after telling
// the clerk why. The refusals run from not found, through ambiguous, to the invoice itself and its
// situation; callers must test for -1 before using the key.
std::int64_t TDocumentosRelacionados::sequencial_nota(TTipo_Nota tipo_nota) {
    const bool saida = tipo_nota == TTipo_Nota::tn_Saida;
    auto q = NovaQuery(saida ? DocumentosRelacionados_sql::NotaSaidaDigitada
                             : DocumentosRelacionados_sql::NotaEntradaDigitada);
    q->ParamByName("NUMERO_DOCUMENTO")->SetAsInteger(Linha("NUMERO_DOCUMENTO")->AsInteger());
    LigaTextoOuNulo(*q, "SERIE", Linha("SERIE")->AsString());
    LigaTextoOuNulo(*q, "ESPECIE", Linha("ESPECIE")->AsString());
    // An outgoing invoice is narrowed by its load list, an incoming one by the counterpart's
    // document.
    if (saida) {
        db::Param* r = q->ParamByName("SEQUENCIAL_ROMANEIO");
        if (Linha("SEQUENCIAL_ROMANEIO")->IsNull()) {
            r->Clear();
            r->SetDataType(db::FieldType::Integer);
            r->SetBound(true);
        } else {
            r->SetAsInteger(Linha("SEQUENCIAL_ROMANEIO")->AsInteger());
        }
    } else {
        // A blank CNPJ matches any counterpart.
        LigaTextoOuNulo(*q, "CGC", Linha("CODIGO_FORNECEDOR")->AsString());
    }
    q->Open();
    const std::string nome = saida ? "saída" : "entrada";
    const auto recusa = [](const std::string& texto) {
        ui::MessageDlg(texto, ui::mtInformation, {ui::mbOK});
        return std::int64_t{-1};
    };
    if (q->IsEmpty())
        return recusa("A nota de " + nome + " informada não foi localizada. Por favor, verifique os dados!");
    // Several matches are not resolved by taking the first: the clerk is sent to the search
    // button, which can point at one invoice.
    if (q->FieldByName("QUANTIDADE")->AsInteger() > 1)
        return recusa("Existe mais de uma nota de " + nome + " cadastrada com os parametros informados. \n"
                      "Por favor, localize a nota desejada pelo botão de pesquisa!");
    const std::int64_t chave = q->Fields(0)->AsInteger();
    // Only an incoming invoice can be the one being edited; an outgoing invoice with the same key
    // number is a different document, so it is not compared.
    if (!saida && chave == Chave())
        return recusa(
            "Operação não permitida! A Nota Fiscal que está sendo editada não pode ser relacionada a ela mesma!");
    const std::string situacao = q->FieldByName("SITUACAO")->AsString();
    // Only the first letter of the situation counts, and a blank situation passes; the emptiness
    // test must come first because the letter is read by index.
    if (!situacao.empty() && (situacao[0] == 'C' || situacao[0] == 'R'))
        return recusa("Operação não permitida! Nota Fiscal Cancelada ou Denegada!");
    return chave;
}

// Every outgoing invoice of the load list still free, one row each, inside the editor's save;
// a transshipment's rows carry its master load list.
void TDocumentosRelacionados::RelacionaRomaneio() {
    auto notas = NovaQuery(DocumentosRelacionados_sql::NotasDoRomaneio);
    notas->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(Linha("SEQUENCIAL_ROMANEIO")->AsInteger());
    notas->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(Chave());
    notas->Open();
    // Nothing to relate aborts the post instead of ending in a save that added no invoice.
    if (notas->IsEmpty()) InformaEAborta("Não existem notas disponíveis para o romaneio informado!");
    auto insere = NovaQuery(DocumentosRelacionados_sql::Q_InsereNotasRomaneioRef);
    for (notas->First(); !notas->Eof(); notas->Next()) {
        // Both conditions are needed. A row of load list 20 with master 10 stores 10 if it is
        // marked as transshipment, and 20 if it is not.
        const bool transbordo = !notas->FieldByName("SEQUENCIAL_ROMANEIO_MESTRE")->IsNull() &&
                                notas->FieldByName("TRANSBORDO_CARGA")->AsInteger() == 1;
        // Each inserted row takes its own key from the sequence, since these rows do not pass
        // through AfterInsert.
        insere->ParamByName("ID_NOTA_ENTRADA_DOCUMENTOS")
            ->SetAsInteger(ProximaSequencia("KORVA_MAT.SQ_NOTA_ENTRADA_DOCUMENTOS"));
        insere->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(Chave());
        insere->ParamByName("NOTA_SAIDA_RELACIONADA")
            ->SetAsInteger(notas->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsInteger());
        insere->ParamByName("SEQUENCIAL_ROMANEIO")
            ->SetAsInteger(notas->FieldByName(transbordo ? "SEQUENCIAL_ROMANEIO_MESTRE" : "SEQUENCIAL_ROMANEIO")
                               ->AsInteger());
        insere->ExecSQL();
    }
    // The rows went in by statement rather than through the editor's dataset, so the editor is
    // told to close once its save is done.
    if (F_Nota_entrada_Detalhe_Documento_Referenciados_Novo)
        F_Nota_entrada_Detalhe_Documento_Referenciados_Novo->fechaAposGravar = true;
}

// Completes and checks the row before it is stored. The editor's active page decides the kind:
// incoming "E", outgoing "S", otherwise a row with a producer invoice key becomes "R" and other
// rows keep the kind they have. Apportionment and producer checks follow for whichever kind
// resulted.
void TDocumentosRelacionados::q_DocumentosRelacionadosBeforePost(db::DataSet* DataSet) {
    auto* ed = F_Nota_entrada_Detalhe_Documento_Referenciados_Novo;
    DataSet->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(Chave());
    const bool novo = DataSet->State() == db::DataSetState::Insert;
    if (ed && ed->pc_Notas->ActivePage() == ed->ts_nota_entrada) {
        if (core::Trim(ed->edt_numero_nota_ne->Text()).empty() && ed->nota_entrada_relacionada.IsNull())
            InformaEAborta("Operação não permitida! Uma nota de entrada deve ser informada!");
        // A key the editor already holds is used as it is; the typed number is looked up only when
        // there is none, and the key found is kept in the editor.
        if (ed->nota_entrada_relacionada.IsNull()) {
            const std::int64_t chave = sequencial_nota(TTipo_Nota::tn_Entrada);
            if (chave == -1) core::Abort();
            ed->nota_entrada_relacionada = Variant(chave);
        }
        const std::int64_t chave = ed->nota_entrada_relacionada.AsInteger();
        // A changed row keeps the incoming invoice it was stored with, so neither the duplicate
        // check nor the key assignment below applies to it.
        if (novo && !verificaNotaRelacionada(chave)) core::Abort();
        DataSet->FieldByName("TIPO")->SetAsString("E");
        if (novo) DataSet->FieldByName("NOTA_ENTRADA_RELACIONADA")->SetAsInteger(chave);
        DataSet->FieldByName("NOTA_SAIDA_RELACIONADA")->Clear();  // stored NULL for 0
    } else if (ed && ed->pc_Notas->ActivePage() == ed->ts_nota_saida) {
        const bool romaneio = !core::Trim(ed->edt_romaneio_ns->Text()).empty();
        const bool numero = !core::Trim(ed->edt_numero_nota_ns->Text()).empty();
        if (!romaneio && !numero)
            InformaEAborta("Operação não permitida! Um romaneio ou uma nota de saída deve ser informada!");
        // A load list alone relates its free invoices together. When a number is typed as well,
        // the number leads to one invoice and the load list only helps to find it.
        if (romaneio && !numero) {
            RelacionaRomaneio();
        } else {
            if (ed->nota_saida_relacionada.IsNull()) {
                const std::int64_t chave = sequencial_nota(TTipo_Nota::tn_Saida);
                if (chave == -1) core::Abort();
                ed->nota_saida_relacionada = Variant(chave);
            }
            const std::int64_t chave = ed->nota_saida_relacionada.AsInteger();
            // Also for a row being changed: one outgoing invoice is related once.
            if (!verificaNotaRelacionada(chave)) core::Abort();
            DataSet->FieldByName("TIPO")->SetAsString("S");
            DataSet->FieldByName("NOTA_SAIDA_RELACIONADA")->SetAsInteger(chave);
            DataSet->FieldByName("NOTA_ENTRADA_RELACIONADA")->Clear();  // stored NULL for 0
        }
    } else if (!DataSet->FieldByName("ID_NOTA_FISCAL_PRODUTOR")->IsNull()) {
        // A producer invoice with its cattle reception (the CT-e and typed pages set their kind).
        DataSet->FieldByName("TIPO")->SetAsString("R");
        DataSet->FieldByName("NOTA_ENTRADA_RELACIONADA")->Clear();
        DataSet->FieldByName("NOTA_SAIDA_RELACIONADA")->Clear();
    }
    // Manual apportionment makes the value compulsory: zero is refused first, then the sum is held
    // against the invoice total.
    if (Cabecalho("RATEIO_MANUAL")->AsInteger() == 1) {
        if (DataSet->FieldByName("VALOR_RATEIO")->AsCurrency() == core::Currency())
            compras::Erro("Atenção! Quando a opção Rateio Manual estiver selecionada para os documentos referenciados "
                          "é obrigatório preencher o Valor de Rateio!");
        validaValorRateioDocRel();
    }
    // Outside kind "NP" the property and the fiscal model have no meaning in the row, so they are
    // emptied before it is stored and the producer checks are skipped.
    if (Cabecalho("TIPO_DOCUMENTOS_RELACIONADOS")->AsString() != "NP") {
        DataSet->FieldByName("NP_ID_PROPRIEDADE_RURAL")->Clear();
        DataSet->FieldByName("NP_MODELO_DOCUMENTO_FISCAL")->Clear();
        return;
    }
    ValidaNotaProdutor(*DataSet);
}

// The typed producer invoice, in the order the clerk fills it: the breeder's property, the
// document's data, and an NF-e's key against the property's document and the row.
void TDocumentosRelacionados::ValidaNotaProdutor(db::DataSet& linha) {
    auto campo = [&](const char* nome) { return linha.FieldByName(nome); };
    // A text of spaces counts as missing, which a null test alone would let through.
    auto vazio = [&](const char* nome) { return campo(nome)->IsNull() || core::Trim(campo(nome)->AsString()).empty(); };
    {
        auto q = NovaQuery(DocumentosRelacionados_sql::PropriedadeDoPecuarista);
        q->ParamByName("CODIGO_ENTIDADE")->SetAsInteger(campo("CODIGO_ENTIDADE")->AsInteger());
        q->ParamByName("ID_PROPRIEDADE_RURAL")->SetAsInteger(campo("NP_ID_PROPRIEDADE_RURAL")->AsInteger());
        q->Open();
        // A property that does not go with the breeder is also cleared from the row, so the clerk
        // has to choose one again.
        if (q->Fields(0)->AsInteger() == 0) {
            campo("NP_ID_PROPRIEDADE_RURAL")->Clear();
            InformaEAborta("Propriedade Rural inválida para o Pecuarista informado ! ");
        }
    }
    if (campo("NP_MODELO_DOCUMENTO_FISCAL")->IsNull()) InformaEAborta("O modelo do documento fiscal deve ser informado ! ");
    if (vazio("ESPECIE")) InformaEAborta("A Espécie deve ser informada ! ");
    if (campo("NUMERO_DOCUMENTO")->IsNull()) InformaEAborta("O número do documento fiscal deve ser informado ! ");
    if (vazio("SERIE")) InformaEAborta("A Série deve ser informada ! ");
    if (campo("CODIGO_ENTIDADE")->IsNull()) InformaEAborta("O Pecuarista deve ser informado ! ");
    if (campo("NP_ID_PROPRIEDADE_RURAL")->IsNull()) InformaEAborta("A Propriedade Rural deve ser informada ! ");
    if (campo("DATA_EMISSAO")->IsNull()) InformaEAborta("A Data de Emissão deve ser informada ! ");
    // The remaining checks concern the access key, which only the species "NFe" requires; the
    // comparison is exact, capitals included.
    if (campo("ESPECIE")->AsString() != "NFe") return;
    if (campo("CHAVE_ACESSO")->IsNull())
        InformaEAborta("A chave de acesso deve ser informada quando espécie for NFe! ");
    auto q = NovaQuery(DocumentosRelacionados_sql::DocumentoDaPropriedade);
    q->ParamByName("ID_PROPRIEDADE_RURAL")->SetAsInteger(campo("NP_ID_PROPRIEDADE_RURAL")->AsInteger());
    q->Open();
    std::string documento;
    // The first document with digits wins, in this order: the property's CNPJ, the breeder's
    // document, the entity's. If the property has no row the text stays empty.
    for (const char* c : {"CNPJ_PROPRIEDADE", "DOCUMENTO_PECUARISTA", "DOCUMENTO_ENTIDADE"}) {
        if (q->IsEmpty()) break;
        documento = SomenteNumeros(q->FieldByName(c)->AsString());
        if (!documento.empty()) break;
    }
    const std::string chave = SomenteNumeros(campo("CHAVE_ACESSO")->AsString());
    // The issuer takes places 7 to 20 of the key, hence offset 6 and length 14. A key shorter than
    // 20 digits is compared whole, which also avoids cutting beyond its end.
    const std::string emitente = chave.size() >= 20 ? chave.substr(6, 14) : chave;
    // A CPF sits in the key's fourteen places with three leading zeros.
    if (emitente != std::string(documento.size() < 14 ? 14 - documento.size() : 0, '0') + documento)
        compras::Erro("O CNPJ " + emitente +
                      " informado na chave de acesso diverge do CNPJ cadastrado na Propriedade rural ou Entidade " +
                      documento + " !");
    const int estado = q->IsEmpty() ? 0 : static_cast<int>(q->FieldByName("CODIGO_ORGAO_SEFAZ")->AsInteger());
    int serie = 0;
    core::TryStrToInt(core::Trim(campo("SERIE")->AsString()), serie);
    // The date the row stores, whoever typed it: the key is checked against what is written.
    std::string mensagens;
    ValidaChaveAcesso(chave, estado, documento, mensagens, "", static_cast<int>(campo("NUMERO_DOCUMENTO")->AsInteger()),
                      serie, 55, campo("DATA_EMISSAO")->AsDateTime());
    // ValidaChaveAcesso answers through this text: blank means the key agrees with the state,
    // issuer, number, series and date passed to it.
    if (!core::Trim(mensagens).empty()) compras::Erro(mensagens);
}
