/*
 * Drives the sales order list: it builds the search query, shows the orders with their items, and
 * starts the commands that create, change, cancel, move, load and print them. A search restores
 * the saved query text, swaps comment markers for conditions, binds the values and opens the
 * table; the open event then writes the listed keys under key 2 and opens the items from them.
 * Saving passes through the table's post events, where a flag separates a mere tick of a row from
 * a real change that must meet the save rules. Commands that may alter an order finish by
 * searching again, so the grid shows what the database now holds. Company, parameters and
 * permissions are shared state, so a method that depends on them reopens those queries or tests
 * them first.
 */
#include "orders/lista/U_DigitacaoPedido.h"

#include <memory>

#include "orders/lista/U_DigitacaoPedidoCancelamento.h"
#include "orders/pedido/ContextoDaLista.h"
#include "orders/pedido/U_DigitacaoPedidoDetalhe.h"
#include "orders/lista/U_DigitacaoPedidoMover.h"
#include "orders/lista/U_Janelas.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Currency.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalControles.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"
#include "shell/forms/U_Login_Confirmacao.h"

TF_DigitacaoPedido* F_DigitacaoPedido = nullptr;

namespace sql = U_DigitacaoPedido_sql;

namespace pedidos {

// Turns the period combo's index into an inclusive first and last day. The time is cut from today
// first, so the bounds are whole days. On a Wednesday DayOfWeek gives 4, (4 + 5) % 7 = 2, and the
// week began two days ago; on a Sunday (1 + 5) % 7 = 6 reaches back to the Monday before, and on a
// Monday the result is 0.
std::pair<core::TDateTime, core::TDateTime> Periodo(int item, core::TDateTime hoje, core::TDateTime data,
                                                    core::TDateTime dataFinal) {
    hoje = core::DateOf(hoje);
    // DayOfWeek: 1 Sunday .. 7 Saturday; Monday starts the week.
    const core::TDateTime segunda = hoje - ((core::DayOfWeek(hoje) + 5) % 7);
    switch (item) {
        case 0: return {hoje, hoje};
        case 1: return {hoje - 1, hoje - 1};
        case 2: return {segunda, hoje};
        // Last week is whole, Monday to Sunday, unlike the current week and month, which stop at
        // today.
        case 3: return {segunda - 7, segunda - 1};
        case 4: return {core::StartOfTheMonth(hoje), hoje};
        case 5: {
            const core::TDateTime inicio = core::StartOfTheMonth(hoje);
            // Stepping back one day from the first of this month lands in the previous month
            // whatever its length. For 15 March, inicio is 1 March, so the result runs from 1
            // February to the last day of February.
            return {core::StartOfTheMonth(inicio - 1), inicio - 1};
        }
        // Any other index, including the custom choice at 6 and no selection at -1, takes the two
        // dates typed on the form.
        default: return {core::DateOf(data), core::DateOf(dataFinal)};
    }
}

namespace {

// A fragment of the query file on one line, as the markers it replaces stand.
std::string TextoDe(const std::vector<std::string>& linhas) {
    std::string t;
    for (const std::string& l : linhas) t += (t.empty() ? "" : " ") + l;
    return t;
}

}  // namespace

// Translates one search into the marker to replace, the condition to put there and the value to
// bind. Nothing is returned when no usable text is left, and the caller then searches without this
// condition. A value that must be numeric and is not raises EConvertError.
std::optional<Pesquisa> MontaPesquisa(Campo campo, Operador operador, const std::string& textoDigitado) {
    std::string texto = core::Trim(textoDigitado);
    // A sales team code keeps just its digits, so "12-A" searches for 12, and text without a digit
    // counts as no search at all.
    if (campo == Campo::EquipeVenda) {
        std::string digitos;
        for (char c : texto)
            if (c >= '0' && c <= '9') digitos += c;
        texto = digitos;
    }
    if (texto.empty()) return std::nullopt;
    Pesquisa p;
    // The value is always bound, never written into the text; LIKE takes its pattern the same way.
    const bool padrao = operador == Operador::Contendo || operador == Operador::Iniciado ||
                        operador == Operador::Finalizado;
    switch (operador) {
        case Operador::Contendo: p.valorTexto = "%" + texto + "%"; break;
        case Operador::Iniciado: p.valorTexto = texto + "%"; break;
        case Operador::Finalizado: p.valorTexto = "%" + texto; break;
        // Comparing operators need a typed value. The order number and the CNPJ/CPF are compared
        // as text, which keeps leading zeros; the other fields must convert to a number, and
        // numerica tells the caller which of the two values to bind.
        default:
            if (campo == Campo::NumeroPedido || campo == Campo::CnpjCpf) {
                p.valorTexto = texto;
            } else {
                double v = 0;
                if (!core::TryStrToFloat(texto, v))
                    throw core::EConvertError("'" + texto + "' não é um valor numérico válido");
                p.numerica = true;
                p.valorNumero = v;
            }
    }
    // Each field's condition, compared or matched (a pattern reads a number's digits), and the
    // marker of the list query it goes in.
    struct Variante {
        const char* marcador;
        const std::vector<std::string>& comparada;
        const std::vector<std::string>& padrao;
    };
    // The rows are picked by the numeric value of campo, so their order has to follow the Campo
    // enumeration. A field added there needs its row here at the same position, or a search would
    // filter on a different column.
    static const Variante variantes[] = {
        {"/*FILTRO_PEDIDO*/", sql::BuscaNumeroPedido, sql::BuscaNumeroPedidoPadrao},
        {"/*FILTRO*/", sql::BuscaCategoria, sql::BuscaCategoriaPadrao},
        {"/*FILTRO_ROMANEIO*/", sql::BuscaRomaneio, sql::BuscaRomaneioPadrao},
        {"/*FILTRO*/", sql::BuscaCliente, sql::BuscaClientePadrao},
        {"/*FILTRO*/", sql::BuscaCnpjCpf, sql::BuscaCnpjCpfPadrao},
        {"/*FILTRO*/", sql::BuscaEquipeVenda, sql::BuscaEquipeVendaPadrao},
        {"/*FILTRO*/", sql::BuscaRegiaoVenda, sql::BuscaRegiaoVendaPadrao},
    };
    // The enum value is used as an index without a range check, so the caller must pass a field
    // that has a row above.
    const Variante& v = variantes[static_cast<int>(campo)];
    p.marcador = v.marcador;
    p.texto = TextoDe(padrao ? v.padrao : v.comparada);
    if (!padrao) {
        // The first three entries are blank because those positions belong to the pattern
        // operators, which never reach this branch. Index 3 is "=", the same index the form falls
        // back to when no operator is chosen.
        static const char* const ops[] = {"", "", "", "=", "<", "<=", ">", ">=", "<>"};
        p.texto = SubstituiTexto(p.texto, "/*OPERADOR*/", ops[static_cast<int>(operador)]);
    }
    return p;
}

// Gives the situation names to filter by, in the order of the boxes. Position i of marcadas must
// mean nomes[i], which is the order SituacoesMarcadas builds. An empty result means that no
// situation filter is wanted.
std::vector<std::string> SituacoesFiltradas(const std::vector<bool>& marcadas) {
    static const char* const nomes[] = {"Incompleto", "Pendente",  "Expedido", "Em Expedição",
                                        "Aprovado",   "Cancelado", "Faturado", "Reprovado"};
    std::vector<std::string> escolhidas;
    for (size_t i = 0; i < marcadas.size() && i < 8; ++i)
        if (marcadas[i]) escolhidas.push_back(nomes[i]);
    // With all eight ticked a filter would exclude nothing, so the list is emptied. No tick at all
    // gives the same empty result: both searches list every situation, while ticking Pendente and
    // Faturado returns those two names.
    if (escolhidas.size() == 8) escolhidas.clear();
    return escolhidas;
}

}  // namespace pedidos

namespace {

void Linhas(core::StringList& destino, const std::vector<std::string>& linhas) {
    destino.Clear();
    for (const std::string& l : linhas) destino.Add(l);
}

// Keeps the line breaks of the query, unlike TextoDe, which puts a fragment on one line to replace
// a marker.
std::string Texto(const std::vector<std::string>& linhas) {
    std::string t;
    for (const std::string& l : linhas) t += l + "\n";
    return t;
}

// Holds a check box's click handler off while the code sets it.
void MarcaSemEvento(ui::CheckBox* cb, bool marcado) {
    // The handler is moved out and put back afterwards, so the box ends with the same handler it
    // had. Without this, the boxes for one situation and the box for all of them would set each
    // other off.
    auto handler = std::move(cb->OnClick);
    // A moved-from handler may still hold something callable, so it is emptied explicitly before
    // the box changes.
    cb->OnClick = nullptr;
    cb->SetChecked(marcado);
    cb->OnClick = std::move(handler);
}

}  // namespace

// An order form still open goes while the list is whole: its destructor tells the list it
// closed, which a list already half destroyed could not hear.
TF_DigitacaoPedido::~TF_DigitacaoPedido() { ui::Free(detalheAberto); }

