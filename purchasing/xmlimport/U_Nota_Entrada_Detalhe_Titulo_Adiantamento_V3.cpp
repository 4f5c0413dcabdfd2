#include "purchasing/xmlimport/U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"

#include <algorithm>
#include <vector>

#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/invoice/editors/U_Nota_Entrada_Detalhe_Titulo_Adiantamento.sql.h"
#include "shell/forms/C_EntryGrid2.h"

TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3* F_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3 = nullptr;

TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3(
    ui::Component* AOwner, xmlimport::TitulosImportacao& titulos, std::string cnpjFornecedor, std::int64_t empresa)
    : TF_Single_Form(AOwner), titulos_(titulos), cnpj_(std::move(cnpjFornecedor)), empresa_(empresa) {
    CriaComponentes(this);
    // The same list the invoice form's advance dialog shows.
    for (const std::string& l : U_Nota_Entrada_Detalhe_Titulo_Adiantamento_sql::Q_Titulo_Adiantamento)
        Q_Titulo_Adiantamento->SQL().Add(l);
    // A title already among the invoice's is not offered again.
    Q_Titulo_Adiantamento->OnFilterRecord = [this](db::DataSet* d, bool& aceita) {
        const std::int64_t seq = d->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger();
        aceita = std::none_of(titulos_.linhas.begin(), titulos_.linhas.end(),
                              [seq](const xmlimport::TituloImportacao& t) { return t.sequencialTitulo == seq; });
    };
    Q_Titulo_Adiantamento->SetFiltered(true);
    Q_Titulo_Adiantamento->AfterOpen = [this](db::DataSet*) {
        for (const char* c : {"VALOR", "VALOR_ABERTO", "RESSARCIMENTO_ABERTO"})
            Q_Titulo_Adiantamento->FieldByName(c)->SetDisplayFormat(",0.00");
    };
}

TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3* TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::Exemplo(
    ui::Component* AOwner) {
    static xmlimport::TitulosImportacao nenhum;
    auto* f = ui::detail::FinishCreate(new TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3(AOwner, nenhum, "", 0));
    f->AbreTitulos();
    return f;
}

void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::AbreTitulos() {
    Q_Titulo_Adiantamento->Close();
    Q_Titulo_Adiantamento->ParamByName("CGC_FORNECEDOR")->SetAsString(cnpj_);
    Q_Titulo_Adiantamento->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa_);
    Q_Titulo_Adiantamento->Open();
}

void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::DBGrid1TitleClick(ui::Component*, ui::GridColumn* Column) {
    CliqueTituloGrid(DBGrid1, Column);
}

void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::btnAdicionaVencimentoClick(ui::Component*) {
    db::Query* q = Q_Titulo_Adiantamento;
    // The selected titles in the list's order, as the import reads them.
    std::vector<xmlimport::Adiantamento> selecionados;
    for (q->First(); !q->Eof(); q->Next())
        if (DBGrid1->RowSelected(q->GetBookmark())) selecionados.push_back(xmlimport::LeAdiantamento(*q));
    const std::string erro = xmlimport::AdicionaNoVencimento(titulos_, selecionados, rVALOR_TOTAL);
    const bool aviso = erro.starts_with("Atenção!");
    if (!erro.empty()) {
        ui::MessageDlg(erro, aviso ? ui::mtWarning : ui::mtError, {ui::mbOK});
        if (aviso || selecionados.empty()) {
            if (DBGrid1->Showing() && DBGrid1->CanFocus()) DBGrid1->SetFocus();
            return;
        }
    }
    DBGrid1->ClearSelection();
    AbreTitulos();
}
