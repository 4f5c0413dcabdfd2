// The invoice header's own fields (CabecalhoNota.h).
#include "purchasing/invoice/CabecalhoNota.h"

#include <string>

#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "purchasing/Foco.h"
#include "purchasing/invoice/CabecalhoNota.sql.h"
#include "purchasing/invoice/LinhasSql.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"

namespace {

// F3 clicks the edit's search button when the button may be used.
void F3Clica(ui::Word key, ui::SpeedButton* botao) {
    // OnClick is called directly, which does not go through the button's own enabled check, so it
    // is tested here. The button passes itself as the sender.
    if (key == ui::VK_F3 && botao && botao->Enabled()) botao->OnClick(botao);
}

}  // namespace

// Controls, callbacks and the values shared with the form all come in through the context, so what
// it points to must outlive this object.
TCabecalhoNota::TCabecalhoNota(TContextoCabecalhoNota contexto) : c_(std::move(contexto)) {}

// Asks the context for the dataset on each call, so no field pointer is kept between events.
db::Field* TCabecalhoNota::Campo(const char* nome) const { return c_.cabecalho()->FieldByName(nome); }

// ---------------------------------------------------------------------------------------
// Party and company searches

void TCabecalhoNota::b_fornecedorClick(ui::Component*) {
    // An edit that cannot take the focus ends the click before the search opens or any value
    // changes.
    if (!c_.DBEdit1->CanFocus()) return;
    // Focus goes first because DBEdit1Enter writes the current supplier code into
    // cgcFornecedorAnterior; the "0" below has to be the later write.
    compras::Foca(c_.DBEdit1);
    *c_.cgcFornecedorAnterior = "0";
    // Read once, so that the search, the column written and the table asked for the entity all
    // speak of the same kind of party.
    const bool cliente = c_.clienteNaParte();
    const Variant v = PesquisaGlobal5().Open(
        compras::TextoSql(cliente ? CabecalhoNota_sql::PesquisaCliente : CabecalhoNota_sql::PesquisaFornecedorNome), 2, 1, 3,
        pgWordSearch);
    if (!v.IsNull() && !v.IsEmpty()) {
        *c_.fornecedorPesquisado = v.AsInteger();
        // Taken before the new code is written, since the bound edit shows the field's new value
        // afterwards. With "120" shown and 345 chosen the origin invoice is dropped; with 120
        // chosen again, or nothing shown, it stays.
        const std::string mostrado = core::Trim(c_.DBEdit1->Text());
        if (!c_.emEdicao()) Cabecalho()->Edit();
        const char* coluna = cliente ? "CODIGO_CLIENTE" : "CODIGO_FORNECEDOR";
        // ID_ENTIDADE is written along with the code, so the header never keeps the entity of the
        // party chosen before.
        const Variant entidade = BuscaValor(cliente ? "korva_ven.cliente" : "korva_mat.fornecedor", "ID_ENTIDADE",
                                            coluna, Variant(*c_.fornecedorPesquisado));
        Campo(coluna)->SetAsInteger(*c_.fornecedorPesquisado);
        Campo("ID_ENTIDADE")->SetValue(entidade.ToValue());
        // Another party than the one shown: the origin invoice typed was the other's.
        if (!mostrado.empty() && mostrado != std::to_string(*c_.fornecedorPesquisado) && c_.dbNFOrigem->Visible()) {
            ui::MessageDlg("A Nota Fiscal de origem informada não pertence a esse fornecedor!", ui::mtWarning,
                           {ui::mbOK});
            // Both branches run the party's exit. Here the origin number and series are cleared
            // after it, so they end up empty whatever the exit did.
            c_.saiDaParte();
            Campo("NOTA_COMPLEMENTO")->Clear();
            Campo("SERIE_COMPLEMENTO")->Clear();
        } else {
            c_.saiDaParte();
        }
    }
    // The expense contract's group needs the taller header; otherwise the header's own rows.
    c_.Panel1->SetHeight(c_.contratoDespesasVisivel() ? 320 : 236);
}

void TCabecalhoNota::DBEdit1KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    F3Clica(Key, c_.b_fornecedor);
}

