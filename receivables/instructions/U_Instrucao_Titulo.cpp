/*
 * Lets the user queue one collection instruction per open title and confirm the queue in one go.
 * Titles come from a search text opened in Q_Titulo, are copied as rows into the in-memory
 * Q_Instrucao, and reach the database when B_ConfirmarClick passes those rows to
 * ConfirmaInstrucoes. The handlers that add or remove rows rebuild the title list, so a queued
 * title is not offered twice, then refresh the total and the buttons. In return mode (devolucao)
 * the list's text comes from the goods return, the searches do nothing, and confirmed rows join
 * the caller's transaction.
 */
#include "receivables/instructions/U_Instrucao_Titulo.h"

#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "receivables/instructions/U_Instrucao_Titulo.sql.h"
#include "receivables/instructions/U_Instrucao_Titulo_Detalhe.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/forms/FiltroSeams.h"
#include "shell/forms/TitleSort.h"

TF_Instrucao_Titulo* F_Instrucao_Titulo = nullptr;

using instrucoes::RecusaTitulo;

namespace {

// The filter column box's items and the list's columns they name.
const char* const kColunasFiltro[] = {"NUMERO", "CHAVE", "FAVORECIDO", "ESPECIE", "CODIGO_CLIENTE", "VENCIMENTO",
                                      "DATA_EMISSAO", "VALOR", "ORIGEM", "CODIGO_BANCO", "BORDERO"};

// The separator depends on the result so far, not on the position, so empty strings at the start
// add no blank line: {"", "a", "b"} gives "a\nb".
std::string Linhas(const std::vector<std::string>& l) {
    std::string r;
    for (const std::string& s : l) r += (r.empty() ? "" : "\n") + s;
    return r;
}

// Does not return: after the dialog, core::Abort ends the running handler by an exception. Callers
// therefore go on with no check of their own, knowing that code after the call has an accepted
// type.
[[noreturn]] void Mostra(const RecusaTitulo& r) {
    using T = RecusaTitulo::Tipo;
    switch (r.tipo) {
        case T::Mensagem: ui::ShowMessage(r.mensagem); break;
        case T::Informacao: ui::MessageDlg(r.mensagem, ui::mtInformation, {ui::mbOK}); break;
        case T::Erro: ui::MessageDlg(r.mensagem, ui::mtError, {ui::mbOK}); break;
        case T::Aviso: ui::MessageDlg(r.mensagem, ui::mtWarning, {ui::mbOK}); break;
    }
    core::Abort();
}

void Aviso(const std::string& texto) { ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK}); }

// Gives 0 for text that is empty, not a number or too large, so callers use 0 as "no key" and
// cannot tell it from a typed 0.
std::int64_t Inteiro(const std::string& texto) {
    try {
        size_t fim = 0;
        const long long v = std::stoll(core::Trim(texto), &fim);
        // std::stoll stops at the first character it cannot use: "12a" reads 12 with fim 2, but
        // the text has 3 characters, so the answer is 0 and not 12.
        return fim == core::Trim(texto).size() ? v : 0;
    } catch (...) {
        return 0;
    }
}

// The search dialog over a list; the value of its column `resultado` (1-based), or null.
Variant Pesquisa(const std::string& texto, int resultado, int campo) {
    forms::PesquisaPedido p;
    p.SQL = texto;
    p.ResultField = resultado;
    p.DefaultField = campo;
    p.DefaultOperator = 1;
    p.WordSearch = true;
    const db::Value v = forms::RunPesquisa(p);
    // A null answer becomes an unset Variant, which the callers test for and then leave their edit
    // as it was. Integers and floats keep their type; the rest goes back as text.
    if (v.IsNull()) return Variant();
    if (v.IsInteger()) return Variant(v.Integer());
    if (v.IsFloat()) return Variant(v.Float());
    return Variant(v.Text());
}

// The filter's comparison: LIKE for the three text operators, else the operator itself.
const char* const kParametroFiltro = "FILTRO_VALOR";
bool EhLike(const std::string& operador) {
    return operador == "Contendo" || operador == "Iniciado" || operador == "Finalizado";
}
// Places the wildcard where the operator leaves the text open: for "AB", "Contendo" gives "%AB%",
// "Iniciado" gives "AB%" and "Finalizado" gives "%AB". Other operators compare with the text
// itself.
std::string Padrao(const std::string& operador, const std::string& texto) {
    if (operador == "Contendo") return "%" + texto + "%";
    if (operador == "Iniciado") return texto + "%";
    if (operador == "Finalizado") return "%" + texto;
    return texto;
}

}  // namespace

// ---- the account of a species change ----

void TContaCorrente::carregaDados(std::int64_t sequencial) {
    auto q = NovaQuery(U_Instrucao_Titulo_sql::Q_CarregaConta);
    q->ParamByName("sequencial_conta_corrente")->SetAsInteger(sequencial);
    q->Open();
    // A key that finds no row clears the earlier account too, leaving key 0, which
    // SelecionaContaCorrente refuses. Without this a failed choice would keep the previous
    // account.
    if (q->IsEmpty()) {
        limpaDados();
        return;
    }
    sequencialContaCorrente = q->FieldByName("sequencial_conta_corrente")->AsInteger();
    numeroConta = q->FieldByName("numero_conta")->AsString();
    descricaoConta = q->FieldByName("nome")->AsString();
    codigoBanco = q->FieldByName("codigo_banco")->AsInteger();
    nomeBanco = q->FieldByName("nomeBanco")->AsString();
    codigoAgencia = q->FieldByName("codigo_agencia")->AsString();
    nomeAgencia = q->FieldByName("nomeAgencia")->AsString();
}

// Key 0 stands for "no account chosen".
void TContaCorrente::limpaDados() {
    sequencialContaCorrente = codigoBanco = 0;
    numeroConta = descricaoConta = nomeBanco = codigoAgencia = nomeAgencia = "";
}

// ---- the window ----

