/*
 * Builds outgoing notes by hand from the shipped items of one load list. A header is checked and
 * written by free functions that work on a plain struct, and its key in nota_saida then ties
 * together everything done to the note. Items pass through an editor and the events of
 * Q_Item_Saida: the step before the post weighs boxes and fills tax fields, a callback marks those
 * boxes, and the click handlers refresh the lists afterwards. A header must therefore exist before
 * items are added. Closing removes notes without items and compares the notes left with the
 * orders.
 */
#include "invoicing/outgoing_note/U_Gera_Nota_Saida.h"

#include <cmath>
#include <memory>
#include <string>

#include "invoicing/outgoing_note/U_Gera_Nota_Saida_Produto.h"
#include "invoicing/workbench/U_Faturamento.h"
#include "invoicing/invoiced_notes/U_Nota_Faturada.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"

namespace sql = U_Gera_Nota_Saida_sql;

TF_Gera_Nota_Saida* F_Gera_Nota_Saida = nullptr;

namespace {

// Leaves through core::Abort, so callers need no return after it. b_executaClick goes straight on
// to writing the header after its refusal check and depends on this.
void Erro(const std::string& texto) {
    ui::MessageDlg(texto, ui::mtError, {ui::mbOK});
    core::Abort();
}

// The key a sequence gives, past any the invoicing package's stand-in or the demo
// took by counting the table (`contagem` counts the rows holding key :K).
std::int64_t ChaveLivre(const char* sequencia, const std::vector<std::string>& contagem) {
    // Each round draws a new sequence value and counts the rows that hold it. If the sequence
    // gives 57 and a row 57 exists, N is 1 and the next value, say 58, is tried.
    for (;;) {
        const std::int64_t k = ProximaSequencia(sequencia);
        auto q = NovaQuery(contagem);
        q->ParamByName("K")->SetAsInteger(k);
        q->Open();
        if (q->FieldByName("N")->AsInteger() == 0) return k;
    }
}

// Appends without clearing, so the target list is expected to be empty.
void Linhas(core::StringList& destino, const std::vector<std::string>& linhas) {
    for (const std::string& l : linhas) destino.Add(l);
}

// The grids' display formats, set on each opening.
void Formatos(db::DataSet* d, std::initializer_list<std::pair<const char*, const char*>> formatos) {
    // The pairs are copied into a vector because an initializer_list does not outlive the call,
    // while the handler runs at later openings. Only the pointers are copied, so names and formats
    // must be string literals or live as long as the dataset.
    d->AfterOpen = [d, f = std::vector<std::pair<const char*, const char*>>(formatos)](db::DataSet*) {
        // A column that the opened query does not have is passed over, so one list of formats can
        // serve differing SQL texts.
        for (auto& [campo, formato] : f)
            if (db::Field* c = d->FindField(campo)) c->SetDisplayFormat(formato);
    };
}

// Null and empty both become an empty string, so a lookup without a result blanks its label.
std::string Texto(const Variant& v) { return v.IsNull() || v.IsEmpty() ? std::string() : v.AsString(); }

}  // namespace

TF_Gera_Nota_Saida::TF_Gera_Nota_Saida(ui::Component* AOwner, TContextoGeraNotaSaida contexto)
    : TF_Single_Form(AOwner), contexto_(std::move(contexto)) {
    // Must come first: the lines below already use the queries and the update object as members.
    CriaComponentes(this);
    Linhas(Upd_Item_Saida->InsertSQL(), sql::Upd_Item_Saida_InsertSQL);
    Linhas(Upd_Item_Saida->ModifySQL(), sql::Upd_Item_Saida_ModifySQL);
    Linhas(Upd_Item_Saida->DeleteSQL(), sql::Upd_Item_Saida_DeleteSQL);
    Formatos(Q_Item_Pedido, {{"QUANTIDADE", "0"}, {"PESO", ",0.00"}});
    Formatos(Q_Item_Saida, {{"QUANTIDADE", "0"},
                            {"PESO", ",0.00"},
                            {"VALOR_UNITARIO", ",0.00"},
                            {"DESCONTO", ",0.000"},
                            {"VALOR_TOTAL", ",0.00"}});
}

// The context keeps its zero and null defaults, load list 0 among them. Only the invoicing date is
// filled, because FormShow copies it into both date fields.
TF_Gera_Nota_Saida* TF_Gera_Nota_Saida::Exemplo(ui::Component* AOwner) {
    TContextoGeraNotaSaida vazio;
    vazio.dataFaturamento = core::Date();
    return new TF_Gera_Nota_Saida(AOwner, vazio);
}

TF_Gera_Nota_Saida::~TF_Gera_Nota_Saida() {
    // The global is cleared only when it points at this very window, so destroying a second
    // instance leaves the pointer to the first intact.
    if (F_Gera_Nota_Saida == this) F_Gera_Nota_Saida = nullptr;
}

// ---- the workbench's load list ----

