/*
 * Reports to the clerk which entry-tax rules were not found for an invoice item. The constructor
 * ties the text controls either to the item's or to the invoice's data source. ChamaTela then
 * shows just the groups that were asked for, puts the two coded header values into words and
 * blocks until the window closes.
 */
#include "purchasing/items/U_MsgRegraNaoLocalizada.h"

#include <cstdint>

#include "platform/db/Field.h"
#include "platform/ui/DBCtrls.h"
#include "shell/GlobalSessao.h"

TF_MsgRegraNaoLocalizada* F_MsgRegraNaoLocalizada = nullptr;

namespace {

// The header's codes in the users' words; an unknown code shows nothing.
std::string TextoNatureza(std::int64_t codigo) {
    // Code 1 is textos[0], so 3 gives "Operador Logístico". The range test keeps 0, which
    // ChamaTela passes for a null or absent field, and codes above 4 from reading outside the
    // array.
    static const char* const textos[] = {"Distribuidor", "Fabricante", "Operador Logístico", "Importador"};
    return codigo >= 1 && codigo <= 4 ? textos[codigo - 1] : "";
}
std::string TextoEnquadramento(std::int64_t codigo) {
    if (codigo == 1) return "Consumidor";
    if (codigo == 2) return "Simples Nacional";
    return "";
}

}  // namespace

TF_MsgRegraNaoLocalizada::TF_MsgRegraNaoLocalizada(ui::Component* AOwner, db::DataSource* nota, db::DataSource* item)
    : ui::Form(AOwner), nota_(nota) {
    CriaComponentes(this);
    // The item's texts read the item, the others the header.
    for (ui::DBText* t : {DBText1, DBText2, DBText7, DBText10, DBText13}) t->SetDataSource(item);
    for (ui::DBText* t : {DBText3, DBText4, DBDateEdit1, DBText5, DBText6, DBText8, DBText9, DBText11, DBText12})
        t->SetDataSource(nota);
}

TF_MsgRegraNaoLocalizada* TF_MsgRegraNaoLocalizada::Exemplo(ui::Component* AOwner) {
    // One row of constants carries both invoice and item columns, so the same data source can
    // serve both parameters.
    db::Query* q = NovaQuery(AOwner, "Q_Exemplo",
                             {"SELECT 'MS' UF_EMPRESA, 'SP' UF_CLIENTE_FORNECEDOR, 0 CODIGO_MATERIAL, '' NOME_MATERIAL,",
                              " '' CODIGO_NCM, 0 SEQUENCIAL_CATEGORIA_ENTRADA, '' NOME_CATEGORIA, SYSDATE DATA_ENTRADA,",
                              " 0 CODIGO_FORNECEDOR, '' RAZAO_SOCIAL_FORNECEDOR, 0 NATUREZA_ESTABELECIMENTO,",
                              " 0 ENQUADRAMENTO FROM DUAL"});
    q->Open();
    db::DataSource* ds = NovaFonte(AOwner, "DS_Exemplo", q);
    return new TF_MsgRegraNaoLocalizada(AOwner, ds, ds);
}

void TF_MsgRegraNaoLocalizada::ChamaTela(bool FaltaICMS, bool FaltaIPI, bool FaltaPISCOFINS) {
    int topo = 0;
    // A hidden group takes no height: with the ICMS rule found and the other two missing, gbIPI
    // goes to 0 and gbPISCOFINS directly below it.
    for (auto [grupo, falta] : {std::pair{gbICMS, FaltaICMS}, {gbIPI, FaltaIPI}, {gbPISCOFINS, FaltaPISCOFINS}}) {
        grupo->SetVisible(falta);
        if (!falta) continue;
        grupo->SetTop(topo);
        topo += grupo->Height();
    }
    db::DataSet* nota = nota_ ? nota_->DataSet() : nullptr;
    // A header without the column counts as 0, which both text functions show as blank.
    auto numero = [nota](const char* campo) {
        db::Field* f = nota ? nota->FindField(campo) : nullptr;
        return f && !f->IsNull() ? f->AsInteger() : std::int64_t{0};
    };
    DBEdit6->SetText(TextoNatureza(numero("NATUREZA_ESTABELECIMENTO")));
    const std::string enquadramento = TextoEnquadramento(numero("ENQUADRAMENTO"));
    DBEdit7->SetText(enquadramento);
    DBEdit15->SetText(enquadramento);
    ShowModal();
}

void TF_MsgRegraNaoLocalizada::cxButton1Click(ui::Component*) { Close(); }

void TF_MsgRegraNaoLocalizada::FormCanResize(ui::Component*, int&, int&, bool& Resize) { Resize = false; }

// The item form frees the dialog once ChamaTela returns; closing only hides it, so nothing
// frees it twice.
void TF_MsgRegraNaoLocalizada::FormClose(ui::Component*, ui::TCloseAction& Action) { Action = ui::TCloseAction::caHide; }