TF_Instrucao_Titulo::TF_Instrucao_Titulo(ui::Component* AOwner, TContextoInstrucaoTitulo contexto)
    : TF_Single_Form(AOwner), contexto_(std::move(contexto)) {
    // Must come first: the lines below already use the queries, edits and labels it creates.
    CriaComponentes(this);
    // Two texts are kept: the plain template that TextoBase builds on, and the text of the latest
    // search that Montar_SQL_Titulo reopens. They start equal, so the list can be rebuilt before a
    // first search.
    sql_anterior_titulo = Linhas(U_Instrucao_Titulo_sql::Q_Titulo);
    sql_apos_pesquisa = sql_anterior_titulo;
    // Columns of the pending queue. They have to be defined before the table opens, and Pendentes
    // reads them back by these same names.
    for (auto [nome, tipo, tamanho] : std::initializer_list<std::tuple<const char*, db::FieldType, int>>{
             {"SEQUENCIAL_TITULO_RECEBER", db::FieldType::Float, 0},
             {"NUMERO_TITULO", db::FieldType::String, 30},
             {"NUMERO_TITULO_BANCO", db::FieldType::String, 30},
             {"DATA_VENCIMENTO", db::FieldType::Date, 0},
             {"VALOR", db::FieldType::Float, 0},
             {"FAVORECIDO", db::FieldType::String, 40},
             {"CODIGO_INSTRUCAO_COBRANCA", db::FieldType::Float, 0},
             {"DATA", db::FieldType::Date, 0},
             {"USUARIO", db::FieldType::Float, 0},
             {"COMPLEMENTO", db::FieldType::String, 30},
             {"DESCRICAO_INSTRUCAO", db::FieldType::String, 40},
             {"ID_ESPECIE_COBRANCA", db::FieldType::Float, 0},
             {"OBSERVACAO", db::FieldType::String, 1024},
             {"SEQUENCIAL_CONTA_CORRENTE", db::FieldType::Float, 0}})
        Q_Instrucao->AddFieldDef(nome, tipo, tamanho);
    Q_Instrucao->Open();
    Q_Instrucao->FieldByName("VALOR")->SetDisplayFormat(",0.00");
    // The dialog gets a function instead of the code itself, so it reads the instruction typed at
    // that moment, not the one present when the window was created.
    detalhe_ = new TF_Instrucao_Titulo_Detalhe(this, {DS_Instrucao, [this] { return CodigoInstrucao(); }});
    Q_Empresa->Open();
    // Company 0 is the starting value that AbreTitulos sends as the "empresa" parameter.
    DBLookupComboBox1->SetKeyValue(db::Value(0));
    if (contexto_.devolucao) {
        // The goods return's titles, and nothing to search for.
        devolucao = true;
        // Only the text is set here; FormShow opens it, because B_PesquisaClick returns at once in
        // this mode.
        Q_Titulo->SQL().SetText(contexto_.devolucao->sqlTitulosAbertos);
        // ComboBox1's disabled state is also read by Edit_InstrucaoExit, which then does not move
        // the focus to it.
        for (ui::Control* c : std::initializer_list<ui::Control*>{ComboBox1, ComboBox2, CheckBox1, DBLookupComboBox1,
                                                                  B_Pesquisa, B_PesquisaIncluir, b_seleciona})
            c->SetEnabled(false);
        if (contexto_.instrucao != 0) {
            Edit_Instrucao->SetText(std::to_string(contexto_.instrucao));
            Lb_Instrucao->SetCaption(contexto_.descricaoInstrucao);
        }
    }
}

TF_Instrucao_Titulo::~TF_Instrucao_Titulo() = default;

TF_Instrucao_Titulo* TF_Instrucao_Titulo::Exemplo(ui::Component* AOwner) { return new TF_Instrucao_Titulo(AOwner); }

// Reads the edit at each call, so what is typed counts even before the edit is left; 0 when it is
// not a whole number.
std::int64_t TF_Instrucao_Titulo::CodigoInstrucao() const { return Inteiro(Edit_Instrucao->Text()); }

void TF_Instrucao_Titulo::FormShow(ui::Component*) {
    // Key list 0 gathers the titles found by B_PesquisaIncluirClick and list 5 those confirmed in
    // return mode. Both start empty at each showing, or titles of an earlier use would still
    // count.
    LimpaClausulaIn(0);
    LimpaClausulaIn(5);
    Q_Parametros->Close();
    Q_Parametros->ParamByName("CODIGO_EMPRESA")->SetAsInteger(EmpresaAtual().AsInteger());
    Q_Parametros->Open();
    // Reset first, so that a company without parameters, or with a null code, has no limit instead
    // of the one read at an earlier showing.
    limiteInstrucao_.reset();
    if (!Q_Parametros->IsEmpty() && !Q_Parametros->FieldByName("CODIGO_INSTRUCAO_COBRANCA")->IsNull())
        limiteInstrucao_ = Q_Parametros->FieldByName("CODIGO_INSTRUCAO_COBRANCA")->AsInteger();
    // In return mode the titles appear at once; otherwise the list waits for a search.
    if (devolucao) AbreTitulos(Q_Titulo);
    AtualizaTotal();
}

// ---- the instruction type and the species ----

void TF_Instrucao_Titulo::Edit_InstrucaoExit(ui::Component*) {
    // Set before the checks, so an empty or refused code does not keep the description of the
    // previous instruction.
    Lb_Instrucao->SetCaption("< Nenhum >");
    if (core::Trim(Edit_Instrucao->Text()).empty()) return;
    instrucoes::TipoInstrucao tipo;
    if (auto r = instrucoes::LeTipoInstrucao(CodigoInstrucao(), UsuarioAtual(), tipo)) {
        // The focus goes back before Mostra because nothing after Mostra runs.
        if (r->tipo == RecusaTitulo::Tipo::Erro) Edit_Instrucao->SetFocus();
        Mostra(*r);
    }
    Lb_Instrucao->SetCaption(tipo.descricao);
    campoModificacao_ = tipo.campoModificacao;
    // Whether Edit_Especie is enabled is more than looks: PreencheLinha and B_AdicionaClick read
    // it to decide if the instruction is a species change. Old species and account data are
    // cleared here so they cannot reach a row of another type.
    if (!tipo.AlteraEspecie()) {
        LimpaEspecie();
        Edit_Especie->SetEnabled(false);
        b_especie->SetEnabled(false);
        if (ComboBox1->Enabled()) ComboBox1->SetFocus();
    } else {
        Edit_Especie->SetEnabled(true);
        b_especie->SetEnabled(true);
        Edit_Especie->SetFocus();
    }
}

void TF_Instrucao_Titulo::b_instrucaoClick(ui::Component*) {
    Edit_Instrucao->SetFocus();
    std::string texto = Linhas(U_Instrucao_Titulo_sql::PesquisaInstrucao);
    // The limit is a whole number read from the parameters, so it is joined to the search text as
    // a literal.
    if (limiteInstrucao_)
        texto += U_Instrucao_Titulo_sql::PesquisaInstrucaoLimite.front() + std::to_string(*limiteInstrucao_);
    Variant v = Pesquisa(texto, 2, 1);
    if (v.IsNull() || v.IsEmpty()) return;
    Edit_Instrucao->SetText(v.AsString());
    // A code set from the search goes through the same check as one typed and left, which also
    // sets the caption and the species fields.
    Edit_InstrucaoExit(Edit_Instrucao);
}

