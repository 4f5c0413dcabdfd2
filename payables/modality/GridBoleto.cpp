/*
 * Moves payment codes between the screen and the line being edited. Static tables tie each bank to
 * its control names, and handlers find their row by bank or by the sender's name, so one handler
 * serves several pages. A boleto code is checked, cut into columns by a layout read from the
 * database, and shown in a grid whose corrections are copied back. A bill's code is decoded from
 * the line's barcode column into date, amount and typed-line blocks. ChecaCodigosDaLinha repeats
 * the checks before a save. The flag preenchendoGrid_ keeps the grid's scroll events from copying
 * while code moves it.
 */
#include "payables/modality/GridBoleto.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "payables/modality/CodigoBarras.h"
#include "payables/modality/RegrasModalidade.h"
#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.sql.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Control.h"
#include "platform/ui/Editors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "shell/GlobalSessao.h"

namespace {

// The layout choice whose position (0 barcode, 1 typed line) picks the layout kind of a
// bank's grid. Bradesco's grid follows the page without CNAB 240 whatever the layout.
struct TGridBanco {
    int banco;
    const char* escolha;
};
// A bank without a row here gets no grid, as MontaGridCampoBoleto returns when its lookup finds
// nothing. The choice's index goes to the query as TIPO, so the order of the options on the window
// must match the layout kinds.
constexpr TGridBanco kGrids[] = {
    {1, "rgTipoLayoutBB"},        {33, "rgTipoLayoutSantander"}, {41, "rgpBanrisulTipoLayout"},
    {237, "rg_Linha_Barra"},      {341, "rgTipoLayoutItau"},     {356, "rgTipoLayoutReal"},
    {399, "rgTipoLayoutHSBC"},    {409, "rgTipoLayoutUnb"},      {422, "rgpSafraTipoLayout"},
    {637, "rgpSofisaTipoLayout"}, {745, "rgTipoLayoutCtb"},      {756, "RdGTipoLayoutSicoob"},
};

// The bills page of the five banks that have one: the layout choice, the barcode edit, the
// typed line's four blocks, the due date, the amount and the two clear buttons; Banrisul and
// Sofisa put the focus elsewhere after the block messages.
struct TContasBanco {
    int banco;
    const char* escolha;
    const char* codigo;
    // Order matters: BlocoContasExit joins the blocks from first to last into the typed line, and
    // the first one is also handed to each block check.
    const char* blocos[4];
    const char* vencimento;
    const char* valor;
    const char* apagaCodigo;
    const char* apagaBlocos;
    bool focoNoCodigo;  // after "Bloco 1": the barcode edit, after a wrong digit: block 1
};
constexpr TContasBanco kContas[] = {
    {237,
     "rgTipoLayoutBradescoCtaTriComCodigoBarra",
     "edtCodBarraBradescoCtaTriComCodigoBarra",
     {"edtLinDig1BradescoCtaTriComCodigoBarra", "edtLinDig2BradescoCtaTriComCodigoBarra",
      "edtLinDig3BradescoCtaTriComCodigoBarra", "edtLinDig4BradescoCtaTriComCodigoBarra"},
     "edtDataVencimentoCtaTriComCodigoBarra",
     "edtValorCtaTriComCodigoBarra",
     "SpeedButton27",
     "SpeedButton13",
     false},
    {33,
     "rgTipoLayoutSantanderCtaTriComCodigoBarra",
     "edtCodBarraSantanderCtaTriComCodigoBarra",
     {"edtLinDig1SantanderCtaTriComCodigoBarra", "edtLinDig2SantanderCtaTriComCodigoBarra",
      "edtLinDig3SantanderCtaTriComCodigoBarra", "edtLinDig4SantanderCtaTriComCodigoBarra"},
     "edtDataVencimentoSantanderCtaTriComCodigoBarra",
     "edtValorSantanderCtaTriComCodigoBarra",
     "SpeedButton24",
     "SpeedButton28",
     false},
    {41,
     "RdGTipoLayoutTributosBanrisul",
     "EdtCodBarraBanrisulCtaTriComCodigoBarra",
     {"EdtLinDig1BanrisulCtaTriComCodigoBarra", "edtLinDig2BanrisulCtaTriComCodigoBarra",
      "edtLinDig3BanrisulCtaTriComCodigoBarra", "edtLinDig4BanrisulCtaTriComCodigoBarra"},
     "edtDataVencimentoBanrisulCtaTriComCodigoBarra",
     "edtValorBanrisulCtaTriComCodigoBarra",
     "SpeedButton39",
     "btnBanrisulCodBrrasLimpaLinhaDigitavel",
     true},
    {637,
     "RdGTipoLayoutTributosSofisa",
     "EdtCodBarraSofisaCtaTriComCodigoBarra",
     {"EdtLinDig1SofisaCtaTriComCodigoBarra", "EdtLinDig2SofisaCtaTriComCodigoBarra",
      "EdtLinDig3SofisaCtaTriComCodigoBarra", "EdtLinDig4SofisaCtaTriComCodigoBarra"},
     "EdtDataVencimentoSofisaCtaTriComCodigoBarra",
     "edtValorSofisaCtaTriComCodigoBarra",
     "btnCodBarraSofisaCtaTriComCodigoBarra",
     "btnSofisaCodBrrasLimpaLinhaDigitavel",
     true},
    {756,
     "RdGTipoLayoutTributosSicoob",
     "EdtCodBarraSicoobCtaTriComCodigoBarra",
     {"EdtLinDig1SicoobCtaTriComCodigoBarra", "EdtLinDig2SicoobCtaTriComCodigoBarra",
      "EdtLinDig3SicoobCtaTriComCodigoBarra", "EdtLinDig4SicoobCtaTriComCodigoBarra"},
     "EdtDataVencimentoSicoobCtaTriComCodigoBarra",
     "edtValorSicoobCtaTriComCodigoBarra",
     "SpeedButton30",
     "SpeedButton32",
     false},
};

// The boleto page of each paying bank: its barcode edit, layout choice, clear button, the
// payment forms whose lines are checked on leaving the edit, and the supplier bank edit that
// must be filled first (the database-list banks). Bradesco has two pages by its layout.
struct TBoletoBanco {
    int banco;
    int cnab240;  // Bradesco: 1 the "CNAB 240" page, 0 the other, -1 any bank
    const char* codigo;
    const char* escolha;
    const char* apaga;
    // A form missing from this list is let through unchecked by RecusaDoBoleto. The codes are
    // compared as text, so "081" and "81" would be different forms.
    std::initializer_list<std::string_view> formas;
    const char* bancoFornecedor;
};
const TBoletoBanco kBoletos[] = {
    {1, -1, "edtCodBarBB", "rgTipoLayoutBB", "btnApagaCodBarBB", {"30", "31"}, nullptr},
    {33, -1, "edtCodBarSantander", "rgTipoLayoutSantander", "SpeedButton23", {"11", "30", "31"}, nullptr},
    {41, -1, "edtBanrisulCodBarraTT", "rgpBanrisulTipoLayout", "btnBanrisulCodBarraLimpa", {"30", "31"},
     "edtBanrisulBancoFornecedorTT"},
    {237, 0, "ed_Codigo_Barra", "rg_Linha_Barra", "SpeedButton1", {"31"}, nullptr},
    {237, 1, "edtCodBarBradesco", "rgTipoLayoutBradesco", "SpeedButton26", {"19", "30", "31"}, nullptr},
    {341, -1, "edtCodBarItau", "rgTipoLayoutItau", "SpeedButton22", {"13", "19", "28", "30", "31"}, nullptr},
    {356, -1, "edtCodBarReal", "rgTipoLayoutReal", "SpeedButton16", {"30", "31"}, nullptr},
    {399, -1, "edtCodBarHSBC", "rgTipoLayoutHSBC", "SpeedButton12", {"31"}, nullptr},
    {409, -1, "edtCodBarUnb", "rgTipoLayoutUnb", "SpeedButton18", {"30", "31"}, nullptr},
    {422, -1, "edtSafraCodBarraTT", "rgpSafraTipoLayout", "btnSafraCodBarraLimpa", {"CAB", "COB"},
     "edtSafraBancoFornecedorTT"},
    {637, -1, "edtSofisaCodBarraTT", "rgpSofisaTipoLayout", "btnSofisaCodBarraLimpa", {"30", "31"},
     "edtSofisaBancoFornecedorTT"},
    {745, -1, "edtCodBarCtb", "rgTipoLayoutCtb", "SpeedButton20", {"081"}, nullptr},
    {756, -1, "EdtCodBarraSicoob", "RdGTipoLayoutSicoob", "SpBCodigoBarraSicoob", {"30", "31"},
     "DBEdtCodBancoFornSicoob"},
};

// Picks the row by bank and, where the row asks for it, by layout: bank 237 with "CNAB 240"
// compares 1 and gets edtCodBarBradesco, with another layout it compares 0 and gets
// ed_Codigo_Barra. Rows with -1 match under every layout. Null means the bank has no boleto page
// in the table.
const TBoletoBanco* BoletoDoBanco(int banco, const std::string& leiaute) {
    for (const TBoletoBanco& b : kBoletos)
        if (b.banco == banco && (b.cnab240 < 0 || b.cnab240 == (leiaute == "CNAB 240" ? 1 : 0))) return &b;
    return nullptr;
}

// The refusal of the code on a boleto page, when the line's form is one the page checks.
std::optional<std::string> RecusaDoBoleto(const TBoletoBanco& b, const std::string& texto, bool linha,
                                          const std::string& forma) {
    // No value means no objection, which covers an empty edit and a form outside the page's list
    // as well as a code that passes. For bank 399 a line with form "30" is not checked, since its
    // list holds "31" alone.
    if (texto.empty() || std::find(b.formas.begin(), b.formas.end(), forma) == b.formas.end()) return std::nullopt;
    return modalidade::ChecaCodigoBoleto(texto, linha);
}

// The barcode edit and its clear button lead to the same row, so either can be the sender. The
// match is on the exact name, including case.
const TBoletoBanco* BoletoDoControle(std::string_view nome) {
    for (const TBoletoBanco& b : kBoletos)
        if (nome == b.codigo || nome == b.apaga) return &b;
    return nullptr;
}

// Seven names lead to one row: the barcode edit, the four blocks and the two clear buttons.
// Callers take null as nothing to do, so a control renamed on the window but not in kContas makes
// its handler do nothing.
const TContasBanco* ContasDoControle(std::string_view nome) {
    for (const TContasBanco& c : kContas) {
        if (nome == c.codigo || nome == c.apagaCodigo || nome == c.apagaBlocos) return &c;
        for (const char* b : c.blocos)
            if (nome == b) return &c;
    }
    return nullptr;
}

// A decimal column shows and takes its value as the clerk types amounts: no thousands
// separator, up to two decimals.
bool Decimal(const db::Field* f) {
    return f->DataType() == db::FieldType::Float || f->DataType() == db::FieldType::Currency;
}

std::string TextoDoCampo(const db::Field* f) { return !f || f->IsNull() ? std::string() : f->AsString(); }

// Doubles single quotes so that the text can sit inside a SQL string literal: d'água becomes
// d''água. The enclosing quotes are not added here.
std::string Literal(const std::string& v) {
    std::string s;
    for (char c : v) {
        s += c;
        if (c == '\'') s += '\'';
    }
    return s;
}

// The row template with its three placeholders filled in one pass, so that a value holding
// a placeholder's text is never filled again.
std::string Preenche(const std::string& modelo, const std::string& descricao, const std::string& valor,
                     const std::string& nome) {
    const std::pair<std::string_view, const std::string*> marcas[] = {
        {"/*DESCRICAO_CAMPO*/", &descricao}, {"/*VALOR_CAMPO*/", &valor}, {"/*NOME_CAMPO*/", &nome}};
    std::string out;
    for (size_t i = 0; i < modelo.size();) {
        bool achou = false;
        // Near the end of the template compare sees a piece shorter than the mark, which counts as
        // different, so no separate bounds check is needed. When no mark fits, one character is
        // copied and the scan moves on.
        for (const auto& [marca, v] : marcas)
            if (modelo.compare(i, marca.size(), marca) == 0) {
                out += Literal(*v);
                i += marca.size();
                achou = true;
                break;
            }
        if (!achou) out += modelo[i++];
    }
    return out;
}

}  // namespace

