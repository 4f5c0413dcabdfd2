/*
 * Opens, fills, checks, deletes and re-costs the items of a purchase invoice, and works out the
 * invoice's total from its header. It owns no form or dataset: the item query, the header, the
 * buttons and the shared flags are reached through c_, the context given at construction. The item
 * query holds its changes in a cache, so a row posted or deleted here is stored only once
 * ApplyUpdates has run inside a transaction, with CommitUpdates after the commit. Dataset events
 * give a new row its defaults and set display masks, and BeforePostItemEntrada either completes a
 * row or aborts its post. Header fields must be in edit before they are written, which is why the
 * methods test EmEdicao() or call Edit() first.
 */
#include "purchasing/invoice/ItensNotaEntrada.h"

#include <cmath>
#include <exception>
#include <utility>

#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "purchasing/EstadoImportacao.h"
#include "purchasing/invoice/ItensNotaEntrada.sql.h"
#include "shell/GlobalSessao.h"

namespace itens_sql = ItensNotaEntrada_sql;

namespace {

// A null field pointer counts as 0, so a looked-up field can be passed straight in without a test
// at each call.
double NumCampoNota(db::Field* f) { return f ? f->AsFloat() : 0; }

// An installation setting as a number; 0 when it is not set.
double ConfiguracaoNota(const char* coluna) {
    // Null and empty are both tested before the value is read as a number. A country that is not
    // set thus comes back as 0, which the callers take as "not 5860".
    const Variant v = LeConfiguracao(coluna);
    return v.IsNull() || v.IsEmpty() ? 0 : v.AsFloat();
}

// The type is declared before the value, so quantities go to the query as floats and not as whole
// numbers.
void ParamNumeroNota(db::Query* q, const char* nome, double v) {
    q->ParamByName(nome)->SetDataType(db::FieldType::Float);
    q->ParamByName(nome)->SetAsFloat(v);
}
// A key bound whole.
void ParamChaveNota(db::Query* q, const char* nome, std::int64_t v) {
    q->ParamByName(nome)->SetDataType(db::FieldType::Integer);
    q->ParamByName(nome)->SetAsInteger(v);
}
// Keys are read as integers and not through NumCampoNota, because a double holds whole numbers
// exactly only up to 2^53.
std::int64_t ChaveCampoNota(db::Field* f) { return f ? f->AsInteger() : 0; }

// Amounts compared as the users read them: "##,###,###,##0.00".
std::string ValorRateio(double v) { return core::FormatFloat("##,###,###,##0.00", v); }

// Brazil is 1058 here (the BACEN table), 55 elsewhere.
bool PaisBrasilNota(std::int64_t codigo) { return codigo == 55 || codigo == 1058; }

}  // namespace

// The context carries plain pointers to the form's query, buttons and flags. They are used on
// later clicks and events, so what they point to must outlive this object.
TItensNotaEntrada::TItensNotaEntrada(TContextoItensNota contexto) : c_(std::move(contexto)) {}

// The header query is asked of the context at each call and not kept, so the field always comes
// from the query that cabecalho() returns at that moment.
db::Field* TItensNotaEntrada::Campo(const char* nome) const { return c_.cabecalho()->FieldByName(nome); }

// Refuses an item over its ICMS substitution data. The panel is shown before the focus moves,
// since a control that is not showing cannot take it. Abort comes last because it leaves by
// exception: the checks in BeforePostItemEntrada count on not getting control back, which is what
// stops the post.
void TItensNotaEntrada::RecusaST(const std::string& texto, TCampoItemNota campo) {
    ui::MessageDlg(texto, ui::mtError, {ui::mbOK});
    c_.item.mostraSubstituicao();
    c_.item.foca(campo);
    core::Abort();
}

