// The invoiced-note list's changing actions: each writing step called alone (release,
// remarks, cancellation, undo, delete), each whole or absent, and the clerk's path
// through the list and the cancellation dialog once.
#include "invoicing/invoiced_notes/EdicaoNotas.h"

#include <algorithm>

#include "freight/ctrc/U_GerarFrete.h"
#include "invoicing/invoiced_notes/U_Nota_Faturada.h"
#include "invoicing/invoiced_notes/U_Nota_Faturada_Volumes.h"
#include "invoicing/invoiced_notes/U_Nota_Fiscal_Cancela.h"
#include "invoicing/outgoing_note/U_Faturamento_Nota_Saida_Item.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"
#include "shell/dialogs/Dialogos.h"
#include "invoicing/tests/Fixture.h"
#include "platform/core/Format.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"

namespace fat {
namespace {

using namespace notas_faturadas;

// While it lives, the stored routine does its work and then raises.
struct FalhaDepois {
    db::RoutineRegistry& reg = db::RoutineRegistry::Default();
    db::Routine original;
    explicit FalhaDepois(const char* nome) : original(*reg.Find(nome)) {
        db::Routine falha = original;
        falha.body = [corpo = original.body](db::RoutineCall& c) {
            corpo(c);
            c.Raise(20099, "falha depois do trabalho");
        };
        reg.Register(falha);
    }
    ~FalhaDepois() { reg.Register(original); }
};

class Edicao : public Bancada {
protected:
    void SetUp() override {
        Bancada::SetUp();
        testing_db::Cliente(t, 7, "SP", {{"RAZAO_SOCIAL", "CASA SETE"}});
        testing_db::Empresa(t, 5, "OUTR", {{"RAZAO_SOCIAL", "OUTRA CINCO"}, {"CODIGO_PAIS", 1058}});
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 5}});
        Romaneio(1);
    }
    // A note of load list 1 with an order of its own (or the one given).
    int NotaDe(int empresa, const char* situacao, int numero, int pedido = 0) {
        if (!pedido) pedido = Pedido(1, "F", {{"CODIGO_CLIENTE", 7}, {"CODIGO_EMPRESA", empresa}});
        int seq = proximaNota++;
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", seq},
                                          {"NOTA_SAIDA", numero},
                                          {"CODIGO_EMPRESA", empresa},
                                          {"SEQUENCIAL_ROMANEIO", 1},
                                          {"SEQUENCIAL_PEDIDO", pedido},
                                          {"CODIGO_CLIENTE", 7},
                                          {"SITUACAO", situacao},
                                          {"VALOR_TOTAL", 10}});
        return seq;
    }
    std::string Coluna(const char* tabela, const char* coluna, const char* chave, int valor) {
        db::Value v = t.Scalar(std::string("SELECT ") + coluna + " FROM " + tabela + " WHERE " + chave + " = " +
                               std::to_string(valor));
        return Mostra(v);
    }
    static std::string Mostra(const db::Value& v) {
        if (v.IsNull()) return "(nulo)";
        if (v.IsText()) return v.Text();
        if (v.IsInteger()) return std::to_string(v.Integer());
        return core::FormatFloat("0.##", v.Float());
    }
    std::string Nota(int seq, const char* coluna) { return Coluna("KORVA_MAT.NOTA_SAIDA", coluna, "SEQUENCIAL_NOTA_SAIDA", seq); }
    std::string Pedido_(int seq, const char* coluna) { return Coluna("KORVA_VEN.PEDIDO", coluna, "SEQUENCIAL_PEDIDO", seq); }
    int PedidoDa(int nota) { return std::stoi(Nota(nota, "SEQUENCIAL_PEDIDO")); }
    // A batch of the order item given to an item of the note.
    void LoteDistribuido(int lote, int item, int nota) {
        t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", item}, {"SEQUENCIAL_NOTA_SAIDA", nota}});
        t.Insert("KORVA_VEN.ITEM_PEDIDO_LOTE", {{"ID_ITEM_PEDIDO_LOTE", lote},
                                                {"SEQUENCIAL_ITEM_PEDIDO", 1},
                                                {"DISTRIBUIDO", 1},
                                                {"ID_ITEM_SAIDA_PRODUTO", item}});
    }
    std::string Lote(int lote) {
        return Coluna("KORVA_VEN.ITEM_PEDIDO_LOTE", "DISTRIBUIDO || '/' || NVL(TO_CHAR(ID_ITEM_SAIDA_PRODUTO), '-')",
                      "ID_ITEM_PEDIDO_LOTE", lote);
    }
    void Titulo(int seqTitulo, int nota) {
        t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", seqTitulo}, {"VALOR", 5}});
        t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", seqTitulo},
                                                             {"SEQUENCIAL_PEDIDO", PedidoDa(nota)},
                                                             {"SEQUENCIAL_NOTA_SAIDA", nota}});
    }
    std::int64_t Conta(const std::string& sql) {
        db::Value v = t.Scalar(sql);
        return v.IsInteger() ? v.Integer() : std::int64_t(v.Float());
    }
};

TEST_F(Edicao, AuditLinesNameTheActionNoteTotalUserAndServerDate) {
    const core::TDateTime data = core::EncodeDateTime(2024, 3, 5, 17, 30, 0);
    struct Caso {
        TAcaoNota acao;
        const char* texto;
        const char* palavra;
    } casos[] = {
        {TAcaoNota::Inclusao, "(Inclusão) - Usuário: ANA - Data: 05/03/2024", "insert"},
        {TAcaoNota::Alteracao, "(Alteração) - Nota Saída: 1234 - Valor Total: 99.5 - Usuário: ANA - Data: 05/03/2024",
         "update"},
        {TAcaoNota::Exclusao, "(Exclusão) - Nota Saída: 1234 - Usuário: ANA - Data: 05/03/2024", "delete"},
        {TAcaoNota::Cancelamento, "(Cancelamento) - Nota Saída: 1234 - Usuário: ANA - Data: 05/03/2024", "update"},
        {TAcaoNota::Gravacao, "(Gravação) -  Nota Saída: 1234 - Valor Total: 99.5 - Usuário: ANA - Data: 05/03/2024",
         "update"},
        {TAcaoNota::Liberacao, "(Liberação) - Nota Saída: 1234 - Usuário: ANA - Data: 05/03/2024", "update"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(TextoAuditoria(c.acao, "1234", "99.5", "ANA", data), c.texto);
        EXPECT_EQ(PalavraAuditoria(c.acao), c.palavra);
    }
}

// Only printed notes of the selection go back to "G", 1000 above their number.
TEST_F(Edicao, ReleaseTurnsOnlyTheSelectedPrintedNotesBackToGenerated) {
    int impressa = NotaDe(1, "I", 1234);
    int cancelada = NotaDe(1, "C", 1300);
    int denegada = NotaDe(1, "R", 1301);
    int gerada = NotaDe(1, "G", 1302);
    int foraDaSelecao = NotaDe(1, "I", 1303);
    // Another key list naming a printed note is not the selection.
    InsereClausulaIn(1, Variant(std::int64_t(foraDaSelecao)));
    EXPECT_EQ(LiberaNotas({impressa, cancelada, denegada, gerada}), 1);
    struct Caso {
        int nota;
        const char* numero;
        const char* situacao;
    } casos[] = {{impressa, "2234", "G"},
                 {cancelada, "1300", "C"},
                 {denegada, "1301", "R"},
                 {gerada, "1302", "G"},
                 {foraDaSelecao, "1303", "I"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nota);
        EXPECT_EQ(Nota(c.nota, "NOTA_SAIDA"), c.numero);
        EXPECT_EQ(Nota(c.nota, "SITUACAO"), c.situacao);
    }
    // The selection stays in key 0 for the layouts.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0"), 4);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1"), 1);
}

TEST_F(Edicao, RemarksChangeOnlyGeneratedNotesOverOrAfterTheirText) {
    int comTexto = NotaDe(1, "G", 1);
    int semTexto = NotaDe(1, "G", 2);
    int impressa = NotaDe(1, "I", 3);
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'ANTES'");
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = NULL WHERE SEQUENCIAL_NOTA_SAIDA = " +
           std::to_string(semTexto));
    AtualizaObservacao({comTexto, semTexto, impressa}, "NOVA\r\n", true);
    EXPECT_EQ(Nota(comTexto, "OBSERVACOES_CORPO"), "ANTES NOVA\r\n");
    EXPECT_EQ(Nota(semTexto, "OBSERVACOES_CORPO"), " NOVA\r\n");
    EXPECT_EQ(Nota(impressa, "OBSERVACOES_CORPO"), "ANTES");
    AtualizaObservacao({comTexto, impressa}, "SO ESTA\r\n", false);
    EXPECT_EQ(Nota(comTexto, "OBSERVACOES_CORPO"), "SO ESTA\r\n");
    EXPECT_EQ(Nota(impressa, "OBSERVACOES_CORPO"), "ANTES");
}

TEST_F(Edicao, ANewNoteForReprintingIsOfferedOnlyForPrintedNotesOutsideMethodsBAndH) {
    EXPECT_TRUE(PodeReimprimir("I", "METODO_C"));
    EXPECT_TRUE(PodeReimprimir("I", ""));
    EXPECT_FALSE(PodeReimprimir("G", "METODO_C"));
    EXPECT_FALSE(PodeReimprimir("I", "METODO_B"));
    EXPECT_FALSE(PodeReimprimir("I", "METODO_H"));
    EXPECT_EQ(RecusaCancelamento(1, 1, 1).value_or(""),
              "Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor Korva.");
    EXPECT_FALSE(RecusaCancelamento(1, 2, 1));
    EXPECT_FALSE(RecusaCancelamento(1, 1, 2));
    EXPECT_FALSE(RecusaCancelamento(0, 1, 1));
}

