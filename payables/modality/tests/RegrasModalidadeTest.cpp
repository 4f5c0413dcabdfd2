// The layout rules of the payment-modality window as a state table: bank x payment form x
// FGTS flag x new or stored line -> page, tabs, panels, enabled items and the columns
// written, over a fake window that starts with everything visible and enabled, as the form
// does. The codes are checked against FEBRABAN's CNAB 240 tables, written here with their
// meaning.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "payables/modality/FormasPagamento.h"
#include "payables/modality/RegrasModalidade.h"
#include "payables/modality/tests/JanelaFalsa.h"

namespace {

using modalidade_teste::TJanelaFalsa;

// Runs the rules once on a fresh fake window and returns it for inspection. Because the fake
// starts visible and enabled, a false expectation proves that a rule hid or disabled something,
// while a true one shows just that the control ends up on. Tests that need a title, a paying
// company or a second run on the same line build the window by hand.
TJanelaFalsa Roda(int banco, const std::string& forma, std::map<std::string, std::string> linha = {},
                  const std::string& leiaute = "", bool nova = true) {
    TJanelaFalsa j;
    j.nova = nova;
    j.linha = std::move(linha);
    // The form and bank go in after the caller's map has been moved into the line, so they win
    // over columns of the same name there. Set before the move, they would be lost with the old
    // map.
    j.linha["MODALIDADE_PAGAMENTO"] = forma;
    j.linha["CODIGO_BANCO_MODALIDADE"] = std::to_string(banco);
    modalidade::RegrasModalidadeBanco(j, banco, leiaute);
    return j;
}

}  // namespace

// An item matches as a whole, never as part of another: "3" is not found in "03", nor "0" in "01".
// A "-" in the list stands for the line with no form, so the empty code matches "04, -" but not
// "01, 03".
TEST(FormaEm, CodigoExatoNaLista) {
    EXPECT_TRUE(modalidade::FormaEm("03", "01, 03, 05"));
    EXPECT_FALSE(modalidade::FormaEm("3", "01, 03, 05"));
    EXPECT_FALSE(modalidade::FormaEm("", "01, 03"));
    EXPECT_TRUE(modalidade::FormaEm("", "04, -"));
    EXPECT_FALSE(modalidade::FormaEm("0", "01"));
}