void modalidade::TCamposBoleto::Inicia() {
    // Edited in the cache only: the update object has no statements and nothing is applied.
    Grade()->SetCachedUpdates(true);
    Grade()->SetUpdateObject(contexto_.gradeUpdate());
    // Aborting here keeps the clerk from adding rows: each row stands for a layout field put there
    // by MontaGridCampoBoleto.
    Grade()->BeforeInsert = [](db::DataSet*) { core::Abort(); };
    // BeforeScroll catches the row being left and AfterScroll the one arrived at. Both lambdas
    // hold this, so the object must stay alive and at its address while the grid can still scroll.
    Grade()->BeforeScroll = [this](db::DataSet*) { SetaValorCampoBoleto(false); };
    Grade()->AfterScroll = [this](db::DataSet*) { SetaValorCampoBoleto(false); };
}

// Builds the grid's content as SQL text: the layout's fields are read, each becomes one copy of
// the row template with the line's current value in it, and the joined text is opened in the grid.
// The early returns above the Close leave the grid as it was; a layout without fields leaves it
// closed.
void modalidade::TCamposBoleto::MontaGridCampoBoleto() {
    if (!Tabela() || !Tabela()->Active()) return;
    const int banco = contexto_.banco();
    const TGridBanco* g = nullptr;
    for (const TGridBanco& b : kGrids)
        if (b.banco == banco) g = &b;
    if (!g) return;
    const std::string tipoCodBar = Janela().Linha("ID_TIPO_CODBAR");
    if (tipoCodBar.empty()) return;
    auto campos = NovaQuery(U_Titulo_Pagar_Detalhe_Modalidade_sql::CamposBoleto);
    campos->ParamByName("ID_TIPO_CODBAR")->SetAsInteger(Tabela()->FieldByName("ID_TIPO_CODBAR")->AsInteger());
    // A negative index counts as 0, the barcode layout.
    campos->ParamByName("TIPO")->SetAsInteger(std::max(0, Janela().Escolhido(g->escolha)));
    campos->Open();
    // Closing and opening the grid can fire its scroll hooks, which would copy rows into the line
    // in the middle of a rebuild. The guard object clears the flag on each way out, an exception
    // included; a flag left set would silence SetaValorCampoBoleto from then on.
    preenchendoGrid_ = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{preenchendoGrid_};
    Grade()->Close();
    if (campos->IsEmpty()) return;
    const std::string modelo = contexto_.modeloLinha();
    std::string sql;
    for (campos->First(); !campos->Eof(); campos->Next()) {
        const std::string nome = TextoDoCampo(campos->FieldByName("NOME_CAMPO"));
        // A layout name the line has no column for still gets a row, with a blank value; on the
        // way back SetaValorCampoBoleto finds no column and skips it.
        const db::Field* coluna = nome.empty() ? nullptr : Tabela()->FindField(nome);
        std::string valor;
        if (coluna && !coluna->IsNull())
            valor = Decimal(coluna) ? core::FormatCurr("0.##", coluna->AsCurrency()) : coluna->AsString();
        if (valor.empty()) valor = " ";
        // The separator goes before each piece but the first, so three fields give three pieces
        // and two UNION ALL. UNION ALL, unlike UNION, keeps rows that happen to be equal.
        sql += (sql.empty() ? "" : "\nUNION ALL\n") +
               Preenche(modelo, TextoDoCampo(campos->FieldByName("DESCRICAO")), valor, nome);
    }
    Grade()->SQL().SetText(sql);
    Grade()->Open();
}