// Hiding the account panel matters beyond the display: its visibility tells B_AdicionaClick,
// PreencheLinha and AbreTitulos whether an account and a local company apply. The enabled state of
// the species edit is left to the caller.
void TF_Instrucao_Titulo::LimpaEspecie() {
    for (ui::Edit* e : {Edit_Especie, EdtEmpresaLocal, EdtContaCorrente}) e->SetText("");
    for (ui::Label* l : {Lb_Especie, lbEmpresaLocal, lbConta, lbBanco, lbAgencia}) l->SetCaption("");
    pnlContaCorrente->SetVisible(false);
    contaCorrenteSelecionada.limpaDados();
}

// Refuses an empty species by aborting, then shows the species and whether it needs an account. In
// return mode the species also picks the instruction, so changing it can replace the code in
// Edit_Instrucao.
void TF_Instrucao_Titulo::Edit_EspecieExit(ui::Component*) {
    if (core::Trim(Edit_Especie->Text()).empty()) {
        Aviso("É necessário selecionar uma Espécie Cobrança!");
        core::Abort();
    }
    Q_Especie->Close();
    Q_Especie->ParamByName("ID_ESPECIE_COBRANCA")->SetAsInteger(Inteiro(Edit_Especie->Text()));
    Q_Especie->Open();
    // Hidden first and shown again only for type "CO", so an unknown species or one of another
    // type asks for no account.
    pnlContaCorrente->SetVisible(false);
    Lb_Especie->SetCaption(Q_Especie->IsEmpty() ? "" : Q_Especie->FieldByName("DESCRICAO")->AsString());
    if (!Q_Especie->IsEmpty() && Q_Especie->FieldByName("TIPO")->AsString() == "CO") pnlContaCorrente->SetVisible(true);
    if (!devolucao || Q_Parametros->IsEmpty()) return;
    // The instruction the return type calls for, by whether the species is electronic.
    auto p = [&](const char* c) { return Q_Parametros->FieldByName(c)->AsInteger(); };
    // The values fill InstrucoesDevolucao by position, so their order must follow the struct's
    // fields: partial, integral, the two deposit ones, the two classification ones, then the two
    // for another sale. Swapping two would compile and select the wrong instruction.
    const instrucoes::InstrucoesDevolucao d{p("CODIGO_INSTRUCAO_PARCIAL"),      p("CODIGO_INSTRUCAO_INTEGRAL"),
                                            p("INSTRUCAO_PARCIAL_DEPOSITO"),    p("INSTRUCAO_INTEGRAL_DEPOSITO"),
                                            p("CLASSIFICACAO_COM_ENVIO"),       p("CLASSIFICACAO_SEM_ENVIO"),
                                            p("DEVOLUCAO_OUTRA_VENDA_C_ENVIO"), p("DEVOLUCAO_OUTRA_VENDA_S_ENVIO")};
    // A species that was not found counts as not electronic.
    const bool eletronica = !Q_Especie->IsEmpty() && Q_Especie->FieldByName("COBRANCA_ELETRONICA")->AsInteger() == 1;
    const std::int64_t codigo = instrucoes::InstrucaoDaDevolucao(*contexto_.devolucao, d, eletronica);
    // With 0 the return type calls for no instruction, and the code already in the edit stays.
    if (codigo == 0) return;
    Edit_Instrucao->SetText(std::to_string(codigo));
    // Only the description is looked up. Edit_InstrucaoExit is not used, as it clears and disables
    // the species just entered when the instruction is not a species change.
    Lb_Instrucao->SetCaption(BuscaValor("KORVA_FIN.INSTRUCAO_COBRANCA", "DESCRICAO", "CODIGO_INSTRUCAO_COBRANCA",
                                        Variant(codigo))
                                 .AsString());
}

void TF_Instrucao_Titulo::b_especieClick(ui::Component*) {
    Variant v = Pesquisa(U_Instrucao_Titulo_sql::PesquisaEspecie.front(), 1, 2);
    if (v.IsNull() || v.IsEmpty()) return;
    Edit_Especie->SetText(v.AsString());
    Edit_EspecieExit(Edit_Especie);
}

void TF_Instrucao_Titulo::b_empresa_localClick(ui::Component*) {
    if (!b_empresa_local->Enabled()) return;
    Variant v = Pesquisa(U_Instrucao_Titulo_sql::PesquisaEmpresa.front(), 1, 2);
    if (v.IsNull() || v.IsEmpty()) return;
    EdtEmpresaLocal->SetText(v.AsString());
    EdtEmpresaLocalExit(EdtEmpresaLocal);
}

// An empty edit is left without complaint; SelecionaContaCorrente asks for the company when it is
// needed. An unknown code clears the name and takes the focus back.
void TF_Instrucao_Titulo::EdtEmpresaLocalExit(ui::Component*) {
    if (core::Trim(EdtEmpresaLocal->Text()).empty()) return;
    auto q = NovaQuery(U_Instrucao_Titulo_sql::Q_EmpresaLocal);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(Inteiro(EdtEmpresaLocal->Text()));
    q->Open();
    if (q->IsEmpty()) {
        ui::MessageDlgCaption(".:: Atenção ::.", "Empresa Local não cadastrada!", ui::mtWarning, {ui::mbOK}, ui::mbOK);
        lbEmpresaLocal->SetCaption("");
        EdtEmpresaLocal->SetFocus();
        return;
    }
    lbEmpresaLocal->SetCaption(q->FieldByName("RAZAO_SOCIAL")->AsString());
    // The company can be a parameter of the title list (codigo_empresa_local), so the list is
    // searched again. In return mode the list belongs to the order and stays.
    if (!devolucao) B_PesquisaClick(B_Pesquisa);
}

void TF_Instrucao_Titulo::b_contaClick(ui::Component*) { SelecionaContaCorrente(true); }

// Leaving the number empty is accepted here so the user can move on; B_AdicionaClick later calls
// SelecionaContaCorrente(false), which refuses an empty number.
void TF_Instrucao_Titulo::EdtContaCorrenteExit(ui::Component*) {
    if (!core::Trim(EdtContaCorrente->Text()).empty()) SelecionaContaCorrente(false);
}

