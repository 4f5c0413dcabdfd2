#pragma once
// TF_PesquisaGlobal5Report: the lookup driven by a parameter record: active/inactive
// filter, multiple selection with check boxes, and the chosen values as text.
#include <memory>
#include <string>

#include "platform/core/StringList.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grids.h"
#include "shell/dialogs/C_PesquisaGlobal5Report.form.h"
#include "shell/dialogs/PesquisaComum.h"

struct TParametrosPesquisa {
    std::string Sql;
    int ResultField = 1;
    int DefaultField = 2;
    int DefaultOperator = 3;  // "Contendo"
    std::string nomeCampoAtivo;
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};

class TF_PesquisaGlobal5Report : public ui::Form, public TF_PesquisaGlobal5Report_Componentes {
public:
    explicit TF_PesquisaGlobal5Report(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_PesquisaGlobal5Report"; }
    // Over a small statement of its own, for the whole-tree test.
    static TF_PesquisaGlobal5Report* Exemplo(ui::Component* AOwner);

    ui::GridColumn* DataColumns[9];  // cxGrid1DBTableView1Column2 .. Column10, in order

    TParametrosPesquisa parametrosPesquisa;

    // The chosen values (the caller owns the list); null after Cancel or a failure.
    std::unique_ptr<core::StringList> Open();
    std::string Predicado(const std::string& operador, const std::string& valor) {
        return dialogs::Predicado(operador, valor);
    }

    void B_OKClick(ui::Component* Sender);
    void B_CancelaClick(ui::Component* Sender);
    void B_LocalizaClick(ui::Component* Sender);
    void OK1Click(ui::Component* Sender);
    void Cancela1Click(ui::Component* Sender);
    void Pesquisar1Click(ui::Component* Sender);
    void Localizar1Click(ui::Component* Sender);
    void Word_SearchKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void Word_SearchChange(ui::Component* Sender);
    void chkAtivosClick(ui::Component* Sender);
    void chkInativosClick(ui::Component* Sender);
    void cxGrid1DBTableView1DblClick(ui::Component* Sender);
    void cxGrid1DBTableView1CustomDrawCell(ui::Component* Sender, ui::GridColumn* Column, ui::CellStyle& Style);
    void b_SelecionarTodosClick(ui::Component* Sender);
    void b_DesmarcarTodosClick(ui::Component* Sender);
    void b_InverterSelecaoClick(ui::Component* Sender);
    void FormShow(ui::Component* Sender);
    void FormCloseQuery(ui::Component* Sender, bool& CanClose);
    void cxGrid1DBTableView1FocusedRecordChanged(ui::Component* Sender);
    void QueryAfterScroll(db::DataSet* DataSet);

private:
    void ParametrosPadrao();
    bool Prepara();  // the caller's statement opened and the grid set up; false (reset) when it fails
    void MontaQuery();
    void MarcaLinhas(int modo);  // 1 all, 0 none, -1 invert
    dialogs::RegraCaixa Regra() const;
    bool mostrando_ = false;  // the show handler's first search is running
    db::Bookmark focada_ = 0;
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
