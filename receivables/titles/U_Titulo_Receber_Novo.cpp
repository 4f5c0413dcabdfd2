/*
 * Lists receivable titles from one base SQL text whose optional condition blocks are switched off
 * and on again before each open. Abre and B_PesquisaClick store the company, key and state flags
 * and reopen the query; Q_Titulo_ReceberBeforeOpen then turns these and the search controls into
 * blocks and parameters. New and changed titles are handed to the detail editor, which works on
 * the same data set. Apart from the search, GeraRelatorio renders one title as a PDF and stores it
 * in the database through GravaAnexo.
 */
#include "receivables/titles/U_Titulo_Receber_Novo.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Format.h"
#include "platform/core/DateTime.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/print/InteractivePolicy.h"
#include "platform/print/report/Report.h"
#include <filesystem>
#include <fstream>
#include <iterator>
#include "platform/ui/Application.h"
#include "receivables/titles/U_Titulo_Receber_Novo.sql.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Detalhe.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"

namespace {

// The text criteria in the order of the criterion list: parameter and how the text is read.
enum class Conversao { Texto, Numero, NumeroOuZero, Data };
struct Criterio {
    const char* parametro;
    // Text that cannot be read as a number becomes 0 under NumeroOuZero, which converts with
    // StrToFloatDef; Numero has no such default.
    Conversao conversao;
};
constexpr Criterio kCriterios[] = {
    {"NUMERO_TITULO", Conversao::Texto},          {"CHAVE", Conversao::Numero},
    {"CODIGO_ESPECIE", Conversao::Texto},         {"NUMERO_TITULO_BANCO", Conversao::Texto},
    {"FAVORECIDO", Conversao::Texto},             {"NOME_FANTAZIA", Conversao::Texto},
    {"nota_saida", Conversao::Numero},            {"DATA_EMISSAO", Conversao::Data},
    {"DATA_VENCIMENTO", Conversao::Data},         {"DATA_VENCIMENTO_ORIGINAL", Conversao::Data},
    {"DATA_BAIXA", Conversao::Data},              {"VALOR", Conversao::Numero},
    {"AGENTE", Conversao::Texto},                 {"EMPENHO", Conversao::Texto},
    {"BORDERO", Conversao::NumeroOuZero},         {"CODIGO_CLIENTE", Conversao::Texto},
    {"NUMERO_INVOICE", Conversao::Texto},         {"NUMERO_ORDEM_VENDA", Conversao::NumeroOuZero},
};

// Names the blocks that are switched off before each open: CRITERIO-00 to CRITERIO-17, padded to
// two digits, then the lettered ones. A block used in the search but left out here would not be
// switched off again.
std::vector<std::string> TodosBlocos() {
    std::vector<std::string> b;
    for (int i = 0; i < 18; ++i) {
        char n[16];
        std::snprintf(n, sizeof n, "CRITERIO-%02d", i);
        b.push_back(n);
    }
    for (const char* s : {"CRITERIO-A", "CRITERIO-B", "CRITERIO-C", "CRITERIO-D", "CRITERIO-U", "CRITERIO-E",
                          "CRITERIO-F"})
        b.push_back(s);
    return b;
}

}  // namespace

TF_Titulo_Receber_Novo::TF_Titulo_Receber_Novo(ui::Component* AOwner, TContextoTituloReceber contexto)
    : TF_EntryGrid2(AOwner), contexto_(std::move(contexto)) {
    CriaComponentes(this);
    MainTable = Q_Titulo_Receber;
    sql_anterior = U_Titulo_Receber_Novo_sql::Q_Titulo_Receber;
    Q_Titulo_Receber->SetCachedUpdates(true);
    // Both handlers are set before the first open of the list, because the blocks and parameters
    // are chosen only in BeforeOpen.
    Q_Titulo_Receber->BeforeOpen = [this](db::DataSet* d) { Q_Titulo_ReceberBeforeOpen(d); };
    Q_Titulo_Receber->AfterOpen = [this](db::DataSet* d) { Q_Titulo_ReceberAfterOpen(d); };
    Q_Empresa->Open();
    // Company 0 means no company filter: BeforeOpen adds CRITERIO-E only for a nonzero company.
    DBLookupComboBox1->SetKeyValue(db::Value(0));
    LimpaClausulaIn(33);
    // The editor lives and dies with the holder.
    detalhe_ = new TF_Titulo_Receber_Novo_Detalhe(this, this);
}

TF_Titulo_Receber_Novo* F_Titulo_Receber_Novo = nullptr;

TF_Titulo_Receber_Novo* TF_Titulo_Receber_Novo::Exemplo(ui::Component* AOwner) {
    return new TF_Titulo_Receber_Novo(AOwner, {});
}

