/*
 * Holds an import invoice's item to an ordered table of rules and brings the first failing field
 * before the user. validaDadosImportacao asks FaltaDadoImportacao for that failure, shows its
 * message, and then has MostraCampo open the right page of the item window and focus the field.
 * The verdict comes from the dataset alone; the window serves just to show the field and may be
 * null. Column names and captions in the rules are matched against the window's controls, so both
 * sides must agree.
 */
#include "purchasing/invoice/DadosImportacaoNota.h"

#include <vector>

#include "platform/core/Text.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "purchasing/items/U_Nota_Entrada_Detalhe_Item_Novo.h"

namespace compras {

namespace {

// Compared letter by letter with the tab sheets' captions. If one side changes alone, the sub-page
// is not brought forward and a field on a hidden page gets no focus.
constexpr const char* kDeclaracao = "Declaração de Importação";
constexpr const char* kValores = "Valores";

// Nulo accepts a typed 0, Vazio also refuses blanks, and NuloOuZero also refuses 0.
enum class Falta { Nulo, Vazio, NuloOuZero };

struct TRegra {
    const char* campo;
    Falta falta;
    const char* mensagem;
    const char* subpagina;
};

// In the order the clerk is told of them: the declaration first, then its values.
const std::vector<TRegra>& Regras() {
    // The order decides the warning: an item lacking both NUMERO_DI and IOF is told of NUMERO_DI,
    // and of IOF at a later check.
    static const std::vector<TRegra> regras = {
        {"TIPO_DI", Falta::Nulo, "Para nota de importação é necessário informar o Tipo DI!", kDeclaracao},
        {"NUMERO_DI", Falta::Vazio, "Para nota de importação é necessário informar o Número DI!", kDeclaracao},
        {"DATA_REGISTRO_DI", Falta::Vazio, "Para nota de importação é necessário informar a Data Registro DI!",
         kDeclaracao},
        {"ID_ENTIDADE_EXPORTADOR", Falta::Vazio, "Código do exportador incorreto ou não informado!", kDeclaracao},
        {"UF_DESEMBARACO", Falta::Vazio, "Para nota de importação é necessário informar a UF Desembaraço!",
         kDeclaracao},
        {"LOCAL_DESEMBARACO", Falta::Vazio, "Para nota de importação é necessário informar o Local Desembaraço!",
         kDeclaracao},
        {"DATA_DESEMBARACO", Falta::Vazio, "Para nota de importação é necessário informar a Data Desembaraco!",
         kDeclaracao},
        {"BASE_CALCULO_IMPORTACAO", Falta::NuloOuZero,
         "Para nota de importação é necessário informar a base de Cálculo do Imposto de Importação!", kValores},
        {"DESPESAS_ADUANEIRAS", Falta::Nulo,
         "Para nota de importação é necessário informar o valor de despesas aduaneiras!", kValores},
        {"IOF", Falta::Nulo,
         "Para nota de importação é necessário informar o imposto sobre operações financeiras (IOF)!", kValores},
    };
    return regras;
}

// An absent column fails like a null one, whatever the kind. With 0 stored, IOF passes (Nulo)
// while BASE_CALCULO_IMPORTACAO fails (NuloOuZero).
bool Falha(const db::Field* f, Falta falta) {
    if (!f || f->IsNull()) return true;
    switch (falta) {
        case Falta::Nulo: return false;
        case Falta::Vazio: return core::Trim(f->AsString()).empty();
        case Falta::NuloOuZero: return f->AsFloat() == 0;
    }
    return false;
}

// The first control under the container of the kind given, by a test.
template <class T, class Teste>
T* Procura(ui::WinControl* dentro, const Teste& teste) {
    if (!dentro) return nullptr;
    for (ui::Control* c : dentro->ChildControls()) {
        // A child is tested before its own children, and its whole subtree before the next
        // sibling.
        if (auto* t = dynamic_cast<T*>(c); t && teste(*t)) return t;
        if (auto* w = dynamic_cast<ui::WinControl*>(c))
            if (T* achou = Procura<T>(w, teste)) return achou;
    }
    return nullptr;
}

void MostraCampo(TF_Nota_Entrada_Detalhe_Item_Novo* janela, const TFaltaImportacao& falta) {
    if (!janela) return;
    // Pages are turned from the outside in before any focus is tried, because a control on a
    // hidden page is not showing and would fail the test at the end.
    if (ui::PageControl* paginas = janela->TS_Importacao->GetPageControl()) paginas->SetActivePage(janela->TS_Importacao);
    if (ui::TabSheet* sub = Procura<ui::TabSheet>(
            janela->TS_Importacao, [&](const ui::TabSheet& t) { return t.Caption() == falta.subpagina; });
        sub && sub->GetPageControl())
        sub->GetPageControl()->SetActivePage(sub);
    ui::WinControl* campo =
        Procura<ui::DBEdit>(janela->TS_Importacao, [&](const ui::DBEdit& e) { return e.DataField() == falta.campo; });
    // Each kind of bound control is a separate search, tried until one holds the column.
    if (!campo)
        campo = Procura<ui::DBDateEdit>(janela->TS_Importacao,
                                        [&](const ui::DBDateEdit& e) { return e.DataField() == falta.campo; });
    if (!campo)
        campo = Procura<ui::DBRadioGroup>(janela->TS_Importacao,
                                          [&](const ui::DBRadioGroup& e) { return e.DataField() == falta.campo; });
    if (campo && campo->Showing() && campo->CanFocus()) campo->SetFocus();
}

}  // namespace

std::optional<TFaltaImportacao> FaltaDadoImportacao(db::DataSet& item) {
    for (const TRegra& r : Regras())
        if (Falha(item.FindField(r.campo), r.falta)) return TFaltaImportacao{r.campo, r.mensagem, r.subpagina};
    return std::nullopt;
}

// False stands even when the field could not be found or focused; the warning has been shown by
// then.
bool validaDadosImportacao(db::DataSet& item, TF_Nota_Entrada_Detalhe_Item_Novo* janela) {
    const std::optional<TFaltaImportacao> falta = FaltaDadoImportacao(item);
    if (!falta) return true;
    ui::MessageDlg(falta->mensagem, ui::mtWarning, {ui::mbOK});
    MostraCampo(janela, *falta);
    return false;
}

}  // namespace compras
