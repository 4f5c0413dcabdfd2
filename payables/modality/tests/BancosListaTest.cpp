// The database-list banks' rules (Banrisul 41, Safra 422, Sofisa 637, Sicoob 756) over the
// fake window: page rule then field rule, as the layout rules run them, on new and stored
// lines; the clearing-house choice and the Banrisul PIX key type. Clearing houses: "700" DOC,
// "018" TED, "009" PIX; Safra's own "01" DOC, "02" TED, "03" CC.
#include <gtest/gtest.h>

#include "payables/modality/BancosLista.h"
#include "payables/modality/tests/JanelaFalsa.h"

namespace {

using modalidade_teste::TJanelaFalsa;
using Linha = std::map<std::string, std::string>;

struct TRodada {
    TJanelaFalsa j;
    std::string V;
};

// The bank's two rules for `forma`, with V_ModalidadePagamento as the window keeps it.
void Roda(TRodada& r, int banco, const std::string& forma) {
    r.j.linha["MODALIDADE_PAGAMENTO"] = forma;
    modalidade::ExibeFormaLancamento(r.j, banco);
    modalidade::AjustaCampos(r.j, banco, r.V);
}

TRodada Nova(int banco, const std::string& forma, Linha linha = {}) {
    TRodada r;
    r.j.linha = std::move(linha);
    Roda(r, banco, forma);
    return r;
}

TRodada Guardada(int banco, const std::string& forma, Linha linha = {}) {
    TRodada r;
    r.j.nova = false;
    r.j.linha = std::move(linha);
    Roda(r, banco, forma);
    return r;
}

}  // namespace

// Page and clearing house by bank and form, new and stored lines.
TEST(BancosLista, PaginaECamaraPorForma) {
    struct Caso {
        int banco;
        const char* forma;
        bool nova;
        const char* pagina;
        const char* camara;  // CODIGO_COMPENSACAO at the end
        bool camaraHabilitada;
    } casos[] = {
        {41, "01", true, "tabBanrisulContaCorrente", "", true},
        {41, "03", true, "tabBanrisulContaCorrente", "700", false},
        // The page rule leaves 10 alone; the field rule fixes it as a TED.
        {41, "10", true, "tabBanrisulContaCorrente", "018", false},
        {41, "05", true, "tabBanrisulContaCorrente", "700", false},
        {41, "41", false, "tabBanrisulContaCorrente", "018", false},
        // A new line's field rule opens the choice again for PIX.
        {41, "45", true, "tabBanrisulContaCorrente", "009", true},
        {41, "45", false, "tabBanrisulContaCorrente", "009", false},
        {41, "20", true, "tabBanrisulTT", "", true},
        {41, "11", true, "tabBanrisulContasTributosComCodigoBarras", "", true},
        {41, "17", true, "tabBanrisulTributo", "", true},
        {637, "01", false, "tabSofisaContaCorrente", "", true},
        {637, "41", false, "tabSofisaContaCorrente", "018", false},
        {637, "03", false, "tabSofisaContaCorrente", "700", false},
        {637, "44", true, "tabSofisaContaCorrente", "018", false},
        {637, "20", true, "tabSofisaTributo", "", true},
        {637, "47", true, "tabSofisaPIX", "999", true},
        {756, "43", true, "TbSCreditoCCSicoob", "018", false},
        {756, "05", false, "TbSCreditoCCSicoob", "", true},
        {756, "31", true, "TbSDupBancariaSicoob", "", true},
        {422, "DOC", true, "tabSafraContaCorrente", "01", false},
        {422, "TED", true, "tabSafraContaCorrente", "02", false},
        {422, "CC", false, "tabSafraContaCorrente", "03", false},
        {422, "COB", true, "tabSafraTitulo", "", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.banco) + " " + c.forma + (c.nova ? " nova" : " guardada"));
        const Linha inicio = {{"CODIGO_COMPENSACAO", "999"}};
        TRodada r = c.nova ? Nova(c.banco, c.forma, inicio) : Guardada(c.banco, c.forma, inicio);
        EXPECT_EQ(r.j.Pagina(), c.pagina);
        EXPECT_FALSE(r.j.abasEscondidas.count(c.pagina));
        // Safra's choice is put on its item ("01", "02", "03"), which writes the column.
        if (c.banco == 422 && *c.camara)
            EXPECT_EQ(r.j.escolhas["rgpSafraCamaraCompensacao"], std::stoi(c.camara) - 1);
        else
            EXPECT_EQ(r.j.L("CODIGO_COMPENSACAO"), c.camara);
        const char* camara = c.banco == 41 ? "rgpBanrisulCamaraCompensacao" : c.banco == 422 ? "rgpSafraCamaraCompensacao"
                             : c.banco == 637                              ? "rgpSofisaCamaraCompensacao"
                                                                           : "cxDBRadioGroup28";
        EXPECT_EQ(r.j.Habilitado(camara), c.camaraHabilitada);
    }
}