TContextoGeraNotaSaida ContextoGeraNotaSaida(TF_Faturamento& bancada) {
    // The keys and the date are a snapshot: they do not follow the workbench if its cursor moves
    // later. The data source stays a live link, and the callback holds a reference, so the
    // workbench must outlive the window that gets this context.
    TContextoGeraNotaSaida c;
    c.fonteRomaneio = bancada.DS_Romaneio;
    c.dataFaturamento = bancada.edtDataFaturamento->Date();
    c.distribuido = [&bancada] { bancada.distribuido = true; };
    db::Query* r = bancada.Q_Romaneio;
    // Without an open, non-empty load list the keys stay 0, the carrier stays null and
    // distribution stays off.
    if (r && r->Active() && !r->IsEmpty()) {
        c.romaneio = r->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger();
        c.empresaRomaneio = r->FieldByName("CODIGO_EMPRESA")->AsInteger();
        // DISTRIBUIR and the carrier are looked up with FindField because the query may lack these
        // columns. The two key columns above are required.
        db::Field* distribuir = r->FindField("DISTRIBUIR");
        c.distribuicao = distribuir && distribuir->AsString() == "C";
        if (db::Field* t = r->FindField("SEQUENCIAL_TRANSPORTADORA")) c.transportadora = t->Value();
    }
    // The company chosen in the workbench, else the load list's.
    db::Query* e = bancada.Q_Empresa;
    c.empresaEscolhida = e && e->Active() && !e->IsEmpty() ? e->FieldByName("CODIGO_EMPRESA")->AsInteger()
                                                          : c.empresaRomaneio;
    return c;
}

// ---- showing ----

void TF_Gera_Nota_Saida::FormShow(ui::Component*) {
    // These settings belong to the session's company, not to the load list's. With no row both
    // become 0, which sends GravaCabecalhoNotaSaida down its non-electronic path.
    auto nfe = NovaQuery(sql::Empresa);
    nfe->ParamByName("CODIGO_EMPRESA")->SetValue(EmpresaAtual().ToValue());
    nfe->Open();
    utiliza_nfe = nfe->IsEmpty() ? 0 : int(nfe->FieldByName("UTILIZA_NFE")->AsInteger());
    tipo_ambiente = nfe->IsEmpty() ? 0 : int(nfe->FieldByName("IDENTIFICACAO_AMBIENTE_NFE")->AsInteger());

    DBText1->SetDataSource(contexto_.fonteRomaneio);
    Q_Pedido->Close();
    Q_Pedido->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(Romaneio());
    Q_Pedido->Open();
    // A header can be started only when the load list has at least one order.
    b_executa->SetEnabled(!Q_Pedido->IsEmpty());

    // The client search offers the clients of the load list's representatives (key 0).
    LimpaClausulaIn(0);
    // In distribution mode the box is forced on and locked, and the representatives of all orders
    // enter the search filter at once. Otherwise b_clienteClick rebuilds the filter at each
    // search.
    if (Distribuicao()) {
        CheckBox1->SetChecked(true);
        CheckBox1->SetEnabled(false);
        for (Q_Pedido->First(); !Q_Pedido->Eof(); Q_Pedido->Next())
            if (!Q_Pedido->FieldByName("CODIGO_REPRESENTANTE")->IsNull())
                InsereClausulaIn(0, Variant(Q_Pedido->FieldByName("CODIGO_REPRESENTANTE")->AsInteger()));
    }
    // The loop above leaves the cursor at the end. The client and category proposed below, and
    // later the order put in the header, are read from the current row, which has to be the first
    // order.
    Q_Pedido->First();

    // Key 0 means no note yet: Atualiza_Totais and Atualiza_Pesos then return without writing.
    nota_saida = 0;
    peso_bruto = peso_liquido = 0;
    edtDataEmissao->SetDate(contexto_.dataFaturamento);
    edtDataSaida->SetDate(contexto_.dataFaturamento);
    // The item buttons wait for a note. b_executaClick enables the first two, and AtivaQuery the
    // third as soon as the note has items.
    for (ui::SpeedButton* b : {SpeedButton1, SpeedButton2, SpeedButton3}) b->SetEnabled(false);

    Edit2->SetText(Q_Pedido->IsEmpty() ? std::string() : Q_Pedido->FieldByName("CODIGO_CLIENTE")->AsString());
    // Setting the text from code does not leave the field, so the exit handler is called directly
    // to fill the label beside it.
    Edit2Exit(Edit2);
    Edit3->SetText(Q_Pedido->IsEmpty() ? std::string()
                                       : Q_Pedido->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->AsString());
    Edit3Exit(Edit3);

    if (Edit2->CanFocus()) Edit2->SetFocus();
    AtivaQuery();
    Q_Peso_Romaneio->Close();
    // The parameter set here stays on the query. Q_Item_SaidaAfterPost reopens it without setting
    // it again.
    Q_Peso_Romaneio->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(Romaneio());
    Q_Peso_Romaneio->Open();
    lblPesoDistribuido->SetCaption("Peso Total Distribuído: " +
                                   core::FormatFloat(",0.00", Q_Peso_Romaneio->FieldByName("PESO")->AsFloat()));
}

// Reopens the shipped items, the note's items and the totals, in that order, so that lists, labels
// and buttons agree after a change. The product under the cursor is remembered first and sought
// again afterwards; with a closed or empty list there is nothing to seek.
void TF_Gera_Nota_Saida::AtivaQuery() {
    db::Value produto;
    if (Q_Item_Pedido->Active() && !Q_Item_Pedido->IsEmpty())
        produto = Q_Item_Pedido->FieldByName("SEQUENCIAL_PRODUTO")->Value();
    Q_Item_Pedido->Close();
    // Distribution uses another query text in the same dataset, so the grid bound to it need not
    // change. The text is swapped while the query is closed and before its parameter is set.
    if (Distribuicao()) Q_Item_Pedido->SQL().Assign(Q_ItemPedidoDistribuir->SQL());
    Q_Item_Pedido->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(Romaneio());
    Q_Item_Pedido->Open();
    if (!produto.IsNull()) Q_Item_Pedido->Locate("SEQUENCIAL_PRODUTO", produto);

    Q_Item_Saida->Close();
    Q_Item_Saida->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsInteger(nota_saida);
    Q_Item_Saida->Open();
    // A note can be finished only once it has an item.
    SpeedButton3->SetEnabled(!Q_Item_Saida->IsEmpty());
    AbreTotaisItens();
}

