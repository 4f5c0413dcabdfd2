// The payment-form handlers of the fixed-list tabs, over the fake window: the item chosen ->
// MODALIDADE_PAGAMENTO, CODIGO_COMPENSACAO and the columns defaulted and cleared. The codes
// are FEBRABAN's CNAB 240 "forma de lançamento" (G014): 01 crédito em conta corrente, 02
// cheque pagamento/administrativo, 03 DOC/TED, 05 crédito em conta poupança, 10 OP à
// disposição, 11 contas e tributos com código de barras, 16 DARF normal, 17 GPS, 18 DARF
// simples, 25 IPVA, 30 liquidação de títulos do próprio banco, 31 títulos de outros bancos,
// 41/43 TED outra/mesma titularidade, 45 PIX transferência, 47 PIX QR-Code; where a bank
// deviates (Unibanco's tributes 05-07, Citibank's 071-083) its own layout's codes.
#include <gtest/gtest.h>

#include "payables/modality/FormasFixas.h"
#include "payables/modality/tests/JanelaFalsa.h"

namespace {

using modalidade_teste::TJanelaFalsa;
using Linha = std::map<std::string, std::string>;

// The line after choosing `legenda` on the tab of `banco`.
TJanelaFalsa Escolhe(int banco, const std::string& legenda, Linha linha = {}, bool nova = true,
                     const std::string& leiaute = "") {
    TJanelaFalsa j;
    j.nova = nova;
    j.linha = std::move(linha);
    j.linha["CODIGO_BANCO_MODALIDADE"] = std::to_string(banco);
    const modalidade::TListaFormas* l = modalidade::ListaDoBanco(banco, leiaute);
    EXPECT_NE(l, nullptr);
    if (!l) return j;
    const int p = modalidade::PosicaoDaLegenda(*l, legenda);
    EXPECT_GE(p, 0) << legenda;
    modalidade::AplicaFormaFixa(j, *l, p);
    return j;
}

const Linha kInss = {{"CODIGO_PARAMETRO_PAG_INSS", "2100"}, {"ID_PARAMETRO_PAGAMENTO_INSS", "7"}};
Linha Com(Linha a, const Linha& b) {
    for (const auto& [k, v] : b) a[k] = v;
    return a;
}
const Linha kConta = {{"CODIGO_BANCO_FORNECEDOR", "341"}, {"BANCO_CREDITO", "ITAU"}, {"CODIGO_AGENCIA_FORNECEDOR", "0415"},
                      {"DIGITO_AGENCIA_FORNECEDOR", "1"}, {"CONTA_CORRENTE_FORNECEDOR", "12345"},
                      {"DIGITO_CONTA_FORNECEDOR", "6"}};

}  // namespace