// The paths of a cancellation by line of business, method, load and reprint.
TEST_F(Edicao, CancellationFollowsThePackageAndTheDistributedLoad) {
    struct Caso {
        const char* nome;
        int empresa;
        const char* calculo;
        int marchant;
        const char* distribuir;
        bool reimprimir;
        bool outraNotaViva;
        // expected
        const char* situacaoNota;
        const char* situacaoPedido;
        const char* reimprimirPedido;
        const char* lote;
    } casos[] = {
        // Neither P nor L: the note only gets the reason, the order is cancelled directly.
        {"outr", 5, "METODO_C", 0, "", false, false, "I", "C", "0", "1/1"},
        // P without L: the package cancels the note; no other valid note, so the order goes.
        {"frig", 1, "METODO_C", 0, "", false, false, "C", "C", "0", "1/1"},
        {"agri", 3, "", 0, "", false, false, "C", "C", "0", "1/1"},
        {"metodo b", 5, "METODO_B", 0, "", false, false, "C", "C", "0", "1/1"},
        // Another valid note of the order keeps it.
        {"frig com outra", 1, "METODO_C", 0, "", false, true, "C", "F", "(nulo)", "1/1"},
        // P and L: the batches are free again, unless a reprint keeps them.
        {"frig marchant", 1, "METODO_C", 2, "", false, false, "C", "C", "0", "0/-"},
        {"frig distribuida", 1, "METODO_C", 0, "C", false, false, "C", "C", "0", "0/-"},
        {"frig reimprime", 1, "METODO_C", 2, "", true, false, "C", "C", "1", "1/1"},
        // L without P: the note is not cancelled, so it still counts for its order.
        {"outr marchant", 5, "METODO_C", 1, "", false, false, "I", "F", "(nulo)", "1/1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* tabela : {"KORVA_MAT.NOTA_SAIDA", "KORVA_VEN.PEDIDO", "KORVA_VEN.ITEM_PEDIDO",
                                   "KORVA_VEN.ITEM_SAIDA_PRODUTO", "KORVA_VEN.ITEM_PEDIDO_LOTE"})
            t.Exec(std::string("DELETE FROM ") + tabela);
        int nota = NotaDe(c.empresa, "I", 500);
        if (c.outraNotaViva) NotaDe(c.empresa, "I", 501, PedidoDa(nota));
        LoteDistribuido(1, 1, nota);
        TCancelamento k;
        k.nota = nota;
        k.pedido = PedidoDa(nota);
        k.empresa = c.empresa;
        k.situacao = "I";
        k.ramo = RamoAtividadeEmpresa(c.empresa);
        k.calculo = c.calculo;
        k.marchant = c.marchant;
        k.distribuir = c.distribuir;
        k.motivo = "CLIENTE DESISTIU";
        k.reimprimir = c.reimprimir;
        CancelaNota(k);
        EXPECT_EQ(Nota(nota, "OBSERVACOES_LIVROS_FISCAIS"), "CLIENTE DESISTIU");
        EXPECT_EQ(Nota(nota, "SITUACAO"), c.situacaoNota);
        EXPECT_EQ(Pedido_(k.pedido, "SITUACAO"), c.situacaoPedido);
        EXPECT_EQ(Pedido_(k.pedido, "REIMPRIMIR_NOTA"), c.reimprimirPedido);
        EXPECT_EQ(Lote(1), c.lote);
    }
}

// A failure on the way leaves neither the reason, nor the note's situation, nor the batches.
TEST_F(Edicao, ACancellationThatFailsWritesNothing) {
    int nota = NotaDe(1, "I", 500);
    LoteDistribuido(1, 1, nota);
    TCancelamento k;
    k.nota = nota;
    k.pedido = PedidoDa(nota);
    k.ramo = "FRIG";
    k.marchant = 1;
    k.situacao = "I";
    k.motivo = "ERRO";
    // The package cancels the note, then fails.
    FalhaDepois falha("KORVA_VEN.PKG_PEDIDO.CANCELAR_NOTA_SAIDA");
    EXPECT_ANY_THROW(CancelaNota(k));
    EXPECT_FALSE(t.Database().InTransaction());
    EXPECT_EQ(Nota(nota, "OBSERVACOES_LIVROS_FISCAIS"), "(nulo)");
    EXPECT_EQ(Nota(nota, "SITUACAO"), "I");
    EXPECT_EQ(Lote(1), "1/1");
    EXPECT_EQ(Pedido_(k.pedido, "SITUACAO"), "F");
}

// What a cancelled note billed goes with it: the titles the note's titles step made are
// written off by a cancellation (the boleto window lists only open titles), its NF-e in
// typing leaves the document manager's sending; what the authority has, or a title
// received, refuses in words and leaves everything as it was.
class CancelamentoTitulos : public Edicao {
protected:
    int nota = 0, pedido = 0;
    void SetUp() override {
        Edicao::SetUp();
        t.Insert("KORVA_FIN.TIPO_BAIXA", {{"CODIGO_TIPO_BAIXA", 2}, {"DESCRICAO", "BANCO"}, {"TIPO", "B"}, {"RECEBER", 1}});
        t.Insert("KORVA_FIN.TIPO_BAIXA",
                 {{"CODIGO_TIPO_BAIXA", 4}, {"DESCRICAO", "CANCELAMENTO"}, {"TIPO", "N"}, {"RECEBER", 1}});
        t.Insert("KORVA_VEN.CONDICAO_PAGAMENTO", {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 9}, {"CODIGO_CONDICAO_PAGAMENTO", 9}});
        t.Insert("KORVA_VEN.PARCELA_CONDICAO", {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 9}, {"PARCELA", 1}, {"DIAS", 14}});
        t.Insert("KORVA_VEN.PARCELA_CONDICAO", {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 9}, {"PARCELA", 2}, {"DIAS", 28}});
        nota = NotaDe(1, "I", 515);
        pedido = PedidoDa(nota);
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET VALOR_TOTAL = 6149.67, ID_NOTA_FISCAL = 77, DATA_EMISSAO = "
               "TO_DATE('13/03/2024','DD/MM/YYYY') WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota));
        t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", 77}, {"NUMERO_DOCUMENTO", 515}, {"SITUACAO", "D"}});
        // The note's two instalments, as its titles tab generates them.
        auto q = NovaQuery({"BEGIN KORVA_VEN.PKG_NOTA_SAIDA.GERA_TITULO(:N, 0, 3, 9); END;"});
        q->ParamByName("N")->SetAsInteger(nota);
        q->ExecSQL();
    }
    TCancelamento Pedido() {
        TCancelamento k;
        k.nota = nota;
        k.pedido = pedido;
        k.empresa = 1;
        k.situacao = "I";
        k.ramo = "FRIG";
        k.distribuir = "C";
        k.motivo = "CARGA AVARIADA";
        return k;
    }
    // Each title: open or cancelled, what it received, its write-off type.
    std::string Titulos() {
        return Mostra(t.Scalar(
            "SELECT LISTAGG(T.NUMERO_TITULO || ':' || NVL2(T.DATA_BAIXA, 'baixado', 'aberto') || ':' || "
            "NVL(T.VALOR_RECEBIDO, 0) || ':' || NVL(TO_CHAR(T.CODIGO_TIPO_BAIXA), '-'), ' ') "
            "WITHIN GROUP (ORDER BY T.NUMERO_TITULO) FROM KORVA_FIN.TITULO_RECEBER T"));
    }
    std::string Nfe() { return Coluna("KORVA_NFE.NOTA_FISCAL", "SITUACAO", "ID_NOTA_FISCAL", 77); }
};