// A form in no family of the bank leaves its page control hidden.
TEST(BancosLista, FormaForaDasFamilias) {
    TRodada r = Nova(756, "45");
    EXPECT_TRUE(r.j.escondidos.count("PgCSicoob"));
    EXPECT_EQ(r.j.Pagina(), "<nenhuma>");
    EXPECT_TRUE(r.j.abasEscondidas.count("TbSCreditoCCSicoob"));
    EXPECT_FALSE(r.j.escondidos.count("PnlFavorecidoCPF_CNPJSicoob"));
}

// Banrisul PIX on a new line: the account cleared, the key and its type from the register.
TEST(BancosLista, BanrisulPixDoFornecedor) {
    const Linha conta = {{"CODIGO_BANCO_FORNECEDOR", "341"}, {"CONTA_CORRENTE_FORNECEDOR", "12345"}, {"PIX_QRCODE", "x"}};
    TRodada r;
    r.j.linha = conta;
    r.j.fornecedor = {{"CHAVE_PIX", "12345678909"}, {"TIPO_CHAVE", "03"}};
    Roda(r, 41, "45");
    EXPECT_EQ(r.j.L("CODIGO_COMPENSACAO"), "009");
    EXPECT_EQ(r.j.L("CODIGO_BANCO_FORNECEDOR"), "");
    EXPECT_EQ(r.j.L("CONTA_CORRENTE_FORNECEDOR"), "");
    EXPECT_EQ(r.j.L("PIX_QRCODE"), "");
    EXPECT_EQ(r.j.L("CHAVE_PIX"), "12345678909");
    EXPECT_EQ(r.j.L("TIPO_CHAVE"), "03");
    EXPECT_EQ(r.V, "45");
    // A supplier without a key leaves both empty; "Dados Bancários" keeps the account.
    TRodada s;
    s.j.linha = conta;
    s.j.escolhas["ckb_Banrisul_tipo_chave_pix"] = 4;
    Roda(s, 41, "45");
    EXPECT_EQ(s.j.L("CHAVE_PIX"), "");
    EXPECT_EQ(s.j.L("CODIGO_BANCO_FORNECEDOR"), "341");
    EXPECT_EQ(s.j.L("CONTA_CORRENTE_FORNECEDOR"), "12345");
}

