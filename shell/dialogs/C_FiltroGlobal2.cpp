#include "shell/dialogs/C_FiltroGlobal2.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/dialogs/DialogFrame.h"
#include "shell/forms/FormFrame.h"
#include "shell/forms/TitleSort.h"

namespace {

struct Operador {
    const char* nome;
    const char* sql;
};
// The dialog's operators and what each writes.
constexpr Operador kOperadores[] = {
    {"IGUAL", "="},       {"DIFERENTE", "<>"},   {"MAIOR", ">"},       {"MAIOR IGUAL", ">="},
    {"MENOR", "<"},       {"MENOR IGUAL", "<="}, {"INICIADO", "LIKE"}, {"FINALIZADO", "LIKE"},
    {"CONTENDO", "LIKE"}, {"ENTRE", "BETWEEN"},  {"NULO", "IS NULL"},  {"DENTRO", "IN"},
};

const Operador* AchaOperador(const std::string& nome) {
    for (const Operador& o : kOperadores)
        if (nome == o.nome) return &o;
    return nullptr;
}

std::string Marca(int n) { return ":FILTRO_" + std::to_string(n); }

void CopiaLinhas(db::DataSet& de, db::MemoryTable& para) {
    if (!para.Active()) para.Open();
    para.EmptyTable();
    if (!de.Active()) return;
    for (de.First(); !de.Eof(); de.Next()) {
        para.Append();
        for (int i = 0; i < de.FieldCount() && i < para.FieldCount(); ++i)
            para.Fields(i)->SetValue(de.Fields(i)->Value());
        para.Post();
    }
}

int UltimaLinhaCom(const core::StringList& sql, std::string_view marca) {
    for (int i = sql.Count() - 1; i >= 0; --i)
        if (sql[i].find(marca) != std::string::npos) return i;
    return -1;
}

}  // namespace

namespace dialogs {

LinhaCriterio MontaLinhaCriterio(const std::string& conector, const std::string& campo, const std::string& operador,
                                 const std::string& valor1, const std::string& valor2, bool primeira, int& indice) {
    const Operador* op = AchaOperador(operador);
    if (!op) throw core::Exception("Operador desconhecido: " + operador);
    const std::string nome = core::Trim(campo);
    if (nome.empty()) throw core::Exception("Campo não informado.");
    LinhaCriterio l;
    const std::string v1 = core::Trim(valor1), v2 = core::Trim(valor2);
    std::string operando;
    const std::string o = op->nome;
    if (o == "NULO") {
    } else if (o == "ENTRE") {
        l.valores = {v1, v2};
        operando = Marca(indice + 1) + " AND " + Marca(indice + 2);
    } else if (o == "DENTRO") {
        for (const std::string& e : core::SplitString(v1, ",")) l.valores.push_back(core::Trim(e));
        if (l.valores.empty()) l.valores.push_back("");
        operando = "(";
        for (size_t i = 0; i < l.valores.size(); ++i) operando += (i ? ", " : "") + Marca(indice + 1 + int(i));
        operando += ")";
    } else {
        if (o == "INICIADO") l.valores = {v1 + "%"};
        else if (o == "FINALIZADO") l.valores = {"%" + v1};
        else if (o == "CONTENDO") l.valores = {"%" + v1 + "%"};
        else l.valores = {v1};
        operando = Marca(indice + 1);
    }
    indice += int(l.valores.size());
    std::string con = primeira ? "" : (conector == "OU" ? "OR" : "AND");
    l.texto = con + "  " + forms::CampoEntreAspas(nome) + " " + op->sql + (operando.empty() ? "" : " " + operando);
    return l;
}

bool ExecutaFiltroGlobal2(ui::Component* owner, db::Query& MainTable, db::MemoryTable& criterios) {
    TF_FiltroGlobal2* f = ui::CreateForm<TF_FiltroGlobal2>(owner);
    struct Libera {
        TF_FiltroGlobal2* f;
        ~Libera() { ui::Free(f); }
    } libera{f};
    CopiaLinhas(criterios, *f->Q_Criterio);
    f->Filtro(MainTable);
    if (f->OK) CopiaLinhas(*f->Q_Criterio, criterios);
    return f->OK;
}

}  // namespace dialogs