TEST_F(CancelamentoTitulos, TheNotesOpenTitlesAreCancelledAndItsTypedNfeLeavesTheSending) {
    EXPECT_EQ(Titulos(), "515-1:aberto:0:- 515-2:aberto:0:-");
    CancelaNota(Pedido());
    EXPECT_EQ(Nota(nota, "SITUACAO"), "C");
    EXPECT_EQ(Titulos(), "515-1:baixado:0:4 515-2:baixado:0:4");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_FATURA WHERE CODIGO_TIPO_BAIXA = 4 AND VALOR_BRUTO = 0 "
                    "AND OBSERVACAO = 'CANCELAMENTO DA NOTA FISCAL 515'"),
              2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.V_TITULO_RECEBER_ABERTO"), 0);
    EXPECT_EQ(Nfe(), "C");
    EXPECT_EQ(Coluna("KORVA_NFE.NOTA_FISCAL", "JUSTIFICATIVA_CANCELAMENTO", "ID_NOTA_FISCAL", 77), "CARGA AVARIADA");
    // A second clerk's cancellation of the same note is refused in words.
    try {
        CancelaNota(Pedido());
        ADD_FAILURE() << "cancelada duas vezes";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("Nota Fiscal 515 já está cancelada!"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_FATURA"), 2);
}

TEST_F(CancelamentoTitulos, WhatTheAuthorityHasOrATitleReceivedRefusesAndWritesNothing) {
    struct Caso {
        const char* nome;
        const char* nfe;
        int utilizaNfe;
        bool recebido;
        const char* recusa;  // empty: cancelled
        const char* nfeDepois;
    } casos[] = {
        {"em digitação", "D", 1, false, "", "C"},
        {"em processamento", "P", 1, false, "A NF-e 515 está em processamento! Resolva-a no Gerenciador", "P"},
        {"autorizada", "A", 1, false, "A NF-e 515 está autorizada! Cancele-a no Gerenciador", "A"},
        {"impressa em papel", "A", 0, false, "", "C"},
        {"denegada", "G", 1, false, "", "G"},
        {"título recebido", "D", 1, true, "Título 515-2 já recebido! Não é permitido cancelar a nota fiscal!", "D"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Exec("DELETE FROM KORVA_FIN.RECEBIMENTO_FATURA");
        t.Exec("DELETE FROM KORVA_FIN.RECEBIMENTO_TITULO");
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = NULL, VALOR_RECEBIDO = NULL, CODIGO_TIPO_BAIXA = NULL");
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'I', OBSERVACOES_LIVROS_FISCAIS = NULL");
        t.Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'F'");
        t.Exec(std::string("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = '") + c.nfe + "'");
        t.Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_NFE = " + std::to_string(c.utilizaNfe));
        if (c.recebido) {
            // A partial bank receipt of the second instalment.
            t.Exec("INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, "
                   "CODIGO_TIPO_BAIXA, VALOR_BRUTO, DATA) "
                   "SELECT 1, SEQUENCIAL_TITULO_RECEBER, 2, 100, SYSDATE FROM KORVA_FIN.TITULO_RECEBER "
                   "WHERE NUMERO_TITULO = '515-2'");
            auto q = NovaQuery({"BEGIN KORVA_FIN.PKG_TITULO_RECEBER.ATUALIZA_BAIXA(:T); END;"});
            q->ParamByName("T")->SetAsInteger(
                Conta("SELECT SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '515-2'"));
            q->ExecSQL();
        }
        std::string recusa;
        try {
            CancelaNota(Pedido());
        } catch (const std::exception& e) {
            recusa = e.what();
        }
        EXPECT_EQ(Nfe(), c.nfeDepois);
        if (*c.recusa) {
            EXPECT_NE(recusa.find(c.recusa), std::string::npos) << recusa;
            EXPECT_EQ(Nota(nota, "SITUACAO"), "I");
            EXPECT_EQ(Nota(nota, "OBSERVACOES_LIVROS_FISCAIS"), "(nulo)");
            EXPECT_EQ(Pedido_(pedido, "SITUACAO"), "F");
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_FATURA"), 0);
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.V_TITULO_RECEBER_ABERTO"), 2);
        } else {
            EXPECT_EQ(recusa, "");
            EXPECT_EQ(Nota(nota, "SITUACAO"), "C");
            EXPECT_EQ(Titulos(), "515-1:baixado:0:4 515-2:baixado:0:4");
        }
    }
}

// A deleted note's NF-e in typing is cancelled and its order, left without a valid note,
// is open again; an authorised NF-e or a received title refuses the delete.
TEST_F(CancelamentoTitulos, DeletingTheNoteCancelsItsNfeAndOpensItsOrderOrRefuses) {
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G'");
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_NFE = 1");
    t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A'");
    try {
        ExcluiNota({nota, 1, true, false});
        ADD_FAILURE() << "excluída com a NF-e autorizada";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "A NF-e 515 está autorizada! Cancele-a no Gerenciador de Documentos antes de excluir a "
                               "nota fiscal!");
    }
    t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D'");
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR_RECEBIDO = 10 WHERE NUMERO_TITULO = '515-1'");
    try {
        ExcluiNota({nota, 1, true, false});
        ADD_FAILURE() << "excluída com um título recebido";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Título 515-1 já recebido! Não é permitido excluir a nota fiscal!");
    }
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER"), 2);
    EXPECT_EQ(Nfe(), "D");
    EXPECT_EQ(Pedido_(pedido, "SITUACAO"), "F");
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR_RECEBIDO = NULL");
    // An order with another valid note stays invoiced.
    const int outra = NotaDe(1, "G", 516);
    const int pedidoOutra = PedidoDa(outra);
    NotaDe(1, "G", 517, pedidoOutra);
    ExcluiNota({outra, 1, true, false});
    EXPECT_EQ(Pedido_(pedidoOutra, "SITUACAO"), "F");
    ExcluiNota({nota, 1, true, false});
    EXPECT_EQ(Nfe(), "C");
    EXPECT_EQ(Pedido_(pedido, "SITUACAO"), "A");
    EXPECT_EQ(Pedido_(pedido, "DATA_FATURAMENTO"), "(nulo)");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER"), 0);
}

TEST_F(Edicao, UndoTakesBackOneOrderOfTheLoadListInOneTransaction) {
    int desfeita = NotaDe(1, "G", 10);
    int outra = NotaDe(1, "G", 11);
    Titulo(1, desfeita);
    DesfazFaturamento(1, PedidoDa(desfeita));
    EXPECT_EQ(Nota(desfeita, "SITUACAO"), "C");
    EXPECT_EQ(Pedido_(PedidoDa(desfeita), "SITUACAO"), "A");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER"), 0);
    EXPECT_EQ(Nota(outra, "SITUACAO"), "G");

    // The package does its work, then fails: all of it is undone.
    Titulo(2, outra);
    {
        FalhaDepois falha("KORVA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO");
        EXPECT_ANY_THROW(DesfazFaturamento(1, PedidoDa(outra)));
    }
    EXPECT_EQ(Pedido_(PedidoDa(outra), "SITUACAO"), "F");
    EXPECT_EQ(Nota(outra, "SITUACAO"), "G");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER"), 1);
}

TEST_F(Edicao, DeletingAFrigNoteTakesItsLoadedRowsTitlesAndMarchantBatches) {
    int nota = NotaDe(1, "G", 10);
    int vizinha = NotaDe(1, "G", 11);
    Titulo(1, nota);
    Titulo(2, vizinha);
    t.Insert("KORVA_VEN.ITEM_ROMANEIO", {{"ID_ITEM_ROMANEIO", 1}, {"SEQUENCIAL_ROMANEIO", 1}, {"SEQUENCIAL_NOTA_SAIDA", nota}});
    t.Insert("KORVA_VEN.ITEM_ROMANEIO", {{"ID_ITEM_ROMANEIO", 2}, {"SEQUENCIAL_ROMANEIO", 1}, {"SEQUENCIAL_NOTA_SAIDA", vizinha}});
    // A row of another load list that names the note stays.
    t.Insert("KORVA_VEN.ITEM_ROMANEIO", {{"ID_ITEM_ROMANEIO", 3}, {"SEQUENCIAL_ROMANEIO", 2}, {"SEQUENCIAL_NOTA_SAIDA", nota}});
    LoteDistribuido(1, 1, nota);
    LoteDistribuido(2, 2, vizinha);
    // A batch of the note's item that is not distributed keeps its link.
    t.Insert("KORVA_VEN.ITEM_PEDIDO_LOTE",
             {{"ID_ITEM_PEDIDO_LOTE", 3}, {"SEQUENCIAL_ITEM_PEDIDO", 1}, {"DISTRIBUIDO", 0}, {"ID_ITEM_SAIDA_PRODUTO", 1}});
    // Each item's weighed box.
    for (int item : {1, 2})
        t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE",
                 {{"ID_ITEM_SAIDA_PRODUTO_LOTE", item}, {"ID_ITEM_SAIDA_PRODUTO", item}, {"PESO", 12.5}});
    ExcluiNota({nota, 1, true, true});
    // The note's item and its box go with it; the neighbour's stay.
    EXPECT_EQ(Conta("SELECT SUM(ID_ITEM_SAIDA_PRODUTO) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO"), 2);
    EXPECT_EQ(Conta("SELECT SUM(ID_ITEM_SAIDA_PRODUTO_LOTE) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE"), 2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota)), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = " +
                    std::to_string(nota)),
              0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 2"), 1);
    EXPECT_EQ(Conta("SELECT SUM(ID_ITEM_ROMANEIO) FROM KORVA_VEN.ITEM_ROMANEIO"), 2 + 3);
    EXPECT_EQ(Lote(1), "0/-");
    EXPECT_EQ(Lote(2), "1/2");
    EXPECT_EQ(Lote(3), "0/1");
}

TEST_F(Edicao, DeletingANoteOfAnotherLineOrWithoutMarchantKeepsTheRest) {
    int outr = NotaDe(5, "G", 10);
    Titulo(1, outr);
    t.Insert("KORVA_VEN.ITEM_ROMANEIO", {{"ID_ITEM_ROMANEIO", 1}, {"SEQUENCIAL_ROMANEIO", 1}, {"SEQUENCIAL_NOTA_SAIDA", outr}});
    LoteDistribuido(1, 1, outr);
    ExcluiNota({outr, 1, false, true});
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.ITEM_ROMANEIO"), 1);
    EXPECT_EQ(Lote(1), "1/1");
    int frig = NotaDe(1, "G", 11);
    LoteDistribuido(2, 2, frig);
    ExcluiNota({frig, 1, true, false});
    EXPECT_EQ(Lote(2), "1/2");
}

// A note saved without a number goes whole: its items, their weighed boxes and the order
// batches given to them; a numbered note is left as it is.
TEST_F(Edicao, ANoteWithoutANumberGoesWithItsItemsBoxesAndBatches) {
    int sem = NotaDe(1, "G", 10);
    int com = NotaDe(1, "G", 11);
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET NOTA_SAIDA = NULL WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(sem));
    LoteDistribuido(1, 1, sem);
    LoteDistribuido(2, 2, com);
    for (int item : {1, 2})
        t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE",
                 {{"ID_ITEM_SAIDA_PRODUTO_LOTE", item}, {"ID_ITEM_SAIDA_PRODUTO", item}, {"PESO", 12.5}});
    ExcluiNotaSemNumero(com);
    ExcluiNotaSemNumero(sem);
    EXPECT_EQ(Conta("SELECT SUM(SEQUENCIAL_NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA"), com);
    EXPECT_EQ(Conta("SELECT SUM(ID_ITEM_SAIDA_PRODUTO) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO"), 2);
    EXPECT_EQ(Conta("SELECT SUM(ID_ITEM_SAIDA_PRODUTO_LOTE) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE"), 2);
    EXPECT_EQ(Lote(1), "0/-");
    EXPECT_EQ(Lote(2), "1/2");
}

// The delete's pre-delete runs in its transaction: a failed delete leaves every title.
TEST_F(Edicao, ADeleteThatFailsAfterTheTitlesLeavesThemAll) {
    int nota = NotaDe(1, "G", 10);
    Titulo(1, nota);
    Titulo(2, nota);
    t.Insert("KORVA_VEN.ITEM_ROMANEIO", {{"ID_ITEM_ROMANEIO", 1}, {"SEQUENCIAL_ROMANEIO", 1}, {"SEQUENCIAL_NOTA_SAIDA", nota}});
    // The loaded rows' table is gone: the delete fails after the titles went.
    t.Exec("DROP TABLE KORVA_VEN.ITEM_ROMANEIO");
    EXPECT_ANY_THROW(ExcluiNota({nota, 1, true, false}));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER"), 2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER"), 2);
}

// The clerk's path: "&Cancela" on a printed note, the reason typed, the question answered;
// the list shows the note cancelled, its footer without it, and the audit line is recorded.
TEST_F(Edicao, TheListCancelsItsCurrentNoteThroughTheDialog) {
    t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 1},
                                      {"USERNAME", UsuarioAtual()},
                                      {"ALTERAR_NOTA_SAIDA", 1},
                                      {"CANCELAR_PEDIDO", 1}});
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"DESCRICAO", "VENDA"}});
    t.Insert("KORVA.CONFIG_KORVA", {{"CONTROLA_FORMULARIO", 0}});
    int nota = NotaDe(1, "I", 700);
    const int outra = NotaDe(1, "G", 800);
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 3, VALOR_TOTAL = 100.10");
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET VALOR_TOTAL = 200.25 WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(outra));
    TBancadaNotas bancada;
    bancada.romaneio = 1;
    bancada.empresa = 1;
    auto* lista = ui::CreateForm<TF_Nota_Faturada>(ui::Application, F_Nota_Faturada,
                                                   TContextoNotaFaturada{[&] { return bancada; }});
    lista->Show();
    ASSERT_TRUE(lista->b_Cancelar->Enabled());
    EXPECT_EQ(lista->lblValorTotal->Caption(), "300,35");
    robot.OnModal("TF_Nota_Fiscal_Cancela", [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Fiscal_Cancela&>(f);
        EXPECT_TRUE(d.CheckBox1->Enabled());
        robot.Type(*d.Edit1, "AVARIA NA CARGA");
        robot.ExpectMessage(ui::mtInformation, "Confirma o cancelamento da Nota de Saida!", ui::mrYes);
        robot.ExpectMessage(ui::mtInformation, "Cancelamento Concluído!");
        robot.Click(*d.B_OK);
    });
    robot.Click(*lista->b_Cancelar);
    EXPECT_EQ(Nota(nota, "SITUACAO"), "C");
    EXPECT_EQ(Nota(nota, "OBSERVACOES_LIVROS_FISCAIS"), "AVARIA NA CARGA");
    EXPECT_EQ(lista->DBGrid1->CellText(0, lista->DBGrid1->ColumnByField("DESCRICAO_SITUACAO")), "Cancelada");
    EXPECT_EQ(lista->lblValorTotal->Caption(), "200,25") << "the footer leaves the cancelled note out";
    EXPECT_EQ(lista->Log_Korva, "(Cancelamento) - Nota Saída: 700 - Usuário: " + UsuarioAtual() + " - Data: " +
                                    core::FormatDateTime("dd/mm/yyyy", DataHoraServidor()));
    ui::FreeAndNil(F_Nota_Faturada);
}

}  // namespace
}  // namespace fat