void TF_Gera_Nota_Saida::AbreTotaisItens() {
    // The totals are read by note key with a query of their own instead of being added up from the
    // grid, so the cursor in the item list is not moved.
    Q_TotaisItens->Close();
    Q_TotaisItens->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsInteger(nota_saida);
    Q_TotaisItens->Open();
    lblTotalPecas->SetCaption("Total Peças: " +
                              core::FormatFloat("0", Q_TotaisItens->FieldByName("TOTAL_PECAS")->AsFloat()));
    lblTotalQuilos->SetCaption("Total Quilos: " +
                               core::FormatFloat(",0.00", Q_TotaisItens->FieldByName("PESO_TOTAL_GERAL")->AsFloat()));
    lblValorTotal->SetCaption("Valor Total: " +
                              core::FormatFloat(",0.00", Q_TotaisItens->FieldByName("VALOR_TOTAL_GERAL")->AsFloat()));
}

// ---- searches ----

void TF_Gera_Nota_Saida::b_clienteClick(ui::Component*) {
    // Outside distribution the search is limited to the representative of the current order. The
    // filter is emptied first so that the one from an earlier click does not add up with it.
    if (!Distribuicao()) {
        LimpaClausulaIn(0);
        if (!Q_Pedido->IsEmpty() && !Q_Pedido->FieldByName("CODIGO_REPRESENTANTE")->IsNull())
            InsereClausulaIn(0, Variant(Q_Pedido->FieldByName("CODIGO_REPRESENTANTE")->AsInteger()));
    }
    Variant v = PesquisaGlobal2().Open(sql::PesquisaCliente.front(), 1, 2, 1, pgWordSearch);
    // A search left without a choice keeps the client already typed.
    if (v.IsNull() || v.IsEmpty()) return;
    Edit2->SetText(v.AsString());
    Edit2Exit(Edit2);
}

void TF_Gera_Nota_Saida::b_categoriaClick(ui::Component*) {
    Variant v = PesquisaGlobal2().Open(sql::PesquisaCategoria.front(), 2, 1, 1, pgWordSearch);
    if (v.IsNull() || v.IsEmpty()) return;
    Edit3->SetText(v.AsString());
    Edit3Exit(Edit3);
}

void TF_Gera_Nota_Saida::Edit2Exit(ui::Component*) {
    // Blank, "0" and text that is no number all just clear the name. Nothing is refused here;
    // b_executaClick parses the field again, as a whole number, before it writes.
    std::string codigo = core::Trim(Edit2->Text());
    if (codigo.empty() || codigo == "0") {
        Label4->SetCaption("");
        return;
    }
    double n = 0;
    if (!core::TryStrToFloat(codigo, n)) {
        Label4->SetCaption("");
        return;
    }
    Label4->SetCaption(Texto(BuscaValor("KORVA_VEN.ENTIDADE", "FANTASIA", "CODIGO_ENTIDADE", Variant(n))));
}

void TF_Gera_Nota_Saida::Edit3Exit(ui::Component*) {
    // Unlike the client field, "0" is looked up here like any other key.
    std::string codigo = core::Trim(Edit3->Text());
    double n = 0;
    if (codigo.empty() || !core::TryStrToFloat(codigo, n)) {
        Label7->SetCaption("");
        return;
    }
    Label7->SetCaption(
        Texto(BuscaValor("KORVA_VEN.CATEGORIA_PEDIDO", "DESCRICAO", "SEQUENCIAL_CATEGORIA_PEDIDO", Variant(n))));
}

// ---- the header ----

std::optional<std::string> ConfereCabecalhoNotaSaida(const TCabecalhoNotaSaida& c) {
    // The client's latest blocking record decides.
    auto bloqueio = NovaQuery(sql::Bloqueio);
    bloqueio->ParamByName("CODIGO_CLIENTE")->SetAsInteger(c.cliente);
    bloqueio->Open();
    // Only type "B" refuses. A client without a blocking record, or whose record has another type,
    // goes on to the next check.
    if (!bloqueio->IsEmpty() && bloqueio->FieldByName("TIPO")->AsString() == "B")
        return "Não é possível realizar esta operação com um Cliente Bloqueado!";

    auto parametros = NovaQuery(sql::Q_Parametros);
    parametros->ParamByName("CODIGO_EMPRESA")->SetAsInteger(c.empresaParametros);
    parametros->Open();
    // The consultation is demanded only if the chosen company has a parameter row with this flag
    // at 1. Without a row the header passes.
    if (!parametros->IsEmpty() && parametros->FieldByName("consulta_sintegra_marchant")->AsInteger() == 1) {
        // The order number sits at characters 39 to 46 of the attachment's observation;
        // an observation without a number there is no consultation of this order.
        auto anexos = NovaQuery(sql::AnexosCliente);
        anexos->ParamByName("CODIGO_CLIENTE")->SetAsInteger(c.cliente);
        anexos->Open();
        // The order key is a database value that may arrive as an integer or as a float; a float
        // is cut to its whole part. Null, as when the load list has no order, becomes 0.
        const std::int64_t pedido = c.pedido.IsInteger() ? c.pedido.Integer()
                                    : c.pedido.IsFloat()  ? static_cast<std::int64_t>(c.pedido.Float())
                                                          : 0;
        bool achou = false;
        for (; !anexos->Eof() && !achou; anexos->Next()) {
            std::int64_t n = 0;
            // The text must parse before it is compared. For order 1234, " 1234 " is trimmed and
            // matches, while "12A4" does not parse and the search goes on to the next attachment.
            achou = core::TryStrToInt64(core::Trim(anexos->FieldByName("PEDIDO")->AsString()), n) && n == pedido;
        }
        if (!achou) return "Cliente sem consulta no Sintegra para este Pedido!";
    }
    return std::nullopt;
}

