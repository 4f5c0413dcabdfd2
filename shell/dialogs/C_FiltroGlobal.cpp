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

using ui::Make;

namespace {

const char* const kErroFiltro = "Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r";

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
    if (std::regex_match(t, simples)) {
        sql = t;
        return true;
    }
    double v = 0;
    if (!core::TryStrToFloat(t, v)) return false;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    sql = buf;
    return true;
}

}  // namespace

namespace dialogs {

std::string TextoOrdem(const std::vector<std::string>& escolhidos, const std::vector<std::string>& colunas) {
    std::string texto;
    for (const std::string& e : escolhidos) {
        std::string nome = e;
        const bool desc = core::EndsText(" desc", e);
        if (desc) nome = e.substr(0, e.size() - 5);
        bool conhecida = false;
        for (auto& c : colunas) conhecida = conhecida || core::SameText(c, nome);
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
        ~Libera() { ui::Free(f); }
    } libera{f};
    f->SQL_MAINTABLE = pedido.SQL_MAINTABLE;
    f->CONDICAO_EXTRA = pedido.CONDICAO_EXTRA;
    f->MemoWhere->SetText(pedido.Criterio);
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

TF_FiltroGlobal::TF_FiltroGlobal(ui::Component* AOwner) : ui::Form(AOwner) {
    SetName("F_FiltroGlobal");
    SetCaption("Filtro");
    SetBounds(0, 0, 560, 400);
    SetPosition(ui::TPosition::poScreenCenter);
    SetBorderStyle(ui::TFormBorderStyle::bsDialog);

    auto t = dialogs::BarraPesquisa(this);
    Panel_ToolBar = t.painel;
    ToolBar1 = t.barra;
    B_OK = t.B_OK;
    B_Cancela = t.B_Cancela;

    PageControl1 = Make<ui::PageControl>(this, "PageControl1", this);
    PageControl1->SetAlign(ui::TAlign::alClient);
    TabSheet1 = Make<ui::TabSheet>(this, "TabSheet1", PageControl1);
    TabSheet1->SetPageControl(PageControl1);
    TabSheet1->SetCaption("Critério de Seleção");
    TabSheet2 = Make<ui::TabSheet>(this, "TabSheet2", PageControl1);
    TabSheet2->SetPageControl(PageControl1);
    TabSheet2->SetCaption("Classificação");
    PageControl1->SetActivePage(TabSheet1);

    Label1 = Make<ui::Label>(this, "Label1", TabSheet1, "Campos disponíveis", {8, 6, 120, 13});
    ListFieldWhere = Make<ui::ListBox>(this, "ListFieldWhere", TabSheet1, {8, 22, 160, 280});
    ListFieldWhere->SetSorted(true);
    Label2 = Make<ui::Label>(this, "Label2", TabSheet1, "Critério", {176, 6, 60, 13});
    MemoWhere = Make<ui::Memo>(this, "MemoWhere", TabSheet1, {176, 22, 364, 130});
    SpeedButton1 = Make<ui::SpeedButton>(this, "SpeedButton1", TabSheet1, "&Limpar", {176, 156, 80, 22});
    SpeedButton2 = Make<ui::SpeedButton>(this, "SpeedButton2", TabSheet1, "&Restaurar", {260, 156, 80, 22});
    GroupBox1 = Make<ui::GroupBox>(this, "GroupBox1", TabSheet1, "Operadores", {176, 182, 364, 120});

    struct Botao {
        ui::SpeedButton** alvo;
        const char* nome;
        const char* caption;
        const char* hint;
        int col, lin;
    };
    const Botao botoes[] = {
        {&SpeedButton3, "SpeedButton3", "=", "Igual", 0, 0},
        {&SpeedButton6, "SpeedButton6", "<>", "Diferente", 1, 0},
        {&SpeedButton14, "SpeedButton14", "<", "Menor", 2, 0},
        {&SpeedButton16, "SpeedButton16", ">", "Maior", 3, 0},
        {&SpeedButton13, "SpeedButton13", "<=", "Menor ou Igual", 4, 0},
        {&SpeedButton15, "SpeedButton15", ">=", "Maior ou Igual", 5, 0},
        {&SpeedButton9, "SpeedButton9", "E", "", 0, 1},
        {&SpeedButton8, "SpeedButton8", "OU", "", 1, 1},
        {&SpeedButton4, "SpeedButton4", "(", "Abre Parênteses", 2, 1},
        {&SpeedButton5, "SpeedButton5", ")", "Fecha Parênteses", 3, 1},
        {&SpeedButton7, "SpeedButton7", "Iniciado por", "", 0, 2},
        {&SpeedButton11, "SpeedButton11", "Contendo", "", 1, 2},
        {&SpeedButton10, "SpeedButton10", "Finalizado por", "", 2, 2},
        {&SpeedButton12, "SpeedButton12", "Período", "", 3, 2},
    };
    for (const Botao& b : botoes) {
        auto* s = Make<ui::SpeedButton>(this, b.nome, GroupBox1);
        s->SetCaption(b.caption);
        s->SetHint(b.hint);
        s->SetShowHint(*b.hint != 0);
        const bool largo = b.lin == 2;
        s->SetBounds(8 + b.col * (largo ? 88 : 58), 18 + b.lin * 32, largo ? 84 : 54, 26);
        *b.alvo = s;
    }

    Label3 = Make<ui::Label>(this, "Label3", TabSheet2, "Campos disponíveis", {8, 6, 120, 13});
    ListFieldOrder = Make<ui::ListBox>(this, "ListFieldOrder", TabSheet2, {8, 22, 200, 270});
    ListFieldOrder->SetSorted(true);
    Label4 = Make<ui::Label>(this, "Label4", TabSheet2, "Classificar por", {330, 6, 120, 13});
    ListFieldOrderSelect = Make<ui::ListBox>(this, "ListFieldOrderSelect", TabSheet2, {330, 22, 200, 270});
    B_adiciona = Make<ui::Button>(this, "B_adiciona", TabSheet2, "&Adiciona >>", {216, 90, 106, 25});
    B_Remove = Make<ui::Button>(this, "B_Remove", TabSheet2, "<< &Remove", {216, 122, 106, 25});
    ckDesc = Make<ui::CheckBox>(this, "ckDesc", TabSheet2, "Decrescente", {216, 160, 106, 17});

    Query1 = dialogs::NovaQueryPesquisa(this, "Query1");

    B_OK->OnClick = [this](ui::Component* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](ui::Component* s) { B_CancelaClick(s); };
    SpeedButton1->OnClick = [this](ui::Component*) { MemoWhere->SetText(""); };
    SpeedButton2->OnClick = [this](ui::Component*) { MemoWhere->SetText(StrWhere); };
    auto expressao = [this](ui::SpeedButton* b, const char* titulo, const char* op) {
        b->OnClick = [this, titulo, op](ui::Component*) { Acrescenta(Expressao(titulo, op)); };
    };
    expressao(SpeedButton3, "Valor igual a", "=");
    expressao(SpeedButton6, "Diferente de", "<>");
    expressao(SpeedButton14, "Menor que", "<");
    expressao(SpeedButton16, "Maior que", ">");
    expressao(SpeedButton13, "Menor ou igual a", "<=");
    expressao(SpeedButton15, "Maior ou igual a", ">=");
    SpeedButton9->OnClick = [this](ui::Component*) { Acrescenta(" AND "); };
    SpeedButton8->OnClick = [this](ui::Component*) { Acrescenta(" OR "); };
    SpeedButton4->OnClick = [this](ui::Component*) { Acrescenta(" ( "); };
    SpeedButton5->OnClick = [this](ui::Component*) { Acrescenta(" ) "); };
    SpeedButton7->OnClick = [this](ui::Component*) { Acrescenta(ExpressaoLike(1)); };
    SpeedButton11->OnClick = [this](ui::Component*) { Acrescenta(ExpressaoLike(2)); };
    SpeedButton10->OnClick = [this](ui::Component*) { Acrescenta(ExpressaoLike(3)); };
    SpeedButton12->OnClick = [this](ui::Component* s) { PeriodoClick(s); };
    B_adiciona->OnClick = [this](ui::Component* s) { B_adicionaClick(s); };
    ListFieldOrder->OnDblClick = [this](ui::Component* s) { B_adicionaClick(s); };
    B_Remove->OnClick = [this](ui::Component* s) { B_RemoveClick(s); };
    ListFieldOrderSelect->OnDblClick = [this](ui::Component* s) { B_RemoveClick(s); };
}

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
    if (MTable && MTable->Active()) {
        for (int i = 0; i < MTable->FieldCount(); ++i) v.push_back(MTable->Fields(i)->FieldName());
        return v;
    }
    if (SQL_MAINTABLE.empty()) return v;
    auto q = NovaQuery();
    q->SQL().SetText("SELECT * FROM ( " + SQL_MAINTABLE + ") X where 1 = 0");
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
                core::Abort();
            }
            return "TO_DATE('" + core::FormatDateTime("dd/mm/yyyy", d) + "', 'DD-MM-YYYY')";
        }
        case db::FieldType::Integer:
        case db::FieldType::Float:
        case db::FieldType::Currency: {
            std::string n;
            if (NumeroSql(texto, n)) return n;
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
    if (valor.empty()) return {};
    return " " + forms::CampoEntreAspas(campo) + " " + core::Trim(operador) + " " + FormaValor(campo, valor);
}

