// Saving an order header: the rules of the table refuse in their order with their own number,
// message and kind, the first refusal wins, and what the rules wrote before it (reservation,
// lookup rows, distribution rows) goes back with the save, through the order form as well.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "orders/pedido/GravacaoPedido.h"
#include "orders/pedido/ContextoDaLista.h"
#include "orders/lista/U_DigitacaoPedido.h"
#include "orders/pedido/U_DigitacaoPedidoDetalhe.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/db/Routines.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

// Company 1 in region mode; agent 3 (entity 300) and customer 5 (entity 500, a legal
// person of São Paulo in region 1) linked; category 10, price table 20 ("UN"),
// condition 30D and species 1 (boleto) open to them, so a complete header saves.
class GravacaoPedido : public ::testing::Test {
public:
    // Declared first, so it is destroyed last: the robot and any order form still held go before
    // the database they work against.
    testing_db::TestDatabase t;
    uitest::Robot robot;
    std::vector<std::string> consultados;  // CNPJs the fake lookup was asked for
    // Read through this at each call, so a test can change it between saves without opening the
    // list again. The value 99 makes the fake throw instead of answering.
    int resposta = 0;                      // what the fake lookup answers

    // Seeds a state in which every rule passes. The refusal cases each break a small part of it,
    // so a row added or changed here can alter which rule refuses first in many of them.
    void SetUp() override {
        t.Database().Session().SetCompany(db::Value(1));
        // The clock stands at Wednesday 13/03/2024, 10:00. The lookup's file name (13032024), the
        // SUFRAMA that expired on 12/03, the delivery limits and the six days of the reminder are
        // all worked out from it.
        robot.SetNow(core::EncodeDate(2024, 3, 13) + core::EncodeTime(10, 0, 0));
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO UM"}});
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1},
                                          {"FILTRO_DIGITACAO_PEDIDO", "R"},
                                          {"FILTRO_CATEGORIA_PEDIDO", 0},
                                          {"FRETE_PADRAO", 0}});
        // The user name is read from the database, so the row belongs to whoever the test session
        // is connected as. Both permissions start at 1; cases 8 and 18 each switch one of them
        // off.
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 1},
                                          {"USERNAME", t.Scalar("SELECT USER FROM DUAL").Text()},
                                          {"VISUALIZAR_PEDIDOS", 1},
                                          {"VISUALIZAR_REGIOES", 1}});
        t.Insert("KORVA_FIN.CIDADE", {{"CODIGO_CIDADE", 1}, {"NOME", "SAO PAULO"}, {"UF", "SP"},
                                      {"CODIGO_MUNICIPIO_IBGE", 3550308}});
        // Left without an IBGE code on purpose: case 5 moves the customer to this city through CEP
        // 07010-000 and expects the city to be refused by number and name.
        t.Insert("KORVA_FIN.CIDADE", {{"CODIGO_CIDADE", 2}, {"NOME", "GUARULHOS"}, {"UF", "SP"}});
        t.Insert("KORVA_FIN.CEP", {{"CEP", "01001-000"}, {"CODIGO_CIDADE", 1}});
        t.Insert("KORVA_FIN.CEP", {{"CEP", "07010-000"}, {"CODIGO_CIDADE", 2}});
        t.Insert("KORVA_MAT.ESTADO", {{"UF", "SP"}, {"NOME", "SAO PAULO"}, {"CODIGO_REGIAO_UF", 3}});
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 30}, {"CODIGO_ENTIDADE", 300}, {"NOME", "AGENTE TRES"},
                                        {"CEP", "01001-000"}});
        // The agent's and the customer's rows link to their entities by ID_ENTIDADE (30 and 50),
        // while the order header carries CODIGO_ENTIDADE (300 and 500). Statements that change an
        // entity use the id, and messages such as that of case 20 show the code.
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 50}, {"CODIGO_ENTIDADE", 500}, {"NOME", "MERCADO CINCO"},
                                        {"CEP", "01001-000"}});
        t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 3}, {"ID_ENTIDADE", 30},
                                             {"NOME_FANTASIA", "AGENTE TRES"}});
        // The customer has a CEP of its own beside the entity's. They start equal but feed
        // different rules: case 4 spoils the entity's, case 5 the customer's.
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 5},
                                       {"ID_ENTIDADE", 50},
                                       {"RAZAO_SOCIAL", "MERCADO CINCO LTDA"},
                                       {"CGC", "11222333000181"},
                                       {"UF", "SP"},
                                       {"CEP", "01001-000"},
                                       {"TIPO_PESSOA", "J"},
                                       {"SEQUENCIAL_SITUACAO_CLIENTE", 1},
                                       {"SEQUENCIAL_REGIAO_VENDA", 1}});
        t.Insert("KORVA_FIN.CLIENTE_REPRESENTANTE", {{"CODIGO_CLIENTE", 5}, {"CODIGO_REPRESENTANTE", 3}});
        // Sector 4 is stored here alone; a saved order that shows sector 4 got it from the
        // customer's region, since the test header sets neither.
        t.Insert("KORVA_FIN.REGIAO_VENDA", {{"CODIGO_REGIAO_VENDA", 1}, {"DESCRICAO", "CAPITAL"},
                                            {"SEQUENCIAL_SETOR_VENDA", 4}});
        t.Insert("KORVA_FIN.REGIAO_REPRESENTANTE", {{"CODIGO_REGIAO_VENDA", 1}, {"CODIGO_REPRESENTANTE", 3}});
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 10}, {"DESCRICAO", "VENDA"},
                                                {"ATIVA", 1}});
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE",
                 {{"SEQUENCIAL_CATEGORIA_PEDIDO", 10}, {"CODIGO_REPRESENTANTE", 3}});
        t.Insert("KORVA_VEN.TABELA_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 20}, {"DESCRICAO", "TABELA SUL"},
                                            {"CODIGO_EMPRESA", 1}, {"TIPO_PRECO", "UN"}});
        t.Insert("KORVA_VEN.TABELA_PRECO_REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 3}, {"SEQUENCIAL_TABELA_PRECO", 20}});
        // The links use the sequence 7, but the header is filled with the code 30D, so the save
        // has to find the row from the code.
        t.Insert("KORVA_VEN.CONDICAO_PAGAMENTO", {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 7},
                                                  {"CODIGO_CONDICAO_PAGAMENTO", "30D"}, {"DESCRICAO", "30 DIAS"}});
        t.Insert("KORVA_VEN.PARCELA_CONDICAO", {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 7}, {"PARCELA", 1}});
        t.Insert("KORVA_FIN.CONDICAO_SITUACAO", {{"SEQUENCIAL_SITUACAO_CLIENTE", 1}, {"SEQUENCIAL_CONDICAO_PAGAMENTO", 7}});
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 1}, {"DESCRICAO", "BOLETO"}, {"TIPO", "BO"}});
        // A second species open to the same agent. Case 17 removes species 1 and leaves this one,
        // so the agent still has a species and the refusal is about the one on the header; case 18
        // opens the region to this one alone.
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 2}, {"DESCRICAO", "CARTAO"}, {"TIPO", "CT"}});
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA_REPRES", {{"CODIGO_REPRESENTANTE", 3}, {"ID_ESPECIE_COBRANCA", 1}});
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA_REPRES", {{"CODIGO_REPRESENTANTE", 3}, {"ID_ESPECIE_COBRANCA", 2}});
    }

    // The order form was built on the list and works on its MainTable, so it has to be destroyed
    // before the list is freed. The list hangs on a global pointer, which FreeAndNil clears so
    // that the next test starts without it.
    void TearDown() override {
        detalhe.reset();
        ui::FreeAndNil(F_DigitacaoPedido);
    }

    // Null until Abre builds it, and owned here; the tests hold plain references, valid until
    // TearDown.
    std::unique_ptr<TF_DigitacaoPedidoDetalhe> detalhe;

    // The list with the fake lookup, and an order form on its MainTable.
    TF_DigitacaoPedidoDetalhe& Abre() {
        // The statements that prepare a case run before this point where the list must open on
        // them. Campo and NovoCabecalho go through the global form created here, so neither works
        // before Abre.
        ui::CreateForm<TF_DigitacaoPedido>(ui::Application, F_DigitacaoPedido);
        F_DigitacaoPedido->Show();
        F_DigitacaoPedido->Pesquisa();
        // Replaces the taxpayer lookup with one that answers from the fixture, so no test reaches
        // the network. It captures this, which outlives the list because TearDown frees the form.
        F_DigitacaoPedido->consultaCadastro = [this](const std::string& cnpj, const std::string&, double) {
            // Recorded before the throw below, so a lookup that fails still counts as asked; the
            // case "erro ao perguntar" expects one question and no occurrence.
            consultados.push_back(cnpj);
            if (resposta == 99) throw std::runtime_error("connection refused");
            // The XML is the same for every answer, so differences between cases come from the
            // numeric result and not from the text.
            return pedidos::RespostaCadastro{resposta, "<retCons><cStat>111</cStat></retCons>"};
        };
        detalhe = std::make_unique<TF_DigitacaoPedidoDetalhe>(
            F_DigitacaoPedido, pedidos::ContextoDaLista(*F_DigitacaoPedido, TF_DigitacaoPedidoDetalhe::ContextoDaEmpresa(1, false)));
        // List and order form share one dataset: what a test writes through Campo is what the form
        // saves, and the dataset's state after a refusal can be read from the list.
        detalhe->MainTable = F_DigitacaoPedido->MainTable;
        return *detalhe;
    }

    // The order form shares this table, so there is no second copy of the header to keep in step.
    db::Field* Campo(const char* nome) { return F_DigitacaoPedido->MainTable->FieldByName(nome); }

    // A new order with a complete header, as the form leaves it.
    void NovoCabecalho() {
        // The insert already gives the order its SEQUENCIAL_PEDIDO, which is why tests can read
        // the number before saving.
        F_DigitacaoPedido->MainTable->Insert();
        Campo("CODIGO_REPRESENTANTE")->SetAsInteger(3);
        // Agent and customer are each given twice, as their own code and as their entity's code,
        // and both must name the same person: agent 3 is entity 300, customer 5 is entity 500.
        Campo("CODIGO_ENTIDADE_REPRESENTANTE")->SetAsInteger(300);
        Campo("CODIGO_CLIENTE")->SetAsInteger(5);
        Campo("CODIGO_ENTIDADE_CLIENTE")->SetAsInteger(500);
        Campo("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(10);
        Campo("SEQUENCIAL_TABELA_PRECO")->SetAsInteger(20);
        Campo("CODIGO_CONDICAO_PAGAMENTO")->SetAsString("30D");
        Campo("ID_ESPECIE_COBRANCA")->SetAsInteger(1);
        // Must agree with the species just set: species 1 is stored with type BO.
        Campo("TIPO_ESPECIE_COBRANCA")->SetAsString("BO");
    }

    // The form's save; false when it was refused (the header stays in edit).
    static bool Grava(TF_DigitacaoPedidoDetalhe& d) {
        // EAbort is the one exception turned into false. Any other leaves this method and fails
        // the test, so a database error can't pass for a refusal.
        try {
            d.Grava();
            return true;
        } catch (const core::EAbort&) {
            return false;
        }
    }

    // Reads one value as text whatever type the driver returns, so one comparison can cover
    // strings, numbers and blobs. A null comes back as "<nulo>", which shows plainly in a failed
    // comparison.
    std::string Texto(const std::string& sql) {
        const db::Value v = t.Scalar(sql);
        if (v.IsText()) return v.Text();
        // Blob bytes are taken as they are, with no change of character set.
        if (v.IsBlob()) return std::string(v.Bytes().begin(), v.Bytes().end());
        if (v.IsInteger()) return std::to_string(v.Integer());
        // At most four decimals, with trailing zeros dropped and the format's decimal comma: a
        // stored 2.5 reads "2,5" and 0.75 reads "0,75".
        if (v.IsFloat()) return core::FormatFloat("0.####", v.Float());
        return "<nulo>";
    }

    // A count may arrive as an integer or as a floating number, so both are accepted and narrowed
    // to int.
    int Conta(const std::string& sql) {
        db::Value v = t.Scalar(sql);
        return v.IsInteger() ? static_cast<int>(v.Integer()) : static_cast<int>(v.Float());
    }
};