// Finds the account for a species change and loads it into contaCorrenteSelecionada, either from
// the search (true) or from the typed number (false). It answers true only with an account of
// positive key loaded; species, species' bank and local company must be known first, since they
// limit the accounts offered.
bool TF_Instrucao_Titulo::SelecionaContaCorrente(bool pela_pesquisa) {
    if (core::Trim(Edit_Especie->Text()).empty()) {
        Aviso("Informe a Epécie de Cobrança!");
        Edit_Especie->SetFocus();
        return false;
    }
    // The species is read again from the edit, so the bank used below belongs to the code now
    // typed.
    Q_Especie->Close();
    Q_Especie->ParamByName("ID_ESPECIE_COBRANCA")->SetAsInteger(Inteiro(Edit_Especie->Text()));
    Q_Especie->Open();
    if (Q_Especie->IsEmpty()) {
        Aviso("Espécie de Cobrança não cadastrada!");
        return false;
    }
    // Accounts are listed by the species' bank, so without a bank there is nothing to choose from.
    if (Q_Especie->FieldByName("CODIGO_BANCO")->IsNull()) {
        Aviso("Banco não informado na Epécie de Cobrança!");
        return false;
    }
    if (core::Trim(EdtEmpresaLocal->Text()).empty()) {
        ui::MessageDlg("Informe a Empresa Local!", ui::mtInformation, {ui::mbOK});
        return false;
    }
    const std::int64_t banco = Q_Especie->FieldByName("CODIGO_BANCO")->AsInteger();
    const std::int64_t local = Inteiro(EdtEmpresaLocal->Text());
    const std::string lista = Linhas(U_Instrucao_Titulo_sql::Q_ContaCorrente);
    // The search dialog takes no parameters: the two keys, whole numbers of ours, go in
    // as literals; the narrowed list below binds them.
    const std::string listaDialogo = core::StringReplace(
        core::StringReplace(lista, ":CODIGO_BANCO", std::to_string(banco), core::rfReplaceAll), ":CODIGO_EMPRESA",
        std::to_string(local), core::rfReplaceAll);
    // 0 means no key was chosen; it is passed on to the narrowed query as such.
    std::int64_t chave = 0;
    if (pela_pesquisa && b_conta->Enabled()) {
        Variant v = Pesquisa(listaDialogo, 7, 1);
        chave = v.IsNull() || v.IsEmpty() ? 0 : v.AsInteger();
    }
    const std::string numero = core::Trim(EdtContaCorrente->Text());
    if (numero.empty() && !pela_pesquisa) {
        Aviso("Conta Corrente não Informada!\nPreenchimento obrigatório para Instruções de alteração de Espécie de "
              "Cobrança.");
        EdtContaCorrente->SetFocus();
        return false;
    }
    // The list narrowed to the typed number (any, from the button) and the chosen key.
    Q_ContaCorrente->Close();
    Q_ContaCorrente->SQL().SetText(U_Instrucao_Titulo_sql::FiltroConta.front() + "\n" + lista + "\n" +
                                   Linhas(U_Instrucao_Titulo_sql::FiltroContaCondicao));
    Q_ContaCorrente->ParamByName("CODIGO_BANCO")->SetAsInteger(banco);
    Q_ContaCorrente->ParamByName("CODIGO_EMPRESA")->SetAsInteger(local);
    // Two cases meet in one query: the button sends number "0" with the chosen key, while a typed
    // 1234 sends "1234" with key 0.
    Q_ContaCorrente->ParamByName("Numero_conta")->SetAsString(pela_pesquisa || numero.empty() ? "0" : numero);
    Q_ContaCorrente->ParamByName("sequencial_conta_corrente")->SetAsInteger(chave);
    Q_ContaCorrente->Open();
    if (Q_ContaCorrente->IsEmpty()) {
        for (ui::Label* l : {lbConta, lbBanco, lbAgencia}) l->SetCaption("");
        Aviso("Conta Corrente não cadastrada ou não pertence ao banco da Espécie de Cobrança!");
        EdtContaCorrente->SetFocus();
        return false;
    }
    // A single match is taken without asking. With several, the user chooses from the list of the
    // bank and company, and closing that dialog without a choice gives key 0.
    if (Q_ContaCorrente->RecordCount() == 1) {
        chave = Q_ContaCorrente->FieldByName("Chave")->AsInteger();
    } else {
        Variant v = Pesquisa(listaDialogo, 7, 1);
        chave = v.IsNull() || v.IsEmpty() ? 0 : v.AsInteger();
    }
    contaCorrenteSelecionada.carregaDados(chave);
    // The key is checked after loading, which covers both a cancelled choice and a key with no
    // row. The labels and the edit change only past this point.
    if (contaCorrenteSelecionada.getSequencialContaCorrente() <= 0) return false;
    const TContaCorrente& c = contaCorrenteSelecionada;
    lbConta->SetCaption(c.descricaoConta);
    lbBanco->SetCaption(std::to_string(c.codigoBanco) + " - " + c.nomeBanco);
    lbAgencia->SetCaption(c.codigoAgencia + " - " + c.nomeAgencia);
    // The typed text gives way to the account's stored number, so the later call from
    // B_AdicionaClick looks for that same number.
    EdtContaCorrente->SetText(c.numeroConta);
    return true;
}

// ---- searching titles ----

void TF_Instrucao_Titulo::Adiciona1Click(ui::Component*) {
    // The button's state decides for the menu item too, so the menu cannot add when the title list
    // is empty.
    if (B_Adiciona->Enabled()) B_AdicionaClick(B_Adiciona);
}

void TF_Instrucao_Titulo::Remove1Click(ui::Component*) {
    if (B_Remove->Enabled()) B_RemoveClick(B_Remove);
}

// F3 in an edit presses the search button paired with it. A disabled button ignores the key, so
// for example the species search stays closed while the instruction is not a species change.
void TF_Instrucao_Titulo::TeclaPesquisa(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    if (Key != ui::VK_F3) return;
    const std::pair<ui::Component*, ui::Button*> botoes[] = {{Edit_Instrucao, b_instrucao},
                                                             {Edit_Especie, b_especie},
                                                             {EdtEmpresaLocal, b_empresa_local},
                                                             {EdtContaCorrente, b_conta},
                                                             {Edit_EspecieTitulo, b_especie_titulo}};
    for (auto [edit, botao] : botoes)
        if (edit == Sender && botao->Enabled()) botao->Click();
}

// Checking the box puts both dates back to today, discarding dates typed earlier. Unchecking only
// hides the fields, since TextoBase looks at the box and not at the dates.
void TF_Instrucao_Titulo::CheckBox1Click(ui::Component*) {
    const bool periodo = CheckBox1->Checked();
    for (ui::Control* c : std::initializer_list<ui::Control*>{Edit_DataInicial, Edit_DataFinal, ComboBox_Periodo})
        c->SetVisible(periodo);
    if (periodo) {
        Edit_DataInicial->SetDate(core::Date());
        Edit_DataFinal->SetDate(core::Date());
        // A period and the closed folders are two different searches.
        CheckBox_PastasFechadas->SetChecked(false);
    }
}