// FEBRABAN's CNAB 240 "forma de lançamento" (segment A/J/N/O, field 11.1): 01 crédito em
// conta corrente, 03 DOC/TED, 11 pagamento de contas e tributos com código de barras, 25
// IPVA, 30 liquidação de títulos do próprio banco, 31 pagamento de títulos de outros bancos,
// 41 TED outra titularidade, 43 TED mesma titularidade, 45 PIX transferência, 47 PIX QR-Code.
TEST(FormasPagamento, CodigosDaFebraban) {
    // The layout is part of the key because bank 237 has two lists that reuse codes: under CNAB
    // 240, "30" is the settlement of the bank's own titles, and without a layout it is the DDA
    // tracking.
    struct {
        int banco;
        const char* leiaute;
        // Captions are compared character by character, so the trailing tabs and blanks in the
        // rows are part of them. Trimming one on either side makes the lookup end in "<ausente>".
        const char* legenda;
        const char* codigo;
    } casos[] = {
        {237, "CNAB 240", "Crédito em Conta Corrente\t", "01"},
        {237, "CNAB 240", "DOC/TED\t", "03"},
        {237, "CNAB 240", "Pagamento de Contas e Tributos com Código de Barras\t", "11"},
        {237, "CNAB 240", "Tributo - IPVA\t", "25"},
        {237, "CNAB 240", "Liquidação de Títulos do Próprio Banco", "30"},
        {237, "CNAB 240", "Pagamento de Títulos de Outros Bancos", "31"},
        {237, "CNAB 240", "TED - Outra Titularidade \t", "41"},
        {237, "CNAB 240", "TED - Mesma Titularidade \t", "43"},
        {237, "CNAB 240", "Pix Transferência", "45"},
        {237, "CNAB 240", "Pix QR-CODE", "47"},
        {1, "", "Crédito em Conta Corrente", "01"},
        {1, "", "DOC/TED - Documento de Crédito", "03"},
        {1, "", "Pagamento de Contas e Tributos com Código de Barras", "11"},
        {1, "", "Liquidação de Títulos do próprio Banco", "30"},
        {1, "", "Pagamento de Títulos de outros Bancos", "31"},
        {341, "", "IPVA", "25"},
        {341, "", "TED - OUTRO TITULAR", "41"},
        {341, "", "TED - MESMO TITULAR", "43"},
        {341, "", "PIX TRANSFERÊNCIA", "45"},
        {341, "", "PIX QR-CODE", "47"},
        {33, "", "Tributo - IPVA SP, RS e MG", "25"},
        {356, "", "TED - Outra Titularidade", "41"},
        // The banks' own codes where they leave FEBRABAN's numbering.
        {745, "", "DOC COMPE", "071"},
        {745, "", "Pagamento de título bancário (Ficha de Compensação)", "081"},
        {745, "", "TED (novo)", "083"},
        {409, "", "Tributo - DARF Simples", "05"},
        {409, "", "Tributo - GPS (Guia da Previdência Social)", "07"},
        {237, "", "TED CIP", "07"},
        {237, "", "Rastreamento de Titulo (DDA)", "30"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.banco) + " " + c.legenda);
        const modalidade::TListaFormas* l = modalidade::ListaDoBanco(c.banco, c.leiaute);
        // The loop below dereferences the list, so a missing one has to end the test here instead
        // of just being recorded as a failure.
        ASSERT_NE(l, nullptr);
        // This start value equals no code, so a caption that is not in the list fails with a
        // readable text. The loop has no break: if a caption stood twice in a list, the last code
        // would be the one compared.
        std::string achado = "<ausente>";
        for (const modalidade::TFormaPagamento& f : l->itens)
            if (std::string(f.legenda) == c.legenda) achado = f.codigo;
        EXPECT_EQ(achado, c.codigo);
    }
    // The banks that list their forms from the database have no fixed list.
    for (int b : {41, 422, 637, 756}) EXPECT_EQ(modalidade::ListaDoBanco(b, ""), nullptr);
}

// The clearing house of the bank's CNAB 240 service (segment A, "código da câmara
// centralizadora"): 700 DOC (COMPE), 018 TED (STR/CIP), 009 PIX (SPI); Santander's own
// account credit 000.
TEST(FormasPagamento, CamaraDeCompensacao) {
    struct {
        int banco;
        const char* forma;
        // Null means that the function knows no clearing house for the pair. That differs from
        // Santander's "000", which is a real value.
        const char* camara;
    } casos[] = {
        // The database-list banks' clearing houses are their rules' (BancosListaTest).
        {41, "03", nullptr}, {33, "03", "700"}, {33, "01", "000"}, {33, "11", nullptr}, {1, "03", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.banco) + " " + c.forma);
        const char* r = modalidade::CompensacaoDaForma(c.banco, c.forma);
        // Both sides may be null, and a std::string cannot be built from a null pointer, so null
        // becomes "<nenhuma>" first. This also makes the check compare text, not addresses.
        EXPECT_EQ(r ? std::string(r) : "<nenhuma>", c.camara ? std::string(c.camara) : "<nenhuma>");
    }
}

// For bank 237 only the exact text "CNAB 240" picks the newer page; an empty layout and "CNAB 400"
// both fall back to TabBradesco. A bank without a page, such as 104, gives null, which callers
// must expect.
TEST(AbaDoBanco, BradescoPeloLeiauteESemAbaParaOutros) {
    EXPECT_STREQ(modalidade::AbaDoBanco(237, "CNAB 240")->aba, "TabBradescoCNAB240");
    EXPECT_STREQ(modalidade::AbaDoBanco(237, "")->aba, "TabBradesco");
    EXPECT_STREQ(modalidade::AbaDoBanco(237, "CNAB 400")->aba, "TabBradesco");
    EXPECT_STREQ(modalidade::AbaDoBanco(745, "")->legenda, "CitiBank");
    EXPECT_EQ(modalidade::AbaDoBanco(104, ""), nullptr);
    // Pins the size of the table: adding or removing a bank's page means changing this number too.
    EXPECT_EQ(modalidade::AbasBancos().size(), 13u);
}