bool ExisteNotaSaidaNaData(std::int64_t cliente, core::TDateTime emissao) {
    auto existe = NovaQuery(sql::NotaDoClienteNaData);
    existe->ParamByName("CODIGO_CLIENTE")->SetAsInteger(cliente);
    // The floor drops the time of day: 45000.75 becomes 45000, so the query gets the plain day.
    existe->ParamByName("DATA_EMISSAO")->SetAsDateTime(std::floor(emissao));
    existe->Open();
    return existe->FieldByName("N")->AsInteger() > 0;
}

std::int64_t ChaveLivreNotaSaida() { return ChaveLivre("korva_mat.sq_nota_saida", sql::ChaveNotaSaida); }

// Chooses number, species and series by one of three routes, then takes a key and inserts. It asks
// nothing and repeats no check, so ConfereCabecalhoNotaSaida and ExisteNotaSaidaNaData must be
// called before it.
TNotaSaidaGravada GravaCabecalhoNotaSaida(const TCabecalhoNotaSaida& c) {
    auto provisorio = NovaQuery(sql::NumeroProvisorio);
    provisorio->ParamByName("CODIGO_EMPRESA")->SetAsInteger(c.empresa);
    provisorio->Open();
    // This number survives only on the last route; both branches of the electronic case replace
    // it.
    std::int64_t numero = provisorio->FieldByName("nota_saida")->AsInteger();

    std::string especie = "NF", serie;
    // Both settings must be 1. With 1 and 2, for instance, the note keeps the provisional number
    // and the species "NF".
    if (c.utilizaNfe == 1 && c.tipoAmbiente == 1) {
        auto categoria = NovaQuery(sql::Q_CategoriaPedido);
        categoria->ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(c.categoria);
        categoria->Open();
        // A category that is not found counts as an ordinary one and takes the electronic number.
        const bool semValidade =
            !categoria->IsEmpty() && categoria->FieldByName("gera_doc_sem_validade_fiscal")->AsInteger() == 1;
        if (!semValidade) {
            auto nfe = NovaQuery(sql::Q_NumeroNFe);
            nfe->ParamByName("CODIGO_EMPRESA")->SetAsInteger(c.empresa);
            nfe->Open();
            numero = nfe->FieldByName("NUMERO_NOTA")->AsInteger();
            // Two companies are in play: the number comes from the load list's company, the
            // species and series from the chosen one. Without a parameter row both texts are left
            // empty.
            auto parametros = NovaQuery(sql::Q_Parametros);
            parametros->ParamByName("CODIGO_EMPRESA")->SetAsInteger(c.empresaParametros);
            parametros->Open();
            especie = parametros->IsEmpty() ? std::string() : parametros->FieldByName("especie")->AsString();
            serie = parametros->IsEmpty() ? std::string() : parametros->FieldByName("serie")->AsString();
        } else {
            // The category row is certain to exist here, since semValidade is true only for a
            // non-empty result.
            especie = categoria->FieldByName("especie_categoria")->AsString();
            serie = categoria->FieldByName("serie_categoria")->AsString();
            // The number depends on species and series, so both must be read from the category
            // before this query runs.
            auto q = NovaQuery(sql::NumeroDaSerie);
            q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(c.empresa);
            q->ParamByName("ESPECIE")->SetAsString(especie);
            q->ParamByName("SERIE")->SetAsString(serie);
            q->Open();
            numero = q->FieldByName("nota_saida")->AsInteger();
        }
    } else {
        Variant controla = LeConfiguracao("controla_formulario");
        // An unset or zero setting gives series "U", anything else "-". The test for null comes
        // first so that AsFloat is not called on a missing value.
        serie = (controla.IsNull() || controla.IsEmpty() || controla.AsFloat() == 0) ? "U" : "-";
    }

    TNotaSaidaGravada nota;
    nota.numero = numero;
    nota.sequencial = ChaveLivreNotaSaida();
    auto insere = NovaQuery(sql::InsereNota);
    insere->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsInteger(nota.sequencial);
    insere->ParamByName("NOTA_SAIDA")->SetAsInteger(numero);
    insere->ParamByName("ESPECIE")->SetAsString(especie);
    insere->ParamByName("SERIE")->SetAsString(serie);
    insere->ParamByName("CODIGO_EMPRESA")->SetAsInteger(c.empresa);
    // Passed as a raw value, like the carrier, volumes and brand below, so that null stays null in
    // the note instead of turning into 0 or an empty text.
    insere->ParamByName("SEQUENCIAL_PEDIDO")->SetValue(c.pedido);
    insere->ParamByName("DATA_SAIDA")->SetAsDateTime(c.saida);
    insere->ParamByName("DATA_EMISSAO")->SetAsDateTime(c.emissao);
    insere->ParamByName("ESPECIE_VOLUMES")->SetValue(c.especieVolumes);
    insere->ParamByName("MARCA")->SetValue(c.marca);
    insere->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(c.romaneio);
    insere->ParamByName("SEQUENCIAL_TRANSPORTADORA")->SetValue(c.transportadora);
    insere->ParamByName("CODIGO_CLIENTE")->SetAsInteger(c.cliente);
    insere->ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(c.categoria);
    insere->ExecSQL();
    return nota;
}