namespace fat {
namespace {

using namespace notas_faturadas;

// The list with its note editor: a note changed and one added by hand, saved by the editor.
class EditorNotas : public Edicao {
protected:
    TBancadaNotas bancada;
    TF_Nota_Faturada* lista = nullptr;
    void SetUp() override {
        Edicao::SetUp();
        t.Database().Session().SetUser("ANA");
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 1},
                                          {"USERNAME", "ANA"},
                                          {"ALTERAR_NOTA_SAIDA", 1},
                                          {"CANCELAR_PEDIDO", 1}});
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"DESCRICAO", "VENDA"}});
        t.Insert("KORVA.CONFIG_KORVA", {{"CONTROLA_FORMULARIO", 0}, {"FATURAMENTO_MANUAL", 1}, {"ATIVA_LOG_AUDITORIA", 0}});
        t.Exec("UPDATE KORVA_VEN.PARAMETROS SET SERIE = '2'");
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 1}, {"CODIGO_PRODUTO", "1"}, {"DESCRICAO", "CARNE"}, {"UNIDADE", "KG"}});
        bancada.romaneio = 1;
        bancada.empresa = 1;
    }
    void TearDown() override {
        ui::FreeAndNil(F_Nota_Faturada);
        Edicao::TearDown();
    }
    void Abre() {
        lista = ui::CreateForm<TF_Nota_Faturada>(ui::Application, F_Nota_Faturada,
                                                 TContextoNotaFaturada{[this] { return bancada; }});
        lista->Show();
    }
    std::string Log() {
        return Mostra(t.Scalar("SELECT MAX(ACTION || '|' || OBSERVACAO) FROM KORVA.LOG_KORVA WHERE OBSERVACAO LIKE '(Grava%'"));
    }
};

TEST_F(EditorNotas, ChangingANoteSavesItsRowWithItsTotalsAndRecordsTheSave) {
    // An OUTR note, two items worked out by hand: 2 x 10.25 + 3 x 1.10 = 23.80, less 1.00
    // of discount, plus 4.00 of freight = 26.80.
    int nota = NotaDe(5, "G", 321);
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 3, FRETE = 4");
    t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", 1}, {"SEQUENCIAL_NOTA_SAIDA", nota}, {"SEQUENCIAL_PRODUTO", 1},
                                              {"QUANTIDADE", 2}, {"PESO", 2}, {"VALOR_UNITARIO", 10.25}, {"TIPO_UNIDADE_MEDIDA", "U"}});
    t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", 2}, {"SEQUENCIAL_NOTA_SAIDA", nota}, {"SEQUENCIAL_PRODUTO", 1},
                                              {"QUANTIDADE", 3}, {"PESO", 3}, {"VALOR_UNITARIO", 1.10}, {"TIPO_UNIDADE_MEDIDA", "U"}});
    t.Insert("KORVA_MAT.NOTA_SAIDA_DESCONTO", {{"ID_NOTA_SAIDA_DESCONTO", 1}, {"SEQUENCIAL_NOTA_SAIDA", nota}, {"TIPO", "PR"}, {"VALOR", 1}});
    Abre();
    ASSERT_TRUE(lista->b_modifica->Enabled());
    robot.OnModal("TF_Faturamento_Nota_Saida", [&](ui::Form& f) {
        auto& e = static_cast<TF_Faturamento_Nota_Saida&>(f);
        // What defines the sale is locked; species and series stay open on an OUTR note.
        EXPECT_FALSE(e.edNumero->Enabled());
        EXPECT_FALSE(e.edFrete->Enabled());
        EXPECT_FALSE(e.edPedido->Enabled());
        EXPECT_TRUE(e.edEspecie->Enabled());
        EXPECT_FALSE(e.edSeloNumero->Visible());
        EXPECT_EQ(e.grdItens->RowCount(), 2);
        EXPECT_EQ(e.lblTotalNota->Caption(), "26,80");
        robot.Type(*e.edMarca, "KORVA");
        robot.Click(*e.B_Grava);
    });
    robot.Click(*lista->b_modifica);
    EXPECT_EQ(Nota(nota, "MARCA"), "KORVA");
    EXPECT_EQ(Nota(nota, "VALOR_TOTAL"), "26,8");
    EXPECT_EQ(Nota(nota, "TOTAL_PRODUTOS"), "23,8");
    EXPECT_EQ(Nota(nota, "QUANTIDADE_VOLUMES"), "5");
    EXPECT_EQ(Log(), "update|(Gravação) -  Nota Saída: 321 - Valor Total: 26,8 - Usuário: ANA - Data: " +
                         core::FormatDateTime("dd/mm/yyyy", DataHoraServidor()));
}

// Invoicing by the piece (method B): the note's weights come from its weighed boxes, three
// boxes of 0,8 + 0,9 + 0,8 = 2,5 for an item of 3 pieces; an item without boxes keeps its
// weight and another note's boxes count for nothing. The list is read again and the editor
// goes on with the same note, in editing. Other methods leave the weights alone.
TEST_F(EditorNotas, ByThePieceTheNoteWeighsWhatItsBoxesWeighAndStaysInEditing) {
    int outra = NotaDe(5, "G", 100);
    int nota = NotaDe(5, "G", 321);
    auto item = [&](int id, int daNota, double quantidade, double peso) {
        t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", id}, {"SEQUENCIAL_NOTA_SAIDA", daNota},
                                                  {"SEQUENCIAL_PRODUTO", 1}, {"QUANTIDADE", quantidade}, {"PESO", peso},
                                                  {"VALOR_UNITARIO", 10}, {"TIPO_UNIDADE_MEDIDA", "U"}});
    };
    item(1, nota, 3, 0);
    item(2, nota, 2, 4);
    item(3, outra, 1, 1);
    int lote = 1;
    for (auto [id, peso] : {std::pair{1, 0.8}, {1, 0.9}, {1, 0.8}, {3, 7.0}})
        t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE",
                 {{"ID_ITEM_SAIDA_PRODUTO_LOTE", lote++}, {"ID_ITEM_SAIDA_PRODUTO", id}, {"PESO", peso}});
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 3, PESO_LIQUIDO = 99");
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = 'METODO_A'");
    auto pesos = [&] {
        return Mostra(t.Scalar("SELECT MAX(CASE WHEN ID_ITEM_SAIDA_PRODUTO = 1 THEN PESO END) || ' ' || "
                               "MAX(CASE WHEN ID_ITEM_SAIDA_PRODUTO = 2 THEN PESO END) || ' ' || "
                               "MAX(CASE WHEN ID_ITEM_SAIDA_PRODUTO = 3 THEN PESO END) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO")) +
               " " + Nota(nota, "PESO_LIQUIDO") + " " + Nota(outra, "PESO_LIQUIDO");
    };
    Abre();
    db::DataSet* notas = lista->Q_Nota_Fiscal;
    for (notas->First(); !notas->Eof() && notas->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsInteger() != nota; notas->Next()) {
    }
    ASSERT_EQ(notas->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsInteger(), nota);
    ASSERT_TRUE(lista->b_modifica->Enabled());
    robot.OnModal("TF_Faturamento_Nota_Saida", [&](ui::Form& f) {
        auto& e = static_cast<TF_Faturamento_Nota_Saida&>(f);
        e.RecalculaPesoB();
        EXPECT_EQ(pesos(), "0 4 1 99 99");
        t.Exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = 'METODO_B'");
        e.RecalculaPesoB();
        EXPECT_EQ(pesos(), "2,5 4 1 6,5 99");
        EXPECT_EQ(notas->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsInteger(), nota);
        EXPECT_EQ(notas->State(), db::DataSetState::Edit);
        EXPECT_EQ(notas->FieldByName("PESO_LIQUIDO")->AsFloat(), 6.5);
        robot.Click(*e.B_Sair);
    });
    robot.Click(*lista->b_modifica);
}

// A FRIG note added by hand takes the next number of its series and order 0, which is not
// the load list's: it cannot be saved until an order of the load list is given.
TEST_F(EditorNotas, AHandAddedFrigNoteNeedsAnOrderOfTheLoadList) {
    // The load list's note was keyed by counting the table, as the invoice run does: the
    // sequence's first value is taken, and the new note skips it.
    proximaNota = 1;
    NotaDe(1, "G", 10);
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SERIE = '2', SEQUENCIAL_CATEGORIA_PEDIDO = 3");
    // A note of the same series of another company counts for the number.
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 50}, {"NOTA_SAIDA", 77}, {"CODIGO_EMPRESA", 2}, {"SERIE", "2"}});
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 51}, {"NOTA_SAIDA", 900}, {"CODIGO_EMPRESA", 2}, {"SERIE", "3"}});
    Abre();
    ASSERT_TRUE(lista->b_Adiciona->Visible());
    ASSERT_TRUE(lista->b_Adiciona->Enabled());
    int pedido = PedidoDa(1);
    robot.OnModal("TF_Faturamento_Nota_Saida", [&](ui::Form& f) {
        auto& e = static_cast<TF_Faturamento_Nota_Saida&>(f);
        db::DataSet* n = lista->Q_Nota_Fiscal;
        EXPECT_EQ(n->FieldByName("NOTA_SAIDA")->AsInteger(), 78);
        EXPECT_EQ(n->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger(), 0);
        EXPECT_EQ(n->FieldByName("ESPECIE_VOLUMES")->AsString(), "CARNE BOVINA");
        EXPECT_FALSE(e.edEspecie->Enabled());
        n->FieldByName("CODIGO_CLIENTE")->SetAsInteger(7);
        n->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(3);
        robot.ExpectMessage(ui::mtInformation, "O Pedido digitado não consta no Romaneio a ser Faturado !");
        robot.Click(*e.B_Grava);
        n->FieldByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
        robot.Click(*e.B_Grava);
    });
    robot.Click(*lista->b_Adiciona);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = 78 AND SITUACAO = 'G' AND "
                    "ESPECIE = 'NF' AND TIPO_FRETE = 'C' AND SEQUENCIAL_PEDIDO = " + std::to_string(pedido)),
              1);
    // An insert outside "&Adiciona" is refused silently.
    EXPECT_ANY_THROW(lista->Q_Nota_Fiscal->Append());
    EXPECT_EQ(lista->Q_Nota_Fiscal->State(), db::DataSetState::Browse);
}