void modalidade::TCamposBoleto::SetaValorCampoBoleto(bool todos) {
    if (preenchendoGrid_ || !Janela().LinhaEditavel() || !Grade()->Active() || Grade()->IsEmpty()) return;
    // Post, First, Next and GotoBookmark below can fire the scroll hooks, which call this method
    // again; the flag makes those inner calls return at once.
    preenchendoGrid_ = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{preenchendoGrid_};
    // A cell still being typed is posted first, so that the copy reads the finished value. Cached
    // updates keep this post in memory.
    if (Grade()->State() != db::DataSetState::Browse) Grade()->Post();
    auto copia = [this] {
        const std::string nome = TextoDoCampo(Grade()->FieldByName("NOME_CAMPO"));
        db::Field* coluna = nome.empty() ? nullptr : Tabela()->FindField(nome);
        if (!coluna) return;
        // The grid shows an empty column as a blank: a blank left there keeps it empty.
        const std::string valor = TextoDoCampo(Grade()->FieldByName("VALOR_CAMPO"));
        if (core::Trim(valor).empty()) coluna->Clear();
        else if (Decimal(coluna)) coluna->SetAsCurrency(core::StrToCurr(core::Trim(valor)));
        else coluna->SetAsString(valor);
    };
    if (!todos) {
        copia();
        return;
    }
    // The walk over the whole grid moves its current row; the bookmark brings the clerk back to
    // where they were.
    const db::Bookmark marca = Grade()->GetBookmark();
    for (Grade()->First(); !Grade()->Eof(); Grade()->Next()) copia();
    Grade()->GotoBookmark(marca);
}