using Ajuste = std::function<void(GravacaoPedido&, TF_DigitacaoPedidoDetalhe&)>;
// For the cases that are broken by SQL alone and save the complete header as it stands.
const Ajuste nada = [](GravacaoPedido&, TF_DigitacaoPedidoDetalhe&) {};

// One refusal of the table: what to break, and the message box the clerk should get for it.
struct Recusa {
    // Must begin with the rule's number, because the test takes the expected rule from it with
    // std::stoi: "11 cliente bloqueado vence a 12" gives 11. The rest is free text for the failure
    // report.
    const char* nome;
    std::vector<std::string> antes;  // statements run before the list opens
    // Runs after NovoCabecalho, so what it sets replaces the complete header's values.
    Ajuste ajuste;                   // header and form changes before the save
    ui::TMsgDlgType tipo;
    // Compared in full, so double spaces, trailing blanks and \r versus \r\n are part of what is
    // expected.
    const char* mensagem;
    bool mensagemDaRotina = false;  // the rule's routine shows the message itself
};

// In the order of the rules, with one or more cases for a number. Each case has to leave the
// earlier rules satisfied, otherwise one of them refuses first and the number doesn't match. Where
// two rules are broken at once, as in the blocked customer who also lost the agent, the case shows
// that the lower number wins.
const Recusa kRecusas[] = {
        {"1 categoria desativada", {"UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET ATIVA = 0"}, nada, ui::mtError,
         "Atenção! Esta categoria está desativada!", true},
        {"4 entidade sem CEP", {"UPDATE KORVA_VEN.ENTIDADE SET CEP = NULL WHERE ID_ENTIDADE = 50"}, nada, ui::mtWarning,
         "Verifique o cadastro de entidade!\rCEP da entidade do cliente não informado!"},
        {"4 CEP sem cidade", {"UPDATE KORVA_VEN.ENTIDADE SET CEP = '99999-999' WHERE ID_ENTIDADE = 50"}, nada,
         ui::mtWarning,
         "Verifique o cadastro de CEP!\rCidade não informada para o CEP da entidade do cliente!\rCEP: 99999-999"},
        {"5 cidade do cliente sem IBGE", {"UPDATE KORVA_VEN.CLIENTE SET CEP = '07010-000'"}, nada, ui::mtWarning,
         "Verifique o cadastro de cidade!\rCódigo do município no IBGE não informado!\rCidade: 2 - GUARULHOS"},
        {"6 cliente sem região", {"UPDATE KORVA_VEN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = NULL"}, nada,
         ui::mtInformation,
         " Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o cliente ou informe uma "
         "região \r na tela de seleção de pedidos."},
        {"7 número reservado sem série", {},
         [](GravacaoPedido& g, TF_DigitacaoPedidoDetalhe& d) {
             d.pnlNumeroReservado->SetVisible(true);
             // The series is left empty, which is the whole point of this case.
             g.Campo("NUMERO_RESERVADO_NOTA")->SetAsInteger(123);
         },
         ui::mtWarning,
         "O Campo Número Nota  Fiscal Reservado foi preenchido e o campo série está vazio! Por Favor Verifique!"},
        {"7 número reservado de outro pedido",
         {"INSERT INTO KORVA_MAT.INUTILIZACAO_NFE (ID_INUTILIZACAO_NFE, SERIE, NUMERO_INICIAL, NUMERO_FINAL, MOTIVO, "
          "SEQUENCIAL_PEDIDO) VALUES (900, '1', 123, 123, 'Numeração Reservada para o Pedido 999', 999)"},
         [](GravacaoPedido& g, TF_DigitacaoPedidoDetalhe& d) {
             d.pnlNumeroReservado->SetVisible(true);
             // Number 123 in series 1 falls inside the range 123 to 123 that row 900 holds for
             // order 999, so this new order finds it taken by another.
             g.Campo("NUMERO_RESERVADO_NOTA")->SetAsInteger(123);
             g.Campo("SERIE_RESERVADO_NOTA")->SetAsString("1");
         },
         ui::mtWarning,
         "Numeração de Nota Fiscal Reservada não permitida! Numeração Reservada para o Pedido 999! Verifique!"},
        {"8 região fora das do usuário", {"UPDATE KORVA_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = 0"}, nada, ui::mtError,
         "Região de Venda não permitida para o usuário! "},
        {"9 modo equipe sem equipe", {"UPDATE KORVA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'E'"}, nada,
         ui::mtInformation, "Atenção! É Obrigatório informar a Equipe de Venda. Por favor verifique."},
        // Blocked and no longer the agent's: only the block is reported.
        {"11 cliente bloqueado vence a 12",
         {"INSERT INTO KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) VALUES "
          "(1, 5, TO_DATE('2024-03-01', 'YYYY-MM-DD'), 'B')",
          "DELETE FROM KORVA_FIN.CLIENTE_REPRESENTANTE"},
         nada, ui::mtError, "Não é possível realizar esta operação com um Cliente Bloqueado!"},
        {"11 o último registro do dia decide",
         {"INSERT INTO KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) VALUES "
          "(2, 5, TO_DATE('2024-03-01', 'YYYY-MM-DD'), 'B')",
          "INSERT INTO KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) VALUES "
          "(1, 5, TO_DATE('2024-03-01', 'YYYY-MM-DD'), 'D')"},
         nada, ui::mtError, "Não é possível realizar esta operação com um Cliente Bloqueado!"},
        {"12 cliente de outro agente", {"DELETE FROM KORVA_FIN.CLIENTE_REPRESENTANTE"}, nada, ui::mtError,
         "Esse Cliente não é deste Representante!"},
        {"14 tabela bloqueada",
         {"INSERT INTO KORVA_VEN.OCORRENCIA_TABELA_PRECO VALUES (20, TO_DATE('2024-02-01', 'YYYY-MM-DD'), 'B')"}, nada,
         ui::mtError, "Não é possível realizar esta operação com uma Tabela Bloqueada!"},
        {"15 tabela de ninguém", {"DELETE FROM KORVA_VEN.TABELA_PRECO_REPRESENTANTE"}, nada, ui::mtWarning,
         "Essa Tabela de Preço não pertence a este Representante!"},
        {"16 condição fora da situação", {"DELETE FROM KORVA_FIN.CONDICAO_SITUACAO"}, nada, ui::mtError,
         "Esta Condição de Pagamento não é autorizada para este Cliente!"},
        {"16 condição fora da tabela", {"UPDATE KORVA_VEN.TABELA_PRECO SET TIPO_PRECO = 'CA'"}, nada, ui::mtWarning,
         "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"},
        {"17 espécie que não é do agente", {"DELETE FROM KORVA_FIN.ESPECIE_COBRANCA_REPRES WHERE ID_ESPECIE_COBRANCA = 1"},
         nada, ui::mtError,
         "Essa Espécie Cobrança não é desse Representante ou não permitida para a Condição de Pagamento!"},
        {"17 espécie que não é do cliente", {},
         [](GravacaoPedido&, TF_DigitacaoPedidoDetalhe& d) { d.especie_pagamento_cliente = 1; }, ui::mtError,
         "Essa Espécie Cobrança não é autorizada para este Cliente ou não permitida para a Condição de Pagamento!"},
        {"18 espécie fora da região",
         {"INSERT INTO KORVA_FIN.REGIAO_ESPECIE_COBRANCA (CODIGO_REGIAO_VENDA, ID_ESPECIE_COBRANCA) VALUES (1, 2)"}, nada,
         ui::mtError, "Espécie de Cobrança não permitida para esta Região de Venda! "},
        {"18 agente fora da região", {"DELETE FROM KORVA_FIN.REGIAO_REPRESENTANTE"}, nada, ui::mtInformation,
         "Este agente não é permitido para a região do cliente!"},
        {"18 região que o usuário não vê", {"UPDATE KORVA_RH.FUNCIONARIO SET VISUALIZAR_REGIOES = 0"}, nada,
         ui::mtInformation,
         "Região de Venda não permitida para o usuário!\rUsuário sem permissão de visualizar todas as regiões de "
         "venda"},
        {"19 categoria de outro agente", {"DELETE FROM KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE"}, nada,
         ui::mtInformation,
         "Categoria de Pedido inválida para o Agente ou não permitida para a empresa do  Pedido!"},
        {"19 filtro fora de 0 a 3", {"UPDATE KORVA_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = 7"}, nada,
         ui::mtInformation,
         "Categoria de Pedido inválida para o Agente/Cliente! ou não permitida para a empresa do  Pedido!"},
        {"20 retorno de terceiro sem almoxarifado",
         {"UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET RETORNO_BENEF_TERCEIRO = 1"}, nada, ui::mtError,
         "Não existe almoxarifado cadastrado com o tipo 'Estoque de Terceiro' para o terceiro 500 - MERCADO CINCO"},
        {"22 limite por pedido", {"UPDATE KORVA_VEN.CLIENTE SET LIMITE_PEDIDO = 99.99"},
         [](GravacaoPedido& g, TF_DigitacaoPedidoDetalhe&) { g.Campo("VALOR_TOTAL")->SetAsFloat(100); }, ui::mtWarning,
         "Valor do Pedido Ultrapassou o limite por pedido do Cliente !"},
        {"23 desconto promocional acima do máximo", {},
         [](GravacaoPedido& g, TF_DigitacaoPedidoDetalhe& d) {
             d.promocional_ate = 5;
             // Just above the maximum of 5, so a comparison that rounded to two or three decimals
             // would let it through.
             g.Campo("DESCONTO_PROMOCIONAL")->SetAsFloat(5.0001);
         },
         ui::mtError, "O desconto promocional informado é maior que o desconto promocional máximo permitido."},
        {"25 seção de outro cliente",
         {"INSERT INTO KORVA_VEN.SECAO_COMERCIAL_CLIENTE (CODIGO_CLIENTE, ID_SECAO_COMERCIAL) VALUES (5, 1)"},
         [](GravacaoPedido& g, TF_DigitacaoPedidoDetalhe&) { g.Campo("ID_SECAO_COMERCIAL")->SetAsInteger(2); },
         ui::mtError, "Seção inválida para o cliente informado !"},
        {"26 SUFRAMA vencida ontem",
         {"UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET VALIDA_SUFRAMA = 1",
          "UPDATE KORVA_VEN.CLIENTE SET SUFRAMA = '200100123', DATA_VALIDADE_SUFRAMA = TO_DATE('2024-03-12', "
          "'YYYY-MM-DD')"},
         nada, ui::mtError,
         "A data de validade SUFRAMA deste cliente venceu dia 12/03/2024!\r\nAtualize o cadastro do Cliente ou escolha "
         "outra Categoria de Pedido que não valide clientes suframa."},
        {"33 nota de devolução exigida", {},
         [](GravacaoPedido&, TF_DigitacaoPedidoDetalhe& d) { d.pnlNotaDevolucao->SetVisible(true); }, ui::mtError,
         "Atenção! Categoria utilizada exige que a nota de devolução seja informada! Por Favor verifique!"},
        {"36 data de entrega exigida", {"UPDATE KORVA_VEN.PARAMETROS SET LAYOUT_EXPORTACAO_DADOS = 3"}, nada,
         ui::mtInformation, "É necessário informar a data de entrega!"},
        {"37 cliente inativo", {"UPDATE KORVA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 50"}, nada, ui::mtError,
         "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"38 agente inativo", {"UPDATE KORVA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 30"}, nada, ui::mtError,
         "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"39 frete cobrado na modalidade 1", {},
         [](GravacaoPedido& g, TF_DigitacaoPedidoDetalhe&) {
             // Charging freight is accepted for modality 0 or 3, so modality 1 together with the
             // charge flag is what refuses.
             g.Campo("CODIGO_MODALIDADE_FRETE")->SetAsInteger(1);
             g.Campo("COBRAR_FRETE_VENDA")->SetAsInteger(1);
         },
         ui::mtError, "Atenção! Só é permitido cobrar frete do cliente caso a modalidade for ZERO ou TRÊS! "},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name where it would
// otherwise dump the bytes of the struct, so it has to stay in the namespace of Recusa.
void PrintTo(const Recusa& r, std::ostream* os) { *os << r.nome; }

// WithParamInterface is used because the fixture already derives from ::testing::Test;
// TestWithParam would bring in that base a second time.
class RegraDaTabela : public GravacaoPedido, public ::testing::WithParamInterface<Recusa> {};

// How the list shows a refusal of that kind.
ui::TMsgDlgType Caixa(pedidos::Icone icone) {
    // Aviso and Caixa both end as a warning through the return after the switch. There is no
    // default label, so a compiler that checks enum switches can point out a newly added kind.
    switch (icone) {
        case pedidos::Icone::Erro: return ui::mtError;
        case pedidos::Icone::Informacao: return ui::mtInformation;
        case pedidos::Icone::Aviso:
        case pedidos::Icone::Caixa: break;
    }
    return ui::mtWarning;
}

// The rules of the table run on the header as the list's save runs them, with what the list
// and the form hand over: the rule of the case's number refuses, alone, with its message, and
// what the rules before it wrote goes back with the save's transaction.
TEST_P(RegraDaTabela, RecusaComSuaMensagemSoElaENadaFicaGravado) {
    // Calls the rules directly instead of the form's save, because the exception carries the rule
    // number and kind that are checked here and that the message box alone doesn't show.
    const Recusa& c = GetParam();
    for (const std::string& s : c.antes) t.Exec(s);
    auto& d = Abre();
    NovoCabecalho();
    c.ajuste(*this, d);
    // A rule whose routine shows its own message: the robot fails on any other.
    if (c.mensagemDaRotina) robot.ExpectMessage(c.tipo, c.mensagem);
    bool recusou = false;
    {
        // Nothing commits this transaction, so leaving the block undoes whatever the rules wrote.
        // The catch sits inside it and the counts come after it, so they see the state once the
        // save has been abandoned.
        db::Transaction gravacao(*F_DigitacaoPedido->MainTable->Database());
        try {
            pedidos::AplicaRegrasGravacao(*F_DigitacaoPedido->MainTable, F_DigitacaoPedido->ContextoGravacao(),
                                          d.EstadoGravacao(), F_DigitacaoPedido->consultaCadastro);
        } catch (const pedidos::ERecusaGravacao& e) {
            recusou = true;
            // The number proves which rule refused; several rules have similar texts, so the
            // message alone would say less.
            EXPECT_EQ(e.regra, std::stoi(c.nome));
            // The two must agree: the exception's text is empty exactly when the routine has shown
            // the message itself, otherwise the clerk would get it twice or not at all.
            EXPECT_EQ(e.mensagem.empty(), c.mensagemDaRotina);
            if (!c.mensagemDaRotina) {
                EXPECT_EQ(e.mensagem, c.mensagem);
                EXPECT_EQ(Caixa(e.icone), c.tipo);
            }
        }
    }
    // Without this a case that no rule refuses would skip every check in the catch and pass.
    EXPECT_TRUE(recusou);
    EXPECT_TRUE(robot.Unmet().empty());
    // Still an insert: a refusal neither posts nor drops what the clerk typed.
    EXPECT_EQ(F_DigitacaoPedido->MainTable->State(), db::DataSetState::Insert);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.OCORRENCIA_CLIENTE"), 0);
    // Row 900 is left out because a case of rule 7 seeds it before the save; any other row would
    // be a reservation that stayed behind.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_MAT.INUTILIZACAO_NFE WHERE ID_INUTILIZACAO_NFE <> 900"), 0);
    // Gives up the pending insert so that the form isn't freed with a record still in edit.
    F_DigitacaoPedido->MainTable->Cancel();
}

// Through the order form: the last rule refuses after the reservation and the taxpayer
// lookup were written, and the save takes them back with it.
TEST_F(GravacaoPedido, RecusaDaUltimaRegraPeloFormularioDesfazOQueAsAnterioresGravaram) {
    // Unlike the table's cases, this one goes through Grava, so the transaction and the message
    // box are the form's own.
    auto& d = Abre();
    NovoCabecalho();
    // Number and series are both given and free, so rule 7 passes and has a reservation to write.
    d.pnlNumeroReservado->SetVisible(true);
    Campo("NUMERO_RESERVADO_NOTA")->SetAsInteger(123);
    Campo("SERIE_RESERVADO_NOTA")->SetAsString("1");
    // Everything before rule 39 is in order, so the refusal comes as late as it can and there is
    // something to undo.
    Campo("CODIGO_MODALIDADE_FRETE")->SetAsInteger(1);
    Campo("COBRAR_FRETE_VENDA")->SetAsInteger(1);
    robot.ExpectMessage(ui::mtError, "Atenção! Só é permitido cobrar frete do cliente caso a modalidade for ZERO ou TRÊS! ");
    EXPECT_FALSE(Grava(d));
    EXPECT_TRUE(robot.Unmet().empty());
    // Shows that the save got as far as the lookup. Without it, the empty tables below could just
    // as well mean that nothing had been written.
    EXPECT_EQ(consultados, std::vector<std::string>{"11222333000181"});
    EXPECT_EQ(F_DigitacaoPedido->MainTable->State(), db::DataSetState::Insert);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.OCORRENCIA_CLIENTE"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_MAT.INUTILIZACAO_NFE"), 0);
    F_DigitacaoPedido->MainTable->Cancel();
}

