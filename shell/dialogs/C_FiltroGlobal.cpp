/*
 * Builds a filtered and sorted SELECT around a base query, from a condition the user assembles in
 * a memo and a list of order columns. ExecutaFiltroGlobal loads the form and calls Filtro, which
 * copies the query's parameters, fills the column lists and either shows the dialog or confirms at
 * once. The buttons append pieces to the memo, and Confirma turns memo, extra condition and order
 * into ResultCommand after a trial run on the database. Filtro must run before the handlers,
 * because it sets MTable and the parameter copies they depend on.
 */
#include "shell/dialogs/C_FiltroGlobal.h"

#include <cstdio>
#include <regex>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/CondicaoLivre.h"
#include "shell/dialogs/DialogFrame.h"
#include "shell/forms/FormFrame.h"
#include "shell/forms/TitleSort.h"

namespace {

const char* const kErroFiltro = "Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r";

// Control characters, blanks, commas and double quotes rule a name out, as does an empty string.
// Bytes above 127 pass thanks to the unsigned cast.
bool EhNomeSimples(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (static_cast<unsigned char>(c) <= ' ' || c == ',' || c == '"') return false;
    return true;
}

// A number as SQL writes it ("." as the decimal point), whatever the user's separators.
bool NumeroSql(const std::string& texto, std::string& sql) {
    static const std::regex simples(R"(^-?\d+(\.\d+)?$)");
    const std::string t = core::Trim(texto);
    // Text already in SQL form is passed through as typed, so long numbers keep all their digits
    // instead of going through a double.
    if (std::regex_match(t, simples)) {
        sql = t;
        return true;
    }
    double v = 0;
    if (!core::TryStrToFloat(t, v)) return false;
    char buf[64];
    // Here the value has been through a double, and 15 significant digits are written, which
    // avoids binary noise such as 0.1 showing a long tail.
    std::snprintf(buf, sizeof buf, "%.15g", v);
    sql = buf;
    return true;
}

}  // namespace

namespace dialogs {

// Turns the chosen entries into the list that follows "order by". An entry is a column name with
// an optional " desc" suffix, the form B_adicionaClick writes. No entries give an empty string.
std::string TextoOrdem(const std::vector<std::string>& escolhidos, const std::vector<std::string>& colunas) {
    std::string texto;
    for (const std::string& e : escolhidos) {
        std::string nome = e;
        const bool desc = core::EndsText(" desc", e);
        // The suffix is five characters with its blank, so "TOTAL desc" leaves "TOTAL".
        if (desc) nome = e.substr(0, e.size() - 5);
        bool conhecida = false;
        for (auto& c : colunas) conhecida = conhecida || core::SameText(c, nome);
        // Names must match a known column, because they are placed in the SQL as identifiers and
        // cannot be bound as parameters.
        if (!conhecida) throw core::Exception("Campo desconhecido na classificação: " + nome);
        std::string parte =
            desc ? forms::CampoEntreAspas(nome) + " desc" : (EhNomeSimples(nome) ? nome : forms::CampoEntreAspas(nome));
        texto += (texto.empty() ? "" : ",") + parte;
    }
    return core::Trim(texto);
}

forms::FiltroGlobalResposta ExecutaFiltroGlobal(db::Query& MainTable, const forms::FiltroGlobalPedido& pedido) {
    TF_FiltroGlobal* f = ui::CreateForm<TF_FiltroGlobal>(ui::Application);
    struct Libera {
        TF_FiltroGlobal* f;
        // The destructor frees the form on each way out, including the Abort that Filtro raises
        // when a hidden run fails.
        ~Libera() { ui::Free(f); }
    } libera{f};
    f->SQL_MAINTABLE = pedido.SQL_MAINTABLE;
    f->CONDICAO_EXTRA = pedido.CONDICAO_EXTRA;
    f->MemoWhere->SetText(pedido.Criterio);
    // The order has to be loaded before Filtro runs, since Filtro leaves columns already chosen
    // out of the available list.
    f->ListFieldOrderSelect->Items().SetCommaText(pedido.OrdemCommaText);
    forms::FiltroGlobalResposta r;
    r.Texto = f->Filtro(MainTable, pedido.Oculto);
    r.Criterio = f->MemoWhere->Text();
    r.OrdemCommaText = f->ListFieldOrderSelect->Items().CommaText();
    r.CONDICAO_EXTRA = f->CONDICAO_EXTRA;
    r.ParametersValues = f->ParametersValues;
    return r;
}

}  // namespace dialogs