TF_FiltroGlobal2::TF_FiltroGlobal2(ui::Component* AOwner) : ui::Form(AOwner) {
    CriaComponentes(this);
    // The criteria table's fields and the operators' list are the ones the rows are read with.
    const char* nomes[] = {"CONECTOR", "CAMPO", "OPERADOR", "VALOR1", "VALOR2"};
    const int tamanhos[] = {2, 30, 15, 40, 40};
    for (int i = 0; i < 5; ++i) Q_Criterio->AddFieldDef(nomes[i], db::FieldType::String, tamanhos[i]);
    Q_Criterio->Open();
    for (const Operador& o : kOperadores) DBComboBox2->Items().Add(o.nome);
    Q_Criterio->FieldByName("OPERADOR")->OnChange = [this](db::Field* f) { OperadorChange(f); };
}

void TF_FiltroGlobal2::Q_CriterioNewRecord(db::DataSet* DataSet) {
    DataSet->FieldByName("CONECTOR")->SetAsString("E");
    DataSet->FieldByName("OPERADOR")->SetAsString("IGUAL");
    if (DBComboBox1->ItemIndex() < 0) DataSet->FieldByName("CAMPO")->SetAsString(CampoDefault);
}

void TF_FiltroGlobal2::OperadorChange(db::Field* Sender) {
    const std::string op = Sender->AsString();
    db::DataSet* d = Sender->DataSet();
    if (op == "NULO") {
        d->FieldByName("VALOR1")->Clear();
        d->FieldByName("VALOR2")->Clear();
    } else if (op != "ENTRE") {
        d->FieldByName("VALOR2")->Clear();
    }
}

void TF_FiltroGlobal2::DBEdit1Click(ui::Component*) {
    const bool nulo = Q_Criterio->FieldByName("OPERADOR")->AsString() == "NULO";
    DBEdit1->SetReadOnly(nulo);
    DBEdit1->SetCursor(nulo ? ui::TCursor::crNo : ui::TCursor::crIBeam);
}

void TF_FiltroGlobal2::DBEdit2Click(ui::Component*) {
    const bool entre = Q_Criterio->FieldByName("OPERADOR")->AsString() == "ENTRE";
    DBEdit2->SetReadOnly(!entre);
    DBEdit2->SetCursor(entre ? ui::TCursor::crIBeam : ui::TCursor::crNo);
}

