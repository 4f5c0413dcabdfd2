// The order form's card payment link through the real checkout client, against a loopback
// checkout API: the link before the close by the order's species, a pending link replaced
// rather than doubled, the service's refusal raised to the close, the reopen refusal, the
// history window, and the list's cancellation voiding and deleting the link.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "orders/cartao/CheckoutCartao.h"
#include "orders/lista/U_DigitacaoPedidoCancelamento.h"
#include "orders/pedido/U_DigitacaoPedidoDetalhe.h"
#include "orders/cartao/U_HistoricoTransacaoPagamento.h"
#include "platform/core/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/Routines.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/fake_checkout/FakeCheckout.h"
#include "testing/files/TempDir.h"
#include "testing/ui/Robot.h"

namespace {

// Turns a scalar of whatever type into text, so the tests compare strings only. NULL and an empty
// text both give an empty string; what is neither text, integer nor null is read as a decimal.
std::string Texto(const db::Value& v) {
    if (v.IsText()) return v.Text();
    if (v.IsInteger()) return std::to_string(v.Integer());
    return v.IsNull() ? std::string() : core::DecimalText(v.Float());
}

// Each test starts with one open order, 100, of the checkout species, with one item, no link and
// no card status. The order form works on a small query in place of its own table, and the
// checkout client talks to the fake service f.
class LinkPagamentoCartao : public ::testing::Test {
protected:
    LinkPagamentoCartao() : t(testing_db::Storage::File) {
        // The installation trusts the loopback service's own authority.
        const std::string ini = pasta / "settings.ini";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the variable names it.
        std::ofstream(ini) << "[Checkout]\nCertificado=" << f.ArquivoCertificado() << "\n";
        ::setenv("KORVA_SETTINGS", ini.c_str(), 1);
        // The client the module installs (another test may have replaced it in this process).
        pedidos::FabricaCheckoutCartao() = pedidos::NovoCheckoutCielo;
        t.Database().Session().SetCompany(db::Value(1));
        // The fake's own address is stored as the API's URL, which is what brings the client's
        // calls to f.
        t.Insert("KORVA_MAT.INTEGRACAO_API", {{"ID_INTEGRACAO_API", 1}, {"URL", f.Endereco()},
                                              {"USUARIO", "cliente-checkout"}, {"SENHA", "s3gr3do-do-cliente"}});
        int id = 0;
        // Three operations share the path "products", so the tests tell their calls apart by the
        // HTTP method.
        for (auto [nome, caminho] : {std::pair{"Token", "token"}, {"CriarLinkPagamento", "products"},
                                     {"ExcluirLinkPagamento", "products"}, {"ConsultarPagamentoIDLink", "products"},
                                     {"CancelarTransacao", "orders"}})
            t.Insert("KORVA_MAT.INTEGRACAO_RECURSO", {{"ID_INTEGRACAO_RECURSO", ++id}, {"ID_INTEGRACAO_API", 1},
                                                      {"NOME_RECURSO", nome}, {"STORED_PROCEDURE", caminho}});
        // 5 the card checkout, 6 a card species of another acquirer, 1 a boleto whose
        // integration settings say checkout.
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA",
                 {{"ID_ESPECIE_COBRANCA", 5}, {"TIPO", "CT"}, {"TIPO_INTEGRACAO_API", 1}, {"ID_INTEGRACAO_API", 1}});
        // Card type but integration 2: fails only the last condition of GeraSuperLinkCartao. The
        // boleto below fails only the type, so each condition is tested alone.
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA",
                 {{"ID_ESPECIE_COBRANCA", 6}, {"TIPO", "CT"}, {"TIPO_INTEGRACAO_API", 2}, {"ID_INTEGRACAO_API", 1}});
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA",
                 {{"ID_ESPECIE_COBRANCA", 1}, {"TIPO", "CO"}, {"TIPO_INTEGRACAO_API", 1}, {"ID_INTEGRACAO_API", 1}});
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 100}, {"NUMERO_PEDIDO", 4711}, {"ID_ESPECIE_COBRANCA", 5},
                                      {"SITUACAO", "A"}});
        // 240.65 kg at 3.50: 842.275, to the cent 842.28 (halves up, as the database rounds).
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 1}, {"DESCRICAO", "COSTELA BOVINA"}, {"UNIDADE", "KG"}});
        t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 1}, {"SEQUENCIAL_PEDIDO", 100}, {"SEQUENCIAL_PRODUTO", 1},
                                           {"QUANTIDADE", 240.65}, {"TIPO_UNIDADE_MEDIDA", "P"}, {"VALOR_UNITARIO", 3.5}});
        // Holds just the two columns the tested form methods read from MainTable. It is open but
        // not in insert or edit state, so GeraSuperLinkCartao skips Grava.
        pedido.SetDatabase(&t.Database());
        pedido.SQL().Add("SELECT SEQUENCIAL_PEDIDO, ID_ESPECIE_COBRANCA FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 100");
        pedido.Open();
        d.reset(TF_DigitacaoPedidoDetalhe::Exemplo(ui::Application));
        // The form gets a bare pointer to a member of the fixture, so it must not outlive that
        // query.
        d->MainTable = &pedido;
    }
    ~LinkPagamentoCartao() override {
        // The form goes first, while the query, the database and the settings variable are still
        // there.
        d.reset();
        ::unsetenv("KORVA_SETTINGS");
    }

    // Takes any SQL expression over the order's row, not just a column: "SITUACAO ||
    // CARTAO_SITUACAO" gives both codes in one text.
    std::string Pedido(const char* coluna) {
        return Texto(t.Scalar(std::string("SELECT ") + coluna + " FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 100"));
    }
    // Counts calls since the test began, not since the last count. The path must be exactly
    // "products", so a POST that creates a link counts, while a call to "products/" plus a link's
    // id does not.
    int Chamadas(const char* metodo) {
        int n = 0;
        for (const auto& c : f.Chamadas()) n += c.metodo == metodo && c.caminho == "products";
        return n;
    }

    // The order of these members matters: they are destroyed from the last to the first, so d goes
    // before pedido, and pedido before the database t it reads.
    uitest::Robot robot;
    testing_files::TempDir pasta;
    fake_checkout::FakeCheckout f;
    testing_db::TestDatabase t;
    db::Query pedido;
    std::unique_ptr<TF_DigitacaoPedidoDetalhe> d;
};