// GoogleTest accepts only ASCII letters, digits and underscores in these names and wants them
// unique, so the position is used: the case names have spaces and accents and the rule numbers
// repeat. The position isn't the rule number: regra0 is rule 1. Adding a case in the middle
// renames those after it.
INSTANTIATE_TEST_SUITE_P(Pedido, RegraDaTabela, ::testing::ValuesIn(kRecusas),
                         [](const ::testing::TestParamInfo<Recusa>& i) { return "regra" + std::to_string(i.index); });

TEST_F(GravacaoPedido, NovoPedidoGravadoComReservaAcordoContribuinteEObservacoesNaMesmaTransacao) {
    // A discount agreement of the customer with two different values, so the test can tell which
    // one lands in which column of the order.
    t.Insert("KORVA_VEN.CONDICAO_DESCONTO", {{"ID_CONDICAO_DESCONTO", 1}, {"CODIGO_CLIENTE", 5},
                                             {"DESCONTO_FINANCEIRO", 0}, {"DESCONTO_INSTRUCAO", 2.5},
                                             {"DESCONTO_INSTRUCAO_ACRESCIDO", 0.75}});
    auto& d = Abre();
    NovoCabecalho();
    // Opens Q_Observacoes, which has to happen before its field is filled below.
    d.AbreObservacoes();
    d.pnlNumeroReservado->SetVisible(true);
    Campo("NUMERO_RESERVADO_NOTA")->SetAsInteger(4521);
    Campo("SERIE_RESERVADO_NOTA")->SetAsString("2");
    F_DigitacaoPedido->Q_Observacoes->FieldByName("OBSERVACAO_PEDIDO")->SetAsString("ENTREGAR ATE AS 10H");
    // Taken before the save, while the new record is certainly the current one.
    const int seq = static_cast<int>(Campo("SEQUENCIAL_PEDIDO")->AsInteger());
    ASSERT_TRUE(Grava(d));
    const std::string pedido = " FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + std::to_string(seq);
    // Five values the test header doesn't set, read in one go: freight type C, taxpayer status H,
    // region 1 from the customer, sector 4 from that region, and an order number equal to its
    // sequence.
    EXPECT_EQ(Texto("SELECT TIPO_FRETE || '/' || SITUACAO_SINTEGRA || '/' || SEQUENCIAL_REGIAO_VENDA || '/' || "
                       "SEQUENCIAL_SETOR_VENDA || '/' || NUMERO_PEDIDO" + pedido),
              "C/H/1/4/" + std::to_string(seq));
    EXPECT_EQ(Texto("SELECT CONDICAO_DESCONTO_VALOR" + pedido), "2,5");
    EXPECT_EQ(Texto("SELECT CONDICAO_DESCONTO_ACRESCER" + pedido), "0,75");
    EXPECT_EQ(Texto("SELECT OBSERVACAO_PEDIDO" + pedido), "ENTREGAR ATE AS 10H");
    // A single reserved number is stored as a range that begins and ends on it, 4521 to 4521, with
    // the order's sequence in the reason.
    EXPECT_EQ(Texto("SELECT MOTIVO || '/' || SERIE || '/' || NUMERO_INICIAL || '/' || NUMERO_FINAL FROM "
                       "KORVA_MAT.INUTILIZACAO_NFE WHERE SEQUENCIAL_PEDIDO = " + std::to_string(seq)),
              "Numeração Reservada para o Pedido " + std::to_string(seq) + "/2/4521/4521");
    EXPECT_EQ(consultados, std::vector<std::string>{"11222333000181"});
    // The file name is the CNPJ followed by the day of the lookup as ddmmyyyy: 11222333000181 and
    // 13032024.
    EXPECT_EQ(Texto("SELECT NOME_ARQUIVO || '/' || TIPO_CONSULTA || '/' || HISTORICO FROM "
                       "KORVA_FIN.OCORRENCIA_CLIENTE"),
              "1122233300018113032024.xml/Z/Consulta Automática Sefaz");
    // The fake's default answer 0 means a taxpayer in good standing, and the form shows it after
    // the save.
    EXPECT_EQ(d.txtSituacaoConsultaSefaz->Caption(), "HABILITADO");
    EXPECT_FALSE(d.btnHabilitaPedido->Enabled());
    EXPECT_FALSE(d.DBEdit5->Enabled());  // a saved order keeps its price table
}

