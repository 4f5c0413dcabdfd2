#pragma once
// TF_DetailGrid5: the second-generation record editor: the same protocol, question
// texts from its translation table, and a delete that can skip the question.
#include "shell/forms/DetailGridBase.h"
#include "shell/forms/SiLang.h"

namespace ui {
class GridColumn;
}

class TF_DetailGrid5 : public forms::DetailGridBase<TF_DetailGrid5> {
public:
    explicit TF_DetailGrid5(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_DetailGrid5"; }

    ui::ToolButton* Template_Separator1;
    ui::ToolButton* Template_Separator2;
    TsiLang* siLang_F_DetailGrid5;

    void Novo();
    void Grava();
    void ExecutaOnExit();

    void ExcluiRegistro(db::Query* MTable, bool Pergunta = true, int Retorno = 0);
    void ConsultaRegistro(db::Query* MTable);

    void FormCreate(ui::Component* Sender);
    void FormShow(ui::Component* Sender);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void B_NovoClick(ui::Component* Sender);
    void B_GravaClick(ui::Component* Sender);
    void CliqueTitulo(ui::GridColumn* Column);
};

extern template class forms::DetailGridBase<TF_DetailGrid5>;