// The call count is never reset between cases, so the species that creates a link has to come
// last: 0, 0, then 1.
TEST_F(LinkPagamentoCartao, OnlyTheCheckoutSpeciesAsksForALinkBeforeTheClose) {
    struct Caso {
        const char* nome;
        int especie;
        int links;
    } casos[] = {{"cartão de outra credenciadora", 6, 0}, {"boleto", 1, 0}, {"cartão do checkout", 5, 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // No WHERE is needed with a single order in the table. The open query still says species
        // 5, which does no harm: GeraSuperLinkCartao reads the species with a query of its own.
        t.Exec("UPDATE KORVA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = " + std::to_string(c.especie));
        // True for all three: a species without a link must not stop the close.
        EXPECT_TRUE(d->GeraSuperLinkCartao());
        EXPECT_EQ(Chamadas("POST"), c.links);
    }
    // Two codes in one text: the order went from A to E, and the card status is P, the one
    // GeraSuperLinkCartao takes for a pending link.
    EXPECT_EQ(Pedido("SITUACAO || CARTAO_SITUACAO"), "EP");
    EXPECT_EQ(Pedido("URL_LINK"), "https://cielo.example/2");
}

TEST_F(LinkPagamentoCartao, ALaterCloseReplacesThePendingLink) {
    ASSERT_TRUE(d->GeraSuperLinkCartao());
    // The first call leaves a link id and status P, exactly what makes the second call delete
    // before it creates.
    const std::string primeiro = Pedido("ID_LINK");
    ASSERT_TRUE(d->GeraSuperLinkCartao());
    // One live link at the service: the earlier one was deleted before the new one.
    ASSERT_EQ(f.LinksAtivos().size(), 1u);
    // The survivor must be the new link, and the order must point to it; a count of one alone
    // would also pass if the second call had done nothing.
    EXPECT_NE(f.LinksAtivos()[0], primeiro);
    EXPECT_EQ(Pedido("ID_LINK"), f.LinksAtivos()[0]);
    EXPECT_EQ(Pedido("CARTAO_SITUACAO"), "P");
    // One code per history step, in order of id: link created (A1), link deleted (C5), new link
    // created (A1).
    EXPECT_EQ(Texto(t.Scalar("SELECT LISTAGG(OPERACAO || STATUS, ' ') WITHIN GROUP (ORDER BY "
                             "ID_HISTORICO_TRANSACAO_CARTAO) FROM KORVA_VEN.HISTORICO_TRANSACAO_CARTAO")),
              "A1 C5 A1");
    // When the old link cannot be deleted, no second one is made.
    f.DefineResposta("DELETE", "products", {500, R"({"message":"fora do ar"})"});
    // The failed DELETE gives a status other than OK, so the method throws before it asks for a
    // new link and the existing one stays the only one.
    EXPECT_THROW(d->GeraSuperLinkCartao(), core::Exception);
    EXPECT_EQ(f.LinksAtivos().size(), 1u);
}

TEST_F(LinkPagamentoCartao, TheServicesRefusalStopsTheCloseWithItsText) {
    f.DefineResposta("POST", "products", {400, R"({"message":"Preço inválido."})"});
    try {
        d->GeraSuperLinkCartao();
        // Reached only when nothing was thrown; without it the test would pass on a refusal that
        // was swallowed.
        ADD_FAILURE() << "the refusal must stop the close";
    } catch (const core::Exception& e) {
        // The text has two layers: the form's prefix up to \r, then the status as the client gave
        // it, with the service's raw JSON answer.
        EXPECT_EQ(std::string(e.what()), "Erro ao comunicar com a Cielo \rErro ao executar {\"message\":\"Preço inválido.\"}");
    }
    // NVL turns the null link and the null card status into dashes, so "--A" reads: no link, no
    // card status, order still open.
    EXPECT_EQ(Pedido("NVL(ID_LINK, '-') || NVL(CARTAO_SITUACAO, '-') || SITUACAO"), "--A");
}

TEST_F(LinkPagamentoCartao, ACardOrderWithARequestSentIsNotReopened) {
    // Asked before and after on the same order: the card species alone does not refuse. The link's
    // request is enough, with no payment made.
    EXPECT_EQ(d->RecusaReaberturaCartao(), "");
    ASSERT_TRUE(d->GeraSuperLinkCartao());
    EXPECT_EQ(d->RecusaReaberturaCartao(),
              "Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui Pagamento por meio de "
              "Cartão de Crédito, porque já foi enviado Requisição de Pré-Autorização para a Operadora do Cartão!");
}

TEST_F(LinkPagamentoCartao, TheHistoryWindowListsTheOrdersSteps) {
    // The link's step is dated by the clock, the other step an hour later: the window lists by date.
    robot.SetNow(core::EncodeDateTime(2026, 12, 31, 7, 0, 0, 0));
    ASSERT_TRUE(d->GeraSuperLinkCartao());
    // Gives reason code 57 its meaning; the window has to show this text in place of the code.
    t.Insert("KORVA_VEN.MOTIVO_AUTORIZACAO_PAGAMENTO", {{"CODIGO_RESPOSTA", "57"}, {"SIGNIFICADO", "Cartão expirado"}});
    t.Insert("KORVA_VEN.HISTORICO_TRANSACAO_CARTAO", {{"ID_HISTORICO_TRANSACAO_CARTAO", 90}, {"SEQUENCIAL_PEDIDO", 100},
                                                      {"OPERACAO", "F"}, {"DATA", "31/12/2026 08:00"},
                                                      {"VALOR", 1842.3}, {"MOTIVO", "57"}});
    // Another order's step is not listed.
    t.Insert("KORVA_VEN.HISTORICO_TRANSACAO_CARTAO",
             {{"ID_HISTORICO_TRANSACAO_CARTAO", 91}, {"SEQUENCIAL_PEDIDO", 101}, {"OPERACAO", "V"}, {"STATUS", 2}});
    // Set inside the handler and checked at the end; if the window never opened, none of the
    // handler's expectations would run and the test would pass unnoticed.
    bool mostrada = false;
    // Registered before the click, since ShowModal does not return until the window closes.
    robot.OnModal("TF_HistoricoTransacaoPagamento", [&](ui::Form& janela) {
        mostrada = true;
        auto& h = dynamic_cast<TF_HistoricoTransacaoPagamento&>(janela);
        EXPECT_EQ(janela.Caption(), "Histórico Transação Pagamento");
        ASSERT_EQ(h.cxGrid1->RowCount(), 2);
        auto celula = [&](int linha, const char* campo) { return h.cxGrid1->CellText(linha, h.cxGrid1->ColumnByField(campo)); };
        EXPECT_EQ(celula(0, "OPERACAO"), "Pré-Autorização Crédito");
        EXPECT_EQ(celula(0, "STATUS"), "Pendente");
        // The item's 240.65 x 3.50 = 842.275, rounded to the cent.
        EXPECT_EQ(celula(0, "VALOR"), "842,28");
        EXPECT_EQ(celula(1, "OPERACAO"), "Consulta Faturamento");
        EXPECT_EQ(celula(1, "STATUS"), "Chargeback");
        EXPECT_EQ(celula(1, "VALOR"), "1.842,30");
        EXPECT_EQ(celula(1, "MOTIVO"), "Cartão expirado");
        // Ends the modal loop, so that the button's click handler can return.
        janela.Close();
    });
    // The panel shows for the card species; its button opens the history.
    d->ExibeSituacaoPagamento();
    EXPECT_TRUE(d->pnlSituacaoPagamento->Visible());
    d->btnSituacaoPagamentoClick(d->btnSituacaoPagamento);
    EXPECT_TRUE(mostrada);
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 1");
    // ExibeSituacaoPagamento takes the species from the open record, so unlike the link it sees
    // the update only after the query is reopened.
    pedido.Close();
    pedido.Open();
    d->ExibeSituacaoPagamento();
    EXPECT_FALSE(d->pnlSituacaoPagamento->Visible());
}

TEST_F(LinkPagamentoCartao, CancellingACardOrderVoidsItsPaymentAndDeletesItsLink) {
    ASSERT_TRUE(d->GeraSuperLinkCartao());
    const std::string link = Pedido("ID_LINK");
    // The payment is filed under the link's id, so the link must exist first. The price is in
    // cents: 84228 is the order's 842.28. The order number "ord-77" is what the void must send
    // back.
    f.DefinePagamentos(link, R"({"orders":[{"orderNumber":"ord-77","payment":{"status":"Authorized",)"
                             R"("price":84228,"createdDate":"2026-12-18T09:00:00"}}]})");
    t.Insert("KORVA_VEN.MOTIVO_CANCELAMENTO", {{"SEQUENCIAL_MOTIVO_CANCELAMENTO", 3}, {"DESCRICAO", "DESISTÊNCIA"}});
    std::unique_ptr<TF_DigitacaoPedidoCancelamento> c(new TF_DigitacaoPedidoCancelamento(ui::Application, 100));
    // The card is dealt with before the order's own cancel; Cancela follows only if this step
    // agrees.
    ASSERT_TRUE(c->TrataCartao());
    c->Cancela(3);
    std::vector<std::string> pedidos;
    for (const auto& ch : f.Chamadas()) pedidos.push_back(ch.metodo + " " + ch.caminho);
    // Guards the end() - 3 below, which would be out of range with fewer calls.
    ASSERT_GE(pedidos.size(), 3u);
    // Only the last three calls are compared, as the link's creation came before them. Their order
    // is the point: read the payment, void it by the order number found there, and only then
    // delete the link.
    EXPECT_EQ(std::vector<std::string>(pedidos.end() - 3, pedidos.end()),
              (std::vector<std::string>{"GET products/" + link + "/payments", "PUT orders/ord-77/void",
                                        "DELETE products/" + link}));
    EXPECT_TRUE(f.LinksAtivos().empty());
    // Order cancelled, card cancelled, and no link left on the order.
    EXPECT_EQ(Pedido("SITUACAO || '/' || CARTAO_SITUACAO || '/' || NVL(ID_LINK, '-')"), "C/C/-");
    // The payment's own time at the acquirer, not the time it was read.
    EXPECT_EQ(Texto(t.Scalar("SELECT TO_CHAR(DATA_EVENTO, 'DD/MM/YYYY HH24:MI') FROM KORVA_VEN.HISTORICO_TRANSACAO_CARTAO "
                             "WHERE OPERACAO = 'P'")),
              "18/12/2026 09:00");
}

// The void goes wrong (the service fails, answers garbage, drops the connection): the
// order is cancelled and its link deleted all the same, but the user is warned with the
// order and the transaction, and the card stays authorised, to be voided.
TEST_F(LinkPagamentoCartao, AVoidNotConfirmedStillCancelsButWarnsAndKeepsTheCardToVoid) {
    using fake_checkout::Falha;
    struct Caso {
        const char* nome;
        std::string transacao;  // the checkout's order number the payment reads back
        std::optional<fake_checkout::Resposta> resposta;  // none: the service's own void
    };
    // Each case has a transaction of its own, so a reply set for one void path cannot answer
    // another case. The first and third carry status 200, so the HTTP code alone must not count as
    // a confirmation.
    const std::vector<Caso> casos = {
        {"garbage", "ord-71", fake_checkout::Resposta{200, "<html>Bad gateway</html>"}},
        {"status 500", "ord-72", fake_checkout::Resposta{500, R"({"message":"Internal error"})"}},
        {"closed", "ord-73", fake_checkout::Resposta{200, R"({"status":5})", Falha::Fecha}},
        {"confirmed", "ord-74", std::nullopt},
    };
    t.Insert("KORVA_VEN.MOTIVO_CANCELAMENTO", {{"SEQUENCIAL_MOTIVO_CANCELAMENTO", 3}, {"DESCRICAO", "DESISTÊNCIA"}});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one order. An emptied history keeps the count at the end of the loop to
        // this case's steps.
        t.Exec("DELETE FROM KORVA_VEN.HISTORICO_TRANSACAO_CARTAO");
        // Undoes the previous case: without this the order would still be cancelled and carry the
        // last card status and transaction.
        t.Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'A', ID_LINK = NULL, CARTAO_SITUACAO = NULL, "
               "ORDER_NUMBER_LINK = NULL");
        ASSERT_TRUE(d->GeraSuperLinkCartao());
        // Every pass creates a new link, so the payment is set again under the id just stored.
        f.DefinePagamentos(Pedido("ID_LINK"), R"({"orders":[{"orderNumber":")" + c.transacao +
                                                  R"(","payment":{"status":"Authorized",)"
                                                  R"("price":84228,"createdDate":"2026-12-18T09:00:00"}}]})");
        if (c.resposta) f.DefineResposta("PUT", "orders/" + c.transacao, *c.resposta);
        // Only the fixed start of the warning; the reason for the failure follows the \r and
        // differs by case.
        const std::string aviso = "Atenção! O pedido 4711 foi cancelado, mas o cancelamento da transação " +
                                  c.transacao +
                                  " do cartão não foi confirmado pela Cielo. A transação continua autorizada e "
                                  "precisa ser cancelada junto à Cielo.\r";
        std::unique_ptr<TF_DigitacaoPedidoCancelamento> dlg(new TF_DigitacaoPedidoCancelamento(ui::Application, 100));
        // One case goes through the real dialog to prove that the user sees the warning; the
        // others call the two steps directly and read AvisoCartao.
        if (std::string(c.nome) == "garbage") {
            // Through the dialog: the warning comes after the cancel.
            robot.OnModal("TF_DigitacaoPedidoCancelamento", [&](ui::Form&) {
                dlg->cmbMotivo->SetKeyValue(db::Value(3));
                robot.ExpectMessage(ui::mtWarning, aviso + "Retorno da API ilegível. Por favor verifique.");
                robot.Click(*dlg->B_Confirmar);
            });
            dlg->ShowModal();
        } else {
            ASSERT_TRUE(dlg->TrataCartao());
            if (c.resposta) {
                // rfind from position 0 tests that the text starts with aviso; the size check then
                // demands that some reason follows it.
                EXPECT_EQ(dlg->AvisoCartao.rfind(aviso, 0), 0u) << dlg->AvisoCartao;
                EXPECT_GT(dlg->AvisoCartao.size(), aviso.size());
            } else {
                EXPECT_EQ(dlg->AvisoCartao, "");
            }
            // Runs in the unconfirmed cases too: the warning must not hold back the order's
            // cancellation.
            dlg->Cancela(3);
        }
        // For example "C/A/-/ord-71" when the void failed and "C/C/-/ord-74" when it was
        // confirmed. The transaction number stays on the order in both, although the link is gone.
        EXPECT_EQ(Pedido("SITUACAO || '/' || CARTAO_SITUACAO || '/' || NVL(ID_LINK, '-') || '/' || ORDER_NUMBER_LINK"),
                  std::string(c.resposta ? "C/A/-/" : "C/C/-/") + c.transacao);
        // An unconfirmed void leaves exactly one C step with status 7 in the history; a confirmed
        // one leaves none.
        EXPECT_EQ(Texto(t.Scalar("SELECT COUNT(*) FROM KORVA_VEN.HISTORICO_TRANSACAO_CARTAO WHERE OPERACAO = 'C' "
                                 "AND STATUS = 7")),
                  c.resposta ? "1" : "0");
    }
}