TF_FiltroGlobal::TF_FiltroGlobal(ui::Component* AOwner) : ui::Form(AOwner) { CriaComponentes(this); }

void TF_FiltroGlobal::LimparClick(ui::Component*) { MemoWhere->SetText(""); }

// StrWhere is the condition as it stood when Filtro started, so this undoes all edits made in the
// dialog.
void TF_FiltroGlobal::RestaurarClick(ui::Component*) { MemoWhere->SetText(StrWhere); }

void TF_FiltroGlobal::ComparacaoClick(ui::Component* Sender) {
    struct Comparacao {
        ui::SpeedButton* botao;
        const char* titulo;
        const char* operador;
    };
    const Comparacao comparacoes[] = {
        {SpeedButton3, "Valor igual a", "="},      {SpeedButton6, "Diferente de", "<>"},
        {SpeedButton14, "Menor que", "<"},         {SpeedButton16, "Maior que", ">"},
        {SpeedButton13, "Menor ou igual a", "<="}, {SpeedButton15, "Maior ou igual a", ">="},
    };
    for (const Comparacao& c : comparacoes)
        if (Sender == c.botao) Acrescenta(Expressao(c.titulo, c.operador));
}

// Pieces go in with blanks around them and no check of their order; an unbalanced parenthesis
// comes to light when Confirma runs.
void TF_FiltroGlobal::ConectorClick(ui::Component* Sender) {
    if (Sender == SpeedButton9) Acrescenta(" AND ");
    else if (Sender == SpeedButton8) Acrescenta(" OR ");
    else if (Sender == SpeedButton4) Acrescenta(" ( ");
    else if (Sender == SpeedButton5) Acrescenta(" ) ");
}

void TF_FiltroGlobal::LikeClick(ui::Component* Sender) {
    if (Sender == SpeedButton7) Acrescenta(ExpressaoLike(1));
    else if (Sender == SpeedButton11) Acrescenta(ExpressaoLike(2));
    else if (Sender == SpeedButton10) Acrescenta(ExpressaoLike(3));
}

// The expression builders return an empty string when there is nothing to add, and the memo then
// stays as it is.
void TF_FiltroGlobal::Acrescenta(const std::string& texto) {
    if (!texto.empty()) MemoWhere->SetText(MemoWhere->Text() + texto);
}

std::string TF_FiltroGlobal::CampoSelecionado() const {
    const int i = ListFieldWhere->ItemIndex();
    return i < 0 ? std::string() : ListFieldWhere->Items()[i];
}

// The columns the condition may name: the query's fields, or those of its text
// when it is not open.
std::vector<std::string> TF_FiltroGlobal::Colunas() {
    std::vector<std::string> v;
    // An open query already knows its fields, so no trip to the database is needed.
    if (MTable && MTable->Active()) {
        for (int i = 0; i < MTable->FieldCount(); ++i) v.push_back(MTable->Fields(i)->FieldName());
        return v;
    }
    if (SQL_MAINTABLE.empty()) return v;
    auto q = NovaQuery();
    // The false condition yields the column list without any rows.
    q->SQL().SetText("SELECT * FROM ( " + SQL_MAINTABLE + ") X where 1 = 0");
    // The wrapped text still contains the base query's parameters, so they need their types and
    // values before Open. Names that are not found are skipped.
    for (auto& p : ParametersValues)
        if (db::Param* d = q->Params().FindParam(p.nome)) {
            d->SetDataType(p.tipo);
            d->SetValue(p.valor);
        }
    q->Open();
    for (int i = 0; i < q->FieldCount(); ++i) v.push_back(q->Fields(i)->FieldName());
    return v;
}