TEST(RegrasModalidade, BancoDoBrasilBoletoComESemFgts) {
    // With the FGTS flag on, form "11" keeps the tribute tab beside the boleto page, showing its
    // FGTS panel without the period panel, and the purpose "20" already on the line survives.
    TJanelaFalsa com = Roda(1, "11", {{"PAGAMENTO_FGTS", "1"}, {"FINALIDADE_DOC", "20"}});
    EXPECT_EQ(com.Pagina(), "TabDupBancariaBB");
    EXPECT_FALSE(com.AbaEstaVisivel("TabCreditoCCBB"));
    EXPECT_TRUE(com.AbaEstaVisivel("TabTributoBB"));
    EXPECT_TRUE(com.EstaVisivel("pnlFgtsTributoBB"));
    EXPECT_FALSE(com.EstaVisivel("pnlExercicioTributoBB"));
    EXPECT_FALSE(com.EstaVisivel("pnlDadosFavorecidoBB"));
    EXPECT_TRUE(com.EstaVisivel("ckPagFGTSBB"));
    EXPECT_EQ(com.linha["FINALIDADE_DOC"], "20");
    EXPECT_EQ(com.grids, 1);

    // The same line with the flag off loses the tribute tab, and its purpose is overwritten: "20"
    // becomes "98".
    TJanelaFalsa sem = Roda(1, "11", {{"PAGAMENTO_FGTS", "0"}, {"FINALIDADE_DOC", "20"}});
    EXPECT_FALSE(sem.AbaEstaVisivel("TabTributoBB"));
    EXPECT_EQ(sem.linha["FINALIDADE_DOC"], "98");
    // Other forms hide the FGTS flag; "10" locks the supplier bank.
    TJanelaFalsa op = Roda(1, "10");
    EXPECT_FALSE(op.EstaVisivel("ckPagFGTSBB"));
    EXPECT_FALSE(op.Habilitado("dbeCodBancoForn"));
    EXPECT_FALSE(op.Habilitado("dbCcFornBB"));
    // The counterpart of the lock above: form "02" leaves the supplier bank open, so the lock
    // comes from form "10" and not from the bank's page.
    EXPECT_TRUE(Roda(1, "02").Habilitado("dbeCodBancoForn"));
    EXPECT_FALSE(Roda(1, "05").Item("rgTipoServicoBB", 0));
    EXPECT_FALSE(Roda(1, "04").EstaVisivel("pnlTipoServPagBB"));
    // A tribute: period label and panels.
    TJanelaFalsa gare = Roda(1, "22");
    EXPECT_EQ(gare.Pagina(), "TabTributoBB");
    // The caption tells the user how to type the period, and the format depends on bank and form:
    // MMAAAA here, AAAAMM for Unibanco's "07", DDMMAAAA for Itaú's "16".
    EXPECT_EQ(gare.legendas["lblExercicioBB"], "Exercício (MMAAAA)");
    for (const char* p : {"pnlExercicioTributoBB", "pnlParcelaTributoBB", "pnlOutrasEntidadesTributoBB",
                          "pnlInscricaoTributoBB", "pnlDividaAtivaTributoBB"})
        EXPECT_TRUE(gare.EstaVisivel(p)) << p;
    EXPECT_FALSE(gare.EstaVisivel("pnlReceitaTributoBB"));
    EXPECT_FALSE(gare.EstaVisivel("pnlFgtsTributoBB"));
}