void TF_Instrucao_Titulo::CheckBox_PastasFechadasClick(ui::Component*) {
    const bool pastas = CheckBox_PastasFechadas->Checked();
    // The title species filter belongs to the closed-folders search and is shown only with it.
    for (ui::Control* c : std::initializer_list<ui::Control*>{CheckBox_EspecieTitulo, Edit_EspecieTitulo,
                                                              b_especie_titulo, Lb_EspecieTitulo})
        c->SetVisible(pastas);
    if (!pastas) return;
    // Checking fires the boxes' own clicks, which hide and disable what goes with them.
    CheckBox_EspecieTitulo->SetChecked(false);
    CheckBox1->SetChecked(false);
}

void TF_Instrucao_Titulo::CheckBox_EspecieTituloClick(ui::Component*) {
    const bool especie = CheckBox_EspecieTitulo->Checked();
    Edit_EspecieTitulo->SetEnabled(especie);
    Edit_EspecieTitulo->SetColor(especie ? ui::clWhite : ui::clBtnFace);
    b_especie_titulo->SetEnabled(especie);
    // The edit may be unable to take the focus, for instance while hidden, so this is tested
    // before asking for it.
    if (especie && Edit_EspecieTitulo->CanFocus()) Edit_EspecieTitulo->SetFocus();
}

// Runs the search itself instead of through Pesquisa because it turns word search off; the code is
// taken as text, the form in which AbreTitulos binds it.
void TF_Instrucao_Titulo::b_especie_tituloClick(ui::Component*) {
    forms::PesquisaPedido p;
    p.SQL = U_Instrucao_Titulo_sql::PesquisaEspecieTitulo.front();
    p.ResultField = 2;
    p.DefaultField = 1;
    p.DefaultOperator = 1;
    p.WordSearch = false;
    const db::Value v = forms::RunPesquisa(p);
    if (v.IsNull()) return;
    Edit_EspecieTitulo->SetText(v.Text());
    Edit_EspecieTituloExit(Edit_EspecieTitulo);
}

void TF_Instrucao_Titulo::Edit_EspecieTituloExit(ui::Component*) {
    const std::string codigo = core::Trim(Edit_EspecieTitulo->Text());
    // An empty code clears the description without a lookup.
    Lb_EspecieTitulo->SetCaption(
        codigo.empty() ? ""
                       : BuscaValor("KORVA_FIN.ESPECIE_TITULO", "DESCRICAO", "CODIGO_ESPECIE", Variant(codigo)).AsString());
}

// The template wrapped, its condition line between the two markers.
std::string TF_Instrucao_Titulo::ComMarcas(const std::string& base, const std::string& condicao) {
    // Both markers are written even without a condition; they then simply follow each other. With
    // one, the line "WHERE VALOR > :FILTRO_VALOR" stands between them, outside the parentheses, so
    // it filters on the template's result columns.
    return "SELECT * FROM (\n" + base + "\n)\n" + forms::kMarcaWhere + "\n" + (condicao.empty() ? "" : condicao + "\n") +
           forms::kMarcaOrderBy;
}

std::string TF_Instrucao_Titulo::TextoBase() const {
    // The period is tested first and would win, but the two boxes' click handlers uncheck each
    // other. Item 1 of the period box means issue date; any other item, or none chosen, means due
    // date.
    if (CheckBox1->Checked())
        return sql_anterior_titulo + "\n" +
               (ComboBox_Periodo->ItemIndex() == 1 ? U_Instrucao_Titulo_sql::PeriodoEmissao
                                                   : U_Instrucao_Titulo_sql::PeriodoVencimento)
                   .front();
    if (CheckBox_PastasFechadas->Checked())
        return Linhas(U_Instrucao_Titulo_sql::PastasFechadas) +
               (CheckBox_EspecieTitulo->Checked() ? "\n" + Linhas(U_Instrucao_Titulo_sql::PastasFechadasEspecie)
                                                  : std::string());
    return sql_anterior_titulo;
}

// The filter line of the search: the column, the operator and the typed text's parameter.
std::string TF_Instrucao_Titulo::CondicaoFiltro() {
    // Sets valorFiltro_ as well as giving the line, so it has to run before the list is opened.
    // Only a column name from the fixed table and the operator enter the text; what the user typed
    // travels as a parameter.
    const std::string texto = core::Trim(Edit_Filtro->Text());
    const int coluna = ComboBox1->ItemIndex();
    // No column chosen (-1) or one past the table means no filter, as does an empty text. The old
    // value is dropped with it.
    if (texto.empty() || coluna < 0 || coluna >= int(std::size(kColunasFiltro))) {
        valorFiltro_.reset();
        return "";
    }
    // Upper case is the default when neither other choice is checked. For "silva" on FAVORECIDO
    // with "Iniciado", the line is "WHERE FAVORECIDO LIKE :FILTRO_VALOR" and the value "SILVA%".
    const std::string valor = RadioMinuscula->Checked()  ? core::LowerCase(texto)
                              : RadioIdentico->Checked() ? texto
                                                         : core::UpperCase(texto);
    const std::string operador = ComboBox2->Text();
    valorFiltro_ = Padrao(operador, valor);
    return std::string("WHERE ") + kColunasFiltro[coluna] + " " + (EhLike(operador) ? "LIKE" : operador) + " :" +
           kParametroFiltro;
}

// Opens the visible list or the auxiliary query with whatever text it holds. Each parameter is set
// only if the text has it, which lets one method serve the plain, period, closed-folder, sorted
// and return texts. A new parameter in one of those texts needs its line here.
void TF_Instrucao_Titulo::AbreTitulos(db::Query* q) {
    q->Close();
    db::Params& p = q->Params();
    if (p.FindParam("empresa")) {
        // The box's key may come as an integer or a float; another kind, such as null, is sent as
        // 0.
        const db::Value& e = DBLookupComboBox1->KeyValue();
        q->ParamByName("empresa")->SetAsInteger(e.IsInteger() ? e.Integer() : e.IsFloat() ? std::int64_t(e.Float()) : 0);
    }
    if (p.FindParam("codigo_empresa_local"))
        q->ParamByName("codigo_empresa_local")
            ->SetAsInteger(pnlContaCorrente->Visible() ? Inteiro(EdtEmpresaLocal->Text()) : 0);
    if (p.FindParam("data_inicial")) q->ParamByName("data_inicial")->SetAsDate(Edit_DataInicial->Date());
    if (p.FindParam("data_final")) q->ParamByName("data_final")->SetAsDate(Edit_DataFinal->Date());
    if (p.FindParam(kParametroFiltro)) q->ParamByName(kParametroFiltro)->SetAsString(valorFiltro_.value_or(""));
    if (p.FindParam("CODIGO_ESPECIE"))
        q->ParamByName("CODIGO_ESPECIE")->SetAsString(core::Trim(Edit_EspecieTitulo->Text()));
    // The return's list is limited by its order; company and local go in as 0 and the base date is
    // today.
    if (devolucao && contexto_.devolucao) {
        if (p.FindParam("SEQUENCIAL_PEDIDO")) q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(contexto_.devolucao->pedido);
        if (p.FindParam("EMPRESA")) q->ParamByName("EMPRESA")->SetAsInteger(0);
        if (p.FindParam("LOCAL")) q->ParamByName("LOCAL")->SetAsInteger(0);
        if (p.FindParam("DATA_BASE")) q->ParamByName("DATA_BASE")->SetAsDate(core::Date());
    }
    q->Open();
    // The rest is about the visible list; the auxiliary query must not change the add button.
    if (q != Q_Titulo) return;
    if (db::Field* v = q->FindField("VALOR")) v->SetDisplayFormat(",0.00");
    B_Adiciona->SetEnabled(!q->IsEmpty());
}

