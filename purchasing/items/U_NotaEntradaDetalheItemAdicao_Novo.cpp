/*
 * Edits one addition of an imported item and resolves the typed supplier code to a maker. The
 * search button and F3 lead to the same exit handler as typing does, so the name and the entity
 * are filled in one place. The handlers write only while MainTable is being edited or inserted.
 */
#include "purchasing/items/U_NotaEntradaDetalheItemAdicao_Novo.h"

#include <memory>
#include <string>

#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "purchasing/items/U_NotaEntradaDetalheItemAdicao_Novo.sql.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"

TF_NotaEntradaDetalheItemAdicao_Novo* F_NotaEntradaDetalheItemAdicao_Novo = nullptr;

namespace {

constexpr ui::Word kF3Adicao = 114;

// Setting a field needs a row in edit or insert, and MainTable may still be null, so both are
// tested here.
bool AdicaoEmEdicao(db::DataSet* d) {
    return d && d->Active() && (d->State() == db::DataSetState::Edit || d->State() == db::DataSetState::Insert);
}

}  // namespace

TF_NotaEntradaDetalheItemAdicao_Novo::TF_NotaEntradaDetalheItemAdicao_Novo(ui::Component* AOwner)
    : TF_DetailGrid5(AOwner) {
    CriaComponentes(this);
    TF_DetailGrid5::FormCreate(this);
    FirstTabField = DBEdit1;
    // Just the first live instance takes the global; the destructor clears it only when it points
    // to itself.
    if (!F_NotaEntradaDetalheItemAdicao_Novo) F_NotaEntradaDetalheItemAdicao_Novo = this;
}

TF_NotaEntradaDetalheItemAdicao_Novo::~TF_NotaEntradaDetalheItemAdicao_Novo() {
    if (F_NotaEntradaDetalheItemAdicao_Novo == this) F_NotaEntradaDetalheItemAdicao_Novo = nullptr;
}

void TF_NotaEntradaDetalheItemAdicao_Novo::FormShow(ui::Component* Sender) {
    // MainTable is not known in the constructor, so the window's data source receives it on show.
    DS_AdicaoJanela->SetDataSet(MainTable);
    TF_DetailGrid5::FormShow(Sender);
}

void TF_NotaEntradaDetalheItemAdicao_Novo::B_CodFabricanteClick(ui::Component*) {
    if (DBEdtCodFabricante->Showing() && DBEdtCodFabricante->CanFocus()) DBEdtCodFabricante->SetFocus();
    std::string texto;
    for (const std::string& l : U_NotaEntradaDetalheItemAdicao_Novo_sql::PesquisaFabricante) texto += l + "\n";
    const Variant v = PesquisaGlobal2().Open(texto, 1, 1, 1, pgWordSearch);
    if (v.IsNull() || v.IsEmpty() || !AdicaoEmEdicao(MainTable)) return;
    MainTable->FieldByName("CODIGO_FORNECEDOR")->SetAsString(v.AsString());
    // Assigning the field does not look the maker up; calling the exit by hand does.
    DBEdtCodFabricanteExit(DBEdtCodFabricante);
}

void TF_NotaEntradaDetalheItemAdicao_Novo::DBEdtCodFabricanteExit(ui::Component*) {
    if (!AdicaoEmEdicao(MainTable)) return;
    db::Field* codigo = MainTable->FieldByName("CODIGO_FORNECEDOR");
    db::Field* nome = MainTable->FieldByName("RAZAO_SOCIAL_FABRICANTE");
    db::Field* fabricante = MainTable->FieldByName("CODIGO_FABRICANTE");
    std::int64_t fornecedor = 0;
    // A code that is not a whole number skips the query and is treated as an unknown one.
    const bool numero = !codigo->IsNull() && core::TryStrToInt64(core::Trim(codigo->AsString()), fornecedor);
    std::unique_ptr<db::Query> q;
    if (numero) {
        q = NovaQuery(U_NotaEntradaDetalheItemAdicao_Novo_sql::Q_Fabricante);
        q->ParamByName("codigo_fornecedor")->SetDataType(db::FieldType::Integer);
        q->ParamByName("codigo_fornecedor")->SetAsInteger(fornecedor);
        q->Open();
    }
    // Name and entity are cleared together, so no earlier maker stays behind under a new code.
    if (!q || q->IsEmpty()) {
        nome->Clear();
        fabricante->Clear();
        return;
    }
    nome->SetAsString(q->FieldByName("RAZAO_SOCIAL")->AsString());
    fabricante->SetAsInteger(q->FieldByName("ID_ENTIDADE")->AsInteger());
}

void TF_NotaEntradaDetalheItemAdicao_Novo::DBEdtCodFabricanteKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == kF3Adicao && B_CodFabricante->Enabled()) B_CodFabricanteClick(B_CodFabricante);
}