TEST(RegrasModalidade, BancoRealBoletoComFgts) {
    TJanelaFalsa j = Roda(356, "11", {{"PAGAMENTO_FGTS", "1"}, {"FINALIDADE_DOC", "22"}});
    EXPECT_EQ(j.Pagina(), "TabDupBancariaReal");
    EXPECT_TRUE(j.AbaEstaVisivel("TabTributoReal"));
    EXPECT_EQ(j.linha["FINALIDADE_DOC"], "22");
    // Account forms hide only the period and FGTS panels of the tribute page.
    TJanelaFalsa cc = Roda(356, "01");
    EXPECT_FALSE(cc.EstaVisivel("pnlExercicioTributoReal"));
    EXPECT_FALSE(cc.EstaVisivel("pnlFgtsTributoReal"));
    EXPECT_TRUE(cc.EstaVisivel("pnlParcelaTributoReal"));
    EXPECT_FALSE(cc.Habilitado("dbeCodBancoFornReal"));
    // The two forms differ in the instalment panel: "25" keeps it and "27" hides it.
    EXPECT_FALSE(Roda(356, "27").EstaVisivel("pnlParcelaIpvaReal"));
    EXPECT_TRUE(Roda(356, "25").EstaVisivel("pnlParcelaIpvaReal"));
}

TEST(RegrasModalidade, UnibancoSemForma) {
    // An empty form is a state with rules of its own. No page becomes active, which the fake
    // reports as "<nenhuma>", yet the service items are still set: 0 to 3 off, 4 and 5 on. Form
    // "01" then turns item 0 on and item 4 off.
    TJanelaFalsa j = Roda(409, "");
    EXPECT_EQ(j.Pagina(), "<nenhuma>");
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(j.Item("rgTipoServicoUnb", i)) << i;
    EXPECT_TRUE(j.Item("rgTipoServicoUnb", 4));
    EXPECT_TRUE(j.Item("rgTipoServicoUnb", 5));
    EXPECT_FALSE(j.Item("rgCamaraCompensacaoUnb", 2));
    TJanelaFalsa doc = Roda(409, "01");
    EXPECT_TRUE(doc.Item("rgCamaraCompensacaoUnb", 2));
    EXPECT_TRUE(doc.Item("rgTipoServicoUnb", 0));
    EXPECT_FALSE(doc.Item("rgTipoServicoUnb", 4));
    EXPECT_TRUE(Roda(409, "05").EstaVisivel("pnlReceitaTributoUnb"));
    EXPECT_FALSE(Roda(409, "06").EstaVisivel("pnlReceitaTributoUnb"));
    EXPECT_EQ(Roda(409, "07").legendas["lblExercicioUnb"], "Exercício (AAAAMM)");
}

TEST(RegrasModalidade, CitibankBoletoEContaComFilial) {
    // The branch check depends on the account tab. The boleto form hides that tab, so the counter
    // stays at 0, while "071" leaves it showing and counts one check.
    TJanelaFalsa boleto = Roda(745, "081");
    EXPECT_EQ(boleto.Pagina(), "TabDupBancariaCtb");
    EXPECT_FALSE(boleto.AbaEstaVisivel("TabCreditoCCCtb"));
    EXPECT_EQ(boleto.filiais, 0);
    EXPECT_EQ(boleto.grids, 1);
    TJanelaFalsa doc = Roda(745, "071");
    EXPECT_EQ(doc.Pagina(), "TabCreditoCCCtb");
    EXPECT_EQ(doc.filiais, 1);
    EXPECT_FALSE(doc.EstaVisivel("pnlFilialCCCtb"));
    // Running the check and showing the panel are separate matters: "071" runs the check with the
    // panel hidden, and "073" shows the panel.
    EXPECT_TRUE(Roda(745, "073").EstaVisivel("pnlFilialCCCtb"));
    // Another bank's code changes no page; the check runs while the account tab shows.
    TJanelaFalsa outro = Roda(745, "01");
    EXPECT_EQ(outro.Pagina(), "<nenhuma>");
    EXPECT_EQ(outro.filiais, 1);
}