// Rebuilds the visible list from the latest search text without the queued titles. In return mode
// it leaves the list alone. The search text is wrapped so that the exclusion can follow it
// whatever it ends with.
void TF_Instrucao_Titulo::Montar_SQL_Titulo() {
    if (devolucao) return;
    std::string texto = "SELECT * FROM ( \n" + sql_apos_pesquisa + "\n ) ";
    // The test also avoids an empty key list, which would not be valid SQL. With 15 and 27 pending
    // the line reads "WHERE CHAVE not In ( 15,27)".
    if (!Q_Instrucao->IsEmpty()) {
        // A title with a pending instruction leaves the list; keys are whole numbers.
        std::string chaves;
        // The loop moves the queue's current row, the one B_RemoveClick deletes, so its place is
        // kept and restored.
        const db::Bookmark b = Q_Instrucao->GetBookmark();
        for (Q_Instrucao->First(); !Q_Instrucao->Eof(); Q_Instrucao->Next())
            chaves += (chaves.empty() ? "" : ",") +
                      std::to_string(Q_Instrucao->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsInteger());
        Q_Instrucao->GotoBookmark(b);
        texto += "\nWHERE CHAVE not In ( " + chaves + ")";
    }
    Q_Titulo->Close();
    Q_Titulo->SQL().SetText(texto);
    AbreTitulos(Q_Titulo);
}

namespace {
const char* const kMarcaOrdemTitulos = "/* Clausula ORDER BY T */";
}  // namespace

void TF_Instrucao_Titulo::OrdenaTitulos(ui::Component*, ui::GridColumn* Column) {
    if (!Column || Column->FieldName().empty()) return;
    ui::WaitCursor espera;
    // The marker tells whether the present text is already sorted. Without it the text is saved as
    // the unsorted base; with it the saved base is used again, so a second column replaces the
    // first order instead of wrapping it once more.
    const std::string texto = Q_Titulo->SQL().Text();
    // The text before its order is kept: return mode adds conditions to it after a confirmation.
    if (texto.find(kMarcaOrdemTitulos) == std::string::npos) textoSemOrdem_ = texto;
    ordemTitulos_ = forms::CampoEntreAspas(Column->FieldName());
    Q_Titulo->Close();
    Q_Titulo->SQL().SetText(TextoOrdenado());
    AbreTitulos(Q_Titulo);
}

std::string TF_Instrucao_Titulo::TextoOrdenado() const {
    std::string base = textoSemOrdem_;
    // The closing parenthesis starts on a line of its own, so a line comment at the end of the
    // base cannot swallow it.
    if (!base.empty() && base.back() != '\n') base += "\n";
    return "SELECT * FROM (" + base + ") X\n" + kMarcaOrdemTitulos + "\nORDER BY " + ordemTitulos_;
}

void TF_Instrucao_Titulo::B_PesquisaClick(ui::Component*) {
    if (devolucao) return;
    // CondicaoFiltro also prepares the value that Montar_SQL_Titulo binds when it opens the list.
    // The new text replaces the earlier search, including one that gathered titles.
    sql_apos_pesquisa = ComMarcas(TextoBase(), CondicaoFiltro());
    Montar_SQL_Titulo();
}

// Searches in Q_Auxiliar first, notes the keys found in list 0, then rebuilds the visible list
// from them and goes on to add. The filter stays out of the visible list's text, so titles found
// earlier with another filter are not cut off by the present one.
void TF_Instrucao_Titulo::B_PesquisaIncluirClick(ui::Component*) {
    if (devolucao) return;
    sql_apos_pesquisa.clear();
    const std::string base = "SELECT * FROM (\n" + TextoBase() + "\n)";
    filtro_pesquisar_incluir = CondicaoFiltro();
    sql_apos_pesquisa2 = ComMarcas(TextoBase(), filtro_pesquisar_incluir);
    std::string texto = "SELECT * FROM ( \n" + sql_apos_pesquisa2 + "\n ) ";
    if (!Q_Instrucao->IsEmpty()) {
        std::string chaves;
        for (Q_Instrucao->First(); !Q_Instrucao->Eof(); Q_Instrucao->Next())
            chaves += (chaves.empty() ? "" : ",") +
                      std::to_string(Q_Instrucao->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsInteger());
        texto += "\nWHERE CHAVE not In ( " + chaves + ")";
    }
    Q_Auxiliar->Close();
    Q_Auxiliar->SQL().SetText(texto);
    AbreTitulos(Q_Auxiliar);
    // Noted before the loop and the close, while the query can still answer.
    const bool achou = !Q_Auxiliar->IsEmpty();
    // The titles found add to those of the earlier searches until the window shows again.
    for (; !Q_Auxiliar->Eof(); Q_Auxiliar->Next())
        InsereClausulaIn(0, Variant(Q_Auxiliar->FieldByName("CHAVE")->AsInteger()));
    Q_Auxiliar->Close();
    sql_apos_pesquisa = base + "\n" + U_Instrucao_Titulo_sql::SomenteIncluidos.front();
    Montar_SQL_Titulo();
    // Adding is skipped when this search found nothing; otherwise the current row, perhaps from an
    // earlier search, would be queued by mistake.
    if (achou) B_AdicionaClick(B_Adiciona);
}

// Marks each displayed row, the selection that B_AdicionaClick reads, and then returns to the
// first title.
void TF_Instrucao_Titulo::b_selecionaClick(ui::Component*) {
    if (!Q_Titulo->Active()) return;
    const std::vector<db::Bookmark> linhas = DBGrid_Titulos->DisplayRows();
    for (db::Bookmark b : linhas) DBGrid_Titulos->SelectRow(b, true);
    Q_Titulo->First();
}