// Each title's value shows in its own index's mask, a title without one in the general
// number format.
TEST_F(EditorNotas, EachTitlesValueShowsInItsIndexsMask) {
    int nota = NotaDe(5, "G", 321);
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 3");
    t.Insert("KORVA_FIN.INDICE", {{"CODIGO_INDICE", 1}, {"DESCRICAO", "REAL"}, {"MASCARA", "#,##0.00"}});
    t.Insert("KORVA_FIN.INDICE", {{"CODIGO_INDICE", 2}, {"DESCRICAO", "DOLAR"}, {"MASCARA", "US$ #,##0.0000"}});
    t.Insert("KORVA_FIN.INDICE", {{"CODIGO_INDICE", 3}, {"DESCRICAO", "SEM"}});
    const struct {
        int seq;
        const char* numero;
        double valor;
        int indice;
    } titulos[] = {{1, "321-1", 1234.5, 1}, {2, "321-2", 1234.5, 2}, {3, "321-3", 1234.5, 3}, {4, "321-4", 10.25, 0}};
    for (const auto& x : titulos) {
        t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", x.seq}, {"NUMERO_TITULO", x.numero},
                                              {"VALOR", x.valor},
                                              {"CODIGO_INDICE", x.indice ? db::Value(x.indice) : db::Value()}});
        t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", x.seq},
                                                             {"SEQUENCIAL_PEDIDO", PedidoDa(nota)},
                                                             {"SEQUENCIAL_NOTA_SAIDA", nota}});
    }
    Abre();
    std::vector<std::string> valores;
    robot.OnModal("TF_Faturamento_Nota_Saida", [&](ui::Form& f) {
        auto& e = static_cast<TF_Faturamento_Nota_Saida&>(f);
        auto* coluna = e.grdTitulos->ColumnByField("VALOR");
        ASSERT_NE(coluna, nullptr);
        for (int i = 0; i < e.grdTitulos->RowCount(); ++i) valores.push_back(e.grdTitulos->CellText(i, coluna));
        robot.Click(*e.B_Grava);
    });
    robot.Click(*lista->b_modifica);
    EXPECT_EQ(valores, (std::vector<std::string>{"1.234,50", "US$ 1.234,5000", "1234,5", "10,25"}));
}

// A note added by hand without a number is taken back after its save.
TEST_F(EditorNotas, ANoteSavedWithoutANumberDoesNotStay) {
    int vizinha = NotaDe(5, "G", 11);
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 3");
    bancada.empresa = 5;
    Abre();
    ASSERT_TRUE(lista->b_Adiciona->Enabled());
    const int pedido = PedidoDa(vizinha);
    std::int64_t chave = 0;
    robot.OnModal("TF_Faturamento_Nota_Saida", [&](ui::Form& f) {
        auto& e = static_cast<TF_Faturamento_Nota_Saida&>(f);
        db::DataSet* n = lista->Q_Nota_Fiscal;
        EXPECT_TRUE(n->FieldByName("NOTA_SAIDA")->IsNull());
        chave = n->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsInteger();
        n->FieldByName("CODIGO_CLIENTE")->SetAsInteger(7);
        n->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(3);
        n->FieldByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
        robot.Click(*e.B_Grava);
    });
    robot.Click(*lista->b_Adiciona);
    ASSERT_NE(chave, 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(chave)), 0);
    EXPECT_EQ(Nota(vizinha, "NOTA_SAIDA"), "11");
    EXPECT_EQ(lista->DBGrid1->RowCount(), 1);
}

TEST_F(EditorNotas, AFiscalSealAnotherPrintedNoteCarriesIsRefusedWhenEditing) {
    int impressa = NotaDe(1, "I", 10);
    int gerada = NotaDe(1, "G", 11);
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SELO_FISCAL = '12345' WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(impressa));
    // A generated note with the same seal does not count.
    int outra = NotaDe(1, "G", 12);
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SELO_FISCAL = '777' WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(outra));
    EXPECT_FALSE(RecusaGravacao({gerada, 1, PedidoDa(gerada), false, 1, "777"}));
    TGravacaoNota g{gerada, 1, PedidoDa(gerada), false, 1, "12345"};
    EXPECT_EQ(RecusaGravacao(g).value_or(""), "Este número de Selo Fiscal já foi impresso em outra nota! Informe o número correto! ");
    g.inserindo = true;
    EXPECT_FALSE(RecusaGravacao(g));
    g.inserindo = false;
    g.utilizaSeloFiscal = 0;
    EXPECT_FALSE(RecusaGravacao(g));
    // The order's collection: "CO" a bank slip, "CA" a trade bill (the fixture's kinds 1 and 2).
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 2 WHERE SEQUENCIAL_PEDIDO = " +
           std::to_string(PedidoDa(gerada)));
    EXPECT_EQ(CobrancaDoPedido(PedidoDa(gerada)).boleto, "Não");
    EXPECT_EQ(CobrancaDoPedido(PedidoDa(gerada)).duplicata, "Sim");
    EXPECT_EQ(CobrancaDoPedido(PedidoDa(impressa)).boleto, "Sim");
    EXPECT_EQ(CobrancaDoPedido(PedidoDa(impressa)).duplicata, "Não");
    // The printed note itself may keep its seal.
    EXPECT_FALSE(RecusaGravacao({impressa, 1, PedidoDa(impressa), false, 1, "12345"}));
}

// The freight button: "Gerar CTRC" while a live note lacks its freight bill.
TEST_F(EditorNotas, TheFreightButtonAsksToGenerateWhileALiveNoteHasNoFreightBill) {
    int viva = NotaDe(1, "G", 10);
    NotaDe(1, "C", 11);
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET EXPORTACAO_FRETE = 1");
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 3");
    // Another note's freight bill is not this one's.
    t.Insert("KORVA_PEC.FRETE_CTRC", {{"ID_FRETE_CTRC", 9}, {"SEQUENCIAL_NOTA_SAIDA", 999}});
    Abre();
    EXPECT_TRUE(lista->b_Exportacao_Frete->Visible());
    EXPECT_EQ(lista->b_Exportacao_Frete->Caption(), "Gerar CTRC");
    robot.OnModal("TF_GerarFrete", [&](ui::Form& f) {
        const TContextoCTRC& c = static_cast<TF_GerarFrete&>(f).Contexto();
        ASSERT_EQ(c.notas.size(), 1u);
        EXPECT_EQ(c.notas[0].sequencial, viva);
        EXPECT_EQ(c.notas[0].empresa, 1);
        EXPECT_EQ(c.romaneio, 1);
        // The generation is reached: the note gets its freight bill.
        t.Insert("KORVA_PEC.FRETE_CTRC", {{"ID_FRETE_CTRC", 1}, {"SEQUENCIAL_NOTA_SAIDA", viva}});
        f.Close();
    });
    lista->DBGrid1->SelectRow(lista->Q_Nota_Fiscal->GetBookmark(), true);
    robot.Click(*lista->b_Exportacao_Frete);
    // The cancelled note needs none.
    EXPECT_EQ(lista->b_Exportacao_Frete->Caption(), "CTRC");
}

// "&Alterar Volumes" of an OUTR list: the volume typed in the grid is saved through the list.
TEST_F(EditorNotas, TheVolumesEditorSavesTheTypedVolume) {
    int nota = NotaDe(5, "G", 10);
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 3");
    Abre();
    ASSERT_TRUE(lista->b_volumes->Visible());
    robot.OnModal("TF_Nota_Faturada_Volumes", [&](ui::Form& f) {
        auto& v = static_cast<TF_Nota_Faturada_Volumes&>(f);
        EXPECT_FALSE(v.B_Novo->Visible());
        lista->Q_Nota_Fiscal->FieldByName("QUANTIDADE_VOLUMES")->SetAsInteger(12);
        robot.Click(*v.B_Grava);
    });
    robot.Click(*lista->b_volumes);
    EXPECT_EQ(Nota(nota, "QUANTIDADE_VOLUMES"), "12");
    EXPECT_EQ(Log().substr(0, 40), "update|(Gravação) -  Nota Saída: 10 -");
}

// The titles tab of a note without titles: a refusal names the missing box, then the
// generation lists the condition's instalments and closes itself.
TEST_F(EditorNotas, TheTitlesTabGeneratesTheNotesTitlesOnce) {
    int nota = NotaDe(1, "G", 812);
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 3, VALOR_TOTAL = 90");
    t.Insert("KORVA_VEN.CONDICAO_PAGAMENTO", {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 4}, {"CODIGO_CONDICAO_PAGAMENTO", "2X"}});
    t.Insert("KORVA_VEN.PARCELA_CONDICAO", {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 4}, {"PARCELA", 1}, {"DIAS", 30}});
    t.Insert("KORVA_VEN.PARCELA_CONDICAO", {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 4}, {"PARCELA", 2}, {"DIAS", 60}});
    // The species of charge names the species of title and the ledger item of its titles.
    t.Exec("UPDATE KORVA_FIN.ESPECIE_COBRANCA SET SEQUENCIAL_ESPECIE_TITULO = 7, CODIGO_EMPENHO = 1001 "
           "WHERE ID_ESPECIE_COBRANCA = 1");
    Abre();
    robot.OnModal("TF_Faturamento_Nota_Saida", [&](ui::Form& f) {
        auto& e = static_cast<TF_Faturamento_Nota_Saida&>(f);
        e.PageControl1->SetActivePage(e.tsTitulos);
        EXPECT_TRUE(e.b_gerar_titulos->Enabled());
        EXPECT_EQ(e.Edit3->Text(), "0");
        robot.Type(*e.edAgente, "3");
        robot.ExpectMessage(ui::mtWarning, "Espécie de cobrança deve ser informada!");
        robot.Click(*e.b_gerar_titulos);
        robot.Type(*e.edEspecieCobranca, "1");
        robot.Type(*e.Edit3, "2X");
        robot.Click(*e.b_gerar_titulos);
        EXPECT_EQ(e.grdTitulos->RowCount(), 2);
        EXPECT_FALSE(e.b_gerar_titulos->Enabled());
        EXPECT_FALSE(e.edAgente->Enabled());
        EXPECT_TRUE(e.b_adicionar_titulos->Enabled());
        // The totals written into the row are the editor's change: leaving asks.
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
        robot.Click(*e.B_Sair);
    });
    robot.Click(*lista->b_modifica);
    EXPECT_EQ(Conta("SELECT SUM(VALOR) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota)), 90);
    // Each carries what the title editor's query joins, and its origin.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE ORIGEM = 'F' AND CODIGO_EMPRESA = 1 "
                    "AND CODIGO_EMPRESA_LOCAL = 1 AND SEQUENCIAL_ESPECIE_TITULO = 7 AND CODIGO_EMPENHO = 1001"),
              2);
}


