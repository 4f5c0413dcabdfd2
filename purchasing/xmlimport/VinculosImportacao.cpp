/*
 * Collects the documents an imported invoice will be tied to and hands them to the save through
 * `Preenche`. `ConfiguraGruposCategoria` shows the boxes a category asks for, the button handlers
 * add rows to two memory tables, and the contract and instalment edits are looked up again when
 * left. Entity, supplier, company and entry date come from the context's callbacks at the moment
 * of use, so they follow changes in the window. On a change of category, `LimpaDadosCategoria`
 * must run before `ConfiguraGruposCategoria`, because it also resets the flags the latter sets.
 */
#include "purchasing/xmlimport/VinculosImportacao.h"

#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/invoice/BoletinsNota.h"
#include "purchasing/invoice/BoletinsNota.sql.h"
#include "purchasing/invoice/ContratosNota.h"
#include "purchasing/invoice/ContratosNota.sql.h"
#include "purchasing/invoice/LinhasSql.h"
#include "purchasing/xmlimport/JanelaImportacao.h"
#include "purchasing/xmlimport/VinculosImportacao.sql.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"

namespace {

void Avisa(const std::string& texto) { ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK}); }

// Anything but Yes counts as a refusal, so a dialog closed otherwise keeps the row.
bool ConfirmaExclusao() {
    return ui::MessageDlg("Confirma exclusão do registro selecionado?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) ==
           ui::mrYes;
}

// The check lets handlers ask for focus without knowing whether the category left that control's
// box visible.
void Foca(ui::WinControl* c) {
    if (c->Showing() && c->CanFocus()) c->SetFocus();
}

// The import writes no invoice before its save: no instalment is held by the invoice itself.
constexpr std::int64_t kSemNota = 0;

}  // namespace

// The components must be created first, since the lines after use them. Each memory table gets its
// fields before it opens, and stays open for as long as the boxes are used.
TVinculosImportacao::TVinculosImportacao(ui::Component* dono, ui::WinControl* bloco,
                                         TContextoVinculosImportacao contexto)
    : contexto_(std::move(contexto)) {
    CriaComponentes(this, dono, bloco);
    RxMemoryBO->AddFieldDef("ID_BOLETIM_OCORRENCIA_DEV", db::FieldType::Float);
    RxMemoryBO->AddFieldDef("DATA", db::FieldType::DateTime);
    RxMemoryBO->AddFieldDef("SEQUENCIAL_PEDIDO", db::FieldType::Float);
    // Sized for the "Sim" or "Não" that `btnAdicionaBOClick` writes, as TIPO_DEVOLUCAO's 8 is for
    // "Integral"; longer wording needs a wider field.
    RxMemoryBO->AddFieldDef("DESC_RECEPCAO_FISICA", db::FieldType::String, 3);
    RxMemoryBO->AddFieldDef("NF", db::FieldType::Float);
    RxMemoryBO->AddFieldDef("TIPO_DEVOLUCAO", db::FieldType::String, 8);
    RxMemoryBO->Open();
    RxMemoryOcAnimais->AddFieldDef("ID_NOTA_ENTRADA_ORD_COMP_GADO", db::FieldType::Float);
    RxMemoryOcAnimais->AddFieldDef("SEQUENCIAL_NOTA_ENTRADA", db::FieldType::Float);
    RxMemoryOcAnimais->AddFieldDef("ID_ORDEM_COMPRA_GADO", db::FieldType::Float);
    RxMemoryOcAnimais->AddFieldDef("PECUARISTA", db::FieldType::String, 100);
    RxMemoryOcAnimais->AddFieldDef("PROPRIEDADE", db::FieldType::String, 40);
    RxMemoryOcAnimais->AddFieldDef("VALOR_TOTAL", db::FieldType::Float);
    RxMemoryOcAnimais->Open();
}