// ---- the pending list ----

void TF_Instrucao_Titulo::PreparaPendente(const instrucoes::TipoInstrucao& tipo) {
    // Starts a row that stays open: the caller must end it with Post or Cancel. It comes before
    // PreencheLinha, which writes into the open row and in return mode replaces the complement set
    // here.
    Q_Instrucao->Append();
    // The dialog is reused, so its complement edit is set again for each type: free to type, shown
    // but read-only with "." for kind "V", or disabled with "." for a type without complement.
    if (tipo.temComplemento) {
        detalhe_->DBEdit1->SetEnabled(true);
        detalhe_->DBEdit1->SetColor(ui::clWindow);
        detalhe_->DBEdit1->SetReadOnly(false);
        if (tipo.tipoComplemento == "V") {
            Q_Instrucao->FieldByName("COMPLEMENTO")->SetAsString(".");
            detalhe_->DBEdit1->SetReadOnly(true);
        }
    } else {
        Q_Instrucao->FieldByName("COMPLEMENTO")->SetAsString(".");
        detalhe_->DBEdit1->SetEnabled(false);
        detalhe_->DBEdit1->SetColor(ui::clMenu);
    }
}

// The current title's columns into the pending row.
void TF_Instrucao_Titulo::PreencheLinha(const instrucoes::TipoInstrucao& tipo) {
    db::DataSet* t = Q_Titulo;
    db::DataSet* p = Q_Instrucao;
    // The title's key identifies the row from here on: it keeps the title out of the list and
    // tells the confirmation which title to change.
    p->FieldByName("SEQUENCIAL_TITULO_RECEBER")->SetAsInteger(t->FieldByName("CHAVE")->AsInteger());
    p->FieldByName("CODIGO_INSTRUCAO_COBRANCA")->SetAsInteger(CodigoInstrucao());
    p->FieldByName("DATA")->SetAsDateTime(core::Date());
    p->FieldByName("DESCRICAO_INSTRUCAO")->SetAsString(Lb_Instrucao->Caption());
    // Filled only for a species change; otherwise the column stays unset.
    if (Edit_Especie->Enabled()) p->FieldByName("ID_ESPECIE_COBRANCA")->SetAsInteger(Inteiro(Edit_Especie->Text()));
    p->FieldByName("NUMERO_TITULO")->SetAsString(t->FieldByName("NUMERO")->AsString());
    p->FieldByName("NUMERO_TITULO_BANCO")->SetAsString(t->FieldByName("NUMERO_TITULO_BANCO")->AsString());
    // A title without due date leaves the column null instead of writing a zero date.
    if (!t->FieldByName("VENCIMENTO")->IsNull())
        p->FieldByName("DATA_VENCIMENTO")->SetAsDateTime(t->FieldByName("VENCIMENTO")->AsDateTime());
    p->FieldByName("VALOR")->SetAsFloat(t->FieldByName("VALOR")->AsFloat());
    p->FieldByName("FAVORECIDO")->SetAsString(t->FieldByName("FAVORECIDO")->AsString());
    if (pnlContaCorrente->Visible())
        p->FieldByName("SEQUENCIAL_CONTA_CORRENTE")->SetAsInteger(contaCorrenteSelecionada.getSequencialContaCorrente());
    // Worked out from this title's own value, rebate and open value, so in return mode two titles
    // can carry different complements.
    if (devolucao && contexto_.devolucao)
        p->FieldByName("COMPLEMENTO")
            ->SetAsString(instrucoes::ComplementoDevolucao(*contexto_.devolucao, t->FieldByName("VALOR")->AsFloat(),
                                                           t->FieldByName("ABATIMENTO")->AsFloat(),
                                                           t->FieldByName("VALOR_ABERTO")->AsFloat()));
    (void)tipo;
}

void TF_Instrucao_Titulo::B_AdicionaClick(ui::Component*) {
    if (!B_Adiciona->Enabled() || !Q_Titulo->Active() || Q_Titulo->IsEmpty()) return;
    // Checked before the queue is touched, so a missing or unknown account leaves no half-filled
    // row.
    if (pnlContaCorrente->Visible() && !SelecionaContaCorrente(false)) return;
    instrucoes::TipoInstrucao tipo;
    // The type is read again because the code may have changed since the edit was left; a refusal
    // ends the handler here.
    if (auto r = instrucoes::LeTipoInstrucao(CodigoInstrucao(), UsuarioAtual(), tipo)) Mostra(*r);
    const bool especie = Edit_Especie->Enabled();
    const std::vector<db::Bookmark> selecionados = DBGrid_Titulos->SelectedRows();
    // With none or one selected, the current title is queued; the selection itself is not
    // consulted.
    if (selecionados.size() < 2) {
        PreparaPendente(tipo);
        PreencheLinha(tipo);
        // A species change needs no dialog: its complement is the species code and its remark ".".
        // Other types are posted only if the dialog is accepted; a cancel drops the open row and
        // leaves the total as it was.
        if (especie) {
            Q_Instrucao->FieldByName("COMPLEMENTO")->SetAsString(core::Trim(Edit_Especie->Text()));
            Q_Instrucao->FieldByName("OBSERVACAO")->SetAsString(".");
        } else if (detalhe_->ShowModal() != ui::mrOk) {
            Q_Instrucao->Cancel();
            AtualizaTotal();
            return;
        }
        Q_Instrucao->Post();
        // Rounding at each step keeps binary fractions from building up in the total, which is
        // changed row by row and not summed again.
        valor_total = core::RoundDecimal(valor_total + Q_Instrucao->FieldByName("VALOR")->AsFloat(), 2);
    } else {
        // The dialog once; its complement and remark repeated on every selected title.
        std::string complemento = core::Trim(Edit_Especie->Text()), observacao = ".";
        if (!especie) {
            PreparaPendente(tipo);
            // This row only feeds the dialog, filled from the current title. It is cancelled in
            // either case, and the complement and remark are read before that because Cancel
            // discards them.
            PreencheLinha(tipo);
            if (detalhe_->ShowModal() != ui::mrOk) {
                Q_Instrucao->Cancel();
                AtualizaTotal();
                return;
            }
            complemento = Q_Instrucao->FieldByName("COMPLEMENTO")->AsString();
            observacao = Q_Instrucao->FieldByName("OBSERVACAO")->AsString();
            Q_Instrucao->Cancel();
        }
        const db::Bookmark atual = Q_Titulo->GetBookmark();
        // Going through the displayed rows and picking the selected ones queues the titles in the
        // order shown, not in the order they were clicked.
        for (db::Bookmark b : DBGrid_Titulos->DisplayRows()) {
            if (!DBGrid_Titulos->RowSelected(b)) continue;
            Q_Titulo->GotoBookmark(b);
            PreparaPendente(tipo);
            PreencheLinha(tipo);
            // Return mode keeps the complement PreencheLinha worked out for each title; a common
            // one would give them all the same amount.
            if (!(devolucao && contexto_.devolucao)) Q_Instrucao->FieldByName("COMPLEMENTO")->SetAsString(complemento);
            Q_Instrucao->FieldByName("OBSERVACAO")->SetAsString(observacao);
            Q_Instrucao->Post();
            valor_total = core::RoundDecimal(valor_total + Q_Instrucao->FieldByName("VALOR")->AsFloat(), 2);
        }
        // The loop moved the title list, so it goes back to the row where the user was.
        Q_Titulo->GotoBookmark(atual);
    }
    Montar_SQL_Titulo();
    AtualizaTotal();
}