// Wires the form: queries, event handlers and first parameter values. CriaComponentes has to come
// first, because every line after it uses the components it makes.
TF_DigitacaoPedido::TF_DigitacaoPedido(ui::Component* AOwner) : TF_EntryGrid5(AOwner) {
    CriaComponentes(this);
    SetCaption("Digitação Pedido Venda");
    cxGridBandTV = view_Pedido;
    Linhas(MainTable->SQL(), sql::MainTable);
    Linhas(UPD_MainTable->InsertSQL(), sql::UPD_MainTable_InsertSQL);
    Linhas(UPD_MainTable->ModifySQL(), sql::UPD_MainTable_ModifySQL);
    Linhas(UPD_Observacoes->ModifySQL(), sql::UPD_Observacoes_ModifySQL);
    Q_Observacoes->SetCachedUpdates(true);
    // Changes to the observations are cached, so each post is applied and then committed at once.
    // ApplyUpdates sends the change; CommitUpdates clears it from the cache so that it is not sent
    // a second time.
    Q_Observacoes->AfterPost = [this](db::DataSet*) {
        Q_Observacoes->ApplyUpdates();
        Q_Observacoes->CommitUpdates();
    };
    // Cancelling the header cancels its observations with it.
    MainTable->AfterCancel = [this](db::DataSet*) {
        if (Q_Observacoes->Active()) Q_Observacoes->CancelUpdates();
    };
    MainTable->AfterOpen = [this](db::DataSet* d) { MainTableAfterOpenPedidos(d); };
    MainTable->BeforePost = [this](db::DataSet* d) { MainTableBeforePost(d); };
    MainTable->AfterInsert = [this](db::DataSet* d) { MainTableAfterInsert(d); };
    MainTable->AfterPost = [this](db::DataSet* d) { MainTableAfterPostPedido(d); };
    // Every edit starts as a real change, with vSelecao off. Code that only ticks a row must
    // therefore set the flag after Edit, not before it, or the save rules would run for the tick.
    MainTable->BeforeEdit = [this](db::DataSet*) { vSelecao = false; };
    // The text is kept while its markers are still in place. Each search starts from this copy,
    // because replacing a marker uses it up.
    MainTableOriginal = MainTable->SQL().Text();
    SqlDoItemPedido = sql::Q_ItemPedido;
    // Until the first search no company is bound: the list stays empty.
    for (const char* p : {"CODIGO_EMPRESA", "SOMENTE_AGUARDANDO_LIBERACAO", "CONSULTA", "REGIAO_VENDA",
                          "CODIGO_EQUIPE_VENDA"})
        MainTable->ParamByName(p)->SetAsFloat(0);
    MainTable->ParamByName("DATA")->SetAsDate(core::Date());
    MainTable->ParamByName("DATA_FINAL")->SetAsDate(core::Date());
    // Joins the item rows to their order in the grid by SEQUENCIAL_PEDIDO, so the item query has
    // to return that column.
    view_Pedido->AddDetailLevel(view_ItemPedido, "SEQUENCIAL_PEDIDO", "SEQUENCIAL_PEDIDO");
    B_Exclui->SetVisible(false);
    Exclui1->SetVisible(false);
    B_Pesquisa_Principal->SetCaption("Est&oque");
    B_Pesquisa_Principal->SetVisible(true);
    B_Pesquisa_Principal->OnClick = [this](ui::Component* s) { B_Pesquisa_PrincipalClick(s); };
    B_Novo->OnClick = [this](ui::Component* s) { B_NovoClick(s); };
    B_Altera->OnClick = [this](ui::Component* s) { B_AlteraClick(s); };
    B_Print->OnClick = [this](ui::Component* s) { B_PrintClick(s); };
    B_Localiza->OnClick = [this](ui::Component* s) { B_LocalizaClick(s); };
    OnCreate = [this](ui::Component* s) { FormCreate(s); };
    OnShow = [this](ui::Component* s) { FormShow(s); };
    OnDestroy = [this](ui::Component* s) { FormDestroy(s); };
}

// Prepares what the first search depends on, in order: the company, then the registry lookup used
// when saving, then permissions and parameters. Parameters are read for the company in the combo,
// so the combo must be set before AbreParametros.
void TF_DigitacaoPedido::FormCreate(ui::Component* Sender) {
    TF_EntryGrid5::FormCreate(Sender);
    SqlDoItemPedido = sql::Q_ItemPedido;
    Q_Empresa->Open();
    // The session's company is preselected when the query lists it. Otherwise the first listed
    // company is taken, and with no company at all the combo stays unset and EmpresaEscolhida
    // answers 0.
    Variant atual = EmpresaAtual();
    if (!atual.IsNull() && Q_Empresa->Locate("CODIGO_EMPRESA", db::Value(atual.AsInteger())))
        ComboEmpresa->SetKeyValue(db::Value(atual.AsInteger()));
    else if (!Q_Empresa->IsEmpty()) {
        Q_Empresa->First();
        ComboEmpresa->SetKeyValue(Q_Empresa->FieldByName("CODIGO_EMPRESA")->Value());
    }
    auto* sefaz = new TF_SEFAZ(this);
    F_SEFAZ = sefaz;
    // Gives the save rules a way to query a CNPJ without knowing the form that does it. The XML is
    // read from that form after the call, so the reply and the XML belong to the same query. The
    // lambda holds a plain pointer, so the form must live as long as this callback can be called.
    consultaCadastro = [sefaz](const std::string& cnpj, const std::string& uf, std::int64_t empresa) {
        pedidos::RespostaCadastro r;
        r.resposta = sefaz->ConsultaCNPJ(cnpj, uf, empresa);
        r.xml = sefaz->XMLCadastro.XML;
        return r;
    };
    // While this is false, posting skips both the save rules and the steps that follow a save.
    validarGravacaoPedido = true;
    BuscaPermissaoUsuario();
    B_Cancela->SetEnabled(Q_VerificaPermissao->FieldByName("CANCELAR_PEDIDO")->AsInteger() == 1);
    AbreParametros();
    // A setting that is not there counts as 0, which hides the load button.
    Variant gerar = LeConfiguracao("GERAR_ROMANEIO_PEDIDO");
    vGerarRomaneioPedido = gerar.IsNull() ? 0 : static_cast<int>(gerar.AsInteger());
    B_Carregamento->SetVisible(vGerarRomaneioPedido != 0);
}

// Sets the defaults each time the window is shown. The dates come from the server's clock, not the
// workstation's, and are set before the inherited FormShow runs.
void TF_DigitacaoPedido::FormShow(ui::Component* Sender) {
    SqlDoItemPedido = sql::Q_ItemPedido;
    origem = "CA";
    const core::TDateTime hoje = core::DateOf(DataHoraServidor());
    Data->SetDate(hoje);
    DataFinal->SetDate(hoje);
    TF_EntryGrid5::FormShow(Sender);
    MainTable->ParamByName("CODIGO_EMPRESA")->SetAsInteger(EmpresaEscolhida());
    Variant controla = LeConfiguracao("CONTROLA_NUMERACAO_PEDIDO");
    // Read here and used by MainTableAfterInsert, which records an occurrence for a new order when
    // the value is 1.
    v_controla_numeracao_pedido = controla.IsNull() ? 0 : static_cast<int>(controla.AsInteger());
    Variant calculo = LeConfiguracao("CALCULO_FATURAMENTO");
    vCalculoFaturamento = calculo.IsNull() ? std::string() : calculo.AsString();
    Q_Funcionario->Close();
    Q_Funcionario->ParamByName("USUARIO")->SetAsString(UsuarioAtual());
    Q_Funcionario->Open();
    cb_somente_aguardando_liberacao->SetChecked(false);
    // The release panel appears just for an employee who may release sale prices. B_LocalizaClick
    // also tests its visibility, so the hidden check box has no effect on the search.
    pnlLiberacao->SetVisible(!Q_Funcionario->IsEmpty() &&
                             Q_Funcionario->FieldByName("PERMITE_LIBERAR_PRECO_VENDA")->AsInteger() == 1);
    ChamadaTelaDetalhe = false;
    // A failure to load the saved boxes must not keep the window from opening, so it ends here.
    try {
        CarregaPreferenciaUsuario(Name(), gbSituacoes);
    } catch (...) {
        // No stored preference yet: the boxes keep their design state.
    }
}

void TF_DigitacaoPedido::FormDestroy(ui::Component* Sender) { TF_EntryGrid5::FormDestroy(Sender); }

// The combo's key as an integer, whichever numeric type the database gave it; a decimal key loses
// its fraction. No choice, or a key that is not a number, gives 0.
std::int64_t TF_DigitacaoPedido::EmpresaEscolhida() const {
    const db::Value& v = ComboEmpresa->KeyValue();
    if (v.IsNull()) return 0;
    return v.IsInteger() ? v.Integer() : v.IsFloat() ? static_cast<std::int64_t>(v.Float()) : 0;
}

// Rereads the parameters for the chosen company and has to be called again whenever that choice
// changes. It also moves Q_Empresa to that company, and ContextoGravacao and
// verificaPedidoPedentes later read whichever row the query stands on.
void TF_DigitacaoPedido::AbreParametros() {
    Q_Parametros->Close();
    Q_Parametros->ParamByName("CODIGO_EMPRESA")->SetAsInteger(EmpresaEscolhida());
    Q_Parametros->Open();
    vFiltro_digitacao_pedido = Q_Parametros->FieldByName("FILTRO_DIGITACAO_PEDIDO")->AsString();
    if (Q_Empresa->Active() && Q_Empresa->Locate("CODIGO_EMPRESA", db::Value(EmpresaEscolhida()))) {
        ProcessoSimplificadoExpedicaoManual = Q_Empresa->FieldByName("EXPEDICAO_MANUAL_SIMPLIFICADA")->AsInteger() == 1;
        // The company decides which customer name is used. "R" selects the legal name, anything
        // else the trade name, and the customer search and its description follow the same test.
        colNomeCliente->SetCaption(Q_Empresa->FieldByName("TIPO_NOME_CLIENTE")->AsString() == "R" ? "Razão Social"
                                                                                                   : "Nome Fantasia");
    }
}

