#pragma once
// TF_FiltroGlobal2: the criteria filter of the second-generation browse windows. The
// user enters rows (connector, field, operator, values); the dialog writes them at the
// "/* Clausula WHERE */" marker with every value bound as a parameter, checks the
// text and applies it to the query itself.
#include <string>
#include <vector>

#include "platform/db/DataSource.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"
#include "shell/dialogs/C_FiltroGlobal2.form.h"

class TF_FiltroGlobal2 : public ui::Form, public TF_FiltroGlobal2_Componentes {
public:
    explicit TF_FiltroGlobal2(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_FiltroGlobal2"; }

    bool OK = false;

    void Filtro(db::Query& MTable);

    void B_OKClick(ui::Component* Sender);
    void B_CancelaClick(ui::Component* Sender);
    void Q_CriterioNewRecord(db::DataSet* DataSet);
    void OperadorChange(db::Field* Sender);
    void DBEdit1Click(ui::Component* Sender);
    void DBEdit2Click(ui::Component* Sender);

private:
    std::vector<db::Value> ParametersValues;
    std::string CampoDefault;
};

namespace dialogs {
// The second-generation browse windows' runner: the criteria rows go in and, after
// OK, come back changed; true when the filter was applied.
bool ExecutaFiltroGlobal2(ui::Component* owner, db::Query& MainTable, db::MemoryTable& criterios);

// One criterion row as the dialog turns it into a line of the condition.
struct LinhaCriterio {
    std::string texto;                 // the line, with the value marks
    std::vector<std::string> valores;  // the values bound to its marks, in order
};
// `primeira` leaves out the connector; `indice` numbers the marks (:FILTRO_n).
// Raises for an operator or field outside the lists.
LinhaCriterio MontaLinhaCriterio(const std::string& conector, const std::string& campo, const std::string& operador,
                                 const std::string& valor1, const std::string& valor2, bool primeira, int& indice);
}  // namespace dialogs
