#include "shell/dialogs/C_PesquisaGlobal5.h"

#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "shell/dialogs/DialogFrame.h"
#include "shell/forms/TitleSort.h"

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

TF_PesquisaGlobal5& PesquisaGlobal5() {
    if (!F_PesquisaGlobal5) ui::CreateForm<TF_PesquisaGlobal5>(ui::Application, F_PesquisaGlobal5);
    return *F_PesquisaGlobal5;
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(ui::Component* AOwner) : dialogs::JanelaPesquisaSql(AOwner) {
    CriaComponentes(this);
    for (auto& o : dialogs::OperadoresPesquisa5()) ComboBox2->Items().Add(o);
}

Variant TF_PesquisaGlobal5::Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                 pgStyle Style, const std::string& OrderField) {
    dialogs::FechaAoSair fecha(Query);
    AbreConsulta(SQL, OrderField, Style == pgWordSearch, *B_Localiza, DefaultField, DefaultOperator);
    if (ShowModal() != ui::mrOk) return Variant::Null();
    return dialogs::ValorDoCampo(*Query, ResultField);
}

void TF_PesquisaGlobal5::B_LocalizaClick(ui::Component*) {
    {
        ui::WaitCursor wait;
        dialogs::AplicaPesquisa(*Query, ComboBox1->Text(), ComboBox2->Text(), Regra(), Word_Search->Text());
    }
    if (Query->IsEmpty()) return;
    Query->First();
    Query->Next();
    if (!Query->Eof()) {
        Query->First();
        return;
    }
    Query->First();
    B_OK->Click();
}

void TF_PesquisaGlobal5::QueryAfterOpen(db::DataSet*) { dialogs::ColunasDaPesquisa(*DBGrid1); }

void TF_PesquisaGlobal5::FormShow(ui::Component*) { dialogs::FocoInicial(Tag() == 1, *Word_Search, *DBGrid1); }

void TF_PesquisaGlobal5::DBGrid1DblClick(ui::Component*) { B_OK->Click(); }
void TF_PesquisaGlobal5::DBGrid1TitleClick(ui::Component*, ui::GridColumn* Column) { forms::CliqueTituloConsulta(Column); }
void TF_PesquisaGlobal5::Pesquisar1Click(ui::Component*) { B_Localiza->Click(); }
void TF_PesquisaGlobal5::Localizar1Click(ui::Component*) {
    B_Localiza->Click();
    if (Visible() && DBGrid1->CanFocus()) DBGrid1->SetFocus();
}
void TF_PesquisaGlobal5::Word_SearchKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_RETURN) B_Localiza->Click();
}
void TF_PesquisaGlobal5::Word_SearchChange(ui::Component*) { B_Localiza->SetEnabled(!Word_Search->Text().empty()); }

namespace {
bool EInteiro(const Variant& v) {
    const TVarType t = v.VarType();
    return t == varSmallint || t == varInteger || t == varByte || t == varInt64 || t == varBoolean;
}
}  // namespace

Variant PesquisaComCodigos(const std::string& sql, const std::vector<std::pair<std::string, Variant>>& codigos,
                           int resultado, int campo, int operador) {
    db::Query* q = PesquisaGlobal5().Query;
    q->Close();
    q->SQL().Clear();
    q->SQL().Add(sql);
    for (const auto& [nome, valor] : codigos) {
        // Keys come as whole numbers and are bound as such; anything else as a number.
        if (valor.IsNull()) q->ParamByName(nome)->Clear();
        else if (EInteiro(valor)) q->ParamByName(nome)->SetAsInteger(valor.AsInteger());
        else q->ParamByName(nome)->SetAsFloat(valor.AsFloat());
    }
    return F_PesquisaGlobal5->Open(sql, resultado, campo, operador, pgWordSearch);
}