// Reopens the permissions instead of keeping them, so a right granted or withdrawn while the list
// is open takes effect at the next command that calls this.
void TF_DigitacaoPedido::BuscaPermissaoUsuario() {
    Q_VerificaPermissao->Close();
    Q_VerificaPermissao->ParamByName("USUARIO")->SetAsString(UsuarioAtual());
    Q_VerificaPermissao->Open();
}

int TF_DigitacaoPedido::CampoIndice() const { return ComboCampo->ItemIndex() < 0 ? 0 : ComboCampo->ItemIndex(); }

// The typed team when the search is by team, otherwise "0". MainTableAfterInsert uses it to start
// a new order with the team being searched, and treats "0" as none.
std::string TF_DigitacaoPedido::EqpVenda() {
    return CampoIndice() == static_cast<int>(pedidos::Campo::EquipeVenda) ? core::Trim(Word_Search->Text()) : "0";
}

std::string TF_DigitacaoPedido::RegVenda() {
    return CampoIndice() == static_cast<int>(pedidos::Campo::RegiaoVenda) ? core::Trim(Word_Search->Text()) : "0";
}

// The order of the boxes is a contract with SituacoesFiltradas, which names them by position.
// Changing one list without the other would filter by the wrong situation.
std::vector<bool> TF_DigitacaoPedido::SituacoesMarcadas() const {
    return {cbIncompletos->Checked(), cbPendentes->Checked(), cbExpedidos->Checked(), cbEmExpedicao->Checked(),
            cbAprovados->Checked(),   cbCancelados->Checked(), cbFaturados->Checked(), cbReprovados->Checked()};
}

// Runs a search from start to finish: restore the text, replace the markers, bind, open. Markers
// must be replaced before binding, since a condition brings its own parameters into the text, such
// as the PESQUISA value and the situations. Opening fires MainTableAfterOpenPedidos, which loads
// the items.
void TF_DigitacaoPedido::B_LocalizaClick(ui::Component* Sender) {
    TF_EntryGrid5::B_LocalizaClick(Sender);
    MainTable->Close();
    // The previous search replaced some markers, so the table starts again from the saved text.
    // Otherwise old conditions would stay and new ones would find no marker.
    MainTable->SQL().SetText(MainTableOriginal);
    const auto campo = static_cast<pedidos::Campo>(CampoIndice());
    const auto operador = static_cast<pedidos::Operador>(ComboOperador->ItemIndex() < 0 ? 3 : ComboOperador->ItemIndex());
    std::optional<pedidos::Pesquisa> pesquisa = pedidos::MontaPesquisa(campo, operador, Word_Search->Text());
    if (pesquisa) SubstituiNoSQL(MainTable, pesquisa->marcador, pesquisa->texto);
    // A number or a load list searched for is found whatever its date and situation.
    const bool porChave = pesquisa && (campo == pedidos::Campo::NumeroPedido || campo == pedidos::Campo::Romaneio);
    std::vector<std::string> situacoes;
    // The date and situation markers stay as they are in a search by key. They are SQL comments,
    // so they add no condition.
    if (!porChave) {
        SubstituiNoSQL(MainTable, "/*FILTRO_DATA*/", pedidos::TextoDe(sql::FiltroData));
        situacoes = pedidos::SituacoesFiltradas(SituacoesMarcadas());
        if (!situacoes.empty()) SubstituiNoSQL(MainTable, "/*FILTRO_SITUACAO*/", pedidos::TextoDe(sql::FiltroSituacao));
    }
    // The filter has eight parameters and all must hold a value, so the chosen names are repeated
    // until they are filled. With three names, parameters 1, 4 and 7 get the first, 2, 5 and 8 the
    // second, 3 and 6 the third. Repeats in the filter do not change which orders match. With no
    // names the loop does not run.
    for (size_t i = 0; i < situacoes.size() && i < 8; ++i)
        for (size_t n = i; n < 8; n += situacoes.size())
            MainTable->ParamByName("SITUACAO_" + std::to_string(n + 1))->SetAsString(situacoes[i]);
    for (const char* p : {"CODIGO_EMPRESA", "SOMENTE_AGUARDANDO_LIBERACAO", "CONSULTA", "REGIAO_VENDA",
                          "CODIGO_EQUIPE_VENDA"})
        MainTable->ParamByName(p)->SetDataType(db::FieldType::Float);
    if (pesquisa) {
        // PESQUISA is bound just when a condition was put in, with the type MontaPesquisa decided:
        // a number for numeric comparisons, text for patterns and text fields.
        if (pesquisa->numerica) MainTable->ParamByName("PESQUISA")->SetAsFloat(pesquisa->valorNumero);
        else MainTable->ParamByName("PESQUISA")->SetAsString(pesquisa->valorTexto);
    }
    const auto [inicio, fim] =
        pedidos::Periodo(ComboPeriodo->ItemIndex(), DataHoraServidor(), Data->Date(), DataFinal->Date());
    MainTable->ParamByName("DATA")->SetAsDate(inicio);
    MainTable->ParamByName("DATA_FINAL")->SetAsDate(fim);
    // TIPO_DATA is bound under the same condition that puts in the date filter. Index 1 gives 1;
    // any other choice, or none, gives 0.
    if (!porChave) MainTable->ParamByName("TIPO_DATA")->SetAsInteger(ComboTipoData->ItemIndex() == 1 ? 1 : 0);
    // The restriction needs the panel visible, the box enabled and the box ticked.
    // AtualizaControlesPesquisa disables the box in a search by key, so a tick left in it cannot
    // hide the order being looked for.
    MainTable->ParamByName("SOMENTE_AGUARDANDO_LIBERACAO")
        ->SetAsFloat(pnlLiberacao->Visible() && cb_somente_aguardando_liberacao->Enabled() &&
                             cb_somente_aguardando_liberacao->Checked()
                         ? 1
                         : 0);
    BuscaPermissaoUsuario();
    MainTable->ParamByName("CONSULTA")->SetAsFloat(0);
    MainTable->ParamByName("REGIAO_VENDA")->SetAsInteger(0);
    MainTable->ParamByName("CODIGO_EQUIPE_VENDA")->SetAsInteger(0);
    MainTable->ParamByName("CODIGO_EMPRESA")->SetAsInteger(EmpresaEscolhida());
    MainTable->Open();
    MainTable->First();
    // A cancelled order is recognised by three fields together. The cancel button is then set for
    // the first row, where the cursor stands, and needs an uncancelled order as well as the user's
    // permission.
    const bool cancelado = !MainTable->IsEmpty() && MainTable->FieldByName("SITUACAO")->AsString() == "C" &&
                           MainTable->FieldByName("SITUACAO_PEDIDO")->AsString() == "CA" &&
                           MainTable->FieldByName("CONDICAO_PEDIDO")->AsString() == "CANCELADO";
    B_Cancela->SetEnabled(!MainTable->IsEmpty() && !cancelado &&
                          Q_VerificaPermissao->FieldByName("CANCELAR_PEDIDO")->AsInteger() == 1);
}

// Runs after each opening of the list: formats the amounts, collects the listed orders and opens
// their items. It runs inside MainTable->Open, so the items are ready before B_LocalizaClick goes
// on.
void TF_DigitacaoPedido::MainTableAfterOpenPedidos(db::DataSet* d) {
    TF_EntryGrid5::MainTableAfterOpen(d);
    if (MainTable->FindField("DESCONTO_PROMOCIONAL")) {
        MainTable->FieldByName("DESCONTO_PROMOCIONAL")->SetDisplayFormat(",0.000000");
        for (const char* f : {"DESCONTO_ESPECIAL", "DESCONTO_DUPLICATA", "VALOR_FRETE", "VALOR_TOTAL", "TOTAL_DESCONTOS",
                              "VALOR_TOTAL_GRID"})
            MainTable->FieldByName(f)->SetDisplayFormat(",0.00");
        MainTable->FieldByName("PESO")->SetDisplayFormat(",0.000");
    }
    // The old items are closed before the test, so an empty list does not keep showing items of
    // the previous search.
    Q_ItemPedido->Close();
    if (MainTable->IsEmpty()) return;
    // The listed orders under key 2: the items, "Gerar Romaneio" and printing read them.
    LimpaClausulaIn(2);
    const db::Bookmark onde = MainTable->GetBookmark();
    // The loop walks through the whole table. With the controls off, the grid does not follow the
    // cursor row by row.
    MainTable->DisableControls();
    for (MainTable->First(); !MainTable->Eof(); MainTable->Next())
        InsereClausulaIn(2, Variant(MainTable->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger()));
    MainTable->GotoBookmark(onde);
    MainTable->EnableControls();
    // The item text is set anew each time, because the marker replaced just below would already be
    // gone after the first search.
    Linhas(Q_ItemPedido->SQL(), SqlDoItemPedido);
    SubstituiNoSQL(Q_ItemPedido, "/*FILTRO*/", pedidos::TextoDe(sql::FiltroItensListados));
    Q_ItemPedido->Open();
    MainTable->First();
}

// The keys of the orders in the sequence the grid displays them, not the table's own. Each key is
// read inside ReadRecord, while the record of that row is available, and rows with key 0 are left
// out. A closed table gives an empty result.
std::vector<std::int64_t> TF_DigitacaoPedido::PedidosDaGrade() {
    std::vector<std::int64_t> pedidos;
    if (!MainTable->Active()) return pedidos;
    for (db::Bookmark b : view_Pedido->DisplayRows()) {
        std::int64_t chave = 0;
        view_Pedido->ReadRecord(b, [&] { chave = MainTable->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger(); });
        if (chave != 0) pedidos.push_back(chave);
    }
    return pedidos;
}

