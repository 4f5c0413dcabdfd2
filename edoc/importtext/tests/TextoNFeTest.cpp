// The note's records picked by kind and by the items' tax situations. Every field of
// the rows below holds its own name, so a line shows which fields it took, in which order.
#include <gtest/gtest.h>

#include "edoc/importtext/TextoNFe.h"

namespace {

using nfetexto::Linha;

// Keys whose value is their own name. The origin, the situation codes and CRIA_TAG_O are left out
// because ItemLinha gives them real values, which decide the records that come out.
const char* const kCamposItem[] = {
    "infAdProd", "cProd",    "cEAN",      "xProd",      "NCM",      "EX_TIPI", "genero",         "CFOP",
    "uCom",      "qCom",     "vUnCom",    "vProd",      "cEANtrib", "uTrib",   "qTrib",          "vUnTrib",
    "vFrete",    "vSeg",     "vDesc",     "modBC",      "vBC",      "pICMS",   "vICMS",          "modBCST",
    "pMVast",    "pRedBCST", "vBCST",     "pICMSST",    "vICMSST",  "pRedBC",  "clEnq",          "CNPJProd",
    "cSelo",     "qSelo",    "cEnq",      "vIPI",       "vBCIPI",   "pIPI",    "vBC_PIS",        "pPIS",
    "vPIS",      "qBCProd",  "vAliqProd", "vBC_COFINS", "pCOFINS",  "vCOFINS", "qBCProd_COFINS", "vAliqProd_COFINS"};

// With the default "NAO" the item yields no IPI record, so tests about other records find Q| right
// after the ICMS line.
Linha ItemLinha(const std::string& cst, const std::string& ipi, const std::string& pis, const std::string& cofins,
                const std::string& criaO = "NAO") {
    Linha l;
    for (const char* c : kCamposItem) l.Define(c, c);
    l.Define("orig", "0");
    l.Define("CST", cst);
    l.Define("CST_IPI", ipi);
    l.Define("CST_PIS", pis);
    l.Define("CST_CONFINS", cofins);
    l.Define("CRIA_TAG_O", criaO);
    return l;
}

// The lines of a text, each with its CR.
std::vector<std::string> Linhas(const std::string& t) {
    std::vector<std::string> r;
    std::size_t a = 0;
    // Each piece is cut just before its CR, so the expected strings carry none: "A|\rB|\r" gives
    // "A|" and "B|", with `a` ending at 6, the size of the text. A tail without CR is not
    // returned, but it makes the check below fail.
    for (std::size_t b; (b = t.find('\r', a)) != std::string::npos; a = b + 1) r.push_back(t.substr(a, b - a));
    EXPECT_EQ(a, t.size()) << "the text ends with CR";
    EXPECT_EQ(t.find('\n'), std::string::npos);
    return r;
}

// The line that starts with `id` + "|" ("" when none).
std::string Linha_(const std::vector<std::string>& linhas, const std::string& id) {
    // The added "|" keeps "Y" from matching a "Y02|" line. Only the first match comes back, so
    // repeated records such as Y07 have to be counted another way; tests also use the "" to prove
    // a record is absent.
    for (const std::string& l : linhas)
        if (l.rfind(id + "|", 0) == 0) return l;
    return "";
}

// The four lines before the ICMS one are the same for every code, so the chosen record is always
// the fifth. Each expected line also fixes the field order, for instance pRedBC before vBC in N04
// but after pMVast in N03.
TEST(TextoNFe, TheIcmsLineFollowsTheSituationCode) {
    struct Caso {
        const char* cst;
        const char* linha;
    } casos[] = {
        {"00", "N02|0|00|modBC|vBC|pICMS|vICMS|"},
        {"10", "N03|0|10|modBC|vBC|pICMS|vICMS|modBCST|pMVast|pRedBCST|vBCST|pICMSST|vICMSST|"},
        {"20", "N04|0|20|modBC|pRedBC|vBC|pICMS|vICMS|"},
        {"30", "N05|0|30|modBCST|pMVast|pRedBCST|vBCST|pICMSST|vICMSST|"},
        {"40", "N06|0|40|"},
        {"41", "N06|0|41|"},
        {"50", "N06|0|50|"},
        {"51", "N07|0|51|modBC|pRedBC|vBC|pICMS|vICMS|"},
        {"60", "N08|0|60|vBCST|vICMSST|"},
        {"70", "N09|0|70|modBC|pRedBC|vBC|pICMS|vICMS|modBCST|pMVast|pRedBCST|vBCST|pICMSST|vICMSST|"},
        {"90", "N10|0|90|modBC|pRedBC|vBC|pICMS|vICMS|modBCST|pMVast|pRedBCST|vBCST|pICMSST|vICMSST|"},
        // A code outside the table: the code alone, as for the exempt ones.
        {"02", "N06|0|02|"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cst);
        auto linhas = Linhas(nfetexto::RegistrosItem(ItemLinha(c.cst, "52", "07", "07"), 3));
        // An assertion that stops the test here, since the checks below index up to linhas[4]: H,
        // I, M, N and the ICMS line.
        ASSERT_GE(linhas.size(), 5u);
        EXPECT_EQ(linhas[0], "H|3|infAdProd|");
        EXPECT_EQ(linhas[1],
                  "I|cProd|cEAN|xProd|NCM|EX_TIPI|genero|CFOP|uCom|qCom|vUnCom|vProd|cEANtrib|uTrib|"
                  "qTrib|vUnTrib|vFrete|vSeg|vDesc|");
        EXPECT_EQ(linhas[2], "M|");
        EXPECT_EQ(linhas[3], "N|");
        EXPECT_EQ(linhas[4], c.linha);
    }
}

TEST(TextoNFe, IpiLinesOnlyWhenTheInstallationRecoversIpi) {
    struct Caso {
        const char* ipi;
        const char* criaO;
        // An empty list means that Q| follows the ICMS line at once. Under "SIM" the code 52 takes
        // the short O08, while 00, 49 and 99 take O07 with its value and then O10.
        std::vector<std::string> linhas;  // the lines between the ICMS line and Q|
    } casos[] = {
        {"52", "NAO", {}},
        {"50", "NAO", {}},
        {"52", "SIM", {"O|clEnq|CNPJProd|cSelo|qSelo|cEnq|", "O08|52|"}},
        {"00", "SIM", {"O|clEnq|CNPJProd|cSelo|qSelo|cEnq|", "O07|00|vIPI|", "O10|vBCIPI|pIPI|"}},
        {"49", "SIM", {"O|clEnq|CNPJProd|cSelo|qSelo|cEnq|", "O07|49|vIPI|", "O10|vBCIPI|pIPI|"}},
        {"99", "SIM", {"O|clEnq|CNPJProd|cSelo|qSelo|cEnq|", "O07|99|vIPI|", "O10|vBCIPI|pIPI|"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ipi) + " " + c.criaO);
        auto linhas = Linhas(nfetexto::RegistrosItem(ItemLinha("00", c.ipi, "07", "07", c.criaO), 1));
        // Skips H, I, M, N and N02, which come first whatever the IPI code is; the text must hold
        // at least these five lines.
        std::vector<std::string> entre(linhas.begin() + 5, linhas.end());
        // Cuts the list at Q|, leaving only the IPI records. Were Q| missing, find would give the
        // end, nothing would be cut and the comparison would show the surplus.
        entre.resize(std::find(entre.begin(), entre.end(), "Q|") - entre.begin());
        EXPECT_EQ(entre, c.linhas);
    }
}

TEST(TextoNFe, PisAndCofinsLinesFollowTheirSituationCodes) {
    struct Caso {
        const char* cst;
        // The same code goes to both taxes. R and R02 follow each PIS record here except that of
        // 07: code 04 is also written as Q04 but keeps them.
        std::vector<std::string> pis, cofins;  // from Q| and from S| to the end
    } casos[] = {
        {"01",
         {"Q|", "Q02|01|vBC_PIS|pPIS|vPIS|", "R|vPIS|", "R02|vBC_PIS|pPIS|"},
         {"S|", "S02|01|vBC_COFINS|pCOFINS|vCOFINS|"}},
        {"02",
         {"Q|", "Q02|02|vBC_PIS|pPIS|vPIS|", "R|vPIS|", "R02|vBC_PIS|pPIS|"},
         {"S|", "S02|02|vBC_COFINS|pCOFINS|vCOFINS|"}},
        {"03",
         {"Q|", "Q03|03|qBCProd|vAliqProd|vPIS|", "R|vPIS|", "R02|vBC_PIS|pPIS|"},
         {"S|", "S03|03|qBCProd_COFINS|vAliqProd_COFINS|vCOFINS|"}},
        {"07", {"Q|", "Q04|07|"}, {"S|", "S04|07|"}},
        {"04", {"Q|", "Q04|04|", "R|vPIS|", "R02|vBC_PIS|pPIS|"}, {"S|", "S04|04|"}},
        {"99",
         {"Q|", "Q05|99|vPIS|", "Q07|vBC_PIS|pPIS|", "R|vPIS|", "R02|vBC_PIS|pPIS|"},
         {"S|", "S05|99|vCOFINS|", "S07|vBC_COFINS|pCOFINS|"}},
        // Outside the tables: the code alone, as for the exempt ones.
        {"49", {"Q|", "Q04|49|", "R|vPIS|", "R02|vBC_PIS|pPIS|"}, {"S|", "S04|49|"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cst);
        auto linhas = Linhas(nfetexto::RegistrosItem(ItemLinha("40", "52", c.cst, c.cst), 1));
        // The two iterators split the item's text: [q, s) is the PIS part and [s, end) the COFINS
        // part. This relies on Q| coming before S| and on nothing following the COFINS records of
        // an item.
        auto q = std::find(linhas.begin(), linhas.end(), "Q|");
        auto s = std::find(linhas.begin(), linhas.end(), "S|");
        EXPECT_EQ(std::vector<std::string>(q, s), c.pis);
        EXPECT_EQ(std::vector<std::string>(s, linhas.end()), c.cofins);
    }
}

Linha Cabecalho() {
    Linha c;
    for (const char* f : {"versao", "id", "xNome_TRANS", "xEnder_TRANS", "UF_TRANS", "xMun_TRANS", "infAdFisco"})
        c.Define(f, f);
    // Chooses the recipient's record: "02" gives E02, and the test below switches it to "03" to
    // get E03.
    c.Define("TAG_E02_03", "02");
    c.Define("IE_TRANS", "IE_TRANS");
    // The value brings its own record name, "X04|", and the expected list has X04 right after X03.
    c.Define("CPF_CNPJ_TRANS", "X04|11222333000181");
    // Ends in a space because the note's own text is joined straight on: with "Nat. Op.: 5101 "
    // the Z line reads "Romaneio: 7. Nat. Op.: 5101 ".
    c.Define("infCpl", "Romaneio: 7. ");
    return c;
}

TEST(TextoNFe, TheNoteRecordsFollowTheKind) {
    nfetexto::Nota f{"F", 1501, Cabecalho(), {ItemLinha("00", "52", "07", "07")}, {}, "Nat. Op.: 5101 "};
    auto linhas = Linhas(nfetexto::RegistrosNota(f));
    std::vector<std::string> ids;
    for (const std::string& l : linhas) ids.push_back(l.substr(0, l.find('|')));
    // The whole sequence is compared, so a missing, extra or displaced record fails. G is absent
    // as the header names no delivery place, and the O records because the item says "NAO".
    EXPECT_EQ(ids, (std::vector<std::string>{"A",   "B",   "C",   "C02", "C05", "E", "E02", "E05", "H",   "I",
                                             "M",   "N",   "N02", "Q",   "Q04", "S", "S04", "W",   "W02", "X",
                                             "X03", "X04", "X18", "X26", "X33", "Y", "Y02", "Z"}));
    EXPECT_EQ(Linha_(linhas, "B").substr(0, 2), "B|");
    EXPECT_NE(Linha_(linhas, "B").find("|1501|"), std::string::npos) << "the run's number, not the row's";
    // Without titles: Y and a Y02 of four empty fields.
    EXPECT_EQ(Linha_(linhas, "Y02"), "Y02|||||");
    EXPECT_EQ(Linha_(linhas, "X03"), "X03|xNome_TRANS|IE_TRANS|xEnder_TRANS|UF_TRANS|xMun_TRANS|");
    EXPECT_EQ(Linha_(linhas, "Z"), "Z|infAdFisco|Romaneio: 7. Nat. Op.: 5101 |");

    // A delivery place, titles, an exempt carrier, a person as recipient.
    f.cabecalho.Define("SEQUENCIAL_LOCAL_ENTREGA", "3");
    // "ISENTO" must come out as a single space in X03, not as the word and not as an empty field.
    f.cabecalho.Define("IE_TRANS", "ISENTO");
    f.cabecalho.Define("TAG_E02_03", "03");
    // Two titles of one invoice. Y02 takes its totals from the first, whose blank discount stays a
    // space; the second has no totals and still gets its Y07.
    f.titulos = {Linha{{"NFAT", "1501"},
                       {"VOrig", "200.00"},
                       {"VDesc", " "},
                       {"VLiq", "200.00"},
                       {"NDup", "1/2"},
                       {"DVenc", "2027-01-10"},
                       {"VDup", "100.00"}},
                 Linha{{"NFAT", "1501"}, {"NDup", "2/2"}, {"DVenc", "2027-02-10"}, {"VDup", "100.00"}}};
    linhas = Linhas(nfetexto::RegistrosNota(f));
    EXPECT_EQ(Linha_(linhas, "G"), "G|||||||||");
    EXPECT_EQ(Linha_(linhas, "X03"), "X03|xNome_TRANS| |xEnder_TRANS|UF_TRANS|xMun_TRANS|");
    EXPECT_EQ(Linha_(linhas, "E03"), "E03||");
    EXPECT_EQ(Linha_(linhas, "E02"), "");
    EXPECT_EQ(Linha_(linhas, "Y02"), "Y02|1501|200.00| |200.00|");
    auto y07 =
        std::count_if(linhas.begin(), linhas.end(), [](const std::string& l) { return l.rfind("Y07|", 0) == 0; });
    EXPECT_EQ(y07, 2);
    EXPECT_NE(std::find(linhas.begin(), linhas.end(), "Y07|2/2|2027-02-10|100.00|"), linhas.end());

    // An incoming supply note: no delivery place, no seal, no billing.
    nfetexto::Nota es = f;
    es.tpnf = "ES";
    linhas = Linhas(nfetexto::RegistrosNota(es));
    for (const char* id : {"G", "X33", "Y", "Y02", "Y07"}) EXPECT_EQ(Linha_(linhas, id), "") << id;
    EXPECT_EQ(linhas.back().substr(0, 2), "Z|");
}

TEST(TextoNFe, ItemsAreNumberedInTheirOrder) {
    nfetexto::Nota n{
        "F",
        1,
        Cabecalho(),
        {ItemLinha("00", "52", "07", "07"), ItemLinha("00", "52", "07", "07"), ItemLinha("41", "52", "07", "07")},
        {},
        ""};
    // Linhas has removed the CRs, so the H lines run together into one string that shows number
    // and order at once. The third item has another situation code, which must not affect its
    // number.
    std::string hs;
    for (const std::string& l : Linhas(nfetexto::RegistrosNota(n)))
        if (l.rfind("H|", 0) == 0) hs += l;
    EXPECT_EQ(hs, "H|1|infAdProd|H|2|infAdProd|H|3|infAdProd|");
}

TEST(TextoNFe, TheFileIsInWindows1252) {
    // Plain ASCII passes unchanged, and so does the CR that ends the records.
    EXPECT_EQ(nfetexto::ParaWindows1252("NOTA|a\r"), "NOTA|a\r");
    // U+00E3 and U+00B0 take two bytes each in UTF-8 and become the single bytes E3 and B0.
    EXPECT_EQ(nfetexto::ParaWindows1252("S\xC3\xA3o \xC2\xB0"), "S\xE3o \xB0");
    // The euro sign and the left quotation mark sit at 80 and 93 in this code page, a range
    // Latin-1 keeps for control codes, so a plain Latin-1 conversion would lose them.
    EXPECT_EQ(nfetexto::ParaWindows1252("\xE2\x82\xAC \xE2\x80\x9C"), "\x80 \x93");
    // A character the code page lacks becomes one "?", not one for each of its three UTF-8 bytes.
    EXPECT_EQ(nfetexto::ParaWindows1252("\xE4\xB8\xAD"), "?");
}

}  // namespace