TF_Titulo_Receber_Novo::~TF_Titulo_Receber_Novo() = default;

// With a nonzero key, BeforeOpen selects by CRITERIO-01 and adds neither a state block nor the
// typed search text; the company and user blocks still apply. With key 0 the three flags choose
// the state blocks. The query is closed first so that Open runs BeforeOpen again with the new
// values.
void TF_Titulo_Receber_Novo::Abre(std::int64_t empresa, std::int64_t chave, bool abertos, bool liquidados,
                                  bool vencidos) {
    Q_Titulo_Receber->Close();
    empresa_ = empresa;
    chave_ = chave;
    aberto_ = abertos ? "S" : "N";
    liquidado_ = liquidados ? "S" : "N";
    vencido_ = vencidos ? "S" : "N";
    Q_Titulo_Receber->Open();
}

void TF_Titulo_Receber_Novo::B_NovoClick(ui::Component*) { detalhe_->Novo(Q_Titulo_Receber); }

void TF_Titulo_Receber_Novo::B_AlteraClick(ui::Component*) { detalhe_->Altera(Q_Titulo_Receber); }

void TF_Titulo_Receber_Novo::B_PesquisaClick(ui::Component*) {
    ui::WaitCursor ampulheta;
    Q_Titulo_Receber->Close();
    Q_Titulo_Receber->SQL().Clear();
    // The base text is put back because AplicaOperadorCriterio overwrites the "==" marks. After a
    // search with ">", a following one with "=" would find no mark left to replace in that block.
    for (const std::string& l : sql_anterior) Q_Titulo_Receber->SQL().Add(l);
    const db::Value& e = DBLookupComboBox1->KeyValue();
    // The lookup's key may be held as an integer or as a float; a value of another kind, such as
    // null, becomes 0 and so drops the company filter.
    empresa_ = e.IsInteger() ? e.Integer() : e.IsFloat() ? static_cast<std::int64_t>(e.Float()) : 0;
    chave_ = 0;
    aberto_ = CheckBox1->Checked() ? "S" : "N";
    liquidado_ = CheckBox2->Checked() ? "S" : "N";
    vencido_ = CheckBox3->Checked() ? "S" : "N";
    Q_Titulo_Receber->Open();
}

// Returns to the starting search: open titles only, which gives flags "SNN", in every company and
// with no text. The controls are set first because B_PesquisaClick reads them.
void TF_Titulo_Receber_Novo::RefazPesquisa() {
    Q_Titulo_Receber->Close();
    chave_ = 0;
    DBLookupComboBox1->SetKeyValue(db::Value(std::int64_t(0)));
    CheckBox1->SetChecked(true);
    CheckBox2->SetChecked(false);
    CheckBox3->SetChecked(false);
    ComboBox1->SetItemIndex(0);
    ComboBox2->SetItemIndex(0);
    Word_Search->SetText("");
    B_PesquisaClick(B_Pesquisa);
}

// A stored 0 limits the list to what CRITERIO-U lets through; with another value that block stays
// off. The setting is read again at each open, so a change takes effect at the next search.
bool TF_Titulo_Receber_Novo::SomenteTitulosDoUsuario() {
    auto q = NovaQuery(U_Titulo_Receber_Novo_sql::Q_VisualizarTitulo);
    q->Open();
    return q->FieldByName("VISUALIZAR_TITULO_RECEBER")->AsInteger() == 0;
}

