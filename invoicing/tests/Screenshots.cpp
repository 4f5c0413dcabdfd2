// Renders the windows the workbench opens for its load lists as real windows (offscreen
// Qt), on a small fixture database, and saves one PNG each into the folder given:
//   korva_invoicing_screenshots DIR
// Exits 1 when a window could not be shown or saved.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "invoicing/U_DocumentosInconsistentes.h"
#include "invoicing/U_FaturamentoAntecipadoContainer.h"
#include "invoicing/U_Faturamento_Agrupar_Romaneios.h"
#include "invoicing/U_Faturamento_Consulta_Pedidos.h"
#include "invoicing/U_Faturamento_Detalhe.h"
#include "platform/core/DateTime.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Application.h"
#include "platform/ui_qt/QtUi.h"
#include "platform/ui_qt/tests/QtTestSupport.h"
#include "shell/GlobalSessao.h"
#include "testing/db/DatabaseFixture.h"

using namespace ui;

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string dir = argc > 1 ? argv[1] : ".";
    std::filesystem::create_directories(dir);
    QApplication app(argc, argv);
    if (!ui_qt::Install()) {
        std::fprintf(stderr, "renderer not installed\n");
        return 1;
    }
    int falhas = 0, n = 0;
    {
        testing_db::TestDatabase db;
        const core::TDateTime dia = core::EncodeDateTime(2024, 3, 13, 10, 0, 0);
        db.Insert("KORVA.CONFIG_KORVA", {{"FORMA_FATURAMENTO", "P"}});
        db.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 7}, {"RAZAO_SOCIAL", "CASA DE CARNES SETE LTDA"}});
        db.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 8}, {"RAZAO_SOCIAL", "MERCADO BOI GORDO"}});
        db.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 3}, {"NOME", "JOAO REPRESENTACOES"}});
        db.Insert("KORVA_VEN.TRANSPORTADORA",
                  {{"SEQUENCIAL_TRANSPORTADORA", 4}, {"RAZAO_SOCIAL", "TRANSPORTES RAPIDO"}});
        for (int r : {12, 15}) {
            db.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", r},
                                             {"CODIGO_EMPRESA", 1},
                                             {"DATA", dia - 1},
                                             {"SITUACAO", "A"},
                                             {"PLACA_VEICULO", "ABC1D23"},
                                             {"SEQUENCIAL_TRANSPORTADORA", 4}});
        }
        const char* situacoes[] = {"A", "F", "E", "A"};
        for (int i = 0; i < 4; ++i) {
            db.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", i + 1},
                                           {"NUMERO_PEDIDO", 1001 + i},
                                           {"CODIGO_EMPRESA", 1},
                                           {"CODIGO_CLIENTE", 7 + i % 2},
                                           {"CODIGO_REPRESENTANTE", 3},
                                           {"SEQUENCIAL_ROMANEIO", i < 3 ? 12 : 15},
                                           {"SITUACAO", situacoes[i]},
                                           {"EXPEDIDO", 1},
                                           {"ORDEM_CARREGAMENTO", i + 1},
                                           {"DATA_EMISSAO", dia - 2},
                                           {"DATA_CHEGADA", dia + 1},
                                           {"SEQUENCIAL_CATEGORIA_PEDIDO", 1},
                                           {"REENTREGA", i == 2 ? 1 : 0}});
            db.Insert("KORVA_NFE.NOTA_FISCAL",
                      {{"ID_NOTA_FISCAL", i + 1}, {"SITUACAO", i == 1 ? "D" : "A"}, {"FORMA_EMISSAO", 1}});
            db.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", i + 1},
                                               {"NOTA_SAIDA", 7001 + i},
                                               {"SERIE", "1"},
                                               {"CODIGO_EMPRESA", 1},
                                               {"ORIGEM", "A"},
                                               {"SITUACAO", "I"},
                                               {"SEQUENCIAL_ROMANEIO", i < 3 ? 12 : 15},
                                               {"SEQUENCIAL_PEDIDO", i + 1},
                                               {"ID_NOTA_FISCAL", i + 1},
                                               {"DATA_SAIDA", dia}});
        }
        Application->OnException = [&](Component*, const std::exception& e) {
            std::fprintf(stderr, "error: %s\n", e.what());
            ++falhas;
        };
        auto foto = [&](Form* f) {
            f->Show();
            qt_test::Pump();
            char nome[16];
            std::snprintf(nome, sizeof nome, "%02d-", ++n);
            const std::string path =
                (std::filesystem::path(dir) / (nome + std::string(f->ClassName()) + ".png")).string();
            if (ui_qt::SaveScreenshot(*f, path)) {
                std::printf("%s\n", path.c_str());
            } else {
                std::fprintf(stderr, "not saved: %s\n", path.c_str());
                ++falhas;
            }
            Free(f);
            qt_test::Pump();
        };

        auto* detalhe = CreateForm<TF_Faturamento_Detalhe>(Application, F_Faturamento_Detalhe);
        detalhe->Q_Pedido->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(12);
        detalhe->Q_Pedido->Open();
        foto(detalhe);

        auto* consulta = CreateForm<TF_Faturamento_Consulta_Pedidos>(Application, F_Faturamento_Consulta_Pedidos);
        consulta->Q_Pedidos->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(12);
        consulta->Q_Pedidos->Open();
        foto(consulta);

        auto* antecipado = CreateForm<TF_FaturamentoAntecipadoContainer>(Application, F_FaturamentoAntecipadoContainer);
        antecipado->OnShow = nullptr;  // no workbench here: the company is written in
        antecipado->txtEmpresa->SetText("( 01) FRIGORIFICO UM");
        antecipado->edtDataInicial->SetDate(core::EncodeDate(2024, 3, 1));
        antecipado->edtDataFinal->SetDate(core::EncodeDate(2024, 3, 13));
        antecipado->edtNotaFiscal->SetValue(7001);
        antecipado->txtNotaFiscal->SetCaption("7001-13/03/2024");
        foto(antecipado);

        auto* documentos = CreateForm<TF_DocumentosInconsistentes>(nullptr, F_DocumentosInconsistentes);
        AtivaBlocosSQL(
            documentos->Q_DocumentosInconsistentes,
            {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-FATURADO", "CRITERIO-AUTORIZADO",
             "CRITERIO-DIGITACAO", "CRITERIO-PROCESSAMENTO", "CRITERIO-CONTINGENCIA", "CRITERIO-EMISSAO-CONTINGENCIA",
             "CRITERIO-CONTINGENCIA-ANTERIORES", "CRITERIO-DENEGADO", "CRITERIO-CANCELADA", "CRITERIO-FATURADO-02"},
            false);
        documentos->Q_DocumentosInconsistentes->ParamByName("CODIGO_EMPRESA")->SetAsFloat(1);
        documentos->Q_DocumentosInconsistentes->ParamByName("DATA_FATURAMENTO")
            ->SetAsDate(core::EncodeDate(2024, 3, 13));
        documentos->Q_DocumentosInconsistentes->Open();
        foto(documentos);

        auto lista =
            NovaQuery({"SELECT R.SEQUENCIAL_ROMANEIO, R.CODIGO_EMPRESA, R.DATA DATA_ROMANEIO, R.PLACA_VEICULO,",
                       "       R.SEQUENCIAL_TRANSPORTADORA, T.RAZAO_SOCIAL,",
                       "       (SELECT COUNT(*) FROM KORVA_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = "
                       "R.SEQUENCIAL_ROMANEIO) PEDIDOS,",
                       "       (SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_ROMANEIO = "
                       "R.SEQUENCIAL_ROMANEIO) NOTAS_FISCAIS",
                       "  FROM KORVA_VEN.ROMANEIO R, KORVA_VEN.TRANSPORTADORA T",
                       " WHERE T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA ORDER BY 1"});
        lista->Open();
        db::DataSource fonte(lista.get());
        auto* agrupar = CreateForm<TF_Faturamento_Agrupar_Romaneios>(Application, F_Faturamento_Agrupar_Romaneios);
        agrupar->DS_AgruparRomaneios = &fonte;
        foto(agrupar);
        F_Faturamento_Detalhe = nullptr;
        F_Faturamento_Consulta_Pedidos = nullptr;
        F_FaturamentoAntecipadoContainer = nullptr;
        F_DocumentosInconsistentes = nullptr;
        F_Faturamento_Agrupar_Romaneios = nullptr;
    }
    return falhas ? 1 : 0;
}