// Searches again after a command and, if asked, returns to the order that was current. The key is
// noted before the search, which closes the table. If the order no longer meets the filter, Locate
// does not find it and its result is not used.
void TF_DigitacaoPedido::Recarrega(bool relocaliza) {
    const std::int64_t atual = MainTable->Active() && !MainTable->IsEmpty()
                                   ? MainTable->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger()
                                   : 0;
    // The flag is on just while this search runs and keeps Word_SearchKeyDown from opening an
    // order by itself.
    ChamadaTelaDetalhe = true;
    try {
        B_LocalizaClick(this);
    } catch (...) {
        // The flag has to go down on failure too. Left on, it would stop the search box from
        // opening an order found by its number.
        ChamadaTelaDetalhe = false;
        throw;
    }
    ChamadaTelaDetalhe = false;
    if (relocaliza && atual != 0) MainTable->Locate("SEQUENCIAL_PEDIDO", db::Value(atual));
}

// ---- search controls ---------------------------------------------------------------

void TF_DigitacaoPedido::ComboEmpresaCloseUp(ui::Component*) {
    // Parameters come first, so the customer name heading and the filter mode already belong to
    // the new company when its orders appear.
    AbreParametros();
    B_LocalizaClick(this);
}

// The two date boxes show just for index 6, the custom period. Their dates are what Periodo falls
// back to for that index.
void TF_DigitacaoPedido::ComboPeriodoChange(ui::Component*) {
    const bool personalizado = ComboPeriodo->ItemIndex() == 6;
    Data->SetVisible(personalizado);
    DataFinal->SetVisible(personalizado);
}

// A new field makes the old text meaningless, so text and descriptions are cleared and the
// operator returns to index 3, "=". Just the lookup button that fits the field stays visible.
void TF_DigitacaoPedido::ComboCampoChange(ui::Component*) {
    Word_Search->Clear();
    lblDescricaoCliente->SetCaption("");
    lblDescricaoEquipe->SetCaption("");
    lblDescricaoRegiao->SetCaption("");
    const int c = CampoIndice();
    btnPesquisaCliente->SetVisible(c == static_cast<int>(pedidos::Campo::Cliente));
    btnPesqEquipeVendas->SetVisible(c == static_cast<int>(pedidos::Campo::EquipeVenda));
    btnPesqRegiaoVenda->SetVisible(c == static_cast<int>(pedidos::Campo::RegiaoVenda));
    ComboOperador->SetItemIndex(3);
    // Team and region searches depend on the user's rights, and the region lookup reads
    // VISUALIZAR_PEDIDOS, so the permissions are read again here.
    if (c == static_cast<int>(pedidos::Campo::EquipeVenda) || c == static_cast<int>(pedidos::Campo::RegiaoVenda))
        BuscaPermissaoUsuario();
    AtualizaControlesPesquisa();
    if (Word_Search->CanFocus()) Word_Search->SetFocus();
}

// Greys out the filters that a search by order number or load list ignores. The condition mirrors
// porChave in B_LocalizaClick and the two must change together, or the form would offer filters
// that have no effect.
void TF_DigitacaoPedido::AtualizaControlesPesquisa() {
    const int c = CampoIndice();
    const bool porChave = (c == static_cast<int>(pedidos::Campo::NumeroPedido) ||
                           c == static_cast<int>(pedidos::Campo::Romaneio)) &&
                          !core::Trim(Word_Search->Text()).empty();
    for (ui::Control* ctl : std::initializer_list<ui::Control*>{ComboPeriodo, ComboTipoData, Data, DataFinal,
                                                                 gbSituacoes, cb_somente_aguardando_liberacao})
        ctl->SetEnabled(!porChave);
}

void TF_DigitacaoPedido::Word_SearchChange(ui::Component*) { AtualizaControlesPesquisa(); }

// Shows the description of the typed code beside the box. The old descriptions go first, so a code
// that is empty, not a whole number or not found leaves them blank rather than showing the
// previous name.
void TF_DigitacaoPedido::Word_SearchExit(ui::Component*) {
    const std::string texto = core::Trim(Word_Search->Text());
    lblDescricaoCliente->SetCaption("");
    lblDescricaoEquipe->SetCaption("");
    lblDescricaoRegiao->SetCaption("");
    std::int64_t codigo = 0;
    if (texto.empty() || !core::TryStrToInt64(texto, codigo)) return;
    const auto campo = static_cast<pedidos::Campo>(CampoIndice());
    if (campo == pedidos::Campo::Cliente) {
        const bool razao = Q_Empresa->Active() && Q_Empresa->Locate("CODIGO_EMPRESA", db::Value(EmpresaEscolhida())) &&
                           Q_Empresa->FieldByName("TIPO_NOME_CLIENTE")->AsString() == "R";
        Variant v = BuscaValor("KORVA_VEN.CLIENTE", razao ? "RAZAO_SOCIAL" : "NOME_FANTASIA", "CODIGO_CLIENTE",
                               Variant(codigo));
        lblDescricaoCliente->SetCaption(v.IsNull() ? std::string() : v.AsString());
    } else if (campo == pedidos::Campo::EquipeVenda) {
        // The code is looked up in the same query the team lookup button offers, so a team missing
        // from that lookup gets no description here. The search itself does not depend on this
        // result.
        auto q = NovaQuery(sql::PesquisaEquipe);
        q->Open();
        if (q->Locate("CODIGO_EQUIPE_VENDA", db::Value(codigo)))
            lblDescricaoEquipe->SetCaption(q->FieldByName("DESCRICAO")->AsString());
    } else if (campo == pedidos::Campo::RegiaoVenda) {
        auto q = NovaQuery(sql::PesquisaRegiao);
        // The region query takes the user's right as a parameter, so Q_VerificaPermissao must be
        // open by now; ComboCampoChange reopens it when the region field is chosen.
        q->ParamByName("VISUALIZAR_PEDIDOS")->SetAsFloat(Q_VerificaPermissao->FieldByName("VISUALIZAR_PEDIDOS")->AsFloat());
        q->Open();
        if (q->Locate("CODIGO_REGIAO_VENDA", db::Value(codigo)))
            lblDescricaoRegiao->SetCaption(q->FieldByName("DESCRICAO")->AsString());
    }
}

// Enter or Tab in the box shows the description and searches. With an empty box nothing happens,
// so tabbing through does not start a search.
void TF_DigitacaoPedido::Word_SearchKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key != ui::VK_RETURN && Key != ui::VK_TAB) return;
    if (core::Trim(Word_Search->Text()).empty()) return;
    Word_SearchExit(this);
    B_LocalizaClick(this);
    // One order found by its number opens for change at once.
    if (CampoIndice() == static_cast<int>(pedidos::Campo::NumeroPedido) && ComboOperador->ItemIndex() == 3 &&
        !ChamadaTelaDetalhe && MainTable->RecordCount() == 1)
        B_AlteraClick(this);
}

namespace {

// The chosen code goes into the search box and its exit step runs.
void PoeCodigo(ui::Edit* box, const Variant& codigo) {
    // A null code, when nothing was chosen, leaves the typed text alone. This function sets just
    // the text; its callers run Word_SearchExit right after it.
    if (codigo.IsNull()) return;
    box->SetText(codigo.AsString());
}

}  // namespace

void TF_DigitacaoPedido::btnPesquisaClienteClick(ui::Component*) {
    // Search and result follow the company's choice of name, so the same name is used here as in
    // the grid heading and in Word_SearchExit.
    const bool razao = Q_Empresa->Active() && Q_Empresa->Locate("CODIGO_EMPRESA", db::Value(EmpresaEscolhida())) &&
                       Q_Empresa->FieldByName("TIPO_NOME_CLIENTE")->AsString() == "R";
    Variant v = PesquisaGlobal5().Open(Texto(sql::PesquisaCliente), 1, razao ? 2 : 3, 3, pgWordSearch,
                                       razao ? "RAZAO_SOCIAL" : "NOME_FANTASIA");
    PoeCodigo(Word_Search, v);
    Word_SearchExit(this);
}

void TF_DigitacaoPedido::btnPesqEquipeVendasClick(ui::Component*) {
    Variant v = PesquisaGlobal5().Open(Texto(sql::PesquisaEquipe), 1, 2, 3, pgWordSearch);
    PoeCodigo(Word_Search, v);
    Word_SearchExit(this);
}

void TF_DigitacaoPedido::btnPesqRegiaoVendaClick(ui::Component*) {
    // The right is reduced to exactly 1 or 0 before it goes to the query, so any other stored
    // value counts as not granted.
    const int todas = Q_VerificaPermissao->FieldByName("VISUALIZAR_PEDIDOS")->AsInteger() == 1 ? 1 : 0;
    Variant v = PesquisaComCodigos(Texto(sql::PesquisaRegiao), {{"VISUALIZAR_PEDIDOS", Variant(todas)}}, 1, 2, 3);
    PoeCodigo(Word_Search, v);
    Word_SearchExit(this);
}

void TF_DigitacaoPedido::cb_somente_aguardando_liberacaoClick(ui::Component*) { B_LocalizaClick(this); }