void modalidade::TCamposBoleto::FechaGridBoleto() { Grade()->Close(); }

// Covers a correction in the row the clerk stops on, which no scroll follows.
void modalidade::TCamposBoleto::CampoBoletoExit(ui::Component*) { SetaValorCampoBoleto(false); }

// Switches the page between the barcode edit and the four blocks, one side editable at a time. A
// modo other than 'B' opens the blocks, and a bank with no bills page is left unchanged.
void modalidade::TCamposBoleto::AlternaModoCodBar(char modo) {
    const int banco = contexto_.banco();
    for (const TContasBanco& c : kContas) {
        if (c.banco != banco) continue;
        const bool barras = modo == 'B';
        Janela().Editavel(c.codigo, barras);
        for (const char* b : c.blocos) Janela().Editavel(b, !barras);
        // The due date the barcode carries is the barcode's; the clerk types only a missing one.
        Janela().Editavel(c.vencimento,
                          !modalidade::VencimentoNoCodBar(Janela().Linha("CODIGO_BARRA_BOLETO"), EmissaoTitulo()));
        // The amount stays read-only in both modes, as DecodificaCodBarContas writes it from the
        // code.
        Janela().Editavel(c.valor, false);
        return;
    }
}

// ---- the boleto barcode edits and the cut

