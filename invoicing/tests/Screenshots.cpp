// Renders the invoicing's windows as real windows (offscreen Qt) over small
// fixtures and saves one PNG each into the folder given, to be looked at:
//   korva_invoicing_screenshots DIR
// Exits 1 when a window could not be shown or saved.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "invoicing/U_DocumentosInconsistentes.h"
#include "invoicing/U_Faturamento.h"
#include "invoicing/U_FaturamentoAntecipadoContainer.h"
#include "invoicing/U_Faturamento_Agrupar_Romaneios.h"
#include "invoicing/U_Faturamento_Consulta_Pedidos.h"
#include "invoicing/U_Faturamento_Detalhe.h"
#include "invoicing/U_Gera_Nota_Saida.h"
#include "invoicing/U_Gera_Nota_Saida_Produto.h"
#include "invoicing/U_MensagemNossoNumero.h"
#include "invoicing/U_Nota_Faturada.h"
#include "invoicing/U_PesagemJustificativaDivergenciaCarregamento.h"
#include "invoicing/U_VerificaPeso.h"
#include "platform/core/DateTime.h"
#include "platform/db/DataSource.h"
#include "platform/db/Routines.h"
#include "platform/ui/Application.h"
#include "platform/ui_qt/QtUi.h"
#include "platform/ui_qt/tests/QtTestSupport.h"
#include "shell/GlobalSessao.h"
#include "testing/db/DatabaseFixture.h"

namespace {

using namespace ui;

void Dados(testing_db::TestDatabase& t) {
    t.Insert("KORVA_FIS.PAIS", {{"CODIGO_PAIS", 1058}, {"NOME", "BRASIL"}});
    t.Insert(
        "KORVA_FIS.EMPRESA",
        {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO UM"}, {"RAMO_ATIVIDADE", "FRIG"}, {"CODIGO_PAIS", 1058}});
    t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1},
                                      {"PESQUISA_AUTOMATICA_ROMANEIO", 0},
                                      {"PESO_MAXIMO_BALANCAO", 50},
                                      {"PESO_MINIMO_BALANCAO", 30},
                                      {"PESO_MEDIO_GANCHO", 110},
                                      {"PESO_MEDIO_PALLET", 25}});
    t.Database().Session().SetCompany(db::Value(1));
    t.Insert("KORVA_PEC.PESAGEM", {{"ID_PESAGEM", 812},
                                   {"CODIGO_EMPRESA", 1},
                                   {"PLACA", "QAB-4F21"},
                                   {"DATA_CRIACAO", "13/03/2024 06:30"},
                                   {"TARA", 14800},
                                   {"PESO_BRUTO", 27136},
                                   {"PESO_LIQUIDO", 12336}});
    int item = 1;
    for (int k = 0; k < 2; ++k) {
        const int seq = 241 + k;
        t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", seq},
                                        {"CODIGO_EMPRESA", 1},
                                        {"SITUACAO", "A"},
                                        {"ID_PESAGEM", 812},
                                        {"QUANTIDADE_GANCHO", k == 0 ? 12 : 0},
                                        {"QUANTIDADE_PALLET", k == 0 ? 0 : 4}});
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", seq}, {"SEQUENCIAL_ROMANEIO", seq}, {"CODIGO_EMPRESA", 1}});
        t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", item++},
                                           {"SEQUENCIAL_PEDIDO", seq},
                                           {"QUANTIDADE_EXPEDIDO", k == 0 ? 190 : 250},
                                           {"QUANTIDADE_PESO", k == 0 ? 4180 : 6250},
                                           {"QUANTIDADE_PESO_BRUTO", k == 0 ? 4276 : 6390},
                                           {"EXPEDIDO", 1}});
    }
}

}  // namespace