// One table for the mapping tabs: item -> code, and the columns that end as given ("" for
// cleared), from a line holding an INSS code, the taxpayer and the supplier's account.
TEST(FormasFixas, CodigosEColunasPorAba) {
    struct Caso {
        int banco;
        const char* leiaute;
        const char* legenda;
        bool nova;
        const char* codigo;
        Linha fim;
    } casos[] = {
        {1, "", "Crédito em Conta Corrente", true, "01",
         {{"CODIGO_BANCO_FORNECEDOR", "1"}, {"TIPO_CONTRIBUINTE", ""}, {"CODIGO_PARAMETRO_PAG_INSS", ""},
          {"TIPO_PESSOA_FAVORECIDO", "F"}, {"FINALIDADE_DOC", "20"}}},
        {1, "", "Cartão Salário", false, "04", {{"FINALIDADE_DOC", "30"}, {"TIPO_PESSOA_FAVORECIDO", "J"}}},
        {1, "", "OP à disposição", false, "10",
         {{"CODIGO_BANCO_FORNECEDOR", ""}, {"BANCO_CREDITO", ""}, {"CONTA_CORRENTE_FORNECEDOR", ""},
          {"TIPO_CONTRIBUINTE", "2"}}},
        {1, "", "Tributo - DARF Simples", true, "18",
         {{"FINALIDADE_DOC", "98"}, {"CODIGO_RECEITA_TRIBUTO", "6106"}, {"VALOR_RECEITA_BRUTA_ACUMULADA", "0"}}},
        {1, "", "Tributo - DARF Simples", false, "18", {{"FINALIDADE_DOC", "10"}, {"CODIGO_RECEITA_TRIBUTO", "0190"}}},
        {356, "", "Recibo (OP à Disposição)", false, "10",
         {{"CODIGO_BANCO_FORNECEDOR", "356"}, {"CONTA_CORRENTE_FORNECEDOR", ""}, {"DIGITO_CONTA_FORNECEDOR", ""},
          {"CODIGO_AGENCIA_FORNECEDOR", "0415"}}},
        {356, "", "Tributo - DPVAT SP", false, "27",
         {{"FINALIDADE_DOC", "22"}, {"NUMERO_PARCELA_NOTIFICACAO", "5"}, {"RAZAO_SOCIAL_FAVORECIDO", ""},
          {"TIPO_PESSOA_FAVORECIDO", ""}}},
        {356, "", "TED - Outra Titularidade", false, "41",
         {{"RAZAO_SOCIAL_FAVORECIDO", "CARNES SUL LTDA"}, {"TIPO_PESSOA_FAVORECIDO", "J"}, {"TIPO_CONTRIBUINTE", ""}}},
        {409, "", "Crédito em Conta Corrente do Unibanco", true, "02",
         {{"CODIGO_BANCO_FORNECEDOR", "409"}, {"CODIGO_COMPENSACAO", "5"}, {"FINALIDADE_DOC", "2"}}},
        {409, "", "Tributo - DARF Simples", true, "05",
         {{"TIPO_CONTRIBUINTE", "1"}, {"FINALIDADE_DOC", "6"}, {"CODIGO_RECEITA_TRIBUTO", "6106"}}},
        {409, "", "Tributo - DARF Normal", false, "06", {{"TIPO_CONTRIBUINTE", "1"}, {"FINALIDADE_DOC", "6"}}},
        {409, "", "Tributo - GPS (Guia da Previdência Social)", false, "07",
         {{"TIPO_CONTRIBUINTE", "1"}, {"CODIGO_PARAMETRO_PAG_INSS", ""}}},
        {409, "", "Pagamento de Títulos de Outros Bancos", false, "31", {{"FINALIDADE_DOC", "9"}}},
        {745, "", "Cheque administrativo", false, "073",
         {{"CODIGO_FILIAL", "001"}, {"CODIGO_COMPENSACAO", ""}, {"FINALIDADE_DOC", ""}}},
        {745, "", "TED (novo)", false, "083", {{"CODIGO_FILIAL", ""}}},
        {745, "", "DOC COMPE", false, "071", {{"CODIGO_FILIAL", ""}}},
        {341, "", "DARF NORMAL", false, "16", {{"CODIGO_PARAMETRO_PAG_INSS", "2100"}, {"ID_PARAMETRO_PAGAMENTO_INSS", "7"}}},
        {341, "", "GPS - GUIA DA PREVIDÊNCIA SOCIAL", false, "17", {{"CODIGO_PARAMETRO_PAG_INSS", ""}}},
        {341, "", "CHEQUE PAGAMENTO/ADMINISTRATIVO", false, "02",
         {{"CODIGO_BANCO_FORNECEDOR", "341"}, {"CODIGO_AGENCIA_FORNECEDOR", ""}, {"CONTA_CORRENTE_FORNECEDOR", ""}}},
        {237, "CNAB 240", "Tributo - IPVA\t", false, "25", {{"CODIGO_PARAMETRO_PAG_INSS", ""}}},
        {237, "CNAB 240", "Liquidação de Títulos do Próprio Banco", true, "30",
         {{"FINALIDADE_DOC", "01"}, {"TIPO_CONTRIBUINTE", "2"}, {"TIPO_PESSOA_FAVORECIDO", "F"}}},
        {237, "CNAB 240", "Tributo - DARF Normal\t", false, "16", {{"CODIGO_PARAMETRO_PAG_INSS", "2100"}}},
        {237, "CNAB 240", "Cheque Pagamento / Administrativo\t", false, "02", {{"DIGITO_AGENCIA_FORNECEDOR", ""}}},
        {33, "", "Transferências para outros bancos (DOC, TED CIP e TED STR)", false, "03",
         {{"CODIGO_COMPENSACAO", "700"}, {"CODIGO_PARAMETRO_PAG_INSS", ""}}},
        {33, "", "Ordem de Pagamento/Recibo", false, "10", {{"CONTA_CORRENTE_FORNECEDOR", ""}, {"CODIGO_BANCO_FORNECEDOR", "341"}}},
        {399, "", "Arrecadação de Tributos Federais", false, "34",
         {{"FINALIDADE_DOC", "95"}, {"CODIGO_PARAMETRO_PAG_INSS", "2100"}, {"CODIGO_BANCO_FORNECEDOR", "341"}}},
        {399, "", "Crédito em Conta Poupança", false, "05", {{"TIPO_CONTA", "2"}, {"CODIGO_PARAMETRO_PAG_INSS", ""}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.banco) + " " + c.legenda + (c.nova ? " (nova)" : ""));
        Linha inicio = Com(Com(kInss, kConta), {{"TIPO_CONTRIBUINTE", "2"}, {"ID_CONTRIBUINTE", "88777666000155"},
                                                {"FINALIDADE_DOC", "10"}, {"CODIGO_FILIAL", "001"},
                                                {"CODIGO_COMPENSACAO", "018"}, {"TIPO_PESSOA_FAVORECIDO", "J"},
                                                {"RAZAO_SOCIAL_FAVORECIDO", "CARNES SUL LTDA"},
                                                {"CODIGO_RECEITA_TRIBUTO", "0190"}});
        const TJanelaFalsa j = Escolhe(c.banco, c.legenda, inicio, c.nova, c.leiaute);
        EXPECT_EQ(j.L("MODALIDADE_PAGAMENTO"), c.codigo);
        EXPECT_EQ(j.L("DESCRICAO_MODALIDADE"), c.legenda);
        for (const auto& [coluna, valor] : c.fim) EXPECT_EQ(j.L(coluna.c_str()), valor) << coluna;
    }
}