// Stores the category's demands in the public flags as well as showing the boxes;
// `edtDataVencimentoExit` relies on `contrato_despesa` later. Links already entered are left alone
// here.
void TVinculosImportacao::ConfiguraGruposCategoria(std::int64_t categoria, bool nfe, bool& ordemCompra) {
    const xmlimport::VinculosCategoria v = xmlimport::VinculosDaCategoria(categoria);
    solicita_boletim_ocorrencia = v.boletimOcorrencia;
    contrato_despesa = v.contratoDespesa;
    ordem_compra_animais = v.ordemCompraGado;
    grpBoletimOcorrencia->SetVisible(v.boletimOcorrencia);
    grpContrato->SetVisible(v.contratoDespesa);
    grpOcAnimais->SetVisible(v.ordemCompraGado);
    // The new return rule, from its start day on.
    bool regra = false;
    // The setting is read only for categories that ask for bulletins. Without a start day or an
    // entry date the rule stays hidden. Times are cut off: with a start on the 10th, an entry on
    // the 10th at 15:00 qualifies and one on the 9th does not.
    if (v.boletimOcorrencia) {
        const Variant inicio = LeConfiguracao("INICIO_NOVA_DEV_FINANCEIRA");
        const std::optional<core::TDateTime> entrada = contexto_.dataEntrada();
        regra = !inicio.IsNull() && !inicio.IsEmpty() && entrada &&
                core::DateOf(*entrada) >= core::DateOf(inicio.AsDateTime());
    }
    GRB_RegraFinanceira->SetVisible(regra);
    // Undoes the lock `ReembolsoFixado` may have left from an earlier attempt.
    cxDB_RegraFinanceira->SetEnabled(true);
    // An NF-e whose category asks for none of the three gives true; a single demand, or a document
    // that is not an NF-e, gives false.
    ordemCompra = nfe && !v.boletimOcorrencia && !v.contratoDespesa && !v.ordemCompraGado;
}

// `LimpaContrato` keeps the typed contract number, so it is emptied separately. Box visibility is
// not touched; that follows from the next `ConfiguraGruposCategoria`.
void TVinculosImportacao::LimpaDadosCategoria() {
    LimpaContrato();
    edtContrato->SetText("");
    RxMemoryBO->EmptyTable();
    RxMemoryOcAnimais->EmptyTable();
    solicita_boletim_ocorrencia = contrato_despesa = ordem_compra_animais = false;
}

// Drops the instalment and the contract's description but not the contract number itself, because
// `edtContratoExit` also calls this when the supplier is missing and the clerk's number should
// stay in the edit.
void TVinculosImportacao::LimpaContrato() {
    NumeroTitulo.clear();
    SeqTituloPagar = 0;
    txtContrato->SetCaption("");
    edtParcela->SetText("");
    txtValor->SetCaption("");
    edtDataVencimento->Clear();
}

// The lists are emptied before they are filled, so calling this again with the same `d` does not
// double the links. A blank due date leaves `d.vencimentoParcela` as it came. Although const, it
// moves the current row of both memory tables.
void TVinculosImportacao::Preenche(xmlimport::DadosImportacao& d) const {
    d.contrato = ContratoDigitado();
    if (!edtDataVencimento->IsEmpty()) d.vencimentoParcela = edtDataVencimento->Date();
    d.ordensCompraGado.clear();
    for (RxMemoryOcAnimais->First(); !RxMemoryOcAnimais->Eof(); RxMemoryOcAnimais->Next())
        d.ordensCompraGado.push_back(RxMemoryOcAnimais->FieldByName("ID_ORDEM_COMPRA_GADO")->AsInteger());
    d.boletinsOcorrencia.clear();
    for (RxMemoryBO->First(); !RxMemoryBO->Eof(); RxMemoryBO->Next())
        d.boletinsOcorrencia.push_back(RxMemoryBO->FieldByName("ID_BOLETIM_OCORRENCIA_DEV")->AsInteger());
    // Tells the save whether the new return rule applies, judged by the box being visible; the
    // option picked in it is not copied here.
    d.regraFinanceira = GRB_RegraFinanceira->Visible();
}

// Selects the first option and locks the choice until `ConfiguraGruposCategoria` enables it again.
void TVinculosImportacao::ReembolsoFixado() {
    cxDB_RegraFinanceira->SetItemIndex(0);
    cxDB_RegraFinanceira->SetEnabled(false);
}

// The contract as a number, blanks around it ignored; callers take zero or less as no contract
// given.
std::int64_t TVinculosImportacao::ContratoDigitado() const {
    return xmlimport::NumeroInteiro(core::Trim(edtContrato->Text()));
}