namespace {
// Decides which layout names go to the cutter as numeric. Integer columns count here but not in
// Decimal, since they are written in whole units and not as amounts.
bool Numerico(const db::Field* f) { return Decimal(f) || f->DataType() == db::FieldType::Integer; }
}  // namespace

// Cuts the edit's text by the layout of the line's barcode type, writes the pieces and then
// derives the due date. The cut is complete before the first column is touched, so a cut that
// fails leaves the line's values alone.
void modalidade::TCamposBoleto::SetarCodBarraBoleto() {
    if (!Tabela() || !Tabela()->Active()) return;
    const TBoletoBanco* b = BoletoDoBanco(contexto_.banco(), contexto_.leiaute());
    if (!b) return;
    const std::string texto = dynamic_cast<ui::Edit*>(contexto_.componente(b->codigo))->Text();
    if (texto.empty() || texto == "!") return;
    // The grid shows what the cut left, also after a refusal.
    struct Remonta {
        // The rebuild sits in a destructor so that each return below passes through it; the
        // returns above leave the grid alone.
        TCamposBoleto* j;
        ~Remonta() { j->MontaGridCampoBoleto(); }
    } remonta{this};
    auto leiaute = NovaQuery(U_Titulo_Pagar_Detalhe_Modalidade_sql::LeiauteBoleto);
    const db::Field* tipo = Tabela()->FieldByName("ID_TIPO_CODBAR");
    leiaute->ParamByName("ID_TIPO_CODBAR")->SetAsInteger(tipo->IsNull() ? 0 : tipo->AsInteger());
    leiaute->ParamByName("TIPO")->SetAsInteger(std::max(0, Janela().Escolhido(b->escolha)));
    leiaute->Open();
    std::vector<modalidade::TCampoLeiaute> campos;
    std::vector<std::string> numericos;
    for (; !leiaute->Eof(); leiaute->Next()) {
        modalidade::TCampoLeiaute c{core::Trim(TextoDoCampo(leiaute->FieldByName("NOME_CAMPO"))),
                                    int(leiaute->FieldByName("POSICAO")->AsInteger()),
                                    int(leiaute->FieldByName("TAMANHO")->AsInteger())};
        if (const db::Field* f = c.nome.empty() ? nullptr : Tabela()->FindField(c.nome); f && Numerico(f))
            numericos.push_back(c.nome);
        campos.push_back(std::move(c));
    }
    if (campos.empty()) return;
    const modalidade::TCorteBoleto corte = modalidade::CortaCodBarBoleto(texto, campos, numericos);
    if (!corte.erro.empty()) {
        ui::MessageDlg(corte.erro, ui::mtError, {ui::mbOK}, 0);
        return;
    }
    // Every column the layout names is cleared first: what the layout cuts is all it holds.
    for (const modalidade::TValorCortado& v : corte.valores)
        if (db::Field* f = Tabela()->FindField(v.nome)) f->Clear();
    for (const modalidade::TValorCortado& v : corte.valores) {
        db::Field* f = Tabela()->FindField(v.nome);
        if (!f) continue;
        // An integer column takes the whole units, which is Raw() divided by Scale; a fraction is
        // dropped.
        if (!v.decimal) f->SetAsString(v.texto);
        else if (f->DataType() == db::FieldType::Integer) f->SetAsInteger(v.valor.Raw() / core::Currency::Scale);
        else f->SetAsCurrency(v.valor);
    }
    // A boleto that checks out carries its due date in its factor.
    const bool linha = Janela().Escolhido(b->escolha) == 1;
    // The pieces already written stay when the code does not check out; the due date alone is held
    // back, as the factor of a wrong code could give a wrong date.
    if (modalidade::ChecaCodigoBoleto(texto, linha)) return;
    const std::string barras = linha ? modalidade::LinhaDigitavelParaCodBar(texto) : texto;
    // In the boleto standard the 44 digits begin with three for the bank, one for the currency and
    // one check digit, so offset 5 with length 4 is the due-date factor. A typed line orders its
    // digits differently and is converted first. Factor numbers come round again after years, and
    // the title's issue date is passed along with them. A result of 0 writes no date.
    const core::TDateTime vencimento = modalidade::VencimentoDoFator(std::string_view(barras).substr(5, 4), EmissaoTitulo());
    if (db::Field* f = Tabela()->FindField("DATA_VENCIMENTO_BOLETO"); f && vencimento > 0) f->SetAsDateTime(vencimento);
}