TEST(RegrasModalidade, BradescoCnab240Pix) {
    TJanelaFalsa pix = Roda(237, "45", {}, "CNAB 240");
    for (const char* p : {"TabCreditoCCBradesco", "TabDupBancariaBradesco", "TabTributoBradesco", "TabIpvaBradeco",
                          "TabContasTributosComCodigoBarras"})
        EXPECT_FALSE(pix.AbaEstaVisivel(p)) << p;
    EXPECT_TRUE(pix.AbaEstaVisivel("TabPix"));
    // The PIX page is made visible but not active, unlike the pages of the other forms tested
    // here, so the fake still reports no page.
    EXPECT_EQ(pix.Pagina(), "<nenhuma>");
    EXPECT_EQ(pix.escolhas["cxDBRG_tipo_do_pagamento"], 0);
    EXPECT_TRUE(pix.Habilitado("DBM_chave_pix"));
    EXPECT_FALSE(pix.Habilitado("DBM_pix_qrcode"));
    TJanelaFalsa qr = Roda(237, "47", {}, "CNAB 240");
    EXPECT_TRUE(qr.AbaEstaVisivel("TabPix"));
    // The two PIX forms share one page and are mirror images on it: "45" opens the key and closes
    // the QR code, "47" does the reverse and also closes the key type.
    EXPECT_FALSE(qr.Habilitado("DBM_chave_pix"));
    EXPECT_FALSE(qr.Habilitado("cxDBRG_tipo_chave_pix"));
    EXPECT_TRUE(qr.Habilitado("DBM_pix_qrcode"));
    // Any other form leaves the PIX page hidden by the start.
    TJanelaFalsa ted = Roda(237, "41", {}, "CNAB 240");
    EXPECT_FALSE(ted.AbaEstaVisivel("TabPix"));
    EXPECT_EQ(ted.Pagina(), "TabCreditoCCBradesco");
    EXPECT_TRUE(ted.Item("rgTipoServicoBradesco", 0));
    EXPECT_FALSE(ted.Item("rgTipoServicoBradesco", 3));
    EXPECT_TRUE(ted.Item("rgTipoServicoBradesco", 8));
    // Item 7 separates the two TED forms: it is enabled for "41", another holder, and disabled for
    // "43", the same holder.
    EXPECT_TRUE(ted.Item("rgTipoServicoBradesco", 7));
    EXPECT_FALSE(Roda(237, "43", {}, "CNAB 240").Item("rgTipoServicoBradesco", 7));
    TJanelaFalsa contas = Roda(237, "11", {}, "CNAB 240");
    EXPECT_EQ(contas.Pagina(), "TabContasTributosComCodigoBarras");
    EXPECT_EQ(contas.modoContas, "B");
}

TEST(RegrasModalidade, BradescoSemCnab240) {
    TJanelaFalsa cc = Roda(237, "01");
    EXPECT_EQ(cc.Pagina(), "TabSheet_cc");
    EXPECT_EQ(cc.linha["TIPO_DOCUMENTO"], "05");
    // The "05" above is filled in on a new line that brings no document type. A stored line keeps
    // what it has, here "02", so opening an old payment does not change it.
    EXPECT_EQ(Roda(237, "01", {{"TIPO_DOCUMENTO", "02"}}, "", false).linha["TIPO_DOCUMENTO"], "02");
    TJanelaFalsa ted = Roda(237, "07");
    EXPECT_EQ(ted.legendas["TabSheet_doc"], "TED CIP");
    EXPECT_EQ(ted.linha["CAMPO_LIVRE"], "C");
    // Counts the key instead of reading it, because operator[] would insert an empty value and
    // hide the difference between a column never written and one written empty.
    EXPECT_EQ(Roda(237, "07", {}, "", false).linha.count("CAMPO_LIVRE"), 0u);
    // Under form "30" the panel needs a supplier bank that is known and is not Bradesco itself:
    // 341 shows it, while 237 and a missing bank both hide it.
    EXPECT_TRUE(Roda(237, "30", {{"CODIGO_BANCO_FORNECEDOR", "341"}}).EstaVisivel("Panel14"));
    EXPECT_FALSE(Roda(237, "30", {{"CODIGO_BANCO_FORNECEDOR", "237"}}).EstaVisivel("Panel14"));
    EXPECT_FALSE(Roda(237, "30").EstaVisivel("Panel14"));
    // "31" offers the third-party page without making it active, and keeps the DDA tab.
    TJanelaFalsa terceiro = Roda(237, "31");
    EXPECT_EQ(terceiro.Pagina(), "<nenhuma>");
    EXPECT_TRUE(terceiro.AbaEstaVisivel("TabSheet_terceiro"));
    EXPECT_FALSE(terceiro.AbaEstaVisivel("TabSheet_cc"));
    EXPECT_TRUE(terceiro.AbaEstaVisivel("TabDDA"));
}