// Banco do Brasil's handler also runs at show: on a line of another bank it does nothing.
TEST(FormasFixas, BancoDoBrasilSoNoBanco1) {
    TJanelaFalsa j;
    j.linha = Com(kInss, {{"CODIGO_BANCO_MODALIDADE", "341"}});
    const modalidade::TListaFormas* bb = modalidade::ListaDoBanco(1, "");
    modalidade::AplicaFormaFixa(j, *bb, 0);
    EXPECT_EQ(j.L("MODALIDADE_PAGAMENTO"), "");
    EXPECT_EQ(j.L("CODIGO_PARAMETRO_PAG_INSS"), "2100");
    // No item chosen on bank 1: the opening steps run, no code is written.
    j.linha["CODIGO_BANCO_MODALIDADE"] = "1";
    modalidade::AplicaFormaFixa(j, *bb, -1);
    EXPECT_EQ(j.L("MODALIDADE_PAGAMENTO"), "");
    EXPECT_EQ(j.L("CODIGO_PARAMETRO_PAG_INSS"), "");
}

// A new line's favoured party is a person by default, unless its tax number is already there:
// the supplier's CNPJ keeps "J" (marked "F" the save would refuse it as a CPF).
TEST(FormasFixas, PessoaDoFavorecidoNaLinhaNova) {
    EXPECT_EQ(Escolhe(237, "TED - Outra Titularidade \t", {}, true, "CNAB 240").L("TIPO_PESSOA_FAVORECIDO"), "F");
    EXPECT_EQ(Escolhe(237, "TED - Outra Titularidade \t",
                      {{"CNPJ_CPF_FAVORECIDO", "88777666000155"}, {"TIPO_PESSOA_FAVORECIDO", "J"}}, true, "CNAB 240")
                  .L("TIPO_PESSOA_FAVORECIDO"),
              "J");
    EXPECT_EQ(Escolhe(341, "TED - OUTRO TITULAR", {{"TIPO_PESSOA_FAVORECIDO", "J"}}, false).L("TIPO_PESSOA_FAVORECIDO"), "J");
}