void TCabecalhoNota::b_empresaClick(ui::Component*) {
    compras::Foca(c_.DBEdit5);
    const Variant v = c_.pesquisaGlobal(compras::TextoSql(CabecalhoNota_sql::PesquisaEmpresa), 1, false);
    if (v.IsNull()) return;
    // Reached after a choice was made, so a cancelled search does not put the header in edit.
    if (!c_.emEdicao()) Cabecalho()->Edit();
    Campo("CODIGO_EMPRESA")->SetAsInteger(v.AsInteger());
    // Setting the field does not fire the edit's exit, so the company's exit steps are called by
    // hand.
    c_.saiDaEmpresa();
}

void TCabecalhoNota::DBEdit5KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    F3Clica(Key, c_.b_empresa);
}

// ---------------------------------------------------------------------------------------
// The freight's towns

namespace {

// A town chosen into the column, then the edit's exit names it.
bool EscolheCidade(db::Field* coluna) {
    // False means that nothing was chosen and the column is untouched; the callers then leave the
    // town's name alone too.
    const Variant v = PesquisaGlobal5().Open(compras::TextoSql(CabecalhoNota_sql::PesquisaCidade), 1, 2, 1, pgWordSearch);
    if (v.IsNull() || v.IsEmpty()) return false;
    coluna->SetAsInteger(v.AsInteger());
    return true;
}

// The town's name, null when there is no such town (the code typed stays).
db::Value NomeCidade(db::Field* codigo) {
    // A null code gives a null name, so clearing the code on the form also clears the description
    // beside it.
    if (codigo->IsNull()) return db::Value();
    auto q = NovaQuery(CabecalhoNota_sql::Q_Cidade);
    q->ParamByName("CODIGO_CIDADE")->SetAsInteger(codigo->AsInteger());
    q->Open();
    return q->IsEmpty() ? db::Value() : q->FieldByName("NOME")->Value();
}

}  // namespace

void TCabecalhoNota::btnCidadeOrigemClick(ui::Component*) {
    compras::Foca(c_.DBEdit19);
    // Edit has to come before EscolheCidade, which writes straight into the field, and before the
    // exit handler, which does nothing outside edit.
    if (!c_.emEdicao()) Cabecalho()->Edit();
    if (EscolheCidade(Campo("ORIGEM_FRETE"))) DBEdit19Exit(c_.DBEdit19);
}

void TCabecalhoNota::btnCidadeDestinoClick(ui::Component*) {
    compras::Foca(c_.DBEdit22);
    if (!c_.emEdicao()) Cabecalho()->Edit();
    if (EscolheCidade(Campo("DESTINO_FRETE"))) DBEdit22Exit(c_.DBEdit22);
}

void TCabecalhoNota::DBEdit19KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    F3Clica(Key, c_.btnCidadeOrigem);
}

void TCabecalhoNota::DBEdit22KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    F3Clica(Key, c_.btnCidadeDestino);
}

void TCabecalhoNota::DBEdit19Exit(ui::Component*) {
    // Tabbing through the edit while just browsing must not change the record, so the name is
    // written only during an edit. DBEdit22Exit follows the same rule for the destination.
    if (!Cabecalho()->Active() || !c_.emEdicao()) return;
    Campo("CID_ORIG_DESC")->SetValue(NomeCidade(Campo("ORIGEM_FRETE")));
}

void TCabecalhoNota::DBEdit22Exit(ui::Component*) {
    if (!Cabecalho()->Active() || !c_.emEdicao()) return;
    Campo("CID_DEST_DESC")->SetValue(NomeCidade(Campo("DESTINO_FRETE")));
}

// ---------------------------------------------------------------------------------------
// Dates locked by a return bulletin

void TCabecalhoNota::TravaDataPorBoletim(ui::CustomEdit* edit, const char* nome) {
    // The check belongs to categories that ask for bulletins (1); for others the date edit is left
    // as it is.
    if (c_.solicitarBoletimOcorrencia() != 1) return;
    db::Query* boletins = c_.boletins();
    // The lock needs a linked bulletin and IMPRIME_NOTA equal to 1. It is worked out again on each
    // entry, so a date locked earlier opens once the bulletins are gone from the list.
    const bool trava =
        boletins->Active() && !boletins->IsEmpty() && Cabecalho()->FieldByName("IMPRIME_NOTA")->AsInteger() == 1;
    if (trava)
        ui::MessageDlg(std::string("Não é possível alterar a \"") + nome +
                           "\", pois existe Boletim de Ocorrencia vinculado na Nota de Entrada ",
                       ui::mtWarning, {ui::mbOK});
    edit->SetReadOnly(trava);
}