// A note without a payment condition, of an order whose representative (commission of
// composition "R") is the customer itself, takes the condition typed on the titles tab; any
// other representative's note keeps none.
TEST_F(EditorNotas, TheCustomersOwnRepresentativeGivesTheNoteTheTypedCondition) {
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET ID_ENTIDADE = 70 WHERE CODIGO_CLIENTE = 7");
    t.Insert("KORVA_FIN.TIPO_COMISSAO", {{"ID_TIPO_COMISSAO", 1}, {"COMPOSICAO", "R"}});
    t.Insert("KORVA_FIN.TIPO_COMISSAO", {{"ID_TIPO_COMISSAO", 2}, {"COMPOSICAO", "P"}});
    t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 40}, {"ID_ENTIDADE", 70}, {"ID_TIPO_COMISSAO", 1}});
    // The customer is also a representative of composition "R" that is not the order's.
    t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 41}, {"ID_ENTIDADE", 70}, {"ID_TIPO_COMISSAO", 1}});
    t.Insert("KORVA_VEN.CONDICAO_PAGAMENTO",
             {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 5}, {"CODIGO_CONDICAO_PAGAMENTO", "30"}, {"DESCRICAO", "30 DIAS"}});
    struct Caso {
        int tipoComissao, entidade;
        const char* condicao;
    } casos[] = {{1, 70, "5"}, {2, 70, "(nulo)"}, {1, 71, "(nulo)"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.tipoComissao) + "/" + std::to_string(c.entidade));
        t.Exec("DELETE FROM KORVA_MAT.NOTA_SAIDA");
        t.Exec("UPDATE KORVA_FIN.REPRESENTANTE SET ID_TIPO_COMISSAO = " + std::to_string(c.tipoComissao) +
               ", ID_ENTIDADE = " + std::to_string(c.entidade) + " WHERE CODIGO_REPRESENTANTE = 40");
        int nota = NotaDe(5, "G", 321);
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 3");
        t.Exec("UPDATE KORVA_VEN.PEDIDO SET CODIGO_REPRESENTANTE = 40 WHERE SEQUENCIAL_PEDIDO = " +
               std::to_string(PedidoDa(nota)));
        Abre();
        robot.OnModal("TF_Faturamento_Nota_Saida", [&](ui::Form& f) {
            auto& e = static_cast<TF_Faturamento_Nota_Saida&>(f);
            EXPECT_EQ(e.Edit3->Text(), "0");
            e.Edit3->SetText("30");
            robot.Type(*e.edMarca, "X");
            robot.Click(*e.B_Grava);
        });
        robot.Click(*lista->b_modifica);
        EXPECT_EQ(Nota(nota, "SEQUENCIAL_CONDICAO_PAGAMENTO"), c.condicao);
        ui::FreeAndNil(F_Nota_Faturada);
    }
}

// Without the freight export setting the button shows only when the load list's carrier is a
// transport company of the group (branch "TRAN", the same CNPJ, however punctuated).
TEST_F(EditorNotas, TheFreightButtonShowsForTheGroupsOwnCarrier) {
    NotaDe(1, "G", 10);
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 3");
    testing_db::Empresa(t, 8, "TRAN", {{"CGC", "11.222.333/0001-81"}});
    testing_db::Empresa(t, 9, "OUTR", {{"CGC", "44.555.666/0001-99"}});
    t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 1}, {"CGC", "11222333000181"}});
    t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 2}, {"CGC", "44555666000199"}});
    for (auto [transportadora, visivel] : {std::pair{1, true}, std::pair{2, false}}) {
        SCOPED_TRACE(transportadora);
        t.Exec("UPDATE KORVA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = " + std::to_string(transportadora));
        Abre();
        EXPECT_EQ(lista->b_Exportacao_Frete->Visible(), visivel);
        ui::FreeAndNil(F_Nota_Faturada);
    }
}

// The item form of the note editor, over a marchant load list whose batches are not yet
// distributed (the editor's searches are unlocked): the product of the order's items, its
// ICMS group for the note's category and the customer's region, the guideline price.
class ItemNota : public EditorNotas {
protected:
    int nota = 0;
    void SetUp() override {
        EditorNotas::SetUp();
        dialogs::CriaPesquisasGlobais(ui::Application);
        bancada.marchant = 1;
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 4}, {"DESCRICAO", "VENDA MARCHANT"}});
        t.Exec("UPDATE KORVA_MAT.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 4");
        t.Insert("KORVA_MAT.ESTADO", {{"UF", "SP"}, {"CODIGO_REGIAO_UF", 2}});
        t.Insert("KORVA_MAT.ESTADO", {{"UF", "MS"}, {"CODIGO_REGIAO_UF", 5}});
        testing_db::Cliente(t, 9, "MS", {{"RAZAO_SOCIAL", "CASA NOVE"}});
        // The group of the product, category 4 and the South-East (2) is the last row; the
        // rows before it differ in one of those each (another group, another category,
        // another customer's region).
        struct Grupo {
            int id, grupo, categoria, destino;
            double aliquota;
        } grupos[] = {{1, 5, 4, 2, 7}, {2, 4, 3, 2, 17}, {3, 4, 4, 5, 4}, {10, 4, 4, 2, 12}};
        for (const Grupo& g : grupos)
            t.Insert("KORVA_VEN.ITEM_GRUPO_ICMS", {{"ID_ITEM_GRUPO_ICMS", g.id}, {"SEQUENCIAL_GRUPO_ICMS", g.grupo},
                                                   {"SEQUENCIAL_CATEGORIA_PEDIDO", g.categoria}, {"DESTINO", g.destino},
                                                   {"ALIQUOTA", g.aliquota}, {"REDUCAO", 41.67},
                                                   {"CODIGO_NATUREZA_OPERACAO", 6101}});
        // The guideline table is 9; table 8's price is another table's.
        t.Exec("UPDATE KORVA.CONFIG_KORVA SET TABELA_PAUTA = 9");
        t.Insert("KORVA_VEN.ITEM_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 8}, {"SEQUENCIAL_PRODUTO", 1}, {"VALOR", 99}});
        t.Insert("KORVA_VEN.ITEM_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 9}, {"SEQUENCIAL_PRODUTO", 1}, {"VALOR", 11.5}});
        nota = NotaDe(5, "G", 321);
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET PESO_LIQUIDO = 100, SEQUENCIAL_CATEGORIA_PEDIDO = 3");
    }
    void TearDown() override {
        dialogs::LiberaPesquisasGlobais();
        EditorNotas::TearDown();
    }
    // The category search answers with category 4.
    void EscolheCategoria() {
        robot.OnModal("TF_PesquisaGlobal2", [&](ui::Form& d) {
            auto& q = *static_cast<TF_PesquisaGlobal2&>(d).Query;
            for (q.First(); !q.Eof() && q.Fields(1)->AsInteger() != 4; q.Next()) {
            }
            robot.Click(robot.Get(d, "B_OK"));
        });
    }
};

TEST_F(ItemNota, ChoosingTheCategoryAddsAnItemCompletedFromItsIcmsGroupAndGuidelinePrice) {
    Abre();
    ASSERT_TRUE(lista->b_modifica->Enabled());
    robot.OnModal("TF_Faturamento_Nota_Saida", [&](ui::Form& f) {
        auto& e = static_cast<TF_Faturamento_Nota_Saida&>(f);
        ASSERT_TRUE(e.b_categoria->Enabled());
        EscolheCategoria();
        robot.OnModal("TF_Faturamento_Nota_Saida_Item", [&](ui::Form& j) {
            auto& i = static_cast<TF_Faturamento_Nota_Saida_Item&>(j);
            // An OUTR note: the full window with its weighings; the discount is never shown.
            EXPECT_GT(i.Height(), 218);
            EXPECT_TRUE(i.gbPesagens->Visible());
            EXPECT_FALSE(i.edDesconto->Visible());
            EXPECT_FALSE(i.edPeso->Enabled());
            EXPECT_TRUE(i.edProduto->Enabled());
            EXPECT_EQ(e.Q_Item_Saida->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsInteger(), nota);
            EXPECT_EQ(e.Q_Item_Saida->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString(), "P");
            robot.Type(*i.edProduto, "1");
            robot.Focus(*i.edQuantidade);
            EXPECT_EQ(e.Q_Item_Saida->FieldByName("DESCRICAO_PRODUTO")->AsString(), "CARNE");
            robot.Replace(*i.edQuantidade, "3");
            robot.Replace(*i.edValorUnitario, "10,55");
            robot.Focus(*i.edQuantidade);
            EXPECT_EQ(e.Q_Item_Saida->FieldByName("VALOR_TOTAL")->AsFloat(), 31.65);  // 3 x 10,55
            robot.Click(*i.B_Grava);
        });
        robot.Click(*e.b_categoria);
        // The note's totals follow the stored item: 3 x 10,55 = 31,65.
        EXPECT_EQ(e.lblTotalNota->Caption(), "31,65");
        EXPECT_EQ(e.Log_Korva.rfind("(Alteração - Itens NF [Gravação]) - ID Item Saida Produto: ", 0), 0u) << e.Log_Korva;
        robot.Click(*e.B_Grava);
    });
    robot.Click(*lista->b_modifica);
    EXPECT_EQ(Mostra(t.Scalar("SELECT SEQUENCIAL_PRODUTO || '/' || QUANTIDADE || '/' || VALOR_UNITARIO || '/' || "
                              "VALOR_UNITARIO_PAUTA || '/' || ALIQUOTA_ICMS_NFE || '/' || ALIQUOTA_REDUCAO || '/' || "
                              "CODIGO_NATUREZA_OPERACAO || '/' || TIPO_UNIDADE_MEDIDA FROM KORVA_VEN.ITEM_SAIDA_PRODUTO "
                              "WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota))),
              "1/3/10,55/11,5/12/41,67/6101/P");
    EXPECT_EQ(Nota(nota, "SEQUENCIAL_CATEGORIA_PEDIDO"), "4");
    EXPECT_EQ(Nota(nota, "VALOR_TOTAL"), "31,65");
}

// Outside FRIG the weight is not typed: an item sold by weight is typed in kilos as its
// quantity and stored with that weight; one sold by the unit has no weight, and a FRIG note
// keeps the weight typed. The note is worth its item: 2,5 kg x 10,50 = 26,25; 3 units x
// 10,50 = 31,50; on the FRIG note by the weight typed, 7,5 kg x 10,50 = 78,75.
TEST_F(ItemNota, AnItemSoldByWeightIsStoredWithItsWeightAndTheNoteIsWorthIt) {
    struct Caso {
        const char* nome;
        int empresa;
        int unidade;  // 0 "Peso", 1 "Unidade"
        const char* quantidade;
        const char* peso;  // typed, on a FRIG note
        const char* item;  // quantity/weight/unit as stored
        const char* total;
    } casos[] = {
        {"outr por peso", 5, 0, "2,5", nullptr, "2,5/2,5/P", "26,25"},
        {"outr por unidade", 5, 1, "3", nullptr, "3/(nulo)/U", "31,5"},
        {"frig com o peso digitado", 1, 0, "2", "7,5", "2/7,5/P", "78,75"},
    };
    int numero = 400;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ui::FreeAndNil(F_Nota_Faturada);
        t.Exec("DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO");
        t.Exec("DELETE FROM KORVA_MAT.NOTA_SAIDA");
        const int esta = NotaDe(c.empresa, "G", numero++);
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 3");
        Abre();
        ASSERT_TRUE(lista->b_modifica->Enabled());
        robot.OnModal("TF_Faturamento_Nota_Saida", [&](ui::Form& f) {
            auto& e = static_cast<TF_Faturamento_Nota_Saida&>(f);
            EscolheCategoria();
            robot.OnModal("TF_Faturamento_Nota_Saida_Item", [&](ui::Form& j) {
                auto& i = static_cast<TF_Faturamento_Nota_Saida_Item&>(j);
                robot.Type(*i.edProduto, "1");
                robot.Replace(*i.edQuantidade, c.quantidade);
                robot.Select(*i.rgUnidade, c.unidade);
                if (c.peso) robot.Replace(*i.edPeso, c.peso);
                robot.Replace(*i.edValorUnitario, "10,50");
                robot.Focus(*i.edQuantidade);
                robot.Click(*i.B_Grava);
            });
            robot.Click(*e.b_categoria);
            robot.Click(*e.B_Grava);
        });
        robot.Click(*lista->b_modifica);
        EXPECT_EQ(Mostra(t.Scalar("SELECT QUANTIDADE || '/' || NVL(TO_CHAR(PESO), '(nulo)') || '/' || TIPO_UNIDADE_MEDIDA "
                                  "FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = " +
                                  std::to_string(esta))),
                  c.item);
        EXPECT_EQ(Nota(esta, "VALOR_TOTAL"), c.total);
    }
}

// By the piece (method B) an item sold by weight is worth the kilos its weighed boxes give
// it, not its count of pieces: 3 pails weighed 0,8 + 0,9 + 0,8 = 2,5 kg at 10,00 = 25,00. The
// category adds 2 units at 10,55 = 21,10, which the stored note takes in after the weights
// are worked out again: 25,00 + 21,10 = 46,10.
TEST_F(ItemNota, ByThePieceTheNoteIsWorthItsBoxesKilosAndTheAddedItem) {
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 2}, {"CODIGO_PRODUTO", "2"}, {"DESCRICAO", "BALDE"},
                                   {"UNIDADE", "UN"}, {"SEQUENCIAL_GRUPO_ICMS", 4}});
    // Keyed past the sequence, as the invoice run's items are.
    t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", 900}, {"SEQUENCIAL_NOTA_SAIDA", nota},
                                              {"SEQUENCIAL_PRODUTO", 2}, {"QUANTIDADE", 3}, {"PESO", 0},
                                              {"VALOR_UNITARIO", 10}, {"TIPO_UNIDADE_MEDIDA", "P"}});
    int lote = 900;
    for (double peso : {0.8, 0.9, 0.8})
        t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE",
                 {{"ID_ITEM_SAIDA_PRODUTO_LOTE", lote++}, {"ID_ITEM_SAIDA_PRODUTO", 900}, {"PESO", peso}});
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = 'METODO_B'");
    Abre();
    ASSERT_TRUE(lista->b_modifica->Enabled());
    robot.OnModal("TF_Faturamento_Nota_Saida", [&](ui::Form& f) {
        auto& e = static_cast<TF_Faturamento_Nota_Saida&>(f);
        EscolheCategoria();
        robot.OnModal("TF_Faturamento_Nota_Saida_Item", [&](ui::Form& j) {
            auto& i = static_cast<TF_Faturamento_Nota_Saida_Item&>(j);
            robot.Type(*i.edProduto, "1");
            robot.Replace(*i.edQuantidade, "2");
            robot.Replace(*i.edValorUnitario, "10,55");
            robot.Focus(*i.edQuantidade);
            robot.Click(*i.B_Grava);
        });
        robot.Click(*e.b_categoria);
        EXPECT_EQ(e.lblTotalNota->Caption(), "46,10");
        robot.Click(*e.B_Grava);
    });
    robot.Click(*lista->b_modifica);
    EXPECT_EQ(Mostra(t.Scalar("SELECT LISTAGG(QUANTIDADE || '/' || PESO || '/' || TIPO_UNIDADE_MEDIDA, ' ') "
                              "WITHIN GROUP (ORDER BY ID_ITEM_SAIDA_PRODUTO) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO")),
              "2/0/U 3/2,5/P");
    EXPECT_EQ(Nota(nota, "VALOR_TOTAL"), "46,1");
    EXPECT_EQ(Nota(nota, "TOTAL_PRODUTOS"), "46,1");
}