// Banco Real's bills with barcode on a new line: purpose 22 with FGTS, 98 without.
TEST(FormasFixas, BancoRealContasComESemFgts) {
    const std::string contas = "Pagamento de Contas e Tributos com Código de Barras";
    EXPECT_EQ(Escolhe(356, contas, {{"PAGAMENTO_FGTS", "1"}}).L("FINALIDADE_DOC"), "22");
    EXPECT_EQ(Escolhe(356, contas, {{"PAGAMENTO_FGTS", "0"}}).L("FINALIDADE_DOC"), "98");
    EXPECT_EQ(Escolhe(356, contas).L("FINALIDADE_DOC"), "98");
    // A stored line keeps its FGTS purpose.
    EXPECT_EQ(Escolhe(356, contas, {{"PAGAMENTO_FGTS", "1"}, {"FINALIDADE_DOC", "11"}}, false).L("FINALIDADE_DOC"), "11");
}

// PIX on Itaú and Bradesco CNAB 240: the supplier's key where the line has none, the account
// cleared, the PIX page shown; a key already typed stays.
TEST(FormasFixas, PixDoFornecedor) {
    TJanelaFalsa j;
    j.fornecedor = {{"CHAVE_PIX", "+5551999887766"}, {"TIPO_CHAVE", "01"}};
    j.linha = Com(kConta, {{"CODIGO_BANCO_MODALIDADE", "341"}, {"PIX_QRCODE", "000201"}});
    modalidade::AplicaFormaFixa(j, *modalidade::ListaDoBanco(341, ""), 21);
    EXPECT_EQ(j.L("MODALIDADE_PAGAMENTO"), "45");
    EXPECT_EQ(j.L("CHAVE_PIX"), "+5551999887766");
    EXPECT_EQ(j.L("TIPO_CHAVE"), "01");
    EXPECT_EQ(j.L("CODIGO_BANCO_FORNECEDOR"), "");
    EXPECT_EQ(j.L("CONTA_CORRENTE_FORNECEDOR"), "");
    EXPECT_EQ(j.L("PIX_QRCODE"), "");
    EXPECT_EQ(j.Pagina(), "tbPIX");
    EXPECT_EQ(j.escolhas["cxDBRG_itau_pix"], 2);
    EXPECT_FALSE(j.abasEscondidas.count("tbPIX"));
    EXPECT_TRUE(j.abasEscondidas.count("TabCreditoCCItau"));

    TJanelaFalsa b = Escolhe(237, "Pix Transferência", {{"CHAVE_PIX", "FINANCEIRO@CARNESSUL.COM.BR"}, {"TIPO_CHAVE", "02"}},
                             false, "CNAB 240");
    b.fornecedor = {{"CHAVE_PIX", "outra"}};
    EXPECT_EQ(b.L("MODALIDADE_PAGAMENTO"), "45");
    EXPECT_EQ(b.L("CHAVE_PIX"), "FINANCEIRO@CARNESSUL.COM.BR");
    EXPECT_EQ(b.Pagina(), "TabPix");

    // QR code: no key at all.
    TJanelaFalsa q = Escolhe(237, "Pix QR-CODE", {{"CHAVE_PIX", "x"}, {"TIPO_CHAVE", "04"}}, false, "CNAB 240");
    EXPECT_EQ(q.L("MODALIDADE_PAGAMENTO"), "47");
    EXPECT_EQ(q.L("CHAVE_PIX"), "");
    EXPECT_EQ(q.L("TIPO_CHAVE"), "");
}