// Copies the state of the "all" box to the eight boxes without firing their handlers. It does not
// search; the new ticks count from the next search on.
void TF_DigitacaoPedido::cbSituacoesClick(ui::Component*) {
    const bool marcar = cbSituacoes->Checked();
    for (ui::CheckBox* cb : {cbIncompletos, cbPendentes, cbExpedidos, cbEmExpedicao, cbAprovados, cbCancelados,
                             cbFaturados, cbReprovados})
        MarcaSemEvento(cb, marcar);
}

// The opposite direction: the "all" box is ticked just while all eight are, so clearing a single
// one clears it as well.
void TF_DigitacaoPedido::cbSituacaoClick(ui::Component*) {
    bool todas = true;
    for (bool m : SituacoesMarcadas()) todas = todas && m;
    MarcaSemEvento(cbSituacoes, todas);
}

void TF_DigitacaoPedido::cxButton1Click(ui::Component*) {
    if (ui::MessageDlg("Deseja salvar as personalização de filtros da tela?", ui::mtConfirmation,
                       {ui::mbYes, ui::mbNo}) == ui::mrYes)
        GravaPreferenciaUsuario(Name(), gbSituacoes);
}

// ---- grid ------------------------------------------------------------------------------

void TF_DigitacaoPedido::view_PedidoCustomDrawCell(ui::Component*, ui::GridColumn*, ui::CellStyle& Style) {
    const std::string s = MainTable->FieldByName("SITUACAO_PED")->AsString();
    // The row colours are the font colours of the filter boxes, which makes those boxes the legend
    // of the grid. Changing a box's font colour changes its rows too. A situation without an entry
    // keeps the colour it had.
    static const std::pair<const char*, ui::CheckBox* TF_DigitacaoPedido::*> legenda[] = {
        {"Pendente", &TF_DigitacaoPedido::cbPendentes},       {"Incompleto", &TF_DigitacaoPedido::cbIncompletos},
        {"Em Expedição", &TF_DigitacaoPedido::cbEmExpedicao}, {"Expedido", &TF_DigitacaoPedido::cbExpedidos},
        {"Aprovado", &TF_DigitacaoPedido::cbAprovados},       {"Cancelado", &TF_DigitacaoPedido::cbCancelados},
        {"Faturado", &TF_DigitacaoPedido::cbFaturados},       {"Reprovado", &TF_DigitacaoPedido::cbReprovados}};
    for (const auto& [texto, caixa] : legenda)
        if (s == texto) Style.fontColor = (this->*caixa)->Font().Color;
    // Selection is tested last because it overrides the situation colour: white on dark blue stays
    // readable whatever the situation.
    if (view_Pedido->RowDrawnSelected(MainTable->GetBookmark())) {
        Style.fontColor = ui::clWhite;
        Style.color = ui::RGB(0x0A, 0x24, 0x6A);
    }
}

// Sets the buttons for the focused order. Permissions are read again on each change of row, and
// without a row the buttons stay as they are.
void TF_DigitacaoPedido::AtualizaBotoesLinha() {
    if (!MainTable->Active() || MainTable->IsEmpty()) return;
    BuscaPermissaoUsuario();
    B_Carregamento->SetEnabled(MainTable->FieldByName("ROM_EXPEDIDO")->AsInteger() == 0);
    const bool cancelado = MainTable->FieldByName("SITUACAO")->AsString() == "C" &&
                           MainTable->FieldByName("SITUACAO_PEDIDO")->AsString() == "CA" &&
                           MainTable->FieldByName("CONDICAO_PEDIDO")->AsString() == "CANCELADO";
    // Comes after the test of ROM_EXPEDIDO on purpose: a cancelled order cannot be loaded, even
    // when that test has just enabled the button.
    if (cancelado) {
        B_Cancela->SetEnabled(false);
        B_Carregamento->SetEnabled(false);
    } else {
        B_Cancela->SetEnabled(Q_VerificaPermissao->FieldByName("CANCELAR_PEDIDO")->AsInteger() == 1);
    }
    // An order tied to a contract cannot be changed from here. A double click respects this, since
    // it checks the button before opening the order.
    B_Altera->SetEnabled(MainTable->FieldByName("ID_CONTRATO")->IsNull());
}

void TF_DigitacaoPedido::view_PedidoFocusedRecordChanged(ui::Component*) { AtualizaBotoesLinha(); }

void TF_DigitacaoPedido::view_PedidoDblClick(ui::Component*) {
    if (B_Altera->Enabled()) B_AlteraClick(this);
}

void TF_DigitacaoPedido::view_PedidoEditValueChanged(ui::Component*, ui::GridColumn* Column) {
    // A tick by hand: the next edit of a row clears the flag again.
    vSelecao = Column == colSeleciona;
}

void TF_DigitacaoPedido::colNumeroPedidoGetFooterText(ui::GridColumn*, std::string& Text) {
    const int n = view_Pedido->RowCount();
    // An empty grid shows no footer text rather than "0 Pedidos".
    Text = n == 0 ? std::string() : std::to_string(n) + " Pedidos";
}

// Ticks, clears or inverts the displayed rows: modo 1 ticks, 0 clears and a negative value
// inverts. Rows hidden from the grid are not touched, and the cursor returns to where it was.
void TF_DigitacaoPedido::MudaSelecao(int modo) {
    if (!MainTable->Active() || MainTable->IsEmpty()) return;
    const db::Bookmark onde = MainTable->GetBookmark();
    // The rows are collected before the loop, because moving and posting inside it could change
    // what the grid displays.
    const std::vector<db::Bookmark> linhas = view_Pedido->DisplayRows();
    vSelecao = true;
    try {
        for (db::Bookmark b : linhas) {
            MainTable->GotoBookmark(b);
            const int atual = static_cast<int>(MainTable->FieldByName("SELECIONA")->AsInteger());
            // Inverting uses 1 - atual, which turns 0 into 1 and 1 into 0 and so relies on
            // SELECIONA holding no other value.
            const int novoValor = modo < 0 ? 1 - atual : modo;
            // Rows that already have the wanted value are skipped, which saves an edit and a post
            // for each of them.
            if (novoValor == atual) continue;
            MainTable->Edit();
            vSelecao = true;  // an edit starts with it cleared; the tick never goes through the save rules
            MainTable->FieldByName("SELECIONA")->SetAsInteger(novoValor);
            // MainTableAfterPostPedido clears vSelecao after this post, which is one more reason
            // to set it again in every round.
            MainTable->Post();
        }
    } catch (...) {
        // A flag left on after an error would let a later post pass without the save rules, so it
        // goes down before the error travels on.
        vSelecao = false;
        throw;
    }
    MainTable->GotoBookmark(onde);
    vSelecao = false;
}

void TF_DigitacaoPedido::b_SelecionarTodosClick(ui::Component*) { MudaSelecao(1); }
void TF_DigitacaoPedido::b_DesmarcarTodosClick(ui::Component*) { MudaSelecao(0); }
void TF_DigitacaoPedido::b_InverterSelecaoClick(ui::Component*) { MudaSelecao(-1); }
void TF_DigitacaoPedido::b_ExpandirClick(ui::Component*) { view_Pedido->FullExpand(); }
void TF_DigitacaoPedido::b_RetrairClick(ui::Component*) { view_Pedido->FullCollapse(); }

void TF_DigitacaoPedido::btnExportaExcelClick(ui::Component*) {
    if (MainTableOriginal.empty()) return;
    ExportaGridExcel(view_Pedido);
}

// ---- commands --------------------------------------------------------------------------

void TF_DigitacaoPedido::B_NovoClick(ui::Component*) {
    // The insert needs an open table, so a list that was not searched yet is opened first.
    if (!MainTable->Active()) Pesquisa();
    // The detail form gets its view of the list through ContextoDaLista, built for the chosen
    // company. The unique_ptr frees the form even when one of the next steps throws.
    std::unique_ptr<TF_DigitacaoPedidoDetalhe> detalhe(new TF_DigitacaoPedidoDetalhe(
        this, pedidos::ContextoDaLista(*this, TF_DigitacaoPedidoDetalhe::ContextoDaEmpresa(EmpresaEscolhida(), false))));
    novo = true;
    altera = false;
    detalhe->NovoRegistro(MainTable);
    // The form is destroyed before the reload. It works on MainTable and tells the list when it
    // closes, so it must be gone before the search closes and reopens that table.
    detalhe.reset();
    Recarrega(true);
}

// Opens the current order for change, unless it is shipped or approved and the user lacks the
// matching right. The list is reloaded in each of these cases, refusals included.
void TF_DigitacaoPedido::B_AlteraClick(ui::Component*) {
    if (!MainTable->Active() || MainTable->IsEmpty()) return;
    BuscaPermissaoUsuario();
    std::unique_ptr<TF_DigitacaoPedidoDetalhe> detalhe(new TF_DigitacaoPedidoDetalhe(
        this, pedidos::ContextoDaLista(*this, TF_DigitacaoPedidoDetalhe::ContextoDaEmpresa(EmpresaEscolhida(), false))));
    // An order counts as shipped by its condition or by a MODO_EMBARQUE above 0; either is enough.
    const bool expedido = MainTable->FieldByName("CONDICAO_PEDIDO")->AsString() == "EXPEDIDO" ||
                          MainTable->FieldByName("MODO_EMBARQUE")->AsInteger() > 0;
    const bool aprovado = MainTable->FieldByName("CATG_NECESSITA_APROVACAO")->AsString() == "S" &&
                          MainTable->FieldByName("SITUACAO")->AsString() == "A" &&
                          MainTable->FieldByName("SITUACAO_PED")->AsString() == "Aprovado";
    // The two rights are separate. A shipped order that is also approved needs both: with
    // ALTERAR_PEDIDOS granted the first test passes, and the second still asks for
    // ALTERA_PEDIDO_APROVADO.
    if (expedido && Q_VerificaPermissao->FieldByName("ALTERAR_PEDIDOS")->AsInteger() != 1) {
        ui::MessageDlg("ATENÇÃO! Usuário sem permissão para alterar pedido Expedido! Verifique as permissões do "
                       "funcionário!",
                       ui::mtWarning, {ui::mbOK});
        B_Altera->SetEnabled(false);
    } else if (aprovado && Q_VerificaPermissao->FieldByName("ALTERA_PEDIDO_APROVADO")->AsInteger() != 1) {
        ui::MessageDlg("ATENÇÃO! Usuário sem permissão para alterar pedido Aprovado! Verifique as permissões do "
                       "funcionário!",
                       ui::mtWarning, {ui::mbOK});
        B_Altera->SetEnabled(false);
    } else {
        detalhe->AlteraRegistro(MainTable);
    }
    detalhe.reset();
    Recarrega(true);
}

