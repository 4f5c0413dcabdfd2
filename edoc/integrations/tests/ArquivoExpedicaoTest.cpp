/*
 * Checks how the lots of a note become a file in its customer's layout, and how that file is
 * queued as an e-mail attachment. Each test builds its own scenario of one note with two lots,
 * then adds the layout, customer and auto text it needs. The generator is tested by comparing
 * bytes. The send is tested through Enviar: its log lines, kept with their colour, and the rows in
 * the notification tables tell a finished send from a refused one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "edoc/integrations/Integracoes.h"
#include "platform/core/Utf8.h"
#include "platform/db/Query.h"
#include "platform/print/InteractivePolicy.h"
#include "testing/db/DatabaseFixture.h"

namespace {

using edoc::integracoes::NotaSelecionada;
using testing_db::Row;

struct Linha {
    std::string texto;
    ui::TColor cor;
};

// The constructor seeds only the note and its lots. Layout, customer and auto text have methods of
// their own, so that a test can leave one out and reach the refusal that belongs to it.
struct CenarioExpedicao {
    CenarioExpedicao() {
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 50}, {"NOME", "Mercado Boi Gordo"}});
        t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", 900},
                                           {"NUMERO_DOCUMENTO", 123},
                                           {"SEQUENCIAL_NOTA", 70},
                                           {"TIPO_DOCUMENTO", 1},
                                           {"ID_ENTIDADE_DEST", 50},
                                           {"CODIGO_EMPRESA", 1}});
        // This item is the bridge between the note and its lots: the note's SEQUENCIAL_NOTA 70
        // leads to item 71, and the lots below name item 71.
        t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", 71}, {"SEQUENCIAL_NOTA_SAIDA", 70}});
        // The lots differ where the formats do. L1 has no packaging weight, which shows how each
        // kind writes a null, while L22 has 0.4. Both codes are shorter than the six places of the
        // LOTE mask, which shows the padding.
        t.InsertRows("KORVA_VEN.ITEM_PEDIDO_LOTE",
                     {{{"ID_ITEM_PEDIDO_LOTE", 1}, {"SEQUENCIAL_ITEM_PEDIDO", 1}, {"ID_ITEM_SAIDA_PRODUTO", 71},
                       {"ID_LOTE", "L1"}, {"PESO", 12.5}, {"QUANTIDADE", 1}, {"DATA_PRODUCAO", "05/03/2026"},
                       {"DATA_MOVIMENTACAO", "06/03/2026 14:07:09"}},
                      {{"ID_ITEM_PEDIDO_LOTE", 2}, {"SEQUENCIAL_ITEM_PEDIDO", 1}, {"ID_ITEM_SAIDA_PRODUTO", 71},
                       {"ID_LOTE", "L22"}, {"PESO", 7.25}, {"PESO_EMBALAGEM", 0.4}, {"QUANTIDADE", 1},
                       {"DATA_PRODUCAO", "01/02/2026"}, {"DATA_MOVIMENTACAO", "06/03/2026 15:30:00"}}});
    }

    // A layout of the given kind over the columns (CAMPO, FORMATO) in order.
    void Layout(int id, const std::string& formato, const std::vector<std::pair<std::string, std::string>>& campos,
                int ativo = 1, int expedicao = 1) {
        t.Insert("KORVA_VEN.LAYOUT_ARQUIVO_EXP_REC", {{"ID_LAYOUT_ARQUIVO_EXP_REC", id},
                                                      {"FORMATO", formato},
                                                      {"ATIVO", ativo},
                                                      {"EXPEDICAO", expedicao}});
        // ORDEM runs from 1 in the order of the list. The column ids are id * 100 + ordem, so
        // layout 11 gets 1101, 1102 and so on, and layouts in the same database do not collide
        // while none has more than 100 columns.
        int ordem = 0;
        for (const auto& [campo, fmt] : campos) {
            ++ordem;
            t.Insert("KORVA_VEN.LAYOUT_EXP_REC_CAMPOS", {{"ID_LAYOUT_EXP_REC_CAMPOS", id * 100 + ordem},
                                                         {"ID_LAYOUT_ARQUIVO_EXP_REC", id},
                                                         {"CAMPO", campo},
                                                         {"FORMATO", fmt},
                                                         {"ORDEM", ordem}});
        }
    }

    // One column for each formatting problem, among them a fixed text that contains three
    // different separators and a weight that may be null. The expected bytes of the golden test
    // and of the queue test depend on this order and these masks.
    void LayoutCompleto(int id, const std::string& formato) {
        Layout(id, formato,
               {{"LOTE", "XXXXXX"},
                {"PESO_LIQUIDO", "0000,00"},
                {"TEXTO_FIXO_1", "A;B,C|D"},
                {"DATA_PRODUCAO", "dd.mm.yyyy"},
                {"HORA_MOVIMENTACAO", "HH24:MI"},
                {"PESO_EMBALAGEM", "990,9"}});
    }

    // The customer sends its files in layout 1, to two invoicing addresses (and one of
    // another kind, which gets nothing); the company has its auto text.
    void ClienteQueRecebe() {
        t.Insert("KORVA_FIN.CLIENTE",
                 {{"ID_ENTIDADE", 50}, {"ENVIAR_ARQUIVO_EXPEDICAO_EMAIL", 1}, {"ID_LAYOUT_ARQUIVO_EXP_REC", 1}});
        t.InsertRows("KORVA_VEN.ENTIDADE_EMAIL",
                     {{{"ID_ENTIDADE_EMAIL", 1}, {"ID_ENTIDADE", 50}, {"TIPO_MAIL", "FA"}, {"EMAIL", "a@boi.com.br"}},
                      {{"ID_ENTIDADE_EMAIL", 2}, {"ID_ENTIDADE", 50}, {"TIPO_MAIL", "CO"}, {"EMAIL", "c@boi.com.br"}},
                      {{"ID_ENTIDADE_EMAIL", 3}, {"ID_ENTIDADE", 50}, {"TIPO_MAIL", "FA"}, {"EMAIL", "b@boi.com.br"}}});
    }

    void AutoTexto() {
        t.Insert("KORVA.PROCESSO_NOTIFICACAO", {{"ID_PROCESSO_NOTIFICACAO", 7}, {"REMETENTE_DEFAULT", "exp@frig.com.br"}});
        // The placeholder is in lower case in the subject and in upper case in the message, and
        // both must be replaced: with order 4711 the subject reads "Expedição do pedido 4711".
        t.Insert("KORVA.AUTO_TEXTO", {{"ID_AUTO_TEXTO", 3},
                                      {"ASSUNTO", "Expedição do pedido <numero_pedido>"},
                                      {"MENSAGEM", "Segue o arquivo do pedido <NUMERO_PEDIDO>."},
                                      {"ID_PROCESSO_NOTIFICACAO", 7}});
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"ID_AUTO_TEXTO_EXPED_FAT_EMAIL", 3}});
    }

    void Enviar() {
        NotaSelecionada nota;
        nota.idNotaFiscal = 900;
        nota.idEntidadeDest = 50;
        nota.codigoEmpresa = 1;
        nota.numeroDocumento = "123";
        edoc::integracoes::EnviarArquivosExpedicao(t.Database(), {nota}, "4711",
                                                   [this](const std::string& s, ui::TColor c) { log.push_back({s, c}); });
    }

    bool Registrou(const std::string& trecho, ui::TColor cor) const {
        for (const Linha& l : log)
            if (l.cor == cor && l.texto.find(trecho) != std::string::npos) return true;
        return false;
    }

    testing_db::TestDatabase t;
    std::vector<Linha> log;
};

TEST(Expedicao, GoldenFileOfEveryKind) {
    CenarioExpedicao e;
    const struct {
        const char* tipo;
        const char* extensao;
        // A std::string, not a pointer like the other two, because the E case joins a header
        // converted to Latin-1 with its rows. The J text is not converted.
        std::string esperado;
    } casos[] = {
        {"F", ".txt",
         "L1    0012,50A;B,C|D05.03.202614:07 \r\n"
         "L22   0007,25A;B,C|D01.02.202615:300,4\r\n"},
        {"P", ".txt",
         "L1;0012,50;A B,C|D;05.03.2026;14:07;\r\n"
         "L22;0007,25;A B,C|D;01.02.2026;15:30;0,4\r\n"},
        {"I", ".txt",
         "L1|0012,50|A;B,C D|05.03.2026|14:07|\r\n"
         "L22|0007,25|A;B,C D|01.02.2026|15:30|0,4\r\n"},
        {"T", ".txt",
         "L1,0012.50,A;B.C|D,05.03.2026,14:07,\r\n"
         "L22,0007.25,A;B.C|D,01.02.2026,15:30,0.4\r\n"},
        {"E", ".csv",
         core::Utf8ToLatin1("Lote;Peso Líquido;Texto Fixo 1;Data Produção;Hora Movimentação;Peso Embalagem\r\n") +
             "L1;0012,50;A;B,C|D;05.03.2026;14:07; \r\n"
             "L22;0007,25;A;B,C|D;01.02.2026;15:30;0,4\r\n"},
        {"J", ".json",
         "[{\"Lote\":\"L1\",\"Peso Líquido\":12.5,\"Texto Fixo 1\":\"A;B,C|D\",\"Data Produção\":\"05.03.2026\","
         "\"Hora Movimentação\":\"06/03/2026 14:07:09\",\"Peso Embalagem\":0},"
         "{\"Lote\":\"L22\",\"Peso Líquido\":7.25,\"Texto Fixo 1\":\"A;B,C|D\",\"Data Produção\":\"01.02.2026\","
         "\"Hora Movimentação\":\"06/03/2026 15:30:00\",\"Peso Embalagem\":0.4}]"},
    };
    // Layouts 11 to 16 are added side by side to one database, and the kind outside the list then
    // takes 17.
    int id = 10;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        e.LayoutCompleto(++id, c.tipo);
        const auto arquivo = edoc::integracoes::GerarArquivoExpedicao(e.t.Database(), id, 900);
        EXPECT_TRUE(arquivo.temDados);
        EXPECT_EQ(arquivo.extensao, c.extensao);
        EXPECT_EQ(arquivo.bytes, c.esperado);
    }
    SCOPED_TRACE("a kind outside the list makes no file");
    e.LayoutCompleto(++id, "X");
    EXPECT_EQ(edoc::integracoes::GerarArquivoExpedicao(e.t.Database(), id, 900).extensao, "");
}

// The second name holds SQL text that would point the query at another table if it were pasted in.
// The column is dropped together with its separator, so the lines are just L1 and L22. They also
// show that kind P does not pad: mask XXX leaves L1 two characters long.
TEST(Expedicao, LayoutNamesOnlyColumnsOfTheData) {
    CenarioExpedicao e;
    e.Layout(1, "P", {{"LOTE", "XXX"}, {"LOTE FROM KORVA.NOTIFICACAO --", "X"}});
    // A name outside the catalogue never reaches the data query.
    EXPECT_EQ(edoc::integracoes::GerarArquivoExpedicao(e.t.Database(), 1, 900).bytes, "L1\r\nL22\r\n");
}

// The closing check on the private folder looks at the whole folder, so a file left there by
// another test would make this one fail too.
TEST(Expedicao, QueuesTheFileForEveryInvoicingAddress) {
    CenarioExpedicao e;
    e.LayoutCompleto(1, "P");
    e.ClienteQueRecebe();
    e.AutoTexto();
    e.Enviar();
    db::Query q(&e.t.Database());
    // The inner join drops a notification that has no attachment, so such a row shows up as a
    // missing address in the comparison after the loop. Sorting by address makes that comparison
    // independent of the insert order.
    q.SQL().Add(
        "SELECT N.DESTINATARIO, N.ASSUNTO, N.MENSAGEM, N.REMETENTE, N.ENVIADO, N.CHAVE, N.TABELA,"
        " N.ID_PROCESSO_NOTIFICACAO, A.NOME_ARQUIVO, A.ANEXO FROM KORVA.NOTIFICACAO N"
        " JOIN KORVA.NOTIFICACAO_ANEXO A ON A.ID_NOTIFICACAO = N.ID_NOTIFICACAO ORDER BY N.DESTINATARIO");
    q.Open();
    // The expectations inside the loop also pass when the query returns nothing; this list is what
    // proves that two rows were read.
    std::vector<std::string> destinos;
    for (; !q.Eof(); q.Next()) {
        destinos.push_back(q.FieldByName("DESTINATARIO")->AsString());
        EXPECT_EQ(q.FieldByName("ASSUNTO")->AsString(), "Expedição do pedido 4711");
        EXPECT_EQ(q.FieldByName("MENSAGEM")->AsString(), "Segue o arquivo do pedido 4711.");
        EXPECT_EQ(q.FieldByName("REMETENTE")->AsString(), "exp@frig.com.br");
        EXPECT_EQ(q.FieldByName("ENVIADO")->AsInteger(), 0);
        EXPECT_EQ(q.FieldByName("CHAVE")->AsString(), "900");
        EXPECT_EQ(q.FieldByName("ID_PROCESSO_NOTIFICACAO")->AsInteger(), 7);
        EXPECT_EQ(q.FieldByName("NOME_ARQUIVO")->AsString(), "EXPEDICAO_NF123.txt");
        const db::Blob anexo = q.FieldByName("ANEXO")->AsBytes();
        EXPECT_EQ(std::string(anexo.begin(), anexo.end()),
                  "L1;0012,50;A B,C|D;05.03.2026;14:07;\r\nL22;0007,25;A B,C|D;01.02.2026;15:30;0,4\r\n");
    }
    EXPECT_EQ(destinos, (std::vector<std::string>{"a@boi.com.br", "b@boi.com.br"}));
    // Queued, the file is gone.
    EXPECT_TRUE(std::filesystem::is_empty(print::PrivateFolder()));
    EXPECT_TRUE(e.Registrou("Envio de email com o Layout da Expedição finalizado.", ui::clBlack));
}

// Each case spoils or leaves out something the send needs. The send must then answer with a red
// line giving the reason, omit the black closing line and queue nothing.
TEST(Expedicao, WhatStopsANote) {
    const struct {
        const char* caso;
        std::function<void(CenarioExpedicao&)> prepara;
        std::string linha;
    } casos[] = {
        {"inactive layout, even when the customer sends nothing",
         [](CenarioExpedicao& e) {
             // The customer points to the inactive layout 2, not to the usable layout 1, and has
             // sending switched off. The warning must still appear and must name layout 2.
             e.LayoutCompleto(1, "P");
             e.Layout(2, "P", {{"LOTE", "X"}}, 0);
             e.t.Insert("KORVA_FIN.CLIENTE", {{"ID_ENTIDADE", 50},
                                              {"ENVIAR_ARQUIVO_EXPEDICAO_EMAIL", 0},
                                              {"ID_LAYOUT_ARQUIVO_EXP_REC", 2}});
         },
         "Arquivo Expedição não enviado porque o Layout 2 parametrizado nas Preferências do Cliente 50 não está "
         "Ativo."},
        {"reception layout",
         [](CenarioExpedicao& e) {
             e.Layout(2, "P", {{"LOTE", "X"}}, 1, 0);
             e.t.Insert("KORVA_FIN.CLIENTE", {{"ID_ENTIDADE", 50},
                                              {"ENVIAR_ARQUIVO_EXPEDICAO_EMAIL", 1},
                                              {"ID_LAYOUT_ARQUIVO_EXP_REC", 2}});
         },
         "não é do tipo Expedição."},
        {"no invoicing address",
         [](CenarioExpedicao& e) {
             e.LayoutCompleto(1, "P");
             e.AutoTexto();
             e.t.Insert("KORVA_FIN.CLIENTE", {{"ID_ENTIDADE", 50},
                                              {"ENVIAR_ARQUIVO_EXPEDICAO_EMAIL", 1},
                                              {"ID_LAYOUT_ARQUIVO_EXP_REC", 1}});
         },
         "Este cliente não possui email parametrizado no cadastro de entidade, para o recebimento do documento 123!"},
        {"no auto text",
         [](CenarioExpedicao& e) {
             e.LayoutCompleto(1, "P");
             e.ClienteQueRecebe();
         },
         "porque o Auto Texto não foi configurado!"},
        {"a mask with a point and a comma",
         [](CenarioExpedicao& e) {
             // The rejected mask sits in the second column, and the log line names it by position
             // and caption: campo 2 - Peso Líquido.
             e.Layout(1, "P", {{"LOTE", "X"}, {"PESO_LIQUIDO", "9.9,9"}});
             e.ClienteQueRecebe();
             e.AutoTexto();
         },
         "possui o campo 2 - Peso Líquido com problema de formato."},
        {"no expedition data",
         [](CenarioExpedicao& e) {
             e.LayoutCompleto(1, "P");
             e.ClienteQueRecebe();
             e.AutoTexto();
             e.t.Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO_LOTE");
         },
         "Arquivo Layout Da Expedição não foi gerado"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        CenarioExpedicao e;
        c.prepara(e);
        e.Enviar();
        EXPECT_TRUE(e.Registrou(c.linha, ui::clRed));
        EXPECT_FALSE(e.Registrou("finalizado", ui::clBlack));
        EXPECT_EQ(e.t.Scalar("SELECT COUNT(*) FROM KORVA.NOTIFICACAO"), db::Value(0));
    }
}

// Calls the insert directly, without a layout or customer. The count of 0 after the exception
// shows that no notification is left in the queue without its file.
TEST(Expedicao, NotificationAndAttachmentLandTogether) {
    CenarioExpedicao e;
    edoc::integracoes::Notificacao n;
    n.processo = 7;
    n.destinatario = "a@boi.com.br";
    n.chave = "900";
    n.codigoEmpresa = 1;
    n.nomeArquivo = std::string(300, 'x');  // longer than the attachment's name may be
    n.anexo = "dados";
    EXPECT_THROW(edoc::integracoes::InserirNotificacao(e.t.Database(), n), std::exception);
    EXPECT_EQ(e.t.Scalar("SELECT COUNT(*) FROM KORVA.NOTIFICACAO"), db::Value(0));
}

}  // namespace