// Santander: the supplier bank proposed for any form but the first, the own-bank check of
// the first (informs and writes 33), the electronic-payment remark's warning for a form that
// cannot carry it; the choice stands in every case.
TEST(FormasFixas, SantanderBancoPadraoEAvisos) {
    TJanelaFalsa j;
    j.bancoPadrao = "237";
    j.bancos = {{"237", "BRADESCO"}, {"33", "SANTANDER"}};
    j.titulo = {{"OBSERVACAO_PAGFOR", "PAGAR VIA TED"}};
    j.linha = {{"CODIGO_BANCO_MODALIDADE", "33"}};
    const modalidade::TListaFormas* s = modalidade::ListaDoBanco(33, "");
    modalidade::AplicaFormaFixa(j, *s, modalidade::PosicaoDaLegenda(*s, "Tributo - DARF Normal"));
    EXPECT_EQ(j.L("MODALIDADE_PAGAMENTO"), "16");
    EXPECT_EQ(j.L("CODIGO_BANCO_FORNECEDOR"), "237");
    EXPECT_EQ(j.L("BANCO_CREDITO"), "BRADESCO");
    ASSERT_EQ(j.avisos.size(), 1u);
    EXPECT_EQ(j.avisos[0], "Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade selecionada não "
                           "permite o envio.\nPor Favor verificar.");

    // The first form: no bank proposed; a supplier at Santander (33) is not warned.
    j.avisos.clear();
    j.linha["CODIGO_BANCO_FORNECEDOR"] = "33";
    modalidade::AplicaFormaFixa(j, *s, 0);
    EXPECT_EQ(j.L("MODALIDADE_PAGAMENTO"), "01");
    EXPECT_EQ(j.L("CODIGO_COMPENSACAO"), "000");
    EXPECT_EQ(j.L("CODIGO_BANCO_FORNECEDOR"), "33");
    EXPECT_TRUE(j.avisos.empty());
    // Another bank is put to Santander after the message.
    j.linha["CODIGO_BANCO_FORNECEDOR"] = "341";
    modalidade::AplicaFormaFixa(j, *s, 0);
    EXPECT_EQ(j.L("CODIGO_BANCO_FORNECEDOR"), "33");
    ASSERT_EQ(j.avisos.size(), 1u);
    EXPECT_EQ(j.avisos[0], "Atenção !\n\nÉ necessário que o fornecedor, possua uma conta no Banco Santander para "
                           "efetuar o pagamento!!");
    // A line not in edit gets no proposed bank; no remark on the title, no warning.
    TJanelaFalsa n;
    n.nova = false;
    n.editavel = false;
    n.bancoPadrao = "237";
    n.linha = {{"CODIGO_BANCO_MODALIDADE", "33"}};
    modalidade::AplicaFormaFixa(n, *s, modalidade::PosicaoDaLegenda(*s, "Tributo - DARF Normal"));
    EXPECT_EQ(n.L("CODIGO_BANCO_FORNECEDOR"), "");
    EXPECT_TRUE(n.avisos.empty());
}

