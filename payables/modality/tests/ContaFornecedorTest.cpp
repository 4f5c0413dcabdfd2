// The supplier-bank exits of the account and collection pages, the tribute and branch exits
// and the PIX key fields, over the fake window and as pure functions.
#include <gtest/gtest.h>

#include "payables/modality/ChavePix.h"
#include "payables/modality/ContaFornecedor.h"
#include "payables/modality/Tributos.h"
#include "payables/modality/tests/JanelaFalsa.h"

namespace {

using modalidade_teste::TJanelaFalsa;

TJanelaFalsa Janela(const std::string& banco) {
    TJanelaFalsa j;
    j.bancos = {{"237", "BANCO BRADESCO S.A."}, {"341", "ITAU UNIBANCO S.A."}, {"1", "BANCO DO BRASIL S.A."}};
    if (!banco.empty()) j.linha["CODIGO_BANCO_FORNECEDOR"] = banco;
    return j;
}

}  // namespace

// The four ways an account page names the bank.
TEST(ContaFornecedor, SaidasDasPaginasDeConta) {
    struct Caso {
        const char* edit;
        const char* banco;
        bool aceita;
        const char* nome;  // BANCO_CREDITO afterwards ("-" unchanged)
        const char* aviso;
    } casos[] = {
        {"dbeCodBancoFornReal", "341", true, "ITAU UNIBANCO S.A.", ""},
        {"dbeCodBancoFornReal", "999", true, "", ""},
        {"dbeCodBancoFornReal", "", true, "", ""},
        {"DBEdit19", "", true, "", ""},
        {"DBEdit6", "0", true, "-", ""},
        {"DBEdit6", "237", true, "BANCO BRADESCO S.A.", ""},
        {"DBEdit156", "", true, "-", ""},
        {"DBEdit156", "237", true, "BANCO BRADESCO S.A.", ""},
        {"edtBanrisulBancoFornecedor", "999", false, "", "Banco do Fornecedor não Localizado! Por favor, verifique!"},
        {"edtSafraBancoFornecedor", "999", false, "", "Banco do Fornecedor não Localizado! Por favor, verifique!"},
        {"dbeCodBancoFornBradesco", "999", true, "", "Banco não encontrado. Verifique!"},
        {"dbeCodBancoFornBradesco", "237", true, "BANCO BRADESCO S.A.", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.banco);
        TJanelaFalsa j = Janela(c.banco);
        j.linha["BANCO_CREDITO"] = "ANTES";
        EXPECT_EQ(modalidade::SaidaBancoConta(j, c.edit), c.aceita);
        EXPECT_EQ(j.L("BANCO_CREDITO"), std::string(c.nome) == "-" ? "ANTES" : c.nome);
        EXPECT_EQ(j.avisos.empty() ? std::string() : j.avisos[0], c.aviso);
        // Bradesco's warning puts the clerk back in the edit.
        EXPECT_EQ(j.foco, std::string(c.aviso) == "Banco não encontrado. Verifique!" ? c.edit : "");
    }
    // Banco do Brasil's own bank needs no clearing house; another bank keeps it.
    TJanelaFalsa bb = Janela("1");
    bb.linha["CODIGO_COMPENSACAO"] = "018";
    modalidade::SaidaBancoConta(bb, "dbeCodBancoForn");
    EXPECT_EQ(bb.L("CODIGO_COMPENSACAO"), "");
    TJanelaFalsa outro = Janela("237");
    outro.linha["CODIGO_COMPENSACAO"] = "018";
    modalidade::SaidaBancoConta(outro, "dbeCodBancoForn");
    EXPECT_EQ(outro.L("CODIGO_COMPENSACAO"), "018");
    // The DDA page shows the boleto's own fields only for another bank's boleto.
    for (auto [banco, visivel] : {std::pair{"341", true}, std::pair{"237", false}, std::pair{"", false}}) {
        TJanelaFalsa d = Janela(banco);
        modalidade::SaidaBancoConta(d, "DBEdit115");
        EXPECT_EQ(!d.escondidos.count("Panel14"), visivel) << banco;
    }
}