// Goes from the issuer's entity to its customer code, then offers that customer's bulletins for
// the current company. The bulletin is added only once its items are found, so each early return
// leaves the table unchanged.
void TVinculosImportacao::btnAdicionaBOClick(ui::Component*) {
    auto c = NovaQuery(VinculosImportacao_sql::Q_ClienteEntidade);
    c->ParamByName("ID_ENTIDADE")->SetAsInteger(contexto_.entidade());
    c->Open();
    if (c->IsEmpty()) {
        Avisa("Cliente não encontrado! ");
        return;
    }
    const std::int64_t cliente = c->FieldByName("CODIGO_CLIENTE")->AsInteger();
    const Variant escolha = PesquisaComCodigos(
        compras::TextoSql(BoletinsNota_sql::PesquisaBoletim),
        {{"CODIGO_EMPRESA", Variant(contexto_.empresa())}, {"CODIGO_CLIENTE", Variant(cliente)}}, 1, 1, 1);
    if (escolha.IsNull() || escolha.IsEmpty()) return;
    auto i = NovaQuery(VinculosImportacao_sql::Q_ItensBoletim);
    i->ParamByName("ID_BOLETIM_OCORRENCIA_DEV")->SetAsInteger(escolha.AsInteger());
    i->Open();
    if (i->IsEmpty()) {
        Avisa("Não foram encontrados itens para este B.O. selecionado ! Favor verificar este B.O. ");
        return;
    }
    // One row per bulletin: the query returns its items, and only the first one supplies the
    // values shown.
    RxMemoryBO->Append();
    RxMemoryBO->FieldByName("ID_BOLETIM_OCORRENCIA_DEV")
        ->SetAsInteger(i->FieldByName("ID_BOLETIM_OCORRENCIA_DEV")->AsInteger());
    RxMemoryBO->FieldByName("DATA")->SetValue(i->FieldByName("DATA")->Value());
    RxMemoryBO->FieldByName("SEQUENCIAL_PEDIDO")->SetValue(i->FieldByName("SEQUENCIAL_PEDIDO")->Value());
    RxMemoryBO->FieldByName("DESC_RECEPCAO_FISICA")
        ->SetAsString(i->FieldByName("GERA_RECEPCAO_FISICA")->AsInteger() == 1 ? "Sim" : "Não");
    RxMemoryBO->FieldByName("NF")->SetValue(i->FieldByName("NOTA_SAIDA")->Value());
    const std::string operacao = i->FieldByName("OPERACAO")->AsString();
    // "I" gives Integral and "P" gives Parcial; other codes leave the column blank.
    RxMemoryBO->FieldByName("TIPO_DEVOLUCAO")
        ->SetAsString(operacao == "I"   ? "Integral"
                      : operacao == "P" ? "Parcial"
                                        : "");
    RxMemoryBO->Post();
}

// Emptiness is tested first, so the question is not asked when there is nothing to delete.
void TVinculosImportacao::btnExcluiBOClick(ui::Component*) {
    if (RxMemoryBO->IsEmpty() || !ConfirmaExclusao()) return;
    RxMemoryBO->Delete();
}

void TVinculosImportacao::btnAdicionaOcAnimaisClick(ui::Component*) {
    Foca(grd_OrdCompAnimais);
    const Variant escolha = PesquisaComCodigos(compras::TextoSql(ContratosNota_sql::PesquisaOrdemCompraGado),
                                               {{"SEQUENCIAL_NOTA_ENTRADA", Variant(kSemNota)}}, 1, 4, 1);
    if (escolha.IsNull() || escolha.IsEmpty()) return;
    // The search hands back only the order's code, so the columns shown in the grid are read by
    // that code.
    auto q = NovaQuery(VinculosImportacao_sql::Q_OrdemCompraGado);
    q->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsInteger(escolha.AsInteger());
    q->Open();
    if (q->IsEmpty()) return;
    RxMemoryOcAnimais->Append();
    RxMemoryOcAnimais->FieldByName("ID_ORDEM_COMPRA_GADO")
        ->SetAsInteger(q->FieldByName("ID_ORDEM_COMPRA_GADO")->AsInteger());
    RxMemoryOcAnimais->FieldByName("PECUARISTA")->SetValue(q->FieldByName("PECUARISTA")->Value());
    RxMemoryOcAnimais->FieldByName("PROPRIEDADE")->SetValue(q->FieldByName("PROPRIEDADE")->Value());
    RxMemoryOcAnimais->FieldByName("VALOR_TOTAL")->SetValue(q->FieldByName("VALOR_TOTAL")->Value());
    RxMemoryOcAnimais->Post();
}

void TVinculosImportacao::btnExcluiOcAnimaisClick(ui::Component*) {
    if (RxMemoryOcAnimais->IsEmpty() || !ConfirmaExclusao()) return;
    RxMemoryOcAnimais->Delete();
}

// Without a supplier the search has nothing to filter by, so the whole contract box is emptied,
// number included. With one, only that supplier's contracts are offered.
void TVinculosImportacao::btnContratoClick(ui::Component*) {
    Foca(edtContrato);
    if (contexto_.fornecedor() <= 0) {
        LimpaContrato();
        edtContrato->SetText("");
        Avisa("É necessário informar o fornecedor!");
        return;
    }
    const Variant v = PesquisaComCodigos(
        ComTitulosContratoLivres(ContratosNota_sql::PesquisaContrato),
        {{"SEQUENCIAL_NOTA_ENTRADA", Variant(kSemNota)}, {"CODIGO_FORNECEDOR", Variant(contexto_.fornecedor())}}, 1, 1,
        1);
    if (v.IsNull() || v.IsEmpty()) return;
    edtContrato->SetText(std::to_string(v.AsInteger()));
    // The chosen code follows the same path as a typed one: the exit handler loads the description
    // and moves on to the instalment.
    edtContratoExit(edtContrato);
}