TEST_F(GravacaoPedido, UmaRecusaTardiaDesfazReservaEConsultaJaGravadas) {
    auto& d = Abre();
    NovoCabecalho();
    d.pnlNumeroReservado->SetVisible(true);
    Campo("NUMERO_RESERVADO_NOTA")->SetAsInteger(4521);
    Campo("SERIE_RESERVADO_NOTA")->SetAsString("2");
    // Modality 2, the other value besides 1 that the message rules out for charging.
    Campo("CODIGO_MODALIDADE_FRETE")->SetAsInteger(2);
    Campo("COBRAR_FRETE_VENDA")->SetAsInteger(1);
    robot.ExpectMessage(ui::mtError, "Atenção! Só é permitido cobrar frete do cliente caso a modalidade for ZERO ou TRÊS! ");
    EXPECT_FALSE(Grava(d));
    EXPECT_EQ(consultados.size(), 1u);  // the lookup ran before the refusal
    // Both rows were undone along with the order, so the clerk can correct the header and save
    // again without finding the number taken by the failed attempt.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_MAT.INUTILIZACAO_NFE"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.OCORRENCIA_CLIENTE"), 0);
    // Corrected, the same order saves with its reservation.
    Campo("COBRAR_FRETE_VENDA")->SetAsInteger(0);
    // The record is still in insert and keeps its number, series and modality; only the charge
    // flag changed.
    ASSERT_TRUE(Grava(d));
    // One row and not two: the first attempt's reservation is gone and the second wrote its own.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_MAT.INUTILIZACAO_NFE"), 1);
    // Modality 2 stores F, although a new order starts with C; the save works it out from the
    // modality.
    EXPECT_EQ(Texto("SELECT TIPO_FRETE FROM KORVA_VEN.PEDIDO"), "F");
}