// New lines: each family clears what is not its own and puts its defaults.
TEST(BancosLista, CamposDeLinhaNova) {
    const Linha cheia = {{"CODIGO_BARRA_BOLETO", "23790000000000000000000000000000000000000000"},
                         {"DATA_VENCIMENTO_BOLETO", "2026-12-30"}, {"CODIGO_RECEITA_TRIBUTO", "0190"},
                         {"NUMERO_REFERENCIA_TRIBUTO", "123"}, {"CODIGO_PARAMETRO_PAG_INSS", "2100"},
                         {"ID_PARAMETRO_PAGAMENTO_INSS", "7"}, {"VALOR_DOCUMENTO", "10"}, {"ID_TIPO_CODBAR", "3"},
                         {"FINALIDADE_TED", "10"}, {"CODIGO_BANCO_FORNECEDOR", "0"}};
    TRodada conta = Nova(41, "01", cheia);
    EXPECT_EQ(conta.j.L("CODIGO_BARRA_BOLETO"), "");
    EXPECT_EQ(conta.j.L("CODIGO_RECEITA_TRIBUTO"), "");
    EXPECT_EQ(conta.j.L("CODIGO_PARAMETRO_PAG_INSS"), "");
    EXPECT_EQ(conta.j.L("VALOR_DOCUMENTO"), "");
    EXPECT_EQ(conta.j.L("CODIGO_BANCO_FORNECEDOR"), "");
    // Banrisul keeps a TED purpose already chosen; Sofisa puts its own always.
    EXPECT_EQ(conta.j.L("FINALIDADE_TED"), "10");
    EXPECT_EQ(conta.j.L("FINALIDADE_DOC"), "20");
    EXPECT_EQ(conta.j.L("COMP_TIPO_SERVICO"), "01");
    EXPECT_EQ(conta.j.L("INDICATIVO_FORMA_PAGAMENTO"), "01");
    EXPECT_EQ(conta.j.L("TIPO_PESSOA_FAVORECIDO"), "F");
    EXPECT_EQ(Nova(637, "01", cheia).j.L("FINALIDADE_TED"), "5");
    EXPECT_EQ(Nova(756, "01", {{"CNPJ_CPF_FAVORECIDO", "88777666000155"}, {"TIPO_PESSOA_FAVORECIDO", "J"}})
                  .j.L("TIPO_PESSOA_FAVORECIDO"),
              "J");
    // The first account form keeps the barcode type (no form handled before).
    EXPECT_EQ(conta.j.L("ID_TIPO_CODBAR"), "3");

    TRodada boleto = Nova(756, "31", cheia);
    EXPECT_EQ(boleto.j.L("FINALIDADE_DOC"), "3");
    EXPECT_EQ(boleto.j.L("CODIGO_BARRA_BOLETO"), "");
    EXPECT_EQ(boleto.j.L("CODIGO_RECEITA_TRIBUTO"), "");
    EXPECT_EQ(boleto.j.L("ID_TIPO_CODBAR"), "3");

    // DARF Normal keeps its reference and payment code; the GPS drops them.
    TRodada darf = Nova(41, "16", cheia);
    EXPECT_EQ(darf.j.L("NUMERO_REFERENCIA_TRIBUTO"), "123");
    EXPECT_EQ(darf.j.L("CODIGO_PARAMETRO_PAG_INSS"), "2100");
    EXPECT_EQ(darf.j.L("ID_TIPO_CODBAR"), "");
    EXPECT_EQ(darf.j.L("CODIGO_BARRA_BOLETO"), "");
    EXPECT_EQ(darf.j.legendas["LblExercicioBanrisul"], "Exercício (DDMMAAAA)");
    EXPECT_EQ(darf.j.tamanhos["edtExercicioBanrisul"], 8);
    EXPECT_FALSE(darf.j.escondidos.count("edtBanrisulTributoNumeroReferencia"));
    TRodada gps = Nova(41, "17", cheia);
    EXPECT_EQ(gps.j.L("NUMERO_REFERENCIA_TRIBUTO"), "");
    EXPECT_EQ(gps.j.L("CODIGO_PARAMETRO_PAG_INSS"), "");
    EXPECT_EQ(gps.j.tamanhos["edtExercicioBanrisul"], 6);
    EXPECT_TRUE(gps.j.escondidos.count("edtBanrisulTributoNumeroReferencia"));
    EXPECT_TRUE(gps.j.escondidos.count("PnlBanrisulFavorecido"));

    // A stored line: the field rule changes nothing.
    TRodada guardada = Guardada(41, "01", cheia);
    EXPECT_EQ(guardada.j.L("CODIGO_BARRA_BOLETO"), cheia.at("CODIGO_BARRA_BOLETO"));
    EXPECT_EQ(guardada.V, "");
}

// From a boleto or tribute form to an account form on a new line the barcode type goes;
// between two account forms it stays.
TEST(BancosLista, TipoDeCodigoDeBarrasAoTrocarDeForma) {
    TRodada r = Nova(637, "30");
    r.j.linha["ID_TIPO_CODBAR"] = "3";
    r.j.legendas["LblBancoFornSofisa"] = "BRADESCO";
    Roda(r, 637, "01");
    EXPECT_EQ(r.j.L("ID_TIPO_CODBAR"), "");
    EXPECT_EQ(r.j.legendas["LblBancoFornSofisa"], "");
    r.j.linha["ID_TIPO_CODBAR"] = "3";
    Roda(r, 637, "41");
    EXPECT_EQ(r.j.L("ID_TIPO_CODBAR"), "3");
    EXPECT_EQ(r.V, "41");
    // Sofisa's PIX forms do not move V_ModalidadePagamento.
    Roda(r, 637, "45");
    EXPECT_EQ(r.V, "41");
    EXPECT_TRUE(r.j.Habilitado("edt_Sofisa_chave_pix"));
    EXPECT_FALSE(r.j.Habilitado("edt_sofisa_pix_qrcode"));
}