// Without an ICMS group for the product, the category and the customer's region the item is
// not written and stays in editing.
TEST_F(ItemNota, WithoutAnIcmsGroupTheItemStaysInEditing) {
    t.Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET DESTINO = 3");
    Abre();
    robot.OnModal("TF_Faturamento_Nota_Saida", [&](ui::Form& f) {
        auto& e = static_cast<TF_Faturamento_Nota_Saida&>(f);
        EscolheCategoria();
        robot.OnModal("TF_Faturamento_Nota_Saida_Item", [&](ui::Form& j) {
            auto& i = static_cast<TF_Faturamento_Nota_Saida_Item&>(j);
            robot.Type(*i.edProduto, "1");
            robot.Replace(*i.edQuantidade, "2");
            robot.Focus(*i.edValorUnitario);
            robot.ExpectMessage(ui::mtInformation, "Grupo Icms não encontrado para o produto!");
            robot.Click(*i.B_Grava);
            EXPECT_EQ(e.Q_Item_Saida->State(), db::DataSetState::Insert);
            robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
            robot.Click(*i.B_Sair);
        });
        robot.Click(*e.b_categoria);
        robot.Click(*e.B_Sair);
    });
    robot.Click(*lista->b_modifica);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO"), 0);
}

// The weighed boxes against the item's quantity: by the unit their count (the quantity
// rounded, halves to even), by the weight their sum at three decimals; no box, no check.
TEST_F(ItemNota, TheWeighingsMustMatchTheItemsQuantity) {
    t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", 1}, {"SEQUENCIAL_NOTA_SAIDA", nota},
                                              {"SEQUENCIAL_PRODUTO", 1}, {"QUANTIDADE", 3}, {"PESO", 3},
                                              {"VALOR_UNITARIO", 1}, {"TIPO_UNIDADE_MEDIDA", "U"}});
    struct Caso {
        const char* tipo;
        double quantidade;
        std::vector<double> pesos;
        const char* erro;
    } casos[] = {
        {"U", 3, {4.1, 4.2, 4.3}, nullptr},
        {"U", 2.5, {4.1, 4.2, 4.3}, "O total de pesagens ( 3 ), não confere com a quantidade do item ( 2,5 ) !"},
        {"P", 10, {5, 5.0004}, nullptr},
        {"P", 10, {5, 5.0006}, "O total de pesagens ( 10,001 ), não confere com a quantidade do item ( 10,000 ) !"},
        {"P", 7, {}, nullptr},
    };
    Abre();
    robot.OnModal("TF_Faturamento_Nota_Saida", [&](ui::Form& f) {
        auto& e = static_cast<TF_Faturamento_Nota_Saida&>(f);
        TF_Faturamento_Nota_Saida_Item& i = *F_Faturamento_Nota_Saida_Item;
        i.Show();  // the check puts the focus on the product
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.tipo) + " " + std::to_string(c.quantidade));
            t.Exec("DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE");
            int lote = 1;
            for (double p : c.pesos)
                t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE",
                         {{"ID_ITEM_SAIDA_PRODUTO_LOTE", lote++}, {"ID_ITEM_SAIDA_PRODUTO", 1}, {"PESO", p}});
            // The item's quantity and unit as typed in the form.
            e.Q_Item_Saida->Close();
            e.Q_Item_Saida->Open();
            e.Q_Item_Saida->Edit();
            e.Q_Item_Saida->FieldByName("TIPO_UNIDADE_MEDIDA")->SetAsString(c.tipo);
            e.Q_Item_Saida->FieldByName("QUANTIDADE")->SetAsFloat(c.quantidade);
            i.Q_Item_Lote->Close();
            i.Q_Item_Lote->ParamByName("ID_ITEM_SAIDA_PRODUTO")->SetAsInteger(1);
            i.Q_Item_Lote->Open();
            if (c.erro) {
                robot.ExpectMessage(ui::mtError, c.erro);
                EXPECT_THROW(i.Verifica_Pesagens(), core::EAbort);
            } else {
                EXPECT_NO_THROW(i.Verifica_Pesagens());
            }
            e.Q_Item_Saida->Cancel();
        }
        i.Hide();
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
        robot.Click(*e.B_Sair);
    });
    robot.Click(*lista->b_modifica);
}

// A customer is blocked by its latest day's highest block entry; an unblock after it frees it.
TEST_F(ItemNota, ACustomerIsBlockedByItsLatestEntry) {
    const core::TDateTime d1 = core::EncodeDate(2024, 3, 1), d2 = core::EncodeDate(2024, 3, 2);
    struct Entrada {
        int id;
        core::TDateTime data;
        const char* tipo;
    };
    struct Caso {
        std::vector<Entrada> entradas;
        bool bloqueado;
    } casos[] = {
        {{}, false},
        {{{1, d1, "B"}}, true},
        {{{1, d1, "B"}, {2, d2, "D"}}, false},
        {{{5, d1, "D"}, {2, d2, "B"}}, true},   // the later day counts, not the higher key
        {{{1, d2, "D"}, {2, d2, "B"}}, true},   // the same day: the higher key
        {{{3, d2, "D"}, {2, d2, "B"}}, false},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(n++);
        t.Exec("DELETE FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE");
        for (const Entrada& e : c.entradas)
            t.Insert("KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE",
                     {{"ID_HISTORICO_BLOQUEIO", e.id}, {"CODIGO_CLIENTE", 7}, {"DATA", e.data}, {"TIPO", e.tipo}});
        EXPECT_EQ(TF_Faturamento_Nota_Saida::ClienteBloqueado(7), c.bloqueado);
    }
}

// The order rule: a FRIG note takes only an order of the load list; another order brings its
// category and locks it; a number of no order of the company frees the category.
TEST_F(ItemNota, TheOrderRuleFollowsTheLoadListAndTheCompany) {
    int outro = Pedido(1, "F", {{"CODIGO_CLIENTE", 7}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 4}});
    Romaneio(2);
    int fora = Pedido(2, "F", {{"CODIGO_CLIENTE", 7}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 4}});
    int deOutraEmpresa = Pedido(1, "F", {{"CODIGO_CLIENTE", 7}, {"CODIGO_EMPRESA", 2}});
    Abre();
    robot.OnModal("TF_Faturamento_Nota_Saida", [&](ui::Form& f) {
        auto& e = static_cast<TF_Faturamento_Nota_Saida&>(f);
        db::DataSet* n = lista->Q_Nota_Fiscal;
        e.RegraPedido(Pedido_(outro, "NUMERO_PEDIDO"));
        EXPECT_EQ(n->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger(), outro);
        EXPECT_EQ(n->FieldByName("DESCRICAO_CATEGORIA")->AsString(), "VENDA MARCHANT");
        EXPECT_FALSE(e.b_categoria->Enabled());
        e.RegraPedido(Pedido_(deOutraEmpresa, "NUMERO_PEDIDO"));
        EXPECT_EQ(n->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger(), 0);
        EXPECT_EQ(n->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->AsInteger(), 0);
        EXPECT_TRUE(e.b_categoria->Enabled());
        // An OUTR note may take an order of another load list; a FRIG one may not.
        e.RegraPedido(Pedido_(fora, "NUMERO_PEDIDO"));
        EXPECT_EQ(n->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger(), fora);
        n->FieldByName("CODIGO_EMPRESA")->SetAsInteger(1);  // a FRIG note
        robot.ExpectMessage("O Pedido digitado não consta no Romaneio a ser Faturado !!!");
        EXPECT_THROW(e.RegraPedido(Pedido_(fora, "NUMERO_PEDIDO")), core::EAbort);
        EXPECT_NO_THROW(e.RegraPedido(Pedido_(outro, "NUMERO_PEDIDO")));
        n->Cancel();
        robot.Click(*e.B_Sair);
    });
    robot.Click(*lista->b_modifica);
}