TEST_F(GravacaoPedido, RespostasDaConsultaDoContribuinte) {
    // What the lookup answers, whether it should be asked at all, and what has to be left in the
    // database: the order's status, then the numbers of calls, occurrence rows and block rows.
    struct Caso {
        const char* nome;
        int resposta;
        const char* tipoPessoa;
        int consultaCategoria;  // -1: the flag left null
        const char* situacao;
        int perguntas, ocorrencias, bloqueios;
    } casos[] = {
        {"habilitado", 0, "J", -1, "H", 1, 1, 0},
        {"não habilitado bloqueia", 1, "J", -1, "B", 1, 1, 1},
        {"inconclusivo", 2, "J", 1, "H", 1, 1, 0},
        {"falha de conexão não é consulta, com a ocorrência", -1, "J", 1, "N", 1, 1, 0},
        {"sem resposta", 9, "J", 1, "N", 1, 0, 0},
        {"erro ao perguntar", 99, "J", 1, "N", 1, 0, 0},
        {"pessoa física sem consulta", 1, "F", 1, "H", 0, 0, 0},
        {"categoria que não consulta", 1, "J", 0, "H", 0, 0, 0},
    };
    // One form serves all the cases, so everything one case leaves behind has to be cleared at the
    // start of the next.
    auto& d = Abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Exec(std::string("UPDATE KORVA_VEN.CLIENTE SET TIPO_PESSOA = '") + c.tipoPessoa + "'");
        // A null flag still asks, as the first two cases show, and 0 doesn't. The last two cases
        // set the answer to 1, which would give B and a block, so an H there proves that the
        // lookup's answer played no part.
        t.Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = " +
               (c.consultaCategoria < 0 ? std::string("NULL") : std::to_string(c.consultaCategoria)));
        t.Exec("DELETE FROM KORVA_FIN.OCORRENCIA_CLIENTE");
        // More than tidying the count: the block written by the case "não habilitado bloqueia"
        // would make rule 11 refuse this same customer in every case after it.
        t.Exec("DELETE FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE");
        consultados.clear();
        // Has to be set before Grava, which is where the lookup is asked.
        resposta = c.resposta;
        NovoCabecalho();
        const auto seq = Campo("SEQUENCIAL_PEDIDO")->AsInteger();
        // Every answer lets the order be saved, even the one that blocks the customer and the one
        // that throws; the difference is in the status and the rows.
        ASSERT_TRUE(Grava(d));
        EXPECT_EQ(Texto("SELECT SITUACAO_SINTEGRA FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                           std::to_string(seq)),
                  c.situacao);
        EXPECT_EQ(static_cast<int>(consultados.size()), c.perguntas);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.OCORRENCIA_CLIENTE"), c.ocorrencias);
        // The block is matched by type, reason code and text together, so a block with another
        // reason isn't counted.
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE TIPO = 'B' AND TIPO_MOTIVO = 7 "
                        "AND MOTIVO = 'NEGATIVADO - INATIVO NA SEFAZ'"),
                  c.bloqueios);
    }
}