void TCabecalhoNota::DBDateEdit1Enter(ui::Component*) {
    TravaDataPorBoletim(c_.DBDateEdit1, "Data de Entrada");
}

void TCabecalhoNota::dbDataEmissaoEnter(ui::Component*) {
    TravaDataPorBoletim(c_.dbDataEmissao, "Data de Emissão");
}

// ---------------------------------------------------------------------------------------
// A CT-e's carrier

void TCabecalhoNota::AtualizaTransportadoraCTe() {
    // Keeps the transport page's carrier in line with the party of a CT-e (model 57). The steps
    // below run just when the supplier or the customer differs from the previous one, so leaving
    // the edit unchanged does not ask the user again.
    if (!Cabecalho()->Active()) return;
    if (core::Trim(Campo("CODIGO_MODELO_DOCUMENTO")->AsString()) != "57" || !c_.tbsTransporte->TabVisible()) return;
    if (Campo("CODIGO_FORNECEDOR")->AsInteger() == c_.fornecedorAnterior() &&
        Campo("CODIGO_CLIENTE")->AsInteger() == c_.clienteAnterior())
        return;
    // The customer's code wins when it is filled: customer 40 with supplier 7 searches for 40, and
    // a blank customer searches for 7.
    const std::int64_t codigo = core::Trim(Campo("CODIGO_CLIENTE")->AsString()).empty()
                                    ? Campo("CODIGO_FORNECEDOR")->AsInteger()
                                    : Campo("CODIGO_CLIENTE")->AsInteger();
    db::Field* transportadora = Campo("SEQUENCIAL_TRANSPORTADORA");
    if (codigo <= 0) {
        // Without a party, a new invoice loses the carrier taken from the earlier one; a stored
        // invoice keeps its own.
        if (c_.emInsercao() && !transportadora->IsNull()) {
            transportadora->Clear();
            Campo("RAZAO_SOCIAL")->Clear();
        }
        return;
    }
    auto q = NovaQuery(CabecalhoNota_sql::Q_TransportadoraEntidade);
    q->ParamByName("CODIGO")->SetAsInteger(codigo);
    q->Open();
    if (q->IsEmpty()) {
        // A party with no carrier record clears the field without asking, and the carrier's exit
        // then runs on the empty code.
        transportadora->Clear();
        c_.saiDaTransportadora();
        return;
    }
    const std::int64_t achada = q->FieldByName("SEQUENCIAL_TRANSPORTADORA")->AsInteger();
    // On a stored invoice with carrier 12, finding 30 asks first, and "No" keeps 12. A new
    // invoice, or an empty carrier, takes 30 at once. An equal code writes nothing, so the field
    // is not touched.
    if (transportadora->IsNull() || transportadora->AsInteger() != achada) {
        if (c_.emInsercao() || transportadora->IsNull() ||
            ui::MessageDlg("Deseja alterar a Transportadora da aba de Transporte ?", ui::mtConfirmation,
                           {ui::mbYes, ui::mbNo}) == ui::mrYes)
            transportadora->SetAsInteger(achada);
    }
    c_.saiDaTransportadora();
}

// ---------------------------------------------------------------------------------------
// The party's placeholders

void TCabecalhoNota::AtualizaCamposTransparentes() {
    // The placeholders show only when both party edits are empty and neither has the focus.
    // DataField is used because DBEdit1 may be bound to the supplier's or the customer's column.
    // With the header closed, the first test stops the others from reading fields.
    const bool vazios = Cabecalho()->Active() && Campo(c_.DBEdit1->DataField().c_str())->AsString().empty() &&
                        Campo(c_.DBEdtCNPJPessoa->DataField().c_str())->AsString().empty() && !c_.DBEdit1->Focused() &&
                        !c_.DBEdtCNPJPessoa->Focused();
    c_.edtCodTransparente->SetVisible(vazios);
    c_.edtCNPJTransparente->SetVisible(vazios);
    // Runs a query each time the header is open, so each call of this method also refreshes the
    // rural property group.
    ConfiguraCampoPessoa();
}