void TF_Gera_Nota_Saida::b_executaClick(ui::Component*) {
    std::int64_t cliente = 0, categoria = 0;
    // Client and category must both be whole numbers; "12a" or a blank stops here, before any
    // query runs.
    if (core::Trim(Edit2->Text()).empty() || core::Trim(Edit3->Text()).empty() ||
        !core::TryStrToInt64(core::Trim(Edit2->Text()), cliente) ||
        !core::TryStrToInt64(core::Trim(Edit3->Text()), categoria)) {
        ui::MessageDlg("É necessário digitar os parâmetros corretamente! ", ui::mtError, {ui::mbOK});
        if (Edit2->CanFocus()) Edit2->SetFocus();
        return;
    }

    TCabecalhoNotaSaida cabecalho;
    cabecalho.romaneio = Romaneio();
    // The load list's company owns the note and its number, while the workbench's choice supplies
    // the parameters. The two differ when another company was chosen there.
    cabecalho.empresa = contexto_.empresaRomaneio;
    cabecalho.empresaParametros = contexto_.empresaEscolhida;
    cabecalho.cliente = cliente;
    cabecalho.categoria = categoria;
    if (!Q_Pedido->IsEmpty()) cabecalho.pedido = Q_Pedido->FieldByName("SEQUENCIAL_PEDIDO")->Value();
    cabecalho.transportadora = contexto_.transportadora;
    // Volumes and brand are taken from the item row under the cursor and stay null if there is
    // none.
    if (Q_Item_Pedido->Active() && !Q_Item_Pedido->IsEmpty()) {
        cabecalho.especieVolumes = Q_Item_Pedido->FieldByName("ESPECIE_VOLUMES")->Value();
        cabecalho.marca = Q_Item_Pedido->FieldByName("MARCA")->Value();
    }
    cabecalho.emissao = edtDataEmissao->Date();
    cabecalho.saida = edtDataSaida->Date();
    cabecalho.utilizaNfe = utiliza_nfe;
    cabecalho.tipoAmbiente = tipo_ambiente;

    if (const auto recusa = ConfereCabecalhoNotaSaida(cabecalho)) Erro(*recusa);
    // An existing note on that day is only a warning. Any answer other than Yes aborts, and
    // nothing has been written by then.
    if (ExisteNotaSaidaNaData(cabecalho.cliente, cabecalho.emissao) &&
        ui::MessageDlg("Já existe Nota para o cliente nesta data! Deseja continuar?", ui::mtConfirmation,
                       {ui::mbYes, ui::mbNo}) != ui::mrYes)
        core::Abort();

    Label8->SetCaption("");
    const TNotaSaidaGravada nota = GravaCabecalhoNotaSaida(cabecalho);
    // Has to be set before the click at the end of this method: SpeedButton1Click opens the items
    // by this key, and new items store it.
    nota_saida = nota.sequencial;
    Label8->SetCaption(std::to_string(nota.numero));

    // The weights add up over the items of one note, so they restart with each header.
    peso_bruto = peso_liquido = 0;
    Q_Item_Pedido->First();
    SpeedButton1->SetEnabled(true);
    SpeedButton2->SetEnabled(true);
    // Keeps a second click from writing another header while this note is being filled.
    // SpeedButton3Click enables the button again.
    b_executa->SetEnabled(false);
    SpeedButton1->Click();
}

void TF_Gera_Nota_Saida::Edit2KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3) b_clienteClick(Sender);
}

void TF_Gera_Nota_Saida::Edit3KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3) b_categoriaClick(Sender);
}

// ---- items ----

void TF_Gera_Nota_Saida::SpeedButton1Click(ui::Component*) {
    Q_Item_Saida->Close();
    Q_Item_Saida->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsInteger(nota_saida);
    Q_Item_Saida->Open();
    AbreEditor();
    // The destructor cleans up on every way out, also when NovoRegistro is left by an exception
    // such as an aborted post. Totals and weights are stored before AtivaQuery reads the lists
    // again. Errors are swallowed because an exception escaping a destructor would end the
    // program.
    struct Depois {
        TF_Gera_Nota_Saida* f;
        ~Depois() {
            ui::FreeAndNil(F_Gera_Nota_Saida_Produto);
            f->editor_ = nullptr;
            try {
                f->Atualiza_Totais();
                f->Atualiza_Pesos();
                f->AtivaQuery();
            } catch (...) {}
        }
    } depois{this};
    editor_->NovoRegistro(Q_Item_Saida);
}

// The item editor over the note's items, with what it needs of this window.
void TF_Gera_Nota_Saida::AbreEditor() {
    // CreateForm also fills the global pointer, which is why both pointers are reset together
    // after use. The box's state is passed as it stands at opening. The callback holds this
    // window, so the editor must be freed before the window is.
    editor_ = ui::CreateForm<TF_Gera_Nota_Saida_Produto>(
        this, F_Gera_Nota_Saida_Produto,
        TContextoGeraNotaSaidaProduto{DS_Item_Saida, Romaneio(), Distribuicao(), CheckBox1->Checked(),
                                      [this] { MarcaLotesDoItem(); }});
}

// Every box the save weighed goes to the saved item; a deletion frees its boxes in
// AfterDelete.
void TF_Gera_Nota_Saida::MarcaLotesDoItem() {
    // Relies on Q_Item_SaidaBeforePost having set both the item key and the list during the same
    // save. Emptying the list at the end makes a repeated call mark nothing.
    auto marca = NovaQuery(sql::MarcaLotes);
    for (const db::Value& lote : lotesDoItem) {
        marca->ParamByName("ID_ITEM_SAIDA_PRODUTO")->SetAsInteger(item_saida_produto);
        marca->ParamByName("ID_ITEM_PEDIDO_LOTE")->SetValue(lote);
        marca->ExecSQL();
    }
    lotesDoItem.clear();
}