TEST_F(GravacaoPedido, OSimDaPerguntaAoFecharGravaPeloPedidoComOMinimoDaEspecie) {
    // The minimum belongs to the pair of agent and species, and here it is set for the species the
    // header uses.
    t.Exec("UPDATE KORVA_FIN.ESPECIE_COBRANCA_REPRES SET PEDIDO_MINIMO = 500 WHERE ID_ESPECIE_COBRANCA = 1");
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 70}, {"CODIGO_PRODUTO", "1020"}, {"DESCRICAO", "PICANHA"}});
    auto& d = Abre();
    NovoCabecalho();
    const auto seq = Campo("SEQUENCIAL_PEDIDO")->AsInteger();
    // Without items the minimum does not hold the header back; its first item is stored
    // against it, and the clerk goes on changing the header.
    ASSERT_TRUE(Grava(d));
    // 12.5 kg at 35.90: 448.75, below the agent's minimum of the boleto.
    t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 1}, {"SEQUENCIAL_PEDIDO", seq},
                                       {"SEQUENCIAL_PRODUTO", 70}, {"QUANTIDADE", 12.5}, {"VALOR_UNITARIO", 35.9},
                                       {"EXPEDIDO", 0}, {"QUANTIDADE_EXPEDIDO", 0}});
    // The save may leave the cursor elsewhere, so the order is located by its key before it is
    // edited.
    ASSERT_TRUE(F_DigitacaoPedido->MainTable->Locate("SEQUENCIAL_PEDIDO", db::Value(seq)));
    F_DigitacaoPedido->MainTable->Edit();
    // Makes the record differ from what is stored, and gives a value by which the test can tell
    // whether the close saved it.
    Campo("PEDIDO_CLIENTE")->SetAsString("OC-9");
    const std::string pedidoCliente =
        "SELECT NVL(PEDIDO_CLIENTE, '-') FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + std::to_string(seq);
    d.exibeMensagem = true;  // as the form's show leaves it
    // Starts as caHide so that caNone afterwards can only have been set by FormClose.
    ui::TCloseAction acao = ui::TCloseAction::caHide;
    // The clerk answers yes to the question, and the refusal appears during the save that the
    // answer starts.
    robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrYes);
    robot.ExpectMessage(ui::mtError, "O Valor do pedido está abaixo do valor mínimo ( 500,00 ) para a Espécie "
                                     "Pagamento ( 1 )!");
    // FormClose both keeps the window open and aborts: acao is passed by reference, so the value
    // it set is still there after the exception.
    EXPECT_THROW(d.FormClose(&d, acao), core::EAbort);
    EXPECT_EQ(acao, ui::TCloseAction::caNone);
    // The value from the first save, which the header had left empty; OC-9 wasn't stored.
    EXPECT_EQ(Texto(pedidoCliente), "S/N");
    // At the minimum the same answer saves the order and the window closes.
    t.Exec("UPDATE KORVA_FIN.ESPECIE_COBRANCA_REPRES SET PEDIDO_MINIMO = 448.75");
    acao = ui::TCloseAction::caHide;
    // Set again so that the second close starts from the same state as the first.
    d.exibeMensagem = true;
    robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrYes);
    d.FormClose(&d, acao);
    EXPECT_EQ(acao, ui::TCloseAction::caHide);
    EXPECT_EQ(Texto(pedidoCliente), "OC-9");
    EXPECT_TRUE(robot.Unmet().empty());
}

// A saved order of the agent, distributed among a network's stores, with one item.
class PedidoGravado : public GravacaoPedido {
public:
    // The base data has to come first, since these rows refer to its agent, customer and category.
    void SetUp() override {
        GravacaoPedido::SetUp();
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 11}, {"DESCRICAO", "VENDA BONIFICADA"},
                                                {"ATIVA", 1}});
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE",
                 {{"SEQUENCIAL_CATEGORIA_PEDIDO", 11}, {"CODIGO_REPRESENTANTE", 3}});
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 70}, {"CODIGO_PRODUTO", "1020"},
                                       {"DESCRICAO", "PICANHA BOVINA RESFRIADA PECA"}, {"SEQUENCIAL_GRUPO_ICMS", 5}});
        // Category 10 has a line for ICMS group 5 and destination 3, and category 11 has none, so
        // changing the order to 11 is refused until a test adds that line.
        t.Insert("KORVA_VEN.ITEM_GRUPO_ICMS", {{"ID_ITEM_GRUPO_ICMS", 1}, {"SEQUENCIAL_GRUPO_ICMS", 5},
                                               {"SEQUENCIAL_CATEGORIA_PEDIDO", 10}, {"DESTINO", 3}});
        // Written straight to the table, so no rule, default or lookup runs for it. The status H
        // is already stored, which lets a test check that an unrelated change asks nothing.
        t.Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
               "CODIGO_REPRESENTANTE, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, "
               "ID_ESPECIE_COBRANCA, SITUACAO, FECHADO, DATA_EMISSAO, SEQUENCIAL_REGIAO_VENDA, DISTRIBUICAO_REDE, "
               "CODIGO_MODALIDADE_FRETE, COBRAR_FRETE_VENDA, SITUACAO_SINTEGRA) VALUES (100, 100, 1, 5, 3, 10, 20, 7, 1, "
               "'E', 0, TO_DATE('2024-03-13', 'YYYY-MM-DD'), 1, 1, 0, 0, 'H')");
        t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 1}, {"SEQUENCIAL_PEDIDO", 100},
                                           {"SEQUENCIAL_PRODUTO", 70}, {"QUANTIDADE", 12.5}, {"VALOR_UNITARIO", 35.9},
                                           {"EXPEDIDO", 0}, {"QUANTIDADE_EXPEDIDO", 0}});
        // Two stores with 6.25 each share out the whole 12.5 of the item.
        for (int i : {1, 2})
            t.Insert("KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE", {{"ID_PEDIDO_DISTRIBUICAO_REDE", i},
                                                            {"SEQUENCIAL_ITEM_PEDIDO", 1}, {"CODIGO_CLIENTE", 5},
                                                            {"QUANTIDADE", 6.25}});
    }

    // Leaves order 100 current and in edit.
    TF_DigitacaoPedidoDetalhe& Altera() {
        auto& d = Abre();
        // An EXPECT and not an ASSERT, because an ASSERT returns from the function without a value
        // and so needs one that returns void.
        EXPECT_TRUE(F_DigitacaoPedido->MainTable->Locate("SEQUENCIAL_PEDIDO", db::Value(100)));
        F_DigitacaoPedido->MainTable->Edit();
        return d;
    }
};