// A typed value becomes a literal of the field's type: it can never become SQL.
std::string TF_FiltroGlobal::FormaValor(const std::string& campo, const std::string& texto) {
    db::Field* f = MTable ? MTable->FindField(campo) : nullptr;
    const db::FieldType tipo = f ? f->DataType() : db::FieldType::String;
    switch (tipo) {
        case db::FieldType::Date:
        case db::FieldType::DateTime: {
            core::TDateTime d = 0;
            if (!core::TryStrToDate(core::Trim(texto), d)) {
                ui::MessageDlg("Data Inválida!\n\rEstilo válido : DD/MM/AAAA", ui::mtError, {ui::mbOK});
                // Abort leaves the calling handler before it touches the memo, so an invalid date
                // adds nothing.
                core::Abort();
            }
            // Only the day goes into the literal; a time of day is not carried over.
            return "TO_DATE('" + core::FormatDateTime("dd/mm/yyyy", d) + "', 'DD-MM-YYYY')";
        }
        case db::FieldType::Integer:
        case db::FieldType::Float:
        case db::FieldType::Currency: {
            std::string n;
            if (NumeroSql(texto, n)) return n;
            // Input that is not a number still goes in as a quoted string, so it remains a value
            // and not a piece of SQL.
            return core::QuotedStr(texto);
        }
        default: return core::QuotedStr(texto);
    }
}

std::string TF_FiltroGlobal::Expressao(const std::string& titulo, const std::string& operador) {
    const std::string valor = ui::InputBox(titulo, "", "");
    const std::string campo = CampoSelecionado();
    if (campo.empty()) {
        ui::MessageDlg("Selecione um campo disponível!", ui::mtError, {ui::mbOK});
        return {};
    }
    // An empty answer adds no comparison, so this route cannot be used to compare with an empty
    // string.
    if (valor.empty()) return {};
    return " " + forms::CampoEntreAspas(campo) + " " + core::Trim(operador) + " " + FormaValor(campo, valor);
}

std::string TF_FiltroGlobal::ExpressaoLike(int opcao) {
    const std::string campo = CampoSelecionado();
    if (campo.empty()) throw core::Exception("Nenhum campo foi selecionado !");
    static const char* const titulos[] = {"Iniciado por", "Contendo", "Finalizado por"};
    // An option outside 1 to 3 gets the "Contendo" title, matching the pattern chosen for it
    // below.
    const std::string valor = core::Trim(ui::InputBox(titulos[opcao < 1 || opcao > 3 ? 1 : opcao - 1], "", ""));
    if (valor.empty()) return {};
    // For the input ABC, option 1 gives ABC%, option 3 gives %ABC and the rest %ABC%. A % or _
    // typed by the user still acts as a wildcard.
    const std::string padrao = opcao == 1 ? valor + "%" : opcao == 3 ? "%" + valor : "%" + valor + "%";
    return " " + forms::CampoEntreAspas(campo) + " like " + core::QuotedStr(padrao);
}

void TF_FiltroGlobal::PeriodoClick(ui::Component*) {
    const std::string campo = CampoSelecionado();
    if (campo.empty()) {
        ui::MessageDlg("Selecione um campo disponível!", ui::mtError, {ui::mbOK});
        return;
    }
    // Both limits are formed before the memo changes, so an Abort on either one leaves no
    // half-written BETWEEN.
    const std::string inicial = FormaValor(campo, ui::InputBox("Valor Inicial", "", ""));
    const std::string final_ = FormaValor(campo, ui::InputBox("Valor Final", "", ""));
    MemoWhere->SetText(MemoWhere->Text() + " " + forms::CampoEntreAspas(campo) + " BETWEEN " + inicial + " AND " +
                       final_);
}

void TF_FiltroGlobal::B_adicionaClick(ui::Component*) {
    const int i = ListFieldOrder->ItemIndex();
    if (i < 0) return;
    const std::string campo = ListFieldOrder->Items()[i];
    // The " desc" suffix is the only record of the direction; B_RemoveClick, Filtro and TextoOrdem
    // all look for it.
    ListFieldOrderSelect->Items().Add(ckDesc->Checked() ? campo + " desc" : campo);
    ListFieldOrder->Items().Delete(i);
}

void TF_FiltroGlobal::B_RemoveClick(ui::Component*) {
    const int i = ListFieldOrderSelect->ItemIndex();
    if (i < 0) return;
    std::string campo = ListFieldOrderSelect->Items()[i];
    // The suffix is removed so that the available list holds bare column names again. The column
    // returns at the end of that list, not at its former position.
    if (core::EndsText(" desc", campo)) campo = campo.substr(0, campo.size() - 5);
    ListFieldOrderSelect->Items().Delete(i);
    ListFieldOrder->Items().Add(campo);
}