void TF_Instrucao_Titulo::B_RemoveClick(ui::Component*) {
    if (Q_Instrucao->IsEmpty()) return;
    // Only the selected pending row goes, in both modes.
    valor_total = core::RoundDecimal(valor_total - Q_Instrucao->FieldByName("VALOR")->AsFloat(), 2);
    Q_Instrucao->Delete();
    Montar_SQL_Titulo();
    AtualizaTotal();
}

// Remove and confirm are enabled only while something is pending, so each method that changes the
// queue has to end here.
void TF_Instrucao_Titulo::AtualizaTotal() {
    Lb_Total->SetCaption(core::FormatFloat("0.00", valor_total));
    const bool tem = Q_Instrucao->Active() && !Q_Instrucao->IsEmpty();
    B_Remove->SetEnabled(tem);
    B_Confirmar->SetEnabled(tem);
}

// Copies the queue in its own order, which is also the order of writing, and leaves the table past
// its last row. The bank number, payee, due date and description are not copied and keep their
// defaults.
std::vector<instrucoes::InstrucaoPendente> TF_Instrucao_Titulo::Pendentes() {
    std::vector<instrucoes::InstrucaoPendente> r;
    db::DataSet* p = Q_Instrucao;
    for (p->First(); !p->Eof(); p->Next()) {
        instrucoes::InstrucaoPendente i;
        i.titulo = p->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsInteger();
        i.numeroTitulo = p->FieldByName("NUMERO_TITULO")->AsString();
        i.valor = p->FieldByName("VALOR")->AsFloat();
        i.codigo = p->FieldByName("CODIGO_INSTRUCAO_COBRANCA")->AsInteger();
        i.data = p->FieldByName("DATA")->AsDateTime();
        i.complemento = p->FieldByName("COMPLEMENTO")->AsString();
        i.observacao = p->FieldByName("OBSERVACAO")->AsString();
        i.especieCobranca = p->FieldByName("ID_ESPECIE_COBRANCA")->AsInteger();
        i.contaCorrente = p->FieldByName("SEQUENCIAL_CONTA_CORRENTE")->AsInteger();
        r.push_back(i);
    }
    return r;
}

void TF_Instrucao_Titulo::B_ConfirmarClick(ui::Component*) {
    if (Q_Instrucao->IsEmpty()) return;
    // The interest and fine methods are read at each confirmation, so a change made while the
    // window is open takes effect.
    const instrucoes::MetodosMora metodos{LeConfiguracao("CALCULO_MORA").AsString(),
                                          LeConfiguracao("CALCULO_MULTA").AsString()};
    const std::vector<instrucoes::InstrucaoPendente> pendentes = Pendentes();
    if (devolucao && contexto_.devolucao) {
        // The wizard's transaction holds the rows; a failure goes on to it.
        instrucoes::ConfirmaInstrucoes(*Q_Titulo->Database(), pendentes, metodos, &*contexto_.devolucao);
    } else {
        // The transaction belongs to ConfirmaInstrucoes here, so an error means no row was
        // written. The return keeps the queue as it is, and the user can confirm again.
        try {
            instrucoes::ConfirmaInstrucoes(*Q_Titulo->Database(), pendentes, metodos, nullptr);
        } catch (const core::EAbort&) {
            // An abort is a silent stop and is passed on; caught by the handler below it would
            // appear as an error message.
            throw;
        } catch (const std::exception& e) {
            ui::MessageDlg(std::string("Nenhuma das instruções foi gravada. Erro: ") + e.what(), ui::mtError,
                           {ui::mbOK});
            return;
        }
    }
    // Reached only once the writing succeeded, as failures have left by exception or return. In
    // return mode the instruction code stays in its edit for the next titles.
    Q_Instrucao->EmptyTable();
    if (!devolucao) Edit_Instrucao->SetText("");
    LimpaEspecie();
    valor_total = 0;
    AtualizaTotal();
    if (devolucao) {
        Q_Titulo->Close();
        // With a sorted text, a condition added at the end would land after ORDER BY. It is added
        // to the unsorted base instead, and the order is put around it again.
        if (Q_Titulo->SQL().Text().find(kMarcaOrdemTitulos) != std::string::npos) {
            // A sorted list: the condition goes into the text it orders.
            if (!textoSemOrdem_.empty() && textoSemOrdem_.back() != '\n') textoSemOrdem_ += "\n";
            textoSemOrdem_ += U_Instrucao_Titulo_sql::ForaDosInstruidos.front();
            Q_Titulo->SQL().SetText(TextoOrdenado());
        } else {
            Q_Titulo->SQL().Add(U_Instrucao_Titulo_sql::ForaDosInstruidos.front());
        }
        AbreTitulos(Q_Titulo);
    } else {
        Edit_Instrucao->SetFocus();
    }
    ui::MessageDlg("Operação confirmada !", ui::mtInformation, {ui::mbOK});
}

// Outside return mode the window closes freely. In return mode, when a question is due, "Yes"
// closes and keeps the instructions; "No" deletes those of the order's titles in the caller's
// transaction and keeps the window open to enter them anew.
void TF_Instrucao_Titulo::FormCloseQuery(ui::Component*, bool& CanClose) {
    if (!devolucao || !contexto_.devolucao) return;
    const auto pergunta = instrucoes::PerguntaFechamentoDevolucao(*contexto_.devolucao);
    if (!pergunta) return;
    if (ui::MessageDlg(*pergunta, ui::mtConfirmation, ui::mbYesNo) == ui::mrYes) return;
    instrucoes::ExcluiInstrucoesDoPedido(*Q_Titulo->Database(), contexto_.devolucao->pedido);
    CanClose = false;
}