std::string TF_FiltroGlobal::ExpressaoLike(int opcao) {
    const std::string campo = CampoSelecionado();
    if (campo.empty()) throw core::Exception("Nenhum campo foi selecionado !");
    static const char* const titulos[] = {"Iniciado por", "Contendo", "Finalizado por"};
    const std::string valor = core::Trim(ui::InputBox(titulos[opcao < 1 || opcao > 3 ? 1 : opcao - 1], "", ""));
    if (valor.empty()) return {};
    const std::string padrao = opcao == 1 ? valor + "%" : opcao == 3 ? "%" + valor : "%" + valor + "%";
    return " " + forms::CampoEntreAspas(campo) + " like " + core::QuotedStr(padrao);
}

void TF_FiltroGlobal::PeriodoClick(ui::Component*) {
    const std::string campo = CampoSelecionado();
    if (campo.empty()) {
        ui::MessageDlg("Selecione um campo disponível!", ui::mtError, {ui::mbOK});
        return;
    }
    const std::string inicial = FormaValor(campo, ui::InputBox("Valor Inicial", "", ""));
    const std::string final_ = FormaValor(campo, ui::InputBox("Valor Final", "", ""));
    MemoWhere->SetText(MemoWhere->Text() + " " + forms::CampoEntreAspas(campo) + " BETWEEN " + inicial + " AND " +
                       final_);
}

