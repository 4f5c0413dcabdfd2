#pragma once
// What the base windows ask of the filter and search dialogs and of the listings. The
// dialogs' unit installs the runners when it is linked; the browse windows only
// know these shapes.
#include <functional>
#include <string>
#include <vector>

#include "platform/db/MemoryTable.h"
#include "platform/db/Query.h"

namespace ui {
class Component;
class DBGrid;
}  // namespace ui

namespace forms {

// One parameter of the filtered query as the free-condition dialog captured it.
struct ParametroFiltro {
    db::Value valor;
    std::string nome;
    db::FieldType tipo = db::FieldType::Unknown;
};

// TF_FiltroGlobal.Filtro: what the browse window hands over and takes back.
struct FiltroGlobalPedido {
    std::string SQL_MAINTABLE;  // every filter starts again from this text
    std::string CONDICAO_EXTRA;
    std::string Criterio;        // the condition memo
    std::string OrdemCommaText;  // the chosen-order list
    bool Oculto = false;         // run the OK step without showing the dialog
};
struct FiltroGlobalResposta {
    std::string Texto;  // the new query text, or the query's own text after Cancel
    std::string Criterio;
    std::string OrdemCommaText;
    std::string CONDICAO_EXTRA;
    std::vector<ParametroFiltro> ParametersValues;
};
using FiltroGlobalRunner = std::function<FiltroGlobalResposta(db::Query& MainTable, const FiltroGlobalPedido& pedido)>;

// TF_FiltroGlobal2.Filtro over the criteria rows (CONECTOR, CAMPO, OPERADOR, VALOR1,
// VALOR2); true when the dialog applied them to the query.
using FiltroGlobal2Runner =
    std::function<bool(ui::Component* owner, db::Query& MainTable, db::MemoryTable& Q_Criterio)>;

// TF_Listagem / TF_Listagem5: a listing built from a grid, previewed and freed.
struct ListagemPedido {
    int geracao = 1;  // 1: TF_Listagem, 5: TF_Listagem5
    ui::DBGrid* grid = nullptr;
    std::string titulo;
};
using ListagemRunner = std::function<void(const ListagemPedido& pedido)>;

// TF_PesquisaGlobal5.Open over an SQL text: the value of field ResultField (1-based)
// of the row chosen, or null after Cancel.
struct PesquisaPedido {
    std::string SQL;
    int ResultField = 1;
    int DefaultField = 1;
    int DefaultOperator = 1;
    bool WordSearch = true;  // pgWordSearch; false: pgSingle
    std::string OrderField;
};
using PesquisaRunner = std::function<db::Value(const PesquisaPedido& pedido)>;

void SetFiltroGlobalRunner(FiltroGlobalRunner r);
void SetFiltroGlobal2Runner(FiltroGlobal2Runner r);
void SetListagemRunner(ListagemRunner r);
void SetPesquisaRunner(PesquisaRunner r);
// Raise a plain error when the runner is missing from this build.
FiltroGlobalResposta RunFiltroGlobal(db::Query& MainTable, const FiltroGlobalPedido& pedido);
bool RunFiltroGlobal2(ui::Component* owner, db::Query& MainTable, db::MemoryTable& criterios);
void RunListagem(const ListagemPedido& pedido);
db::Value RunPesquisa(const PesquisaPedido& pedido);

}  // namespace forms