// The species minimum against the order's value as the item list shows it: 12 pieces of a
// product of 9.532 kg at 18.98 a kilo are 12 x 9.532 x 18.98 = 2171.01, not 12 x 18.98;
// the saved order's 12.5 kg at 35.90 are 448.75. Leaving below the minimum asks whether to
// go on typing; neither answer deletes the stored items.
TEST_F(PedidoGravado, OMinimoDaEspecieComparaOTotalDaListaENenhumaRespostaApagaItens) {
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 71}, {"CODIGO_PRODUTO", "0202"}, {"DESCRICAO", "COSTELA PECA"},
                                   {"UNIDADE", "KG"}, {"PESO_LIQUIDO", 9.532}});
    // Like order 100 but with DISTRIBUICAO_REDE at 0, so it needs no store rows.
    t.Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
           "CODIGO_REPRESENTANTE, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, "
           "ID_ESPECIE_COBRANCA, SITUACAO, FECHADO, DATA_EMISSAO, SEQUENCIAL_REGIAO_VENDA, DISTRIBUICAO_REDE, "
           "CODIGO_MODALIDADE_FRETE, COBRAR_FRETE_VENDA, SITUACAO_SINTEGRA) VALUES (101, 101, 1, 5, 3, 10, 20, 7, 1, "
           "'E', 0, TO_DATE('2024-03-13', 'YYYY-MM-DD'), 1, 0, 0, 0, 'H')");
    // The unit U marks the quantity as pieces while the price is per kilo, so the product's net
    // weight of 9.532 enters the total.
    t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 2}, {"SEQUENCIAL_PEDIDO", 101},
                                       {"SEQUENCIAL_PRODUTO", 71}, {"QUANTIDADE", 12}, {"VALOR_UNITARIO", 18.98},
                                       {"TIPO_UNIDADE_MEDIDA", "U"}, {"EXPEDIDO", 0}, {"QUANTIDADE_EXPEDIDO", 0}});
    struct Caso {
        const char* nome;
        int pedido;
        // Kept as text so that the same figure goes into the UPDATE unchanged and is parsed once
        // for the message.
        const char* minimo;
        bool recusa;
    } casos[] = {
        {"peças a 500,00", 101, "500", false},
        {"peças no valor da lista", 101, "2171.01", false},
        {"peças um centavo abaixo", 101, "2171.02", true},
        {"peso no valor da lista", 100, "448.75", false},
        {"peso um centavo abaixo", 100, "448.76", true},
    };
    auto& d = Abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Exec(std::string("UPDATE KORVA_FIN.ESPECIE_COBRANCA_REPRES SET PEDIDO_MINIMO = ") + c.minimo +
               " WHERE ID_ESPECIE_COBRANCA = 1");
        ASSERT_TRUE(F_DigitacaoPedido->MainTable->Locate("SEQUENCIAL_PEDIDO", db::Value(c.pedido)));
        F_DigitacaoPedido->MainTable->Edit();
        // The message shows the minimum formatted with two decimals, so 500 appears as 500,00.
        const std::string mensagem = std::string("O Valor do pedido está abaixo do valor mínimo ( ") +
                                     core::FormatFloat("##,###,##0.00", std::stod(c.minimo)) +
                                     " ) para a Espécie Pagamento ( 1 )!";
        // The save refuses below the minimum and goes on at it.
        if (c.recusa) robot.ExpectMessage(ui::mtError, mensagem);
        // Tells the validation that it runs as part of a save, where being below the minimum
        // refuses outright instead of asking.
        d.GravandoPedido = true;
        d.exibeMensagem = true;
        bool recusou = false;
        try {
            d.ValidaValorMinimoEspecie();
        } catch (const core::EAbort&) {
            recusou = true;
        }
        EXPECT_EQ(recusou, c.recusa);
        EXPECT_TRUE(robot.Unmet().empty());
        // At or above the minimum there is nothing more to check; the edit is cancelled so that
        // the next case can locate its own order.
        if (!c.recusa) {
            F_DigitacaoPedido->MainTable->Cancel();
            continue;
        }
        // Leaving: OK stays in the order, Cancel lets the window close; the items stay.
        // (OK last: it leaves the form no longer leaving, as the next case starts.)
        for (int resposta : {ui::mrCancel, ui::mrOk}) {
            // The same text as the refusal, followed by the question.
            robot.ExpectMessage(ui::mtConfirmation, mensagem + "\rDeseja continuar digitando o pedido?", resposta);
            // Starts as the opposite of the expected result, so the check fails if FormCloseQuery
            // leaves it alone: OK begins at true and must end false, Cancel begins at false and
            // must end true.
            bool podeFechar = resposta == ui::mrOk;
            d.FormCloseQuery(&d, podeFechar);
            EXPECT_EQ(podeFechar, resposta == ui::mrCancel);
            EXPECT_TRUE(robot.Unmet().empty());
            // Counted after each answer, since leaving is where stored items could be lost.
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                            std::to_string(c.pedido)),
                      1);
        }
        F_DigitacaoPedido->MainTable->Cancel();
    }
}

TEST_F(PedidoGravado, DesmarcarADistribuicaoApagaSuasLinhasSoQuandoOPedidoGrava) {
    auto& d = Altera();
    // Clearing the flag on the header should remove the two store rows, but only together with a
    // save that goes through.
    Campo("DISTRIBUICAO_REDE")->SetAsInteger(0);
    Campo("CODIGO_MODALIDADE_FRETE")->SetAsInteger(1);
    Campo("COBRAR_FRETE_VENDA")->SetAsInteger(1);
    robot.ExpectMessage(ui::mtError, "Atenção! Só é permitido cobrar frete do cliente caso a modalidade for ZERO ou TRÊS! ");
    EXPECT_FALSE(Grava(d));
    // The first save was refused by its last rule, so the rows are still there.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE"), 2);
    Campo("COBRAR_FRETE_VENDA")->SetAsInteger(0);
    ASSERT_TRUE(Grava(d));
    // The retry kept the flag at 0 and this time the removal went in with the order.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE"), 0);
    EXPECT_EQ(Texto("SELECT TIPO_FRETE FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 100"), "F");
    // A change that leaves the customer and category as they were asks no lookup.
    EXPECT_TRUE(consultados.empty());
}