void TF_FiltroGlobal::B_adicionaClick(ui::Component*) {
    const int i = ListFieldOrder->ItemIndex();
    if (i < 0) return;
    const std::string campo = ListFieldOrder->Items()[i];
    ListFieldOrderSelect->Items().Add(ckDesc->Checked() ? campo + " desc" : campo);
    ListFieldOrder->Items().Delete(i);
}

void TF_FiltroGlobal::B_RemoveClick(ui::Component*) {
    const int i = ListFieldOrderSelect->ItemIndex();
    if (i < 0) return;
    std::string campo = ListFieldOrderSelect->Items()[i];
    if (core::EndsText(" desc", campo)) campo = campo.substr(0, campo.size() - 5);
    ListFieldOrderSelect->Items().Delete(i);
    ListFieldOrder->Items().Add(campo);
}

std::string TF_FiltroGlobal::Filtro(db::Query& MainTable, bool Oculto) {
    MTable = &MainTable;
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
        if (escolhidos.IndexOf(c) < 0 && escolhidos.IndexOf(c + " desc") < 0) ListFieldOrder->Items().Add(c);
    }
    StrWhere = MemoWhere->Text();

    if (Oculto) {
        if (!Confirma()) core::Abort();
        return ResultCommand;
    }
    if (ShowModal() == ui::mrOk) return ResultCommand;
    return MainTable.SQL().Text();
}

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
        if (!memo.empty() && !extra.empty()) condicao = "(" + memo + ") AND (" + extra + ")";
        else if (!memo.empty() || !extra.empty()) condicao = "(" + (memo.empty() ? extra : memo) + ")";
        std::vector<std::string> escolhidos(ListFieldOrderSelect->Items().begin(), ListFieldOrderSelect->Items().end());
        const std::string ordem = dialogs::TextoOrdem(escolhidos, colunas);
        const std::string base = "SELECT * FROM ( " + SQL_MAINTABLE + ") X";
        const std::string parteOrdem = ordem.empty() ? "" : std::string(forms::kMarcaOrderBy) + " order by " + ordem;
        const std::string teste =
            base + (condicao.empty() ? " where 1 = 0" : " where " + condicao + " and 1 = 0") + parteOrdem;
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
        throw;
    } catch (const std::exception& e) {
        Query1->Close();
        ui::MessageDlg(kErroFiltro + std::string(e.what()), ui::mtError, {ui::mbOK});
        return false;
    }
}

void TF_FiltroGlobal::B_OKClick(ui::Component*) {
    SetActiveControl(nullptr);
    if (Confirma()) SetModalResult(ui::mrOk);
}

void TF_FiltroGlobal::B_CancelaClick(ui::Component*) { SetModalResult(ui::mrCancel); }