// Safra: the administrative cheque has no clearing house; the others lock it on theirs.
TEST(BancosLista, SafraCheque) {
    TRodada chq = Nova(422, "CHQ", {{"CODIGO_BANCO_FORNECEDOR", "237"}});
    EXPECT_TRUE(chq.j.escondidos.count("pnlSafraCamaraCompensacao"));
    EXPECT_EQ(chq.j.legendas["tabSafraContaCorrente"], "Cheque Administrativo");
    EXPECT_EQ(chq.j.L("TIPO_DOCUMENTO"), "OUT");
    EXPECT_EQ(chq.j.L("INDICATIVO_FORMA_PAGAMENTO"), "01");
    EXPECT_EQ(chq.j.disparados, std::vector<std::string>{"edtSafraBancoFornecedor"});
    TRodada doc = Nova(422, "DOC");
    EXPECT_FALSE(doc.j.escondidos.count("pnlSafraCamaraCompensacao"));
    EXPECT_EQ(doc.j.legendas["tabSafraContaCorrente"], "DOC / TED / Crédito em Conta");
    EXPECT_EQ(doc.j.escolhas["rgpSafraCamaraCompensacao"], 0);
    EXPECT_TRUE(doc.j.disparados.empty());
}

// The clearing-house choice: PIX only for the PIX form; another form loses the key.
TEST(BancosLista, CamaraCompensacaoClick) {
    TJanelaFalsa j;
    j.linha = {{"MODALIDADE_PAGAMENTO", "01"}, {"CHAVE_PIX", "x"}, {"TIPO_CHAVE", "02"}};
    j.escolhas["rgpBanrisulCamaraCompensacao"] = 2;
    EXPECT_FALSE(modalidade::CamaraCompensacaoBanrisulClick(j));
    ASSERT_EQ(j.avisos.size(), 1u);
    EXPECT_EQ(j.avisos[0], "Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"");
    EXPECT_EQ(j.L("CHAVE_PIX"), "");
    EXPECT_TRUE(j.Habilitado("pnlBanrisulPix"));
    j.escolhas["rgpBanrisulCamaraCompensacao"] = 1;
    EXPECT_TRUE(modalidade::CamaraCompensacaoBanrisulClick(j));
    EXPECT_FALSE(j.Habilitado("pnlBanrisulPix"));
    EXPECT_TRUE(j.travados.count("edt_Banrisul_chave_pix"));
    // The PIX form keeps its key.
    j.linha = {{"MODALIDADE_PAGAMENTO", "45"}, {"CHAVE_PIX", "x"}};
    j.escolhas["rgpBanrisulCamaraCompensacao"] = 2;
    EXPECT_TRUE(modalidade::CamaraCompensacaoBanrisulClick(j));
    EXPECT_EQ(j.L("CHAVE_PIX"), "x");
    EXPECT_TRUE(j.avisos.size() == 1u);
}

// Banrisul's key type: "Dados Bancários" opens the account edits, a key type locks them.
TEST(BancosLista, TipoChaveBanrisulTravaAConta) {
    TJanelaFalsa j;
    j.escolhas["ckb_Banrisul_tipo_chave_pix"] = 0;
    modalidade::TipoChavePixBanrisulClick(j);
    EXPECT_TRUE(j.travados.count("edtBanrisulBancoFornecedor"));
    EXPECT_TRUE(j.travados.count("edtBanrisulDigitoContaCorrenteFornecedor"));
    EXPECT_FALSE(j.Habilitado("btnBanrisulBancoFornecedor"));
    j.escolhas["ckb_Banrisul_tipo_chave_pix"] = 4;
    modalidade::TipoChavePixBanrisulClick(j);
    EXPECT_TRUE(j.travados.empty());
    EXPECT_TRUE(j.Habilitado("btnBanrisulBancoFornecedor"));
    // A disabled choice leaves the account open whatever it shows.
    j.escolhas["ckb_Banrisul_tipo_chave_pix"] = 1;
    j.Habilita("ckb_Banrisul_tipo_chave_pix", false);
    modalidade::TipoChavePixBanrisulClick(j);
    EXPECT_TRUE(j.travados.empty());
}