// A collection page: a new bank takes its default barcode type once; leaving again keeps a
// type chosen by hand; a bank without a default keeps the type.
TEST(ContaFornecedor, SaidasDasPaginasDeCobranca) {
    TJanelaFalsa j = Janela("237");
    j.tiposPadrao = {{"237", 4}, {"0", 9}};
    std::int64_t novo = 0;
    modalidade::SaidaBancoCobranca(j, "dbtCodBancoFornBB", novo);
    EXPECT_EQ(j.legendas["lblBancoForn"], "BANCO BRADESCO S.A.");
    EXPECT_EQ(j.L("ID_TIPO_CODBAR"), "4");
    EXPECT_EQ(novo, 237);
    EXPECT_EQ(j.disparados, std::vector<std::string>{"dbtTipoCodBarBB"});
    j.linha["ID_TIPO_CODBAR"] = "5";
    modalidade::SaidaBancoCobranca(j, "dbtCodBancoFornBB", novo);
    EXPECT_EQ(j.L("ID_TIPO_CODBAR"), "5");
    j.linha["CODIGO_BANCO_FORNECEDOR"] = "341";
    modalidade::SaidaBancoCobranca(j, "dbtCodBancoFornBB", novo);
    EXPECT_EQ(j.L("ID_TIPO_CODBAR"), "5");
    EXPECT_EQ(novo, 341);
    // An empty code and an empty type: bank 0's default.
    TJanelaFalsa v = Janela("");
    v.tiposPadrao = {{"0", 9}};
    std::int64_t n = 237;
    modalidade::SaidaBancoCobranca(v, "edtSofisaBancoFornecedorTT", n);
    EXPECT_EQ(v.L("ID_TIPO_CODBAR"), "9");
    EXPECT_EQ(n, 0);
    EXPECT_EQ(v.legendas["LblBancoFornSofisa"], "");
    // Bradesco CNAB 240 warns of a bank not in the register and goes on.
    TJanelaFalsa b = Janela("999");
    std::int64_t m = 0;
    modalidade::SaidaBancoCobranca(b, "dbtCodBancoFornBradesco", m);
    ASSERT_EQ(b.avisos.size(), 1u);
    EXPECT_EQ(b.avisos[0], "Banco não encontrado. Verifique!");
    EXPECT_EQ(b.foco, "dbtCodBancoFornBradesco");
    EXPECT_EQ(m, 999);
}

TEST(ContaFornecedor, AtualizaPixSoParaOsBancosPix) {
    EXPECT_TRUE(modalidade::AtualizaChavePix(341, "45"));
    EXPECT_TRUE(modalidade::AtualizaChavePix(237, "47"));
    EXPECT_TRUE(modalidade::AtualizaChavePix(41, "45"));
    EXPECT_TRUE(modalidade::AtualizaChavePix(637, "45"));
    EXPECT_FALSE(modalidade::AtualizaChavePix(1, "45"));
    EXPECT_FALSE(modalidade::AtualizaChavePix(341, "41"));
}

// The INSS payment code: looked up, refused with its message, or (HSBC) quietly emptied.
TEST(Tributos, CodigoInss) {
    TJanelaFalsa j;
    j.inss = {{"2100", {"7", "EMPRESAS EM GERAL CNPJ"}}};
    j.linha = {{"CODIGO_PARAMETRO_PAG_INSS", "2100"}};
    modalidade::SaidaCodigoInss(j, false);
    EXPECT_EQ(j.L("ID_PARAMETRO_PAGAMENTO_INSS"), "7");
    EXPECT_EQ(j.L("DESCRICAO_PARAMETRO_PAG_INSS"), "EMPRESAS EM GERAL CNPJ");
    // The same code again gives the same.
    modalidade::SaidaCodigoInss(j, false);
    EXPECT_EQ(j.L("ID_PARAMETRO_PAGAMENTO_INSS"), "7");
    EXPECT_TRUE(j.avisos.empty());
    j.linha["CODIGO_PARAMETRO_PAG_INSS"] = "1234";
    modalidade::SaidaCodigoInss(j, false);
    ASSERT_EQ(j.avisos.size(), 1u);
    EXPECT_EQ(j.avisos[0], "Atenção! \rCódigo de Pagamento não localizado!");
    EXPECT_EQ(j.L("ID_PARAMETRO_PAGAMENTO_INSS"), "");
    EXPECT_EQ(j.L("DESCRICAO_PARAMETRO_PAG_INSS"), "");
    EXPECT_EQ(j.L("CODIGO_PARAMETRO_PAG_INSS"), "1234");
    // 0 or empty: no lookup at all.
    for (const char* vazio : {"0", ""}) {
        TJanelaFalsa z;
        z.linha = {{"CODIGO_PARAMETRO_PAG_INSS", vazio}, {"ID_PARAMETRO_PAGAMENTO_INSS", "7"}};
        modalidade::SaidaCodigoInss(z, false);
        EXPECT_EQ(z.L("ID_PARAMETRO_PAGAMENTO_INSS"), "7");
        EXPECT_TRUE(z.avisos.empty());
    }
    // HSBC: no message, the key kept, the description emptied.
    TJanelaFalsa h;
    h.linha = {{"CODIGO_PARAMETRO_PAG_INSS", "1234"}, {"ID_PARAMETRO_PAGAMENTO_INSS", "7"},
               {"DESCRICAO_PARAMETRO_PAG_INSS", "X"}};
    modalidade::SaidaCodigoInss(h, true);
    EXPECT_TRUE(h.avisos.empty());
    EXPECT_EQ(h.L("ID_PARAMETRO_PAGAMENTO_INSS"), "7");
    EXPECT_EQ(h.L("DESCRICAO_PARAMETRO_PAG_INSS"), "");
    EXPECT_TRUE(modalidade::EditCodigoInss("DBEdit11"));
    EXPECT_FALSE(modalidade::EditCodigoInss("DBEdit1"));
}