TEST(RegrasModalidade, SantanderRenomeiaAPagina) {
    TJanelaFalsa contas = Roda(33, "11", {{"DESCRICAO_MODALIDADE", "Pagamento de Contas e Tributos com Código de Barras"}});
    EXPECT_EQ(contas.Pagina(), "TabContasTributosComCodigoBarrasSantander");
    EXPECT_EQ(contas.linha["FINALIDADE_DOC"], "98");
    EXPECT_EQ(contas.modoContas, "B");
    // The bar-code page takes the line's description as its caption unchanged. The tribute page
    // below puts a fixed text and " - " before it, so the caption there contains the dash twice.
    EXPECT_EQ(contas.legendas["TabContasTributosComCodigoBarrasSantander"],
              "Pagamento de Contas e Tributos com Código de Barras");
    TJanelaFalsa darf = Roda(33, "16", {{"DESCRICAO_MODALIDADE", "Tributo - DARF Normal"}});
    EXPECT_EQ(darf.legendas["TabTributoSantander"], "Tributos e Impostos SEM código de barras - Tributo - DARF Normal");
    EXPECT_TRUE(darf.Habilitado("dbeReferenciaTributoSantander"));
    EXPECT_FALSE(Roda(33, "17").Habilitado("dbeReferenciaTributoSantander"));
    EXPECT_TRUE(Roda(33, "05").EstaVisivel("pnlObservacao"));
    EXPECT_FALSE(Roda(33, "11").EstaVisivel("pnlObservacao"));
    TJanelaFalsa doc = Roda(33, "03");
    // The panel does not follow from having a clearing house: "01" has the code "000" in the table
    // tested above, and its panel is hidden all the same.
    EXPECT_TRUE(doc.EstaVisivel("pnlCamaraCompensacaoSantander"));
    EXPECT_FALSE(Roda(33, "01").EstaVisivel("pnlCamaraCompensacaoSantander"));
    // The supplier bank is typed only beyond own-account credits and without a favoured party.
    EXPECT_FALSE(Roda(33, "01").Habilitado("dbeCodBancoFornSantander"));
    EXPECT_TRUE(doc.Habilitado("dbeCodBancoFornSantander"));
    TJanelaFalsa fav;
    fav.titulo["CODIGO_FAVORECIDO"] = "103";
    fav.linha = {{"MODALIDADE_PAGAMENTO", "03"}};
    modalidade::RegrasModalidadeBanco(fav, 33, "");
    EXPECT_FALSE(fav.Habilitado("psqBancoSantander1"));
}