// F3 works as the search button does, and only while that button is enabled.
void TVinculosImportacao::edtContratoKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3 && btnContrato->Enabled()) btnContratoClick(btnContrato);
}

// No contract number clears everything that hangs on it. A missing supplier clears the same but
// leaves the number typed.
void TVinculosImportacao::edtContratoExit(ui::Component*) {
    const std::int64_t contrato = ContratoDigitado();
    if (contrato <= 0) {
        LimpaContrato();
        return;
    }
    if (contexto_.fornecedor() <= 0) {
        LimpaContrato();
        Avisa("É necessário informar o fornecedor!");
        return;
    }
    // Any supplier's contract with something pending is taken, as typed.
    auto q = NovaQuery(std::vector<std::string>{ComTitulosContratoLivres(ContratosNota_sql::LeContrato)});
    q->ParamByName("ID_CONTRATO")->SetAsInteger(contrato);
    q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(kSemNota);
    q->Open();
    // A contract the query does not return shows a blank description; the number typed stays in
    // the edit.
    txtContrato->SetCaption(q->IsEmpty() ? std::string() : q->FieldByName("DESCRICAO")->AsString());
    Foca(edtParcela);
}

// Needs a contract, since the search lists that contract's instalments. The search returns the
// title's sequence, which is kept and used to read the title's number.
void TVinculosImportacao::btnParcelaClick(ui::Component*) {
    const std::int64_t contrato = ContratoDigitado();
    if (contrato <= 0) {
        SeqTituloPagar = 0;
        Avisa("É necessário informar o contrato antes de pesquisar a parcela!");
        return;
    }
    const Variant v = PesquisaComCodigos(
        ComTitulosContratoLivres(ContratosNota_sql::PesquisaParcela),
        {{"SEQUENCIAL_NOTA_ENTRADA", Variant(kSemNota)}, {"ID_CONTRATO", Variant(contrato)}}, 1, 2, 1);
    if (v.IsNull() || v.IsEmpty()) return;
    SeqTituloPagar = v.AsInteger();
    auto q = NovaQuery(ContratosNota_sql::NumeroTitulo);
    q->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(SeqTituloPagar);
    q->Open();
    NumeroTitulo = q->IsEmpty() ? std::string() : q->FieldByName("NUMERO_TITULO")->AsString();
    edtParcela->SetText(NumeroTitulo);
    // Run by hand so that the due date and value are filled in as for a typed number.
    edtParcelaExit(edtParcela);
}

void TVinculosImportacao::edtParcelaKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3 && btnParcela->Enabled()) btnParcelaClick(btnParcela);
}

// Finds the instalment by its number within the typed contract, then brings its due date and
// value. A blank number only clears the value shown.
void TVinculosImportacao::edtParcelaExit(ui::Component*) {
    if (core::Trim(edtParcela->Text()).empty()) {
        txtValor->SetCaption("");
        return;
    }
    const std::int64_t contrato = ContratoDigitado();
    if (contrato <= 0) {
        txtValor->SetCaption("");
        Avisa("É necessário informar o contrato!");
        return;
    }
    auto q = NovaQuery(std::vector<std::string>{ComTitulosContratoLivres(ContratosNota_sql::LeParcelaPorNumero)});
    q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(kSemNota);
    q->ParamByName("ID_CONTRATO")->SetAsInteger(contrato);
    q->ParamByName("NUMERO_TITULO")->SetAsString(core::Trim(edtParcela->Text()));
    q->Open();
    if (q->IsEmpty()) return;
    edtDataVencimento->SetDate(q->FieldByName("DATA_VENCIMENTO")->AsDateTime());
    // Keeps the number as the database holds it, not as typed.
    NumeroTitulo = q->FieldByName("NUMERO_TITULO")->AsString();
    txtValor->SetCaption(core::FormatFloat(",0.00", q->FieldByName("VALOR")->AsFloat()));
}

// Checked only for a category asking for a contract, and only when both dates are known. Whole
// days are compared, so an instalment due on the entry day passes and one due the day before is
// refused.
void TVinculosImportacao::edtDataVencimentoExit(ui::Component*) {
    if (!contrato_despesa || edtDataVencimento->IsEmpty()) return;
    const std::optional<core::TDateTime> entrada = contexto_.dataEntrada();
    if (entrada && core::DateOf(edtDataVencimento->Date()) < core::DateOf(*entrada)) {
        Foca(edtDataVencimento);
        Avisa(
            "Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do título do "
            "contrato!");
        // The warning has already been shown; the exception keeps the calling code from carrying
        // on as if the date were accepted.
        throw core::EAbort("");
    }
}