// Checks whether the order may be cancelled, from the cheapest question to the last, and leaves
// the cancelling to Cancela_Pedido. A return or an Abort before that point leaves the order
// unchanged.
void TF_DigitacaoPedido::B_CancelaClick(ui::Component*) {
    if (!MainTable->Active() || MainTable->IsEmpty() || !B_Cancela->Enabled()) return;
    if (ui::MessageDlg("Deseja cancelar o pedido selecionado ?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) !=
        ui::mrYes)
        return;
    // The key is read once, so the checks, the messages and the cancellation all speak of the same
    // order.
    const std::int64_t pedido = MainTable->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger();
    Q_VerificaBoletimOcorrencia->Close();
    Q_VerificaBoletimOcorrencia->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
    Q_VerificaBoletimOcorrencia->Open();
    if (!Q_VerificaBoletimOcorrencia->IsEmpty()) {
        ui::MessageDlg("Não é possivel Cancelar o Pedido " + std::to_string(pedido) +
                           ", ele esta vinculado ao Boletim de Ocorrencia " +
                           Q_VerificaBoletimOcorrencia->FieldByName("ID_BOLETIM_OCORRENCIA_DEV")->AsString(),
                       ui::mtWarning, {ui::mbOK});
        // Abort leaves by an exception that shows no message of its own, so the warning above is
        // the one the user sees.
        core::Abort();
    }
    // An invoiced order cannot be cancelled while the query still counts notes for it. Without
    // such notes the user is asked a second time, since an invoiced order deserves more care.
    if (MainTable->FieldByName("CONDICAO_PEDIDO")->AsString() == "FATURADO") {
        Q_Nota_Saida->Close();
        Q_Nota_Saida->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
        Q_Nota_Saida->Open();
        if (Q_Nota_Saida->FieldByName("QUANTIDADE")->AsInteger() > 0) {
            ui::MessageDlg("É necessário cancelar a(s) nota(s) referente(s) a este pedido! ", ui::mtWarning,
                           {ui::mbOK});
            return;
        }
        if (ui::MessageDlg("Confirma o cancelamento do pedido?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) !=
            ui::mrYes)
            return;
    }
    Cancela_Pedido(pedido);
    Recarrega(true);
}

// Looks for the route plan that holds this order. Without a row the result keeps its initial
// values, and the caller takes an id above 0 as a link.
TRetornoPedido TF_DigitacaoPedido::verificaPedidoTemRoteirizador(std::int64_t codigoEmpresa, std::int64_t pedido) {
    TRetornoPedido r;
    auto q = NovaQuery(sql::Roteirizador);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(codigoEmpresa);
    q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
    q->Open();
    if (!q->IsEmpty()) {
        r.idRoteirizador = q->FieldByName("ID_RETORNO_ROTEIRIZADOR")->AsInteger();
        r.idRoteirizadorPedido = q->FieldByName("ID_RETORNO_ROTEIRIZADOR_PEDIDO")->AsInteger();
    }
    return r;
}

// Warns when the order is in a route plan, then hands over to the cancellation dialog. It reads
// the company from the current row, so MainTable must still stand on the order being cancelled.
void TF_DigitacaoPedido::Cancela_Pedido(std::int64_t pedido) {
    const TRetornoPedido rota =
        verificaPedidoTemRoteirizador(MainTable->FieldByName("CODIGO_EMPRESA")->AsInteger(), pedido);
    if (rota.idRoteirizador > 0 &&
        ui::MessageDlg("O pedido que está tentando cancelar está vinculado ao roteirizador " +
                           std::to_string(rota.idRoteirizador) + ", deseja realmente cancelar o pedido?",
                       ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
        core::Abort();
    // The dialog's answer is not looked at. B_CancelaClick reloads afterwards in either case, so
    // the grid is right whether or not the user went through with it.
    std::unique_ptr<TF_DigitacaoPedidoCancelamento> dialogo(new TF_DigitacaoPedidoCancelamento(this, pedido));
    dialogo->ShowModal();
}

// An order can be moved when it is in no load list, is not cancelled and is closed. The tests run
// in that order and stop at the first that fails, so the user sees one reason at a time.
void TF_DigitacaoPedido::B_MoverPedidoClick(ui::Component*) {
    if (!MainTable->Active() || MainTable->IsEmpty()) return;
    if (MainTable->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger() > 0) {
        ui::MessageDlg("Atenção! Não é possível mover este pedido pois o mesmo já foi adicionado no Romaneio " +
                           MainTable->FieldByName("SEQUENCIAL_ROMANEIO")->AsString() + "! Por favor verifique.",
                       ui::mtWarning, {ui::mbOK});
        return;
    }
    if (MainTable->FieldByName("CONDICAO_PEDIDO")->AsString() == "CANCELADO") {
        ui::MessageDlg("Atenção! Não é possível mover este pedido pois o mesmo encontra-se cancelado! Por favor "
                       "verifique.",
                       ui::mtWarning, {ui::mbOK});
        return;
    }
    if (MainTable->FieldByName("FECHADO")->AsInteger() == 0) {
        ui::MessageDlg("Atenção! Não é possível mover este pedido pois o mesmo encontra-se aberto! Por favor "
                       "verifique.",
                       ui::mtWarning, {ui::mbOK});
        return;
    }
    // The dialog receives copies of the values it displays, gathered while the row is current.
    TDadosMoverPedido dados;
    dados.pedido = MainTable->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger();
    dados.empresa = MainTable->FieldByName("CODIGO_EMPRESA")->AsInteger();
    dados.numeroPedido = MainTable->FieldByName("NUMERO_PEDIDO")->AsString();
    dados.empresaTexto = MainTable->FieldByName("CODIGO_EMPRESA")->AsString() + " - " + ComboEmpresa->Text();
    dados.agente = MainTable->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE")->AsString() + " - " +
                   MainTable->FieldByName("NOME_FANTASIA_REPRESENTANTE")->AsString();
    dados.cliente = MainTable->FieldByName("CODIGO_ENTIDADE_CLIENTE")->AsString() + " - " +
                    MainTable->FieldByName("NOME_FANTASIA_CLIENTE")->AsString();
    dados.categoria = MainTable->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->AsString() + " - " +
                      MainTable->FieldByName("DESCRICAO_CATEGORIA")->AsString();
    // DisplayText gives the total with the ",0.00" format set when the list was opened, so the
    // dialog shows it as the grid does.
    dados.total = MainTable->FieldByName("VALOR_TOTAL_GRID")->DisplayText();
    std::unique_ptr<TF_DigitacaoPedidoMover> dialogo(new TF_DigitacaoPedidoMover(this, dados));
    dialogo->ShowModal();
}

// Puts the orders shown in the grid into a load list. The permission is read again first, and a
// refusal leaves before key 2 is touched.
void TF_DigitacaoPedido::B_CarregamentoClick(ui::Component*) {
    if (!B_Carregamento->Enabled()) return;
    BuscaPermissaoUsuario();
    if (Q_VerificaPermissao->FieldByName("PERMITE_GERAR_ROM_TELA_PEDIDO")->AsInteger() != 1) {
        ui::MessageDlg("Atenção! Usuário sem permissão para gerar romaneio! Verifique!", ui::mtWarning, {ui::mbOK});
        core::Abort();
    }
    // Opening the list filled key 2 with every order found. Here it is refilled with the displayed
    // rows, so orders filtered out in the grid are not offered for loading.
    LimpaClausulaIn(2);
    int entregues = 0;
    if (MainTable->Active() && !MainTable->IsEmpty()) {
        for (std::int64_t chave : PedidosDaGrade()) {
            InsereClausulaIn(2, Variant(chave));
            ++entregues;
        }
        MainTable->First();
    }
    const bool comOrdem = Q_Parametros->Active() && !Q_Parametros->IsEmpty() &&
                          Q_Parametros->FieldByName("UTILIZA_ORDEM_CARREGAMENTO")->AsInteger() != 0;
    // The last argument tells the window whether any order was handed over; an empty grid still
    // opens it, with false.
    pedidos::AbreAtribuicaoCarga(this, comOrdem, entregues > 0);
    // Searches again because the assignment may have changed the orders. When orders are found,
    // the opening also fills key 2 with the whole list again.
    B_LocalizaClick(this);
}

// Prints the ticked orders or, when none is ticked, the current one. The print window takes no
// list of orders from here; it reads them from key 2.
void TF_DigitacaoPedido::B_PrintClick(ui::Component*) {
    if (!MainTable->Active() || MainTable->IsEmpty()) return;
    view_Pedido->FullCollapse();
    LimpaClausulaIn(2);
    // The keys are gathered first and written afterwards, so an empty result can still be replaced
    // by the current order.
    std::vector<std::int64_t> marcados;
    for (db::Bookmark b : view_Pedido->DisplayRows()) {
        view_Pedido->ReadRecord(b, [&] {
            if (MainTable->FieldByName("SELECIONA")->AsInteger() == 1)
                marcados.push_back(MainTable->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger());
        });
    }
    if (marcados.empty()) marcados.push_back(MainTable->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger());
    for (std::int64_t chave : marcados) InsereClausulaIn(2, Variant(chave));
    pedidos::AbreImpressaoPedidos(this);
}

void TF_DigitacaoPedido::B_Pesquisa_PrincipalClick(ui::Component*) { pedidos::AbreConsultaSaldo(this); }

// ---- checks the load-assignment windows call back ---------------------------------------

bool TF_DigitacaoPedido::ValidaTipoFretePedidoRomaneio(std::int64_t pSequencialRomaneio) {
    // Without parameters, or with the check switched off, any mix of freight types is accepted.
    if (!Q_Parametros->Active() || Q_Parametros->IsEmpty() ||
        Q_Parametros->FieldByName("VALIDAR_TIPO_FRETE_ROMANEIO")->AsInteger() == 0)
        return true;
    auto q = NovaQuery(sql::ModalidadesRomaneio);
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(pSequencialRomaneio);
    q->Open();
    // More than one freight type counted in the load list means that it mixes them, and the answer
    // is false. None or a single one passes.
    if (q->FieldByName("QUANTIDADE")->AsInteger() > 1) {
        ui::Application->MessageBox("Atenção!\rNão podem ser misturados em um mesmo Romaneio pedidos com Modalidades "
                                    "de Frete diferentes. Verifique!",
                                    "Atenção", ui::MB_ICONWARNING);
        return false;
    }
    return true;
}

// Decides whether a customer's order may enter a load list when the customer has overdue titles.
// When it answers true, it has also noted who allowed it and when; when it answers false, those
// two fields keep their earlier values.
bool TF_DigitacaoPedido::validaClienteInadimplenteRomaneio(std::int64_t codigoCliente, std::int64_t codigoEmpresa) {
    bool verifica = false;
    {
        // The block ends the parameter query before the next one starts; just its yes or no is
        // needed.
        auto p = NovaQuery(sql::ValidaClienteDevedor);
        p->ParamByName("CODIGO_EMPRESA")->SetAsInteger(codigoEmpresa);
        p->Open();
        verifica = !p->IsEmpty() && p->FieldByName("V")->AsInteger() == 1;
    }
    std::unique_ptr<db::Query> q;
    if (verifica) {
        q = NovaQuery(sql::TitulosVencidos);
        q->ParamByName("CODIGO_CLIENTE")->SetAsInteger(codigoCliente);
        q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(codigoEmpresa);
        q->Open();
    }
    // A null q means the company does not check debtors, an empty one that nothing is overdue.
    // Both let the order in under the current user's name.
    if (!q || q->IsEmpty()) {
        usuarioInclusaoRomaneio = UsuarioAtual();
        dataInclusaoRomaneio = DataHoraServidor();
        return true;
    }
    const std::string texto = "O cliente \"" + q->FieldByName("CODIGO_CLIENTE")->AsString() + " - " +
                              q->FieldByName("RAZAO_SOCIAL")->AsString() + "\" possui título vencido desde " +
                              core::DateToStr(q->FieldByName("VENCIMENTO")->AsDateTime()) +
                              ". Confirma a inclusão deste pedido no Romaneio?";
    if (ui::Application->MessageBox(texto, ".:Aviso:.", ui::MB_ICONQUESTION | ui::MB_YESNO) != ui::IDYES) return false;
    // Confirming is not enough: someone must log in, and that person's permission counts, not the
    // session user's. A failed login or a missing permission refuses the order.
    std::unique_ptr<TF_Login_Confirmacao> login(new TF_Login_Confirmacao(this));
    login->ShowModal();
    if (!login->conectou) return false;
    if (!login->permiteClienteDevRomaneio()) {
        ui::Application->MessageBox(
            "O usuário informado não possue permissão para incluir Cliente Inadimplente na Montagem de Romaneio!",
            ".:Aviso:.", ui::MB_ICONERROR);
        return false;
    }
    // The name recorded is that of the person who logged in to authorise, which may differ from
    // the session user.
    usuarioInclusaoRomaneio = login->current_user;
    dataInclusaoRomaneio = DataHoraServidor();
    return true;
}

// ---- saving the header ----------------------------------------------------------------------

pedidos::ContextoGravacao TF_DigitacaoPedido::ContextoGravacao() {
    pedidos::ContextoGravacao c;
    // A save can come before these queries were opened, so each is opened here if needed. Queries
    // already open are used as they are.
    if (!Q_Parametros->Active()) AbreParametros();
    if (!Q_VerificaPermissao->Active()) BuscaPermissaoUsuario();
    c.modo = vFiltro_digitacao_pedido;
    c.visualizarPedidos = static_cast<int>(Q_VerificaPermissao->FieldByName("VISUALIZAR_PEDIDOS")->AsInteger());
    c.visualizarRegioes = static_cast<int>(Q_VerificaPermissao->FieldByName("VISUALIZAR_REGIOES")->AsInteger());
    // Without a parameter row the fields below keep the initial values of the structure.
    if (!Q_Parametros->IsEmpty()) {
        c.tabelaDescentralizada = Q_Parametros->FieldByName("TABELA_PRECO_DESCENTRALIZADA")->AsInteger() == 1;
        c.buscaEspecieCobrancaVenda =
            static_cast<int>(Q_Parametros->FieldByName("BUSCA_ESPECIE_COBRANCA_VENDA")->AsInteger());
        c.layoutExportacao = static_cast<int>(Q_Parametros->FieldByName("LAYOUT_EXPORTACAO_DADOS")->AsInteger());
    }
    c.empresaEscolhida = EmpresaEscolhida();
    // The company is taken from the row Q_Empresa stands on, and the chosen one replaces it when
    // that query is closed or empty.
    c.empresa = Q_Empresa->Active() && !Q_Empresa->IsEmpty() ? Q_Empresa->FieldByName("CODIGO_EMPRESA")->AsInteger()
                                                             : c.empresaEscolhida;
    c.tituloLista = Caption();
    return c;
}

// Applies the save rules before the header is written. A broken rule arrives as ERecusaGravacao,
// is shown to the user and ends in Abort, which stops the post and leaves the record in edit.
void TF_DigitacaoPedido::MainTableBeforePost(db::DataSet*) {
    // A tick in the grid is no change of the order, so it must not be refused by rules about the
    // order's content.
    if (vSelecao || !validarGravacaoPedido) return;
    // The open detail form contributes its state; without one the rules work with a default state.
    const pedidos::FormularioGravacao form =
        detalheAberto ? detalheAberto->EstadoGravacao() : pedidos::FormularioGravacao{};
    try {
        const pedidos::ResultadoGravacao r = pedidos::AplicaRegrasGravacao(*MainTable, ContextoGravacao(), form,
                                                                           consultaCadastro);
        codigo_agente = static_cast<std::int64_t>(r.codigoAgente);
        if (detalheAberto && r.sintegra) detalheAberto->MostraSituacaoSintegra(*r.sintegra);
    } catch (const pedidos::ERecusaGravacao& e) {
        // The refusal skipped the assignment above. For rules numbered above 10 the agent is
        // therefore taken from the record itself; for earlier ones codigo_agente keeps its value.
        if (e.regra > 10) codigo_agente = MainTable->FieldByName("CODIGO_REPRESENTANTE")->AsInteger();
        switch (e.mensagem.empty() ? pedidos::Icone::Caixa : e.icone) {
            case pedidos::Icone::Aviso: ui::MessageDlg(e.mensagem, ui::mtWarning, {ui::mbOK}); break;
            case pedidos::Icone::Erro: ui::MessageDlg(e.mensagem, ui::mtError, {ui::mbOK}); break;
            case pedidos::Icone::Informacao: ui::MessageDlg(e.mensagem, ui::mtInformation, {ui::mbOK}); break;
            case pedidos::Icone::Caixa:
                // An empty text: the rule's own routine showed its message already.
                if (!e.mensagem.empty()) ui::MessageDlgCaption(e.titulo, e.mensagem, ui::mtWarning, {ui::mbOK}, ui::mbOK);
                break;
        }
        // Called after the message was closed, so the form can react to the refusal while the
        // record is still in edit.
        if (detalheAberto) detalheAberto->MostraRecusa(e);
        core::Abort();
    }
}

// Fills in a new order: key, company, user, and the defaults of a domestic order not yet complete.
// The two alerts come last, when the record already has its values.
void TF_DigitacaoPedido::MainTableAfterInsert(db::DataSet*) {
    if (detalheAberto) detalheAberto->vCodigoIndiceTabela = 0;
    const std::int64_t empresa = EmpresaEscolhida();
    const Variant nome = BuscaValor("KORVA_VEN.PARAMETROS", "SQ_PEDIDO", "CODIGO_EMPRESA", Variant(empresa));
    // A company may have its own sequence, named in its parameters. A null or empty name falls
    // back to the common one.
    const std::string sequencia = nome.IsNull() || nome.AsString().empty() ? "Korva_Ven.SQ_Pedido" : nome.AsString();
    vExibirQtdeNegociadaMixProduto = false;
    vQtdeNegociadaPorItem = false;
    auto campo = [this](const char* nomeCampo) { return MainTable->FieldByName(nomeCampo); };
    const auto seq = static_cast<std::int64_t>(ProximaSequencia(sequencia));
    campo("SEQUENCIAL_PEDIDO")->SetAsInteger(seq);
    campo("CODIGO_EMPRESA")->SetAsInteger(empresa);
    campo("USUARIO_DIGITACAO")->SetAsString(UsuarioAtual());
    const std::string regiao = core::Trim(RegVenda());
    // A text that is not a whole number gives 0 instead of an error; RegVenda answers "0" when the
    // search is not by region.
    campo("SEQUENCIAL_REGIAO_VENDA")->SetAsInteger(regiao.empty() ? 0 : core::StrToInt64Def(regiao, 0));
    const std::string equipe = core::Trim(EqpVenda());
    // The team is taken over just in filter mode "E" and when the search is by team, so a new
    // order starts in the team the user is looking at.
    if (vFiltro_digitacao_pedido == "E" && !equipe.empty() && equipe != "0") {
        campo("CODIGO_EQUIPE_VENDA")->SetAsString(equipe);
        const Variant id = BuscaValor("KORVA_VEN.EQUIPE_VENDA", "ID_EQUIPE_VENDA", "CODIGO_EQUIPE_VENDA", Variant(equipe));
        if (!id.IsNull()) campo("ID_EQUIPE_VENDA")->SetAsInteger(id.AsInteger());
        campo("DESCRICAO_EQUIPE_VENDA")->SetAsString("-");
    }
    campo("MERCADO")->SetAsString("I");
    campo("SITUACAO")->SetAsString("A");
    const core::TDateTime agora = DataHoraServidor();
    const core::TDateTime hoje = core::DateOf(agora);
    campo("DATA_CHEGADA")->SetAsDateTime(hoje);
    // FindField is asked first because this column may be absent from the query, and FieldByName
    // would fail there. The other guarded fields below follow the same rule.
    if (MainTable->FindField("CRIACAO")) campo("CRIACAO")->SetAsDateTime(agora);
    // An order typed for a later period is issued on its first day.
    const core::TDateTime inicio = core::DateOf(Data->Date());
    // With today on the 5th, a start date of the 10th gives the 10th, while a start date of the
    // 1st gives the 5th, so the issue date is not set before today.
    campo("DATA_EMISSAO")->SetAsDateTime(inicio > hoje ? inicio : hoje);
    for (const char* f : {"PERCENTUAL_FATURAMENTO", "PERCENTUAL_RECEBIMENTO"})
        if (MainTable->FindField(f)) campo(f)->SetAsString("0");
    // The visible number starts as the text of the key, so it is as unique as the sequence.
    campo("NUMERO_PEDIDO")->SetAsString(std::to_string(seq));
    campo("ORDEM_CARREGAMENTO")->SetAsInteger(0);
    if (MainTable->FindField("REGIAO_VENDA")) campo("REGIAO_VENDA")->SetAsString("-");
    campo("TIPO_FRETE")->SetAsString("C");
    for (const char* f : {"DESCONTO_PROMOCIONAL", "DESCONTO_ESPECIAL", "DESCONTO_DUPLICATA", "PEDIDO_PLATAFORMA",
                          "VALOR_FRETE", "DISTRIBUICAO_REDE", "FECHADO"})
        campo(f)->SetAsInteger(0);
    campo("SITUACAO_PED")->SetAsString("Incompleto");
    // The company's usual freight type is a suggestion; without one the field stays empty. Locate
    // runs first because the query may stand on another company.
    if (Q_Empresa->Active() && Q_Empresa->Locate("CODIGO_EMPRESA", db::Value(empresa)) &&
        !Q_Empresa->FieldByName("CODIGO_MODALIDADE_FRETE")->IsNull())
        campo("CODIGO_MODALIDADE_FRETE")->SetAsInteger(Q_Empresa->FieldByName("CODIGO_MODALIDADE_FRETE")->AsInteger());
    campo("COBRAR_FRETE_VENDA")->SetAsInteger(0);
    campo("REENTREGA")->SetAsInteger(0);
    campo("DESCRICAO_CARTAO_SITUACAO")->SetAsString("Aguardando geração do link.");
    // The occurrence is written as soon as the number is taken, not when the order is posted.
    if (v_controla_numeracao_pedido == 1) {
        auto q = NovaQuery(sql::InsereOcorrenciaPedido);
        q->ParamByName("PEDIDO")->SetAsInteger(seq);
        q->ParamByName("EMPRESA")->SetAsInteger(empresa);
        q->ExecSQL();
    }
    verificaPedidoPedentes();
    verificaPedidoEntregaFutura();
}

// Warns, when the parameter asks for it, about orders left pending from earlier days. It informs
// and does not prevent the new order.
void TF_DigitacaoPedido::verificaPedidoPedentes() {
    if (!Q_Parametros->Active()) AbreParametros();
    if (Q_Parametros->IsEmpty() || Q_Parametros->FieldByName("EMITIR_ALERTA_PEDIDO_PENDENTE")->AsInteger() != 1) return;
    const std::int64_t empresa = Q_Empresa->Active() && !Q_Empresa->IsEmpty()
                                     ? Q_Empresa->FieldByName("CODIGO_EMPRESA")->AsInteger()
                                     : EmpresaEscolhida();
    auto q = NovaQuery(sql::PedidosPendentes);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    q->Open();
    if (q->IsEmpty()) return;
    std::string texto = "Atenção! Existem pedidos pendentes digitados em dias anteriores, verifique para atualizar as "
                        "infromações.";
    // The number of days is added just when the company cancels such orders automatically. It
    // comes from the query and is shown as a whole number.
    if (Q_Parametros->FieldByName("CANCELAR_AUT_PEDIDOS")->AsInteger() == 1)
        texto += " Não havendo atualizações o pedido será cancelado em " +
                 core::FormatFloat("0", q->FieldByName("DIAS")->AsFloat()) + " dias!";
    ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK});
}

// A second alert under its own parameter, for orders whose delivery date lies ahead. It asks for
// the company chosen in the combo and stays silent when the count is 0.
void TF_DigitacaoPedido::verificaPedidoEntregaFutura() {
    if (!Q_Parametros->Active()) AbreParametros();
    if (Q_Parametros->IsEmpty() || Q_Parametros->FieldByName("EMITIR_ALERT_PEDIDO_DT_FUTURA")->AsInteger() != 1) return;
    auto q = NovaQuery(sql::PedidosEntregaFutura);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(EmpresaEscolhida());
    q->Open();
    if (q->FieldByName("QUANTIDADE")->AsInteger() > 0)
        ui::MessageDlg("Atenção! Existem pedidos digitados em dias anteriores com data entrega futura, verifique os "
                       "pedidos para evitar futuros problemas!",
                       ui::mtWarning, {ui::mbOK});
}

// Finishes a save: runs the inherited steps, tells the detail form and checks the delivery date
// against the permitted days. The check needs an open form whose delivery date is marked.
void TF_DigitacaoPedido::MainTableAfterPostPedido(db::DataSet* d) {
    // A post that was a mere tick ends here. Clearing the flag uses it up, so the next post is
    // treated as a real change again.
    if (vSelecao) {
        vSelecao = false;
        return;
    }
    if (!validarGravacaoPedido) return;
    TF_EntryGrid5::MainTableAfterPost(d);
    if (detalheAberto) detalheAberto->TabelaGravada();
    const bool marcada = detalheAberto && detalheAberto->DataEntregaMarcada();
    if (!MainTable->FieldByName("DATA_ENTREGA")->IsNull() && marcada) {
        const Variant dias = Q_Parametros->Active() && !Q_Parametros->IsEmpty()
                                 ? Variant(Q_Parametros->FieldByName("DIAS_MAXIMO_ENTREGA")->AsString())
                                 : Variant();
        const bool uteis = Q_Parametros->Active() && !Q_Parametros->IsEmpty() &&
                           Q_Parametros->FieldByName("TIPO_DIAS_MAXIMO_ENTREGA")->AsString() == "U";
        // A missing or blank parameter counts as 0 days, which is what LimiteEntrega then
        // receives.
        const int n = dias.IsNull() || dias.AsString().empty() ? 0 : static_cast<int>(dias.AsInteger());
        const core::TDateTime emissao = core::DateOf(MainTable->FieldByName("DATA_EMISSAO")->AsDateTime());
        const core::TDateTime entrega = core::DateOf(MainTable->FieldByName("DATA_ENTREGA")->AsDateTime());
        // The limit is counted from the issue date, in working days when the parameter is "U". The
        // order's own company is passed along, not the one in the combo. Times were cut off above,
        // so whole days are compared.
        const core::TDateTime limite =
            pedidos::LimiteEntrega(emissao, n, uteis, MainTable->FieldByName("CODIGO_EMPRESA")->AsInteger());
        if (entrega > limite || emissao > entrega) {
            ui::MessageDlg("Data de Entrega ultrapassou o limite permitido de " + (dias.IsNull() ? std::string() : dias.AsString()) +
                               " dias" + (uteis ? " úteis" : "") +
                               "! Verificar o Parametro \"Dias Máximo Entrega\" nos cadastro de Parametro Comercial!",
                           ui::mtError, {ui::mbOK});
            core::Abort();
        }
    } else if (!MainTable->FieldByName("DATA_ENTREGA")->IsNull() && detalheAberto) {
        // With a delivery date that is not marked there is nothing to check, and the focus goes to
        // the agent.
        detalheAberto->FocaAgente();
    }
    vSelecao = false;
}