void TF_Gera_Nota_Saida::Q_Item_SaidaAfterInsert(db::DataSet*) {
    // The key is given at insertion, not at the post, because Q_Item_SaidaBeforePost already reads
    // it to tie the boxes to the item.
    Q_Item_Saida->FieldByName("id_item_saida_produto")
        ->SetAsInteger(ChaveLivre("korva_ven.sq_item_saida_produto", sql::ChaveItemSaida));
    Q_Item_Saida->FieldByName("sequencial_nota_saida")->SetAsInteger(nota_saida);
    for (const char* c : {"valor_unitario", "quantidade", "desconto"}) Q_Item_Saida->FieldByName(c)->SetAsFloat(0);
}

// Sums the free boxes one lot query finds and remembers them for the marking.
void TF_Gera_Nota_Saida::SomaLotes(db::Query* texto, const std::vector<std::pair<const char*, db::Value>>& params,
                                   double& bruto, double& embalagem) {
    // One dataset serves several query texts, so the parameter names passed in must be those of
    // the text given. The two sums are added to and never reset here: the caller zeroes them and
    // may call repeatedly, once per component or substitute.
    Q_Item_Pedido_Lote->Close();
    Q_Item_Pedido_Lote->SQL().Assign(texto->SQL());
    for (auto& [nome, valor] : params) Q_Item_Pedido_Lote->ParamByName(nome)->SetValue(valor);
    Q_Item_Pedido_Lote->Open();
    for (; !Q_Item_Pedido_Lote->Eof(); Q_Item_Pedido_Lote->Next()) {
        bruto = core::DecimalValue(bruto + Q_Item_Pedido_Lote->FieldByName("PESO")->AsFloat());
        embalagem = core::DecimalValue(embalagem + Q_Item_Pedido_Lote->FieldByName("PESO_EMBALAGEM")->AsFloat());
        lotesDoItem.push_back(Q_Item_Pedido_Lote->FieldByName("ID_ITEM_PEDIDO_LOTE")->Value());
    }
}