TEST(Tributos, FilialCitiBank) {
    TJanelaFalsa j;
    j.filiais_ = {{"001", "SÃO PAULO"}};
    j.linha = {{"CODIGO_FILIAL", "001"}};
    modalidade::SaidaFilialCitiBank(j);
    EXPECT_EQ(j.legendas["lblFilialCitiBank"], "SÃO PAULO");
    j.linha["CODIGO_FILIAL"] = "1";
    modalidade::SaidaFilialCitiBank(j);
    EXPECT_EQ(j.legendas["lblFilialCitiBank"], "");
    j.linha["CODIGO_FILIAL"] = "001";
    modalidade::SaidaFilialCitiBank(j);
    j.linha["CODIGO_FILIAL"] = "";
    modalidade::SaidaFilialCitiBank(j);
    EXPECT_EQ(j.legendas["lblFilialCitiBank"], "");
}

// Typing a key: a telephone gets "+55" before its second digit; telephone and CPF/CNPJ keep
// only digits; e-mail and random keys take everything.
TEST(ChavePix, Digitacao) {
    auto digita = [](int tipo, const std::u32string& teclas) {
        std::string texto;
        for (char32_t t : teclas) {
            if (!modalidade::TeclaChavePix(tipo, texto, t)) continue;
            if (t == U'\b') {
                if (!texto.empty()) texto.pop_back();
            } else {
                texto += char(t);
            }
        }
        return texto;
    };
    EXPECT_EQ(digita(0, U"5"), "5");
    EXPECT_EQ(digita(0, U"51"), "+5551");
    EXPECT_EQ(digita(0, U"51999887766"), "+5551999887766");
    EXPECT_EQ(digita(0, U"5\b"), "+55");
    EXPECT_EQ(digita(0, U"(51) 9+a"), "+55519");
    EXPECT_EQ(digita(2, U"123.456.789-09"), "12345678909");
    EXPECT_EQ(digita(1, U"a b@c.d"), "a b@c.d");
    EXPECT_EQ(digita(3, U"+x-1"), "+x-1");
    EXPECT_EQ(digita(-1, U"+x"), "+x");
    EXPECT_EQ(modalidade::TamanhoChavePix(0), 14);
    EXPECT_EQ(modalidade::TamanhoChavePix(1), 77);
    EXPECT_EQ(modalidade::TamanhoChavePix(2), 14);
    EXPECT_EQ(modalidade::TamanhoChavePix(3), 36);
    EXPECT_EQ(modalidade::TamanhoChavePix(4), 36);
    EXPECT_EQ(modalidade::TamanhoChavePix(-1), 36);
}

TEST(ChavePix, ChecagemAoSair) {
    struct Caso {
        int tipo;
        const char* chave;
        const char* recusa;  // "" accepted
        const char* fica;
    } casos[] = {
        {1, "financeiro@carnessul.com.br", "", "FINANCEIRO@CARNESSUL.COM.BR"},
        {1, "financeiro.carnessul.com.br", "O padrão do Tipo Chave E-mail está incorreto\nFavor verificar.",
         "financeiro.carnessul.com.br"},
        {1, "  ", "", "  "},
        {2, "12345678909", "", "12345678909"},
        {2, "88777666000155", "", "88777666000155"},
        {2, "123456789012", "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\nFavor verificar.", "123456789012"},
        // A pasted CNPJ is counted with its punctuation.
        {2, "88.777.666/0001-55", "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\nFavor verificar.",
         "88.777.666/0001-55"},
        {2, "", "", ""},
        {3, "123e4567-e89b-12d3-a456-426614174000", "", "123E4567-E89B-12D3-A456-426614174000"},
        {0, "+5551999887766", "", "+5551999887766"},
        {-1, "abc", "", "ABC"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.tipo) + " " + c.chave);
        std::string chave = c.chave;
        const std::optional<std::string> r = modalidade::ChecaChavePix(c.tipo, chave);
        EXPECT_EQ(r.value_or(""), c.recusa);
        EXPECT_EQ(chave, c.fica);
    }
    std::string aleatoria = "123e4567-e89b-12d3-a456-426614174000";
    EXPECT_EQ(aleatoria.size(), 36u);
}