void modalidade::TCamposBoleto::CodBarBoletoExit(ui::Component* Sender) {
    const TBoletoBanco* b = Sender ? BoletoDoControle(Sender->Name()) : nullptr;
    if (!b || !Tabela() || !Tabela()->Active()) return;
    auto* edit = dynamic_cast<ui::Edit*>(contexto_.componente(b->codigo));
    const std::string texto = edit->Text();
    // Applies to pages that name a supplier bank edit, once a code has been entered. The method
    // ends here before the check and the cut, moving the focus without an abort.
    if (b->bancoFornecedor) {
        const ui::Control* banco = contexto_.controle(b->bancoFornecedor);
        if (banco && core::Trim(banco->Text()).empty() && !core::Trim(texto).empty()) {
            Janela().Aviso(modalidade::TAviso::Advertencia, ".:: Advertência ::.",
                  "Informe o banco do fornecedor/pagamento para continuar!");
            Janela().Foco(b->bancoFornecedor);
            return;
        }
    }
    const bool linha = Janela().Escolhido(b->escolha) == 1;
    const std::string forma = Janela().Linha("MODALIDADE_PAGAMENTO");
    if (const auto erro = RecusaDoBoleto(*b, texto, linha, forma)) {
        ui::MessageDlg(*erro, ui::mtError, {ui::mbOK}, 0);
        // Abort leaves by exception, so nothing below runs and a refused code reaches neither the
        // line nor the cut from here.
        core::Abort();
    }
    // Santander's line keeps the barcode itself.
    if (b->banco == 33 && Janela().LinhaEditavel() && !texto.empty() &&
        std::find(b->formas.begin(), b->formas.end(), forma) != b->formas.end())
        Janela().EscreveLinha("CODIGO_BARRA_BOLETO", linha ? modalidade::LinhaDigitavelParaCodBar(texto) : texto);
    // A typed line is cut when the edit is left; a barcode is cut by Enter, in
    // CodBarBoletoKeyDown.
    if (linha) SetarCodBarraBoleto();
}

void modalidade::TCamposBoleto::CodBarBoletoKeyDown(ui::Component* Sender, ui::Word& Key) {
    const TBoletoBanco* b = Sender ? BoletoDoControle(Sender->Name()) : nullptr;
    // Key code 13 is Enter. Key is left as it came in, so the keystroke goes on after the cut.
    if (!b || Key != 13) return;
    auto* edit = dynamic_cast<ui::Edit*>(contexto_.componente(b->codigo));
    std::string texto = edit->Text();
    if (b->banco == 745) texto = core::Trim(texto);
    if (texto.empty() || texto == "!") return;
    // A code the page refuses is not cut: its pieces would reach the line and be saved. The
    // Enter moves on next, and leaving the edit tells the clerk why.
    if (RecusaDoBoleto(*b, edit->Text(), Janela().Escolhido(b->escolha) == 1, Janela().Linha("MODALIDADE_PAGAMENTO"))) return;
    SetarCodBarraBoleto();
}