TEST(RegrasModalidade, ItauTributoMostraONomeSemODocumento) {
    TJanelaFalsa j = Roda(341, "16", {{"RAZAO_SOCIAL_FAVORECIDO", "ACME"}, {"CNPJ_CPF_FAVORECIDO", "1"},
                                      {"TIPO_PESSOA_FAVORECIDO", "J"}});
    EXPECT_EQ(j.Pagina(), "TabTributoItau");
    EXPECT_EQ(j.legendas["lblExercicioItau"], "Exercício (DDMMAAAA)");
    EXPECT_TRUE(j.AbaEstaVisivel("TabCreditoCCItau"));  // the tribute rows leave the credit tab
    EXPECT_EQ(j.linha["RAZAO_SOCIAL_FAVORECIDO"], "ACME");
    // The document and person type were filled before the run, so empty values here prove that the
    // rules cleared them. Itaú's "16" keeps the name, whereas Banco do Brasil's "16" clears all
    // three.
    EXPECT_EQ(j.linha["CNPJ_CPF_FAVORECIDO"], "");
    EXPECT_EQ(j.linha["TIPO_PESSOA_FAVORECIDO"], "");
    EXPECT_TRUE(Roda(341, "19").Item("rgTipoServicoDupItau", 2));
    EXPECT_FALSE(Roda(341, "19").Item("rgTipoServicoDupItau", 0));
    EXPECT_EQ(Roda(341, "45").escolhas["cxDBRG_itau_pix"], 2);
}