// The boxes of a new item: adding the first stores the item; each box posted is written at
// once and its weight added to the note's net weight (a change adds it again, a delete takes
// nothing back); a change and a delete touch only their own box.
TEST_F(ItemNota, EachWeighedBoxIsWrittenAtOnceAndAddsToTheNotesNetWeight) {
    // Without a price in the guideline table the guideline price is 0, whatever other tables say.
    t.Exec("DELETE FROM KORVA_VEN.ITEM_PRECO WHERE SEQUENCIAL_TABELA_PRECO = 9");
    // Another note's item, which the change of this one leaves as it is.
    t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", 900}, {"SEQUENCIAL_NOTA_SAIDA", nota + 100},
                                              {"SEQUENCIAL_PRODUTO", 1}, {"QUANTIDADE", 4}, {"PESO", 4},
                                              {"VALOR_UNITARIO", 2}, {"TIPO_UNIDADE_MEDIDA", "U"}});
    Abre();
    robot.OnModal("TF_Faturamento_Nota_Saida", [&](ui::Form& f) {
        auto& e = static_cast<TF_Faturamento_Nota_Saida&>(f);
        EscolheCategoria();
        robot.OnModal("TF_Faturamento_Nota_Saida_Item", [&](ui::Form& j) {
            auto& i = static_cast<TF_Faturamento_Nota_Saida_Item&>(j);
            robot.Type(*i.edProduto, "1");
            robot.Replace(*i.edQuantidade, "12");
            robot.Replace(*i.edValorUnitario, "10");
            robot.Focus(*i.edQuantidade);
            db::DataSet* lotes = i.Q_Item_Lote;
            for (double peso : {5.0, 7.0}) {
                robot.Click(*i.btnAdiciona);
                lotes->FieldByName("PESO")->SetAsFloat(peso);
                lotes->Post();
            }
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO <> 900"), 1);
            lotes->First();
            robot.Click(*i.btnModifica);
            lotes->FieldByName("PESO")->SetAsFloat(6);
            lotes->Post();
            lotes->Last();
            robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
            robot.Click(*i.btnExclui);
            EXPECT_EQ(Mostra(t.Scalar("SELECT LISTAGG(PESO, ';') WITHIN GROUP (ORDER BY ID_ITEM_SAIDA_PRODUTO_LOTE) "
                                      "FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE")),
                      "6");
            // 100 + 5 + 7 + 6
            EXPECT_EQ(lista->Q_Nota_Fiscal->FieldByName("PESO_LIQUIDO")->AsFloat(), 118);
            // By weight the boxes' 6 kg are the item's quantity.
            robot.Replace(*i.edQuantidade, "6");
            robot.Focus(*i.edValorUnitario);
            robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrYes);
            robot.Click(*i.B_Sair);
        });
        robot.Click(*e.b_categoria);
        robot.Click(*e.B_Grava);
    });
    robot.Click(*lista->b_modifica);
    EXPECT_EQ(Nota(nota, "PESO_LIQUIDO"), "118");
    EXPECT_EQ(Mostra(t.Scalar("SELECT VALOR_UNITARIO_PAUTA FROM KORVA_VEN.ITEM_SAIDA_PRODUTO "
                              "WHERE ID_ITEM_SAIDA_PRODUTO <> 900")),
              "0");
    EXPECT_EQ(Mostra(t.Scalar("SELECT QUANTIDADE || '/' || VALOR_UNITARIO || '/' || TIPO_UNIDADE_MEDIDA "
                              "FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO = 900")),
              "4/2/U");
}

// Outside method C a note of an order offers only that order's products.
TEST_F(ItemNota, TheProductSearchOffersTheOrdersProducts) {
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 2}, {"CODIGO_PRODUTO", "2"}, {"DESCRICAO", "OSSO"}});
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 3}, {"CODIGO_PRODUTO", "3"}, {"DESCRICAO", "SEBO"}});
    t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 91}, {"SEQUENCIAL_PEDIDO", PedidoDa(nota)},
                                       {"SEQUENCIAL_PRODUTO", 2}});
    int outro = Pedido(1, "F", {{"CODIGO_CLIENTE", 7}});
    t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 92}, {"SEQUENCIAL_PEDIDO", outro}, {"SEQUENCIAL_PRODUTO", 3}});
    std::vector<std::string> ofertados;
    Abre();
    robot.OnModal("TF_Faturamento_Nota_Saida", [&](ui::Form& f) {
        auto& e = static_cast<TF_Faturamento_Nota_Saida&>(f);
        EscolheCategoria();
        robot.OnModal("TF_Faturamento_Nota_Saida_Item", [&](ui::Form& j) {
            auto& i = static_cast<TF_Faturamento_Nota_Saida_Item&>(j);
            robot.OnModal("TF_PesquisaGlobal2", [&](ui::Form& d) {
                auto& q = *static_cast<TF_PesquisaGlobal2&>(d).Query;
                for (q.First(); !q.Eof(); q.Next()) ofertados.push_back(q.Fields(1)->AsString());
                q.First();
                robot.Click(robot.Get(d, "B_OK"));
            });
            robot.Click(*i.b_produto);
            EXPECT_EQ(e.Q_Item_Saida->FieldByName("DESCRICAO_PRODUTO")->AsString(), "OSSO");
            robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
            robot.Click(*i.B_Sair);
        });
        robot.Click(*e.b_categoria);
        robot.Click(*e.B_Sair);
    });
    robot.Click(*lista->b_modifica);
    EXPECT_EQ(ofertados, (std::vector<std::string>{"2"}));
}

// The editor's searches after the marchant unlock: the load list's orders; customers that are
// not blocked, and outside method C only those of the order's representative.
TEST_F(ItemNota, TheOrderAndCustomerSearchesOfferWhatTheNoteMayTake) {
    int outro = Pedido(1, "F", {{"CODIGO_CLIENTE", 7}});
    Romaneio(2);
    Pedido(2, "F", {{"CODIGO_CLIENTE", 7}});
    testing_db::Cliente(t, 10, "SP", {{"RAZAO_SOCIAL", "CASA DEZ"}});
    t.Insert("KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE",
             {{"ID_HISTORICO_BLOQUEIO", 1}, {"CODIGO_CLIENTE", 10}, {"DATA", core::EncodeDate(2024, 3, 1)}, {"TIPO", "B"}});
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET CODIGO_REPRESENTANTE = 40");
    for (int cliente : {7, 10}) t.Insert("KORVA_FIN.CLIENTE_REPRESENTANTE", {{"CODIGO_CLIENTE", cliente}, {"CODIGO_REPRESENTANTE", 40}});
    // 16 is only the customer of representative 41, who has an order of his own.
    testing_db::Cliente(t, 16, "SP", {{"RAZAO_SOCIAL", "CASA 16"}});
    t.Insert("KORVA_FIN.CLIENTE_REPRESENTANTE", {{"CODIGO_CLIENTE", 16}, {"CODIGO_REPRESENTANTE", 41}});
    Pedido(2, "F", {{"CODIGO_CLIENTE", 16}, {"CODIGO_REPRESENTANTE", 41}});
    // Each customer's latest entry decides, by date and then by entry: 11 unblocked after a
    // block, 12 blocked after an unblock, 13 unblocked on the day of its block, 14 unblocked
    // after an older entry of a higher number; 15's entry is the latest of all. All five are
    // the representative's.
    struct Entrada {
        int id, cliente, dia;
        const char* tipo;
    };
    for (const Entrada& h : {Entrada{20, 11, 1, "B"}, Entrada{21, 11, 5, "D"}, Entrada{22, 12, 1, "D"},
                             Entrada{23, 12, 5, "B"}, Entrada{24, 13, 5, "B"}, Entrada{25, 13, 5, "D"},
                             Entrada{27, 14, 1, "B"}, Entrada{26, 14, 5, "D"}, Entrada{28, 15, 10, "D"}}) {
        if (h.id == 20 || h.id == 22 || h.id == 24 || h.id == 27 || h.id == 28) {
            testing_db::Cliente(t, h.cliente, "SP", {{"RAZAO_SOCIAL", "CASA " + std::to_string(h.cliente)}});
            t.Insert("KORVA_FIN.CLIENTE_REPRESENTANTE", {{"CODIGO_CLIENTE", h.cliente}, {"CODIGO_REPRESENTANTE", 40}});
        }
        t.Insert("KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE", {{"ID_HISTORICO_BLOQUEIO", h.id}, {"CODIGO_CLIENTE", h.cliente},
                                                           {"DATA", core::EncodeDate(2024, 3, h.dia)}, {"TIPO", h.tipo}});
    }
    auto oferta = [&](ui::Control& botao, int coluna) {
        std::vector<std::string> r;
        robot.OnModal("TF_PesquisaGlobal2", [&, coluna](ui::Form& d) {
            auto& q = *static_cast<TF_PesquisaGlobal2&>(d).Query;
            for (q.First(); !q.Eof(); q.Next()) r.push_back(q.Fields(coluna)->AsString());
            robot.Click(robot.Get(d, "B_Cancela"));
        });
        robot.Click(botao);
        std::sort(r.begin(), r.end());
        return r;
    };
    Abre();
    robot.OnModal("TF_Faturamento_Nota_Saida", [&](ui::Form& f) {
        auto& e = static_cast<TF_Faturamento_Nota_Saida&>(f);
        EXPECT_EQ(oferta(*e.b_pedido, 0), (std::vector<std::string>{Pedido_(PedidoDa(nota), "NUMERO_PEDIDO"),
                                                                   Pedido_(outro, "NUMERO_PEDIDO")}));
        // The note's order is the representative's: 7, 10 and 11-15 are his, 9 and 16 are not;
        // 10 and 12 are blocked.
        EXPECT_EQ(oferta(*e.b_cliente, 2), (std::vector<std::string>{"11", "13", "14", "15", "7"}));
        t.Exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = 'METODO_C'");
        EXPECT_EQ(oferta(*e.b_cliente, 2), (std::vector<std::string>{"11", "13", "14", "15", "16", "7", "9"}));
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
        robot.Click(*e.B_Sair);
    });
    robot.Click(*lista->b_modifica);
}

}  // namespace
}  // namespace fat