// Runs two checks in turn: the code on the boleto page, then the bill's barcode. In each refusal
// the abort comes last, because it leaves by exception and the message and focus have to come
// before it.
void modalidade::TCamposBoleto::ChecaCodigosDaLinha() {
    if (!Tabela() || !Tabela()->Active() || !Janela().LinhaEditavel()) return;
    const int banco = contexto_.banco();
    const std::string forma = Janela().Linha("MODALIDADE_PAGAMENTO");
    // The boleto page's code as it stands now: one refused on leaving, or read and never
    // left, stops the save.
    if (const TBoletoBanco* b = BoletoDoBanco(banco, contexto_.leiaute()))
        if (const auto* edit = dynamic_cast<const ui::Edit*>(contexto_.componente(b->codigo)))
            if (const auto erro = RecusaDoBoleto(*b, edit->Text(), Janela().Escolhido(b->escolha) == 1, forma)) {
                ui::MessageDlg(*erro, ui::mtError, {ui::mbOK}, 0);
                Janela().Foco(b->codigo);
                core::Abort();
            }
    // A bill's barcode is stored decoded, or not at all.
    if (forma != "11" || (banco == 237 && contexto_.leiaute() != "CNAB 240")) return;
    // An empty barcode column counts as decoded, so a bill without a barcode does not stop the
    // save. DecodificaCodBarContas shows its own message, which leaves just the focus and the
    // abort to do here.
    for (const TContasBanco& c : kContas)
        if (c.banco == banco && !DecodificaCodBarContas(c.codigo)) {
            Janela().Foco(c.codigo);
            core::Abort();
        }
}

// The sender's row gives the edit to empty. Columns cut from an earlier code are not written here.
void modalidade::TCamposBoleto::ApagaCodBarClick(ui::Component* Sender) {
    const TBoletoBanco* b = Sender ? BoletoDoControle(Sender->Name()) : nullptr;
    if (!b) return;
    Janela().TextoControle(b->codigo, "");
    Janela().Foco(b->codigo);
}

// ---- the bills pages

core::TDateTime modalidade::TCamposBoleto::EmissaoTitulo() const {
    // The query may be missing, closed, without the column or on a null date; each case gives 0,
    // and the decoders then receive 0 as the issue date.
    const db::DataSet* titulo = contexto_.titulo();
    if (titulo && titulo->Active())
        if (const db::Field* f = titulo->FindField("DATA_EMISSAO"); f && !f->IsNull()) return f->AsDateTime();
    return 0;
}

// A refusal shows its message but does not hold the focus; ChecaCodigosDaLinha decodes again
// before the save and aborts there.
void modalidade::TCamposBoleto::CodBarContasExit(ui::Component* Sender) {
    if (Sender) DecodificaCodBarContas(Sender->Name());
}

// The control's name just picks the page. The code itself is read from CODIGO_BARRA_BOLETO, so a
// caller with a new code must write that column first, as BlocoContasExit does. True also means
// there was nothing to decode: an unknown control, a line not in edit or an empty column.
bool modalidade::TCamposBoleto::DecodificaCodBarContas(std::string_view controle) {
    const TContasBanco* c = ContasDoControle(controle);
    if (!c || !Janela().LinhaEditavel()) return true;
    const std::string codigo = Janela().Linha("CODIGO_BARRA_BOLETO");
    if (codigo.empty()) return true;
    modalidade::TCodBarFEBRABAN r;
    if (const auto erro = modalidade::DecodificaCodBarFEBRABAN(codigo, EmissaoTitulo(), r)) {
        ui::MessageDlg(*erro, ui::mtError, {ui::mbOK}, 0);
        return false;
    }
    // When the code carries no date, the one already on the line stays, and the due-date edit is
    // opened further down so that the clerk can type it.
    if (r.DataVencimento > 0) Tabela()->FieldByName("DATA_VENCIMENTO_BOLETO")->SetAsDateTime(r.DataVencimento);
    const std::string* blocos[] = {&r.linhaDigitavelBloco1, &r.linhaDigitavelBloco2, &r.linhaDigitavelBloco3,
                                   &r.linhaDigitavelBloco4};
    for (int i = 0; i < 4; ++i) Janela().EscreveLinha("LINHA_DIGITAVEL_BLOCO" + std::to_string(i + 1), *blocos[i]);
    Janela().EscreveLinha("LINHA_DIGITAVEL_BOLETO", r.LinhaDigitavel());
    Tabela()->FieldByName("VALOR")->SetAsCurrency(r.Valor);
    if (c->banco == 33) Tabela()->FieldByName("VALOR_DOCUMENTO")->SetAsCurrency(r.Valor);
    Janela().Editavel(c->vencimento, r.DataVencimento <= 0);
    return true;
}