// Reads the items again for the header's current key. Closing the query also lets go of changes
// still held in its cache, so what must be kept has to be applied before this is called.
void TItensNotaEntrada::AbreItens() {
    db::Query* q = c_.Q_Item_Entrada;
    q->Close();
    ParamChaveNota(q, "sequencial_nota_entrada", Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
    // Set while the query is closed. From here on Post and Delete touch only the cache, and the
    // code that calls them has to follow with ApplyUpdates, Commit and CommitUpdates.
    q->SetCachedUpdates(true);
    q->Open();
}

// ---------------------------------------------------------------------------------------
// Item buttons

void TItensNotaEntrada::b_add_itemClick(ui::Component*) {
    // The button's state is the permission to add, so a call made from code stops here too when
    // the button is disabled.
    if (!c_.b_add_item->Enabled()) return;
    *c_.selecao = false;
    // Items hang on a stored header: it is saved first and stays in edit.
    if (!EmEdicao()) c_.cabecalho()->Edit();
    c_.grava();
    c_.cabecalho()->Edit();
    // Opened after the header is saved, so that the query is bound to a stored key when the new
    // item is inserted. The second opening, after novo(), reads back the rows as they were stored.
    AbreItens();
    c_.item.novo(c_.Q_Item_Entrada);
    AbreItens();
}

void TItensNotaEntrada::b_modifica_itemClick(ui::Component*) {
    db::Query* q = c_.Q_Item_Entrada;
    if (!c_.b_modifica_item->Enabled()) return;
    // Without a row to change the click ends silently, before any flag or field is touched.
    if (!q->Active() || q->IsEmpty()) core::Abort();
    *c_.selecao = false;
    c_.item.preparaAlteracao();
    // The material of a stored item does not change.
    q->FieldByName("CODIGO_MATERIAL")->SetReadOnly(true);
    compras::ImportacaoAutomatica = false;
    // Unlocks the material again on leaving the method, also when altera() throws. The field is
    // looked up anew in the destructor and not kept, because AbreItens has closed and reopened the
    // query by then.
    struct Devolve {
        db::Query* q;
        ~Devolve() { q->FieldByName("CODIGO_MATERIAL")->SetReadOnly(false); }
    } devolve{q};
    c_.item.altera(q);
    AbreItens();
}

// ---------------------------------------------------------------------------------------
// Item dataset

void TItensNotaEntrada::Q_Item_EntradaAfterInsert(db::DataSet* DataSet) {
    auto c = [DataSet](const char* nome) { return DataSet->FieldByName(nome); };
    const std::int64_t nota = Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger();
    // The lock belongs to the change of a stored item. A new row needs its material typed, so the
    // field is opened before anything else is prepared.
    c("CODIGO_MATERIAL")->SetReadOnly(false);
    c_.item.preparaInclusao();
    // 2. The category's credits; without a category ICMS is credited and IPI is not.
    auto cat = NovaQuery(itens_sql::Q_CreditosCategoria);
    // The category comes from the header, so it has to be chosen there before the item is
    // inserted: a category changed later does not alter the credits already put on this row.
    ParamChaveNota(cat.get(), "sequencial", Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->AsInteger());
    cat->Open();
    c("CREDITA_ICMS")->SetAsFloat(cat->IsEmpty() ? 1 : NumCampoNota(cat->FieldByName("credita_icms")));
    c("CREDITA_IPI")->SetAsFloat(cat->IsEmpty() ? 0 : NumCampoNota(cat->FieldByName("credita_ipi")));
    // PIS and COFINS credits start at zero whatever the category says; only ICMS, IPI and the rate
    // difference are taken from it.
    c("CREDITA_PIS")->SetAsFloat(0);
    c("CREDITA_COFINS")->SetAsFloat(0);
    // 3.
    c("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(nota);
    // The key is drawn from the sequence at insertion and not at the post, so the row can be
    // referred to before it is stored. An item given up leaves a gap in the numbers.
    c("SEQUENCIAL_ITEM_ENTRADA")->SetAsInteger(ProximaSequencia("korva_mat.sq_item_entrada"));
    // 4-5.
    for (const char* f :
         {"VALOR_UNITARIO_ITEM", "PERCENTUAL_DESCONTO_ITEM", "VALOR_DESCONTO_ITEM", "VALOR_MERCADORIA", "APLICACAO_DIRETA",
          "VALOR_BASE_DEPRECIACAO_BEM", "VIDA_UTIL_BEM", "TAXA_DEPRECIACAO_BEM", "VALOR_DEPRECIACAO_ACUMULADA",
          "VALOR_BASE_CIAP_BEM", "VALOR_ORIGINAL_CIAP_BEM", "GERAR_CIAP_BEM", "CREDITA_ICMS_ST", "BASE_CALCULO_ICMS_ST",
          "ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST", "VALOR_ICMS_ST", "DESPESAS_ACESSORIAS",
          "TRIBUTACAO_ALTERADA_MANUAL", "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS",
          "CREDITO_PRESUMIDO_PIS_COFINS", "VALOR_PIS_NFE", "VALOR_COFINS_NFE", "BASE_CALCULO_PIS", "BASE_CALCULO_COFINS",
          "VALOR_ISS", "ALIQUOTA_ISS", "BASE_CALCULO_ISS", "BASE_CALCULO_IMPORTACAO", "VALOR_IMPOSTO_IMPORTACAO",
          "DESPESAS_ADUANEIRAS", "IOF", "DESTACA_IPI_BASE_CALCULO_ICMS", "DESCONTO_NOTA", "VALOR_ICMS_ST_RETIDO",
          "IMPRIME_OBS_LIVROS", "IMPORT_VALOR_ADICIONAL_RENOV", "NAO_CONSIDERA_DESCONTO", "LIBERADO_VALOR_ICMS_NFE1",
          "LIBERADO_VALOR_IPI_NFE1", "LIBERADO_VALOR_PIS_NFE1", "LIBERADO_VALOR_COFINS_NFE1", "LIBERADO_VALOR_ISS1",
          "LIBERA_RETENCAO_PRINCIPAL", "LIBERA_RETENCAO_ADICIONAL", "BASE_DIFERENCIAL_ALIQUOTA",
          "LIBERA_BASE_DIF_ALIQUOTA", "ICMS_DIFERIDO", "ALIQUOTA_DESONERACAO", "VALOR_DESONERACAO",
          "LIBERA_VALOR_DESONERACAO1", "VALOR_ICMS_DESTACADO_NFE", "ALIQUOTA_ESTADO_ORIGEM", "VALOR_DIFERENCIAL_ALIQUOTA",
          "PREV_POSSUI_CONTRIBUICAO"})
        c(f)->SetAsFloat(0);
    for (const char* f : {"CALCULAR_DEPRECIACAO", "TPVIA_TRANSPORTE_INTERMEDIARIO", "IMPORT_TIPO_INTERMEDIADOR"})
        c(f)->SetAsFloat(1);
    // Uses the category query opened above, which must still be open here. Without a category
    // there is no credit.
    c("CREDITA_DIFERENCIAL_ALIQUOTA")
        ->SetAsFloat(cat->IsEmpty() ? 0 : NumCampoNota(cat->FieldByName("credita_diferencial_aliquota")));
    // 6. Outside Brazil and Paraguay the IPI situation is "003".
    const double paisInstalacao = ConfiguracaoNota("codigo_pais_empresa");
    // An installation in 5860 is left out here but gets "003" further down, whatever the header's
    // country. With a header country of 840 and an installation in 1058, this line sets it; with
    // 1058 in both, the field is left as it was.
    if (!PaisBrasilNota(Campo("CODIGO_PAIS")->AsInteger()) && paisInstalacao != 5860)
        c("SITUACAO_TRIBUTARIA_IPI")->SetAsString("003");
    // 7.
    if (Campo("IMPORTACAO")->AsFloat() == 1) c("TIPO_DI")->SetAsFloat(0);
    // 8. What the item created last had.
    auto ultimo = NovaQuery(itens_sql::Q_UltimoItem);
    // The invoice's key limits the search, so the first item of an invoice finds no row and starts
    // without a nature of operation or a tax situation copied from elsewhere.
    ParamChaveNota(ultimo.get(), "sequencial_nota_entrada", nota);
    ultimo->Open();
    if (!ultimo->IsEmpty()) {
        // A blank in the last item is not copied, so it cannot wipe out what the new row already
        // has.
        if (!ultimo->FieldByName("CODIGO_NATUREZA_OPERACAO")->IsNull()) {
            c("CODIGO_NATUREZA_OPERACAO")->SetAsInteger(ChaveCampoNota(ultimo->FieldByName("CODIGO_NATUREZA_OPERACAO")));
            // Does for the copied nature what leaving its field does. It runs before the tax
            // situation is copied, so the last item's situation stands over one this call may have
            // set.
            c_.item.saiDaNatureza();
        }
        if (!ultimo->FieldByName("CODIGO_SITUACAO_TRIBUTARIA")->IsNull())
            c("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString(ultimo->FieldByName("CODIGO_SITUACAO_TRIBUTARIA")->AsString());
    }
    // 9.
    c("SITUACAO_TRIBUTARIA_PIS")->SetAsString("70");
    // The same code as PIS from the start, since BeforePostItemEntrada copies the PIS situation
    // over this one at the post.
    c("SITUACAO_TRIBUTARIA_COFINS")->SetAsString("70");
    if (paisInstalacao == 5860) c("SITUACAO_TRIBUTARIA_IPI")->SetAsString("003");
    // 10.
    c_.item.liberaMaterial();
}

// Gives a stored item that lacks an IPI situation the code "003" when it is opened for change. A
// code already there is kept, unlike at insertion, where the row is new and the value is simply
// set.
void TItensNotaEntrada::Q_Item_EntradaAfterEdit(db::DataSet* DataSet) {
    if (!PaisBrasilNota(Campo("CODIGO_PAIS")->AsInteger()) && ConfiguracaoNota("codigo_pais_empresa") != 5860 &&
        DataSet->FieldByName("SITUACAO_TRIBUTARIA_IPI")->IsNull())
        DataSet->FieldByName("SITUACAO_TRIBUTARIA_IPI")->SetAsString("003");
}

// Gives the item columns their masks each time the query opens. Only the display is affected: a
// VALOR_UNITARIO of 1.23456789 shows with seven decimals as 1.2345679, while the field keeps its
// digits for the sums.
void TItensNotaEntrada::Q_Item_EntradaAfterOpen(db::DataSet* DataSet) {
    struct Formato {
        const char* mascara;
        std::initializer_list<const char*> campos;
    };
    // A column belongs in one group only. Were it named in two, the later group would win, as the
    // groups are applied from top to bottom.
    const Formato formatos[] = {
        {"###,###,##0.00",
         {"VALOR_TOTAL", "VALOR_IPI", "VALOR_MERCADORIA", "ICMS", "IPI", "VALOR_BASE_DEPRECIACAO_BEM",
          "VALOR_DEPRECIACAO_ACUMULADA", "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST", "VALOR_ICMS_NFE", "BASE_CALCULO_ICMS",
          "VALOR_FRETE", "VALOR_IPI_NFE", "BASE_CALCULO_IPI", "BASE_CALCULO_COFINS", "VALOR_PIS_NFE", "VALOR_COFINS_NFE",
          "BASE_CALCULO_PIS", "BASE_CALCULO_ISS", "VALOR_ISS", "DESPESAS_ACESSORIAS", "DESPESAS_ADUANEIRAS", "IOF",
          "BASE_CALCULO_IMPORTACAO", "VALOR_IMPOSTO_IMPORTACAO", "BASE_CALCULO_ICMS_ST_RETIDO", "DESCONTO_NOTA",
          "VALOR_ICMS_ST_RETIDO", "BASE_DIFERENCIAL_ALIQUOTA", "DIFERENCIAL_ALIQUOTA", "VALOR_DESONERACAO",
          "VALOR_ICMS_DESTACADO_NFE", "VALOR_DIFERENCIAL_ALIQUOTA"}},
        {"###,###,##0.0000", {"QUANTIDADE_CONVERSAO", "REDUCAO_ICMS", "ALIQUOTA_REDUCAO_ICMS_ST"}},
        {",0.0000", {"QUANTIDADE_UND", "ICMS_DIFERIDO"}},
        {"###,##0.0000000", {"VALOR_UNITARIO"}},
        {",0.0000000", {"VALOR_UNITARIO_ITEM"}},
        {",0.00", {"PERCENTUAL_DESCONTO_ITEM", "VALOR_DESCONTO_ITEM", "TAXA_DEPRECIACAO_BEM", "VALOR_ORIGINAL_CIAP_BEM",
                   "QUANTIDADE_CAIXA"}},
        {",0.000", {"VALOR_BASE_CIAP_BEM"}},
        {"#0.00",
         {"ALIQUOTA_ICMS_ST", "CREDITO_PRESUMIDO_PIS_COFINS", "ALIQUOTA_ICMS_INTERNO", "ALIQUOTA_ISS",
          "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO", "IMPORT_VALOR_ADICIONAL_RENOV",
          "ALIQUOTA_DESONERACAO", "ALIQUOTA_ESTADO_ORIGEM"}},
        {"#0.0000", {"ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS"}},
    };
    // FindField gives null for a column the query does not bring, and such a name is passed over.
    // The table may therefore name columns that are absent from the query, but a misspelt name
    // goes unnoticed as well.
    for (const Formato& f : formatos)
        for (const char* campo : f.campos)
            if (db::Field* fld = DataSet->FindField(campo)) fld->SetDisplayFormat(f.mascara);
}

// ---------------------------------------------------------------------------------------
// Deleting the ticked items

void TItensNotaEntrada::view_ItensEntradaSELECIONADOPropertiesEditValueChanged(ui::Component*, ui::GridColumn*) {
    *c_.selecao = true;
}

// Counts the ticked rows by walking the dataset, so it moves the cursor for a while and puts it
// back. A closed or empty query counts as none ticked.
int TItensNotaEntrada::QuantidadeItensSelecionados() {
    db::Query* q = c_.Q_Item_Entrada;
    if (!q->Active() || q->IsEmpty()) return 0;
    int n = 0;
    // Taken before the walk, so the user finds the grid on the same row afterwards. The controls
    // are switched off so that the grid does not scroll along.
    const db::Bookmark onde = q->GetBookmark();
    q->DisableControls();
    try {
        for (q->First(); !q->Eof(); q->Next())
            if (q->FieldByName("SELECIONADO")->AsString() == "1") ++n;
    } catch (...) {
        // The row and the controls are put back before the error goes on. Without EnableControls
        // here the grid would stay frozen after a failure.
        q->GotoBookmark(onde);
        q->EnableControls();
        throw;
    }
    q->GotoBookmark(onde);
    q->EnableControls();
    return n;
}

void TItensNotaEntrada::b_exclui_itemClick(ui::Component*) {
    db::Query* q = c_.Q_Item_Entrada;
    if (!c_.b_exclui_item->Enabled() || !q->Active() || q->IsEmpty()) return;
    // Counted once, before any question, because both refusals below depend on it.
    const int selecionados = QuantidadeItensSelecionados();
    // An invoice read from the supplier's XML loses all its items or none.
    if (Campo("IMPORTADA")->AsFloat() == 1 && selecionados != q->RecordCount()) {
        // With 10 items imported, ticking 9 is refused and ticking 10 goes on. Ticking none is
        // refused here too, before the message about an empty selection is reached.
        ui::MessageDlg("Atenção! \r\nSelecione Todos os itens para realizar a exclusão.\r\nNão é permitido excluir itens "
                       "individuais quando a Nota Fiscal for importada por XML",
                       ui::mtWarning, {ui::mbOK});
        return;
    }
    if (selecionados == 0) {
        ui::MessageDlg("Não há ítens selecionados!", ui::mtInformation, {ui::mbOK});
        return;
    }
    if (ui::MessageDlg("Deseja excluir todos os registros selecionados?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) !=
        ui::mrYes)
        return;
    *c_.selecao = false;
    // Nothing is deleted before this point: the refusals and the confirmation above return with
    // the items as they were.
    ExcluiItensSelecionados();
    // What the items left make of the invoice, as after a post: its total and the header's
    // sums, stored.
    Valor_Total();
    c_.atualizaValorNota();
}

// Each item is written away on its own: a failure keeps the ones deleted before it.
void TItensNotaEntrada::ExcluiItensSelecionados() {
    db::Query* q = c_.Q_Item_Entrada;
    db::Database* conexao = q->Database();
    // Tested before the controls are disabled, so this exception needs no clean-up.
    if (!conexao) throw core::Exception("Database not assigned: " + q->DatabaseName());
    q->DisableControls();
    try {
        q->First();
        // Delete leaves the cursor on the row that follows, so Next is called only for rows that
        // stay. With rows 1 and 2 both ticked, a Next after deleting row 1 would step over row 2.
        while (!q->Eof()) {
            if (q->FieldByName("SELECIONADO")->AsString() != "1") {
                q->Next();
                continue;
            }
            // Opened inside the loop, one for each ticked row, which is what keeps the earlier
            // deletions when a later one fails.
            db::Transaction t(*conexao);
            q->Delete();
            q->ApplyUpdates();
            t.Commit();
            // Comes after the commit: the cache forgets the deletion only once the database has
            // accepted it.
            q->CommitUpdates();
        }
    } catch (...) {
        q->EnableControls();
        throw;
    }
    q->EnableControls();
}

// Fires from within Delete, so in ExcluiItensSelecionados it runs before that row's ApplyUpdates.
// While items remain it does nothing; only when the last one goes are the invoice's titles
// removed.
void TItensNotaEntrada::Q_Item_EntradaAfterDelete(db::DataSet* DataSet) {
    if (DataSet->IsEmpty())
        ExcluiTitulosDifal(Campo("CODIGO_EMPRESA")->AsInteger(), Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
}

// Removes the invoice's titles where the company is set to generate them. The setting is read
// first, and a company without a row, or with a value other than 1, leaves them untouched.
void TItensNotaEntrada::ExcluiTitulosDifal(std::int64_t codigo_empresa, std::int64_t sequencial_nota_entrada) {
    auto p = NovaQuery(itens_sql::Q_GeraTituloDifal);
    p->ParamByName("codigo_empresa")->SetAsInteger(codigo_empresa);
    p->Open();
    if (p->IsEmpty() || NumCampoNota(p->Fields(0)) != 1) return;
    // The order of the list matters: the titles' cost rows are deleted first, so none is left
    // behind pointing to a title already gone.
    for (const auto* texto : {&itens_sql::Q_ExcluiCustoTitulosDifal, &itens_sql::Q_ExcluiTitulosDifal}) {
        auto e = NovaQuery(*texto);
        e->ParamByName("sequencial_nota_entrada")->SetAsInteger(sequencial_nota_entrada);
        e->ExecSQL();
    }
}

// ---------------------------------------------------------------------------------------
// Unit costs again

void TItensNotaEntrada::atualizaDadosCustoMedioUnitario() {
    // Works in two parts. Up to three lookups on the first item decide whether to recalculate,
    // each made only when the ones before found no reason; then the items are walked, and each
    // gets its unit cost again and is stored.
    db::Query* q = c_.Q_Item_Entrada;
    AbreItens();
    if (q->IsEmpty()) return;
    // The first item's situations say whether a credit may have moved the cost.
    auto texto = [q](const char* campo) { return q->FieldByName(campo)->AsString(); };
    bool recalcula = false;
    {
        auto ipi = NovaQuery(itens_sql::Q_TributacaoIPI);
        ipi->ParamByName("CODIGO_SITUACAO_IPI")->SetDataType(db::FieldType::String);
        ipi->ParamByName("CODIGO_SITUACAO_IPI")->SetAsString(texto("SITUACAO_TRIBUTARIA_IPI"));
        ipi->Open();
        // A situation missing from the table counts as a reason to recalculate, here and in the
        // two lookups below. The doubt costs some work but leaves no cost out of date.
        recalcula = ipi->IsEmpty() || NumCampoNota(ipi->Fields(0)) == 1;
    }
    if (!recalcula) {
        auto icms = NovaQuery(itens_sql::Q_TributacaoICMS);
        icms->ParamByName("CODIGO_SITUACAO_TRIBUTARIA")->SetDataType(db::FieldType::String);
        icms->ParamByName("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString(texto("CODIGO_SITUACAO_TRIBUTARIA"));
        icms->Open();
        // Either column is enough. With a taxation type of 2 and SUBSTITUICAO_TRIBUTARIA at 1 the
        // recalculation goes ahead, and the PIS lookup is never made.
        recalcula = icms->IsEmpty() || NumCampoNota(icms->FieldByName("CODIGO_TIPO_TRIBUTACAO")) == 1 ||
                    NumCampoNota(icms->FieldByName("SUBSTITUICAO_TRIBUTARIA")) == 1;
    }
    if (!recalcula) {
        auto pis = NovaQuery(itens_sql::Q_TributacaoPisCofins);
        // The item keeps the code as text ("70"), the table as a number.
        const std::string codigo = texto("SITUACAO_TRIBUTARIA_PIS");
        db::Param* par = pis->ParamByName("CODIGO_SITUACAO_PIS_COFINS");
        par->SetDataType(db::FieldType::Float);
        // A blank code is bound as null and not as 0, so it cannot match a row whose code is 0.
        if (codigo.empty()) par->Clear();
        else par->SetAsFloat(q->FieldByName("SITUACAO_TRIBUTARIA_PIS")->AsFloat());
        pis->Open();
        // Type 1 alone is not enough here: a situation marked as taxed at a zero rate brings no
        // credit. Type 1 with TRIBUTADO_ALIQUOTA_ZERO at 1 therefore gives no reason, and the
        // method ends below without touching an item.
        recalcula = pis->IsEmpty() || (NumCampoNota(pis->FieldByName("CODIGO_TIPO_TRIBUTACAO")) == 1 &&
                                       NumCampoNota(pis->FieldByName("TRIBUTADO_ALIQUOTA_ZERO")) != 1);
    }
    if (!recalcula) return;
    AbreItens();
    *c_.solicitaBoletim = 0;
    db::Database* conexao = q->Database();
    if (!conexao) throw core::Exception("Database not assigned: " + q->DatabaseName());
    // Code walks the items: the posts below are not the clerk's, they pass no item check.
    struct Quieto {
        // Puts the flag back to false when the method ends, by exception too, so that the clerk's
        // next post is not taken for one of these.
        bool& v;
        ~Quieto() { v = false; }
    } quieto{*c_.selecao};
    for (q->First(); !q->Eof(); q->Next()) {
        // The context is moved to this row, and the header taken up again, before the row goes
        // into edit: valorUnitario() takes no argument and works from what they have set.
        c_.item.poeItem(q);
        c_.retomaCabecalho();
        q->Edit();
        *c_.selecao = true;
        c_.item.valorUnitario();
        // Written at once, as every item post is.
        db::Transaction t(*conexao);
        // Each item has its own transaction, so a failure part way keeps the costs already stored
        // for the items before it.
        q->Post();
        q->ApplyUpdates();
        t.Commit();
        q->CommitUpdates();
    }
}

// ---------------------------------------------------------------------------------------
// Totals panel

void TItensNotaEntrada::Valor_Total() {
    // A CAT 108 import keeps the total it was typed with.
    if (c_.importacaoCat108()) return;
    // Makes the method usable outside an edit, as after a deletion. A caller that must not put the
    // header into edit has to test EmEdicao() itself, as the exit events do.
    if (!EmEdicao()) c_.cabecalho()->Edit();
    try {
        // The header's values are cents: the sum is rounded back to them.
        double total = 0;
        // Only the discount is taken away. Products 1000.00, discount 50.00, freight 30.00 and IPI
        // 100.00, with the rest at zero, give 1080.00. An amount that becomes part of the total
        // needs a pair here and a call to Valor_Total when its field is left.
        for (auto [campo, sinal] : {std::pair{"TOTAL_PRODUTOS", 1}, {"DESCONTOS", -1}, {"FRETE", 1}, {"DESPESAS_ACESSORIAS", 1},
                                    {"VALOR_IPI", 1}, {"SUBSTITUICAO_ICMS", 1}, {"VALOR_SERVICO", 1}})
            total += sinal * NumCampoNota(Campo(campo));
        // Adding doubles leaves residues, as in 0.1 + 0.2 = 0.30000000000000004. Rounding keeps
        // them out of later comparisons with the total.
        Campo("VALOR_TOTAL")->SetAsFloat(core::RoundDecimal(total, 2));
    } catch (const std::exception&) {
        Campo("VALOR_TOTAL")->SetAsFloat(0);
    }
}

void TItensNotaEntrada::DBEdit7Exit(ui::Component*) {
    if (!EmEdicao()) return;
    // While there are no products the total is left alone, so leaving this field does not
    // overwrite it.
    if (Campo("TOTAL_PRODUTOS")->AsFloat() > 0) Valor_Total();
    *c_.novoTotalProdutos = Campo("TOTAL_PRODUTOS")->IsNull() ? 0 : Campo("TOTAL_PRODUTOS")->AsFloat();
    // Called last, once the new products total is in the shared variable and the header's total is
    // worked out, so that both are there for the items' taxes.
    c_.recalculaImpostoItens();
}

void TItensNotaEntrada::DBEdit9Exit(ui::Component*) {
    if (!EmEdicao()) return;
    *c_.novasDespesas = Campo("DESPESAS_ACESSORIAS")->IsNull() ? 0 : Campo("DESPESAS_ACESSORIAS")->AsFloat();
    // The new expenses were put in the shared variable just above, even when there are no products
    // and the total is left alone.
    if (Campo("TOTAL_PRODUTOS")->AsFloat() > 0) Valor_Total();
    c_.recalculaImpostoItens();
}

void TItensNotaEntrada::DBEdit6Exit(ui::Component*) {
    if (EmEdicao()) Valor_Total();
}

// The invoice's discount: while it has one, the items carry none of their own.
void TItensNotaEntrada::DBEdit8Exit(ui::Component*) {
    if (!EmEdicao()) return;
    *c_.novosDescontos = NumCampoNota(Campo("DESCONTOS"));
    // A discount of 0 opens the items' own discount fields, one of 15.00 closes them, so the same
    // reduction cannot be given in both places.
    c_.item.liberaDescontoItem(*c_.novosDescontos <= 0);
    if (Campo("TOTAL_PRODUTOS")->AsFloat() > 0) Valor_Total();
    c_.recalculaImpostoItens();
}

// IPI, services and ICMS ST are part of what the supplier bills.
void TItensNotaEntrada::DBEdit26Exit(ui::Component*) {
    if (EmEdicao()) Valor_Total();
}
void TItensNotaEntrada::DBEdit27Exit(ui::Component*) {
    if (EmEdicao()) Valor_Total();
}
void TItensNotaEntrada::DBEdit29Exit(ui::Component*) {
    if (EmEdicao()) Valor_Total();
}

void TItensNotaEntrada::DBEdit10Enter(ui::Component*) { Valor_Total(); }

// Completes and checks the current item just before it is posted. It has no result: a refusal
// leaves by Abort and the post does not happen, while fields set before the refusal keep their new
// values in the row still being edited. The steps run in this order because some clear values that
// later ones test.
void TItensNotaEntrada::BeforePostItemEntrada() {
    db::Query* q = c_.Q_Item_Entrada;
    auto c = [q](const char* nome) { return q->FieldByName(nome); };
    // 1. The quantity in the material's stock unit; a unit it cannot convert keeps the purchase's.
    {
        auto e = NovaQuery(itens_sql::Q_QuantidadeConvertida);
        ParamChaveNota(e.get(), "MATERIAL", ChaveCampoNota(c("CODIGO_MATERIAL")));
        ParamNumeroNota(e.get(), "QUANTIDADE", NumCampoNota(c("QUANTIDADE_UND")));
        e->ParamByName("UNIDADE")->SetDataType(db::FieldType::String);
        e->ParamByName("UNIDADE")->SetAsString(c("UNIDADE_ENTRADA")->AsString());
        e->Open();
        // If the query converts 2 boxes into 24 units, QUANTIDADE becomes 24. No row, or a result
        // of 0, means there is no conversion, and QUANTIDADE_CONVERSAO is used instead.
        const double qtde = e->IsEmpty() ? 0 : NumCampoNota(e->Fields(0));
        c("QUANTIDADE")->SetAsFloat(qtde > 0 ? qtde : NumCampoNota(c("QUANTIDADE_CONVERSAO")));
    }
    // 2. A stored item's batches must add up to its quantity (a new one has none yet).
    if (c("UTILIZA_LOTE_VALIDADE")->AsString() == "S" && q->State() == db::DataSetState::Edit &&
        c_.item.alterandoGravado()) {
        const double lotes = c_.item.totalLotes(ChaveCampoNota(c("SEQUENCIAL_ITEM_ENTRADA")));
        // Both in the stock unit, compared to the item quantity's four decimals.
        const double item = core::RoundDecimal(NumCampoNota(c("QUANTIDADE_UND")), 4);
        // Both sides are rounded before they are compared: 10.00004 against batches of 10 passes,
        // 10.0001 is refused.
        if (item != core::RoundDecimal(lotes, 4)) {
            // During the multi-CTe import the difference is logged and the post goes on, since a
            // message would hold up the run; a clerk gets the message and the post is stopped.
            if (compras::ImportacaoMultiCTe) {
                c_.gravaLogErroMultiCTe(kMultiCTeInconsistente);
            } else {
                ui::MessageDlg("Quantidade da Nota divergente da Quantidade do Lote!", ui::mtError, {ui::mbOK});
                core::Abort();
            }
        }
    }
    // 4. Assets: without them the CIAP base has nothing to credit.
    if (c_.item.controlePatrimonial() == 1 && NumCampoNota(c("GERAR_CIAP_BEM")) == 0)
        c("VALOR_BASE_CIAP_BEM")->SetAsFloat(0);
    // 5. ICMS substitution, unless the category refunds it.
    auto cat = NovaQuery(itens_sql::Q_CreditosCategoria);
    ParamChaveNota(cat.get(), "sequencial", Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->AsInteger());
    cat->Open();
    // No category counts as one that does not refund, so the substitution checks apply to it as
    // well.
    if (cat->IsEmpty() || NumCampoNota(cat->FieldByName("ressarcimento_st")) == 0) {
        auto st = NovaQuery(itens_sql::Q_SituacaoSubstituicao);
        st->ParamByName("situacao_icms")->SetDataType(db::FieldType::String);
        st->ParamByName("situacao_icms")->SetAsString(c("CODIGO_SITUACAO_TRIBUTARIA")->AsString());
        st->Open();
        // A situation missing from the table counts as one without substitution and takes the
        // second branch.
        const bool substituicao = !st->IsEmpty() && NumCampoNota(st->Fields(0)) == 1;
        // Read before the branches, because the first of them clears the field.
        const double formato = NumCampoNota(c("FORMATO_ICMS_ST_RETIDO"));
        if (substituicao) {
            // Base, rate and value are all required, and the first one missing ends the post, so
            // the clerk is led to one field at a time.
            if (NumCampoNota(c("BASE_CALCULO_ICMS_ST")) == 0)
                RecusaST("Informe Base Calculo ICMS ST ", TCampoItemNota::BaseST);
            if (NumCampoNota(c("ALIQUOTA_ICMS_ST")) == 0)
                RecusaST("Informe Aliquota ICMS ST ", TCampoItemNota::AliquotaST);
            if (NumCampoNota(c("VALOR_ICMS_ST")) == 0)
                RecusaST("Informe Valor ICMS ST ", TCampoItemNota::ValorST);
            // With substitution credited, the format and the retained base and rates have no
            // meaning. They are cleared so that values left from an earlier situation are not
            // stored.
            c("FORMATO_ICMS_ST_RETIDO")->Clear();
            for (const char* f : {"BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO"})
                c(f)->SetAsFloat(0);
        } else {
            // The reverse of the branch above: base and rates of the credited substitution go,
            // while its value may stay, depending on the format.
            for (const char* f : {"BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST"})
                c(f)->SetAsFloat(0);
            // This has to come before the checks below. A value of 12.50 without a format is
            // refused, with format 1 it is kept, and with format 2 it becomes 0, as the retained
            // fields then carry the amounts.
            if (formato == 2 || c("VALOR_ICMS_ST")->IsNull()) c("VALOR_ICMS_ST")->SetAsFloat(0);
            if (NumCampoNota(c("VALOR_ICMS_ST")) > 0 && formato != 1 && formato != 2)
                RecusaST(                         "Quando ICMS ST Sem Aproveitamento de Crédito e for informado o valor de ICMS ST, é "
                         "Obrigatório Informar o Formato!",
                         TCampoItemNota::FormatoST);
            // Format 2 needs the retained base and rate here and the retained value in the next
            // check; format 1 needs only the value.
            if (formato == 2 && (NumCampoNota(c("BASE_CALCULO_ICMS_ST_RETIDO")) == 0 || NumCampoNota(c("ALIQUOTA_ICMS_ST_RETIDO")) == 0))
                RecusaST(                         "Quando ICMS ST Sem Aproveitamento de Crédito e Formato ICMS/ST Apurado no Momento da "
                         "Entrada no Estabecimento, é Obrigatório Informar Base de Calculo, Aliquota e Valor!",
                         TCampoItemNota::FormatoST);
            if ((formato == 1 || formato == 2) && NumCampoNota(c("VALOR_ICMS_ST_RETIDO")) == 0)
                RecusaST(                         "Quando ICMS ST Sem Aproveitamento de Crédito e for informado o Formato, é Obrigatório "
                         "Informar o valor de ICMS ST!",
                         TCampoItemNota::FormatoST);
        }
    }
    // 6. COFINS follows PIS.
    c("SITUACAO_TRIBUTARIA_COFINS")->SetAsString(c("SITUACAO_TRIBUTARIA_PIS")->AsString());
    // The plain rate fields are copies of the percentage ones, renewed at each post. A change made
    // only to the copies would be lost here.
    c("ALIQUOTA_PIS")->SetAsFloat(NumCampoNota(c("ALIQUOTA_PERCENTUAL_PIS")));
    c("ALIQUOTA_COFINS")->SetAsFloat(NumCampoNota(c("ALIQUOTA_PERCENTUAL_COFINS")));
    if (NumCampoNota(c("VALOR_ICMS_DESTACADO_NFE")) == 0) c("BASE_CALCULO_COFINS")->SetAsFloat(NumCampoNota(c("BASE_CALCULO_PIS")));
}

// Compares the item's cost distribution with its value, and its maintenance orders with its
// quantity. True means the item may go on: differences in value only warn, and the quantity check
// at the end is the one that gives false.
bool TItensNotaEntrada::Verifica_RateioItem() {
    db::Query* q = c_.Q_Item_Entrada;
    auto c = [q](const char* nome) { return NumCampoNota(q->FieldByName(nome)); };
    auto total = NovaQuery(itens_sql::Q_TotalRateioItem);
    // The distribution is looked up by invoice, material and warehouse, not by the item's own key,
    // so these three must be filled in on the current row.
    ParamChaveNota(total.get(), "sequencial_nota_entrada", ChaveCampoNota(q->FieldByName("SEQUENCIAL_NOTA_ENTRADA")));
    ParamChaveNota(total.get(), "codigo_material", ChaveCampoNota(q->FieldByName("CODIGO_MATERIAL")));
    ParamChaveNota(total.get(), "codigo_almoxarifado", ChaveCampoNota(q->FieldByName("CODIGO_ALMOXARIFADO")));
    total->Open();
    const double rateio = NumCampoNota(total->FieldByName("TOTAL"));
    // 1. An item without value: only a distribution that exists disagrees.
    if (c("VALOR_MERCADORIA") == 0) {
        // LINHAS tells a missing distribution from one that adds up to zero: for an item without
        // value the first is in order, the second gets the warning.
        if (NumCampoNota(total->FieldByName("LINHAS")) > 0)
            ui::MessageDlg("O total do rateio custo ( " + ValorRateio(rateio) + " ) não confere com o \nvalor da nota ( 0,00 ) !",
                           ui::mtWarning, {ui::mbOK});
        return true;
    }
    // 2. What the distribution must add up to.
    const double descontos = Campo("DESCONTOS")->AsFloat();
    const double produtos = Campo("TOTAL_PRODUTOS")->AsFloat() + Campo("VALOR_SERVICO")->AsFloat();
    // The invoice's discount counts only when there is one and there are products or services to
    // spread it over. VALOR_TOTAL 100, DESCONTO_NOTA 5, freight 10 and other expenses 2 give 107.
    double esperado = descontos <= 0 || produtos <= 0 ? c("VALOR_TOTAL") : c("VALOR_TOTAL") - c("DESCONTO_NOTA");
    esperado += c("VALOR_FRETE") + c("DESPESAS_ACESSORIAS");
    // The retained substitution is part of the cost only when the item has no substitution value
    // of its own. In the example above a retained 8 makes 115.
    if (c("VALOR_ICMS_ST") <= 0) esperado += c("VALOR_ICMS_ST_RETIDO");
    const std::string textoEsperado = c("VALOR_TOTAL") == 0 ? "" : ValorRateio(esperado);
    // 4.
    if (ValorRateio(rateio) != textoEsperado) {
        // (The supplier-XML window, which would take the answer without a message, is not built.)
        ui::MessageDlg("O total do rateio custo ( " + ValorRateio(rateio) + " ) não confere com o \nvalor da nota ( " +
                           textoEsperado + " ) !",
                       ui::mtWarning, {ui::mbOK});
        // The clerk is warned but not held back. The check on maintenance orders below is not
        // reached in this case.
        return true;
    }
    // 5. The maintenance orders' quantity must be the item's where the category asks for them.
    const double quantidadeOS = NumCampoNota(total->FieldByName("QUANTIDADE_OS"));
    // Equal quantities, a category that does not ask for the orders, or an invoice in situation
    // "F" each let the item through. Otherwise 10 units against orders for 8 is refused.
    if (c("QUANTIDADE_CONVERSAO") == quantidadeOS || Campo("EXIGE_OS_MNT_APLICACAO_DIRETA")->AsFloat() != 1 ||
        Campo("SITUACAO")->AsString() == "F")
        return true;
    ui::MessageDlg("A quantidade ( " + core::DecimalText(quantidadeOS, ',') +
                       " ) da ordem de serviço na distribuição não confere com a \nquantidade do item ( " +
                       core::DecimalText(c("QUANTIDADE_CONVERSAO"), ',') + " ) ! Por Favor verifique!",
                   ui::mtError, {ui::mbOK});
    return false;
}

// Tells whether the header's category has the setting at 1. A category that is not filled in or
// not found gives false.
bool TItensNotaEntrada::validar_emissao_compra() {
    auto q = NovaQuery(itens_sql::Q_ValidarEmissaoCompra);
    ParamChaveNota(q.get(), "sequencial_categoria", Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->AsInteger());
    q->Open();
    return !q->IsEmpty() && NumCampoNota(q->Fields(0)) == 1;
}

// The note is looked up by the exact combination of the four keys. The result is a text Variant
// even when no row is found, so the caller can use it as text without testing for null.
Variant TItensNotaEntrada::Observacao_Imposto(std::int64_t CFOP, std::int64_t Tipo_Imposto,
                                                         std::int64_t Tipo_Tributacao, std::int64_t Codigo_empresa) {
    auto q = NovaQuery(itens_sql::Q_ObservacaoImposto);
    ParamChaveNota(q.get(), "SEQUENCIAL_NATUREZA_OPERACAO", CFOP);
    ParamChaveNota(q.get(), "CODIGO_TIPO_IMPOSTO", Tipo_Imposto);
    ParamChaveNota(q.get(), "CODIGO_TIPO_TRIBUTACAO", Tipo_Tributacao);
    ParamChaveNota(q.get(), "CODIGO_EMPRESA", Codigo_empresa);
    q->Open();
    return Variant(q->IsEmpty() ? std::string() : q->Fields(0)->AsString());
}

// Checks that a warehouse may be used for a material in a company and gives back its name.
// Refusals show their message here, so the caller has no need to explain them again.
std::string TItensNotaEntrada::ValidaAlmoxarifado(std::int64_t codigo_almoxarifado, std::int64_t codigo_empresa,
                                                             std::int64_t codigo_material) {
    auto q = NovaQuery(itens_sql::Q_ValidaAlmoxarifado);
    ParamChaveNota(q.get(), "codigo_almoxarifado", codigo_almoxarifado);
    ParamChaveNota(q.get(), "codigo_empresa", codigo_empresa);
    ParamChaveNota(q.get(), "codigo_material", codigo_material);
    q->Open();
    const std::string almoxarifado = std::to_string(codigo_almoxarifado), material = std::to_string(codigo_material);
    // One query tests both links, to the company and to the material, so a missing row cannot tell
    // which one failed and the message names both.
    if (q->IsEmpty()) {
        ui::MessageDlg("ATENÇÃO: O almoxarifado " + almoxarifado + " não pertence a empresa " +
                           std::to_string(codigo_empresa) + ", ou não pertence ao material " + material +
                           "! Por favor, verifique! ",
                       ui::mtError, {ui::mbOK});
        return "";
    }
    // Only the text "0" counts as switched off; a warehouse whose ativo is blank is accepted.
    if (q->FieldByName("ativo")->AsString() == "0") {
        ui::MessageDlg("Operação não permitida! Almoxarifado " + almoxarifado + " desativado para o Material " +
                           material + "! Verifique o cadastro de Materiais!",
                       ui::mtError, {ui::mbOK});
        return "";
    }
    return q->FieldByName("Nome")->AsString();
}
