#pragma once
// A workbench on a fixture database: three companies (FRIG, SOAP, AGRI), the robot as
// the desktop, the clock pinned, and small builders for load lists, orders and invoices.
#include <gtest/gtest.h>

#include <string>

#include "invoicing/workbench/U_Faturamento.h"
#include "platform/core/DateTime.h"
#include "platform/db/Routines.h"
#include "platform/ui/Application.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/db/Linhas.h"
#include "testing/ui/Robot.h"

namespace fat {

using testing_db::Row;

class Bancada : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
    uitest::Robot robot;
    // Wednesday, 13 March 2024, 10:00.
    core::TDateTime agora = core::EncodeDateTime(2024, 3, 13, 10, 0, 0);
    int proximoPedido = 1, proximoItem = 1, proximaNota = 1;

    // On disk where a test needs a second connection.
    explicit Bancada(testing_db::Storage storage = testing_db::Storage::Memory) : t(storage) {}

    void SetUp() override {
        robot.SetNow(agora);
        struct E {
            int codigo;
            const char* nome;
            const char* ramo;
            const char* cgc;
        } empresas[] = {{1, "FRIGORIFICO UM", "FRIG", "11.444.777/0001-61"},
                        {2, "SABOARIA DOIS", "SOAP", "22.555.888/0001-06"},
                        {3, "AGRO TRES", "AGRI", "33.666.999/0001-41"}};
        t.Insert("KORVA_FIS.PAIS", {{"CODIGO_PAIS", 1058}, {"NOME", "BRASIL"}});
        for (auto& e : empresas) {
            testing_db::Empresa(t, e.codigo, e.ramo, {{"RAZAO_SOCIAL", e.nome}, {"CODIGO_PAIS", 1058}, {"CGC", e.cgc}});
            t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", e.codigo}, {"PESQUISA_AUTOMATICA_ROMANEIO", 0}});
        }
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 1}, {"TIPO", "CO"}});
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 2}, {"TIPO", "CA"}});
        Empresa(1);
    }

    // The extra columns replace the defaults of the same name.
    static void Junta(Row& r, const Row& extra) { testing_db::Junta(r, extra); }

    void Empresa(int codigo) { t.Database().Session().SetCompany(db::Value(codigo)); }
    void Parametro(int empresa, const std::string& coluna, const db::Value& valor) {
        t.Exec("UPDATE KORVA_VEN.PARAMETROS SET " + coluna + " = " +
               (valor.IsText() ? "'" + valor.Text() + "'" : std::to_string(valor.Integer())) +
               " WHERE CODIGO_EMPRESA = " + std::to_string(empresa));
    }

    // A load list of today with complete transport data unless the row says otherwise.
    void Romaneio(int seq, Row extra = {}, int empresa = 1, core::TDateTime data = 0) {
        Row r{{"SEQUENCIAL_ROMANEIO", seq},
              {"CODIGO_EMPRESA", empresa},
              {"DATA", data ? data : agora - 0.1},
              {"SITUACAO", "A"},
              {"PLACA_VEICULO", "ABC1D23"},
              {"UF_PLACA", "MS"},
              {"NUMERO_LACRE", "L1"},
              {"CODIGO_MODALIDADE_FRETE", 0}};
        Junta(r, extra);
        t.Insert("KORVA_VEN.ROMANEIO", r);
    }
    // A load list still waiting for its seal.
    void Pendente(int seq, int empresa = 1, core::TDateTime data = 0) {
        Romaneio(seq, {{"NUMERO_LACRE", db::Value()}}, empresa, data);
    }
    // An order with one item to invoice; returns its key.
    int Pedido(int romaneio, const char* situacao = "A", Row extra = {}, double faturar = 10) {
        int seq = proximoPedido++;
        Row p{{"SEQUENCIAL_PEDIDO", seq}, {"NUMERO_PEDIDO", 1000 + seq},
              {"CODIGO_EMPRESA", 1},      {"SEQUENCIAL_ROMANEIO", romaneio},
              {"SITUACAO", situacao},     {"REENTREGA", 0},
              {"ID_ESPECIE_COBRANCA", 1}, {"EXPEDIDO", 1}};
        Junta(p, extra);
        return testing_db::Pedido(t, seq, p,
                                  {{{"SEQUENCIAL_ITEM_PEDIDO", proximoItem++},
                                    {"QUANTIDADE_FATURAR", faturar},
                                    {"QUANTIDADE_EXPEDIDO", faturar},
                                    {"EXPEDIDO", 1}}});
    }
    int Nota(int pedido, int romaneio, const char* situacao) {
        int seq = proximaNota++;
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", seq},
                                          {"NOTA_SAIDA", seq},
                                          {"CODIGO_EMPRESA", 1},
                                          {"SEQUENCIAL_ROMANEIO", romaneio},
                                          {"SEQUENCIAL_PEDIDO", pedido},
                                          {"SITUACAO", situacao},
                                          {"DATA_SAIDA", agora - 0.05}});
        return seq;
    }

    TF_Faturamento* Abre() {
        auto* f = ui::CreateForm<TF_Faturamento>(ui::Application, F_Faturamento);
        f->Show();
        return f;
    }

    // The load lists the grid shows, in its order, as "key:state".
    std::string Linhas(TF_Faturamento& f) {
        std::string out;
        auto* g = f.cxGrid1DBTableView1;
        if (!f.Q_Romaneio->Active()) return "(fechada)";
        for (int i = 0; i < g->RowCount(); ++i) {
            if (!out.empty()) out += " ";
            out += g->CellText(i, f.Romaneio) + ":" + g->CellText(i, f.TIPO_ROMANEIO);
        }
        return out;
    }
};

}  // namespace fat