// The two tabs that switch their own pages: HSBC's collection bank and Bradesco's exits.
TEST(FormasFixas, HsbcEBradescoSemCnab) {
    const modalidade::TListaFormas* h = modalidade::ListaDoBanco(399, "");
    TJanelaFalsa j;
    j.nova = false;
    j.linha = {{"CODIGO_BANCO_MODALIDADE", "399"}};
    modalidade::AplicaFormaFixa(j, *h, 6);
    EXPECT_EQ(j.L("MODALIDADE_PAGAMENTO"), "30");
    EXPECT_EQ(j.L("CODIGO_BANCO_FORNECEDOR"), "399");
    EXPECT_EQ(j.L("TIPO_CONTA"), "1");
    EXPECT_EQ(j.L("FINALIDADE_DOC"), "1");
    EXPECT_EQ(j.disparados, std::vector<std::string>{"DBEdit13"});
    modalidade::AplicaFormaFixa(j, *h, 7);
    EXPECT_EQ(j.L("MODALIDADE_PAGAMENTO"), "31");
    EXPECT_EQ(j.L("CODIGO_BANCO_FORNECEDOR"), "");
    // The blank item writes no code.
    modalidade::AplicaFormaFixa(j, *h, 8);
    EXPECT_EQ(j.L("MODALIDADE_PAGAMENTO"), "31");
    // Another bank of the collection is kept.
    j.linha["CODIGO_BANCO_FORNECEDOR"] = "341";
    modalidade::AplicaFormaFixa(j, *h, 7);
    EXPECT_EQ(j.L("CODIGO_BANCO_FORNECEDOR"), "341");
    EXPECT_TRUE(modalidade::PaginaPropria(*h));

    const modalidade::TListaFormas* b = modalidade::ListaDoBanco(237, "");
    TJanelaFalsa d;
    d.linha = {{"CODIGO_BANCO_MODALIDADE", "237"}, {"CODIGO_BANCO_FORNECEDOR", "341"}};
    modalidade::AplicaFormaFixa(d, *b, 7);
    EXPECT_EQ(d.L("MODALIDADE_PAGAMENTO"), "30");
    EXPECT_FALSE(d.escondidos.count("Panel14"));
    d.linha["CODIGO_BANCO_FORNECEDOR"] = "237";
    modalidade::AplicaFormaFixa(d, *b, 7);
    EXPECT_TRUE(d.escondidos.count("Panel14"));
    modalidade::AplicaFormaFixa(d, *b, 6);
    EXPECT_EQ(d.disparados, std::vector<std::string>{"edBanco"});
    d.linha["CODIGO_BANCO_FORNECEDOR"] = "";
    modalidade::AplicaFormaFixa(d, *b, 6);
    EXPECT_EQ(d.disparados.size(), 1u);
    modalidade::AplicaFormaFixa(d, *b, 4);
    EXPECT_EQ(d.L("MODALIDADE_PAGAMENTO"), "07");
    EXPECT_EQ(d.L("CAMPO_LIVRE"), "C");
    EXPECT_EQ(d.disparados.back(), "rgTipoDocTed");
}

// Bradesco CNAB 240's captions as its stored lines keep them: a tab after each but the own-bank
// and other-bank boletos and the two PIX forms, a blank before it after the register of
// favoured parties and the two TEDs.
TEST(FormasFixas, LegendasDoBradescoCnab240) {
    const modalidade::TListaFormas* l = modalidade::ListaDoBanco(237, "CNAB 240");
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->itens.size(), 33u);
    for (size_t i = 0; i < l->itens.size(); ++i) {
        const std::string c = l->itens[i].legenda;
        SCOPED_TRACE(c);
        const bool semTab = i == 12 || i == 16 || i == 17 || i == 18;
        const bool branco = i == 0 || i == 19 || i == 20;
        EXPECT_EQ(c.back() == '\t', !semTab);
        EXPECT_EQ(c.size() > 2 && c.compare(c.size() - 2, 2, " \t") == 0, branco);
    }
    EXPECT_EQ(Escolhe(237, "Pix Transferência", {}, false, "CNAB 240").L("DESCRICAO_MODALIDADE"), "Pix Transferência");
    EXPECT_EQ(Escolhe(237, "DOC/TED\t", {}, false, "CNAB 240").L("DESCRICAO_MODALIDADE"), "DOC/TED\t");
}