// Runs on each save of an item and can still stop it: Abort leaves before the row is posted. The
// order matters: the weight is found first, then the value, then the quantity limit and the tax
// group are checked, and the note's sums change last.
void TF_Gera_Nota_Saida::Q_Item_SaidaBeforePost(db::DataSet*) {
    TF_Gera_Nota_Saida_Produto* editor = editor_;
    db::Query* item = Q_Item_Saida;
    const double quantidade = item->FieldByName("quantidade")->AsFloat();
    item_saida_produto = item->FieldByName("id_item_saida_produto")->AsInteger();
    const db::Value produto = item->FieldByName("sequencial_produto")->Value();
    const db::Value romaneio(Romaneio());
    const db::Value pesos(quantidade);

    // The weight of the boxes: every component's, or the item's own, else its substitutes'.
    lotesDoItem.clear();
    double bruto = 0, embalagem = 0;
    Q_ExisteComposicao->Close();
    Q_ExisteComposicao->ParamByName("SEQUENCIAL_PRODUTO")->SetValue(produto);
    Q_ExisteComposicao->Open();
    // For a composed product each component's boxes are weighed with its own quantity per piece,
    // and all go into the same sums. Two components mean two calls, and the boxes of both end up
    // in lotesDoItem.
    if (!Q_ExisteComposicao->IsEmpty()) {
        for (; !Q_ExisteComposicao->Eof(); Q_ExisteComposicao->Next())
            SomaLotes(Q_Composicao,
                      {{"SEQUENCIAL_ROMANEIO", romaneio},
                       {"SEQUENCIAL_PRODUTO", Q_ExisteComposicao->FieldByName("SEQUENCIAL_PRODUTO_FILHO")->Value()},
                       {"QUANTIDADE_PESOS", pesos},
                       {"QUANTIDADE_COMPOSICAO", Q_ExisteComposicao->FieldByName("QUANTIDADE")->Value()}},
                      bruto, embalagem);
    } else {
        // Without a product row in the editor there is no order item to go by, so the boxes are
        // sought by load list and product. Otherwise the search is narrowed to the one order item.
        if (Distribuicao() || !editor || !editor->Q_Produto->Active() || editor->Q_Produto->IsEmpty())
            SomaLotes(Q_ItemLoteDistribuir,
                      {{"SEQUENCIAL_ROMANEIO", romaneio}, {"SEQUENCIAL_PRODUTO", produto}, {"QUANTIDADE_PESOS", pesos}},
                      bruto, embalagem);
        else
            SomaLotes(Q_BkpItemPedidoLote,
                      {{"SEQUENCIAL_ITEM_PEDIDO", editor->Q_Produto->FieldByName("sequencial_item_pedido")->Value()},
                       {"QUANTIDADE_PESOS", pesos}},
                      bruto, embalagem);
        // A gross weight of 0 means the product has no weighed boxes of its own. Anything gathered
        // so far is dropped, so that no box without weight gets marked, and every product it may
        // stand in for is tried with a composition quantity of 1.
        if (bruto == 0) {
            lotesDoItem.clear();
            embalagem = 0;
            Q_ExisteSimilar->Close();
            Q_ExisteSimilar->ParamByName("SEQUENCIAL_PRODUTO")->SetValue(produto);
            Q_ExisteSimilar->Open();
            for (; !Q_ExisteSimilar->Eof(); Q_ExisteSimilar->Next())
                SomaLotes(Q_Composicao,
                          {{"SEQUENCIAL_ROMANEIO", romaneio},
                           {"SEQUENCIAL_PRODUTO", Q_ExisteSimilar->FieldByName("PRODUTO_SUBSTITUIDO")->Value()},
                           {"QUANTIDADE_PESOS", pesos},
                           {"QUANTIDADE_COMPOSICAO", db::Value(1)}},
                          bruto, embalagem);
        }
    }
    // Two boxes of 10.5 and 9.5 with 0.5 of packaging each give gross 20, packaging 1 and net 19.
    // The item stores the net weight.
    const double liquido = core::DecimalValue(bruto - embalagem);
    item->FieldByName("PESO")->SetAsFloat(liquido);
    // Called after PESO is set, so the editor works out the value with the new weight already in
    // the row.
    if (editor) editor->Valor_Total();

    // The pieces may not pass what the load list holds for the product.
    if (editor && editor->Q_Produto->Active() && !editor->Q_Produto->IsEmpty()) {
        // With 10 pieces in the load list and 7 already in notes, 4 more make 11 and are refused
        // with a balance of 3; 3 more make exactly 10 and pass.
        const double existente = editor->Q_Produto->FieldByName("QUANTIDADE")->AsFloat();
        const double emNotas = editor->QuantidadeEmNotas();
        if (core::DecimalValue(emNotas + quantidade) > existente) {
            ui::MessageDlg("Quantidade maior que a existente no pedido!  O Saldo Atual o este produto é " +
                               core::FormatFloat("0.###", core::DecimalValue(existente - emNotas)),
                           ui::mtInformation, {ui::mbOK});
            core::Abort();
        }
    }

    auto pauta = NovaQuery(sql::Pauta);
    pauta->ParamByName("SEQUENCIAL_PRODUTO")->SetValue(produto);
    pauta->Open();
    // A price already in the item is kept, and only null or 0 is filled from the table. Without a
    // table row the field is forced to 0, whatever it held.
    if (!pauta->IsEmpty()) {
        if (item->FieldByName("valor_unitario_pauta")->IsNull() ||
            item->FieldByName("valor_unitario_pauta")->AsFloat() == 0)
            item->FieldByName("valor_unitario_pauta")->SetValue(pauta->FieldByName("VALOR")->Value());
    } else {
        item->FieldByName("valor_unitario_pauta")->SetAsFloat(0);
    }

    std::int64_t categoria = 0, cliente = 0;
    core::TryStrToInt64(core::Trim(Edit3->Text()), categoria);
    core::TryStrToInt64(core::Trim(Edit2->Text()), cliente);
    Q_GrupoIcms->Close();
    Q_GrupoIcms->ParamByName("SEQUENCIAL_PRODUTO")->SetValue(produto);
    Q_GrupoIcms->ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(categoria);
    Q_GrupoIcms->ParamByName("CODIGO_CLIENTE")->SetAsInteger(cliente);
    Q_GrupoIcms->Open();
    // The tax codes below depend on product, category and client together. Without a matching
    // group the post is aborted, so no item is saved without them.
    if (Q_GrupoIcms->IsEmpty()) Erro("Não existe Item Grupo ICMS cadastrado para o produto e categoria informada ! ");
    item->FieldByName("CODIGO_SITUACAO_TRIBUTARIA")
        ->SetValue(Q_GrupoIcms->FieldByName("CODIGO_SITUACAO_TRIBUTARIA")->Value());
    item->FieldByName("CODIGO_NATUREZA_OPERACAO")
        ->SetValue(Q_GrupoIcms->FieldByName("CODIGO_NATUREZA_OPERACAO")->Value());

    // Only a save that passed every check adds to the note's weights.
    peso_liquido = core::DecimalValue(peso_liquido + liquido);
    peso_bruto = core::DecimalValue(peso_bruto + bruto);
}

void TF_Gera_Nota_Saida::Q_Item_SaidaAfterPost(db::DataSet*) {
    // Moves to the next shipped item after a save. The AtivaQuery that follows the editor finds
    // this row again by its product.
    if (!Q_Item_Pedido->Eof()) Q_Item_Pedido->Next();
    Q_Peso_Romaneio->Close();
    Q_Peso_Romaneio->Open();
}

void TF_Gera_Nota_Saida::Q_Item_SaidaAfterDelete(db::DataSet*) {
    auto libera = NovaQuery(sql::LiberaLotes);
    // The row is already gone at this point, so the key is the one SpeedButton2Click saved before
    // the deletion.
    libera->ParamByName("ID_ITEM_SAIDA_PRODUTO")->SetAsInteger(item_saida);
    libera->ExecSQL();
}

void TF_Gera_Nota_Saida::SpeedButton2Click(ui::Component*) {
    if (!Q_Item_Saida->Active() || Q_Item_Saida->IsEmpty()) return;
    // Saved before the editor runs, for Q_Item_SaidaAfterDelete to free the boxes.
    item_saida = Q_Item_Saida->FieldByName("id_item_saida_produto")->AsInteger();
    AbreEditor();
    // As when adding, the editor is released and the lists are reopened even if the deletion is
    // left by an exception.
    struct Depois {
        TF_Gera_Nota_Saida* f;
        ~Depois() {
            ui::FreeAndNil(F_Gera_Nota_Saida_Produto);
            f->editor_ = nullptr;
            try {
                f->AtivaQuery();
            } catch (...) {}
        }
    } depois{this};
    editor_->ExcluiRegistro(Q_Item_Saida);
}

