// Renders the return windows as real windows (offscreen Qt) on the return of the tests
// (12.500 kg of rump steak and 3 boxes of sausage back from a butcher) and saves one PNG
// each into the folder given, to be looked at:
//   korva_returns_screenshots DIR
// Exits 1 when a window could not be shown or saved.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/core/Text.h"
#include "platform/db/Routines.h"
#include "platform/ui/Application.h"
#include "platform/ui_qt/QtUi.h"
#include "platform/ui_qt/tests/QtTestSupport.h"
#include "returns/orders/U_DevolucaoDigitacaoPedido.h"
#include "returns/orders/U_MotivoDevolucao.h"
#include "returns/orders/U_MotivoDevolucaoDetalhe.h"
#include "returns/orders/tests/Devolucao.h"
#include "platform/db/MemoryTable.h"
#include "returns/labels/U_DevolucaoExportacaoProdutosManual.h"
#include "returns/labels/U_ExportacaoProdutosExpedidos.h"
#include "returns/wizard/U_AprovacaoTituloPagarDetalhe.h"
#include "returns/wizard/U_DevolucaoMercadoriaAssistente.h"
#include "shell/GlobalListas.h"
#include "testing/db/DatabaseFixture.h"

// One test database, one order record and one clock serve the whole run, and the blocks below
// build on each other: the rows entered for one window stay in place for the next, so moving a
// block can take away data a later one needs. A failure is counted rather than ending the run at
// once, as long as it does not leave the try block as an exception.
int main(int argc, char** argv) {
    // The last argument 0 keeps a value already set in the environment, so the windows can be sent
    // to a real display for a look. It must come before the QApplication, which picks its platform
    // when it is constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string dir = argc > 1 ? argv[1] : ".";
    std::filesystem::create_directories(dir);
    QApplication app(argc, argv);
    if (!ui_qt::Install()) {
        std::fprintf(stderr, "renderer not installed\n");
        return 1;
    }
    int falhas = 0, n = 0;
    // Errors that arrive here are printed and counted, and the remaining windows are still
    // rendered; only the exit code tells of them at the end.
    ui::Application->OnException = [&](ui::Component*, const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        ++falhas;
    };
    // Pending events are worked off before the window is saved, so that changes made just before
    // the call are painted. The number goes up on each call, even when saving fails: a missing
    // picture leaves a gap, and a new call in the middle renumbers those after it.
    auto foto = [&](ui::Form& f, const char* nome) {
        qt_test::Pump();
        char prefixo[16];
        // Two digits keep the files in the order they were taken when sorted by name: the first is
        // 01-TF_DevolucaoDigitacaoPedido.png, the last
        // 14-TF_AprovacaoTituloPagarDetalhe-conta-corrente.png.
        std::snprintf(prefixo, sizeof prefixo, "%02d-", ++n);
        const std::string path = (std::filesystem::path(dir) / (prefixo + std::string(nome) + ".png")).string();
        if (ui_qt::SaveScreenshot(f, path)) std::printf("%s\n", path.c_str());
        else {
            std::fprintf(stderr, "not saved: %s\n", path.c_str());
            ++falhas;
        }
    };
    // The clock stands still at 13 March 2024, 10:00, so dates taken from it are the same on every
    // run. The dates entered below are chosen around it, such as the delivery two days later and
    // the boxes produced five days earlier.
    core::SetClock([] { return core::EncodeDateTime(2024, 3, 13, 10, 0, 0); });
    try {
        // Declared first in the block, the database is destroyed last, after the record and the
        // windows that were created later.
        testing_db::TestDatabase t;
        t.Database().Session().SetCompany(db::Value(1));
        devolucao_teste::Cadastros(t, core::UpperCase(core::Trim(t.Scalar("SELECT USER FROM DUAL").Text())));
        const devolucao::TContextoDevolucao contexto = devolucao_teste::Devolucao("R");
        devolucao::TPedidoDevolucao registro(nullptr, contexto);
        LimpaClausulaIn(0);
        registro.Abre(50);
        // The butcher's situation and an agent who may give a promotional discount.
        t.Exec("UPDATE KORVA_VEN.CLIENTE SET LIMITE_CREDITO = 10000, LIMITE_PEDIDO = 3000 WHERE CODIGO_CLIENTE = 10");
        // Of this title 1500 is still open (2000 less 500 received), against the credit limit of
        // 10000 just given to the same client.
        t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 1}, {"CODIGO_CLIENTE", 10}, {"VALOR", 2000},
                                              {"VALOR_RECEBIDO", 500}});
        // An UPDATE that matches no row raises no error, so agent 5, like client 10 above, must
        // already be there from the master data, or the setting is silently lost.
        t.Exec("UPDATE KORVA_FIN.REPRESENTANTE SET DESCONTO_PROMOCIONAL = 1 WHERE CODIGO_REPRESENTANTE = 5");
        {
            TF_DevolucaoDigitacaoPedido f(ui::Application, registro, contexto);
            // The window and this function work on the same query: the values set through p below
            // land in the record the window is editing.
            f.MainTable = registro.Q_Pedido;
            registro.Q_Pedido->Insert();
            // Shown first: a new order of a clerk who is no agent starts without one.
            f.Show();
            db::Query& p = *registro.Q_Pedido;
            // Codes and their descriptions are written side by side by hand. Whoever changes a
            // code here must change the name next to it too.
            p.FieldByName("CODIGO_REPRESENTANTE")->SetAsInteger(5);
            p.FieldByName("NOME_FANTASIA_REPRESENTANTE")->SetAsString("JOAO");
            p.FieldByName("CODIGO_CLIENTE")->SetAsInteger(10);
            p.FieldByName("NOME_FANTASIA_CLIENTE")->SetAsString("BOM CORTE");
            p.FieldByName("RAZAO_SOCIAL")->SetAsString("FRIGORIFICO SERRANO LTDA");
            p.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(1);
            p.FieldByName("DESCRICAO_CATEGORIA")->SetAsString("VENDA");
            p.FieldByName("SEQUENCIAL_REGIAO_VENDA")->SetAsInteger(4);
            p.FieldByName("REGIAO_VENDA")->SetAsString("SERRA GAUCHA");
            p.FieldByName("SEQUENCIAL_TABELA_PRECO")->SetAsInteger(2);
            p.FieldByName("DESCRICAO_TABELA_PRECO")->SetAsString("TABELA SERRA");
            p.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->SetAsInteger(3);
            p.FieldByName("DESCRICAO_CONDICAO_PAGAMENTO")->SetAsString("28 DIAS");
            p.FieldByName("SEQUENCIAL_SITUACAO_CLIENTE")->SetAsInteger(1);
            p.FieldByName("ID_ESPECIE_COBRANCA")->SetAsInteger(7);
            p.FieldByName("DESCRICAO_ESPECIE_COBRANCA")->SetAsString("BOLETO");
            p.FieldByName("OBSERVACAO")->SetAsString("DEVOLUCAO 900 - REFATURAMENTO");
            f.dbCliente->OnExit(f.dbCliente);  // the client's situation
            f.b_adiciona->Click();
            f.mmObsRomaneio->SetText("ENTREGAR PELA MANHA");
            foto(f, "TF_DevolucaoDigitacaoPedido");
            // Leaving the agent prepares the discount page.
            f.dbRepresentante->OnExit(f.dbRepresentante);
            f.cbDataEntrega->SetChecked(true);
            p.FieldByName("DATA_ENTREGA")->SetAsDateTime(core::EncodeDate(2024, 3, 15));
            p.FieldByName("DESCONTO_PROMOCIONAL")->SetAsFloat(2.5);
            f.PageControl1->SetActivePage(f.tsDescontos);
            foto(f, "TF_DevolucaoDigitacaoPedido-descontos");
            f.Hide();
        }
        t.Insert("KORVA_VEN.SETOR_OCORRENCIA_DEVOLUCAO", {{"ID_SETOR_OCORRENCIA_DEVOLUCAO", 1}, {"DESCRICAO", "TRANSPORTE"}});
        t.Insert("KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA", {{"ID_MOTIVO_DEVOLUCAO_VENDA", 1}, {"DESCRICAO", "AVARIA NA ENTREGA"},
                                                     {"QUEBRA_PESO", 0}, {"CONFIRMAR_MOTIVO", 1}, {"ATIVO", 1},
                                                     {"ID_SETOR_OCORRENCIA_DEVOLUCAO", 1}});
        // The second reason has the opposite flags and no sector, so the list shows both cases.
        t.Insert("KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA", {{"ID_MOTIVO_DEVOLUCAO_VENDA", 2}, {"DESCRICAO", "QUEBRA DE PESO"},
                                                     {"QUEBRA_PESO", 1}, {"CONFIRMAR_MOTIVO", 0}, {"ATIVO", 1}});
        TF_MotivoDevolucao l(ui::Application);
        l.Show();
        foto(l, "TF_MotivoDevolucao");
        TF_MotivoDevolucaoDetalhe& d = *l.Editor();
        // The editor gets the list's own query, so it shows the row the list stands on; First
        // below decides which one that is.
        d.MainTable = l.Q_MotivoDevolucao;
        l.Q_MotivoDevolucao->First();
        d.Show();
        foto(d, "TF_MotivoDevolucaoDetalhe");
        d.Hide();
        l.Hide();

        // The wizard of a re-invoicing: the reason, the update, the boxes and the last choice.
        devolucao_teste::PedidoGravado(t, 50);
        // Order 50 is the one goods come back from and 52 the one that takes them over; both
        // numbers are used again in the export windows.
        devolucao_teste::PedidoGravado(t, 52);
        t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 501}, {"SEQUENCIAL_PEDIDO", 50},
                                           {"SEQUENCIAL_PRODUTO", 101}, {"QUANTIDADE", 40}, {"DESCONTO", 3},
                                           {"QUANTIDADE_DEVOLVIDA", 12.5}, {"TIPO_DEVOLUCAO", "R"},
                                           {"CODIGO_MOTIVO_DEVOLUCAO", 1}});
        t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 502}, {"SEQUENCIAL_PEDIDO", 50},
                                           {"SEQUENCIAL_PRODUTO", 102}, {"QUANTIDADE", 30}});
        // Order 52 has the same two products as order 50, but in the returned quantities: 12.5
        // instead of 40, and 3 instead of 30.
        t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 521}, {"SEQUENCIAL_PEDIDO", 52},
                                           {"SEQUENCIAL_PRODUTO", 101}, {"QUANTIDADE", 12.5}});
        t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 522}, {"SEQUENCIAL_PEDIDO", 52},
                                           {"SEQUENCIAL_PRODUTO", 102}, {"QUANTIDADE", 3}});
        // Boxes 1 to 4 belong to item 501 and product 101, boxes 5 and 6 to item 502 and product
        // 102; the two conditions must agree. Box 1 becomes lot 5001, number 000050000101, weight
        // 10.125, and box 6 weighs 10.75. A counter above 9 would make the box number one digit
        // longer.
        for (int c = 1; c <= 6; ++c)
            t.Insert("KORVA_VEN.ITEM_PEDIDO_LOTE",
                     {{"ID_ITEM_PEDIDO_LOTE", 5000 + c}, {"SEQUENCIAL_ITEM_PEDIDO", c <= 4 ? 501 : 502},
                      {"SEQUENCIAL_PRODUTO", c <= 4 ? 101 : 102}, {"NUMERO_CAIXA", "00005000010" + std::to_string(c)},
                      {"PESO", 10.0 + c * 0.125}, {"QUANTIDADE", 1}, {"DATA_PRODUCAO", "08/03/2024"}});
        TContextoAssistente ca;
        ca.devolucao = contexto;
        ca.tipo = 1;
        ca.abrangencia = 1;
        {
            TF_DevolucaoMercadoriaAssistente w(ui::Application, ca);
            w.Show();
            // The value 1 is the key of a reason entered above. Setting it from code does not
            // leave the field, so the exit handler is run by hand afterwards.
            w.CurrencyEdit1->SetValue(1);
            w.CurrencyEdit1->OnExit(w.CurrencyEdit1);
            foto(w, "TF_DevolucaoMercadoriaAssistente-motivo");
            // This step goes through the button and thus the wizard's own code. The later pages
            // are switched directly on the notebook, without the buttons that would normally lead
            // there.
            w.Avancar6->Click();
            foto(w, "TF_DevolucaoMercadoriaAssistente-atualiza");
            w.Notebook1->SetActivePage(w.Pagina8);
            foto(w, "TF_DevolucaoMercadoriaAssistente-caixas");
            w.Notebook1->SetActivePage(w.Pagina9);
            foto(w, "TF_DevolucaoMercadoriaAssistente-instrucao-titulo");
            w.Notebook1->SetActivePage(w.Pagina11);
            foto(w, "TF_DevolucaoMercadoriaAssistente-escolha");
            w.Hide();
        }
        {
            TF_ExportacaoProdutosExpedidos w(ui::Application);
            // The mode and both orders are set before the window is shown; the exit handlers of
            // the two item fields run only after that, and the click into the grid comes last.
            w.executandoDevolucao = true;
            w.nedtPedOrigem->SetValue(50);
            w.nedtPedDestino->SetValue(52);
            w.Show();
            w.Edt_ItemOrigemExit(w.Edt_ItemOrigem);
            w.Edt_ItemDestinoExit(w.Edt_ItemDestino);
            w.grdOrigem->UserClickCell(1, w.grdOrigem->Columns(0));
            foto(w, "TF_ExportacaoProdutosExpedidos");
            w.Hide();
        }
        {
            // The list is kept outside the window, so it is emptied first and filled with order 52
            // before the window is created; otherwise entries left from earlier would remain
            // beside it.
            LimpaClausulaIn(0);
            InsereClausulaIn(0, Variant(std::int64_t(52)));
            TF_DevolucaoExportacaoProdutosManual w(ui::Application);
            w.Show();
            foto(w, "TF_DevolucaoExportacaoProdutosManual");
            w.Hide();
        }
        {
            t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 7}, {"NUMERO_TITULO", "7001-1"},
                                                  {"CODIGO_EMPRESA", 1}, {"CODIGO_REPRESENTANTE", 5}, {"VALOR", 1236.00}});
            // This row ties title 7 to order 50, the same order the commission entries below refer
            // to.
            t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 7}, {"SEQUENCIAL_PEDIDO", 50}});
            t.Insert("KORVA_FIN.INSTRUCAO_COBRANCA", {{"CODIGO_INSTRUCAO_COBRANCA", 11}, {"DESCRICAO", "ABATIMENTO"}});
            t.Insert("KORVA_FIN.INSTRUCAO_TITULO", {{"SEQUENCIAL_INSTRUCAO_RECEBER", 1}, {"CODIGO_INSTRUCAO_COBRANCA", 11},
                                                    {"SEQUENCIAL_TITULO_RECEBER", 7}, {"DATA", "13/03/2024"},
                                                    {"USUARIO_CRIACAO", "ANA"}, {"COMPLEMENTO", "7,09"},
                                                    {"OBSERVACAO", "DEVOLUCAO 900"}});
            t.Insert("KORVA_FIN.ESPECIE_COMISSAO", {{"ID_ESPECIE_COMISSAO", 1}, {"DESCRICAO", "VENDA"}, {"OPERACAO", "C"}});
            t.Insert("KORVA_FIN.ESPECIE_COMISSAO", {{"ID_ESPECIE_COMISSAO", 2}, {"DESCRICAO", "ESTORNO"}, {"OPERACAO", "D"}});
            t.Insert("KORVA_FIN.CONTA_CORRENTE_AGENTE", {{"ID_CONTA_CORRENTE_AGENTE", 1}, {"SEQUENCIAL_PEDIDO", 50},
                                                         {"ID_ESPECIE_COMISSAO", 1}, {"OPERACAO", "C"}, {"VALOR_BASE", 1200},
                                                         {"ALIQUOTA_COMISSAO", 3}, {"VALOR_COMISSAO", 36},
                                                         {"DATA_CRIACAO", "13/03/2024"}, {"USUARIO", "ANA"},
                                                         {"DOCUMENTO", "7001"}});
            // The commission is 3 percent of the base: 1200 gives 36 on the credit entry, and
            // 236.33 gives 7.0899, rounded to 7.09, on this debit. The instruction above carries
            // the same 7,09 as text, so the amounts have to be changed together.
            t.Insert("KORVA_FIN.CONTA_CORRENTE_AGENTE", {{"ID_CONTA_CORRENTE_AGENTE", 2}, {"SEQUENCIAL_PEDIDO", 50},
                                                         {"ID_ESPECIE_COMISSAO", 2}, {"OPERACAO", "D"}, {"VALOR_BASE", 236.33},
                                                         {"ALIQUOTA_COMISSAO", 3}, {"VALOR_COMISSAO", 7.09},
                                                         {"DATA_CRIACAO", "14/03/2024"}, {"USUARIO", "ANA"},
                                                         {"DOCUMENTO", "DEV 900"}});
            // The 7 is the key of the title entered above.
            TF_AprovacaoTituloPagarDetalhe w(ui::Application, {7, 1, 0});
            w.Show();
            foto(w, "TF_AprovacaoTituloPagarDetalhe");
            w.PageControl1->SetActivePage(w.tsItens);
            foto(w, "TF_AprovacaoTituloPagarDetalhe-itens");
            w.PageControl1->SetActivePage(w.tsContaCorrente);
            foto(w, "TF_AprovacaoTituloPagarDetalhe-conta-corrente");
            w.Hide();
        }
    } catch (const std::exception& e) {
        // An exception that gets here ends the run of pictures: the windows after it are not
        // rendered, and it counts as one failure.
        std::fprintf(stderr, "error: %s\n", e.what());
        ++falhas;
    }
    // The count is reduced to 0 or 1 because an exit status keeps only its low eight bits on POSIX
    // systems, where 256 failures would read as success.
    return falhas == 0 ? 0 : 1;
}