std::string TF_FiltroGlobal::Filtro(db::Query& MainTable, bool Oculto) {
    MTable = &MainTable;
    // The parameters are copied before Colunas is called, because it binds them when the query is
    // closed.
    ParametersValues.clear();
    for (int i = 0; i < MainTable.ParamCount(); ++i) {
        db::Param* p = MainTable.Params().Items(i);
        ParametersValues.push_back({p->Value(), p->Name(), p->DataType()});
    }
    ParametersCount = int(ParametersValues.size());

    const std::vector<std::string> colunas = Colunas();
    ListFieldWhere->Items().Clear();
    ListFieldOrder->Items().Clear();
    for (const std::string& c : colunas) {
        ListFieldWhere->Items().Add(c);
        const auto& escolhidos = ListFieldOrderSelect->Items();
        // A column chosen in either direction is not offered again, which prevents it from being
        // picked twice.
        if (escolhidos.IndexOf(c) < 0 && escolhidos.IndexOf(c + " desc") < 0) ListFieldOrder->Items().Add(c);
    }
    StrWhere = MemoWhere->Text();

    if (Oculto) {
        // In a hidden run nobody can correct the condition. Confirma has already shown the error,
        // so the silent Abort just stops the caller.
        if (!Confirma()) core::Abort();
        return ResultCommand;
    }
    if (ShowModal() == ui::mrOk) return ResultCommand;
    // A cancelled dialog hands back the query's present text, so the caller goes on with what it
    // had.
    return MainTable.SQL().Text();
}

// Returns true only if the database accepted the assembled statement. Colunas is called inside the
// try so that a failure there is reported like any other filter error.
bool TF_FiltroGlobal::Confirma() {
    const std::string memo = core::Trim(MemoWhere->Text());
    const std::string extra = core::Trim(CONDICAO_EXTRA);
    try {
        const std::vector<std::string> colunas = Colunas();
        // Only what the user typed is checked; the extra condition is the program's own.
        if (!memo.empty()) {
            const std::string motivo = dialogs::ValidaCondicaoLivre(memo, colunas);
            if (!motivo.empty()) throw core::Exception(motivo);
        }
        std::string condicao;
        // The parentheses keep an OR in the memo from escaping the extra condition: A=1 OR B=2
        // with C=3 becomes (A=1 OR B=2) AND (C=3). With a single condition they do the same for
        // the "and 1 = 0" of the trial text.
        if (!memo.empty() && !extra.empty()) condicao = "(" + memo + ") AND (" + extra + ")";
        else if (!memo.empty() || !extra.empty()) condicao = "(" + (memo.empty() ? extra : memo) + ")";
        std::vector<std::string> escolhidos(ListFieldOrderSelect->Items().begin(), ListFieldOrderSelect->Items().end());
        const std::string ordem = dialogs::TextoOrdem(escolhidos, colunas);
        const std::string base = "SELECT * FROM ( " + SQL_MAINTABLE + ") X";
        const std::string parteOrdem = ordem.empty() ? "" : std::string(forms::kMarcaOrderBy) + " order by " + ordem;
        // The trial statement has the same condition and order as the final one but returns no
        // rows, so errors surface without fetching data.
        const std::string teste =
            base + (condicao.empty() ? " where 1 = 0" : " where " + condicao + " and 1 = 0") + parteOrdem;
        // This is assigned before the trial, so its content counts only when the method returns
        // true.
        ResultCommand = base + (condicao.empty() ? "" : " where " + condicao) + parteOrdem;

        Query1->Close();
        Query1->SQL().SetText(teste);
        for (auto& p : ParametersValues)
            if (db::Param* d = Query1->Params().FindParam(p.nome)) {
                d->SetDataType(p.tipo);
                d->SetValue(p.valor);
            }
        Query1->Open();
        Query1->Close();
        return true;
    } catch (const core::EAbort&) {
        // An Abort is meant to stay silent, so it passes on instead of being shown as a filter
        // error.
        throw;
    } catch (const std::exception& e) {
        Query1->Close();
        ui::MessageDlg(kErroFiltro + std::string(e.what()), ui::mtError, {ui::mbOK});
        return false;
    }
}

void TF_FiltroGlobal::B_OKClick(ui::Component*) {
    // Focus leaves the active control before the memo and lists are read.
    SetActiveControl(nullptr);
    // When Confirma fails no modal result is set, so the dialog stays open with the text ready to
    // correct.
    if (Confirma()) SetModalResult(ui::mrOk);
}

void TF_FiltroGlobal::B_CancelaClick(ui::Component*) { SetModalResult(ui::mrCancel); }