void TCabecalhoNota::DBEdit1Enter(ui::Component*) {
    // Keeps the supplier as it was on entry, before the user types over it.
    if (Cabecalho()->Active()) *c_.cgcFornecedorAnterior = Campo("CODIGO_FORNECEDOR")->AsString();
    AtualizaCamposTransparentes();
}

void TCabecalhoNota::edtCodTransparenteEnter(ui::Component*) {
    // The placeholder gives way to the real edit behind the same value: it hides, then hands on
    // the focus, so typing goes into the bound field.
    c_.edtCodTransparente->SetVisible(false);
    compras::Foca(c_.DBEdit1);
}

void TCabecalhoNota::edtCNPJTransparenteEnter(ui::Component*) {
    c_.edtCNPJTransparente->SetVisible(false);
    compras::Foca(c_.DBEdtCNPJPessoa);
}

void TCabecalhoNota::edtCodTransparenteExit(ui::Component*) { AtualizaCamposTransparentes(); }

// ---------------------------------------------------------------------------------------
// Rural property

void TCabecalhoNota::HabilitaPropriedadeRural(bool Value) {
    // Clears the property only during an edit and only when one is set. Looking at a stored
    // invoice hides the panel but leaves its data alone.
    if (!Value && Cabecalho()->Active() && c_.emEdicao() && !Campo("ID_PROPRIEDADE_RURAL")->IsNull()) {
        Campo("ID_PROPRIEDADE_RURAL")->Clear();
        Campo("DESC_PROPRIEDADE_RURAL")->Clear();
    }
    c_.panel_propriedade->SetVisible(Value);
    c_.DBEdit32->SetEnabled(Value);
    c_.DBEdit32->SetReadOnly(!Value);
    c_.b_propriedade->SetEnabled(Value);
}

void TCabecalhoNota::ConfiguraCampoPessoa() {
    if (!Cabecalho()->Active()) return;
    // Any column other than CODIGO_FORNECEDOR is treated as the customer's; upper case makes the
    // test independent of how the form spells the name.
    if (core::UpperCase(c_.DBEdit1->DataField()) != "CODIGO_FORNECEDOR") VerificaPropriedadeCliente();
    else VerificaPropriedadeFornecedor();
}

void TCabecalhoNota::VerificaPropriedadeFornecedor() {
    auto q = NovaQuery(CabecalhoNota_sql::Q_PaisEntidade);
    q->ParamByName("CODIGO_FORNECEDOR")->SetAsInteger(Campo("CODIGO_FORNECEDOR")->AsInteger());
    q->Open();
    // A row alone is not enough here, because the query also returns suppliers without a property;
    // the column must be filled. For a customer, a row is enough.
    HabilitaPropriedadeRural(!q->IsEmpty() && !q->FieldByName("PROPRIEDADE_RURAL")->IsNull());
}

void TCabecalhoNota::VerificaPropriedadeCliente() {
    auto q = NovaQuery(CabecalhoNota_sql::Q_PropriedadeCliente);
    q->ParamByName("CODIGO_CLIENTE")->SetAsInteger(Campo("CODIGO_CLIENTE")->AsInteger());
    q->Open();
    HabilitaPropriedadeRural(!q->IsEmpty());
}