TEST_F(LinkPagamentoCartao, ACardOrderTheCheckoutCannotUndoIsNotCancelledAndTheUserIsTold) {
    // A card order with a link, but of the species with integration 2, which the checkout does not
    // handle.
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 6, ID_LINK = 'L1'");
    t.Insert("KORVA_VEN.MOTIVO_CANCELAMENTO", {{"SEQUENCIAL_MOTIVO_CANCELAMENTO", 3}, {"DESCRICAO", "DESISTÊNCIA"}});
    std::unique_ptr<TF_DigitacaoPedidoCancelamento> c(new TF_DigitacaoPedidoCancelamento(ui::Application, 100));
    robot.OnModal("TF_DigitacaoPedidoCancelamento", [&](ui::Form&) {
        c->cmbMotivo->SetKeyValue(db::Value(3));
        // The expected message is set before the click that brings it up.
        robot.ExpectMessage(ui::mtWarning,
                            "O pedido não foi cancelado: a espécie de cobrança de cartão deste pedido não é integrada "
                            "ao Checkout Cielo.");
        robot.Click(*c->B_Confirmar);
    });
    c->ShowModal();
    EXPECT_EQ(Pedido("SITUACAO"), "A");
    // The refusal is decided from the species alone, before any request reaches the service.
    EXPECT_TRUE(f.Chamadas().empty());
}

}  // namespace