// A load list of a marchant's order with weighed boxes, and two notes already made.
void NotaManual(testing_db::TestDatabase& t) {
    t.Insert("KORVA_FIS.EMPRESA",
             {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO UM"}, {"RAMO_ATIVIDADE", "FRIG"}});
    t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"PESQUISA_AUTOMATICA_ROMANEIO", 0}});
    t.Database().Session().SetCompany(db::Value(1));
    // The workbench lists today's load lists.
    const core::TDateTime dia = core::Now() - 0.1;
    t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 50},
                                    {"CODIGO_EMPRESA", 1},
                                    {"SITUACAO", "A"},
                                    {"DATA", dia},
                                    {"PLACA_VEICULO", "QAB4F21"},
                                    {"UF_PLACA", "MS"},
                                    {"NUMERO_LACRE", "L1"}});
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 70}, {"CODIGO_ENTIDADE", 7}, {"FANTASIA", "CASA DE CARNES SETE"}});
    t.Insert("KORVA_VEN.CLIENTE",
             {{"CODIGO_CLIENTE", 7}, {"ID_ENTIDADE", 70}, {"RAZAO_SOCIAL", "CASA DE CARNES SETE LTDA"}});
    t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 3}, {"NOME", "MARCHANT TRES"}});
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 2}, {"DESCRICAO", "VENDA MARCHANT"}});
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 1},
                                  {"NUMERO_PEDIDO", 1001},
                                  {"CODIGO_EMPRESA", 1},
                                  {"CODIGO_CLIENTE", 7},
                                  {"CODIGO_REPRESENTANTE", 3},
                                  {"SEQUENCIAL_CATEGORIA_PEDIDO", 2},
                                  {"SEQUENCIAL_ROMANEIO", 50},
                                  {"SITUACAO", "F"},
                                  {"EXPEDIDO", 1}});
    struct P {
        int seq;
        const char *codigo, *nome, *unidade;
        double quantidade, preco, peso;
    } produtos[] = {{10, "1010", "TRASEIRO BOVINO", "KG", 12, 18.9, 1134.6},
                    {11, "1011", "DIANTEIRO BOVINO", "KG", 10, 14.35, 812.25},
                    {12, "1012", "COSTELA BOVINA CX", "UN", 24, 96.5, 480}};
    int lote = 1;
    for (const P& p : produtos) {
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", p.seq},
                                       {"CODIGO_PRODUTO", p.codigo},
                                       {"DESCRICAO", p.nome},
                                       {"UNIDADE", p.unidade},
                                       {"EMBALAGEM", "CAIXA"}});
        t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", p.seq},
                                           {"SEQUENCIAL_PEDIDO", 1},
                                           {"SEQUENCIAL_PRODUTO", p.seq},
                                           {"QUANTIDADE_FATURAR", p.quantidade},
                                           {"QUANTIDADE_EXPEDIDO", p.quantidade},
                                           {"QUANTIDADE_PESO", p.peso},
                                           {"VALOR_UNITARIO", p.preco},
                                           {"EXPEDIDO", 1}});
        for (int i = 0; i < int(p.quantidade); ++i)
            t.Insert("KORVA_VEN.ITEM_PEDIDO_LOTE", {{"ID_ITEM_PEDIDO_LOTE", lote++},
                                                    {"SEQUENCIAL_ITEM_PEDIDO", p.seq},
                                                    {"SEQUENCIAL_PRODUTO", p.seq},
                                                    {"PESO", p.peso / p.quantidade},
                                                    {"PESO_EMBALAGEM", 0.4}});
    }
    for (int i = 0; i < 2; ++i)
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 700 + i},
                                          {"NOTA_SAIDA", 1201 + i},
                                          {"ESPECIE", "NF"},
                                          {"SERIE", "U"},
                                          {"CODIGO_EMPRESA", 1},
                                          {"SEQUENCIAL_ROMANEIO", 50},
                                          {"SEQUENCIAL_PEDIDO", 1},
                                          {"CODIGO_CLIENTE", 7},
                                          {"SITUACAO", "G"},
                                          {"DATA_EMISSAO", dia},
                                          {"PESO_LIQUIDO", i ? 402.5 : 610.75},
                                          {"VALOR_TOTAL", i ? 5775.88 : 11543.18}});
}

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
    auto foto = [&](Form* f, bool libera = false) {
        f->Show();
        qt_test::Pump();
        char nome[16];
        std::snprintf(nome, sizeof nome, "%02d-", ++n);
        const std::string path = (std::filesystem::path(dir) / (nome + std::string(f->ClassName()) + ".png")).string();
        if (ui_qt::SaveScreenshot(*f, path)) std::printf("%s\n", path.c_str());
        else {
            std::fprintf(stderr, "not saved: %s\n", path.c_str());
            ++falhas;
        }
        if (libera) {
            Free(f);
            qt_test::Pump();
        }
    };

    {
        testing_db::TestDatabase t;
        Dados(t);
        Application->OnException = [&](Component*, const std::exception& e) {
            std::fprintf(stderr, "error: %s\n", e.what());
            ++falhas;
        };

        // The queries as the invoice run leaves them open for the window.
        auto* fat = CreateForm<TF_Faturamento>(Application, F_Faturamento);
        fat->Q_Parametros->ParamByName("CODIGO_EMPRESA")->SetAsInteger(1);
        fat->Q_Parametros->Open();
        fat->Q_Pesagem->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(241);
        fat->Q_Pesagem->Open();
        fat->Q_PesoRomaneios->ParamByName("ID_PESAGEM")->SetAsInteger(812);
        fat->Q_PesoRomaneios->Open();
        fat->Q_PesoTipoFrota->ParamByName("ID_PESAGEM")->SetAsInteger(812);
        fat->Q_PesoTipoFrota->Open();

        auto* v = CreateForm<TF_VerificaPeso>(Application, F_VerificaPeso);
        foto(v);

        auto* j = new TF_PesagemJustificativaDivergenciaCarregamento(v);
        TDadosJustificativa& d = j->dadosJustificativa;
        d.pesagem1 = fat->Q_Pesagem->FieldByName("PESO_LIQUIDO_PESAGEM")->AsFloat();
        d.pesagem2 = fat->Q_PesoRomaneios->FieldByName("PESO_TOTAL_EXPEDIDO")->AsFloat();
        d.diferenca = v->diferenca;
        d.limiteMaior = 50;
        d.limiteMenor = 30;
        d.strMensagem = "\"Diferença de peso maior que o limite permitido\"";
        j->memoJustificativa->SetText("Balança rodoviária recalibrada hoje às 6h; diferença conferida na doca 2.");
        foto(j);
        Free(j);
        Free(v);
        ui::FreeAndNil(F_Faturamento);
        qt_test::Pump();
        Application->OnException = nullptr;
    }
    {
        testing_db::TestDatabase db;
        db.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 10}, {"CODIGO_EMPRESA", 1}, {"DATA", "13/03/2024"}});
        db.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 1}, {"SEQUENCIAL_ROMANEIO", 10}, {"REENTREGA", 0}});
        for (int i = 1; i <= 3; ++i) {
            db.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", i}, {"SITUACAO", "P"}, {"FORMA_EMISSAO", 2}});
            db.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", i},
                                               {"NOTA_SAIDA", 1040 + i},
                                               {"SERIE", "1"},
                                               {"CODIGO_EMPRESA", 1},
                                               {"SEQUENCIAL_ROMANEIO", 10},
                                               {"SEQUENCIAL_PEDIDO", 1},
                                               {"ID_NOTA_FISCAL", i},
                                               {"ORIGEM", "A"},
                                               {"DATA_SAIDA", "13/03/2024"}});
        }
        auto* m = ui::CreateForm<TF_MensagemNossoNumero>(ui::Application);
        m->lblMensagem->SetCaption(
            "A faixa de nosso-número da conta corrente 12345-6(COBRANCA) acabou!\rNosso-Número: \r Atual  -> 101\r "
            "Limite -> 100\r\rEntre em contato com o Banco BANCO DO SUL, para obter uma nova faixa.");
        foto(m);
        ui::Free(m);
    }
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

        auto* detalhe = CreateForm<TF_Faturamento_Detalhe>(Application, F_Faturamento_Detalhe);
        detalhe->Q_Pedido->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(12);
        detalhe->Q_Pedido->Open();
        foto(detalhe, true);

        auto* consulta = CreateForm<TF_Faturamento_Consulta_Pedidos>(Application, F_Faturamento_Consulta_Pedidos);
        consulta->Q_Pedidos->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(12);
        consulta->Q_Pedidos->Open();
        foto(consulta, true);

        auto* antecipado = CreateForm<TF_FaturamentoAntecipadoContainer>(Application, F_FaturamentoAntecipadoContainer);
        antecipado->OnShow = nullptr;  // no workbench here: the company is written in
        antecipado->txtEmpresa->SetText("( 01) FRIGORIFICO UM");
        antecipado->edtDataInicial->SetDate(core::EncodeDate(2024, 3, 1));
        antecipado->edtDataFinal->SetDate(core::EncodeDate(2024, 3, 13));
        antecipado->edtNotaFiscal->SetValue(7001);
        antecipado->txtNotaFiscal->SetCaption("7001-13/03/2024");
        foto(antecipado, true);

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
        foto(documentos, true);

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
        foto(agrupar, true);
        F_Faturamento_Detalhe = nullptr;
        F_Faturamento_Consulta_Pedidos = nullptr;
        F_FaturamentoAntecipadoContainer = nullptr;
        F_DocumentosInconsistentes = nullptr;
        F_Faturamento_Agrupar_Romaneios = nullptr;
    }
    {
        // The hand-made invoices of load list 50: its remaining items, an item being
        // edited, and the load list's notes.
        testing_db::TestDatabase t;
        NotaManual(t);
        Application->OnException = [&](Component*, const std::exception& e) {
            std::fprintf(stderr, "error: %s\n", e.what());
            ++falhas;
        };
        auto* fat = CreateForm<TF_Faturamento>(Application, F_Faturamento);
        fat->Show();
        for (CheckBox* c : {fat->cbAptosFaturar, fat->cbFaturados, fat->cbAutorizados}) c->SetChecked(true);
        fat->B_Localiza->Click();
        if (!fat->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", db::Value(50))) {
            std::fprintf(stderr, "load list 50 not listed\n");
            ++falhas;
        }
        auto* gera = CreateForm<TF_Gera_Nota_Saida>(fat, F_Gera_Nota_Saida);
        foto(gera);
        auto* produto = CreateForm<TF_Gera_Nota_Saida_Produto>(gera, F_Gera_Nota_Saida_Produto);
        produto->MainTable = gera->Q_Item_Saida;
        gera->Q_Item_Saida->Append();
        gera->Q_Item_Saida->FieldByName("CODIGO_PRODUTO")->SetAsString("1010");
        produto->DBEdit1Exit(produto->DBEdit1);
        foto(produto, true);
        gera->Q_Item_Saida->Cancel();
        Free(gera);
        foto(F_Nota_Faturada);
        F_Nota_Faturada->Hide();
        ui::FreeAndNil(F_Faturamento);
        qt_test::Pump();
        Application->OnException = nullptr;
    }
    ui_qt::Uninstall();
    return falhas == 0 ? 0 : 1;
}