void TCabecalhoNota::AplicaPaisEntidadeFornecedor() {
    auto q = NovaQuery(CabecalhoNota_sql::Q_PaisEntidade);
    q->ParamByName("CODIGO_FORNECEDOR")->SetAsInteger(Campo("CODIGO_FORNECEDOR")->AsInteger());
    q->Open();
    HabilitaPropriedadeRural(!q->IsEmpty() && !q->FieldByName("PROPRIEDADE_RURAL")->IsNull());
    // An unknown supplier turns the property group off above and leaves the plate and number masks
    // as they were.
    if (q->IsEmpty()) return;
    // A Brazilian supplier's vehicle goes by the Mercosul plate.
    Campo("PLACA_VEICULO")->SetEditMask(q->FieldByName("CODIGO_PAIS")->AsInteger() == 55 ? "LLL 0A00" : "");
    // A foreign supplier's invoice number is typed as it stands; the others in the company's mask.
    std::string mascara;
    // For type "E" the mask stays empty, and so it does when the company has no row. Both setters
    // then receive the empty text, which removes the mask a previous supplier left.
    if (q->FieldByName("TIPO_ENTIDADE")->AsString() != "E") {
        auto p = NovaQuery(CabecalhoNota_sql::Q_MascaraNumero);
        p->ParamByName("CODIGO_EMPRESA")->SetAsInteger(Campo("CODIGO_EMPRESA")->AsInteger());
        p->Open();
        if (!p->IsEmpty()) mascara = p->FieldByName("MASCARA_NUMERO_DOCUMENTO")->AsString();
    }
    Campo("NOTA_ENTRADA")->SetDisplayFormat(mascara);
    Campo("NOTA_ENTRADA")->SetEditMask(mascara);
}

// The property's state replaces the party's in UF_CLIENTE_FORNECEDOR. Unlike DBEdit32Exit it does
// not test for edit, so the caller must have the header in edit already.
void TCabecalhoNota::AplicaUfPropriedade() {
    if (Campo("ID_PROPRIEDADE_RURAL")->IsNull()) return;
    auto q = NovaQuery(CabecalhoNota_sql::Q_PropriedadeRural);
    q->ParamByName("ID_PROPRIEDADE_RURAL")->SetAsInteger(Campo("ID_PROPRIEDADE_RURAL")->AsInteger());
    q->Open();
    if (!q->IsEmpty()) Campo("UF_CLIENTE_FORNECEDOR")->SetValue(q->FieldByName("UF")->Value());
}

void TCabecalhoNota::b_propriedadeClick(ui::Component*) {
    compras::Foca(c_.DBEdit32);
    // Properties are searched by entity, not by party code, so the code is first turned into its
    // ID_ENTIDADE. When none is found, 0 goes to the search in place of a null.
    const Variant entidade = c_.clienteNaParte()
                                 ? BuscaValor("korva_ven.cliente", "ID_ENTIDADE", "CODIGO_CLIENTE",
                                              Variant(Campo("CODIGO_CLIENTE")->AsInteger()))
                                 : BuscaValor("korva_mat.fornecedor", "ID_ENTIDADE", "CODIGO_FORNECEDOR",
                                              Variant(Campo("CODIGO_FORNECEDOR")->AsInteger()));
    const Variant v =
        PesquisaComCodigos(compras::TextoSql(CabecalhoNota_sql::PesquisaPropriedade),
                           {{"ID_ENTIDADE", entidade.IsNull() ? Variant(std::int64_t{0}) : entidade}}, 1, 4, 1);
    if (v.IsNull() || v.IsEmpty()) return;
    // Must come before the exit call below, which returns at once outside edit and would leave the
    // state and description unfilled.
    if (!c_.emEdicao()) Cabecalho()->Edit();
    Campo("ID_PROPRIEDADE_RURAL")->SetAsInteger(v.AsInteger());
    DBEdit32Exit(c_.DBEdit32);
}

void TCabecalhoNota::DBEdit32Exit(ui::Component*) {
    if (!Cabecalho()->Active() || !c_.emEdicao()) return;
    // Emptying the code takes its description with it; the state is not changed on this path.
    if (Campo("ID_PROPRIEDADE_RURAL")->IsNull()) {
        Campo("DESC_PROPRIEDADE_RURAL")->Clear();
        return;
    }
    auto q = NovaQuery(CabecalhoNota_sql::Q_PropriedadeRural);
    q->ParamByName("ID_PROPRIEDADE_RURAL")->SetAsInteger(Campo("ID_PROPRIEDADE_RURAL")->AsInteger());
    q->Open();
    if (q->IsEmpty()) return;
    // The state and the description come from the same row, so they describe the same property.
    Campo("UF_CLIENTE_FORNECEDOR")->SetValue(q->FieldByName("UF")->Value());
    Campo("DESC_PROPRIEDADE_RURAL")->SetValue(q->FieldByName("DESCRICAO")->Value());
}