// The final step: who the line pays, on a new line only, in its order.
TEST(RegrasModalidade, FavorecidoPagadorESacador) {
    // A new line takes the supplier's name and document where the tab shows them.
    TJanelaFalsa j;
    j.titulo = {{"RAZAO_SOCIAL_FORNECEDOR", "CARNES SUL LTDA"}, {"TIPO_PESSOA_FORNECEDOR", "J"},
                {"CGC_FORNECEDOR", "88777666000155"}, {"CODIGO_EMPRESA_LOCAL", "1"}};
    j.linha = {{"MODALIDADE_PAGAMENTO", "01"}};
    modalidade::RegrasModalidadeBanco(j, 1, "");
    EXPECT_EQ(j.linha["RAZAO_SOCIAL_FAVORECIDO"], "CARNES SUL LTDA");
    EXPECT_EQ(j.linha["CNPJ_CPF_FAVORECIDO"], "88777666000155");
    // The same line switched to a tribute loses them; a stored line keeps them.
    j.linha["MODALIDADE_PAGAMENTO"] = "16";
    // Runs again on the same window, as when the user changes the form on an open line. The rules
    // must therefore undo what an earlier run wrote, not count on columns that start empty.
    modalidade::RegrasModalidadeBanco(j, 1, "");
    EXPECT_EQ(j.linha["RAZAO_SOCIAL_FAVORECIDO"], "");
    EXPECT_EQ(j.linha["CNPJ_CPF_FAVORECIDO"], "");
    EXPECT_EQ(j.linha["TIPO_PESSOA_FAVORECIDO"], "");
    TJanelaFalsa gravada = Roda(1, "16", {{"RAZAO_SOCIAL_FAVORECIDO", "X"}, {"CNPJ_CPF_FAVORECIDO", "1"}}, "", false);
    EXPECT_EQ(gravada.linha["RAZAO_SOCIAL_FAVORECIDO"], "X");
    EXPECT_EQ(gravada.linha["CNPJ_CPF_FAVORECIDO"], "1");

    // A title that names a favoured party pays its account, whatever the bank.
    TJanelaFalsa f;
    // Bank 104 has no page, so this step cannot hang on one. The favoured party's bank, branch and
    // account go into the columns named for the supplier: bank "341" on the line gives way to "1".
    f.titulo = {{"CODIGO_FAVORECIDO", "103"}, {"RAZAO_FAVORECIDO", "TRANSPORTES FAVORECIDA ME"},
                {"TIPO_PESSOA_FORNECEDOR", "J"}, {"CGC_FAVORECIDO", "12345678909"},
                {"CODIGO_BANCO_FAVORECIDO_CCE", "1"}, {"AGENCIA_FAVORECIDO_CCE", "3064"}, {"DIGITO_AGENCIA_CCE", "X"},
                {"CONTA_FAVORECIDO_CCE", "998877"}, {"DIGITO_CONTA_FAVORECIDO_CCE", "1"}};
    f.linha = {{"MODALIDADE_PAGAMENTO", "41"}, {"CODIGO_BANCO_FORNECEDOR", "341"}};
    modalidade::RegrasModalidadeBanco(f, 104, "");
    EXPECT_EQ(f.linha["RAZAO_SOCIAL_FAVORECIDO"], "TRANSPORTES FAVORECIDA ME");
    EXPECT_EQ(f.linha["CNPJ_CPF_FAVORECIDO"], "12345678909");
    EXPECT_EQ(f.linha["CODIGO_BANCO_FORNECEDOR"], "1");
    EXPECT_EQ(f.linha["CONTA_CORRENTE_FORNECEDOR"], "998877");
    EXPECT_EQ(f.linha["DIGITO_AGENCIA_FORNECEDOR"], "X");
    f.nova = false;
    // The first run left "1" here, so without putting "341" back the check would pass even if the
    // rules overwrote a stored line.
    f.linha["CODIGO_BANCO_FORNECEDOR"] = "341";
    modalidade::RegrasModalidadeBanco(f, 104, "");
    EXPECT_EQ(f.linha["CODIGO_BANCO_FORNECEDOR"], "341");

    // Itaú: the drawer from the favoured party, the payer from the paying company, each where empty.
    TJanelaFalsa i;
    i.empresa = modalidade::TEmpresaPagadora{"FRIGORIFICO UM", "J", "11222333000181"};
    i.linha = {{"MODALIDADE_PAGAMENTO", "31"}, {"RAZAO_SOCIAL_FAVORECIDO", "CEDENTE SA"},
               {"CNPJ_CPF_FAVORECIDO", "04252011000110"}, {"TIPO_PESSOA_FAVORECIDO", "J"},
               {"RAZAO_SOCIAL_PAGADOR", "JA ESCRITO"}};
    modalidade::RegrasModalidadeBanco(i, 341, "");
    EXPECT_EQ(i.linha["RAZAO_SOCIAL_SACADOR"], "CEDENTE SA");
    EXPECT_EQ(i.linha["CNPJ_CPF_SACADOR"], "04252011000110");
    EXPECT_EQ(i.linha["RAZAO_SOCIAL_PAGADOR"], "JA ESCRITO");
    // The payer's name decides for the document as well. With "JA ESCRITO" in place neither column
    // is touched, so the document stays absent; once the name is erased, the next run writes both
    // from the paying company. This avoids pairing one payer's name with another's document.
    EXPECT_EQ(i.linha.count("CNPJ_CPF_PAGADOR"), 0u);
    i.linha.erase("RAZAO_SOCIAL_PAGADOR");
    modalidade::RegrasModalidadeBanco(i, 341, "");
    EXPECT_EQ(i.linha["RAZAO_SOCIAL_PAGADOR"], "FRIGORIFICO UM");
    EXPECT_EQ(i.linha["CNPJ_CPF_PAGADOR"], "11222333000181");
}

TEST(RegrasModalidade, BancoSemAbaEBancosDeLista) {
    TJanelaFalsa j = Roda(104, "01", {{"RAZAO_SOCIAL_FAVORECIDO", "X"}, {"CNPJ_CPF_FAVORECIDO", "1"}});
    EXPECT_EQ(j.Pagina(), "<nenhuma>");
    EXPECT_EQ(j.linha["RAZAO_SOCIAL_FAVORECIDO"], "X");
    EXPECT_EQ(j.linha["CNPJ_CPF_FAVORECIDO"], "1");
    // The PIX page is hidden even for a bank that has no page of its own.
    EXPECT_FALSE(j.AbaEstaVisivel("TabPix"));
    // These are the four banks for which ListaDoBanco returns null, and each asks the window for
    // its list once per run. Itaú, with a fixed list, never asks.
    for (int b : {41, 422, 637, 756}) EXPECT_EQ(Roda(b, "01").listas, 1) << b;
    EXPECT_EQ(Roda(341, "01").listas, 0);
}