// Checks one block as it is left and, once the four are complete, builds the barcode from them. It
// acts when the layout choice is 1, the typed line; an empty block may be left freely.
void modalidade::TCamposBoleto::BlocoContasExit(ui::Component* Sender) {
    const TContasBanco* c = Sender ? ContasDoControle(Sender->Name()) : nullptr;
    if (!c || !Janela().LinhaEditavel() || Janela().Escolhido(c->escolha) != 1) return;
    const auto texto = [this](const char* nome) {
        const ui::Control* e = contexto_.controle(nome);
        return e ? e->Text() : std::string();
    };
    const std::string bloco = texto(Sender->Name().c_str());
    if (bloco.empty()) return;
    // Block 1 goes along with whichever block is checked: in the FEBRABAN collection standard its
    // third digit tells which modulus the check digits of the whole line use.
    const modalidade::TErroBloco erro = modalidade::ChecaBlocoLinhaDigitavel(bloco, texto(c->blocos[0]));
    if (erro != modalidade::TErroBloco::Nenhum) {
        ui::MessageDlg(modalidade::MensagemBloco(erro), erro == modalidade::TErroBloco::Digito ? ui::mtError : ui::mtWarning,
                       {ui::mbOK}, 0);
        // Banrisul and Sofisa send the clerk elsewhere; the others keep the block left.
        const char* foco = nullptr;
        if (c->focoNoCodigo && erro == modalidade::TErroBloco::Bloco1) foco = c->codigo;
        if (c->focoNoCodigo && erro == modalidade::TErroBloco::Digito) foco = c->blocos[0];
        // Aborting holds the focus in the block, so a page that sends the clerk elsewhere must
        // return normally instead.
        if (!foco) core::Abort();
        Janela().Foco(foco);
        return;
    }
    // A full block has 12 digits, 11 of the code and one check digit. Four blocks make 48 typed
    // digits and 4 x 11 = 44 of barcode. With two blocks filled linha has 24 and the method
    // returns without writing; it goes on at exactly 48.
    std::string linha, codigo;
    for (const char* b : c->blocos) {
        const std::string t = texto(b);
        linha += t;
        codigo += t.substr(0, 11);
    }
    if (linha.size() != 48) return;
    Janela().EscreveLinha("CODIGO_BARRA_BOLETO", codigo);
    CodBarContasExit(contexto_.controle(c->codigo));
}

// The barcode column is emptied along with the edit, so DecodificaCodBarContas finds nothing to
// decode and a save is not held up by the old code. The amount, date and typed line decoded
// earlier are not written here.
void modalidade::TCamposBoleto::ApagaCodBarContasClick(ui::Component* Sender) {
    const TContasBanco* c = Sender ? ContasDoControle(Sender->Name()) : nullptr;
    if (!c) return;
    Janela().TextoControle(c->codigo, "");
    Janela().Foco(c->codigo);
    if (Janela().LinhaEditavel()) Janela().EscreveLinha("CODIGO_BARRA_BOLETO", "");
}

// Clears the four block edits and the joined typed line on the record. The barcode column is left
// to ApagaCodBarContasClick.
void modalidade::TCamposBoleto::ApagaLinhaContasClick(ui::Component* Sender) {
    const TContasBanco* c = Sender ? ContasDoControle(Sender->Name()) : nullptr;
    if (!c) return;
    for (const char* b : c->blocos) Janela().TextoControle(b, "");
    if (Janela().LinhaEditavel()) Janela().EscreveLinha("LINHA_DIGITAVEL_BOLETO", "");
}