TEST_F(PedidoGravado, OutraCategoriaPedeGrupoDeIcmsParaCadaItemEConsultaOContribuinte) {
    auto& d = Altera();
    Campo("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(11);
    // The description is cut to its first 20 characters: "PICANHA BOVINA RESFRIADA PECA" becomes
    // "PICANHA BOVINA RESFR".
    robot.ExpectMessage(ui::mtWarning,
                        "Operação cancelada! Os seguintes itens não possuem grupo de icms informado para a categoria 11 e "
                        "destino 3\rGrupo ICMS: 5\rProdutos: \r1020 PICANHA BOVINA RESFR");
    EXPECT_FALSE(Grava(d));
    // Calling back() on an empty list is undefined, so the test stops here if no message was
    // recorded.
    ASSERT_FALSE(robot.Messages().empty());
    EXPECT_EQ(robot.Messages().back().caption, "Digitação Pedido Venda");
    // The line that was reported as lacking: same group and destination, now for category 11.
    t.Insert("KORVA_VEN.ITEM_GRUPO_ICMS", {{"ID_ITEM_GRUPO_ICMS", 2}, {"SEQUENCIAL_GRUPO_ICMS", 5},
                                           {"SEQUENCIAL_CATEGORIA_PEDIDO", 11}, {"DESTINO", 3}});
    ASSERT_TRUE(Grava(d));
    EXPECT_EQ(Texto("SELECT SEQUENCIAL_CATEGORIA_PEDIDO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 100"), "11");
    // One lookup over both saves, though the customer is the same: the new category is enough to
    // ask, and the refused attempt didn't add a second question.
    EXPECT_EQ(consultados.size(), 1u);
}

TEST_F(GravacaoPedido, PrazoDeEntregaEmDiasUteisOuCorridos) {
    auto& d = Abre();
    (void)d;
    // Two days from Friday 15/03 skip Saturday and Sunday and end on Tuesday 19/03 when working
    // days count, but on Sunday 17/03 when calendar days do. With zero days the limit is the issue
    // date itself.
    struct Caso {
        core::TDateTime emissao;
        int dias;
        bool uteis;
        core::TDateTime limite;
    } casos[] = {
        {core::EncodeDate(2024, 3, 13), 2, true, core::EncodeDate(2024, 3, 15)},   // Wednesday to Friday
        {core::EncodeDate(2024, 3, 15), 2, true, core::EncodeDate(2024, 3, 19)},   // over the weekend
        {core::EncodeDate(2024, 3, 15), 2, false, core::EncodeDate(2024, 3, 17)},  // calendar days
        {core::EncodeDate(2024, 3, 15), 0, true, core::EncodeDate(2024, 3, 15)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(core::FormatDateTime("dd/mm/yyyy", c.emissao) + " " + std::to_string(c.dias));
        EXPECT_EQ(pedidos::LimiteEntrega(c.emissao, c.dias, c.uteis, 1), c.limite);
    }
}

TEST_F(GravacaoPedido, EntregaAlemDoLimiteRecusadaDepoisDeGravarOCabecalho) {
    // Two working days counted from the issue date, Wednesday 13/03, put the limit on Friday
    // 15/03.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET DIAS_MAXIMO_ENTREGA = 2, TIPO_DIAS_MAXIMO_ENTREGA = 'U'");
    auto& d = Abre();
    NovoCabecalho();
    d.CheckBox1->SetChecked(true);
    // Monday 18/03 is the first working day past the limit.
    Campo("DATA_ENTREGA")->SetAsDateTime(core::EncodeDate(2024, 3, 18));
    robot.ExpectMessage(ui::mtError, "Data de Entrega ultrapassou o limite permitido de 2 dias úteis! Verificar o "
                                     "Parametro \"Dias Máximo Entrega\" nos cadastro de Parametro Comercial!");
    EXPECT_FALSE(Grava(d));
    // The refusal leaves no order behind, so the header goes back with the save.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO"), 0);
    // The limit itself is accepted.
    Campo("DATA_ENTREGA")->SetAsDateTime(core::EncodeDate(2024, 3, 15));
    EXPECT_TRUE(Grava(d));
}

TEST_F(GravacaoPedido, PadroesDoPedidoNovoELembretesSoParaQuemEAgente) {
    // Both reminders are switched on and order 90 qualifies for each, so the silence of the first
    // insert below is due to who the clerk is and not to the settings.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET EMITIR_ALERTA_PEDIDO_PENDENTE = 1, CANCELAR_AUT_PEDIDOS = 1, "
           "DIAS_CANCELAMENTO_PEDIDO = 5, EMITIR_ALERT_PEDIDO_DT_FUTURA = 1");
    // An order of agent 3 typed three days ago, to be delivered tomorrow.
    t.Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
           "CODIGO_REPRESENTANTE, SITUACAO, DATA_EMISSAO, DATA_CRIACAO, DATA_ENTREGA) VALUES (90, 90, 1, 5, 3, 'E', "
           "TO_DATE('2024-03-10', 'YYYY-MM-DD'), TO_DATE('2024-03-10', 'YYYY-MM-DD'), TO_DATE('2024-03-14', 'YYYY-MM-DD'))");
    Abre();
    // The clerk is no agent: no reminder.
    F_DigitacaoPedido->MainTable->Insert();
    const std::string seq = Campo("SEQUENCIAL_PEDIDO")->AsString();
    EXPECT_EQ(Campo("NUMERO_PEDIDO")->AsString(), seq);
    EXPECT_EQ(Campo("SITUACAO")->AsString() + Campo("MERCADO")->AsString() + Campo("TIPO_FRETE")->AsString(), "AIC");
    EXPECT_EQ(Campo("SITUACAO_PED")->AsString(), "Incompleto");
    // The date of the fixed clock without its 10:00.
    EXPECT_EQ(Campo("DATA_EMISSAO")->AsDateTime(), core::EncodeDate(2024, 3, 13));
    EXPECT_EQ(Campo("DESCRICAO_CARTAO_SITUACAO")->AsString(), "Aguardando geração do link.");
    F_DigitacaoPedido->MainTable->Cancel();
    // The clerk is agent 3 and the list's period starts tomorrow.
    t.Exec("UPDATE KORVA_RH.FUNCIONARIO SET ID_ENTIDADE = 30");
    // Moves the start of the period past today, to see which of the two dates a new order takes.
    F_DigitacaoPedido->Data->SetDate(core::EncodeDate(2024, 3, 14));
    robot.ExpectMessage(ui::mtWarning, "Atenção! Existem pedidos pendentes digitados em dias anteriores, verifique para "
                                       "atualizar as infromações. Não havendo atualizações o pedido será cancelado em "
                                       "6 dias!");  // counted from the delivery date: 14/03 + 5 - 13/03
    robot.ExpectMessage(ui::mtWarning, "Atenção! Existem pedidos digitados em dias anteriores com data entrega futura, "
                                       "verifique os pedidos para evitar futuros problemas!");
    F_DigitacaoPedido->MainTable->Insert();
    // The period's start wins over the current date, which was used in the first insert.
    EXPECT_EQ(Campo("DATA_EMISSAO")->AsDateTime(), core::EncodeDate(2024, 3, 14));
    // The cancelled insert used up its number, and the new order gets another.
    EXPECT_NE(Campo("SEQUENCIAL_PEDIDO")->AsString(), seq);
    EXPECT_TRUE(robot.Unmet().empty());
    F_DigitacaoPedido->MainTable->Cancel();
}

TEST_F(GravacaoPedido, NumeroReservadoSoNoPais5860ParaACategoriaQueReserva) {
    // Country and flag are both needed: 5860 with the flag off hides the panel, and so does
    // another country with it on. The country is text because it is pasted into the UPDATE, where
    // NULL becomes a real null.
    struct Caso {
        const char* pais;
        int reserva;
        bool visivel;
    } casos[] = {{"5860", 1, true}, {"5860", 0, false}, {"1058", 1, false}, {"NULL", 1, false}};
    // The cases below only update, so the row has to exist first.
    t.Insert("KORVA.CONFIG_KORVA", {{"CODIGO_PAIS_EMPRESA", 1058}});
    auto& d = Abre();
    NovoCabecalho();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.pais) + " " + std::to_string(c.reserva));
        t.Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = ") + c.pais);
        t.Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET UTILIZA_NUMERACAO_NF_RESERVADA = " + std::to_string(c.reserva));
        // Hidden again before each call, so a visible panel can only come from that call and not
        // from the case before.
        d.pnlNumeroReservado->SetVisible(false);
        d.ExibeNumeroReservado();
        EXPECT_EQ(d.pnlNumeroReservado->Visible(), c.visivel);
    }
}

TEST_F(GravacaoPedido, EquipeDeVendaDoUsuarioComOAgenteComoMembro) {
    // Team mode makes the sales team mandatory, which is what holds back the first save below.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'E'");
    t.Insert("KORVA_VEN.EQUIPE_VENDA", {{"ID_EQUIPE_VENDA", 8}, {"CODIGO_EQUIPE_VENDA", 80}, {"DESCRICAO", "EQUIPE CENTRO"}});
    t.Insert("KORVA_VEN.EQUIPE_VENDA", {{"ID_EQUIPE_VENDA", 9}, {"CODIGO_EQUIPE_VENDA", 90}, {"DESCRICAO", "EQUIPE NORTE"}});
    // The user is given team 8 alone. Team 9 exists as well, so its refusal is about permission
    // and not about an unknown code.
    t.Insert("KORVA_VEN.EQUIPE_VENDA_USUARIO", {{"ID_EQUIPE_VENDA", 8}, {"USERNAME", t.Scalar("SELECT USER FROM DUAL").Text()}});
    // Agent 3 has to be a member of the team too, since the header is saved for that agent.
    t.Insert("KORVA_VEN.EQUIPE_VENDA_MEMBRO", {{"ID_EQUIPE_VENDA", 8}, {"CODIGO_REPRESENTANTE", 3}});
    auto& d = Abre();
    NovoCabecalho();
    // Another user's team is not taken.
    Campo("CODIGO_EQUIPE_VENDA")->SetAsInteger(90);
    // Called directly, as leaving the field would; it turns the typed code into the team's id and
    // description.
    d.dbEquipeVendaExit(d.dbEquipeVenda);
    EXPECT_TRUE(Campo("ID_EQUIPE_VENDA")->IsNull());
    // Matched by a part of the text.
    robot.ExpectMessageContaining("não possui permissão de cadastro de pedidos");
    EXPECT_FALSE(Grava(d));
    Campo("CODIGO_EQUIPE_VENDA")->SetAsInteger(80);
    d.dbEquipeVendaExit(d.dbEquipeVenda);
    EXPECT_EQ(Campo("ID_EQUIPE_VENDA")->AsInteger(), 8);
    EXPECT_EQ(Campo("DESCRICAO_EQUIPE_VENDA")->AsString(), "EQUIPE CENTRO");
    ASSERT_TRUE(Grava(d));
    // The order keeps the team's id 8, not the code 80 that was typed.
    EXPECT_EQ(Texto("SELECT ID_EQUIPE_VENDA FROM KORVA_VEN.PEDIDO"), "8");
}

}  // namespace