void TF_FiltroGlobal2::Filtro(db::Query& MTable) {
    DBComboBox1->Items().Clear();
    for (int i = 0; i < MTable.FieldCount(); ++i) DBComboBox1->Items().Add(MTable.Fields(i)->FieldName());
    CampoDefault = MTable.FieldCount() > 0 ? MTable.Fields(0)->FieldName() : std::string();
    ParametersValues.clear();
    for (int i = 0; i < MTable.ParamCount(); ++i) ParametersValues.push_back(MTable.Params().Items(i)->Value());
    std::vector<db::FieldType> tiposParametros;
    for (int i = 0; i < MTable.ParamCount(); ++i) tiposParametros.push_back(MTable.Params().Items(i)->DataType());

    core::StringList copia;
    copia.Assign(MTable.SQL());
    OK = false;
    if (!Q_Criterio->Active()) Q_Criterio->Open();
    Q_Criterio->FieldByName("OPERADOR")->OnChange = [this](db::Field* f) { OperadorChange(f); };
    if (ShowModal() != ui::mrOk) return;
    Q_Criterio->CheckBrowseMode();

    // The order part waits aside while the condition is rewritten.
    core::StringList ordem;
    if (int o = UltimaLinhaCom(copia, forms::kMarcaOrderBy); o >= 0) {
        while (copia.Count() > o) {
            ordem.Add(copia[o]);
            copia.Delete(o);
        }
    }
    if (int w = UltimaLinhaCom(copia, forms::kMarcaWhere); w >= 0)
        while (copia.Count() > w) copia.Delete(copia.Count() - 1);

    struct Valor {
        std::string texto;
        db::FieldType tipo;
    };
    std::vector<Valor> valores;
    bool primeira = true;
    int indice = 0;
    bool ok = true;
    try {
        for (Q_Criterio->First(); !Q_Criterio->Eof(); Q_Criterio->Next()) {
            const std::string campo = core::Trim(Q_Criterio->FieldByName("CAMPO")->AsString());
            db::Field* alvo = MTable.FindField(campo);
            // Only the query's own fields: a name typed past the list never reaches the text.
            if (!alvo) throw core::Exception("Campo desconhecido: " + campo);
            auto linha = dialogs::MontaLinhaCriterio(Q_Criterio->FieldByName("CONECTOR")->AsString(), campo,
                                                     Q_Criterio->FieldByName("OPERADOR")->AsString(),
                                                     Q_Criterio->FieldByName("VALOR1")->AsString(),
                                                     Q_Criterio->FieldByName("VALOR2")->AsString(), primeira, indice);
            if (primeira) {
                copia.Add(forms::kMarcaWhere);
                copia.Add("WHERE ");
            }
            copia.Add(linha.texto);
            for (auto& v : linha.valores) valores.push_back({v, alvo->DataType()});
            primeira = false;
        }
    } catch (const std::exception&) {
        ok = false;
    }

    // Each value in its field's type; a date that is no date stops here.
    auto liga = [&](db::Query& q) {
        for (size_t i = 0; i < valores.size(); ++i) {
            db::Param* p = q.ParamByName("FILTRO_" + std::to_string(i + 1));
            const Valor& v = valores[i];
            if (v.tipo == db::FieldType::Date || v.tipo == db::FieldType::DateTime) {
                core::TDateTime d = 0;
                if (!core::TryStrToDate(v.texto, d)) {
                    ui::MessageDlg("Data Inválida!\n\rFormato válido : DD/MM/AAAA", ui::mtError, {ui::mbOK});
                    core::Abort();
                }
                p->SetAsDateTime(d);
            } else {
                p->SetAsString(v.texto);
            }
        }
    };
    auto devolveParametros = [&](db::Query& q) {
        for (int i = 0; i < MTable.ParamCount() && i < int(ParametersValues.size()); ++i)
            if (db::Param* p = q.Params().FindParam(MTable.Params().Items(i)->Name())) {
                p->SetDataType(tiposParametros[size_t(i)]);
                p->SetValue(ParametersValues[size_t(i)]);
            }
    };
    const std::vector<std::string> nomesParametros = [&] {
        std::vector<std::string> n;
        for (int i = 0; i < MTable.ParamCount(); ++i) n.push_back(MTable.Params().Items(i)->Name());
        return n;
    }();

    if (ok) {
        try {
            QryTeste->Close();
            QryTeste->SQL().Assign(copia);
            QryTeste->SQL().Add(primeira ? "WHERE 1 = 0" : "AND 1 = 0");
            for (size_t i = 0; i < nomesParametros.size(); ++i)
                if (db::Param* p = QryTeste->Params().FindParam(nomesParametros[i])) {
                    p->SetDataType(tiposParametros[i]);
                    p->SetValue(ParametersValues[i]);
                }
            liga(*QryTeste);
            QryTeste->Open();
            QryTeste->Close();
        } catch (const core::EAbort&) {
            throw;
        } catch (const std::exception&) {
            QryTeste->Close();
            ok = false;
        }
    }
    if (!ok) {
        ui::MessageDlg("Erro no Critério de Seleção!", ui::mtError, {ui::mbOK});
        return;
    }
    MTable.Close();
    copia.AddStrings(ordem);
    MTable.SQL().Assign(copia);
    devolveParametros(MTable);
    liga(MTable);
    MTable.Open();
    OK = true;
}

void TF_FiltroGlobal2::B_OKClick(ui::Component*) {
    SetActiveControl(nullptr);
    SetModalResult(ui::mrOk);
}

void TF_FiltroGlobal2::B_CancelaClick(ui::Component*) { SetModalResult(ui::mrCancel); }