// Replaces the "==" mark with the chosen operator, only on lines that contain the block's name, so
// a condition in the base text needs its name and its mark on the same line. The three pattern
// choices all become LIKE; what tells them apart is the "%" that BeforeOpen puts around the value.
void TF_Titulo_Receber_Novo::AplicaOperadorCriterio(const std::string& bloco) {
    const std::string operador = ComboBox2->Text();
    const std::string novo =
        operador == "Contendo" || operador == "Iniciado" || operador == "Finalizado" ? "LIKE" : operador;
    core::StringList& linhas = Q_Titulo_Receber->SQL();
    // The new lines are gathered aside and put back in one go, so the query's text is not changed
    // while it is being read.
    std::vector<std::string> texto;
    for (int i = 0; i < linhas.Count(); ++i) {
        std::string l = linhas[i];
        if (l.find(bloco) != std::string::npos) l = core::StringReplace(l, "==", novo, core::rfReplaceAll);
        texto.push_back(l);
    }
    linhas.Clear();
    for (const std::string& l : texto) linhas.Add(l);
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberBeforeOpen(db::DataSet*) {
    db::Query* q = Q_Titulo_Receber;
    // The text may still carry blocks switched on by the previous open, so they all go off before
    // the chosen ones are switched on together below.
    AtivaBlocosSQL(q, TodosBlocos(), false);
    q->ParamByName("ABERTO")->SetAsString(aberto_);
    q->ParamByName("LIQUIDADO")->SetAsString(liquidado_);
    q->ParamByName("VENCIDO")->SetAsString(vencido_);
    q->ParamByName("EMPRESA")->SetAsInteger(empresa_);
    std::vector<std::string> ligar;
    if (SomenteTitulosDoUsuario()) ligar.push_back("CRITERIO-U");
    if (empresa_ != 0) ligar.push_back("CRITERIO-E");
    if (chave_ != 0) {
        ligar.push_back("CRITERIO-01");
    } else {
        // The letters stand for open, settled and overdue, in that order. "SNN" adds blocks A and
        // B, "SSN" adds F; "SSS" and "NNN" match no branch and add no state block.
        const std::string f = aberto_ + liquidado_ + vencido_;
        if (f == "SNN") ligar.insert(ligar.end(), {"CRITERIO-A", "CRITERIO-B"});
        else if (f == "SNS") ligar.push_back("CRITERIO-A");
        else if (f == "NNS") ligar.insert(ligar.end(), {"CRITERIO-A", "CRITERIO-C"});
        else if (f == "NSN") ligar.push_back("CRITERIO-D");
        else if (f == "SSN") ligar.push_back("CRITERIO-F");
        else if (f == "NSS") ligar.push_back("CRITERIO-C");
    }
    std::string texto = core::Trim(Word_Search->Text());
    const int criterio = ComboBox1->ItemIndex();
    // Typed text counts only when no key was asked for and the criterion has a row in kCriterios;
    // the upper bound also protects the array access further down.
    const bool comTexto = chave_ == 0 && !texto.empty() && criterio >= 0 && criterio < 18;
    char bloco[16];
    std::snprintf(bloco, sizeof bloco, "CRITERIO-%02d", comTexto ? criterio : 1);
    if (comTexto) ligar.push_back(bloco);
    AtivaBlocosSQL(q, ligar, true);
    if (chave_ != 0) {
        // AplicaOperadorCriterio takes its operator from this combo, so opening by key has to
        // select "=" here, which also changes what the user sees selected.
        ComboBox2->SetItemIndex(3);  // "="
        AplicaOperadorCriterio("CRITERIO-01");
        q->ParamByName("CHAVE")->SetAsInteger(chave_);
    }
    // These two parameters may be absent from the current text, so each is looked for before it is
    // set. The day comes from the server's clock, with its time cut off, so a wrong workstation
    // date does not change the result.
    if (q->Params().FindParam("HOJE")) q->ParamByName("HOJE")->SetAsDateTime(core::DateOf(DataHoraServidor()));
    if (q->Params().FindParam("USUARIO")) q->ParamByName("USUARIO")->SetAsString(core::Trim(UsuarioAtual()));
    if (!comTexto) return;
    AplicaOperadorCriterio(bloco);
    if (RadioMaiuscula->Checked()) texto = core::UpperCase(texto);
    else if (RadioMinuscula->Checked()) texto = core::LowerCase(texto);
    const std::string operador = ComboBox2->Text();
    // For the text "silva", Contendo gives "%silva%", Iniciado "silva%" and Finalizado "%silva".
    // Other operators leave the text as typed.
    if (operador == "Contendo") texto = "%" + texto + "%";
    else if (operador == "Iniciado") texto += "%";
    else if (operador == "Finalizado") texto = "%" + texto;
    const Criterio& c = kCriterios[criterio];
    db::Param* p = q->ParamByName(c.parametro);
    switch (c.conversao) {
        case Conversao::Texto: p->SetAsString(texto); break;
        case Conversao::Numero: p->SetAsFloat(core::StrToFloat(texto)); break;
        case Conversao::NumeroOuZero: p->SetAsFloat(core::StrToFloatDef(texto, 0)); break;
        case Conversao::Data: p->SetAsDate(core::StrToDate(texto)); break;
    }
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterOpen(db::DataSet* d) {
    // Columns are looked up with FindField, so one that the query does not return is passed over.
    // Amounts show two decimals; daily interest and exchange values show four.
    for (const char* f : {"VALOR", "VALOR_RECEBIDO", "VALOR_LUCRO_PERDA", "ABATIMENTO", "DESCONTO", "MULTA",
                          "VALOR_CONVERTIDO", "VALOR_ATUALIZADO", "VALOR_ABERTO"})
        if (auto* c = d->FindField(f)) c->SetDisplayFormat(",0.00");
    for (const char* f : {"MORA_DIARIA", "VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"})
        if (auto* c = d->FindField(f)) c->SetDisplayFormat(",0.0000");
}

namespace {

namespace rep = print::report;

// One labelled value of the report's body, at `y` millimetres, its caption and its field.
void ValorNaBanda(rep::Band& b, db::DataSet* d, double x, double y, const char* rotulo, const char* campo,
                  const char* mascara = "") {
    auto& l = b.Add<rep::Label>();
    l.SetCaption(rotulo);
    l.SetBounds(x, y, 35, 5);
    auto& t = b.Add<rep::DBText>();
    t.SetDataSet(d);
    t.SetDataField(campo);
    if (*mascara) t.SetDisplayFormat(mascara);
    // Widths keep both columns inside the 195 mm frame: a value at x 0 runs from 36 to 186, one at
    // x 98 from 134 to 194.
    t.SetBounds(x + 36, y, x == 0 ? 150 : 60, 5);
}

}  // namespace

void TF_Titulo_Receber_Novo::InsereInconsistencia(std::int64_t sequencial_titulo_receber, const std::string& msg) {
    auto q = NovaQuery(U_Titulo_Receber_Novo_sql::InsereInconsistencia);
    q->ParamByName("SEQUENCIAL_TITULO_RECEBER")->SetAsInteger(sequencial_titulo_receber);
    q->ParamByName("MENSAGEM")->SetAsString(msg);
    q->ExecSQL();
}

// The title's approval attachment: its row updated, else one inserted, in one transaction.
void TF_Titulo_Receber_Novo::GravaAnexo(std::int64_t chave, const std::string& nome, const std::string& bytes) {
    auto u = NovaQuery(U_Titulo_Receber_Novo_sql::AtualizaAnexo);
    // Opened on the update's own database before the first statement, so that the update and the
    // insert that may follow it are committed together.
    db::Transaction t(*u->Database());
    u->ParamByName("NOME_RELATORIO")->SetAsString(nome);
    u->ParamByName("RELATORIO_APROVACAO")->SetAsBlob(bytes);
    u->ParamByName("CHAVE")->SetAsInteger(chave);
    u->ExecSQL();
    // No row updated means the title has no attachment yet. A later report for the same title
    // takes the update path and replaces the stored file.
    if (u->RowsAffected() == 0) {
        auto i = NovaQuery(U_Titulo_Receber_Novo_sql::InsereAnexo);
        i->ParamByName("NOME_RELATORIO")->SetAsString(nome);
        i->ParamByName("RELATORIO_APROVACAO")->SetAsBlob(bytes);
        i->ParamByName("CHAVE")->SetAsInteger(chave);
        i->ExecSQL();
    }
    t.Commit();
}

// Builds the report from a query for a single title, writes it to a file, reads the bytes back and
// stores them. A key that finds no row ends the method with nothing stored. The bands hold plain
// pointers to the query, so it has to stay alive and open until ToPdf has run.
void TF_Titulo_Receber_Novo::GeraRelatorio(int, std::int64_t chave, core::TDateTime) {
    auto q = NovaQuery(U_Titulo_Receber_Novo_sql::Q_RelatorioTituloReceber);
    q->ParamByName("CHAVE")->SetAsInteger(chave);
    q->Open();
    if (q->IsEmpty()) return;
    const std::string nome = q->FieldByName("ARQUIVO")->AsString() + ".PDF";
    rep::Report r;
    r.SetTitle("Título a Receber Manual");
    // US Letter size, in millimetres.
    r.Page().width = 215.9;
    r.Page().height = 279.4;
    r.SetDataSet(q.get());
    rep::Band& cabecalho = r.PageHeader();
    cabecalho.SetHeight(16);
    auto& moldura = cabecalho.Add<rep::Shape>();
    moldura.SetShapeKind(rep::Shape::Kind::Rectangle);
    moldura.SetBounds(0, 0, 195, 14);
    auto& titulo = cabecalho.Add<rep::Label>();
    titulo.SetCaption("Título a Receber Manual");
    titulo.SetBounds(60, 4, 100, 7);
    rep::Band& corpo = r.Detail();
    corpo.SetHeight(120);
    const char* dinheiro = "#,0.00;-#,0.00";
    // Holds the top of the current row: "y += 6" in a call starts a new row, and plain "y" puts a
    // second value beside the last one. Chave and Número sit at 0, the seven pairs of the loop at
    // 6 to 42, Banco at 48.
    double y = 0;
    ValorNaBanda(corpo, q.get(), 0, y, "Chave", "CHAVE");
    ValorNaBanda(corpo, q.get(), 98, y, "Número", "NUMERO_TITULO");
    // Only the first element names std::pair; the braced ones after it take its type.
    for (auto [rotulo, campo] : {std::pair{"Local", "RAZAO_SOCIAL_EMPRESA_ORIGEM"},
                                 {"Empresa", "RAZAO_SOCIAL_EMPRESA"},
                                 {"Espécie", "DESCRICAO_ESPECIE_TITULO"},
                                 {"Cliente", "RAZAO_SOCIAL_CLIENTE"},
                                 {"Emitente", "RAZAO_SOCIAL_EMITENTE"},
                                 {"Agente", "RAZAO_SOCIAL_REPRESENTANTE"},
                                 {"Conta Contábil", "DESCRICAO_EMPENHO"}})
        ValorNaBanda(corpo, q.get(), 0, y += 6, rotulo, campo);
    ValorNaBanda(corpo, q.get(), 0, y += 6, "Banco", "NOME_BANCO");
    ValorNaBanda(corpo, q.get(), 98, y, "Conta Corrente", "NOME_CONTA_CORRENTE");
    ValorNaBanda(corpo, q.get(), 0, y += 6, "Movimento", "DATA_EMISSAO", "dd/mm/yyyy");
    ValorNaBanda(corpo, q.get(), 0, y += 6, "Vencimento Original", "DATA_VENCIMENTO_ORIGINAL", "dd/mm/yyyy");
    ValorNaBanda(corpo, q.get(), 98, y, "Vencimento", "DATA_VENCIMENTO", "dd/mm/yyyy");
    ValorNaBanda(corpo, q.get(), 0, y += 6, "Valor", "VALOR", dinheiro);
    ValorNaBanda(corpo, q.get(), 0, y += 6, "Multa", "MULTA", dinheiro);
    ValorNaBanda(corpo, q.get(), 98, y, "Mora Diária", "MORA_DIARIA", dinheiro);
    ValorNaBanda(corpo, q.get(), 0, y += 6, "Desconto", "DESCONTO", dinheiro);
    ValorNaBanda(corpo, q.get(), 98, y, "%        Até", "DATA_DESCONTO", "dd/mm/yyyy");
    ValorNaBanda(corpo, q.get(), 0, y += 6, "Abatimento", "ABATIMENTO", dinheiro);
    ValorNaBanda(corpo, q.get(), 0, y += 6, "Criação", "CRIACAO");
    auto& rotuloObs = corpo.Add<rep::Label>();
    rotuloObs.SetCaption("Observação");
    // This row falls at 96, so the 20 mm memo beside it ends at 116, within the band's height of
    // 120. One more row above would push it to 122, and the band would have to grow.
    rotuloObs.SetBounds(0, y += 6, 35, 5);
    auto& obs = corpo.Add<rep::Memo>();
    obs.SetDataSet(q.get());
    obs.SetDataField("OBSERVACAO");
    obs.SetBounds(36, y, 159, 20);
    rep::Band& rodape = r.PageFooter();
    rodape.SetHeight(8);
    auto& marca = rodape.Add<rep::Label>();
    marca.SetCaption("BRIVALTO Software");
    marca.SetBounds(0, 1, 40, 5);
    auto& emissao = rodape.Add<rep::SystemData>();
    emissao.SetDataKind(rep::SystemData::Kind::DateTime);
    emissao.SetPrefix("Emissão: ");
    emissao.SetBounds(45, 1, 50, 5);
    auto& pagina = rodape.Add<rep::SystemData>();
    pagina.SetDataKind(rep::SystemData::Kind::PageNumber);
    pagina.SetPrefix("Página: ");
    pagina.SetBounds(100, 1, 25, 5);
    auto& usuario = rodape.Add<rep::Label>();
    usuario.SetCaption("Usuário: " + UsuarioAtual());
    usuario.SetBounds(130, 1, 65, 5);
    // The file lives in the process's own folder only until its bytes are stored.
    const std::string arquivo = print::WritePrivateFile(nome.substr(0, nome.size() - 4), ".PDF", r.ToPdf());
    std::string bytes;
    {
        // The inner block closes the stream before the file is removed, since Windows normally
        // refuses to delete an open file. Binary mode keeps the PDF's bytes free of line-end
        // conversion.
        std::ifstream in(arquivo, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    GravaAnexo(chave, nome, bytes);
    // The overload with an error code does not throw when the file cannot be deleted, so a
    // leftover file does not turn a stored attachment into a failure.
    std::error_code erro;
    std::filesystem::remove(arquivo, erro);
}
