#pragma once
// TF_FiltroGlobal: the free-condition filter of the first-generation browse windows.
// The user writes a condition (helped by buttons that append comparisons) and picks
// an order; the dialog builds the new query text from the window's initial text and
// checks it against the database before handing it back.
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Query.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"
#include "shell/dialogs/C_FiltroGlobal.form.h"
#include "shell/forms/FiltroSeams.h"

class TF_FiltroGlobal : public ui::Form, public TF_FiltroGlobal_Componentes {
public:
    explicit TF_FiltroGlobal(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_FiltroGlobal"; }

    std::string ResultCommand;
    std::vector<forms::ParametroFiltro> ParametersValues;
    int ParametersCount = 0;
    std::string SQL_MAINTABLE;
    std::string CONDICAO_EXTRA;

    std::string Filtro(db::Query& MainTable, bool Oculto);
    std::string Expressao(const std::string& titulo, const std::string& operador);
    std::string ExpressaoLike(int opcao);

    void B_OKClick(ui::Component* Sender);
    void B_CancelaClick(ui::Component* Sender);
    void B_adicionaClick(ui::Component* Sender);
    void B_RemoveClick(ui::Component* Sender);
    void PeriodoClick(ui::Component* Sender);
    void LimparClick(ui::Component* Sender);
    void RestaurarClick(ui::Component* Sender);
    // The buttons of the operators' box append what their caption says.
    void ComparacaoClick(ui::Component* Sender);
    void ConectorClick(ui::Component* Sender);
    void LikeClick(ui::Component* Sender);

private:
    // The OK step: builds the texts and checks them; false (message shown) on a fault.
    bool Confirma();
    std::string FormaValor(const std::string& campo, const std::string& texto);
    std::string CampoSelecionado() const;
    void Acrescenta(const std::string& texto);
    std::vector<std::string> Colunas();

    db::Query* MTable = nullptr;
    std::string StrWhere;
};

namespace dialogs {
// The browse windows' runner: one dialog per call, freed afterwards.
forms::FiltroGlobalResposta ExecutaFiltroGlobal(db::Query& MainTable, const forms::FiltroGlobalPedido& pedido);
// The order text of the chosen-order list: "NOME,"DATA" desc". Names must be columns.
std::string TextoOrdem(const std::vector<std::string>& escolhidos, const std::vector<std::string>& colunas);
}  // namespace dialogs