void TF_Gera_Nota_Saida::Atualiza_Totais() {
    // The totals are calculated by one query and written to the note by another. Freight comes
    // from the current order and is passed as null when there is no order.
    if (nota_saida == 0) return;
    Q_Totais->Close();
    Q_Totais->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsInteger(nota_saida);
    Q_Totais->ParamByName("VALOR_FRETE")
        ->SetValue(Q_Pedido->IsEmpty() ? db::Value() : Q_Pedido->FieldByName("VALOR_FRETE")->Value());
    Q_Totais->Open();
    auto grava = NovaQuery(sql::GravaTotais);
    grava->ParamByName("VALOR_TOTAL")->SetValue(Q_Totais->FieldByName("TOTAL_NOTA")->Value());
    grava->ParamByName("TOTAL_PRODUTOS")->SetValue(Q_Totais->FieldByName("TOTAL_PRODUTOS")->Value());
    grava->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsInteger(nota_saida);
    grava->ExecSQL();
}

// These sums exist only in memory, built up save by save since the header was written, so they
// have to be stored before SpeedButton3Click sets them to 0.
void TF_Gera_Nota_Saida::Atualiza_Pesos() {
    if (nota_saida == 0) return;
    auto grava = NovaQuery(sql::GravaPesos);
    grava->ParamByName("PESO_LIQUIDO")->SetAsFloat(peso_liquido);
    grava->ParamByName("PESO_BRUTO")->SetAsFloat(peso_bruto);
    grava->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsInteger(nota_saida);
    grava->ExecSQL();
}

namespace {
void Tributacao(std::int64_t nota) {
    auto q = NovaQuery(sql::Tributacao);
    q->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsInteger(nota);
    q->ExecSQL();
}
}  // namespace

// Finishes the current note and readies the window for the next. The tax step comes first, while
// nota_saida still names the finished note. The client is emptied because it changes from note to
// note, while the category is proposed again from the order.
void TF_Gera_Nota_Saida::SpeedButton3Click(ui::Component*) {
    Tributacao(nota_saida);
    peso_liquido = peso_bruto = 0;
    edtDataEmissao->SetDate(contexto_.dataFaturamento);
    edtDataSaida->SetDate(contexto_.dataFaturamento);
    Label4->SetCaption("");
    Edit2->SetText("");
    Edit3->SetText(Q_Pedido->IsEmpty() ? std::string()
                                       : Q_Pedido->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->AsString());
    Edit3Exit(Edit3);
    // With the list closed, SpeedButton2Click returns at once, so no item of the finished note can
    // be removed from here.
    Q_Item_Saida->Close();
    SpeedButton1->SetEnabled(false);
    SpeedButton2->SetEnabled(false);
    if (Edit2->CanFocus()) Edit2->SetFocus();
    b_executa->SetEnabled(!Q_Pedido->IsEmpty());
}

void TF_Gera_Nota_Saida::b_DetalheClick(ui::Component*) {
    // The callback is empty when the window was made without a workbench, and calling an empty
    // std::function would throw.
    if (contexto_.distribuido) contexto_.distribuido();
    // Runs before the list is shown, so that the list reads the note with its tax step done.
    Tributacao(nota_saida);
    // The workbench's list reads the workbench's load list; without a workbench the list
    // is made over this window's own load list, which is the same one.
    if (!F_Nota_Faturada) {
        // The context is a function, not a value: it builds its answer from this window's context
        // at each call. It is given only to a list window made here; one that already exists keeps
        // its own.
        TContextoNotaFaturada c{[this] {
            TBancadaNotas b;
            b.romaneio = contexto_.romaneio;
            b.empresa = contexto_.empresaEscolhida;
            b.distribuir = contexto_.distribuicao ? "C" : "";
            b.distribuido = true;
            b.geraNotaSaidaAberta = true;
            return b;
        }};
        ui::CreateForm<TF_Nota_Faturada>(ui::Application, F_Nota_Faturada, std::move(c));
    }
    F_Nota_Faturada->ShowModal();
    // The list may have changed notes while it was open, so the items are read again.
    AtivaQuery();
}

// ---- closing ----

void TF_Gera_Nota_Saida::FormClose(ui::Component*, ui::TCloseAction& Action) {
    // The default answer is No, and anything but Yes keeps the window open with nothing touched.
    if (ui::MessageDlgCaption("Confirmação", "Deseja Sair?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}, ui::mbNo) !=
        ui::mrYes) {
        Action = ui::TCloseAction::caNone;
        return;
    }
    Tributacao(nota_saida);

    // Notes without items are deleted before the count below, or they would pass for real ones.
    // They stay deleted even if the closing is then refused.
    auto vazias = NovaQuery(sql::NotasVazias);
    vazias->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(Romaneio());
    vazias->Open();
    auto apaga = NovaQuery(sql::ApagaNota);
    for (; !vazias->Eof(); vazias->Next()) {
        apaga->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetValue(vazias->FieldByName("SEQUENCIAL_NOTA_SAIDA")->Value());
        apaga->ExecSQL();
    }

    auto contagem = NovaQuery(sql::Contagem);
    contagem->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(Romaneio());
    contagem->Open();
    const double notas = contagem->FieldByName("NOTAS")->AsFloat();
    const double pedidos = contagem->FieldByName("PEDIDOS")->AsFloat();
    // No notes left undoes the load list's invoicing and lets the window close. With 2 notes for 3
    // orders the window stays open after the message; with 3 for 3, or more notes than orders, it
    // closes.
    if (notas == 0) {
        auto desfaz = NovaQuery(sql::DesfazFaturamento);
        desfaz->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(Romaneio());
        desfaz->ExecSQL();
    } else if (notas < pedidos) {
        ui::MessageDlg("Quantidade de Notas inferior à Quantidade de Pedidos! ", ui::mtError, {ui::mbOK});
        Action = ui::TCloseAction::caNone;
    }
}
